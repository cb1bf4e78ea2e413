/*
 * Pins down the base layer: random draws against the C library's own generator, the simulated wall
 * clock, reference counting with and without a collector scope, and affine maths. The clock is a
 * shared singleton, so its test resets it before and after use. The object tests watch lifetimes
 * through a counter owned by the test.
 */
#include "engine/base/Clock.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Ptr.h"
#include "engine/base/Rand48.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

TEST(Rand48Test, MatchesTheDrand48FamilyBitForBit)
{
    // srand48 uses only the low 32 bits of its seed, so -5 checks that both generators truncate
    // alike.
    for (long seed : {0L, 1L, 42L, 1767225600L, -5L})
    {
        eng::Rand48 ours(seed);
        srand48(seed);
        for (int i = 0; i < 1000; ++i)
        {
            // Mixing the three kinds of draw on one state shows that each consumes the same number
            // of steps as its C counterpart.
            switch (i % 3)
            {
            case 0:
                ASSERT_EQ(ours.NextLong(), lrand48()) << "seed " << seed << " draw " << i;
                break;
            case 1:
                ASSERT_EQ(ours.NextSignedLong(), mrand48()) << "seed " << seed << " draw " << i;
                break;
            default:
                ASSERT_EQ(ours.NextDouble(), drand48()) << "seed " << seed << " draw " << i;
            }
        }
    }
}

TEST(ClockTest, SimulatedWallClockMovesOnlyWhenAdvanced)
{
    eng::Clock& clock = eng::Clock::Get();
    clock.Reset();
    int64_t start = clock.NowMicros();
    EXPECT_EQ(start, eng::Clock::kDefaultStartMicros);
    EXPECT_EQ(clock.NowMicros(), start);
    clock.Advance(1.5);
    EXPECT_EQ(clock.NowMicros() - start, 1500000);
    // 1767225600 is 20454 * 86400, so the clock starts exactly on a day boundary: 1.5 s later it
    // is still day 20454, and a further 86400 s makes it 20455.
    EXPECT_EQ(clock.DayNumber(), 1767225600LL / 86400);
    clock.Advance(86400);
    EXPECT_EQ(clock.DayNumber(), 1767225600LL / 86400 + 1);
    clock.Reset();
}

class Counted : public eng::Object
{
public:
    explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
    ~Counted() override { --m_alive; }

private:
    // Refers to the test's int, which must therefore outlive every Counted.
    int& m_alive;
};

TEST(ObjectTest, LastReferenceFreesAtOnceOutsideAFrame)
{
    int alive = 0;
    {
        eng::Ptr<Counted> a(new Counted(alive));
        eng::Ptr<Counted> b = a;
        EXPECT_EQ(a->RefCount(), 2);
        a.Reset();
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(ObjectTest, InsideAFrameFreesAtTheEndAndResurrectionKeepsTheObject)
{
    int alive = 0;
    eng::Ptr<Counted> kept;
    {
        eng::Collector::Scope frame;
        eng::Ptr<Counted> dropped(new Counted(alive));
        eng::Ptr<Counted> revived(new Counted(alive));
        Counted* raw = revived.Get();
        dropped.Reset();
        revived.Reset();
        EXPECT_EQ(alive, 2) << "nothing is freed while the frame runs";
        // The raw pointer is still valid because the scope defers deletion. Taking a reference
        // here spares this object, so only "dropped" goes and alive falls from 2 to 1.
        kept = raw; // taken again before the frame ends
    }
    EXPECT_EQ(alive, 1);
    kept.Reset();
    EXPECT_EQ(alive, 0);
}

TEST(MathTest, AffineInverseAndRectBounds)
{
    eng::Affine t;
    t.a = 0, t.b = -2, t.c = 2, t.d = 0, t.tx = 10, t.ty = 5;
    eng::Vec2 p{3, 4};
    eng::Vec2 back = t.Inverted().Apply(t.Apply(p));
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);
    // This map gives x' = 2y + 10 and y' = 5 - 2x, so x' spans 10..14 and y' spans 3..5, which is
    // the rect (10, 3, 4, 2).
    eng::Rect box = t.ApplyToRect(eng::Rect(0, 0, 1, 2));
    EXPECT_EQ(box, eng::Rect(10, 3, 4, 2));
}

} // namespace
