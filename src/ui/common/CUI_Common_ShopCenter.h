#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "platform/IPayEngine.h"
#include "ui/framework/CUIBase.h"

#include <string>
#include <vector>

class CSpriteBlur;

// "UI_Common_ShopDimond": the diamond page of the shop centre, offers 1 to 6 for money.
class CUI_Common_ShopDimond : public CUIBase, public IPayEngineHandler
{
public:
    static constexpr int kOffers = 6;

    CUI_Common_ShopDimond();

    bool OnRelease() override;
    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHidePre() override;
    void OnReceiveResult(int payId, ePayResult result, int param, void* data) override;

    // Scrolls the offers to 80 % in 1 s (the first-recharge page shows the last offers).
    void SetShowBottom();
    // A purchased offer shows its normal mark instead of the first-purchase one.
    void UpdateView();

    static constexpr const char* kName = "UI_Common_ShopDimond";

protected:
    ~CUI_Common_ShopDimond() override;

private:
    void Buy(int shopId);
};

// "UI_Common_ShopGift": two fixed packs for diamonds.
class CUI_Common_ShopGift : public CUIBase
{
public:
    struct sPack
    {
        const char* button;
        int price;
        std::vector<std::pair<int, int>> contents; // goods id, amount, in the order granted
        const char* action;
    };
    static const std::vector<sPack>& Packs();

    CUI_Common_ShopGift();

    bool OnLoadWiget() override;

    static constexpr const char* kName = "UI_Common_ShopGift";

protected:
    ~CUI_Common_ShopGift() override = default;

private:
    void Buy(const sPack& pack);
};

// "UI_Common_ShopCenter": the shop with its diamond and gift pages as tabs.
class CUI_Common_ShopCenter : public CUIBase
{
public:
    CUI_Common_ShopCenter();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    // 0 the diamond page, 1 the gift page; other values do nothing.
    void OnShowPage(int page);

    static constexpr const char* kName = "UI_Common_ShopCenter";

protected:
    ~CUI_Common_ShopCenter() override;

private:
    CUIBase* Page(int page) const;

    std::vector<std::string> m_pages;
    eng::Ptr<CSpriteBlur> m_pBlur;
    eng::Vec2 m_home;
};
