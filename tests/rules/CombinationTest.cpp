#include "InputFixture.h"

#include "rules/CBuff.h"

#include <set>

namespace
{

// Five colours, no two alike side by side, so nothing lines up before or after a move. The
// moved piece M (4) stands at (2,3), left of the target T (5) at (3,3).
const Rows kBoard = {"3451234", "1234512", "4512345", "2345123", "5123451", "3451234", "1234512"};
constexpr sCoord kM{2, 3};
constexpr sCoord kT{3, 3};

using Cells = std::set<std::pair<int, int>>;

Rows Blank(Rows rows, const Cells& cells)
{
    for (const auto& cell : cells)
        rows[rows.size() - 1 - static_cast<size_t>(cell.second)][static_cast<size_t>(cell.first)] = '.';
    return rows;
}

// Buff rows with one buff letter per cell ('.' for none).
Rows BuffsAt(std::initializer_list<std::pair<sCoord, char>> buffs)
{
    Rows rows(kBoard.size(), std::string(kBoard[0].size(), '.'));
    for (const auto& entry : buffs)
        if (entry.second != '.')
            rows[rows.size() - 1 - static_cast<size_t>(entry.first.y)][static_cast<size_t>(entry.first.x)] =
                entry.second;
    return rows;
}

void AddLineRow(Cells& cells, int y)
{
    for (int x = 0; x < 7; ++x)
        cells.insert({x, y});
}
void AddLineColumn(Cells& cells, int x)
{
    for (int y = 0; y < 7; ++y)
        cells.insert({x, y});
}
// A bomb's square without its corners, on the board.
void AddBomb(Cells& cells, sCoord at, int radius)
{
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy)
        {
            const int x = at.x + dx;
            const int y = at.y + dy;
            if ((dx == -radius || dx == radius) && (dy == -radius || dy == radius))
                continue;
            if (x >= 0 && x < 7 && y >= 0 && y < 7)
                cells.insert({x, y});
        }
}

Cells OfColour(int value)
{
    Cells cells;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (kBoard[6 - static_cast<size_t>(y)][static_cast<size_t>(x)] == '0' + value)
                cells.insert({x, y});
    return cells;
}

class CombinationTest : public InputTest
{
protected:
    // Taps M, then T; the combination and the elimination after it play out.
    void Combine(const Rows& buffs, sCoord moved = kM, sCoord target = kT)
    {
        Start(Board(kBoard).Buffs(buffs));
        TapTap(moved, target);
        Settle();
    }

    void Reset()
    {
        unit->Release();
        unit = nullptr;
        board.reset();
        player.props[IFightHost::eProp_StepsUsed] = 0;
        sounds->ClearCalls();
    }

    // The buffs that the combination's animation handed out, as (kind, cell).
    std::vector<std::pair<int, sCoord>> BuffsGiven() const
    {
        std::vector<std::pair<int, sCoord>> given;
        for (const auto& call : CallsOf(EVENT_FIGHT_BUFF_ACTIVE))
            if (call.IntAt(1) == 1)
                given.push_back({call.IntAt(0), sCoord{call.IntAt(2), call.IntAt(3)}});
        return given;
    }

    // The move ended with one step, and every piece the combination hit was told why.
    void ExpectCombined(int kind, sCoord target)
    {
        EXPECT_EQ(inputResult, std::optional<bool>(true));
        EXPECT_EQ(StepsUsed(), 1);
        const auto combos = CallsOf(EVENT_FIGHT_COMBO_ACTIVE);
        ASSERT_EQ(combos.size(), 1u);
        EXPECT_EQ(combos[0].length, 16);
        EXPECT_EQ(combos[0].IntAt(0), kind);
        EXPECT_EQ(combos[0].IntAt(1), 0);
        EXPECT_EQ(combos[0].IntAt(2), target.x);
        EXPECT_EQ(combos[0].IntAt(3), target.y);
        int hitByCombination = 0;
        for (const auto& call : CallsOf(EVENT_FIGHT_ELEMENT_ELIMINATED))
        {
            const sElement_Dead dead = Dead(call);
            if (dead.reason.kind != eElementDead_Combination)
                continue;
            ++hitByCombination;
            EXPECT_EQ(dead.reason.param, kind);
            EXPECT_EQ(dead.reason.pointX, static_cast<float>(target.x));
            EXPECT_EQ(dead.reason.pointY, static_cast<float>(target.y));
        }
        EXPECT_GE(hitByCombination, 2); // at least the pair itself
        EXPECT_EQ(Count(EVENT_FIGHT_SWAP_DONE), 0u);
    }
};

