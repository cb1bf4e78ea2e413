/*
 * Checks the sprite frame cache against JSON sheets and header-only PNG files that each test
 * writes into a temporary content folder. AddSheet parses a sheet, gets its texture and registers
 * the frames by name, and the lookups that follow show what was kept. The cache is one shared
 * object, so the tests reach it through Cache() and the first test checks that a Director reset
 * empties it.
 */
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/TempContent.h"
#include "engine/scene/Director.h"

namespace
{

using eng::SpriteFrameCache;

// The three frames cover an untrimmed one, a rotated and trimmed one, and one with the required
// fields only. Width and height are given upright: the rotated 60 x 20 edge takes up 20 columns
// and 60 rows of the texture.
const char* kBoardSheet = R"({"texture": "board.png", "frames": {
  "board0_rect.png":  {"x": 0, "y": 0, "w": 68, "h": 68, "rotated": false,
                       "offsetX": 0, "offsetY": 0, "sourceW": 68, "sourceH": 68},
  "board0_edge.png":  {"x": 70, "y": 0, "w": 60, "h": 20, "rotated": true,
                       "offsetX": -1.5, "offsetY": 2, "sourceW": 64, "sourceH": 24},
  "board0_inside.png": {"x": 100, "y": 70, "w": 10, "h": 12}
}})";

class SpriteFrameCacheTest : public ContentTest
{
protected:
    void SetUp() override
    {
        // The base must run first: it makes the empty folder that Write fills and resets the file
        // system before the search path is set.
        ContentTest::SetUp();
        Write("res/board.plist", kBoardSheet);
        // The frames are checked against this size, so every frame in the board sheet has to fit
        // in 128 x 128.
        Write("res/board.png", PngHeader(128, 128));
        // With res as the search path, the tests name a file without its folder: board.plist is
        // found as res/board.plist, and the texture key stays board.png.
        eng::FileSystem::Get().SetSearchPaths({"res"});
    }
    SpriteFrameCache& Cache() { return SpriteFrameCache::Get(); }
};

TEST_F(SpriteFrameCacheTest, AddsTheFramesOfASheetWithItsTexture)
{
    ASSERT_TRUE(Cache().AddSheet("board.plist"));
    EXPECT_TRUE(Cache().IsSheetLoaded("board.plist"));
    EXPECT_EQ(Cache().GetFrameCount(), 3u);

    const eng::SpriteFrame* rect = Cache().Find("board0_rect.png");
    ASSERT_NE(rect, nullptr);
    ASSERT_TRUE(rect->texture);
    EXPECT_EQ(rect->texture->GetKey(), "board.png");
    EXPECT_EQ(rect->texture->GetSize(), eng::Size(128, 128));
    EXPECT_EQ(rect->sheet, "board.plist");

    const eng::SpriteFrame* edge = Cache().Find("board0_edge.png");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->rect, eng::Rect(70, 0, 60, 20));
    EXPECT_TRUE(edge->rotated);
    EXPECT_EQ(edge->offset, eng::Vec2(-1.5f, 2));
    EXPECT_EQ(edge->sourceSize, eng::Size(64, 24));
    // Frames of one sheet share a single texture object, not equal copies.
    EXPECT_EQ(edge->texture, rect->texture);

    // Optional fields default to an untrimmed, upright frame.
    const eng::SpriteFrame* inside = Cache().Find("board0_inside.png");
    ASSERT_NE(inside, nullptr);
    EXPECT_FALSE(inside->rotated);
    EXPECT_EQ(inside->offset, eng::Vec2(0, 0));
    EXPECT_EQ(inside->sourceSize, eng::Size(10, 12));

    EXPECT_EQ(Cache().Find("board0_outside.png"), nullptr);
    // A Director reset also clears this cache, so the frame pointers taken above must not be used
    // after it.
    eng::Director::Get().Reset();
    EXPECT_EQ(Cache().GetFrameCount(), 0u);
    EXPECT_FALSE(Cache().IsSheetLoaded("board.plist"));
}

