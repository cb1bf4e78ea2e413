/*
 * Runs timed callbacks from one list that Update walks in the order they were scheduled.
 * Unscheduling just marks an entry, and Update erases the marked ones after its loop, so callbacks
 * may schedule and unschedule while the walk is under way. Serial numbers separate the entries
 * present at the start of an update from those added during it.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng
{

Scheduler::Entry* Scheduler::Find(const void* target, const std::string& key)
{
    for (auto& e : m_entries)
        if (!e.removed && e.target == target && e.key == key)
            return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::Find(const void* target, const std::string& key) const
{
    return const_cast<Scheduler*>(this)->Find(target, key);
}

void Scheduler::Schedule(const void* target, const std::string& key, Callback callback, float interval, int repeat,
                         float delay, bool paused)
{
    // The old entry is only marked; the new one goes to the end with its time at zero and a higher
    // serial.
    Unschedule(target, key);
    m_entries.push_back(
        Entry{target, key, std::move(callback), interval, repeat, delay, 0.0f, paused, false, ++m_serial});
}

void Scheduler::ScheduleOnce(const void* target, const std::string& key, Callback callback, float delay)
{
    Schedule(target, key, std::move(callback), 0, 1, delay);
}

void Scheduler::Unschedule(const void* target, const std::string& key)
{
    if (Entry* e = Find(target, key))
        e->removed = true;
}

void Scheduler::UnscheduleAll(const void* target)
{
    for (auto& e : m_entries)
        if (e.target == target)
            e.removed = true;
}

bool Scheduler::IsScheduled(const void* target, const std::string& key) const { return Find(target, key) != nullptr; }

void Scheduler::Pause(const void* target)
{
    for (auto& e : m_entries)
        if (e.target == target)
            e.paused = true;
}

void Scheduler::Resume(const void* target)
{
    for (auto& e : m_entries)
        if (e.target == target)
            e.paused = false;
}

void Scheduler::Update(float dt)
{
    m_updating = true;
    // Entries added during the update start next frame; look them up by serial because the
    // vector may grow (and move) while callbacks run.
    const uint64_t lastSerial = m_serial;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].serial > lastSerial || m_entries[i].removed || m_entries[i].paused)
            continue;
        Entry& e = m_entries[i];
        e.elapsed += dt;
        if (e.delay > 0)
        {
            if (e.elapsed < e.delay)
                continue;
            // Time beyond the delay counts towards the first interval: a delay of 1 with 1.2
            // elapsed leaves 0.2.
            e.elapsed -= e.delay;
            e.delay = 0;
            if (e.repeatsLeft == 1)
            {
                // A one-shot fires as soon as its delay is over.
                e.removed = true;
                // Copied because the call may add entries and so move the one that holds the
                // callback.
                Callback cb = e.callback;
                cb(dt);
                continue;
            }
        }
        // The small margin lets through a sum of frame times that falls just short of the
        // interval, rather than waiting one more frame.
        if (e.elapsed + 1e-6f < e.interval)
            continue;
        float elapsed = e.elapsed;
        // Time past the interval is not carried over, so a long frame makes one call, not several:
        // interval 0.1 and dt 0.25 give a single call with 0.25.
        e.elapsed = 0;
        if (e.repeatsLeft > 0 && --e.repeatsLeft == 0)
            e.removed = true;
        Callback cb = e.callback; // the entry may be replaced from inside the call
        cb(elapsed);
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
                    m_entries.end());
    m_updating = false;
}

void Scheduler::Clear() { m_entries.clear(); }

int Scheduler::Count() const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.removed; }));
}

} // namespace eng
