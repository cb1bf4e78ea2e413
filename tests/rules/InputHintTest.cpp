/*
 * Checks when the swap input shows its idle hint, what the hint points at, and what holds it back
 * or takes it away. Each test starts a board, lets time pass in frames and reads the hint state
 * from the input, while the number of "HighLight" sounds tells how many hints have begun. Start
 * neither releases an earlier unit nor clears the recorded sounds, so tests that loop over cases
 * do both between two starts.
 */
#include "InputFixture.h"

#include "rules/InputHelpers.h"

#include <functional>

namespace
{

// The only move: (2,1) down onto (2,0) lines up the 1s of the bottom row.
const Rows kOneMove = {"3213", "1145"};

class InputHintTest : public InputTest
{
protected:
    // Converts to whole frames at 60 a second, so 1.6 s is 96 frames. The added 0.5 rounds to the
    // nearest frame; a plain cast would lose one whenever the product falls just below a whole
    // number.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Waits just short of `seconds` after now and checks that no hint shows, then past it.
    void ExpectFirstHintAfter(double seconds)
    {
        // For a wait of 5.0 this looks at 4.9 s and at 5.1 s. It has to follow Start directly,
        // with no "HighLight" sound on record, as it counts both from zero.
        Seconds(seconds - 0.1);
        EXPECT_FALSE(input->IsTipsShowing());
        EXPECT_EQ(Played("HighLight"), 0u);
        Seconds(0.2);
        EXPECT_TRUE(input->IsTipsShowing());
        EXPECT_EQ(Played("HighLight"), 1u);
    }
};

TEST_F(InputHintTest, AnIdlePlayerIsShownTheRealMoveAfterFiveSeconds)
{
    Start(Board(kOneMove));
    ExpectFirstHintAfter(5.0);
    EXPECT_EQ(input->GetTipsFrom(), (sCoord{2, 1}));
    EXPECT_EQ(input->GetTipsTo(), (sCoord{2, 0}));
    // The line the move completes: the moving piece and the two 1s it joins.
    std::vector<sCoord> lit;
    for (int id : input->GetHighlighted())
    {
        CElement* e = TestBoard::Pieces()->GetNode(id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Movement(e), "tishi");
        lit.push_back(e->GetCoord());
    }
    // Sorted because the order of the highlighted ids does not matter here. The moving piece
    // appears at its present cell (2, 1), not at its target (2, 0).
    std::sort(lit.begin(), lit.end());
    EXPECT_EQ(lit, (std::vector<sCoord>{{0, 0}, {1, 0}, {2, 1}}));

    // The hand starts on the moving piece, points for a second, then glides onto the target.
    ASSERT_NE(input->GetHand(), nullptr);
    EXPECT_TRUE(input->GetHand()->IsVisible());
    EXPECT_EQ(input->GetHand()->GetPosition().x, Centre(2, 1).x);
    EXPECT_EQ(input->GetHand()->GetPosition().y, Centre(2, 1).y);
    ASSERT_NE(input->GetHandArmature(), nullptr);
    EXPECT_TRUE(input->GetHandArmature()->IsVisible());
    EXPECT_EQ(input->GetHandArmature()->GetMovementName(), "newguid_dianji");
    ASSERT_NE(input->GetStreak(), nullptr);
    // As a child of the input layer the streak can be compared with the same board points as the
    // hand.
    EXPECT_EQ(input->GetStreak()->GetParent(), input->GetInputLayer());
    // The hint is about 0.1 s old at this point, so the next checks see it at about 1.7 s, when
    // the glide is over. The further 0.9 s lead to about 2.6 s, where a new round has begun and
    // the hand still rests on its first cell.
    Seconds(1.6);
    EXPECT_NEAR(input->GetHand()->GetPosition().y, Centre(2, 0).y, 0.5);
    EXPECT_NEAR(input->GetStreak()->GetPosition().y, Centre(2, 0).y, 0.5);
    // After its fade the round starts again from the moving piece.
    Seconds(0.9);
    EXPECT_EQ(input->GetHand()->GetPosition().y, Centre(2, 1).y);
    EXPECT_EQ(input->GetHand()->GetOpacity(), 255);
}

TEST_F(InputHintTest, ATouchTakesTheHintAwayAndRestartsTheCount)
{
    Start(Board(kOneMove));
    Seconds(5.2);
    ASSERT_TRUE(input->IsTipsShowing());
    // A copy, because the touch empties the input's own list and the pieces are looked up again
    // below.
    const std::vector<int> lit = input->GetHighlighted();
    // The 3 at (3, 1) has no part in the hinted move, so a touch away from the hint ends it too.
    Tap(3, 1);
    EXPECT_FALSE(input->IsTipsShowing());
    EXPECT_TRUE(input->GetHighlighted().empty());
    EXPECT_FALSE(input->GetHand()->IsVisible());
    // The streak is gone altogether, whereas the hand is only hidden and can still be asked for.
    EXPECT_EQ(input->GetStreak(), nullptr);
    EXPECT_EQ(input->GetTipsFrom(), rules::kNoCell);
    for (int id : lit)
        EXPECT_EQ(Movement(TestBoard::Pieces()->GetNode(id)), "normal");
    // The count starts again from 0; the timer keeps its second beat, so the next hint comes
    // on the fifth beat after the touch.
    sounds->ClearCalls();
    // The beats fall on whole seconds. After a touch at about 5.2 s they come at 6, 7, 8, 9 and
    // 10, so the look at about 9.1 s has seen four of them and the one at about 10.3 s all five.
    Seconds(3.9);
    EXPECT_FALSE(input->IsTipsShowing());
    Seconds(1.2);
    EXPECT_TRUE(input->IsTipsShowing());
    EXPECT_EQ(Played("HighLight"), 1u);
}

TEST_F(InputHintTest, TheWaitComesFromTheSettings)
{
    struct Case
    {
        const char* settings;
        double seconds;
    } const cases[] = {
        {"[FIGHTSCENE]\r\n", 5.0},
        {"[FIGHTSCENE]\r\nFIGHTSCENE_LEVEL_WATINGTIME=2\r\n", 2.0},
        {"[FIGHTSCENE]\r\nFIGHTSCENE_LEVEL_WATINGTIME=0\r\n", 5.0}, // below 1: as if absent
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.settings);
        // Set before Start, so the value is there however early the input reads it.
        settingsClient->SetSettings(c.settings);
        Start(Board(kOneMove));
        ExpectFirstHintAfter(c.seconds);
        unit->Release();
        unit = nullptr;
        board.reset();
        sounds->ClearCalls();
    }
}

