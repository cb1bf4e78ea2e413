/*
 * Runs the score, star, reward and unlock rules of the map part against a small set of tables. A
 * test records a score with SetWayPointScore; the part keeps the best one, derives stars from the
 * thresholds of the level and pays rewards into the bag. Whether points and sections are open then
 * follows from those stars and from purchases. The best score decides what later calls pay, so the
 * order of calls within a test matters.
 */
#include "ProgressFixture.h"

#include "player/IMapPart.h"
#include "player/PlayerTypes.h"

#include <vector>

namespace
{

// Section 1 holds points 1 and 2, section 2 points 3 and 4 (it needs a star on point 2 and
// 5 stars in all), section 3 opens with a star on point 4. Point 6 starts a line of its own
// but its level is missing. Reward r pays one of goods 5000 + r, so the bag counts payments.
class MapPartTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        Deliver(Center()->GetWayPointLoader(),
                TableText("pointid,prepoint,nextpoint,mapid,ui,fightid",
                          {"1,0,2,1,Bt_1,1", "2,1,3,1,Bt_2,2", "3,2,4,2,Bt_3,3", "4,3,0,2,Bt_4,4",
                           "6,0,0,3,Bt_6,99"}));
        Deliver(Center()->GetWayMapLoader(), TableText("mapid,needstar,needdiamond,pointid,ui,sencefile",
                                                       {"1,0,0,0,P1,s", "2,5,30,2,P2,s", "3,0,0,4,P3,s"}));
        Deliver(Center()->GetFightDataLoader(),
                TableText("id,class,star1,star2,star3,star4,star1reward,star2reward,star3reward,star4reward,"
                          "normalreward",
                          {"1,1,1000,2000,3000,0,11,12,13,14,10", "2,1,1000,2000,3000,4000,21,22,23,24,20",
                           "3,1,1000,2000,3000,0,31,32,33,34,30", "4,1,1000,2000,3000,0,41,42,43,44,40"}));
        // Rewards 32 to 34 and 42 to 44 have no row, so tests that check payments use points 1 and
        // 2, whose rewards are all listed.
        std::initializer_list<std::string> rewards = {
            "10,5010=1", "11,5011=1", "12,5012=1", "13,5013=1", "14,5014=1", "20,5020=1", "21,5021=1",
            "22,5022=1", "23,5023=1", "24,5024=1", "30,5030=1", "31,5031=1", "40,5040=1", "41,5041=1"};
        Deliver(Center()->GetCommonRewardConfig(), TableText("rewardid,good1", rewards));
        ASSERT_NE(Login(), nullptr);
        map = Part<IMapPart>(PLAYER_PART_MAP);
        ASSERT_NE(map, nullptr);
    }

    int Paid(int rewardId) { return Container(CONTAINER_BAG)->GetGoodsNum(5000 + rewardId); }

    // The list comes back with the newly crossed thresholds in rising order and the normal reward
    // last.
    std::vector<int> Finish(int pointId, int score)
    {
        std::vector<int> rewards;
        map->SetWayPointScore(pointId, score, &rewards);
        return rewards;
    }

    IMapPart* map = nullptr;
};

TEST_F(MapPartTest, ThresholdRewardsArePaidTheFirstTimeTheBestScoreCrossesThem)
{
    // A threshold pays when it lies above the old best and not above the new score. 2500 crosses
    // 1000 and 2000 and gives 11 and 12; 3500 then crosses just 3000, because the best was already
    // 2500. On point 2, 4000 crosses four thresholds and pays four rewards, yet the stars stop at
    // 3.
    const struct
    {
        int point;
        int score;
        std::vector<int> rewards;
        int best;
        int stars;
    } cases[] = {
        {1, 2500, {11, 12, 10}, 2500, 2},
        {1, 3500, {13, 10}, 3500, 3},
        {1, 1200, {10}, 3500, 3},   // a worse score keeps the best and pays only the normal reward
        {1, 99999, {10}, 99999, 3}, // "star4" 0 is never crossed
        {2, 4000, {21, 22, 23, 24, 20}, 4000, 3},
        {2, 4000, {20}, 4000, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point << " " << c.score);
        EXPECT_EQ(Finish(c.point, c.score), c.rewards);
        EXPECT_EQ(map->GetWayPointScore(c.point), c.best);
        EXPECT_EQ(map->GetWayPointStarNum(c.point), c.stars);
    }
    // Point 1 was finished four times and point 2 twice, which gives the counts of the normal
    // rewards 10 and 20. Threshold rewards appear once at most.
    const std::pair<int, int> bag[] = {{10, 4}, {11, 1}, {12, 1}, {13, 1}, {14, 0}, {24, 1}, {20, 2}};
    for (const auto& b : bag)
        EXPECT_EQ(Paid(b.first), b.second) << b.first;
    map->SetWayPointScore(1, 100, nullptr); // without a list the rewards are still paid
    EXPECT_EQ(Paid(10), 5);
}

