/*
 * Tests the window that hands out gifts for collected stars. PROP_STAR_GIFT holds the star count
 * of the last gift taken, and the window aims at the next row of the table above it. The fixture
 * writes its own gift table and reloads it before making the window; a test then sets the property
 * and the stars, opens the window and checks labels, bar, bag and the number of closings.
 */
#include "ui/fight/ScreenFixture.h"

#include "config/CTableLoader.h"
#include "config/IStarGiftLoader.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "player/CPlayerDBFile.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/framework/WindowCallback.h"
#include "ui/main/CUI_Main_Stars.h"

namespace
{

// Gifts at 3, 6 and 9 stars; the last one's count is 0, so it can never be paid.
class StarGiftsTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The fixture's tables lie in "scp" beside its writable "save".
        std::string save = eng::FileSystem::Get().GetWritableDir();
        // A trailing slash has to go first: the parent path of "x/save/" is "x/save", whereas that
        // of "x/save" is "x", where scp lies.
        while (!save.empty() && save.back() == '/')
            save.pop_back();
        const std::string scp = std::filesystem::path(save).parent_path().string() + "/scp";
        // Three heading lines come before the data. The stream is a temporary, so the file is
        // closed at the end of this statement, before the table is loaded again.
        std::ofstream(scp + "/StarGift.csv", std::ios::binary)
            << "starnum,goodid,goodnum\r\ncaption\r\ntype\r\n3,1008,2\r\n6,1011,1\r\n9,1007,0\r\n";
        auto* loader = dynamic_cast<CTableLoader*>(tables->GetStarGiftLoader());
        ASSERT_NE(loader, nullptr);
        // The loader still holds the table it read earlier, so it is closed before the new file is
        // loaded.
        loader->CloseTable();
        ASSERT_TRUE(loader->LoadTable());
        mainLayout->Show(nullptr, 0);
        stars = Make<CUI_Main_Stars>(mainLayout->GetLayer(), 30);
        tips = MakeCounter("UI_CommonRewardTips");
    }

    // Up to three stars on each of the points 1, 3 and 5 (fight 1: 300/600/900).
    void SetStars(int n)
    {
        // Fills the points in turn with at most three stars, 300 score for each star. For 5 stars,
        // point 1 gets 900, point 3 gets 600 and point 5 is left without a score. More than 9 do
        // not fit and fail the check at the end.
        for (int point : {1, 3, 5})
        {
            const int here = n < 3 ? n : 3;
            if (here > 0)
                Map()->SetWayPointScore(point, here * 300, nullptr);
            n -= here;
        }
        ASSERT_EQ(n, 0);
    }
    void Open()
    {
        // The callback counts closings, whether by the back button or by the window itself.
        sWndCallback callback{[this](int) { ++closed; }};
        ASSERT_EQ(stars->Show(&callback, static_cast<int>(sizeof(callback))), 1);
    }
    std::string TextOf(const char* name)
    {
        return dynamic_cast<eng::Text*>(stars->GetNode(name))->GetString();
    }
    float Bar() { return dynamic_cast<eng::LoadingBar*>(stars->GetNode("Pg_Start"))->GetPercent(); }

    CUI_Main_Stars* stars = nullptr;
    CCountingWindow* tips = nullptr;
    int closed = 0;
};

TEST_F(StarGiftsTest, ShortOfStarsShowsTheProgressFromTheLastGiftAndPaysNothing)
{
    SetProp(PROP_STAR_GIFT, 3);
    SetStars(5);
    Open();
    EXPECT_TRUE(stars->IsVisable());
    EXPECT_EQ(TextOf("lb_Jindu"), "5/6");
    // Two of the three stars between the gifts at 3 and 6 are there: (5 - 3) / (6 - 3) is two
    // thirds. The label counts from zero and shows 5/6.
    EXPECT_NEAR(Bar(), 200.0f / 3.0f, 0.01f);
    EXPECT_EQ(TextOf("lb_Tips"), "再收集1颗星星就能领取奖励，加油！");
    EXPECT_EQ(TextOf("Label_Desc"), "");
    EXPECT_FALSE(driver.IsTouchEnabled("Bt_Sure"));
    EXPECT_FALSE(driver.IsBright("Bt_Sure"));

    EXPECT_FALSE(stars->OnClickSure());
    EXPECT_EQ(Bag()->GetGoodsNum(1011), 0);
    EXPECT_EQ(Player()->GetNumProp(PROP_STAR_GIFT), 3);
    EXPECT_EQ(tips->shown, 0);
}

TEST_F(StarGiftsTest, TakingAGiftPaysItSavesShowsTheGiftBoxAndMovesToTheNext)
{
    // No gift has been taken yet, so six stars are enough for two, those at 3 and at 6. They are
    // paid one click at a time, the lower one first.
    SetStars(6);
    Open();
    EXPECT_EQ(TextOf("lb_Jindu"), "领取");
    EXPECT_FLOAT_EQ(Bar(), 100.0f);
    EXPECT_EQ(TextOf("lb_Tips"), "星星已经足够，快来领取奖励吧！");
    driver.StepSeconds(0.6);

    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_EQ(Bag()->GetGoodsNum(1008), 2);
    EXPECT_EQ(Player()->GetNumProp(PROP_STAR_GIFT), 3);
    EXPECT_EQ(tips->shown, 1);
    EXPECT_TRUE(
        std::filesystem::exists(eng::FileSystem::Get().GetWritableDir() + "/" + CPlayerDBFile::kFileName));
    EXPECT_TRUE(stars->IsVisable()) << "the gift at 6 stars is ready as well";

    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_EQ(Bag()->GetGoodsNum(1011), 1);
    EXPECT_EQ(Player()->GetNumProp(PROP_STAR_GIFT), 6);
    EXPECT_EQ(TextOf("lb_Jindu"), "6/9");
    // The bar starts again from the gift just taken: (6 - 6) / (9 - 6) = 0.
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EXPECT_EQ(closed, 0);
}

TEST_F(StarGiftsTest, AGiftWithoutCountChangesNothingAndNoGiftLeftClosesAtOnce)
{
    SetProp(PROP_STAR_GIFT, 6);
    SetStars(9);
    Open();
    driver.StepSeconds(0.6);
    // There are enough stars, so the click is accepted, but the row's count is 0. The property
    // must stay at 6, or the gift would be marked as taken with nothing paid.
    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_EQ(Player()->GetNumProp(PROP_STAR_GIFT), 6);
    EXPECT_EQ(Bag()->GetGoodsNum(1007), 0);
    EXPECT_EQ(tips->shown, 0);
    EXPECT_TRUE(stars->IsVisable());

    ASSERT_TRUE(driver.ClickWidget("Bt_Back"));
    EXPECT_FALSE(stars->IsVisable());
    EXPECT_TRUE(Played("button"));
    EXPECT_EQ(closed, 1);

    SetProp(PROP_STAR_GIFT, 9);
    // No row lies above 9, so the window closes itself while it is being shown. Show still returns
    // 1, as Open demands, and the callback runs a second time.
    Open();
    EXPECT_FALSE(stars->IsVisable());
    EXPECT_EQ(closed, 2);
    // The blurred backdrop would be a sibling of the window's root, so the parent's children are
    // searched for one.
    for (const auto& sibling : stars->GetRootNode()->GetParent()->GetChildren())
        EXPECT_EQ(dynamic_cast<CSpriteBlur*>(sibling.Get()), nullptr) << "no backdrop is left behind";
}

} // namespace
