/*
 * Plays one fight without a screen, from its opening to a result, and prints JSON lines about it.
 * Control runs from Begin through repeated Move calls to End, while a fight of class 3 leaves for
 * RunFuben, which has its own loop and clean-up. Touches pass through Send, which logs them for
 * the recording as it applies them, and WaitForInput then steps frames until the board is ready,
 * the fight is over or nothing moves on. Fight events reach a plain function, so their counts sit
 * in file-level globals that are reset before a move and read after it.
 */
#include "app/level/LevelSession.h"

#include "app/ReplayRun.h"
#include "app/level/FubenBot.h"
#include "app/level/PkBot.h"
#include "app/level/RolloutSearch.h"
#include "client/CClientGlobal.h"
#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/INewGuidLoad.h"
#include "client/CClientGlobal.h"
#include "core/EventDefine.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/widget/Widget.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Settle.h"
#include "engine/io/ErrorReport.h"
#include "modes/CFightUnit_Level.h"
#include "modes/CFightUnit_Tools.h"
#include "player/IPackPart.h"
#include "player/IPkPart.h"
#include "player/CEntitySystem.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "rules/CFightCondition.h"
#include "rules/CFightUnit.h"
#include "rules/IFillHost.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"
#include "ui/guide/CUI_NewGuid_Base.h"

#include "board/CGiftElement.h"

#include <algorithm>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <set>
#include <vector>

