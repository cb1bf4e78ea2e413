/*
 * Buys duel stakes with chosen amounts of gold, diamonds and stamina, and checks the buttons and
 * the score window that belong to them. Every test starts from the main screen, and the purchase
 * test returns there after each fight, so that one case does not run into the next. Goods 1000,
 * 1001 and 1009 are set directly as gold, diamonds and stamina. The shops are replaced by
 * counters, which lets the test see that the right one opened and the other did not.
 */
#include "modes/PkGameFixture.h"

#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/main/PkStakes.h"

#include <cstdlib>
#include <map>
#include <string>

namespace
{

// The shops are not built yet: a stand-in that counts how often it is opened.
class CShopCounter : public CUIBase
{
public:
    explicit CShopCounter(const char* name) : CUIBase(name, "") {}
    // Reports success without building a widget, so the shop works without a layout.
    int LoadWiget(eng::Node*, int) override { return 1; }
    // The result is the new count and so never 0 here, which makes each call look like a
    // successful show.
    int Show(void*, int) override { return ++shown; }
    int shown = 0;
};

// A purchase costs one stamina plus the price of the stake. Stake 1 takes 1000 gold and stake 3
// takes 10 diamonds, so both cases with exactly the price end at 0. A refused purchase must leave
// all three amounts as they were.
TEST_F(PkGameTest, BuyingAStakePaysStaminaAndPriceOrOpensTheShopThatIsShort)
{
    const struct
    {
        const char* name;
        int stake, gold, diamonds, stamina;
        bool bought;
        const char* shop;
        int goldAfter, diamondsAfter;
    } cases[] = {
        {"gold equal to the price", 1, 1000, 3, 2, true, nullptr, 0, 3},
        {"gold short: nothing at all", 0, 499, 3, 2, false, nullptr, 499, 3},
        {"diamonds short: the diamond shop", 2, 800, 4, 2, false, "UI_Common_BuyDimond", 800, 4},
        {"no stamina: the stamina shop", 3, 800, 10, 0, false, "UI_Main_PowerShop", 800, 10},
        {"diamonds enough", 3, 800, 10, 1, true, nullptr, 800, 0},
    };
    ToMain();
    std::map<std::string, CShopCounter*> shops;
    for (const char* name : {"UI_Common_BuyDimond", "UI_Main_PowerShop"})
    {
        // Made under the names of the real windows, so that the purchase code finds the counters
        // when it opens a shop.
        shops[name] = new CShopCounter(name);
        ASSERT_TRUE(shops[name]->Create());
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetBag(1000, c.gold);
        SetBag(1001, c.diamonds);
        SetBag(1009, c.stamina);
        // 9 is none of the four stakes, so finding it unchanged after a refusal proves that the
        // property was not written.
        Player()->SetNumProp(PROP_PK_STAKE, 9, false);
        // Read before buying, because the count is compared again after the fight has begun.
        const int played = Prop(PkStakes::Stake(c.stake).playedProp);
        // Cleared ahead of the purchase, so that an earlier fight's open input is not taken for
        // this one's.
        s_inputOpen = false;
        EXPECT_EQ(PkStakes::Buy(c.stake, true), c.bought);
        driver.Step(2);
        EXPECT_EQ(Bag()->GetGoodsNum(1000), c.goldAfter);
        EXPECT_EQ(Bag()->GetGoodsNum(1001), c.diamondsAfter);
        EXPECT_EQ(Bag()->GetGoodsNum(1009), c.stamina - (c.bought ? 1 : 0));
        for (auto& [name, shop] : shops)
        {
            // The null test comes first since a string must not be compared with a null pointer.
            // Both shops are checked, so opening the wrong one fails too.
            EXPECT_EQ(shop->shown, c.shop && name == c.shop ? 1 : 0) << name;
            shop->shown = 0;
        }
        if (c.bought)
        {
            EXPECT_EQ(Prop(PROP_PK_STAKE), c.stake);
            // The fight id carries the stake: stake 3 starts fight 10003.
            EXPECT_EQ(Fight()->GetFightId(), 10000 + c.stake);
            // The played count is checked only once the fight accepts input.
            WaitForInput();
            EXPECT_EQ(Prop(PkStakes::Stake(c.stake).playedProp), played + 1);
            // The next case may expect no visible fight, so this one is left first.
            ToMain();
        }
        else
        {
            EXPECT_EQ(Prop(PROP_PK_STAKE), 9);
            EXPECT_FALSE(LayoutVisible("FightLayout"));
        }
    }
    for (auto& entry : shops)
        entry.second->Release();
}

TEST_F(PkGameTest, GoldButtonsAreBrightOnlyWithTheirPrice)
{
    ToMain();
    // The low stake needs 500 gold and the high one 1000; 499 is one short of the first.
    const struct
    {
        int gold;
        bool low, high;
    } cases[] = {{499, false, false}, {500, true, false}, {1000, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gold);
        SetBag(1000, c.gold);
        ASSERT_TRUE(ScreenKit::ShowWindow("UI_PK_Start"));
        driver.StepSeconds(1);
        EXPECT_EQ(driver.IsBright("Bt_low_jinbi"), c.low);
        EXPECT_EQ(driver.IsTouchEnabled("Bt_low_jinbi"), c.low);
        EXPECT_EQ(driver.IsBright("Bt_high_jinbi"), c.high);
        EXPECT_EQ(driver.IsTouchEnabled("Bt_high_jinbi"), c.high);
        // Hidden and shown again for each amount, so that the buttons are set up from the new
        // gold.
        Window("UI_PK_Start")->Hide();
        driver.StepSeconds(1);
    }
}

TEST_F(PkGameTest, WarScoreCountsBattlesAndTruncatedRatesPerStake)
{
    ToMain();
    const int played[] = {PROP_PK_PLAYED_0, PROP_PK_PLAYED_1, PROP_PK_PLAYED_2, PROP_PK_PLAYED_3};
    const int won[] = {PROP_PK_WON_0, PROP_PK_WON_1, PROP_PK_WON_2, PROP_PK_WON_3};
    const struct
    {
        int played[4], won[4];
        const char* total;
        const char* rate;
        const char* counts[4];
        const char* rates[4];
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, "0", "0％", {"0场", "0场", "0场", "0场"}, {"0％", "0％", "0％", "0％"}},
        {{3, 0, 2, 1},
         {1, 0, 2, 0},
         "6",
         "50％",
         {"3场", "0场", "2场", "1场"},
         {"33％", "0％", "100％", "0％"}},
    };
    // A label that is missing gives a text that fits no expectation, so the check fails and prints
    // the name instead of reading through a null pointer.
    auto text = [](eng::Node* root, const char* name)
    {
        auto* label = dynamic_cast<eng::Text*>(ScreenKit::Find(root, name));
        return label ? label->GetString() : std::string("(no text ") + name + ")";
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.total);
        for (int s = 0; s < 4; ++s)
        {
            // The overall rate comes from the sums and not from the mean of the four rates: 3 won
            // of 6 is 50, while the mean of 33, 0, 100 and 0 would be 33. A stake never played
            // shows 0, so nothing is divided by its zero count.
            Player()->SetNumProp(played[s], c.played[s], false);
            Player()->SetNumProp(won[s], c.won[s], false);
        }
        ASSERT_TRUE(ScreenKit::ShowWindow("UI_Main_WarScore"));
        driver.StepSeconds(1);
        eng::Node* root = Window("UI_Main_WarScore")->GetRootNode();
        EXPECT_EQ(text(root, "lb_zongcount"), c.total);
        EXPECT_EQ(text(root, "lb_zongProb"), c.rate);
        for (int s = 0; s < 4; ++s)
        {
            // The four panels use the same label names, so the search has to start at the stake's
            // own panel.
            eng::Node* panel = ScreenKit::Find(root, PkStakes::Stake(s).panel);
            EXPECT_EQ(text(panel, "lb_count"), c.counts[s]) << s;
            EXPECT_EQ(text(panel, "lb_shenglv"), c.rates[s]) << s;
            auto* bar = dynamic_cast<eng::LoadingBar*>(ScreenKit::Find(panel, "pb_shenglv"));
            ASSERT_NE(bar, nullptr);
            // atoi stops at the percent sign, so "33％" gives 33 and the bar must show the same
            // whole number as the text.
            EXPECT_EQ(bar->GetPercent(), static_cast<float>(std::atoi(c.rates[s]))) << s;
        }
        Window("UI_Main_WarScore")->Hide();
        driver.StepSeconds(1);
    }
}

} // namespace