TEST_F(MapPartTest, StarsFollowTheLevelThresholds)
{
    // The scores must rise from case to case: a lower one would leave the best score, and with it
    // the stars, unchanged.
    const std::pair<int, int> cases[] = {{0, 0},    {999, 0},  {1000, 1}, {1999, 1},
                                         {2000, 2}, {2999, 2}, {3000, 3}, {50000, 3}};
    for (const auto& c : cases)
    {
        // Point 3 is still shut in this test, so recording a score does not depend on the point
        // being open.
        map->SetWayPointScore(3, c.first, nullptr);
        EXPECT_EQ(map->GetWayPointStarNum(3), c.second) << c.first;
    }
    EXPECT_EQ(map->GetWayPointStarNum(4), 0);  // never played
    EXPECT_EQ(map->GetWayPointStarNum(77), 0); // no row
}

TEST_F(MapPartTest, RewardsAreNotPaidAgainAfterARestart)
{
    EXPECT_EQ(Finish(1, 2500), (std::vector<int>{11, 12, 10}));
    ASSERT_TRUE(Player()->Save());
    ASSERT_NE(Relogin(), nullptr);
    // The login made a new player with new parts, so the old pointer has to be replaced before
    // use.
    map = Part<IMapPart>(PLAYER_PART_MAP);
    EXPECT_EQ(map->GetWayPointScore(1), 2500);
    // The best score came back as 2500. 2600 therefore crosses nothing new, and 3100 crosses 3000
    // alone.
    EXPECT_EQ(Finish(1, 2600), (std::vector<int>{10}));
    EXPECT_EQ(Finish(1, 3100), (std::vector<int>{13, 10}));
    EXPECT_EQ(Paid(11), 1);
    EXPECT_EQ(Paid(12), 1);
    EXPECT_EQ(Paid(10), 3);
}

TEST_F(MapPartTest, ALevelRecordedAgainDuringItsPayoutIsNotPaidTwice)
{
    std::vector<int> nested;
    // The first payment, goods 5011, fires a pack event, and the handler records the same score
    // while the outer call is still paying. The inner call gets just the normal reward, which
    // requires the new best to be stored before the first payment. If it were stored afterwards,
    // 11 and 12 would be paid twice.
    sink.onCall = [&](const RecordingEventSink::Call& call)
    {
        if (call.eventId == EVENT_PLAYER_PACK_CHANGED && call.IntAt(1) == 5011 && nested.empty())
            map->SetWayPointScore(1, 2500, &nested);
    };
    EXPECT_EQ(Finish(1, 2500), (std::vector<int>{11, 12, 10}));
    // The handler refers to local variables of this test and must not outlive them.
    sink.onCall = nullptr;
    EXPECT_EQ(nested, (std::vector<int>{10}));
    EXPECT_EQ(Paid(11), 1);
    EXPECT_EQ(Paid(12), 1);
}

TEST_F(MapPartTest, LevelsWithoutRowsRecordAndPayNothing)
{
    for (int point : {6, 77}) // a point whose level is missing, a point without a row
    {
        EXPECT_TRUE(Finish(point, 5000).empty()) << point;
        EXPECT_EQ(map->GetWayPointScore(point), 0) << point;
    }
    EXPECT_EQ(map->GetThoughMaxPointID(), 0);

    // Point 1 is open from the start when tables exist. It reads 0 here, so the part looks the
    // tables up when asked and does not rely on what was there at login.
    client->SetGameDataCenter(nullptr); // no tables at all
    EXPECT_TRUE(Finish(1, 5000).empty());
    EXPECT_EQ(map->GetWayPointScore(1), 0);
    EXPECT_EQ(map->GetWayPointState(1), 0);
    EXPECT_EQ(map->GetMapState(1), 0);
    EXPECT_EQ(map->GetPlayerAllStarNum(), 0);
}

