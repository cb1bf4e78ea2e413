/*
 * Pins down the bytes of the saved player record. Some tests change a live player, save it and
 * read the file at literal offsets; others write a hand-made record first and look at what a login
 * makes of it, and the round trip does both. Together they cover the starting record, the props,
 * the packed lists with their fixed room, the name and out-of-range values. The offsets are
 * written out as numbers, so a changed layout in the code fails here instead of moving along
 * unnoticed.
 */
#include "PlayerFixture.h"

#include "core/CTimerUtil.h"
#include "player/IActivityPart.h"
#include "player/IMapPart.h"
#include "player/PlayerTypes.h"

#include <set>
#include <vector>

namespace
{

class PlayerRecordTest : public PlayerTest
{
protected:
    // A record with something in every area, in the form the writer produces.
    static std::string FullRecord()
    {
        // The order inside the lists matters, because the round trip compares whole records: ids
        // ascend within a list and goods are grouped by container type.
        std::string r = BlankRecord();
        for (int id = 0; id < PLAYER_PROP_COUNT; ++id)
        {
            // Three separate runs of four-byte slots: ids 0 and 1 start at 4, ids 2 to 5 at 84,
            // and the rest lie at 460 + 4 * id, which puts id 6 at 484.
            std::size_t at = id < 2 ? 4 + 4 * id : id < 6 ? 84 + 4 * (id - 2) : 460 + 4 * id;
            PutInt(r, at, 7000 + id);
        }
        std::memcpy(&r[1284], "Tester", 6);
        PutInt(r, 1316, 12);                       // stay point
        PutInt(r, 1320, 3), PutInt(r, 1324, 2500); // scores, ascending ids
        PutInt(r, 1328, 12), PutInt(r, 1332, 900);
        // An entry takes eight bytes, and setting the low byte of its second int is enough to make
        // a little-endian 1.
        PutInt(r, 9320, 2), r[9324] = 1; // bought maps
        PutInt(r, 9328, 5);              // map 5 known but not bought
        PutInt(r, 9720, 1007), PutInt(r, 9724, 1011);
        // Container type, goods id, count. The 5 of goods 1009 is already the stamina maximum of
        // the fixture's settings, so a login adds none and the bag is saved as it was.
        const int goods[][3] = {{0, 1000, 30}, {0, 1009, 5}, {2, 1007, 1}, {3, 2001, 6}};
        for (std::size_t i = 0; i < 4; ++i)
        {
            // Nine packed bytes per entry: one for the type and four each for id and count, so the
            // second entry starts at 9753.
            const std::size_t at = 9744 + 9 * i;
            r[at] = static_cast<char>(goods[i][0]);
            PutInt(r, at + 1, goods[i][1]);
            PutInt(r, at + 5, goods[i][2]);
        }
        // The state byte of achievement entry i lies apart from it, at 14144 + i.
        PutInt(r, 11544, 101), PutInt(r, 11548, 2), r[14144] = 1; // achievements and states
        PutInt(r, 11552, 102), PutInt(r, 11556, 0), r[14145] = 3;
        PutInt(r, 13144, 26), PutInt(r, 13148, 1), PutInt(r, 13152, 1); // activities
        PutInt(r, 13156, 31), PutInt(r, 13160, 0), PutInt(r, 13164, 1);
        PutInt(r, 13744, 5), PutInt(r, 13748, 1); // guides
        return r;
    }
};

TEST_F(PlayerRecordTest, FirstStartWritesTheStartingRecordAtOnce)
{
    ASSERT_FALSE(Exists("PlayerData.db"));
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);

    const std::string file = ReadBytes("PlayerData.db");
    ASSERT_EQ(file.size(), 5u + 14344u);
    EXPECT_EQ(file.substr(0, 5), "%$@3^");
    const std::string r = Decipher(file);
    const int today = CTimerUtil::GetDaysSince1900();
    EXPECT_EQ(IntAt(r, 0), 1); // version
    EXPECT_EQ(IntAt(r, 460 + 4 * PROP_FIRST_LOGIN_DAY), today);
    EXPECT_EQ(IntAt(r, 460 + 4 * PROP_MUSIC_VOLUME), 100);
    EXPECT_EQ(IntAt(r, 460 + 4 * PROP_EFFECT_VOLUME), 100);
    EXPECT_EQ(IntAt(r, 1316), 1); // stay point
    EXPECT_EQ(std::string(r.data() + 1284), "PLAYERDB");
    for (int i = 0; i < 6; ++i) // activities 26 to 31 open
    {
        EXPECT_EQ(IntAt(r, 13144 + 12 * i), 26 + i);
        EXPECT_EQ(IntAt(r, 13144 + 12 * i + 8), 1);
    }
    // The file was written before activation added stamina, which is why this entry is empty while
    // the live bag holds 5 at the end.
    EXPECT_EQ(IntAt(r, 9744 + 1), 0); // the saved bag is empty

