#pragma once

#include <functional>

// How a window that reports back gets its callable: Show(&callback, sizeof(callback)) with
// args pointing at one of these. The window copies it during Show (args live only for the
// call) and calls it once when its job is over: the start-target window when its ready-go
// ends (result unused), the revive window with 1 when steps were added, else 0.
struct sWndCallback
{
    std::function<void(int result)> fn;

    // The callable of Show's arguments, or empty when they are not a callback.
    static std::function<void(int)> From(void* args, int length)
    {
        if (!args || length != static_cast<int>(sizeof(sWndCallback)))
            return {};
        return static_cast<sWndCallback*>(args)->fn;
    }
};