namespace
{

// The game is started with this design size and the recording stores it. kMiddleX and kMiddleY
// below are half of it, so the four change together.
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 1136;
constexpr int kDragMoves = 4;
// The revive window rises into place first; a tap before it settles may miss its button.
constexpr int kReviveSettleFrames = 60;
// The wait grows with the taps made: they fall due 60, 120 and 180 frames after the window was
// first seen, and at 240 frames DeclineRevive gives up.
constexpr int kReviveTaps = 3;
// Guide steps fade in first; one that does not go after a few tries is left (the run stalls).
constexpr int kGuideSettleFrames = 40;
// Timed like the revive taps: tries fall due 40, 80 and 120 frames after the step was first seen.
constexpr int kGuideTries = 3;
// Tips close on a tap anywhere: the middle of the design.
constexpr float kMiddleX = 320, kMiddleY = 568;
// A Fuben tap comes a moment after the input opens, as a quick player's would; within a second
// of it, so the combo holds.
constexpr int kTapReactionFrames = 18;
// A rollout that has not ended the level by then is judged where it stands.
constexpr int kRolloutMoves = 80;

// What the fight events said since the last reset.
struct sTally
{
    // Wiped along with the counts when the tally is reset, so code that resets before a touch has
    // to put the flag back, or the wait after the touch would start from a closed input.
    bool inputOpen = false;
    int inputCloses = 0; // a settled move closes and opens the input inside its touch's frame
    bool tapOpen = false; // a Fuben stage's tap input is up (it announces no input opening)
    // Launches of the elimination plugin. Reports give one less than this, and the printed
    // cascades one less again.
    int eliminationRuns = 0;
    int specialsMade = 0;
    int combinations = 0;
    int eliminated = 0; // pieces a Fuben tap cleared
    std::map<std::string, int> cleared;
};
// Global because the observer is a plain function with no session to write to, which also means
// that two sessions in one process would share it.
sTally g_tally;
// Over the whole fight.
int g_specialsMade = 0;
int g_combinations = 0;
int g_giftsOpened = 0;
// Cleared only by StartFight. Once set, an open tap input no longer counts as input, so the wait
// runs on to the result window.
bool g_timeUp = false;
int g_inputLaunches = 0; // a whole loop may pass within one frame: the launches tell it
// Steps used when the last move's input ended: a won level's ending then spends the rest,
// within the same frame when the looks are settled.
int g_stepsAtInputEnd = -1;
// Declared ahead of its body because OnFightEvent reads the step count the moment the input plugin
// ends.
int Prop(int id);

// Gives the JSON key a dead piece is counted under. The class is tested first, so a piece of class
// 2 is a cover whatever its value. Entry 0 of the table only lines the colours up with their
// values: a value of 0 yields "other", not "none".
const char* KindName(int value, int elementClass)
{
    static const char* const kColours[] = {"none", "red", "yellow", "brown", "blue", "green", "purple"};
    if (elementClass == 2)
        return "cover";
    if (value >= 1 && value <= 6)
        return kColours[value];
    if (value == 7)
        return "balloon";
    if (value == 8)
        return "box";
    return "other";
}

// Set as the game's observer in StartFight. It only keeps counts and flags and never acts on the
// game, so decisions stay with the session's loops, which look at the tally between frames.
void OnFightEvent(unsigned short id, unsigned char src, unsigned int srcId, const char* data, int length)
{
    if (src != EVENT_SRC_FIGHT)
        return;
    switch (id)
    {
    case EVENT_FIGHT_INPUT_OPEN:
        g_tally.inputOpen = true;
        break;
    case EVENT_FIGHT_INPUT_CLOSE:
        g_tally.inputOpen = false;
        ++g_tally.inputCloses;
        break;
    case EVENT_FIGHT_PLUGIN_LAUNCH:
        if (srcId == ePlugin_Eliminate)
            ++g_tally.eliminationRuns;
        if (srcId == ePlugin_Input)
        {
            g_tally.tapOpen = true;
            ++g_inputLaunches;
        }
        break;
    case EVENT_FIGHT_PLUGIN_END:
        if (srcId == ePlugin_Input)
        {
            g_tally.tapOpen = false;
            g_stepsAtInputEnd = Prop(PROP_STEPS_USED);
        }
        break;
    case EVENT_FIGHT_GIFT_OPENED:
        ++g_giftsOpened;
        break;
    case EVENT_FIGHT_ELEMENT_ELIMINATED:
        ++g_tally.eliminated;
        break;
    case EVENT_FIGHT_TIME_UP:
        g_timeUp = true;
        break;
    case EVENT_FIGHT_ELEMENT_DIED:
        // The payload is raw bytes with no promise of alignment, so it is copied into a struct
        // instead of being cast. One that is missing or too short is not counted.
        if (data && length >= static_cast<int>(sizeof(sElement_Dead)))
        {
            sElement_Dead dead;
            std::memcpy(&dead, data, sizeof(dead));
            ++g_tally.cleared[KindName(dead.value, dead.elementClass)];
        }
        break;
    case EVENT_FIGHT_BUFF_ACTIVE:
        // Two 4-byte integers, the kind and then the source. Only source 1 with a kind from 1 to 7
        // counts as a special made, the same kinds IsSpecial looks for.
        if (data && length >= 8)
        {
            int kind = 0, source = 0;
            std::memcpy(&kind, data, 4);
            std::memcpy(&source, data + 4, 4);
            if (source == 1 && kind >= 1 && kind <= 7)
            {
                ++g_tally.specialsMade;
                ++g_specialsMade;
            }
        }
        break;
    case EVENT_FIGHT_COMBO_ACTIVE:
        ++g_tally.combinations;
        ++g_combinations;
        break;
    default:
        break;
    }
}

// Counts the reshuffles through the fill plugins' seam and passes everything on unchanged:
// the rules show the reshuffle window only once a move has been planted, so each call is one
// reshuffle with a planted move.
class CReshuffleCounter : public IFillHost
{
public:
    // Wraps whatever host is set at the time. Calling it again while already in place changes
    // nothing, and that early return also keeps the counter from becoming its own inner host and
    // calling itself without end. If another host has taken over, that one becomes the inner host.
    void Install()
    {
        IFillHost* current = GetFillHost();
        if (current == this)
            return;
        m_inner = current;
        SetFillHost(this);
    }
    // Puts the wrapped host back only while this one is still in place, so a host set later is not
    // overwritten. A second call is harmless.
    void Uninstall()
    {
        if (GetFillHost() == this)
            SetFillHost(m_inner);
        m_inner = nullptr;
    }
    int GetGoodsNum(int container, int goodsId) override
    {
        return m_inner ? m_inner->GetGoodsNum(container, goodsId) : 0;
    }
    void RemoveGoods(int container, int goodsId, int count) override
    {
        if (m_inner)
            m_inner->RemoveGoods(container, goodsId, count);
    }
    bool ShowReshuffleWnd(std::function<void(int mode)> callback) override
    {
        // Counted before passing on, so the call counts whatever the inner host answers. With no
        // inner host the result is false and the callback is not run.
        ++m_planted;
        return m_inner ? m_inner->ShowReshuffleWnd(std::move(callback)) : false;
    }
    int GetPlanted() const { return m_planted; }
    void Reset() { m_planted = 0; }

private:
    // Borrowed, not owned: it has to stay alive until Uninstall or until Install picks another.
    IFillHost* m_inner = nullptr;
    int m_planted = 0;
};
CReshuffleCounter g_reshuffles;

// Walks from the client to the player afresh on each call and gives null as soon as a link is
// missing, as it is before the client exists.
ISL_Player* Player()
{
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

// Reads 0 when there is no player, so a caller cannot tell a missing player from a property that
// is zero.
int Prop(int id)
{
    ISL_Player* player = Player();
    return player ? player->GetNumProp(id) : 0;
}

CFightLayout* FightLayout()
{
    return dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
}

// Null for a window that exists but is hidden, so callers can use the result directly as the test
// for "on screen".
CUIBase* ShownWindow(const char* name)
{
    CUIMgr* windows = CUIMgr::getInstance();
    CUIBase* window = windows ? windows->GetWnd(name) : nullptr;
    return window && window->IsVisable() ? window : nullptr;
}

// The PK and Fuben windows that end their fights (neither sets the fight-over flag).
bool ModeDecided()
{
    for (const char* name : {"UI_Fight_PkWin", "UI_Fight_PkLoss", "UI_Fight_FubenEnd", "UI_Fight_FubenFail"})
        if (ShownWindow(name))
            return true;
    return false;
}

// The session acts on two values: 2 is played as a PK battle and 3 as a Fuben stage. Others, and
// the 0 given for a missing unit or missing data, take the path of a normal level.
int FightClassOf(CFightUnit* unit)
{
    const sFightData* data = unit ? unit->GetFightData() : nullptr;
    return data ? data->fightClass : 0;
}

IPkPart* PkPart()
{
    ISL_Player* player = Player();
    return player ? dynamic_cast<IPkPart*>(player->GetPart(PLAYER_PART_PK)) : nullptr;
}

// A snapshot of goods id to count. RunFuben takes one before and one after the stage and reports
// the difference. It is empty when the player, pack or bag is missing.
std::map<int, int> BagGoods()
{
    std::map<int, int> out;
    ISL_Player* player = Player();
    auto* pack = player ? dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK)) : nullptr;
    IContainer* bag = pack ? pack->GetContainer(CONTAINER_BAG) : nullptr;
    if (!bag)
        return out;
    std::set<int> ids;
    bag->GetAllGoods(ids);
    for (int id : ids)
        out[id] = bag->GetGoodsNum(id);
    return out;
}

bool IsSpecial(const CElement* element)
{
    // Most pieces hold no buff at all, and asking each kind is a lookup.
    if (!element->HasAnyBuff())
        return false;
    for (int kind = 1; kind <= 7; ++kind)
        if (element->GetBuff(kind))
            return true;
    return false;
}

// Sorted, for SpecialsGone.
std::vector<int> SpecialIds()
{
    std::vector<int> out;
    CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr");
    if (!pieces)
        return out;
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
        if (CElement* element = pieces->GetNode(id); element && IsSpecial(element))
            out.push_back(id);
    std::sort(out.begin(), out.end());
    // An id that is listed twice must count once, since SpecialsGone adds one for each entry of
    // its first list.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The special pieces of `before` that `after` no longer holds: the specials a move fired.
int SpecialsGone(const std::vector<int>& before, const std::vector<int>& after)
{
    // With before {3, 8, 12} and after {8, 20} the answer is 2: pieces 3 and 12 are gone, and 20,
    // made by the move, is ignored. The binary search needs `after` sorted, as SpecialIds returns
    // it.
    int gone = 0;
    for (int id : before)
        gone += std::binary_search(after.begin(), after.end(), id) ? 0 : 1;
    return gone;
}

// Returns the text with its surrounding quotes. Quotes and backslashes are escaped and control
// characters below 0x20 are dropped. The unsigned cast matters where char is signed: bytes of 0x80
// and up, as in UTF-8 text, would otherwise be negative and be dropped too.
std::string JsonText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out + "\"";
}

} // namespace

