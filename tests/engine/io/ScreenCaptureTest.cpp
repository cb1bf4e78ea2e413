/*
 * Checks frame capture without a display, where the image is a fixed pattern that depends on pixel
 * position, and checks that a custom capturer can take over. The frame size comes from the
 * director, and the capturer is shared state that the director's Reset puts back.
 */
#include "engine/io/ScreenCapture.h"
#include "common/EngineFixture.h"

#include <memory>

namespace
{

using eng::CapturedImage;
using eng::CaptureService;

class ScreenCaptureTest : public EngineTest
{
};

TEST_F(ScreenCaptureTest, HeadlessCaptureIsTheFrameSizeWithRowsBottomFirst)
{
    CapturedImage image;
    ASSERT_TRUE(CaptureService::CaptureFrame(image));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 1136);
    ASSERT_EQ(image.rgba.size(), 640u * 1136u * 4u);

    // Row 0 is the bottom one and each pixel takes four bytes, so column 3 of row 1 starts at (640
    // + 3) * 4 = 2572.
    auto pixel = [&](int column, int rowFromBottom)
    { return &image.rgba[(static_cast<size_t>(rowFromBottom) * 640 + column) * 4]; };
    EXPECT_EQ(pixel(0, 0)[0], 0);
    EXPECT_EQ(pixel(0, 0)[1], 0);
    EXPECT_EQ(pixel(3, 0)[0], 3);
    EXPECT_EQ(pixel(0, 1)[1], 1);
    // Red is the column and green the row, each wrapped to a byte: 300 gives 44 and 258 gives 2.
    EXPECT_EQ(pixel(300, 258)[0], 300 % 256);
    EXPECT_EQ(pixel(300, 258)[1], 258 % 256);
    EXPECT_EQ(pixel(639, 1135)[2], 128);
    EXPECT_EQ(pixel(639, 1135)[3], 255);

    CapturedImage again;
    ASSERT_TRUE(CaptureService::CaptureFrame(again));
    EXPECT_EQ(again.rgba, image.rgba);
}

TEST_F(ScreenCaptureTest, FollowsTheFrameSizeAndRefusesImpossibleOnes)
{
    CapturedImage image;
    eng::Director::Get().SetFrameSize({720, 1280});
    ASSERT_TRUE(CaptureService::CaptureFrame(image));
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 1280);
    EXPECT_EQ(image.rgba.size(), 720u * 1280u * 4u);

    for (eng::Size bad : {eng::Size(0, 100), eng::Size(100, -1), eng::Size(9000, 10)})
    {
        eng::Director::Get().SetFrameSize(bad);
        EXPECT_FALSE(CaptureService::CaptureFrame(image));
        // The image still holds the 720 x 1280 capture on the first pass, so a refusal must clear
        // it.
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.rgba.empty());
    }
}

class OneRedPixel final : public eng::ScreenCapturer
{
public:
    bool Capture(CapturedImage& out) override
    {
        out.width = out.height = 1;
        out.rgba = {255, 0, 0, 255};
        return true;
    }
};

TEST_F(ScreenCaptureTest, ABackendCapturerReplacesTheHeadlessOneUntilReset)
{
    // The service takes ownership of the capturer, so the test keeps no pointer to it.
    CaptureService::Set(std::make_unique<OneRedPixel>());
    CapturedImage image;
    ASSERT_TRUE(CaptureService::CaptureFrame(image));
    EXPECT_EQ(image.width, 1);

    eng::Director::Get().Reset();
    ASSERT_TRUE(CaptureService::CaptureFrame(image));
    EXPECT_EQ(image.width, 640);
}

} // namespace
