/*
 * Plays fights with bots in a headless client and stops at the first rule that breaks. Run starts
 * the client, builds the rotation of fights and calls PlayFight with a rising seed until the move
 * budget is spent; PlayFight opens the fight, hands it to PlaySwaps or PlayFuben, checks the
 * ending and then what stayed registered after closing. Fight events arrive through OnEvent while
 * the driver steps frames, and they update the shared g_watch, which the playing code reads to
 * learn that input is open, time is up or a check has failed. PlayFight must reset g_watch before
 * a fight opens, because the opening already fires events.
 */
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
#include "soak/SoakRules.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include "app/level/FubenBot.h"
#include "app/level/PkBot.h"
#include "board/CGiftElement.h"
#include "board/CMapElement.h"
#include "config/IFubenBaoLoader.h"
#include "config/IFubenGiftLoader.h"
#include "engine/widget/Widget.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/IPkPart.h"
#include "rules/CFightCondition.h"
#include "rules/FightTypes.h"
#include "ui/fight/CUI_Fight_FubenHead.h"
#include "ui/main/PkStakes.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

namespace
{

// What the fight events said, and the first invariant or promise a loop broke.
struct sWatch
{
    // Follows the open and close events. PlaySwaps also sets it before its drag, so that only a
    // close event can end the wait that follows.
    bool inputOpen = false;
    // The one field PlayFight carries over its reset, so it counts the loops of all the fights
    // played.
    long long loops = 0;
    // Keeps the first failure: code that writes it first makes sure that it is empty.
    std::string failure;
    int perValue = 0;
    int total = 0;
    // Points at the run's m_poolPeak. It must be set before events arrive, because CheckLoop
    // dereferences it.
    int* peak = nullptr;
    // Chooses which rules OnEvent applies.
    int fightClass = 0;
    sLevelTally level;
    // PK: the turn that started last, and whether its side has made a special since.
    bool pkStarted = false;
    // Has a meaning only once pkStarted is true.
    sPkTurn pkTurn;
    bool pkSpecial = false;
    // The rounds and, below, the target that the first PK turn must show, taken from the fight's
    // data after any lengthening.
    int pkRounds = 0;
    int pkTarget = 0;
    long long pkComputerMoves = 0;
    uint64_t aiLaunch = 0; // frame of the opponent's launch
    // Fuben: the tap input, the clock and what the gifts paid.
    bool tapOpen = false;
    // The first launch starts the stage's clock; each later one means that the tap before it has
    // been settled.
    int inputLaunches = 0;
    // The combo as the input came back, read at once because it drops again if the next tap is
    // slow.
    int comboAtLaunch = 0;
    // Pieces eliminated since PlayFuben set this to 0 just before its tap.
    int eliminated = 0;
    int timeUps = 0;
    uint64_t clockStart = 0;
    // Goods id to amount, summed over the gifts opened in this stage.
    std::map<int, long long> giftGoods;
};
// Global because the event trace is a plain function without a context argument. It can therefore
// serve one run at a time.
sWatch g_watch;

eng::Driver& TheDriver()
{
    // Made on first use and shared by all the helpers, so frame numbers taken in different places
    // can be subtracted from each other.
    static eng::Driver driver;
    return driver;
}

uint64_t Frame()
{
    return TheDriver().GetLoop().GetFrame();
}

ISL_Player* Player()
{
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

int Prop(int id)
{
    // Without a player this gives 0, which looks the same as a property that is 0.
    ISL_Player* player = Player();
    return player ? player->GetNumProp(id) : 0;
}

IPkPart* PkPart()
{
    ISL_Player* player = Player();
    return player ? dynamic_cast<IPkPart*>(player->GetPart(PLAYER_PART_PK)) : nullptr;
}

IContainer* Container(eContainerType type)
{
    ISL_Player* player = Player();
    auto* pack = player ? dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK)) : nullptr;
    return pack ? pack->GetContainer(type) : nullptr;
}

// A snapshot by goods id, empty when there is no such container. PlayFight takes one before and
// one after a Fuben stage and pays attention only to the difference.
std::map<int, long long> Goods(eContainerType type)
{
    std::map<int, long long> out;
    IContainer* container = Container(type);
    if (!container)
        return out;
    std::set<int> ids;
    container->GetAllGoods(ids);
    for (int id : ids)
        out[id] = container->GetGoodsNum(id);
    return out;
}

// Scores come from the player's PK part but cells are counted on the board, so CheckPkScores
// compares two separate sources. Cells of neither camp are left out, and a missing part or board
// leaves its numbers at 0.
sPkTurn ReadPkTurn(bool playerInput)
{
    sPkTurn turn;
    turn.playerInput = playerInput;
    if (IPkPart* pk = PkPart())
    {
        turn.camp = pk->GetCurCamp();
        turn.rounds = pk->GetRoundCount();
        turn.lastCombo = pk->IsLastCombo();
        turn.playerScore = pk->GetPlayerScore();
        turn.enemyScore = pk->GetEnemyScore();
        turn.target = pk->GetTargetScore();
    }
    if (const CElementMgr* cells = CElementMgr::FindElementMgr("BGEMgr"))
    {
        std::vector<int> ids;
        cells->GetAllNode(ids);
        for (int id : ids)
            if (const auto* cell = dynamic_cast<const CColorMapElement*>(cells->GetNode(id)))
            {
                turn.playerCells += cell->GetCamp() == 1 ? 1 : 0;
                turn.enemyCells += cell->GetCamp() == 2 ? 1 : 0;
            }
    }
    return turn;
}

