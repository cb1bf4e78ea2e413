#pragma once

#include "rules/core/BoardState.h"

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
