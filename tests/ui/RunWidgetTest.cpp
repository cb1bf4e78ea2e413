/*
 * Tests the number label that rolls from one value to another: the size of its steps, the number
 * of frames it takes, the thousands separators and what happens when it is detached. The roll
 * moves on through the client's update, which the tests call directly without an engine loop.
 */
#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"

#include "engine/widget/TextBMFont.h"
#include "ui/framework/CRunWidget.h"

namespace
{

class RunWidgetTest : public EngineTest
{
protected:
    // Frames until the roll ends, stepping the client's frame listener only.
    int RollFrames(CRunWidget& roll)
    {
        // The limit of 1000 frames ends the loop for a roll that never stops, so the test fails
        // and does not hang.
        int frames = 0;
        while (roll.IsRunning() && frames < 1000)
        {
            client.UpDate(1.0f / 60);
            ++frames;
        }
        return frames;
    }
    FakeClientGlobal client;
};

TEST_F(RunWidgetTest, StepIsAFiftiethOfTheDistanceOrOne)
{
    struct Case
    {
        int from, to, step, frames; // frames until the shown value reaches the target
    };
    // The step is the distance divided by 50, cut to a whole number, but at least 1 in size. For
    // 125 that is 2: 62 steps reach 124 and the 63rd stops at 125 without passing it. For 75 it is
    // 1.
    const Case cases[] = {{0, 20, 1, 20}, {0, 1000, 20, 50}, {100, 90, -1, 10}, {0, 75, 1, 75}, {0, 125, 2, 63}};
    for (const Case& c : cases)
    {
        eng::Ptr<eng::TextBMFont> label = eng::TextBMFont::Create();
        CRunTextBMFont roll;
        roll.AttachWidget(label, c.from);
        int reached = -1, steps = 0;
        roll.onStep = [&](int shown) {
            ++steps;
            // Notes the first step that shows the target, so further callbacks with the same value
            // do not change the count.
            if (shown == c.to && reached < 0)
                reached = steps;
        };
        bool ended = false;
        roll.onEnd = [&] { ended = true; };
        roll.Run2Value(c.to);
        EXPECT_EQ(roll.GetStep(), c.step) << c.from << " to " << c.to;
        RollFrames(roll);
        EXPECT_EQ(reached, c.frames) << c.from << " to " << c.to;
        EXPECT_TRUE(ended);
        EXPECT_EQ(label->GetString(), CRunWidget::FormatValue(c.to));
    }
}

TEST_F(RunWidgetTest, ValuesShowWithThousandsSeparators)
{
    EXPECT_EQ(CRunWidget::FormatValue(0), "0");
    EXPECT_EQ(CRunWidget::FormatValue(999), "999");
    EXPECT_EQ(CRunWidget::FormatValue(1000), "1,000");
    EXPECT_EQ(CRunWidget::FormatValue(1234567), "1,234,567");
    EXPECT_EQ(CRunWidget::FormatValue(-45000), "-45,000");
}

TEST_F(RunWidgetTest, DetachingStopsTheRoll)
{
    eng::Ptr<eng::TextBMFont> label = eng::TextBMFont::Create();
    CRunTextBMFont roll;
    roll.AttachWidget(label, 0);
    roll.Run2Value(500);
    client.UpDate(1.0f / 60);
    roll.DettachWidget();
    EXPECT_FALSE(roll.IsRunning());
    client.UpDate(1.0f / 60);
    // One update moved the label by 500 / 50 = 10. The second update came after the detaching and
    // must not add another 10.
    EXPECT_EQ(label->GetString(), "10");
}

} // namespace
