/*
 * Backs the selling windows with null-tolerant look-ups, a pop-up entrance and the payout of a
 * paid diamond offer. Each look-up walks from the client or the player to one service and yields
 * null, zero or false when a link is absent, so callers test just the end result. The payout reads
 * configuration, then changes the player and the bag, and saves last; its order matters because
 * the bonus depends on an activity flag that the same call sets.
 */
#include "ui/common/ShopKit.h"

#include "config/CGameDataCenter.h"
#include "config/ICommonRewardConfig.h"
#include "config/IShopConfigLoader.h"
#include "core/CTimerUtil.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/scene/Director.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "platform/CPlatformSystem.h"
#include "platform/IOssEngine.h"
#include "player/IActivityPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/CUI_CommonRewardTips.h"
#include "ui/fight/ScreenKit.h"

namespace ShopKit
{
namespace
{
CGameDataCenter* Tables()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetGameDataCenter() : nullptr;
}
} // namespace

const sShopData* ShopRow(int shopId)
{
    CGameDataCenter* tables = Tables();
    IShopConfigLoader* shops = tables ? tables->GetShopConfigLoader() : nullptr;
    return shops ? shops->GetShopData(shopId) : nullptr;
}

IPayEngine* PayEngine()
{
    IClientGlobal* client = GetClientGlobal();
    CPlatformSystem* platform = client ? client->GetPlatformSystem() : nullptr;
    return platform ? platform->GetPayEngine() : nullptr;
}

// The cast also covers a missing part: a null pointer stays null through dynamic_cast.
IActivityPart* Activity()
{
    ISL_Player* player = ScreenKit::Player();
    return player ? dynamic_cast<IActivityPart*>(player->GetPart(PLAYER_PART_ACTIVITY)) : nullptr;
}

bool SavePlayer()
{
    ISL_Player* player = ScreenKit::Player();
    return player && player->Save();
}

// True tells that the bag was there; the results of the single AddGoods calls are not reported.
bool AddAll(const std::vector<std::pair<int, int>>& contents)
{
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    if (!bag)
        return false;
    for (const auto& [goods, amount] : contents)
        (void)bag->AddGoods(goods, amount);
    return true;
}

// Repeated ids are summed, since a new map entry starts at 0: (1001, 5) and (1001, 3) become 1001
// → 8. The order of the list is lost; the map sorts by id.
std::map<int, int> AsGoods(const std::vector<std::pair<int, int>>& contents)
{
    std::map<int, int> goods;
    for (const auto& [id, amount] : contents)
        goods[id] += amount;
    return goods;
}

void ShowTips(const std::map<int, int>& goods, int style)
{
    sCommonTips tips;
    tips.goods = goods;
    tips.style = style;
    (void)CUI_CommonRewardTips::Present(tips);
}

eng::Vec2 CentreRoot(eng::Widget* root)
{
    if (!root)
        return {};
    const eng::Size visible = eng::Director::Get().GetVisibleSize();
    // The visible area need not start at 0, 0: with origin (0, 40) and size 640 × 960 the root
    // lands at (320, 520).
    const eng::Vec2 origin = eng::Director::Get().GetVisibleOrigin();
    root->SetAnchorPoint({0.5f, 0.5f});
    root->SetPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    return root->GetPosition();
}

void Entrance(CUIBase* window, eng::Ptr<CSpriteBlur>& backdrop, eng::Vec2 home)
{
    ScreenKit::AttachBackdrop(window, backdrop);
    ScreenKit::PlayEffect("dialog");
    eng::Widget* root = window ? window->GetRootNode() : nullptr;
    if (!root)
        return;
    // Marks the rise among the root's actions, so that a later entrance can find and stop it.
    constexpr int kRiseTag = 0x5348;
    root->StopActionByTag(kRiseTag);
    // Starts from `home`, not from the current place, so an interrupted rise cannot shift the
    // window. With home.y 520 and a height of 400 it starts at 320.
    root->SetPosition(home.x, home.y - root->GetContentSize().height / 2);
    if (eng::Action* rise = root->RunAction(eng::EaseBackOut::Create(eng::MoveTo::Create(0.5f, home))))
        rise->SetTag(kRiseTag);
}

