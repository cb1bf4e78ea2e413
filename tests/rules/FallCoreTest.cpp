#include "rules/CFallCore.h"

#include "engine/base/Rand48.h"

#include <gtest/gtest.h>

namespace
{

// One column of four cells, a piece on top and a pinned piece at `pinnedAt` (or none).
CFallCore::sBoard Column(int pinnedAt)
{
    CFallCore::sBoard board;
    board.width = 1;
    board.height = 4;
    for (int y = 0; y < 4; ++y)
        board.cells[static_cast<size_t>(y)].exists = true;
    board.cells[3].piece = 0;
    board.pieces.push_back({});
    if (pinnedAt >= 0)
    {
        board.cells[static_cast<size_t>(pinnedAt)].piece = 1;
        board.pieces.push_back({false, false, false, false});
    }
    return board;
}

int LowestOfTheTopPiece(CFallCore& core, CFallCore::sBoard board)
{
    eng::Rand48 random(1);
    core.Prepare(board, random);
    int at = 3;
    core.Fill(
        board, [](int, int) { return CFallCore::kNone; },
        [&](int slot, int, int to)
        {
            if (slot == 0)
                at = to;
        });
    return at;
}

TEST(FallCoreTest, LinksFollowWhatIsOpenFromOneFillToTheNext)
{
    CFallCore core;
    // Pinned at the bottom, the piece stops above it; once the pin is gone (a broken box, a
    // thawed piece) the same core must not keep the old links.
    EXPECT_EQ(LowestOfTheTopPiece(core, Column(0)), 1);
    EXPECT_EQ(LowestOfTheTopPiece(core, Column(-1)), 0);
    EXPECT_EQ(LowestOfTheTopPiece(core, Column(1)), 2);
}

TEST(FallCoreTest, ABoardTooLargeFallsNothing)
{
    CFallCore core;
    CFallCore::sBoard board;
    board.width = 17;
    board.height = 16;
    eng::Rand48 random(1);
    EXPECT_FALSE(core.Prepare(board, random));
    int calls = 0;
    core.Fill(
        board, [&](int, int) { return ++calls, CFallCore::kNone; }, [&](int, int, int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

} // namespace
