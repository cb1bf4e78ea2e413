#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

class CSpriteBlur;

// The level's pause window ("UI_Fight_TimeOut"): continue, restart the level or leave it.
// Restarting and leaving count the level as lost and return to the map.
class CUI_Fight_TimeOut : public CUIBase
{
public:
    CUI_Fight_TimeOut();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    static constexpr const char* kName = "UI_Fight_TimeOut";

protected:
    ~CUI_Fight_TimeOut() override = default;

private:
    void LeaveLevel(const char* category, int action);

    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
};
