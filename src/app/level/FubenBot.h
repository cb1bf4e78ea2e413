#pragma once

#include "app/level/LevelBot.h"
#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"
#include "rules/core/BoardState.h"

// A tap of the Fuben bot and what it expects it to clear.
struct sFubenTap
{
    sCoord cell;
    int pieces = 0; // the group's size, or the pieces in a bomb's block
    bool bomb = false;
    bool valid = false;
};

// Taps a Fuben stage. The greedy kind takes the largest group of one colour (five or more
// leave a gift), or a bomb when its block holds more; the random kind any group of three or
// more, or any bomb. Its groups are the stage's own: the rules core's flood fill on the board
// state. Draws only from its own generator.
class CFubenBot
{
public:
    CFubenBot(CLevelBot::eKind kind, long long seed) : m_kind(kind), m_random(seed) {}

    // On the fight's board state. Invalid when nothing on the board clears.
    sFubenTap Choose();
    sFubenTap Choose(const rules::core::sBoardState& state);

private:
    CLevelBot::eKind m_kind;
    eng::Rand48 m_random;
};
