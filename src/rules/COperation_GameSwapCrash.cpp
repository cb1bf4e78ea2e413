// The combinations of COperation_GameSwap: two specials (or a colour bomb and any piece)
// swapped together.
#include "rules/COperation_GameSwap.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "core/CTySerial.h"
#include "core/EventDefine.h"
#include "rules/CBuff.h"
#include "rules/CCombineEffects.h"
#include "rules/CInputPlugin_Swap.h"
#include "rules/RulesCommon.h"

#include <vector>

namespace
{

bool IsRowOrColumn(int kind)
{
    return kind == eElementBuffType_Heng || kind == eElementBuffType_Zong;
}

bool IsBlocker(CElement* e)
{
    return e->GetValue() == eElementValue_Balloon || e->GetValue() == eElementValue_WoodenBox;
}

// Hidden and spent: the special does not fire by itself any more.
void Spend(CElement* piece, int kind)
{
    if (CBuff* buff = kind ? piece->GetBuff(kind) : nullptr)
    {
        buff->CancelTips(false);
        buff->SetIsUsed(true);
    }
}

// Shown and ready again: the partner of a colour bomb fires its own special as well.
void Restore(CElement* piece, int kind)
{
    if (CBuff* buff = kind ? piece->GetBuff(kind) : nullptr)
    {
        buff->CancelTips(true);
        buff->SetIsUsed(false);
    }
}

// Null unless the move belongs to an input plugin that is a CInputPlugin_Swap. The callers then
// leave out their SetIsTips calls and go on as usual.
CInputPlugin_Swap* SwapInput(CPluginBase* plugin)
{
    return plugin && plugin->eGetType() == ePlugin_Input ? dynamic_cast<CInputPlugin_Swap*>(plugin) : nullptr;
}

} // namespace

bool COperation_GameSwap::IsSpecilElemCrash(sCoord cell)
{
    CElementMgr* mgr = rules::PieceMgr();
    // The leading :: is needed: the member GetCombineKind, which takes no argument, would
    // otherwise hide the free function.
    const int a = ::GetCombineKind(GetSelected());
    const int b = ::GetCombineKind(mgr ? mgr->GetNode(cell) : nullptr);
    // Heng with a plain piece (kind 0) is false and stays an ordinary swap. Heng with BaoZha is
    // true, and SpeiclDanSe on either side is true even against kind 0.
    return (a != 0 && (b != 0 || a == eElementBuffType_SpeiclDanSe)) || b == eElementBuffType_SpeiclDanSe;
}

bool COperation_GameSwap::SpecilCrashCreat(sCoord cell)
{
    CElementMgr* mgr = rules::PieceMgr();
    CElement* moved = GetSelected();
    CElement* target = mgr ? mgr->GetNode(cell) : nullptr;
    // Leaves before anything is spent, so a pair with a balloon or a box keeps its specials.
    if (!moved || !target || IsBlocker(moved) || IsBlocker(target))
        return false;
    // The old effect must go first: the result is read from m_pEffect, and a leftover would report
    // success for a pair that makes nothing.
    ReleaseEffect();
    m_nCombineKind = 0;
    // Both kinds are read before Spend changes the buffs, and the branches below work only from
    // these copies.
    const int a = ::GetCombineKind(moved);
    const int b = ::GetCombineKind(target);
    Spend(moved, a);
    Spend(target, b);

    // For the combination kinds 1 to 3 it does not matter which piece was moved: the tests accept
    // both orders and the effect is created on the target.
    if (IsRowOrColumn(a) && IsRowOrColumn(b))
    {
        auto* effect = new CPengHengZongEffect();
        effect->Create(target, 1, 1);
        m_pEffect = effect;
        m_nCombineKind = 1;
    }
    else if ((IsRowOrColumn(a) && b == eElementBuffType_BaoZha) ||
             (a == eElementBuffType_BaoZha && IsRowOrColumn(b)))
    {
        auto* effect = new CPengHengZongEffect();
        effect->Create(target, 2, 2);
        m_pEffect = effect;
        m_nCombineKind = 2;
    }
    else if (a == eElementBuffType_BaoZha && b == eElementBuffType_BaoZha)
    {
        auto* effect = new CBaoZhaPengEffect();
        effect->Create(target, 3);
        m_pEffect = effect;
        m_nCombineKind = 3;
    }
    else if (a == eElementBuffType_SpeiclDanSe || b == eElementBuffType_SpeiclDanSe)
    {
        // Sorts the pair into bomb and partner whichever was moved. A Heng piece moved onto a bomb
        // gives bomb = target, partner = moved and partnerKind = Heng, hence type 2 and
        // combination kind 4.
        const bool movedIsBomb = a == eElementBuffType_SpeiclDanSe;
        CElement* bomb = movedIsBomb ? moved : target;
        CElement* partner = movedIsBomb ? target : moved;
        const int partnerKind = movedIsBomb ? b : a;
        int type = 0;
        // Has to come first: with two bombs partnerKind is SpeiclDanSe, which none of the branches
        // below accepts. Both stay spent.
        if (a == eElementBuffType_SpeiclDanSe && b == eElementBuffType_SpeiclDanSe)
        {
            bomb = moved;
            partner = target;
            type = 4;
            m_nCombineKind = 6;
        }
        else if (IsRowOrColumn(partnerKind))
        {
            type = partnerKind == eElementBuffType_Heng ? 2 : 3;
            m_nCombineKind = 4;
            Restore(partner, partnerKind);
        }
        else if (partnerKind == eElementBuffType_BaoZha)
        {
            type = 5;
            m_nCombineKind = 5;
            Restore(partner, partnerKind);
        }
        else if (partnerKind == 0)
        {
            type = 1;
            m_nCombineKind = 7;
        }
        if (type != 0)
        {
            auto* effect = new CPengSpecilDanseEffect();
            effect->Create(partner, bomb, type);
            m_pEffect = effect;
        }
    }
    return m_pEffect != nullptr;
}