// The bots and the search are built from m_options, and BotSeed reads it as well. Members are
// initialised in the order the class declares them, so m_options has to be declared ahead of the
// three.
CLevelSession::CLevelSession(sLevelRunOptions options)
    : m_options(std::move(options)), m_bot(m_options.bot, BotSeed()), m_pkBot(m_options.bot, BotSeed()),
      m_search(m_options.rollouts, BotSeed())
{
}

// Covers a session that is dropped before End. After End both steps find nothing left to do.
CLevelSession::~CLevelSession()
{
    g_reshuffles.Uninstall();
    m_game.reset();
}

// Looked up anew on each call, as frames run in between may close the fight. Callers ask again
// after stepping instead of holding on to the pointer.
CFightUnit* CLevelSession::Unit() const
{
    CFightLayout* layout = FightLayout();
    return layout ? layout->GetFightUnit() : nullptr;
}

void CLevelSession::Step(int frames)
{
    m_loop->RunFrames(frames);
}

// The frame is stamped before the input is applied and before a frame runs, so the log holds the
// frame on which the game really received it. Opening a fight never steps here. With `step` false,
// several inputs share one frame.
void CLevelSession::Send(sReplayInput input, bool step)
{
    input.frame = m_loop->GetFrame();
    m_replay.input.push_back(input);
    CReplayGame::Apply(input);
    if (step && input.type != sReplayInput::eType::Fight)
        Step(1);
}

void CLevelSession::Drag(eng::Vec2 from, eng::Vec2 to)
{
    // Settled, the swap resolves at the end of the frame's input, so the whole drag arrives in
    // one frame: the rest of it then meets the busy swap, as it does while a swap animates.
    const bool step = !eng::Settle::IsOn();
    sReplayInput input;
    input.type = sReplayInput::eType::Began;
    input.x = from.x;
    input.y = from.y;
    Send(input, step);
    input.type = sReplayInput::eType::Moved;
    for (int i = 1; i <= kDragMoves; ++i)
    {
        // The cast keeps the division from being done in integers, which would give 0 until the
        // last move. From x = 100 to x = 180 the moves land on 120, 140, 160 and 180.
        const float t = static_cast<float>(i) / kDragMoves;
        input.x = from.x + (to.x - from.x) * t;
        input.y = from.y + (to.y - from.y) * t;
        Send(input, step);
    }
    input.type = sReplayInput::eType::Ended;
    input.x = to.x;
    input.y = to.y;
    Send(input);
}

void CLevelSession::Tap(eng::Vec2 point)
{
    sReplayInput input;
    input.type = sReplayInput::eType::Began;
    input.x = point.x;
    input.y = point.y;
    Send(input);
    // The release reuses the point of the press, so the touch has no travel that could be read as
    // a drag.
    input.type = sReplayInput::eType::Ended;
    Send(input);
}

// Brings up the loop, the game and the fight, and leaves in m_started how the opening ended. On
// failure it fills `error` and returns false, and Begin then drops the game.
bool CLevelSession::StartFight(std::string& error)
{
    m_loop = std::make_unique<eng::HeadlessLoop>();
    m_game = std::make_unique<CReplayGame>();
    // The globals outlive a session, so the counts of an earlier one are cleared before the game
    // can send events.
    g_tally = sTally();
    g_specialsMade = 0;
    g_combinations = 0;
    g_giftsOpened = 0;
    g_timeUp = false;
    g_stepsAtInputEnd = -1;
    g_reshuffles.Reset();
    // The game keeps a callback holding this plain pointer, so the loop must live for as long as
    // the game may ask for the frame. End therefore drops the game and leaves the loop alone.
    eng::HeadlessLoop* loop = m_loop.get();
    if (!m_game->Start(
            m_options.seed, true, m_options.settle, kDesignWidth, kDesignHeight, m_options.contentDir,
            m_options.writableDir, [loop] { return loop->GetFrame(); }, error))
        return false;
    m_game->SetObserver(&OnFightEvent);
    m_loop->RunSeconds(3.1); // the splash creates the client after 3 s
    if (!GetClientGlobal())
    {
        error = "the client was not created";
        return false;
    }
    Step(2);
    // A negative option means the progress is worked out from the fight. The value used is kept,
    // as the summary and the recording both state it.
    m_progress =
        m_options.progress >= 0 ? m_options.progress : CReplayGame::ProgressBefore(m_options.fightId);
    sReplayInput open;
    open.type = sReplayInput::eType::Fight;
    open.fight = m_options.fightId;
    open.progress = m_progress;
    Send(open);
    // Only an input that opens from here on may end the wait below.
    g_tally.inputOpen = false;
    // The guide of a level may play its first moves, and even win it.
    m_started = WaitForInput(60 * 30);
    // The wait allows 1800 passes, 30 seconds at 60 frames a second. A fight that is already over
    // is no failure: the guide may have finished it, and End still reports its result.
    if (m_started == eWait::Stalled || !Unit())
    {
        error = "the fight did not open";
        for (const std::string& report : eng::ErrorReport::Recent())
            error += "; " + report;
        return false;
    }
    // Done after the fight has opened, so that a host set during the opening is the one wrapped.
    g_reshuffles.Install();
    return true;
}

