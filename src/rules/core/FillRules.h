#pragma once

#include "rules/CFallCore.h"
#include "rules/core/BoardState.h"
#include "rules/core/RulesEvents.h"

#include <array>
#include <cstdint>
#include <vector>

namespace eng
{
class Rand48;
}

namespace rules::core
{

// What a fight gives its births: the colour weights, the balloon schedule and the born file's
// scripted colours by column. Fixed for a fight.
struct sBirthRules
{
    float weights[6] = {};
    float totalWeight = 0;
    bool weighted = true; // false: colours not scripted are red (a fill without fight data)
    int balloonNum = 0;
    int balloonStartStep = 0;
    int balloonGapStep = 1;
    // Column x's scripted colours (1..6) are colours[start[x] .. start[x + 1]).
    std::vector<uint8_t> colours;
    std::array<uint16_t, kMaxSide + 1> start{};

    // The born file's lists by column, codes as the level gives them: only colour codes count.
    template <class Lists> void SetBornLists(const Lists& lists, int firstCode, int lastCode);
    int Scripted(int column) const
    {
        return start[static_cast<std::size_t>(column) + 1] - start[static_cast<std::size_t>(column)];
    }
};

// How far a fight's births have got: small, so a bot copies it with the board.
struct sBirthProgress
{
    int balloonsMade = 0;
    std::array<uint16_t, kMaxSide> scriptedTaken{}; // by column
};

// The drop fill on the state: births on empty birth points, straight falls, slides and gates
// until nothing moves, with the fall core's links and chains (kept from one fill to the next
// while the open cells stay the same). A new piece takes its colour as the game's fill does (a
// balloon when the schedule says, else the column's next scripted colour, else one drawn by the
// weights), then its slant flag from the generator, then the next id. Appends Moved (one per
// step) and Born events; stepsUsed is the fight's steps used so far.
class CFillRules
{
public:
    void Fill(sBoardState& state, const sBirthRules& rules, sBirthProgress& progress, int stepsUsed,
              eng::Rand48& random, CRulesEvents& events);

private:
    class StateView;
    // Which cells are open, and which of them have no piece, as a fill starts.
    struct sScan
    {
        std::array<uint8_t, kMaxCells> open;
        std::array<int16_t, kMaxCells> freeCells;
        int freeCount = 0;
    };
    // Whether the state's cells are those of the last fill (as far as falls read them), keeping
    // these ones for the next; reads m_scan on the way.
    bool ScanCells(const sBoardState& state);
    // The colours of the draws a birth can make with these weights, worked out once a fight.
    const uint8_t* ColoursByDraw(const sBirthRules& rules);

    CFallCore m_fall;
    sScan m_scan;
    bool m_cellsKnown = false;
    int m_width = 0;
    int m_height = 0;
    // What falls read of each cell: its first and second eight bytes, masked.
    alignas(16) std::array<uint64_t, 2 * kMaxCells> m_cellBytes{};
    // Draw t's colour for t in [0, m_drawCount); larger totals draw through the weights' walk.
    static constexpr int kMaxDraws = 4096;
    bool m_drawsKnown = false;
    float m_drawWeights[6] = {};
    float m_drawTotal = 0;
    int m_drawCount = 0;
    std::array<uint8_t, kMaxDraws> m_colourOfDraw{};
};

// The Fuben fill: nothing falls; every empty board cell, in column-major order, gets a Fuben
// piece where it is, made as the game makes one (its slant flag, then its colour 1..5, then the
// next id). Appends Born events (param 0: no cells behind).
void LocalFill(sBoardState& state, eng::Rand48& random, CRulesEvents& events);

template <class Lists> void sBirthRules::SetBornLists(const Lists& lists, int firstCode, int lastCode)
{
    colours.clear();
    for (int x = 0; x < kMaxSide; ++x)
    {
        start[static_cast<std::size_t>(x)] = static_cast<uint16_t>(colours.size());
        auto column = lists.find(x);
        if (column == lists.end())
            continue;
        for (int code : column->second)
            if (code >= firstCode && code <= lastCode && colours.size() < 0xFFFF)
                colours.push_back(static_cast<uint8_t>(code - firstCode + 1));
    }
    start[kMaxSide] = static_cast<uint16_t>(colours.size());
}

} // namespace rules::core
