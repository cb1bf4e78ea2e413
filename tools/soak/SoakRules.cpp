/*
 * Recounts from the raw fight events what a level should have paid, and holds the numbers the game
 * shows against that count. Event bytes go through sLevelTally::OnEvent, which adds points by
 * LevelPointsOf and counts eliminated pieces and covers; the level checks then compare this tally
 * with snapshots taken before and after a move. The PK checks need no tally: they compare one turn
 * with the turn before it or with the fight's table values. BeginMove must run before each move,
 * since points and reward pieces are counted per move while the eliminated counts run for the
 * whole fight. A check stops at the first broken promise and leaves `failure` untouched when it
 * passes.
 */
#include "soak/SoakRules.h"

#include "board/ElementTypes.h"
#include "core/EventDefine.h"

#include <cstring>

namespace
{

std::string N(long long value)
{
    return std::to_string(value);
}

// The point tables are written here apart from the game's own on purpose: a soak that shared
// them could never see them wrong.
// Points of a hit by a special piece (by its buff kind) and by a combination (by its kind),
// as a cover or blocker is paid; pieces get a hundredth, times their effect count.
int BuffHitPoints(int buff)
{
    switch (buff)
    {
    case 1:
    case 2:
        return 1500;
    case 3:
        return 3000;
    case 4:
        return 3500;
    case 5:
        return 2000;
    case 7:
        return 2500;
    default:
        return 0;
    }
}

int CombinationHitPoints(int kind)
{
    // Entry 0 only fills the place of a kind that does not exist, so a kind indexes the table
    // directly; the range test keeps other kinds from reading outside it.
    static const int kPoints[] = {0, 3000, 3500, 4000, 1500, 2000, 5000, 2500};
    return kind >= 1 && kind <= 7 ? kPoints[kind] : 0;
}

// The reason's kind picks the rule and its param the table row. A buff hit of kind 3 pays 3000 on
// a cover, but 3000 / 100 * 2 = 60 on a piece with effect count 2. Dividing first loses nothing,
// because every table value is a multiple of 100.
int DiedPoints(const sElement_Dead& dead)
{
    const bool cover = dead.elementClass == eElementClass_Grid;
    const int count = dead.effectCount;
    switch (dead.reason.kind)
    {
    case 1:
        // The cover test comes first, so value 7 earns its flat 10000 only on something that is
        // not a cover. Other pieces pay 10 per effect count, 40 for a count of 4.
        return cover ? 1000 : dead.value == 7 ? 10000 : 10 * count;
    case 4:
        // Covers get no flat sum for this reason; they pay by effect count like pieces.
        return 10 * count;
    case 2:
        return cover ? BuffHitPoints(dead.reason.param) : BuffHitPoints(dead.reason.param) / 100 * count;
    case 3:
        return cover ? CombinationHitPoints(dead.reason.param)
                     : CombinationHitPoints(dead.reason.param) / 100 * count;
    default:
        return 0;
    }
}

// Reads the 4-byte integer at position `index`. It copies the bytes because the record need not be
// aligned for an int, and it checks no length: the caller must have at least 4 * (index + 1)
// bytes.
int Int(const char* data, int index)
{
    int value = 0;
    std::memcpy(&value, data + 4 * index, 4);
    return value;
}

// Gives each condition as class=value: count/target, for example "1=3: 5/12".
std::string Conditions(const sLevelNumbers& n)
{
    std::string out;
    for (const auto& c : n.conditions)
        out += (out.empty() ? "" : ", ") + N(c.first.first) + "=" + N(c.first.second) + ": " +
               N(c.second.first) + "/" + N(c.second.second);
    return out.empty() ? "none" : out;
}

// Reaching star1 or a target exactly is enough. A level without conditions is won by its score
// alone.
bool Won(const sLevelNumbers& n, int star1)
{
    if (n.score < star1)
        return false;
    for (const auto& c : n.conditions)
        if (c.second.first < c.second.second)
            return false;
    return true;
}

// Each condition has counted exactly what died of its kind.
bool CheckConditions(const sLevelNumbers& after, const sLevelTally& tally, std::string& failure)
{
    for (const auto& c : after.conditions)
    {
        // The tally covers the whole fight, so it is compared with the condition's current count,
        // not with its growth in the last move.
        long long expected = 0;
        if (c.first.first == 1)
        {
            // A value with no entry means that nothing of it was eliminated, so 0 is expected.
            const auto found = tally.piecesByValue.find(c.first.second);
            expected = found == tally.piecesByValue.end() ? 0 : found->second;
        }
        else if (c.first.first == 2)
            expected = tally.coversBroken;
        else
            continue;
        if (c.second.first != expected)
        {
            failure = "target counts what died: condition " + N(c.first.first) + "=" + N(c.first.second) +
                      " counts " + N(c.second.first) + " but " + N(expected) + " of its kind were eliminated";
            return false;
        }
    }
    return true;
}

} // namespace

