#pragma once

#include "rules/core/BoardState.h"
#include "rules/core/RulesEvents.h"

// What the tools of the tools bar do to the board state, as the game's tool operations do it.
// Each returns false (and changes nothing) when the tool refuses the cell it was used on.
namespace rules::core
{

// The spoon: one hit on the piece (reason kind 4), a cover losing a layer first. Balloons and
// empty cells are refused.
bool UseSpoon(sBoardState& state, int cell, CRulesEvents& events);

// The exchange: any two movable pieces trade cells, neighbours or not, whatever they line up;
// both are marked as a swap marks its pair (the game's return to the swap clears the marks at
// once: ForgetOperation). Balloons, boxes and pinned pieces are refused, and a piece with itself.
bool UseExchange(sBoardState& state, int first, int second, CRulesEvents& events);

// The pieces the special of the buff tool may go on: not a balloon or a box, and holding no
// special yet.
bool TakesToolBuff(const sBoardState& state, int cell);
// The buff tool: the piece takes the special kind (1..7) the player chose.
bool UseToolBuff(sBoardState& state, int cell, int kind, CRulesEvents& events);

// The add-effect tool: every piece that matches the chosen one counts once more until the
// loop ends (effect count + 1). Balloons, boxes and iced pieces are refused.
bool UseAddEffect(sBoardState& state, int cell, CRulesEvents& events);

} // namespace rules::core
