/*
 * Checks PicZoom2 and stackblur on four-byte pixels held in plain vectors. The zoom tests fill the
 * source with its own coordinates, so a destination pixel names the source pixel it was copied
 * from. The blur tests compare stackblur with a slow direct sum, then look at symmetry, at flat
 * pictures and at arguments that must leave the picture as it was. Since stackblur works in place,
 * a test has to keep a copy or work out the expected picture before the call.
 */
#include "ui/common/StackBlur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

// A picture whose pixel (x, y) is (x, y, 7, 255), so a scaled copy tells where each pixel
// came from.
std::vector<unsigned char> Coordinates(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char* p = &pixels[static_cast<size_t>(y * width + x) * 4];
            // A coordinate above 255 would wrap in its byte, so the sources stay small; the widest
            // one here has 6 columns.
            p[0] = static_cast<unsigned char>(x);
            p[1] = static_cast<unsigned char>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return pixels;
}

// The region points into the vector without owning it, so the vector must outlive the region and
// keep its size meanwhile. The second field is the length of a row in bytes, four per pixel with
// no padding.
TPicRegion Region(std::vector<unsigned char>& pixels, int width, int height)
{
    return {pixels.data(), width * 4, width, height};
}

TEST(PicZoom2Test, PicksTheNearestSourcePixelWithFixedPointSteps)
{
    struct Case
    {
        int srcW, srcH, dstW, dstH;
        std::vector<int> columns, rows; // source column of each destination column, row of each row
    };
    // A destination index times the step, with the fraction dropped, gives the source index. For 2
    // to 3 pixels the step is about 0.67, so columns 0, 1 and 2 land on 0, 0.67 and 1.33 and take
    // source columns 0, 0 and 1.
    const Case cases[] = {
        {4, 2, 2, 1, {0, 2}, {0}},          // halving takes the even pixels
        {5, 3, 2, 1, {0, 2}, {0}},          // odd sizes: integer halves
        {3, 3, 3, 3, {0, 1, 2}, {0, 1, 2}}, // same size: a copy
        {2, 2, 3, 3, {0, 0, 1}, {0, 0, 1}}, // enlarging repeats pixels
        {6, 1, 4, 2, {0, 1, 3, 4}, {0, 0}}, // step 1.5 + 1/65536
        {1, 1, 4, 1, {0, 0, 0, 0}, {0}},    // one pixel fills everything
    };
    for (const Case& c : cases)
    {
        std::vector<unsigned char> src = Coordinates(c.srcW, c.srcH);
        std::vector<unsigned char> dst(static_cast<size_t>(c.dstW * c.dstH) * 4, 0);
        PicZoom2(Region(dst, c.dstW, c.dstH), Region(src, c.srcW, c.srcH));
        for (int i = 0; i < c.dstH; ++i)
            for (int j = 0; j < c.dstW; ++j)
            {
                const unsigned char* p = &dst[static_cast<size_t>(i * c.dstW + j) * 4];
                EXPECT_EQ(p[0], c.columns[static_cast<size_t>(j)]) << c.srcW << "x" << c.srcH << " col " << j;
                EXPECT_EQ(p[1], c.rows[static_cast<size_t>(i)]) << c.srcW << "x" << c.srcH << " row " << i;
                // The destination started as zeros, so 7 and 255 show that the pixel was written
                // and that all four channels came along.
                EXPECT_EQ(p[2], 7);
                EXPECT_EQ(p[3], 255);
            }
    }
}

// The +1 of the steps adds up over a long line: 2 → 1200 columns would reach column 2 from
// destination column 1192 on, and 1 → 1186 rows would reach row 1.
TEST(PicZoom2Test, LargeEnlargementsStayInsideTheSource)
{
    std::vector<unsigned char> src = Coordinates(2, 1);
    std::vector<unsigned char> dst(1200 * 1186 * 4, 0);
    // In units of 1/65536 the column step is 131072 / 1200 = 109, plus 1, which makes 110. The row
    // step is 65536 / 1186 = 55, plus 1, which makes 56, so row 1171 and those after it would
    // already read past the single source row.
    PicZoom2(Region(dst, 1200, 1186), Region(src, 2, 1));
    for (int j : {0, 595, 596, 1191, 1192, 1199})
    {
        const unsigned char* p = &dst[static_cast<size_t>(1185 * 1200 + j) * 4];
        // Column 595 gives 595 * 110 = 65450, still below 65536, while 596 gives 65560 and so
        // moves to source column 1. From 1192 on the product passes 131072, and the index has to
        // be held at 1.
        EXPECT_EQ(p[0], j < 596 ? 0 : 1) << j;
        EXPECT_EQ(p[1], 0);
    }
}

