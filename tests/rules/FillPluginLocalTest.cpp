/*
 * Checks that CFillPluginLocal fills empty cells where they are and recolours a board whose groups
 * are too small. StartLocal starts a fight unit with the plugin, Place may then swap the pieces
 * for a known layout, and the test calls Stalemate directly or runs a fill through LaunchFill.
 * Colours and LargestGroup read the result from the same piece manager. Place has to follow
 * StartLocal, because it needs the running unit's manager and layer.
 */
#include "FillFixture.h"

#include "board/CCoordTransform.h"
#include "board/CFubenElement.h"
#include "board/CFubenZhadanElement.h"
#include "engine/base/Rand48.h"

#include <string>
#include <vector>

namespace
{

class FillPluginLocalTest : public FillTest
{
protected:
    bool StartLocal(Rows cells)
    {
        sFightData data = BoardBuilder(std::move(cells)).FightData();
        local = new CFillPluginLocal();
        return Start(data, {local});
    }
    // Replaces the pieces by the rows (top first): '1'..'5' Fuben pieces, 'Z' a bomb.
    static void Place(const Rows& rows)
    {
        // The ids are gathered before the first Release, so no piece leaves the manager while it
        // is being listed.
        std::vector<int> ids;
        Pieces()->GetAllNode(ids);
        for (int id : ids)
            Pieces()->GetNode(id)->Release();
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            {
                const char ch = rows[r][c];
                CElement* e = nullptr;
                if (ch == 'Z')
                    e = new CFubenZhadanElement();
                else if (ch >= '1' && ch <= '5')
                {
                    e = new CFubenElement();
                    e->SetValue(static_cast<eElementValue>(ch - '0'));
                }
                if (!e)
                    continue;
                // Rows are written from the top but y counts from the bottom: with four rows, row
                // 0 lands at y = 3 and row 3 at y = 0.
                e->Create(c, height - 1 - r);
                e->InsertToMgr(Pieces());
                e->LoadFacade(Pieces()->GetLayer());
                e->SysFacadeCrood();
            }
    }
    // Fuben pieces by colour, bombs as 'Z'.
    static Rows Colours()
    {
        // Snapshot gives the colours and the loop overwrites the bombs, using the same row flip as
        // Place, so the result compares directly with the rows given to Place.
        Rows rows = Snapshot();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
                if (CElement* e = At(c, static_cast<int>(rows.size()) - 1 - r);
                    e && e->GetClass() == eElementClass_FubenZhadan)
                    rows[r][c] = 'Z';
        return rows;
    }
    // Collects the group around each piece in turn and keeps the biggest size, 0 on an empty
    // board. visited is new for each start, so a group of three is measured in full three times,
    // which does not alter the maximum.
    static size_t LargestGroup()
    {
        size_t largest = 0;
        std::vector<int> ids;
        Pieces()->GetAllNode(ids);
        for (int id : ids)
        {
            CElement* e = Pieces()->GetNode(id);
            std::vector<CElement*> group;
            std::map<CElement*, bool> visited;
            CMathEliminate::FileCloseToNode(Pieces(), e, e, group, visited);
            largest = group.size() > largest ? group.size() : largest;
        }
        return largest;
    }

    CFillPluginLocal* local = nullptr;
};

TEST_F(FillPluginLocalTest, EveryEmptyCellGetsAFubenPieceWhereItIs)
{
    ASSERT_TRUE(StartLocal({"....", ".#..", "....", "...."}));
    EXPECT_TRUE(Full());
    EXPECT_EQ(Snapshot()[1][1], '#');
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (CElement* e = At(x, y))
            {
                EXPECT_EQ(e->GetClass(), eElementClass_Fuben);
                EXPECT_GE(e->GetValue(), 1);
                EXPECT_LE(e->GetValue(), 5);
                EXPECT_EQ(e->GetRootNode()->GetPosition(),
                          CCoordTransform::getInstance()->CoordToScreen(x, y));
            }
    eng::Node* layer = Pieces()->GetLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetLocalZOrder(), 3);
    EXPECT_EQ(layer->GetContentSize().height, CCoordTransform::getInstance()->CoordToScreen(4, 4).y - 33);
    ASSERT_NE(CElementMgr::FindElementMgr("ShelterLayer"), nullptr);
    EXPECT_EQ(CElementMgr::FindElementMgr("ShelterLayer")->GetLayer()->GetParent(), layer);

