/*
 * Runs one elimination on the piece board for the level mode and, through overridden steps, for
 * the PK mode. OnLaunch first takes health off the pieces of every lined-up group; OnEffectLogic
 * then treats health below 1 as dead, fires the events and hands the animations to RunAuto. The
 * dead stay in the manager until OnDeadOver removes them, so special pieces made on the way wait
 * in m_newSpecials for their cells to come free. LaucnEnd closes the run, with false when nothing
 * leaves the board and with true after the removal.
 */
#include "rules/CEliminatePlugin.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "board/CMapElement.h"
#include "core/CTyParallel.h"
#include "core/EventDefine.h"
#include "rules/CBuff.h"
#include "rules/CFightUnit.h"
#include "rules/CMathEliminate.h"
#include "rules/CMathUtil.h"
#include "rules/IFightHost.h"
#include "rules/RulesCommon.h"

namespace
{

// A piece that is not a CEliminateElement has no effect value of its own and is recorded with 1.
sElement_Dead DeadRecord(CElement* e)
{
    auto* piece = dynamic_cast<CEliminateElement*>(e);
    return e->MakeDeadRecord(piece ? piece->GetEffectValue() : 1);
}

void FireEliminated(CElement* e)
{
    sElement_Dead record = DeadRecord(e);
    rules::FireFightEvent(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, &record, static_cast<int>(sizeof record));
}

// The exit is a property of the background cell under the balloon, so the lookup goes through
// "BGEMgr" with the balloon's own coordinates. Health plays no part, and without a background
// manager the answer is false.
bool IsOnBalloonExit(CElement* e)
{
    if (e->GetValue() != eElementValue_Balloon)
        return false;
    CElementMgr* background = rules::FindMgr("BGEMgr");
    auto* cell = background ? dynamic_cast<CMapElement*>(background->GetNode(e->GetCoord())) : nullptr;
    return cell && cell->isBolloonReach();
}

eng::Armature* PieceArmature(CElement* e)
{
    auto* piece = dynamic_cast<CEliminateElement*>(e);
    return piece ? piece->GetAmatureNode() : nullptr;
}

// The special kind a group earns, or 0.
int SpecialKindOf(const std::vector<CElement*>& group, int progress)
{
    if (group.size() == 4)
    {
        // Comparing the first two pieces settles the direction of a four: (2,1) and (2,2) share x,
        // so the line is vertical and earns the row kind.
        if (progress < 1)
            return 0;
        // A vertical line of four makes a row piece, a horizontal one a column piece.
        return group[0]->GetCoord().x == group[1]->GetCoord().x ? eElementBuffType_Heng
                                                                : eElementBuffType_Zong;
    }
    if (group.size() < 5)
        return 0;
    // Each piece counts the others that share its column or row; four others mean five in one
    // line. In an L of five the corner counts 2 and 2, which is not straight.
    bool straightFive = false;
    for (CElement* a : group)
    {
        int sameColumn = 0;
        int sameRow = 0;
        for (CElement* b : group)
        {
            if (a == b)
                continue;
            sameColumn += b->GetCoord().x == a->GetCoord().x ? 1 : 0;
            sameRow += b->GetCoord().y == a->GetCoord().y ? 1 : 0;
        }
        if (sameColumn >= 4 || sameRow >= 4)
            straightFive = true;
    }
    // A straight five below progress 3 earns nothing; it does not fall back to the BaoZha kind
    // that a bent five gets from progress 2.
    if (straightFive)
        return progress >= 3 ? eElementBuffType_SpeiclDanSe : 0;
    return progress >= 2 ? eElementBuffType_BaoZha : 0;
}

} // namespace

CEliminatePlugin_Three::CEliminatePlugin_Three() : m_pAlive(std::make_shared<bool>(true)) {}

CEliminatePlugin_Three::~CEliminatePlugin_Three()
{
    ReleaseNewSpecials();
}

// The flag goes false before the base class releases, so an animation still running skips its
// callback into this object.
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
    OnExTreeElininate();
    OnEffectLogic();
}

// After OnDeadOver the list is already empty, so this frees pieces only when the run ended without
// it.
void CEliminatePlugin_Three::OnLaunchEnd(bool)
{
    ReleaseNewSpecials();
}

void CEliminatePlugin_Three::OnExTreeElininate()
{
    CElementMgr* mgr = rules::PieceMgr();
    std::vector<std::vector<CElement*>> groups;
    CMathEliminate::GetAllEliminateList(mgr, groups);
    for (std::vector<CElement*>& group : groups)
    {
        // The special is chosen before this group is hit, while colours, locks and the mark of the
        // last move can still be read from its pieces.
        if (group.size() >= 4)
            AddSpecilElem(group);
        for (CElement* e : group)
        {
            // A piece already at 0 health, such as one that an earlier group also held, does not
            // take a second hit.
            if (e->GetHp() <= 0)
                continue;
            const sCoord cell = e->GetCoord();
            sElementDeadReasion reason;
            reason.kind = eElementDead_Match;
            reason.pointX = static_cast<float>(cell.x);
            reason.pointY = static_cast<float>(cell.y);
            e->ExCutHp(1, &reason);
        }
    }
}

