/*
 * Decodes pictures, uploads them to the GPU and hands out borrowed texture pointers from two
 * caches: files by name and raw pixels by record address. A miss stores its result even when that
 * is null, and each request stamps the entry with the current frame. The Picture builders rest on
 * those two look-ups and add where the pixels sit in the texture and in the picture. EndFrame
 * advances the frame count and frees stale entries, so a texture should be requested again each
 * frame rather than kept.
 */
#include "engine/backend/sdl/TextureStore.h"

#include "engine/io/ErrorReport.h"
#include "engine/io/FileSystem.h"
#include "engine/io/ImageSize.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng
{

namespace
{
// Ten seconds at 60 frames: long enough that a screen switch does not reload its pictures.
constexpr uint64_t kUnusedFrames = 600;

// SDL copies the pixels, so the surface stays the caller's to free. Blending is set explicitly so
// alpha works whatever mode the surface carried.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace

TextureStore::TextureStore(SDL_Renderer* renderer) : m_renderer(renderer) {}

// SDL frees a renderer's textures along with the renderer, so the store must go first.
TextureStore::~TextureStore()
{
    for (auto& entry : m_files)
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
    for (auto& entry : m_raw)
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
}

SDL_Texture* TextureStore::GetFile(const std::string& name, Size* pixelSize)
{
    auto it = m_files.find(name);
    if (it == m_files.end())
    {
        Entry entry;
        std::string bytes;
        int w = 0, h = 0;
        // The header is checked before decoding: a damaged or absurd size never gets a buffer.
        if (!name.empty() && FileSystem::Get().ReadFile(name, bytes) && ReadImageSize(bytes, w, h) && w > 0 &&
            h > 0 && w <= kMaxSide && h <= kMaxSide)
        {
            // The stream reads from `bytes` without copying, so `bytes` must outlive the decode.
            // The 1 makes IMG_Load_RW close the stream, even when decoding fails.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
            // A whole header over damaged pixels passes the texture cache: only decoding shows it.
            if (!surface)
                ErrorReport::ReportDamaged(name, std::string("the picture does not decode (") + IMG_GetError() + ")");
            entry.texture = Upload(m_renderer, surface);
            if (entry.texture)
                entry.size = Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
            if (surface)
                SDL_FreeSurface(surface);
        }
        // Failures are kept too, with a null texture. They age like the rest, so a missing file is
        // tried again once its entry has expired.
        it = m_files.emplace(name, entry).first;
    }
    it->second.lastUsed = m_frame;
    if (pixelSize)
        *pixelSize = it->second.size;
    return it->second.texture;
}

SDL_Texture* TextureStore::GetTexture(Texture* record)
{
    if (!record)
        return nullptr;
    SDL_Texture* texture = nullptr;
    if (!record->IsRaw())
        texture = GetFile(record->GetPath());
    else
    {
        auto it = m_raw.find(record);
        if (it == m_raw.end())
        {
            RawEntry entry;
            entry.record = record;
            const auto& pixels = record->GetRawPixels();
            int w = record->GetPixelWidth(), h = record->GetPixelHeight();
            // Four bytes a pixel: a 2 x 2 record needs exactly 16. Multiplying as size_t keeps
            // large sides from overflowing int.
            if (w > 0 && h > 0 && pixels.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
            {
                SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                    const_cast<uint8_t*>(pixels.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
                entry.texture = Upload(m_renderer, surface);
                if (surface)
                    SDL_FreeSurface(surface);
            }
            it = m_raw.emplace(record, entry).first;
        }
        it->second.lastUsed = m_frame;
        texture = it->second.texture;
    }
    // Set on every call, since records with the same path share one texture and may differ in
    // filtering.
    SetNearest(texture, record->IsNearestFiltering());
    return texture;
}

bool TextureStore::RegionPicture(Texture* record, const Rect& rect, bool rotated, Vec2 offset, Size size,
                                 Picture& out)
{
    SDL_Texture* texture = GetTexture(record);
    if (!texture)
        return false;
    out = Picture();
    out.texture = texture;
    out.textureSize = record->GetSize();
    out.rotated = rotated;
    // A rotated frame covers its height across and its width down in the texture.
    out.region = rotated ? Rect(rect.origin.x, rect.origin.y, rect.size.height, rect.size.width) : rect;
    out.size = size.width > 0 && size.height > 0 ? size : rect.size;
    // From centre to corner: a 40 x 20 rect in a 60 x 60 picture with offset (5, 0) lands at x =
    // 30 + 5 - 20 = 15, y = 30 + 0 - 10 = 20.
    out.placed =
        Rect(out.size.width / 2 + offset.x - rect.size.width / 2,
             out.size.height / 2 + offset.y - rect.size.height / 2, rect.size.width, rect.size.height);
    return true;
}

bool TextureStore::FramePicture(const SpriteFrame& frame, Picture& out)
{
    return RegionPicture(frame.texture.Get(), frame.rect, frame.rotated, frame.offset, frame.sourceSize, out);
}

Picture TextureStore::WholePicture(SDL_Texture* texture, Size size)
{
    Picture p;
    p.texture = texture;
    p.textureSize = size;
    p.region = Rect(0, 0, size.width, size.height);
    p.size = size;
    p.placed = Rect(0, 0, size.width, size.height);
    return p;
}

bool TextureStore::FindPicture(const std::string& name, Picture& out)
{
    if (name.empty())
        return false;
    // A frame of this name wins outright: if its texture is unusable the result is false, with no
    // try at a file.
    if (const SpriteFrame* frame = SpriteFrameCache::Get().Find(name))
        return FramePicture(*frame, out);
    Size size;
    if (SDL_Texture* texture = GetFile(name, &size))
    {
        out = WholePicture(texture, size);
        return true;
    }
    return false;
}

void TextureStore::SetNearest(SDL_Texture* texture, bool nearest)
{
    if (texture)
        SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void TextureStore::EndFrame()
{
    ++m_frame;
    // Stale entries are looked for once in 60 frames. One last used at frame 1 survives the check
    // at 600 (599 frames old) and goes at 660.
    if (m_frame % 60 != 0)
        return;
    for (auto it = m_files.begin(); it != m_files.end();)
    {
        if (m_frame - it->second.lastUsed > kUnusedFrames)
        {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = m_files.erase(it);
        }
        else
            ++it;
    }
    for (auto it = m_raw.begin(); it != m_raw.end();)
    {
        if (m_frame - it->second.lastUsed > kUnusedFrames)
        {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            // Erasing also lets go of the record held by the entry.
            it = m_raw.erase(it);
        }
        else
            ++it;
    }
}

} // namespace eng
