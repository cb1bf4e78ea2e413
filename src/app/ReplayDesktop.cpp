#include "app/Options.h"
#include "app/ReplayRun.h"

#include "engine/backend/sdl/DesktopApp.h"

#include <cstdio>

// The recording played in a window: the simulated clock steps exactly one frame per frame
// drawn, so the game sees the same frames as headless; the window keeps the recording's design
// ratio, so the board lies where the recorded touches point.
int RunReplayDesktop(const sAppOptions& options, const sReplay& replay)
{
    eng::DesktopOptions desktop;
    desktop.fixedStep = true;
    desktop.paced = true;
    desktop.width = options.width > 0 ? options.width : replay.designWidth / 2;
    desktop.height = options.height > 0 ? options.height : 0; // follows the width through the ratio
    desktop.design = {static_cast<float>(replay.designWidth), static_cast<float>(replay.designHeight)};
    eng::DesktopApp app;
    if (!app.Init(desktop))
    {
        std::fputs("sweetnine: no window could be opened (is there a display? try --headless)\n", stderr);
        return 2;
    }
    app.SetQuitCallback([&app] { app.RequestQuit(); });

    uint64_t running = 0; // frames run once the frame being stepped is over, as headless
    sReplayOutcome outcome;
    int code = 0;
    {
        CReplayGame game;
        std::string error;
        const eng::Size frame = app.GetFrameSize();
        if (!game.Start(
                replay.seed, replay.instant, replay.settle, static_cast<int>(frame.width), static_cast<int>(frame.height),
                options.contentDir, "", [&running] { return running; }, error))
        {
            std::fprintf(stderr, "sweetnine: %s\n", error.c_str());
            app.Shutdown();
            return 2;
        }
        size_t next = 0;
        auto queue = [&](uint64_t framesRun)
        {
            while (next < replay.input.size() && replay.input[next].frame == framesRun)
                CReplayGame::Apply(replay.input[next++]);
        };
        queue(0);
        bool complete = replay.frames == 0;
        app.SetFrameCallback(
            [&](uint64_t framesRun)
            {
                running = framesRun + 1;
                if (framesRun >= replay.frames)
                {
                    complete = true;
                    app.RequestQuit();
                    return;
                }
                queue(framesRun);
            });
        running = 1;
        if (!complete)
            app.Run(-1);
        if (!complete)
        {
            std::fputs("sweetnine: the window was closed before the replay ended\n", stderr);
            code = 1;
        }
        outcome.end = CReplayGame::CaptureEnd();
        outcome.events = game.GetEvents();
    }
    app.Shutdown();
    if (code != 0)
        return code;
    outcome.contentMatches =
        ContentHash(options.contentDir.empty() ? std::string(SN_DEFAULT_CONTENT_DIR) : options.contentDir) ==
        replay.contentHash;
    outcome.difference = DescribeReplayDifference(replay, outcome.events, outcome.end);
    return ReportReplay(replay, outcome, "sweetnine");
}
