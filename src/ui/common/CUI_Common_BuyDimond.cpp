/*
 * Sells one fixed diamond offer through the pay engine. The sure button sends the request with
 * this window as its handler; the answer arrives in OnReceiveResult, which grants the diamonds and
 * closes the window. Labels and grant both read the shop table, so the text follows the row being
 * sold.
 */
#include "ui/common/CUI_Common_BuyDimond.h"

#include "config/IShopConfigLoader.h"
#include "engine/widget/Widget.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"

CUI_Common_BuyDimond::CUI_Common_BuyDimond() : CUIBase(kName, std::string(kName) + ".json") {}

// The engine was handed a raw pointer to this window, so requests are cancelled here as well as in
// OnRelease; a late result must not reach a destroyed handler.
CUI_Common_BuyDimond::~CUI_Common_BuyDimond()
{
    if (IPayEngine* pay = ShopKit::PayEngine())
        pay->CancelPay(this);
}

bool CUI_Common_BuyDimond::OnRelease()
{
    if (IPayEngine* pay = ShopKit::PayEngine())
        pay->CancelPay(this);
    return true;
}

bool CUI_Common_BuyDimond::OnLoadWiget()
{
    m_home = ShopKit::CentreRoot(GetRootNode());
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback(
            [this](eng::Widget*)
            {
                const sShopData* row = ShopKit::ShopRow(kShopId);
                IPayEngine* pay = ShopKit::PayEngine();
                // Without a table row or a pay engine the press does nothing and the window stays
                // open.
                if (row && pay)
                    pay->SendPay(this, kPayId, kShopId, const_cast<sShopData*>(row), "购买商品");
            });
    if (eng::Widget* back = GetNode("Bt_Back"))
        back->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });
    return true;
}

bool CUI_Common_BuyDimond::OnFreeWiget()
{
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

bool CUI_Common_BuyDimond::OnShowPre(void*, int)
{
    if (const sShopData* row = ShopKit::ShopRow(kShopId))
    {
        // What the offer pays: its reward's diamonds and the bonus added every time.
        const int diamonds = ShopKit::RewardAmount(row->rewardId, ShopKit::kDiamonds);
        const int bonus = ShopKit::DiamondBonus(*row, false);
        // With 100 diamonds and a bonus of 20 the label reads "100钻石 + 赠送20"; with no bonus it is
        // just "100钻石".
        ShopKit::SetLabel(GetNode("Lb_Desc"), bonus > 0 ? ScreenKit::Format("%d钻石", diamonds) +
                                                              ScreenKit::Format(" + 赠送%d", bonus)
                                                        : ScreenKit::Format("%d钻石", diamonds));
        ShopKit::SetLabel(GetNode("Lb_Price"), ScreenKit::Format("仅需%d元", row->rmbPrice.GetNum()));
    }
    ShopKit::Entrance(this, m_pBlur, m_home);
    return true;
}

bool CUI_Common_BuyDimond::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

// A result other than success changes nothing. On success param is looked up as the shop id, and
// the window hides only if the grant goes through, so otherwise it stays open.
void CUI_Common_BuyDimond::OnReceiveResult(int, ePayResult result, int param, void*)
{
    if (result != ePayResult_Success)
        return;
    const sShopData* row = ShopKit::ShopRow(param);
    if (row && ShopKit::GrantDiamondOffer(*row, "zuanshibuzu", false))
        Hide();
}
