#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "platform/IPayEngine.h"
#include "ui/framework/CUIBase.h"

class CSpriteBlur;

// "UI_Common_BuyDimond": the quick diamond purchase (offer 2) wherever diamonds are lacking.
// Its bonus is paid on every purchase.
class CUI_Common_BuyDimond : public CUIBase, public IPayEngineHandler
{
public:
    static constexpr int kShopId = 2;
    static constexpr int kPayId = 3;

    CUI_Common_BuyDimond();

    bool OnRelease() override;
    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;
    void OnReceiveResult(int payId, ePayResult result, int param, void* data) override;

    static constexpr const char* kName = "UI_Common_BuyDimond";

protected:
    ~CUI_Common_BuyDimond() override;

private:
    eng::Ptr<CSpriteBlur> m_pBlur;
    eng::Vec2 m_home;
};
