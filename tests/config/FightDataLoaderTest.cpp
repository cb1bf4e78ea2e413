/*
 * Checks how the fight table becomes records and how each record then reads its level map and born
 * file. The tests write a CSV table and TMX maps into the temporary content root, call the
 * loader's LoadConfig to parse the rows, and call LoadConfig on a record to read its maps. These
 * are separate steps, so a record can exist while its maps are absent or damaged. Failures are
 * checked through the return value, the loaded flag and the text collected by eng::ErrorReport.
 */
#include "config/CFightDataLoader.h"
#include "config/CScriptLoader.h"
#include "engine/io/ErrorReport.h"

#include "ContentDirFixture.h"
#include "common/FakeClientGlobal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Three lines precede the records: the column names, the captions and the types. The first record
// is therefore row 4 of the file, which is the number the error reports give. There are 25
// columns, and a row with any other number of cells is left out.
const char* const kHeader =
    "id,class,BGSceneFile,configfile,szBornFile,steps,star1,star2,star3,star4,"
    "star1reward,star2reward,star3reward,star4reward,normalreward,redprob,yellowprob,"
    "cofferprob,blueprob,greenprob,puperprob,BalloonNum,BalloonStartStep,BalloonGapStep,"
    "condition\r\n"
    "编号,类型,背景,地图,出生,步数,,,,,,,,,,,,,,,,,,,条件\r\n"
    "int,int,text,text,text,int,int,int,int,int,int,int,int,int,int,real,real,real,real,"
    "real,real,int,int,int,text\r\n";

// A TMX map with CSV tile data; layers as (name, width, height, gids top row first).
struct Layer
{
    std::string name;
    int width;
    int height;
    std::vector<int> gids;
};

std::string Tmx(const std::vector<Layer>& layers)
{
    // The map itself is declared 9 x 9 whatever the layers say, so a test can give a layer its own
    // size, as the born file test does.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
        "width=\"9\" height=\"9\" tilewidth=\"68\" tileheight=\"68\" infinite=\"0\">\n"
        " <tileset firstgid=\"1\" source=\"sweetnine_codes.tsx\"/>\n";
    for (const Layer& layer : layers)
    {
        xml += " <layer name=\"" + layer.name + "\" width=\"" + std::to_string(layer.width) + "\" height=\"" +
               std::to_string(layer.height) + "\">\n  <data encoding=\"csv\">\n";
        // Commas go between values only; the last value ends with a newline, so the count of
        // values equals the count of gids.
        for (std::size_t i = 0; i < layer.gids.size(); ++i)
            xml += std::to_string(layer.gids[i]) + (i + 1 < layer.gids.size() ? "," : "\n");
        xml += "</data>\n </layer>\n";
    }
    return xml + "</map>\n";
}

// A 9 x 9 layer, all zero but the given cells (map column, map row, code).
Layer Sparse(const std::string& name, std::vector<std::vector<int>> cells)
{
    Layer layer{name, 9, 9, std::vector<int>(81, 0)};
    // Cells are stored row by row from the top, so {8, 8, 4} puts code 4 at index 8 + 9 * 8 = 80,
    // the last tile, and {0, 8, 1} lands at index 72, the start of the bottom row.
    for (const auto& cell : cells)
        layer.gids[static_cast<std::size_t>(cell[0] + 9 * cell[1])] = cell[2];
    return layer;
}

struct FightDataLoaderTest : ContentDirTest
{
    void SetUp() override
    {
        // The base class must prepare the file system first; the script loader is then created and
        // handed to the client before any test loads a table.
        ContentDirTest::SetUp();
        ASSERT_TRUE(scripts->Create());
        client.SetScriptLoader(scripts);
    }
    void TearDown() override
    {
        // This undoes the setup in reverse: the fight loader closes while the script loader still
        // exists, and the client drops its pointer before the script loader is released.
        loader.Close();
        client.SetScriptLoader(nullptr);
        scripts->Release();
        ContentDirTest::TearDown();
    }

    // The table with these rows after the two descriptive ones; CR LF throughout, and a
    // closing CR LF so the last real row is read.
    void PutTable(const std::vector<std::string>& rows)
    {
        // Every call overwrites the whole table, so a test that calls this again replaces the
        // earlier rows instead of adding to them.
        std::string text = kHeader;
        for (const std::string& row : rows)
            text += row + "\r\n";
        PutContent("scp/FightConfig.csv", text);
    }

