/*
 * Checks the bag window over a small goods table: which goods it lists and in what order, how it
 * lays the cells out in the scroll view, and what the description panel shows. Set-up replaces the
 * goods table and reloads it before the window is made. The tests then fill the player's bag, show
 * the window and read its cells, and hide it again where they check that cells, description and
 * backdrop are gone.
 */
#include "ui/fight/ScreenFixture.h"

#include "config/CTableLoader.h"
#include "config/IGoodDataLoader.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/main/CUI_Main_Pack.h"

namespace
{

// Goods 2001-2007 are listed in the bag, 2008 is not ("InPack" 0); 2009 has no row.
class BagTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        std::string save = eng::FileSystem::Get().GetWritableDir();
        // Without its closing slash the path's parent is the folder that holds both the saves and
        // scp; with the slash parent_path() would return the save folder itself.
        while (!save.empty() && save.back() == '/')
            save.pop_back();
        std::string text =
            "goodid,name,englishName,desc,icon,DiamondPrice,RMBPrice,JinBiPrice,InPack,CanTake,Param"
            "\r\ncaption\r\ntype\r\n";
        for (int id = 2001; id <= 2008; ++id)
            text += std::to_string(id) + ",name" + std::to_string(id) + ",N,desc" + std::to_string(id) +
                    ",Goods_" + std::to_string(id) + ".png,0,0,0," + (id == 2008 ? "0" : "1") + ",0,0\r\n";
        std::ofstream(std::filesystem::path(save).parent_path().string() + "/scp/GoodConfig.csv",
                      std::ios::binary)
            << text;
        auto* loader = dynamic_cast<CTableLoader*>(tables->GetGoodDataLoader());
        ASSERT_NE(loader, nullptr);
        // The table is closed before loading so that the rows just written replace those read
        // earlier.
        loader->CloseTable();
        ASSERT_TRUE(loader->LoadTable());
        mainLayout->Show(nullptr, 0);
        pack = Make<CUI_Main_Pack>(mainLayout->GetLayer(), 10);
    }

    eng::ScrollView* View() { return dynamic_cast<eng::ScrollView*>(pack->GetNode("ScrollView")); }
    eng::Widget* TiShi() { return pack->GetNode("Panel_TiShi"); }

    CUI_Main_Pack* pack = nullptr;
};

TEST_F(BagTest, ListsPackGoodsByIdInThreeColumnsFromTheTop)
{
    struct Case
    {
        int goods;
        int rows; // of the inner height, 0 for the view's own height
    };
    // The inner height counts goods / 3 + 1 rows: 7 / 3 + 1 and 6 / 3 + 1 are both 3, so a full
    // last row is followed by an empty one. Two goods need less than the view, which then keeps
    // its own height.
    for (const Case& c : {Case{7, 3}, Case{6, 3}, Case{2, 0}})
    {
        SCOPED_TRACE(c.goods);
        // The cases share one player, so the goods of the case before must go first.
        Bag()->RemoveAllGoods();
        // Added from the highest id down, so a list in order of adding would fail the check for
        // order by id.
        for (int i = c.goods - 1; i >= 0; --i)
            ASSERT_TRUE(Bag()->AddGoods(2001 + i, 10 + i));
        // Goods 2008 and 2009 are in the bag but must get no cell, nor count towards the height.
        ASSERT_TRUE(Bag()->AddGoods(2008, 1));
        ASSERT_TRUE(Bag()->AddGoods(2009, 1));
        ASSERT_EQ(pack->Show(nullptr, 0), 1);
        EXPECT_FALSE(TiShi()->IsVisible());

        ASSERT_EQ(static_cast<int>(pack->GetItems().size()), c.goods);
        const eng::Size item = pack->GetItems().at(0)->GetNode()->GetContentSize();
        const float inner = c.rows ? c.rows * item.height : View()->GetViewSize().height;
        EXPECT_FLOAT_EQ(View()->GetInnerContainerSize().height, inner);
        for (const auto& [index, cell] : pack->GetItems())
        {
            SCOPED_TRACE(index);
            EXPECT_EQ(cell->GetGoodsId(), 2001 + index);
            EXPECT_FLOAT_EQ(cell->GetNode()->GetPositionX(), (index % 3) * item.width);
            // Heights count up from the bottom, so the first row sits one item below the top.
            // Index 4 is in column 1 of the second row, at x = width and y = inner - 2 * height.
            EXPECT_FLOAT_EQ(cell->GetNode()->GetPositionY(), inner - (index / 3 + 1) * item.height);
            EXPECT_EQ(eng::FindWidgetAs<eng::TextBMFont>(cell->GetNode(), "BMF_Num")->GetString(),
                      std::to_string(10 + index));
            EXPECT_EQ(eng::FindWidgetAs<eng::ImageView>(cell->GetNode(), "Img_Icon")->GetTexture(),
                      "Goods_" + std::to_string(2001 + index) + ".png");
        }
        pack->Hide();
        EXPECT_TRUE(pack->GetItems().empty());
        EXPECT_TRUE(View()->GetInnerContainer()->GetChildren().empty()) << "hiding releases the cells";
    }
}

