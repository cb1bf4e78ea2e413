#include "rules/core/CellsById.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{

using namespace rules::core;

// Against a stable sort of the present cells by id: empty cells left out, ties (which a board
// never holds, but a damaged capture might) in cell order, negative ids first.
TEST(CellsByIdTest, CellsComeInIdOrderAsAStableSortGivesThem)
{
    std::mt19937 random(81);
    for (int round = 0; round < 300; ++round)
    {
        sBoardState state;
        state.width = 1 + static_cast<int>(random() % kMaxSide);
        state.height = 1 + static_cast<int>(random() % kMaxSide);
        const int cells = state.width * state.height;
        const int spread = round % 3 == 0 ? 8 : 100000; // few ids: many ties
        for (int i = 0; i < cells; ++i)
            if (random() % 6 != 0)
                state.Piece(i).id = static_cast<int32_t>(random() % spread) - (round % 5 == 0 ? spread / 2 : 0);
        std::vector<int> expected;
        for (int i = 0; i < cells; ++i)
            if (state.Piece(i).Present())
                expected.push_back(i);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return state.Piece(a).id < state.Piece(b).id; });
        int16_t got[kMaxCells];
        const int count = CellsById(state, got);
        ASSERT_EQ(static_cast<int>(expected.size()), count) << "round " << round;
        EXPECT_EQ(expected, std::vector<int>(got, got + count)) << "round " << round;
    }
}

} // namespace
