#pragma once

#include "rules/core/BoardState.h"
#include "rules/core/RulesEvents.h"

#include <array>
#include <cstdint>

// What one move did, as a bot weighs it: read from the rules' events of the move.
struct sBotOutcome
{
    bool lined = false;           // the swap lined something up or combined two specials
    int points = 0;               // the score it earns, by the level's grading table
    std::array<int, 9> cleared{}; // pieces gone by value (7: balloons out, 8: boxes broken)
    int coversBroken = 0;
    std::array<int, 8> specialsMade{}; // by buff kind
    int balloonRows = 0;               // steps the balloons came down
    int cascades = 0;
};

// What the outcome of any move on one board needs of that board: its balloons and boxes by id.
// Made once per board, not per candidate move.
class CBotOutcomeBasis
{
public:
    explicit CBotOutcomeBasis(const rules::core::sBoardState& before);

    int Balloons() const { return m_balloons; }
    int Boxes() const { return m_boxes; }
    bool IsBalloon(int32_t id) const { return Has(m_ids.data(), m_balloons, id); }
    bool IsBox(int32_t id) const { return Has(m_ids.data() + (m_ids.size() - static_cast<size_t>(m_boxes)), m_boxes, id); }

    static bool Has(const int32_t* ids, int count, int32_t id)
    {
        for (int i = 0; i < count; ++i)
            if (ids[i] == id)
                return true;
        return false;
    }

private:
    int m_balloons = 0;
    int m_boxes = 0;
    std::array<int32_t, rules::core::kMaxCells> m_ids; // the balloons from the front, the boxes from the back
};

// The outcome of the events of one move played on the board of `basis`. Points as the level
// mode grades the fight events these stand for.
sBotOutcome ReadOutcome(const CBotOutcomeBasis& basis, const rules::core::CRulesEvents& events);
// The same on `before` (the board as the move found it, for its balloons and boxes).
inline sBotOutcome ReadOutcome(const rules::core::sBoardState& before, const rules::core::CRulesEvents& events)
{
    return ReadOutcome(CBotOutcomeBasis(before), events);
}
