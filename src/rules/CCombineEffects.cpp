/*
 * Carries out the combination of two special pieces, or of a colour bomb with a partner. The row,
 * column and bomb effects put a stronger buff on their piece and target only its cell, leaving the
 * wide hit to that buff. The colour bomb effect picks targets and opens locks in ExEffectLogic,
 * while GetAction builds the tree whose actions later hand out buffs. For a plain partner
 * GetAction walks m_targets, so ExEffectLogic has to come first.
 */
#include "rules/CCombineEffects.h"

#include "board/BoardServices.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "core/CMoveToAction.h"
#include "core/CSimpleActions.h"
#include "core/CTyParallel.h"
#include "core/CTySerial.h"
#include "engine/anim/Armature.h"
#include "engine/scene/MotionStreak.h"
#include "rules/CBuffArmatureActions.h"
#include "rules/CMathUtil.h"
#include "rules/RulesCommon.h"

#include <vector>

namespace
{

bool HasNoBuff(CElement* e)
{
    std::vector<CBuff*> buffs;
    e->GetAllBuff(buffs);
    return buffs.empty();
}

eng::Ptr<eng::Armature> PlaceArmature(eng::Node* layer, const char* name, sCoord cell)
{
    if (!layer)
        return nullptr;
    eng::Ptr<eng::Armature> armature = board::MakeArmature(name);
    if (!armature)
        return nullptr;
    armature->SetPosition(rules::CellCentre(cell));
    layer->AddChild(armature);
    return armature;
}

void HitLocked(CElement* e, sCoord partnerCell)
{
    sElementDeadReasion reason;
    reason.kind = eElementDead_Effect;
    reason.param = eElementBuffType_SpeiclDanSe;
    // The point holds board coordinates, not pixels, which is also how CSpecilDanseEffect reads a
    // dead reason.
    reason.pointX = static_cast<float>(partnerCell.x);
    reason.pointY = static_cast<float>(partnerCell.y);
    e->ExCutHp(1, &reason);
}

} // namespace

int GetCombineKind(CElement* piece)
{
    if (!piece)
        return 0;
    // Highest kind first: a piece carrying both a row buff and a cross (kind 3) counts as 3.
    for (int kind = eElementBuffType_SpeiclDanSe; kind >= eElementBuffType_Heng; --kind)
        if (piece->GetBuff(kind))
            return kind;
    return 0;
}

bool CPengHengZongEffect::Create(CElement* piece, int rowReach, int columnReach)
{
    m_nRowReach = rowReach;
    m_nColumnReach = columnReach;
    return CEffect::Create(piece);
}

void CPengHengZongEffect::ExEffectLogic()
{
    m_targets.clear();
    if (!m_pElement)
        return;
    // The cross joins what the piece already has. The other branch first strips kinds 0 to 7, so
    // kind 4 becomes the only special; covers have higher kinds and are not stripped.
    if (m_nRowReach == 1 && m_nColumnReach == 1)
    {
        m_pElement->AddBuff(eElementBuffType_Shizi, 1);
    }
    else
    {
        for (int kind = eElementBuffType_None; kind <= eElementBuffType_SpeiclDanSe; ++kind)
            m_pElement->RemoveBuff(kind);
        m_pElement->AddBuff(eElementBuffType_SanZongSanLie, 1);
    }
    m_targets.push_back(m_pElement->GetCoord());
}

bool CBaoZhaPengEffect::Create(CElement* piece, int radius)
{
    m_nRadius = radius;
    // The base Create clears m_targets, so it has to run before the cell is pushed.
    CEffect::Create(piece);
    if (!piece)
        return false;
    piece->AddBuff(eElementBuffType_DaBaoZha, 1);
    m_targets.push_back(piece->GetCoord());
    return true;
}

// Stays empty on purpose of the target list: the base version would clear the cell that Create
// stored.
void CBaoZhaPengEffect::ExEffectLogic() {}

bool CPengSpecilDanseEffect::Create(CElement* partner, CElement* colourBomb, int type)
{
    m_pColourBomb = colourBomb;
    m_nType = type;
    return CEffect::Create(partner);
}

void CPengSpecilDanseEffect::ExEffectLogic()
{
    m_targets.clear();
    CElementMgr* mgr = rules::PieceMgr();
    if (!m_pElement || !mgr)
        return;
    const sCoord partnerCell = m_pElement->GetCoord();
    std::vector<int> ids;
    mgr->GetAllNode(ids);
    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (!e || e->GetHp() <= 0)
            continue;
        // Two colour bombs take each live piece, covered or not, without a colour test.
        if (m_nType == 4)
        {
            m_targets.push_back(e->GetCoord());
            continue;
        }
        if (!m_pElement->compare(e))
            continue;
        const bool locked = e->GetBuff(eElementBuffType_SuoKuang) != nullptr;
        // A movable piece of the colour becomes a target. A locked one is hit at once: for type 1
        // that is all, for types 2, 3 and 5 it is listed as well and so hit a second time. A piece
        // held by something else is left out.
        if (e->ElementIsMove())
        {
            m_targets.push_back(e->GetCoord());
        }
        else if (locked)
        {
            HitLocked(e, partnerCell);
            // A plain partner only opens the lock; the others hit the piece again as a target.
            if (m_nType != 1)
                m_targets.push_back(e->GetCoord());
        }
    }
}

