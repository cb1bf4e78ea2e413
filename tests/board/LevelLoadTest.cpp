/*
 * Checks the way from level data to a finished board: LoadConfig turns a tmx file into lists of
 * cell codes, and BuildFrom fills the managers from those lists. One test writes a drawn level to
 * disk and reads it back, one feeds in codes by hand that must make nothing, and one builds the
 * maps in the content directory. File lookups go through a shared file system, which the fixture
 * points at a temporary directory and resets afterwards.
 */
#include "board/BoardFixture.h"
#include "common/BoardBuilder.h"

#include "board/CGridElement.h"
#include "board/CMapElement.h"
#include "board/CTransferGate.h"
#include "engine/io/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

struct LevelLoadTest : BoardTest
{
    void SetUp() override
    {
        BoardTest::SetUp();
        // mkdtemp writes the name it chose over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/sn_board_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The file system outlives the test, so roots and search paths left by an earlier one are
        // dropped before the new root is set.
        eng::FileSystem::Get().Reset();
        eng::FileSystem::Get().SetContentRoot(dir);
    }
    void TearDown() override
    {
        // Reset comes before the removal, so the shared file system is not left pointing at a
        // deleted directory.
        eng::FileSystem::Get().Reset();
        std::filesystem::remove_all(dir);
        BoardTest::TearDown();
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before LoadConfig opens it. Binary mode keeps them unchanged.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }

    std::string dir;
};

TEST_F(LevelLoadTest, LevelMapBuildsTheBoard)
{
    // Rows are drawn from the top down, so string i is row y = 8 - i. The boxes in string 1 stand
    // at y = 7, and gate A in string 4 stands at y = 4 with its exit, a, in string 6 at y = 2.
    const BoardBuilder level = BoardBuilder({"123456B..", "Ww.......", ".........", "###......", ".........",
                                             ".........", ".........", ".........", "........."})
                                   .Cells({"bbbbbbbbb", "", "", "", "", "", "", "", "aaa....ee"})
                                   .Covers({"", "", "", "", "", "", "", "13", ""})
                                   .Buffs({"hvoci", "Jl", "", "", "", "", "", "", ""})
                                   .Gates({"", "", "", "", "A..", "", "a..", "", ""});
    Put("Level_Test.tmx", level.Tmx());
    sFightData data;
    data.configFile = "Level_Test.tmx";
    ASSERT_TRUE(data.LoadConfig());
    ASSERT_TRUE(data.loaded);
    // FightData makes the codes straight from the drawing, without a file, so equal lists mean
    // that writing and parsing the tmx lost nothing. The gates are checked further down, on the
    // built board.
    const sFightData drawn = level.FightData();
    EXPECT_EQ(data.boardCodes, drawn.boardCodes);
    EXPECT_EQ(data.elementCodes, drawn.elementCodes);
    EXPECT_EQ(data.effectCodes, drawn.effectCodes);
    EXPECT_EQ(data.floorCodes, drawn.floorCodes);

    TestBoard board = BoardBuilder::BuildFrom(data);
    EXPECT_EQ(board.Rows(), (Rows{"123456B..", "Ww.......", ".........", "###......", ".........",
                                  ".........", ".........", ".........", "........."}));
    EXPECT_EQ(TestBoard::At(0, 7)->GetHp(), 2); // code 23
    EXPECT_EQ(TestBoard::At(1, 7)->GetHp(), 1); // code 22
    // Effect codes 31, 32, 33, 34, 36 on the top row, 29 and 30 below; boxes take none.
    const int kinds[] = {1, 2, 5, 7, 9};
    for (int x = 0; x < 5; ++x)
        EXPECT_NE(TestBoard::At(x, 8)->GetBuff(kinds[x]), nullptr) << x;
    EXPECT_EQ(TestBoard::At(0, 7)->GetBuff(11), nullptr);
    EXPECT_EQ(TestBoard::At(1, 7)->GetBuff(13), nullptr);
    // Flags, covers and gates.
    auto cell = [](int x, int y)
    { return dynamic_cast<CMapElement*>(TestBoard::Background()->GetNode(x, y)); };
    EXPECT_TRUE(cell(4, 8)->isBronPoint());
    EXPECT_TRUE(cell(1, 0)->isAddEeffect());
    EXPECT_TRUE(cell(8, 0)->isBolloonReach());
    // The ### of string 3 lies at y = 5: a hole has no background element at all, not an empty
    // one.
    EXPECT_EQ(TestBoard::Background()->GetNode(1, 5), nullptr);
    EXPECT_EQ(TestBoard::Grids()->GetNode(0, 1)->GetHp(), 1);
    EXPECT_EQ(TestBoard::Grids()->GetNode(1, 1)->GetHp(), 3);
    auto* entry = dynamic_cast<CTransferGate*>(TestBoard::Gates()->GetNode(0, 4));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetTransferCoord(), (sCoord{0, 2}));
    // Straight below (0, 4) would be (0, 3). The gate overrides that, so the path leads on from
    // (0, 2).
    EXPECT_EQ(TestBoard::PathAt(0, 4)->GetFront(), TestBoard::PathAt(0, 2));
}

