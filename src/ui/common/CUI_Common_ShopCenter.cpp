/*
 * Runs the shop window and its two pages, which are windows of their own, found by name through
 * the window manager. The centre loads both into its Panel_Root, shows one at a time and frees
 * them with itself. The diamond page sells for money: Buy sends a request to the pay engine and
 * OnReceiveResult grants the offer. The gift page spends diamonds from the bag at once, and sends
 * a player who has too few to the diamond page.
 */
#include "ui/common/CUI_Common_ShopCenter.h"

#include "config/CGameDataCenter.h"
#include "config/IGoodDataLoader.h"
#include "config/IShopConfigLoader.h"
#include "core/IClientGlobal.h"
#include "core/inte.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IActivityPart.h"
#include "player/IPackPart.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"

namespace
{
// A name missing from the layout is skipped. The name is read only during the call, so a temporary
// string's c_str() will do; the action is moved into the callback and lives with it.
void OnTouchEnd(CUIBase* window, const char* name, std::function<void()> action)
{
    if (eng::Widget* widget = window->GetNode(name))
        widget->SetClickCallback([action = std::move(action)](eng::Widget*) { action(); });
}

// Null when the widget is missing or is not a list view, so callers test it before scrolling.
eng::ListView* Offers(CUIBase* window)
{
    return dynamic_cast<eng::ListView*>(window->GetNode("ListView"));
}
} // namespace

// ---- diamond page

CUI_Common_ShopDimond::CUI_Common_ShopDimond() : CUIBase(kName, std::string(kName) + ".json") {}

// Buy gives the engine a raw pointer to this page, so pending requests are cancelled before the
// page goes.
CUI_Common_ShopDimond::~CUI_Common_ShopDimond()
{
    if (IPayEngine* pay = ShopKit::PayEngine())
        pay->CancelPay(this);
}

bool CUI_Common_ShopDimond::OnRelease()
{
    if (IPayEngine* pay = ShopKit::PayEngine())
        pay->CancelPay(this);
    return true;
}

bool CUI_Common_ShopDimond::OnLoadWiget()
{
    // The button number is the shop id: Bt_Click2 buys shop row 2. k is captured by value because
    // each callback needs its own number.
    for (int k = 1; k <= kOffers; ++k)
        OnTouchEnd(this, ScreenKit::Format("Bt_Click%d", k).c_str(), [this, k] { Buy(k); });
    OnTouchEnd(this, "Bt_Close",
               [this]
               {
                   ScreenKit::PlayEffect("button");
                   Hide();
               });
    return true;
}

bool CUI_Common_ShopDimond::OnShowPre(void*, int)
{
    UpdateView();
    ScreenKit::PlayEffect("dialog");
    return true;
}

bool CUI_Common_ShopDimond::OnHidePre()
{
    // Scrolling back as the page hides lets the next show begin with the first offers.
    if (eng::ListView* list = Offers(this))
        list->ScrollToTop(0.1f, false);
    return true;
}

void CUI_Common_ShopDimond::SetShowBottom()
{
    if (eng::ListView* list = Offers(this))
        list->ScrollToPercentVertical(80, 1.0f, true);
}

