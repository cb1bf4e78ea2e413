/*
 * Checks which swap the PK opponent chooses on small boards and how its skill follows the stake.
 * `BuildPk` must run first, since it creates the plugin that `Choose` asks; `SetCamps` then
 * recolours cells where ownership matters. Swaps are compared as sets of two cells, so the order
 * in which the plugin names them doesn't matter.
 */
#include "rules/RulesFixture.h"

#include "board/CBoardLoader.h"
#include "board/CMapElement.h"
#include "engine/base/Rand48.h"
#include "modes/CAiPlugin_Pk.h"
#include "player/PlayerTypes.h"

#include <algorithm>
#include <set>
#include <utility>

namespace
{

using Pair = std::set<std::pair<int, int>>;

class AiPluginPkTest : public RulesTest
{
protected:
    void TearDown() override
    {
        // The plugin goes before the base fixture takes down what it was built on.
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
        // Each call makes a new plugin, so a test that builds several boards must release the old
        // one and clear the pointer first.
        ai = new CAiPlugin_Pk();
        ai->SetSkill(100);
        return board;
    }
    static void SetCamps(int fromX, int toX, int camp)
    {
        // Only the bottom row is changed, with both ends included. The cells must already exist,
        // because the cast isn't checked.
        for (int x = fromX; x <= toX; ++x)
            static_cast<CColorMapElement*>(TestBoard::Background()->GetNode(x, 0))->SetCamp(camp);
    }
    Pair Choose()
    {
        // Starting at -1 tells an untouched result from a real choice of the origin. If both cells
        // come out equal, the set shrinks to one entry.
        sCoord a{-1, -1}, b{-1, -1};
        ai->ChooseSwap(a, b);
        return {{a.x, a.y}, {b.x, b.y}};
    }

    CAiPlugin_Pk* ai = nullptr;
};

TEST_F(AiPluginPkTest, SkillFollowsTheStake)
{
    // The set must match exactly, so 40 fresh plugins give both skills of a row time to turn up.
    // Stake 7 has no skill of its own and leaves the preset 42.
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

TEST_F(AiPluginPkTest, FullSkillSwapsTwoSpecialsFirst)
{
    TestBoard board = BuildPk(BoardBuilder({"3434", "1121"}).Buffs({"hv..", "...."}));
    // Swapping the last two cells of the bottom row would line up three ones, yet the two specials
    // in the top row win.
    EXPECT_EQ(Choose(), (Pair{{0, 1}, {1, 1}}));
}

TEST_F(AiPluginPkTest, FullSkillPrefersALineOfFourOverCapturedCells)
{
    // Every cell is the player's, yet the swap that lines up four ones comes first.
    TestBoard board = BuildPk(BoardBuilder({"3434", "4314", "1121"}));
    SetCamps(0, 3, eCampType_Player);
    // Moving the one at (2,1) down turns the bottom row 1121 into 1111. Swapping (2,0) with (3,0)
    // would make only three.
    EXPECT_EQ(Choose(), (Pair{{2, 0}, {2, 1}}));
}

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
    ai->SetSkill(0);
    // The -1 values are overwritten with (0,0) for both cells, which the set holds once.
    EXPECT_EQ(Choose(), (Pair{{0, 0}}));
}

TEST_F(AiPluginPkTest, TheSameSeedPicksTheSameRandomSwap)
{
    TestBoard board = BuildPk(BoardBuilder({"11312232", "45645645"}));
    ai->SetSkill(0);
    std::vector<Pair> first, second;
    for (std::vector<Pair>* run : {&first, &second})
    {
        // Seeding again before each run makes both draw the same random numbers.
        eng::GlobalRandom().Seed(7);
        for (int i = 0; i < 5; ++i)
            run->push_back(Choose());
    }
    EXPECT_EQ(first, second);
}

} // namespace
