#pragma once

#include "rules/core/BoardState.h"
#include "rules/core/RulesEvents.h"

namespace eng
{
class Rand48;
}

// One elimination launch of the level and PK modes on the board state: every lined-up group
// takes its hits and earns its special, the specials of the dead pieces fire depth first in
// id order, every cleared piece is announced with what the board's elements do in reply
// (covers under it, ice and boxes beside it), balloons on their exits leave, the dead go and
// the new specials take their cells. The same random draws in the same order as the plugin on
// the managers, so the generator ends where the game's would.
namespace rules::core
{

// A set of cells, walked in index order.
struct sCellSet
{
    static_assert(kMaxCells <= 128, "two words hold every cell");
    uint64_t words[2] = {0, 0};

    void Add(int cell) { words[cell >> 6] |= uint64_t{1} << (cell & 63); }
    template <typename F>
    void ForEach(F&& f) const
    {
        for (int w = 0; w < 2; ++w)
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                f(w * 64 + __builtin_ctzll(bits));
    }
};

struct sEliminationSettings
{
    bool knowsProgress = false; // the player's level progress is known (no specials otherwise)
    int progress = 0;           // 1: row and column pieces, 2: bombs, 3: colour bombs
    bool pk = false;            // cleared cells take the camp to move; no balloons leave
    int pkCamp = 0;             // eCampType of the side that moved
    // Called after every event is added. The game follows the events on its managers there,
    // at once: their listeners draw from the same generator (every score change does), so
    // what they draw must come before the rules' next draw, as it did when the managers
    // decided.
    void (*follow)(void* context) = nullptr;
    void* followContext = nullptr;
    // When given, the cells the launch marks, kept current as it goes (emptied first): every
    // piece whose changed flag is set stands on one, as does every dead piece, balloon and box.
    sCellSet* marked = nullptr;
};

// Appends what happened to `events`: SpecialMade (param: its slant), Hit, IceHit, LockOpened, BuffFired, then
// Eliminated (param: the effect count) with its reactions (CoverHit, IceHit, Hit of boxes),
// then Died, CampPainted, PiecePlaced (kind: the special; value 0 when its cell was still
// taken), PkScores. False when nothing was cleared: the hits stand, the specials made are
// dropped, nothing leaves and the changed flags stay.
bool Eliminate(sBoardState& state, const sEliminationSettings& settings, eng::Rand48& random,
               CRulesEvents& events);

// A move's end: every piece counts once again (effect count 1), as the pieces set theirs back.
void ResetEffectCounts(sBoardState& state);

} // namespace rules::core