// Refills the offers from the shop table, on every show and after a grant. If the table or the
// activity part is missing, the widgets keep what they had.
void CUI_Common_ShopDimond::UpdateView()
{
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    IShopConfigLoader* shops = tables ? tables->GetShopConfigLoader() : nullptr;
    IActivityPart* activity = ShopKit::Activity();
    if (!shops || !activity)
        return;
    std::vector<int> ids;
    shops->GetAllDimondShopLoader(ids);
    for (int id : ids)
    {
        const sShopData* row = shops->GetShopData(id);
        eng::Widget* item = row ? GetNode(ScreenKit::Format("Panel_Item%d", id)) : nullptr;
        // An id without a table row or a panel in the layout is passed over, and the others are
        // still filled.
        if (!item)
            continue;
        // What the offer says is what its rows pay.
        const int diamonds = ShopKit::RewardAmount(row->rewardId, ShopKit::kDiamonds);
        const int first = row->firstGift.GetNum();
        ShopKit::SetLabel(ScreenKit::Find(item, "Lb_Name"), ScreenKit::Format("%d钻石", diamonds));
        ShopKit::SetLabel(GetNode(ScreenKit::Format("Bt_Click%d", id)),
                          ScreenKit::Format("%d元", row->rmbPrice.GetNum()));
        // A first gift equal to the diamonds bought is worded as a double: 60 with a gift of 60
        // reads "首充双倍", 60 with a gift of 30 reads "首充送30".
        ShopKit::SetLabel(ScreenKit::Find(item, "Lb_First"),
                          first == diamonds ? std::string("首充双倍") : ScreenKit::Format("首充送%d", first));
        ShopKit::SetLabel(ScreenKit::Find(item, "Lb_Nomal"),
                          ScreenKit::Format("赠送%d", row->normalGift.GetNum()));
        eng::Widget* firstMark = ScreenKit::Find(item, "Img_First");
        eng::Widget* normalMark = ScreenKit::Find(item, "Img_Nomal");
        if (firstMark && normalMark)
        {
            // The row's activity tells whether the offer was bought before. At most one mark
            // shows: the first-purchase mark until then, the normal one afterwards, and neither
            // when the gift in question is 0.
            const bool bought = activity->IsActivityOpen(row->activityId) != 0;
            firstMark->SetVisible(!bought && first > 0);
            normalMark->SetVisible(bought && row->normalGift.GetNum() > 0);
        }
    }
}

void CUI_Common_ShopDimond::Buy(int shopId)
{
    const sShopData* row = ShopKit::ShopRow(shopId);
    IPayEngine* pay = ShopKit::PayEngine();
    if (row && pay)
        pay->SendPay(this, shopId, shopId, const_cast<sShopData*>(row), "购买商品");
}

void CUI_Common_ShopDimond::OnReceiveResult(int, ePayResult result, int param, void*)
{
    if (result != ePayResult_Success)
        return;
    // The row is looked up again: the table may have been reloaded while the host asked.
    const sShopData* row = ShopKit::ShopRow(param);
    // A grant can change which mark applies, so the page is refilled and stays open for another
    // purchase.
    if (row && ShopKit::GrantDiamondOffer(*row, "DimondShop", true))
        UpdateView();
}

// ---- gift page

const std::vector<CUI_Common_ShopGift::sPack>& CUI_Common_ShopGift::Packs()
{
    // Each pack holds its button, price in diamonds, goods id and amount pairs, and the action
    // name for the statistics event. The list is static because the button callbacks keep
    // references to its elements.
    static const std::vector<sPack> packs = {
        {"Bt_Qingshu", 166, {{1000, 5000}, {1005, 3}, {1003, 3}}, "huanlundeqingshu"},
        {"Bt_ShuBao", 266, {{2001, 2}, {1005, 4}, {1002, 4}, {1006, 2}}, "xiaowanzidashubao"},
    };
    return packs;
}

CUI_Common_ShopGift::CUI_Common_ShopGift() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Common_ShopGift::OnLoadWiget()
{
    for (const sPack& pack : Packs())
    {
        OnTouchEnd(this, pack.button, [this, &pack] { Buy(pack); });
        // The pack's price and contents as it sells them.
        ShopKit::SetLabel(GetNode(pack.button), ScreenKit::Format("%d钻石", pack.price));
        // The panel's name is built from the button's, as in Panel_Bt_Qingshu, and its images
        // count from 0 in the order of the contents.
        eng::Widget* panel = GetNode(std::string("Panel_") + pack.button);
        for (size_t i = 0; i < pack.contents.size(); ++i)
        {
            eng::Widget* good = ScreenKit::Find(panel, ScreenKit::Format("Img_Good%d", static_cast<int>(i)));
            auto* icon = dynamic_cast<eng::ImageView*>(good);
            // Goods without data, or a widget that is no image, keep the layout's picture; the
            // amount is set separately.
            if (const sGoodData* data = ScreenKit::GoodData(pack.contents[i].first); data && icon)
                icon->LoadTexture(data->icon);
            ShopKit::SetLabel(ScreenKit::Find(good, "Lb_Num"),
                              ScreenKit::Format("x%d", pack.contents[i].second));
        }
    }
    return true;
}

