#pragma once

#include "ui/main/CUI_Main_ActivityBase.h"

// "UI_Main_ActivityFirstGift": the bonus diamonds of the first purchase of each diamond offer.
// An offer bought once (its activity's open flag) can be taken once (its shown flag).
class CUI_Main_ActivityFirstGift : public CUI_Main_ActivityBase
{
public:
    static constexpr const char* kShopping = "去购买";
    static constexpr const char* kReceive = "领取";
    static constexpr const char* kGot = "已领取";

    CUI_Main_ActivityFirstGift();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;
    int IsShowNew() override;

    void Refresh();
    // The press on the offer's button: the shop before a purchase, the bonus after it.
    void OnClickOffer(int shopId);

    static constexpr const char* kName = "UI_Main_ActivityFirstGift";

protected:
    ~CUI_Main_ActivityFirstGift() override = default;
    void OnActivityChanged() override { Refresh(); }
};