// Entries of the same goods are added up: 60 and 6 of `goodsId` give 66. Without the configuration
// the list stays empty and the result is 0.
int RewardAmount(int rewardId, int goodsId)
{
    CGameDataCenter* tables = Tables();
    ICommonRewardConfig* rewards = tables ? tables->GetCommonRewardConfig() : nullptr;
    std::vector<sRewardNodeInfo> items;
    if (rewards)
        rewards->GetRewardInfo(rewardId, items);
    int amount = 0;
    for (const sRewardNodeInfo& item : items)
        if (item.goodsId == goodsId)
            amount += item.amount;
    return amount;
}

void SetLabel(eng::Widget* widget, const std::string& text)
{
    if (auto* button = dynamic_cast<eng::Button*>(widget))
        button->SetTitleText(text);
    else if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

int DiamondBonus(const sShopData& row, bool firstPurchaseRule)
{
    IActivityPart* activity = firstPurchaseRule ? Activity() : nullptr;
    // State 0 means the first purchase is still open. Without the activity part the normal gift
    // applies, even under the first-purchase rule.
    const bool first = activity && activity->IsActivityOpen(row.activityId) == 0;
    return first ? row.firstGift.GetNum() : row.normalGift.GetNum(); // never negative
}

bool GrantDiamondOffer(const sShopData& row, const std::string& action, bool firstPurchaseRule)
{
    CGameDataCenter* tables = Tables();
    ICommonRewardConfig* rewards = tables ? tables->GetCommonRewardConfig() : nullptr;
    ISL_Player* player = ScreenKit::Player();
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    // Everything the payout needs is checked before the first change, so this return leaves the
    // player untouched.
    if (!rewards || !player || !bag)
        return false;
    std::vector<sRewardNodeInfo> items;
    // The items are read only when the reward was granted; an empty list below therefore also
    // stands for a refused reward.
    if (rewards->ExReward(row.rewardId))
        rewards->GetRewardInfo(row.rewardId, items);
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent("GoodsOutput", action, ScreenKit::Format("%drmb", row.rmbPrice.GetNum()));
    player->SetNumProp(PROP_PAYER, 1, true);

    // Must be worked out before the flag is set below; afterwards DiamondBonus would answer with
    // the normal gift.
    const int bonus = DiamondBonus(row, firstPurchaseRule);
    if (firstPurchaseRule)
        if (IActivityPart* activity = Activity())
        {
            // The first-purchase gift is paid here, so the activity centre shows it as got.
            if (activity->IsActivityOpen(row.activityId) == 0)
                activity->SetActivityState(row.activityId, 1);
            activity->SetActivityOpen(row.activityId, 1);
        }
    if (bonus > 0)
        (void)bag->AddGoods(kDiamonds, bonus);
    // False does not mean that nothing happened: the payer mark, the activity flag and the bonus
    // are already in place here.
    if (items.empty())
        return false;

    const int today = CTimerUtil::GetDaysSince1900();
    // The stored day never moves back: if the clock shows an earlier day than the one recorded,
    // the later day stays.
    if (player->GetNumProp(PROP_RECHARGE_DAY) <= today)
        player->SetNumProp(PROP_RECHARGE_DAY, today, true);
    // The recharge gifts count the normal gift on every purchase, whatever bonus was paid.
    player->SetNumProp(PROP_RECHARGE_TOTAL,
                       player->GetNumProp(PROP_RECHARGE_TOTAL) + items[0].amount + row.normalGift.GetNum(),
                       true);
    IClientGlobal* client = GetClientGlobal();
    if (IEventEngine* events = client ? client->GetEventEngine() : nullptr)
        events->FireExecute(EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0, nullptr, 0);
    (void)player->Save();
    // The first reward item is taken as the diamond amount: 60 from the reward and a bonus of 60
    // show as 120.
    ShowTips({{kDiamonds, items[0].amount + bonus}}, 0);
    return true;
}
} // namespace ShopKit
