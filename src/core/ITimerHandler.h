#pragma once

#include <cassert>

// The timers of one handler; created and owned by the timer axis, opaque to handlers.
class CTimerList;

// Anything that can be called back by the timer axis.
class ITimerHandler
{
public:
    // The timer with this id (chosen by the handler when it set the timer) has come due.
    virtual void OnTimer(unsigned int timerId) = 0;
    // Address of the slot where the axis keeps this handler's timer list; the slot must start
    // null and is null again once the handler has no timers. Null refuses every timer.
    virtual CTimerList** GetTimerInfoPtr() = 0;

protected:
    virtual ~ITimerHandler() = default;
};

// Convenience base: provides the slot, leaves OnTimer to the derived class.
class TimerHandler : public ITimerHandler
{
public:
    TimerHandler() = default;
    TimerHandler(const TimerHandler&) = delete; // the axis holds the address of the slot
    TimerHandler& operator=(const TimerHandler&) = delete;

    CTimerList** GetTimerInfoPtr() override { return &m_timerInfo; }

protected:
    ~TimerHandler() override
    {
        assert(!m_timerInfo && "TimerHandler destroyed with live timers: KillTimer each of them first");
    }

private:
    CTimerList* m_timerInfo = nullptr;
};
