// The combinations of COperation_GameSwap: two specials (or a colour bomb and any piece)
// swapped together. The rules core decides; the managers follow its events here.
#include "rules/COperation_GameSwap.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "core/CTySerial.h"
#include "core/EventDefine.h"
#include "engine/base/Rand48.h"
#include "rules/CBuff.h"
#include "rules/CCombineEffects.h"
#include "rules/CInputPlugin_Swap.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/SwapRules.h"

#include <vector>

namespace
{

using rules::core::CRulesEvents;
using rules::core::eRulesEvent;
using rules::core::sBoardState;

// Null unless the move belongs to an input plugin that is a CInputPlugin_Swap. The callers then
// leave out their SetIsTips calls and go on as usual.
CInputPlugin_Swap* SwapInput(CPluginBase* plugin)
{
    return plugin && plugin->eGetType() == ePlugin_Input ? dynamic_cast<CInputPlugin_Swap*>(plugin) : nullptr;
}

// One move's events: a fixed room, kept between moves.
CRulesEvents& CombinationEvents()
{
    static CRulesEvents events;
    return events;
}

// The look of the colour bomb's combinations: its effect type for the core's combination.
int LookType(int combination, int partnerKind)
{
    switch (combination)
    {
    case rules::core::eCombination_ColourRowColumn:
        return partnerKind == eElementBuffType_Heng ? 2 : 3;
    case rules::core::eCombination_ColourBomb:
        return 5;
    case rules::core::eCombination_AllBoard:
        return 4;
    case rules::core::eCombination_ColourPlain:
        return 1;
    default:
        return 0;
    }
}

// The managers follow what the combination did, up to the exchange of the pair (which waits
// until the look has started): the pieces its look reaches, in order, and whether the pair
// trades places go to the caller.
void ApplyCombination(const CRulesEvents& events, const sBoardState& state, CElementMgr* mgr, int bombCell,
                      std::vector<CPengSpecilDanseEffect::sTurn>& turns, bool& exchange)
{
    for (const rules::core::sRulesEvent& e : events)
    {
        const sCoord cell = state.Coord(e.cell);
        CElement* piece = mgr->GetNode(cell);
        switch (e.type)
        {
        case eRulesEvent::SpecialSpent:
            if (CBuff* buff = piece ? piece->GetBuff(e.kind) : nullptr)
            {
                const bool ready = e.value != 0;
                buff->CancelTips(ready);
                buff->SetIsUsed(!ready);
            }
            break;
        case eRulesEvent::SpecialAdded:
            if (e.param != 0)
                turns.push_back({e.id, e.kind});
            else if (piece)
                piece->AddBuff(e.kind, 1);
            break;
        case eRulesEvent::SpecialsCleared:
            if (piece)
                for (int kind = eElementBuffType_None; kind <= eElementBuffType_SpeiclDanSe; ++kind)
                    piece->RemoveBuff(kind);
            break;
        case eRulesEvent::Combined:
        {
            int data[4] = {e.kind, 0, cell.x, cell.y};
            rules::FireFightEvent(EVENT_FIGHT_COMBO_ACTIVE, 0, data, static_cast<int>(sizeof data));
            rules::FireFightEvent(EVENT_FIGHT_INPUT_CLOSE, 0, nullptr, 0);
            break;
        }
        case eRulesEvent::Hit:
        case eRulesEvent::IceHit:
        case eRulesEvent::LockOpened:
            if (piece)
            {
                sElementDeadReasion reason = e.reason;
                piece->ExCutHp(1, &reason);
            }
            // A plain partner's look reaches every piece the combination hit but the bomb.
            if (e.reason.kind == eElementDead_Combination && e.reason.param == rules::core::eCombination_ColourPlain &&
                e.cell != bombCell)
                turns.push_back({e.id, 0});
            break;
        case eRulesEvent::Swapped:
            exchange = true;
            break;
        default:
            break;
        }
    }
}

} // namespace

