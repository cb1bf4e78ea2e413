#pragma once

#include "app/level/LevelBot.h"
#include "engine/base/Rand48.h"
#include "rules/core/BoardState.h"

// The player's side of a PK battle. The greedy kind plays every candidate (the pairs of specials
// that combine, then the swaps that line up) on a copy of the board with the fight's own rules
// and takes the one that paints most cells away from the opponent over the whole move (its
// cells count twice, neutral ones once), each group of four or more (another move) weighing
// in; the random kind any candidate. Births and ties are drawn from its own generator, so it
// never shifts the game's random numbers.
class CPkBot
{
public:
    CPkBot(CLevelBot::eKind kind, long long seed) : m_kind(kind), m_random(seed) {}

    // On the running fight (the unit gives the births' weights; without one they are equal).
    // Invalid when the board has no swap.
    sBotMove Choose(CFightUnit* unit = nullptr);
    sBotMove Choose(const sBotView& view);

private:
    CLevelBot::eKind m_kind;
    eng::Rand48 m_random;
};
