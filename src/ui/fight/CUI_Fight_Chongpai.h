#pragma once

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "ui/framework/CUIBase.h"

#include <functional>

// The reshuffle notice of a fight ("UI_Fight_Chongpai"): plays "ReArrange", fades its
// picture "img_Bg" in over 0.5 s and, 0.5 s later, hides and passes 1 to the callback it was
// given. Hidden earlier by anyone, it passes 1 all the same, so a board waiting for it goes on.
class CUI_Fight_Chongpai : public CUIBase
{
public:
    static constexpr const char* kWndName = "UI_Fight_Chongpai";
    static constexpr const char* kLayoutFile = "UI_Fight_Chongpai.json";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 0.5f;

    CUI_Fight_Chongpai();

    // Replaces the stored callback; it is called once, with 1, when the window hides.
    void SetCallBack(std::function<void(int mode)> callback);
    // The registered window shown with the callback. False (nothing kept, nothing called) when
    // no such window is registered or it cannot be shown.
    static bool Open(std::function<void(int mode)> callback);

    bool OnShowEnd(void* args, int length) override;
    bool OnHidePre() override;
    bool OnHideEnd() override;

protected:
    ~CUI_Fight_Chongpai() override = default;

private:
    std::function<void(int)> m_callback;
    eng::Ptr<eng::Node> m_pAnimated; // runs m_pRunning: the picture, or the root without one
    eng::Ptr<eng::Action> m_pRunning;
};
