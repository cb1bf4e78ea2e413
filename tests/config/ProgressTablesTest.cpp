/*
 * Feeds small in-memory tables to the loaders for maps, sign-in days, achievements, liveness,
 * guide steps, map gifts and way points, and reads the records back. In each test TableText joins
 * a heading and rows into one text, Deliver hands it to a loader as a script sink, and the
 * loader's getters are then checked. The first test runs one scenario over six loaders; the others
 * cover way point lookups and how single cells are converted.
 */
#include "config/CAchieveLoader.h"
#include "config/CLivenessLoader.h"
#include "config/CMapGiftLoader.h"
#include "config/CNewGuidLoad.h"
#include "config/CRegisterConfigLoader.h"
#include "config/CWayMapLoader.h"
#include "config/CWayPointLoader.h"

#include "TableFixture.h"

#include <functional>
#include <vector>

namespace
{

class ProgressTables : public TableTest
{
};

// The keyed tables share one shape: every record row under its key, the keys listed
// ascending, a later duplicate replacing the earlier row, a blank line skipped.
TEST_F(ProgressTables, KeyedTablesListTheirKeys)
{
    // The loaders come before the case table because its entries keep pointers to them and its
    // lambdas capture them by reference.
    CWayMapLoader maps;
    CRegisterConfigLoader register_;
    CAchieveLoader achieve;
    CLivenessLoader liveness;
    CNewGuidLoad guide;
    CMapGiftLoader mapGift;
    // One loader under test. The loaders' getters have different names, so keys and has wrap them
    // in a common form: keys fills the vector and returns the count, has tells whether a record
    // exists for an id.
    struct Case
    {
        const char* what;
        IScriptLoadSink* sink;
        std::string text;
        std::function<int(std::vector<int>&)> keys;
        std::function<bool(int)> has;
    };
    // The texts share one pattern: keys 3, 1, a blank line, 2, then 3 again. Five rows thus leave
    // three records. The second row for key 3 carries another value than the first (2 instead of
    // 1, or d instead of a), which makes the replacement visible in the checks after the loop.
    const Case cases[] = {
        {"map sections", &maps, TableText("mapid,needstar", {"3,1", "1,0", "", "2,6", "3,2"}),
         [&](std::vector<int>& out) { return maps.GetAllWayMap(out); },
         [&](int id) { return maps.GetWayMapInfo(id) != nullptr; }},
        {"sign-in days", &register_, TableText("Id,rewardid", {"3,1", "1,0", "", "2,6", "3,2"}),
         [&](std::vector<int>& out) { return register_.GetAllRegister(out); },
         [&](int id) { return register_.GetRegisterConfig(id) != nullptr; }},
        {"achievements", &achieve, TableText("Id,Name", {"3,a", "1,b", "", "2,c", "3,d"}),
         [&](std::vector<int>& out) { return achieve.GetAllAchieve(out); },
         [&](int id) { return achieve.GetAchieveConfig(id) != nullptr; }},
        {"liveness", &liveness, TableText("Id,nTarget", {"3,1", "1,0", "", "2,6", "3,2"}),
         [&](std::vector<int>& out) { return liveness.GetAllLiveness(out); },
         [&](int id) { return liveness.GetLivenessData(id) != nullptr; }},
        {"guide", &guide, TableText("id,nLevelId", {"3,1", "1,0", "", "2,6", "3,2"}),
         [&](std::vector<int>& out) { return guide.GetAllGuidLoader(out); },
         [&](int id) { return guide.GetNewGuidData(id) != nullptr; }},
        {"map gifts", &mapGift, TableText("MapId,RewardId", {"3,1", "1,0", "", "2,6", "3,2"}),
         [&](std::vector<int>& out) { return mapGift.GetAllMapGift(out); },
         [&](int id) { return mapGift.GetMapGiftData(id) != nullptr; }},
    };
    for (const Case& c : cases)
    {
        // The leftover 42 proves that the getter clears the vector even when it has no keys to put
        // in it.
        std::vector<int> out = {42};
        EXPECT_EQ(c.keys(out), 0) << c.what; // empty before a table arrives
        EXPECT_TRUE(out.empty()) << c.what;
        ASSERT_TRUE(Deliver(*c.sink, c.text)) << c.what;
        EXPECT_EQ(c.keys(out), 3) << c.what;
        EXPECT_EQ(out, (std::vector<int>{1, 2, 3})) << c.what;
        EXPECT_FALSE(c.has(0)) << c.what; // the blank line made no record
        EXPECT_FALSE(c.has(4)) << c.what;
    }
    // Key 3 came first with 1 and last with 2, so a 2 here means the later row won. The names went
    // from a to d in the same way.
    EXPECT_EQ(maps.GetWayMapInfo(3)->needstar.GetNum(), 2);
    EXPECT_EQ(register_.GetRegisterConfig(3)->rewardid, 2);
    EXPECT_EQ(achieve.GetAchieveConfig(3)->Name, "d");
    EXPECT_EQ(liveness.GetLivenessData(3)->nTarget, 2);
    EXPECT_EQ(guide.GetNewGuidData(3)->nLevelId, 2);
    EXPECT_EQ(mapGift.GetMapGiftData(3)->RewardId, 2);
}

TEST_F(ProgressTables, WayPointLookups)
{
    CWayPointLoader points;
    // The rows arrive out of order, to show that the id lists are sorted. Map 1 holds points 1, 2
    // and 9, map 2 holds 21 and 22.
    ASSERT_TRUE(Deliver(points, TableText("pointid,prepoint,nextpoint,mapid,ui,fightid",
                                          {
                                              "21,5,22,2,Bt_Level21,21",
                                              "1,0,2,1,Bt_Level1,1",
                                              "2,1,3,1,Bt_Level2,2",
                                              "9,2,0,1,Bt_Level9,2", // fight 2 twice
                                              "22,21,0,2,Bt_Level22,22",
                                          })));
    const sWayPoint* point = points.GetWayPointInfo(21);
    ASSERT_NE(point, nullptr);
    // No row has the id 5: prepoint is kept as read, without a check that the point exists.
    EXPECT_EQ(point->prepoint, 5);
    EXPECT_EQ(point->nextpoint, 22);
    EXPECT_EQ(point->mapid, 2);
    EXPECT_EQ(point->ui, "Bt_Level21");
    EXPECT_EQ(point->fightid, 21);

    // The same vector serves all the list calls, so each has to replace the earlier result: five
    // ids, then three, then none for map 7, which no row names.
    std::vector<int> ids;
    EXPECT_EQ(points.GetAllWayPoint(ids), 5);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 9, 21, 22}));
    EXPECT_EQ(points.GetAllWayPointByMap(1, ids), 3);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(points.GetAllWayPointByMap(7, ids), 0);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(points.GetWayPointIdByFight(2), 2); // the lower of the two points
    EXPECT_EQ(points.GetWayPointIdByFight(22), 22);
    // A fight that no point uses gives 0, so 0 can't serve as a point id in this lookup.
    EXPECT_EQ(points.GetWayPointIdByFight(3), 0);
}

