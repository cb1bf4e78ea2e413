#pragma once

#include "core/IEventEngine.h"
#include "core/ITimerHandler.h"
#include "engine/anim/Armature.h"
#include "engine/base/Ptr.h"
#include "rules/CInputLayer.h"
#include "rules/CInputPlugin.h"

// The input of a Fuben stage: one tap per run (COperation_GameClick). Timer 1 ticks every
// second while the input is open: each tick ends the combo (player prop 10), so a combo only
// grows while taps come within a second, and every W idle ticks ("FIGHTSCENE_FUBEN_WATINGTIME"
// of "config.ini", 5 when absent) a hand points at a piece of a group of three. The pause
// event stops and restarts the timer; the time-up event closes the input for good.
class CInputPlugin_Click : public CInputPlugin, public TimerHandler, public IEventExecuteSink
{
public:
    static constexpr unsigned int kTipsTimer = 1;
    static constexpr int kDefaultWaitSeconds = 5;

    CInputPlugin_Click() = default;

    // Listens to the pause and time-up events, adds the tap, puts the input layer on the
    // unit's root node at z-order 5. True.
    bool Init(void* data, int size) override;
    // Nothing once time is up; otherwise the tap, the timer and the (hidden) hint hand.
    void OnLaunch() override;
    void OnLaunchEnd(bool result) override;
    // Refused once time is up (also while the input is idle); accepted and ignored while idle;
    // otherwise the hint goes and the tap decides.
    bool onTouchBegan(const eng::Touch& touch) override;
    void Release() override;

    void OnTimer(unsigned int timerId) override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;

    // Points the hand at a random piece whose group has three or more.
    void OnTipsSwap();
    // One round of the hand: tap, wait, fade; repeats itself.
    void OnPlay();
    void OnCancelTips();

    bool IsTimeUp() const { return m_bTimeUp; }
    bool IsTipsShowing() const { return m_bTipsShowing; }
    int GetIdleCount() const { return m_nIdleCount; }
    bool IsTimerRunning() const { return m_bTimer; }
    eng::Node* GetHand() const { return m_pHand.Get(); }
    CInputLayer* GetInputLayer() const { return m_pInputLayer.Get(); }

protected:
    ~CInputPlugin_Click() override = default;

private:
    static int WaitSeconds();
    void StartTimer();
    void StopTimer();
    void RemoveHand();
    void Subscribe(bool on);

    bool m_bTimeUp = false;
    int m_nIdleCount = 0;
    bool m_bTipsShowing = false;
    bool m_bTimer = false;
    bool m_bSubscribed = false;
    eng::Ptr<CInputLayer> m_pInputLayer;
    eng::Ptr<eng::Node> m_pHand;             // child of the input layer
    eng::Ptr<eng::Armature> m_pHandArmature; // "NewGuid_ShouShi", inside the hand
};
