/*
 * Sells stamina for diamonds, one button per shop row. Button k stands for shop id kFirstShopId -
 * 1 + k, both for its labels in OnShowPre and for the purchase, so the rows must have consecutive
 * ids. Buy takes the price, grants the row's reward, shows it, reports the sale, saves the player
 * and closes the window.
 */
#include "ui/main/CUI_Main_PowerShop.h"

#include "config/CGameDataCenter.h"
#include "config/ICommonRewardConfig.h"
#include "config/IShopConfigLoader.h"
#include "core/IClientGlobal.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IAchieve.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/CUI_CommonRewardTips.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"

CUI_Main_PowerShop::CUI_Main_PowerShop() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Main_PowerShop::OnLoadWiget()
{
    // What CentreRoot returns is kept because Entrance needs it on each show.
    m_home = ShopKit::CentreRoot(GetRootNode());
    for (int k = 1; k <= kOffers; ++k)
        if (eng::Widget* button = GetNode(ScreenKit::Format("Bt_Click%d", k)))
            button->SetClickCallback([this, k](eng::Widget*) { Buy(kFirstShopId - 1 + k); });
    if (eng::Widget* close = GetNode("Bt_Close"))
        close->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });
    return true;
}

bool CUI_Main_PowerShop::OnFreeWiget()
{
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

bool CUI_Main_PowerShop::OnShowPre(void*, int)
{
    for (int k = 1; k <= kOffers; ++k)
        if (const sShopData* row = ShopKit::ShopRow(kFirstShopId - 1 + k))
        {
            // The stamina and the price of the offer as its rows pay and take them.
            const int stamina = ShopKit::RewardAmount(row->rewardId, kStamina);
            ShopKit::SetLabel(ScreenKit::Find(GetNode(ScreenKit::Format("Panel_Item%d", k)), "Lb_Name"),
                              ScreenKit::Format("%d体力", stamina));
            ShopKit::SetLabel(GetNode(ScreenKit::Format("Bt_Click%d", k)),
                              ScreenKit::Format("%d钻石", row->dimondPrice.GetNum()));
        }
    ShopKit::Entrance(this, m_pBlur, m_home);
    return true;
}

bool CUI_Main_PowerShop::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

void CUI_Main_PowerShop::Buy(int shopId)
{
    ScreenKit::PlayEffect("button");
    const sShopData* row = ShopKit::ShopRow(shopId);
    ISL_Player* player = ScreenKit::Player();
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    // The lookups of row, player and bag come before the first change, so a missing one costs the
    // player nothing.
    if (!row || !player || !bag)
        return;
    // Read once, so the check, the removal and the reported text use the same number.
    const int price = row->dimondPrice.GetNum();
    // Too few diamonds open the window for buying more and leave this shop open.
    if (bag->GetGoodsNum(ShopKit::kDiamonds) < price)
    {
        (void)ScreenKit::ShowWindow("UI_Common_BuyDimond");
        return;
    }
    // The price is taken before the reward is given, so a failed removal ends the purchase with
    // nothing granted; a price of 0 skips the removal.
    if (price > 0 && !bag->RemoveGoods(ShopKit::kDiamonds, price))
        return;
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    if (ICommonRewardConfig* rewards = tables ? tables->GetCommonRewardConfig() : nullptr)
        (void)rewards->ExReward(row->rewardId);
    sCommonTips tips;
    tips.rewardId = row->rewardId;
    (void)CUI_CommonRewardTips::Present(tips);
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent("GoodsConsume", "tiligoumai", ScreenKit::Format("%dzuan", price));
    // The save below comes after the diamonds, the reward and this record, so it runs on the
    // finished purchase.
    ScreenKit::RecordAchieve(ACHIEVE_BUY_POWER);
    (void)player->Save();
    Hide();
}