    EXPECT_EQ(player->GetNumProp(PROP_MUSIC_VOLUME), 100);
    std::vector<int> props;
    for (const auto& call : sink.Calls())
        if (call.eventId == EVENT_PLAYER_PROP_CHANGED)
            props.push_back(call.IntAt(0));
    for (int id : {PROP_FIRST_LOGIN_DAY, PROP_MUSIC_VOLUME, PROP_EFFECT_VOLUME})
        EXPECT_NE(std::find(props.begin(), props.end(), id), props.end()) << id;
    // Activation caught the stamina of a new player up to the maximum.
    EXPECT_EQ(Container(CONTAINER_BAG)->GetGoodsNum(kPower), 5);
}

TEST_F(PlayerRecordTest, LoadThenSaveGivesEveryAreaBackUnchanged)
{
    const std::string record = FullRecord();
    WriteBytes("PlayerData.db", Encipher(record));
    sink.Clear();
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);

    EXPECT_EQ(player->GetNumProp(0), 7000);
    EXPECT_EQ(player->GetNumProp(5), 7005);
    EXPECT_EQ(player->GetNumProp(53), 7053);
    EXPECT_EQ(dynamic_cast<CPlayer*>(player)->GetName(), "Tester");
    auto* map = Part<IMapPart>(PLAYER_PART_MAP);
    EXPECT_EQ(map->GetWayPointScore(3), 2500);
    EXPECT_EQ(map->GetThoughMaxPointID(), 12);
    std::vector<int> tools;
    EXPECT_EQ(map->GetTakeTools(tools), 6); // always six, zeros mean none
    EXPECT_EQ(tools, (std::vector<int>{1007, 1011, 0, 0, 0, 0}));
    // The tool list above is read from offset 9720, this container from the goods entry of type 2;
    // the record stores them separately.
    EXPECT_EQ(Container(CONTAINER_TAKE_TOOLS)->GetGoodsNum(1007), 1);
    EXPECT_EQ(Container(CONTAINER_FUBEN_GIFTS)->GetGoodsNum(2001), 6);
    EXPECT_EQ(Part<IActivityPart>(PLAYER_PART_ACTIVITY)->IsActivityOpen(31), 1);

    ASSERT_TRUE(player->Save());
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(sink.Count(), 0u); // neither loading nor saving announces anything
}

TEST_F(PlayerRecordTest, PropsLandAtTheirOffsets)
{
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);
    // Both ends of the three slot runs are probed. The four bytes of the value differ, so a wrong
    // byte order shows, and adding up to 53 to the low byte 0x04 gives at most 0x39, so nothing
    // carries into the next byte.
    const std::pair<int, std::size_t> cases[] = {{0, 4}, {1, 8}, {2, 84}, {5, 96}, {6, 484}, {53, 672}};
    for (const auto& c : cases)
        player->SetNumProp(c.first, 0x01020304 + c.first, false);
    ASSERT_TRUE(player->Save());
    const std::string r = Record();
    for (const auto& c : cases)
    {
        EXPECT_EQ(IntAt(r, c.second), 0x01020304 + c.first) << c.first;
        // Little-endian, byte by byte.
        EXPECT_EQ(static_cast<unsigned char>(r[c.second]), 0x04 + c.first) << c.first;
    }
    // The reserved gaps stay zero.
    for (std::size_t at : {12u, 80u, 100u, 480u, 676u, 1280u})
        EXPECT_EQ(IntAt(r, at), 0) << at;
}

