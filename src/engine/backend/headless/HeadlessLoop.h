#pragma once

#include <cstdint>

namespace eng
{

// The frame loop without a window: every frame advances the one simulated clock (and so
// the wall clock the game reads) by exactly 1/60 s, then steps the director.
class HeadlessLoop
{
public:
    explicit HeadlessLoop(int framesPerSecond = 60);

    void RunFrames(int frames);
    void RunSeconds(double seconds);
    uint64_t GetFrame() const { return m_frame; }
    float GetFrameSeconds() const { return 1.0f / static_cast<float>(m_fps); }
    // The simulated time at the end of `frame`, from the loop's start.
    int64_t EndMicros(uint64_t frame) const;

private:
    int m_fps;
    uint64_t m_frame = 0;
};

} // namespace eng
