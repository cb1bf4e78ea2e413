/*
 * Puts the same questions to the core's matching and to CMathEliminate, and expects equal answers
 * in equal order. A board built for a test is held by the managers; ExpectSameAnswers captures it
 * into a plain state, asks both sides about groups, lines, floods, swaps and special pairs, and
 * turns every element into a cell index before comparing. The first two tests feed it hand-made
 * and random boards. The last two ask the core alone, on altered states and bare pieces that show
 * which fields may decide a match.
 */
#include "rules/RulesFixture.h"

#include "board/CElement.h"
#include "rules/CMathEliminate.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Matching.h"

#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace rules::core;

// Every answer of the core on the captured board against CMathEliminate on the managers.
// Elements are compared by the cell they stand on.
class MatchingTest : public RulesTest
{
protected:
    sBoardState Capture()
    {
        sBoardState state;
        EXPECT_TRUE(CaptureBoard(sBoardManagers::Registered(), state));
        return state;
    }

    // Pointers from the managers and indices from the core meet here: each element becomes the
    // index of the cell it stands on. The order is kept, so the comparisons are about sequence as
    // well as content.
    static std::vector<int> CellsOf(const sBoardState& state, const std::vector<CElement*>& list)
    {
        std::vector<int> out;
        for (CElement* e : list)
            out.push_back(state.Index(e->GetCoord()));
        return out;
    }
    static std::vector<int> CellsOf(const int16_t* begin, int count)
    {
        return std::vector<int>(begin, begin + count);
    }
    static std::vector<int> CellsOf(const sLine& line) { return CellsOf(line.cells, line.count); }

