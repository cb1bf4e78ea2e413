#pragma once

#include "core/ITimerHandler.h"

// The client's only timer service. Driven once per frame by CheckTimer(); measures time with
// the wall clock in ms (CTimerUtil::GetMsSince1900). Main thread only; handlers are not owned
// and must kill their timers before they are destroyed.
class ITimerAxis
{
public:
    // Call count that repeats until the timer is killed.
    static constexpr unsigned int kInfinite = 0xFFFFFFFFu;

    // Empties the wheel and starts the clock; false only when memory cannot be had.
    [[nodiscard]] virtual bool Create() = 0;
    // Kills every timer (each handler's slot goes back to null) and deletes the axis.
    virtual void Release() = 0;
    // Calls handler->OnTimer(timerId) every `interval` ms (0 counts as 1), `callTimes` times
    // (kInfinite: until killed), first once `interval` has passed since the last check.
    // False for a null handler, a handler without a slot or an id it already uses; nothing
    // changes then. The description is a label for the reader of the call only.
    virtual bool SetTimer(unsigned int timerId, unsigned int interval, ITimerHandler* handler,
                          unsigned int callTimes, const char* description) = 0;
    // False when the handler has no timer with this id; nothing changes then. Safe from inside
    // OnTimer, for the timer being called as for any other.
    virtual bool KillTimer(unsigned int timerId, ITimerHandler* handler) = 0;
    // Calls what is due. Does nothing within 15 ms of the previous check that did work, nor
    // when called from inside OnTimer.
    virtual void CheckTimer() = 0;

protected:
    virtual ~ITimerAxis() = default;
};