// Returns true while waiting can go on: there is no offer, the window is still settling, or a tap
// has just been sent. False means the offer cannot be closed, and WaitForInput reports a stall.
bool CLevelSession::DeclineRevive()
{
    CUIBase* revive = ShownWindow("UI_Fight_Revive");
    if (!revive) // a Fuben stage's offer to buy the last hit is declined the same way
        revive = ShownWindow("UI_Fight_FubenLast");
    if (!revive)
    {
        m_reviveSeen = 0;
        return true;
    }
    const uint64_t now = m_loop->GetFrame();
    // Zero stands for "no offer on screen", so the first frame that shows one starts the clock.
    if (m_reviveSeen == 0)
        m_reviveSeen = now;
    if (now - m_reviveSeen <
        static_cast<uint64_t>(kReviveSettleFrames) * static_cast<uint64_t>(m_reviveTaps + 1))
        return true;
    eng::Widget* cancel = revive->GetNode("Bt_Cancel");
    if (!cancel || !cancel->IsVisibleInTree() || m_reviveTaps >= kReviveTaps)
        return false;
    ++m_reviveTaps;
    const eng::Rect box = cancel->GetWorldBoundingBox();
    Tap({box.MidX(), box.MidY()});
    return true;
}

// Returns true while a guide step is in charge, even when it only waits for the step to settle,
// and the caller must then leave the board alone. False means that no step is shown or that its
// tries are used up. The first row whose window is on screen is the current step.
bool CLevelSession::FollowGuide()
{
    IClientGlobal* client = GetClientGlobal();
    IGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    INewGuidLoad* guides = tables ? tables->GetNewGuidLoader() : nullptr;
    if (!guides)
        return false;
    std::vector<int> ids;
    guides->GetAllGuidLoader(ids);
    const sNewGuidCinfig* step = nullptr;
    for (int id : ids)
    {
        const sNewGuidCinfig* row = guides->GetNewGuidData(id);
        if (row && ShownWindow(row->JsonName.c_str()))
        {
            step = row;
            break;
        }
    }
    if (!step)
        return false;
    const uint64_t now = m_loop->GetFrame();
    // A new step gets its own settle time and its own tries.
    if (step->id != m_guideId)
    {
        m_guideId = step->id;
        m_guideSeen = now;
        m_guideTries = 0;
    }
    if (now - m_guideSeen <
        static_cast<uint64_t>(kGuideSettleFrames) * static_cast<uint64_t>(m_guideTries + 1))
        return true;
    if (m_guideTries >= kGuideTries)
        return false;
    ++m_guideTries;
    CCoordTransform* transform = CCoordTransform::getInstance();
    const std::vector<sCoord> cells = CUI_NewGuid_Base::ParseCells(step->Parm1);
    // Type 3 swaps the first two cells, type 4 taps the first cell, and type 1 taps the node named
    // by Parm2 in the window named by Parm1. The rest, including a swap or cell tap that lacks its
    // cells, gets a tap in the middle.
    if (step->type == 3 && cells.size() >= 2 && transform)
    {
        // The guided swap is a move of the player's too: it is reported like the bot's.
        const bool open = g_tally.inputOpen;
        // The counts start afresh for this move, but whether the input is open is a fact about the
        // board and is carried over.
        g_tally = sTally();
        g_tally.inputOpen = open;
        m_guided = sGuidedMove();
        m_guided.pending = true;
        m_guided.swap = {cells[0], cells[1], true};
        // Both snapshots are taken before the drag, because a settled board can resolve the whole
        // move while the drag is being sent.
        m_guided.specialsBefore = SpecialIds();
        m_guided.reshufflesBefore = g_reshuffles.GetPlanted();
        Drag(transform->CoordToScreen(cells[0]), transform->CoordToScreen(cells[1]));
    }
    else if (step->type == 4 && !cells.empty() && transform)
        Tap(transform->CoordToScreen(cells[0]));
    else if (step->type == 1)
    {
        CUIBase* window = ShownWindow(step->Parm1.c_str());
        eng::Widget* target = window ? window->GetNode(step->Parm2) : nullptr;
        if (!target || !target->IsVisibleInTree())
            return true; // its window is not up yet
        const eng::Rect box = target->GetWorldBoundingBox();
        Tap({box.MidX(), box.MidY()});
    }
    else
        Tap({kMiddleX, kMiddleY});
    return true;
}

// The order of the checks matters. The guide comes first because the input can be open while a
// step still wants its own move, and a bot move would then cut across it. Open input is tested
// before the end of the fight, and a revive is declined only when neither holds. maxFrames counts
// passes, not frames: a guided drag can run frames of its own.
CLevelSession::eWait CLevelSession::WaitForInput(int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        if (FollowGuide())
        {
            Step(1);
            continue;
        }
        CFightUnit* unit = Unit();
        // A Fuben stage shows readiness by its input plugin alone, so tapOpen is accepted for
        // class 3 only, and no longer once its time is up.
        if (unit && (g_tally.inputOpen || (g_tally.tapOpen && !g_timeUp && FightClassOf(unit) == 3)))
        {
            FinishGuidedMove();
            return eWait::Input;
        }
        if (unit && (unit->IsFightOver() || ModeDecided()))
        {
            FinishGuidedMove();
            // Decided by the last move: the ending may have spent the steps left already.
            m_stepsAtEnd = g_stepsAtInputEnd >= 0 ? g_stepsAtInputEnd : Prop(PROP_STEPS_USED);
            return eWait::Over;
        }
        // A lost level offers a revive; the bot declines it.
        if (!DeclineRevive())
            return eWait::Stalled;
        Step(1);
    }
    return eWait::Stalled;
}

// Turns the guided swap into a report once the wait has ended, when the counts are complete. It
// does nothing if no swap is pending. The move number is left for PrintGuidedMoves.
void CLevelSession::FinishGuidedMove()
{
    if (!m_guided.pending)
        return;
    m_guided.pending = false;
    sMoveReport report;
    report.swap = m_guided.swap;
    report.eliminations = g_tally.eliminationRuns > 0 ? g_tally.eliminationRuns - 1 : 0;
    report.specialsMade = g_tally.specialsMade;
    report.combinations = g_tally.combinations;
    report.reshuffles = g_reshuffles.GetPlanted() - m_guided.reshufflesBefore;
    report.specialsFired = SpecialsGone(m_guided.specialsBefore, SpecialIds());
    report.cleared = g_tally.cleared;
    report.score = Prop(PROP_FIGHT_SCORE);
    report.stepsUsed = Prop(PROP_STEPS_USED);
    m_guidedMoves.push_back(report);
}

