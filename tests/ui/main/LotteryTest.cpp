/*
 * Tests the lottery window against small tables written for the purpose, where the winning slot of
 * three of the four draws is fixed in advance. The fixture rebuilds tables, entities and settings
 * before it makes the lottery, since these have to be in place when the window loads. A draw takes
 * its price at once, queues the won positions as pending, runs the light round the slots and pays
 * a prize when the light stops. The tests follow that path through the bag counts, the recorded
 * light steps, the host events and the sounds. The last test swaps in the shipped tables and
 * checks them against the shipped layout.
 */
#include "ui/fight/ScreenFixture.h"
#include "ui/fight/SettingsClient.h"

#include "common/LayoutFiles.h"
#include "config/CScriptLoader.h"

#include "config/IGoodDataLoader.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "player/IAchieve.h"
#include "player/IAchievePart.h"
#include "ui/fight/ScreenKit.h"
#include "ui/main/CUI_Lottery.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

// Remembers every slot the light was put on.
class CRecordingLottery : public CUI_Lottery
{
public:
    // Notes the position, then lets the real method move the light, so the window behaves as
    // usual. The list already holds one entry before the first draw, for the slot where the light
    // starts, so a test that counts steps either allows for it or clears the list first.
    void SetIndexBright(int position) override
    {
        lit.push_back(position);
        CUI_Lottery::SetIndexBright(position);
    }
    std::vector<int> lit;
};

