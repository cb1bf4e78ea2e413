#pragma once

#include "app/level/LevelBot.h"
#include "engine/base/Rand48.h"
#include "rules/core/BoardState.h"

// The player's side of a PK battle. The greedy kind takes, like a careful player, a pair of
// specials that combines first, then the swap that paints most cells away from the opponent
// (its cells count twice, neutral ones once, the player's own nothing), a group of four or more
// (another move) weighing in; the random kind any swap that lines up. It reads the rules core's
// swaps and pairs on the board state, and draws only from its own generator, so it never
// shifts the game's random numbers.
class CPkBot
{
public:
    CPkBot(CLevelBot::eKind kind, long long seed) : m_kind(kind), m_random(seed) {}

    // On the fight's board state. Invalid when the board has no swap.
    sBotMove Choose();
    // On that state; only its PK cells are worth anything.
    sBotMove Choose(const rules::core::sBoardState& state);

private:
    CLevelBot::eKind m_kind;
    eng::Rand48 m_random;
};