// Without a host, a known level progress or a manager no special is made. A group that earns one
// gets exactly one, on the cell of one of its members.
void CEliminatePlugin_Three::AddSpecilElem(std::vector<CElement*> group)
{
    IFightHost* host = GetFightHost();
    int progress = 0;
    CElementMgr* mgr = rules::PieceMgr();
    if (!host || !host->GetThoughMaxPointID(progress) || !mgr || group.empty())
        return;
    CElement* place = nullptr;
    for (CElement* e : group)
    {
        auto* piece = dynamic_cast<CEliminateElement*>(e);
        if (piece && piece->IsOperation())
        {
            place = e;
            break;
        }
    }
    if (!place)
    {
        // Pieces under a lock buff are left out of the random choice, since a piece that survives
        // its hit keeps its cell. The moved piece above is taken without this test.
        std::vector<CElement*> candidates;
        for (CElement* e : group)
            if (!e->GetBuff(eElementBuffType_SuoKuang))
                candidates.push_back(e);
        if (candidates.empty())
            return;
        place = candidates.size() == 1 ? candidates.front()
                                       : candidates[static_cast<size_t>(CMathUtil::GetRandomInt(
                                             0, static_cast<int>(candidates.size()) - 1))];
    }
    // The kind is worked out after the place, so even a group that earns nothing may use up a
    // random number; swapping the two steps would shift later draws.
    const int kind = SpecialKindOf(group, progress);
    if (kind == 0)
        return;
    const sCoord cell = place->GetCoord();
    auto* special = new CEliminateElement();
    special->Create(cell.x, cell.y);
    special->SetValue(place->GetValue());
    // From here the list owns the piece. It already has its facade on the layer but joins the
    // manager only in InsertNewSpecials.
    m_newSpecials.push_back(special);
    special->LoadFacade(mgr->GetLayer());
    special->SysFacadeCrood();
    special->AddBuff(kind, 1);
}

void CEliminatePlugin_Three::OnEffectLogic()
{
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr)
    {
        LaucnEnd(false);
        return;
    }
    // The ids are taken once and each pass looks its nodes up again, so a piece that has gone in
    // the meantime comes back as null and is skipped.
    std::vector<int> ids;
    mgr->GetAllNode(ids);

    std::vector<CTyAction*> effects;
    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (!e || e->GetHp() >= 1)
            continue;
        // The buffs of dead pieces run before any death is counted, so that pieces hit by these
        // effects are seen by the passes below. Their animations collect in effects, which this
        // method must pass on or release.
        for (int kind = 1; kind <= 7; ++kind)
            if (CBuff* special = e->GetBuff(kind))
                special->ExLogic(effects);
    }

    bool rowOrColumn = false;
    bool anyGone = false;
    std::vector<CTyAction*> disappear;
    // anyGone is set even when no animation could be made; otherwise a piece without an armature
    // would never reach the removal.
    auto vanish = [&](CElement* e, const char* movement)
    {
        anyGone = true;
        if (CTyAction* action = rules::MakeMovementAction(PieceArmature(e), movement, false))
            disappear.push_back(action);
    };
    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (!e || !e->IsChange())
            continue;
        // The row and column sound depends on a changed piece carrying the buff, whether or not
        // that piece died.
        if (e->GetBuff(eElementBuffType_Heng) || e->GetBuff(eElementBuffType_Zong))
            rowOrColumn = true;
        if (e->ElementIsMove() && e->GetValue() != eElementValue_WoodenBox && e->GetHp() < 1)
            vanish(e, "xiaoshi");
    }

    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (e && e->GetHp() < 1 && e->GetValue() != eElementValue_WoodenBox)
        {
            // A dead piece that cannot move still has to leave the board.
            anyGone = true;
            FireEliminated(e);
        }
    }
    // Boxes are counted after the pieces: the pieces' events above are what break them.
    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (e && e->GetValue() == eElementValue_WoodenBox && e->IsChange() && e->GetHp() < 1)
        {
            FireEliminated(e);
            vanish(e, "xueliang0");
        }
    }
    // A balloon on an exit is announced and leaves because of its cell, even with health left.
    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (e && IsOnBalloonExit(e))
        {
            FireEliminated(e);
            vanish(e, "xiaoshi");
        }
    }

    // No group has taken the effect animations at this point, so they are released by hand before
    // the run ends.
    if (!anyGone)
    {
        for (CTyAction* action : effects)
            action->Release();
        LaucnEnd(false);
        return;
    }

    CTyParallel* effectGroup = CTyParallel::create();
    for (CTyAction* action : effects)
        effectGroup->PushBack(action);
    CTyParallel* disappearGroup = CTyParallel::create();
    for (CTyAction* action : disappear)
        disappearGroup->PushBack(action);
    // Effects and disappearing pieces play side by side under one root, so a single callback marks
    // the end of both.
    CTyParallel* all = CTyParallel::create();
    all->PushBack(effectGroup);
    all->PushBack(disappearGroup);

    // Decided now: the tree may end inside RunAuto, and the next launch may follow at once.
    const int chain = GetFightUnit() ? GetFightUnit()->GetChainCount() : 0;
    const bool specialBorn = !m_newSpecials.empty();
    // The callback holds the flag weakly: once the plugin is destroyed the lock fails, and after
    // Release the flag reads false. Either way the captured this is not used.
    std::weak_ptr<bool> alive = m_pAlive;
    rules::RunAuto(all,
                   [this, alive](void* data)
                   {
                       if (auto flag = alive.lock(); flag && *flag)
                           OnDeadOver(data);
                   });

    static const char* const kCombo[] = {"A_combo1", "A_combo2", "A_combo3", "A_combo4"};
    // The chain count is clamped to the four sounds: 0 or less plays A_combo1, 2 plays A_combo3,
    // and 3 or more plays A_combo4.
    rules::PlayEffect(kCombo[chain < 0 ? 0 : (chain > 3 ? 3 : chain)]);
    if (specialBorn)
        rules::PlayEffect("SpecialBorn");
    if (rowOrColumn)
        rules::PlayEffect("Buff_Hengzong");
}