    sFightData* Level(const std::string& map, const std::string& born = "")
    {
        // The row ends with a comma, which supplies the empty 25th cell for the conditions. An
        // empty born argument likewise leaves an empty cell, meaning no born file.
        PutTable(
            {"1,1,Fight_BG.json," + map + "," + born + ",20,300,4000,9000,0,1,2,3,0,5,1,1,1,1,1,1,0,0,0,"});
        // EXPECT is used because ASSERT macros can only return from void functions. After a failed
        // load the caller still gets whatever GetFightData finds, possibly null.
        EXPECT_TRUE(loader.LoadConfig());
        return loader.GetFightData(1);
    }

    FakeClientGlobal client;
    CScriptLoader* scripts = new CScriptLoader();
    CFightDataLoader loader;
};

// Five rows leave three records: the row of class 4 is dropped, and the second row for id 2
// replaces the first. The maps named here are never written, which shows that loading the table
// does not need them.
TEST_F(FightDataLoaderTest, RowsBecomeRecords)
{
    PutTable({
        "1,1,Fight_BG.json,Level_1.tmx,Born_1.tmx,20,300,4000,9000,15000,11,12,13,14,10,1,1,1,1,1,0,2,3,4,"
        "1=1+6;;1=2+3",
        "2,2,Fight_BG.json,PK.tmx,,8,41,0,0,0,0,0,0,0,0,1,2,3,4,5,6,0,0,0,",
        "3,3,Fuben_BG.json,Fuben.tmx,,0,0,0,0,0,0,0,0,0,0,0.5,0.25,0,0,0,0,0,0,0,",
        "4,4,Fight_BG.json,Level_4.tmx,,20,0,0,0,0,0,0,0,0,0,1,1,1,1,1,1,0,0,0,", // no such class
        "2,1,Fight_BG.json,Level_2.tmx,,30,0,0,0,0,0,0,0,0,0,1,1,1,1,1,1,0,0,0,", // replaces id 2
    });
    ASSERT_TRUE(loader.LoadConfig());
    EXPECT_EQ(loader.GetCount(), 3);
    EXPECT_EQ(loader.GetFightData(4), nullptr);
    EXPECT_EQ(loader.GetFightData(99), nullptr);

    sFightData* first = loader.GetFightData(1);
    // The class column selects the concrete record type, so the cast checks more than the stored
    // number does.
    ASSERT_NE(dynamic_cast<sFightData_Level*>(first), nullptr);
    EXPECT_EQ(first->fightClass, 1);
    EXPECT_EQ(first->sceneFile, "Fight_BG.json");
    EXPECT_EQ(first->configFile, "Level_1.tmx");
    EXPECT_EQ(first->bornFile, "Born_1.tmx");
    EXPECT_EQ(first->columns, 9);
    EXPECT_EQ(first->rows, 9);
    EXPECT_EQ(first->steps, 20);
    EXPECT_EQ(first->starScore[3], 15000);
    EXPECT_EQ(first->starReward[0], 11);
    EXPECT_EQ(first->starReward[3], 14);
    EXPECT_EQ(first->normalReward, 10);
    // The total is the sum of the six colour weights: 1 + 1 + 1 + 1 + 1 + 0 = 5.
    EXPECT_FLOAT_EQ(first->totalWeight, 5.0f);
    EXPECT_FLOAT_EQ(first->colorWeight[5], 0.0f);
    EXPECT_EQ(first->balloonNum, 2);
    EXPECT_EQ(first->balloonStartStep, 3);
    EXPECT_EQ(first->balloonGapStep, 4);
    // The condition cell is split at semicolons, and the empty piece between the two in
    // "1=1+6;;1=2+3" is dropped.
    EXPECT_EQ(first->conditions, (std::vector<std::string>{"1=1+6", "1=2+3"}));
    EXPECT_FALSE(first->loaded);

    sFightData* second = loader.GetFightData(2);
    // The replaced row had class 2, so this cast also shows that the record was built anew from
    // the later row and not just updated.
    ASSERT_NE(dynamic_cast<sFightData_Level*>(second), nullptr); // the later row
    EXPECT_EQ(second->steps, 30);
    sFightData* tools = loader.GetFightData(3);
    ASSERT_NE(dynamic_cast<sFightData_Tools*>(tools), nullptr);
    // Fractional weights are kept: 0.5 + 0.25 = 0.75, with the other four at zero.
    EXPECT_FLOAT_EQ(tools->totalWeight, 0.75f);
    EXPECT_TRUE(tools->conditions.empty());
    EXPECT_TRUE(tools->bornFile.empty());
}

