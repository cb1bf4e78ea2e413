/*
 * Runs the game without a window for a set number of simulated frames, and holds the set-up, fight
 * opening and shut-down steps that the windowed run calls too. A run goes through PrepareGame, the
 * host bridge, the launch and the frame loop, then leaves by way of the background, ShutdownGame
 * and clearing the bridge. The bridge points at a host on the runner's stack, so it stays set
 * while the game is released and is cleared before that host goes away.
 */
#include "app/HeadlessRun.h"

#include "app/WindowOpener.h"
#include "client/CAppLaunch.h"
#include "client/CClientGlobal.h"
#include "core/CEventEngine.h"
#include "core/EventDefine.h"
#include "core/IBaseCore.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Director.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIMgr.h"

#include <cstdio>
#include <cstdlib>

std::string DefaultWritableDir()
{
    // A variable that is set but empty counts as unset. When neither variable is usable, the
    // folder is relative to the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/sweetnine";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/sweetnine";
    return "sweetnine-data";
}

// Both runs call this before CAppLaunch::Launch, so that the clock, folder and seed are in place
// when the game starts. Seed 0 is a real seed; a negative one sets nothing.
void PrepareGame(const sAppOptions& options, bool realClock)
{
    eng::Clock::Get().SetMode(realClock ? eng::Clock::Mode::Real : eng::Clock::Mode::Simulated);
    eng::ContentMode::SetLenient(false);
    eng::FileSystem::Get().SetWritableDir(options.writableDir.empty() ? DefaultWritableDir() : options.writableDir);
    if (options.seed >= 0)
        SetClientRandomSeed(options.seed);
}

void ShutdownGame()
{
    // The client may not exist yet when a run ends early, hence the test before the release.
    if (IClientGlobal* client = GetClientGlobal())
        client->Release();
    eng::Director::Get().Reset();
    if (CUIMgr* windows = CUIMgr::getInstance())
        windows->Release();
    if (IBaseCore* core = GetBaseCore())
        core->Release();
}

bool OpenFightWhenReady(int fightId)
{
    if (!GetClientGlobal())
        return false;
    auto* layout = dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
    if (!layout)
        return false;
    // A fight that is already showing is left as it is; a layout that is hidden or shows another
    // fight is hidden first and then shown with the new id.
    if (layout->IsVisable() && layout->GetFightId() == fightId)
        return true;
    layout->Hide();
    int id = fightId;
    layout->Show(&id, static_cast<int>(sizeof(id)));
    return true;
}

namespace
{

const char* SystemEventName(unsigned short id)
{
    switch (id)
    {
    case EVENT_SYS_CLIENT_CREATED:
        return "EVENT_SYS_CLIENT_CREATED";
    case EVENT_SYS_PLAYER_LOGIN:
        return "EVENT_SYS_PLAYER_LOGIN";
    case EVENT_SYS_ENTER_BACKGROUND:
        return "EVENT_SYS_ENTER_BACKGROUND";
    case EVENT_SYS_ENTER_FOREGROUND:
        return "EVENT_SYS_ENTER_FOREGROUND";
    case EVENT_SYS_KEY_RELEASED:
        return "EVENT_SYS_KEY_RELEASED";
    default:
        return nullptr;
    }
}

} // namespace

int RunHeadless(const sAppOptions& options)
{
    PrepareGame(options, false);
    CHeadlessHost host; // records the host calls; nobody answers purchases headless
    SetHostBridge(&host);
    eng::HeadlessLoop loop;
    CEventEngine::SetExecuteTrace([&loop](unsigned short id, unsigned char src, unsigned int, const char*, int) {
        if (src != EVENT_SRC_SYSTEM)
            return;
        if (const char* name = SystemEventName(id))
            std::printf("t=%.3fs frame %llu: %s\n", static_cast<double>(loop.GetFrame()) / 60.0,
                        static_cast<unsigned long long>(loop.GetFrame()), name);
    });

    std::string content = options.contentDir.empty() ? std::string(SN_DEFAULT_CONTENT_DIR) : options.contentDir;
    if (!CAppLaunch::Launch({640, 1136}, content))
        std::fputs("sweetnine: the splash scene could not be made; running without a scene\n", stderr);

    double seconds = options.seconds >= 0 ? options.seconds : 5.0;
    // With a window to open, the opener gets the fight id itself, so the direct opening counts as
    // done from the start.
    bool fightOpened = options.fight <= 0 || !options.open.empty();
    CWindowOpener opener(options.open, options.fight);
    int exitCode = 0;
    // Rounds to the nearest frame at 60 a second: 5.0 s gives 300 frames, and 0.33 s gives 19.8 +
    // 0.5, cut to 20.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame)
    {
        if (!fightOpened)
            fightOpened = OpenFightWhenReady(options.fight);
        if (!options.open.empty() && opener.GetState() == CWindowOpener::eState::Waiting)
        {
            const CWindowOpener::eState state = opener.Step();
            if (state == CWindowOpener::eState::Opened)
                std::printf("frame %llu: opened %s\n", static_cast<unsigned long long>(loop.GetFrame()),
                            options.open.c_str());
            else if (state == CWindowOpener::eState::Failed)
            {
                std::fprintf(stderr, "sweetnine: %s\n", opener.GetError().c_str());
                exitCode = 1;
                // This leaves only the loop, so the summary and the regular shut-down below still
                // run.
                break;
            }
        }
        loop.RunFrames(1);
    }
    if (!options.open.empty() && opener.GetState() == CWindowOpener::eState::Waiting)
    {
        std::fprintf(stderr, "sweetnine: %s had not opened when the run ended\n", options.open.c_str());
        exitCode = 1;
    }
    // Must be read before ShutdownGame releases the client.
    bool created = GetClientGlobal() != nullptr;
    std::printf("sweetnine: ran %llu frames (%.2f s) headless; client %s\n",
                static_cast<unsigned long long>(loop.GetFrame()), seconds, created ? "created" : "not created");
    // The trace refers to the local `loop`, so it must be gone before this function returns.
    // Removing it here also keeps the closing background event out of the output.
    CEventEngine::SetExecuteTrace(nullptr);
    // Leaving goes through the background as on a phone: the player is saved on the way out.
    OnApplicationEnterBackground();
    ShutdownGame();
    SetHostBridge(nullptr);
    return exitCode;
}
