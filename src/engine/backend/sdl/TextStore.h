#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace eng
{

// TrueType text for labels and text widgets. Text is rendered white once per (font, pixel
// size, alignment, string) and tinted when drawn, so a label changing colour costs nothing.
// Renders unused for a few seconds are dropped.
class TextStore
{
public:
    enum class Align
    {
        Left,
        Center,
        Right,
    };

    static constexpr int kMaxPixelSize = 256;
    static constexpr size_t kMaxTextBytes = 4096;

    // `defaultFont`: the font for text without a font of its own; empty finds a system font
    // with CJK glyphs.
    TextStore(SDL_Renderer* renderer, const std::string& defaultFont);
    ~TextStore();
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // A white picture of `text` (UTF-8; lines break at '\n' only) and its size in pixels.
    // `fontName` is a font file found through the search paths; when it is not one, the
    // default font is used. Null when there is no font or nothing to show.
    SDL_Texture* Get(const std::string& fontName, int pixelSize, Align align, const std::string& text,
                     int& width, int& height);

    // The size of `text` in points at `fontSize` points: the widest line by the lines' height.
    // Without a font, an estimate.
    Size Measure(const std::string& fontName, float fontSize, const std::string& text);

    // Once a frame.
    void EndFrame();

    const std::string& GetDefaultFontPath() const { return m_defaultPath; }
    int GetCachedCount() const { return static_cast<int>(m_renders.size()); }

    // The first font of the usual system places that has Chinese glyphs; empty when none.
    static std::string FindSystemFont();

private:
    struct Render
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, std::string>;

    _TTF_Font* OpenFont(const std::string& path, int pixelSize);
    std::string FontPathFor(const std::string& fontName);

    SDL_Renderer* m_renderer;
    std::string m_defaultPath;
    std::map<std::pair<std::string, int>, _TTF_Font*> m_fonts; // null when the file would not open
    std::map<std::string, std::string> m_fontPaths;            // font name -> file
    std::map<Key, Render> m_renders;
    uint64_t m_frame = 0;
};

} // namespace eng
