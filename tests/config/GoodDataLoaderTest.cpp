/*
 * Checks the goods table and the shop table: how cells become record fields, what odd rows turn
 * into, and how lists of ids are collected. Each test delivers a table text to a fresh loader and
 * reads the records back by id. The two loaders treat a caller's vector differently: the goods
 * lists empty it first, while the shop list adds to what is there.
 */
#include "config/CGoodDataLoader.h"
#include "config/CShopConfigLoader.h"

#include "TableFixture.h"

#include <vector>

namespace
{

class GoodsTables : public TableTest
{
};

const char* kGoodsHeading =
    "goodid,name,englishName,desc,icon,DiamondPrice,RMBPrice,JinBiPrice,InPack,CanTake,Param";

TEST_F(GoodsTables, GoodsRowsBecomeRecords)
{
    CGoodDataLoader goods;
    ASSERT_TRUE(
        Deliver(goods, TableText(kGoodsHeading, {
                                                    "1000,金币,Gold,coins,Icon_1000.png,0,0,0,0,0,0",
                                                    "1007,加三步,Steps,+3,Icon_1007.png,12,3,800,1,1,0",
                                                    "2002,卡,Card,card,Icon_2002.png,5,1,50,1,0,0.5",
                                                })));
    const sGoodData* card = goods.GetGoodData(2002);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name, "卡");
    EXPECT_EQ(card->englishName, "Card");
    EXPECT_EQ(card->desc, "card");
    EXPECT_EQ(card->icon, "Icon_2002.png");
    EXPECT_EQ(card->diamondPrice.GetNum(), 5);
    EXPECT_EQ(card->rmbPrice.GetNum(), 1);
    EXPECT_EQ(card->goldPrice.GetNum(), 50);
    // The 1 and 0 in the InPack and CanTake cells become flags.
    EXPECT_TRUE(card->inPack);
    EXPECT_FALSE(card->canTake);
    EXPECT_DOUBLE_EQ(card->param, 0.5);
    EXPECT_EQ(goods.GetGoodData(1001), nullptr);

    // The 99 must be gone afterwards, which shows that the list is emptied before it is filled.
    // The return value is the number of ids.
    std::vector<int> ids = {99};
    EXPECT_EQ(goods.GetAllPackGoods(ids), 2);
    EXPECT_EQ(ids, (std::vector<int>{1007, 2002}));
    EXPECT_EQ(goods.GetAllTakeGoods(ids), 1);
    // 1007 is the only row with a 1 in CanTake; the two pack ids from the call before are gone.
    EXPECT_EQ(ids, (std::vector<int>{1007}));
}

TEST_F(GoodsTables, GoodsEdgeRows)
{
    CGoodDataLoader goods;
    ASSERT_TRUE(
        Deliver(goods, TableText(kGoodsHeading, {
                                                    "1002,first,,,,1",
                                                    "",           // a stray empty line is no record
                                                    "1003,short", // missing cells read as 0 / empty
                                                    "1004,neg,,,,-7,x,9", "1002,second,,,,2",
                                                    "1005,last,,,,,,,1", // the last record row is read
                                                })));
    std::vector<int> ids;
    // Only row 1005 has a 1 in InPack, its ninth cell, so this count also shows that the last row
    // was read.
    EXPECT_EQ(goods.GetAllPackGoods(ids), 1);
    // Taken as a record, the empty line would have had the id 0.
    EXPECT_EQ(goods.GetGoodData(0), nullptr);
    ASSERT_NE(goods.GetGoodData(1002), nullptr);
    EXPECT_EQ(goods.GetGoodData(1002)->name, "second"); // a later row replaces an earlier one
    EXPECT_EQ(goods.GetGoodData(1002)->diamondPrice.GetNum(), 2);
    ASSERT_NE(goods.GetGoodData(1003), nullptr);
    EXPECT_EQ(goods.GetGoodData(1003)->icon, "");
    EXPECT_EQ(goods.GetGoodData(1003)->goldPrice.GetNum(), 0);
    EXPECT_EQ(goods.GetGoodData(1004)->diamondPrice.GetNum(), 0); // masked prices are never negative
    // The "x" in RMBPrice is no number and reads as 0, and the cell after it is still read as 9.
    EXPECT_EQ(goods.GetGoodData(1004)->rmbPrice.GetNum(), 0);
    EXPECT_EQ(goods.GetGoodData(1004)->goldPrice.GetNum(), 9);

    // A new delivery replaces every record; closing leaves the loader empty.
    ASSERT_TRUE(Deliver(goods, TableText(kGoodsHeading, {"1006,only"})));
    EXPECT_EQ(goods.GetGoodData(1002), nullptr);
    EXPECT_NE(goods.GetGoodData(1006), nullptr);
    // Close drops the records, but the loader can still be asked and answers null.
    goods.Close();
    EXPECT_EQ(goods.GetGoodData(1006), nullptr);
}

const char* kShopHeading = "id,RewardId,ActivityId,type,RmbPrice,DimondPrice,FirstGift,NormalGift,googleCode";

TEST_F(GoodsTables, ShopRowsAndDiamondOffers)
{
    CShopConfigLoader shop;
    // The rows are out of id order on purpose, which matters for the list of offers below.
    ASSERT_TRUE(Deliver(shop, TableText(kShopHeading, {
                                                          "2,102,12,1,12,0,20,5,sn.diamond.120",
                                                          "7,107,0,2,0,10,0,0,",
                                                          "1,101,11,1,6,0,10,2,sn.diamond.60",
                                                      })));
    const sShopData* row = shop.GetShopData(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rewardId, 102);
    EXPECT_EQ(row->activityId, 12);
    EXPECT_EQ(row->type, 1);
    EXPECT_EQ(row->rmbPrice.GetNum(), 12);
    EXPECT_EQ(row->firstGift.GetNum(), 20);
    EXPECT_EQ(row->normalGift.GetNum(), 5);
    EXPECT_EQ(row->googleCode, "sn.diamond.120");
    // The empty googleCode at the end of this row does not keep it from being read.
    EXPECT_EQ(shop.GetShopData(7)->dimondPrice.GetNum(), 10);
    EXPECT_EQ(shop.GetShopData(3), nullptr);

    // Appends without emptying: a second call lists the offers twice.
    std::vector<int> ids;
    // Offers are the rows of type 1, so 7 with its type 2 is left out. The ids come in rising
    // order, 1 before 2, although row 2 stands first in the table.
    EXPECT_EQ(shop.GetAllDimondShopLoader(ids), 2);
    // The return value is the size of the whole vector, not the number of ids added by this call.
    EXPECT_EQ(shop.GetAllDimondShopLoader(ids), 4);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 1, 2}));

    // Only pointers to the table's own rows are recognised.
    sShopData stranger;
    // The row is matched by its address and not by its content, so a separate sShopData gives
    // null, and so does a null pointer.
    EXPECT_EQ(shop.FindShopRow(row), row);
    EXPECT_EQ(shop.FindShopRow(&stranger), nullptr);
    EXPECT_EQ(shop.FindShopRow(nullptr), nullptr);
}

} // namespace