// Separates two outcomes for bad rows. A wrong cell count removes the record, because values can
// no longer be matched to columns, while bad weights or unreadable numbers keep the record and
// leave it to CanFillBoard or LoadConfig to refuse the fight.
TEST_F(FightDataLoaderTest, RowsThatWouldPlayWrongAreLeftOutAndReported)
{
    eng::ErrorReport::SetEcho(false);
    // These are the last 20 of the 25 cells. Row 5 puts five cells before them and one after,
    // giving 26; row 6 puts only four before them, giving 24.
    const std::string tail = "20,300,4000,9000,0,1,2,3,0,5,1,1,1,1,1,1,0,0,0,1=1+6";
    PutTable({
        "5,1,Fight_BG.json,L.tmx,," + tail + ",1",                                        // a cell too many
        "6,1,Fight_BG.json,L.tmx," + tail,                                                // a cell too few
        "7,1,Fight_BG.json,L.tmx,,20,300,4000,9000,0,1,2,3,0,5,0,0,0,0,0,0,0,0,0,",      // no colour at all
        "8,1,Fight_BG.json,L.tmx,,20,300,4000,9000,0,1,2,3,0,5,1,1,-1,1,1,1,0,0,0,",     // a negative weight
        "9,1,Fight_BG.json,,,abc,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,",                  // text in a number
    });
    ASSERT_TRUE(loader.LoadConfig());
    for (int id : {5, 6})
        EXPECT_EQ(loader.GetFightData(id), nullptr) << id;
    // Weights no fill can draw from keep the row for the map's thresholds, but the fight
    // cannot open.
    for (int id : {7, 8})
    {
        // In row 8 the weights 1, 1, -1, 1, 1, 1 still add up to 4, so a positive total alone does
        // not make a board fillable; a single negative weight is enough to refuse it.
        ASSERT_NE(loader.GetFightData(id), nullptr);
        EXPECT_FALSE(loader.GetFightData(id)->CanFillBoard()) << id;
    }
    sFightData* textCell = loader.GetFightData(9);
    ASSERT_NE(textCell, nullptr);
    // Text in a number column reads as 0 and produces no report of its own.
    EXPECT_EQ(textCell->steps, 0);
    EXPECT_FLOAT_EQ(textCell->totalWeight, 1.0f);
    EXPECT_TRUE(textCell->CanFillBoard());
    EXPECT_FALSE(textCell->LoadConfig()) << "no map: no fight on an empty board";
    EXPECT_FALSE(textCell->loaded);

    // Each report names the table, the line, the fight and what is wrong.
    const std::vector<std::string>& reports = eng::ErrorReport::Recent();
    // Two reports come from loading the table and the third from the record's LoadConfig above.
    // Rows 7 and 8 add none, so the exact count matters here.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], "FightConfig.csv: row 4 (fight 5): 26 cells where the table has 25; the fight is left out");
    EXPECT_EQ(reports[1], "FightConfig.csv: row 5 (fight 6): 24 cells where the table has 25; the fight is left out");
    // With no map file to name, this report begins with the table's name; the reports for named
    // maps begin with the map file instead.
    EXPECT_EQ(reports[2], "FightConfig.csv: level map of fight 9: no level map is named");
}

// The loader must stay usable after a failed load: a count of zero and a null record, not a crash.
TEST_F(FightDataLoaderTest, MissingTableLeavesTheLoaderEmpty)
{
    EXPECT_FALSE(loader.LoadConfig());
    EXPECT_EQ(loader.GetCount(), 0);
    EXPECT_EQ(loader.GetFightData(1), nullptr);
}

