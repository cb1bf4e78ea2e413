#pragma once

#include "rules/core/BoardState.h"
#include "rules/core/Elimination.h"
#include "rules/core/FillRules.h"
#include "rules/core/RulesEvents.h"

namespace eng
{
class Rand48;
}

// One whole move on the board state: the player's swap, then the elimination waves and the
// fills between them until a wave after a fill clears nothing, with the stalemate check after
// every fill, in the order the fight unit chains its plugins. The game's plugins make the same
// decisions one launch at a time; a bot plays a candidate through here on its copy.
namespace rules::core
{

// What a fight gives every move: fixed for the fight, apart from the steps used.
struct sMoveSettings
{
    sEliminationSettings elimination; // which groups make specials
    int stepsUsed = 0;                // before this move (the balloon schedule reads it)
    sBirthRules births;
    bool stalemateCheck = true; // false: a board without a swap is left as it is (a fight over)
};

struct sMoveResult
{
    bool played = false;    // the swap lined up or combined: the move was made
    bool stepUsed = false;  // it counts as a step (a combination that makes nothing does not)
    int combination = 0;    // eCombination of a special pair, 0 for a plain swap
    int waves = 0;          // elimination waves that cleared something
    int chain = 0;          // the fight unit's chain count: those after a fill
    bool stalemate = false;  // a fill left no line, no special pair and no swap
    bool reshuffled = false; // and the reshuffle planted a move (false: it could not)
};

// Holds what a move reuses (the fill's links), so keep one and play every move through it; it
// holds nothing of one move into the next that changes results.
class CMoveRules
{
public:
    // The swap of the piece on `from` with its neighbour on `to`, and everything it sets off.
    // Refused (nothing played): the pieces cannot trade places, or lining up nothing they go
    // back (one SwappedBack event).
    sMoveResult Play(sBoardState& state, const sMoveSettings& settings, sBirthProgress& births, int from, int to,
                     eng::Rand48& random, CRulesEvents& events);

private:
    // The fill, then the stalemate check on what it left and the reshuffle (the drop fill's
    // end of run).
    void Fill(sBoardState& state, const sMoveSettings& settings, int stepsUsed, sBirthProgress& births,
              eng::Rand48& random, CRulesEvents& events, sMoveResult& result);

    CFillRules m_fill;
};

} // namespace rules::core
