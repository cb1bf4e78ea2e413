/*
 * Buys from the shop windows by tapping their buttons and compares the bag, the player's
 * properties and the reward window with the price and reward tables. SetUp writes those tables,
 * reloads them and creates the windows, with the diamond and gift pages shown through the shop
 * centre. A purchase runs from a tap to changed goods and then to the reward window, whose item
 * list the tests read. Bag and properties carry over between the rounds of a test, so loops either
 * empty them first or compare differences.
 */
#include "../fight/ScreenFixture.h"

#include "config/IShopConfigLoader.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "player/IActivityPart.h"
#include "ui/common/CUI_CommonRewardTips.h"
#include "ui/common/CUI_Common_BuyDimond.h"
#include "ui/common/CUI_Common_NewPackage.h"
#include "ui/common/CUI_Common_ShopCenter.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"
#include "ui/main/CUI_Main_PowerShop.h"

#include <cctype>
#include <fstream>

namespace
{

// Every selling window over the shipped layouts. Without the payment SDK a purchase succeeds
// at once. Offers 1 and 2 give 60 and 130 diamonds with bonuses 6 and 13 (activity flags 41
// and 42, clear); offer 7 gives 5 stamina for 10 diamonds; offer 3 has a reward without items.
class ShopsTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        const std::string scp = eng::FileSystem::Get().GetContentRoot() + "/scp/";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the tables are loaded. Binary mode keeps the written line ends as they are.
        auto put = [&scp](const char* name, const std::string& text)
        { std::ofstream(scp + name, std::ios::binary) << text; };
        put("ShopConfig.csv",
            "id,RewardId,ActivityId,type,RmbPrice,DimondPrice,FirstGift,NormalGift,googleCode\r\n"
            "c\r\nt\r\n1,101,41,1,6,0,60,6,a\r\n2,102,42,1,12,0,130,13,b\r\n"
            "3,109,43,1,1,0,0,1,c\r\n7,107,0,2,0,10,0,0,\r\n");
        put("CommonRewards.csv", "rewardid,jinbi,zuanshi,good1,good2,good3,good4,good5\r\nc\r\nt\r\n"
                                 "101,0,60,,,,,\r\n102,0,130,,,,,\r\n107,0,0,1009=5,,,,\r\n109,0,0,,,,,\r\n");
        // The tables are created anew after both files are written, and the client gets the new
        // pointer because the old object has been released.
        tables->Release();
        tables = CreateGameDataCenter();
        client->SetGameDataCenter(tables);