// Overwrites the stored failure, so callers first test that there is none. The pool check is
// skipped once the board managers fail.
void CheckLoop()
{
    std::string failure;
    if (!CheckBoardManagers(failure) || !CheckPools(g_watch.perValue, g_watch.total, *g_watch.peak, failure))
        g_watch.failure = failure;
}

// A PK battle fires no loop end: each mover's launch closes the loop before it.
void OnPkMover(bool playerInput)
{
    // Counted even after a failure; PlayFight uses this count to see whether a decided battle
    // starts another turn.
    ++g_watch.loops;
    if (!playerInput)
        ++g_watch.pkComputerMoves;
    if (!g_watch.failure.empty())
        return;
    CheckLoop();
    const sPkTurn turn = ReadPkTurn(playerInput);
    std::string failure;
    const bool held = g_watch.pkStarted ? CheckPkTurn(g_watch.pkTurn, g_watch.pkSpecial, turn, failure)
                                        : CheckPkFirstTurn(turn, g_watch.pkRounds, g_watch.pkTarget, failure);
    // CheckLoop may have stored a failure just above, and the earlier one is kept.
    if (!held && g_watch.failure.empty())
        g_watch.failure = failure;
    g_watch.pkStarted = true;
    g_watch.pkTurn = turn;
    // The special belonged to the turn that has just ended. Left set, it would demand an extra
    // move from the next side as well.
    g_watch.pkSpecial = false;
}

void OnFubenTimeUp()
{
    ++g_watch.timeUps;
    auto* head = dynamic_cast<CUI_Fight_FubenHead*>(CUIMgr::getInstance()->GetWnd("UI_Fight_FubenHead"));
    // Frames become seconds at 60 a second, so this measures game time, not the time the run
    // takes.
    const double seconds = static_cast<double>(Frame() - g_watch.clockStart) / 60.0;
    // A missing head window gives -1, which fails the test for 0 below.
    const int left = head ? head->GetSecondsLeft() : -1;
    // The clock ticks once a second from the stage's launch; the timer axis calls a timer at
    // the first check a bucket (64 ms) after it came due, and counts the next second from that
    // call, so each tick may come up to a bucket and a frame late.
    const double stage = CUI_Fight_FubenHead::kStageSeconds;
    // Each second may come 64 ms plus one frame of 16.67 ms late, so a 60 s stage has to end by 60
    // * 1.08067, about 64.84 s.
    const double latest = stage * (1.0 + (64.0 + 1000.0 / 60.0) / 1000.0);
    if (g_watch.failure.empty() && (g_watch.timeUps != 1 || left != 0 || seconds < stage || seconds > latest))
        g_watch.failure = "a Fuben stage's clock runs 60 s and times up once: time up number " +
                          std::to_string(g_watch.timeUps) + " after " + std::to_string(seconds) +
                          " s with " + std::to_string(left) + " s on the clock";
}

void OnEvent(unsigned short id, unsigned char src, unsigned int srcId, const char* data, int length)
{
    if (src != EVENT_SRC_FIGHT)
        return;
    // The tally is fed before the switch, so events without a case of their own still reach it.
    if (g_watch.fightClass == eFightClass_Level)
        g_watch.level.OnEvent(id, data, length);
    switch (id)
    {
    case EVENT_FIGHT_INPUT_OPEN:
        g_watch.inputOpen = true;
        break;
    case EVENT_FIGHT_INPUT_CLOSE:
        g_watch.inputOpen = false;
        break;
    case EVENT_FIGHT_LOOP_END:
        // The loop has settled the board; the input has just been launched for the next move.
        ++g_watch.loops;
        if (g_watch.failure.empty())
            CheckLoop();
        break;
    case EVENT_FIGHT_PLUGIN_LAUNCH:
        // Both movers go through the same check; whether the input plugin was launched tells the
        // player's turn from the computer's.
        if (g_watch.fightClass == eFightClass_Pk && (srcId == ePlugin_Input || srcId == ePlugin_Ai))
            OnPkMover(srcId == ePlugin_Input);
        if (srcId == ePlugin_Ai)
            g_watch.aiLaunch = Frame();
        if (g_watch.fightClass == eFightClass_Fuben && srcId == ePlugin_Input)
        {
            // The first launch only opens the stage, so there is no loop to check yet.
            if (g_watch.inputLaunches++ == 0)
                g_watch.clockStart = Frame();
            else
            {
                ++g_watch.loops;
                if (g_watch.failure.empty())
                    CheckLoop();
            }
            // Tested at the launch because a tap's animations may still be running when the clock
            // ends; after that the input must stay closed.
            if (g_watch.timeUps > 0 && g_watch.failure.empty())
                g_watch.failure = "a Fuben stage takes no tap after its time is up: the input opened again";
            g_watch.tapOpen = true;
            g_watch.comboAtLaunch = Prop(PROP_FUBEN_COMBO);
        }
        break;
    case EVENT_FIGHT_PLUGIN_END:
        if (srcId == ePlugin_Input)
            g_watch.tapOpen = false;
        // The opponent thinks two seconds before its swap; a frame's rounding is slack.
        if (srcId == ePlugin_Ai && g_watch.fightClass == eFightClass_Pk && g_watch.failure.empty() &&
            Frame() - g_watch.aiLaunch < 119)
            g_watch.failure = "the PK opponent waits 2 s before it moves: its move ended " +
                              std::to_string(Frame() - g_watch.aiLaunch) + " frames after its launch";
        break;
    case EVENT_FIGHT_BUFF_ACTIVE:
        if (g_watch.fightClass == eFightClass_Pk && data && length >= 8)
        {
            // A special made from a group of four or more (a row, column, bomb or colour bomb)
            // is not in the board yet when its buff wakes; a piece that a combination turns
            // special is, and earns no move (nor does the cross, made only by combinations).
            int buff[4] = {};
            // The record holds kind, source and cell. At most four integers are copied, and a
            // shorter record leaves the rest at 0.
            std::memcpy(buff, data, std::min(length, static_cast<int>(sizeof buff)));
            const CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr");
            const CElement* there = pieces ? pieces->GetNode(sCoord{buff[2], buff[3]}) : nullptr;
            const bool groupKind = buff[0] == 1 || buff[0] == 2 || buff[0] == 5 || buff[0] == 7;
            // An extra move is earned by source 1 with one of the four group kinds, and only if
            // the cell does not already hold a piece with that buff.
            if (buff[1] == 1 && groupKind && !(there && there->GetBuff(buff[0])))
                g_watch.pkSpecial = true;
        }
        break;
    case EVENT_FIGHT_ELEMENT_ELIMINATED:
        ++g_watch.eliminated;
        break;
    case EVENT_FIGHT_GIFT_OPENED:
        if (data && length >= 24)
        {
            int gift[6] = {};
            std::memcpy(gift, data, sizeof gift);
            // Integer 4 is the goods id and integer 5 the amount. PlayFight compares these sums
            // with what the containers gained.
            g_watch.giftGoods[gift[4]] += gift[5];
        }
        break;
    case EVENT_FIGHT_TIME_UP:
        OnFubenTimeUp();
        break;
    default:
        break;
    }
}

