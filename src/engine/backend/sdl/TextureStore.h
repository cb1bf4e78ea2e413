#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"

#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng
{

class Texture;
struct SpriteFrame;

// A drawable piece of a texture: a whole picture file or one frame of a sheet.
struct Picture
{
    SDL_Texture* texture = nullptr;
    Size textureSize;     // pixels
    Rect region;          // pixels in the texture, origin top-left, as stored (turned when `rotated`)
    bool rotated = false; // stored turned a quarter clockwise in the sheet
    Size size;            // the picture's untrimmed size in points
    Rect placed;          // where the stored pixels land inside (0, 0, size), origin bottom-left
};

// Decoded pictures on the GPU, by name. Files are read through the search paths and decoded
// with SDL_image (PNG, JPEG); what cannot be found or decoded is remembered as missing, so a
// missing picture costs one look-up and draws nothing. Textures unused for a while are freed.
class TextureStore
{
public:
    // Largest picture side decoded, in pixels.
    static constexpr int kMaxSide = 8192;

    explicit TextureStore(SDL_Renderer* renderer);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // A picture file. Null when missing or undecodable.
    SDL_Texture* GetFile(const std::string& name, Size* pixelSize = nullptr);
    // The pixels of a texture record: its file, or its raw bytes. Null when they cannot be
    // used. Applies the record's filtering.
    SDL_Texture* GetTexture(Texture* record);
    // A picture by name: a sprite frame first, then a file.
    bool FindPicture(const std::string& name, Picture& out);
    // One frame of a sheet.
    bool FramePicture(const SpriteFrame& frame, Picture& out);
    // A part of a texture record: `rect` at its upright size in texture pixels (top-left
    // origin), shown in a picture of `size` points with its centre `offset` from the middle.
    bool RegionPicture(Texture* record, const Rect& rect, bool rotated, Vec2 offset, Size size, Picture& out);
    // Nearest-pixel sampling on (true) or smooth (false).
    static void SetNearest(SDL_Texture* texture, bool nearest);

    // Once a frame.
    void EndFrame();
    int GetCachedCount() const { return static_cast<int>(m_files.size() + m_raw.size()); }

private:
    struct Entry
    {
        SDL_Texture* texture = nullptr;
        Size size;
        uint64_t lastUsed = 0;
    };
    static Picture WholePicture(SDL_Texture* texture, Size size);

    SDL_Renderer* m_renderer;
    struct RawEntry
    {
        Ptr<Texture> record; // held, so the address cannot be reused by another record
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    std::map<std::string, Entry> m_files;
    std::map<const Texture*, RawEntry> m_raw;
    uint64_t m_frame = 0;
};

} // namespace eng