TEST_F(CombinationTest, EachPairOfSpecialsMakesItsEffect)
{
    const Rows cross = {"345.234", "123.512", "451.345", ".......", "512.451", "345.234", "123.512"};
    const Rows threeAndThree = {"34...34", "12...12", ".......", ".......", ".......", "34...34", "12...12"};
    const Rows bigBomb = {"3.....4", ".......", ".......", ".......", ".......", ".......", "1.....2"};
    const Rows allOfT = {"34.1234", "1234.12", "4.1234.", "23..123", ".1234.1", "34.1234", "1234.12"};
    const Rows allOfM = {"3.5123.", "123.512", ".5123.5", "23..123", "5123.51", "3.5123.", "123.512"};
    // Every piece takes one hit; the one under ice in the corner only loses its ice.
    const Rows everything = {".......", ".......", ".......", ".......", ".......", ".......", "1......"};
    struct Case
    {
        const char* name;
        char moved;
        char target;
        sCoord m;
        int kind;
        Rows after;
    } const cases[] = {
        {"row + row: a row and a column through T", 'h', 'h', kM, 1, cross},
        {"row + column", 'h', 'v', kM, 1, cross},
        {"column + row, moved down onto T", 'v', 'h', {3, 4}, 1, cross},
        {"row + bomb: three rows and three columns", 'h', 'o', kM, 2, threeAndThree},
        {"bomb + column", 'o', 'v', kM, 2, threeAndThree},
        {"bomb + bomb: radius 3 around T", 'o', 'o', kM, 3, bigBomb},
        {"colour bomb + plain: every piece of T's colour", 'c', '.', kM, 7, allOfT},
        {"plain + colour bomb: every piece of M's colour", '.', 'c', kM, 7, allOfM},
        {"two colour bombs: the whole board", 'c', 'c', kM, 6, everything},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Combine(BuffsAt({{c.m, c.moved}, {kT, c.target}, {{0, 0}, 'i'}}), c.m, kT);
        ExpectCombined(c.kind, kT);
        EXPECT_EQ(board->Rows(), c.after);
        if (c.kind == 6)
        {
            EXPECT_EQ(TestBoard::At(0, 0)->GetBuff(eElementBuffType_BingDong), nullptr);
        }
        Reset();
    }
}

TEST_F(CombinationTest, AColourBombAndARowPieceTurnThatColourIntoRowsAndColumns)
{
    // T is a row piece of colour 5; another 5 is already a bomb.
    Combine(BuffsAt({{kM, 'c'}, {kT, 'h'}, {{0, 2}, 'o'}}));
    ExpectCombined(4, kT);
    const auto given = BuffsGiven();
    // Every plain 5 got a row or a column piece, drawn by chance; the bomb kept its own.
    const Cells fives = OfColour(5);
    EXPECT_EQ(given.size(), fives.size() - 2);
    Cells cleared = fives;
    cleared.insert({kM.x, kM.y});
    for (const auto& buff : given)
    {
        EXPECT_TRUE(buff.first == eElementBuffType_Heng || buff.first == eElementBuffType_Zong);
        EXPECT_EQ(fives.count({buff.second.x, buff.second.y}), 1u);
        if (buff.first == eElementBuffType_Heng)
            AddLineRow(cleared, buff.second.y);
        else
            AddLineColumn(cleared, buff.second.x);
    }
    AddLineRow(cleared, kT.y); // the partner's own row fires too
    AddBomb(cleared, {0, 2}, 2);
    EXPECT_EQ(board->Rows(), Blank(kBoard, cleared));
}

TEST_F(CombinationTest, AColourBombAndABombMakeEveryPieceOfThatColourExplode)
{
    // T is a bomb of colour 5, and only one other 5 is left, at (4, 0).
    const Rows pieces = {"3461234", "1234612", "4612346", "2345123", "6123461", "3461234", "1234512"};
    Start(Board(pieces).Buffs(BuffsAt({{kM, 'c'}, {kT, 'o'}})));
    TapTap(kM, kT);
    Settle();
    ExpectCombined(5, kT);
    const auto given = BuffsGiven();
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].first, eElementBuffType_BaoZha);
    EXPECT_EQ(given[0].second, (sCoord{4, 0}));
    // Both bombs went off: the new one at (4, 0), the partner from the cell it was swapped to.
    EXPECT_EQ(board->Rows(),
              (Rows{"3461234", "1...612", ".....46", ".....23", "......1", "3......", "12....."}));
}

