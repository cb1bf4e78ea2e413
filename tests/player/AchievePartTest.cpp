#include "ProgressFixture.h"

#include "core/CTimerUtil.h"
#include "player/IAchievePart.h"
#include "player/PlayerTypes.h"

#include <vector>

namespace
{

// Task 1 counts won levels up to 3; task 2 also counts won levels, but only with p1 = 5; task
// 3 counts PK starts; task 4 counts used tools with p2 = 7. Tasks 2 and 4 name functions to
// run when reached, a known one and an unknown one.
class AchievePartTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        Deliver(Center()->GetAchieveLoader(),
                TableText("Id,Name,Type,Desc,Level,Reward,TargetCount,Param1,Param2,DropId,ExFun",
                          {"1,win,7,d,1,10,3,0,0,0,", "2,win5,7,d,1,20,1,5,0,0,OnBuyHouse+1+2",
                           "3,pk,10,d,1,30,1,0,0,0,", "4,tool,2,d,1,5,2,0,7,0,NoSuchFunction+1+2"}));
        client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&events), EVENT_PLAYER_ACHIEVE_REACHED,
                                   EVENT_SRC_PLAYER, 0, "test");
        client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&events), EVENT_UI_ACTIVITY_CHANGED,
                                   EVENT_SRC_UI, 0, "test");
        ASSERT_NE(Login(), nullptr);
        Bind();
    }

    void TearDown() override
    {
        client->Events()->UnSubscibe(static_cast<IEventExecuteSink*>(&events), EVENT_PLAYER_ACHIEVE_REACHED,
                                     EVENT_SRC_PLAYER, 0);
        client->Events()->UnSubscibe(static_cast<IEventExecuteSink*>(&events), EVENT_UI_ACTIVITY_CHANGED,
                                     EVENT_SRC_UI, 0);
        ProgressTest::TearDown();
    }

    void Bind()
    {
        achieve = Part<IAchievePart>(PLAYER_PART_ACHIEVE);
        ASSERT_NE(achieve, nullptr);
    }

    int Count(int id) { return achieve->GetAchieve(id)->GetAchieveReachCount(); }

    // Ids of the tasks reached, in the order of their events.
    std::vector<int> Reached() const
    {
        std::vector<int> ids;
        for (const auto& call : events.Calls())
            if (call.eventId == EVENT_PLAYER_ACHIEVE_REACHED && call.srcType == EVENT_SRC_PLAYER)
                ids.push_back(call.IntAt(0));
        return ids;
    }

    RecordingEventSink events;
    IAchievePart* achieve = nullptr;
};

TEST_F(AchievePartTest, OneTaskPerRowAscending)
{
    std::vector<int> ids = {9};
    EXPECT_EQ(achieve->GetAllAchieve(ids), 4);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(achieve->GetAchieve(5), nullptr);
    EXPECT_EQ(achieve->GetAchieve(2)->GetAchieveID(), 2);
    EXPECT_EQ(achieve->GetAchieve(2)->GetConfig()->Name, "win5");
}

TEST_F(AchievePartTest, RecordsCountUpToTheTargetAndAnnounceItOnce)
{
    const struct
    {
        int count;
        float percent;
        bool reached;
        std::vector<int> events;
    } steps[] = {
        {1, 100.0f / 3, false, {}},
        {2, 200.0f / 3, false, {}},
        {3, 100.0f, true, {1}},
        {3, 100.0f, true, {1}}, // a fourth record changes nothing
    };
    IAchieve* task = achieve->GetAchieve(1);
    for (const auto& s : steps)
    {
        achieve->RecordAchieve(ACHIEVE_WIN_LEVEL, 1, 0, 0);
        EXPECT_EQ(task->GetAchieveReachCount(), s.count);
        EXPECT_FLOAT_EQ(task->GetReachPercent(), s.percent);
        EXPECT_EQ(task->IsReached(), s.reached);
        EXPECT_EQ(Reached(), s.events);
    }
    EXPECT_EQ(events.CountOf(EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI), 4u); // one per record
    EXPECT_EQ(achieve->GetAchieveCount(ACHIEVE_WIN_LEVEL), 3);              // the first task of the kind
    EXPECT_EQ(achieve->GetAchieveCount(ACHIEVE_BUY_POWER), 0);
    EXPECT_EQ(Count(2), 0); // p1 0 is not 5
    EXPECT_EQ(Count(3), 0); // another kind
    EXPECT_EQ(achieve->GetHuoyueValue(), 10);
}

TEST_F(AchievePartTest, RowParametersFilterTheRecords)
{
    const struct
    {
        eAchieveType kind;
        int p1;
        int p2;
        int task;
        int count; // of the task afterwards
    } cases[] = {
        {ACHIEVE_WIN_LEVEL, 4, 0, 2, 0}, {ACHIEVE_WIN_LEVEL, 5, 3, 2, 1}, // p2 0 in the row: any
        {ACHIEVE_USE_TOOL, 0, 6, 4, 0},  {ACHIEVE_USE_TOOL, 9, 7, 4, 1},  {ACHIEVE_USE_TOOL, 0, 7, 4, 2},
    };
    for (const auto& c : cases)
    {
        achieve->RecordAchieve(c.kind, 1, c.p1, c.p2);
        EXPECT_EQ(Count(c.task), c.count) << c.kind << " " << c.p1 << " " << c.p2;
    }
    EXPECT_EQ(Reached(), (std::vector<int>{2, 4})); // both ran their functions, known or not
    EXPECT_EQ(Count(1), 2);                         // task 1 took every won level
    EXPECT_EQ(achieve->GetHuoyueValue(), 25);
}

