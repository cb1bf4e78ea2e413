#pragma once

#include <functional>
#include <vector>

namespace eng
{

// Callbacks of "asynchronous" loads. Everything runs on the main thread: a callback posted
// during one frame is delivered in the next one, so a preload never completes re-entrantly.
class AsyncQueue
{
public:
    static AsyncQueue& Get();

    void Post(std::function<void()> callback);
    void DeliverReady(); // delivers what was posted before the last Promote()
    void Promote();      // marks everything posted so far as ready (at the start of a frame)
    void Clear();
    bool Empty() const { return m_ready.empty() && m_pending.empty(); }

private:
    std::vector<std::function<void()>> m_pending;
    std::vector<std::function<void()>> m_ready;
};

} // namespace eng
