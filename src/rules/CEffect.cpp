/*
 * Works out which cells a special piece hits and builds the matching animation. ExEffectLogic or
 * Aim fills m_targets afresh, GetEffectElemList appends them to the caller's list, and GetAction
 * puts armatures and trails on the effect layer. The line and blast effects draw from the piece's
 * cell, while the colour effect draws its trails from m_targets, so it has to be aimed before its
 * animation is asked for.
 */
#include "rules/CEffect.h"

#include "board/BoardServices.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "core/CMoveToAction.h"
#include "core/CSimpleActions.h"
#include "core/CTyParallel.h"
#include "core/CTySerial.h"
#include "engine/anim/Armature.h"
#include "engine/scene/MotionStreak.h"
#include "rules/CMathUtil.h"
#include "rules/RulesCommon.h"

namespace
{

sCoord BoardSize()
{
    CElementMgr* mgr = rules::PieceMgr();
    return mgr ? mgr->GetArea() : sCoord{};
}

// An effect armature on the effect layer at a cell, removed when its movement is done.
CTyAction* EffectArmature(eng::Node* layer, const char* name, sCoord cell, float rotation,
                          const char* movement)
{
    eng::Ptr<eng::Armature> armature = board::MakeArmature(name);
    if (!armature)
        return nullptr;
    armature->SetPosition(rules::CellCentre(cell));
    armature->SetRotation(rotation);
    layer->AddChild(armature);
    return rules::MakeMovementAction(armature, movement, true);
}

} // namespace

bool CEffect::Create(CElement* piece)
{
    m_pElement = piece;
    m_targets.clear();
    return true;
}

void CEffect::Release()
{
    // The object deletes itself and its destructor is protected, so an effect must come from new
    // and must not be touched after this call.
    delete this;
}

void CEffect::GetEffectElemList(std::vector<sCoord>& out)
{
    out.insert(out.end(), m_targets.begin(), m_targets.end());
}

CTyAction* CEffect::GetAction()
{
    return nullptr;
}

void CEffect::ExEffectLogic()
{
    m_targets.clear();
}

void CEffect::Aim(int)
{
    ExEffectLogic();
}

bool CHengZongEffect::Create(CElement* piece, int rowReach, int columnReach)
{
    m_nRowReach = rowReach;
    m_nColumnReach = columnReach;
    return CEffect::Create(piece);
}

void CHengZongEffect::ExEffectLogic()
{
    m_targets.clear();
    if (!m_pElement)
        return;
    const sCoord c = m_pElement->GetCoord();
    const sCoord size = BoardSize();
    if (m_nRowReach > 0)
        for (int i = 1 - m_nRowReach; i <= m_nRowReach - 1; ++i)
            for (int x = 0; x < size.x; ++x)
                m_targets.push_back({x, c.y + i});
    if (m_nColumnReach > 0)
        for (int i = 1 - m_nColumnReach; i <= m_nColumnReach - 1; ++i)
            for (int y = 0; y < size.y; ++y)
                m_targets.push_back({c.x + i, y});
    // With both reaches above 0 the own cell is now listed three times, by the row loop, the
    // column loop and this line, so whoever applies the targets has to cope with repeats.
    m_targets.push_back(c);
}

CTyAction* CHengZongEffect::GetAction()
{
    eng::Node* layer = rules::EffectLayer();
    if (!m_pElement || !layer)
        return nullptr;
    const sCoord c = m_pElement->GetCoord();
    const sCoord size = BoardSize();
    CTyParallel* parallel = CTyParallel::create();
    // Unlike the targets, the pictures are limited to rows and columns on the board. Each line is
    // one armature level with the piece, turned by 90 degrees for a column.
    if (m_nRowReach > 0)
        for (int i = 1 - m_nRowReach; i <= m_nRowReach - 1; ++i)
            if (c.y + i >= 0 && c.y + i < size.y)
                parallel->PushBack(EffectArmature(layer, "specialgemsEliminate", {c.x, c.y + i}, 0, "play"));
    if (m_nColumnReach > 0)
        for (int i = 1 - m_nColumnReach; i <= m_nColumnReach - 1; ++i)
            if (c.x + i >= 0 && c.x + i < size.x)
                parallel->PushBack(EffectArmature(layer, "specialgemsEliminate", {c.x + i, c.y}, 90, "play"));
    return parallel;
}