TEST_F(InputHintTest, NoHintWhileSomethingElseHasThePlayersAttention)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        bool hint;
    } const cases[] = {
        {"a tool is active", [this] { input->SetIsTips(true); }, false},
        {"a guide darkens the board",
         [this]
         {
             eng::Ptr<eng::Node> shelter = eng::Node::Create();
             root->AddChild(shelter, 10);
             CElementMgr::GetElementMgr("ShelterLayer")->SetLayer(shelter);
         },
         false},
        {"the guide's cover is hidden",
         [this]
         {
             eng::Ptr<eng::Node> shelter = eng::Node::Create();
             // Differs from the case above only in visibility: a cover that is set but hidden does
             // not hold the hint back.
             shelter->SetVisible(false);
             root->AddChild(shelter, 10);
             CElementMgr::GetElementMgr("ShelterLayer")->SetLayer(shelter);
         },
         true},
        {"a reward pop-up", [this] { player.shownWindow = "UI_CommonRewardTips"; }, false},
        {"another window", [this] { player.shownWindow = "UI_Fight_Head"; }, true},
        {"no settings file", [this] { settingsClient->hasSettings = false; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(Board(kOneMove));
        // Has to come after Start, which creates the input that the first case changes.
        c.arrange();
        // Spans two waits of 5 s, so a missing hint is held back and not merely late, and a hint
        // that shows must have sounded just once although its hand goes round repeatedly.
        Seconds(10.5);
        EXPECT_EQ(input->IsTipsShowing(), c.hint);
        EXPECT_EQ(Played("HighLight"), c.hint ? 1u : 0u);
        unit->Release();
        unit = nullptr;
        board.reset();
        sounds->ClearCalls();
        // The player and the client outlive the unit, so their changes would leak into the next
        // case.
        player.shownWindow.clear();
        settingsClient->hasSettings = true;
    }
}

TEST_F(InputHintTest, TwoSpecialsSideBySideAreHintedFirst)
{
    // The buffs lie on (0, 1) and (1, 1). The ordinary move of this board is still open, so the
    // test shows which of the two is preferred.
    Start(Board(kOneMove).Buffs({"hv..", "...."}));
    Seconds(5.2);
    ASSERT_TRUE(input->IsTipsShowing());
    // Sorted, since the hint may run from either special to the other.
    std::vector<sCoord> ends = {input->GetTipsFrom(), input->GetTipsTo()};
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<sCoord>{{0, 1}, {1, 1}}));
    EXPECT_EQ(input->GetHighlighted().size(), 2u);
}

TEST_F(InputHintTest, TheHintStopsWithTheInput)
{
    Start(Board(kOneMove));
    Seconds(5.2);
    ASSERT_TRUE(input->IsTipsShowing());
    // Plays the hinted move itself. Without a fill plugin the loop stops after the elimination and
    // the input is not opened again.
    driver.Drag(Centre(2, 1), Centre(2, 0));
    Settle();
    ASSERT_FALSE(input->IsWorking());
    EXPECT_EQ(input->GetHand(), nullptr);
    EXPECT_EQ(input->GetStreak(), nullptr);
    Seconds(10);
    EXPECT_FALSE(input->IsTipsShowing());
    // The single sound is from the hint before the drag; a second one would mean that the count
    // went on after the input had ended.
    EXPECT_EQ(Played("HighLight"), 1u);
}

} // namespace
