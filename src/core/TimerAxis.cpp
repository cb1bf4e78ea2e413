#include "core/TimerAxis.h"

#include "core/CTimerUtil.h"

#include <algorithm>
#include <iterator>
#include <new>

bool TimerAxis::Create()
{
    assert(m_wheel.empty() && "TimerAxis::Create called twice: create one axis per client");
    try
    {
        m_wheel.resize(kBucketCount);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    m_baseTime = CTimerUtil::GetMsSince1900();
    m_lastCheckTime = m_baseTime;
    return true;
}

void TimerAxis::Release()
{
    assert(!m_checking &&
           "TimerAxis::Release from inside OnTimer: release the axis after CheckTimer returns");
    for (TimerBucket& bucket : m_wheel)
    {
        // KillTimer only clears entries, so the walk stays valid.
        for (sTimerInfo* timer : bucket)
        {
            if (timer)
                KillTimer(timer->timerId, timer->handler);
        }
    }
    m_wheel.clear();
    delete this;
}

bool TimerAxis::SetTimer(unsigned int timerId, unsigned int interval, ITimerHandler* handler,
                         unsigned int callTimes, const char* /*description*/)
{
    // A count of 0 would never reach 0 again after the first call and repeat for good.
    if (!handler || callTimes == 0 || m_wheel.empty())
        return false;
    if (interval == 0)
        interval = 1;
    CTimerList** slot = handler->GetTimerInfoPtr();
    if (!slot)
        return false;
    if (*slot)
    {
        const auto& timers = (*slot)->timers;
        if (std::any_of(timers.begin(), timers.end(),
                        [&](const sTimerInfo& t) { return t.timerId == timerId; }))
            return false;
    }
    else
    {
        *slot = new CTimerList;
    }

    // Counted from the last check, not from now: the handlers that set timers run inside a
    // frame, and this keeps every timer set in one frame on the same beat.
    sTimerInfo record{};
    record.timerId = timerId;
    record.interval = interval;
    record.callTimes = callTimes;
    record.lastCallTime = m_lastCheckTime;
    record.bucketIndex = BucketOf(interval + m_lastCheckTime, m_baseTime);
    record.handler = handler;

    (*slot)->timers.push_back(std::move(record));
    sTimerInfo* timer = &(*slot)->timers.back();
    TimerBucket& bucket = m_wheel[timer->bucketIndex];
    timer->wheelPos = bucket.insert(bucket.end(), timer);
    return true;
}

bool TimerAxis::KillTimer(unsigned int timerId, ITimerHandler* handler)
{
    if (!handler)
        return false;
    CTimerList** slot = handler->GetTimerInfoPtr();
    if (!slot || !*slot)
        return false;
    auto& timers = (*slot)->timers;
    auto found =
        std::find_if(timers.begin(), timers.end(), [&](const sTimerInfo& t) { return t.timerId == timerId; });
    if (found == timers.end())
        return false;

    // Constant time: the entry stays behind, null, and goes at the next scan of its bucket.
    *found->wheelPos = nullptr;
    timers.erase(found);
    if (timers.empty())
    {
        delete *slot;
        *slot = nullptr;
    }
    return true;
}

void TimerAxis::CheckTimer()
{
    if (m_checking || m_wheel.empty())
        return;
    const unsigned int now = CTimerUtil::GetMsSince1900();
    const unsigned int elapsed = now - m_lastCheckTime;
    if (elapsed <= 15)
        return;

    const unsigned int start = BucketOf(m_lastCheckTime, m_baseTime);
    const unsigned int current = BucketOf(now, m_baseTime);
    m_lastCheckTime = now;
    m_checking = true;

    if (elapsed >= kTurnMs)
    {
        // A whole turn has passed (a long pause in the background): every bucket is behind
        // the clock, not just the ones between the two readings.
        for (unsigned int n = 0, i = start; n < kBucketCount; ++n, i = (i + 1) % kBucketCount)
            ScanBucket(i, now);
    }
    else
    {
        // The current bucket is left for the next check unless the previous check was in it too.
        unsigned int i = start;
        for (;;)
        {
            ScanBucket(i, now);
            if (i == current)
                break;
            i = (i + 1) % kBucketCount;
            if (i == current)
                break;
        }
    }
    m_checking = false;
}

void TimerAxis::ScanBucket(unsigned int index, unsigned int now)
{
    TimerBucket& bucket = m_wheel[index];
    auto it = bucket.begin();
    while (it != bucket.end())
    {
        // Handlers may kill (clear entries) and set timers (append entries) during OnTimer,
        // but nothing erases or moves entries except this walk, so `next` stays valid.
        const auto next = std::next(it);
        sTimerInfo* timer = *it;
        if (!timer)
        {
            bucket.erase(it);
            it = next;
            continue;
        }
        // Also skips a timer this check already called and moved further down the walk.
        if (now - timer->lastCallTime < timer->interval)
        {
            it = next;
            continue;
        }

        const unsigned int timerId = timer->timerId;
        ITimerHandler* handler = timer->handler;
        handler->OnTimer(timerId);
        if (!*it)
        {
            // Killed during its own call; the record is gone.
            bucket.erase(it);
            it = next;
            continue;
        }

        timer->lastCallTime = now;
        if (timer->callTimes != kInfinite)
            --timer->callTimes;
        if (timer->callTimes == 0)
        {
            KillTimer(timerId, handler);
            it = next;
            continue;
        }
        timer->bucketIndex = BucketOf(timer->interval + now, m_baseTime);
        TimerBucket& target = m_wheel[timer->bucketIndex];
        target.splice(target.end(), bucket, it); // `it` stays valid and now points into target
        timer->wheelPos = it;
        it = next;
    }
}
