/*
 * Feeds the reward pop-up and reads back what it shows. The fixture writes a one-row reward table,
 * rebuilds the game data from it and creates the window. Items then arrive through the static
 * Present, a finished advertisement or a tool purchase, and are checked through GetShownItems, the
 * cells of the layout and the armature's movement.
 */
#include "../fight/ScreenFixture.h"

#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "platform/COssEngine.h"
#include "ui/common/CUI_CommonRewardTips.h"
#include "ui/fight/CUI_Fight_BuySkills.h"
#include "ui/fight/ScreenKit.h"

#include <fstream>

namespace
{

// The pop-up over the shipped layout and armature. Reward 30 lists the spoon twice.
class RewardTipsTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        const std::string scp = eng::FileSystem::Get().GetContentRoot() + "/scp/";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the tables are built again.
        std::ofstream(scp + "CommonRewards.csv", std::ios::binary)
            << "rewardid,jinbi,zuanshi,good1,good2,good3,good4,good5\r\ncaption\r\ntype\r\n"
               "30,100,5,1009=3,1002=2,1002=7,,\r\n";
        // The base fixture has already built its tables, so they are replaced here. The client
        // needs the new pointer, or it would keep the released one.
        tables->Release();
        tables = CreateGameDataCenter();
        client->SetGameDataCenter(tables);
        tips = Make<CUI_CommonRewardTips>(scene.Get(), 254);
    }

    // Takes at most 8 items, the length of the id list. Goods(2) gives 10 of 3001 and 11 of 1011;
    // amounts differ per item, so a mixed-up cell would be noticed.
    static sCommonTips Goods(int count, int style = 0)
    {
        sCommonTips out;
        // Listed from the highest id down, so the layout order is the sort's doing.
        static const int ids[] = {3001, 1011, 1009, 1008, 1007, 1002, 1001, 1000};
        for (int i = 0; i < count; ++i)
            out.goods[ids[i]] = 10 + i;
        out.style = style;
        return out;
    }
    eng::Widget* Node(const std::string& name) { return tips->GetNode(name); }
    bool Visible(const std::string& name)
    {
        eng::Widget* widget = Node(name);
        return widget && widget->IsVisible();
    }
    // Reads one child of a cell in the panel for that item count: a label gives its text, an image
    // its texture name, and anything else an empty string.
    std::string Cell(int count, int index, const char* child)
    {
        eng::Widget* panel = Node(ScreenKit::Format("Panel_Num_%d", count));
        eng::Widget* cell = ScreenKit::Find(panel, ScreenKit::Format("Im_Item_%d", index));
        eng::Widget* widget = ScreenKit::Find(cell, child);
        if (auto* label = dynamic_cast<eng::Text*>(widget))
            return label->GetString();
        if (auto* icon = dynamic_cast<eng::ImageView*>(widget))
            return icon->GetTexture();
        return "";
    }

    CUI_CommonRewardTips* tips = nullptr;
};

TEST_F(RewardTipsTest, OnlyThePanelOfTheItemCountIsFilledInAscendingGoodsOrder)
{
    for (int count = 1; count <= CUI_CommonRewardTips::kMaxItems; ++count)
    {
        SCOPED_TRACE(count);
        tips->Hide();
        ASSERT_TRUE(CUI_CommonRewardTips::Present(Goods(count)));
        for (int panel = 1; panel <= CUI_CommonRewardTips::kMaxItems; ++panel)
            EXPECT_EQ(Visible(ScreenKit::Format("Panel_Num_%d", panel)), panel == count) << panel;
        const auto& items = tips->GetShownItems();
        ASSERT_EQ(static_cast<int>(items.size()), count);
        for (int i = 0; i < count; ++i)
        {
            if (i > 0)
            {
                // The strict comparison rules out a repeated id as well as a wrong order.
                EXPECT_LT(items[i - 1].first, items[i].first);
            }
            EXPECT_EQ(Cell(count, i, "Bl_num"), ScreenKit::Format("x%d", items[i].second));
            EXPECT_EQ(Cell(count, i, "Im_Icon"), ScreenKit::Format("Goods_%d.png", items[i].first));
        }
    }
}

