/*
 * Checks how image sizes are read from PNG and JPEG headers, and how the texture cache stores,
 * shares and drops textures. The images are byte strings holding little more than a header,
 * because the size is all that is read from them here. Cache tests write such bytes to the content
 * folder and load them by name, while asynchronous loads answer only when the Director is stepped.
 */
#include "engine/io/Texture.h"
#include "engine/io/ImageSize.h"
#include "engine/io/TempContent.h"
#include "engine/scene/Director.h"

#include <vector>

namespace
{

using eng::TextureCache;

// Builds one JPEG segment: 0xFF, the marker, a two-byte length with the high byte first, then the
// payload. The length counts its own two bytes but not the marker, so a 14-byte payload is written
// with length 16.
std::string Segment(unsigned char marker, const std::string& payload)
{
    size_t length = payload.size() + 2;
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xFF)} +
           payload;
}

// A JPEG start with an APP0 segment and the given frame header marker.
std::string Jpeg(unsigned char frameMarker, unsigned width, unsigned height, const std::string& before = "")
{
    // A frame header stores the height before the width. For 1136 x 640 the bytes are 02 80 for
    // the height, then 04 70 for the width. One colour component follows, which makes the payload
    // nine bytes.
    std::string frame{8,
                      static_cast<char>(height >> 8),
                      static_cast<char>(height & 0xFF),
                      static_cast<char>(width >> 8),
                      static_cast<char>(width & 0xFF),
                      1,
                      1,
                      0x11,
                      0};
    // The explicit lengths keep the zero bytes, where a plain literal would end at the first one.
    // The text in before lands between the APP0 segment and the frame header, so a case can put
    // another segment or fill bytes there.
    return std::string("\xFF\xD8", 2) + Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) + before +
           Segment(frameMarker, frame) + Segment(0xDA, std::string(10, '\0'));
}

class TextureTest : public ContentTest
{
};

