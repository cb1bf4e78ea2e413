/*
 * Runs the two buff actions through the trusteeship engine and checks what they leave on the
 * piece. Run() starts an action and reports whether it ended at once; for one that plays a
 * movement, the test advances frames and reads the ended flag again. The buff is expected as soon
 * as the action has started, whereas the end waits for the movement, or comes at once when the
 * piece has no armature.
 */
#include "RulesFixture.h"

#include "board/CEliminateElement.h"
#include "rules/CBuffArmatureActions.h"

namespace
{

class BuffArmatureActionsTest : public RulesTest
{
protected:
    // Runs the action through the trusteeship engine; true once it ended.
    bool Run(CTyAction* action)
    {
        // Cleared before the start, because the callback may already run inside RunAutoAction().
        ended = false;
        client->Trust()->RunAutoAction(
            action, [this](void*) { ended = true; }, nullptr);
        return ended;
    }
    static CEliminateElement* Piece(int x, int y)
    {
        return static_cast<CEliminateElement*>(TestBoard::At(x, y));
    }

    bool ended = false;
};

TEST_F(BuffArmatureActionsTest, PlayBuffGivesTheBuffAtTheStartAndEndsWithTheMovement)
{
    eng::ContentMode::SetInstant(false);
    struct Case
    {
        const char* buffs;
        const char* played;
    } const cases[] = {{"..", "dianji"}, {".l", "normal"}}; // a piece that cannot move does not jump
    for (const Case& c : cases)
    {
        TestBoard board = Build(Board({"12"}).Buffs({c.buffs}));
        CEliminateElement* piece = Piece(1, 0);
        EXPECT_FALSE(Run(CArmatureActionPlayBuff::create(piece, "dianji", eElementBuffType_BaoZha)));
        ASSERT_NE(piece->GetBuff(eElementBuffType_BaoZha), nullptr) << c.buffs;
        EXPECT_EQ(piece->GetBuff(eElementBuffType_BaoZha)->GetSource(), 1);
        EXPECT_EQ(piece->GetAmatureNode()->GetMovementName(), c.played);
        // Ten frames fall short of the half second and the 30 after them pass it, which ties the
        // end to the movement.
        Frames(10);
        EXPECT_FALSE(ended) << c.buffs;
        Frames(30); // the default movement lasts 0.5 s
        EXPECT_TRUE(ended) << c.buffs;
    }
}

TEST_F(BuffArmatureActionsTest, APieceWithoutArtStillGetsItsBuffAndEndsAtOnce)
{
    eng::ContentMode::SetLenient(false);
    TestBoard board = Build(Board({"1"}));
    ASSERT_EQ(Piece(0, 0)->GetAmatureNode(), nullptr);
    EXPECT_TRUE(Run(CArmatureActionPlayBuff::create(Piece(0, 0), "dianji", eElementBuffType_Heng)));
    EXPECT_NE(Piece(0, 0)->GetBuff(eElementBuffType_Heng), nullptr);
}

TEST_F(BuffArmatureActionsTest, TheStepRewardMakesARowOrColumnPieceAndPays)
{
    struct Case
    {
        int doubleScore;
        int points;
    } const cases[] = {{0, 1500}, {1, 3000}};
    for (const Case& c : cases)
    {
        TestBoard board = Build(Board({"1"}));
        // Set again in each round, since the reward adds to the score and the step count: 100
        // becomes 1600, or 3100 with the points doubled.
        host.props[IFightHost::eProp_DoubleScore] = c.doubleScore;
        host.props[IFightHost::eProp_FightScore] = 100;
        host.props[IFightHost::eProp_StepsUsed] = 4;
        Run(CArmatureActionAndBuff::create(Piece(0, 0), "dianji"));
        CBuff* row = Piece(0, 0)->GetBuff(eElementBuffType_Heng);
        CBuff* column = Piece(0, 0)->GetBuff(eElementBuffType_Zong);
        // Comparing the two booleans acts as an exclusive or; either kind is accepted.
        ASSERT_NE(row != nullptr, column != nullptr); // exactly one of the two
        EXPECT_EQ((row ? row : column)->GetSource(), 2);
        EXPECT_EQ(host.props[IFightHost::eProp_FightScore], 100 + c.points);
        EXPECT_EQ(host.props[IFightHost::eProp_StepsUsed], 5);
        Frames(2);
        EXPECT_TRUE(ended);
    }
}

} // namespace