// Numbers the moves even when quiet, so guided swaps count in m_moves and towards the move limit
// either way. Move prints its own report first, since these swaps followed it.
void CLevelSession::PrintGuidedMoves(std::FILE* out)
{
    for (sMoveReport& report : m_guidedMoves)
    {
        report.move = ++m_moves;
        if (!m_options.quiet)
            PrintMove(out, report, true);
    }
    m_guidedMoves.clear();
}

// Has to run before the outcome is read. The wait ends after 3600 passes even if no result window
// appears, and 30 more frames follow.
void CLevelSession::PlayOutEnding()
{
    // The steps left go off as specials, then a result window shows.
    for (int frame = 0; frame < 60 * 60; ++frame)
    {
        if (ShownWindow("UI_Fight_PassLevel") || ShownWindow("UI_Fight_Fail"))
            break;
        Step(1);
    }
    Step(30);
}

// Returns the process's exit code: the one Begin set if the fight did not start, otherwise that of
// RunFuben or End.
int CLevelSession::Run(std::FILE* out)
{
    int code = 0;
    if (!Begin(out, code))
        return code;
    if (m_fightClass == 3)
        return RunFuben(out, BotSeed());
    while (Move(out))
    {
    }
    return End(out);
}

// A negative option means the bot follows the seed of the fight, so one seed fixes both.
long long CLevelSession::BotSeed() const
{
    return m_options.botSeed >= 0 ? m_options.botSeed : m_options.seed;
}

// The code is 1 from the start and becomes 0 only after all checks, so the failing paths need not
// set it. They print a "not started" line and leave no game behind.
bool CLevelSession::Begin(std::FILE* out, int& code)
{
    code = 1;
    if (!m_options.recordPath.empty() && !m_options.writableDir.empty())
    {
        std::fprintf(out, "{\"result\":\"not started\",\"fight\":%d,\"error\":%s}\n", m_options.fightId,
                     JsonText("a recording starts from a first start: drop --writable").c_str());
        return false;
    }
    std::string error;
    if (!StartFight(error))
    {
        std::fprintf(out, "{\"result\":\"not started\",\"fight\":%d,\"error\":%s}\n", m_options.fightId,
                     JsonText(error).c_str());
        m_game.reset();
        return false;
    }
    m_fightClass = FightClassOf(Unit());
    if (m_fightClass == 3 && !m_options.recordPath.empty())
    {
        std::fprintf(out, "{\"result\":\"not started\",\"fight\":%d,\"error\":%s}\n", m_options.fightId,
                     JsonText("a Fuben stage plays at the pace of its animations, which replays do not keep").c_str());
        g_reshuffles.Uninstall();
        m_game.reset();
        return false;
    }
    code = 0;
    // Move goes on from the state the opening ended in. A level won by its guide starts out as
    // Over, so no move is made and End reports it.
    m_state = m_started;
    if (m_fightClass != 3)
        PrintGuidedMoves(out);
    return true;
}

// Plays one move and returns whether another may follow. A negative maxMoves sets no limit, while
// 0 plays none. When it returns false, m_state or m_result tells End why.
bool CLevelSession::Move(std::FILE* out)
{
    if (m_state != eWait::Input || (m_options.maxMoves >= 0 && m_moves >= m_options.maxMoves))
        return false;
    CFightUnit* unit = Unit();
    if (!unit)
        return false;
    g_reshuffles.Install(); // in case someone installed a host of their own meanwhile
    const auto rollout = [this](const sBotMove& first, long long seed) { return Rollout(first, seed); };
    // A PK battle has its own bot, even when rollouts are asked for. Otherwise the search is used
    // if rollouts are set. Its trial games run in forked copies, so the board the move is then
    // played on is unchanged.
    sBotMove move = m_fightClass == 2         ? m_pkBot.Choose(unit)
                    : m_options.rollouts > 0 ? m_search.Choose(CLevelBot::Look(unit), rollout)
                                             : m_bot.Choose(CLevelBot::Look(unit));
    if (!move.valid)
    {
        // The reshuffle could not plant a move (a planted reshuffle always leaves one).
        m_result = "no move";
        return false;
    }
    // These three are read before the drag, as the move may be finished by the time Drag returns.
    const std::vector<int> specialsBefore = SpecialIds();
    const int reshufflesBefore = g_reshuffles.GetPlanted();
    const int stepsBefore = Prop(PROP_STEPS_USED);
    g_tally = sTally();
    // The reset has just cleared the flag although the input is open. It must be true here, or the
    // loop that waits for the swap to close the input would end at once.
    g_tally.inputOpen = true;
    CCoordTransform* transform = CCoordTransform::getInstance();
    Drag(transform->CoordToScreen(move.from), transform->CoordToScreen(move.to));
    ++m_moves;
    // An accepted swap closes the input once its pieces have moved; the move is over when
    // the input opens again, or the level has ended.
    for (int frame = 0; frame < 120 && g_tally.inputOpen && g_tally.inputCloses == 0; ++frame)
        Step(1);
    // Safe to ask only after the loop above: while the swap still animates the flag is true, and
    // this would take it for the next opening. A swap the board refuses never closes the input, so
    // that loop ends after 120 frames and this returns Input straight away.
    m_state = WaitForInput(60 * 120);
    const int stepsAfter = Prop(PROP_STEPS_USED);
    // Counts moves in a row that used no step. Going from 5 steps to 5 adds one, going from 5 to 6
    // sets it back to 0, and at three the session is declared stalled.
    m_wasted = stepsAfter > stepsBefore ? 0 : m_wasted + 1;
    sMoveReport report;
    report.move = m_moves;
    report.swap = move;
    report.eliminations = g_tally.eliminationRuns > 0 ? g_tally.eliminationRuns - 1 : 0;
    report.specialsMade = g_tally.specialsMade;
    report.combinations = g_tally.combinations;
    report.reshuffles = g_reshuffles.GetPlanted() - reshufflesBefore;
    report.specialsFired = SpecialsGone(specialsBefore, SpecialIds());
    report.cleared = g_tally.cleared;
    // A PK battle keeps the player's score in its own part, not in the fight score property.
    IPkPart* pk = m_fightClass == 2 ? PkPart() : nullptr;
    report.score = pk ? pk->GetPlayerScore() : Prop(PROP_FIGHT_SCORE);
    report.stepsUsed = stepsAfter;
    if (m_fightClass == 2)
        m_wasted = 0; // a PK battle counts rounds, not steps
    if (!m_options.quiet)
    {
        PrintMove(out, report);
        if (m_options.ascii)
            std::fprintf(out, "%s", DrawBoard().c_str());
    }
    PrintGuidedMoves(out);
    if (m_state == eWait::Input && m_wasted >= 3)
        m_state = eWait::Stalled;
    return m_state == eWait::Input;
}