int LevelPointsOf(unsigned short eventId, const char* data, int length)
{
    if (!data)
        return 0;
    switch (eventId)
    {
    case EVENT_FIGHT_ELEMENT_DIED:
    {
        // The whole record is copied next, so a shorter one has to be refused before that.
        if (length < static_cast<int>(sizeof(sElement_Dead)))
            return 0;
        sElement_Dead dead;
        std::memcpy(&dead, data, sizeof dead);
        return DiedPoints(dead);
    }
    case EVENT_FIGHT_BUFF_ACTIVE:
    {
        if (length < 8)
            return 0;
        const int kind = Int(data, 0), source = Int(data, 1);
        // Source 2 is what sLevelTally counts as a reward piece. CheckLevelEnding pays those 1500
        // each, so points here would count them twice.
        if (source == 2 || source == 3)
            return 0;
        return kind == 1 || kind == 2 ? 200 : kind == 5 ? 240 : kind == 7 ? 300 : 0;
    }
    case EVENT_FIGHT_COMBO_ACTIVE:
    {
        if (length < 4)
            return 0;
        const int kind = Int(data, 0);
        // Kinds 1 to 5 pay in steps of 500, so kind 3 gives 1500; kind 6 leaves that line and pays
        // 5000.
        return kind >= 1 && kind <= 6 ? (kind == 6 ? 5000 : 500 * kind) : 0;
    }
    case EVENT_FIGHT_HP_CUT:
    {
        if (length < 28)
            return 0;
        // The reason starts 12 bytes into this record; the length test above covers the copy.
        sElementDeadReasion reason;
        std::memcpy(&reason, data + 12, sizeof reason);
        if (reason.kind == 1 || reason.kind == 4)
            return 100;
        // A blocker hit pays a tenth of what the same hit pays on a cover: 300 for buff kind 3.
        if (reason.kind == 2)
            return BuffHitPoints(reason.param) / 10;
        if (reason.kind == 3)
            return CombinationHitPoints(reason.param) / 10;
        return 0;
    }
    default:
        return 0;
    }
}

void sLevelTally::OnEvent(unsigned short eventId, const char* data, int length)
{
    // This may run before the null test because LevelPointsOf returns 0 for null data. Points for
    // dead pieces come from the died event and the counts below from the eliminated event, so
    // neither stands in for the other.
    points += LevelPointsOf(eventId, data, length);
    if (!data)
        return;
    if (eventId == EVENT_FIGHT_BUFF_ACTIVE && length >= 8 && Int(data, 1) == 2)
        ++rewardPieces;
    if (eventId == EVENT_FIGHT_ELEMENT_ELIMINATED && length >= static_cast<int>(sizeof(sElement_Dead)))
    {
        sElement_Dead dead;
        std::memcpy(&dead, data, sizeof dead);
        // Pieces count by their effect count, so one with a count of 2 adds 2 to its value, while
        // a cover adds 1.
        if (dead.elementClass == eElementClass_Eliminate)
            piecesByValue[dead.value] += dead.effectCount;
        else if (dead.elementClass == eElementClass_Grid)
            ++coversBroken;
    }
}

