/*
 * Holds the soak's rule checks against worked examples. Small builders turn numbers into the raw
 * bytes of fight events, which go to LevelPointsOf directly or into an sLevelTally. The level
 * tests start from a before, an after and a tally that agree, change one of them and expect the
 * check to name the broken rule. The PK tests do the same with pairs of turns. The tally must have
 * received a move's events before that move is checked, because the expected points come from it.
 */
#include "board/ElementTypes.h"
#include "core/EventDefine.h"
#include "soak/SoakRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Builds the bytes of an sElement_Dead record, as carried by the died and eliminated events. They
// are copied into the vector, so they outlive the local struct.
std::vector<char> Died(int value, int elementClass, int count, int kind, int param)
{
    sElement_Dead dead;
    dead.value = value;
    dead.elementClass = elementClass;
    dead.effectCount = count;
    dead.reason.kind = kind;
    dead.reason.param = param;
    const char* bytes = reinterpret_cast<const char*>(&dead);
    return std::vector<char>(bytes, bytes + sizeof dead);
}

// Lays the numbers out one after another as native ints, so four values make a record of 4 *
// sizeof(int) bytes.
std::vector<char> Ints(std::vector<int> values)
{
    const char* bytes = reinterpret_cast<const char*>(values.data());
    return std::vector<char>(bytes, bytes + values.size() * sizeof(int));
}

// The reason comes after three ints, which are left at zero because the examples differ only in
// the reason.
std::vector<char> HpCut(int kind, int param)
{
    std::vector<char> out = Ints({0, 0, 0});
    sElementDeadReasion reason;
    reason.kind = kind;
    reason.param = param;
    const char* bytes = reinterpret_cast<const char*>(&reason);
    out.insert(out.end(), bytes, bytes + sizeof reason);
    return out;
}

// One event with the points it should pay; `what` is only printed when the numbers differ.
struct sPointCase
{
    const char* what;
    unsigned short event;
    std::vector<char> data;
    int points;
};

// The soak's own count of the level's points, held against the rules' examples.
TEST(SoakRules, LevelPointsFollowTheRulesTables)
{
    // The reason for a death matters as much as what died. A matched piece pays 10 times its
    // effect count, so 3 gives 30, while a colour bomb hit with count 2 pays a flat 50. For a
    // special piece the second int decides: {5, 1} pays 240, but {5, 3}, from the level file, pays
    // nothing. A record too short for its event also pays nothing.
    const sPointCase cases[] = {
        {"plain piece matched, effect count 3", EVENT_FIGHT_ELEMENT_DIED, Died(1, 3, 3, 1, 0), 30},
        {"balloon brought down", EVENT_FIGHT_ELEMENT_DIED, Died(7, 3, 1, 1, 0), 10000},
        {"cover broken by a bomb", EVENT_FIGHT_ELEMENT_DIED, Died(0, 2, 1, 2, 5), 2000},
        {"piece hit by a colour bomb, count 2", EVENT_FIGHT_ELEMENT_DIED, Died(2, 3, 2, 2, 7), 50},
        {"piece hit by combination 6", EVENT_FIGHT_ELEMENT_DIED, Died(2, 3, 1, 3, 6), 50},
        {"spoon", EVENT_FIGHT_ELEMENT_DIED, Died(0, 2, 2, 4, 0), 20},
        {"reward piece going off", EVENT_FIGHT_ELEMENT_DIED, Died(3, 3, 1, 5, 0), 0},
        {"row piece made", EVENT_FIGHT_BUFF_ACTIVE, Ints({1, 1, 0, 0}), 200},
        {"bomb made", EVENT_FIGHT_BUFF_ACTIVE, Ints({5, 1, 0, 0}), 240},
        {"colour bomb made", EVENT_FIGHT_BUFF_ACTIVE, Ints({7, 1, 0, 0}), 300},
        {"cross made", EVENT_FIGHT_BUFF_ACTIVE, Ints({3, 1, 0, 0}), 0},
        {"step reward special", EVENT_FIGHT_BUFF_ACTIVE, Ints({1, 2, 0, 0}), 0},
        {"special from the level file", EVENT_FIGHT_BUFF_ACTIVE, Ints({5, 3, 0, 0}), 0},
        {"combination 3", EVENT_FIGHT_COMBO_ACTIVE, Ints({3, 0, 0, 0}), 1500},
        {"combination 6", EVENT_FIGHT_COMBO_ACTIVE, Ints({6, 0, 0, 0}), 5000},
        {"combination 7", EVENT_FIGHT_COMBO_ACTIVE, Ints({7, 0, 0, 0}), 0},
        {"ice matched beside", EVENT_FIGHT_HP_CUT, HpCut(1, 0), 100},
        {"box hit by a bomb", EVENT_FIGHT_HP_CUT, HpCut(2, 5), 200},
        {"lock hit by combination 6", EVENT_FIGHT_HP_CUT, HpCut(3, 6), 500},
        {"short record", EVENT_FIGHT_ELEMENT_DIED, Ints({1, 1}), 0},
        {"an event that pays nothing", EVENT_FIGHT_ELEMENT_ELIMINATED, Died(1, 3, 1, 1, 0), 0},
    };
    for (const sPointCase& c : cases)
        EXPECT_EQ(LevelPointsOf(c.event, c.data.data(), static_cast<int>(c.data.size())), c.points) << c.what;
}

