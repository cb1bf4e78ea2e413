#pragma once

#include "rules/core/BoardState.h"
#include "rules/core/RulesEvents.h"

namespace eng
{
class Rand48;
}

// The board without a move, and its repair: the movable pieces dealt again around a planted move.
namespace rules::core
{

// True when nothing would clear now, no special can be swapped with a partner it combines with
// and no swap lines up.
bool Stalemate(const sBoardState& state);

// Takes every movable piece that is not a balloon off the board (a locked piece stays, its cell
// joins the freed ones), plants a line of two with a third piece beside its gap among the freed
// cells, then deals the rest avoiding lines; a colour the pieces lack is made by recolouring one
// (without buffs first). Each piece dealt takes the next id, in the order dealt. Appends
// Reshuffled, Planted (cell: the piece to swap in, to: the gap), one Moved per piece dealt (cell:
// where it stood, id: its new id, param: its old id, value: its colour) and Released for each
// piece left without a cell. False, with the board as it was and no events, when no freed cell
// can take a move; the draws are the game's either way.
bool Reshuffle(sBoardState& state, eng::Rand48& random, CRulesEvents& events);

// The Fuben board's repair: when no piece has a group of three of its colour, the first pair
// in a straight line beside a random Fuben piece or gift (up, down, left, right) that holds two
// pieces takes its colour, as far as they are living Fuben pieces or gifts. Appends Recoloured.
void RepairLocalStalemate(sBoardState& state, eng::Rand48& random, CRulesEvents& events);

} // namespace rules::core
