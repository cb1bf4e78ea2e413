/*
 * Starts the full game headless in a temporary folder, steps its frames and opens fights,
 * reporting when a move can be made. A file-wide watcher holds that state: it subscribes to the
 * current client's input events, so it must follow the client before a fight is shown and let go
 * before the client is torn down. The fight unit and the player are looked up afresh on each call,
 * never stored in the rig. Each launch shuts down the previous one first, so one rig can launch
 * repeatedly over the same folder.
 */
#include "rig/GameRig.h"

#include "app/HeadlessRun.h"
#include "client/CAppLaunch.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/io/FileSystem.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "player/CEntitySystem.h"
#include "player/CPlayer.h"
#include "player/INewGuidPart.h"
#include "player/PlayerTypes.h"
#include "rules/CFightUnit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace
{

// Whether the input is open, from the fight events of the running client.
class InputWatch : public IEventExecuteSink
{
public:
    void OnExecute(unsigned short eventId, unsigned char, unsigned int, char*, int) override
    {
        if (eventId == EVENT_FIGHT_INPUT_OPEN)
            open = true;
        else if (eventId == EVENT_FIGHT_INPUT_CLOSE)
            open = false;
    }
    // A repeated call with the same client does nothing, so OpenFight and WaitForInput can both
    // call it without subscribing twice. A new client counts as closed until its own open event
    // arrives.
    void Follow(IClientGlobal* client)
    {
        if (client == followed)
            return;
        followed = client;
        open = false;
        IEventEngine* events = client ? client->GetEventEngine() : nullptr;
        if (!events)
            return;
        events->Subscibe(static_cast<IEventExecuteSink*>(this), EVENT_FIGHT_INPUT_OPEN, EVENT_SRC_FIGHT, 0,
                         "bench");
        events->Subscibe(static_cast<IEventExecuteSink*>(this), EVENT_FIGHT_INPUT_CLOSE, EVENT_SRC_FIGHT, 0,
                         "bench");
    }
    // Reaches the event engine through the stored client pointer, so it must run while that client
    // is still alive.
    void Forget()
    {
        if (IEventEngine* events = followed ? followed->GetEventEngine() : nullptr)
        {
            events->UnSubscibe(static_cast<IEventExecuteSink*>(this), EVENT_FIGHT_INPUT_OPEN, EVENT_SRC_FIGHT,
                               0);
            events->UnSubscibe(static_cast<IEventExecuteSink*>(this), EVENT_FIGHT_INPUT_CLOSE,
                               EVENT_SRC_FIGHT, 0);
        }
        followed = nullptr;
        open = false;
    }

    IClientGlobal* followed = nullptr;
    bool open = false;
};
InputWatch g_watch;

CFightLayout* FightLayout()
{
    CLayoutMgr* layouts = CLayoutMgr::getInstance();
    return layouts ? dynamic_cast<CFightLayout*>(layouts->GetLayout(CFightLayout::kName)) : nullptr;
}

std::string MakeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sweetnine-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable copy ending in NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    // An empty result means no folder was made, and the destructor then removes nothing.
    return made ? std::string(made) : std::string();
}

CHeadlessHost& Host()
{
    static CHeadlessHost host;
    return host;
}

} // namespace

GameRig::GameRig(long long seed) : m_seed(seed), m_writableDir(MakeTempDir()) {}

GameRig::~GameRig()
{
    // The game goes down before its writable folder is deleted.
    Shutdown();
    if (!m_writableDir.empty())
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_writableDir, ec);
    }
}

bool GameRig::Launch()
{
    Shutdown();
    sAppOptions app;
    app.seed = m_seed;
    app.writableDir = m_writableDir;
    eng::Clock::Get().Reset();
    PrepareGame(app, false);
    eng::ContentMode::SetInstant(true);
    SetHostBridge(&Host());
    // Set before the result is known, so a launch that fails halfway is still torn down by
    // Shutdown.
    m_launched = true;
    return CAppLaunch::Launch({640, 1136}, SN_BENCH_CONTENT_DIR);
}

bool GameRig::LaunchToClient()
{
    if (!Launch())
        return false;
    m_driver.StepSeconds(3.1); // the splash creates the client after 3 s
    m_driver.Step(2);
    return GetClientGlobal() != nullptr;
}

void GameRig::Shutdown()
{
    if (!m_launched)
        return;
    g_watch.Forget();
    ShutdownGame();
    SetHostBridge(nullptr);
    eng::FileSystem::Get().Reset();
    eng::ContentMode::SetInstant(false);
    m_launched = false;
}

CFightUnit* GameRig::Unit() const
{
    CFightLayout* layout = FightLayout();
    return layout ? layout->GetFightUnit() : nullptr;
}

CPlayer* GameRig::MainPlayer()
{
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? dynamic_cast<CPlayer*>(entities->GetMainPlayer()) : nullptr;
}

// False without a fight layout, when the fight ends before a move is awaited, or when 1800 frames
// pass without the input opening.
bool GameRig::OpenFight(int fightId)
{
    g_watch.Follow(GetClientGlobal());
    CFightLayout* layout = FightLayout();
    if (!layout)
        return false;
    // The windows of an ending would lie over the new board and take its touches.
    if (CUIMgr* windows = CUIMgr::getInstance())
        for (const char* name :
             {"UI_Fight_Revive", "UI_Fight_Fail", "UI_Fight_PassLevel", "UI_Fight_TimeOut"})
            if (CUIBase* window = windows->GetWnd(name); window && window->IsVisable())
                window->Hide();
    layout->Hide();
    // The rig plays the fight; a guided first move would refuse the bot's.
    if (CPlayer* player = MainPlayer())
        if (auto* guide = dynamic_cast<INewGuidPart*>(player->GetPart(PLAYER_PART_NEWGUID)))
            guide->RecordNewGuid(fightId);
    // Clears what an earlier fight left, or WaitForInput could return at once on the old state. It
    // comes before Show so that an open event raised inside Show still counts.
    g_watch.open = false;
    int id = fightId;
    layout->Show(&id, static_cast<int>(sizeof(id)));
    return WaitForInput(60 * 30) && Unit() != nullptr;
}

// The state is tested before each step, so an input that is already open returns true without
// running a frame.
bool GameRig::WaitForInput(int maxFrames)
{
    g_watch.Follow(GetClientGlobal());
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        // Fetched every frame, because a step may create the unit or take it away.
        CFightUnit* unit = Unit();
        if (unit && g_watch.open)
            return true;
        if (unit && unit->IsFightOver())
            return false;
        m_driver.Step(1);
    }
    return false;
}