TEST_F(SpriteFrameCacheTest, FindsTheTextureBesideTheSheetOrByTheSheetsName)
{
    // The texture name in a sheet is relative to the sheet's own folder: TeXiao_Baozha.png named
    // in fx/TeXiao_Baozha.plist gets the key fx/TeXiao_Baozha.png.
    Write("res/fx/TeXiao_Baozha.plist",
          R"({"texture": "TeXiao_Baozha.png", "frames": {"b0": {"x":0,"y":0,"w":8,"h":8}}})");
    Write("res/fx/TeXiao_Baozha.png", PngHeader(8, 8));
    ASSERT_TRUE(Cache().AddSheet("fx/TeXiao_Baozha.plist"));
    EXPECT_EQ(Cache().Find("b0")->texture->GetKey(), "fx/TeXiao_Baozha.png");

    // Without a texture field the sheet's own name is used with the extension changed, so
    // plain.plist leads to plain.png.
    Write("res/plain.plist", R"({"frames": {"p0": {"x":0,"y":0,"w":8,"h":8}}})");
    Write("res/plain.png", PngHeader(16, 16));
    ASSERT_TRUE(Cache().AddSheet("plain.plist"));
    EXPECT_EQ(Cache().Find("p0")->texture->GetKey(), "plain.png");
}

TEST_F(SpriteFrameCacheTest, AddsASheetWithATextureLoadedAhead)
{
    // The callback writes to these two locals by reference, so they must live until the Step below
    // has run it.
    eng::Texture* loaded = nullptr;
    bool added = false;
    eng::TextureCache::Get().AddImageAsync("board.png",
                                           [&](eng::Texture* t)
                                           {
                                               loaded = t;
                                               // A failed load hands over null, so the pointer is
                                               // tested before the sheet is added with it.
                                               added = t && Cache().AddSheet("board.plist", t);
                                           });
    eng::Director::Get().Step(1.0f / 60);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(added);
    EXPECT_EQ(Cache().Find("board0_rect.png")->texture.Get(), loaded);
    // A null texture is refused even though this sheet is already loaded, and a good texture does
    // not make up for a sheet file that does not exist.
    EXPECT_FALSE(Cache().AddSheet("board.plist", nullptr));
    EXPECT_FALSE(Cache().AddSheet("none.plist", loaded));
}