bool CheckLevelMove(const sLevelNumbers& before, const sLevelNumbers& after, const sLevelTally& tally,
                    bool doubled, int star1, std::string& failure)
{
    if (after.stepsUsed != before.stepsUsed + 1 || after.stepsLimit != before.stepsLimit)
    {
        failure = "a move uses one step: steps used " + N(before.stepsUsed) + " -> " + N(after.stepsUsed) +
                  ", limit " + N(before.stepsLimit) + " -> " + N(after.stepsLimit);
        return false;
    }
    // From 1200 with events worth 90, a doubled move must end at 1380. The sum is made in long
    // long, as the tally is.
    const long long expected = before.score + tally.points * (doubled ? 2 : 1);
    if (after.score != expected)
    {
        failure = "the score grows by what was cleared: " + N(before.score) + " -> " + N(after.score) +
                  ", the move's events are worth " + N(tally.points) + (doubled ? " (doubled)" : "") +
                  " so " + N(expected);
        return false;
    }
    if (!CheckConditions(after, tally, failure))
        return false;
    // The level went on after this move, so at least one step must remain; using the last one
    // should have ended it.
    if (after.stepsUsed >= after.stepsLimit)
    {
        failure = "no steps left ends the level: steps used " + N(after.stepsUsed) + " of " +
                  N(after.stepsLimit) + " and the input opened again";
        return false;
    }
    if (Won(after, star1))
    {
        failure = "score and targets win the level: score " + N(after.score) + " of " + N(star1) +
                  ", targets " + Conditions(after) + " and the input opened again";
        return false;
    }
    return true;
}

bool CheckLevelEnding(const sLevelNumbers& before, const sLevelNumbers& after, const sLevelTally& tally,
                      int rewardPieces, bool doubled, int star1, int bonus, bool won, std::string& failure)
{
    // The step of the last move itself. With a limit of 30 and 21 steps used before, this is 22
    // and leaves 8 for reward pieces.
    const int used = before.stepsUsed + 1;
    if (after.stepsUsed != after.stepsLimit || after.stepsLimit != before.stepsLimit)
    {
        failure = std::string("a ") + (won ? "won" : "lost") + " level ends with every step used: steps used " +
                  N(before.stepsUsed) + " -> " + N(after.stepsUsed) + " of " + N(after.stepsLimit);
        return false;
    }
    // The verdict is recomputed from the final numbers, so points earned while the ending plays
    // out count towards it.
    if (won != Won(after, star1))
    {
        failure = std::string("the verdict follows score and targets: the level was ") +
                  (won ? "won" : "lost") + " with score " + N(after.score) + " of " + N(star1) +
                  ", targets " + Conditions(after);
        return false;
    }
    const int left = before.stepsLimit - used;
    if (!won && left > 0)
    {
        failure = "a level is lost only without steps: lost after " + N(used) + " of " + N(before.stepsLimit);
        return false;
    }
    // A movable piece that takes no buff (a balloon) is still a reward piece: it is paid and
    // uses its step, but makes no special.
    if (rewardPieces > (won && left > 0 ? left : 0) || tally.rewardPieces > rewardPieces)
    {
        failure = "the steps left become reward pieces: " + N(rewardPieces) + " reward pieces (" +
                  N(tally.rewardPieces) + " made specials) for " + N(won ? left : 0) + " steps left";
        return false;
    }
    const int k = doubled ? 2 : 1;
    // Doubling covers the events and the reward pieces but not the bonus. From 10000, with events
    // of 400, 3 reward pieces, doubling and a bonus of 1500, the result is 10000 + 2 * (400 +
    // 4500) + 1500 = 21300.
    const long long expected =
        before.score + k * (tally.points + 1500LL * rewardPieces) + (won && left > 0 ? bonus : 0);
    if (after.score != expected)
    {
        failure = "the ending pays what the rules count: score " + N(before.score) + " -> " + N(after.score) +
                  "; events " + N(tally.points) + ", " + N(rewardPieces) + " reward pieces of 1500" +
                  (doubled ? " (doubled)" : "") + ", " + N(left) + " steps left, bonus " +
                  N(won && left > 0 ? bonus : 0) + " so " + N(expected);
        return false;
    }
    return CheckConditions(after, tally, failure);
}

