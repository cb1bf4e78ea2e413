/*
 * Loads the CSV tables from the content directory through the game's own loaders and checks that
 * an id stored in one table can be found in the table it points to. SetUp builds the script loader
 * first and the data center after it; the tests then ask the center's loaders for parsed records
 * and use RawRows where they need columns as plain text. Ids are gathered first and resolved
 * afterwards, so a failure names the id or row that leads nowhere. The CR LF test stands apart: it
 * reads the raw bytes and uses no loader.
 */
#include "common/FakeClientGlobal.h"

#include "config/CGameDataCenter.h"
#include "config/CScriptLoader.h"
#include "config/CStringUtil.h"
#include "config/CTableRecords.h"
#include "config/IAchieveLoader.h"
#include "config/ICommonRewardConfig.h"
#include "config/IFubenBaoLoader.h"
#include "config/IFubenGiftLoader.h"
#include "config/IGoodDataLoader.h"
#include "config/ILivenessLoader.h"
#include "config/ILoadingTipsLoader.h"
#include "config/IMapGiftLoader.h"
#include "config/INewGuidLoad.h"
#include "config/IPkConfigLoader.h"
#include "config/IRegisterConfigLoader.h"
#include "config/IShopConfigLoader.h"
#include "config/IStarGiftLoader.h"
#include "config/IWayMapLoader.h"
#include "config/IWayPointLoader.h"
#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// The tables as shipped, loaded the way the client loads them, and the links between them.
class ShippedTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file system is one object for the whole process, so paths left by an earlier test
        // are dropped before new ones are set.
        auto& files = eng::FileSystem::Get();
        files.Reset();
        files.SetContentRoot(SN_CONTENT_DIR);
        // With the folders registered, tables and icons are found by bare name, as in
        // "FightConfig.csv".
        for (const char* folder : {"scp", "UIImage", "Icon"})
            files.AddSearchPath(folder);
        m_pScripts = new CScriptLoader();
        ASSERT_TRUE(m_pScripts->Create());
        // CreateGameDataCenter takes no arguments, so the script loader is put on the client
        // before the center is made.
        m_client.SetScriptLoader(m_pScripts);
        m_pCenter = CreateGameDataCenter();
        m_client.SetGameDataCenter(m_pCenter);
    }
    void TearDown() override
    {
        // The client lets go of the center before the center is released, and the script loader
        // goes last, in the reverse of the order in SetUp.
        m_client.SetGameDataCenter(nullptr);
        m_pCenter->Release();
        m_pScripts->Release();
        eng::FileSystem::Get().Reset();
    }

    // The rows 2 .. Size() - 2 of a shipped table, as column name -> text.
    std::vector<std::map<std::string, std::string>> RawRows(const char* file,
                                                            std::vector<const char*> columns)
    {
        // Stays empty when the file cannot be loaded, so a caller's loop over the rows does
        // nothing in that case.
        std::vector<std::map<std::string, std::string>> rows;
        ICSVIterator* table = m_pScripts->LoadCSVFile(file, false);
        if (!table)
            return rows;
        CTableRecords::ForEach(*table,
                               [&](ICSVIterator& row)
                               {
                                   // The cells are copied into strings because the rows must
                                   // outlive the table, which is released below.
                                   std::map<std::string, std::string> cells;
                                   for (const char* column : columns)
                                       cells[column] = CTableRecords::Text(row, column);
                                   rows.push_back(cells);
                               });
        table->Release();
        return rows;
    }

    std::vector<sRewardNodeInfo> Reward(int rewardId)
    {
        // The result of GetRewardInfo is not looked at; callers take an empty list to mean that
        // the reward does not exist.
        std::vector<sRewardNodeInfo> items;
        m_pCenter->GetCommonRewardConfig()->GetRewardInfo(rewardId, items);
        return items;
    }

    FakeClientGlobal m_client;
    // Both objects are made anew for each test in SetUp and given back through Release in
    // TearDown.
    CScriptLoader* m_pScripts = nullptr;
    CGameDataCenter* m_pCenter = nullptr;
};

