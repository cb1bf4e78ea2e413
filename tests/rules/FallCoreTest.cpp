#include "rules/CFallCore.h"

#include "engine/base/Rand48.h"
#include "rules/core/FillRules.h"

#include <gtest/gtest.h>

namespace
{

using rules::core::CFillRules;
using rules::core::CRulesEvents;
using rules::core::sBirthProgress;
using rules::core::sBirthRules;
using rules::core::sBoardState;

// One column of four cells, a piece on top and a pinned piece at `pinnedAt` (or none).
sBoardState Column(int pinnedAt)
{
    sBoardState board;
    board.width = 1;
    board.height = 4;
    for (int y = 0; y < 4; ++y)
        board.Cell(y).exists = 1;
    board.Piece(3).id = 1;
    board.Piece(3).value = 1;
    if (pinnedAt >= 0)
    {
        board.Piece(pinnedAt).id = 2;
        board.Piece(pinnedAt).value = 2;
        board.Piece(pinnedAt).movable = 0;
    }
    board.lastId = 2;
    return board;
}

int LowestOfTheTopPiece(CFillRules& fill, sBoardState board)
{
    eng::Rand48 random(1);
    sBirthRules births;
    sBirthProgress progress;
    CRulesEvents events;
    fill.Fill(board, births, progress, 0, random, events);
    for (int y = 0; y < 4; ++y)
        if (board.Piece(y).id == 1)
            return y;
    return -1;
}

TEST(FallCoreTest, LinksFollowWhatIsOpenFromOneFillToTheNext)
{
    CFillRules fill;
    // Pinned at the bottom, the piece stops above it; once the pin is gone (a broken box, a
    // thawed piece) the same fill must not keep the old links, though no cell changed.
    EXPECT_EQ(LowestOfTheTopPiece(fill, Column(0)), 1);
    EXPECT_EQ(LowestOfTheTopPiece(fill, Column(-1)), 0);
    EXPECT_EQ(LowestOfTheTopPiece(fill, Column(1)), 2);
    // A cell that goes away, or one that starts giving birth, is read again too.
    sBoardState holed = Column(-1);
    holed.Cell(1).exists = 0;
    EXPECT_EQ(LowestOfTheTopPiece(fill, holed), 2);
    sBoardState births = Column(-1);
    births.Cell(3).birthPoint = 1;
    EXPECT_EQ(LowestOfTheTopPiece(fill, births), 0);
    sBirthRules weights;
    weights.weights[0] = 1;
    weights.totalWeight = 1;
    sBirthProgress progress;
    CRulesEvents events;
    eng::Rand48 random(1);
    fill.Fill(births, weights, progress, 0, random, events);
    for (int y = 0; y < 4; ++y)
        EXPECT_TRUE(births.Piece(y).Present()) << y;
}

TEST(FallCoreTest, ABoardTooLargeFallsNothingAndDrawsNothing)
{
    CFillRules fill;
    sBoardState board;
    board.width = rules::core::kMaxSide + 1;
    board.height = 4;
    eng::Rand48 random(1);
    const eng::Rand48 before = random;
    sBirthRules births;
    sBirthProgress progress;
    CRulesEvents events;
    fill.Fill(board, births, progress, 0, random, events);
    EXPECT_EQ(events.Count(), 0);
    EXPECT_EQ(random.State(), before.State());
}

} // namespace
