#include "soak/SoakRun.h"

#include "app/HeadlessRun.h"
#include "app/level/LevelSession.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/IFightDataLoader.h"
#include "config/IWayPointLoader.h"
#include "client/CAppLaunch.h"
#include "core/CEventEngine.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/backend/headless/Driver.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Rand48.h"
#include "engine/io/FileSystem.h"
#include "modes/CFightUnit_Level.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "player/CEntitySystem.h"
#include "player/INewGuidPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "rules/CFightUnit.h"
#include "soak/SoakChecks.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <filesystem>
#include <map>
#include <unistd.h>

namespace
{

// What the fight events said, and the first invariant a loop broke.
struct sWatch
{
    bool inputOpen = false;
    long long loops = 0;
    std::string failure;
    int perValue = 0;
    int total = 0;
    int* peak = nullptr;
};
sWatch g_watch;

void OnEvent(unsigned short id, unsigned char src, unsigned int, const char*, int)
{
    if (src != EVENT_SRC_FIGHT)
        return;
    if (id == EVENT_FIGHT_INPUT_OPEN)
        g_watch.inputOpen = true;
    else if (id == EVENT_FIGHT_INPUT_CLOSE)
        g_watch.inputOpen = false;
    else if (id == EVENT_FIGHT_LOOP_END)
    {
        // The loop has settled the board; the input has just been launched for the next move.
        ++g_watch.loops;
        if (!g_watch.failure.empty())
            return;
        std::string failure;
        if (!CheckBoardManagers(failure) ||
            !CheckPools(g_watch.perValue, g_watch.total, *g_watch.peak, failure))
            g_watch.failure = failure;
    }
}

CFightLayout* FightLayout()
{
    return dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
}

CFightUnit* Unit()
{
    CFightLayout* layout = FightLayout();
    return layout ? layout->GetFightUnit() : nullptr;
}

eng::Driver& TheDriver()
{
    static eng::Driver driver;
    return driver;
}

CGameDataCenter* Data()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetGameDataCenter() : nullptr;
}

std::string MakeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sweetnine-soak-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made ? std::string(made) : std::string();
}

} // namespace

CSoakRun::CSoakRun(sSoakOptions options) : m_options(std::move(options)) {}

CSoakRun::~CSoakRun()
{
    CEventEngine::SetExecuteTrace(nullptr);
    ShutdownGame();
    SetHostBridge(nullptr);
    eng::FileSystem::Get().Reset();
    if (!m_tempDir.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(m_tempDir, ec);
    }
}

bool CSoakRun::StartClient()
{
    sAppOptions app;
    app.seed = m_options.seed;
    m_tempDir = MakeTempDir();
    app.writableDir = m_tempDir;
    eng::Clock::Get().Reset();
    PrepareGame(app, false);
    eng::ContentMode::SetInstant(true);
    static CHeadlessHost host;
    SetHostBridge(&host);
    g_watch = sWatch();
    g_watch.perValue = m_options.poolPerValue;
    g_watch.total = m_options.poolTotal;
    g_watch.peak = &m_poolPeak;
    CEventEngine::SetExecuteTrace(&OnEvent);
    const std::string content =
        m_options.contentDir.empty() ? std::string(SN_DEFAULT_CONTENT_DIR) : m_options.contentDir;
    if (!CAppLaunch::Launch({640, 1136}, content))
        return false;
    eng::Driver& driver = TheDriver();
    driver.StepSeconds(3.1); // the splash creates the client after 3 s
    if (!GetClientGlobal())
        return false;
    driver.Step(2);
    // A first start opens fight 1 by itself: close it, so every fight is measured from a
    // client with no fight.
    return FightLayout() != nullptr && CloseFight();
}

bool CSoakRun::CloseFight()
{
    CFightLayout* layout = FightLayout();
    if (!layout)
        return false;
    if (layout->IsVisable())
        layout->Hide();
    for (const auto& entry : CUIMgr::getInstance()->GetAll())
        if (entry.second && entry.second->IsVisable())
            entry.second->Hide();
    TheDriver().Step(3); // frees at the end of the frame
    return true;
}