TEST_F(AchievePartTest, ANewDayClearsTheCountsAndKeepsTheStates)
{
    achieve->RecordAchieve(ACHIEVE_PK_START, 1, 0, 0);
    achieve->GetAchieve(3)->SetState(2); // its reward was taken
    achieve->RecordAchieve(ACHIEVE_WIN_LEVEL, 1, 0, 0);
    Player()->SetNumProp(PROP_LAST_LOGIN_DAY, CTimerUtil::GetDaysSince1900() - 1, false);
    ASSERT_TRUE(Player()->Save());
    ASSERT_NE(Relogin(), nullptr);
    Bind();
    EXPECT_EQ(Count(3), 1);
    EXPECT_EQ(Count(1), 1);
    client->Events()->FireExecute(EVENT_SYS_PLAYER_LOGIN, EVENT_SRC_SYSTEM, 0, nullptr, 0);
    EXPECT_EQ(Count(3), 0);
    EXPECT_EQ(Count(1), 0);
    EXPECT_FALSE(achieve->GetAchieve(3)->IsReached());
    EXPECT_EQ(achieve->GetAchieve(3)->GetAchieveState(), 2);
    EXPECT_EQ(achieve->GetHuoyueValue(), 0);
    achieve->RecordAchieve(ACHIEVE_PK_START, 1, 0, 0); // the task counts again today
    EXPECT_EQ(Reached(), (std::vector<int>{3, 3}));
}

TEST_F(AchievePartTest, SavedEntriesLoadIntoTheTasksAndComeBackAscending)
{
    std::string r = BlankRecord();
    const int entries[][3] = {
        {3, 1, 4},   // reached, with its state
        {1, 999, 1}, // a damaged count: held at the target
        {50, 7, 9},  // a task the table no longer has: kept as it is
        {4, -4, 0},  // a negative count reads as 0
    };
    for (std::size_t i = 0; i < 4; ++i)
    {
        PutInt(r, 11544 + 8 * i, entries[i][0]);
        PutInt(r, 11548 + 8 * i, entries[i][1]);
        r[14144 + i] = static_cast<char>(entries[i][2]);
    }
    entities->ReleaseMainPlayer();
    WriteBytes("PlayerData.db", Encipher(r));
    ASSERT_NE(Login(), nullptr);
    Bind();
    EXPECT_EQ(Count(3), 1);
    EXPECT_EQ(achieve->GetAchieve(3)->GetAchieveState(), 4);
    EXPECT_EQ(Count(1), 3);
    EXPECT_TRUE(achieve->GetAchieve(1)->IsReached());
    EXPECT_EQ(Count(4), 0);
    EXPECT_EQ(achieve->GetAchieve(50), nullptr);
    achieve->RecordAchieve(ACHIEVE_WIN_LEVEL, 1, 0, 0); // reached before: no second event
    EXPECT_TRUE(Reached().empty());

    ASSERT_TRUE(Player()->Save());
    const std::string saved = Record();
    const int expected[][3] = {{1, 3, 1}, {2, 0, 0}, {3, 1, 4}, {4, 0, 0}, {50, 7, 9}, {0, 0, 0}};
    for (std::size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(IntAt(saved, 11544 + 8 * i), expected[i][0]);
        EXPECT_EQ(IntAt(saved, 11548 + 8 * i), expected[i][1]);
        EXPECT_EQ(saved[14144 + i], expected[i][2]);
    }
}

class ManyAchievementsTest : public ProgressTest
{
};

TEST_F(ManyAchievementsTest, ATableOfMoreThanTwoHundredRowsSavesTwoHundred)
{
    std::string text = TableText("Id,Type,TargetCount", {});
    for (int id = 1; id <= 230; ++id)
        text += std::to_string(id) + ",7,1\r\n";
    Deliver(Center()->GetAchieveLoader(), text);
    ASSERT_NE(Login(), nullptr);
    auto* achieve = Part<IAchievePart>(PLAYER_PART_ACHIEVE);
    achieve->RecordAchieve(ACHIEVE_WIN_LEVEL, 1, 0, 0);
    for (int id : {1, 230})
        EXPECT_TRUE(achieve->GetAchieve(id)->IsReached()) << id;
    for (int id = 1; id <= 230; ++id)
        achieve->GetAchieve(id)->SetState(1);
    ASSERT_TRUE(Player()->Save());
    const std::string r = Record();
    EXPECT_EQ(IntAt(r, 11544 + 8 * 199), 200);
    EXPECT_EQ(IntAt(r, 11548 + 8 * 199), 1);
    EXPECT_EQ(IntAt(r, 13144), 26); // the activities right after are whole
    EXPECT_EQ(IntAt(r, 13744), 0);  // and so are the guides before the state bytes
    EXPECT_EQ(r[14144 + 199], 1);
}

} // namespace