TEST_F(FightDataLoaderTest, LevelMapLayers)
{
    // The layers cover the reading rules together: zero tiles produce no entry, an unknown layer
    // name is ignored, and a repeated layer adds to the earlier one. The second element_layer
    // changes code 23 to 21 in its one filled cell, while the 15 beside it survives the zero above
    // it.
    PutContent("scp/Level.tmx",
               Tmx({Sparse("board_layer", {{0, 0, 2}, {0, 8, 1}, {8, 8, 4}}),
                    Sparse("element_layer", {{0, 0, 15}, {1, 0, 23}}), Sparse("effect_layer", {{0, 0, 36}}),
                    Sparse("floor_layer", {{0, 8, 9}}), Sparse("other_layer", {{4, 4, 7}}),
                    Sparse("element_layer", {{1, 0, 21}}), // a later layer of the same name overwrites
                    Sparse("gate_layer", {{2, 4, 43}, {6, 0, 50}, {3, 3, 42}, {4, 4, 85}, {5, 5, 57}})}));
    sFightData* level = Level("Level.tmx");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->LoadConfig());
    EXPECT_TRUE(level->loaded);
    // The top-left tile is cell (0, 8), the bottom-left one (0, 0).
    EXPECT_EQ(level->boardCodes, (CellCodeMap{{{0, 8}, 2}, {{0, 0}, 1}, {{8, 0}, 4}}));
    // Map rows count downwards and cell rows upwards, so y = 8 - map row. Both element tiles lie
    // in map row 0 and therefore end up at y = 8.
    EXPECT_EQ(level->elementCodes, (CellCodeMap{{{0, 8}, 15}, {{1, 8}, 21}}));
    EXPECT_EQ(level->effectCodes, (CellCodeMap{{{0, 8}, 36}}));
    EXPECT_EQ(level->floorCodes, (CellCodeMap{{{0, 0}, 9}}));
    ASSERT_EQ(level->gates.size(), 2u); // 42 and 85 are no gate codes
    // Pair 0 combines code 43 at map position (2, 4) with code 50 at (6, 0). The exit is listed
    // first because its map row is higher up, so the order of the ends does not tell entry from
    // exit; only the direction does.
    ASSERT_EQ(level->gates[0].size(), 2u);
    // In reading order: the top map row first.
    EXPECT_EQ(level->gates[0][0].x, 6);
    EXPECT_EQ(level->gates[0][0].y, 8);
    EXPECT_EQ(level->gates[0][0].direction, 1);
    EXPECT_EQ(level->gates[0][1].x, 2);
    EXPECT_EQ(level->gates[0][1].y, 4);
    EXPECT_EQ(level->gates[0][1].direction, -1);
    // A pair with just one end on the map is still recorded, so code that uses gates cannot take
    // two ends for granted from this step.
    ASSERT_EQ(level->gates[7].size(), 1u);
    EXPECT_EQ(level->gates[7][0].direction, -1);
}

TEST_F(FightDataLoaderTest, GateCodes)
{
    // Codes run in blocks of 14 from 43: seven entries, then the seven matching exits. For 84 the
    // offset is 41 = 2 * 14 + 13, so it is exit 6 of block 2, which is pair 2 * 7 + 6 = 20. The
    // codes 42 and 85 lie just outside the range.
    struct Case
    {
        int code;
        bool gate;
        int pair, direction;
    } cases[] = {{43, true, 0, -1}, {50, true, 0, 1},  {49, true, 6, -1},  {56, true, 6, 1},
                 {57, true, 7, -1}, {64, true, 7, 1},  {71, true, 14, -1}, {84, true, 20, 1},
                 {42, false, 0, 0}, {85, false, 0, 0}, {0, false, 0, 0}};
    for (const Case& c : cases)
    {
        // No gate decodes to pair -1 or direction 0, so an output left unwritten is noticed. For
        // codes that are not gates the outputs are not checked.
        int pair = -1;
        int direction = 0;
        EXPECT_EQ(sFightData::DecodeGateCode(c.code, pair, direction), c.gate) << c.code;
        if (c.gate)
        {
            EXPECT_EQ(pair, c.pair) << c.code;
            EXPECT_EQ(direction, c.direction) << c.code;
        }
    }
    // Every pair k = a + 7b has its entry at 43 + a + 14b and its exit at 50 + a + 14b.
    for (int k = 0; k <= 20; ++k)
    {
        // For k = 20, a = 6 and b = 2, so the entry is 43 + 6 + 28 = 77 and the exit 50 + 6 + 28 =
        // 84, the highest gate code.
        const int a = k % 7;
        const int b = k / 7;
        int pair = -1;
        int direction = 0;
        ASSERT_TRUE(sFightData::DecodeGateCode(43 + a + 14 * b, pair, direction));
        EXPECT_EQ(pair, k);
        EXPECT_EQ(direction, -1);
        ASSERT_TRUE(sFightData::DecodeGateCode(50 + a + 14 * b, pair, direction));
        EXPECT_EQ(pair, k);
        EXPECT_EQ(direction, 1);
    }
}

