/*
 * Checks the TMX map reader, which turns map XML into sizes, tilesets and layers of tile ids. The
 * helpers build the input from the inside out: ids become bytes, optionally compressed, then
 * Base64 text, then a layer, then a map. The same six tiles pass through each encoding so the
 * results can be compared with one expected list. Most tests parse from memory, and the last one
 * goes through the file system.
 */
#include "engine/io/TmxMap.h"
#include "engine/io/TempContent.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace
{

using eng::TmxMap;

// The 3 × 2 layer every encoding must give. The top row is read first; 0x80000009 is gid 9
// flipped horizontally.
const std::vector<uint32_t> kRaw = {1, 2, 0, 0x80000009u, 5, 84};
// The same tiles with the flip bits cleared: 0x80000009 becomes 9 and the others stay as they are.
const std::vector<uint32_t> kGids = {1, 2, 0, 9, 5, 84};

// Writes each id as four bytes, lowest first, the layout of binary layer data. 0x80000009 becomes
// 09 00 00 80, and the six tiles give 24 bytes.
std::string LittleEndian(const std::vector<uint32_t>& gids)
{
    std::string bytes;
    for (uint32_t g : gids)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((g >> (8 * i)) & 0xFF));
    return bytes;
}

// Turns each three bytes into four digits of six bits, and pads a shorter last group with = signs.
// Empty input gives an empty string.
std::string Base64(const std::string& bytes)
{
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The casts to uint8_t matter where char is signed: a byte such as 0x80 would otherwise
        // become negative and set the higher bits of v.
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out.push_back(kDigits[(v >> s) & 63]);
    }
    // The loop stops with fewer than three bytes left, so rest is 0, 1 or 2.
    size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (rest == 2)
            v |= uint8_t(bytes[i + 1]) << 8;
        out.push_back(kDigits[(v >> 18) & 63]);
        out.push_back(kDigits[(v >> 12) & 63]);
        // One byte gives two digits and two = signs, two bytes give three digits and one. The
        // single byte 0x01 becomes AQ==.
        out += rest == 2 ? std::string(1, kDigits[(v >> 6) & 63]) + "=" : "==";
    }
    return out;
}

