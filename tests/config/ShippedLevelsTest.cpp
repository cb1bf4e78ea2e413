/*
 * Runs the real loaders over the content directory named by SN_CONTENT_DIR instead of over made-up
 * files. The fixture loads the shipped fight table for each test; one test checks that expected
 * ids exist with the right class, the other reads every listed fight's maps and checks the codes
 * cell by cell. The codes are also gathered across all fights, so the set as a whole must use each
 * permitted code at least once.
 */
#include "common/FakeClientGlobal.h"

#include "config/CFightDataLoader.h"
#include "config/CScriptLoader.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TmxMap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

// The fights as shipped: every row's maps read, and the codes each layer may hold.
class ShippedLevels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file system is shared by the whole process, so settings from an earlier test are
        // cleared before the shipped content root is set.
        auto& files = eng::FileSystem::Get();
        files.Reset();
        files.SetContentRoot(SN_CONTENT_DIR);
        for (const char* folder : {"scp", "UI", "Levelmap"})
            files.AddSearchPath(folder);
        ASSERT_TRUE(scripts->Create());
        client.SetScriptLoader(scripts);
        ASSERT_TRUE(loader.LoadConfig());
    }
    void TearDown() override
    {
        loader.Close();
        client.SetScriptLoader(nullptr);
        scripts->Release();
        eng::FileSystem::Get().Reset();
    }

    FakeClientGlobal client;
    CScriptLoader* scripts = new CScriptLoader();
    CFightDataLoader loader;
};

std::set<int> Range(int first, int last)
{
    // Both ends are included: Range(1, 4) holds 1, 2, 3 and 4.
    std::set<int> codes;
    for (int code = first; code <= last; ++code)
        codes.insert(code);
    return codes;
}

// Every fight the way map, the Fuben entry and the PK stakes open.
std::vector<int> ShippedFights()
{
    // The list has 40 + 6 = 46 ids and is written out rather than read from the table, so a fight
    // added to the table is not covered until its id is added here.
    std::vector<int> ids;
    for (int id = 1; id <= 40; ++id)
        ids.push_back(id);
    for (int id : {2001, 2002, 10000, 10001, 10002, 10003})
        ids.push_back(id);
    return ids;
}

TEST_F(ShippedLevels, FightsTheCodeReliesOn)
{
    // The id ranges go with fixed classes: 1 to 40 are class 1, 2001 and 2002 are class 3, and
    // 10000 to 10003 are class 2.
    for (int id = 1; id <= 40; ++id)
    {
        ASSERT_NE(loader.GetFightData(id), nullptr) << id;
        EXPECT_EQ(loader.GetFightData(id)->fightClass, 1) << id;
    }
    ASSERT_NE(loader.GetFightData(2001), nullptr);
    for (int id : {2001, 2002})
    {
        ASSERT_NE(loader.GetFightData(id), nullptr) << id;
        EXPECT_EQ(loader.GetFightData(id)->fightClass, 3) << id;
    }
    for (int id = 10000; id <= 10003; ++id)
    {
        ASSERT_NE(loader.GetFightData(id), nullptr) << id;
        EXPECT_EQ(loader.GetFightData(id)->fightClass, 2) << id;
    }
}

TEST_F(ShippedLevels, EveryMapReadsAndTheSetCoversEveryCode)
{
    // The position in this array is the layer number used below: board, element, effect, floor and
    // gate. It must stay in step with the layers array and with seen.
    const std::set<int> allowed[] = {Range(1, 4), Range(15, 23), Range(29, 37), Range(8, 9), Range(43, 84)};
    std::set<int> seen[5];
    for (int id : ShippedFights())
    {
        sFightData* fight = loader.GetFightData(id);
        ASSERT_NE(fight, nullptr) << id;
        SCOPED_TRACE("fight " + std::to_string(id));
        EXPECT_TRUE(eng::FileSystem::Get().Exists(fight->sceneFile)) << fight->sceneFile;
        EXPECT_GE(fight->totalWeight, 0.01f);
        eng::TmxMap map;
        // The map is also read directly, apart from the record, because its size and the raw gate
        // codes are checked from it.
        ASSERT_TRUE(eng::ReadTmxFile(fight->configFile, map)) << fight->configFile;
        EXPECT_EQ(map.width, 9);
        EXPECT_EQ(map.height, 9);
        fight->LoadConfig();
        ASSERT_TRUE(fight->loaded);
        bool births = false;
        const CellCodeMap* layers[] = {&fight->boardCodes, &fight->elementCodes, &fight->effectCodes,
                                       &fight->floorCodes};
        for (int l = 0; l < 4; ++l)
            for (const auto& entry : *layers[l])
            {
                EXPECT_EQ(allowed[l].count(entry.second), 1u) << "code " << entry.second << " in layer " << l;
                seen[l].insert(entry.second);
                // A birth point is code 2 on the board layer. The same number on another layer
                // does not count, hence the test for layer 0.
                births = births || (l == 0 && entry.second == 2);
                // Pieces, covers and grids only where the board has a cell.
                if (l > 0)
                {
                    EXPECT_EQ(fight->boardCodes.count(entry.first), 1u)
                        << entry.first.first << "," << entry.first.second;
                }
            }
        // Fights of class 3 are exempt from needing birth points.
        if (fight->fightClass != 3)
        {
            EXPECT_TRUE(births) << "a board without birth points never refills";
        }
        for (const auto& pair : fight->gates)
        {
            // Reading a map accepts a pair with one end, so completeness is checked here: exactly
            // two ends with opposite directions, both on cells of the board.
            ASSERT_EQ(pair.second.size(), 2u) << "pair " << pair.first;
            EXPECT_NE(pair.second[0].direction, pair.second[1].direction);
            for (const sGatePoint& end : pair.second)
                EXPECT_EQ(fight->boardCodes.count({end.x, end.y}), 1u);
        }
        if (!fight->bornFile.empty())
        {
            EXPECT_EQ(fight->bornLists.size(), 9u) << fight->bornFile;
        }
        // The gate layer's codes, counted from the map itself.
        if (const eng::TmxLayer* gates = map.FindLayer("gate_layer"))
            for (uint32_t gid : gates->gids)
                if (gid != 0)
                    seen[4].insert(static_cast<int>(gid));
    }
    // Equality works both ways: it fails if some permitted code is used by no fight, and for gates
    // also if a code outside the range appears.
    for (int l = 0; l < 5; ++l)
        EXPECT_EQ(seen[l], allowed[l]) << "layer " << l << " does not use every code";
}

} // namespace
