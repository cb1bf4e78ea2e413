#include "CoreInputFixture.h"

#include "engine/base/Rand48.h"
#include "rules/core/SwapRules.h"

#include <vector>

namespace
{

using namespace rules::core;

// Five colours, nothing lines up before or after a swap (the board of the combination tests).
// M at (2,3) is moved onto T at (3,3).
const Rows kBoard = {"3451234", "1234512", "4512345", "2345123", "5123451", "3451234", "1234512"};
constexpr sCoord kM{2, 3};
constexpr sCoord kT{3, 3};

Rows BuffsAt(std::initializer_list<std::pair<sCoord, char>> buffs, const Rows& like = kBoard)
{
    Rows rows(like.size(), std::string(like[0].size(), '.'));
    for (const auto& entry : buffs)
        rows[rows.size() - 1 - static_cast<size_t>(entry.first.y)][static_cast<size_t>(entry.first.x)] =
            entry.second;
    return rows;
}

class SwapRulesTest : public CoreInputTest
{
protected:
    // The two taps through the game, until the swap and its looks are over.
    void PlayInGame(sCoord from, sCoord to)
    {
        TapTap(from, to);
        for (int i = 0; i < 240; ++i)
        {
            Frames(1);
            if (!Swap()->IsBusy())
                break;
        }
    }

    // Plays the swap on a copy of the board and its generator, then in the game, and compares.
    // Returns the combination the core made (-1: no exchange at all).
    int PlayBoth(const BoardBuilder& builder, sCoord from, sCoord to)
    {
        StartAlone(builder);
        sBoardState core;
        EXPECT_TRUE(CaptureBoard(sBoardManagers::Registered(), core));
        const sBoardState before = core;
        events.Clear();
        eng::Rand48 random = eng::GlobalRandom();
        CRulesEvents coreEvents;
        int made = 0;
        decision = PlaySwap(core, core.Index(from), core.Index(to), random, coreEvents, &made);
        EXPECT_FALSE(coreEvents.Overflowed());

        PlayInGame(from, to);
        sBoardState game;
        EXPECT_TRUE(CaptureBoard(sBoardManagers::Registered(), game));
        ExpectSameBoard(game, core);
        EXPECT_EQ(random.State(), eng::GlobalRandom().State());
        ExpectSameFightEvents(before, coreEvents);
        // A step is used by a legal swap and a combination that makes something.
        const bool legal = made > 0 || decision == eSwapDecision::Legal;
        EXPECT_EQ(StepsUsed(), legal ? 1 : 0);
        Stop();
        return decision == eSwapDecision::Refused ? -1 : made;
    }

    eSwapDecision decision = eSwapDecision::Refused; // of the last PlayBoth