// Fuben stages have ids from here on.
constexpr int kFirstFubenFight = 2001;

CFightLayout* FightLayout()
{
    return dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
}

CFightUnit* Unit()
{
    CFightLayout* layout = FightLayout();
    return layout ? layout->GetFightUnit() : nullptr;
}

CGameDataCenter* Data()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetGameDataCenter() : nullptr;
}

std::string MakeTempDir()
{
    // mkdtemp replaces the X characters in its argument, so it needs a writable, null-terminated
    // copy. The result is empty when no directory could be made.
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
    // The trace goes first, so events fired during shutdown no longer reach g_watch, whose peak
    // points into this object. The bridge is cleared after the game has shut down, and the
    // directory is removed last.
    CEventEngine::SetExecuteTrace(nullptr);
    ShutdownGame();
    SetHostBridge(nullptr);
    eng::FileSystem::Get().Reset();
    if (!m_tempDir.empty())
    {
        // With an error code the removal reports trouble without throwing, which a destructor must
        // not do.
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
    // Static, so the host outlives this object and stays valid until the destructor has cleared
    // the bridge.
    static CHeadlessHost host;
    SetHostBridge(&host);
    // The limits and the peak pointer are in place before the trace is installed, since the launch
    // itself can already fire fight events.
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

// Hides the fight layout, then whatever windows are still shown, and steps a few frames. Hooks may
// be counted only after this, or objects waiting to be freed would look like leaks.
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

namespace
{

// A window can exist while hidden, so finding it by name is not enough to call it shown.
CUIBase* ShownWindow(const char* name)
{
    CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
    return window && window->IsVisable() ? window : nullptr;
}

// The windows that end a PK battle or a Fuben stage (neither sets the fight-over flag).
bool ModeDecided()
{
    for (const char* name : {"UI_Fight_PkWin", "UI_Fight_PkLoss", "UI_Fight_FubenEnd", "UI_Fight_FubenFail"})
        if (ShownWindow(name))
            return true;
    return false;
}

// Copies the values out, so a snapshot taken before a move does not change while the move plays.
// Score and steps are player properties; the conditions come from the unit.
sLevelNumbers LevelNumbers(CFightUnit* unit)
{
    sLevelNumbers n;
    n.score = Prop(PROP_FIGHT_SCORE);
    n.stepsUsed = Prop(PROP_STEPS_USED);
    n.stepsLimit = Prop(PROP_STEPS_LIMIT);
    std::vector<CFightCondition*> conditions;
    if (unit)
        unit->GetFightCondition(conditions);
    for (const CFightCondition* c : conditions)
        if (c)
            n.conditions.push_back({{c->GetClass(), c->GetValue()}, {c->GetCurNum(), c->GetTargetNum()}});
    return n;
}

// The element class standing in a cell of the pieces, -1 for none.
int ClassAt(sCoord cell)
{
    const CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr");
    const CElement* e = pieces ? pieces->GetNode(cell) : nullptr;
    return e ? static_cast<int>(e->GetClass()) : -1;
}

// The gift table's first row (in file order) with StartNum <= combo <= EndNum, EndNum included
// as for the gift a tap earns. The loader hands rows out by their half-open range only, so the
// rows are collected through it (they lie in file order in memory).
const sFubenGiftConfig* GiftRow(IFubenGiftLoader* gifts, int combo)
{
    if (!gifts)
        return nullptr;
    std::set<const sFubenGiftConfig*> rows;
    // Asks for every combo up to a margin past the largest target. The set drops repeats and
    // orders rows by address, which is their file order.
    for (int c = 0; c <= gifts->GetMaxTarget() + 1000; ++c)
        if (const sFubenGiftConfig* row = gifts->GetRewardInfo(c))
            rows.insert(row);
    for (const sFubenGiftConfig* row : rows)
        if (row->startNum <= combo && combo <= row->endNum)
            return row;
    return nullptr;
}

const CGiftElement* GiftAt(sCoord cell)
{
    const CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr");
    return pieces ? dynamic_cast<const CGiftElement*>(pieces->GetNode(cell)) : nullptr;
}

// The gift's level is the row's and its reward one of the row's options.
bool GiftFollowsRow(sCoord cell, const sFubenGiftConfig& row)
{
    const CGiftElement* gift = GiftAt(cell);
    if (!gift || gift->GetRewardLevel() != row.number)
        return false;
    // The row lists its options as text, so the gift's reward is written the same way, id=amount,
    // and must match one of them exactly.
    const std::string reward = std::to_string(gift->GetRewardId()) + "=" + std::to_string(gift->GetRewardNum());
    return std::find(row.rewardList.begin(), row.rewardList.end(), reward) != row.rewardList.end();
}

std::string GiftText(sCoord cell)
{
    const CGiftElement* gift = GiftAt(cell);
    return gift ? std::to_string(gift->GetRewardLevel()) + " with " + std::to_string(gift->GetRewardId()) + "=" +
                      std::to_string(gift->GetRewardNum())
                : std::string("none");
}

std::string Text(const std::map<int, long long>& goods)
{
    std::string out;
    for (const auto& [id, count] : goods)
        out += (out.empty() ? "" : ", ") + std::to_string(id) + " x" + std::to_string(count);
    return out.empty() ? "nothing" : out;
}

} // namespace

// Steps frames until the player can move, the fight is decided or maxFrames have passed. The state
// is read before a frame is stepped, so an input that is already open returns at once; a caller
// that has just moved must first see it close. A missing unit counts as stalled.
CSoakRun::eWait CSoakRun::WaitForInput(int maxFrames)
{
    eng::Driver& driver = TheDriver();
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        CFightUnit* unit = Unit();
        if (!unit)
            return eWait::Stalled;
        // Fuben listens to the launch and end of its input plugin, and an input still open after
        // time is up does not count.
        const bool open = g_watch.fightClass == eFightClass_Fuben ? g_watch.tapOpen && g_watch.timeUps == 0
                                                                  : g_watch.inputOpen;
        if (open)
            return eWait::Input;
        // The flag covers levels and the windows cover the other modes.
        if (unit->IsFightOver() || ModeDecided())
            return eWait::Over;
        // A lost level offers a revive; the bot declines it.
        CUIBase* revive = ShownWindow("UI_Fight_Revive");
        if (revive)
        {
            revive->Hide();
            // Hiding the window alone does not answer the offer; the callback with 0 does.
            if (auto* level = dynamic_cast<CFightUnit_Level*>(unit))
                level->ReviveCallBack(0);
        }
        DeclineLastHit();
        driver.Step(1);
    }
    return eWait::Stalled;
}

void CSoakRun::DeclineLastHit()
{
    // The offer rises into place first; its refusal is tapped once it has settled.
    CUIBase* offer = ShownWindow("UI_Fight_FubenLast");
    if (!offer)
    {
        m_offerSeen = 0;
        return;
    }
    // 0 means that no offer is shown, so the frame number marks when this one first appeared. It
    // is cleared as soon as the window is gone.
    if (m_offerSeen == 0)
        m_offerSeen = Frame();
    eng::Widget* cancel = offer->GetNode("Bt_Cancel");
    // The first tap comes 60 frames after the offer appears and is repeated every 60 frames while
    // it stays, for example at 120 and 180, so a tap that had no effect is tried again.
    if (Frame() - m_offerSeen < 60 || (Frame() - m_offerSeen) % 60 != 0 || !cancel || !cancel->IsVisibleInTree())
        return;
    const eng::Rect box = cancel->GetWorldBoundingBox();
    TheDriver().Tap({box.MidX(), box.MidY()});
}

// Looks for the two end windows of a level. The fight-over state comes earlier, while the ending
// still plays and the score can still grow.
bool CSoakRun::WaitForEnding(int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        for (const char* name : {"UI_Fight_PassLevel", "UI_Fight_Fail"})
            if (ShownWindow(name))
                return true;
        TheDriver().Step(1);
    }
    return false;
}

