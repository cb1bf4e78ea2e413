// Bitmap fonts are content that may be damaged: the reader must refuse, never crash.
#include "engine/io/BitmapFont.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::Ptr<eng::BitmapFont> font = eng::BitmapFont::Parse(text, "Font/fuzz.fnt");
    if (!font)
        return 0;
    // An accepted font must measure any text, including the input itself as UTF-8.
    const std::string samples[] = {"", "0123456789", "%d/%d\n12", "\xE5\x9C\xBA\xFF", text.substr(0, 256)};
    for (const auto& sample : samples)
    {
        eng::Size measured;
        auto glyphs = font->Layout(sample, &measured);
        if (measured.width < 0 || measured.height < 0 || glyphs.size() > sample.size())
            std::abort();
    }
    for (size_t page = 0; page < font->GetPageFiles().size(); ++page)
        if (font->GetPagePath(static_cast<int>(page)).empty())
            std::abort();
    return 0;
}