TEST_F(PlayerRecordTest, GoodsEntriesArePackedAndStopAtTwoHundred)
{
    ASSERT_NE(Login(), nullptr);
    // The stamina from the login would otherwise take an entry and shift the indexes below.
    Container(CONTAINER_BAG)->RemoveAllGoods();
    for (int id = 1; id <= 150; ++id)
        Container(CONTAINER_BAG)->AddGoods(id, id);
    for (int id = 500; id < 560; ++id)
        Container(CONTAINER_FUBEN_GIFTS)->AddGoods(id, 1);
    Container(CONTAINER_TOOL_STORE)->AddGoods(9, 0x0A0B0C0D);
    ASSERT_TRUE(Player()->Save());
    const std::string r = Record();

    // Bag goods fill entries 0 to 149, the tool store takes 150 although it was filled last, and
    // gift 500 + n lands at 151 + n. Entry 199 is therefore id 548, and ids 549 to 559 find no
    // room.
    const struct
    {
        int index;
        int type;
        int id;
        int count;
    } cases[] = {
        {0, 0, 1, 1},     {149, 0, 150, 150}, {150, 1, 9, 0x0A0B0C0D}, // container 1 comes before 3
        {151, 3, 500, 1}, {199, 3, 548, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        const std::size_t at = 9744 + 9 * static_cast<std::size_t>(c.index);
        EXPECT_EQ(static_cast<unsigned char>(r[at]), c.type);
        EXPECT_EQ(IntAt(r, at + 1), c.id);
        EXPECT_EQ(IntAt(r, at + 5), c.count);
    }
    EXPECT_EQ(static_cast<unsigned char>(r[9744 + 9 * 150 + 5]), 0x0D); // unaligned, little-endian
    // Entry 200 would be the first achievement entry: untouched.
    EXPECT_EQ(IntAt(r, 11544), 0);
}

TEST_F(PlayerRecordTest, ListsStopAtTheirRoomInTheRecord)
{
    ASSERT_NE(Login(), nullptr);
    auto* map = Part<IMapPart>(PLAYER_PART_MAP);
    auto* activity = Part<IActivityPart>(PLAYER_PART_ACTIVITY);
    // 60 exceeds the room for 50 entries in both lists; the fiftieth map entry ends at 9320 + 8 *
    // 50 = 9720, where the take-tools start.
    for (int id = 1; id <= 60; ++id)
    {
        map->BuyWayMap(id);
        activity->SetActivityState(100 + id, 1);
    }
    map->UpdateTakeList({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(Player()->Save());
    const std::string r = Record();
    EXPECT_EQ(IntAt(r, 9320 + 8 * 49), 50); // the fiftieth bought map
    EXPECT_EQ(IntAt(r, 9320 + 8 * 49 + 4), 1);
    EXPECT_EQ(IntAt(r, 9720), 1); // take-tools right after: not overrun
    EXPECT_EQ(IntAt(r, 9720 + 4 * 5), 6);
    EXPECT_EQ(IntAt(r, 9744 + 1), 1009);            // and the bag after them
    EXPECT_EQ(IntAt(r, 13144 + 12 * 49), 100 + 44); // 26 to 31 first, then 101...
    EXPECT_EQ(IntAt(r, 13744), 0);                  // guides untouched
}

TEST_F(PlayerRecordTest, NamesOverThirtyOneCharactersAreNotWritten)
{
    // The name field has 32 bytes, so 31 characters and the terminator just fit; a longer name is
    // stored as empty rather than cut.
    const struct
    {
        std::string name;
        std::string reloaded;
    } cases[] = {
        {std::string(31, 'n'), std::string(31, 'n')},
        {std::string(32, 'n'), ""},
        {std::string(200, 'n'), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name.size());
        // Both files must go, or Load() would take the player from the previous round's save.
        std::filesystem::remove(PathOf("PlayerData.db"));
        std::filesystem::remove(PathOf("PlayerData.db.bak"));
        auto* player = new CPlayer();
        ASSERT_TRUE(player->Create(nullptr, 0));
        ASSERT_TRUE(player->Load(c.name)); // a first start: saved, then read back
        EXPECT_EQ(player->GetName(), c.reloaded);
        player->Release();

        player = new CPlayer();
        ASSERT_TRUE(player->Create(nullptr, 0));
        // The name passed here differs from the saved one, which shows that the file wins over the
        // argument.
        ASSERT_TRUE(player->Load("PLAYERDB"));
        EXPECT_EQ(player->GetName(), c.reloaded);
        player->Release();
    }
}

TEST_F(PlayerRecordTest, BadRecordValuesAreTamedOnLoad)
{
    std::string r = BlankRecord();
    PutInt(r, 460 + 4 * PROP_FIGHT_SCORE, -40); // never negative
    // The 32 characters fill the whole field, so loading has to stop at its end; saving then drops
    // the name, which is one over the limit.
    std::memset(&r[1284], 'x', 32);             // name without its terminator
    r[9744] = 4;                                // container type above 3: ignored
    PutInt(r, 9745, 1000), PutInt(r, 9749, 70);
    r[9753] = 0;
    PutInt(r, 9754, 1001), PutInt(r, 9758, -3); // negative count: ignored
    PutInt(r, 9320, 8), PutInt(r, 9324, 2);     // a flag other than 1 is "not bought"
    WriteBytes("PlayerData.db", Encipher(r));

    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_FIGHT_SCORE), 0);
    EXPECT_EQ(dynamic_cast<CPlayer*>(player)->GetName().size(), 32u);
    for (int type = 0; type < CONTAINER_TYPE_COUNT; ++type)
    {
        EXPECT_EQ(Container(static_cast<eContainerType>(type))->GetGoodsNum(1000), 0) << type;
        EXPECT_EQ(Container(static_cast<eContainerType>(type))->GetGoodsNum(1001), 0) << type;
    }
    ASSERT_TRUE(player->Save());
    const std::string saved = Record();
    EXPECT_EQ(saved[1284], '\0'); // too long to write
    EXPECT_EQ(IntAt(saved, 9324), 0);
}

} // namespace
