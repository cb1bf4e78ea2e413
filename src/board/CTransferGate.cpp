/*
 * Shows one end of a gate pair, picking the armature from the gate's direction and placing it on
 * the cell's edge.
 */
#include "board/CTransferGate.h"

#include "board/BoardServices.h"
#include "board/CCoordTransform.h"
#include "engine/anim/Armature.h"

CTransferGate::CTransferGate()
{
    m_eClass = eElementClass_Transfer;
}

void CTransferGate::Release()
{
    if (m_pArmature)
    {
        m_pArmature->RemoveFromParent(true);
        m_pArmature.Reset();
    }
    FreeRootNode();
    CElement::Release();
}

bool CTransferGate::OnLoadFacade()
{
    if (!m_pRootNode)
        return false;
    const bool entry = m_dir.y < 0;
    m_pArmature = board::MakeArmature(entry ? "UI_xiaochu_chuansong_down" : "UI_xiaochu_chuansong_up");
    if (!m_pArmature)
        return false;
    const CCoordTransform* transform = CCoordTransform::getInstance();
    eng::Vec2 point = transform->CoordToScreen(m_coord);
    // Half a cell along the direction: with a cell height of 80, an entry (y = -1) moves 40 down
    // and an exit 40 up.
    point.y += static_cast<float>(transform->GetCellHeight()) * m_dir.y * 0.5f;
    // The root node is scaled to the cell; undo that so the armature lands on the screen point.
    const float sx = m_pRootNode->GetScaleX();
    const float sy = m_pRootNode->GetScaleY();
    // With a root scale of 0.5, a screen x of 100 is set as 200 and lands on 100 again. A zero
    // scale skips the division.
    m_pArmature->SetPosition(sx != 0 ? point.x / sx : point.x, sy != 0 ? point.y / sy : point.y);
    m_pRootNode->AddChild(m_pArmature);
    m_pArmature->Play(entry ? "chuansong_down" : "chuansong_up");
    return true;
}