// Twelve slots. The gold draw can only win position 3, the voucher draw position 5, the single
// diamond draw position 0; the ten-draw wins one of positions 6 to 11, and position 11 is goods
// the goods table lacks. Prices 1000 gold, 10 and 90 diamonds; the cards 2003/2005/2007 take
// 20 % off, 2002/2004/2006 half.
class LotteryTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        // The base fixture must come first, as it makes the objects that are replaced below. The
        // tables are written after it, so what it has already loaded does not contain them.
        ScreenTest::SetUp();
        // Param is the factor a price card applies: 0.5 turns 1000 gold into 500, 0.8 turns it
        // into 800. There is no row 9999 on purpose, because the last lottery slot points to it.
        Put("GoodConfig.csv",
            "goodid,name,englishName,desc,icon,DiamondPrice,RMBPrice,JinBiPrice,InPack,CanTake,Param",
            {"1000,gold,Gold,,Goods_1000.png,0,0,0,0,0,0", "1001,diamond,Diamond,,Goods_1001.png,0,0,0,0,0,0",
             "1002,spoon,Spoon,,Goods_1002.png,0,0,0,1,0,0", "1003,swap,Swap,,Goods_1003.png,0,0,0,1,0,0",
             "1004,wand,Wand,,Goods_1004.png,0,0,0,1,0,0", "2001,voucher,Voucher,,Goods_2001.png,0,0,0,1,0,0",
             "2002,card,GoldCard,,Goods_2002.png,0,0,0,1,0,0.5",
             "2003,card,GoldCard2,,Goods_2003.png,0,0,0,1,0,0.8",
             "2004,card,DiamondCard,,Goods_2004.png,0,0,0,1,0,0.5",
             "2005,card,DiamondCard2,,Goods_2005.png,0,0,0,1,0,0.8",
             "2006,card,TenCard,,Goods_2006.png,0,0,0,1,0,0.5",
             "2007,card,TenCard2,,Goods_2007.png,0,0,0,1,0,0.8"});
        // The columns jb, zs, zs10 and lq hold a slot's weight in the gold, diamond, ten and
        // voucher draw, and 0 keeps it out of that draw. Positions in code count from 0, so index
        // 4 with Slot_4 is position 3.
        Put(CUI_Lottery::kTable, "index,goodid,UiName,num,jb,zs,zs10,lq",
            {"1,1001,Slot_1,5,0,1,0,0", "2,1002,Slot_2,1,0,0,0,0", "3,1003,Slot_3,1,0,0,0,0",
             "4,1000,Slot_4,200,1,0,0,0", "5,1004,Slot_5,1,0,0,0,0", "6,1002,Slot_6,2,0,0,0,1",
             "7,1003,Slot_7,1,0,0,1,0", "8,1004,Slot_8,1,0,0,1,0", "9,1001,Slot_9,10,0,0,1,0",
             "10,1002,Slot_10,3,0,0,1,0", "11,1000,Slot_11,50,0,0,1,0", "12,9999,Slot_12,4,0,0,1,0"});
        Put("AchieveConfig.csv", "Id,Name,Type,Desc,Level,Reward,TargetCount,Param1,Param2,DropId,ExFun",
            {"1,gold,9,,1,10,5,0,0,0,", "2,diamond,12,,1,10,5,0,0,0,"});
        // A fresh data centre is needed to pick up the files just written. It is handed to the
        // client before the entity system is made again, because creating the player already reads
        // from the tables.
        tables->Release();
        tables = CreateGameDataCenter();
        client->SetGameDataCenter(tables);
        // The achievement part reads its nodes from the table when the player is made.
        entities->Release();
        entities = CreateEntitySystem();
        client->SetEntitySystem(entities);
        ASSERT_TRUE(entities->CreateMainPlayer());

        // Wraps the fixture's client and takes its place as the global one, so the prices in the
        // ini text below reach the lottery.
        settings = std::make_unique<CSettingsClient>(client.get());
        SetClientGlobal(settings.get());
        const std::string ini =
            "[LOTTERY]\r\nLOTTERY_JINBI=1000\r\nLOTTERY_ZUANSHI=10\r\nLOTTERY_ZUANSHI_SHI=90\r\n";
        ASSERT_TRUE(settings->ini.ReadText(ini.data(), static_cast<int>(ini.size())));
        buyDiamonds = MakeCounter("UI_Common_BuyDimond");
        mainLayout->Show(nullptr, 0);
        lottery = Make<CRecordingLottery>(mainLayout->GetLayer(), 5);
    }
    void TearDown() override
    {
        // The order matters: the global goes back to the fixture's own client before the base
        // class tears down, and the settings client is freed last, when the global no longer
        // points to it.
        SetClientGlobal(client.get());
        ScreenTest::TearDown();
        settings.reset();
    }

    void Open()
    {
        ASSERT_EQ(lottery->Show(nullptr, 0), 1);
        driver.StepSeconds(0.6);
    }
    // Until every pending prize is paid (a ten-draw takes about 16 s).
    void RunLight(double seconds = 20.0) { driver.StepSeconds(seconds); }

    // Names such as Im_icon and Bl_num occur in many parents, so the search starts from one named
    // node and not from the root of the window.
    eng::Widget* In(const char* parent, const char* name)
    {
        return ScreenKit::Find(lottery->GetNode(parent), name);
    }
    std::string Texture(eng::Widget* widget) { return dynamic_cast<eng::ImageView*>(widget)->GetTexture(); }
    std::string TextOf(eng::Widget* widget) { return dynamic_cast<eng::Text*>(widget)->GetString(); }
    int Reached(eAchieveType kind)
    {
        // Reads the player's progress for one kind of achievement, which a draw raises when it is
        // bought and not when its prize is paid.
        return dynamic_cast<IAchievePart*>(Player()->GetPart(PLAYER_PART_ACHIEVE))->GetAchieveCount(kind);
    }
    // Matches the whole event text exactly, so the amount at its end is checked too.
    bool Sent(const std::string& event)
    {
        for (const std::string& sent : HostArgs("ossEvent"))
            if (sent == event)
                return true;
        return false;
    }

    std::unique_ptr<CSettingsClient> settings;
    CRecordingLottery* lottery = nullptr;
    CCountingWindow* buyDiamonds = nullptr;
};