bool COperation_GameSwap::ExSpecilElemCrash(sCoord cell)
{
    if (m_bBusy)
        return false;
    // Set before the effect is built and the events go out, so a touch or a second call arriving
    // meanwhile is refused. The failure path has to take it back.
    m_bBusy = true;
    CElementMgr* mgr = rules::PieceMgr();
    CElement* moved = GetSelected();
    if (!mgr || !moved || !SpecilCrashCreat(cell))
    {
        m_bBusy = false;
        return false;
    }
    const sCoord movedCell = moved->GetCoord();
    // Four ints travel with the event: the combination kind, 0, then x and y of the target cell.
    // The size is passed in bytes.
    int data[4] = {m_nCombineKind, 0, cell.x, cell.y};
    rules::FireFightEvent(EVENT_FIGHT_COMBO_ACTIVE, 0, data, static_cast<int>(sizeof data));
    rules::FireFightEvent(EVENT_FIGHT_INPUT_CLOSE, 0, nullptr, 0);

    m_pEffect->ExEffectLogic();
    std::vector<sCoord> targets;
    m_pEffect->GetEffectElemList(targets);
    // The two swapped pieces are added to the effect's own targets, so they are hit even if the
    // effect does not list them.
    targets.push_back(movedCell);
    targets.push_back(cell);
    for (const sCoord& at : targets)
    {
        // Looked up afresh for each cell, because an earlier hit may have changed the board. A
        // piece with no hit points left is skipped, which also covers a cell listed twice.
        CElement* e = mgr->GetNode(at);
        if (!e || e->GetHp() <= 0)
            continue;
        sElementDeadReasion reason;
        reason.kind = eElementDead_Combination;
        reason.param = m_nCombineKind;
        reason.pointX = static_cast<float>(cell.x);
        reason.pointY = static_cast<float>(cell.y);
        e->ExCutHp(1, &reason);
    }

    CTyAction* animation = m_pEffect->GetAction();
    if (!animation)
    {
        // With no animation to wait for, the move is closed at once. The flag and the effect go
        // before OnOperationLegalEnd, so the operation is already free when the plugin ends.
        m_bBusy = false;
        ReleaseEffect();
        m_nSelectedId = 0;
        OnOperationLegalEnd();
        return true;
    }
    // Set for the length of the animation; EndCombination takes it back.
    if (CInputPlugin_Swap* input = SwapInput(m_pPlugin))
        input->SetIsTips(true);
    CTySerial* serial = CTySerial::create();
    serial->PushBack(animation);
    std::weak_ptr<bool> alive = m_pAlive;
    rules::RunAuto(serial,
                   [this, alive](void*)
                   {
                       if (auto flag = alive.lock(); flag && *flag)
                           EndCombination();
                   });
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
