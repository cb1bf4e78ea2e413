#pragma once

// Every event of the client, keyed by source type and event id: the same id means different
// things under different source types. Source id is 0 unless noted. Payloads are passed as
// (context, length); "none" is a null context with length 0; integers are signed 32-bit.

// Source types.
constexpr unsigned char EVENT_SRC_SYSTEM = 1;
constexpr unsigned char EVENT_SRC_PLAYER = 2;
constexpr unsigned char EVENT_SRC_FIGHT = 3;
constexpr unsigned char EVENT_SRC_UI = 4;

// EVENT_SRC_SYSTEM
constexpr unsigned short EVENT_SYS_CLIENT_CREATED = 0;   // none; after the game scene is made
constexpr unsigned short EVENT_SYS_ENTER_BACKGROUND = 2; // none
constexpr unsigned short EVENT_SYS_ENTER_FOREGROUND = 3; // none
constexpr unsigned short EVENT_SYS_PLAYER_LOGIN = 5;     // none; right after EVENT_SYS_CLIENT_CREATED
constexpr unsigned short EVENT_SYS_KEY_RELEASED = 7;     // key code (4 bytes)

// EVENT_SRC_PLAYER
// 16 bytes: container type, goods id, count before, count after
constexpr unsigned short EVENT_PLAYER_PACK_CHANGED = 1;
// 12 bytes: prop id, old value, new value; source id = the player's identity (non-zero),
// subscribers use 0
constexpr unsigned short EVENT_PLAYER_PROP_CHANGED = 2;
constexpr unsigned short EVENT_PLAYER_ACHIEVE_REACHED = 3; // achievement id (4 bytes)

// EVENT_SRC_FIGHT
constexpr unsigned short EVENT_FIGHT_OPERATION_START = 0;    // none
constexpr unsigned short EVENT_FIGHT_ELEMENT_DIED = 1;       // sElement_Dead (36 bytes)
constexpr unsigned short EVENT_FIGHT_FROZEN_CLEARED = 2;     // none
constexpr unsigned short EVENT_FIGHT_BUFF_ACTIVE = 3;        // 16 bytes: buff kind, buff source, x, y
constexpr unsigned short EVENT_FIGHT_COMBO_ACTIVE = 4;       // 16 bytes: combination kind, 0, x, y
constexpr unsigned short EVENT_FIGHT_SWAP_DONE = 5;          // none
constexpr unsigned short EVENT_FIGHT_CONDITION_CHANGED = 6;  // sElement_Dead of what counted (36 bytes)
constexpr unsigned short EVENT_FIGHT_ELEMENT_ELIMINATED = 7; // sElement_Dead (36 bytes)
constexpr unsigned short EVENT_FIGHT_TOOL_USED = 8;          // none
constexpr unsigned short EVENT_FIGHT_LOOP_END = 9;           // none
constexpr unsigned short EVENT_FIGHT_INPUT_OPEN = 10;        // none
constexpr unsigned short EVENT_FIGHT_INPUT_CLOSE = 11;       // none
// 24 bytes: x, y, value, class, reward goods id, reward amount
constexpr unsigned short EVENT_FIGHT_GIFT_OPENED = 12;
constexpr unsigned short EVENT_FIGHT_LEVEL_START = 13; // fight id (4 bytes)
constexpr unsigned short EVENT_FIGHT_HP_CUT = 15;      // 28 bytes: hit points left, x, y, sElementDeadReasion
constexpr unsigned short EVENT_FIGHT_PAUSE = 16;       // flag (4 bytes): 1 paused, 0 running again
constexpr unsigned short EVENT_FIGHT_TIME_UP = 17;     // none
constexpr unsigned short EVENT_FIGHT_PLUGIN_LAUNCH = 19; // none; source id = plugin type (eFightUnit_Plugin)
constexpr unsigned short EVENT_FIGHT_PLUGIN_END = 20;    // none; source id = plugin type
constexpr unsigned short EVENT_FIGHT_GUIDE_DONE = 21;    // guide id (4 bytes)

// EVENT_SRC_UI
constexpr unsigned short EVENT_UI_ACTIVITY_CHANGED = 0; // none
constexpr unsigned short EVENT_UI_GUIDE_CLICK_SHOW = 1; // the name of the button pointed at, as text
constexpr unsigned short EVENT_UI_GUIDE_CLICK_PASS = 2; // none