namespace
{

std::string TurnText(const sPkTurn& t)
{
    return "camp " + N(t.camp) + (t.lastCombo ? " (extra move)" : "") + ", " + N(t.rounds) +
           " rounds left, score " + N(t.playerScore) + ":" + N(t.enemyScore) + " of " + N(t.target);
}

bool CheckPkScores(const sPkTurn& t, std::string& failure)
{
    if (t.playerScore != t.playerCells || t.enemyScore != t.enemyCells)
    {
        failure = "PK scores are the sides' cells: scores " + N(t.playerScore) + ":" + N(t.enemyScore) +
                  ", cells " + N(t.playerCells) + ":" + N(t.enemyCells);
        return false;
    }
    return true;
}

} // namespace

bool CheckPkFirstTurn(const sPkTurn& turn, int rounds, int target, std::string& failure)
{
    if (turn.camp != 1 || !turn.playerInput || turn.lastCombo || turn.rounds != rounds || turn.target != target ||
        turn.playerScore != 0 || turn.enemyScore != 0)
    {
        failure = "a PK battle starts with the player's move, " + N(rounds) + " rounds and no cells, target " +
                  N(target) + ": it starts with " + TurnText(turn) +
                  (turn.playerInput ? "" : ", the computer launched");
        return false;
    }
    // Both scores are known to be 0 here, so this also demands a board with no cell of either
    // side.
    return CheckPkScores(turn, failure);
}

bool CheckPkTurn(const sPkTurn& previous, bool earnedExtra, const sPkTurn& next, std::string& failure)
{
    if (!CheckPkScores(next, failure))
        return false;
    if (next.enemyScore >= next.target || next.playerScore >= next.target)
    {
        failure = "reaching the target ends the battle: the next turn starts with " + TurnText(next);
        return false;
    }
    const bool same = next.camp == previous.camp;
    // A round is spent when the computer hands over to the player: camp 2 with 5 rounds is
    // followed by camp 1 with 4, while camp 1 with 5 is followed by camp 2 with 5.
    const int rounds = previous.rounds - (!same && previous.camp == 2 ? 1 : 0);
    // The extra-move flag must be set exactly when the side repeats. An earned extra move forces
    // the repeat, but a repeat that was not seen to be earned also passes. A turn needs a round
    // left, since at 0 the battle should have ended.
    const bool pass = (next.camp == 1 || next.camp == 2) && same == next.lastCombo && next.rounds == rounds &&
                      (!earnedExtra || same) && next.playerInput == (next.camp == 1) && next.rounds > 0;
    if (!pass)
    {
        // These values serve only the message. Without an earned extra move it names both turns
        // that would have been accepted.
        const int other = previous.camp == 1 ? 2 : 1;
        const int passed = previous.rounds - (previous.camp == 2 ? 1 : 0);
        const std::string extra = "camp " + N(previous.camp) + " (extra move) with " + N(previous.rounds) + " rounds";
        failure = "a PK turn passes as the rules say: after " + TurnText(previous) +
                  (earnedExtra ? " that made a special" : "") + " comes " + TurnText(next) + " (" +
                  (next.playerInput ? "the player's input" : "the computer") + " launched), expected " +
                  (earnedExtra ? extra : "camp " + N(other) + " with " + N(passed) + " rounds, or " + extra);
        return false;
    }
    return true;
}

bool CheckPkEnding(const sPkTurn& last, bool won, std::string& failure)
{
    if (!CheckPkScores(last, failure))
        return false;
    const bool reached = last.enemyScore >= last.target || last.playerScore >= last.target;
    if (!reached && last.rounds != 0)
    {
        failure = "a PK battle ends at the target or the last round: it ended at " + TurnText(last);
        return false;
    }
    // The computer's target is tested first, so it wins even when both sides have reached theirs.
    // At 20:20 of 30 with no rounds left nothing here holds, so a tie goes to the player.
    const bool lost = last.enemyScore >= last.target ||
                      (last.playerScore < last.target && last.enemyScore > last.playerScore);
    // Exactly one of the two must be true; equal values mean that the shown verdict contradicts
    // the numbers.
    if (won == lost)
    {
        failure = std::string("the PK verdict follows the cells: ") + (won ? "won" : "lost") + " at " +
                  TurnText(last);
        return false;
    }
    return true;
}
