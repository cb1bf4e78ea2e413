#pragma once

#include "board/ElementTypes.h"
#include "core/ITimerHandler.h"
#include "engine/anim/Armature.h"
#include "engine/base/Ptr.h"
#include "engine/scene/MotionStreak.h"
#include "rules/CInputLayer.h"
#include "rules/CInputPlugin.h"

#include <vector>

// The input of the level and PK modes: the swap operation and, while the player is idle, a
// hint that highlights a possible move and points a hand along it. Timer 1 counts idle
// seconds while the plugin works; every W of them ("FIGHTSCENE_LEVEL_WATINGTIME" of
// "config.ini", 5 when absent) a hint is shown until the next touch.
class CInputPlugin_Swap : public CInputPlugin, public TimerHandler
{
public:
    static constexpr unsigned int kTipsTimer = 1;
    static constexpr int kDefaultWaitSeconds = 5;

    CInputPlugin_Swap() = default;

    // The operations (the swap first, the plain one last) and the input layer on the unit's
    // root node at z-order 5. True.
    bool Init(void* data, int size) override;
    // Starts the idle timer, fires EVENT_FIGHT_INPUT_OPEN and activates the swap. The hint
    // hand is made by the first hint.
    void OnLaunch() override;
    // Cancels the hint, removes the hand, stops the timer, fires EVENT_FIGHT_INPUT_CLOSE and
    // activates operation 0.
    void OnLaunchEnd(bool result) override;
    // A touch while working cancels the hint first.
    bool onTouchBegan(const eng::Touch& touch) override;
    // Stops the timer and removes the input layer, then the base release.
    void Release() override;

    void OnTimer(unsigned int timerId) override;

    // True suppresses hints (cancelling the one showing): tools and combinations use it.
    void SetIsTips(bool suppress);
    bool IsTipsSuppressed() const { return m_bTipsSuppressed; }

    // Shows a hint: a swap of two specials if there is one, else a swap that lines up (both
    // found on the fight's board state).
    void OnTipsSwap();
    // One round of the hand (and its trail) from hint-from to hint-to; repeats itself.
    void OnPlay();
    // Removes the hint and restarts the idle count.
    void OnCancelTips();

    bool IsTipsShowing() const { return m_bTipsShowing; }
    int GetIdleCount() const { return m_nIdleCount; }
    // kNoCell while no hint shows.
    sCoord GetTipsFrom() const { return m_tipsFrom; }
    sCoord GetTipsTo() const { return m_tipsTo; }
    // Ids of the pieces playing the hint movement.
    const std::vector<int>& GetHighlighted() const { return m_highlighted; }
    CInputLayer* GetInputLayer() const { return m_pInputLayer.Get(); }
    eng::Node* GetHand() const { return m_pHand.Get(); }
    eng::Armature* GetHandArmature() const { return m_pHandArmature.Get(); }
    eng::MotionStreak* GetStreak() const { return m_pStreak.Get(); }

protected:
    ~CInputPlugin_Swap() override = default;

private:
    // Blocked by a guide, a reward pop-up, a missing "config.ini", suppression or a hint showing.
    bool TipsBlocked() const;
    static int WaitSeconds();
    void StopTimer();
    void RemoveHand();
    // The hidden hand ("NewGuid_ShouShi" in a node) on the input layer at z-order 100.
    void MakeHand();
    void RemoveStreak();

    int m_nIdleCount = 0;
    bool m_bTipsShowing = false;
    bool m_bTipsSuppressed = false;
    bool m_bTimer = false;
    eng::Ptr<CInputLayer> m_pInputLayer;
    eng::Ptr<eng::Node> m_pHand;             // child of the input layer
    eng::Ptr<eng::Armature> m_pHandArmature; // "NewGuid_ShouShi", inside the hand
    eng::Ptr<eng::MotionStreak> m_pStreak;   // child of the input layer, or null
    sCoord m_tipsFrom{-1, -1};
    sCoord m_tipsTo{-1, -1};
    std::vector<int> m_highlighted;
};
