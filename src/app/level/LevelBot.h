#pragma once

#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"

#include <string>

class CElementMgr;

// A move of a bot: swap the piece at `from` with its neighbour at `to`.
struct sBotMove
{
    sCoord from;
    sCoord to;
    bool valid = false;
};

// Chooses moves from the legal swaps of the board. Draws only from its own generator, so a
// bot never shifts the game's random numbers.
class CLevelBot
{
public:
    enum class eKind
    {
        Random, // any swap that lines something up
        Greedy, // the swap that clears most now, specials and combinations first
    };

    CLevelBot(eKind kind, long long seed) : m_kind(kind), m_random(seed) {}

    static bool ParseKind(const std::string& name, eKind& out);
    sBotMove Choose(CElementMgr* pieces);

private:
    eKind m_kind;
    eng::Rand48 m_random;
};