// CTextReader ends a line only at a CR and skips the character after it, so a lone LF would join
// two records into one row. The check is made on the bytes because a parsed table no longer shows
// which break was used.
TEST_F(ShippedTables, EveryFileIsCrLfAndEndsWithALineBreak)
{
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SN_CONTENT_DIR) + "/scp"))
    {
        if (entry.path().extension() != ".csv")
            continue;
        ++tables;
        // Binary mode keeps CR LF as stored; text mode may turn it into LF on some platforms.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        // Guards the substr below: with fewer than two bytes, size() - 2 wraps round and substr
        // throws.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        for (size_t i = 0; i < text.size(); ++i)
        {
            // For "a\nb\r\n" the test stops at byte 1, while the LF at byte 4 would pass because a
            // CR stands before it.
            if (text[i] == '\n')
            {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at byte " << i;
            }
        }
        EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos) << "blank line";
    }
    // Without a lower bound, an empty or wrong folder would pass with nothing examined. Sixteen is
    // also the length of the load order expected in ClientGlobalTest.
    EXPECT_GE(tables, 16);
}

// Collects reward ids from the shop, register, map gift and fight tables in one set, then resolves
// each id to its items and each item to a goods record. The set makes a reward used by several
// tables be checked once.
TEST_F(ShippedTables, GoodsAndRewardsLinkUp)
{
    IGoodDataLoader* goods = m_pCenter->GetGoodDataLoader();
    // The ids are written out, so removing one of these rows from the goods table fails here, even
    // if no other table refers to it.
    std::vector<int> fixed = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
                              1011, 1012, 1013, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 3001};
    for (int id : fixed)
    {
        const sGoodData* data = goods->GetGoodData(id);
        ASSERT_NE(data, nullptr) << id;
        EXPECT_FALSE(data->name.empty()) << id;
        EXPECT_TRUE(eng::FileSystem::Get().Exists(data->icon)) << data->icon;
    }
    std::vector<int> take;
    EXPECT_EQ(goods->GetAllTakeGoods(take), 5);
    EXPECT_EQ(take, (std::vector<int>{1007, 1008, 1011, 1012, 1013}));
    // The records are used without a null check because the loop above has already stopped the
    // test if one of 2002 to 2007 is missing.
    for (int id = 2002; id <= 2007; ++id)
        EXPECT_DOUBLE_EQ(goods->GetGoodData(id)->param, 0.5);

    auto knownGoods = [&](int id) { return goods->GetGoodData(id) != nullptr; };
    // These two are reward ids, not the goods with the same numbers; they are checked whether or
    // not a table below names them.
    std::set<int> rewardIds = {2001, 2002};
    IShopConfigLoader* shop = m_pCenter->GetShopConfigLoader();
    std::vector<int> diamondOffers;
    EXPECT_EQ(shop->GetAllDimondShopLoader(diamondOffers), 6);
    EXPECT_EQ(diamondOffers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Offers 1 to 6 are the diamond offers listed above and need gifts, a store code and an
    // activity; 7 to 11 only need a diamond price above zero.
    for (int id = 1; id <= 11; ++id)
    {
        const sShopData* offer = shop->GetShopData(id);
        ASSERT_NE(offer, nullptr) << id;
        rewardIds.insert(offer->rewardId);
        if (id <= 6)
        {
            // The order of the items matters: goods 1001 has to be the first one, not just one of
            // them.
            std::vector<sRewardNodeInfo> items = Reward(offer->rewardId);
            ASSERT_FALSE(items.empty()) << id;
            EXPECT_EQ(items[0].goodsId, 1001) << "a diamond offer pays diamonds first: " << id;
            EXPECT_GT(offer->firstGift.GetNum(), 0);
            EXPECT_GT(offer->normalGift.GetNum(), 0);
            EXPECT_FALSE(offer->googleCode.empty());
            const int activity = offer->activityId;
            // Accepts 11 to 25 and 32 upwards: 25 passes, 26 and 31 fail, 32 passes.
            EXPECT_TRUE(activity > 10 && (activity < 26 || activity > 31)) << activity;
        }
        else
        {
            EXPECT_GT(offer->dimondPrice.GetNum(), 0) << id;
        }
    }
    std::vector<int> days;
    // The days come from the loader itself, so each one is looked up again without a null check.
    EXPECT_EQ(m_pCenter->GetRegisterConfig()->GetAllRegister(days), 7);
    for (int day : days)
        rewardIds.insert(m_pCenter->GetRegisterConfig()->GetRegisterConfig(day)->rewardid);
    std::vector<int> maps;
    m_pCenter->GetMapGiftLoader()->GetAllMapGift(maps);
    for (int map : maps)
        rewardIds.insert(m_pCenter->GetMapGiftLoader()->GetMapGiftData(map)->RewardId);
    // A cell that converts to 0 names no reward and is left out of the set.
    for (const auto& row : RawRows(
             "FightConfig.csv", {"star1reward", "star2reward", "star3reward", "star4reward", "normalreward"}))
        for (const auto& cell : row)
            if (int id = CTableRecords::ToInt(cell.second.c_str()))
                rewardIds.insert(id);

    for (int id : rewardIds)
    {
        std::vector<sRewardNodeInfo> items = Reward(id);
        EXPECT_FALSE(items.empty()) << "reward " << id;
        for (const sRewardNodeInfo& item : items)
        {
            EXPECT_TRUE(knownGoods(item.goodsId)) << "reward " << id << " goods " << item.goodsId;
            EXPECT_GT(item.amount, 0) << "reward " << id;
        }
    }

    IStarGiftLoader* stars = m_pCenter->GetStarGiftLoader();
    // Each call asks for the gift after the last threshold, so the walk ends only if every answer
    // has a higher starnum than the one before. A threshold still at 0 afterwards means that no
    // gift was found.
    int threshold = 0;
    while (const sStarGift* gift = stars->GetNextInfo(threshold))
    {
        EXPECT_TRUE(knownGoods(gift->goodid));
        threshold = gift->starnum;
    }
    EXPECT_GT(threshold, 0);
    for (const auto& row : RawRows("LotteryConfig.csv", {"goodid", "UiName"}))
        EXPECT_TRUE(knownGoods(CTableRecords::ToInt(row.at("goodid").c_str()))) << row.at("UiName");
}