// The printed command puts this fight first in a new run with the same seed, so the board, the bot
// and the length come out as they did here. The board is drawn only while a fight unit exists.
void CSoakRun::Fail(std::FILE* out, int fightId, long long seed, int move, const std::string& failure)
{
    std::fprintf(out,
                 "soak: FAILED fight %d seed %lld move %d (move %lld of the run, fight %d): invariant %s\n"
                 "soak: play it first with: sweetnine-soak --levels %d --seed %lld (and the same options)\n",
                 fightId, seed, move, m_moves, m_fights, failure.c_str(), fightId, seed);
    if (Unit())
        std::fprintf(out, "%s", CLevelSession::DrawBoard().c_str());
}

// Plays one fight from a closed client back to a closed client. Returns 0 when every check held, 1
// when a rule broke and 2 when the fight could not be played; Run stops on anything but 0.
int CSoakRun::PlayFight(int fightId, long long seed, std::FILE* out)
{
    IFightDataLoader* fights = Data() ? Data()->GetFightDataLoader() : nullptr;
    sFightData* data = fights ? fights->GetFightData(fightId) : nullptr;
    if (!data)
    {
        std::fprintf(out, "soak: fight %d is not in the fight table\n", fightId);
        return 2;
    }
    const int fightClass = data->fightClass;
    // Long fights let the pools and the board run far past a level's usual length (a PK
    // battle's steps are its rounds). The seed alone decides the fight's kind, so a reported
    // fight plays again as it was.
    const int tableSteps = m_tableSteps.emplace(fightId, data->steps).first->second;
    const bool longFight = m_options.longFights && seed % 2 != 0 && fightClass != eFightClass_Fuben;
    // This writes into the loader's own row, which the game reads when the fight opens. A level of
    // 20 steps gets 200, and the row is put back after the fight closes.
    data->steps = longFight ? tableSteps * 10 : tableSteps;
    if (fightClass == eFightClass_Pk)
        for (int stake = 0; stake < PkStakes::kStakeCount; ++stake)
            if (PkStakes::Stake(stake).fightId == fightId)
                if (ISL_Player* player = Player())
                    player->SetNumProp(PROP_PK_STAKE, stake, true); // as buying the stake sets it
    // A Fuben stage is played against its clock, so at the pace of its animations.
    eng::ContentMode::SetInstant(fightClass != eFightClass_Fuben);

    // Taken while no fight is open, as the base line for CheckReleased at the end.
    const sSoakCounts before = CountClientHooks();
    // Seeded right before the fight opens, so the board does not depend on the random numbers used
    // by earlier fights.
    eng::GlobalRandom().Seed(seed);
    const long long loops = g_watch.loops;
    // Drops everything known about the last fight; the loop count, limits and peak pointer are
    // then set again.
    g_watch = sWatch();
    g_watch.loops = loops;
    g_watch.perValue = m_options.poolPerValue;
    g_watch.total = m_options.poolTotal;
    g_watch.peak = &m_poolPeak;
    g_watch.fightClass = fightClass;
    g_watch.pkRounds = data->steps;
    // For a PK battle the first star score is the number of cells to reach.
    g_watch.pkTarget = data->starScore[0];
    m_offerSeen = 0;
    const std::map<int, long long> bagBefore = Goods(CONTAINER_BAG);
    const std::map<int, long long> giftsBefore = Goods(CONTAINER_FUBEN_GIFTS);
    int id = fightId;
    FightLayout()->Show(&id, static_cast<int>(sizeof(id)));
    ++m_fights;
    ++m_byClass[fightClass];
    // Allows 1800 frames, 30 s of game time. A check that failed while opening is reported as a
    // broken rule, and only a fight that stays shut gives code 2.
    if (WaitForInput(60 * 30) != eWait::Input || !Unit())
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
    // Seeds 0 and 1 play greedy, 2 and 3 random, then it repeats. Length depends on odd or even,
    // so four seeds in a row cover both bots at both lengths.
    const eKind kind = (seed / 2) % 2 == 0 ? CLevelBot::eKind::Greedy : CLevelBot::eKind::Random;
    sFightEnd end;
    if (fightClass == eFightClass_Fuben)
        end = PlayFuben(kind, seed);
    else
        end = PlaySwaps(fightClass, kind, seed, *data);
    // Result 2 is a fight cut off by a move limit; it has no ending to check.
    if (end.failure.empty() && end.result != 2)
    {
        if (fightClass == eFightClass_Pk)
        {
            TheDriver().Step(30);
            // In PK each mover's launch adds one loop, so any growth during the wait below means
            // that another turn started.
            const long long turns = g_watch.loops;
            if (CheckPkEnding(ReadPkTurn(g_watch.pkTurn.playerInput), ShownWindow("UI_Fight_PkWin") != nullptr,
                              end.failure))
            {
                TheDriver().Step(60 * 3); // the computer would have moved by now
                if (turns != g_watch.loops)
                    end.failure = "a decided PK battle takes no more moves: " +
                                  std::to_string(g_watch.loops - turns) + " more turns started";
            }
        }
        else if (fightClass == eFightClass_Fuben)
        {
            TheDriver().Step(60); // the result window pays what was collected
            // What the stage paid is the change in the gift container plus the change in the bag:
            // goods held 3 times before and 5 times after count as 2.
            std::map<int, long long> paid = Goods(CONTAINER_FUBEN_GIFTS);
            for (auto& [goods, count] : paid)
                count -= giftsBefore.count(goods) ? giftsBefore.at(goods) : 0;
            for (const auto& [goods, count] : Goods(CONTAINER_BAG))
                paid[goods] += count - (bagBefore.count(goods) ? bagBefore.at(goods) : 0);
            // Goods that did not change are removed, because the maps are compared whole and
            // giftGoods lists only what was opened.
            for (auto it = paid.begin(); it != paid.end();)
                it = it->second == 0 ? paid.erase(it) : std::next(it);
            const bool rewardShown = ShownWindow("UI_Fight_FubenEnd") != nullptr;
            if (paid != g_watch.giftGoods)
                end.failure = "the gifts opened are what the stage pays: gifts " + Text(g_watch.giftGoods) +
                              ", paid into the bag or left to collect " + Text(paid);
            else if (rewardShown == (g_watch.giftGoods.empty() && giftsBefore.empty()))
                end.failure = std::string("a Fuben stage ends in its reward window when gifts were collected: ") +
                              (rewardShown ? "reward" : "empty") + " window after gifts " + Text(g_watch.giftGoods);
            else if (g_watch.timeUps != 1)
                end.failure = "a Fuben stage ends when its clock runs out: it ended after " +
                              std::to_string(g_watch.timeUps) + " time ups";
        }
    }
    if (!end.failure.empty())
    {
        Fail(out, fightId, seed, end.moves, end.failure);
        return 1;
    }
    ++m_results[end.result];
    static const char* const kResults[] = {"won", "lost", "cut"};
    // Closed before the hooks are counted, and before the table row gets its own steps back.
    CloseFight();
    data->steps = tableSteps;
    eng::ContentMode::SetInstant(true);
    m_computerMoves += g_watch.pkComputerMoves;
    const sSoakCounts after = CountClientHooks();
    if (m_options.verbose)
        std::fprintf(out,
                     "soak: fight %d seed %lld%s: %s after %d moves; subscriptions %zu+%zu, timers %zu\n",
                     fightId, seed, longFight ? " (long)" : "", kResults[end.result], end.moves, after.executeSinks,
                     after.voteSinks, after.timers);
    std::string failure;
    // Compares the counts from before the fight opened with those after it closed, so whatever the
    // fight registered must be gone by now.
    if (!CheckReleased(before, after, failure))
    {
        Fail(out, fightId, seed, end.moves, failure);
        return 1;
    }
    return 0;
}

