/*
 * Checks a table of GL renderer strings against eng::IsSoftwareGlRenderer: true for CPU
 * rasterizers, false for GPU drivers, an empty string and null.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

TEST(RendererChoice, TellsCpuRasterizersFromGpus)
{
    struct Case
    {
        const char* glRenderer;
        bool software;
    };
    // The Radeon string also contains "LLVM 15.0.6", so matching on LLVM alone would fail.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::IsSoftwareGlRenderer(c.glRenderer), c.software) << (c.glRenderer ? c.glRenderer : "(null)");
}
