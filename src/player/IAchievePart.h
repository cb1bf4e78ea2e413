#pragma once

#include "player/IEntityPart.h"

// The daily tasks (part type 5). Until the achievement table is read here, the part keeps
// its saved areas as they were loaded.
class IAchievePart : public IEntityPart
{
public:
    // Every reach count back to 0; the states stay (the first start of a new day).
    virtual void CleanAchieveData() = 0;

protected:
    ~IAchievePart() override = default;
};