TEST_F(LotteryTest, TheTableIsReadInFileOrderAndTheSlotsShowTheirPrizes)
{
    // Open is not called in this test: the rows, the slot pictures, the light and the screen panel
    // are filled when the window is loaded, before it is first shown.
    const std::vector<sLotteryRow>& rows = lottery->GetRows();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[3].goodsId, 1000);
    EXPECT_EQ(rows[3].amount, 200);
    EXPECT_EQ(rows[11].uiName, "Slot_12");
    EXPECT_EQ(lottery->GetWeightTotal(LOTTERY_DRAW_GOLD), 1);
    // Six slots, positions 6 to 11, have weight 1 in the zs10 column, which gives 6. The gold
    // column has a single 1.
    EXPECT_EQ(lottery->GetWeightTotal(LOTTERY_DRAW_TEN), 6);

    EXPECT_EQ(Texture(In("Slot_4", "Im_icon")), "Goods_1000.png");
    EXPECT_EQ(TextOf(In("Slot_4", "Bl_num")), "X200");
    EXPECT_FALSE(In("Slot_2", "Bl_num")->IsVisible()) << "a single piece shows no count";
    EXPECT_TRUE(In("Slot_1", "Im_Bright")->IsVisible()) << "the light starts on the first slot";
    EXPECT_FALSE(In("Slot_4", "Im_Bright")->IsVisible());
    EXPECT_EQ(Texture(In("Panel_Screen", "Im_icon")), "Goods_1001.png");
    EXPECT_EQ(TextOf(In("Panel_Screen", "Bl_num")), "x5");
}

TEST_F(LotteryTest, EachDrawWinsOnlySlotsWithWeightInItsColumn)
{
    struct
    {
        eLotteryDraw draw;
        std::set<int> possible;
    } const cases[] = {
        {LOTTERY_DRAW_GOLD, {3}},
        {LOTTERY_DRAW_DIAMOND, {0}},
        {LOTTERY_DRAW_TEN, {6, 7, 8, 9, 10, 11}},
        {LOTTERY_DRAW_VOUCHER, {5}},
    };
    // Comparing whole sets checks both directions: no slot without weight is won, and no slot with
    // weight is left out. For the ten-draw, with six equal weights, a given slot stays out of 300
    // picks with a chance of (5/6)^300, which is practically nil.
    for (const auto& c : cases)
    {
        std::set<int> won;
        for (int i = 0; i < 300; ++i)
            won.insert(lottery->RandomGood(c.draw));
        EXPECT_EQ(won, c.possible) << "draw " << c.draw;
    }
}

TEST_F(LotteryTest, PriceCardsHeldChangeThePriceAndTheLaterCardOfAPairWins)
{
    struct
    {
        std::vector<int> cards;
        int gold, diamond, ten;
    } const cases[] = {
        {{}, 1000, 10, 90},          {{2002}, 500, 10, 90},       {{2003}, 800, 10, 90},
        {{2003, 2002}, 500, 10, 90}, {{2005, 2006}, 1000, 8, 45}, {{2004, 2005, 2007}, 1000, 5, 72},
    };
    // The pairs are 2002/2003 for gold, 2004/2005 for a single diamond draw and 2006/2007 for ten.
    // With both cards of a pair held the half price applies, whichever was added first: 2003 then
    // 2002 gives 500, and 2004 then 2005 gives 5. A card leaves the other two prices alone, so
    // 2005 with 2006 gives 1000, 8 and 45.
    for (const auto& c : cases)
    {
        // Empties the bag of cards first, or those of the previous case would still lower the
        // prices. The cards of the last case stay, and the labels checked after the loop rely on
        // them.
        for (int card = 2002; card <= 2007; ++card)
            (void)Bag()->RemoveGoods(card, Bag()->GetGoodsNum(card));
        for (int card : c.cards)
            ASSERT_TRUE(Bag()->AddGoods(card, 1));
        EXPECT_EQ(lottery->GetPrice(LOTTERY_DRAW_GOLD), c.gold);
        EXPECT_EQ(lottery->GetPrice(LOTTERY_DRAW_DIAMOND), c.diamond);
        EXPECT_EQ(lottery->GetPrice(LOTTERY_DRAW_TEN), c.ten);
    }
    Open();
    EXPECT_EQ(TextOf(In("Bt_zuanshi", "Bl_price")), "x5");
    EXPECT_EQ(TextOf(In("Bt_zuanshi10", "Bl_price")), "x72");
    for (int card = 2002; card <= 2007; ++card)
        EXPECT_EQ(Bag()->GetGoodsNum(card), card == 2004 || card == 2005 || card == 2007 ? 1 : 0)
            << "cards are not used up";
}