bool COperation_GameSwap::IsSpecilElemCrash(sCoord cell)
{
    CElement* selected = GetSelected();
    const sBoardState& state = rules::core::FightBoard();
    const int from = selected ? state.IndexOrNone(selected->GetCoord()) : rules::core::kNoCell;
    const int to = state.IndexOrNone(cell);
    return from != rules::core::kNoCell && to != rules::core::kNoCell &&
           rules::core::IsCombinationPair(state, from, to);
}

bool COperation_GameSwap::ExSpecilElemCrash(sCoord cell)
{
    if (m_bBusy)
        return false;
    CElementMgr* mgr = rules::PieceMgr();
    CElement* moved = GetSelected();
    CElement* target = mgr ? mgr->GetNode(cell) : nullptr;
    if (!moved || !target)
        return false;
    m_bBusy = true;
    ReleaseEffect();
    sBoardState& state = rules::core::FightBoard();
    const int from = state.IndexOrNone(moved->GetCoord());
    const int to = state.IndexOrNone(cell);
    const bool movedIsBomb = rules::core::CombineKindOf(state.Piece(from)) == eElementBuffType_SpeiclDanSe;
    const int partnerKind = rules::core::CombineKindOf(state.Piece(movedIsBomb ? to : from));
    CRulesEvents& events = CombinationEvents();
    events.Clear();
    m_nCombineKind = rules::core::Combine(state, from, to, eng::GlobalRandom(), events);

    std::vector<CPengSpecilDanseEffect::sTurn> turns;
    bool exchange = false;
    ApplyCombination(events, state, mgr, movedIsBomb ? from : to, turns, exchange);
    if (m_nCombineKind == rules::core::eCombination_None)
    {
        // The pair made nothing: spent, traded, no step.
        if (exchange)
            mgr->SwapNode(moved, target);
        rules::core::MarkFightBoardApplied();
        m_bBusy = false;
        return false;
    }
    if (m_nCombineKind < rules::core::eCombination_ColourRowColumn)
    {
        // Nothing to watch: the move ends now, the pair on the cells it had.
        rules::core::MarkFightBoardApplied();
        m_bBusy = false;
        m_nSelectedId = 0;
        OnOperationLegalEnd();
        return true;
    }

    // Two colour bombs: the moved one is the bomb and the target the partner.
    const bool twoBombs = m_nCombineKind == rules::core::eCombination_AllBoard;
    CElement* bomb = movedIsBomb || twoBombs ? moved : target;
    CElement* partner = bomb == moved ? target : moved;
    auto* look = new CPengSpecilDanseEffect();
    look->Create(partner, bomb, LookType(m_nCombineKind, partnerKind));
    // The specials handed out land on the pieces only as the look reaches them.
    bool handsOut = false;
    for (const CPengSpecilDanseEffect::sTurn& turn : turns)
        handsOut = handsOut || turn.buffKind != 0;
    look->SetTurns(std::move(turns));
    m_pEffect = look;
    if (CInputPlugin_Swap* input = SwapInput(m_pPlugin))
        input->SetIsTips(true);
    CTySerial* serial = CTySerial::create();
    serial->PushBack(m_pEffect->GetAction());
    std::weak_ptr<bool> alive = m_pAlive;
    rules::RunAuto(serial,
                   [this, alive](void*)
                   {
                       if (auto flag = alive.lock(); flag && *flag)
                           EndCombination();
                   });
    // The look plays while the pair stands exchanged.
    if (exchange)
        mgr->SwapNode(moved, target);
    if (!handsOut)
        rules::core::MarkFightBoardApplied();
    return true;
}

void COperation_GameSwap::EndCombination()
{
    // The delayed twin of the branch without animation. The step is counted and the run ended only
    // now, after the operation is free again and its effect released.
    m_bBusy = false;
    ReleaseEffect();
    if (CInputPlugin_Swap* input = SwapInput(m_pPlugin))
        input->SetIsTips(false);
    OnOperationLegalEnd();
}
