/*
 * Makes a piece that sets off a blast once its hit points are gone. A hit enters through ExCutHp,
 * the base class applies it, and at 0 the same damage goes on to the surrounding cells before the
 * sound and picture start. Bombs nearby can go off inside that same call, so one hit may run
 * through a chain by recursion.
 */
#include "board/CFubenZhadanElement.h"

#include "board/BoardServices.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "core/CArmatureAction.h"
#include "engine/anim/Armature.h"

CFubenZhadanElement::CFubenZhadanElement()
{
    m_eClass = eElementClass_FubenZhadan;
    m_eValue = eElementValue_None;
    m_nHp = 1;
}

void CFubenZhadanElement::Release()
{
    FreeFace();
    FreeRootNode();
    LeaveMgr();
    UnsubscribeEvents();
    ReleaseAllBuffs();
    // The object is gone after this, so the display, manager entry, listener and buffs are dealt
    // with first.
    delete this;
}

bool CFubenZhadanElement::OnLoadFacade()
{
    if (!m_pRootNode)
        return false;
    m_pArmature = board::MakeArmature("UI_dianji_zhadan");
    if (!m_pArmature)
        return false;
    m_pRootNode->AddChild(m_pArmature);
    m_pArmature->Play("normal");
    return true;
}

void CFubenZhadanElement::ExCutHp(int damage, sElementDeadReasion* reason)
{
    // This ends a chain: bomb A at 0 hits bomb B, B drops to 0 and hits A, and A returns here.
    if (m_nHp <= 0)
        return;
    CEliminateElement::ExCutHp(damage, reason);
    if (m_nHp > 0)
        return;
    Explode(damage, reason);
}

void CFubenZhadanElement::Explode(int damage, sElementDeadReasion* reason)
{
    // A copy: the reason may belong to a neighbour that the blast changes.
    sElementDeadReasion cause = reason ? *reason : sElementDeadReasion{};
    sElementDeadReasion* passed = reason ? &cause : nullptr;
    const sCoord centre = m_coord;
    if (CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr"))
    {
        // A bomb at (4, 4) covers x 3 to 5 and y 3 to 5.
        for (int x = centre.x - 1; x <= centre.x + 1; ++x)
            for (int y = centre.y - 1; y <= centre.y + 1; ++y)
                if (CElement* element = pieces->GetNode(x, y))
                    element->ExCutHp(damage, passed); // this bomb is at 0 and ignores it
    }
    PlayBlast(centre);
}

void CFubenZhadanElement::PlayBlast(sCoord centre)
{
    board::PlayEffectSound("fubenzhadan");
    CElementMgr* effects = CElementMgr::FindElementMgr("EffectMgr");
    eng::Node* layer = effects ? effects->GetLayer() : nullptr;
    if (!layer)
        return;
    eng::Ptr<eng::Armature> blast = board::MakeArmature(kExplosionArmature);
    if (!blast)
        return;
    blast->SetPosition(CCoordTransform::getInstance()->CoordToScreen(centre));
    // The blast hangs on the effect layer, not on the bomb's root node, so freeing the bomb leaves
    // it playing.
    layer->AddChild(blast);
    board::RunAutoAction(CArmatureAction::create(blast, "play", true));
}