// Checks the links in both directions: each point leads to a map, its neighbours and a fight, and
// each fight of class "1" leads back to a point with the same number.
TEST_F(ShippedTables, MapPointsAndFightsLinkUp)
{
    IWayPointLoader* points = m_pCenter->GetWayPointLoader();
    IWayMapLoader* maps = m_pCenter->GetWayMapLoader();
    std::vector<int> mapIds;
    // Being fatal, this also protects the front() call that follows.
    ASSERT_GE(maps->GetAllWayMap(mapIds), 3);
    EXPECT_EQ(mapIds.front(), 1);
    std::vector<int> pointIds;
    ASSERT_GT(points->GetAllWayPoint(pointIds), 0);

    std::map<int, std::string> fightClass;
    for (const auto& row : RawRows("FightConfig.csv", {"id", "class"}))
        fightClass[CTableRecords::ToInt(row.at("id").c_str())] = row.at("class");
    // If the fight table gives no rows, the fight checks are skipped and the map and point checks
    // still run.
    bool haveFights = !fightClass.empty();

    std::set<std::string> buttons;
    for (int id : pointIds)
    {
        const sWayPoint* point = points->GetWayPointInfo(id);
        SCOPED_TRACE("point " + std::to_string(id));
        // Points and fights share their numbers: point 5 has to start fight 5.
        EXPECT_EQ(point->fightid, id);
        EXPECT_NE(maps->GetWayMapInfo(point->mapid), nullptr);
        // A neighbour of 0 means there is none; another value must be the id of an existing point.
        EXPECT_TRUE(point->prepoint == 0 || points->GetWayPointInfo(point->prepoint));
        EXPECT_TRUE(point->nextpoint == 0 || points->GetWayPointInfo(point->nextpoint));
        EXPECT_TRUE(buttons.insert(point->ui).second) << "button names are unique";
        if (haveFights)
        {
            // Indexing adds an empty class for an unknown fight, which then fails against "1" and
            // is not counted as a level below.
            EXPECT_EQ(fightClass[point->fightid], "1") << "a level of the fight table";
        }
    }
    if (haveFights)
    {
        int levels = 0;
        for (const auto& fight : fightClass)
            if (fight.second == "1")
            {
                ++levels;
                EXPECT_EQ(points->GetWayPointIdByFight(fight.first), fight.first) << "fight " << fight.first;
            }
        // Equal counts, together with the lookups above, pair the levels and the points one to
        // one.
        EXPECT_EQ(levels, static_cast<int>(pointIds.size()));
    }
    for (int id : mapIds)
    {
        const sWayMap* map = maps->GetWayMapInfo(id);
        std::vector<int> ofMap;
        // A map without points would have nothing to play, whereas a pointid of 0 is accepted as
        // no point set.
        EXPECT_GT(points->GetAllWayPointByMap(id, ofMap), 0) << "map " << id;
        EXPECT_TRUE(map->pointid == 0 || points->GetWayPointInfo(map->pointid)) << "map " << id;
        EXPECT_FALSE(map->ui.empty());
        EXPECT_FALSE(map->sencefile.empty());
    }

    std::vector<int> guides;
    ASSERT_GT(m_pCenter->GetNewGuidLoader()->GetAllGuidLoader(guides), 0);
    // Inserting a name a second time reports false, so two guides cannot share one JsonName.
    std::set<std::string> windows;
    for (int id : guides)
    {
        const sNewGuidCinfig* guide = m_pCenter->GetNewGuidLoader()->GetNewGuidData(id);
        EXPECT_TRUE(id != 100 && id != 101);
        EXPECT_NE(points->GetWayPointInfo(guide->nLevelId), nullptr) << "guide " << id;
        EXPECT_TRUE(windows.insert(guide->JsonName).second) << guide->JsonName;
    }
}

