/*
 * Implements a delay as a single-shot timer on the client's timer axis, keeping the start data
 * until it fires.
 */
#include "core/CTyDalayTime.h"

#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"

namespace
{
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
    if (ITimerAxis* timers = Timers())
        timers->SetTimer(kTimerId, GetIntervalMs(), this, 1, "CTyDalayTime");
}

void CTyDalayTime::OnTimer(unsigned int /*timerId*/) { OnExecuteEnd(m_pData); }

// The timer must go before the delete, because the axis still refers to this handler.
void CTyDalayTime::Release()
{
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kTimerId, this);
    CTyAction::Release();
}
