/*
 * Wrappers that let the rules fire fight events, play sounds, run action trees and reach managers
 * without checking for the client or its engines first. The service wrappers ask for the client
 * anew on each call and keep no pointer to it. MakeMovementAction lets MovementCompletes choose
 * between an action that waits for the armature's movement to end and a local one that starts the
 * movement and ends in the same step.
 */
#include "rules/RulesCommon.h"

#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "core/CArmatureAction.h"
#include "core/EventDefine.h"
#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "core/ITrusteeshipEngine.h"
#include "engine/anim/Armature.h"
#include "engine/base/ContentMode.h"

namespace rules
{

namespace
{

// Plays a movement that will not report its end, ends at once and, when asked, removes the
// armature as it ends.
class CPlayAndGoAction : public CTyAction
{
public:
    CPlayAndGoAction(eng::Armature* armature, std::string movement, bool removeWhenDone)
        : m_pArmature(armature), m_movement(std::move(movement)), m_bRemove(removeWhenDone)
    {
    }
    void OnExecute(void* data) override
    {
        m_pArmature->StopAllActions();
        m_pArmature->Play(m_movement);
        if (m_bRemove)
            m_pArmature->RemoveFromParent(true);
        // Reported from inside OnExecute, so whatever waits on this action goes on at once, while
        // an armature that was not removed plays on.
        OnExecuteEnd(data);
    }

private:
    eng::Ptr<eng::Armature> m_pArmature;
    std::string m_movement;
    bool m_bRemove;
};

} // namespace

void FireFightEvent(unsigned short eventId, unsigned int srcId, void* context, int length)
{
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    if (events)
        events->FireExecute(eventId, EVENT_SRC_FIGHT, srcId, static_cast<char*>(context), length);
}

void PlayEffect(const std::string& name)
{
    IClientGlobal* client = GetClientGlobal();
    IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr;
    if (audio)
        audio->PlayEffect(name, false);
}

void RunAuto(ITyAction* action, std::function<void(void*)> callback)
{
    if (!action)
        return;
    IClientGlobal* client = GetClientGlobal();
    ITrusteeshipEngine* trust = client ? client->GetTrusteeshipEngine() : nullptr;
    if (trust)
    {
        // From here the engine has both the tree and the callback; the return keeps the fallback
        // below from releasing the tree and calling back a second time.
        trust->RunAutoAction(action, std::move(callback), nullptr);
        return;
    }
    // The tree is released before the callback runs, so a callback must not reach into it; it gets
    // null as its data.
    action->Release();
    if (callback)
        callback(nullptr);
}

std::string NumberedName(const std::string& prefix, int value)
{
    return prefix + std::to_string(value);
}

CElementMgr* FindMgr(const char* name)
{
    return CElementMgr::FindElementMgr(name);
}

CElementMgr* PieceMgr()
{
    // What is kept between calls is the reference, not the manager: Find is asked every time, and
    // its null is passed on to the caller.
    static const CElementMgrRef pieces("ElementMgr");
    return pieces.Find();
}

eng::Node* EffectLayer()
{
    static const CElementMgrRef effects("EffectMgr");
    CElementMgr* mgr = effects.Find();
    return mgr ? mgr->GetLayer() : nullptr;
}

eng::Vec2 CellCentre(sCoord cell)
{
    return CCoordTransform::getInstance()->CoordToScreen(cell);
}

bool MovementCompletes(eng::Armature* armature, const std::string& movement)
{
    if (!armature)
        return false;
    const eng::MovementData* data = armature->GetData().FindMovement(movement);
    // With the movement missing, the content mode decides: lenient content counts it as
    // completing, so MakeMovementAction picks the waiting action.
    if (!data)
        return eng::ContentMode::IsLenient();
    return !data->loop;
}

CTyAction* MakeMovementAction(eng::Armature* armature, const std::string& movement, bool removeWhenDone)
{
    if (!armature)
        return nullptr;
    if (MovementCompletes(armature, movement))
        return CArmatureAction::create(armature, movement, removeWhenDone);
    return new CPlayAndGoAction(armature, movement, removeWhenDone);
}

} // namespace rules
