#pragma once

#include "common/EngineFixture.h"
#include "engine/backend/sdl/DesktopApp.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// No X server, no sound card, and one renderer whose pixels are the same on every machine.
inline void UseHeadlessSdl()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
}

// A clean engine, a temp content folder, and a hidden 320 x 568 window (half the design, so
// one design point is half a pixel) without sound or pacing.
class DesktopTest : public EngineTest
{
protected:
    void SetUp() override
    {
        UseHeadlessSdl();
        EngineTest::SetUp();
        eng::EventDispatcher::Get().Reset();
        m_dir = std::filesystem::temp_directory_path() /
                ("sn_desktop_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        eng::FileSystem::Get().Reset();
        eng::FileSystem::Get().SetContentRoot(m_dir.string());
    }

    void TearDown() override
    {
        m_app.Shutdown();
        eng::EventDispatcher::Get().Reset();
        eng::FileSystem::Get().Reset();
        EngineTest::TearDown();
        std::filesystem::remove_all(m_dir);
    }

    bool Open(int width = 320, int height = 568, const std::string& sizeFile = {})
    {
        eng::DesktopOptions options;
        options.width = width;
        options.height = height;
        options.sizeFile = sizeFile;
        options.hidden = true;
        options.vsync = false;
        options.paced = false;
        options.fixedStep = true;
        options.audio = false;
        return m_app.Init(options);
    }

    // A solid PNG of `w` x `h` in the content folder.
    void WritePng(const std::string& name, int w, int h, SDL_Color color)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
        ASSERT_EQ(IMG_SavePNG(s, (m_dir / name).string().c_str()), 0);
        SDL_FreeSurface(s);
    }

    // The frame as last drawn, top row first.
    struct Frame
    {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;       // bottom-up, as captured
        SDL_Color At(int x, int y) const // y from the top
        {
            size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
            return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
        }
    };
    Frame Capture()
    {
        Frame f;
        EXPECT_TRUE(m_app.CaptureFrame(f.rgba, f.width, f.height));
        return f;
    }

    eng::DesktopApp m_app;
    std::filesystem::path m_dir;
};