// Finds the outcome, prints the summary and writes the recording while the game is still up, since
// all three read from it, and only then takes it down. The exit code tells whether the recording
// was written: a lost or stalled level still returns 0.
int CLevelSession::End(std::FILE* out)
{
    // Stands when the fight is neither over nor stalled, as with the "no move" set by Move.
    const char* result = m_result;
    if (m_state == eWait::Over && m_fightClass == 2)
    {
        Step(30); // the won window pays the stake's reward
        result = ShownWindow("UI_Fight_PkWin") ? "won" : "lost";
    }
    else if (m_state == eWait::Over)
    {
        PlayOutEnding();
        auto* level = dynamic_cast<CFightUnit_Level*>(Unit());
        result = level && level->IsSuccessShown() ? "won" : "lost";
    }
    else if (m_state == eWait::Stalled)
        result = "stalled";
    PrintSummary(out, result);
    const bool recorded = WriteRecording(out);
    g_reshuffles.Uninstall();
    m_game.reset();
    return recorded ? 0 : 1;
}

// With no path there is nothing to write, which counts as success. It must run before m_game is
// reset, because the events and the end state come from the live game.
bool CLevelSession::WriteRecording(std::FILE* out)
{
    if (m_options.recordPath.empty())
        return true;
    m_replay.build = BuildVersion();
    // An empty option means the default folder, so the hash is taken of that.
    const std::string content =
        m_options.contentDir.empty() ? std::string(SN_DEFAULT_CONTENT_DIR) : m_options.contentDir;
    m_replay.contentHash = ContentHash(content);
    m_replay.seed = m_options.seed;
    m_replay.fight = m_options.fightId;
    m_replay.progress = m_progress;
    m_replay.instant = true;
    m_replay.settle = eng::Settle::IsOn();
    m_replay.designWidth = kDesignWidth;
    m_replay.designHeight = kDesignHeight;
    m_replay.bot = BotName();
    m_replay.botSeed = BotSeed();
    m_replay.frames = m_loop->GetFrame();
    m_replay.events = m_game->GetEvents();
    m_replay.end = CReplayGame::CaptureEnd();
    std::string error;
    if (!WriteReplayFile(m_options.recordPath, m_replay, error))
    {
        std::fprintf(out, "{\"error\":%s}\n", JsonText(error).c_str());
        return false;
    }
    return true;
}

// The first elimination is the move's own and only those after it are cascades. Four launches of
// the plugin make 3 eliminations and print as 2 cascades. Both steps stop at 0, so a refused swap
// prints 0.
void CLevelSession::PrintMove(std::FILE* out, const sMoveReport& r, bool guided)
{
    std::fprintf(out,
                 "{\"move\":%d,\"swap\":[[%d,%d],[%d,%d]],\"cascades\":%d,\"specials_made\":%d,"
                 "\"specials_fired\":%d,\"combinations\":%d,\"reshuffles\":%d,\"cleared\":{",
                 r.move, r.swap.from.x, r.swap.from.y, r.swap.to.x, r.swap.to.y,
                 r.eliminations > 0 ? r.eliminations - 1 : 0, r.specialsMade, r.specialsFired, r.combinations,
                 r.reshuffles);
    bool first = true;
    for (const auto& entry : r.cleared)
    {
        std::fprintf(out, "%s\"%s\":%d", first ? "" : ",", entry.first.c_str(), entry.second);
        first = false;
    }
    std::fprintf(out, "},\"score\":%d,\"steps_used\":%d%s}\n", r.score, r.stepsUsed, guided ? ",\"guided\":true" : "");
}

