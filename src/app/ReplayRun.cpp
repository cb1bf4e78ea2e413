/*
 * Starts one game under fixed conditions, feeds it recorded input at the recorded frames and
 * compares the fight events and end state it produces with the recording. RunReplay reads the file
 * and picks the window or the headless path; the headless one builds a CReplayGame, then
 * alternates queueing input with running one frame, while the execute trace fills the event log.
 * The end state has to be captured before the CReplayGame goes out of scope, because its
 * destructor shuts the game down. The static helpers reach the running game through its global
 * singletons, so they work on whichever game is up.
 */
#include "app/ReplayRun.h"

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/IFightDataLoader.h"
#include "config/IWayPointLoader.h"
#include "client/CAppLaunch.h"
#include "core/CEventEngine.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Settle.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileSystem.h"
#include "modes/CFightUnit_Level.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "player/CEntitySystem.h"
#include "player/IMapPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "rules/CFightUnit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/main/PkStakes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

#if SN_HAS_DESKTOP
// Defined in ReplayDesktop.cpp. This declaration and the call in RunReplay stand under the same
// switch, so a build without the desktop backend needs no such symbol.
int RunReplayDesktop(const sAppOptions& options, const sReplay& replay);
#endif

namespace
{

std::string MakeTempDir()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy of the
    // pattern. A null result becomes an empty string, which Start reports as an error.
    std::string pattern = (base / "sweetnine-replay-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made ? std::string(made) : std::string();
}

ISL_Player* Player()
{
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

// Reads 0 when there is no player, so CaptureEnd still gives a complete record if the game never
// got that far.
int Prop(int id)
{
    ISL_Player* player = Player();
    return player ? player->GetNumProp(id) : 0;
}

IGameDataCenter* Tables()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetGameDataCenter() : nullptr;
}

CFightLayout* FightLayout()
{
    CLayoutMgr* layouts = CLayoutMgr::getInstance();
    return layouts ? dynamic_cast<CFightLayout*>(layouts->GetLayout(CFightLayout::kName)) : nullptr;
}

CHeadlessHost& Host()
{
    // A function-local static lives until the process ends, so the address given to SetHostBridge
    // outlasts each CReplayGame that uses it.
    static CHeadlessHost host;
    return host;
}

} // namespace

CReplayGame::~CReplayGame()
{
    // m_started is set just before the launch, so a launch that failed is still torn down here,
    // while a Start that stopped at the temporary folder has nothing to undo.
    if (m_started)
    {
        // The trace holds `this`; it is cleared before the shutdown so that events fired while
        // closing reach neither the log nor the observer.
        CEventEngine::SetExecuteTrace(nullptr);
        ShutdownGame();
        SetHostBridge(nullptr);
        eng::FileSystem::Get().Reset();
        eng::ContentMode::SetInstant(false);
        eng::Settle::SetOn(false);
    }
    // Only a folder made by Start is named here; a writableDir given by the caller is left in
    // place. The error_code overload reports a failed removal without throwing a filesystem error
    // out of the destructor.
    if (!m_tempDir.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(m_tempDir, ec);
    }
}

bool CReplayGame::Start(long long seed, bool instant, bool settle, int frameWidth, int frameHeight,
                        const std::string& contentDir, const std::string& writableDir, FrameSource frames,
                        std::string& error)
{
    // Stored before the trace is installed, because OnExecute asks it for the frame of events
    // fired during the launch.
    m_frames = std::move(frames);
    if (writableDir.empty())
    {
        m_tempDir = MakeTempDir();
        if (m_tempDir.empty())
        {
            error = "no temporary folder for the saved player";
            return false;
        }
    }
    sAppOptions app;
    app.seed = seed;
    app.writableDir = writableDir.empty() ? m_tempDir : writableDir;
    eng::Clock::Get().Reset();
    PrepareGame(app, false);
    eng::ContentMode::SetInstant(instant);
    eng::Settle::SetOn(settle);
    SetHostBridge(&Host());
    // Installed before the launch so that its fight events are logged too. The captured `this`
    // ties the trace to this one object until the destructor clears it.
    CEventEngine::SetExecuteTrace(
        [this](unsigned short id, unsigned char src, unsigned int srcId, const char* data, int length)
        { OnExecute(id, src, srcId, data, length); });
    m_started = true;
    const std::string content = contentDir.empty() ? std::string(SN_DEFAULT_CONTENT_DIR) : contentDir;
    if (!CAppLaunch::Launch({static_cast<float>(frameWidth), static_cast<float>(frameHeight)}, content))
    {
        error = "the game could not be launched from " + content;
        return false;
    }
    return true;
}