TEST_F(LotteryTest, ShortOfGoldOrVouchersTheButtonsAreOffAndShortOfDiamondsThePurchaseOpens)
{
    // One short of each price: 999 of 1000 gold and 89 of 90 diamonds. No voucher is held at all.
    ASSERT_TRUE(Bag()->AddGoods(1000, 999));
    ASSERT_TRUE(Bag()->AddGoods(1001, 89));
    Open();
    EXPECT_EQ(TextOf(In("Bt_jinbi", "Bl_price")), "x1000");
    for (const char* off : {"Bt_jinbi", "Bt_liquan"})
    {
        EXPECT_FALSE(driver.IsTouchEnabled(off)) << off;
        EXPECT_FALSE(driver.IsBright(off)) << off;
    }
    EXPECT_TRUE(driver.IsTouchEnabled("Bt_zuanshi10"));
    // The handlers refuse as well when they are called directly, so the check does not depend on
    // the button being off.
    EXPECT_FALSE(lottery->OnClickJinbi());
    EXPECT_FALSE(lottery->OnClickLiquan());

    // Lack of diamonds is handled differently from lack of gold: the button stays on and the click
    // leads to the purchase window. No draw may have begun by then, hence the unchanged bag, the
    // empty queue, the free close button and the achievement count of 0.
    ASSERT_TRUE(driver.ClickWidget("Bt_zuanshi10"));
    EXPECT_EQ(buyDiamonds->shown, 1);
    EXPECT_EQ(Bag()->GetGoodsNum(1000), 999);
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 89);
    EXPECT_TRUE(lottery->GetPending().empty());
    EXPECT_TRUE(driver.IsTouchEnabled("Bt_shutdown"));
    EXPECT_EQ(Reached(ACHIEVE_DIAMOND_LOTTERY), 0);
}

