/*
 * Plays touches on a small board through the swap input and checks what the player would see: the
 * rows, the selection, the sounds, the steps used and the fight events. Each test starts a board,
 * sends taps or drags, lets the movement settle and then reads the result. A legal move ends the
 * input and hands over to the elimination; a move that lines up nothing goes back and leaves the
 * input open. Tests that play more than one board release the unit and reset the board before the
 * next start.
 */
#include "InputFixture.h"
#include "engine/base/Settle.h"

#include "rules/COperationBase.h"

namespace
{

// One move: (2,0) and (2,1) swapped line up the three 1s of the bottom row.
const Rows kOneMove = {"3213", "1145"};
// The 4 goes up to (2,1), the bottom row becomes 1115 and its three 1s are cleared. The pieces
// above stay where they are, since these tests expect no fill after the elimination.
const Rows kAfterTheMove = {"3243", "...5"};

class SwapInputTest : public InputTest
{
protected:
    // For calling onTouchBegan directly, where the test needs its return value. All three
    // locations are the same point, so the touch carries no movement that could count as a drag.
    static eng::Touch TouchAt(int x, int y)
    {
        eng::Touch touch;
        touch.location = Centre(x, y);
        touch.startLocation = touch.location;
        touch.previousLocation = touch.location;
        return touch;
    }
};

TEST_F(SwapInputTest, OpeningActivatesTheSwapAndClosingTheEmptyOperation)
{
    Start(Board(kOneMove));
    EXPECT_TRUE(input->IsWorking());
    ASSERT_NE(input->GetCurOperation(), nullptr);
    EXPECT_EQ(input->GetCurOperation()->GetType(), eOperation_Game);
    EXPECT_EQ(Count(EVENT_FIGHT_OPERATION_START), 1u);
    EXPECT_EQ(Count(EVENT_FIGHT_INPUT_OPEN), 1u);

    // One operation per type; the tools bar switches between them.
    COperationBase* extra = new COperationBase();
    // A refused operation stays with the caller, which is why the test releases it itself.
    EXPECT_FALSE(input->AddOperation(extra));
    extra->Release();
    EXPECT_FALSE(input->AddOperation(nullptr));
    input->ApplyOperation(static_cast<eOperationType>(2)); // not held: nothing changes
    EXPECT_EQ(input->GetCurOperation(), Swap());
    input->ApplyOperation(eOperation_None);
    EXPECT_FALSE(Swap()->IsWorking());
    EXPECT_EQ(input->GetCurOperation()->GetType(), eOperation_None);
    input->ApplyOperation(eOperation_Game);
    EXPECT_EQ(input->GetCurOperation(), Swap());
    // One start when the input opened and one for this return to the swap. Neither the unknown
    // type nor the switch to the empty operation raised a start.
    EXPECT_EQ(Count(EVENT_FIGHT_OPERATION_START), 2u);

    // The legal move closes the input without any call from the test, and closing goes back to the
    // empty operation.
    TapTap({2, 0}, {2, 1});
    Settle();
    EXPECT_FALSE(input->IsWorking());
    EXPECT_EQ(input->GetCurOperation()->GetType(), eOperation_None);
    EXPECT_EQ(Count(EVENT_FIGHT_INPUT_CLOSE), 1u);
}

TEST_F(SwapInputTest, ALegalSwapByTapsOrByDragUsesOneStepAndEndsTheInput)
{
    for (bool drag : {false, true})
    {
        SCOPED_TRACE(drag ? "drag" : "two taps");
        Start(Board(kOneMove));
        if (drag)
            driver.Drag(Centre(2, 1), Centre(2, 0));
        else
            TapTap({2, 1}, {2, 0});
        Settle();
        // An empty optional would mean that the input had not ended at all, so this tells a
        // missing end from an end with false.
        EXPECT_EQ(inputResult, std::optional<bool>(true));
        EXPECT_EQ(StepsUsed(), 1);
        EXPECT_EQ(Count(EVENT_FIGHT_SWAP_DONE), 1u);
        EXPECT_EQ(Played("FalseMove"), 0u);
        // The elimination that follows the move cleared the new line.
        EXPECT_EQ(board->Rows(), kAfterTheMove);
        unit->Release();
        unit = nullptr;
        board.reset();
        // The fake player outlives the unit, so its step count is put back to zero before the
        // other gesture is tried.
        player.props[IFightHost::eProp_StepsUsed] = 0;
    }
}

TEST_F(SwapInputTest, OneMoveInEventOrder)
{
    Start(Board(kOneMove));
    Tap(2, 0);
    // Dropping the events of the start and of the first tap leaves a trace that begins with the
    // touch that makes the move.
    events.Clear();
    Tap(2, 1);
    Settle();
    // The input ends before the elimination starts; SWAP_DONE comes once the move is handed on.
    std::vector<std::pair<int, unsigned int>> trace;
    for (const auto& call : events.Calls())
        trace.emplace_back(call.eventId, call.srcId);
    // The source id is kept beside the event id because a plugin's end looks the same for both
    // plugins otherwise: the first is the input's, the last the elimination's. Three 1s give three
    // eliminated events and, later, three died events, with the swap's end between the two groups.
    const std::vector<std::pair<int, unsigned int>> expected = {
        {EVENT_FIGHT_PLUGIN_END, ePlugin_Input},
        {EVENT_FIGHT_INPUT_CLOSE, 0},
        {EVENT_FIGHT_PLUGIN_LAUNCH, ePlugin_Eliminate},
        {EVENT_FIGHT_ELEMENT_ELIMINATED, 0},
        {EVENT_FIGHT_ELEMENT_ELIMINATED, 0},
        {EVENT_FIGHT_ELEMENT_ELIMINATED, 0},
        {EVENT_FIGHT_SWAP_DONE, 0},
        {EVENT_FIGHT_ELEMENT_DIED, 0},
        {EVENT_FIGHT_ELEMENT_DIED, 0},
        {EVENT_FIGHT_ELEMENT_DIED, 0},
        {EVENT_FIGHT_PLUGIN_END, ePlugin_Eliminate},
    };
    EXPECT_EQ(trace, expected);
}

// Settled, the same move ends in the frame of the touch that makes it, in the same order:
// the swap's end still comes before the deaths it causes.
TEST_F(SwapInputTest, ASettledMoveEndsInTheFrameOfItsTouchInEventOrder)
{
    Start(Board(kOneMove));
    Tap(2, 0);
    std::vector<std::pair<int, unsigned int>> stepped;
    {
        // The reference trace, taken while the move plays over frames. It must be recorded before
        // settling is switched on.
        events.Clear();
        Tap(2, 1);
        Settle();
        for (const auto& call : events.Calls())
            stepped.emplace_back(call.eventId, call.srcId);
    }
    unit->Release();
    unit = nullptr;
    board.reset();

    eng::Settle::SetOn(true);
    Start(Board(kOneMove));
    Tap(2, 0);
    events.Clear();
    // Only the touch down is sent and no frames are asked for afterwards, so whatever the trace
    // holds happened inside this call.
    driver.TouchBegan(Centre(2, 1));
    std::vector<std::pair<int, unsigned int>> settled;
    for (const auto& call : events.Calls())
        settled.emplace_back(call.eventId, call.srcId);
    // The switch is global and would carry over into later tests if it stayed on.
    eng::Settle::SetOn(false);
    EXPECT_EQ(settled, stepped);
    EXPECT_EQ(StepsUsed(), 1);
    EXPECT_EQ(board->Rows(), kAfterTheMove);
}

TEST_F(SwapInputTest, ASwapThatLinesUpNothingMovesBackAndUsesNoStep)
{
    Start(Board(kOneMove));
    // Swapping the 1 and the 3 of column 0 gives 1213 over 3145, which has no three in a row.
    TapTap({0, 0}, {0, 1});
    Frames(3);
    // Halfway the displays are on their way; the board has not changed.
    EXPECT_TRUE(Swap()->IsBusy());
    EXPECT_NE(TestBoard::At(0, 0)->GetRootNode()->GetPosition().y, Centre(0, 0).y);
    Settle();
    EXPECT_EQ(board->Rows(), kOneMove);
    for (sCoord cell : {sCoord{0, 0}, sCoord{0, 1}})
    {
        // The positions are compared exactly, so the displays must end on their cell centres and
        // not merely near them.
        const eng::Vec2 at = TestBoard::At(cell.x, cell.y)->GetRootNode()->GetPosition();
        EXPECT_EQ(at.x, Centre(cell.x, cell.y).x);
        EXPECT_EQ(at.y, Centre(cell.x, cell.y).y);
    }
    EXPECT_EQ(Played("FalseMove"), 1u);
    EXPECT_EQ(StepsUsed(), 0);
    EXPECT_TRUE(input->IsWorking());
    // A failed move is no end of the input: it keeps working, reports no result and waits for
    // another try.
    EXPECT_FALSE(inputResult.has_value());
    EXPECT_FALSE(Swap()->IsBusy());
    EXPECT_EQ(Swap()->GetSelected(), nullptr);
    EXPECT_EQ(Count(EVENT_FIGHT_SWAP_DONE), 0u);
}

TEST_F(SwapInputTest, ADragAcrossTwoCellsSwapsOnlyWithTheFirstNeighbour)
{
    Start(Board(kOneMove));
    // From (3,0) through (2,0) to (1,0): (3,0) and (2,0) line up nothing.
    driver.Drag(Centre(3, 0), Centre(1, 0), 6);
    Settle();
    // Going on to swap (2,0) with (1,0) would line up nothing either and leave the same rows, so
    // the number of FalseMove sounds is what shows that just one swap was tried.
    EXPECT_EQ(Played("FalseMove"), 1u);
    EXPECT_EQ(board->Rows(), kOneMove);
    EXPECT_EQ(StepsUsed(), 0);
}

TEST_F(SwapInputTest, TouchesAreRefusedWhileASwapMoves)
{
    Start(Board(kOneMove));
    // This swap goes back by itself, so a changed board at the end could come only from the
    // touches sent while it moves.
    TapTap({0, 0}, {0, 1});
    ASSERT_TRUE(Swap()->IsBusy());
    EXPECT_FALSE(input->onTouchBegan(TouchAt(3, 1)));
    Tap(3, 1);
    driver.Drag(Centre(2, 1), Centre(2, 0));
    Settle();
    // Neither the tap nor the drag did anything: the legal move was not made.
    EXPECT_EQ(board->Rows(), kOneMove);
    EXPECT_EQ(Swap()->GetSelected(), nullptr);
    EXPECT_EQ(StepsUsed(), 0);
}

TEST_F(SwapInputTest, TheWorkFlagAndAnIdlePluginDecideWhetherATouchCounts)
{
    Start(Board(kOneMove));
    // Two different ways of ignoring a touch: with the work flag off it is refused with false,
    // while an input that has ended returns true and does nothing.
    input->SetWork(false);
    EXPECT_FALSE(input->onTouchBegan(TouchAt(0, 0)));
    Tap(0, 0);
    EXPECT_EQ(Swap()->GetSelected(), nullptr);
    input->SetWork(true);

    TapTap({2, 0}, {2, 1});
    Settle();
    ASSERT_FALSE(input->IsWorking());
    // Idle: accepted and ignored.
    EXPECT_TRUE(input->onTouchBegan(TouchAt(0, 1)));
    EXPECT_EQ(Swap()->GetSelected(), nullptr);
}

TEST_F(SwapInputTest, AnIllegalSecondTouchOnlyMovesTheSelection)
{
    struct Case
    {
        const char* name;
        Rows buffs;
        sCoord first;
        sCoord second;
        sCoord selected; // kNoCell: nothing
    } const cases[] = {
        {"not neighbours", {}, {0, 0}, {2, 0}, {2, 0}},
        {"diagonal", {}, {0, 0}, {1, 1}, {1, 1}},
        {"the same piece again", {}, {1, 1}, {1, 1}, {1, 1}},
        {"an iced neighbour", {"....", "....", ".i.."}, {0, 0}, {1, 0}, {1, 0}},
        {"from a locked piece", {"....", "....", "l..."}, {0, 0}, {1, 0}, {1, 0}},
        {"a colour bomb against a balloon", {"....", "c...", "...."}, {0, 1}, {0, 2}, {0, 2}},
        {"a colour bomb against a box", {"....", "....", "..c."}, {2, 0}, {3, 0}, {3, 0}},
        {"an empty cell", {}, {1, 1}, {2, 1}, {1, 1}},
        {"a hole", {}, {2, 2}, {3, 2}, {2, 2}},
    };
    // The last string is row 0: the balloon is at (0,2), the hole at (3,2), the empty cell at
    // (2,1) and the box at (3,0). A touch on another piece takes over the selection, while one on
    // the empty cell or the hole leaves the first piece selected.
    const Rows pieces = {"B12#", "45.2", "234W"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(Board(pieces).Buffs(c.buffs));
        TapTap(c.first, c.second);
        Settle();
        EXPECT_EQ(board->Rows(), pieces);
        EXPECT_EQ(Played("FalseMove"), 0u);
        EXPECT_EQ(StepsUsed(), 0);
        EXPECT_FALSE(Swap()->IsBusy());
        CElement* selected = Swap()->GetSelected();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->GetCoord(), c.selected);
        // Covered pieces never show the selected look.
        const bool covered =
            selected->GetBuff(eElementBuffType_BingDong) || selected->GetBuff(eElementBuffType_SuoKuang);
        // The iced neighbour is the one case that ends on a covered piece. In the locked case the
        // selection has already moved on to the free piece at (1,0).
        EXPECT_EQ(Movement(selected), covered ? "normal" : "dianji");
        unit->Release();
        unit = nullptr;
        board.reset();
        sounds->ClearCalls();
    }
}

TEST_F(SwapInputTest, TheGuideAndTheOpponentSwapThroughTheSameEntry)
{
    Start(Board(kOneMove));
    // The call returns true as soon as the swap is accepted; the rows and the step are read after
    // it has settled.
    EXPECT_TRUE(Swap()->ExSwapElement({1, 1}, {2, 1}));
    Settle();
    // (1,1) and (2,1) line up nothing, yet a driven swap is always made.
    EXPECT_EQ(board->Rows(), (Rows{"3123", "1145"}));
    EXPECT_EQ(StepsUsed(), 1);
    EXPECT_EQ(inputResult, std::optional<bool>(true));
    // By now the input has ended, and (3,3) lies outside this board of four by two cells.
    EXPECT_FALSE(Swap()->ExSwapElement({0, 0}, {3, 3}));
}

} // namespace
