/*
 * Checks where a sprite's picture comes from and what it takes over from it. The fixture writes a
 * sheet with three frames and two loose pictures, then registers the sheet in the shared frame
 * cache, which the frame lookups in the tests depend on. Sprites made from frames share the
 * sheet's texture, while size, rotation and flips belong to the sprite. A lookup that fails gives
 * a placeholder in lenient mode and null in strict mode.
 */
#include "engine/scene/Sprite.h"
#include "engine/io/TempContent.h"

#include <functional>
#include <vector>

namespace
{

using eng::ContentMode;
using eng::Sprite;

class SpriteTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        Write("board.png", PngHeader(128, 64));
        // The first frame is trimmed and rotated and has its own source size; the other two leave
        // those fields out and so cover the defaults.
        Write("board.plist", R"({"texture": "board.png", "frames": {
            "board0_rect.png": {"x": 2, "y": 4, "w": 60, "h": 50, "rotated": true,
                                "offsetX": 1, "offsetY": -1, "sourceW": 68, "sourceH": 68},
            "board0_edge.png": {"x": 70, "y": 0, "w": 20, "h": 10},
            "UI_top_jinbi.png": {"x": 100, "y": 0, "w": 16, "h": 16}}})");
        // The same name as a frame of the sheet, but 40 × 40 instead of 16 × 16, so the size tells
        // which of the two was picked.
        Write("UI_top_jinbi.png", PngHeader(40, 40));
        Write("PK_lundaoni0.png", PngHeader(200, 80));
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty frame cache.
        ASSERT_TRUE(eng::SpriteFrameCache::Get().AddSheet("board.plist"));
    }
};

TEST_F(SpriteTest, FromAFrameTakesItsRectAndSourceSize)
{
    eng::Ptr<Sprite> sprite = Sprite::CreateFromFrame("board0_rect.png");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->IsPlaceholder());
    EXPECT_STREQ(sprite->GetKind(), "Sprite");
    EXPECT_EQ(sprite->GetAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // The size is the untrimmed source, 68 × 68, while the texture rect keeps the 60 × 50 from the
    // sheet, not swapped for the rotation.
    EXPECT_EQ(sprite->GetContentSize(), eng::Size(68, 68));
    EXPECT_EQ(sprite->GetTextureRect(), eng::Rect(2, 4, 60, 50));
    EXPECT_TRUE(sprite->IsRectRotated());
    EXPECT_EQ(sprite->GetFrameOffset(), eng::Vec2(1, -1));
    ASSERT_NE(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->GetTexture()->GetKey(), "board.png");

    // A new frame replaces all frame data: without a source size the rect's 20 × 10 counts, and
    // the rotated flag must not linger from the old frame.
    ASSERT_TRUE(sprite->SetFrame("board0_edge.png"));
    EXPECT_EQ(sprite->GetContentSize(), eng::Size(20, 10));
    EXPECT_FALSE(sprite->IsRectRotated());
    // An unknown name returns false and leaves the current frame untouched, even in lenient mode.
    EXPECT_FALSE(sprite->SetFrame("none.png"));
    EXPECT_EQ(sprite->GetContentSize(), eng::Size(20, 10));
}

TEST_F(SpriteTest, APictureNameIsAFrameFirstThenAFile)
{
    eng::Ptr<Sprite> framed = Sprite::CreateFromPicture("UI_top_jinbi.png");
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->GetContentSize(), eng::Size(16, 16));
    EXPECT_EQ(framed->GetTexture()->GetKey(), "board.png");

    eng::Ptr<Sprite> file = Sprite::CreateFromPicture("PK_lundaoni0.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetPictureName(), "PK_lundaoni0.png");
    EXPECT_EQ(file->GetContentSize(), eng::Size(200, 80));
    EXPECT_EQ(file->GetTextureRect(), eng::Rect(0, 0, 200, 80));
    EXPECT_EQ(file->GetTexture()->GetKey(), "PK_lundaoni0.png");
}

