#pragma once

#include "app/level/LevelBot.h"
#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"

class CElementMgr;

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
// more, or any bomb. Draws only from its own generator.
class CFubenBot
{
public:
    CFubenBot(CLevelBot::eKind kind, long long seed) : m_kind(kind), m_random(seed) {}

    // Invalid when nothing on the board clears. A null manager is looked up by name.
    sFubenTap Choose(CElementMgr* pieces = nullptr);

private:
    CLevelBot::eKind m_kind;
    eng::Rand48 m_random;
};