// Plays the moves of a level or PK battle. Each round takes a snapshot, drags one swap, waits for
// the input to close and then for the next state, and checks the result. When a move limit ends
// the loop, the result keeps its initial value.
CSoakRun::sFightEnd CSoakRun::PlaySwaps(int fightClass, eKind kind, long long seed, const sFightData& data)
{
    CLevelBot bot(kind, seed);
    CPkBot pkBot(kind, seed);
    eng::Driver& driver = TheDriver();
    sFightEnd end;
    const bool level = fightClass == eFightClass_Level;
    const int star1 = data.starScore[0];
    ISL_Player* player = Player();
    // Null for PK, which switches off the best score check at the end.
    auto* map = player && level ? dynamic_cast<IMapPart*>(player->GetPart(PLAYER_PART_MAP)) : nullptr;
    // Read before the first move, since winning may replace it.
    const int bestBefore = map ? map->GetWayPointScore(data.id) : 0;
    while (m_moves < m_options.moves && end.moves < m_options.maxMovesPerFight)
    {
        // The fill reshuffles a board without a move before the input opens, so a player is
        // never left without one.
        CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
        sBotMove choice = level ? bot.Choose(pieces) : pkBot.Choose(Unit());
        if (!choice.valid)
        {
            end.failure = "a legal move when the input opens: the board has none";
            return end;
        }
        const sLevelNumbers numbers = LevelNumbers(Unit());
        // Doubling and bonus are read before the drag, so the checks use what held when the move
        // began.
        const bool doubled = Prop(PROP_DOUBLE_SCORE) > 0;
        const int bonus = [] {
            IContainer* bag = Container(CONTAINER_BAG);
            return bag && bag->GetGoodsNum(1010) > 0 ? 3000 : 1500;
        }();
        // Clears the points and reward pieces of the last move. It has to come before the drag,
        // whose events are what the check adds up.
        g_watch.level.BeginMove();
        g_watch.inputOpen = true;
        CCoordTransform* transform = CCoordTransform::getInstance();
        driver.Drag(transform->CoordToScreen(choice.from), transform->CoordToScreen(choice.to));
        ++end.moves;
        ++m_moves;
        // Waits up to 120 frames for the swap to close the input. Without this WaitForInput would
        // find it still open and return before the move had played.
        for (int frame = 0; frame < 120 && g_watch.inputOpen; ++frame)
            driver.Step(1);
        // Allows 120 s of game time. In PK this also spans the computer's turns, which OnPkMover
        // checks as they start.
        const eWait state = WaitForInput(60 * 120);
        // A failure seen by the event side goes first; the checks below run only if there was
        // none.
        end.failure = g_watch.failure;
        if (end.failure.empty() && state == eWait::Input)
            CheckBoardManagers(end.failure);
        if (end.failure.empty() && state == eWait::Input && level)
            CheckLevelMove(numbers, LevelNumbers(Unit()), g_watch.level, doubled, star1, end.failure);
        if (!end.failure.empty())
            return end;
        if (state == eWait::Over && level)
        {
            // The ending plays out (a won level fires its left steps first), loops checked.
            const bool ended = WaitForEnding(60 * 60);
            auto* unit = dynamic_cast<CFightUnit_Level*>(Unit());
            // Without a level unit the fight counts as lost.
            end.result = unit && unit->IsSuccessShown() ? 0 : 1;
            end.failure = g_watch.failure;
            if (end.failure.empty() && !ended)
                end.failure = "fight ends: no end window within 60 s of the last move";
            // The snapshot from before the last move is compared with the numbers after the whole
            // ending, so one check covers the move, the reward pieces and the bonus.
            if (end.failure.empty())
                CheckLevelEnding(numbers, LevelNumbers(Unit()), g_watch.level, unit ? unit->GetRewardPieces() : 0,
                                 doubled, star1, bonus, end.result == 0, end.failure);
            // The pass window keeps the best score of the way point (whose id is the fight's);
            // a lost level records nothing.
            const int score = Prop(PROP_FIGHT_SCORE);
            const int best = map ? map->GetWayPointScore(data.id) : 0;
            // With a best of 5000, winning with 4200 leaves 5000 and winning with 6100 stores
            // 6100; losing with 6100 leaves 5000.
            const int expected = end.result == 0 ? std::max(bestBefore, score) : bestBefore;
            if (end.failure.empty() && map && best != expected)
                end.failure = std::string("the map keeps a level's best score: ") +
                              (end.result == 0 ? "won" : "lost") + " with " + std::to_string(score) +
                              " over a best of " + std::to_string(bestBefore) + ", the map now holds " +
                              std::to_string(best);
            return end;
        }
        if (state == eWait::Over)
        {
            // Without the win window the battle counts as lost, and CheckPkEnding then tests that
            // against the cells.
            end.result = ShownWindow("UI_Fight_PkWin") ? 0 : 1;
            return end;
        }
        if (state != eWait::Input)
        {
            end.failure = "fight keeps going: no input for 120 s after the move";
            return end;
        }
    }
    return end;
}