bool CSoakRun::WaitForInput(int maxFrames)
{
    eng::Driver& driver = TheDriver();
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        CFightUnit* unit = Unit();
        if (unit && g_watch.inputOpen)
            return true;
        // A lost level offers a revive; the bot declines it.
        CUIBase* revive = CUIMgr::getInstance()->GetWnd("UI_Fight_Revive");
        if (unit && revive && revive->IsVisable())
        {
            revive->Hide();
            if (auto* level = dynamic_cast<CFightUnit_Level*>(unit))
                level->ReviveCallBack(0);
        }
        if (!unit || unit->IsFightOver())
            return false;
        driver.Step(1);
    }
    return false;
}

bool CSoakRun::WaitForEnding(int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        for (const char* name : {"UI_Fight_PassLevel", "UI_Fight_Fail"})
            if (CUIBase* window = CUIMgr::getInstance()->GetWnd(name); window && window->IsVisable())
                return true;
        TheDriver().Step(1);
    }
    return false;
}

void CSoakRun::Fail(std::FILE* out, int fightId, long long seed, int move, const std::string& failure)
{
    std::fprintf(out,
                 "soak: FAILED fight %d seed %lld move %d (move %lld of the run, fight %d): invariant %s\n"
                 "soak: play it first with: sweetnine-soak --levels %d --seed %lld (and the same options)\n",
                 fightId, seed, move, m_moves, m_fights, failure.c_str(), fightId, seed);
    if (Unit())
        std::fprintf(out, "%s", CLevelSession::DrawBoard().c_str());
}

int CSoakRun::PlayFight(int fightId, long long seed, std::FILE* out)
{
    IFightDataLoader* fights = Data() ? Data()->GetFightDataLoader() : nullptr;
    sFightData* data = fights ? fights->GetFightData(fightId) : nullptr;
    if (!data)
    {
        std::fprintf(out, "soak: fight %d is not in the fight table\n", fightId);
        return 2;
    }
    // Long fights let the pools and the board run far past a level's usual length. The seed
    // alone decides the fight's kind, so a reported fight plays again as it was.
    const int tableSteps = m_tableSteps.emplace(fightId, data->steps).first->second;
    const bool longFight = m_options.longFights && seed % 2 != 0;
    data->steps = longFight ? tableSteps * 10 : tableSteps;

    const sSoakCounts before = CountClientHooks();
    eng::GlobalRandom().Seed(seed);
    g_watch.inputOpen = false;
    g_watch.failure.clear();
    int id = fightId;
    FightLayout()->Show(&id, static_cast<int>(sizeof(id)));
    ++m_fights;
    if (!WaitForInput(60 * 30) || !Unit())
    {
        if (!g_watch.failure.empty())
        {
            Fail(out, fightId, seed, 0, g_watch.failure);
            return 1;
        }
        std::fprintf(out, "soak: fight %d (seed %lld) did not open for a first move\n", fightId, seed);
        for (const auto& entry : CUIMgr::getInstance()->GetAll())
            if (entry.second && entry.second->IsVisable())
                std::fprintf(out, "soak: window %s is shown\n", entry.first.c_str());
        return 2;
    }

    CLevelBot bot((seed / 2) % 2 == 0 ? CLevelBot::eKind::Greedy : CLevelBot::eKind::Random, seed);
    eng::Driver& driver = TheDriver();
    int move = 0;
    int result = 2; // cut
    while (m_moves < m_options.moves && move < m_options.maxMovesPerFight)
    {
        // The fill reshuffles a board without a move before the input opens, so a player is
        // never left without one.
        sBotMove choice = bot.Choose(CElementMgr::GetElementMgr("ElementMgr"));
        if (!choice.valid)
        {
            Fail(out, fightId, seed, move, "a legal move when the input opens: the board has none");
            return 1;
        }
        g_watch.inputOpen = true;
        CCoordTransform* transform = CCoordTransform::getInstance();
        driver.Drag(transform->CoordToScreen(choice.from), transform->CoordToScreen(choice.to));
        ++move;
        ++m_moves;
        for (int frame = 0; frame < 120 && g_watch.inputOpen; ++frame)
            driver.Step(1);
        const bool again = WaitForInput(60 * 120);
        std::string failure = g_watch.failure;
        if (failure.empty() && again)
            CheckBoardManagers(failure);
        if (!failure.empty())
        {
            Fail(out, fightId, seed, move, failure);
            return 1;
        }
        CFightUnit* unit = Unit();
        if (unit && unit->IsFightOver())
        {
            auto* level = dynamic_cast<CFightUnit_Level*>(unit);
            result = level && level->IsSuccessShown() ? 0 : 1;
            // The ending plays out (a won level fires its left steps first), loops checked.
            const bool ended = WaitForEnding(60 * 60);
            if (!g_watch.failure.empty() || !ended)
            {
                Fail(out, fightId, seed, move,
                     g_watch.failure.empty() ? "fight ends: no end window within 60 s of the last move"
                                             : g_watch.failure);
                return 1;
            }
            break;
        }
        if (!again)
        {
            Fail(out, fightId, seed, move, "fight keeps going: no input for 120 s after the move");
            return 1;
        }
    }
    ++m_results[result];
    static const char* const kResults[] = {"won", "lost", "cut"};
    CloseFight();
    data->steps = tableSteps;
    const sSoakCounts after = CountClientHooks();
    if (m_options.verbose)
        std::fprintf(out,
                     "soak: fight %d seed %lld%s: %s after %d moves; subscriptions %zu+%zu, timers %zu\n",
                     fightId, seed, longFight ? " (long)" : "", kResults[result], move, after.executeSinks,
                     after.voteSinks, after.timers);
    std::string failure;
    if (!CheckReleased(before, after, failure))
    {
        Fail(out, fightId, seed, move, failure);
        return 1;
    }
    return 0;
}

