#pragma once

#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

class CSpriteBlur;
namespace eng
{
class Armature;
}

// The lost level ("UI_Fight_Fail"): back to the map or try the level again.
class CUI_Fight_Fail : public CUIBase
{
public:
    CUI_Fight_Fail();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    static constexpr const char* kName = "UI_Fight_Fail";

protected:
    ~CUI_Fight_Fail() override = default;

private:
    void RemoveMascot();

    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Ptr<eng::Armature> m_pMascot;
};
