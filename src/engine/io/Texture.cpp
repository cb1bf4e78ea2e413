/*
 * Keeps textures by name, taking a file's pixel size from its header and a raw image's pixels from
 * the caller. A failed add leaves the map untouched, so a bad file is tried and reported again on
 * the next request.
 */
#include "engine/io/Texture.h"

#include "engine/base/AsyncQueue.h"
#include "engine/io/ErrorReport.h"
#include "engine/io/FileSystem.h"
#include "engine/io/ImageSize.h"
#include "engine/scene/Director.h"

namespace eng
{

TextureCache& TextureCache::Get()
{
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache()
{
    Director::Get().AddResetHook([this] { Clear(); });
}

Ptr<Texture> TextureCache::AddImage(const std::string& file)
{
    if (Texture* cached = Find(file))
        return cached;
    const FileSystem& files = FileSystem::Get();
    std::string path = files.FullPath(file);
    std::string bytes;
    int width = 0;
    int height = 0;
    // No path means missing; a file that is found but fails after this counts as damaged.
    if (path.empty())
    {
        ErrorReport::ReportMissing(file);
        return nullptr;
    }
    if (!files.ReadFile(file, bytes) || !ReadImageSize(bytes, width, height))
    {
        ErrorReport::ReportDamaged(file, "not a picture this engine reads (PNG or JPEG header)");
        return nullptr;
    }
    Ptr<Texture> texture(new Texture());
    texture->m_key = file;
    texture->m_path = path;
    texture->m_width = width;
    texture->m_height = height;
    m_textures[file] = texture;
    return texture;
}

// The file is read during this call and only the callback waits. The lambda's Ptr keeps the
// texture alive until then, even if the cache is cleared meanwhile.
void TextureCache::AddImageAsync(const std::string& file, std::function<void(Texture*)> done)
{
    Ptr<Texture> texture = AddImage(file);
    AsyncQueue::Get().Post(
        [texture, done = std::move(done)]
        {
            if (done)
                done(texture.Get());
        });
}

Ptr<Texture> TextureCache::AddRawImage(const std::string& key, const uint8_t* rgba, size_t bytes, int width,
                                       int height)
{
    if (width <= 0 || height <= 0 || width > kMaxRawSide || height > kMaxRawSide || rgba == nullptr)
        return nullptr;
    // Both sides are within 1 to 8192 here, so the product peaks at 268435456 and cannot overflow.
    if (bytes != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return nullptr;
    Ptr<Texture> texture(new Texture());
    texture->m_key = key;
    texture->m_width = width;
    texture->m_height = height;
    texture->m_raw = true;
    texture->m_pixels.assign(rgba, rgba + bytes);
    m_textures[key] = texture;
    return texture;
}

Texture* TextureCache::Find(const std::string& key) const
{
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second.Get();
}

bool TextureCache::Remove(const std::string& key)
{
    return m_textures.erase(key) > 0;
}

int TextureCache::RemoveUnused()
{
    int removed = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();)
    {
        // A count of 1 is the map's own reference. erase returns the next entry, so only the other
        // branch advances.
        if (it->second->RefCount() == 1)
        {
            it = m_textures.erase(it);
            ++removed;
        }
        else
            ++it;
    }
    return removed;
}

// Textures held elsewhere live on, but adding the same name later creates a separate record.
void TextureCache::Clear()
{
    m_textures.clear();
}

} // namespace eng
