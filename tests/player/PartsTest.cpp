/*
 * Checks two smaller parts of a logged-in player: the turn order of a match and the activity
 * flags. In the match ExNextStep ends a move and passes the turn on, unless SetCombo was called
 * before it.
 */
#include "PlayerFixture.h"

#include "player/IActivityPart.h"
#include "player/IPkPart.h"
#include "player/PlayerTypes.h"

namespace
{

class PartsTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        ASSERT_NE(Login(), nullptr);
    }
};

TEST_F(PartsTest, PkTurnsAlternateAndEndWhenTheRoundsRunOut)
{
    auto* pk = Part<IPkPart>(PLAYER_PART_PK);
    ASSERT_NE(pk, nullptr);
    pk->InitPk();
    pk->SetRoundCount(2);
    struct sStep
    {
        bool combo; // the move earned an extra move
        bool more;  // ExNextStep's answer
        int camp;   // side to move next
        int rounds;
        bool lastCombo;
    };
    // A round is used up when the opponent's move ends without a combo, so 2 falls to 1 at the
    // third step and to 0 at the fifth. A combo serves a single step: the opponent keeps the turn
    // once, then it passes on.
    const sStep steps[] = {
        {false, true, 2, 2, false},  // player
        {true, true, 2, 2, true},    // opponent earns an extra move
        {false, true, 1, 1, false},  // opponent again
        {false, true, 2, 1, false},  // player
        {false, false, 2, 0, false}, // opponent: no rounds left
    };
    for (const sStep& s : steps)
    {
        if (s.combo)
            pk->SetCombo();
        EXPECT_EQ(pk->ExNextStep(), s.more);
        EXPECT_EQ(pk->GetCurCamp(), s.camp);
        EXPECT_EQ(pk->GetRoundCount(), s.rounds);
        EXPECT_EQ(pk->IsLastCombo(), s.lastCombo);
    }
    pk->SetPlayerScore(-5);
    pk->SetEnemyScore(1200);
    EXPECT_EQ(pk->GetPlayerScore(), 0);
    EXPECT_EQ(pk->GetEnemyScore(), 1200);
    // Starting again gives the first move back to side 1 and clears the scores.
    pk->InitPk();
    EXPECT_EQ(pk->GetCurCamp(), 1);
    EXPECT_EQ(pk->GetEnemyScore(), 0);
}

TEST_F(PartsTest, ActivityFlagsOfUnknownIdsAndNegativeValuesReadAsZero)
{
    auto* activity = Part<IActivityPart>(PLAYER_PART_ACTIVITY);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->IsActivityOpen(26), 1); // opened at the first start
    EXPECT_EQ(activity->IsActivityShow(26), 0);
    EXPECT_EQ(activity->IsActivityOpen(99), 0);
    // Setting a flag of an unknown id is allowed; a negative value then reads as 0, while 3 is
    // kept.
    activity->SetActivityState(99, -2);
    activity->SetActivityOpen(98, 3);
    EXPECT_EQ(activity->IsActivityShow(99), 0);
    EXPECT_EQ(activity->IsActivityOpen(98), 3);
}

} // namespace