// Gives each test a sound move to spoil: `before`, `after` and `tally` agree once SetUp has run.
class SoakLevelRules : public ::testing::Test
{
protected:
    // Sets every number anew, the tally included, because one test calls it again between its
    // cases.
    void SetUp() override
    {
        before.score = 1000;
        before.stepsUsed = 4;
        before.stepsLimit = 10;
        // Each entry is {{kind, value}, {count so far, count needed}}, so the first target stands
        // at 3 of 20 and the second at 0 of 5.
        before.conditions = {{{1, 2}, {3, 20}}, {{2, 0}, {0, 5}}};
        // The move clears four yellow pieces, one of them on a cover that breaks.
        tally = sLevelTally();
        tally.piecesByValue[2] = 7;
        // Each death is sent as both events, though only the died event pays points. The temporary
        // vector lives until the call ends, so its pointer holds that long. The length 36 is
        // written out and has to stay in step with the size of sElement_Dead.
        tally.OnEvent(EVENT_FIGHT_ELEMENT_ELIMINATED, Died(2, 3, 4, 1, 0).data(), 36);
        tally.OnEvent(EVENT_FIGHT_ELEMENT_ELIMINATED, Died(0, 2, 1, 1, 0).data(), 36);
        tally.OnEvent(EVENT_FIGHT_ELEMENT_DIED, Died(2, 3, 4, 1, 0).data(), 36);
        tally.OnEvent(EVENT_FIGHT_ELEMENT_DIED, Died(0, 2, 1, 1, 0).data(), 36);
        after = before;
        // The old score plus 40 for the yellow pieces and 1000 for the cover, 2040 in all. It must
        // match the tally's points.
        after.score = 1000 + 40 + 1000;
        after.stepsUsed = 5;
        after.conditions = {{{1, 2}, {11, 20}}, {{2, 0}, {1, 5}}};
    }

    // The default first star of 5000 lies well above the score of 2040, so the level is not won
    // unless a test passes a lower one.
    bool Move(std::string& failure, int star1 = 5000) const
    {
        return CheckLevelMove(before, after, tally, false, star1, failure);
    }

    sLevelNumbers before, after;
    sLevelTally tally;
};

TEST_F(SoakLevelRules, AMoveHoldsStepsScoreAndTargets)
{
    std::string failure;
    EXPECT_TRUE(Move(failure)) << failure;
    // 40 + 1000: the eliminated events that came with the deaths have added nothing.
    EXPECT_EQ(tally.points, 1040);
}

TEST_F(SoakLevelRules, EachBrokenPromiseOfAMoveIsNamed)
{
    // `breakIt` is a plain function pointer, which a lambda without captures converts to. It may
    // change either side of the move.
    struct sCase
    {
        const char* promise;
        void (*breakIt)(sLevelNumbers& before, sLevelNumbers& after);
    } const cases[] = {
        {"a move uses one step", [](sLevelNumbers&, sLevelNumbers& a) { a.stepsUsed = 4; }},
        {"a move uses one step", [](sLevelNumbers&, sLevelNumbers& a) { a.stepsUsed = 6; }},
        {"the score grows by what was cleared", [](sLevelNumbers&, sLevelNumbers& a) { a.score += 10; }},
        {"target counts what died", [](sLevelNumbers&, sLevelNumbers& a) { a.conditions[0].second.first = 10; }},
        {"target counts what died", [](sLevelNumbers&, sLevelNumbers& a) { a.conditions[1].second.first = 0; }},
        {"no steps left ends the level",
         [](sLevelNumbers& b, sLevelNumbers& a)
         {
             // From 9 to 10 is still one step, so the step rule holds. What breaks is that the
             // limit of 10 is reached and the level is said to go on.
             b.stepsUsed = 9;
             a.stepsUsed = 10;
         }},
    };
    for (const auto& c : cases)
    {
        // Without a fresh start the changes of earlier cases would pile up, and a later one could
        // fail for the wrong reason.
        SetUp();
        c.breakIt(before, after);
        std::string failure;
        EXPECT_FALSE(Move(failure)) << c.promise;
        // The message must name the promise the case broke; being turned down for some other
        // reason does not count.
        EXPECT_NE(failure.find(c.promise), std::string::npos) << failure;
    }
}

