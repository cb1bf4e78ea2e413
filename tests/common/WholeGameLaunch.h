#pragma once

#include "app/HeadlessRun.h"
#include "client/CAppLaunch.h"
#include "core/IClientGlobal.h"
#include "engine/backend/headless/Driver.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "platform/IHostBridge.h"

#include <filesystem>
#include <string>
#include <unistd.h>

// The whole game launched headless on the shipped content, as the level runner starts it: a
// writable folder of its own, a seed, instant armatures, a host; torn down in reverse.
class WholeGameLaunch
{
public:
    // False when no client stands after the splash.
    bool Start(const std::string& folder, int seed, IHostBridge* host, eng::Driver& driver)
    {
        m_dir = std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        sAppOptions options;
        options.writableDir = m_dir.string();
        options.seed = seed;
        eng::Clock::Get().Reset();
        PrepareGame(options, false);
        eng::ContentMode::SetInstant(true);
        SetHostBridge(host);
        if (!CAppLaunch::Launch({640, 1136}, SN_CONTENT_DIR))
            return false;
        driver.StepSeconds(3.5);
        return GetClientGlobal() != nullptr;
    }
    void Stop()
    {
        ShutdownGame();
        SetHostBridge(nullptr);
        eng::ContentMode::SetInstant(false);
        std::filesystem::remove_all(m_dir);
    }

private:
    std::filesystem::path m_dir;
};
