/*
 * Checks the core's stalemate test and reshuffle against the game's. Stalemate is compared with an
 * answer put together from the managers' searches, on a few fixed boards and many random ones. For
 * the reshuffle, Compare lets the core deal on a captured board with a copy of the generator, then
 * has the drop plugin deal on the real one, and matches boards, draws and events. The last test
 * runs the core alone to pin down which pieces are recoloured when the planted colour is missing.
 */
#include "../FillFixture.h"

#include "engine/base/Rand48.h"
#include "rules/CMathEliminate.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Reshuffle.h"

#include <string>
#include <vector>

namespace
{

using rules::core::CRulesEvents;
using rules::core::eRulesEvent;
using rules::core::sBoardState;

sBoardState Captured()
{
    sBoardState state;
    rules::core::CaptureBoard(rules::core::sBoardManagers::Registered(), state);
    return state;
}

// The managers' own answer: nothing clears, no special pair, no swap.
bool GameStalemate()
{
    CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
    std::vector<std::vector<CElement*>> groups;
    std::vector<sEliminateScheme> schemes;
    return CMathEliminate::GetAllEliminateList(pieces, groups) == 0 &&
           CMathEliminate::GetAllSpecilScheme(pieces, schemes) == 0 && !CMathEliminate::HasSwapScheme(pieces);
}

// A random board: few colours make lines, many make stalemates; boxes, balloons, holes and
// buffs (specials, ice, locks) here and there.
struct sRandomBoard
{
    Rows pieces;
    Rows buffs;
};

sRandomBoard RandomBoard(eng::Rand48& dice, int colours)
{
    auto roll = [&](int n) { return static_cast<int>(dice.NextLong() % n); };
    const int width = 2 + roll(8);
    const int height = 2 + roll(8);
    sRandomBoard board;
    // Eleven characters, the number passed to roll below; a change to the string needs the same
    // change there, or the closing null could be picked or a buff never drawn.
    static const char kBuffs[] = "hv+xoOciIJl";
    for (int r = 0; r < height; ++r)
    {
        std::string row, buffs;
        for (int x = 0; x < width; ++x)
        {
            // Hole, box and balloon each take one result of 24, which leaves 21 for coloured
            // pieces.
            const int kind = roll(24);
            row += kind == 0   ? '#'
                   : kind == 1 ? 'W'
                   : kind == 2 ? 'B'
                               : static_cast<char>('1' + roll(colours));
            buffs += roll(8) == 0 ? kBuffs[roll(11)] : '.';
        }
        board.pieces.push_back(row);
        board.buffs.push_back(buffs);
    }
    return board;
}

using ReshuffleRulesTest = FillTest;

TEST_F(ReshuffleRulesTest, TheStalemateIsTheManagersOnRandomBoards)
{
    // Locked pieces cannot be swapped: a line of them is the one way a board clears without a swap.
    const struct
    {
        // In the first two boards three locked 1s stand in a row and in a column, so something
        // clears although they cannot be swapped. In the third no colour occurs three times, so no
        // line is possible.
        Rows pieces, buffs;
        bool stalemate;
    } lines[] = {
        {{"1112", "3456"}, {"lll.", "...."}, false},
        {{"12", "13", "14"}, {"l.", "l.", "l."}, false},
        {{"1132", "3456"}, {"ll..", "...."}, true},
        {{"1212", "3434"}, {"llll", "llll"}, true},
    };
    for (const auto& c : lines)
    {
        TestBoard board = BoardBuilder(c.pieces).Buffs(c.buffs).Build();
        SCOPED_TRACE(testing::PrintToString(c.pieces));
        EXPECT_EQ(GameStalemate(), c.stalemate);
        EXPECT_EQ(rules::core::Stalemate(Captured()), c.stalemate);
    }
    eng::Rand48 dice(77);
    int stalemates = 0;
    for (int n = 0; n < 400; ++n)
    {
        // Six colours and four take turns, so that both answers come up; the count after the loop
        // makes sure that stalemates were not rare.
        const sRandomBoard b = RandomBoard(dice, n % 2 == 0 ? 6 : 4);
        TestBoard board = BoardBuilder(b.pieces).Buffs(b.buffs).Build();
        SCOPED_TRACE(testing::PrintToString(b.pieces) + " " + testing::PrintToString(b.buffs));
        const bool game = GameStalemate();
        EXPECT_EQ(rules::core::Stalemate(Captured()), game);
        stalemates += game ? 1 : 0;
    }
    EXPECT_GT(stalemates, 20);
}

class ReshuffleDealTest : public FillTest
{
protected:
    // The game's reshuffle and the core's on the board the game had, with a copy of the
    // generator: the same board, ids and draws; the events say where each piece went.
    void Compare(const Rows& pieces, const Rows& buffs)
    {
        SCOPED_TRACE(testing::PrintToString(pieces) + " " + testing::PrintToString(buffs));
        ASSERT_TRUE(StartDrop(Board(pieces).Buffs(buffs)));
        const sBoardState before = Captured();
        // `before` stays untouched for the checks on the events, while the core deals on `state`.
        sBoardState state = before;
        eng::Rand48 random = eng::GlobalRandom();
        CRulesEvents happened;
        const bool dealt = rules::core::Reshuffle(state, random, happened);

        drop->ExResetElem(0);
        EXPECT_EQ(random.State(), eng::GlobalRandom().State());
        const sBoardState after = Captured();
        EXPECT_TRUE(rules::core::SameBoard(after, state));
        // The core's return value has to be honest both ways: a deal must change the board, and a
        // refusal must leave the game's board exactly as it was.
        EXPECT_EQ(dealt, !rules::core::SameBoard(after, before));
        if (!dealt)
        {
            EXPECT_EQ(happened.Count(), 0);
        }
        // Counted for the tests below, which require deals and, for the fixed cases, refusals as
        // well.
        ++(dealt ? deals : refusals);

        int moved = 0;
        for (const auto& e : happened)
        {
            if (e.type != eRulesEvent::Moved)
                continue;
            ++moved;
            EXPECT_EQ(state.Piece(e.to).id, e.id);
            EXPECT_EQ(state.Piece(e.to).value, e.value);
            // `param` holds the id the piece had on its old cell, while `id` and `value` describe
            // it on its new one. Old cells must be looked up in `before`, since after the deal
            // another piece may stand there.
            EXPECT_EQ(before.Piece(e.cell).id, e.param);
        }
        if (dealt)
        {
            // The size is asserted first, as the next two lines read the events at 0 and 1.
            ASSERT_GE(happened.Count(), 2);
            EXPECT_EQ(happened[0].type, eRulesEvent::Reshuffled);
            EXPECT_EQ(happened[1].type, eRulesEvent::Planted);
            EXPECT_GE(moved, 2);
        }
        // Released and cleared so that the next Compare in the same test starts a new fight.
        unit->Release();
        unit = nullptr;
    }
    int deals = 0;
    int refusals = 0;
};

TEST_F(ReshuffleDealTest, TheCoreDealsAsTheGameDoes)
{
    const struct
    {
        Rows pieces, buffs;
    } cases[] = {
        {{"6B31", "5165", "34W2", "3424"}, {"...l", "....", ".h..", "i..."}},
        {{"3W", "24", "1W"}, {"l.", "..", ".."}},
        {{"1", "2", "3"}, {}},
        {{"123456", "234561", "345612", "456123"}, {"......", "..o...", "....c.", "l....."}},
        {{"12", "34"}, {"ll", ".."}},
        {{"1W2W", "W3W4", "5W6W"}, {}},
    };
    for (const auto& c : cases)
        Compare(c.pieces, c.buffs);
    EXPECT_GT(deals, 0);
    EXPECT_GT(refusals, 0);
}

TEST_F(ReshuffleDealTest, TheCoreDealsRandomBoardsAsTheGameDoes)
{
    eng::Rand48 dice(2027);
    for (int n = 0; n < 200 && !HasFailure(); ++n)
    {
        const sRandomBoard b = RandomBoard(dice, 6);
        Compare(b.pieces, b.buffs);
    }
    EXPECT_GT(deals, 100);
}

TEST_F(ReshuffleRulesTest, APlantedColourThePiecesLackIsMadeFromOneWithoutBuffsFirst)
{
    // Only the middle of column 0 takes a line: the locked 3 on top lends its colour, and the
    // two cells it needs get pieces the pool has in other colours.
    struct Case
    {
        // Row 0 of the map is the top, y = 2. The pieces free to be dealt are 1, 2 and 4, and the
        // expected colours follow that order: plain pieces give 1 and 2, a special on the 1 gives
        // 2 and 4, and with specials on all three the choice falls back to 1 and 2.
        const char* name;
        Rows buffs;
        std::vector<int> dealtFrom; // the old colours of the two pieces dealt for the line
    } const cases[] = {
        {"the first colour without buffs", {"l.", "..", ".."}, {1, 2}},
        {"a special is passed over", {"l.", "..", "h."}, {2, 4}},
        {"only specials: the first colour", {"l.", "vo", "h."}, {1, 2}},
    };
    // Four seeds per case show that the choice of these pieces does not depend on the draws.
    for (const Case& c : cases)
        for (int seed = 1; seed <= 4; ++seed)
        {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            TestBoard board = BoardBuilder({"3W", "24", "1W"}).Buffs(c.buffs).Build();
            const sBoardState before = Captured();
            sBoardState state = before;
            eng::Rand48 random(seed);
            CRulesEvents dealt;
            ASSERT_TRUE(rules::core::Reshuffle(state, random, dealt));
            std::vector<int> dealtFrom;
            // Only the first two moves are looked at: they are the ones dealt for the planted
            // line, and both must arrive as colour 3. The old id in `param` leads back to the
            // colour each had in `before`.
            for (const auto& e : dealt)
                if (e.type == eRulesEvent::Moved && dealtFrom.size() < 2)
                {
                    EXPECT_EQ(e.value, 3);
                    for (int i = 0; i < before.width * before.height; ++i)
                        if (before.Piece(i).id == e.param)
                            dealtFrom.push_back(before.Piece(i).value);
                }
            EXPECT_EQ(dealtFrom, c.dealtFrom);
            EXPECT_EQ(state.Piece(state.Index(0, 2)).lock, 1); // the locked piece stays
        }
}

} // namespace
