/*
 * Checks that fight conditions are built from their configuration text, count the deaths reported
 * to them and announce each change. The fixture sends hand-made death records through the client's
 * events, and the tests then read the condition's counter and the EVENT_FIGHT_CONDITION_CHANGED
 * calls it caused. A condition listens from its creation until ShutDown or Release, so one left
 * active would also answer the records of a later case. The last test takes its deaths from a real
 * elimination instead.
 */
#include "RulesFixture.h"

#include "rules/CConditionKinds.h"
#include "rules/CEliminatePlugin.h"

#include <optional>
#include <string>

namespace
{

struct Record
{
    int elementClass;
    int value;
    int effectCount;
};

class FightConditionTest : public RulesTest
{
protected:
    void TearDown() override
    {
        for (CFightCondition* condition : made)
            condition->Release();
        RulesTest::TearDown();
    }

    CFightCondition* Make(const std::string& text)
    {
        CFightCondition* condition = CreateFightCondition(text);
        if (condition)
            made.push_back(condition);
        return condition;
    }

    static sElement_Dead DeadOf(const Record& r)
    {
        sElement_Dead dead;
        dead.x = 4;
        dead.y = 2;
        dead.value = r.value;
        dead.elementClass = r.elementClass;
        dead.effectCount = r.effectCount;
        dead.reason.kind = eElementDead_Match;
        return dead;
    }

    // The record is a local whose bytes end with this call, so a listener must read or copy it
    // before returning. A smaller `length` offers it cut short.
    void Fire(const Record& r, unsigned char srcType = EVENT_SRC_FIGHT, int length = 36)
    {
        sElement_Dead dead = DeadOf(r);
        client->Events()->FireExecute(EVENT_FIGHT_ELEMENT_ELIMINATED, srcType, 0,
                                      reinterpret_cast<char*>(&dead), length);
    }