    // Compares everything for the board the managers hold now; `name` tells the board. Counts
    // what was found, so a table of boards can show it tried something.
    void ExpectSameAnswers(const std::string& name)
    {
        const sBoardState state = Capture();
        CElementMgr* mgr = TestBoard::Pieces();

        std::vector<std::vector<CElement*>> groups;
        sGroups coreGroups;
        // The counts are asserted first because the loop below uses the core's count to index the
        // managers' groups; with unequal counts it could run past their end.
        ASSERT_EQ(FindGroups(state, coreGroups), CMathEliminate::GetAllEliminateList(mgr, groups)) << name;
        for (int g = 0; g < coreGroups.count; ++g)
            EXPECT_EQ(CellsOf(coreGroups.Begin(g), coreGroups.Size(g)), CellsOf(state, groups[g])) << name;
        // A board with a Fuben piece takes the general way; one that matches nothing (in place of
        // a balloon or a box, which match nothing either) leaves the groups as they were.
        for (int cell = 0; cell < state.width * state.height; ++cell)
        {
            const sStatePiece& p = state.Piece(cell);
            if (p.value != eElementValue_Balloon && p.value != eElementValue_WoodenBox)
                continue;
            // The change is made on a copy, so the checks further down still see the captured
            // board. The general way must then give the very groups the managers gave for the
            // unchanged board. One replaced piece is enough, hence the break below.
            sBoardState withFuben = state;
            withFuben.Piece(cell).cls = eElementClass_Fuben;
            withFuben.Piece(cell).value = 99;
            sGroups general;
            ASSERT_EQ(FindGroups(withFuben, general), coreGroups.count) << name << " with a Fuben piece";
            for (int g = 0; g < general.count; ++g)
                EXPECT_EQ(CellsOf(general.Begin(g), general.Size(g)), CellsOf(state, groups[g])) << name;
            break;
        }

        std::vector<CElement*> list;
        for (int cell = 0; cell < state.width * state.height; ++cell)
        {
            const sCoord c = state.Coord(cell);
            CElement* e = mgr->GetNode(c);
            sLine line;
            LineAt(state, cell, line);
            CMathEliminate::GetCoordEliminate(mgr, e, list);
            EXPECT_EQ(CellsOf(line), CellsOf(state, list))
                << name << " line at " << c.x << "," << c.y;
            // Here `list` still holds the managers' line for this cell; the flood check below
            // clears and refills it, so this line must come before it.
            EXPECT_EQ(InLine(state, cell), list.size() >= 3) << name;

            list.clear();
            std::map<CElement*, bool> visited;
            // Without an element there is nothing to start from, so the list stays empty and the
            // core's flood from that cell must be empty too.
            if (e)
                CMathEliminate::FileCloseToNode(mgr, e, e, list, visited);
            sCellList flood;
            FloodFrom(state, cell, flood);
            EXPECT_EQ(CellsOf(flood.cells, flood.count), CellsOf(state, list)) << name << " flood";

            // Every neighbour pair, movable or not, through the single-swap question.
            for (const sCoord& d : {sCoord{0, 1}, sCoord{1, 0}})
            {
                // Looking only towards higher x and higher y meets each neighbour pair once. On a
                // board of one row, \"111\", that leaves two pairs: cells 0 and 1, then cells 1
                // and 2.
                const sCoord o{c.x + d.x, c.y + d.y};
                if (!state.Inside(o))
                    continue;
                sEliminateScheme scheme{mgr->GetNode(o), e, {}, {}};
                sSwapScheme core;
                core.first = static_cast<int16_t>(state.Index(o));
                core.second = static_cast<int16_t>(cell);
                EXPECT_EQ(SwapEffect(state, core), CMathEliminate::GetSwapSchemeEffect(mgr, scheme)) << name;
                EXPECT_EQ(CellsOf(core.firstLine), CellsOf(state, scheme.firstList)) << name;
                EXPECT_EQ(CellsOf(core.secondLine), CellsOf(state, scheme.secondList)) << name;
            }
        }

        std::vector<sEliminateScheme> schemes;
        sSwapSchemes swaps;
        // Swaps are compared index by index, so the core must search the board in the managers'
        // order, not just find the same set.
        ASSERT_EQ(FindSwaps(state, swaps), CMathEliminate::GetAllSwapScheme(mgr, schemes)) << name;
        for (int i = 0; i < swaps.count; ++i)
        {
            const sSwapScheme& s = swaps.schemes[i];
            EXPECT_EQ(s.first, state.Index(schemes[i].first->GetCoord())) << name;
            EXPECT_EQ(s.second, state.Index(schemes[i].second->GetCoord())) << name;
            EXPECT_EQ(CellsOf(s.firstLine), CellsOf(state, schemes[i].firstList)) << name;
            EXPECT_EQ(CellsOf(s.secondLine), CellsOf(state, schemes[i].secondList)) << name;
        }
        // The pairs alone: the same swaps in the same order.
        sSwapSchemes pairsOnly;
        ASSERT_EQ(FindSwapPairs(state, pairsOnly), swaps.count) << name;
        for (int i = 0; i < swaps.count; ++i)
            EXPECT_EQ(std::make_pair(pairsOnly.schemes[i].first, pairsOnly.schemes[i].second),
                      std::make_pair(swaps.schemes[i].first, swaps.schemes[i].second))
                << name;
        // FirstSwap is asked both without and with an output. When there is a swap, the one
        // written must be the head of the full list, which callers that want only one swap can
        // then rely on.
        EXPECT_EQ(FirstSwap(state), swaps.count > 0) << name;
        sSwapScheme first;
        ASSERT_EQ(FirstSwap(state, &first), CMathEliminate::HasSwapScheme(mgr)) << name;
        if (swaps.count > 0)
        {
            EXPECT_EQ(std::make_pair(first.first, first.second),
                      std::make_pair(swaps.schemes[0].first, swaps.schemes[0].second))
                << name;
        }

        sSpecialPairs pairs;
        // `schemes` is used again here: from this call on it holds the special pairs, and the swap
        // results in it are no longer needed.
        ASSERT_EQ(FindSpecialPairs(state, pairs), CMathEliminate::GetAllSpecilScheme(mgr, schemes)) << name;
        EXPECT_FALSE(pairs.overflowed);
        for (int i = 0; i < pairs.count; ++i)
        {
            EXPECT_EQ(pairs.pairs[i].first, state.Index(schemes[i].first->GetCoord())) << name;
            EXPECT_EQ(pairs.pairs[i].second, state.Index(schemes[i].second->GetCoord())) << name;
        }
        // Reached only when no ASSERT above has returned early, so a board whose counts differ
        // adds nothing to the totals.
        found.groups += coreGroups.count;
        found.swaps += swaps.count;
        found.pairs += pairs.count;
    }