        tips = Make<CUI_CommonRewardTips>(scene.Get(), 254);
        // The two pages get no parent here; opening the centre or switching its tabs is what
        // brings them up.
        dimond = Register<CUI_Common_ShopDimond>();
        gift = Register<CUI_Common_ShopGift>();
        centre = Make<CUI_Common_ShopCenter>(scene.Get(), 10);
        quick = Make<CUI_Common_BuyDimond>(scene.Get(), 20);
        package = Make<CUI_Common_NewPackage>(scene.Get(), 10);
        power = Make<CUI_Main_PowerShop>(scene.Get(), 30);
    }

    // Unlike Make, this takes no parent or z order. The window is added to the fixture's list like
    // the others.
    template <class T> T* Register()
    {
        T* window = new T();
        EXPECT_TRUE(window->Create());
        windows.push_back(window);
        return window;
    }
    // A tap on the window's own widget (several windows have a "Bt_Sure").
    void Click(CUIBase* window, const std::string& name)
    {
        // The name is looked up inside the given window, and only the resulting screen point goes
        // to the driver. A failed assertion leaves this helper alone; the calling test goes on.
        eng::Widget* widget = window->GetNode(name);
        ASSERT_NE(widget, nullptr) << name;
        ASSERT_TRUE(widget->IsVisibleInTree()) << name;
        const eng::Rect box = widget->GetWorldBoundingBox();
        driver.Tap({box.MidX(), box.MidY()});
    }
    void Open(CUIBase* window)
    {
        window->Show(nullptr, 0);
        driver.StepSeconds(1);
    }
    // A widget of the window by its path of names.
    static eng::Widget* At(CUIBase* window, const std::string& path)
    {
        eng::Node* node = window->GetRootNode();
        size_t start = 0;
        // Each name is searched below the node found so far, which keeps equal names in different
        // item panels apart. For "Panel_Item1/Img_First/Lb_First" the names start at 0, 12 and 22.
        // A name that isn't found makes node null, which ends the walk and is returned as null.
        while (node && start <= path.size())
        {
            const size_t slash = path.find('/', start);
            node = ScreenKit::Find(
                node, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        return dynamic_cast<eng::Widget*>(node);
    }
    // A button gives its title, since some prices stand on the button itself. Without a label the
    // path comes back in the text, so that a failed comparison shows which one was missing.
    static std::string Label(CUIBase* window, const std::string& path)
    {
        eng::Widget* widget = At(window, path);
        if (auto* button = dynamic_cast<eng::Button*>(widget))
            return button->GetTitleText();
        auto* text = dynamic_cast<eng::Text*>(widget);
        return text ? text->GetString() : std::string("(no label " + path + ")");
    }
    static bool Visible(CUIBase* window, const std::string& path)
    {
        eng::Widget* widget = At(window, path);
        return widget && widget->IsVisibleInTree();
    }
    // Collects each run of digits as one number, in reading order: "130+13" gives 130 and 13.
    static std::vector<int> Numbers(const std::string& text)
    {
        std::vector<int> numbers;
        for (size_t i = 0; i < text.size();)
        {
            // The labels hold Chinese text, whose UTF-8 bytes can be negative as plain char;
            // isdigit is undefined for such values without the cast.
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
            {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            numbers.push_back(std::stoi(text.substr(i, end - i)));
            i = end;
        }
        // The list is never empty, so at(0) and back() are valid for a text without digits, and -1
        // matches no real amount or price.
        if (numbers.empty())
            numbers.push_back(-1);
        return numbers;
    }
    // Pairs of goods id and count, as the reward window lists them.
    std::vector<std::pair<int, int>> Shown() const { return tips->GetShownItems(); }
    int Diamonds() { return Bag()->GetGoodsNum(1001); }
    IActivityPart* Activity()
    {
        return dynamic_cast<IActivityPart*>(Player()->GetPart(PLAYER_PART_ACTIVITY));
    }

    CUI_CommonRewardTips* tips = nullptr;
    CUI_Common_ShopDimond* dimond = nullptr;
    CUI_Common_ShopGift* gift = nullptr;
    CUI_Common_ShopCenter* centre = nullptr;
    CUI_Common_BuyDimond* quick = nullptr;
    CUI_Common_NewPackage* package = nullptr;
    CUI_Main_PowerShop* power = nullptr;
};

TEST_F(ShopsTest, TheTabsShowOnePageAndDarkenItsButton)
{
    Open(centre);
    EXPECT_TRUE(dimond->IsVisable());
    EXPECT_FALSE(gift->IsVisable());
    centre->OnShowPage(1);
    EXPECT_FALSE(dimond->IsVisable());
    EXPECT_TRUE(gift->IsVisable());
    EXPECT_FALSE(centre->GetNode("Bt_Gift")->IsBright());
    EXPECT_TRUE(centre->GetNode("Bt_Dimond")->IsBright());
    // An index beyond the gift page selects nothing and leaves the current page up.
    centre->OnShowPage(2);
    EXPECT_TRUE(gift->IsVisable());
    Click(centre, "Bt_Dimond");
    EXPECT_TRUE(dimond->IsVisable());
    Click(centre, "btnL");
    EXPECT_FALSE(centre->IsVisable());
}

TEST_F(ShopsTest, AGiftPackNeedsItsWholePrice)
{
    struct Case
    {
        int diamonds;
        // The pack costs 166 diamonds: the first case pays exactly that and ends with 0, the
        // second is one short and keeps all 165.
        bool bought;
    } cases[] = {{166, true}, {165, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.diamonds);
        // SetUp doesn't run between the cases, so diamonds and item 1005 are cleared to let the
        // counts below be absolute.
        Bag()->RemoveGoods(1001, Diamonds());
        Bag()->RemoveGoods(1005, Bag()->GetGoodsNum(1005));
        ASSERT_TRUE(Bag()->AddGoods(1001, c.diamonds));
        Open(centre);
        centre->OnShowPage(1);
        Click(gift, "Bt_Qingshu");
        EXPECT_EQ(Diamonds(), c.bought ? 0 : c.diamonds);
        EXPECT_EQ(Bag()->GetGoodsNum(1005), c.bought ? 3 : 0);
        // A buyer who is short is taken from the gift page to the diamond page; after a sale the
        // gift page stays.
        EXPECT_EQ(dimond->IsVisable(), !c.bought);
        EXPECT_EQ(tips->IsVisable(), c.bought);
        if (c.bought)
        {
            EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{1000, 5000}, {1003, 3}, {1005, 3}}));
        }
        tips->Hide();
        centre->Hide();
    }
}