TEST_F(SoakLevelRules, AWonPositionMustEndTheLevel)
{
    std::string failure;
    // The only target is met, 11 of 11, and the first star asked for below equals the score of
    // 2040. Reaching it exactly is enough to win, so a move after which play goes on must be
    // refused.
    after.conditions = {{{1, 2}, {11, 11}}};
    tally.piecesByValue[2] = 11;
    EXPECT_FALSE(Move(failure, 2040));
    EXPECT_NE(failure.find("score and targets win the level"), std::string::npos) << failure;
    // The score reached with a target still open goes on.
    after.conditions = {{{1, 2}, {11, 12}}};
    EXPECT_TRUE(Move(failure, 2040)) << failure;
}

TEST_F(SoakLevelRules, AWinPaysItsLeftStepsOnceAndEndsAtTheLimit)
{
    // Won with 5 steps left after the move: 5 reward pieces of 1500 and one bonus.
    after.conditions = {{{1, 2}, {11, 11}}};
    tally.piecesByValue[2] = 11;
    // The move itself ends at step 5 of 10. The 5 left over are spent on reward pieces, so a
    // finished win shows the full limit as used.
    after.stepsUsed = 10;
    after.score = 1000 + 1040 + 5 * 1500 + 1500;
    std::string failure;
    EXPECT_TRUE(CheckLevelEnding(before, after, tally, 5, false, 2000, 1500, true, failure)) << failure;
    // Fewer movable pieces than steps: fewer reward pieces, the bonus all the same.
    after.score -= 2 * 1500;
    // Three reward pieces now: 1000 + 1040 + 3 * 1500 + 1500 = 8040, which is the 11040 from
    // before less two pieces.
    EXPECT_TRUE(CheckLevelEnding(before, after, tally, 3, false, 2000, 1500, true, failure)) << failure;
    // The bonus paid twice, the steps not spent, more reward pieces than steps.
    after.score += 1500;
    EXPECT_FALSE(CheckLevelEnding(before, after, tally, 3, false, 2000, 1500, true, failure));
    // Takes the second bonus back, so that the next check fails for the steps alone.
    after.score -= 1500;
    after.stepsUsed = 8;
    EXPECT_FALSE(CheckLevelEnding(before, after, tally, 3, false, 2000, 1500, true, failure));
    after.stepsUsed = 10;
    // Six reward pieces are claimed, but only five steps were left to pay for them.
    EXPECT_FALSE(CheckLevelEnding(before, after, tally, 6, false, 2000, 1500, true, failure));
}

TEST_F(SoakLevelRules, AWinOnTheLastStepHasNoBonusAndALossNeedsNoStepsLeft)
{
    // Step 9 to 10 uses up the limit. With nothing left over there are no reward pieces and no
    // bonus, and the score stays at 2040, just past the 2000 asked for.
    before.stepsUsed = 9;
    after.stepsUsed = 10;
    after.conditions = {{{1, 2}, {11, 11}}};
    tally.piecesByValue[2] = 11;
    std::string failure;
    EXPECT_TRUE(CheckLevelEnding(before, after, tally, 0, false, 2000, 1500, true, failure)) << failure;
    // A bonus of 1500 on top is refused, as no step was left to earn it.
    after.score += 1500;
    EXPECT_FALSE(CheckLevelEnding(before, after, tally, 0, false, 2000, 1500, true, failure));
    after.score -= 1500;
    // Lost with the targets met and the score short.
    EXPECT_TRUE(CheckLevelEnding(before, after, tally, 0, false, 5000, 1500, false, failure)) << failure;
    // A level lost while it was won, or with steps left.
    EXPECT_FALSE(CheckLevelEnding(before, after, tally, 0, false, 2000, 1500, false, failure));
    // Now the move ends at step 6 of 10. Even with the score short of 5000 the level cannot be
    // lost yet.
    before.stepsUsed = 5;
    after.stepsUsed = 6;
    EXPECT_FALSE(CheckLevelEnding(before, after, tally, 0, false, 5000, 1500, false, failure));
}

