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
    // The day of the seven-day sign-in (1 to 7) to offer on `today` (a day number; 0 when the
    // login day is not known). Nothing else moves the series, so this moves it first: a day
    // signed on an earlier day counts one more sign-in (prop 46), and a series whose seven
    // days are signed starts again with its flags 1 to 7 clear.
    virtual int RollSignInDay(int today) = 0;

protected:
    ~IActivityPart() override = default;
};
