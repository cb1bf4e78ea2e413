#include "board/CCoordTransform.h"

#include <gtest/gtest.h>

namespace
{

struct TransformTest : ::testing::Test
{
    void TearDown() override { CCoordTransform::Release(); }
    CCoordTransform* t = CCoordTransform::getInstance();
};

TEST_F(TransformTest, OneInstanceUntilReleased)
{
    EXPECT_EQ(CCoordTransform::getInstance(), t);
    t->Init(1, 2, 3, 4);
    CCoordTransform::Release();
    CCoordTransform* fresh = CCoordTransform::getInstance();
    EXPECT_EQ(fresh->GetCellWidth(), 0); // a new object, not the old values
}

TEST_F(TransformTest, CellCentres)
{
    EXPECT_EQ(t->Init(14, 230, 68, 68), 1);
    EXPECT_EQ(t->CoordToScreen(0, 0), eng::Vec2(48, 264));
    EXPECT_EQ(t->CoordToScreen(sCoord{8, 8}), eng::Vec2(14 + 8 * 68 + 34, 230 + 8 * 68 + 34));
    t->Init(0, 0, 67, 5); // odd sizes: the half is rounded down
    EXPECT_EQ(t->CoordToScreen(1, 1), eng::Vec2(67 + 33, 5 + 2));
}

TEST_F(TransformTest, ScreenToCoord)
{
    t->Init(100, 200, 68, 68);
    struct Case
    {
        float x, y;
        int cx, cy;
    } cases[] = {
        {100, 200, 0, 0},                                    // the origin itself
        {167.9f, 267.9f, 0, 0},                              // truncated
        {168, 268, 1, 1},          {99, 200, -2, 0},         // one unit left of the origin: never column 0
        {100, 199, 0, -2},         {-1000, -1000, -18, -19}, // far off: still negative
        {100 + 9 * 68, 200, 9, 0},                           // right of the board: the caller rejects it
    };
    for (const Case& c : cases)
    {
        const sCoord cell = t->ScreenToCoord(eng::Vec2(c.x, c.y));
        EXPECT_EQ(cell, (sCoord{c.cx, c.cy})) << c.x << ", " << c.y;
    }
}

TEST_F(TransformTest, ScreenToCoordBeforeInitIsOffTheBoard)
{
    // A plane narrower than its nine cells gives cell size 0; no division by it.
    t->Init(0, 0, 0, 0);
    const sCoord cell = t->ScreenToCoord(10, 10);
    EXPECT_LT(cell.x, 0);
    EXPECT_LT(cell.y, 0);
}

TEST_F(TransformTest, ElementScaleFollowsThePlane)
{
    t->Init(0, 0, 612 / 9, 612 / 9);
    EXPECT_FLOAT_EQ(t->GetScaleX(), 1.0f);
    t->Init(0, 0, 600 / 9, 600 / 9);
    EXPECT_EQ(t->GetCellWidth(), 66);
    EXPECT_FLOAT_EQ(t->GetScaleY(), 66.0f / 68.0f);
}

TEST(Neighbours, AlongEachDirection)
{
    const sCoord c{4, 4};
    struct Case
    {
        eNeighbour which;
        sCoord down; // direction (0, -1), falling
        sCoord up;   // direction (0, 1), an exit gate
    } cases[] = {
        {eNeighbour_Front, {4, 3}, {4, 5}},     {eNeighbour_Back, {4, 5}, {4, 3}},
        {eNeighbour_Left, {5, 4}, {3, 4}},      {eNeighbour_Right, {3, 4}, {5, 4}},
        {eNeighbour_LeftFront, {5, 3}, {3, 5}}, {eNeighbour_RightFront, {3, 3}, {5, 5}},
        {eNeighbour_LeftBack, {5, 5}, {3, 3}},  {eNeighbour_RightBack, {3, 5}, {5, 3}},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(GetNeighbourCoord(c, {0, -1}, k.which), k.down) << k.which;
        EXPECT_EQ(GetNeighbourCoord(c, {0, 1}, k.which), k.up) << k.which;
    }
    // At the edge the neighbour lies off the board; the managers answer empty for it.
    EXPECT_EQ(GetNeighbourCoord({0, 0}, {0, -1}, eNeighbour_RightFront), (sCoord{-1, -1}));
}

} // namespace