TEST_F(RewardTipsTest, NoItemOrMoreThanSixFillsNothing)
{
    // Zero and seven lie just outside the accepted one to six. The pop-up still opens, but with no
    // items. The label check below works because nothing in this test has filled the one-item
    // panel before.
    for (int count : {0, 7})
    {
        SCOPED_TRACE(count);
        tips->Hide();
        ASSERT_TRUE(CUI_CommonRewardTips::Present(Goods(count)));
        EXPECT_TRUE(tips->IsVisable());
        EXPECT_TRUE(tips->GetShownItems().empty());
        EXPECT_EQ(Cell(1, 0, "Bl_num"), "x1"); // the layout's own text
    }
}

TEST_F(RewardTipsTest, ARewardIdTakesTheRewardsItemsAndARepeatedGoodsKeepsItsFirstAmount)
{
    sCommonTips shown = Goods(2);
    shown.rewardId = 30;
    ASSERT_TRUE(CUI_CommonRewardTips::Present(shown));
    // The 100 under jinbi arrives as goods 1000 and the 5 under zuanshi as goods 1001; 1002 stays
    // at 2 rather than 7 or 9. Neither 3001 nor 1011 from Goods(2) is left, so the reward id
    // replaces the given list.
    const std::vector<std::pair<int, int>> expected = {{1000, 100}, {1001, 5}, {1002, 2}, {1009, 3}};
    EXPECT_EQ(tips->GetShownItems(), expected);
    EXPECT_TRUE(Visible("Panel_Num_4"));
}

TEST_F(RewardTipsTest, TheGiftBoxHidesTheItemsUntilItsShowEventAndPlainPlaysTheSkillUpSound)
{
    // Style 1 plays the gift box and holds the items back until the armature's event, which comes
    // within half a second. Style 0, further down, shows them at once.
    ASSERT_TRUE(CUI_CommonRewardTips::Present(Goods(2, 1)));
    EXPECT_FALSE(Visible("Panel"));
    EXPECT_TRUE(Played("charm_star_burst"));
    ASSERT_NE(tips->GetArmature(), nullptr);
    EXPECT_EQ(tips->GetArmature()->GetMovementName(), "play_libao");
    driver.StepSeconds(0.5);
    EXPECT_TRUE(Visible("Panel"));

    tips->Hide();
    ASSERT_TRUE(CUI_CommonRewardTips::Present(Goods(1, 0)));
    EXPECT_TRUE(Visible("Panel"));
    EXPECT_TRUE(Played(CUI_CommonRewardTips::kPlainEffect));
    EXPECT_EQ(tips->GetArmature()->GetMovementName(), "play_chang");

    driver.Step();
    EXPECT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_FALSE(tips->IsVisable());
}

TEST_F(RewardTipsTest, TheRewardedAdvertisementsDiamondsShowWhileThePopUpExists)
{
    auto* oss = static_cast<COssEngine*>(platform->GetOssEngine());
    oss->AdCallBack(0, eADType_Reward);
    const std::vector<std::pair<int, int>> expected = {{1001, 20}};
    EXPECT_EQ(tips->GetShownItems(), expected);
    EXPECT_TRUE(tips->IsVisable());

    tips->Release();
    // The fixture's list still holds the window just released, so it is emptied before teardown
    // can use it.
    windows.clear();
    oss->AdCallBack(0, eADType_Reward); // the hook went with the window
    // Both advertisements paid 20 diamonds, 40 in all, so the payment does not depend on the
    // pop-up being there.
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 40);
}

TEST_F(RewardTipsTest, BuyingAToolShowsTheOneUnit)
{
    auto* buy = Make<CUI_Fight_BuySkills>(scene.Get(), 20);
    ASSERT_TRUE(Bag()->AddGoods(1001, 10));
    int goods = 1002;
    // The argument is passed as an address and a length, here the four bytes of one int.
    buy->Show(&goods, 4);
    driver.StepSeconds(1);
    ASSERT_TRUE(driver.ClickWidget("Bt_Buy"));
    const std::vector<std::pair<int, int>> expected = {{1002, 1}};
    EXPECT_EQ(tips->GetShownItems(), expected);
}

} // namespace