TEST_F(SpriteTest, FromARawTextureShowsAllOfIt)
{
    // 4 × 3 pixels of four bytes each, which makes the 48 bytes checked below.
    std::vector<uint8_t> pixels(4 * 3 * 4, 7);
    eng::Ptr<eng::Texture> texture =
        eng::TextureCache::Get().AddRawImage("blur", pixels.data(), pixels.size(), 4, 3);
    eng::Ptr<Sprite> sprite = Sprite::CreateFromTexture(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetContentSize(), eng::Size(4, 3));
    EXPECT_EQ(sprite->GetTexture(), texture.Get());
    EXPECT_EQ(sprite->GetTexture()->GetRawPixels().size(), 48u);
    // The sprite keeps the texture when the cache lets it go.
    eng::TextureCache::Get().Clear();
    // The local Ptr has to go as well, or it would keep the texture alive and the check would say
    // nothing about the sprite.
    texture.Reset();
    EXPECT_EQ(sprite->GetTexture()->GetPixelWidth(), 4);
}

TEST_F(SpriteTest, MissingPicturesArePlaceholdersWhenLenientAndNullWhenStrict)
{
    // Each case stores a function rather than a sprite, because the same call must run once in
    // each mode. The name is what the placeholder should remember, which is empty for a null
    // texture.
    const struct
    {
        const char* label;
        std::function<eng::Ptr<Sprite>()> create;
        const char* name;
    } cases[] = {
        {"frame", [] { return Sprite::CreateFromFrame("board0_outside.png"); }, "board0_outside.png"},
        // A file name is not a frame name.
        {"file as frame", [] { return Sprite::CreateFromFrame("PK_lundaoni0.png"); }, "PK_lundaoni0.png"},
        {"picture", [] { return Sprite::CreateFromPicture("TeXiao_Baozha02.png"); }, "TeXiao_Baozha02.png"},
        {"texture", [] { return Sprite::CreateFromTexture(nullptr); }, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The previous round left strict mode on, so lenient mode has to be set again for every
        // case.
        ContentMode::SetLenient(true);
        eng::Ptr<Sprite> placeholder = c.create();
        ASSERT_TRUE(placeholder);
        EXPECT_TRUE(placeholder->IsPlaceholder());
        EXPECT_EQ(placeholder->GetPictureName(), c.name);
        EXPECT_EQ(placeholder->GetContentSize(), eng::Size(68, 68));
        EXPECT_EQ(placeholder->GetAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        EXPECT_EQ(placeholder->GetTexture(), nullptr);

        ContentMode::SetLenient(false);
        EXPECT_FALSE(c.create());
    }
}

TEST_F(SpriteTest, FlipsAndNearestFilteringOfTheSharedAtlas)
{
    eng::Ptr<Sprite> a = Sprite::CreateFromFrame("board0_rect.png");
    eng::Ptr<Sprite> b = Sprite::CreateFromFrame("board0_edge.png");
    // Flips are kept per sprite, so b stays unflipped although it shares a's texture.
    a->SetFlippedX(true);
    EXPECT_TRUE(a->IsFlippedX());
    EXPECT_FALSE(a->IsFlippedY());
    EXPECT_FALSE(b->IsFlippedX());

    a->SetNearestFiltering(true);
    // Filtering belongs to the atlas texture, so the other sprite of the sheet follows.
    EXPECT_TRUE(b->IsNearestFiltering());
    EXPECT_TRUE(a->GetTexture()->IsNearestFiltering());

    // A placeholder has no texture to carry the setting, so the sprite itself must remember it.
    eng::Ptr<Sprite> placeholder = Sprite::CreateFromFrame("none.png");
    placeholder->SetNearestFiltering(true);
    EXPECT_TRUE(placeholder->IsNearestFiltering());
}

} // namespace
