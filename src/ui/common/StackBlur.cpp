#include "ui/common/StackBlur.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace
{

// The kernel's weights add up to (radius + 1)². Dividing by that is replaced by a multiply and
// a shift: shr = floor(log2((radius + 1)²)) + 9 keeps 9 bits of headroom, and rounding the
// multiplier up makes a flat picture come out unchanged (255 × weight × mul >> shr == 255).
struct BlurTables
{
    uint32_t mul[kStackBlurMaxRadius + 1] = {};
    uint8_t shr[kStackBlurMaxRadius + 1] = {};
};

constexpr BlurTables MakeTables()
{
    BlurTables tables;
    for (int radius = 0; radius <= kStackBlurMaxRadius; ++radius)
    {
        const uint32_t weight = static_cast<uint32_t>((radius + 1) * (radius + 1));
        int bits = 0;
        while ((weight >> (bits + 1)) != 0)
            ++bits;
        const int shift = bits + 9;
        const uint32_t one = 1u << shift;
        tables.mul[radius] = (one + weight - 1) / weight;
        tables.shr[radius] = static_cast<uint8_t>(shift);
    }
    return tables;
}

constexpr BlurTables kTables = MakeTables();

static_assert(kTables.mul[0] == 512 && kTables.mul[1] == 512 && kTables.mul[2] == 456 &&
                  kTables.mul[3] == 512 && kTables.mul[4] == 328 && kTables.mul[5] == 456 &&
                  kTables.mul[6] == 335 && kTables.mul[7] == 512,
              "multiplier table");
static_assert(kTables.shr[0] == 9 && kTables.shr[1] == 11 && kTables.shr[2] == 12 && kTables.shr[3] == 13 &&
                  kTables.shr[4] == 13 && kTables.shr[5] == 14 && kTables.shr[6] == 14 &&
                  kTables.shr[7] == 15,
              "shift table");

// The largest sum of each radius times its multiplier stays inside 32 bits.
constexpr bool ProductsFit()
{
    for (int radius = 0; radius <= kStackBlurMaxRadius; ++radius)
    {
        const uint64_t largest = 255ull * static_cast<uint64_t>((radius + 1) * (radius + 1));
        if (largest * kTables.mul[radius] >= (1ull << 32))
            return false;
    }
    return true;
}
static_assert(ProductsFit(), "sum × mul overflows 32 bits");

// GCC and Clang vector types: the four channels of a pixel are added and multiplied together.
using Lanes = uint32_t __attribute__((vector_size(16))); // one pixel's channels, widened

inline Lanes Load(const unsigned char* p)
{
    return Lanes{p[0], p[1], p[2], p[3]};
}

inline void Store(unsigned char* p, Lanes value)
{
    p[0] = static_cast<unsigned char>(value[0]);
    p[1] = static_cast<unsigned char>(value[1]);
    p[2] = static_cast<unsigned char>(value[2]);
    p[3] = static_cast<unsigned char>(value[3]);
}

// Lines blurred side by side: independent sums keep the processor busy, and in the column
// pass four neighbouring columns share each row's cache line.
constexpr int kLinesAtOnce = 4;

// Blurs `lines` neighbouring lines of `count` pixels each: pixel i of line k is at
// base + k × across + i × along. Each line has its own ring in `stack` of the 2r + 1 pixels
// under the kernel; `sumOut` holds the left half with the centre, `sumIn` the right half, so
// moving one pixel on costs a few additions.
template <int kLines>
void BlurLines(unsigned char* base, int count, std::ptrdiff_t along, std::ptrdiff_t across, int radius,
               Lanes* stack)
{
    const int span = 2 * radius + 1;
    const uint32_t mul = kTables.mul[radius];
    const uint32_t shr = kTables.shr[radius];
    const int last = count - 1;

    Lanes sum[kLines], sumIn[kLines], sumOut[kLines];
    for (int k = 0; k < kLines; ++k)
    {
        const unsigned char* line = base + k * across;
        Lanes* ring = stack + k * span;
        const Lanes first = Load(line);
        sum[k] = sumIn[k] = sumOut[k] = Lanes{0, 0, 0, 0};
        for (int i = 0; i <= radius; ++i)
        {
            ring[i] = first;
            sum[k] += first * static_cast<uint32_t>(i + 1);
            sumOut[k] += first;
        }
        for (int i = 1; i <= radius; ++i)
        {
            const Lanes p = Load(line + std::min(i, last) * along);
            ring[radius + i] = p;
            sum[k] += p * static_cast<uint32_t>(radius + 1 - i);
            sumIn[k] += p;
        }
    }

    int centre = radius; // the ring entry of the pixel being written
    int ahead = std::min(radius, last);
    for (int x = 0; x < count; ++x)
    {
        for (int k = 0; k < kLines; ++k)
            Store(base + k * across + x * along, (sum[k] * mul) >> shr);
        if (x == last)
            break;

        // The oldest entry leaves the left half and the pixel r + 1 ahead takes its place;
        // then the next pixel moves from the right half to the centre.
        int oldest = centre + radius + 1;
        if (oldest >= span)
            oldest -= span;
        if (ahead < last)
            ++ahead;
        if (++centre >= span)
            centre = 0;
        for (int k = 0; k < kLines; ++k)
        {
            Lanes* ring = stack + k * span;
            const Lanes incoming = Load(base + k * across + ahead * along);
            sum[k] -= sumOut[k];
            sumOut[k] -= ring[oldest];
            ring[oldest] = incoming;
            sumIn[k] += incoming;
            sum[k] += sumIn[k];
            sumOut[k] += ring[centre];
            sumIn[k] -= ring[centre];
        }
    }
}

} // namespace

