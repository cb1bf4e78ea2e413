/*
 * Turns Tiled map XML into a TmxMap, or refuses it whole. ReadTmxFile fetches the text and hands
 * it to ParseTmx, which fills a local map through Parse and moves it out on success. Parse checks
 * the root, then ReadChildren walks layers, groups and tilesets in file order, sharing one running
 * tile count so that the cap covers all layers together. A layer's data passes through the CSV,
 * XML or base64 reader into raw ids, from which the ids without flip bits are derived. The
 * low-level readers report failure by returning false, without a text.
 */
#include "engine/io/TmxMap.h"

#include "engine/io/FileSystem.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <cstring>

namespace eng
{

namespace
{

using tinyxml2::XMLElement;

// Bounds the recursion in ReadChildren. The map itself is depth 0, so 32 nested groups pass and a
// 33rd fails the whole map.
constexpr int kMaxGroupDepth = 32;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whole decimal numbers only: tinyxml2's own readers accept trailing junk.
bool ParseUnsigned(const char* text, size_t length, uint32_t& out)
{
    if (length == 0)
        return false;
    uint64_t v = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + static_cast<uint64_t>(text[i] - '0');
        // Testing after each digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit value cannot wrap however long the text is. 4294967295 passes; 4294967296 fails
        // on its last digit.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    out = static_cast<uint32_t>(v);
    return true;
}

// Attribute reading: absent gives `fallback` unless required; present must be a number
// within [lo, hi].
bool ReadInt(const XMLElement& e, const char* name, bool required, int lo, int hi, int& out, int fallback = 0)
{
    const char* text = e.Attribute(name);
    if (text == nullptr)
    {
        out = fallback;
        return !required;
    }
    uint32_t v = 0;
    // The bounds are compared as unsigned, so lo and hi must not be negative. A minus sign in the
    // text already fails in ParseUnsigned, and so does an empty attribute, which does not count as
    // absent.
    if (!ParseUnsigned(text, std::strlen(text), v) || v < static_cast<uint32_t>(lo) ||
        v > static_cast<uint32_t>(hi))
        return false;
    out = static_cast<int>(v);
    return true;
}

std::string ReadString(const XMLElement& e, const char* name)
{
    // Absent and empty attributes read alike, so encoding="" is treated as no encoding.
    const char* text = e.Attribute(name);
    return text ? text : "";
}

bool ReadCsv(const char* text, size_t expected, std::vector<uint32_t>& out)
{
    if (text == nullptr)
        return false;
    const char* p = text;
    // One cell per pass: skip whitespace, take the run up to a comma or whitespace, then skip
    // whitespace again. Line breaks around cells therefore do not matter.
    while (true)
    {
        while (IsSpace(*p))
            ++p;
        const char* start = p;
        while (*p && *p != ',' && !IsSpace(*p))
            ++p;
        const char* end = p;
        while (IsSpace(*p))
            ++p;
        // With two ids expected, "5,6," reaches this on the third pass at the end of the text and
        // succeeds, while "5,,6" stops here at the second comma and fails.
        if (start == end)
        {
            // One trailing comma is tolerated; an empty cell anywhere else is damage.
            return *p == '\0' && out.size() == expected && expected > 0;
        }
        uint32_t v = 0;
        // The count is tested before parsing, so an overlong list stops at its first surplus cell
        // and the vector stays within its reserved size.
        if (out.size() >= expected || !ParseUnsigned(start, static_cast<size_t>(end - start), v))
            return false;
        out.push_back(v);
        if (*p == '\0')
            return out.size() == expected;
        // Catches two numbers with only whitespace between them, such as "1 2".
        if (*p != ',')
            return false;
        ++p;
    }
}

bool ReadXmlTiles(const XMLElement& data, size_t expected, std::vector<uint32_t>& out)
{
    for (const XMLElement* tile = data.FirstChildElement("tile"); tile;
         tile = tile->NextSiblingElement("tile"))
    {
        if (out.size() >= expected)
            return false;
        // A tile without a gid attribute counts as 0, no tile, and still takes its place in the
        // grid.
        uint32_t gid = 0;
        const char* text = tile->Attribute("gid");
        if (text && !ParseUnsigned(text, std::strlen(text), gid))
            return false;
        out.push_back(gid);
    }
    return out.size() == expected;
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Whitespace is skipped; padding is optional but must end the text. Stops with false once
// the output would pass `limit` bytes.
bool DecodeBase64(const char* text, size_t limit, std::string& out)
{
    if (text == nullptr)
        return false;
    uint32_t buffer = 0;
    int bits = 0;
    int digits = 0;
    bool padding = false;
    for (const char* p = text; *p; ++p)
    {
        char c = *p;
        if (IsSpace(c))
            continue;
        if (c == '=')
        {
            padding = true;
            continue;
        }
        int v = Base64Value(c);
        if (v < 0 || padding)
            return false;
        ++digits;
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        // At most 4 bits wait from earlier digits once a byte is out, or 6 after the first digit
        // of a group, so a new digit completes one byte at most. For "TW" the digits 19 and 22
        // give 1238 in 12 bits; shifted right by 4 that is 77, the letter M. Older bits simply
        // shift out of the unsigned buffer.
        if (bits >= 8)
        {
            bits -= 8;
            if (out.size() >= limit)
                return false;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // A lone digit in the last group cannot encode a byte.
    return digits % 4 != 1;
}

// Inflates exactly `expected` bytes from a zlib or gzip stream; more or less is damage.
bool Inflate(const std::string& in, bool gzip, size_t expected, std::string& out)
{
    z_stream z;
    std::memset(&z, 0, sizeof z);
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer; plain 15 expects
    // the zlib ones.
    if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK)
        return false;
    out.assign(expected, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(expected);
    int ret = Z_OK;
    // Input that runs out early makes inflate return Z_BUF_ERROR, which ends the loop instead of
    // spinning on Z_OK.
    while (ret == Z_OK && z.avail_out > 0)
        ret = inflate(&z, Z_NO_FLUSH);
    if (ret == Z_OK && z.avail_out == 0)
    {
        // Full: the stream must end here, without a byte more.
        unsigned char extra = 0;
        // The output can be full before inflate has read the end mark and checksum. One spare byte
        // lets it go on: a sound stream ends and leaves the byte unused, a longer one fills it.
        z.next_out = &extra;
        z.avail_out = 1;
        ret = inflate(&z, Z_NO_FLUSH);
        if (z.avail_out == 0)
            ret = Z_DATA_ERROR;
    }
    // The byte count is needed as well, because a valid stream that is too short also reaches
    // Z_STREAM_END.
    bool ok = ret == Z_STREAM_END && z.total_out == expected;
    inflateEnd(&z);
    return ok;
}

bool ReadLayerData(const XMLElement& data, size_t expected, std::vector<uint32_t>& raw)
{
    if (data.FirstChildElement("chunk"))
        return false; // infinite maps
    std::string encoding = ReadString(data, "encoding");
    std::string compression = ReadString(data, "compression");
    // ReadLayer has already held `expected` to the tile cap, which bounds this allocation.
    raw.reserve(expected);
    if (encoding.empty())
        return compression.empty() && ReadXmlTiles(data, expected, raw);
    if (encoding == "csv")
        return compression.empty() && ReadCsv(data.GetText(), expected, raw);
    if (encoding != "base64")
        return false;
    // Each id is stored in four bytes, so a 100 × 100 layer needs 40000. Its compressed form may
    // then take up to 40000 + 625 + 1024 = 41649 bytes.
    size_t bytesWanted = expected * 4;
    std::string bytes;
    if (compression.empty())
    {
        if (!DecodeBase64(data.GetText(), bytesWanted, bytes) || bytes.size() != bytesWanted)
            return false;
    }
    else if (compression == "zlib" || compression == "gzip")
    {
        std::string packed;
        // Even incompressible tiles grow by far less than this when deflated.
        if (!DecodeBase64(data.GetText(), bytesWanted + bytesWanted / 64 + 1024, packed) ||
            !Inflate(packed, compression == "gzip", bytesWanted, bytes))
            return false;
    }
    else
        return false; // zstd and others
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // Ids are stored low byte first and put together by shifts, so the host's byte order and
    // alignment play no part. The bytes 05 00 00 80 give 0x80000005.
    for (size_t i = 0; i < expected; ++i)
        raw.push_back(uint32_t(b[4 * i]) | (uint32_t(b[4 * i + 1]) << 8) | (uint32_t(b[4 * i + 2]) << 16) |
                      (uint32_t(b[4 * i + 3]) << 24));
    return true;
}

bool ReadLayer(const XMLElement& e, size_t& tilesSoFar, TmxLayer& layer)
{
    layer.name = ReadString(e, "name");
    if (!ReadInt(e, "width", true, 1, kTmxMaxSide, layer.width) ||
        !ReadInt(e, "height", true, 1, kTmxMaxSide, layer.height))
        return false;
    size_t tiles = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    // Tested before any data is decoded. Four layers of 1000 × 1000 fill the cap exactly, and one
    // more tile in a further layer fails the map.
    if (tilesSoFar + tiles > kTmxMaxTiles)
        return false;
    tilesSoFar += tiles;
    const XMLElement* data = e.FirstChildElement("data");
    if (data == nullptr || !ReadLayerData(*data, tiles, layer.rawGids))
        return false;
    // ReadLayerData succeeds only with exactly `tiles` raw ids, so both vectors keep the same
    // length and index. A raw 0x80000005 becomes 5 here.
    layer.gids.resize(tiles);
    for (size_t i = 0; i < tiles; ++i)
        layer.gids[i] = layer.rawGids[i] & ~kTmxFlipBits;
    return true;
}

bool ReadTileset(const XMLElement& e, TmxTileset& tileset)
{
    int firstGid = 0;
    // First ids start at 1 because 0 means no tile, and end at 0x0FFFFFFF, the largest id that
    // leaves the flip bits clear.
    if (!ReadInt(e, "firstgid", true, 1, 0x0FFFFFFF, firstGid) ||
        !ReadInt(e, "tilewidth", false, 0, 1 << 16, tileset.tileWidth) ||
        !ReadInt(e, "tileheight", false, 0, 1 << 16, tileset.tileHeight) ||
        !ReadInt(e, "tilecount", false, 0, 0x0FFFFFFF, tileset.tileCount))
        return false;
    tileset.firstGid = static_cast<uint32_t>(firstGid);
    tileset.name = ReadString(e, "name");
    tileset.source = ReadString(e, "source");
    if (const XMLElement* image = e.FirstChildElement("image"))
        tileset.image = ReadString(*image, "source");
    return true;
}

// Layers may sit in groups; their order in the file is kept.
bool ReadChildren(const XMLElement& parent, int depth, size_t& tiles, TmxMap& map)
{
    if (depth > kMaxGroupDepth)
        return false;
    for (const XMLElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement())
    {
        // Elements of other names are skipped without failing the map, and so is a tileset inside
        // a group.
        const char* name = e->Name();
        if (std::strcmp(name, "layer") == 0)
        {
            // The layer is filled in place. One that fails stays half read in the map, which
            // ParseTmx then throws away.
            map.layers.emplace_back();
            if (!ReadLayer(*e, tiles, map.layers.back()))
                return false;
        }
        else if (std::strcmp(name, "group") == 0)
        {
            if (!ReadChildren(*e, depth + 1, tiles, map))
                return false;
        }
        else if (depth == 0 && std::strcmp(name, "tileset") == 0)
        {
            map.tilesets.emplace_back();
            if (!ReadTileset(*e, map.tilesets.back()))
                return false;
        }
    }
    return true;
}

bool Parse(const std::string& xml, TmxMap& map, std::string& reason)
{
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
    {
        reason = std::string("damaged XML (") + (doc.ErrorStr() ? doc.ErrorStr() : "unreadable") + ")";
        return false;
    }
    const XMLElement* root = doc.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "map") != 0)
    {
        reason = "not a tile map (no <map> root)";
        return false;
    }
    // Set ahead of the checks because the readers below return only false. After a success
    // ParseTmx ignores it.
    reason = "a tile map this reader refuses: map sizes, layer sizes or tile data damaged or unsupported";
    // A missing "infinite" counts as 0; a 1 is a valid number but is refused by the last test.
    int infinite = 0;
    if (!ReadInt(*root, "width", true, 1, kTmxMaxSide, map.width) ||
        !ReadInt(*root, "height", true, 1, kTmxMaxSide, map.height) ||
        !ReadInt(*root, "tilewidth", true, 1, 1 << 16, map.tileWidth) ||
        !ReadInt(*root, "tileheight", true, 1, 1 << 16, map.tileHeight) ||
        !ReadInt(*root, "infinite", false, 0, 1, infinite) || infinite != 0)
        return false;
    size_t tiles = 0;
    return ReadChildren(*root, 0, tiles, map);
}

} // namespace

uint32_t TmxLayer::GetGid(int column, int row) const
{
    if (column < 0 || row < 0 || column >= width || row >= height)
        return 0;
    size_t index = static_cast<size_t>(column) + static_cast<size_t>(width) * static_cast<size_t>(row);
    // The fields are public, so a layer built by hand may have sides that do not match its ids;
    // such a cell reads as 0.
    return index < gids.size() ? gids[index] : 0;
}

// The pointer goes into the layers vector and holds only until that vector changes or the map is
// destroyed.
const TmxLayer* TmxMap::FindLayer(const std::string& name) const
{
    for (const auto& layer : layers)
        if (layer.name == name)
            return &layer;
    return nullptr;
}

bool ParseTmx(const std::string& xml, TmxMap& out, std::string* reason)
{
    TmxMap map;
    std::string why;
    bool ok = Parse(xml, map, why);
    // Assigned on failure too, so nothing from an earlier map or a half-read one remains in `out`.
    out = ok ? std::move(map) : TmxMap();
    if (!ok && reason)
        *reason = why;
    return ok;
}

bool ReadTmxFile(const std::string& fileName, TmxMap& out, std::string* reason)
{
    std::string xml;
    if (!FileSystem::Get().ReadFile(fileName, xml))
    {
        // ParseTmx is not reached on this path, so `out` is emptied here to keep the same promise.
        out = TmxMap();
        if (reason)
            *reason = FileSystem::Get().Exists(fileName) ? "cannot be read" : "missing";
        return false;
    }
    return ParseTmx(xml, out, reason);
}

} // namespace eng
