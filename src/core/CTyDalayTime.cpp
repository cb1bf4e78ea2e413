/*
 * Ends an action after a delay, by a queued settle callback or a one-shot timer; both hand the
 * data kept at the start to OnExecuteEnd, and Release withdraws either.
 */
#include "core/CTyDalayTime.h"

#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "engine/base/Settle.h"

namespace
{
// Ids are per handler, so every delay can use the same one.
constexpr unsigned int kTimerId = 1;

ITimerAxis* Timers()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetTimerAxis() : nullptr;
}
} // namespace

void CTyDalayTime::OnExecute(void* data)
{
    m_pData = data;
    if (eng::Settle::IsOn())
    {
        m_settled = eng::Settle::After(m_fSeconds,
                                       [this]
                                       {
                                           // Cleared first, because OnExecuteEnd may free this
                                           // object.
                                           m_settled = {};
                                           OnExecuteEnd(m_pData);
                                       });
        return;
    }
    if (ITimerAxis* timers = Timers())
        timers->SetTimer(kTimerId, GetIntervalMs(), this, 1, "CTyDalayTime");
}

void CTyDalayTime::OnTimer(unsigned int /*timerId*/) { OnExecuteEnd(m_pData); }

void CTyDalayTime::Release()
{
    eng::Settle::Cancel(m_settled);
    // Must come before the base deletes this: TimerHandler's destructor asserts that no timer is
    // left.
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kTimerId, this);
    CTyAction::Release();
}