TEST(PicZoom2Test, CopiesNothingWhenARegionIsEmpty)
{
    struct Case
    {
        int srcW, srcH, dstW, dstH;
        bool nullSource;
    };
    const Case cases[] = {
        {0, 2, 2, 2, false}, {2, 0, 2, 2, false},  {2, 2, 0, 2, false},
        {2, 2, 2, 0, false}, {-3, 2, 2, 2, false}, {2, 2, 2, 2, true},
    };
    for (const Case& c : cases)
    {
        // Sizes are raised to at least 1 so that the source has real storage in every case. The
        // region below still gets the raw size, which leaves that size, or the null pointer, as
        // the one reason to copy nothing.
        std::vector<unsigned char> src = Coordinates(std::max(c.srcW, 1), std::max(c.srcH, 1));
        // Sixteen bytes are a full 2 x 2 picture. The source bytes are 0, 1, 7 or 255, so a copied
        // byte could not pass for the 99.
        std::vector<unsigned char> dst(16, 99);
        TPicRegion from{c.nullSource ? nullptr : src.data(), c.srcW * 4, c.srcW, c.srcH};
        PicZoom2(TPicRegion{dst.data(), c.dstW * 4, c.dstW, c.dstH}, from);
        EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned char v) { return v == 99; }))
            << c.srcW << "x" << c.srcH << " -> " << c.dstW << "x" << c.dstH;
    }
}

// The blur written the slow way: every output the weighted sum of its 2r + 1 neighbours (edge
// pixels repeated), rows first, then columns, each sum scaled by the published multiplier and
// shift of that radius.
std::vector<unsigned char> DirectBlur(std::vector<unsigned char> pixels, int width, int height, int radius,
                                      uint32_t mul, int shr)
{
    // Blurs along one direction, where at(line, i) gives the byte offset of pixel i on a line.
    // Results go to a copy, because writing into pixels would feed blurred values into the sums of
    // later neighbours.
    auto pass = [&](int lines, int length, auto at)
    {
        std::vector<unsigned char> out = pixels;
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < length; ++i)
                for (int c = 0; c < 4; ++c)
                {
                    uint64_t sum = 0;
                    for (int k = -radius; k <= radius; ++k)
                    {
                        const int j = std::clamp(i + k, 0, length - 1);
                        // The weights rise to radius + 1 in the middle and add up to (radius + 1)
                        // squared. For radius 2 they are 1, 2, 3, 2, 1, which makes 9, and 456 /
                        // 4096 is just over 1/9: a flat 255 sums to 2295 and comes back as 255.
                        sum += static_cast<uint64_t>(radius + 1 - std::abs(k)) * pixels[at(line, j) + c];
                    }
                    // Each pass cuts its result down to a whole byte, so the column pass works on
                    // rounded rows. Keeping fractions between the passes would give slightly
                    // different pixels.
                    out[at(line, i) + c] = static_cast<unsigned char>((sum * mul) >> shr);
                }
        pixels = out;
    };
    pass(height, width, [&](int y, int x) { return static_cast<size_t>(y * width + x) * 4; });
    // The lambda takes its arguments the other way round, so a line is now a column and the same
    // pass runs downwards.
    pass(width, height, [&](int x, int y) { return static_cast<size_t>(y * width + x) * 4; });
    return pixels;
}

TEST(StackBlurTest, MatchesTheDirectWeightedSum)
{
    struct Table
    {
        int radius;
        uint32_t mul;
        int shr;
    };
    // The start of the published tables.
    const Table radii[] = {{2, 456, 12}, {3, 512, 13}, {5, 456, 14}, {7, 512, 15}};
    // Several sizes are smaller than the kernel, which is 15 pixels wide at radius 7, so the
    // repeated edge pixels matter at both ends of a line at once.
    const int sizes[][2] = {{1, 1}, {3, 2}, {9, 7}, {20, 4}, {2, 17}};
    // The fixed seed makes every run use the same pictures, so a failure can be repeated.
    std::mt19937 random(5);
    for (const Table& t : radii)
        for (const auto& size : sizes)
        {
            const int w = size[0], h = size[1];
            std::vector<unsigned char> pixels(static_cast<size_t>(w * h) * 4);
            for (unsigned char& v : pixels)
                v = static_cast<unsigned char>(random() & 0xFF);
            const std::vector<unsigned char> expected = DirectBlur(pixels, w, h, t.radius, t.mul, t.shr);
            stackblur(pixels.data(), w, h, t.radius, 1);
            EXPECT_EQ(pixels, expected) << "radius " << t.radius << " size " << w << "x" << h;
        }
}

