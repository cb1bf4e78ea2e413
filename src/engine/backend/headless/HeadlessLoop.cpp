/*
 * Runs frames on simulated time, moving the clock to each frame's end before stepping the
 * director, so game code reads the time its step leads up to.
 */
#include "engine/backend/headless/HeadlessLoop.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace eng
{

HeadlessLoop::HeadlessLoop(int framesPerSecond) : m_fps(framesPerSecond > 0 ? framesPerSecond : 60) {}

int64_t HeadlessLoop::EndMicros(uint64_t frame) const
{
    // Whole microseconds without drift: frame n ends at n / fps seconds rounded, halves up.
    const auto fps = static_cast<uint64_t>(m_fps);
    // At 60 fps frames 1, 2 and 3 end at 16667, 33333 and 50000, so steps vary by a microsecond
    // but their sum stays exact.
    return static_cast<int64_t>((frame * 2000000u + fps) / (2 * fps));
}

void HeadlessLoop::RunFrames(int frames)
{
    Clock& clock = Clock::Get();
    Director& director = Director::Get();
    int64_t before = EndMicros(m_frame);
    for (int i = 0; i < frames; ++i)
    {
        ++m_frame;
        const int64_t after = EndMicros(m_frame);
        clock.AdvanceMicros(after - before);
        director.Step(static_cast<float>(after - before) / 1e6f);
        before = after;
    }
}

void HeadlessLoop::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds * m_fps - 1e-9))); }

} // namespace eng
