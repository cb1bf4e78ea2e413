#pragma once

#include "player/IAchieve.h"
#include "player/IEntityPart.h"

#include <vector>

// The daily tasks (part type 5): one node per row of the achievement table, counted up by
// the game's actions until their targets; cleared on the first start of each day.
class IAchievePart : public IEntityPart
{
public:
    // Empties ids, then appends every achievement id ascending; returns their number.
    virtual int GetAllAchieve(std::vector<int>& ids) = 0;
    virtual IAchieve* GetAchieve(int id) = 0; // null when unknown; owned by the part
    // Counts amount on every task of that kind whose parameters match p1 and p2 (a zero
    // parameter of the row matches anything), then fires EVENT_UI_ACTIVITY_CHANGED. A task
    // reaching its target fires EVENT_PLAYER_ACHIEVE_REACHED with its id.
    virtual void RecordAchieve(eAchieveType kind, int amount, int p1, int p2) = 0;
    // Every reach count back to 0; the states stay (the first start of a new day).
    virtual void CleanAchieveData() = 0;
    virtual int GetHuoyueValue() = 0; // the "Reward" points of the reached tasks
    // The reach count of the first task (by id) of that kind, 0 when there is none.
    virtual int GetAchieveCount(eAchieveType kind) = 0;

protected:
    ~IAchievePart() override = default;
};