TEST_F(MapPartTest, PointsOpenOneAfterAnotherAndSectionsByStarsOrPurchase)
{
    struct sState
    {
        int points[5]; // states of points 1, 2, 3, 4, 6
        int maps[3];   // states of sections 1, 2, 3
    };
    auto expect = [&](const sState& s, const char* when)
    {
        const int points[] = {1, 2, 3, 4, 6};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(map->GetWayPointState(points[i]), s.points[i]) << when << ": point " << points[i];
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(map->GetMapState(i + 1), s.maps[i]) << when << ": section " << i + 1;
    };
    // Point 6 has no previous point and is open at once, although its own section 3 is shut.
    expect({{1, 0, 0, 0, 1}, {1, 0, 0}}, "start");
    EXPECT_EQ(map->GetWayPointState(77), 0);
    EXPECT_EQ(map->GetMapState(9), 0);

    map->BuyWayMap(2); // bought before its point has a star: still shut
    expect({{1, 0, 0, 0, 1}, {1, 0, 0}}, "bought early");
    map->SetWayPointScore(1, 999, nullptr); // played without a star
    expect({{1, 0, 0, 0, 1}, {1, 0, 0}}, "no star");
    map->SetWayPointScore(1, 1000, nullptr);
    expect({{1, 1, 0, 0, 1}, {1, 0, 0}}, "point 1 starred");
    map->SetWayPointScore(2, 1000, nullptr); // 2 stars of 5, but bought
    expect({{1, 1, 1, 0, 1}, {1, 1, 0}}, "point 2 starred");
    map->SetWayPointScore(3, 500, nullptr);
    expect({{1, 1, 1, 0, 1}, {1, 1, 0}}, "point 3 without a star");
    // The star on point 3 opens point 4, but section 3 waits for a star on point 4 itself.
    map->SetWayPointScore(3, 3000, nullptr);
    expect({{1, 1, 1, 1, 1}, {1, 1, 0}}, "point 3 starred");
}

TEST_F(MapPartTest, EnoughStarsOpenASectionThatWasNotBought)
{
    map->SetWayPointScore(1, 3000, nullptr);
    map->SetWayPointScore(2, 1000, nullptr);
    EXPECT_EQ(map->GetPlayerAllStarNum(), 4);
    EXPECT_EQ(map->GetMapState(2), 0);
    EXPECT_EQ(map->GetWayPointState(3), 0);
    // 3 + 1 stars were one short of 5. The second star on point 2 makes up the difference and
    // opens the section together with its first point.
    map->SetWayPointScore(2, 2000, nullptr);
    EXPECT_EQ(map->GetPlayerAllStarNum(), 5);
    EXPECT_EQ(map->GetMapState(2), 1);
    EXPECT_EQ(map->GetWayPointState(3), 1);
}

TEST_F(MapPartTest, StarSumsDoneSectionsAndTheFurthestPoint)
{
    EXPECT_EQ(map->IsDoneMap(1), 0);
    EXPECT_EQ(map->IsDoneMap(9), 1); // a section without points
    map->SetWayPointScore(1, 3000, nullptr);
    map->SetWayPointScore(2, 1000, nullptr);
    map->SetWayPointScore(3, 500, nullptr); // scored, no star
    EXPECT_EQ(map->GetMapStarNum(1), 4);
    EXPECT_EQ(map->GetMapStarNum(2), 0);
    EXPECT_EQ(map->GetPlayerAllStarNum(), 4);
    // One star on each point is enough, so 3 and 1 stars finish section 1. Section 2 is not done:
    // point 3 has a score but no star, and point 4 was not played.
    EXPECT_EQ(map->IsDoneMap(1), 1);
    EXPECT_EQ(map->IsDoneMap(2), 0);
    // A score without a star counts here: point 3 has only 500.
    EXPECT_EQ(map->GetThoughMaxPointID(), 3);
    std::vector<int> unused = {5};
    EXPECT_EQ(map->GetRewardList(unused), 0);
    // The list passed in is emptied even though nothing is added to it.
    EXPECT_TRUE(unused.empty());
}

TEST_F(MapPartTest, ProgressSurvivesARestart)
{
    EXPECT_EQ(map->GetPlayerStayPoint(), 1); // a new player stands on the first point
    map->SetWayPointScore(1, 1000, nullptr);
    map->SetWayPointScore(2, 1000, nullptr);
    map->BuyWayMap(2);
    map->SetPlayerStayPoint(3);
    map->UpdateTakeList({1007, 1011});
    ASSERT_TRUE(Player()->Save());
    ASSERT_NE(Relogin(), nullptr);
    map = Part<IMapPart>(PLAYER_PART_MAP);
    EXPECT_EQ(map->GetPlayerStayPoint(), 3);
    EXPECT_EQ(map->GetWayPointScore(2), 1000);
    // Two stars would not open section 2, which needs 5, so this shows that the purchase itself
    // was saved.
    EXPECT_EQ(map->GetMapState(2), 1); // still bought
    EXPECT_EQ(map->GetWayPointState(3), 1);
    std::vector<int> tools;
    EXPECT_EQ(map->GetTakeTools(tools), 6); // zeros fill the list up to six
    EXPECT_EQ(tools, (std::vector<int>{1007, 1011, 0, 0, 0, 0}));
}

} // namespace
