/*
 * Builds the recharge gifts of the activity centre and pays them out. The page creates its items
 * on load and owns them; on each show it gives a node in the scroll view only to the items whose
 * IsShow() holds. CUI_Activity_GiftItem does the layout, the reward list, the button state and the
 * payout, while FirstChong and DayChong supply the condition and the player prop that marks the
 * gift taken. Nodes come and go with each show, but the items stay until the page is freed, loaded
 * again or destroyed.
 */
#include "ui/main/CUI_Main_ActivityGift.h"

#include "config/IGoodDataLoader.h"
#include "config/ICommonRewardConfig.h"
#include "core/CTimerUtil.h"
#include "engine/widget/Button.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/ListView.h"
#include "engine/widget/ScrollView.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"
#include "ui/main/MainPopup.h"

#include <algorithm>

namespace
{
constexpr int kFirstRechargeReward = 2001;
constexpr int kDayRechargeReward = 2002;

void SetEnabled(eng::Widget* widget, bool on)
{
    if (!widget)
        return;
    widget->SetTouchEnabled(on);
    widget->SetBright(on);
}
} // namespace

// ---- items

bool CUI_Activity_GiftItem::Create(int id, std::string title, int rewardId)
{
    m_id = id;
    m_title = std::move(title);
    m_rewardId = rewardId;
    return true;
}

void CUI_Activity_GiftItem::Release()
{
    // Items must come from new, and the pointer is dead after this call. The destructor is
    // protected, so the page cannot delete an item directly.
    delete this;
}

void CUI_Activity_GiftItem::AddNode(eng::ScrollView* view, int count, int index)
{
    if (!view)
        return;
    eng::Ptr<eng::Widget> node = eng::LoadLayout("UI_Activity_LibaoItem.json");
    if (!node)
        return;
    const eng::Size item = node->GetContentSize();
    // Positions count from the bottom, so rows are placed by subtracting from the height. With 3
    // items of height 100 in a view 150 high, 3 / 2 + 1 gives 2 rows and a height of 200: index 0
    // lands at y 100 in the left column, index 1 beside it, index 2 at y 0 on the left. The view's
    // own height is the minimum, which keeps a short list at the top.
    const float height =
        std::max(static_cast<float>(count / 2 + 1) * item.height, view->GetContentSize().height);
    view->SetInnerContainerSize({view->GetInnerContainerSize().width, height});
    // With the anchor at the lower left corner, the position below is that corner and needs no
    // half-size offset.
    node->SetAnchorPoint({0, 0});
    node->SetPosition(static_cast<float>(index % 2) * item.width,
                      height - static_cast<float>(index / 2 + 1) * item.height);
    view->AddChild(node.Get());
    // InitNode() and UpdateState() work on m_node, so it must be set before they run.
    m_node = node;
    InitNode();
}

void CUI_Activity_GiftItem::RemoveNode(eng::ScrollView*)
{
    // The local pointer holds the node while it is detached, with m_node already empty. An item
    // that was not shown has no node and is skipped.
    if (eng::Ptr<eng::Widget> node = m_node)
    {
        m_node.Reset();
        node->RemoveFromParent(true);
    }
}

void CUI_Activity_GiftItem::InitNode()
{
    eng::Widget* node = m_node.Get();
    if (!node)
        return;
    if (eng::Widget* sure = ScreenKit::Find(node, "Bt_Sure"))
        sure->SetClickCallback([this](eng::Widget*) { OnClickButton(); });
    MainPopup::SetText(ScreenKit::Find(node, "Bmf_Title"), m_title);
    if (auto* list = dynamic_cast<eng::ListView*>(ScreenKit::Find(node, "ListView")))
    {
        // The model is looked up inside the list itself, so it has to be taken before
        // RemoveAllItems() clears the rows.
        if (eng::Widget* model = ScreenKit::Find(list, "PanelItem"))
            list->SetItemModel(model);
        list->RemoveAllItems();
        list->SetScrollBarEnabled(false);
        // Stays empty without the reward table; the gift then shows its title and button but no
        // rows.
        std::vector<sRewardNodeInfo> items;
        if (ICommonRewardConfig* rewards = CUI_Main_ActivityBase::RewardTable())
            rewards->GetRewardInfo(m_rewardId, items);
        for (const sRewardNodeInfo& item : items)
        {
            eng::Widget* row = list->PushBackDefaultItem();
            if (!row)
                break;
            const sGoodData* goods = ScreenKit::GoodData(item.goodsId);
            MainPopup::SetPicture(ScreenKit::Find(row, "Img_Icon"), goods ? goods->icon : std::string());
            MainPopup::SetText(ScreenKit::Find(row, "Bmf_Num"), ScreenKit::Format("x%d", item.amount));
        }
    }
    UpdateState();
}