TEST_F(ShippedTables, DailyFubenAndPkTables)
{
    std::vector<int> achieves;
    ASSERT_GT(m_pCenter->GetAchieveLoader()->GetAllAchieve(achieves), 0);
    // The sum of all achievement rewards, compared below with the end of the last liveness
    // stretch.
    int points = 0;
    for (int id : achieves)
        points += m_pCenter->GetAchieveLoader()->GetAchieveConfig(id)->Reward;

    std::vector<int> liveness;
    ASSERT_EQ(m_pCenter->GetLivenessLoader()->GetAllLiveness(liveness), 3);
    EXPECT_EQ(liveness, (std::vector<int>{8, 9, 10}));
    // Each stretch must begin where the one before ended, and the first at 0. Targets of 30, 60
    // and 100, for example, need starts of 0, 30 and 60, and achievement rewards adding up to 100.
    int last = 0;
    for (int id : liveness)
    {
        const sLivenessConfig* row = m_pCenter->GetLivenessLoader()->GetLivenessData(id);
        EXPECT_EQ(row->nLastTarget, last) << id;
        EXPECT_GT(row->nTarget, row->nLastTarget) << id;
        // Empty pieces are dropped by the splitter, so "a=b=c" counts as three but "a==c" only as
        // two.
        std::vector<std::string> alternatives;
        EXPECT_EQ(CStringUtil::ToStrKenize(row->sReward1.c_str(), "=", alternatives), 3) << id;
        last = row->nTarget;
    }
    EXPECT_EQ(last, points) << "the last stretch ends at every achievement's points";

    // Walking the enum as integers covers the stakes between the two ends and relies on their
    // values being consecutive.
    for (int stake = ePktype_LowJinbi; stake <= ePktype_HighZuanshi; ++stake)
    {
        const sPkConfig* pk = m_pCenter->GetPkConfigLoader()->GetPkConfig(static_cast<ePktype>(stake));
        ASSERT_NE(pk, nullptr) << stake;
        EXPECT_GT(pk->reward.GetNum(), pk->price.GetNum());
    }

    IFubenGiftLoader* gifts = m_pCenter->GetFubenGiftLoader();
    EXPECT_GT(gifts->GetMaxTarget(), 0);
    // Both ends are included, so a combo of 0 must have a gift as well as the highest target.
    for (int combo = 0; combo <= gifts->GetMaxTarget(); ++combo)
    {
        const sFubenGiftConfig* gift = gifts->GetRewardInfo(combo);
        ASSERT_NE(gift, nullptr) << "combo " << combo;
        for (const std::string& option : gift->rewardList)
        {
            int goodsId = CTableRecords::ToInt(option.c_str());
            EXPECT_TRUE(goodsId >= 1000 && goodsId <= 1006) << option; // the HUD's slots
        }
    }
    EXPECT_TRUE(m_pCenter->GetFubenBaoLoader()->IsZhaDan(3));
    // The tip is picked at random, so only its not being empty can be checked.
    EXPECT_FALSE(m_pCenter->GetLoadingTipsLoader()->GetRandomTips().empty());
}

} // namespace