TEST_F(LotteryTest, TheLightRunsAtLeast25StepsAndThePrizeIsPaidWhenItStops)
{
    // Exactly one gold price and one voucher, so a count of 0 after the click shows that the price
    // was taken, and whatever is in the bag later came from a prize.
    ASSERT_TRUE(Bag()->AddGoods(1000, 1000));
    ASSERT_TRUE(Bag()->AddGoods(2001, 1));
    Open();
    ASSERT_TRUE(driver.ClickWidget("Bt_jinbi"));
    EXPECT_EQ(Bag()->GetGoodsNum(1000), 0) << "the price goes at once";
    EXPECT_TRUE(Sent("GoodsConsume choujiang jinbi=1000"));
    // The prize is reported when it is drawn, while the bag still holds 0 gold. Event and payment
    // are separate steps.
    EXPECT_TRUE(Sent("LotterySystem jinbichoujiang Gold=200"));
    EXPECT_TRUE(Played("UI_buttonstart"));
    EXPECT_EQ(Reached(ACHIEVE_GOLD_LOTTERY), 1);
    driver.StepSeconds(0.2);
    EXPECT_EQ(Bag()->GetGoodsNum(1000), 0) << "the prize waits for the light";
    // While the light runs the window can be neither used nor closed by its buttons.
    for (const char* locked : {"Bt_jinbi", "Bt_zuanshi", "Bt_zuanshi10", "Bt_liquan", "Bt_shutdown"})
        EXPECT_FALSE(driver.IsTouchEnabled(locked)) << locked;
    RunLight(3);
    EXPECT_EQ(Bag()->GetGoodsNum(1000), 200);
    EXPECT_EQ(lottery->GetLitSlot(), 3);
    // The light goes round twelve slots: from 0, 25 steps end at 25 % 12 = 1, and 27 steps end at
    // 27 % 12 = 3. The extra 1 is the entry made before the draw.
    EXPECT_EQ(lottery->lit.size(), 1u + 27u) << "from the first slot: 25 steps to slot 1, two more to 3";
    EXPECT_TRUE(driver.IsVisible("Im_ScreenBright"));
    EXPECT_EQ(Texture(In("Im_Rewrad_2", "Im_icon")), "Goods_1000.png");
    EXPECT_TRUE(Played("LotteryGet"));

    // From slot 3 to the voucher's slot 5: 25 steps bring the light to 4, one more to 5.
    lottery->lit.clear();
    ASSERT_TRUE(driver.ClickWidget("Bt_liquan"));
    EXPECT_EQ(Bag()->GetGoodsNum(2001), 0);
    EXPECT_TRUE(Sent("GoodsConsume choujiang chaojiangliquan=1"));
    RunLight(3);
    ASSERT_EQ(lottery->lit.size(), 26u);
    // The first step leaves slot 3 for slot 4, so entry i is (4 + i) % 12. The last one, i = 25,
    // gives 29 % 12 = 5, the voucher's slot.
    for (std::size_t i = 0; i < lottery->lit.size(); ++i)
        EXPECT_EQ(lottery->lit[i], static_cast<int>((4 + i) % 12));
    EXPECT_TRUE(In("Slot_6", "Im_Bright")->IsVisible());
    EXPECT_FALSE(In("Slot_4", "Im_Bright")->IsVisible());
    EXPECT_EQ(Texture(In("Panel_Screen", "Im_icon")), "Goods_1002.png");
    EXPECT_EQ(TextOf(In("Panel_Screen", "Bl_num")), "x2");
    EXPECT_EQ(Bag()->GetGoodsNum(1002), 2);
    EXPECT_EQ(Reached(ACHIEVE_GOLD_LOTTERY), 1) << "a voucher draw records nothing";
    EXPECT_TRUE(driver.IsTouchEnabled("Bt_shutdown"));
    // When the light stops, the draw buttons follow the bag again and do not simply come back on.
    EXPECT_FALSE(driver.IsTouchEnabled("Bt_liquan")) << "no voucher left";

    // The prize on the slot the light already stands on: 25 steps pass it, so it goes round.
    ASSERT_TRUE(Bag()->AddGoods(2001, 2));
    lottery->lit.clear();
    // Two vouchers are held so that the second call fails because of the running light and not for
    // want of a voucher. The one left at the end shows that the refused call took nothing.
    ASSERT_TRUE(lottery->OnClickLiquan());
    EXPECT_FALSE(lottery->OnClickLiquan()) << "no second draw while the light runs";
    RunLight(3);
    // From slot 5, 25 steps end at 30 % 12 = 6, one past the target, so 11 more are needed: 36,
    // the longest run twelve slots allow.
    EXPECT_EQ(lottery->lit.size(), 36u);
    EXPECT_EQ(lottery->GetLitSlot(), 5);
    EXPECT_EQ(Bag()->GetGoodsNum(2001), 1);
}

