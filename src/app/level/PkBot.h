#pragma once

#include "app/level/LevelBot.h"
#include "engine/base/Rand48.h"

class CElementMgr;

// The player's side of a PK battle. The greedy kind takes, like a careful player, a pair of
// specials that combines first, then the swap that paints most cells away from the opponent
// (its cells count twice, neutral ones once, the player's own nothing), a group of four or more
// (another move) weighing in; the random kind any swap that lines up. Draws only from its own
// generator, so it never shifts the game's random numbers.
class CPkBot
{
public:
    CPkBot(CLevelBot::eKind kind, long long seed) : m_kind(kind), m_random(seed) {}

    // Invalid when the board has no swap. Null managers are looked up by name.
    sBotMove Choose(CElementMgr* pieces = nullptr, CElementMgr* cells = nullptr);

private:
    CLevelBot::eKind m_kind;
    eng::Rand48 m_random;
};
