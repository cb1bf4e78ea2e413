/*
 * Runs one elimination launch and keeps the element managers in step with what the rules core
 * decides. Eliminate records its decisions in m_events and calls back into ApplyLaunch as it goes,
 * which cuts hp, makes specials, fires announcements and collects looks until it meets an event
 * that has to wait. The looks then play, or are left out when settled, and OnDeadOver removes the
 * dead, inserts the specials and ends the run. The two halves share m_applied as their cursor, so
 * both must walk the same event list and board state.
 */
#include "rules/CEliminatePlugin.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "board/CMapElement.h"
#include "core/CTyParallel.h"
#include "core/EventDefine.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Rand48.h"
#include "engine/base/Settle.h"
#include "rules/CBuff.h"
#include "rules/CFightUnit.h"
#include "rules/IFightHost.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Elimination.h"

#include <cassert>

namespace
{

// `effectCount` as the state holds it for the piece (its element's effect value).
void FireEliminated(CElement* e, int effectCount)
{
    sElement_Dead record = e->MakeDeadRecord(effectCount);
    rules::FireFightEvent(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, &record, static_cast<int>(sizeof record));
}

// A row or column piece among those hit in this launch (all on marked cells).
bool RowOrColumnHit(const rules::core::sBoardState& state, const rules::core::sCellSet& marked)
{
    bool any = false;
    marked.ForEach(
        [&](int cell)
        {
            const rules::core::sStatePiece& p = state.Piece(cell);
            any = any || (p.changed && (p.HasSpecial(eElementBuffType_Heng) || p.HasSpecial(eElementBuffType_Zong)));
        });
    return any;
}

eng::Armature* PieceArmature(CElement* e)
{
    auto* piece = dynamic_cast<CEliminateElement*>(e);
    return piece ? piece->GetAmatureNode() : nullptr;
}

// A piece cleared in this launch that shows its vanishing (a box shows its own look).
bool AnyVanishes(const rules::core::sBoardState& state, const rules::core::sCellSet& marked, CElementMgr* mgr)
{
    bool any = false;
    marked.ForEach(
        [&](int cell)
        {
            const rules::core::sStatePiece& p = state.Piece(cell);
            any = any || (p.changed && p.movable && p.value != eElementValue_WoodenBox && p.hp < 1 &&
                          PieceArmature(mgr->GetNode(state.Coord(cell))));
        });
    return any;
}

CElementMgr* BackgroundMgr()
{
    static const CElementMgrRef background("BGEMgr");
    return background.Find();
}

} // namespace

CEliminatePlugin_Three::CEliminatePlugin_Three() : m_pAlive(std::make_shared<bool>(true)) {}

CEliminatePlugin_Three::~CEliminatePlugin_Three()
{
    ReleaseNewSpecials();
}

// The flag goes down before the base class lets go of the plugin, so a look that ends later finds
// it false even if the object still exists.
void CEliminatePlugin_Three::Release()
{
    *m_pAlive = false;
    CEliminatePlugin::Release();
}

bool CEliminatePlugin_Three::Init(void*, int)
{
    return true;
}

