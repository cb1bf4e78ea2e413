/*
 * Feeds fight events to the guide part and checks which steps it asks its host to show. A step
 * passes through two separate marks: shown, which OnOpenNewaGuid takes back at the start of a
 * level, and done, which RecordNewGuid sets for a whole level and which is saved with the player.
 * An event shows a step when its source, the running fight and the step's condition all fit and
 * neither mark is set. FakeGuideHost stands in for the user interface and supplies the running
 * fight.
 */
#include "ProgressFixture.h"

#include "config/INewGuidLoad.h"
#include "player/INewGuidPart.h"
#include "player/PlayerTypes.h"

#include <string>
#include <vector>

namespace
{

// Records the windows the guide asks for; knows every window but "UI_Missing".
class FakeGuideHost : public INewGuidHost
{
public:
    int GetRunningFightId() override { return fightId; }
    bool ShowNewGuidWindow(const std::string& name, int guideId) override
    {
        // After a false answer the step is not marked as shown, so a later event may try it again.
        if (name == "UI_Missing")
            return false;
        shown.push_back(guideId);
        return true;
    }
    int fightId = 0;
    std::vector<int> shown;
};

// Level 1: step 1 at its start, step 2 after guide 5 is done, step 4 at a loop end once step 1
// has shown, step 5 on an event that opens nothing. Step 3 belongs to level 3; step 6's window
// is missing.
class NewGuidPartTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        Deliver(
            Center()->GetNewGuidLoader(),
            TableText("id,nLevelId,type,JsonName,Parm1,Parm2,TriggerEvent,Condition,IsFinish",
                      {"1,1,3,UI_A,3=1+4=1,,13,1,0", "2,1,0,UI_B,,,21,5,0", "3,3,1,UI_C,UI_Main,Bt,13,3,0",
                       "4,1,0,UI_D,,,9,1,0", "5,1,0,UI_E,,,10,0,0", "6,7,0,UI_Missing,,,13,7,0"}));
        // The part gets a plain pointer to a member of this fixture. TearDown has to take it back
        // before the fixture, and the host with it, is destroyed.
        SetNewGuidHost(&host);
        ASSERT_NE(Login(), nullptr);
        Bind();
    }

    void TearDown() override
    {
        SetNewGuidHost(nullptr);
        ProgressTest::TearDown();
    }

    // Has to run again after each Relogin, because the guide pointer belongs to the player that
    // was replaced.
    void Bind()
    {
        guide = Part<INewGuidPart>(PLAYER_PART_NEWGUID);
        ASSERT_NE(guide, nullptr);
    }

    // The event carries the address of the local payload, which is valid only until FireExecute
    // returns.
    void Fire(unsigned short eventId, int payload, unsigned char srcType = EVENT_SRC_FIGHT)
    {
        client->Events()->FireExecute(eventId, srcType, 0, reinterpret_cast<char*>(&payload),
                                      static_cast<int>(sizeof(payload)));
    }

    FakeGuideHost host;
    INewGuidPart* guide = nullptr;
};

