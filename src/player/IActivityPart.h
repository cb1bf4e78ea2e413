#pragma once

#include "player/IEntityPart.h"

// Two flags per activity id, shown and open, for the activity windows (part type 4).
class IActivityPart : public IEntityPart
{
public:
    virtual int IsActivityShow(int id) = 0; // 0 for an unknown id or a negative value
    // Creates the activity's record when missing.
    virtual void SetActivityState(int id, int shown) = 0;
    virtual int IsActivityOpen(int id) = 0; // 0 for an unknown id or a negative value
    virtual void SetActivityOpen(int id, int open) = 0;

protected:
    ~IActivityPart() override = default;
};
