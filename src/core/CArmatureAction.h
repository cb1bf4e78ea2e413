#pragma once

#include "core/CTyAction.h"
#include "engine/anim/Armature.h"

#include <string>

// Plays a movement on an armature and ends when the armature reports it complete (a loop
// end does not count, so a looping movement never ends the action).
class CArmatureAction : public CTyAction
{
public:
    // With removeWhenDone the armature leaves its parent when the action is released.
    static CArmatureAction* create(eng::Armature* armature, const std::string& movement, bool removeWhenDone);

    void OnExecute(void* data) override;
    void Release() override;

protected:
    CArmatureAction(eng::Armature* armature, std::string movement, bool removeWhenDone);
    ~CArmatureAction() override = default;

private:
    void OnMovement(eng::Armature* armature, eng::MovementEvent type);

    eng::Ptr<eng::Armature> m_pArmature;
    std::string m_movement;
    bool m_bRemoveWhenDone;
    bool m_bWaiting = false;
    void* m_pData = nullptr;
};

// Plays a movement and ends at once.
class CArmatureActionNoWait : public CTyAction
{
public:
    static CArmatureActionNoWait* create(eng::Armature* armature, const std::string& movement);

    void OnExecute(void* data) override;

protected:
    CArmatureActionNoWait(eng::Armature* armature, std::string movement)
        : m_pArmature(armature), m_movement(std::move(movement))
    {
    }
    ~CArmatureActionNoWait() override = default;

private:
    eng::Ptr<eng::Armature> m_pArmature;
    std::string m_movement;
};