    // Totals over all boards of one test. GoogleTest makes a new fixture object for each test, so
    // they start from zero every time.
    struct
    {
        int groups = 0;
        int swaps = 0;
        int pairs = 0;
    } found;
};

TEST_F(MatchingTest, HandMadeBoardsAnswerAsTheManagers)
{
    // The two maps of a case line up character by character; an empty `buffs` leaves the pieces
    // plain. In \"asymmetric swap lines\", exchanging the second pieces of the first two rows
    // turns 1211 and 2122 into 1111 and 2222, so both swapped pieces end in a line and both line
    // lists of the swap are put to the test.
    struct Case
    {
        const char* name;
        Rows pieces;
        Rows buffs;
    } const cases[] = {
        {"plain row", {"111"}, {}},
        {"every buff in a row", {"111111", "11111."}, {"hv+xoO", "ciIJl."}},
        {"lock frames match", {"111", "222"}, {".l.", "l.l"}},
        {"balloons, boxes, holes", {"1B11", "w1W1", "#111", "1.1."}, {}},
        {"L, T and cross", {"1..2.2", "1..222", "111.2."}, {}},
        {"side pieces left out", {"1.1", "111", "1.1"}, {}},
        {"asymmetric swap lines", {"1211", "2122", "1211"}, {}},
        {"swap of two equal colours", {"11", "11", "22"}, {}},
        {"pinned pieces", {"1123", "2415"}, {"....", "..l."}},
        {"stalemate", {"123", "456", "123"}, {}},
        {"colour bomb neighbours", {"1B2", "3w4", "5#6"}, {"...", "c..", "..."}},
        {"two specials, a locked partner", {"123", "456"}, {"ho.", "vl."}},
        {"locked and iced specials", {"1234", "5612"}, {"hvco", "lI.x"}},
    };
    for (const Case& c : cases)
    {
        TestBoard board = Build(Board(c.pieces).Buffs(c.buffs));
        ExpectSameAnswers(c.name);
    }
}

