#pragma once

#include "rules/core/BoardState.h"

#include <cstdint>

class CElementMgr;

namespace rules::core
{

// The managers a fight's board lives in. Any may be null: no background means every cell of
// the pieces' area exists, no paths means pieces fall down, no covers, no gates.
struct sBoardManagers
{
    CElementMgr* pieces = nullptr;     // "ElementMgr"
    CElementMgr* background = nullptr; // "BGEMgr"
    CElementMgr* covers = nullptr;     // "GridEMgr"
    CElementMgr* paths = nullptr;      // "PathMgr"
    CElementMgr* gates = nullptr;      // "TransferMgr"

    // The registered managers of those names.
    static sBoardManagers Registered();
};

// The state of the board the managers hold. False (and an empty state) for a board that does
// not fit the state or has no pieces' manager.
bool CaptureBoard(const sBoardManagers& managers, sBoardState& state);

} // namespace rules::core

namespace rules::core
{

// The board of the running fight, as its plugins decide on it. Taken from the registered
// managers when they may have changed since it was last taken or applied; a plugin that has
// applied the core's events to the managers calls MarkFightBoardApplied, so the next launch
// decides on the state as it stands instead of taking it again.
// The state is the fight's only copy: decide on it and apply without calling FightBoard in
// between, since any change to the managers before the mark has it taken again.
sBoardState& FightBoard();
void MarkFightBoardApplied();
// How often FightBoard has taken the state from the managers (for tests and benchmarks).
std::uint64_t FightBoardTakes();

// Every field of every cell and piece of the board's area equal.
bool SameBoard(const sBoardState& a, const sBoardState& b);

} // namespace rules::core