TEST_F(LotteryTest, TenDrawsShowTheirPrizesInReverseOrderOneBySecondAndPayEachAsItIsShown)
{
    // The price of 90 leaves 10 diamonds. They have to be added back when the bag is compared
    // below, because diamonds are also one of the prizes.
    ASSERT_TRUE(Bag()->AddGoods(1001, 100));
    Open();
    ASSERT_TRUE(driver.ClickWidget("Bt_zuanshi10"));
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 10);
    EXPECT_TRUE(Sent("GoodsConsume choujiang zuanshi90"));
    EXPECT_EQ(Reached(ACHIEVE_DIAMOND_LOTTERY), 1) << "once for all ten";
    const std::vector<int> drawn = lottery->GetPending();
    ASSERT_EQ(drawn.size(), 10u);
    // Counts the drawn prizes that have a goods row. The ten draws are random, so the expected
    // events and sounds are derived from this count: with two hits on position 11 it is 8, and 9
    // events are due, one of them for the price.
    int known = 0;
    for (int position : drawn)
        known += position != 11;
    EXPECT_EQ(HostArgs("ossEvent").size(), 1u + known) << "no prize event for goods without a row";

    // The first prize after its light run (at most 36 steps of two frames), the second not yet.
    driver.StepSeconds(1.4);
    EXPECT_EQ(lottery->GetPending().size(), 9u);
    EXPECT_EQ(lottery->GetShownCount(), 1);
    // The queue is worked off from its back, so the last position drawn is the first one lit,
    // shown and paid.
    EXPECT_EQ(lottery->GetLitSlot(), drawn.back());
    driver.StepSeconds(0.6);
    EXPECT_EQ(lottery->GetPending().size(), 9u) << "a second passes between two prizes";

    RunLight();
    EXPECT_TRUE(lottery->GetPending().empty());
    std::map<int, int> won;
    for (int k = 0; k < 10; ++k)
    {
        // Cell k shows drawn[9 - k]: cell 0 belongs to the tenth position drawn, cell 9 to the
        // first.
        const sLotteryRow& row = lottery->GetRows()[static_cast<std::size_t>(drawn[9 - k])];
        // Added before the check for unknown goods, so 9999 is compared with the bag as well: such
        // a prize has no picture, sound or event but is still paid.
        won[row.goodsId] += row.amount;
        eng::Widget* cell = lottery->GetNode(ScreenKit::Format("Im_Rewrad_%d", k));
        if (row.goodsId == 9999)
        {
            EXPECT_FALSE(cell->IsVisible()) << "cell " << k << ": no picture for unknown goods";
            continue;
        }
        EXPECT_TRUE(cell->IsVisible()) << k;
        EXPECT_EQ(cell->GetOpacity(), 255) << k;
        EXPECT_EQ(Texture(ScreenKit::Find(cell, "Im_icon")), ScreenKit::GoodData(row.goodsId)->icon) << k;
    }
    for (const auto& [goods, amount] : won)
        EXPECT_EQ(Bag()->GetGoodsNum(goods), amount + (goods == 1001 ? 10 : 0)) << goods;
    int gets = 0;
    for (const std::string& effect : Effects())
        gets += effect == "LotteryGet";
    EXPECT_EQ(gets, known);
    EXPECT_EQ(lottery->GetShowMode(), 0);
    EXPECT_TRUE(driver.IsTouchEnabled("Bt_zuanshi10"));

    // About 22 s have passed since the click and the last prize came after about 16 s, so the
    // results are still up here. The next 10.5 s cover the 8 s wait and the fade.
    EXPECT_FALSE(driver.IsVisible("Lb_Hint")) << "the results stand where the hint was";
    driver.StepSeconds(10.5);
    EXPECT_EQ(lottery->GetNode("Panel_Reward")->GetOpacity(), 0) << "the results fade 8 s after the last";
    EXPECT_TRUE(driver.IsVisible("Lb_Hint"));
}

TEST_F(LotteryTest, PrizesStillRunningArePaidWhenTheWidgetsAreFreed)
{
    ASSERT_TRUE(Bag()->AddGoods(1001, 90));
    Open();
    ASSERT_TRUE(lottery->OnClickZuanshi10());
    driver.StepSeconds(2.0);
    const std::vector<int> left = lottery->GetPending();
    ASSERT_FALSE(left.empty());
    std::map<int, int> expected;
    // Takes the bag as it stands, with the prizes already paid, before the pending ones are added.
    // Several rows share one goods id, so this assigns and does not add, or the count would be
    // doubled.
    for (const sLotteryRow& row : lottery->GetRows())
        expected[row.goodsId] = Bag()->GetGoodsNum(row.goodsId);
    for (int position : left)
        expected[lottery->GetRows()[static_cast<std::size_t>(position)].goodsId] +=
            lottery->GetRows()[static_cast<std::size_t>(position)].amount;

    // Freeing the widgets pays the remaining queue directly, since no light can run to its end any
    // more. The 20 s stepped afterwards would reveal a second payment by a timer left running.
    lottery->FreeWiget();
    EXPECT_TRUE(lottery->GetPending().empty());
    driver.StepSeconds(20);
    for (const auto& [goods, count] : expected)
        EXPECT_EQ(Bag()->GetGoodsNum(goods), count) << goods << ": paid once, without the light";
}