TEST_F(MatchingTest, RandomBoardsAnswerAsTheManagers)
{
    // A fixed seed and plain remainders give the same boards on every run and every standard
    // library, so the round number in a failure message is enough to find the board again.
    std::mt19937 random(20270101);
    const std::string pieceChars = "1111222233334456BBwW.#";
    const std::string buffChars = "hv+xoOciIJl";
    for (int round = 0; round < 300; ++round)
    {
        const int width = 3 + static_cast<int>(random() % 7);
        const int height = 3 + static_cast<int>(random() % 7);
        // A few colours, so lines and groups are common.
        const int colours = 2 + static_cast<int>(random() % 3);
        Rows pieces(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
        Rows buffs = pieces;
        for (auto& row : pieces)
            for (char& ch : row)
            {
                // Of the 22 characters 16 are digits, and a digit is drawn again evenly from 1 to
                // `colours`. The string therefore sets only how often a coloured piece comes up
                // against the other kinds; the digits in it do not weight the colours.
                ch = pieceChars[random() % pieceChars.size()];
                if (ch >= '1' && ch <= '6')
                    ch = static_cast<char>('1' + random() % colours);
            }
        for (auto& row : buffs)
            for (char& ch : row)
                if (random() % 6 == 0)
                    ch = buffChars[random() % buffChars.size()];
        // Buffs are drawn for every position, including those where the piece map has a hole or
        // nothing, so such combinations are compared too.
        TestBoard board = BoardBuilder(pieces).Buffs(buffs).Build();
        ExpectSameAnswers("random board " + std::to_string(round));
        if (HasFailure())
            return;
    }
    // Equal answers would prove little on boards where nothing matches; these floors make sure
    // that the rounds met enough groups, swaps and pairs.
    EXPECT_GT(found.groups, 300);
    EXPECT_GT(found.swaps, 300);
    EXPECT_GT(found.pairs, 100);
}

// What a cell without a piece still carries (a value, ice, a class, a move flag left behind)
// changes no answer: only pieces match.
TEST_F(MatchingTest, EmptyCellsMatchNothingWhateverTheyCarry)
{
    const Rows boards[] = {{"1.11", "2.22", "1.13"}, {"12.21", "21.12", "1.1.1"}, {"..1", "1.1", "..1"}};
    for (const Rows& rows : boards)
    {
        TestBoard board = Build(Board(rows));
        const sBoardState clean = Capture();
        sBoardState dirty = clean;
        int emptied = 0;
        for (int cell = 0; cell < dirty.width * dirty.height; ++cell)
        {
            sStatePiece& p = dirty.Piece(cell);
            if (p.Present())
                continue;
            // Value 1 is a colour the boards use: if the gap in 1.11 counted as a piece, the row
            // would read as a line of four. The remainders mix the other leftovers: cell 0 gets
            // ice and the Fuben class, cell 2 only ice, cell 3 only the Fuben class and cell 1
            // neither.
            p.value = 1;
            p.movable = 1;
            p.iceKind = static_cast<uint8_t>(cell % 2 == 0 ? eElementBuffType_BingDong : 0);
            p.cls = static_cast<uint8_t>(cell % 3 == 0 ? eElementClass_Fuben : eElementClass_Eliminate);
            ++emptied;
        }
        // A board without an empty cell would leave both states equal and the checks below without
        // meaning.
        ASSERT_GT(emptied, 0);
        SCOPED_TRACE(testing::PrintToString(rows));
        sGroups a, b;
        ASSERT_EQ(FindGroups(dirty, b), FindGroups(clean, a));
        // start[count] is the end of the last group, so this compares the cells of all groups as
        // one list.
        EXPECT_EQ(CellsOf(b.cells, b.start[b.count]), CellsOf(a.cells, a.start[a.count]));
        sSwapSchemes swapsA, swapsB;
        ASSERT_EQ(FindSwapPairs(dirty, swapsB), FindSwapPairs(clean, swapsA));
        for (int i = 0; i < swapsA.count; ++i)
            EXPECT_EQ(std::make_pair(swapsB.schemes[i].first, swapsB.schemes[i].second),
                      std::make_pair(swapsA.schemes[i].first, swapsA.schemes[i].second));
        EXPECT_EQ(FirstSwap(dirty), FirstSwap(clean));
    }
}

// A Fuben piece matches by value alone, so its fill takes an iced neighbour the neighbour's
// own fill refuses.
TEST_F(MatchingTest, FubenPiecesMatchByValueAlone)
{
    sStatePiece fuben;
    fuben.id = 1;
    fuben.value = 2;
    fuben.cls = eElementClass_Fuben;
    // Copied from the Fuben piece to keep value 2: with equal colours, only the class and the ice
    // can make the two directions differ. The order of the arguments matters, as the first piece
    // is the one that seeks a match.
    sStatePiece iced = fuben;
    iced.id = 2;
    iced.cls = eElementClass_Eliminate;
    iced.iceKind = eElementBuffType_BingDong;
    iced.ice = 1;
    EXPECT_TRUE(Matches(fuben, iced));
    EXPECT_FALSE(Matches(iced, fuben));
    // A default piece has no id and stands for an empty cell; even matching by value alone must
    // not accept it.
    sStatePiece none;
    EXPECT_FALSE(Matches(fuben, none));
}

} // namespace