int CSoakRun::Run(std::FILE* out)
{
    if (!StartClient())
    {
        std::fprintf(out, "soak: the game could not be started\n");
        return 2;
    }
    std::vector<int> levels = m_options.levels;
    if (levels.empty())
    {
        if (IWayPointLoader* points = Data() ? Data()->GetWayPointLoader() : nullptr)
        {
            std::vector<int> ids;
            points->GetAllWayPoint(ids);
            for (int point : ids)
                if (const sWayPoint* info = points->GetWayPointInfo(point))
                    levels.push_back(info->fightid);
        }
    }
    if (levels.empty())
    {
        std::fprintf(out, "soak: no level to play\n");
        return 2;
    }
    // A bot does not follow the new-player guide, whose steps hold the first move until their
    // button is pressed: they count as done.
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr;
    if (auto* guide = player ? dynamic_cast<INewGuidPart*>(player->GetPart(PLAYER_PART_NEWGUID)) : nullptr)
        for (int level : levels)
            guide->RecordNewGuid(level);
    long long seed = m_options.seed;
    long long nextReport = 10000;
    for (std::size_t turn = 0; m_moves < m_options.moves; ++turn, ++seed)
    {
        const long long before = m_moves;
        const int code = PlayFight(levels[turn % levels.size()], seed, out);
        if (code != 0)
            return code;
        if (m_moves == before && turn >= levels.size() * 4)
        {
            std::fprintf(out, "soak: no fight takes a move any more\n");
            return 2;
        }
        if (m_moves >= nextReport)
        {
            std::fprintf(out, "soak: %lld moves, %d fights\n", m_moves, m_fights);
            std::fflush(out);
            nextReport += 10000;
        }
    }
    std::fprintf(out,
                 "soak: ok: %lld moves in %d fights (%lld loops; won %d, lost %d, cut %d); pool peak %d; "
                 "seeds %lld..%lld\n",
                 m_moves, m_fights, g_watch.loops, m_results[0], m_results[1], m_results[2], m_poolPeak,
                 m_options.seed, seed - 1);
    return 0;
}