// Builds a turn that is consistent in itself: camp 1 is the player and the only side with player
// input, and each side's score equals its cells. A test that wants a contradiction changes a field
// afterwards.
sPkTurn Turn(int camp, int rounds, bool lastCombo, int player = 3, int enemy = 3)
{
    sPkTurn t;
    t.camp = camp;
    t.rounds = rounds;
    t.lastCombo = lastCombo;
    t.playerInput = camp == 1;
    t.playerScore = t.playerCells = player;
    t.enemyScore = t.enemyCells = enemy;
    t.target = 40;
    return t;
}

TEST(SoakPkRules, TurnsPassAsTheRulesSay)
{
    // `special` says whether the previous turn earned an extra move, and `holds` whether the step
    // from one turn to the next is allowed. The round count drops only when play passes from the
    // computer (2) back to the player (1), so 5 becomes 4 there and nowhere else.
    struct sCase
    {
        const char* what;
        sPkTurn previous;
        bool special;
        sPkTurn next;
        bool holds;
    } const cases[] = {
        {"player then computer, same round", Turn(1, 5, false), false, Turn(2, 5, false), true},
        {"computer then player costs a round", Turn(2, 5, false), false, Turn(1, 4, false), true},
        {"computer then player keeping the round", Turn(2, 5, false), false, Turn(1, 5, false), false},
        {"player then computer costing a round", Turn(1, 5, false), false, Turn(2, 4, false), false},
        {"a special earns the same side a move", Turn(2, 5, false), true, Turn(2, 5, true), true},
        {"an extra move after an extra move", Turn(1, 5, true), true, Turn(1, 5, true), true},
        {"a special's move given away", Turn(2, 5, false), true, Turn(1, 4, false), false},
        {"the same side again unflagged", Turn(1, 5, false), false, Turn(1, 5, false), false},
        {"the other side flagged as extra", Turn(1, 5, false), false, Turn(2, 5, true), false},
        {"a turn after the target was reached", Turn(1, 5, false), false, Turn(2, 5, false, 40, 3), false},
        {"a turn after the last round", Turn(2, 1, false), false, Turn(1, 0, false), false},
    };
    for (const auto& c : cases)
    {
        std::string failure;
        EXPECT_EQ(CheckPkTurn(c.previous, c.special, c.next, failure), c.holds) << c.what << ": " << failure;
    }
    sPkTurn wrongPlugin = Turn(2, 5, false);
    // The order of the sides is right, but the computer's turn claims player input.
    wrongPlugin.playerInput = true;
    std::string failure;
    EXPECT_FALSE(CheckPkTurn(Turn(1, 5, false), false, wrongPlugin, failure));
    sPkTurn miscounted = Turn(2, 5, false);
    // The score stays at 3 while the cells become 4, so the two no longer agree.
    miscounted.enemyCells = 4;
    EXPECT_FALSE(CheckPkTurn(Turn(1, 5, false), false, miscounted, failure));
    EXPECT_NE(failure.find("PK scores are the sides' cells"), std::string::npos) << failure;
}

TEST(SoakPkRules, TheBattleStartsWithThePlayerAndEndsByTheCells)
{
    std::string failure;
    // The opening turn belongs to the player, with all 8 rounds still to play and no cells on
    // either side. The next two calls each break one of these: the computer starts, or a round is
    // already gone.
    EXPECT_TRUE(CheckPkFirstTurn(Turn(1, 8, false, 0, 0), 8, 40, failure)) << failure;
    EXPECT_FALSE(CheckPkFirstTurn(Turn(2, 8, false, 0, 0), 8, 40, failure));
    EXPECT_FALSE(CheckPkFirstTurn(Turn(1, 7, false, 0, 0), 8, 40, failure));
    // `won` is the result the game claims for the player, and `holds` whether the cells bear it
    // out. At the last round 12 against 12 is the player's win, yet with both past the target of
    // 40 the computer wins, as in 40 against 41. With rounds left and nobody at the target there
    // is no ending at all.
    struct sCase
    {
        const char* what;
        sPkTurn last;
        bool won;
        bool holds;
    } const cases[] = {
        {"a tie at the last round goes to the player", Turn(2, 0, false, 12, 12), true, true},
        {"more cells of the computer", Turn(2, 0, false, 11, 12), false, true},
        {"the player reaching the target", Turn(1, 3, false, 40, 12), true, true},
        {"both reaching it: the computer first", Turn(2, 3, false, 40, 41), false, true},
        {"a tie given to the computer", Turn(2, 0, false, 12, 12), false, false},
        {"ended with rounds left and no target", Turn(1, 3, false, 12, 12), true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckPkEnding(c.last, c.won, failure), c.holds) << c.what << ": " << failure;
}

} // namespace