TEST_F(SpriteFrameCacheTest, RemovingASheetKeepsFramesAnotherSheetReplaced)
{
    // Both sheets define board0_rect.png. The sheet added last wins the name, and the frame's
    // sheet field records that new owner.
    Write("res/other.plist",
          R"({"texture": "board.png", "frames": {"board0_rect.png": {"x":1,"y":1,"w":4,"h":4}}})");
    ASSERT_TRUE(Cache().AddSheet("board.plist"));
    ASSERT_TRUE(Cache().AddSheet("other.plist"));
    EXPECT_EQ(Cache().Find("board0_rect.png")->sheet, "other.plist");

    // Removal goes by the owner of a frame, not by the names listed in the sheet. Of the three
    // board frames, the edge and the inside go, while the rect now belongs to other.plist and
    // stays, which leaves one.
    Cache().RemoveSheet("board.plist");
    EXPECT_EQ(Cache().GetFrameCount(), 1u);
    ASSERT_NE(Cache().Find("board0_rect.png"), nullptr);
    EXPECT_EQ(Cache().Find("board0_rect.png")->rect, eng::Rect(1, 1, 4, 4));

    // Reloading a sheet drops frames it no longer has.
    Write("res/other.plist", R"({"texture": "board.png", "frames": {"new.png": {"x":1,"y":1,"w":4,"h":4}}})");
    // Adding a loaded sheet again reads the file afresh instead of returning early.
    ASSERT_TRUE(Cache().AddSheet("other.plist"));
    EXPECT_EQ(Cache().Find("board0_rect.png"), nullptr);
    EXPECT_NE(Cache().Find("new.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, DamagedSheetsAddNothing)
{
    // This file exists but has no image header, so its case fails on reading the size and not on
    // finding the file.
    Write("res/text.png", "not a picture");
    // Puts a valid frame, ok.png, ahead of the one under test, so a loader that registers frames
    // as it goes would leave one behind. The texture is pasted in as raw JSON, quotes included,
    // which lets a case pass the number 7.
    auto sheet = [](const std::string& frame, const std::string& texture = "\"board.png\"")
    {
        return "{\"texture\": " + texture + ", \"frames\": {\"ok.png\": {\"x\":0,\"y\":0,\"w\":4,\"h\":4}, " +
               frame + "}}";
    };
    // The bounds cases use the 128 x 128 board: x 100 plus width 29 ends at 129, one column too
    // far, and the rotated frame would end at row 40 + 100 = 140.
    const struct
    {
        const char* label;
        std::string json;
    } cases[] = {
        {"not json", "{\"texture\": \"board.png\", \"frames\": {"},
        {"not an object", "[1, 2]"},
        {"no frames", "{\"texture\": \"board.png\"}"},
        {"frames not an object", "{\"texture\": \"board.png\", \"frames\": []}"},
        {"texture not a string", sheet("\"a\": {\"x\":0,\"y\":0,\"w\":4,\"h\":4}", "7")},
        {"frame not an object", sheet("\"a\": 4")},
        {"missing h", sheet("\"a\": {\"x\":0,\"y\":0,\"w\":4}")},
        {"x as text", sheet("\"a\": {\"x\":\"0\",\"y\":0,\"w\":4,\"h\":4}")},
        {"negative x", sheet("\"a\": {\"x\":-1,\"y\":0,\"w\":4,\"h\":4}")},
        {"zero width", sheet("\"a\": {\"x\":0,\"y\":0,\"w\":0,\"h\":4}")},
        {"fractional y", sheet("\"a\": {\"x\":0,\"y\":0.5,\"w\":4,\"h\":4}")},
        {"huge", sheet("\"a\": {\"x\":0,\"y\":0,\"w\":1e300,\"h\":4}")},
        {"rotated as number", sheet("\"a\": {\"x\":0,\"y\":0,\"w\":4,\"h\":4,\"rotated\":1}")},
        {"zero source width", sheet("\"a\": {\"x\":0,\"y\":0,\"w\":4,\"h\":4,\"sourceW\":0}")},
        {"empty frame name", sheet("\"\": {\"x\":0,\"y\":0,\"w\":4,\"h\":4}")},
        {"past the right edge", sheet("\"a\": {\"x\":100,\"y\":0,\"w\":29,\"h\":4}")},
        // 100 wide upright fits; turned it needs 100 rows from y = 40.
        {"rotated past the bottom", sheet("\"a\": {\"x\":0,\"y\":40,\"w\":100,\"h\":10,\"rotated\":true}")},
        {"missing texture", sheet("\"a\": {\"x\":0,\"y\":0,\"w\":4,\"h\":4}", "\"gone.png\"")},
        {"texture not a picture", sheet("\"a\": {\"x\":0,\"y\":0,\"w\":4,\"h\":4}", "\"text.png\"")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each case overwrites the same file, so a sheet kept from an earlier case would show up
        // in the checks below.
        Write("res/bad.plist", c.json);
        EXPECT_FALSE(Cache().AddSheet("bad.plist"));
        EXPECT_EQ(Cache().GetFrameCount(), 0u);
        EXPECT_FALSE(Cache().IsSheetLoaded("bad.plist"));
    }
    EXPECT_FALSE(Cache().AddSheet("missing.plist"));

    // The edges themselves are inside.
    Write("res/edge.plist", sheet("\"a\": {\"x\":124,\"y\":28,\"w\":100,\"h\":4,\"rotated\":true}"));
    // Rotated, the 100 x 4 frame covers columns 124 to 128 and rows 28 to 128, touching both edges
    // exactly.
    EXPECT_TRUE(Cache().AddSheet("edge.plist"));
}

} // namespace
