#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng
{

// Time-driven callbacks keyed by (target, key). Targets are not owned: whoever schedules
// unschedules (Node::Cleanup does it for nodes).
class Scheduler
{
public:
    using Callback = std::function<void(float dt)>;

    // Every `interval` seconds (0 = every frame); `repeat` < 0 means without end.
    // The callback receives the time elapsed since its previous call. Scheduling the same
    // (target, key) again replaces the old entry.
    void Schedule(const void* target, const std::string& key, Callback callback, float interval,
                  int repeat = -1, float delay = 0, bool paused = false);
    void ScheduleOnce(const void* target, const std::string& key, Callback callback, float delay);
    void Unschedule(const void* target, const std::string& key);
    void UnscheduleAll(const void* target);
    bool IsScheduled(const void* target, const std::string& key) const;
    void Pause(const void* target);
    void Resume(const void* target);

    void Update(float dt);
    void Clear();
    int Count() const;

private:
    struct Entry
    {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        int repeatsLeft; // < 0: forever
        float delay;
        float elapsed;
        bool paused;
        bool removed;
        uint64_t serial;
    };
    Entry* Find(const void* target, const std::string& key);
    const Entry* Find(const void* target, const std::string& key) const;

    std::vector<Entry> m_entries;
    uint64_t m_serial = 0;
    bool m_updating = false;
};

} // namespace eng
