/*
 * Plays PK battles through the fixture's game and checks how they are counted, decided and paid.
 * The helpers turn a stake into the properties, goods and amount to look at. Both tests read those
 * values before Open and compare afterwards, because properties and bag carry over from one battle
 * to the next. The first test plays a whole battle and checks the order of turns; the second sets
 * the scores by hand and calls OnLoopEnd to reach a given outcome.
 */
#include "modes/PkGameFixture.h"

#include "core/IAudioEngine.h"

namespace
{

// A stake outside 0 to 3 falls back to entry 0, so stake 7 is looked up in PROP_PK_PLAYED_0; the
// last row of the outcome table relies on this.
int PlayedProp(int stake)
{
    const int props[] = {PROP_PK_PLAYED_0, PROP_PK_PLAYED_1, PROP_PK_PLAYED_2, PROP_PK_PLAYED_3};
    return props[stake >= 0 && stake < 4 ? stake : 0];
}
int WonProp(int stake)
{
    const int props[] = {PROP_PK_WON_0, PROP_PK_WON_1, PROP_PK_WON_2, PROP_PK_WON_3};
    return props[stake >= 0 && stake < 4 ? stake : 0];
}
int Currency(int stake)
{
    // Must agree with Reward: stake 3 pays 20 of goods 1001, while stake 7 falls through to 1000
    // of goods 1000.
    return stake == 2 || stake == 3 ? 1001 : 1000;
}
int Reward(int stake)
{
    const int rewards[] = {1000, 2000, 10, 20}; // the shipped PK table
    return rewards[stake >= 0 && stake < 4 ? stake : 0];
}

TEST_F(PkGameTest, ABattleFromTheShippedContentAlternatesTurnsAndEndsOnce)
{
    const int played = Prop(PROP_PK_PLAYED_0);
    const int won = Prop(PROP_PK_WON_0);
    Open(0);
    EXPECT_EQ(Prop(PROP_PK_PLAYED_0), played + 1) << "a battle is counted when it starts";
    const int gold = Bag()->GetGoodsNum(1000);
    const int rounds = Pk()->GetRoundCount();
    EXPECT_EQ(rounds, 8);
    EXPECT_EQ(Pk()->GetTargetScore(), 41);

    const std::vector<sTurn> turns = PlayOut(11);
    ASSERT_TRUE(Ended()) << "after " << playerMoves << " moves of the player";

    int opponentTurns = 0;
    for (std::size_t i = 1; i < turns.size(); ++i)
    {
        const sTurn& a = turns[i - 1];
        const sTurn& b = turns[i];
        SCOPED_TRACE(testing::Message() << "change " << i << ": camp " << a.camp << "->" << b.camp
                                        << ", rounds " << a.rounds << "->" << b.rounds);
        // The opponent's move that ends the last round ends the battle on its side.
        const bool lastRoundCounted = i + 1 == turns.size() && a.camp == 2 && b.rounds == 0 && a.rounds == 1;
        // Two neighbouring entries of one camp mean an extra move, except for the final step 2->2
        // with rounds 1->0. That one has to pass on to the round check below, where 1 - 1 = 0
        // holds.
        if (b.camp == a.camp && !lastRoundCounted)
        {
            EXPECT_TRUE(b.extra) << "the same side moves again only for a group of four";
            EXPECT_EQ(b.rounds, a.rounds);
            continue;
        }
        EXPECT_FALSE(b.extra);
        // A round is counted only after the opponent's move.
        EXPECT_EQ(b.rounds, a.camp == 2 ? a.rounds - 1 : a.rounds);
        opponentTurns += b.camp == 2;
    }
    EXPECT_GT(opponentTurns, 0) << "the opponent moved";
    EXPECT_GT(playerMoves, 0);

    IPkPart* pk = Pk();
    // The expected outcome is worked out from the final scores. With the target at 41, 41:41 and
    // 30:35 are losses, 35:35 is a win.
    const bool lost =
        pk->GetEnemyScore() >= pk->GetTargetScore() ||
        (pk->GetPlayerScore() < pk->GetTargetScore() && pk->GetEnemyScore() > pk->GetPlayerScore());
    EXPECT_EQ(Visible("UI_Fight_PkLoss"), lost) << pk->GetPlayerScore() << ":" << pk->GetEnemyScore();
    EXPECT_EQ(Visible("UI_Fight_PkWin"), !lost);
    EXPECT_EQ(Prop(PROP_PK_WON_0), won + (lost ? 0 : 1));
    EXPECT_EQ(Bag()->GetGoodsNum(1000), gold + (lost ? 0 : 1000));

    // A late end of a loop changes nothing once the battle is decided.
    Unit()->OnLoopEnd();
    driver.StepSeconds(5);
    EXPECT_EQ(Prop(PROP_PK_WON_0), won + (lost ? 0 : 1));
    EXPECT_EQ(Bag()->GetGoodsNum(1000), gold + (lost ? 0 : 1000));
    EXPECT_EQ(Visible("UI_Fight_PkLoss"), lost);
    EXPECT_EQ(Visible("UI_Fight_PkWin"), !lost);
}

TEST_F(PkGameTest, TheEndOfALoopDecidesByTargetThenByCount)
{
    const struct
    {
        const char* name;
        int stake;
        int player, enemy;
        bool lastRound; // the opponent has just made the last move of the last round
        bool win;
    } cases[] = {
        {"the opponent reaches the target", 0, 10, 41, false, false},
        {"the player reaches the target", 1, 41, 10, false, true},
        {"both reach it: the opponent is tested first", 2, 41, 41, false, false},
        {"the opponent's last move reaches it", 3, 30, 41, true, false},
        {"rounds over, a tie goes to the player", 3, 20, 20, true, true},
        {"rounds over, the opponent holds more", 1, 19, 20, true, false},
        {"rounds over, the player holds more", 2, 21, 20, true, true},
        {"a stake out of range counts and pays as stake 0", 7, 41, 0, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Read afresh in each case, since stakes repeat in the table and stake 7 shares its
        // counters with stake 0.
        const int played = Prop(PlayedProp(c.stake));
        const int won = Prop(WonProp(c.stake));
        const int money = Bag()->GetGoodsNum(Currency(c.stake));
        Fight()->Hide();
        driver.Step(2);
        Open(c.stake);
        EXPECT_EQ(Prop(PlayedProp(c.stake)), played + 1);

        IPkPart* pk = Pk();
        if (c.lastRound)
        {
            // With one round left and the turn handed to the opponent, OnLoopEnd counts the last
            // round down to 0, so 20:20 is decided by comparing scores although neither side has
            // reached 41.
            pk->SetRoundCount(1);
            ASSERT_TRUE(pk->ExNextStep()); // the player's move: the opponent's turn
            ASSERT_EQ(pk->GetCurCamp(), 2);
        }
        pk->SetPlayerScore(c.player);
        pk->SetEnemyScore(c.enemy);
        Unit()->OnLoopEnd();
        driver.StepSeconds(5);
        EXPECT_EQ(Visible("UI_Fight_PkWin"), c.win);
        EXPECT_EQ(Visible("UI_Fight_PkLoss"), !c.win);
        EXPECT_EQ(Prop(WonProp(c.stake)), won + (c.win ? 1 : 0));
        EXPECT_EQ(Bag()->GetGoodsNum(Currency(c.stake)), money + (c.win ? Reward(c.stake) : 0));
    }
}

} // namespace
