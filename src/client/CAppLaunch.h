#pragma once

#include "engine/base/Math.h"

#include <string>

// The launch of the game once the engine runs: search paths, frame rate, design resolution
// and the splash scene, which creates the client three seconds after it is shown.
class CAppLaunch
{
public:
    // `frame` is the device's frame in pixels; `contentRoot` the folder holding the search
    // path folders. False when the splash cannot be made (the engine then runs no scene).
    static bool Launch(eng::Size frame, const std::string& contentRoot);

    // The search path folders, in lookup order.
    static const char* const kSearchPaths[10];
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;
};