TEST_F(ProgressTables, RecordCells)
{
    CWayMapLoader maps;
    ASSERT_TRUE(Deliver(maps, TableText("mapid,needstar,needdiamond,pointid,ui,sencefile",
                                        {"2,6,30,5,Panel_Map2,sence_qiaokeli.ExportJson"})));
    const sWayMap* map = maps.GetWayMapInfo(2);
    ASSERT_NE(map, nullptr);
    // needstar and needdiamond are wrapped numbers read through GetNum; pointid is a plain
    // integer.
    EXPECT_EQ(map->needstar.GetNum(), 6);
    EXPECT_EQ(map->needdiamond.GetNum(), 30);
    EXPECT_EQ(map->pointid, 5);
    EXPECT_EQ(map->ui, "Panel_Map2");
    EXPECT_EQ(map->sencefile, "sence_qiaokeli.ExportJson");

    CAchieveLoader achieve;
    // The ExFun cell is split at the plus signs into a name and two numbers: OnBuyHouse+7+x8 gives
    // OnBuyHouse, 7 and 0, because x8 doesn't start with a digit. Row 2 has an empty cell and row
    // 3 a name alone, to cover the missing pieces.
    ASSERT_TRUE(
        Deliver(achieve, TableText("Id,Name,Type,Desc,Level,Reward,TargetCount,Param1,Param2,DropId,ExFun",
                                   {
                                       "1,买,1,buy,2,10,3,4,5,6,OnBuyHouse+7+x8",
                                       "2,n,7,d,0,0,0,0,0,0,",
                                       "3,n,7,d,0,0,0,0,0,0,Only",
                                   })));
    const sAchieveConfig* a = achieve.GetAchieveConfig(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name, "买");
    EXPECT_EQ(a->Type, 1);
    EXPECT_EQ(a->Desc, "buy");
    EXPECT_EQ(a->Level, 2);
    EXPECT_EQ(a->Reward, 10);
    EXPECT_EQ(a->TargetCount, 3);
    EXPECT_EQ(a->Param1, 4);
    EXPECT_EQ(a->Param2, 5);
    EXPECT_EQ(a->DropId, 6);
    EXPECT_EQ(a->ExFunName, "OnBuyHouse");
    EXPECT_EQ(a->ExFunParam1, 7);
    EXPECT_EQ(a->ExFunParam2, 0); // read like atoi
    // An empty cell gives an empty name, and a name without parameters leaves the first one at 0.
    EXPECT_EQ(achieve.GetAchieveConfig(2)->ExFunName, "");
    EXPECT_EQ(achieve.GetAchieveConfig(3)->ExFunName, "Only");
    EXPECT_EQ(achieve.GetAchieveConfig(3)->ExFunParam1, 0);

    CLivenessLoader liveness;
    // Unlike ExFun, the reward cells stay whole. The text 1002+1=1003+1=1004+1 comes back
    // unchanged, so splitting it at the equals and plus signs is left to whoever reads the record.
    ASSERT_TRUE(
        Deliver(liveness, TableText("Id,nLastTarget,nTarget,nPreProgreValue,nProgress,sRwardSpecil,sReward1,"
                                    "Reward1Prob,sReward2,Reward2Prob,sReward3",
                                    {"9,30,60,30,30,1001+5,1002+1=1003+1=1004+1,60,1000+200,30,1009+1"})));
    const sLivenessConfig* l = liveness.GetLivenessData(9);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->nLastTarget, 30);
    EXPECT_EQ(l->nTarget, 60);
    EXPECT_EQ(l->nPreProgreValue, 30);
    EXPECT_EQ(l->nProgress, 30);
    EXPECT_EQ(l->sRwardSpecil, "1001+5");
    EXPECT_EQ(l->sReward1, "1002+1=1003+1=1004+1");
    EXPECT_EQ(l->Reward1Prob, 60);
    EXPECT_EQ(l->sReward2, "1000+200");
    EXPECT_EQ(l->Reward2Prob, 30);
    EXPECT_EQ(l->sReward3, "1009+1");

    CMapGiftLoader mapGift;
    // Covers the two columns that the shared scenario above leaves out of its map gift table.
    ASSERT_TRUE(Deliver(mapGift, TableText("MapId,RewardId,ActivityId,PayId", {"1,301,17,4"})));
    ASSERT_NE(mapGift.GetMapGiftData(1), nullptr);
    EXPECT_EQ(mapGift.GetMapGiftData(1)->ActivityId, 17);
    EXPECT_EQ(mapGift.GetMapGiftData(1)->PayId, 4);
}

