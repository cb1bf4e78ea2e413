#pragma once

#include "core/CTimerUtil.h"
#include "player/IActivityPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"

// Today's sign-in taken, so the main screen does not open the sign-in over itself: for tests of
// what lies under it.
inline void SignedInToday(ISL_Player* player)
{
    auto* activity = player ? dynamic_cast<IActivityPart*>(player->GetPart(PLAYER_PART_ACTIVITY)) : nullptr;
    if (!activity)
        return;
    const int today = CTimerUtil::GetDaysSince1900();
    activity->SetActivityState(activity->RollSignInDay(today), 1);
    player->SetNumProp(PROP_SIGNIN_DAY, today, false);
}
