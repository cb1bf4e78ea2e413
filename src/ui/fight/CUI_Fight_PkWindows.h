#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <functional>

class CSpriteBlur;
namespace eng
{
class Armature;
}

// The opening of a PK battle ("UI_Fight_PkStartTarget"): the target animation, then
// "Ready Go". Shown with an sWndCallback, called once when the window's hide is over.
class CUI_Fight_PkStartTarget : public CUIBase
{
public:
    CUI_Fight_PkStartTarget();

    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    static constexpr const char* kName = "UI_Fight_PkStartTarget";

protected:
    ~CUI_Fight_PkStartTarget() override = default;

private:
    void OnFrameEvent(const std::string& event);
    void OnTargetEnd();
    void OnReadyGoEnd();
    void RemoveArmatures();

    std::function<void(int)> m_callback;
    eng::Ptr<eng::Armature> m_pTarget;
    eng::Ptr<eng::Armature> m_pReadyGo;
};

// What the three PK pop-ups share: the blurred backdrop, the slide-in and the battle's mask
// layer (their parent), shown while they are.
class CUI_Fight_PkPopup : public CUIBase
{
public:
    bool OnFreeWiget() override;
    bool OnHideEnd() override;

protected:
    using CUIBase::CUIBase;
    ~CUI_Fight_PkPopup() override = default;

    void MaskOn();
    void RemoveArmature(eng::Ptr<eng::Armature>& armature);

    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
};

// The pause of a PK battle ("UI_Fight_PkTimeOut"): play on, start again, or leave. The battle
// is not stopped; the mask keeps the board from touches.
class CUI_Fight_PkTimeOut : public CUI_Fight_PkPopup
{
public:
    CUI_Fight_PkTimeOut();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;

    static constexpr const char* kName = "UI_Fight_PkTimeOut";

protected:
    ~CUI_Fight_PkTimeOut() override = default;
};

// The won battle ("UI_Fight_PkWin"): pays the stake's reward and counts the win.
class CUI_Fight_PkWin : public CUI_Fight_PkPopup
{
public:
    CUI_Fight_PkWin();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;

    static constexpr const char* kName = "UI_Fight_PkWin";

protected:
    ~CUI_Fight_PkWin() override = default;

private:
    eng::Ptr<eng::Armature> m_pCloud;
    eng::Ptr<eng::Armature> m_pMascot;
    eng::Ptr<eng::Armature> m_pTitle;
};

// The lost battle ("UI_Fight_PkLoss"): nothing is paid or counted.
class CUI_Fight_PkLoss : public CUI_Fight_PkPopup
{
public:
    CUI_Fight_PkLoss();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;

    static constexpr const char* kName = "UI_Fight_PkLoss";

protected:
    ~CUI_Fight_PkLoss() override = default;

private:
    eng::Ptr<eng::Armature> m_pMascot;
};
