#pragma once

#include "core/ITimerHandler.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "engine/base/Rand48.h"
#include "ui/framework/CUIBase.h"
#include "ui/main/MainScreenQueries.h"

#include <string>

class CSpriteBlur;

// What the PK entry pop-ups of the main screen share: the backdrop and the slide-in.
class CUI_PK_Popup : public CUIBase
{
public:
    bool OnFreeWiget() override;
    bool OnHideEnd() override;

protected:
    using CUIBase::CUIBase;
    ~CUI_PK_Popup() override = default;

    // Backdrop, "dialog", slide-in to where the root stood when loaded.
    void Enter();
    void CloseButton(const char* name);

    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
    bool m_bHomeKnown = false;
};

// The PK stakes ("UI_PK_Start"): four battles, two for gold and two for diamonds.
class CUI_PK_Start : public CUI_PK_Popup
{
public:
    CUI_PK_Start();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;

    void OnClick_Low_Jinbi();
    void OnClick_High_Jinbi();
    void OnClick_Low_Zuanshi();
    void OnClick_High_Zuanshi();
    // The PK guide, once, for a player past way point 29.
    void OnPKGuid();

    static constexpr const char* kName = "UI_PK_Start";

protected:
    ~CUI_PK_Start() override = default;
};

// The challenge ("UI_PK_Challenge"): one stake on offer for ten minutes, acceptable once in
// ten minutes. The offer lives in saved props, so the cycle goes on across restarts.
class CUI_PK_Challenge : public CUI_PK_Popup, public TimerHandler, public IChallengeOffer
{
public:
    CUI_PK_Challenge();

    bool OnCreate() override;
    bool OnRelease() override;
    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    void OnTimer(unsigned int timerId) override;

    void OnClick_Low_Jinbi();
    void OnClick_High_Jinbi();
    void OnClick_Low_Zuanshi();
    void OnClick_High_Zuanshi();

    // A challenge may be accepted now.
    bool IsOpen();
    // The time the current offer still stands, "m:ss".
    std::string GetTimeDesc();
    // Only the panel of the stake on offer, and only while a challenge is open.
    void UpdataUI();
    // Another stake than the one on offer, from now on.
    void OnUpdataChallenge();
    void OnAcceptChallenge();

    // What the main screen's challenge button shows.
    bool HasChallengeOffer() override { return IsOpen(); }
    std::string GetChallengeTimeText() override { return GetTimeDesc(); }

    static constexpr const char* kName = "UI_PK_Challenge";
    static constexpr int kOfferSeconds = 600;
    static constexpr unsigned int kTimerTick = 1;

protected:
    ~CUI_PK_Challenge() override = default;

private:
    void Accept(int stake);

    float m_descRestY = 0;
    // The offer's stake is drawn from a generator of its own: its timer runs through fights,
    // and a draw from the game's there would change the pieces born.
    eng::Rand48 m_offerRandom{0x0FFE};
};

// Battles and win rates per stake ("UI_Main_WarScore").
class CUI_Main_WarScore : public CUI_PK_Popup
{
public:
    CUI_Main_WarScore();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;

    // truncate(won / played × 100) in floats; 0 when nothing was played.
    static int Rate(int won, int played);

    static constexpr const char* kName = "UI_Main_WarScore";

protected:
    ~CUI_Main_WarScore() override = default;
};

// Shown instead of the stakes while PK is locked ("UI_Pk_StartLock").
class CUI_Pk_StartLock : public CUI_PK_Popup
{
public:
    CUI_Pk_StartLock();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;

    static constexpr const char* kName = "UI_Pk_StartLock";

protected:
    ~CUI_Pk_StartLock() override = default;
};