void CEliminatePlugin_Three::OnLaunch()
{
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr)
    {
        LaucnEnd(false);
        return;
    }
    IFightHost* host = GetFightHost();
    m_mgr = mgr;
    m_host = host;
    rules::core::sEliminationSettings settings;
    settings.knowsProgress = host && host->GetThoughMaxPointID(settings.progress);
    settings.pk = IsPk();
    settings.pkCamp = host ? host->GetPkCurCamp() : eCampType_None;
    settings.follow = [](void* plugin) { static_cast<CEliminatePlugin_Three*>(plugin)->ApplyLaunch(); };
    settings.followContext = this;
    settings.marked = &m_marked;
    rules::core::sBoardState& state = rules::core::FightBoard();
    m_pState = &state;
    // These resets have to come before Eliminate, which already runs ApplyLaunch: a stale
    // m_waiting would stop it at the first event, and a stale m_applied would skip decisions.
    m_events.Clear();
    m_applied = 0;
    m_announcing = false;
    m_waiting = false;
    m_rowOrColumn = false;
    m_effects.clear();
    m_disappear.clear();
    m_settled = eng::Settle::IsOn() && eng::ContentMode::IsInstant();
    m_looked = false;
    const bool went = rules::core::Eliminate(state, settings, eng::GlobalRandom(), m_events);

    // Moved into locals before anything can end the run, since the next launch may start from
    // there and clears these members while this call is still on the stack. If nothing was
    // cleared, the actions are released here.
    std::vector<CTyAction*> effects;
    std::vector<CTyAction*> disappear;
    effects.swap(m_effects);
    disappear.swap(m_disappear);
    const bool rowOrColumn = m_rowOrColumn;
    if (!went)
    {
        for (CTyAction* action : effects)
            action->Release();
        for (CTyAction* action : disappear)
            action->Release();
        rules::core::MarkFightBoardApplied();
        LaucnEnd(false);
        return;
    }
    static const std::string kCombo[] = {"A_combo1", "A_combo2", "A_combo3", "A_combo4"};
    static const std::string kSpecialBorn = "SpecialBorn";
    static const std::string kRowOrColumn = "Buff_Hengzong";
    // The sound index is the chain held to 0..3: chain 2 plays A_combo3, chain 5 plays A_combo4,
    // and a missing fight unit counts as chain 0.
    const int chain = GetFightUnit() ? GetFightUnit()->GetChainCount() : 0;
    if (m_settled)
    {
        // Settled in no time, nobody sees the looks: none were made. The dead leave where the
        // looks' ends would have come, queued now, or at once when there were none.
        rules::PlayEffect(kCombo[chain < 0 ? 0 : (chain > 3 ? 3 : chain)]);
        if (!m_newSpecials.empty())
            rules::PlayEffect(kSpecialBorn);
        if (rowOrColumn)
            rules::PlayEffect(kRowOrColumn);
        // No look would have been made, so there is no end to wait for; OnDeadOver runs inside
        // this call, and the run may be over when it returns.
        if (!m_looked)
        {
            OnDeadOver(nullptr);
            return;
        }
        // The callback holds a weak reference: lock fails once the plugin is destroyed, and a
        // false flag covers one that was released but still exists.
        std::weak_ptr<bool> alive = m_pAlive;
        eng::Settle::After(0,
                           [this, alive]
                           {
                               if (auto flag = alive.lock(); flag && *flag)
                                   OnDeadOver(nullptr);
                           });
        return;
    }

    CTyParallel* effectGroup = CTyParallel::create();
    for (CTyAction* action : effects)
        effectGroup->PushBack(action);
    CTyParallel* disappearGroup = CTyParallel::create();
    for (CTyAction* action : disappear)
        disappearGroup->PushBack(action);
    CTyParallel* all = CTyParallel::create();
    all->PushBack(effectGroup);
    all->PushBack(disappearGroup);

    // Decided now: the tree may end inside RunAuto, and the next launch may follow at once.
    const bool specialBorn = !m_newSpecials.empty();
    std::weak_ptr<bool> alive = m_pAlive;
    rules::RunAuto(all,
                   [this, alive](void* data)
                   {
                       if (auto flag = alive.lock(); flag && *flag)
                           OnDeadOver(data);
                   });

    // From here on just locals are read, as OnDeadOver may already have emptied m_newSpecials and
    // ended the run.
    rules::PlayEffect(kCombo[chain < 0 ? 0 : (chain > 3 ? 3 : chain)]);
    if (specialBorn)
        rules::PlayEffect(kSpecialBorn);
    if (rowOrColumn)
        rules::PlayEffect(kRowOrColumn);
}

void CEliminatePlugin_Three::OnLaunchEnd(bool)
{
    ReleaseNewSpecials();
}

