/*
 * Holds the table of the four PK stakes and sells battles from it. Windows pass a stake index,
 * which Clamp maps into the table, and the same index selects price and reward in the
 * configuration. Buy tests both balances before it takes anything, then records the stake and
 * opens the fight layout. MarkGoldButtons and FillStakes bring the same prices to a window's
 * widgets, which they find by the names in the table.
 */
#include "ui/main/PkStakes.h"

#include "config/CGameDataCenter.h"
#include "config/IPkConfigLoader.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextAtlas.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/ILayoutBase.h"

namespace PkStakes
{

namespace
{
// The row number is the stake index: it is cast to ePktype, stored in PROP_PK_STAKE and matched by
// the windows' handler arrays, so rows cannot be reordered on their own.
const sStake kStakes[kStakeCount] = {
    {"LowJinbi", "Bt_low_jinbi", "Im_low_jinbi", 10000, PROP_PK_PLAYED_0, PROP_PK_WON_0, kGold},
    {"HighJinbi", "Bt_high_jinbi", "Im_high_jinbi", 10001, PROP_PK_PLAYED_1, PROP_PK_WON_1, kGold},
    {"LowZuanshi", "Bt_low_zuanshi", "Im_low_zuanshi", 10002, PROP_PK_PLAYED_2, PROP_PK_WON_2, kDiamond},
    {"HighZuanshi", "Bt_high_zuanshi", "Im_high_zuanshi", 10003, PROP_PK_PLAYED_3, PROP_PK_WON_3, kDiamond},
};

// Values 0 to 3 pass through, while -1 and 4 both become 0, so the table is not read out of
// bounds.
int Clamp(int stake)
{
    return stake >= 0 && stake < kStakeCount ? stake : 0;
}

const sPkConfig* Config(int stake)
{
    CGameDataCenter* data = GetGameDataCenter();
    IPkConfigLoader* loader = data ? data->GetPkConfigLoader() : nullptr;
    return loader ? loader->GetPkConfig(static_cast<ePktype>(Clamp(stake))) : nullptr;
}
} // namespace

const sStake& Stake(int stake)
{
    return kStakes[Clamp(stake)];
}

int Price(int stake)
{
    const sPkConfig* config = Config(stake);
    return config ? config->price.GetNum() : 0;
}

int Reward(int stake)
{
    const sPkConfig* config = Config(stake);
    return config ? config->reward.GetNum() : 0;
}

int BagCount(int goodsId)
{
    return ScreenKit::GoodsCount(goodsId);
}

bool Buy(int stake, bool report)
{
    const sStake& s = Stake(stake);
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    ISL_Player* player = ScreenKit::Player();
    if (!bag || !player)
        return false;
    const int price = Price(stake);
    // Both balances are tested before the first RemoveGoods, so a player short of either loses
    // nothing. The price comes first: someone short of both diamonds and stamina is shown the
    // diamond window.
    if (bag->GetGoodsNum(s.currency) < price)
    {
        if (s.currency == kDiamond)
            ScreenKit::ShowWindow("UI_Common_BuyDimond");
        return false;
    }
    if (bag->GetGoodsNum(kStamina) < 1)
    {
        ScreenKit::ShowWindow("UI_Main_PowerShop");
        return false;
    }
    if (!bag->RemoveGoods(kStamina, 1))
        return false;
    if (price > 0 && !bag->RemoveGoods(s.currency, price))
        return false;
    // Stored clamped and before the layout is shown, so the prop already matches the battle when
    // the layout opens.
    player->SetNumProp(PROP_PK_STAKE, Clamp(stake), true);
    if (report)
        if (IOssEngine* oss = ScreenKit::Oss())
            oss->OssEvent(PayerCategory(), s.label, "Enter");
    int fightId = s.fightId;
    if (ILayoutBase* fight = CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName))
        fight->Show(&fightId, static_cast<int>(sizeof(fightId)));
    return true;
}

void MarkGoldButtons(eng::Node* root)
{
    for (int stake = 0; stake < kStakeCount; ++stake)
    {
        const sStake& s = kStakes[stake];
        // Diamond buttons are left alone, since Buy answers a lack of diamonds by opening a
        // window; for gold it just returns false.
        if (s.currency != kGold)
            continue;
        if (eng::Widget* button = ScreenKit::Find(root, s.button))
        {
            const bool enough = BagCount(kGold) >= Price(stake);
            button->SetBright(enough);
            button->SetTouchEnabled(enough);
        }
    }
}

void FillStakes(eng::Node* root)
{
    for (int stake = 0; stake < kStakeCount; ++stake)
    {
        eng::Widget* panel = ScreenKit::Find(root, kStakes[stake].panel);
        SetText(ScreenKit::Find(panel, "Bl_Price"), ScreenKit::Format("%d", Price(stake)));
        SetText(ScreenKit::Find(panel, "Bl_Reward"), ScreenKit::Format("%d", Reward(stake)));
    }
}

void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* plain = dynamic_cast<eng::Text*>(widget))
        plain->SetString(text);
    else if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* atlas = dynamic_cast<eng::TextAtlas*>(widget))
        atlas->SetString(text);
}

void SlideIn(eng::Node* node, eng::Vec2 home)
{
    if (!node)
        return;
    constexpr int kSlideTag = 0x504b;
    // Stopping by tag ends only an earlier slide, which would pull against the new one; the node's
    // other actions go on.
    node->StopActionByTag(kSlideTag);
    // The start height is measured from the parent's origin and does not depend on home: a node
    // 600 high starts at y -300.
    node->SetPosition(home.x, -node->GetContentSize().height * 0.5f);
    if (eng::Action* slide = node->RunAction(eng::EaseBackOut::Create(eng::MoveTo::Create(0.5f, home))))
        slide->SetTag(kSlideTag);
}

const char* PayerCategory()
{
    return ScreenKit::GetProp(PROP_PAYER) < 1 ? "PKFightNoR" : "PKFightR";
}

} // namespace PkStakes
