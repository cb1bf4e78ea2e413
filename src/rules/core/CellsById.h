#pragma once

#include "rules/core/BoardState.h"

#include <algorithm>
#include <cstdint>

namespace rules::core
{

// The cells holding pieces in ascending id order, the order the managers walk them (cells in
// index order where ids tie); their count. One sort of keys that pack the id and the cell, so
// no comparison looks a piece up.
template <typename TCell>
int CellsById(const sBoardState& state, TCell* cells)
{
    static_assert(kMaxCells <= 256, "a cell fits the key's low byte");
    int64_t keys[kMaxCells];
    int count = 0;
    const int total = state.Fits() ? state.width * state.height : 0;
    for (int i = 0; i < total; ++i)
        if (const int32_t id = state.Piece(i).id; id != 0)
            keys[count++] = static_cast<int64_t>(id) * 256 + i;
    std::sort(keys, keys + count);
    for (int k = 0; k < count; ++k)
        cells[k] = static_cast<TCell>(keys[k] & 0xff);
    return count;
}

} // namespace rules::core