TEST_F(BagTest, ABagWithNothingToListSaysSo)
{
    Bag()->RemoveAllGoods();
    ASSERT_TRUE(Bag()->AddGoods(2008, 1)); // kept out of the bag's list
    ASSERT_EQ(pack->Show(nullptr, 0), 1);
    ASSERT_NE(pack->GetNode("Lb_Empty"), nullptr);
    EXPECT_TRUE(pack->GetNode("Lb_Empty")->IsVisible());
    // Shown anew after goods arrive, the window must take the empty notice away again.
    pack->Hide();
    ASSERT_TRUE(Bag()->AddGoods(2001, 1));
    ASSERT_EQ(pack->Show(nullptr, 0), 1);
    EXPECT_FALSE(pack->GetNode("Lb_Empty")->IsVisible());
}

TEST_F(BagTest, TouchingAnItemDescribesItAndCloseLeavesNothingBehind)
{
    ASSERT_TRUE(Bag()->AddGoods(2003, 4));
    ASSERT_EQ(pack->Show(nullptr, 0), 1);
    driver.StepSeconds(0.6);
    ASSERT_EQ(pack->GetItems().size(), 1u);

    ASSERT_TRUE(driver.ClickWidget("Bt_Item"));
    ASSERT_TRUE(TiShi()->IsVisible());
    EXPECT_EQ(eng::FindWidgetAs<eng::Text>(TiShi(), "Label_Name")->GetString(), "name2003");
    EXPECT_EQ(eng::FindWidgetAs<eng::Text>(TiShi(), "Label_Desc")->GetString(), "desc2003");
    EXPECT_EQ(eng::FindWidgetAs<eng::ImageView>(TiShi(), "Img_Icon")->GetTexture(), "Goods_2003.png");
    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_FALSE(TiShi()->IsVisible());

    // The description is left open this time, so closing the window has to hide it too.
    ASSERT_TRUE(driver.ClickWidget("Bt_Item"));
    ASSERT_TRUE(driver.ClickWidget("Bt_Close"));
    EXPECT_FALSE(pack->IsVisable());
    EXPECT_TRUE(Played("button"));
    EXPECT_FALSE(TiShi()->IsVisible());
    // The blurred backdrop would be a sibling of the window's root and not its child, so hiding
    // the root alone would not remove it.
    for (const auto& sibling : pack->GetRootNode()->GetParent()->GetChildren())
        EXPECT_EQ(dynamic_cast<CSpriteBlur*>(sibling.Get()), nullptr) << "no backdrop is left behind";

    ASSERT_EQ(pack->Show(nullptr, 0), 1);
    EXPECT_FALSE(TiShi()->IsVisible()) << "a new show starts without the description";
}

} // namespace
