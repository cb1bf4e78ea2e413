/*
 * Checks that the win rate is a whole percentage rounded down, and 0 when no battle was played.
 */
#include "ui/main/CUI_PK_Entry.h"

#include <gtest/gtest.h>

namespace
{

TEST(WarScoreTest, RateTruncatesAndIsZeroWithoutBattles)
{
    const struct
    {
        int won, played, rate;
    } cases[] = {{0, 0, 0}, {5, 0, 0}, {1, 3, 33}, {2, 3, 66}, {3, 3, 100}, {0, 7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CUI_Main_WarScore::Rate(c.won, c.played), c.rate) << c.won << "/" << c.played;
}

} // namespace