    // The fight events the game fired say what the core's events say: the combination
    // announced with its kind and cell, and every cover or box hit with what it has left.
    void ExpectSameFightEvents(const sBoardState& before, const CRulesEvents& coreEvents)
    {
        std::vector<std::vector<int>> said;
        for (const sRulesEvent& e : coreEvents)
        {
            const sCoord cell = before.Coord(e.cell);
            const bool box = before.Piece(e.cell).value == eElementValue_WoodenBox;
            if (e.type == eRulesEvent::Combined)
                said.push_back({EVENT_FIGHT_COMBO_ACTIVE, e.kind, 0, cell.x, cell.y});
            else if (e.type == eRulesEvent::IceHit || e.type == eRulesEvent::LockOpened ||
                     (e.type == eRulesEvent::Hit && box))
                said.push_back({EVENT_FIGHT_HP_CUT, e.value, cell.x, cell.y, e.reason.kind, e.reason.param});
        }
        std::vector<std::vector<int>> fired;
        for (const auto& call : events.Calls())
            if (call.eventId == EVENT_FIGHT_COMBO_ACTIVE)
                fired.push_back({call.eventId, call.IntAt(0), call.IntAt(1), call.IntAt(2), call.IntAt(3)});
            else if (call.eventId == EVENT_FIGHT_HP_CUT)
                fired.push_back({call.eventId, call.IntAt(0), call.IntAt(1), call.IntAt(2), call.IntAt(3), call.IntAt(4)});
        EXPECT_EQ(fired, said);
    }
};

TEST_F(SwapRulesTest, EveryPairOfSpecialsPlaysAsTheGamePlaysIt)
{
    // Locked and iced pieces of M's (4) and T's (5) colours, a balloon and a box, so the
    // colour bomb's combinations meet every kind of piece.
    Rows pieces = kBoard;
    pieces[0][0] = 'B';
    pieces[6][6] = 'W';
    const std::initializer_list<std::pair<sCoord, char>> around = {
        {{3, 5}, 'l'}, {{0, 4}, 'i'}, {{4, 5}, 'l'}, {{1, 4}, 'I'}, {{4, 2}, 'J'}, {{6, 4}, 'l'}};
    struct Case
    {
        const char* name;
        char moved;
        char target;
        int combination;
    } const cases[] = {
        {"row + row", 'h', 'h', eCombination_Cross},
        {"row + column", 'h', 'v', eCombination_Cross},
        {"column + row", 'v', 'h', eCombination_Cross},
        {"row + bomb", 'h', 'o', eCombination_ThreeAndThree},
        {"bomb + column", 'o', 'v', eCombination_ThreeAndThree},
        {"bomb + bomb", 'o', 'o', eCombination_BigBomb},
        {"colour bomb + row", 'c', 'h', eCombination_ColourRowColumn},
        {"column + colour bomb", 'v', 'c', eCombination_ColourRowColumn},
        {"colour bomb + bomb", 'c', 'o', eCombination_ColourBomb},
        {"bomb + colour bomb", 'o', 'c', eCombination_ColourBomb},
        {"two colour bombs", 'c', 'c', eCombination_AllBoard},
        {"colour bomb + plain", 'c', '.', eCombination_ColourPlain},
        {"plain + colour bomb", '.', 'c', eCombination_ColourPlain},
        // Pairs that make nothing: both specials spent, the pieces trade places, no step.
        {"cross + row", '+', 'h', eCombination_None},
        {"big bomb + row", 'O', 'h', eCombination_None},
        {"big bomb + colour bomb", 'O', 'c', eCombination_None},
        {"colour bomb + cross", 'c', '+', eCombination_None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rows buffs = BuffsAt(around);
        buffs[6 - kM.y][kM.x] = c.moved;
        buffs[6 - kT.y][kT.x] = c.target;
        EXPECT_EQ(PlayBoth(Board(pieces).Buffs(buffs), kM, kT), c.combination);
    }
}

TEST_F(SwapRulesTest, PairsThatMayNotSwapLeaveTheBoardAsItWas)
{
    Rows pieces = kBoard;
    pieces[6 - kT.y][kT.x] = 'B';
    struct Case
    {
        const char* name;
        Rows pieces;
        char moved;
        char target;
        sCoord to;
    } const cases[] = {
        {"locked target", kBoard, 'c', 'l', kT},
        {"iced mover", kBoard, 'i', 'h', kT},
        {"colour bomb onto a balloon", pieces, 'c', '.', kT},
        {"not neighbours", kBoard, 'c', 'h', {4, 3}},
        {"diagonal", kBoard, 'h', 'h', {3, 4}},
        {"three rows and columns pin their piece", kBoard, 'x', 'o', kT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rows buffs = BuffsAt({});
        buffs[6 - kM.y][kM.x] = c.moved;
        buffs[6 - c.to.y][c.to.x] = c.target;
        EXPECT_EQ(PlayBoth(Board(c.pieces).Buffs(buffs), kM, c.to), -1);
    }
}

TEST_F(SwapRulesTest, ASwapThatLinesUpExchangesAndMarksBothPiecesAndOneThatDoesNotGoesBack)
{
    // (2,0) and (2,1) swapped line up the three 1s of the bottom row; a balloon trades too.
    EXPECT_EQ(PlayBoth(Board({"3213", "1145"}), {2, 0}, {2, 1}), 0);
    EXPECT_EQ(PlayBoth(Board({"3B13", "1145"}), {1, 1}, {2, 1}), 0);
    EXPECT_EQ(PlayBoth(Board({"1B13", "2145"}), {1, 1}, {1, 0}), 0);
    EXPECT_EQ(PlayBoth(Board(kBoard).Buffs(BuffsAt({{kM, 'h'}})), kM, kT), 0);

    sBoardState state;
    state.width = 2;
    state.height = 1;
    state.Piece(0).id = 1;
    state.Piece(0).value = 1;
    state.Piece(0).cls = eElementClass_Eliminate;
    state.Piece(1) = state.Piece(0);
    state.Piece(1).id = 2;
    state.Cell(0).exists = state.Cell(1).exists = 1;
    CRulesEvents log;
    RefuseSwap(state, 0, 1, log);
    ExchangeSwap(state, 0, 1, log);
    ASSERT_EQ(log.Count(), 2);
    EXPECT_EQ(log[0].type, eRulesEvent::SwappedBack);
    EXPECT_EQ(log[1].type, eRulesEvent::Swapped);
    EXPECT_EQ(state.Piece(0).id, 2);
    EXPECT_EQ(state.Piece(0).operation, 1);
    ForgetOperation(state);
    EXPECT_EQ(state.Piece(0).operation + state.Piece(1).operation, 0);
}

// Random boards of five colours with specials, ice, locks, balloons and boxes, a random pair of
// neighbours swapped on each: combinations, swaps that line up, swaps back and refusals.
TEST_F(SwapRulesTest, RandomSwapsPlayAsTheGamePlaysThem)
{
    const char kPair[] = "hvoc..hvoc+xOl";
    eng::Rand48 boards(2027);
    int decisions[4] = {};
    int kinds[8] = {};
    for (int round = 0; round < 600; ++round)
    {
        Rows pieces;
        Rows buffs;
        RandomBoard(boards, pieces, buffs);
        const sCoord from{static_cast<int>(boards.NextLong() % 6), static_cast<int>(boards.NextLong() % 6)};
        const bool up = boards.NextLong() % 2 == 0;
        const sCoord to = up ? sCoord{from.x, from.y + 1} : sCoord{from.x + 1, from.y};
        for (sCoord c : {from, to})
            if (pieces[6 - c.y][c.x] >= '1' && pieces[6 - c.y][c.x] <= '6')
                buffs[6 - c.y][c.x] = kPair[boards.NextLong() % (sizeof kPair - 1)];
        SCOPED_TRACE("round " + std::to_string(round));
        const int made = PlayBoth(Board(pieces).Buffs(buffs), from, to);
        ++decisions[static_cast<int>(decision)];
        if (made >= 0)
            ++kinds[made];
    }
    for (int d = 0; d < 4; ++d)
        EXPECT_GT(decisions[d], 0) << "decision " << d << " never came up";
    for (int kind = eCombination_None; kind <= eCombination_ColourPlain; ++kind)
        EXPECT_GT(kinds[kind], 0) << "combination " << kind << " never came up";
}

} // namespace
