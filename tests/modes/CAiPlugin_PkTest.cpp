/*
 * Checks which swap the PK opponent chooses and how the stake sets its skill. Small hand-made
 * boards pin down one preference at a time: two specials, a line of four, the camps of the cells,
 * then a random pick. The last test lays random boards and compares the opponent with sReference,
 * which makes the same choice from the scans over the element managers. Both draw from the global
 * random generator, so it is seeded alike before each of them and its state compared afterwards.
 */
#include "rules/RulesFixture.h"

#include "board/CBoardLoader.h"
#include "board/CMapElement.h"
#include "engine/base/Rand48.h"
#include "modes/CAiPlugin_Pk.h"
#include "rules/CMathEliminate.h"
#include "rules/CMathUtil.h"
#include "player/PlayerTypes.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace
{

using Pair = std::set<std::pair<int, int>>;

class AiPluginPkTest : public RulesTest
{
protected:
    void TearDown() override
    {
        // Null in a test that never calls BuildPk. The plugin goes before the base fixture takes
        // down the board it was built for.
        if (ai)
            ai->Release();
        RulesTest::TearDown();
    }

    // The board with PK cells of camp 0 under it, and an opponent of full skill.
    TestBoard BuildPk(const BoardBuilder& builder)
    {
        TestBoard board = Build(builder);
        board.Background()->Create(board.Area());
        CBoardLoader::LoadBackground(builder.FightData(), board.Background(), true);
        // The old pointer is overwritten, so a test that builds several boards must release the
        // plugin and clear ai after each one.
        ai = new CAiPlugin_Pk();
        ai->SetSkill(100);
        return board;
    }
    static void SetCamps(int fromX, int toX, int camp)
    {
        // Only the bottom row, y 0, is marked, with both ends included.
        for (int x = fromX; x <= toX; ++x)
            static_cast<CColorMapElement*>(TestBoard::Background()->GetNode(x, 0))->SetCamp(camp);
    }
    Pair Choose()
    {
        // Starting at (-1, -1) shows that ChooseSwap filled in both cells. The set makes their
        // order irrelevant, and two equal cells shrink to one entry.
        sCoord a{-1, -1}, b{-1, -1};
        ai->ChooseSwap(a, b);
        return {{a.x, a.y}, {b.x, b.y}};
    }

    CAiPlugin_Pk* ai = nullptr;
};

// Forty plugins are made for each stake so that both skills of a pair turn up. Stake 7 has no
// skill of its own, so the 42 set before Init must survive it.
TEST_F(AiPluginPkTest, SkillFollowsTheStake)
{
    const struct
    {
        int stake;
        std::set<int> skills;
    } cases[] = {{0, {30, 50}}, {1, {50, 70}}, {2, {70, 100}}, {3, {100}}, {7, {42}}};
    for (const auto& c : cases)
    {
        std::set<int> seen;
        for (int i = 0; i < 40; ++i)
        {
            CAiPlugin_Pk* plugin = new CAiPlugin_Pk();
            plugin->SetSkill(42);
            host.props[PROP_PK_STAKE] = c.stake;
            EXPECT_TRUE(plugin->Init(nullptr, 0));
            seen.insert(plugin->GetSkill());
            plugin->Release();
        }
        EXPECT_EQ(seen, c.skills) << "stake " << c.stake;
    }
}

// The last string is the bottom row, so h and v sit at (0, 1) and (1, 1). Swapping (2, 0) with (3,
// 0) would line up three ones, yet the two specials are preferred.
TEST_F(AiPluginPkTest, FullSkillSwapsTwoSpecialsFirst)
{
    TestBoard board = BuildPk(BoardBuilder({"3434", "1121"}).Buffs({"hv..", "...."}));
    EXPECT_EQ(Choose(), (Pair{{0, 1}, {1, 1}}));
}

TEST_F(AiPluginPkTest, FullSkillPrefersALineOfFourOverCapturedCells)
{
    // Every cell is the player's, yet the swap that lines up four ones comes first.
    TestBoard board = BuildPk(BoardBuilder({"3434", "4314", "1121"}));
    SetCamps(0, 3, eCampType_Player);
    EXPECT_EQ(Choose(), (Pair{{2, 0}, {2, 1}}));
}

// A piece on a player cell counts 2, on a neutral one 1, on an enemy one 0. With three pieces a
// side, the first case is 3 on the left against 6 on the right; the others are ties, 3 to 3 and 0
// to 0.
TEST_F(AiPluginPkTest, MaxEffectScoresPlayerCellsAboveNeutralOnesAndKeepsTheEarliest)
{
    // Two swaps: the ones on the left (pieces at x 0, 1, 3), the twos on the right (x 4, 5, 7).
    const struct
    {
        const char* name;
        int leftCamp, rightCamp;
        Pair expected;
    } cases[] = {
        {"player cells win", eCampType_None, eCampType_Player, {{6, 0}, {7, 0}}},
        {"a tie keeps the first", eCampType_None, eCampType_None, {{2, 0}, {3, 0}}},
        {"all own cells: the first", eCampType_Enemy, eCampType_Enemy, {{2, 0}, {3, 0}}},
    };
    for (const auto& c : cases)
    {
        TestBoard board = BuildPk(BoardBuilder({"11312232"}));
        SetCamps(0, 3, c.leftCamp);
        SetCamps(4, 7, c.rightCamp);
        sCoord a{-1, -1}, b{-1, -1};
        EXPECT_TRUE(ai->FindMaxEffectScheme(a, b)) << c.name;
        EXPECT_EQ((Pair{{a.x, a.y}, {b.x, b.y}}), c.expected) << c.name;
        ai->Release();
        ai = nullptr;
    }
}

TEST_F(AiPluginPkTest, NoSwapLeavesBothCellsAtTheOrigin)
{
    TestBoard board = BuildPk(BoardBuilder({"1234", "5612"}));
    // At skill 0 no preference is admitted, and no colour occurs three times, so the random pick
    // has no swap to choose from.
    ai->SetSkill(0);
    EXPECT_EQ(Choose(), (Pair{{0, 0}}));
}

TEST_F(AiPluginPkTest, TheSameSeedPicksTheSameRandomSwap)
{
    TestBoard board = BuildPk(BoardBuilder({"11312232", "45645645"}));
    // Skill 0 sends each choice to the random pick, the one that depends on the seed.
    ai->SetSkill(0);
    std::vector<Pair> first, second;
    for (std::vector<Pair>* run : {&first, &second})
    {
        eng::GlobalRandom().Seed(7);
        for (int i = 0; i < 5; ++i)
            run->push_back(Choose());
    }
    EXPECT_EQ(first, second);
}

// The opponent's choice as the managers' scans give it: the reference the board state's must equal.
struct sReference
{
    int skill = 100;

    // Draws one number on each call, whatever the outcome. Callers therefore test it before
    // looking at the lists: with the order reversed, an empty list would skip a draw and shift all
    // later ones.
    bool Admitted() const { return CMathUtil::GetRandomInt(1, 100) <= skill; }
    static Pair Of(const sEliminateScheme& s)
    {
        return {{s.first->GetCoord().x, s.first->GetCoord().y}, {s.second->GetCoord().x, s.second->GetCoord().y}};
    }
    static bool Fires(const std::vector<CElement*>& list)
    {
        for (CElement* piece : list)
            for (int kind : {eElementBuffType_Heng, eElementBuffType_Zong, eElementBuffType_BaoZha,
                             eElementBuffType_SpeiclDanSe})
                if (piece->GetBuff(kind))
                    return true;
        return false;
    }
    // Tries four preferences in order, each with its own roll; a failed roll or a preference
    // without a match falls through to the next. At skill 0 that makes four draws, then one more
    // for the random index if there is a swap.
    Pair Choose() const
    {
        CElementMgr* pieces = TestBoard::Pieces();
        std::vector<sEliminateScheme> swaps, pairs;
        CMathEliminate::GetAllSwapScheme(pieces, swaps);
        CMathEliminate::GetAllSpecilScheme(pieces, pairs);
        if (Admitted() && !pairs.empty())
            return Of(pairs.front());
        // One swap can line up pieces for both of its cells, so each list is measured by itself.
        if (Admitted())
            for (const sEliminateScheme& s : swaps)
                if (s.firstList.size() >= 4 || s.secondList.size() >= 4)
                    return Of(s);
        if (Admitted())
            for (const sEliminateScheme& s : swaps)
                if (Fires(s.firstList) || Fires(s.secondList))
                    return Of(s);
        if (Admitted() && !swaps.empty())
        {
            size_t best = 0;
            int bestScore = 0;
            for (size_t i = 0; i < swaps.size(); ++i)
            {
                int score = 0;
                for (const auto* list : {&swaps[i].firstList, &swaps[i].secondList})
                    for (CElement* piece : *list)
                    {
                        const int camp =
                            static_cast<CColorMapElement*>(TestBoard::Background()->GetNode(piece->GetCoord()))
                                ->GetCamp();
                        score += camp == eCampType_Player ? 2 : camp == eCampType_None ? 1 : 0;
                    }
                // Strictly greater keeps the earliest of equal scores. If every score is 0, best
                // stays at the first swap.
                if (score > bestScore)
                {
                    bestScore = score;
                    best = i;
                }
            }
            return Of(swaps[best]);
        }
        if (swaps.empty())
            return {{0, 0}};
        return Of(swaps[static_cast<size_t>(CMathUtil::GetRandomInt(0, static_cast<int>(swaps.size()) - 1))]);
    }
};

TEST_F(AiPluginPkTest, RandomBoardsGetTheSwapTheManagersScansGive)
{
    // The boards come from a generator of their own with a fixed seed, so reseeding the global one
    // below does not change which boards follow.
    eng::Rand48 dice(10000);
    auto roll = [&dice](int n) { return static_cast<int>(dice.NextLong() % n); };
    const char buffs[] = {'h', 'v', 'o', 'c', '+', 'x'};
    int specialFirst = 0;
    for (int round = 0; round < 200; ++round)
    {
        // Sides run from 3 to 9 cells and colours from 3 to 5.
        const int width = 3 + roll(7), height = 3 + roll(7), colours = 3 + roll(3);
        Rows pieces(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '1'));
        Rows laid(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
            {
                pieces[r][c] = static_cast<char>('1' + roll(colours));
                // About 8 cells in 100 get a special.
                if (roll(100) < 8)
                    laid[r][c] = buffs[roll(6)];
            }
        TestBoard board = BuildPk(BoardBuilder(pieces).Buffs(laid));
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                static_cast<CColorMapElement*>(TestBoard::Background()->GetNode(x, y))->SetCamp(roll(3));
        for (int skill : {0, 30, 70, 100})
        {
            ai->SetSkill(skill);
            const sReference reference{skill};
            eng::GlobalRandom().Seed(round * 7 + skill);
            const Pair expected = reference.Choose();
            // The state after the reference's choice also records how many numbers it drew. The
            // opponent must end in the same state, so an extra or missing roll fails even where
            // the swap happens to agree.
            const uint64_t drawn = eng::GlobalRandom().State();
            eng::GlobalRandom().Seed(round * 7 + skill);
            EXPECT_EQ(Choose(), expected) << "round " << round << ", skill " << skill;
            EXPECT_EQ(eng::GlobalRandom().State(), drawn) << "round " << round << ", skill " << skill;
        }
        // Counts the boards that offer a pair of specials, so that the first preference is known
        // to have been put to the test.
        std::vector<sEliminateScheme> pairs;
        specialFirst += CMathEliminate::GetAllSpecilScheme(TestBoard::Pieces(), pairs) > 0 ? 1 : 0;
        ai->Release();
        ai = nullptr;
        // One differing board is enough; later rounds would only repeat the report.
        if (HasFailure())
            break;
    }
    EXPECT_GT(specialFirst, 20); // boards with pairs to combine are common enough
}

} // namespace