void CReplayGame::OnExecute(unsigned short id, unsigned char src, unsigned int srcId, const char* data,
                            int length)
{
    // The observer gets each execute fire the trace delivers, whereas the log below keeps only
    // those with the fight as source.
    if (m_observer)
        m_observer(id, src, srcId, data, length);
    if (src != EVENT_SRC_FIGHT)
        return;
    sReplayEvent event;
    event.frame = m_frames ? m_frames() : 0;
    event.id = id;
    event.srcId = srcId;
    // The log keeps a hash in place of the payload bytes, so a comparison can tell that a payload
    // changed but not what was in it.
    event.hash = PayloadHash(data, length);
    m_events.push_back(event);
}

void CReplayGame::Apply(const sReplayInput& input)
{
    eng::EventDispatcher& dispatch = eng::EventDispatcher::Get();
    const eng::Vec2 point{input.x, input.y};
    switch (input.type)
    {
    case sReplayInput::eType::Began:
        dispatch.QueueTouch(eng::TouchPhase::Began, input.touchId, point);
        break;
    case sReplayInput::eType::Moved:
        dispatch.QueueTouch(eng::TouchPhase::Moved, input.touchId, point);
        break;
    case sReplayInput::eType::Ended:
        dispatch.QueueTouch(eng::TouchPhase::Ended, input.touchId, point);
        break;
    case sReplayInput::eType::Cancelled:
        dispatch.QueueTouch(eng::TouchPhase::Cancelled, input.touchId, point);
        break;
    case sReplayInput::eType::Key:
        dispatch.QueueKeyRelease(input.keyCode);
        break;
    case sReplayInput::eType::Fight:
    {
        SetProgress(input.progress);
        CFightLayout* layout = FightLayout();
        if (!layout)
            break;
        // Always opened anew, so the fight starts after the progress is in place.
        if (layout->IsVisable())
            layout->Hide();
        int id = input.fight;
        // A PK battle plays the stake whose fight it is, as buying it would have set.
        for (int stake = 0; stake < PkStakes::kStakeCount; ++stake)
            if (PkStakes::Stake(stake).fightId == id)
                if (ISL_Player* player = Player())
                    player->SetNumProp(PROP_PK_STAKE, stake, true);
        // Shown last, once progress and stake are set. A fight that belongs to no stake leaves
        // PROP_PK_STAKE as it was; if several stakes had the same fight, the last one would stay.
        layout->Show(&id, static_cast<int>(sizeof(id)));
        break;
    }
    }
}

void CReplayGame::SetProgress(int pointId)
{
    IGameDataCenter* tables = Tables();
    IWayPointLoader* points = tables ? tables->GetWayPointLoader() : nullptr;
    IFightDataLoader* fights = tables ? tables->GetFightDataLoader() : nullptr;
    ISL_Player* player = Player();
    auto* map = player ? dynamic_cast<IMapPart*>(player->GetPart(PLAYER_PART_MAP)) : nullptr;
    if (!points || !fights || !map)
        return;
    std::set<int> seen;
    // Walks back along prepoint until it reaches 0, an unknown point or one already seen. With 3
    // leading to 2, 2 to 1 and 1 to 0, it visits 3, 2, 1 and stops; if 2 led back to 3, the failed
    // insert would end the loop instead of letting it run forever.
    for (int id = pointId; id > 0 && seen.insert(id).second;)
    {
        const sWayPoint* point = points->GetWayPointInfo(id);
        if (!point)
            break;
        const sFightData* fight = fights->GetFightData(point->fightid);
        // The lowest score that earns the first star. Without fight data, or with a threshold of
        // 0, it is 1, so the point still gets a score above zero.
        const int oneStar = fight && fight->starScore[0] > 0 ? fight->starScore[0] : 1;
        // Scores are only raised: with a threshold of 500, a point at 800 keeps its 800.
        if (map->GetWayPointScore(id) < oneStar)
            map->SetWayPointScore(id, oneStar, nullptr);
        id = point->prepoint;
    }
}

int CReplayGame::ProgressBefore(int fightId)
{
    IGameDataCenter* tables = Tables();
    IWayPointLoader* points = tables ? tables->GetWayPointLoader() : nullptr;
    if (!points)
        return 0;
    // A fight that belongs to no known way point gives 0. Passing the result to SetProgress marks
    // the points before the fight as passed.
    const sWayPoint* point = points->GetWayPointInfo(points->GetWayPointIdByFight(fightId));
    return point ? point->prepoint : 0;
}

sReplayEnd CReplayGame::CaptureEnd()
{
    sReplayEnd end;
    CFightLayout* layout = FightLayout();
    auto* level = dynamic_cast<CFightUnit_Level*>(layout ? layout->GetFightUnit() : nullptr);
    // Success is tested first, so a fight that is over and has shown its success counts as won.
    // Without a level fight the result is "open".
    end.result = level && level->IsSuccessShown() ? "won" : level && level->IsFightOver() ? "lost" : "open";
    end.score = Prop(PROP_FIGHT_SCORE);
    end.stepsUsed = Prop(PROP_STEPS_USED);
    end.stepsLimit = Prop(PROP_STEPS_LIMIT);
    end.board = BoardRows();
    return end;
}

