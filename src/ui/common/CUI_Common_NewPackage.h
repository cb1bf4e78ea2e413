#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <utility>
#include <vector>

class CSpriteBlur;

// "UI_Common_NewPackage": the free new-player package, taken once (prop 41).
class CUI_Common_NewPackage : public CUIBase
{
public:
    // Goods id, amount, in the order granted.
    static const std::vector<std::pair<int, int>>& Contents();

    CUI_Common_NewPackage();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    static constexpr const char* kName = "UI_Common_NewPackage";

protected:
    ~CUI_Common_NewPackage() override = default;

private:
    void Take();

    eng::Ptr<CSpriteBlur> m_pBlur;
    eng::Vec2 m_home;
};
