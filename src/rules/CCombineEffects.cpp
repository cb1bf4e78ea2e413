/*
 * Builds the action tree that shows a colour bomb meeting a partner piece; the partner is the
 * effect's own element, and the light trails start from its cell. Create stores the pieces and the
 * type, SetTurns the visits, and GetAction reads both when it is called, so they have to be set
 * first. Type 4 yields a parallel of the vanishing armatures and does not look at the turns. The
 * other types yield a serial: one entry for each turn whose piece is still found, then the
 * vanishing of the partner's armature.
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
#include "rules/RulesCommon.h"

#include <vector>

namespace
{

eng::Ptr<eng::Armature> PlaceArmature(eng::Node* layer, const char* name, sCoord cell)
{
    // A missing layer and a failed armature both come back as null, and GetAction carries on with
    // it, because the turns have to run even when there is nothing to draw on.
    if (!layer)
        return nullptr;
    eng::Ptr<eng::Armature> armature = board::MakeArmature(name);
    if (!armature)
        return nullptr;
    armature->SetPosition(rules::CellCentre(cell));
    layer->AddChild(armature);
    return armature;
}

} // namespace

bool CPengSpecilDanseEffect::Create(CElement* partner, CElement* colourBomb, int type)
{
    m_pColourBomb = colourBomb;
    m_nType = type;
    return CEffect::Create(partner);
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
    // The duration follows the distance: at kTrailSpeed a piece 800 points away is reached in 0.1
    // seconds.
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
        CTyAction* look = nullptr;
        auto* piece = dynamic_cast<CEliminateElement*>(e);
        // A kind other than 0 ties the special to the animation, so the piece takes it when this
        // action plays and not while the tree is being built.
        if (buffKind != 0)
            look = piece ? CArmatureActionPlayBuff::create(piece, "dianji",
                                                           static_cast<eElementBuffType>(buffKind))
                         : nullptr;
        else
            look = rules::MakeMovementAction(piece ? piece->GetAmatureNode() : nullptr, "dianji", false);
        CTyAction* trail = MakeTrail(e->GetCoord());
        CTyAction* sound = CAudioEffectAction::create("TimeFly");
        if (sideBySide)
        {
            CTyParallel* parallel = CTyParallel::create();
            parallel->PushBack(trail);
            parallel->PushBack(look);
            parallel->PushBack(sound);
            // The turn enters the outer serial as one entry, so with pieces 7 and 9 the trail to 9
            // starts after the trail, animation and sound of 7 have ended. Side by side concerns
            // just the three parts within a turn.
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

    // Row and column turns run side by side; the others one after another.
    const bool sideBySide = m_nType == 2 || m_nType == 3;
    for (const sTurn& turn : m_turns)
        if (CElement* e = mgr->GetNode(turn.id))
            group(e, turn.buffKind, sideBySide);
    serial->PushBack(rules::MakeMovementAction(first, "xiaoshi", true));
    return serial;
}