TEST_F(CombinationTest, AColourBombOpensLocksAndLeavesIcedPiecesAlone)
{
    Combine(BuffsAt({{kM, 'c'}, {{0, 2}, 'l'}, {{5, 2}, 'i'}}));
    ExpectCombined(7, kT);
    EXPECT_EQ(board->Rows(),
              (Rows{"34.1234", "1234.12", "4.1234.", "23..123", "5123451", "34.1234", "1234.12"}));
    EXPECT_EQ(TestBoard::At(0, 2)->GetBuff(eElementBuffType_SuoKuang), nullptr);
    EXPECT_TRUE(TestBoard::At(0, 2)->ElementIsMove());
    EXPECT_NE(TestBoard::At(5, 2)->GetBuff(eElementBuffType_BingDong), nullptr);
}

TEST_F(CombinationTest, HintsAndTouchesWaitWhileACombinationPlays)
{
    Start(Board(kBoard).Buffs(BuffsAt({{kM, 'c'}})));
    TapTap(kM, kT);
    Frames(8); // the pair has met; the trails fly
    ASSERT_EQ(Count(EVENT_FIGHT_COMBO_ACTIVE), 1u);
    EXPECT_TRUE(Swap()->IsBusy());
    EXPECT_TRUE(input->IsTipsSuppressed());
    EXPECT_NE(Swap()->GetEffect(), nullptr);
    EXPECT_FALSE(inputResult.has_value());
    // The pair exchanged cells as soon as they met, before the elimination.
    EXPECT_NE(TestBoard::At(kT.x, kT.y)->GetBuff(eElementBuffType_SpeiclDanSe), nullptr);
    Tap(0, 0);
    EXPECT_EQ(Swap()->GetSelected()->GetCoord(), kT);
    Settle();
    EXPECT_FALSE(input->IsTipsSuppressed());
    EXPECT_EQ(inputResult, std::optional<bool>(true));
    EXPECT_EQ(StepsUsed(), 1);
}

TEST_F(CombinationTest, PairsThatMakeNothingSwapWithoutAStepAndSpendBothSpecials)
{
    struct Case
    {
        const char* name;
        char moved;
        char target;
    } const cases[] = {
        {"cross + row", '+', 'h'},
        {"colour bomb + cross", 'c', '+'},
        {"big bomb + bomb", 'O', 'o'},
        {"row + big bomb", 'h', 'O'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Combine(BuffsAt({{kM, c.moved}, {kT, c.target}}));
        EXPECT_EQ(Count(EVENT_FIGHT_COMBO_ACTIVE), 0u);
        EXPECT_EQ(StepsUsed(), 0);
        EXPECT_TRUE(input->IsWorking());
        EXPECT_FALSE(Swap()->IsBusy());
        // Exchanged, and the moved piece is still selected on its new cell.
        Rows swapped = kBoard;
        std::swap(swapped[3][2], swapped[3][3]);
        EXPECT_EQ(board->Rows(), swapped);
        ASSERT_NE(Swap()->GetSelected(), nullptr);
        EXPECT_EQ(Swap()->GetSelected()->GetCoord(), kT);
        for (CElement* piece : {TestBoard::At(kT.x, kT.y), TestBoard::At(kM.x, kM.y)})
        {
            CBuff* special = nullptr;
            for (int kind = 7; kind >= 1 && !special; --kind)
                special = piece->GetBuff(kind);
            ASSERT_NE(special, nullptr);
            EXPECT_TRUE(special->IsUsed());
            if (special->GetArt())
            {
                EXPECT_FALSE(special->GetArt()->IsVisible());
            }
        }
        Reset();
    }
}

TEST_F(CombinationTest, ASpecialWithAPlainPieceSwapsByThePlainRules)
{
    for (char moved : {'h', '.'})
    {
        SCOPED_TRACE(moved);
        Combine(BuffsAt({{kM, moved}, {kT, moved == 'h' ? '.' : 'o'}}));
        EXPECT_EQ(Count(EVENT_FIGHT_COMBO_ACTIVE), 0u);
        EXPECT_EQ(Played("FalseMove"), 1u);
        EXPECT_EQ(board->Rows(), kBoard);
        EXPECT_EQ(StepsUsed(), 0);
        Reset();
    }
}

} // namespace