    std::vector<CFightCondition*> made;
};

TEST_F(FightConditionTest, ConditionsAreMadeFromTheirConfigurationText)
{
    struct Case
    {
        // The text reads class=value+target: "1=3+20" gives class 1, value 3 and target 20. With
        // no target, or one number too many, the value is dropped as well, so "1=1" yields value
        // 0.
        const char* text;
        int conditionClass; // 0: none made
        int value;
        int target;
        const char* icon;
    } const cases[] = {
        {"1=3+20", 1, 3, 20, "UI_xiaochu_kafei.png"},
        {"1=1+10", 1, 1, 10, "UI_xiaochu_hong.png"},
        {"1=7+2", 1, 7, 2, "UI_xiaochu_qiqiu.png"},
        {"1=8+4", 1, 8, 4, "UI_xiaochu_binggan_hp1.png"},
        {"1=9+4", 1, 9, 4, ""},
        {"2=0+12", 2, 0, 12, "UI_xiaochu_buding_hp1.png"},
        {"1=1", 1, 0, 0, ""},     // no target: complete from the start
        {"1=1+2+3", 1, 0, 0, ""}, // likewise
        {"3=0+5", 0, 0, 0, ""},
        {"9=1+1", 0, 0, 0, ""},
        {"1", 0, 0, 0, ""},
        {"=1+5", 0, 0, 0, ""},
        {"", 0, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CFightCondition* condition = Make(c.text);
        if (c.conditionClass == 0)
        {
            EXPECT_EQ(condition, nullptr);
            continue;
        }
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->GetClass(), c.conditionClass);
        EXPECT_EQ(condition->GetValue(), c.value);
        EXPECT_EQ(condition->GetTargetNum(), c.target);
        EXPECT_EQ(condition->GetCurNum(), 0);
        EXPECT_EQ(condition->GetIconPath(), c.icon);
        EXPECT_EQ(condition->IsComplete(), c.target == 0);
    }
}

TEST_F(FightConditionTest, EachKindCountsWhatItIsAbout)
{
    const Record red{eElementClass_Eliminate, 1, 1};
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<Record> records;
        // For pieces this is the sum of effectCount, 1 + 3 = 4 in the third case. Covers add one
        // per record, so five records with effectCount 2 give 5, not 10.
        int count;
        bool complete;
    } const cases[] = {
        {"ten reds complete ten", "1=1+10", std::vector<Record>(10, red), 10, true},
        {"the eleventh keeps counting", "1=1+10", std::vector<Record>(11, red), 11, true},
        {"an effect count counts that much", "1=1+10", {red, {eElementClass_Eliminate, 1, 3}}, 4, false},
        {"other colours and covers are not reds",
         "1=1+10",
         {{eElementClass_Eliminate, 2, 1}, {eElementClass_Grid, 1, 1}, {eElementClass_Map, 1, 1}},
         0,
         false},
        {"balloons leaving", "1=7+2", std::vector<Record>(2, {eElementClass_Eliminate, 7, 1}), 2, true},
        {"broken boxes", "1=8+4", std::vector<Record>(4, {eElementClass_Eliminate, 8, 1}), 4, true},
        {"grid covers, one each whatever their record says", "2=0+5",
         std::vector<Record>(5, {eElementClass_Grid, 3, 2}), 5, true},
        {"pieces are no covers", "2=0+5", std::vector<Record>(5, red), 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFightCondition* condition = Make(c.text);
        ASSERT_NE(condition, nullptr);
        // Calls recorded for earlier cases would otherwise be counted in `changed` below.
        events.Clear();
        for (const Record& r : c.records)
            Fire(r);
        EXPECT_EQ(condition->GetCurNum(), c.count);
        EXPECT_EQ(condition->IsComplete(), c.complete);
        // Each record that counted is passed on whole.
        const auto changed = CallsOf(EVENT_FIGHT_CONDITION_CHANGED);
        // There is one event per record, not per unit counted: the count of 4 comes with two
        // events. This works because in each case either all records count or none do.
        const std::size_t counted = c.count == 0 ? 0 : c.records.size();
        ASSERT_EQ(changed.size(), counted);
        for (const auto& call : changed)
        {
            ASSERT_EQ(call.length, 36);
            const sElement_Dead dead = Dead(call);
            EXPECT_EQ(dead.x, 4);
            EXPECT_EQ(dead.y, 2);
            EXPECT_EQ(dead.elementClass, c.records[0].elementClass);
        }
        // Without this the condition would go on counting in the next cases and add its own change
        // events to theirs.
        condition->ShutDown();
    }
}

TEST_F(FightConditionTest, OnlyWholeRecordsOfTheFightCountAndOnlyWhileActive)
{
    CFightCondition* condition = Make("1=1+10");
    const Record red{eElementClass_Eliminate, 1, 1};
    Fire(red, EVENT_SRC_FIGHT, 20); // cut short
    EXPECT_EQ(condition->GetCurNum(), 0);
    condition->Active(); // a second activation must not count twice
    Fire(red);
    EXPECT_EQ(condition->GetCurNum(), 1);
    // Shutting down keeps the count: the next death leaves it at 1, and after Active the one that
    // follows brings it to 2.
    condition->ShutDown();
    Fire(red);
    EXPECT_EQ(condition->GetCurNum(), 1);
    condition->Active();
    Fire(red);
    EXPECT_EQ(condition->GetCurNum(), 2);
    // Released while subscribed: later deaths reach nobody.
    condition->Release();
    // The test has given its reference back, so TearDown must not release it again.
    made.clear();
    Fire(red);
}

TEST_F(FightConditionTest, AnEliminationCountsItsPiecesAndTheCoversItBreaks)
{
    // Rows are given top first: the three reds fill the upper row, on covers of one, one and three
    // layers. Breaking the first two gives 2 of the 3 covers wanted.
    TestBoard board = Build(Board({"111", "234"}).Covers({"113", "..."}));
    CFightCondition* reds = Make("1=1+3");
    CFightCondition* covers = Make("2=0+3");
    CFightCondition* blues = Make("1=4+1");
    auto* plugin = new CEliminatePlugin_Three();
    plugin->Create(nullptr);
    // Empty until the callback runs, which tells a plugin that never ended from one that ended
    // with false.
    std::optional<bool> ended;
    plugin->Launch([&](bool result, CPluginBase*) { ended = result; });
    Frames(20);
    EXPECT_EQ(ended, std::optional<bool>(true));
    EXPECT_TRUE(reds->IsComplete());
    EXPECT_EQ(reds->GetCurNum(), 3);
    // The three-layer cover under the third red holds.
    EXPECT_EQ(covers->GetCurNum(), 2);
    EXPECT_FALSE(covers->IsComplete());
    EXPECT_EQ(blues->GetCurNum(), 0);
    plugin->Release();
}

} // namespace
