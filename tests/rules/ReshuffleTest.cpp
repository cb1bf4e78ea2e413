#include "FillFixture.h"

#include "board/CCoordTransform.h"
#include "board/CEliminateElement.h"
#include "engine/base/Rand48.h"

#include <set>
#include <string>
#include <vector>

namespace
{

class ReshuffleTest : public FillTest
{
protected:
    // The board has a move while the fill builds it; recolouring (3, 2) then leaves none, with a
    // balloon, a box, an iced corner, a locked piece and a row piece on it.
    void StartStalemate()
    {
        ASSERT_TRUE(
            StartDrop(Board({"6B31", "5162", "34W2", "3424"}).Buffs({"...l", "....", ".h..", "i..."})));
        ASSERT_GT(SwapsNow(), 0);
        static_cast<CEliminateElement*>(At(3, 2))->ReloadFace(eElementValue_Green);
        ASSERT_EQ(Snapshot(), (Rows{"6B31", "5165", "34W2", "3424"}));
        ASSERT_TRUE(drop->CheckReset());
    }

    // The pieces a reshuffle may move, and every piece by its cell.
    void Remember()
    {
        movable.clear();
        cells.clear();
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
            {
                CElement* e = At(x, y);
                cells[{x, y}] = e;
                if (e && e->ElementIsMove() && e->GetValue() != eElementValue_Balloon)
                    movable.insert(e);
            }
    }
    std::set<CElement*> MovableNow() const
    {
        std::set<CElement*> now;
        for (CElement* e : movable)
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    if (At(x, y) == e)
                        now.insert(e);
        return now;
    }
    void ExpectBlockersInPlace()
    {
        for (sCoord cell : {sCoord{1, 3}, sCoord{2, 1}, sCoord{0, 0}, sCoord{3, 3}})
            EXPECT_EQ(At(cell.x, cell.y), cells[cell]) << cell.x << "," << cell.y;
    }
    void ExpectShownInPlace()
    {
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (CElement* e = At(x, y))
                {
                    EXPECT_EQ(e->GetRootNode()->GetPosition(),
                              CCoordTransform::getInstance()->CoordToScreen(x, y))
                        << x << "," << y;
                }
    }

    std::set<CElement*> movable;
    std::map<sCoord, CElement*> cells;
};

TEST_F(ReshuffleTest, AStalemateAfterAFillIsReshuffledWithAPlantedMoveAndTheSamePieces)
{
    for (int seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE(seed);
        eng::GlobalRandom().Seed(seed);
        StartStalemate();
        Remember();
        CElement* row = cells[{1, 1}];
        LaunchFill(drop); // nothing falls; the settled board has no move
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(Full());
        EXPECT_EQ(LinesNow(), 0);
        EXPECT_GT(SwapsNow(), 0);
        EXPECT_FALSE(drop->CheckReset());
        ExpectBlockersInPlace();
        EXPECT_EQ(MovableNow(), movable); // the same pieces, every one back on the board
        EXPECT_NE(row->GetBuff(eElementBuffType_Heng), nullptr);
        // No window without a host: the pieces move to their new cells and the run ends.
        ASSERT_TRUE(RunUntilEnded());
        EXPECT_TRUE(endResult);
        ExpectShownInPlace();
        unit->Release();
        unit = nullptr;
    }
}

TEST_F(ReshuffleTest, AnAnimatedReshuffleWaitsForItsWindowOnceAndNeverHangsWithoutOne)
{
    struct Case
    {
        const char* name;
        bool hasWindow;
    } const cases[] = {{"window", true}, {"window missing", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeFillHost wnd;
        wnd.hasWindow = c.hasWindow;
        StartStalemate();
        LaunchFill(drop);
        EXPECT_EQ(wnd.windowsShown, 1);
        Frames(120);
        if (c.hasWindow)
        {
            EXPECT_EQ(ended, 0); // waiting for the window
            ASSERT_TRUE(wnd.closeWindow);
            wnd.closeWindow(1);
        }
        ASSERT_TRUE(RunUntilEnded());
        EXPECT_TRUE(endResult);
        ExpectShownInPlace();
        if (wnd.closeWindow)
            wnd.closeWindow(1); // a second close ends nothing
        Frames(60);
        EXPECT_EQ(ended, 1);
        unit->Release();
        unit = nullptr;
        if (wnd.closeWindow)
            wnd.closeWindow(1); // nor one after the fight is gone
    }
}

TEST_F(ReshuffleTest, AFightThatIsOverIsNeverReshuffled)
{
    FakeFillHost wnd;
    StartStalemate();
    const Rows before = Snapshot();
    unit->SetFightOver(true);
    LaunchFill(drop);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(endResult);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(wnd.windowsShown, 0);
}

TEST_F(ReshuffleTest, WithoutRoomForAMoveTheBoardStaysAndTheRunEndsFalse)
{
    ASSERT_TRUE(StartDrop(Board({"1", "2", "3"}))); // the first board's reshuffle failed already
    ASSERT_TRUE(drop->CheckReset());
    std::vector<CElement*> before = {At(0, 0), At(0, 1), At(0, 2)};
    LaunchFill(drop);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(endResult);
    EXPECT_EQ((std::vector<CElement*>{At(0, 0), At(0, 1), At(0, 2)}), before);
    EXPECT_EQ(Snapshot(), (Rows{"1", "2", "3"}));
    ASSERT_NE(At(0, 1), nullptr);
    EXPECT_EQ(Pieces()->GetNode(At(0, 1)->GetID()), At(0, 1)); // still found by id
}

TEST_F(ReshuffleTest, AFirstBoardWithoutAMoveIsReshuffledAtOnceAndALockedPieceLendsItsColour)
{
    FakeFillHost wnd;
    // Only the middle of column 0 can take a line: the locked 3 on top, a piece below, and the
    // cell right of the gap.
    for (int seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        eng::GlobalRandom().Seed(seed);
        ASSERT_TRUE(StartDrop(Board({"3W", "24", "1W"}).Buffs({"l.", "..", ".."})));
        const Rows board = Snapshot();
        EXPECT_EQ(board[0], "3W");
        EXPECT_EQ(board[1][1], '3');
        EXPECT_EQ(board[2][0], '3');
        EXPECT_NE(board[1][0], '3');
        EXPECT_NE(At(0, 2)->GetBuff(eElementBuffType_SuoKuang), nullptr);
        EXPECT_GT(SwapsNow(), 0);
        EXPECT_EQ(LinesNow(), 0);
        // No window, no animation, no run ended.
        EXPECT_EQ(wnd.windowsShown, 0);
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 3; ++y)
                EXPECT_EQ(At(x, y)->GetRootNode()->GetPosition(),
                          CCoordTransform::getInstance()->CoordToScreen(x, y));
        EXPECT_EQ(Count(EVENT_FIGHT_PLUGIN_END), 0u);
        unit->Release();
        unit = nullptr;
    }
}

} // namespace