void CLevelSession::PrintSummary(std::FILE* out, const char* result)
{
    // A PK battle has scores and rounds in place of stars, goals and steps, so it prints a line of
    // its own shape and leaves.
    if (m_fightClass == 2)
    {
        IPkPart* pk = PkPart();
        std::fprintf(out,
                     "{\"result\":\"%s\",\"fight\":%d,\"mode\":\"pk\",\"stake\":%d,\"seed\":%lld,\"bot\":\"%s\","
                     "\"bot_seed\":%lld,\"score\":%d,\"enemy_score\":%d,\"target\":%d,\"rounds_left\":%d,"
                     "\"moves\":%d,\"specials_made\":%d,\"combinations\":%d}\n",
                     result, m_options.fightId, Prop(PROP_PK_STAKE), m_options.seed, CLevelBot::KindName(m_options.bot),
                     BotSeed(), pk ? pk->GetPlayerScore() : 0,
                     pk ? pk->GetEnemyScore() : 0, pk ? pk->GetTargetScore() : 0, pk ? pk->GetRoundCount() : 0,
                     m_moves, g_specialsMade, g_combinations);
        return;
    }
    const bool won = std::strcmp(result, "won") == 0;
    // The highest threshold reached decides, and thresholds of 0 or less are skipped. With
    // thresholds of 1000, 2000 and 3000, a won level at 2500 gets 2 stars.
    int stars = 0;
    const int score = Prop(PROP_FIGHT_SCORE);
    const int limit = Prop(PROP_STEPS_LIMIT);
    CFightUnit* unit = Unit();
    // A lost level earns no stars, whatever its score.
    if (sFightData* data = won && unit ? unit->GetFightData() : nullptr)
        for (int k = 0; k < 3; ++k)
            if (data->starScore[k] > 0 && score >= data->starScore[k])
                stars = k + 1;
    std::string goals;
    if (unit)
    {
        std::vector<CFightCondition*> conditions;
        unit->GetFightCondition(conditions);
        for (CFightCondition* c : conditions)
        {
            if (!c)
                continue;
            // Room for the longest entry: 38 fixed characters, comma included, and four integers
            // of up to 11 characters make 82, plus the terminator. "done" is capped at the target.
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "%s{\"class\":%d,\"value\":%d,\"target\":%d,\"done\":%d}",
                          goals.empty() ? "" : ",", c->GetClass(), c->GetValue(), c->GetTargetNum(),
                          c->GetCurNum() < c->GetTargetNum() ? c->GetCurNum() : c->GetTargetNum());
            goals += buffer;
        }
    }
    // A reshuffle that cannot plant a move ends the level without one.
    const int planted = g_reshuffles.GetPlanted();
    // With two planted reshuffles and a "no move" ending, this gives 3 reshuffles and 2 planted.
    const int reshuffles = planted + (std::strcmp(result, "no move") == 0 ? 1 : 0);
    // moves_left is counted from the steps used when the last input ended. With a limit of 20 and
    // 14 used by then it is 6, even if the ending has since raised the property to 20. It is 0
    // unless the level was won.
    std::fprintf(
        out,
        "{\"result\":\"%s\",\"fight\":%d,\"seed\":%lld,\"bot\":\"%s\",\"bot_seed\":%lld,\"progress\":%d,"
        "\"score\":%d,\"stars\":%d,\"steps_used\":%d,\"steps_limit\":%d,\"moves\":%d,\"moves_left\":%d,"
        "\"reshuffles\":%d,\"planted\":%d,\"specials_made\":%d,\"combinations\":%d,\"goals\":[%s]}\n",
        result, m_options.fightId, m_options.seed, BotName(),
        BotSeed(), m_progress, score, stars,
        Prop(PROP_STEPS_USED), limit, m_moves, won && limit > m_stepsAtEnd ? limit - m_stepsAtEnd : 0,
        reshuffles, planted, g_specialsMade, g_combinations, goals.c_str());
}

std::string CLevelSession::DrawBoard()
{
    std::string out;
    for (const std::string& row : CReplayGame::BoardRows())
        out += row + '\n';
    return out;
}