void CUI_Activity_GiftItem::UpdateState()
{
    eng::Widget* node = m_node.Get();
    if (!node)
        return;
    eng::Widget* sure = ScreenKit::Find(node, "Bt_Sure");
    eng::Widget* taken = ScreenKit::Find(node, "Img_HaveGet");
    // The taken prop is tested before the condition, so a gift already taken stays dark even while
    // its condition still holds.
    if (ScreenKit::GetProp(TakenProp()) > 0)
    {
        SetEnabled(sure, false);
        if (taken)
            taken->SetVisible(true);
        return;
    }
    if (taken)
        taken->SetVisible(false);
    SetEnabled(sure, ShowCondition() != 0);
}

void CUI_Activity_GiftItem::OnClickButton()
{
    ICommonRewardConfig* rewards = CUI_Main_ActivityBase::RewardTable();
    ISL_Player* player = ScreenKit::Player();
    // The button takes no touch while the condition fails; a direct call pays nothing either.
    if (!rewards || !player || ScreenKit::GetProp(TakenProp()) > 0 || ShowCondition() == 0)
        return;
    // When ExReward() fails, the prop is left alone and no pop-up opens, so the gift can be tried
    // again. The redraw, the change event and the save run in both cases.
    if (rewards->ExReward(m_rewardId))
    {
        player->SetNumProp(TakenProp(), 1, true);
        CUI_Main_ActivityBase::ShowRewardTips(m_rewardId);
    }
    UpdateState();
    CUI_Main_ActivityBase::FireChanged();
    (void)ShopKit::SavePlayer();
}

int FirstChong::IsShow()
{
    return ScreenKit::GetProp(PROP_FIRST_RECHARGE_TAKEN) < 1;
}

int FirstChong::ShowCondition()
{
    return ScreenKit::GetProp(PROP_RECHARGE_TOTAL) > 0;
}

void FirstChong::OnClickButton()
{
    if (ScreenKit::GetProp(PROP_FIRST_RECHARGE_TAKEN) > 0)
        return;
    CUI_Activity_GiftItem::OnClickButton();
}

int FirstChong::TakenProp() const
{
    return PROP_FIRST_RECHARGE_TAKEN;
}

int DayChong::IsShow()
{
    return ScreenKit::GetProp(PROP_DAY_RECHARGE_TAKEN) < 1;
}

int DayChong::ShowCondition()
{
    // Compares day numbers for equality, so only today's purchase counts: a stored 45000 passes on
    // day 45000 and fails on day 45001.
    return ScreenKit::GetProp(PROP_RECHARGE_DAY) == CTimerUtil::GetDaysSince1900();
}

int DayChong::TakenProp() const
{
    return PROP_DAY_RECHARGE_TAKEN;
}

// ---- page

CUI_Main_ActivityGift::CUI_Main_ActivityGift() : CUI_Main_ActivityBase(kName, std::string(kName) + ".json") {}

CUI_Main_ActivityGift::~CUI_Main_ActivityGift()
{
    ReleaseItems();
}

bool CUI_Main_ActivityGift::OnLoadWiget()
{
    // A second load would otherwise append another pair of gifts to the list.
    ReleaseItems();
    auto add = [this](CUI_Activity_GiftItem* item, int id, const char* title, int rewardId)
    {
        if (item->Create(id, title, rewardId))
            m_items.push_back(item);
        else
            item->Release();
    };
    add(new FirstChong(), 1, "首充礼包", kFirstRechargeReward);
    add(new DayChong(), 2, "每日充值", kDayRechargeReward);
    return true;
}

bool CUI_Main_ActivityGift::OnFreeWiget()
{
    // The button callbacks hold a raw pointer to their item, so the nodes leave the view before
    // the items are deleted.
    RemoveNodes();
    ReleaseItems();
    return true;
}

bool CUI_Main_ActivityGift::OnShowPre(void*, int)
{
    // Showing the page again rebuilds the nodes; without this the old ones would stay in the view
    // under the new.
    RemoveNodes();
    auto* view = dynamic_cast<eng::ScrollView*>(GetNode("ScrollView"));
    // Collected first because AddNode() needs the final count and an index without gaps. If the
    // first-recharge gift is taken, the daily one gets count 1 and index 0 and moves to the first
    // cell. A gift taken while the page is open keeps its cell, marked as taken, until the next
    // show.
    std::vector<CUI_Activity_GiftItem*> shown;
    for (CUI_Activity_GiftItem* item : m_items)
        if (item->IsShow())
            shown.push_back(item);
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->AddNode(view, static_cast<int>(shown.size()), static_cast<int>(i));
    return true;
}

void CUI_Main_ActivityGift::RemoveNodes()
{
    auto* view = dynamic_cast<eng::ScrollView*>(GetNode("ScrollView"));
    for (CUI_Activity_GiftItem* item : m_items)
        item->RemoveNode(view);
}

void CUI_Main_ActivityGift::ReleaseItems()
{
    for (CUI_Activity_GiftItem* item : m_items)
        item->Release();
    m_items.clear();
}
