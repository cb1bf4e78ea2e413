#include "app/DesktopRun.h"

#include "app/HeadlessRun.h"
#include "app/WindowOpener.h"
#include "client/CAppLaunch.h"
#include "client/CClientGlobal.h"
#include "engine/backend/sdl/DesktopApp.h"
#include "engine/base/Clock.h"
#include "engine/io/FileSystem.h"
#include "platform/CDesktopHost.h"
#include "platform/IHostBridge.h"
#include "engine/base/AsyncQueue.h"
#include "ui/common/CUI_Com_PayConfirm.h"

#include <cstdio>

int RunDesktop(const sAppOptions& options)
{
    const bool screenshot = !options.screenshot.empty();
    eng::DesktopOptions desktop;
    desktop.width = options.width;
    desktop.height = options.height;
    // A screenshot is of a known frame: step the simulated clock exactly, as fast as it draws.
    desktop.fixedStep = screenshot;
    desktop.paced = !screenshot;
    PrepareGame(options, !desktop.fixedStep);
    // The player's window size is kept beside the saved player; a screenshot is of a known size.
    if (!screenshot && !eng::FileSystem::Get().GetWritableDir().empty())
        desktop.sizeFile = eng::FileSystem::Get().GetWritableDir() + "window.ini";

    eng::DesktopApp app;
    if (!app.Init(desktop))
    {
        std::fputs("sweetnine: no window could be opened (is there a display? try --headless)\n", stderr);
        return 1;
    }
    std::string content = options.contentDir.empty() ? std::string(SN_DEFAULT_CONTENT_DIR) : options.contentDir;
    if (!CAppLaunch::Launch(app.GetFrameSize(), content))
        std::fputs("sweetnine: the splash scene could not be made\n", stderr);

    CDesktopHost host;
    host.SetExitHandler([&app] { app.RequestQuit(); });
    // With the payment SDK setting on, the player confirms each purchase in a window of ours.
    host.SetPayConfirmation([](const CDesktopHost::sPayRequest& request, CDesktopHost::PayAnswer answer) {
        if (!CUI_Com_PayConfirm::Ask(request.productCode, request.price, answer))
            eng::AsyncQueue::Get().Post([answer] { answer(0); });
    });
    SetHostBridge(&host);
    app.SetQuitCallback([&app] { app.RequestQuit(); });
    app.SetBackgroundCallback([] { OnApplicationEnterBackground(); });
    app.SetForegroundCallback([] { OnApplicationEnterForeground(); });
    int exitCode = 0;
    const int shotFrame = options.frames >= 0 ? options.frames : 60;
    bool fightOpened = options.fight <= 0 || !options.open.empty();
    CWindowOpener opener(options.open, options.fight);
    uint64_t openedAt = 0;
    app.SetFrameCallback([&](uint64_t frame) {
        if (!fightOpened)
            fightOpened = OpenFightWhenReady(options.fight);
        if (!options.open.empty() && opener.GetState() == CWindowOpener::eState::Waiting)
        {
            const CWindowOpener::eState state = opener.Step();
            if (state == CWindowOpener::eState::Failed)
            {
                std::fprintf(stderr, "sweetnine: %s\n", opener.GetError().c_str());
                exitCode = 1;
                app.RequestQuit();
                return;
            }
            if (state == CWindowOpener::eState::Opened)
                openedAt = frame;
        }
        // The shot waits for the window and its entrance.
        const bool windowShown =
            options.open.empty() || (opener.GetState() == CWindowOpener::eState::Opened &&
                                     frame >= openedAt + CWindowOpener::kEntranceFrames);
        if (screenshot && windowShown && frame >= static_cast<uint64_t>(shotFrame))
        {
            if (!app.SaveScreenshot(options.screenshot))
            {
                std::fprintf(stderr, "sweetnine: could not write %s\n", options.screenshot.c_str());
                exitCode = 1;
            }
            app.RequestQuit();
        }
        if (options.seconds >= 0 && eng::Clock::Get().EngineSeconds() >= options.seconds)
            app.RequestQuit();
    });
    app.Run(screenshot || options.frames < 0 ? -1 : options.frames);
    // Leaving goes through the background as on a phone: the player is saved on the way out.
    OnApplicationEnterBackground();
    ShutdownGame();
    SetHostBridge(nullptr);
    app.Shutdown();
    return exitCode;
}
