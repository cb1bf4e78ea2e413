// Sprite sheets are content that may be damaged: the reader must refuse, never crash.
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string json(reinterpret_cast<const char*>(data), size);
    eng::SpriteSheetData sheet;
    bool parsed = eng::ParseSpriteSheet(json, sheet);

    // Adding to the cache also checks every frame against a real texture.
    static const std::vector<uint8_t> pixels(64 * 64 * 4, 0);
    eng::Ptr<eng::Texture> texture =
        eng::TextureCache::Get().AddRawImage("fuzz.png", pixels.data(), pixels.size(), 64, 64);
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::Get();
    bool added = cache.AddSheetText(json, "fuzz.plist", texture);
    if (added && !parsed)
        std::abort();
    if (added)
    {
        for (const auto& frame : sheet.frames)
        {
            const eng::SpriteFrame* found = cache.Find(frame.name);
            if (found == nullptr || found->texture != texture)
                std::abort();
        }
    }
    cache.Clear();
    eng::TextureCache::Get().Clear();
    return 0;
}