TEST_F(LotteryTest, ShowingBlinksTheLampsTogetherAndClosingStopsThem)
{
    Open();
    EXPECT_TRUE(Played("dialog"));
    // The phase of the blinking is not fixed when the window is up, so the test takes what it
    // finds and expects the opposite half a second later, on both lamps.
    const bool state = driver.IsBright("Bt_Bright_big");
    EXPECT_EQ(driver.IsBright("Bt_Bright_small"), state);
    driver.StepSeconds(0.5);
    EXPECT_NE(driver.IsBright("Bt_Bright_big"), state);
    EXPECT_EQ(driver.IsBright("Bt_Bright_small"), !state);

    ASSERT_TRUE(driver.ClickWidget("Bt_shutdown"));
    EXPECT_FALSE(lottery->IsVisable());
    EXPECT_TRUE(Played("button"));
    const bool closed = lottery->IsBlinkOn();
    driver.StepSeconds(2);
    EXPECT_EQ(lottery->IsBlinkOn(), closed);
}

TEST_F(LotteryTest, TheShippedTableFindsEverySlotInTheShippedLayout)
{
    const std::string scp = eng::FileSystem::Get().GetContentRoot() + "/scp/";
    // The target files exist already from SetUp, and copy_file reports an error for an existing
    // target unless it is told to overwrite.
    for (const char* table : {"GoodConfig.csv", CUI_Lottery::kTable})
        std::filesystem::copy_file(std::string(SN_CONTENT_DIR) + "/scp/" + table, scp + table,
                                   std::filesystem::copy_options::overwrite_existing);
    tables->Release();
    tables = CreateGameDataCenter();
    client->SetGameDataCenter(tables);
    lottery->FreeWiget();
    // The rows were built from the test table, so the widgets are freed, the changed script file
    // is taken in and the window is loaded again. LoadWiget has to come last to see the shipped
    // rows.
    ASSERT_TRUE(scripts->UpdateFile(basic_path<char>(CUI_Lottery::kTable)));
    ASSERT_EQ(lottery->LoadWiget(mainLayout->GetLayer(), 5), 1);

    ASSERT_FALSE(lottery->GetRows().empty());
    std::set<std::string> names;
    for (const sLotteryRow& row : lottery->GetRows())
    {
        // insert reports false for a name already in the set. Two rows with one name would share a
        // slot widget, and the light could not tell them apart.
        EXPECT_TRUE(names.insert(row.uiName).second) << row.uiName << " is named twice";
        ASSERT_NE(row.slotWidget, nullptr) << row.uiName;
        for (const char* part : {"Im_icon", "Bl_num", "Im_Bright"})
            EXPECT_NE(ScreenKit::Find(row.slotWidget, part), nullptr) << row.uiName << " " << part;
        EXPECT_NE(ScreenKit::GoodData(row.goodsId), nullptr) << row.uiName;
        EXPECT_GT(row.amount, 0) << row.uiName;
    }
    // A draw whose weights add up to 0 would have no slot to win.
    for (int draw = 0; draw < LOTTERY_DRAW_KINDS; ++draw)
        EXPECT_GT(lottery->GetWeightTotal(static_cast<eLotteryDraw>(draw)), 0) << "draw " << draw;
    for (int k = 0; k < 10; ++k)
        EXPECT_NE(lottery->GetNode(ScreenKit::Format("Im_Rewrad_%d", k))->GetChildByName("Armature"), nullptr)
            << k;
    for (const char* button : {"Bt_jinbi", "Bt_zuanshi", "Bt_zuanshi10", "Bt_liquan"})
        EXPECT_NE(In(button, "Bl_price"), nullptr) << button;
    std::vector<std::pair<std::string, std::string>> files;
    CollectFiles(lottery->GetRootNode(), files);
    for (const auto& [widget, file] : files)
        EXPECT_TRUE(eng::FileSystem::Get().Exists(file)) << widget << " names " << file;
}

} // namespace
