#pragma once

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Ptr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng
{

// A texture record. Pixels are decoded by the desktop backend, so a file texture keeps its
// path and pixel size (read from the file header); a raw texture keeps its RGBA bytes.
class Texture : public Object
{
public:
    const std::string& GetKey() const { return m_key; }   // the name it is cached under
    const std::string& GetPath() const { return m_path; } // full file path; empty for raw images
    int GetPixelWidth() const { return m_width; }
    int GetPixelHeight() const { return m_height; }
    Size GetSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }

    bool IsRaw() const { return m_raw; }
    // RGBA8888, not premultiplied, rows top first; empty for file textures.
    const std::vector<uint8_t>& GetRawPixels() const { return m_pixels; }

    // Nearest-neighbour sampling instead of linear. It belongs to the texture, so setting it
    // through one sprite changes every sprite of the same atlas.
    bool IsNearestFiltering() const { return m_nearest; }
    void SetNearestFiltering(bool on) { m_nearest = on; }

private:
    friend class TextureCache;
    Texture() = default;

    std::string m_key;
    std::string m_path;
    int m_width = 0;
    int m_height = 0;
    bool m_raw = false;
    bool m_nearest = false;
    std::vector<uint8_t> m_pixels;
};

// Textures by name. Files are found through the file system's search paths; PNG and JPEG
// are understood. The cache holds one reference; sprites and sprite frames hold their own.
class TextureCache
{
public:
    // Largest accepted side of a raw image, in pixels.
    static constexpr int kMaxRawSide = 8192;

    static TextureCache& Get();

    // The cached texture of `file`, or the file read now. Null when the file is missing or is
    // not a readable PNG or JPEG; nothing is cached then.
    Ptr<Texture> AddImage(const std::string& file);
    // The same, but `done` is called in the next frame (never from inside this call), with
    // null when the file could not be used. `done` may be empty.
    void AddImageAsync(const std::string& file, std::function<void(Texture*)> done);
    // A texture made from `width` × `height` RGBA8888 pixels (rows top first), cached under
    // `key`, replacing a texture of that key. Null (and nothing cached) when the sizes are not
    // positive, exceed kMaxRawSide, or `bytes` is not width × height × 4.
    Ptr<Texture> AddRawImage(const std::string& key, const uint8_t* rgba, size_t bytes, int width,
                             int height);

    Texture* Find(const std::string& key) const; // null when not cached
    bool Remove(const std::string& key);         // false when not cached
    // Drops the textures nobody but the cache holds; returns how many.
    int RemoveUnused();
    size_t GetCount() const { return m_textures.size(); }
    void Clear(); // also on Director::Reset

private:
    TextureCache();

    std::map<std::string, Ptr<Texture>> m_textures;
};

} // namespace eng