// Compresses in one call. A window setting of 15 makes zlib write its own header and checksum, and
// adding 16, which gives 31, selects the gzip wrapper instead.
std::string Deflate(const std::string& bytes, bool gzip)
{
    z_stream z;
    // Zeroed allocator fields tell zlib to use its default memory functions, so this must come
    // before deflateInit2.
    std::memset(&z, 0, sizeof z);
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound depends on the settings of the stream, so it is asked for after the init. With
    // that much room a single deflate call can finish, which the Z_STREAM_END check below relies
    // on.
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer from the bound down to the bytes really written.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Width and height are written as given and not checked against the data, so a case can make them
// disagree. The attributes in dataAttrs must start with a space, and no text is escaped.
std::string Layer(const std::string& name, int w, int h, const std::string& dataAttrs,
                  const std::string& data)
{
    return "<layer id=\"1\" name=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><data" + dataAttrs + ">" + data + "</data></layer>";
}

// The size text is pasted in as attributes, so a case can leave out a side or give it a bad value.
std::string Map(const std::string& body, const std::string& size = "width=\"3\" height=\"2\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" " +
           size + " tilewidth=\"68\" tileheight=\"68\" infinite=\"0\">" + body + "</map>";
}

// The number 2147483657 is 0x80000009 in decimal. The line breaks around and between the rows must
// be ignored by the reader.
std::string CsvLayer(const std::string& name = "element_layer")
{
    return Layer(name, 3, 2, " encoding=\"csv\"", "\n1,2,0,\n2147483657,5,84\n");
}

struct EncodingCase
{
    const char* label;
    std::string dataAttrs;
    std::string data;
};

TEST(TmxMapTest, EveryEncodingGivesTheSameTilesWithFlipBitsCleared)
{
    // An empty cell is written as a tile without a gid, which has to read as 0.
    std::string xmlTiles;
    for (uint32_t g : kRaw)
        xmlTiles += g ? "<tile gid=\"" + std::to_string(g) + "\"/>" : "<tile/>";
    // The plain Base64 case has spaces and line breaks around its text, which the reader must skip
    // before decoding.
    const EncodingCase cases[] = {
        {"csv", " encoding=\"csv\"", "\n1,2,0,\n2147483657,5,84\n"},
        {"xml", "", xmlTiles},
        {"base64", " encoding=\"base64\"", "\n   " + Base64(LittleEndian(kRaw)) + "\n  "},
        {"zlib", " encoding=\"base64\" compression=\"zlib\"", Base64(Deflate(LittleEndian(kRaw), false))},
        {"gzip", " encoding=\"base64\" compression=\"gzip\"", Base64(Deflate(LittleEndian(kRaw), true))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        TmxMap map;
        ASSERT_TRUE(eng::ParseTmx(Map(Layer("element_layer", 3, 2, c.dataAttrs, c.data)), map));
        ASSERT_EQ(map.layers.size(), 1u);
        const eng::TmxLayer& layer = map.layers[0];
        EXPECT_EQ(layer.name, "element_layer");
        EXPECT_EQ(layer.width, 3);
        EXPECT_EQ(layer.height, 2);
        EXPECT_EQ(layer.gids, kGids);
        // The raw ids keep the flip bits that gids loses, so a flipped tile can still be told
        // apart.
        EXPECT_EQ(layer.rawGids, kRaw);
    }
}

TEST(TmxMapTest, MapSizesTilesetsAndLayerIndexing)
{
    // The first tileset has 12 columns of 68 pixels, 816 in all, and 7 rows, 476 in all, which
    // makes 84 tiles. Its ids run from 1 to 84, so the next tileset starts at 85.
    std::string body =
        "<tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"68\" tileheight=\"68\" tilecount=\"84\" "
        "columns=\"12\"><image source=\"tiles.png\" width=\"816\" height=\"476\"/></tileset>"
        "<tileset firstgid=\"85\" source=\"more.tsx\"/>" +
        CsvLayer("board_layer") + "<objectgroup name=\"ignored\"/>" + "<group name=\"g\">" +
        CsvLayer("gate_layer") + "</group>";
    TmxMap map;
    ASSERT_TRUE(eng::ParseTmx(Map(body), map));
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 2);
    EXPECT_EQ(map.tileWidth, 68);
    EXPECT_EQ(map.tileHeight, 68);

    ASSERT_EQ(map.tilesets.size(), 2u);
    EXPECT_EQ(map.tilesets[0].firstGid, 1u);
    EXPECT_EQ(map.tilesets[0].name, "tiles");
    EXPECT_EQ(map.tilesets[0].image, "tiles.png");
    EXPECT_EQ(map.tilesets[0].tileCount, 84);
    EXPECT_EQ(map.tilesets[1].firstGid, 85u);
    // An external tileset is only recorded by its file name. None is written here, and parsing
    // still succeeds.
    EXPECT_EQ(map.tilesets[1].source, "more.tsx");

    // The layer inside the group is lifted into the flat list, while the object group adds
    // nothing.
    ASSERT_EQ(map.layers.size(), 2u);
    ASSERT_NE(map.FindLayer("gate_layer"), nullptr);
    EXPECT_EQ(map.FindLayer("floor_layer"), nullptr);
    const eng::TmxLayer& board = *map.FindLayer("board_layer");
    // (column, row) with row 0 at the top: index c + width * r.
    EXPECT_EQ(board.GetGid(0, 0), 1u);
    EXPECT_EQ(board.GetGid(1, 0), 2u);
    // Column 0 of row 1 is index 0 + 3 * 1 = 3, the flipped tile, read here without its flip bit.
    EXPECT_EQ(board.GetGid(0, 1), 9u);
    EXPECT_EQ(board.GetGid(2, 1), 84u);
    // Outside the layer the answer is 0. Without a check on the column, (3, 0) would give index 3
    // and return the 9 that starts the next row.
    EXPECT_EQ(board.GetGid(3, 0), 0u);
    EXPECT_EQ(board.GetGid(0, 2), 0u);
    EXPECT_EQ(board.GetGid(-1, 0), 0u);
}

TEST(TmxMapTest, LargestMapIsReadAndLargerOnesAreRefused)
{
    const std::string size = "width=\"1000\" height=\"1000\"";
    // A million ids of four bytes make 4000000 bytes. All zeros compress very well, so the XML
    // stays small.
    std::string zeros = Base64(Deflate(std::string(4000000, '\0'), false));
    std::string big = Layer("big", 1000, 1000, " encoding=\"base64\" compression=\"zlib\"", zeros);
    TmxMap map;
    ASSERT_TRUE(eng::ParseTmx(Map(big, size), map));
    EXPECT_EQ(map.layers[0].gids.size(), 1000000u);

    // Four full layers are the most all layers together may hold.
    EXPECT_TRUE(eng::ParseTmx(Map(big + big + big + big, size), map));
    // Five layers would hold 5000000 tiles where 4000000 are allowed, although each layer is
    // within its own limit.
    EXPECT_FALSE(eng::ParseTmx(Map(big + big + big + big + big, size), map));
    // The map still held four layers from the call before, so a refusal also clears earlier
    // results.
    EXPECT_TRUE(map.layers.empty());
}

TEST(TmxMapTest, DamagedMapsAreRefused)
{
    const std::string raw = LittleEndian(kRaw);
    // Seven ids, 28 bytes, where a 3 x 2 layer takes exactly six ids and 24 bytes.
    std::string tooLong = LittleEndian({1, 2, 3, 4, 5, 6, 7});
    std::string zlib = Deflate(raw, false);
    // Some cases miss by one step: a side of 1001 where 1000 is the most, and 4294967296, the
    // first value past 32 bits. The 20-byte inputs hold five ids of six. The lone digit follows 32
    // complete ones and carries only six bits, too few for a byte. Cutting six bytes off the zlib
    // data removes its four-byte checksum and the end of the compressed stream.
    const struct
    {
        const char* label;
        std::string xml;
    } cases[] = {
        {"empty", ""},
        {"not xml", "tiles"},
        {"unclosed", Map(CsvLayer()).substr(0, 120)},
        {"root not a map", "<tileset firstgid=\"1\"/>"},
        {"no width", Map(CsvLayer(), "height=\"2\"")},
        {"width not a number", Map(CsvLayer(), "width=\"3x\" height=\"2\"")},
        {"negative height", Map(CsvLayer(), "width=\"3\" height=\"-2\"")},
        {"map too wide", Map(CsvLayer(), "width=\"1001\" height=\"2\"")},
        {"infinite", Map(CsvLayer(), "width=\"3\" height=\"2\" infinite=\"1\"")},
        {"layer without height",
         Map("<layer name=\"a\" width=\"3\"><data encoding=\"csv\">1</data></layer>")},
        {"layer too high", Map(Layer("a", 3, 1001, " encoding=\"csv\"", "1"))},
        {"layer without data", Map("<layer name=\"a\" width=\"3\" height=\"2\"/>")},
        {"csv short", Map(Layer("a", 3, 2, " encoding=\"csv\"", "1,2,3,4,5"))},
        {"csv long", Map(Layer("a", 3, 2, " encoding=\"csv\"", "1,2,3,4,5,6,7"))},
        {"csv empty cell", Map(Layer("a", 3, 2, " encoding=\"csv\"", "1,,3,4,5,6"))},
        {"csv junk", Map(Layer("a", 3, 2, " encoding=\"csv\"", "1,2,x,4,5,6"))},
        {"csv negative", Map(Layer("a", 3, 2, " encoding=\"csv\"", "1,2,-3,4,5,6"))},
        {"csv past 32 bits", Map(Layer("a", 3, 2, " encoding=\"csv\"", "1,2,4294967296,4,5,6"))},
        {"csv without text", Map(Layer("a", 3, 2, " encoding=\"csv\"", ""))},
        {"xml tiles short", Map(Layer("a", 3, 2, "", "<tile/><tile/>"))},
        {"xml gid junk",
         Map(Layer("a", 3, 2, "", "<tile gid=\"1\"/><tile/><tile/><tile/><tile/><tile gid=\"q\"/>"))},
        {"unknown encoding", Map(Layer("a", 3, 2, " encoding=\"hex\"", "00"))},
        {"csv compressed", Map(Layer("a", 3, 2, " encoding=\"csv\" compression=\"zlib\"", "1,2,3,4,5,6"))},
        {"base64 bad digit", Map(Layer("a", 3, 2, " encoding=\"base64\"", "AQAA*AAA"))},
        {"base64 short", Map(Layer("a", 3, 2, " encoding=\"base64\"", Base64(raw.substr(0, 20))))},
        {"base64 long", Map(Layer("a", 3, 2, " encoding=\"base64\"", Base64(tooLong)))},
        {"base64 lone digit", Map(Layer("a", 3, 2, " encoding=\"base64\"", Base64(raw) + "A"))},
        {"base64 data after padding", Map(Layer("a", 3, 2, " encoding=\"base64\"", "AQ==AAAA"))},
        {"zstd", Map(Layer("a", 3, 2, " encoding=\"base64\" compression=\"zstd\"", Base64(raw)))},
        {"zlib garbage",
         Map(Layer("a", 3, 2, " encoding=\"base64\" compression=\"zlib\"", Base64("not zlib data")))},
        {"zlib truncated", Map(Layer("a", 3, 2, " encoding=\"base64\" compression=\"zlib\"",
                                     Base64(zlib.substr(0, zlib.size() - 6))))},
        {"zlib too much",
         Map(Layer("a", 3, 2, " encoding=\"base64\" compression=\"zlib\"", Base64(Deflate(tooLong, false))))},
        {"zlib too little", Map(Layer("a", 3, 2, " encoding=\"base64\" compression=\"zlib\"",
                                      Base64(Deflate(raw.substr(0, 20), false))))},
        {"gzip given zlib", Map(Layer("a", 3, 2, " encoding=\"base64\" compression=\"gzip\"", Base64(zlib)))},
        {"chunks",
         Map("<layer name=\"a\" width=\"3\" height=\"2\"><data encoding=\"csv\"><chunk x=\"0\" y=\"0\" "
             "width=\"3\" height=\"2\">1,2,3,4,5,6</chunk></data></layer>")},
        {"tileset without firstgid", Map("<tileset name=\"t\"/>" + CsvLayer())},
        {"tileset firstgid 0", Map("<tileset firstgid=\"0\"/>" + CsvLayer())},
        {"one bad layer among good ones",
         Map(CsvLayer() + Layer("b", 3, 2, " encoding=\"csv\"", "1") + CsvLayer())},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        TmxMap map;
        // A leftover value shows that a refused map is reset to empty, not left as it was.
        map.width = 7;
        EXPECT_FALSE(eng::ParseTmx(c.xml, map));
        EXPECT_EQ(map.width, 0);
        EXPECT_TRUE(map.layers.empty());
    }
}

class TmxFileTest : public ContentTest
{
};

TEST_F(TmxFileTest, ReadsAMapByNameThroughTheSearchPaths)
{
    // The folder res is never made here, so the search has to pass over a missing folder and go on
    // to Levelmap.
    Write("Levelmap/level1.tmx", Map(CsvLayer()));
    eng::FileSystem::Get().SetSearchPaths({"res", "Levelmap"});
    TmxMap map;
    ASSERT_TRUE(eng::ReadTmxFile("level1.tmx", map));
    ASSERT_NE(map.FindLayer("element_layer"), nullptr);
    EXPECT_EQ(map.FindLayer("element_layer")->gids, kGids);
    // A file that cannot be found clears the map too, although it was filled by the read above.
    EXPECT_FALSE(eng::ReadTmxFile("level2.tmx", map));
    EXPECT_TRUE(map.layers.empty());
}

} // namespace
