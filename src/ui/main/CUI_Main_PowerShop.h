/*
 * Declares the window of a five-offer stamina shop; the public overrides hook into its loading,
 * showing and hiding, and Buy() takes one shop id.
 */
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

class CSpriteBlur;

// "UI_Main_PowerShop": stamina offers 7 to 11 for diamonds on "Bt_Click1" to "Bt_Click5".
class CUI_Main_PowerShop : public CUIBase
{
public:
    static constexpr int kOffers = 5;
    // The last id is kFirstShopId + kOffers - 1, so 7 + 5 - 1 = 11.
    static constexpr int kFirstShopId = 7;
    static constexpr int kStamina = 1009; // goods id

    CUI_Main_PowerShop();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    static constexpr const char* kName = "UI_Main_PowerShop";

protected:
    ~CUI_Main_PowerShop() override = default;

private:
    void Buy(int shopId);

    eng::Ptr<CSpriteBlur> m_pBlur;
    eng::Vec2 m_home;
};
