#pragma once

#include <cstdint>

// A picture held as RGBA, 4 bytes per pixel, rows packed without padding, top row first.
struct TPicRegion
{
    unsigned char* pdata = nullptr; // width × height × 4 bytes; not owned
    int byteWidth = 0;              // bytes per row; carried along, the scaler does not read it
    int width = 0;                  // pixels
    int height = 0;
};

// Nearest-neighbour scaling of `src` into `dst` (both sizes as the regions say) with 16.16
// fixed-point steps. Copies nothing when a size is 0 or below or a region has no pixels.
// Source indices are kept inside `src`, so large enlargements never read past its end.
void PicZoom2(const TPicRegion& dst, const TPicRegion& src);

// The largest radius the multiplier tables cover.
inline constexpr int kStackBlurMaxRadius = 254;

// Blurs RGBA pixels in place, all four channels, with the stack blur (a triangular kernel of
// 2 × radius + 1 taps, edges repeated). Does nothing for a radius outside 2 to 254, a size
// of 0 or below, null pixels, or a core count other than 1.
void stackblur(unsigned char* pixels, int width, int height, int radius, int cores);

// One pass of one core's share: pass 1 blurs the rows from height × core / cores up to
// height × (core + 1) / cores, pass 2 the same share of the columns; other passes do nothing.
// The job keeps its own kernel stacks. Arguments are checked by stackblur.
void stackblurJob(unsigned char* pixels, int width, int height, int radius, int cores, int core, int pass);
