#pragma once

#include "core/ITimerAxis.h"

#include <cstddef>
#include <list>
#include <vector>

struct sTimerInfo;

// Bucket entries refer to records owned by the handlers' lists; a null entry belongs to a
// killed timer and is dropped the next time its bucket is scanned.
using TimerBucket = std::list<sTimerInfo*>;

struct sTimerInfo
{
    unsigned int timerId;      // unique within its handler
    unsigned int interval;     // ms between calls, never 0
    unsigned int callTimes;    // calls left; ITimerAxis::kInfinite repeats
    unsigned int lastCallTime; // ms clock of the last call, or of the axis's last check when set
    unsigned int bucketIndex;  // 0 .. TimerAxis::kBucketCount - 1
    ITimerHandler* handler;    // not owned
    TimerBucket::iterator wheelPos; // this timer's entry in m_wheel[bucketIndex]
};

// One handler's timers. A std::list keeps records in place while the wheel refers to them.
class CTimerList
{
public:
    std::list<sTimerInfo> timers;
};

// Timing wheel of 64 ms buckets: one check only scans the buckets the clock has passed.
class TimerAxis : public ITimerAxis
{
public:
    static constexpr unsigned int kBucketCount = 11250;
    static constexpr unsigned int kBucketShift = 6;                       // 64 ms per bucket
    static constexpr unsigned int kTurnMs = kBucketCount << kBucketShift; // 720 s

    TimerAxis() = default;
    TimerAxis(const TimerAxis&) = delete;
    TimerAxis& operator=(const TimerAxis&) = delete;

    bool Create() override;
    void Release() override;
    bool SetTimer(unsigned int timerId, unsigned int interval, ITimerHandler* handler, unsigned int callTimes,
                  const char* description) override;
    bool KillTimer(unsigned int timerId, ITimerHandler* handler) override;
    void CheckTimer() override;

    // Bucket of an ms clock value on a wheel started at baseTime; unsigned, so the wrap of
    // the 32-bit clock is harmless.
    static unsigned int BucketOf(unsigned int time, unsigned int baseTime)
    {
        return ((time - baseTime) >> kBucketShift) % kBucketCount;
    }
    unsigned int GetBaseTime() const { return m_baseTime; }
    // Entries in one bucket, killed ones included (for diagnostics and tests).
    std::size_t GetBucketSize(unsigned int bucket) const
    {
        return bucket < m_wheel.size() ? m_wheel[bucket].size() : 0;
    }
    // Timers set and not yet killed, over the whole wheel (for leak checks).
    std::size_t GetTimerCount() const
    {
        std::size_t count = 0;
        for (const TimerBucket& bucket : m_wheel)
            for (const sTimerInfo* timer : bucket)
                count += timer ? 1 : 0;
        return count;
    }

protected:
    ~TimerAxis() override = default;

private:
    void ScanBucket(unsigned int bucket, unsigned int now);

    std::vector<TimerBucket> m_wheel;
    unsigned int m_lastCheckTime = 0;
    unsigned int m_baseTime = 0;
    bool m_checking = false; // a CheckTimer is running; a nested one would break its walk
};
