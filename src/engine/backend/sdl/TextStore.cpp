/*
 * Turns strings into textures with SDL_ttf and keeps them for reuse across frames. Get resolves
 * the font name to a path, then looks up the combination of path, size, alignment and text,
 * rendering only on a miss. Measure shares the font lookup and the opened fonts but makes no
 * texture. EndFrame advances the frame counter that Get stamps on each render it returns, and
 * evicts renders by the age of that stamp. Fonts and resolved paths are kept for the life of the
 * store.
 */
#include "engine/backend/sdl/TextStore.h"

#include "engine/io/FileSystem.h"
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace eng
{

namespace
{

// With a last use at frame 100 a render becomes stale at frame 401, and the periodic sweep in
// EndFrame removes it at frame 420.
constexpr uint64_t kUnusedFrames = 300;
// Checked only in EndFrame, so the cache may grow past this within a frame.
constexpr size_t kMaxRenders = 512;

// Decides by extension alone, ignoring case: "Title.TTF" counts, a plain family name without a dot
// does not.
bool IsFontFile(const std::string& name)
{
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "ttf" || ext == "ttc" || ext == "otf";
}

bool Readable(const std::string& path)
{
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw)
        return false;
    SDL_RWclose(rw);
    return true;
}

// Overlong strings are cut at a character boundary rather than refused.
std::string Cut(const std::string& text)
{
    if (text.size() <= TextStore::kMaxTextBytes)
        return text;
    // UTF-8 continuation bytes have the form 10xxxxxx. If the limit falls on the third byte of a
    // character, the cut moves back two bytes and the whole character is dropped.
    size_t cut = TextStore::kMaxTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

} // namespace

// The first readable candidate wins, so their order is the preference. The result is empty when
// none can be opened, and OpenFont then yields null for the default font.
std::string TextStore::FindSystemFont()
{
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        // Without CJK glyphs, but better than no text at all.
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* path : kCandidates)
        if (Readable(path))
            return path;
    return {};
}

TextStore::TextStore(SDL_Renderer* renderer, const std::string& defaultFont)
    : m_renderer(renderer), m_defaultPath(defaultFont.empty() ? FindSystemFont() : defaultFont)
{
}

// The textures belong to the renderer, so the store must be destroyed before it; SDL_ttf must also
// still be initialised for the fonts to close.
TextStore::~TextStore()
{
    for (auto& entry : m_renders)
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
    for (auto& entry : m_fonts)
        if (entry.second)
            TTF_CloseFont(entry.second);
}

// Each size of a file is a separate font object. Null is stored for a failed open, so it is not
// repeated. Index 0 picks the first face of a collection such as a .ttc.
_TTF_Font* TextStore::OpenFont(const std::string& path, int pixelSize)
{
    auto key = std::make_pair(path, pixelSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    m_fonts[key] = font;
    return font;
}

// Names that are not font files, and files that cannot be found, fall back to the default font.
// The fallback is remembered as well, so a file that appears later is not picked up.
std::string TextStore::FontPathFor(const std::string& fontName)
{
    if (fontName.empty() || !IsFontFile(fontName))
        return m_defaultPath;
    auto it = m_fontPaths.find(fontName);
    if (it != m_fontPaths.end())
        return it->second;
    std::string path = FileSystem::Get().FullPath(fontName);
    if (path.empty())
        path = m_defaultPath;
    m_fontPaths[fontName] = path;
    return path;
}

// The store owns the returned texture, and EndFrame may destroy it, so callers should ask again
// each frame instead of holding on to it. Null with a zero size is returned for empty text or a
// non-positive pixel size.
SDL_Texture* TextStore::Get(const std::string& fontName, int pixelSize, Align align, const std::string& text,
                            int& width, int& height)
{
    width = height = 0;
    if (text.empty() || pixelSize <= 0)
        return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    std::string path = FontPathFor(fontName);
    std::string shown = Cut(text);
    // Keyed by resolved path and shortened text, so different font names that lead to the same
    // file share a render. Colour is not part of the key, since text is rendered white and can be
    // tinted when drawn.
    Key key{path, pixelSize, static_cast<int>(align), shown};
    auto it = m_renders.find(key);
    if (it != m_renders.end())
    {
        // Refreshing the stamp is what keeps text that is still being drawn from being evicted.
        it->second.lastUsed = m_frame;
        width = it->second.width;
        height = it->second.height;
        return it->second.texture;
    }

    Render render;
    render.lastUsed = m_frame;
    if (TTF_Font* font = OpenFont(path, pixelSize))
    {
        // Alignment is state on the font object, which renders of all alignments share, so it has
        // to be set before each one.
        TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Color white{255, 255, 255, 255};
        // Wrap length 0 breaks lines at '\n' only.
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), white, 0))
        {
            render.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
            if (render.texture)
            {
                SDL_SetTextureBlendMode(render.texture, SDL_BLENDMODE_BLEND);
                render.width = surface->w;
                render.height = surface->h;
            }
            SDL_FreeSurface(surface);
        }
    }
    // A failure is kept too, so a string that cannot be drawn is not retried every frame.
    auto& stored = m_renders[key];
    stored = render;
    width = stored.width;
    height = stored.height;
    return stored.texture;
}

Size TextStore::Measure(const std::string& fontName, float fontSize, const std::string& text)
{
    int pixelSize = static_cast<int>(std::lround(fontSize));
    if (text.empty() || pixelSize <= 0)
        return Size();
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    TTF_Font* font = OpenFont(FontPathFor(fontName), pixelSize);
    if (!font)
        return TextLabel::EstimateSize(text, fontSize);
    float scale = fontSize / static_cast<float>(pixelSize);
    int widest = 0, lines = 0;
    size_t start = 0;
    std::string shown = Cut(text);
    // Using <= lets a trailing newline count as one more empty line: "a\n" gives two lines. Empty
    // lines add height but no width.
    while (start <= shown.size())
    {
        size_t end = shown.find('\n', start);
        if (end == std::string::npos)
            end = shown.size();
        std::string line = shown.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    return Size(static_cast<float>(widest) * scale,
                static_cast<float>(lines * TTF_FontLineSkip(font)) * scale);
}

// Meant to run once per frame, as the count of calls is the clock for eviction. The sweep runs on
// every 60th frame, or at once when the cache is over its limit.
void TextStore::EndFrame()
{
    ++m_frame;
    if (m_frame % 60 != 0 && m_renders.size() <= kMaxRenders)
        return;
    for (auto it = m_renders.begin(); it != m_renders.end();)
    {
        bool stale = m_frame - it->second.lastUsed > kUnusedFrames;
        if (stale)
        {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = m_renders.erase(it);
        }
        else
            ++it;
    }
    if (m_renders.size() <= kMaxRenders)
        return;
    // Still too many in use at once: drop the oldest.
    std::vector<std::pair<uint64_t, Key>> ages;
    // Keys are copied because the map is changed while this list is walked.
    for (const auto& entry : m_renders)
        ages.emplace_back(entry.second.lastUsed, entry.first);
    std::sort(ages.begin(), ages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Leaves exactly kMaxRenders entries: with 515 renders, indices 0 to 2 are dropped. Adding on
    // the left avoids an unsigned subtraction. A dropped string that is needed again is simply
    // rendered anew by Get.
    for (size_t i = 0; i + kMaxRenders < ages.size(); ++i)
    {
        auto found = m_renders.find(ages[i].second);
        if (found->second.texture)
            SDL_DestroyTexture(found->second.texture);
        m_renders.erase(found);
    }
}

} // namespace eng
