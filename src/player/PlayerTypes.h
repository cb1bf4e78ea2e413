#pragma once

// Cheap ids of the player: numeric props, part types and container numbers.

// Numeric props of the player: ids 0 to 53, every one of them saved. Ids without a name are
// not used by the game but are kept and saved like the others.
constexpr int PLAYER_PROP_COUNT = 54;

constexpr int PROP_STEPS_USED = 7;
constexpr int PROP_STEPS_LIMIT = 8;
constexpr int PROP_FIGHT_SCORE = 9;
constexpr int PROP_FUBEN_COMBO = 10;
constexpr int PROP_RECHARGE_TOTAL = 11;
constexpr int PROP_FIRST_RECHARGE_TAKEN = 12;
constexpr int PROP_RECHARGE_DAY = 13; // day number; 0 after the daily reset
constexpr int PROP_DAY_RECHARGE_TAKEN = 14;
constexpr int PROP_FIRST_LOGIN_DAY = 15;
constexpr int PROP_LAST_LOGIN_DAY = 16;
constexpr int PROP_MUSIC_VOLUME = 19;  // 0 to 100
constexpr int PROP_EFFECT_VOLUME = 20; // 0 to 100
constexpr int PROP_PK_STAKE = 22;      // 0 low gold, 1 high gold, 2 low diamond, 3 high diamond
constexpr int PROP_FUBEN_GUIDE_DONE = 23;
constexpr int PROP_PK_GUIDE_DONE = 24;
constexpr int PROP_PK_PLAYED_0 = 26;
constexpr int PROP_PK_WON_0 = 27;
constexpr int PROP_PK_PLAYED_1 = 28;
constexpr int PROP_PK_WON_1 = 29;
constexpr int PROP_PK_PLAYED_2 = 30;
constexpr int PROP_PK_WON_2 = 31;
constexpr int PROP_PK_PLAYED_3 = 32;
constexpr int PROP_PK_WON_3 = 33;
constexpr int PROP_CHALLENGE_STAKE = 34;
constexpr int PROP_CHALLENGE_TIME = 35;        // wall-clock seconds
constexpr int PROP_CHALLENGE_ACCEPT_TIME = 36; // wall-clock seconds
constexpr int PROP_POWER_TIME_BASE = 38;       // the common part's seconds counter
constexpr int PROP_TITLE_PASSED = 39;
constexpr int PROP_STAR_GIFT = 40; // star threshold of the last star gift taken, 0 for none
constexpr int PROP_NEW_PACKAGE_TAKEN = 41;
constexpr int PROP_DOUBLE_SCORE = 42;
constexpr int PROP_BLUR_ON = 44;
constexpr int PROP_SIGNIN_DAY = 45;
constexpr int PROP_SIGNIN_COUNT = 46;
constexpr int PROP_FUBEN_BEST_COMBO = 47;
constexpr int PROP_PAYER = 53;

// Part types: the value of IEntityPart::GetType and the argument of GetPart.
enum ePlayerPartType
{
    PLAYER_PART_COMMON = 1,
    PLAYER_PART_PACK = 2,
    PLAYER_PART_MAP = 3,
    PLAYER_PART_ACTIVITY = 4,
    PLAYER_PART_ACHIEVE = 5,
    PLAYER_PART_PK = 6,
    PLAYER_PART_NEWGUID = 7,
};

// The containers of the bag.
enum eContainerType
{
    CONTAINER_BAG = 0,         // currencies, stamina, tools, tickets, keys
    CONTAINER_TOOL_STORE = 1,  // in-fight tools drawn on before the bag
    CONTAINER_TAKE_TOOLS = 2,  // bought at the start-game window for the next level
    CONTAINER_FUBEN_GIFTS = 3, // collected during a Fuben stage
    CONTAINER_TYPE_COUNT = 4,
};