TEST_F(ShopsTest, TheFirstPurchaseIsDoubledAndLaterOnesPayTheNormalGift)
{
    SetProp(PROP_RECHARGE_DAY, 0); // after the daily reset
    Open(centre);
    // Each offer's panel has its own Img_First and Img_Nomal, so the search starts at the first
    // panel and not at the window.
    eng::Widget* first = ScreenKit::Find(dimond->GetNode("Panel_Item1"), "Img_First");
    eng::Widget* normal = ScreenKit::Find(dimond->GetNode("Panel_Item1"), "Img_Nomal");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(normal->IsVisible());

    Click(dimond, "Bt_Click1");
    // The reward gives 60 and the first-purchase gift another 60.
    EXPECT_EQ(Diamonds(), 120);
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{1001, 120}}));
    // Buying sets flag 41, which was clear. From then on the offer shows and pays its normal gift:
    // 60 + 6 = 66.
    EXPECT_EQ(Activity()->IsActivityOpen(41), 1);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(normal->IsVisible());
    // The total grows by 60 + 6 even though 120 diamonds were paid out, and by the same 66 for the
    // second purchase, giving 132.
    EXPECT_EQ(ScreenKit::GetProp(PROP_RECHARGE_TOTAL), 66); // the recharge gifts count the normal gift
    EXPECT_GT(ScreenKit::GetProp(PROP_RECHARGE_DAY), 0);
    EXPECT_EQ(ScreenKit::GetProp(PROP_PAYER), 1);

    tips->Hide();
    Click(dimond, "Bt_Click1");
    EXPECT_EQ(Diamonds(), 120 + 66);
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{1001, 66}}));
    EXPECT_EQ(ScreenKit::GetProp(PROP_RECHARGE_TOTAL), 132);
}

// Every amount an offer's labels state, read back from the window and compared with what one
// purchase pays and takes.
TEST_F(ShopsTest, EveryOfferPaysWhatItsLabelsSay)
{
    // Enough for the one offer here that costs diamonds. The checks below use differences, so this
    // stock doesn't disturb them.
    ASSERT_TRUE(Bag()->AddGoods(1001, 1000));
    struct Case
    {
        CUIBase* window;
        const char* amountLabel; // the goods the offer gives
        const char* priceLabel;  // diamonds or money it costs
        const char* bonusLabel;  // the bonus it adds, if any
        const char* button;
        int shopId;
        int goods;
    } const cases[] = {
        {dimond, "Panel_Item1/Lb_Name", "Bt_Click1", "Panel_Item1/Img_First/Lb_First", "Bt_Click1", 1, 1001},
        {dimond, "Panel_Item1/Lb_Name", "Bt_Click1", "Panel_Item1/Img_Nomal/Lb_Nomal", "Bt_Click1", 1, 1001},
        {dimond, "Panel_Item2/Lb_Name", "Bt_Click2", "Panel_Item2/Img_First/Lb_First", "Bt_Click2", 2, 1001},
        {quick, "Lb_Desc", "Lb_Price", "Lb_Desc", "Bt_Sure", 2, 1001},
        {power, "Panel_Item1/Lb_Name", "Bt_Click1", nullptr, "Bt_Click1", 7, 1009},
    };
    // The order of the rows matters. The first row uses up offer 1's first purchase, and only then
    // is the normal bonus label of the second row visible.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + " of offer " + std::to_string(c.shopId) + " " +
                     (c.bonusLabel ? c.bonusLabel : ""));
        // The diamond page has to be opened through the centre that hosts it.
        if (c.window == dimond)
            Open(centre);
        else
            Open(c.window);
        // All labels are read before the tap, because a purchase can switch the offer from its
        // first gift to its normal one.
        const std::string amountText = Label(c.window, c.amountLabel);
        const std::string priceText = Label(c.window, c.priceLabel);
        const int amount = Numbers(amountText).at(0);
        int bonus = 0;
        if (c.bonusLabel)
        {
            const std::string bonusText = Label(c.window, c.bonusLabel);
            ASSERT_TRUE(Visible(c.window, c.bonusLabel)) << bonusText;
            // A label saying 双倍 (double) means a bonus as large as the amount. Otherwise the last
            // number counts: the quick window's Lb_Desc serves as both labels, with 130 as its
            // first number and 13 as its last.
            bonus = bonusText.find("双倍") != std::string::npos ? amount : Numbers(bonusText).back();
        }
        const int price = Numbers(priceText).at(0);
        const int diamonds = Diamonds();
        const int before = Bag()->GetGoodsNum(c.goods);
        Click(c.window, c.button);
        if (c.goods == 1001)
        {
            EXPECT_EQ(Diamonds() - diamonds, amount + bonus) << amountText;
            // Money: the price the host is asked to charge.
            EXPECT_NE(priceText.find("元"), std::string::npos) << priceText;
            EXPECT_EQ(ShopKit::ShopRow(c.shopId)->rmbPrice.GetNum(), price) << priceText;
        }
        else
        {
            EXPECT_EQ(Bag()->GetGoodsNum(c.goods) - before, amount) << amountText;
            EXPECT_EQ(diamonds - Diamonds(), price) << priceText;
        }
        tips->Hide();
        centre->Hide();
        quick->Hide();
    }
}

