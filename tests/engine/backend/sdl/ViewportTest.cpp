#include "engine/backend/sdl/Viewport.h"

#include "common/EngineFixture.h"
#include "engine/scene/Director.h"

using eng::Director;
using eng::ResolutionPolicy;
using eng::Size;
using eng::Vec2;

class ViewportTest : public EngineTest
{
};

// Drawing and clicking must agree: the viewport's mapping is the director's, both ways.
TEST_F(ViewportTest, MatchesTheDirectorsMappingUnderEveryPolicy)
{
    struct Case
    {
        Size frame;
        ResolutionPolicy policy;
    };
    const Case cases[] = {
        {{320, 568}, ResolutionPolicy::ShowAll},     // the design's own ratio at half size
        {{600, 800}, ResolutionPolicy::FixedHeight}, // 4:3
        {{450, 800}, ResolutionPolicy::FixedWidth},  // 16:9
        {{400, 600}, ResolutionPolicy::ShowAll},     // letterboxed left and right
        {{400, 900}, ResolutionPolicy::ShowAll},     // letterboxed top and bottom
    };
    const Vec2 pixels[] = {{0, 0}, {10, 20}, {199.5f, 300}, {399, 599}};
    for (const Case& c : cases)
    {
        Director::Get().SetFrameSize(c.frame);
        Director::Get().SetDesignResolution({640, 1136}, c.policy);
        eng::Viewport v = eng::Viewport::FromDirector();
        for (Vec2 p : pixels)
        {
            Vec2 expected = Director::Get().FrameToDesign(p);
            Vec2 got = v.ToDesign(p);
            EXPECT_NEAR(got.x, expected.x, 1e-3) << c.frame.width << "x" << c.frame.height;
            EXPECT_NEAR(got.y, expected.y, 1e-3) << c.frame.width << "x" << c.frame.height;
            Vec2 back = v.ToFrame(got);
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
    }
}

TEST_F(ViewportTest, DesignCornersLandOnTheFrameCorners)
{
    Director::Get().SetFrameSize({320, 568});
    Director::Get().SetDesignResolution({640, 1136}, ResolutionPolicy::ShowAll);
    eng::Viewport v = eng::Viewport::FromDirector();
    EXPECT_EQ(v.ToFrame({0, 0}), Vec2(0, 568));      // bottom-left of the design, bottom of the frame
    EXPECT_EQ(v.ToFrame({640, 1136}), Vec2(320, 0)); // top-right
}

TEST_F(ViewportTest, FitFrameCentresAndKeepsTheRatio)
{
    struct Case
    {
        Size frame, output;
        eng::Rect expected;
    };
    const Case cases[] = {
        {{320, 568}, {320, 568}, {0, 0, 320, 568}},
        {{320, 568}, {640, 1136}, {0, 0, 640, 1136}},
        {{320, 568}, {800, 568}, {240, 0, 320, 568}},  // wider window: bars left and right
        {{320, 568}, {320, 1000}, {0, 216, 320, 568}}, // taller window: bars above and below
        {{320, 568}, {0, 0}, {0, 0, 0, 0}},            // minimised
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::FitFrame(c.frame, c.output), c.expected) << c.output.width << "x" << c.output.height;
}

TEST_F(ViewportTest, WindowSizeFollowsTheDesignRatio)
{
    struct Case
    {
        int width, height, maxWidth, maxHeight;
        Size expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {640, 1136}},        // the design itself when nothing bounds it
        {0, 0, 1920, 1032, {581, 1032}},  // a 1080p screen: as tall as fits
        {0, 0, 2560, 1392, {640, 1136}},  // never larger than the design
        {0, 0, 400, 1032, {400, 710}},    // a narrow screen bounds the width
        {0, 0, 0, 50, {100, 178}},        // never too small to grab
        {400, 0, 0, 0, {400, 710}},       // width given
        {0, 300, 0, 0, {169, 300}},       // height given
        {500, 500, 300, 300, {500, 500}}, // both given: as asked
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::ChooseWindowSize({640, 1136}, c.width, c.height, c.maxWidth, c.maxHeight), c.expected)
            << c.width << "x" << c.height << " max " << c.maxWidth << "x" << c.maxHeight;
    // A size kept from an earlier run keeps its own shape when the screen is smaller now.
    EXPECT_EQ(eng::FitWindowSize({800, 800}, 1920, 600), Size(600, 600));
    EXPECT_EQ(eng::FitWindowSize({500, 900}, 1920, 1032), Size(500, 900));
}
