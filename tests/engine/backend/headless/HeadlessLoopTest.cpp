#include "common/EngineFixture.h"

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/base/Clock.h"
#include "engine/base/Rand48.h"

#include <cmath>
#include <vector>

namespace
{

// The end of a frame worked out in whole numbers, against the plain rounding of the frame's
// time in doubles, for frame rates that divide a second evenly, by halves and not at all.
TEST(HeadlessLoopTest, FramesEndAtTheirTimeRoundedToTheMicrosecond)
{
    const int rates[] = {1, 7, 24, 30, 50, 60, 64, 120, 128, 144, 1000, 2000000};
    eng::Rand48 random(5);
    for (int fps : rates)
    {
        const eng::HeadlessLoop loop(fps);
        std::vector<uint64_t> frames;
        for (uint64_t n = 0; n < 4000; ++n)
            frames.push_back(n);
        // Up to 2^31 frames (a year at 60 a second); far beyond, the doubles lose the
        // microsecond before the whole numbers do.
        for (int i = 0; i < 300; ++i)
            frames.push_back(static_cast<uint64_t>(random.NextLong()));
        for (uint64_t n : frames)
        {
            const auto plain = static_cast<int64_t>(std::llround(static_cast<double>(n) * 1e6 / fps));
            ASSERT_EQ(loop.EndMicros(n), plain) << fps << " fps, frame " << n;
        }
    }
}

TEST(HeadlessLoopTest, TheClockMovesByEachFramesShare)
{
    eng::Clock::Get().Reset();
    const int64_t start = eng::Clock::Get().NowMicros();
    eng::HeadlessLoop loop(7);
    loop.RunFrames(3);
    loop.RunFrames(4);
    EXPECT_EQ(loop.GetFrame(), 7u);
    EXPECT_EQ(eng::Clock::Get().NowMicros() - start, 1000000);
    eng::Clock::Get().Reset();
}

} // namespace