CTyAction* CPengSpecilDanseEffect::MakeTrail(sCoord to) const
{
    eng::Node* layer = rules::EffectLayer();
    if (!layer || !m_pElement)
        return nullptr;
    eng::Ptr<eng::MotionStreak> streak =
        eng::MotionStreak::Create(0.5f, 2.0f, 10.0f, eng::Color3{255, 255, 255}, "whitepoint.png");
    streak->SetPosition(rules::CellCentre(m_pElement->GetCoord()));
    layer->AddChild(streak);
    // The trail has a speed, not a fixed time: 800 points take 0.1 seconds at 8000 points per
    // second.
    return CMoveToAction::create(streak, rules::CellCentre(to), kTrailSpeed, true);
}

CTyAction* CPengSpecilDanseEffect::GetAction()
{
    CElementMgr* mgr = rules::PieceMgr();
    if (!m_pElement || !mgr)
        return nullptr;
    eng::Node* layer = rules::EffectLayer();
    eng::Ptr<eng::Armature> first = PlaceArmature(layer, "UI_xiaochu_tesu2", m_pElement->GetCoord());
    if (first)
        first->Play("play");

    if (m_nType == 4)
    {
        CTyParallel* both = CTyParallel::create();
        both->PushBack(rules::MakeMovementAction(first, "xiaoshi", true));
        if (m_pColourBomb)
        {
            eng::Ptr<eng::Armature> second =
                PlaceArmature(layer, "UI_xiaochu_tesu2", m_pColourBomb->GetCoord());
            if (second)
                second->Play("play");
            both->PushBack(rules::MakeMovementAction(second, "xiaoshi", true));
        }
        return both;
    }

    CTySerial* serial = CTySerial::create();
    // One piece's turn: the trail flies to it, it plays "dianji" (taking a buff on the way
    // for kinds 1, 2 and 5), and "TimeFly" sounds; side by side or one after another.
    auto group = [&](CElement* e, int buffKind, bool sideBySide)
    {
        // The buff is given when the action runs, not while the tree is built, so the buff tests
        // below see the board without the new buffs.
        CTyAction* look = nullptr;
        auto* piece = dynamic_cast<CEliminateElement*>(e);
        if (buffKind != 0)
            look = piece ? CArmatureActionPlayBuff::create(piece, "dianji",
                                                           static_cast<eElementBuffType>(buffKind))
                         : nullptr;
        else
            look = rules::MakeMovementAction(piece ? piece->GetAmatureNode() : nullptr, "dianji", false);
        CTyAction* trail = MakeTrail(e->GetCoord());
        CTyAction* sound = CAudioEffectAction::create("TimeFly");
        // Side by side, the piece reacts while the trail is still flying; otherwise it waits for
        // the trail. Either way the group is one child of serial, so the next piece starts after
        // this one has ended.
        if (sideBySide)
        {
            CTyParallel* parallel = CTyParallel::create();
            parallel->PushBack(trail);
            parallel->PushBack(look);
            parallel->PushBack(sound);
            serial->PushBack(parallel);
        }
        else
        {
            CTySerial* steps = CTySerial::create();
            steps->PushBack(trail);
            steps->PushBack(look);
            steps->PushBack(sound);
            serial->PushBack(steps);
        }
    };

    std::vector<int> ids;
    mgr->GetAllNode(ids);
    if (m_nType == 2 || m_nType == 3 || m_nType == 5)
    {
        const bool rowOrColumn = m_nType != 5;
        for (int id : ids)
        {
            CElement* e = mgr->GetNode(id);
            if (!e || e == m_pElement || !m_pElement->compare(e))
                continue;
            // HasNoBuff also rules out iced and locked pieces, since covers are buffs too. Row or
            // column is drawn anew for each piece. Type 5 asks only whether the piece can move.
            if (rowOrColumn && HasNoBuff(e))
                group(e, CMathUtil::GetRandomInt(eElementBuffType_Heng, eElementBuffType_Zong), true);
            else if (!rowOrColumn && e->ElementIsMove())
                group(e, eElementBuffType_BaoZha, false);
        }
        // The partner was skipped in the loop and comes last, and only without a buff: one that
        // still carries its row, column or bomb gets nothing new.
        if (HasNoBuff(m_pElement))
            group(m_pElement,
                  rowOrColumn ? CMathUtil::GetRandomInt(eElementBuffType_Heng, eElementBuffType_Zong)
                              : static_cast<int>(eElementBuffType_BaoZha),
                  rowOrColumn);
    }
    else
    {
        for (const sCoord& cell : m_targets)
        {
            // The list holds cells, so the piece is looked up again and may be gone by now.
            CElement* e = mgr->GetNode(cell);
            if (e && e->ElementIsMove() && m_pElement->compare(e))
                group(e, 0, false);
        }
    }
    // Pushed last, so the picture at the partner's cell goes away only after the pieces have had
    // their turns.
    serial->PushBack(rules::MakeMovementAction(first, "xiaoshi", true));
    return serial;
}