// Plays one stage against its clock. Each tap waits a set reaction time, and the next launch of
// the input marks it as settled; then the combo, the pieces cleared and what stands in the tapped
// cell are compared with the rules. The loop ends when the stage is over, stalls or the run's move
// budget is spent.
CSoakRun::sFightEnd CSoakRun::PlayFuben(eKind kind, long long seed)
{
    // A tap comes a moment after the input opens, as a quick player's would: within the
    // second that keeps the combo. The random bot lets every fifth tap wait past that second
    // (and past the timer's lateness), when the combo must have dropped to 0.
    constexpr int kReactionFrames = 18;
    // 75 frames are 1.25 s, past the combo's one second plus the roughly 81 ms a timer can be
    // late. The 18 frames of a normal tap are 0.3 s.
    constexpr int kSlowFrames = 75;
    CFubenBot bot(kind, seed);
    eng::Driver& driver = TheDriver();
    IFubenBaoLoader* bombs = Data() ? Data()->GetFubenBaoLoader() : nullptr;
    IFubenGiftLoader* gifts = Data() ? Data()->GetFubenGiftLoader() : nullptr;
    sFightEnd end;
    eWait state = eWait::Input;
    while (state == eWait::Input && m_moves < m_options.moves)
    {
        // For the random bot these are the taps after 4, 9, 14 and so on.
        const bool slow = kind == eKind::Random && end.moves % 5 == 4;
        driver.Step(slow ? kSlowFrames : kReactionFrames);
        // The clock may have run out during the reaction time, so the stage is asked again for its
        // state before a tap is chosen.
        if (g_watch.timeUps > 0 || !g_watch.tapOpen)
        {
            state = WaitForInput(60 * 120);
            continue;
        }
        const sFubenTap tap = bot.Choose();
        if (!tap.valid)
        {
            end.failure = "a group to tap while the input is open: the board has none";
            return end;
        }
        // Read before the tap, because the tap changes it and both the expected combo and the bomb
        // or gift depend on the old value.
        const int combo = Prop(PROP_FUBEN_COMBO);
        if (slow && combo != 0)
        {
            end.failure = "the combo drops to 0 a second after the input opens: it is " + std::to_string(combo) +
                          " " + std::to_string(kSlowFrames) + " frames after";
            return end;
        }
        const int launches = g_watch.inputLaunches;
        // Set to 0 right before the tap, so the count holds this tap's eliminations alone.
        g_watch.eliminated = 0;
        driver.Tap(CCoordTransform::getInstance()->CoordToScreen(tap.cell));
        ++end.moves;
        ++m_moves;
        // A new launch means the tap has settled. Time running out also ends the wait, as no
        // launch may follow it.
        for (int frame = 0; frame < 60 * 30 && g_watch.inputLaunches == launches && g_watch.timeUps == 0; ++frame)
            driver.Step(1);
        end.failure = g_watch.failure;
        if (end.failure.empty() && g_watch.inputLaunches == launches && g_watch.timeUps == 0)
            end.failure = "a tap gives the input back: none within 30 s";
        if (!end.failure.empty())
            return end;
        // The state is still Input here, so the next pass sees the time up and waits for the
        // ending.
        if (g_watch.inputLaunches == launches)
            continue; // time ran out during the tap's animations
        const int cleared = g_watch.eliminated;
        // Clearing at combo 3 must give 4; a tap that clears nothing gives 0.
        const int expectedCombo = cleared > 0 ? combo + 1 : 0;
        std::string what = "tap at (" + std::to_string(tap.cell.x) + ", " + std::to_string(tap.cell.y) + ") on " +
                           (tap.bomb ? "a bomb" : "a group of " + std::to_string(tap.pieces)) + " at combo " +
                           std::to_string(combo);
        if (g_watch.comboAtLaunch != expectedCombo)
        {
            end.failure = "the combo grows by one a tap that clears, else drops to 0: " + what + " cleared " +
                          std::to_string(cleared) + " and left the combo at " + std::to_string(g_watch.comboAtLaunch);
            return end;
        }
        // The rules below compare with the size of the tapped group, which a bomb does not have.
        if (tap.bomb)
            continue;
        // The bomb is decided first and a gift only without one. A group of 3 can earn a bomb,
        // while a gift needs 5 pieces; both look at the combo from before the tap.
        const bool bomb = tap.pieces >= 3 && bombs && bombs->IsZhaDan(combo);
        const sFubenGiftConfig* row = !bomb && tap.pieces >= 5 ? GiftRow(gifts, combo) : nullptr;
        // When neither was earned, an ordinary Fuben piece has to stand in the tapped cell.
        const int expectedClass = bomb ? eElementClass_FubenZhadan : row ? eElementClass_Gift : eElementClass_Fuben;
        const int found = ClassAt(tap.cell);
        if (cleared != tap.pieces || found != expectedClass)
        {
            end.failure = "a tap clears its group and leaves the bomb or gift its combo earns: " + what + " cleared " +
                          std::to_string(cleared) + " and left class " + std::to_string(found) + " in its cell, expected " +
                          std::to_string(expectedClass);
            return end;
        }
        if (row && !GiftFollowsRow(tap.cell, *row))
        {
            end.failure = "a gift carries a reward of its combo's row: " + what + " left a gift of level " +
                          GiftText(tap.cell) + ", the row's level is " + std::to_string(row->number);
            return end;
        }
    }
    // When the move budget ends the loop the state is still Input, so the result keeps its initial
    // value.
    if (state == eWait::Over)
        end.result = ShownWindow("UI_Fight_FubenEnd") ? 0 : 1;
    else if (state == eWait::Stalled)
        end.failure = "a Fuben stage ends: no end window within 120 s";
    return end;
}

