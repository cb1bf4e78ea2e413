/*
 * Checks the points of a level as plain tables of input and score: for pieces that die, specials
 * that are made, combinations, and hits on blockers. The scoring functions are called directly
 * with numbers and need no board or fixture.
 */
#include "board/ElementTypes.h"
#include "modes/LevelGrades.h"

#include <gtest/gtest.h>

namespace
{

// Fills only the fields listed here. What `param` means depends on `kind`: with kind 2 it names
// the special that struck, with kind 3 the combination.
sElement_Dead Dead(int elementClass, int value, int count, int kind, int param)
{
    sElement_Dead dead;
    dead.elementClass = elementClass;
    dead.value = value;
    dead.effectCount = count;
    dead.reason.kind = kind;
    dead.reason.param = param;
    return dead;
}

TEST(LevelGradesTest, PointsForEachDeath)
{
    struct Case
    {
        const char* what;
        sElement_Dead dead;
        int points;
    };
    // The effect count doesn't act alike everywhere: a plain match gives 3 x 10 = 30 and the spoon
    // 4 x 10 = 40, while a row with count 2 gives 30. Unknown params score 0.
    const Case cases[] = {
        {"plain piece matched, effect count 3", Dead(3, 2, 3, 1, 0), 30},
        {"balloon brought down", Dead(3, 7, 1, 1, 0), 10000},
        {"grid cover matched over", Dead(2, 0, 1, 1, 0), 1000},
        {"grid cover broken by a bomb", Dead(2, 0, 1, 2, 5), 2000},
        {"piece hit by a bomb", Dead(3, 4, 1, 2, 5), 20},
        {"piece hit by a row, count 2", Dead(3, 4, 2, 2, 1), 30},
        {"piece hit by three rows and columns", Dead(3, 4, 1, 2, 4), 35},
        {"grid cover cleared by combination 6", Dead(2, 0, 1, 3, 6), 5000},
        {"piece cleared by combination 3, count 2", Dead(3, 1, 2, 3, 3), 80},
        {"spoon tool, count 4", Dead(3, 1, 4, 4, 0), 40},
        {"step reward", Dead(3, 1, 1, 5, 0), 0},
        {"unknown special", Dead(3, 1, 1, 2, 9), 0},
        {"unknown combination", Dead(2, 0, 1, 3, 8), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelGrades::ElementGrade(c.dead), c.points) << c.what;
}

TEST(LevelGradesTest, SpecialsMadeByTheLevelFileOrTheStepRewardScoreNothing)
{
    // The second argument tells where the special came from; the same row special is worth 200
    // from source 1 and nothing from source 2.
    EXPECT_EQ(LevelGrades::BuffGrade(1, 1), 200); // a row from a line of four
    EXPECT_EQ(LevelGrades::BuffGrade(2, 1), 200);
    EXPECT_EQ(LevelGrades::BuffGrade(5, 1), 240);
    EXPECT_EQ(LevelGrades::BuffGrade(7, 1), 300);
    EXPECT_EQ(LevelGrades::BuffGrade(3, 1), 0) << "the cross";
    EXPECT_EQ(LevelGrades::BuffGrade(1, 2), 0) << "step reward";
    EXPECT_EQ(LevelGrades::BuffGrade(7, 3), 0) << "level file and props";
}

TEST(LevelGradesTest, CombinationsAndHitsOnBlockers)
{
    // Indexed by kind, so entry 0 only fills the gap, and kind 7 lies past the last one that
    // scores.
    const int combos[] = {0, 500, 1000, 1500, 2000, 2500, 5000, 0};
    for (int kind = 1; kind <= 7; ++kind)
        EXPECT_EQ(LevelGrades::CommboxGrade(kind), combos[kind]) << kind;
    EXPECT_EQ(LevelGrades::BuffCutHpGrade(1, 0), 100);
    EXPECT_EQ(LevelGrades::BuffCutHpGrade(4, 0), 100);
    EXPECT_EQ(LevelGrades::BuffCutHpGrade(2, 5), 200);
    // Here the second argument matters: combination 6 gives 500 and combination 4 only 150.
    EXPECT_EQ(LevelGrades::BuffCutHpGrade(3, 6), 500);
    EXPECT_EQ(LevelGrades::BuffCutHpGrade(3, 4), 150);
    EXPECT_EQ(LevelGrades::BuffCutHpGrade(5, 0), 0);
}

} // namespace