TEST_F(FightDataLoaderTest, BornListsPerColumnTopFirst)
{
    PutContent("scp/Level.tmx", Tmx({Sparse("board_layer", {{0, 0, 1}})}));
    // The element layer has the rows 15 16, 0 17 and 18 0. Read down the columns, that gives 15,
    // 0, 18 and 16, 17, 0. Zeros are kept because they hold a place in the column, and the board
    // layer of a born file adds nothing.
    PutContent("scp/Born.tmx", Tmx({Layer{"element_layer", 2, 3, {15, 16, 0, 17, 18, 0}},
                                    Layer{"board_layer", 2, 1, {1, 1}}}));
    sFightData* level = Level("Level.tmx", "Born.tmx");
    level->LoadConfig();
    EXPECT_EQ(level->bornLists, (std::map<int, std::vector<int>>{{0, {15, 0, 18}}, {1, {16, 17, 0}}}));
}

TEST_F(FightDataLoaderTest, MapIsReadOnce)
{
    PutContent("scp/Level.tmx", Tmx({Sparse("board_layer", {{0, 0, 1}})}));
    sFightData* level = Level("Level.tmx");
    level->LoadConfig();
    // The file now holds different cells, which would appear as (1, 7) and (2, 6) if the second
    // call read it again.
    PutContent("scp/Level.tmx", Tmx({Sparse("board_layer", {{1, 1, 1}, {2, 2, 1}})}));
    level->LoadConfig();
    EXPECT_EQ(level->boardCodes, (CellCodeMap{{{0, 8}, 1}}));
}

TEST_F(FightDataLoaderTest, UnreadableMapsLeaveTheRecordUnloaded)
{
    const std::string damaged[] = {
        "",                 // empty file
        "<map width=\"9\"", // bad XML
        "<map width=\"9\" height=\"9\" tilewidth=\"68\" tileheight=\"68\"><layer name=\"board_layer\" "
        "width=\"9\" height=\"9\"><data encoding=\"csv\">1,2,3</data></layer></map>", // wrong count
        "<map width=\"-9\" height=\"9\" tilewidth=\"68\" tileheight=\"68\"/>",        // bad size
    };
    eng::ErrorReport::SetEcho(false);
    for (const std::string& bytes : damaged)
    {
        SCOPED_TRACE(bytes);
        PutContent("scp/Level.tmx", bytes);
        PutContent("scp/Born.tmx", bytes);
        // The table is reloaded for each damaged input, so every pass starts with a record that
        // has not been loaded. Pointers from an earlier pass are not used again.
        sFightData* level = Level("Level.tmx", "Born.tmx");
        EXPECT_FALSE(level->LoadConfig());
        EXPECT_FALSE(level->loaded);
        EXPECT_TRUE(level->boardCodes.empty());
        ASSERT_FALSE(eng::ErrorReport::Recent().empty());
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        // Both files are damaged, yet the latest report must name the level map.
        EXPECT_EQ(eng::ErrorReport::Recent().back().rfind("Level.tmx: level map of fight 1: ", 0), 0u)
            << eng::ErrorReport::Recent().back();
    }
    EXPECT_NE(eng::ErrorReport::Recent().front().find("damaged XML"), std::string::npos);
    // The same record is used from here on without reloading the table. A failed LoadConfig must
    // not mark it as loaded, or the repaired files below would never be read.
    std::filesystem::remove(ContentPath("scp/Level.tmx"));
    EXPECT_FALSE(loader.GetFightData(1)->LoadConfig());
    EXPECT_EQ(eng::ErrorReport::Recent().back(), "Level.tmx: level map of fight 1: missing");

    // A good map with a damaged born file is no whole fight either; both good, it is read.
    PutContent("scp/Level.tmx", Tmx({Sparse("board_layer", {{0, 0, 1}})}));
    sFightData* level = loader.GetFightData(1);
    // Born.tmx still holds the damaged bytes of the last pass, so only the level map is good at
    // this point.
    EXPECT_FALSE(level->LoadConfig());
    EXPECT_EQ(eng::ErrorReport::Recent().back().rfind("Born.tmx: born file of fight 1: ", 0), 0u);
    PutContent("scp/Born.tmx", Tmx({Sparse("element_layer", {{0, 0, 1}})}));
    EXPECT_TRUE(level->LoadConfig());
    EXPECT_TRUE(level->loaded);
    EXPECT_EQ(level->boardCodes.size(), 1u);
    // The born layer is nine tiles wide and gives one list per column, including the eight columns
    // that hold only zeros.
    EXPECT_EQ(level->bornLists.size(), 9u);
}

} // namespace
