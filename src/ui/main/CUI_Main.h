#pragma once

#include "core/IEventEngine.h"
#include "core/ITimerHandler.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"
#include "worldmap/CWayMgr.h"

#include <functional>
#include <memory>
#include <string>

class CSpriteGravity;

// The main screen ("UI_Main"): the world map and the buttons to every feature. Shown with a
// 4-byte action: 0 the marker on the stay point, 1 then the start-game window for it, 2 the
// marker walks on first, 3 the PK entry.
class CUI_Main : public CUIBase, public IEventExecuteSink, public TimerHandler
{
public:
    CUI_Main();

    bool OnCreate() override;
    bool OnRelease() override;
    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHidePre() override;
    bool OnNewGuidCallback(eng::Vec2 point) override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    void OnTimer(unsigned int timerId) override;

    void OnPlayerShowAction(int code);
    // True when a feature guide is waiting; shows the buttons of the features reached.
    bool OnCheckNewGuid();
    void OnNewGuidCall();
    void UpdataStarGift();
    void UpDataActivity();
    void UpdataChallenge();
    void PlayDialog();

    CWayMgr* GetWayMgr() { return m_pWayMgr.Get(); }
    float GetIconRestY() const { return m_fIconRestY; }

    static constexpr const char* kName = "UI_Main";
    static constexpr int kFubenOpensAbove = 20;
    static constexpr int kPkOpensAbove = 29;

protected:
    ~CUI_Main() override;

private:
    void OnClickTask();
    void OnClickStarGift();
    void OnClickPrivacy();
    void OnClickPk();
    void OnClickFuben();
    void EndStep();
    void StartGameAtStay();
    void Guide(bool on);
    void Activity(bool on);
    void Timers(bool on);
    void RemoveGravity();
    void Jump(eng::Node* node);
    // Runs `fn` one frame later unless the window has gone.
    void NextFrame(std::function<void(int)> fn, int value);

    eng::Ptr<CWayMgr> m_pWayMgr;
    eng::Ptr<CSpriteGravity> m_pGravity;
    float m_fIconRestY = 0;
    bool m_bChallengeJumping = false;
    bool m_bGuideSubscribed = false;
    bool m_bActivitySubscribed = false;
    bool m_bTimers = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