// Plays a class 3 stage from the state StartFight left: wait a moment, choose a tap, send it, wait
// for the input to return. It does the work of End too, so Run returns its result directly.
int CLevelSession::RunFuben(std::FILE* out, long long botSeed)
{
    CFubenBot bot(m_options.bot, botSeed);
    // The stage is played against its clock, so at the pace of its animations.
    eng::ContentMode::SetInstant(false);
    eng::Settle::SetOn(false);
    // Taken before the first tap, so the difference at the end is what the stage paid.
    const std::map<int, int> bagBefore = BagGoods();
    std::set<int> giftsSeen;
    // Indexed by reward level, clamped to 0 to 3. Entry 0 takes lower levels and is not printed.
    // Since giftsSeen remembers piece ids, a gift that stays on the board over several taps is
    // counted once.
    int giftLevels[4] = {0, 0, 0, 0};
    int topCombo = 0, cleared = 0, bombs = 0;
    const char* result = "stopped";
    eWait state = m_started;
    while (state == eWait::Input && (m_options.maxMoves < 0 || m_moves < m_options.maxMoves))
    {
        Step(kTapReactionFrames);
        // The 18 frames just run may have closed the input or used up the time, so the state is
        // tested again before a tap is chosen.
        if (g_timeUp || !g_tally.tapOpen || !Unit())
        {
            state = WaitForInput(60 * 120);
            continue;
        }
        const sFubenTap tap = bot.Choose();
        if (!tap.valid)
        {
            result = "no move"; // the fill repairs a board without a group, so never expected
            break;
        }
        g_tally = sTally();
        // Put back after the reset because the input is up, and the loop after the tap waits for
        // it to go.
        g_tally.tapOpen = true;
        // The input can end and launch again inside one frame, leaving tapOpen true on both sides.
        // A changed launch count shows that the tap was taken all the same.
        const int launches = g_inputLaunches;
        Tap(CCoordTransform::getInstance()->CoordToScreen(tap.cell));
        ++m_moves;
        bombs += tap.bomb ? 1 : 0;
        for (int frame = 0; frame < 120 && g_tally.tapOpen && g_inputLaunches == launches && !g_timeUp; ++frame)
            Step(1);
        // Read before the long wait, so pieces cleared during that wait are not credited to this
        // tap.
        const int eliminated = g_tally.eliminated;
        state = WaitForInput(60 * 120);
        cleared += eliminated;
        const int combo = Prop(PROP_FUBEN_COMBO);
        topCombo = std::max(topCombo, combo);
        if (CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr"))
        {
            std::vector<int> ids;
            pieces->GetAllNode(ids);
            for (int id : ids)
                if (auto* gift = dynamic_cast<CGiftElement*>(pieces->GetNode(id)); gift && giftsSeen.insert(id).second)
                    ++giftLevels[std::clamp(gift->GetRewardLevel(), 0, 3)];
        }
        if (!m_options.quiet)
        {
            std::fprintf(out,
                         "{\"tap\":%d,\"cell\":[%d,%d],\"bomb\":%s,\"group\":%d,\"cleared\":%d,\"combo\":%d,"
                         "\"second\":%.2f}\n",
                         m_moves, tap.cell.x, tap.cell.y, tap.bomb ? "true" : "false", tap.pieces, eliminated, combo,
                         static_cast<double>(m_loop->GetFrame()) / 60.0);
            if (m_options.ascii)
                std::fprintf(out, "%s", DrawBoard().c_str());
        }
    }
    if (state == eWait::Over)
    {
        Step(60); // the result window pays what was collected
        result = ShownWindow("UI_Fight_FubenEnd") ? "won" : "lost";
    }
    else if (state == eWait::Stalled)
        result = "stalled";
    std::string pays;
    for (const auto& [goods, count] : BagGoods())
    {
        const auto before = bagBefore.find(goods);
        // Goods that were not in the bag before count from 0: 5 before and 8 now gives 3, and a
        // new item with 2 gives 2. Unchanged goods are left out.
        const int gain = count - (before == bagBefore.end() ? 0 : before->second);
        if (gain != 0)
            pays += (pays.empty() ? "\"" : ",\"") + std::to_string(goods) + "\":" + std::to_string(gain);
    }
    std::fprintf(out,
                 "{\"result\":\"%s\",\"fight\":%d,\"mode\":\"fuben\",\"seed\":%lld,\"bot\":\"%s\","
                 "\"bot_seed\":%lld,\"taps\":%d,\"bombs\":%d,\"cleared\":%d,\"top_combo\":%d,"
                 "\"gifts_made\":[%d,%d,%d],\"gifts_opened\":%d,\"pays\":{%s}}\n",
                 result, m_options.fightId, m_options.seed, CLevelBot::KindName(m_options.bot), botSeed, m_moves,
                 bombs, cleared, topCombo, giftLevels[1], giftLevels[2], giftLevels[3], g_giftsOpened, pays.c_str());
    // Begin turns down a recording for this class, so on the way through Run the path is empty and
    // this returns true at once.
    const bool recorded = WriteRecording(out);
    g_reshuffles.Uninstall();
    m_game.reset();
    return recorded ? 0 : 1;
}

const char* CLevelSession::BotName() const
{
    return m_options.rollouts > 0 && m_fightClass == 1 ? "mcts" : CLevelBot::KindName(m_options.bot);
}

// Values a candidate move by forking the process: the child owns a full copy of the game, plays it
// on and sends one double back through a pipe. The parent waits for it, so trial games run one
// after another. A failed pipe, fork or read gives 0, the lowest value a playout returns.
double CLevelSession::Rollout(const sBotMove& first, long long seed)
{
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    // Empties the output buffers first, or the child would inherit a copy of pending text that it
    // could write a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return 0;
    }
    if (pid == 0)
    {
        // The copy plays on and goes without running a destructor: the temporary folder and
        // everything else stay the parent's.
        close(fds[0]);
        // The child inherits the random state of the real fight. Without a new seed the trial
        // games would all draw the same numbers, the very ones the fight itself is about to use.
        eng::GlobalRandom().Seed(seed);
        const double value = PlayOut(first, seed);
        const ssize_t written = write(fds[1], &value, sizeof value);
        _exit(written == static_cast<ssize_t>(sizeof value) ? 0 : 1);
    }
    // The parent must close its writing end before reading. While it is open, a child that dies
    // without writing would leave the read blocked forever instead of ending it.
    close(fds[1]);
    double value = 0;
    if (read(fds[0], &value, sizeof value) != static_cast<ssize_t>(sizeof value))
        value = 0;
    close(fds[0]);
    // Collects the finished child, which would otherwise stay behind as a zombie for every trial
    // game.
    waitpid(pid, nullptr, 0);
    return value;
}

// Plays the given move, then lets a greedy bot choose the rest, and scores where that leads. It
// changes the running game for good, so it belongs in the forked child only. A win is worth 1.0 to
// 1.2 and other endings at most 0.5, so a win always ranks higher.
double CLevelSession::PlayOut(const sBotMove& first, long long seed)
{
    CLevelBot bot(CLevelBot::eKind::Greedy, seed);
    sBotMove move = first;
    eWait state = eWait::Input;
    for (int moves = 0; state == eWait::Input && move.valid && moves < kRolloutMoves; ++moves)
    {
        // Only the two fields the waiting loop reads are set. The counts are left to grow, as
        // nothing here reports them.
        g_tally.inputOpen = true;
        g_tally.inputCloses = 0;
        CCoordTransform* transform = CCoordTransform::getInstance();
        Drag(transform->CoordToScreen(move.from), transform->CoordToScreen(move.to));
        for (int frame = 0; frame < 120 && g_tally.inputOpen && g_tally.inputCloses == 0; ++frame)
            Step(1);
        state = WaitForInput(60 * 120);
        if (state == eWait::Input && Unit())
            move = bot.Choose(CLevelBot::Look(Unit()));
    }
    double done = 0;
    int goals = 0;
    double threeStars = 0;
    if (CFightUnit* unit = Unit())
    {
        std::vector<CFightCondition*> conditions;
        unit->GetFightCondition(conditions);
        for (CFightCondition* c : conditions)
            if (c && c->GetTargetNum() > 0)
            {
                // Capped at 1 so that overshooting one goal cannot make up for another. Goals at
                // 10 of 20 and 30 of 30 add 0.5 and 1.0.
                done += std::min(1.0, static_cast<double>(c->GetCurNum()) / c->GetTargetNum());
                ++goals;
            }
        if (const sFightData* data = unit->GetFightData())
            threeStars = data->starScore[2];
    }
    if (state == eWait::Over)
    {
        PlayOutEnding();
        auto* level = dynamic_cast<CFightUnit_Level*>(Unit());
        // The score adds up to 0.2 on top of the win, measured against the three-star threshold:
        // 1500 of 3000 gives 1.1. Without a threshold a win is worth exactly 1.0.
        if (level && level->IsSuccessShown())
            return 1.0 + 0.2 * (threeStars > 0 ? std::min(1.0, Prop(PROP_FIGHT_SCORE) / threeStars) : 0.0);
    }
    // Half the average progress: 1.5 over 2 goals gives 0.375. A level without countable goals
    // gives 0.
    return goals > 0 ? 0.5 * done / goals : 0.0;
}