// Applies events up to the first that has to wait and leaves m_applied pointing at it. For Hit,
// Eliminated, Died, PiecePlaced the cursor stops at 2, and OnDeadOver starts with Died. Once
// m_waiting is set, further calls do nothing, so the order of the events is kept.
void CEliminatePlugin_Three::ApplyLaunch()
{
    using rules::core::eRulesEvent;
    // Called after every event the rules add, as a rule with one event to apply: the common
    // ones in line, the rest out of line.
    for (; !m_waiting && m_applied < m_events.Count(); ++m_applied)
    {
        const rules::core::sRulesEvent& e = m_events[m_applied];
        switch (e.type)
        {
        case eRulesEvent::Died:
        case eRulesEvent::CampPainted:
        case eRulesEvent::PiecePlaced:
        case eRulesEvent::PkScores:
            m_waiting = true;
            return;
        case eRulesEvent::PkCombo:
            if (m_host)
                m_host->SetPkCombo();
            break;
        case eRulesEvent::SpecialMade:
            MakeSpecial(e);
            break;
        case eRulesEvent::Hit:
        case eRulesEvent::IceHit:
        case eRulesEvent::LockOpened:
            // Once the deaths are announced, the hits are the board's elements' own replies:
            // they make them as they hear the announcements.
            if (!m_announcing)
                if (CElement* piece = PieceOf(e))
                {
                    // ExCutHp takes a pointer it could write through, so it gets a copy and the
                    // recorded event stays as decided.
                    sElementDeadReasion reason = e.reason;
                    piece->ExCutHp(1, &reason);
                }
            break;
        case eRulesEvent::BuffFired:
            ShowFired(e);
            break;
        case eRulesEvent::Eliminated:
            Announce(e);
            break;
        default:
            break;
        }
    }
}

CElement* CEliminatePlugin_Three::PieceOf(const rules::core::sRulesEvent& e) const
{
    // The lookup goes by cell, which works while the launch is being applied because the dead keep
    // their cells until OnDeadOver.
    return e.cell >= 0 ? m_mgr->GetNode(m_pState->Coord(e.cell)) : nullptr;
}

void CEliminatePlugin_Three::ShowFired(const rules::core::sRulesEvent& e)
{
    CElement* piece = PieceOf(e);
    if (CBuff* special = piece ? piece->GetBuff(e.kind) : nullptr)
    {
        // Passing null asks for no animation; HasLook then tells whether one would have been made,
        // which decides if the end is queued or immediate.
        special->ShowFired(e.param, m_settled ? nullptr : &m_effects);
        m_looked = m_looked || (m_settled && special->HasLook());
    }
}

void CEliminatePlugin_Three::Vanish(CElement* e, const char* movement)
{
    if (m_settled)
    {
        m_looked = m_looked || PieceArmature(e);
        return;
    }
    if (CTyAction* action = rules::MakeMovementAction(PieceArmature(e), movement, false))
        m_disappear.push_back(action);
}

void CEliminatePlugin_Three::Announce(const rules::core::sRulesEvent& e)
{
    CElement* piece = PieceOf(e);
    if (!piece)
        return;
    CElementMgr* mgr = m_mgr;
    // The first announcement decides the looks for the whole launch. Both branches ask the same
    // questions: the settled one reads the state's marked cells, the other walks the elements and
    // collects their animations. m_announcing must be set before FireEliminated below, because the
    // hits the listeners make themselves would otherwise be applied a second time by ApplyLaunch.
    if (!m_announcing && m_settled)
    {
        m_announcing = true;
        m_rowOrColumn = RowOrColumnHit(*m_pState, m_marked);
        m_looked = m_looked || AnyVanishes(*m_pState, m_marked, mgr);
    }
    else if (!m_announcing)
    {
        m_announcing = true;
        std::vector<int> ids;
        mgr->GetAllNode(ids);
        for (int id : ids)
        {
            CElement* hit = mgr->GetNode(id);
            if (!hit || !hit->IsChange())
                continue;
            if (hit->GetBuff(eElementBuffType_Heng) || hit->GetBuff(eElementBuffType_Zong))
                m_rowOrColumn = true;
            if (hit->ElementIsMove() && hit->GetValue() != eElementValue_WoodenBox && hit->GetHp() < 1)
                Vanish(hit, "xiaoshi");
        }
    }
    FireEliminated(piece, e.param);
    // The scan above took neither of these, as it skips boxes and needs hp below 1, so they do not
    // get a second look.
    if (piece->GetValue() == eElementValue_WoodenBox)
        Vanish(piece, "xueliang0");
    else if (piece->GetValue() == eElementValue_Balloon && piece->GetHp() >= 1)
        Vanish(piece, "xiaoshi"); // on its exit
}