void CEliminatePlugin_Three::OnDeadOver(void*)
{
    CElementMgr* mgr = rules::PieceMgr();
    if (mgr)
    {
        std::vector<int> ids;
        mgr->GetAllNode(ids);
        for (int id : ids)
        {
            CElement* e = mgr->GetNode(id);
            if (!e || e->GetHp() >= 1)
                continue;
            if (e->GetValue() == eElementValue_WoodenBox)
                e->Destroy();
            else
                e->Recycle();
        }
        // The ids are read again because the loop above removed pieces. Balloons need this second
        // pass since the health test passes over a living one.
        mgr->GetAllNode(ids);
        for (int id : ids)
        {
            CElement* e = mgr->GetNode(id);
            if (e && IsOnBalloonExit(e))
                e->Destroy();
        }
    }
    // The dead must have left first, or their cells would still refuse the new specials. The
    // changed flags are cleared before LaucnEnd because the next launch may follow at once.
    InsertNewSpecials();
    ClearElementState();
    LaucnEnd(true);
}

// A flag left set would make an untouched piece count as changed in the next OnEffectLogic.
void CEliminatePlugin_Three::ClearElementState()
{
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr)
        return;
    std::vector<int> ids;
    mgr->GetAllNode(ids);
    for (int id : ids)
        if (CElement* e = mgr->GetNode(id))
            e->SetChange(false);
}

void CEliminatePlugin_Three::InsertNewSpecials()
{
    CElementMgr* mgr = rules::PieceMgr();
    std::vector<CEliminateElement*> specials;
    // Swapping empties the member first, so each special has one owner: the manager if the
    // insertion succeeds, otherwise this loop, which releases it.
    specials.swap(m_newSpecials);
    for (CEliminateElement* special : specials)
        if (!mgr || !special->InsertToMgr(mgr))
            special->Release();
}

void CEliminatePlugin_Three::ReleaseNewSpecials()
{
    std::vector<CEliminateElement*> specials;
    specials.swap(m_newSpecials);
    for (CEliminateElement* special : specials)
        special->Release();
}

// The combo is reported for every group of four or more, even if the base class then finds that it
// earns no special.
void CEliminatePlugin_PK::AddSpecilElem(std::vector<CElement*> group)
{
    if (group.size() >= 4)
        if (IFightHost* host = GetFightHost())
            host->SetPkCombo();
    CEliminatePlugin_Three::AddSpecilElem(std::move(group));
}

void CEliminatePlugin_PK::OnDeadOver(void*)
{
    IFightHost* host = GetFightHost();
    CElementMgr* mgr = rules::PieceMgr();
    CElementMgr* background = rules::FindMgr("BGEMgr");
    const int camp = host ? host->GetPkCurCamp() : eCampType_None;
    std::vector<int> ids;
    if (mgr)
    {
        mgr->GetAllNode(ids);
        for (int id : ids)
        {
            CElement* e = mgr->GetNode(id);
            if (!e || e->GetHp() >= 1)
                continue;
            // The cell is painted before the piece is destroyed, because its coordinates come from
            // the piece.
            if (auto* cell = background ? dynamic_cast<CColorMapElement*>(background->GetNode(e->GetCoord()))
                                        : nullptr)
                cell->SetCamp(camp);
            e->Destroy();
        }
    }
    InsertNewSpecials();
    if (background)
    {
        // Both scores are counted afresh over all cells, not adjusted. Repainting one enemy cell
        // for the player thus gives the player 1 more and the enemy 1 less.
        int player = 0;
        int enemy = 0;
        background->GetAllNode(ids);
        for (int id : ids)
        {
            auto* cell = dynamic_cast<CColorMapElement*>(background->GetNode(id));
            if (!cell)
                continue;
            player += cell->GetCamp() == eCampType_Player ? 1 : 0;
            enemy += cell->GetCamp() == eCampType_Enemy ? 1 : 0;
        }
        if (host)
        {
            host->SetPkScores(player, enemy);
            host->RefreshPkHead();
        }
    }
    ClearElementState();
    LaucnEnd(true);
}