TEST_F(ProgressTables, GuideRows)
{
    CNewGuidLoad guide;
    // Parm1 and Parm2 are kept as raw text, with their equals and plus signs. Rows 2 and 4 leave
    // some of these cells empty; an empty cell still counts as a column, so IsFinish remains the
    // ninth cell.
    ASSERT_TRUE(
        Deliver(guide, TableText("id,nLevelId,type,JsonName,Parm1,Parm2,TriggerEvent,Condition,IsFinish",
                                 {
                                     "1,1,3,UI_NewGuid_Step1,3=4+4=4,3=4,13,1,0",
                                     "2,1,0,UI_NewGuid_Step2,,,21,1,-1",
                                     "3,40,1,UI_NewGuid_Step3,UI_Fight_Daojv,Bt_BaoZha,13,40,1",
                                     "4,40,4,UI_NewGuid_Step4,4=4,,21,3,2",
                                 })));
    const sNewGuidCinfig* swap = guide.GetNewGuidData(1);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->type, 3);
    EXPECT_EQ(swap->JsonName, "UI_NewGuid_Step1");
    EXPECT_EQ(swap->Parm1, "3=4+4=4");
    EXPECT_EQ(swap->Parm2, "3=4");
    EXPECT_EQ(swap->TriggerEvent, 13);
    EXPECT_EQ(swap->Condition, 1);
    // Only a value above zero counts as finished. Row 2 with -1 is the telling case, since a plain
    // test for non-zero would make it true. Ids start at 1, hence the index id - 1.
    const bool finish[] = {false, false, true, true}; // IsFinish 0, -1, 1, 2
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(guide.GetNewGuidData(id)->IsFinish, finish[id - 1]) << id;
}

} // namespace
