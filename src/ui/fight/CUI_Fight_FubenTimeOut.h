#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

class CSpriteBlur;

// The pause of a Fuben stage ("UI_Fight_FubenTimeOut"): continue, or leave and lose what was
// collected.
class CUI_Fight_FubenTimeOut : public CUIBase
{
public:
    static constexpr const char* kName = "UI_Fight_FubenTimeOut";

    CUI_Fight_FubenTimeOut();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

protected:
    ~CUI_Fight_FubenTimeOut() override = default;

private:
    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
};

// The end of a Fuben stage with nothing collected ("UI_Fight_FubenFail").
class CUI_Fight_FubenFail : public CUIBase
{
public:
    static constexpr const char* kName = "UI_Fight_FubenFail";

    CUI_Fight_FubenFail();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

protected:
    ~CUI_Fight_FubenFail() override = default;

private:
    eng::Ptr<CSpriteBlur> m_pBackdrop;
};
