/*
 * Steps the director at a fixed rate on simulated time: each frame advances the clock first, so
 * game code run by Step already reads the new time.
 */
#include "engine/backend/headless/HeadlessLoop.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace eng
{

HeadlessLoop::HeadlessLoop(int framesPerSecond) : m_fps(framesPerSecond > 0 ? framesPerSecond : 60) {}

void HeadlessLoop::RunFrames(int frames)
{
    Clock& clock = Clock::Get();
    for (int i = 0; i < frames; ++i)
    {
        // Whole microseconds without drift: frame n ends at round(n / fps) seconds.
        int64_t before = static_cast<int64_t>(std::llround(static_cast<double>(m_frame) * 1e6 / m_fps));
        // At 60 fps the frames last 16667, 16666 and 16667 microseconds, exactly 50000 together.
        ++m_frame;
        int64_t after = static_cast<int64_t>(std::llround(static_cast<double>(m_frame) * 1e6 / m_fps));
        clock.AdvanceMicros(after - before);
        Director::Get().Step(static_cast<float>(after - before) / 1e6f);
    }
}

// A part of a frame counts as a whole one: 0.51 s at 60 fps is 30.6, so 31 frames. The tiny
// subtraction stops rounding noise from adding a frame.
void HeadlessLoop::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds * m_fps - 1e-9))); }

} // namespace eng
