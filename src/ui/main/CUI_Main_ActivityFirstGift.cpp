/*
 * Shows a panel for each diamond offer and pays the bonus of its first purchase once. The shop ids
 * of the table drive the page: an id names the panel, is kept as the button's tag and comes back
 * in OnClickOffer(), which fetches the row again. Refresh(), OnClickOffer() and IsShowNew() read
 * the same two flags of the activity part, IsActivityOpen() for bought and IsActivityShow() for
 * taken. A claim adds the diamonds, sets the state and saves before it redraws and fires the
 * change event.
 */
#include "ui/main/CUI_Main_ActivityFirstGift.h"

#include "config/IShopConfigLoader.h"
#include "engine/widget/Button.h"
#include "player/IActivityPart.h"
#include "player/IPackPart.h"
#include "ui/common/CUI_Common_ShopCenter.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"
#include "ui/main/MainPopup.h"

#include <vector>

namespace
{
std::vector<int> Offers()
{
    // Without the shop table the list stays empty, and the loops over it do nothing.
    std::vector<int> ids;
    if (IShopConfigLoader* shops = CUI_Main_ActivityBase::Shops())
        shops->GetAllDimondShopLoader(ids);
    return ids;
}

const sShopData* Offer(int shopId)
{
    IShopConfigLoader* shops = CUI_Main_ActivityBase::Shops();
    return shops ? shops->GetShopData(shopId) : nullptr;
}
} // namespace

CUI_Main_ActivityFirstGift::CUI_Main_ActivityFirstGift()
    : CUI_Main_ActivityBase(kName, "UI_Main_ActivityFirstBuy.json")
{
    m_tips = kRewardTips;
}

bool CUI_Main_ActivityFirstGift::OnLoadWiget()
{
    for (int id : Offers())
    {
        eng::Widget* panel = GetNode(ScreenKit::Format("Panel_Item%d", id));
        if (eng::Widget* button = ScreenKit::Find(panel, "Bt_Click"))
        {
            // The tag carries the shop id to the callback, so the same handler serves every offer
            // and no row pointer is kept between presses.
            button->SetTag(id);
            button->SetClickCallback([this](eng::Widget* sender) { OnClickOffer(sender->GetTag()); });
        }
    }
    return true;
}

bool CUI_Main_ActivityFirstGift::OnShowPre(void*, int)
{
    // Changes fired while the page was hidden did not reach it, since it is subscribed only while
    // shown; this redraw catches up with them.
    Refresh();
    ScreenKit::PlayEffect("dialog");
    SubscribeChanged(true);
    return true;
}

bool CUI_Main_ActivityFirstGift::OnHideEnd()
{
    SubscribeChanged(false);
    return true;
}

void CUI_Main_ActivityFirstGift::Refresh()
{
    IActivityPart* activity = Activity();
    if (!activity)
        return;
    for (int id : Offers())
    {
        const sShopData* row = Offer(id);
        eng::Widget* panel = row ? GetNode(ScreenKit::Format("Panel_Item%d", id)) : nullptr;
        eng::Widget* button = ScreenKit::Find(panel, "Bt_Click");
        if (!button)
            continue;
        // What the player reads is what the offer costs and pays.
        MainPopup::SetText(ScreenKit::Find(panel, "Lb_Name"), ScreenKit::Format("首次充值%d元", row->rmbPrice.GetNum()));
        MainPopup::SetText(ScreenKit::Find(panel, "Lb_Gift"),
                           ScreenKit::Format("额外赠送%d钻石", row->firstGift.GetNum()));
        // Three states follow from the two flags: not open reads kShopping and stays enabled, open
        // but not taken reads kReceive and stays enabled, open and taken reads kGot and is
        // disabled. An offer that is not open is enabled whatever its taken flag says.
        const bool open = activity->IsActivityOpen(row->activityId) != 0;
        const bool taken = activity->IsActivityShow(row->activityId) != 0;
        const bool enabled = !(open && taken);
        MainPopup::SetText(ScreenKit::Find(button, "Bmf_Bt"), !open ? kShopping : (taken ? kGot : kReceive));
        button->SetTouchEnabled(enabled);
        button->SetBright(enabled);
    }
}

void CUI_Main_ActivityFirstGift::OnClickOffer(int shopId)
{
    IActivityPart* activity = Activity();
    const sShopData* row = Offer(shopId);
    if (!activity || !row)
        return;
    const bool open = activity->IsActivityOpen(row->activityId) != 0;
    if (!open)
    {
        // Not bought yet, so the press leads to the shop; no bonus is paid and no flag changes on
        // this path.
        CUIMgr* windows = CUIMgr::getInstance();
        if (CUIBase* centre = windows->GetWnd(CUI_Common_ShopCenter::kName))
            centre->Show(nullptr, 0);
        if (auto* page = dynamic_cast<CUI_Common_ShopDimond*>(windows->GetWnd(CUI_Common_ShopDimond::kName)))
            page->SetShowBottom();
        return;
    }
    if (activity->IsActivityShow(row->activityId) != 0)
        return;
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    const int bonus = row->firstGift.GetNum();
    // A bag that refuses the diamonds ends the claim before the state is set, so the offer can be
    // pressed again later.
    if (!bag || !bag->AddGoods(ShopKit::kDiamonds, bonus))
        return;
    ShopKit::ShowTips({{ShopKit::kDiamonds, bonus}}, 1);
    activity->SetActivityState(row->activityId, 1);
    // Diamonds granted are kept at once, as with the recharge gifts.
    (void)ShopKit::SavePlayer();
    Refresh();
    // This page is subscribed while shown, so the event also brings it back to Refresh() through
    // OnActivityChanged().
    FireChanged();
    SendOss("shouchonglibao", ScreenKit::Format("%drmb", row->rmbPrice.GetNum()));
}

int CUI_Main_ActivityFirstGift::IsShowNew()
{
    IActivityPart* activity = Activity();
    if (!activity)
        return 0;
    // The same test that makes a button read kReceive; the first offer that passes settles the
    // answer.
    for (int id : Offers())
        if (const sShopData* row = Offer(id))
            if (activity->IsActivityOpen(row->activityId) != 0 && activity->IsActivityShow(row->activityId) == 0)
                return 1;
    return 0;
}
