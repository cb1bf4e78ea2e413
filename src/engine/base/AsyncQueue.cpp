/*
 * Holds callbacks in two stages: Post fills the pending list, Promote moves it to the ready list,
 * and DeliverReady runs that.
 */
#include "engine/base/AsyncQueue.h"

namespace eng
{

AsyncQueue& AsyncQueue::Get()
{
    static AsyncQueue queue;
    return queue;
}

void AsyncQueue::Post(std::function<void()> callback) { m_pending.push_back(std::move(callback)); }

void AsyncQueue::DeliverReady()
{
    // Swapped out first, so callbacks may change the queue while this loop runs.
    std::vector<std::function<void()>> ready;
    ready.swap(m_ready);
    for (auto& callback : ready)
        callback();
}

void AsyncQueue::Promote()
{
    for (auto& callback : m_pending)
        m_ready.push_back(std::move(callback));
    m_pending.clear();
}

void AsyncQueue::Clear()
{
    m_pending.clear();
    m_ready.clear();
}

} // namespace eng