void PicZoom2(const TPicRegion& dst, const TPicRegion& src)
{
    if (dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0 || !dst.pdata || !src.pdata)
        return;
    // 64-bit steps: identical to 32 bits for every size up to 65535, and no overflow above.
    const uint64_t columnStep =
        (static_cast<uint64_t>(src.width) << 16) / static_cast<uint64_t>(dst.width) + 1;
    const uint64_t rowStep =
        (static_cast<uint64_t>(src.height) << 16) / static_cast<uint64_t>(dst.height) + 1;

    // The +1 of the steps can carry the last index one past the source on large
    // enlargements; those pixels take the last row or column instead.
    std::vector<size_t> columnOffset(static_cast<size_t>(dst.width));
    uint64_t columnAccumulator = 0;
    for (int j = 0; j < dst.width; ++j, columnAccumulator += columnStep)
    {
        const uint64_t column =
            std::min<uint64_t>(columnAccumulator >> 16, static_cast<uint64_t>(src.width - 1));
        columnOffset[static_cast<size_t>(j)] = static_cast<size_t>(column) * 4;
    }

    const size_t srcRowBytes = static_cast<size_t>(src.width) * 4;
    const size_t dstRowBytes = static_cast<size_t>(dst.width) * 4;
    uint64_t rowAccumulator = 0;
    for (int i = 0; i < dst.height; ++i, rowAccumulator += rowStep)
    {
        const uint64_t row = std::min<uint64_t>(rowAccumulator >> 16, static_cast<uint64_t>(src.height - 1));
        const unsigned char* from = src.pdata + static_cast<size_t>(row) * srcRowBytes;
        unsigned char* to = dst.pdata + static_cast<size_t>(i) * dstRowBytes;
        for (int j = 0; j < dst.width; ++j, to += 4)
            std::memcpy(to, from + columnOffset[static_cast<size_t>(j)], 4);
    }
}

void stackblurJob(unsigned char* pixels, int width, int height, int radius, int cores, int core, int pass)
{
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(width) * 4;
    // Pass 1 walks rows (pixels 4 bytes apart, rows a row apart), pass 2 columns.
    const int lines = pass == 1 ? height : width;
    const int count = pass == 1 ? width : height;
    const std::ptrdiff_t along = pass == 1 ? 4 : rowBytes;
    const std::ptrdiff_t across = pass == 1 ? rowBytes : 4;
    if (pass != 1 && pass != 2)
        return;
    const int from = static_cast<int>(static_cast<long long>(lines) * core / cores);
    const int to = static_cast<int>(static_cast<long long>(lines) * (core + 1) / cores);

    std::vector<Lanes> stack(static_cast<size_t>(kLinesAtOnce) * static_cast<size_t>(2 * radius + 1));
    int line = from;
    for (; line + kLinesAtOnce <= to; line += kLinesAtOnce)
        BlurLines<kLinesAtOnce>(pixels + line * across, count, along, across, radius, stack.data());
    for (; line < to; ++line)
        BlurLines<1>(pixels + line * across, count, along, across, radius, stack.data());
}

void stackblur(unsigned char* pixels, int width, int height, int radius, int cores)
{
    if (radius < 2 || radius > kStackBlurMaxRadius)
        return;
    if (!pixels || width <= 0 || height <= 0 || cores != 1)
        return;
    stackblurJob(pixels, width, height, radius, cores, 0, 1);
    stackblurJob(pixels, width, height, radius, cores, 0, 2);
}