TEST_F(LevelLoadTest, CodesThatMakeNothing)
{
    sFightData data;
    data.boardCodes = {{{0, 0}, 1}, {{1, 0}, 1}, {{2, 0}, 7}};
    data.elementCodes = {{{0, 0}, 14}, {{1, 0}, 24}, {{3, 0}, 15}}; // (3, 0) has no cell
    data.effectCodes = {{{0, 0}, 35}, {{1, 0}, 31}, {{2, 0}, 99}};  // no pieces there
    data.floorCodes = {{{0, 0}, 7}, {{9, 9}, 8}};                   // off the board
    // A gate needs exactly two ends, so neither the list of three nor the list of one may leave
    // anything behind, not even a single end.
    data.gates[0] = {{0, 0, -1}, {1, 0, 1}, {2, 0, 1}};             // three ends
    data.gates[1] = {{0, 0, -1}};                                   // one end
    // No map is read here, so the size is given by hand. Four columns with three board codes leave
    // (3, 0) as the hole seen in the row below.
    data.columns = 4;
    data.rows = 1;
    TestBoard board = BoardBuilder::BuildFrom(data);
    EXPECT_EQ(board.Rows(), (Rows{"...#"}));
    std::vector<int> ids;
    EXPECT_EQ(TestBoard::Grids()->GetAllNode(ids), 0);
    EXPECT_EQ(TestBoard::Gates()->GetAllNode(ids), 0);
    // An empty log shows that the effect codes were dropped before the factory was asked for a
    // buff.
    EXPECT_EQ(buffs.log.size(), 0u);
    // Any non-zero board code is a plain cell.
    EXPECT_NE(TestBoard::Background()->GetNode(2, 0), nullptr);
}

TEST_F(LevelLoadTest, ShippedMapsBuildWholeBoards)
{
    // Replaces the temporary root from SetUp; TearDown resets it again.
    eng::FileSystem::Get().SetContentRoot(SN_CONTENT_DIR);
    eng::FileSystem::Get().AddSearchPath("Levelmap");
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SN_CONTENT_DIR) + "/Levelmap"))
    {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".tmx" || name.find("_Born") != std::string::npos)
            continue;
        SCOPED_TRACE(name);
        ++maps;
        sFightData data;
        data.configFile = name;
        data.LoadConfig();
        ASSERT_TRUE(data.loaded);
        auto root = eng::Node::Create();
        TestBoard board = BoardBuilder::BuildFrom(data, root);
        std::vector<int> ids;
        EXPECT_EQ(TestBoard::Background()->GetAllNode(ids), static_cast<int>(data.boardCodes.size()));
        EXPECT_EQ(TestBoard::Pieces()->GetAllNode(ids), static_cast<int>(data.elementCodes.size()));
        EXPECT_EQ(TestBoard::Grids()->GetAllNode(ids), static_cast<int>(data.floorCodes.size()));
        // Each gate entry yields two elements, its two ends. This call must stay the last of the
        // four, because it leaves the gate ids in the vector for the loop that follows.
        EXPECT_EQ(TestBoard::Gates()->GetAllNode(ids), static_cast<int>(2 * data.gates.size()));
        // Every entry gate leads somewhere open.
        for (int id : ids)
        {
            auto* gate = dynamic_cast<CTransferGate*>(TestBoard::Gates()->GetNode(id));
            const sCoord at = gate->GetCoord();
            // A gate whose direction points down is an entry. Exits point up and are passed over.
            if (gate->GetDir().y < 0)
            {
                EXPECT_EQ(TestBoard::PathAt(at.x, at.y)->GetFront(),
                          TestBoard::PathAt(gate->GetTransferCoord().x, gate->GetTransferCoord().y));
            }
        }
    }
    // Without a lower bound the test would pass on a directory where the filter let no map
    // through.
    EXPECT_GE(maps, 11);
}

} // namespace
