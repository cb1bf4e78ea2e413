#pragma once

#include "engine/base/Object.h"
#include "player/IEntityPart.h"

// The player's clocks (part type 1): stamina regeneration and the daily reset. Keeps nothing
// in the saved record of its own.
class ICommonPart : public eng::Object, public IEntityPart
{
public:
    // Seconds until the next stamina point; 0 or less when stamina is full.
    virtual int GetRevivePowerTime() = 0;
    // Today's day number once the player has logged in, 0 before.
    virtual int GetNetTime() = 0;

protected:
    ~ICommonPart() override = default;
};