std::vector<std::string> CReplayGame::BoardRows()
{
    std::vector<std::string> rows;
    CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr");
    CElementMgr* cells = CElementMgr::FindElementMgr("BGEMgr");
    if (!pieces)
        return rows;
    const sCoord size = pieces->GetArea();
    // Row 0 is the bottom of the board, so counting down puts the top row first.
    for (int y = size.y - 1; y >= 0; --y)
    {
        std::string row;
        for (int x = 0; x < size.x; ++x)
        {
            // This mark stands only where there is no piece. If the cell manager is not found,
            // each empty place reads '.', as '#' needs it.
            char c = cells && !cells->GetNode(x, y) ? '#' : '.';
            if (CElement* e = pieces->GetNode(x, y))
            {
                const int value = e->GetValue();
                c = value >= 1 && value <= 6 ? static_cast<char>('0' + value)
                    : value == 7             ? 'o'
                    : value == 8             ? 'W'
                                             : '?';
                static const char kSpecial[] = {0, 'h', 'v', '+', 'X', 'b', 'B', 'c'};
                // A special replaces the colour digit, and the highest kind present wins: a piece
                // of value 3 with buffs 1 and 4 is written as 'X'. Kinds start at 1, so entry 0 of
                // the table is not used.
                for (int kind = 1; kind <= 7; ++kind)
                    if (e->GetBuff(kind))
                        c = kSpecial[kind];
            }
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

bool PlayReplayHeadless(const sReplay& replay, const std::string& contentDir, sReplayOutcome& out,
                        std::string& error)
{
    const std::string content = contentDir.empty() ? std::string(SN_DEFAULT_CONTENT_DIR) : contentDir;
    // A mismatch does not stop the run; it is only reported, as the replay may still come out the
    // same.
    out.contentMatches = ContentHash(content) == replay.contentHash;
    // Declared outside the game's scope because the frame source refers to it and must stay valid
    // until the game is destroyed.
    eng::HeadlessLoop loop;
    {
        CReplayGame game;
        if (!game.Start(
                replay.seed, replay.instant, replay.settle, replay.designWidth, replay.designHeight, content, "",
                [&loop] { return loop.GetFrame(); }, error))
            return false;
        // A cursor that only moves forward, so the input has to be sorted by frame. With inputs at
        // 0, 0 and 12, the first two are applied before any frame has run and the third after
        // twelve.
        size_t next = 0;
        for (uint64_t frame = 0; frame < replay.frames; ++frame)
        {
            while (next < replay.input.size() && replay.input[next].frame == frame)
                CReplayGame::Apply(replay.input[next++]);
            loop.RunFrames(1);
        }
        out.end = CReplayGame::CaptureEnd();
        out.events = game.GetEvents();
    }
    out.difference = DescribeReplayDifference(replay, out.events, out.end);
    return true;
}

int ReportReplay(const sReplay& replay, const sReplayOutcome& outcome, const char* program)
{
    // This notice and the build notice are hints for a reader and do not change the exit code.
    if (!outcome.contentMatches)
        std::fprintf(stderr, "%s: the content differs from the recording's (%s)\n", program,
                     replay.contentHash.c_str());
    if (replay.build != BuildVersion())
        std::fprintf(stderr, "%s: recorded by build %s, replayed by %s\n", program, replay.build.c_str(),
                     BuildVersion());
    const sReplayEnd& end = outcome.end;
    // The summary and the board go to stdout and the notices to stderr, so the first line of
    // stdout can be parsed as JSON.
    std::printf(
        "{\"replay\":\"%s\",\"fight\":%d,\"seed\":%lld,\"result\":\"%s\",\"score\":%d,\"steps_used\":%d,"
        "\"steps_limit\":%d,\"events\":%zu}\n",
        outcome.difference.empty() ? "identical" : "differs", replay.fight, replay.seed, end.result.c_str(),
        end.score, end.stepsUsed, end.stepsLimit, outcome.events.size());
    for (const std::string& row : end.board)
        std::printf("%s\n", row.c_str());
    if (!outcome.difference.empty())
    {
        std::fprintf(stderr, "%s: the replay differs from the recording: %s\n", program,
                     outcome.difference.c_str());
        return 1;
    }
    return 0;
}

int RunReplay(const sAppOptions& options)
{
    sReplay replay;
    std::string error;
    // Exit code 2 means the replay could not be run at all, apart from the 1 that ReportReplay
    // gives for a run that differs.
    if (!ReadReplayFile(options.replay, replay, error))
    {
        std::fprintf(stderr, "sweetnine: %s\n", error.c_str());
        return 2;
    }
#if SN_HAS_DESKTOP
    if (!options.headless)
        return RunReplayDesktop(options, replay);
#endif
    sReplayOutcome outcome;
    if (!PlayReplayHeadless(replay, options.contentDir, outcome, error))
    {
        std::fprintf(stderr, "sweetnine: %s\n", error.c_str());
        return 2;
    }
    return ReportReplay(replay, outcome, "sweetnine");
}