bool CBaoZhaEffect::Create(CElement* piece, int radius)
{
    m_nRadius = radius;
    return CEffect::Create(piece);
}

void CBaoZhaEffect::ExEffectLogic()
{
    m_targets.clear();
    if (!m_pElement)
        return;
    const sCoord c = m_pElement->GetCoord();
    const int r = m_nRadius;
    // A cell is a corner when both offsets are at their limit: radius 1 gives 9 - 4 = 5 cells, a
    // plus. With radius 0 the one cell counts as a corner, so the list stays empty.
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy)
            if (!((dx == -r || dx == r) && (dy == -r || dy == r)))
                m_targets.push_back({c.x + dx, c.y + dy});
}

CTyAction* CBaoZhaEffect::GetAction()
{
    eng::Node* layer = rules::EffectLayer();
    if (!m_pElement || !layer)
        return nullptr;
    CTyParallel* parallel = CTyParallel::create();
    parallel->PushBack(EffectArmature(layer, "specialBangEliminate", m_pElement->GetCoord(), 0, "play"));
    return parallel;
}

void CSpecilDanseEffect::ExEffectLogic()
{
    m_targets.clear();
    CElementMgr* mgr = rules::PieceMgr();
    if (!m_pElement || !mgr)
        return;
    const sElementDeadReasion& reason = m_pElement->GetDeadReasion();
    CElement* cause = mgr->GetNode(static_cast<int>(reason.pointX), static_cast<int>(reason.pointY));
    Aim(cause ? static_cast<int>(cause->GetValue()) : CMathUtil::GetRandomInt(1, 6));
}

void CSpecilDanseEffect::Aim(int colour)
{
    m_targets.clear();
    CElementMgr* mgr = rules::PieceMgr();
    // Stored before the checks, so GetColour gives the requested colour even when no targets could
    // be gathered.
    m_nColour = colour;
    if (!m_pElement || !mgr)
        return;
    std::vector<int> ids;
    mgr->GetAllNode(ids);
    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (e && e->GetHp() > 0 && static_cast<int>(e->GetValue()) == m_nColour)
            m_targets.push_back(e->GetCoord());
    }
}

CTyAction* CSpecilDanseEffect::GetAction()
{
    eng::Node* layer = rules::EffectLayer();
    CElementMgr* mgr = rules::PieceMgr();
    if (!m_pElement || !layer || !mgr)
        return nullptr;
    const sCoord from = m_pElement->GetCoord();
    CTyParallel* trails = CTyParallel::create();
    trails->PushBack(CAudioEffectAction::create("TimeFly"));
    for (const sCoord& target : m_targets)
    {
        // The targets were noted when the effect was aimed; a cell that has emptied since then
        // gets no trail.
        if (!mgr->GetNode(target))
            continue;
        eng::Ptr<eng::MotionStreak> streak =
            eng::MotionStreak::Create(0.2f, 2.0f, 10.0f, eng::Color3{255, 255, 255}, "whitepoint.png");
        streak->SetPosition(rules::CellCentre(from));
        layer->AddChild(streak);
        trails->PushBack(CMoveToActionTime::create(streak, rules::CellCentre(target), 0.1f, true));
    }
    CTySerial* serial = CTySerial::create();
    serial->PushBack(trails);
    // The armature is placed while the tree is built, but its movement is second in the serial and
    // waits until the trails and the sound have ended.
    serial->PushBack(EffectArmature(layer, "UI_xiaochu_tesu2", from, 0, "xiaoshi"));
    return serial;
}