    // A full board: the run ends at once.
    LaunchFill(local);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(endResult);

    // Comparing this pointer after the refill shows that the standing piece was neither moved nor
    // replaced.
    CElement* kept = At(0, 0);
    At(2, 2)->Release();
    At(3, 0)->Release();
    LaunchFill(local);
    EXPECT_EQ(ended, 0); // the birth movements play first
    EXPECT_TRUE(Full());
    EXPECT_EQ(At(0, 0), kept);
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_TRUE(endResult);
}

TEST_F(FillPluginLocalTest, AStalemateIsRepairedBesideARandomPiece)
{
    struct Case
    {
        const char* name;
        Rows board;
        bool changes;
        size_t largestGroup; // after the repair: at least this when it changed, else exactly
    } const cases[] = {
        {"groups of one", {"1212", "3434", "1212", "3434"}, true, 3},
        {"a group of three stands", {"1112", "3434", "1212", "3434"}, false, 3},
        {"no two cells beyond any piece", {"12", "34"}, false, 1},
        {"a bomb between keeps its look", {"1", "Z", "2"}, true, 1},
    };
    for (const Case& c : cases)
    {
        for (int seed = 1; seed <= 8; ++seed)
        {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            // Seeded before StartLocal, so whatever is drawn from this generator while building
            // and repairing the board repeats for a given seed.
            eng::GlobalRandom().Seed(seed);
            // StartLocal gets a blank board of the case's shape and fills it; Place then puts the
            // wanted pieces over that.
            Rows cells = c.board;
            for (std::string& row : cells)
                row.assign(row.size(), '.');
            ASSERT_TRUE(StartLocal(cells));
            Place(c.board);
            local->Stalemate();
            const Rows after = Colours();
            EXPECT_EQ(after != c.board, c.changes);
            if (c.changes)
                EXPECT_GE(LargestGroup(), c.largestGroup);
            else
                EXPECT_EQ(LargestGroup(), c.largestGroup);
            // Only the bomb case has three rows. Its Fuben pieces stand at y = 2 and y = 0 with
            // the bomb between, so even with equal colours they do not join, hence the minimum of
            // 1.
            if (c.board.size() == 3)
            {
                // The bomb stays a bomb; the two Fuben pieces now share one colour.
                EXPECT_EQ(after[1], "Z");
                EXPECT_EQ(after[0], after[2]);
            }
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    if (auto* piece = dynamic_cast<CFubenElement*>(At(x, y)))
                    {
                        EXPECT_NE(piece->GetAmatureNode(), nullptr); // recoloured with its look
                    }
            unit->Release();
            unit = nullptr;
        }
    }
}

TEST_F(FillPluginLocalTest, TheFirstBoardIsRepairedToo)
{
    for (int seed = 1; seed <= 10; ++seed)
    {
        SCOPED_TRACE(seed);
        eng::GlobalRandom().Seed(seed);
        // No LaunchFill follows: the group of three has to come from starting the unit alone.
        ASSERT_TRUE(StartLocal({".", ".", ".", ".", "."}));
        Frames(2); // the birth movements
        EXPECT_GE(LargestGroup(), 3u);
        EXPECT_EQ(Count(EVENT_FIGHT_PLUGIN_END), 0u);
        unit->Release();
        unit = nullptr;
    }
}

TEST_F(FillPluginLocalTest, AFillEndsWithTheStalemateRepair)
{
    ASSERT_TRUE(StartLocal({"....", "....", "....", "...."}));
    // Only (3, 0) is empty. It touches a 3 and a 2, so the new piece alone makes at most a pair; a
    // group of three needs the repair.
    Place({"1212", "3434", "1212", "343."});
    LaunchFill(local);
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_TRUE(Full());
    EXPECT_GE(LargestGroup(), 3u);
}

} // namespace
