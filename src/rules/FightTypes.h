#pragma once

// Plugin slot of a fight unit; the value is also the slot's index. Anything above
// ePlugin_Ai is no slot (int-based, so such a value can still be held and refused).
enum eFightUnit_Plugin : int
{
    ePlugin_Eliminate = 0, // clear matched groups, run special-piece effects
    ePlugin_Fill = 1,      // drop and create pieces
    ePlugin_Input = 2,     // one move by the player
    ePlugin_Ai = 3,        // one move by the computer opponent
};

constexpr int kFightPluginSlots = 4;

// The "class" column of the fight configuration: which fight unit a fight builds.
enum eFightClass : int
{
    eFightClass_Level = 1,
    eFightClass_Pk = 2,
    eFightClass_Fuben = 3,
};