// Returns PlayFight's codes: 0 when the whole budget was played, 1 for a broken rule and 2 when
// the game or a fight could not be played.
int CSoakRun::Run(std::FILE* out)
{
    if (!StartClient())
    {
        std::fprintf(out, "soak: the game could not be started\n");
        return 2;
    }
    std::vector<int> levels = m_options.levels;
    // Fights named in the options are played as given; the full rotation is built only when there
    // are none.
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
        // The other modes lead the rotation, so a short run plays each of them too.
        std::vector<int> modes;
        for (int stake = 0; stake < PkStakes::kStakeCount; ++stake)
            modes.push_back(PkStakes::Stake(stake).fightId);
        IFightDataLoader* fights = Data() ? Data()->GetFightDataLoader() : nullptr;
        // Tries ten ids and keeps those the table has as Fuben fights.
        for (int id = kFirstFubenFight; fights && id < kFirstFubenFight + 10; ++id)
            if (const sFightData* data = fights->GetFightData(id); data && data->fightClass == eFightClass_Fuben)
                modes.push_back(id);
        levels.insert(levels.begin(), modes.begin(), modes.end());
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
    // Each fight takes the next seed, starting from the option's, so the first fight of a run gets
    // exactly the seed given. That is what makes the command printed by Fail replay a fight.
    for (std::size_t turn = 0; m_moves < m_options.moves; ++turn, ++seed)
    {
        const long long before = m_moves;
        const int code = PlayFight(levels[turn % levels.size()], seed, out);
        if (code != 0)
            return code;
        // Without a move the budget is never used up and the loop would not end. Once the rotation
        // has been played four times, one fight without a move stops the run.
        if (m_moves == before && turn >= levels.size() * 4)
        {
            std::fprintf(out, "soak: no fight takes a move any more\n");
            return 2;
        }
        // Tested between fights, so a report may show somewhat more moves than the round number
        // that triggered it.
        if (m_moves >= nextReport)
        {
            std::fprintf(out, "soak: %lld moves, %d fights\n", m_moves, m_fights);
            std::fflush(out);
            nextReport += 10000;
        }
    }
    const auto fightsOf = [this](int fightClass)
    {
        // Looks the class up without adding it, so a mode that was never played reports 0.
        const auto found = m_byClass.find(fightClass);
        return found == m_byClass.end() ? 0 : found->second;
    };
    // The loop has already moved the seed past the last fight, so the range printed ends at seed -
    // 1.
    std::fprintf(out,
                 "soak: ok: %lld moves in %d fights (%d levels, %d PK, %d Fuben; %lld loops; won %d, lost %d, "
                 "cut %d); %lld computer moves; pool peak %d; seeds %lld..%lld\n",
                 m_moves, m_fights, fightsOf(eFightClass_Level), fightsOf(eFightClass_Pk),
                 fightsOf(eFightClass_Fuben), g_watch.loops, m_results[0], m_results[1], m_results[2],
                 m_computerMoves, m_poolPeak, m_options.seed, seed - 1);
    return 0;
}