void CEliminatePlugin_Three::MakeSpecial(const rules::core::sRulesEvent& made)
{
    CElementMgr* mgr = rules::PieceMgr();
    const sCoord cell = m_pState->Coord(made.cell);
    auto* special = new CEliminateElement();
    // The rules drew the new piece's slant already: Create's own draw is taken back.
    const eng::Rand48 drawn = eng::GlobalRandom();
    special->Create(cell.x, cell.y);
    eng::GlobalRandom() = drawn;
    special->SetSlant(made.param != 0);
    special->SetValue(static_cast<eElementValue>(made.value));
    // Held here and not yet in the manager, since the cell can still belong to the piece it
    // replaces, which leaves in OnDeadOver.
    m_newSpecials.push_back(special);
    special->LoadFacade(mgr->GetLayer());
    special->SysFacadeCrood();
    special->AddBuff(made.kind, 1);
}

// Applies the second half of the decisions, from the event ApplyLaunch stopped at. Event types not
// named in the switch are passed over, so hits and announcements have to be recorded before the
// first waiting event.
void CEliminatePlugin_Three::OnDeadOver(void*)
{
    using rules::core::eRulesEvent;
    CElementMgr* mgr = rules::PieceMgr();
    IFightHost* host = GetFightHost();
    const bool pk = IsPk();
    const rules::core::sBoardState& state = *m_pState;
    bool inserted = false;
    for (; mgr && m_applied < m_events.Count(); ++m_applied)
    {
        const rules::core::sRulesEvent& e = m_events[m_applied];
        const sCoord at = e.cell >= 0 ? state.Coord(e.cell) : sCoord{-1, -1};
        switch (e.type)
        {
        case eRulesEvent::CampPainted:
            if (CElementMgr* background = BackgroundMgr();
                auto* cell = background ? dynamic_cast<CColorMapElement*>(background->GetNode(at)) : nullptr)
                cell->SetCamp(e.value);
            break;
        case eRulesEvent::Died:
        {
            CElement* piece = mgr->GetNode(at);
            // The id check keeps a different piece standing on the cell from being removed in
            // place of the dead one.
            if (!piece || piece->GetID() != e.id)
                break;
            // PK pieces and boxes are not pooled; a balloon alive is one that left by its exit.
            if (pk || piece->GetValue() == eElementValue_WoodenBox ||
                (piece->GetValue() == eElementValue_Balloon && piece->GetHp() >= 1))
                piece->Destroy();
            else
                piece->Recycle();
            break;
        }
        case eRulesEvent::PiecePlaced:
            // The first placement inserts the whole list at once, so the deaths that free those
            // cells have to come earlier in the events; a special that finds its cell taken is
            // freed.
            if (!inserted)
                InsertNewSpecials();
            inserted = true;
            break;
        case eRulesEvent::PkScores:
            if (host)
            {
                host->SetPkScores(e.value, e.param);
                host->RefreshPkHead();
            }
            break;
        default:
            break;
        }
    }
    if (!inserted)
        InsertNewSpecials();
    ClearElementState();
#ifndef NDEBUG
    // Debug builds read the board back from the managers and compare it with the rules' state, so
    // a missed or misapplied event shows up in the launch that caused it.
    rules::core::sBoardState taken;
    rules::core::CaptureBoard(rules::core::sBoardManagers::Registered(), taken);
    assert(rules::core::SameBoard(taken, state) && "the managers must follow the elimination's events");
#endif
    rules::core::MarkFightBoardApplied();
    // This comes last because the end of the run can start the next launch, which resets the
    // events and the cursor used above.
    LaucnEnd(true);
}

void CEliminatePlugin_Three::ClearElementState()
{
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr || !m_pState)
        return;
    // The pieces follow the state's changed flags, and the launch marked every cell of those.
    const rules::core::sBoardState& state = *m_pState;
    m_marked.ForEach(
        [&](int cell)
        {
            if (CElement* e = mgr->GetNode(state.Coord(cell)); e && e->IsChange())
                e->SetChange(false);
        });
}

void CEliminatePlugin_Three::InsertNewSpecials()
{
    CElementMgr* mgr = rules::PieceMgr();
    std::vector<CEliminateElement*> specials;
    specials.swap(m_newSpecials);
    for (CEliminateElement* special : specials)
        if (!mgr || !special->InsertToMgr(mgr))
            special->Release();
}

void CEliminatePlugin_Three::ReleaseNewSpecials()
{
    // Swapping leaves the member empty, so calling this from both OnLaunchEnd and the destructor
    // frees each special once.
    std::vector<CEliminateElement*> specials;
    specials.swap(m_newSpecials);
    for (CEliminateElement* special : specials)
        special->Release();
}
