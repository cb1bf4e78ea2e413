#include "../RulesFixture.h"

#include "board/BoardServices.h"
#include "board/CElement.h"
#include "board/CEliminateElement.h"
#include "board/CMapElement.h"
#include "rules/CBuffKinds.h"
#include "rules/core/BoardCapture.h"

#include <functional>
#include <string>

namespace
{

using rules::core::FightBoard;
using rules::core::SameBoard;
using rules::core::sBoardState;

class FightBoardTest : public RulesTest
{
protected:
    static sBoardState Fresh()
    {
        sBoardState state;
        rules::core::CaptureBoard(rules::core::sBoardManagers::Registered(), state);
        return state;
    }

    static CEliminateElement* Piece(int x, int y) { return dynamic_cast<CEliminateElement*>(TestBoard::At(x, y)); }
};

TestBoard BuildMixed(BoardBuilder builder)
{
    return builder.Cells({"....", "....", "...."}).Covers({"1...", "....", "...."}).Build();
}

// A change made outside the core (a tool, a test's board, a plugin not on the core yet) is in
// the next FightBoard, whichever setter made it.
TEST_F(FightBoardTest, EveryChangeOfTheManagersIsTakenAgain)
{
    struct sCase
    {
        const char* name;
        std::function<void()> change;
        std::function<void()> prepare = [] {};
    };
    sElementDeadReasion hit;
    hit.kind = eElementDead_Match;
    const sCase cases[] = {
        {"value", [] { TestBoard::At(0, 0)->SetValue(eElementValue_Green); }},
        {"special laid", [] { TestBoard::At(1, 0)->AddBuff(eElementBuffType_Heng, 3); }},
        {"special gone", [] { TestBoard::At(2, 1)->RemoveBuff(eElementBuffType_BaoZha); }},
        {"ice layer cut",
         [hit]() mutable {
             auto* ice = static_cast<CBuff_BingDong*>(TestBoard::At(1, 1)->GetBuff(eElementBuffType_MidBingDong));
             ice->CutHp(1, &hit);
         }},
        {"lock gone", [] { TestBoard::At(0, 1)->RemoveBuff(eElementBuffType_SuoKuang); }},
        {"box hit", [hit]() mutable { TestBoard::At(3, 2)->ExCutHp(1, &hit); }},
        {"cover hit", [hit]() mutable { TestBoard::Grids()->GetNode(0, 2)->ExCutHp(1, &hit); }},
        {"hit points set", [] { TestBoard::At(3, 2)->SetHp(5); }},
        {"movable", [] { TestBoard::At(0, 0)->SetIsMove(false); }},
        {"slant", [] { TestBoard::At(0, 0)->SetSlant(!TestBoard::At(0, 0)->GetSlant()); }},
        {"changed", [] { TestBoard::At(0, 0)->SetChange(true); }},
        {"operation", [] { Piece(0, 0)->SetOperation(true); }},
        {"effect count", [] { Piece(0, 0)->SetEffectValue(3); }},
        {"moved", [] { TestBoard::At(1, 2)->MoveToCoord(2, 2); }},
        {"swapped", [] { TestBoard::Pieces()->SwapNode(TestBoard::At(0, 0), TestBoard::At(1, 0)); }},
        {"removed", [] { TestBoard::At(0, 0)->Release(); }},
        {"birth point", [] { dynamic_cast<CMapElement*>(TestBoard::Background()->GetNode(1, 2))->SetBronPoint(true); }},
        {"path turned", [] { TestBoard::Paths()->GetNode(1, 1)->SetDir({1, 0}); }},
        // The pieces' own listeners: a new move drops the operation flags, a loop's end the counts.
        {"operation start", [] { board::FireFight(EVENT_FIGHT_OPERATION_START, nullptr, 0); },
         [] { Piece(0, 0)->SetOperation(true); }},
        {"loop end", [] { board::FireFight(EVENT_FIGHT_LOOP_END, nullptr, 0); },
         [] { Piece(0, 0)->SetEffectValue(4); }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildMixed(Board({"12.W", "4563", "1231"}).Buffs({"....", "lIo.", "...."}));
        c.prepare();
        const sBoardState before = FightBoard();
        ASSERT_TRUE(SameBoard(before, Fresh()));
        c.change();
        const sBoardState after = Fresh();
        EXPECT_FALSE(SameBoard(before, after)) << "the case changes nothing the state holds";
        EXPECT_TRUE(SameBoard(FightBoard(), after));
    }
}

// A move's end sets every effect count back on the state as on the pieces; only a change
// made besides has the state taken again.
TEST_F(FightBoardTest, AMoveEndIsFollowedWithoutTakingTheStateAgain)
{
    TestBoard board = BuildMixed(Board({"12.W", "4563", "1231"}).Buffs({"....", "lIo.", "...."}));
    Piece(0, 0)->SetEffectValue(4);
    Piece(2, 1)->SetEffectValue(2);
    ASSERT_EQ(FightBoard().Piece(FightBoard().Index(0, 0)).effectCount, 4);
    const auto takes = rules::core::FightBoardTakes();

    board::FireFight(EVENT_FIGHT_LOOP_END, nullptr, 0);
    EXPECT_EQ(FightBoard().Piece(FightBoard().Index(0, 0)).effectCount, 1);
    EXPECT_TRUE(SameBoard(FightBoard(), Fresh()));
    board::FireFight(EVENT_FIGHT_LOOP_END, nullptr, 0); // nothing left to set back
    EXPECT_TRUE(SameBoard(FightBoard(), Fresh()));
    EXPECT_EQ(rules::core::FightBoardTakes(), takes);

    Piece(1, 0)->SetEffectValue(3);
    board::FireFight(EVENT_FIGHT_LOOP_END, nullptr, 0);
    TestBoard::At(1, 2)->SetValue(eElementValue_Green); // besides the reset
    EXPECT_TRUE(SameBoard(FightBoard(), Fresh()));
    EXPECT_EQ(rules::core::FightBoardTakes(), takes + 1);
}

TEST_F(FightBoardTest, ANewBoardIsTakenAgain)
{
    {
        TestBoard first = Build(Board({"123", "456"}));
        EXPECT_EQ(FightBoard().Piece(0).value, 4);
    }
    TestBoard second = Build(Board({"21", "65", "43"}));
    EXPECT_TRUE(SameBoard(FightBoard(), Fresh()));
    EXPECT_EQ(FightBoard().width, 2);
}

// The plugins decide on the state and apply it to the managers themselves; the state they left
// stands until something else changes the managers.
TEST_F(FightBoardTest, AnAppliedStateIsNotTakenAgain)
{
    TestBoard board = Build(Board({"123", "456"}));
    sBoardState& state = FightBoard();
    state.Piece(0).value = eElementValue_Purple; // as the core decided; the managers follow
    TestBoard::At(0, 0)->SetValue(eElementValue_Purple);
    state.Piece(1).slant = 7; // what only the core knows
    rules::core::MarkFightBoardApplied();
    EXPECT_EQ(&FightBoard(), &state);
    EXPECT_EQ(FightBoard().Piece(1).slant, 7);
    EXPECT_EQ(FightBoard().Piece(0).value, eElementValue_Purple);

    TestBoard::At(2, 1)->SetValue(eElementValue_Red);
    EXPECT_TRUE(SameBoard(FightBoard(), Fresh()));
    EXPECT_NE(FightBoard().Piece(1).slant, 7);
}

} // namespace