TEST(StackBlurTest, ASingleBrightPixelSpreadsSymmetrically)
{
    // Larger radii spread one pixel below a whole level.
    for (int radius : {2, 4})
    {
        // The side is odd, so there is a true middle pixel, and mid is radius + 5. That leaves
        // five pixels beyond the kernel on every side, which must stay black.
        const int side = 2 * radius + 11;
        const int mid = side / 2;
        std::vector<unsigned char> pixels(static_cast<size_t>(side * side) * 4, 0);
        auto at = [&](int x, int y) { return &pixels[static_cast<size_t>(y * side + x) * 4]; };
        std::fill(at(mid, mid), at(mid, mid) + 4, 255);
        stackblur(pixels.data(), side, side, radius, 1);

        // For radius 2 the row pass leaves 85, 56 and 28 from the middle outwards. The column pass
        // then brings the middle to 28 and its neighbour in the row to 18.
        const unsigned char peak = at(mid, mid)[0];
        EXPECT_GT(peak, 0) << radius;
        EXPECT_LT(peak, 255) << radius;
        for (int dy = -mid; dy <= mid; ++dy)
            for (int dx = -mid; dx <= mid; ++dx)
            {
                const unsigned char* p = at(mid + dx, mid + dy);
                // All four bytes of the pixel were set to 255, so the channels have to stay equal
                // all over the picture.
                for (int c = 1; c < 4; ++c)
                    ASSERT_EQ(p[c], p[0]) << "channels differ at " << dx << "," << dy;
                ASSERT_EQ(p[0], at(mid - dx, mid + dy)[0]) << dx << "," << dy;
                ASSERT_EQ(p[0], at(mid + dx, mid - dy)[0]) << dx << "," << dy;
                ASSERT_LE(p[0], peak);
                // One pass along rows and one along columns cover a square, so a pixel is out of
                // reach as soon as either distance exceeds the radius.
                if (std::abs(dx) > radius || std::abs(dy) > radius)
                {
                    ASSERT_EQ(p[0], 0) << "beyond the kernel at " << dx << "," << dy;
                }
            }
        // The light falls off outwards along the row.
        for (int dx = 1; dx <= radius; ++dx)
            EXPECT_LE(at(mid + dx, mid)[0], at(mid + dx - 1, mid)[0]) << radius << " " << dx;
        EXPECT_GT(at(mid + 1, mid)[0], 0) << radius;
    }
}

TEST(StackBlurTest, AFlatPictureStaysFlat)
{
    const int sizes[][2] = {{1, 1}, {3, 5}, {40, 30}};
    // 2 and 254 are the smallest and largest radii that the test below expects to blur. On the 1 x
    // 1 picture the only pixel stands in for the whole kernel.
    for (int radius : {2, 15, 254})
        for (const auto& size : sizes)
            for (unsigned char level : {static_cast<unsigned char>(0), static_cast<unsigned char>(1),
                                        static_cast<unsigned char>(131), static_cast<unsigned char>(255)})
            {
                const int w = size[0], h = size[1];
                std::vector<unsigned char> pixels(static_cast<size_t>(w * h) * 4);
                for (size_t i = 0; i < pixels.size(); i += 4)
                {
                    // The channels hold different levels, so a sum that mixed them would show.
                    // Level 255 catches scaling that is slightly too low, as it would come back as
                    // 254.
                    pixels[i] = level;
                    pixels[i + 1] = static_cast<unsigned char>(255 - level);
                    pixels[i + 2] = 200;
                    pixels[i + 3] = 77;
                }
                const std::vector<unsigned char> before = pixels;
                stackblur(pixels.data(), w, h, radius, 1);
                EXPECT_EQ(pixels, before)
                    << "radius " << radius << " size " << w << "x" << h << " level " << int(level);
            }
}

TEST(StackBlurTest, LeavesThePictureForRadiiOutsideTheTablesAndOtherCoreCounts)
{
    struct Case
    {
        int radius;
        int cores;
        bool blurs;
    };
    const Case cases[] = {{-3, 1, false},  {0, 1, false},    {1, 1, false},  {2, 1, true},  {254, 1, true},
                          {255, 1, false}, {1000, 1, false}, {15, 0, false}, {15, 2, false}};
    for (const Case& c : cases)
    {
        std::vector<unsigned char> pixels(8 * 8 * 4, 0);
        // Sets the four bytes of pixel (3, 3), which are bytes 108 to 111. A flat picture would
        // not do here, because a blur leaves it unchanged.
        std::fill(pixels.begin() + (3 * 8 + 3) * 4, pixels.begin() + (3 * 8 + 4) * 4, 255);
        const std::vector<unsigned char> before = pixels;
        stackblur(pixels.data(), 8, 8, c.radius, c.cores);
        // At radius 254 the weights add up to 255 * 255 = 65025, so the lone bright pixel all but
        // vanishes. That still counts as a change.
        EXPECT_EQ(pixels != before, c.blurs) << "radius " << c.radius << " cores " << c.cores;
    }
    // Nothing to blur is no fault.
    std::vector<unsigned char> one(4, 9);
    // The radius lies between the two that blur above and the core count is 1, so only the null
    // pointer or the size can stop these calls.
    stackblur(nullptr, 8, 8, 15, 1);
    stackblur(one.data(), 0, 1, 15, 1);
    stackblur(one.data(), 1, -1, 15, 1);
    EXPECT_EQ(one, std::vector<unsigned char>(4, 9));
}

} // namespace