TEST_F(TextureTest, ReadsPngAndJpegSizesFromTheirHeaders)
{
    // The reader has to step over this whole segment by its length to reach the real frame header.
    const std::string huffman = Segment(0xC4, std::string(20, '\x01'));
    // The large PNG uses 0x12345, whose bytes all differ, to show a wrong byte order, and
    // 0x7FFFFFFF, the largest value a 32-bit int holds.
    const struct
    {
        const char* label;
        std::string bytes;
        int width, height;
    } cases[] = {
        {"png", PngHeader(640, 1136) + std::string(40, 'x'), 640, 1136},
        {"png, large", PngHeader(0x12345, 0x7FFFFFFF), 0x12345, 0x7FFFFFFF},
        {"baseline jpeg", Jpeg(0xC0, 1136, 640), 1136, 640},
        {"progressive jpeg", Jpeg(0xC2, 300, 200), 300, 200},
        // The huffman table marker sits in the frame-header range but is not one.
        {"tables before the frame", Jpeg(0xC1, 17, 5, huffman), 17, 5},
        {"fill bytes", Jpeg(0xC0, 9, 8, "\xFF\xFF"), 9, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        int w = 0, h = 0;
        ASSERT_TRUE(eng::ReadImageSize(c.bytes, w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST_F(TextureTest, DamagedImageHeadersAreRefused)
{
    std::string png = PngHeader(64, 32);
    std::string badChunk = png;
    // Byte 12 is the first letter of IHDR, after the 8-byte signature and the 4-byte chunk length.
    badChunk[12] = 'X';
    std::string jpeg = Jpeg(0xC0, 10, 10);
    // Several cases sit right at a limit: 23 bytes is one short of a full PNG header, and
    // 0x80000000 is one more than a 32-bit int can hold. A JPEG length of 1 cannot even cover its
    // own two bytes, and a length of 0x1000 claims 4096 bytes where three remain.
    const struct
    {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "GIF89a not an image we read"},
        {"png cut short", png.substr(0, 23)},
        {"png without IHDR first", badChunk},
        {"png zero width", PngHeader(0, 32)},
        {"png past 2^31", PngHeader(64, 0x80000000u)},
        {"jpeg cut in the app segment", jpeg.substr(0, 10)},
        {"jpeg scan before any frame", std::string("\xFF\xD8", 2) + Segment(0xDA, "1234")},
        {"jpeg end before any frame", std::string("\xFF\xD8\xFF\xD9", 4)},
        {"jpeg zero height", Jpeg(0xC0, 10, 0)},
        {"jpeg short frame header", std::string("\xFF\xD8", 2) + Segment(0xC0, "\x08\x00")},
        {"jpeg length past the end", std::string("\xFF\xD8\xFF\xE0\x10\x00\x00", 7)},
        {"jpeg length below 2", std::string("\xFF\xD8\xFF\xE0\x00\x01\xFF\xC0", 8)},
        {"jpeg junk between segments", std::string("\xFF\xD8", 2) + "junk"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // These starting values are not results of any case, so finding them unchanged shows that
        // a refused header leaves the outputs alone.
        int w = 5, h = 6;
        EXPECT_FALSE(eng::ReadImageSize(c.bytes, w, h));
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 6);
    }
}

TEST_F(TextureTest, ImagesAreCachedByNameWithTheirPathAndSize)
{
    // The image lies in the second search folder. The texture keeps the name it was asked for as
    // its key and the full path found as its path.
    std::string path = Write("UIImage/UI_com_beijing.jpg", Jpeg(0xC0, 640, 1136));
    Write("res/broken.png", "not a png");
    eng::FileSystem::Get().SetSearchPaths({"res", "UIImage"});
    TextureCache& cache = TextureCache::Get();

    eng::Ptr<eng::Texture> texture = cache.AddImage("UI_com_beijing.jpg");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetKey(), "UI_com_beijing.jpg");
    EXPECT_EQ(texture->GetPath(), path);
    EXPECT_EQ(texture->GetSize(), eng::Size(640, 1136));
    EXPECT_FALSE(texture->IsRaw());
    // Asking again returns the same object, not a second load.
    EXPECT_EQ(cache.AddImage("UI_com_beijing.jpg"), texture);
    EXPECT_EQ(cache.Find("UI_com_beijing.jpg"), texture.Get());

    // A missing file and an unreadable one both give an empty handle and leave no entry, so the
    // count stays at one.
    EXPECT_FALSE(cache.AddImage("missing.png"));
    EXPECT_FALSE(cache.AddImage("broken.png"));
    EXPECT_EQ(cache.GetCount(), 1u);

    eng::Director::Get().Reset();
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(TextureTest, AsyncLoadsCallBackInTheNextFrame)
{
    Write("board.png", PngHeader(256, 128));
    std::vector<std::pair<std::string, eng::Texture*>> calls;
    TextureCache::Get().AddImageAsync("board.png", [&](eng::Texture* t) { calls.emplace_back("board", t); });
    TextureCache::Get().AddImageAsync("none.png", [&](eng::Texture* t) { calls.emplace_back("none", t); });
    // A load without a callback is allowed. It adds nothing to calls, which is why two entries are
    // expected from three requests.
    TextureCache::Get().AddImageAsync("board.png", nullptr);
    EXPECT_TRUE(calls.empty());

    eng::Director::Get().Step(1.0f / 60);
    // Answers come in the order of the requests, and the failed load still answers, with null.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "board");
    ASSERT_NE(calls[0].second, nullptr);
    EXPECT_EQ(calls[0].second->GetPixelWidth(), 256);
    EXPECT_EQ(calls[1].first, "none");
    EXPECT_EQ(calls[1].second, nullptr);

    // A load asked for from inside a callback answers a frame later still.
    calls.clear();
    // The outer callback records nothing itself, so calls stays empty unless the inner load is
    // answered too early.
    TextureCache::Get().AddImageAsync("board.png",
                                      [&](eng::Texture*)
                                      {
                                          TextureCache::Get().AddImageAsync(
                                              "board.png",
                                              [&](eng::Texture* t) { calls.emplace_back("inner", t); });
                                      });
    // This step runs the outer callback, which asks for the inner load; the next step answers that
    // one.
    eng::Director::Get().Step(1.0f / 60);
    EXPECT_TRUE(calls.empty());
    eng::Director::Get().Step(1.0f / 60);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesSomeoneHolds)
{
    Write("a.png", PngHeader(4, 4));
    Write("b.png", PngHeader(4, 4));
    TextureCache& cache = TextureCache::Get();
    eng::Ptr<eng::Texture> held = cache.AddImage("a.png");
    // The returned handle is gone at the end of this statement, which leaves the cache as the only
    // holder of b.png.
    ASSERT_TRUE(cache.AddImage("b.png"));
    // The result is the number of textures dropped: b.png goes, while held keeps a.png in the
    // cache.
    EXPECT_EQ(cache.RemoveUnused(), 1);
    EXPECT_EQ(cache.Find("a.png"), held.Get());
    EXPECT_EQ(cache.Find("b.png"), nullptr);

    // Removing a held texture only forgets it; the holder's record stays valid.
    EXPECT_TRUE(cache.Remove("a.png"));
    EXPECT_FALSE(cache.Remove("a.png"));
    EXPECT_EQ(held->GetPixelHeight(), 4);
}

TEST_F(TextureTest, RawImagesKeepTheirPixels)
{
    // Four bytes per pixel make 24 for a 3 x 2 image. Each byte gets its own value, so lost or
    // shifted data would show.
    std::vector<uint8_t> pixels(3 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i);
    TextureCache& cache = TextureCache::Get();
    eng::Ptr<eng::Texture> texture = cache.AddRawImage("backdrop", pixels.data(), pixels.size(), 3, 2);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->IsRaw());
    EXPECT_EQ(texture->GetRawPixels(), pixels);
    EXPECT_EQ(texture->GetSize(), eng::Size(3, 2));
    // Raw pixels come from no file, so there is no path to report.
    EXPECT_EQ(texture->GetPath(), "");

    // A second image of the same key replaces the first.
    eng::Ptr<eng::Texture> again = cache.AddRawImage("backdrop", pixels.data(), 8, 1, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(cache.Find("backdrop"), again.Get());

    // The byte count must be exactly w * h * 4, with both sides above zero. For 3 x 2 both 23 and
    // 25 bytes are refused, and 6 x 1048576 would need 25165824 bytes where 24 are given.
    const struct
    {
        size_t bytes;
        int w, h;
    } bad[] = {{24, 0, 2}, {24, 3, -2}, {23, 3, 2}, {25, 3, 2}, {24, 6, 1 << 20}};
    for (const auto& c : bad)
        EXPECT_FALSE(cache.AddRawImage("bad", pixels.data(), c.bytes, c.w, c.h)) << c.w << "x" << c.h;
    EXPECT_FALSE(cache.AddRawImage("bad", nullptr, 24, 3, 2));
    EXPECT_EQ(cache.Find("bad"), nullptr);
}

} // namespace
