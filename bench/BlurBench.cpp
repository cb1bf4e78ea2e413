// The pop-up backdrop's cost at the design resolution: the blur of a halved 640 × 1136 frame
// at radius 15, and the whole backdrop build (capture, flip, halve, blur, scale, texture).
#include "engine/scene/Director.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/StackBlur.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

std::vector<unsigned char> Noise(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::mt19937 random(11);
    for (unsigned char& v : pixels)
        v = static_cast<unsigned char>(random() & 0xFF);
    return pixels;
}

// The frame halved, as the backdrop blurs it: 320 × 568, radius 15, one core.
void BM_StackBlurHalfFrame(benchmark::State& state)
{
    const std::vector<unsigned char> frame = Noise(320, 568);
    std::vector<unsigned char> pixels = frame;
    for (auto _ : state)
    {
        state.PauseTiming();
        pixels = frame;
        state.ResumeTiming();
        stackblur(pixels.data(), 320, 568, 15, 1);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 320 * 568);
}
BENCHMARK(BM_StackBlurHalfFrame)->Unit(benchmark::kMillisecond);

// The two scalings: halving the frame and enlarging the blurred half to 690 × 1186.
void BM_PicZoom2HalveAndEnlarge(benchmark::State& state)
{
    std::vector<unsigned char> frame = Noise(640, 1136);
    std::vector<unsigned char> half(320 * 568 * 4);
    std::vector<unsigned char> picture(690 * 1186 * 4);
    for (auto _ : state)
    {
        PicZoom2({half.data(), 320 * 4, 320, 568}, {frame.data(), 640 * 4, 640, 1136});
        PicZoom2({picture.data(), 690 * 4, 690, 1186}, {half.data(), 320 * 4, 320, 568});
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_PicZoom2HalveAndEnlarge)->Unit(benchmark::kMillisecond);

// Everything the backdrop does when a pop-up opens with the blur on, from the headless
// capture of a 640 × 1136 frame to the picture in the layer (each build replaces the last).
void BM_BackdropBuild(benchmark::State& state)
{
    eng::Director::Get().Reset();
    eng::Ptr<CSpriteBlur> layer = CSpriteBlur::Create();
    auto build = [&](bool ok, unsigned char* pixels, int width, int height)
    { layer->OncaptureScreen(ok, pixels, width, height); };
    for (auto _ : state)
    {
        CSpriteBlur::ExCaptureScreen(build, "screenShot.png");
        benchmark::DoNotOptimize(layer->GetPicture());
    }
    if (!layer->GetPicture())
        state.SkipWithError("no picture was built");
    layer->Cleanup();
    layer.Reset();
    eng::Director::Get().Reset();
}
BENCHMARK(BM_BackdropBuild)->Unit(benchmark::kMillisecond);

} // namespace
