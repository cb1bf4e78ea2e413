#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng
{

// Tiled flips a tile by setting the top bits of its global id.
inline constexpr uint32_t kTmxFlipBits = 0xF0000000u;

struct TmxLayer
{
    std::string name;
    int width = 0;  // columns
    int height = 0; // rows
    // Global tile ids without flip bits, index c + width * r, r = 0 the top row; 0 = no tile.
    std::vector<uint32_t> gids;
    std::vector<uint32_t> rawGids; // the same with the flip bits as stored

    uint32_t GetGid(int column, int row) const; // 0 outside the layer
};

// Kept for tools; the game reads only the tile layers.
struct TmxTileset
{
    uint32_t firstGid = 0;
    std::string name;
    std::string source; // an external tileset file, not read; empty when embedded
    std::string image;  // picture file as written
    int tileWidth = 0;
    int tileHeight = 0;
    int tileCount = 0;
};

struct TmxMap
{
    int width = 0; // in tiles
    int height = 0;
    int tileWidth = 0; // in pixels
    int tileHeight = 0;
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers; // in file order, inside groups too

    const TmxLayer* FindLayer(const std::string& name) const; // the first of that name, or null
};

// Largest map or layer side, and most tiles of all layers together.
inline constexpr int kTmxMaxSide = 1000;
inline constexpr size_t kTmxMaxTiles = 4000000;

// Reads a Tiled map (orthogonal or not: only the data is used). Layer data may be CSV,
// <tile gid=".."/> elements, or base64 (plain, zlib or gzip). Infinite maps with chunks
// are not supported. False for damaged or unsupported content, leaving `out` empty: bad
// XML, missing or non-numeric required attributes, sizes beyond the caps, a tile count
// other than width × height, bad base64, damaged or oversized compressed data.
// `reason`, when given, says what was wrong on failure.
[[nodiscard]] bool ParseTmx(const std::string& xml, TmxMap& out, std::string* reason = nullptr);
// The same for a file found through the search paths (a missing file is "missing").
[[nodiscard]] bool ReadTmxFile(const std::string& fileName, TmxMap& out, std::string* reason = nullptr);

} // namespace eng