TEST_F(NewGuidPartTest, StepsShowOnlyOnTheirTriggerDuringTheirLevel)
{
    // The condition is compared with the payload: step 1 has condition 1, so a level start with
    // payload 2 shows nothing. A fitting payload is not enough either, since step 3 stays hidden
    // while fight 4 runs.
    const struct
    {
        const char* what;
        int fightId;
        unsigned short eventId;
        int payload;
        unsigned char srcType;
        std::vector<int> shown;
    } cases[] = {
        {"level start of level 1", 1, EVENT_FIGHT_LEVEL_START, 1, EVENT_SRC_FIGHT, {1}},
        {"condition not met", 1, EVENT_FIGHT_LEVEL_START, 2, EVENT_SRC_FIGHT, {}},
        {"no fight running", 0, EVENT_FIGHT_LEVEL_START, 1, EVENT_SRC_FIGHT, {}},
        {"level 3's step while level 4 runs", 4, EVENT_FIGHT_LEVEL_START, 3, EVENT_SRC_FIGHT, {}},
        {"level 3's step in level 3", 3, EVENT_FIGHT_LEVEL_START, 3, EVENT_SRC_FIGHT, {3}},
        {"a guide done with the condition", 1, EVENT_FIGHT_GUIDE_DONE, 5, EVENT_SRC_FIGHT, {2}},
        {"a guide done, another id", 1, EVENT_FIGHT_GUIDE_DONE, 4, EVENT_SRC_FIGHT, {}},
        {"an event that opens nothing", 1, EVENT_FIGHT_INPUT_OPEN, 0, EVENT_SRC_FIGHT, {}},
        {"loop end before step 1 showed", 1, EVENT_FIGHT_LOOP_END, 0, EVENT_SRC_FIGHT, {}},
        {"same id from another source", 1, EVENT_FIGHT_LEVEL_START, 1, EVENT_SRC_UI, {}},
        {"a missing window", 7, EVENT_FIGHT_LEVEL_START, 7, EVENT_SRC_FIGHT, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Takes back the shown marks of earlier cases. Without it step 1 would still count as
        // shown from the first case, and the loop end case would bring up step 4.
        for (int level : {1, 3, 7})
            guide->OnOpenNewaGuid(level);
        host.shown.clear();
        host.fightId = c.fightId;
        Fire(c.eventId, c.payload, c.srcType);
        EXPECT_EQ(host.shown, c.shown);
    }
    EXPECT_EQ(guide->NewGuidShow(6), 0); // its window never opened, so it may still come
}

TEST_F(NewGuidPartTest, AStepShowsOncePerStartAndLoopEndFollowsAShownStep)
{
    host.fightId = 1;
    guide->OnOpenNewaGuid(1);
    Fire(EVENT_FIGHT_LEVEL_START, 1);
    // The second start finds step 1 already shown and adds nothing, although the step is not done
    // yet.
    Fire(EVENT_FIGHT_LEVEL_START, 1);
    EXPECT_EQ(host.shown, (std::vector<int>{1}));
    EXPECT_EQ(guide->NewGuidShow(1), 1);
    EXPECT_EQ(guide->GetNewGuidState(1), 0);

    // Step 4 has condition 1, here the number of a step that must have been shown before, not a
    // payload.
    Fire(EVENT_FIGHT_LOOP_END, 0);
    EXPECT_EQ(host.shown, (std::vector<int>{1, 4}));

    // Left before the steps were done: the next start shows them again.
    guide->OnOpenNewaGuid(1);
    EXPECT_EQ(guide->NewGuidShow(1), 0);
    Fire(EVENT_FIGHT_LEVEL_START, 1);
    EXPECT_EQ(host.shown, (std::vector<int>{1, 4, 1}));
}

TEST_F(NewGuidPartTest, AWonLevelsStepsAreDoneAndNeverShowAgain)
{
    host.fightId = 1;
    // All four steps of level 1 become done without any of them having been shown. Step 3 belongs
    // to another level and keeps its state.
    guide->RecordNewGuid(1);
    for (int id : {1, 2, 4, 5})
    {
        EXPECT_EQ(guide->GetNewGuidState(id), 1) << id;
        EXPECT_EQ(guide->NewGuidShow(id), 1) << id;
    }
    EXPECT_EQ(guide->GetNewGuidState(3), 0);
    EXPECT_EQ(guide->GetNewGuidState(99), 0);
    EXPECT_EQ(guide->NewGuidShow(99), 0);

    // Opening the level again takes back shown marks, but not for steps that are done, so the
    // events below show nothing.
    guide->OnOpenNewaGuid(1);
    Fire(EVENT_FIGHT_LEVEL_START, 1);
    Fire(EVENT_FIGHT_GUIDE_DONE, 5);
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(NewGuidPartTest, ProgressIsSavedAscendingAndReloaded)
{
    guide->RecordNewGuid(3);
    ASSERT_TRUE(Player()->Save());

    std::string record(sPlayerDBContextV1::kSize, '\0');
    ASSERT_TRUE(guide->ExportDBContext(record.data(), static_cast<int>(record.size())));
    const int base = sPlayerDBContextV1::kOffGuides;
    // An entry is 8 bytes, the step id and then its done flag. All six steps of the table are
    // written, also those not done, and step 3 alone has the flag. The zero id in the seventh slot
    // marks an unused entry.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(IntAt(record, base + 8 * i), i + 1);
        EXPECT_EQ(IntAt(record, base + 8 * i + 4), i + 1 == 3 ? 1 : 0);
    }
    EXPECT_EQ(IntAt(record, base + 8 * 6), 0);

    ASSERT_NE(Relogin(), nullptr);
    Bind();
    EXPECT_EQ(guide->GetNewGuidState(3), 1);
    EXPECT_EQ(guide->GetNewGuidState(1), 0);
    host.fightId = 3;
    guide->OnOpenNewaGuid(3);
    Fire(EVENT_FIGHT_LEVEL_START, 3);
    EXPECT_TRUE(host.shown.empty());

    // Entries of steps the table no longer holds are dropped; a short record is refused.
    PutInt(record, base, 77);
    PutInt(record, base + 4, 1);
    PutInt(record, base + 8, 2);
    PutInt(record, base + 12, 1);
    ASSERT_TRUE(guide->OnSetDBContext(record.data(), static_cast<int>(record.size())));
    EXPECT_EQ(guide->GetNewGuidState(1), 0);
    EXPECT_EQ(guide->GetNewGuidState(2), 1);
    // A length of base ends just where the guide entries would begin.
    EXPECT_FALSE(guide->OnSetDBContext(record.data(), base));
}

} // namespace