// Takes the price before giving the goods. With 165 diamonds, a pack costing 166 takes nothing and
// turns the shop to the diamond page.
void CUI_Common_ShopGift::Buy(const sPack& pack)
{
    const inte price = pack.price;
    if (ScreenKit::GoodsCount(ShopKit::kDiamonds) < price.GetNum())
    {
        if (auto* centre = dynamic_cast<CUI_Common_ShopCenter*>(
                CUIMgr::getInstance()->GetWnd(CUI_Common_ShopCenter::kName)))
            centre->OnShowPage(0);
        return;
    }
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    // RemoveGoods has the final word on payment: if it fails, or there is no bag, no goods are
    // given and no event is sent.
    if (!bag || !bag->RemoveGoods(ShopKit::kDiamonds, price.GetNum()))
        return;
    (void)ShopKit::AddAll(pack.contents);
    ShopKit::ShowTips(ShopKit::AsGoods(pack.contents), 1);
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent("GoodsConsume", pack.action, ScreenKit::Format("%dzuan", price.GetNum()));
}

// ---- shop centre

CUI_Common_ShopCenter::CUI_Common_ShopCenter()
    : CUIBase(kName, std::string(kName) + ".json"), m_pages{CUI_Common_ShopDimond::kName,
                                                            CUI_Common_ShopGift::kName}
{
}

CUI_Common_ShopCenter::~CUI_Common_ShopCenter() = default;

// Gives null for an index outside m_pages, and callers test the result before using it.
CUIBase* CUI_Common_ShopCenter::Page(int page) const
{
    if (page < 0 || page >= static_cast<int>(m_pages.size()))
        return nullptr;
    return CUIMgr::getInstance()->GetWnd(m_pages[static_cast<size_t>(page)]);
}

bool CUI_Common_ShopCenter::OnLoadWiget()
{
    m_home = ShopKit::CentreRoot(GetRootNode());
    OnTouchEnd(this, "btnL", [this] { Hide(); });
    OnTouchEnd(this, "Bt_Dimond", [this] { OnShowPage(0); });
    OnTouchEnd(this, "Bt_Gift", [this] { OnShowPage(1); });
    eng::Widget* holder = GetNode("Panel_Root");
    // The pages are loaded into the centre's own panel, so their widgets sit inside this window.
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (CUIBase* page = Page(static_cast<int>(i)))
            (void)page->LoadWiget(holder, 0);
    return true;
}

bool CUI_Common_ShopCenter::OnFreeWiget()
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (CUIBase* page = Page(static_cast<int>(i)))
            page->FreeWiget();
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

bool CUI_Common_ShopCenter::OnShowPre(void*, int)
{
    // Each opening starts on the diamond page, whichever one was left showing.
    OnShowPage(0);
    ShopKit::Entrance(this, m_pBlur, m_home);
    return true;
}

bool CUI_Common_ShopCenter::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

// An unknown page returns early and leaves the current one showing. Otherwise all pages, the
// chosen one included, are hidden before it is shown, so two never overlap. The current tab is the
// one that is not bright.
void CUI_Common_ShopCenter::OnShowPage(int page)
{
    CUIBase* chosen = Page(page);
    if (!chosen)
        return;
    // Indexed together with m_pages, so both must keep the same order and length.
    const char* tabs[] = {"Bt_Dimond", "Bt_Gift"};
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        if (CUIBase* other = Page(static_cast<int>(i)))
            other->Hide();
        if (eng::Widget* tab = GetNode(tabs[i]))
            tab->SetBright(true);
    }
    chosen->Show(nullptr, 0);
    if (eng::Widget* tab = GetNode(tabs[page]))
        tab->SetBright(false);
}