TEST_F(ShopsTest, AFailedPaymentOrAnEmptyRewardGrantsNothingAndShowsNothing)
{
    dimond->OnReceiveResult(1, ePayResult_Fail, 1, nullptr);
    quick->OnReceiveResult(3, ePayResult_Fail, 2, nullptr);
    // The payment succeeds, but reward 109 holds no diamonds and no goods, so there is nothing to
    // list and the reward window stays closed.
    dimond->OnReceiveResult(3, ePayResult_Success, 3, nullptr);
    EXPECT_FALSE(tips->IsVisable());
    EXPECT_EQ(ScreenKit::GetProp(PROP_RECHARGE_TOTAL), 0);
    EXPECT_EQ(Diamonds(), 0); // offer 3's flag was clear: no bonus either
}

TEST_F(ShopsTest, TheQuickPurchasePaysTheBonusEveryTimeAndCloses)
{
    for (int purchase = 1; purchase <= 2; ++purchase)
    {
        SCOPED_TRACE(purchase);
        Open(quick);
        Click(quick, "Bt_Sure");
        // Offer 2 gives 130 + 13 = 143 each time, so the bag holds 143 and then 286.
        EXPECT_EQ(Diamonds(), purchase * 143);
        EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{1001, 143}}));
        EXPECT_FALSE(quick->IsVisable());
        tips->Hide();
    }
    // The quick purchase leaves flag 42 clear, so it doesn't use up the doubled first purchase of
    // offer 2.
    EXPECT_EQ(Activity()->IsActivityOpen(42), 0);
}

TEST_F(ShopsTest, TheStaminaShopSellsForDiamondsOrOpensTheQuickPurchase)
{
    Open(power);
    // With no diamonds the price of 10 can't be paid: the quick purchase opens on top and no
    // stamina is given.
    Click(power, "Bt_Click1");
    EXPECT_TRUE(quick->IsVisable());
    EXPECT_EQ(Bag()->GetGoodsNum(1009), 0);
    quick->Hide();

    ASSERT_TRUE(Bag()->AddGoods(1001, 12));
    Click(power, "Bt_Click1");
    // 12 - 10 = 2 diamonds remain.
    EXPECT_EQ(Diamonds(), 2);
    EXPECT_EQ(Bag()->GetGoodsNum(1009), 5);
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{1009, 5}}));
    EXPECT_FALSE(power->IsVisable());
    // The sale closed the window, so it's opened again for the next tap.
    Open(power);
    Click(power, "Bt_Click2"); // offer 8 is not in the table
    // A sale would have closed the window; without a table row the tap changes nothing.
    EXPECT_TRUE(power->IsVisable());
}

TEST_F(ShopsTest, TheNewPlayerPackageIsGivenOnce)
{
    Open(package);
    Click(package, "Bt_Sure");
    EXPECT_EQ(ScreenKit::GetProp(PROP_NEW_PACKAGE_TAKEN), 1);
    EXPECT_EQ(Bag()->GetGoodsNum(1000), 2000);
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_FALSE(package->IsVisable());

    // The window can still be opened and tapped, but with the package marked as taken the count
    // stays at 2000.
    Open(package);
    Click(package, "Bt_Sure");
    EXPECT_EQ(Bag()->GetGoodsNum(1000), 2000);
}

} // namespace
