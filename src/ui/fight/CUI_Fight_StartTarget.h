#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <functional>
#include <vector>

namespace eng
{
class Armature;
}

// The level's opening ("UI_Fight_StartTarget"): the targets and the score to reach, the
// target animation whose end sends the icons flying to the HUD, then "Ready Go". Shown with
// an sWndCallback, called once when the ready-go is over.
class CUI_Fight_StartTarget : public CUIBase
{
public:
    CUI_Fight_StartTarget();

    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnShowEnd(void* args, int length) override;
    bool OnHidePre() override;

    // Where the target icons stand on screen, in condition order (for the HUD's fly-in).
    const std::vector<eng::Vec2>& GetIconPoints() const { return m_points; }

    static constexpr const char* kName = "UI_Fight_StartTarget";

protected:
    ~CUI_Fight_StartTarget() override = default;

private:
    void OnFrameEvent(const std::string& event);
    void FlyTargets();
    void OnTargetEnd();
    void OnReadyGoEnd();
    void RemoveArmatures();

    std::function<void(int)> m_callback;
    std::vector<eng::Vec2> m_points;
    eng::Ptr<eng::Armature> m_pTarget;
    eng::Ptr<eng::Armature> m_pReadyGo;
    bool m_bFlown = false;
};
