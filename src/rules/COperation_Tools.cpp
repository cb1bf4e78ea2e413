/*
 * Turns a tap on the board, or for the steps tool the activation itself, into one use of a tool.
 * The touch-driven tools share a path: Active resets the selection, OnTouchBegan checks the tapped
 * piece and stores its cell, and an Ex method asks the rules board for the change before altering
 * the pieces shown. Exchange and buff finish later, in a callback, so they look their pieces up
 * again and hold a shared flag that tells whether the operation still exists. The common ending
 * takes the goods, reports the use and hands the input back to the swap operation.
 */
#include "rules/COperation_Tools.h"

#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/IWayPointLoader.h"
#include "core/CMoveToAction.h"
#include "core/CTyParallel.h"
#include "core/EventDefine.h"
#include "rules/CFightUnit.h"
#include "rules/CInputPlugin.h"
#include "rules/CInputPlugin_Swap.h"
#include "rules/IFightHost.h"
#include "rules/IToolsHost.h"
#include "rules/InputHelpers.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/ToolRules.h"

#include <string>

namespace
{

const char* const kCoverWnd = "UI_Fight_ElementZhedang";

// Pieces that exchange, buff and add effect all refuse. The spoon refuses only balloons, so a
// wooden box can still be hit.
bool IsBlocker(CElement* e)
{
    return e->GetValue() == eElementValue_Balloon || e->GetValue() == eElementValue_WoodenBox;
}

// True at the first kind the piece carries; an empty list gives false.
bool HasAnyBuff(CElement* e, std::initializer_list<int> kinds)
{
    for (int kind : kinds)
        if (e->GetBuff(kind))
            return true;
    return false;
}

sCoord CellOf(const eng::Touch& touch)
{
    return CCoordTransform::getInstance()->ScreenToCoord(touch.location);
}

CElement* PieceAt(sCoord cell)
{
    CElementMgr* mgr = rules::PieceMgr();
    return mgr ? mgr->GetNode(cell) : nullptr;
}

// Cells are held as points, as the touches give them.
eng::Vec2 AsPoint(sCoord cell)
{
    return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
}

// The cast cuts off fractions, which is harmless here because the points come from AsPoint: cell
// (3, 5) is held as (3.0, 5.0) and comes back as (3, 5).
sCoord AsCell(eng::Vec2 point)
{
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

// Active passes true and Shut passes false, so the two must stay paired. When the plugin is not a
// swap input the cast gives null and nothing happens.
void SetSuppressed(COperationBase* operation, bool suppress)
{
    if (auto* swap = dynamic_cast<CInputPlugin_Swap*>(operation->GetPlugin()))
        swap->SetIsTips(suppress);
}

bool TakeGoods(int goodsId)
{
    IToolsHost* host = GetToolsHost();
    return host && host->TakeGoods(goodsId);
}

// Each link of the chain may be absent; the level is then 0 and the report reads "level0".
int LevelOf(COperationBase* operation)
{
    CFightUnit* unit = operation->GetFightUnit();
    sFightData* data = unit ? unit->GetFightData() : nullptr;
    CGameDataCenter* tables = GetGameDataCenter();
    IWayPointLoader* points = tables ? tables->GetWayPointLoader() : nullptr;
    return data && points ? points->GetWayPointIdByFight(data->id) : 0;
}

// The event fires even without a tools host; only the window and the analytics need one.
void Report(COperationBase* operation, const char* action, bool closeCover)
{
    rules::FireFightEvent(EVENT_FIGHT_TOOL_USED, 0, nullptr, 0);
    IToolsHost* host = GetToolsHost();
    if (!host)
        return;
    if (closeCover)
        host->HideWindow(kCoverWnd);
    host->SendOssEvent("LevelToolsUse", action, "level" + std::to_string(LevelOf(operation)));
}

void ReturnToSwap(COperationBase* operation)
{
    if (auto* input = dynamic_cast<CInputPlugin*>(operation->GetPlugin()))
        input->ApplyOperation(eOperation_Game);
}

// The board changed outside a move: the input's run ends so the elimination clears it. No
// step is used.
void EndInput(COperationBase* operation)
{
    // Callers do this last: LaucnEnd hands the result on at once, and the receiver may launch a
    // plugin again before it returns. A plugin that is not working is left alone, so a run is not
    // ended twice.
    CPluginBase* plugin = operation->GetPlugin();
    if (plugin && plugin->IsWorking())
        plugin->LaucnEnd(true);
}

// One tool use's events: a fixed room, kept between uses.
rules::core::CRulesEvents& ToolEvents()
{
    // The reference stays good, but its content lasts only until the next call, so a caller must
    // finish reading its events before another tool use asks for them.
    static rules::core::CRulesEvents events;
    events.Clear();
    return events;
}

// A null piece becomes kNoCell, so the rules functions get a cell value in either case.
int StateCell(const rules::core::sBoardState& state, CElement* piece)
{
    return piece ? state.IndexOrNone(piece->GetCoord()) : rules::core::kNoCell;
}

} // namespace

// ---- spoon

void COperation_ToolsSpone::Active()
{
    m_selected = {};
    m_bBusy = false;
    SetSuppressed(this, true);
    COperationBase::Active();
}

void COperation_ToolsSpone::Shut()
{
    SetSuppressed(this, false);
    COperationBase::Shut();
}

bool COperation_ToolsSpone::OnTouchBegan(const eng::Touch& touch)
{
    if (m_bBusy)
        return false;
    const sCoord cell = CellOf(touch);
    CElement* piece = PieceAt(cell);
    if (!piece)
        return false;
    // A refused piece still claims the touch; only an empty cell returns false.
    if (piece->GetValue() == eElementValue_Balloon)
        return true;
    m_selected = AsPoint(cell);
    ExSpoonTools();
    return true;
}

void COperation_ToolsSpone::ExSpoonTools()
{
    CElement* piece = PieceAt(AsCell(m_selected));
    if (!piece)
        return;
    // Busy is set and cleared within this one call, so it turns away only a touch that arrives
    // from inside the board step.
    m_bBusy = true;
    rules::core::sBoardState& state = rules::core::FightBoard();
    rules::core::CRulesEvents& events = ToolEvents();
    if (rules::core::UseSpoon(state, StateCell(state, piece), events))
    {
        for (const rules::core::sRulesEvent& e : events)
        {
            // The events are read as const, so the reason is copied to a local whose address can
            // be handed over. Each event costs the tapped piece one hit.
            sElementDeadReasion reason = e.reason;
            piece->ExCutHp(1, &reason);
        }
        rules::core::MarkFightBoardApplied();
    }
    // Cleared before the goods are taken, so the early return below leaves the tool ready for
    // another tap.
    m_bBusy = false;
    m_selected = {};
    if (!TakeGoods(kGoodsId))
        return;
    Report(this, "tangguozhadan", true);
    ReturnToSwap(this);
    EndInput(this);
}

// ---- exchange

void COperation_ToolsExchange::Release()
{
    *m_pAlive = false;
    // The flag goes down before the base release, while this object surely still exists. A move
    // that ends later finds it false or gone and does not touch the operation.
    COperationBase::Release();
}

void COperation_ToolsExchange::Active()
{
    ClearSelection();
    m_bBusy = false;
    SetSuppressed(this, true);
    COperationBase::Active();
}

void COperation_ToolsExchange::Shut()
{
    // The ids are not cleared here: a move still running needs them in ExchengeToolsCall to send
    // both displays home. An id of 0 means nothing was selected.
    if (CElementMgr* mgr = rules::PieceMgr())
        for (int id : {m_nFirstId, m_nSecondId})
            if (CElement* e = id ? mgr->GetNode(id) : nullptr)
                rules::PlayPieceMovement(e, "normal");
    SetSuppressed(this, false);
    COperationBase::Shut();
}

void COperation_ToolsExchange::ClearSelection()
{
    m_first = {};
    m_second = {};
    m_hasFirst = false;
    m_hasSecond = false;
    m_nFirstId = 0;
    m_nSecondId = 0;
}

bool COperation_ToolsExchange::OnTouchBegan(const eng::Touch& touch)
{
    if (m_bBusy)
        return false;
    const sCoord cell = CellOf(touch);
    CElement* piece = PieceAt(cell);
    if (!piece)
        return false;
    // A refused tap keeps the first selection, so the player can go on to pick another partner.
    if (!piece->ElementIsMove() || IsBlocker(piece))
        return true;
    if (!m_hasFirst)
    {
        m_first = AsPoint(cell);
        m_hasFirst = true;
        m_nFirstId = piece->GetID();
        rules::PlayPieceMovement(piece, "dianji");
        return true;
    }
    // Compared by id, so tapping the first piece again neither deselects it nor counts as the
    // second choice.
    if (piece->GetID() == m_nFirstId)
        return true;
    m_second = AsPoint(cell);
    m_hasSecond = true;
    m_nSecondId = piece->GetID();
    rules::PlayPieceMovement(piece, "dianji");
    ExExchengeTools();
    return true;
}

void COperation_ToolsExchange::ExExchengeTools()
{
    CElementMgr* mgr = rules::PieceMgr();
    CElement* first = mgr ? mgr->GetNode(m_nFirstId) : nullptr;
    CElement* second = mgr ? mgr->GetNode(m_nSecondId) : nullptr;
    if (!first || !second || first == second)
        return;
    // From here until ExchengeToolsCall new touches are refused, which keeps both ids fixed while
    // the pieces travel.
    m_bBusy = true;
    CTyParallel* moves = CTyParallel::create();
    eng::Node* a = first->GetRootNode();
    eng::Node* b = second->GetRootNode();
    if (a && b)
    {
        // Both displays are raised while they cross the board; ExchengeToolsCall puts them back to
        // 0.
        a->SetLocalZOrder(10);
        b->SetLocalZOrder(10);
        // Where each display stands now, so a piece drawn off its cell still lands on the other.
        const eng::Vec2 at = a->GetPosition();
        // Both moves start together at the same speed: displays 300 points apart take 300 / 1000 =
        // 0.3 seconds.
        moves->PushBack(CMoveToAction::create(a, b->GetPosition(), kMoveSpeed, false));
        moves->PushBack(CMoveToAction::create(b, at, kMoveSpeed, false));
    }
    std::weak_ptr<bool> alive = m_pAlive;
    rules::RunAuto(moves,
                   [this, alive](void*)
                   {
                       if (auto flag = alive.lock(); flag && *flag)
                           ExchengeToolsCall();
                   });
}

// Only the displays have moved so far. The board and the element manager still hold the old cells,
// so giving up here needs no undo beyond redrawing the pieces at their own cells.
void COperation_ToolsExchange::ExchengeToolsCall()
{
    m_bBusy = false;
    CElementMgr* mgr = rules::PieceMgr();
    CElement* first = mgr ? mgr->GetNode(m_nFirstId) : nullptr;
    CElement* second = mgr ? mgr->GetNode(m_nSecondId) : nullptr;
    for (CElement* e : {first, second})
        if (e && e->GetRootNode())
            e->GetRootNode()->SetLocalZOrder(0);
    if (!IsWorking() || !first || !second)
    {
        // Shut meanwhile (the input closed): nothing is swapped and the displays go home.
        for (CElement* e : {first, second})
            if (e)
                e->SysFacadeCrood();
        ClearSelection();
        return;
    }
    rules::core::sBoardState& state = rules::core::FightBoard();
    // The board decides first, and the manager swaps its nodes only on a yes, so the two keep the
    // same layout. mgr cannot be null here, since both pieces came from it.
    if (rules::core::UseExchange(state, StateCell(state, first), StateCell(state, second), ToolEvents()))
    {
        mgr->SwapNode(first, second);
        // Marked as a swap marks its pair; the swap's start below clears every mark again.
        for (CElement* e : {first, second})
            if (auto* piece = dynamic_cast<CEliminateElement*>(e))
                piece->SetOperation(true);
        rules::core::MarkFightBoardApplied();
    }
    else
    {
        // The board refuses the pair now: the displays go home.
        for (CElement* e : {first, second})
            e->SysFacadeCrood();
    }
    for (CElement* e : {first, second})
        rules::PlayPieceMovement(e, "normal");
    // With the ids back at 0, a Shut that follows finds no piece to reset.
    ClearSelection();
    ReturnToSwap(this);
    if (!TakeGoods(kGoodsId))
        return;
    Report(this, "qiangzhijiaohuan", false);
    EndInput(this);
}

// ---- buff

void COperation_ToolsBuff::Release()
{
    *m_pAlive = false;
    COperationBase::Release();
}

void COperation_ToolsBuff::Active()
{
    m_selected = {};
    m_hasSelected = false;
    SetSuppressed(this, true);
    COperationBase::Active();
}

void COperation_ToolsBuff::Shut()
{
    m_hasSelected = false;
    SetSuppressed(this, false);
    COperationBase::Shut();
}

bool COperation_ToolsBuff::OnTouchBegan(const eng::Touch& touch)
{
    const sCoord cell = CellOf(touch);
    CElement* piece = PieceAt(cell);
    if (!piece)
        return false;
    // Only kinds 0 to 7 block this tool. A piece with kind 9 can still be given a buff here, while
    // the add effect tool would refuse it.
    if (IsBlocker(piece) || HasAnyBuff(piece, {0, 1, 2, 3, 4, 5, 6, 7}))
        return true;
    m_selected = AsPoint(cell);
    m_hasSelected = true;
    ExHengzongBuff();
    return true;
}

// The use pauses here: nothing on the board changes and no goods are taken until the host calls
// back with a kind. The callback may come late, hence the weak flag.
void COperation_ToolsBuff::ExHengzongBuff()
{
    CElement* piece = PieceAt(AsCell(m_selected));
    IToolsHost* host = GetToolsHost();
    if (!piece || !host)
        return;
    sToolsBuffMsg msg;
    std::weak_ptr<bool> alive = m_pAlive;
    msg.callback = [this, alive](int kind)
    {
        if (auto flag = alive.lock(); flag && *flag)
            OnBuffCallBack(kind);
    };
    msg.value = piece->GetValue();
    msg.cell = piece->GetCoord();
    host->SendBuffChoice(msg);
}

void COperation_ToolsBuff::OnBuffCallBack(int kind)
{
    // A choice that arrives after the tool was put away, or twice, gives nothing.
    if (!IsWorking() || !m_hasSelected)
        return;
    // Looked up by cell, not by id, so the buff goes to whichever piece stands on the selected
    // cell when the choice arrives.
    CElement* piece = PieceAt(AsCell(m_selected));
    if (!piece)
        return;
    rules::core::sBoardState& state = rules::core::FightBoard();
    if (rules::core::UseToolBuff(state, StateCell(state, piece), kind, ToolEvents()))
    {
        piece->AddBuff(kind, kBuffSource);
        rules::core::MarkFightBoardApplied();
    }
    // Clearing the selection is what makes a second callback for the same choice stop at the check
    // above.
    m_selected = {};
    m_hasSelected = false;
    if (!TakeGoods(kGoodsId))
        return;
    Report(this, "tiandianqianghua", true);
    // Unlike spoon and exchange, the input's run is not ended, so the player goes on with the same
    // move.
    ReturnToSwap(this);
}

// ---- add steps

void COperation_ToolsAddSteps::Active()
{
    COperationBase::Active();
    // The limit is raised, not the count of used steps: a limit of 20 becomes 25.
    if (IFightHost* host = GetFightHost())
        host->AddNumProp(IFightHost::eProp_StepsLimit, kSteps, true);
    ReturnToSwap(this);
    if (!TakeGoods(kGoodsId))
        return;
    rules::FireFightEvent(EVENT_FIGHT_TOOL_USED, 0, nullptr, 0);
}

// ---- add effect

void COperation_ToolsAddEffect::Active()
{
    m_selected = {};
    m_hasSelected = false;
    SetSuppressed(this, true);
    COperationBase::Active();
}

void COperation_ToolsAddEffect::Shut()
{
    SetSuppressed(this, false);
    COperationBase::Shut();
}

bool COperation_ToolsAddEffect::OnTouchBegan(const eng::Touch& touch)
{
    const sCoord cell = CellOf(touch);
    CElement* piece = PieceAt(cell);
    if (!piece)
        return false;
    // Kinds 8 to 11 are refused here, so a piece that already carries one cannot be chosen, but
    // the touch is still claimed.
    if (IsBlocker(piece) || HasAnyBuff(piece, {8, 9, 10, 11}))
        return true;
    m_selected = AsPoint(cell);
    m_hasSelected = true;
    ExAddEffect();
    return true;
}

void COperation_ToolsAddEffect::ExAddEffect()
{
    CElementMgr* mgr = rules::PieceMgr();
    CElement* chosen = PieceAt(AsCell(m_selected));
    if (!mgr || !chosen)
        return;
    rules::core::sBoardState& state = rules::core::FightBoard();
    rules::core::CRulesEvents& events = ToolEvents();
    if (rules::core::UseAddEffect(state, StateCell(state, chosen), events))
    {
        // One tap can change many pieces, so each event names its own by id. An id that finds no
        // eliminable piece is skipped.
        for (const rules::core::sRulesEvent& e : events)
            if (auto* piece = dynamic_cast<CEliminateElement*>(mgr->GetNode(e.id)))
                piece->SetEffectValue(e.value);
        rules::core::MarkFightBoardApplied();
    }
    m_selected = {};
    m_hasSelected = false;
    if (!TakeGoods(kGoodsId))
        return;
    Report(this, "fenshujiacheng", true);
    // The input's run goes on here too, as after a buff.
    ReturnToSwap(this);
}
