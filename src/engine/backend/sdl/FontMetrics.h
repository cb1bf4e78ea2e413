#pragma once

#include "engine/base/Math.h"

#include <memory>
#include <string>

namespace eng
{

class TextStore;

// TrueType text sizes without a window, from the same fonts and the same measuring code the
// desktop backend draws with, so headless checks see the sizes a player sees.
class FontMetrics
{
public:
    // `fontPath` empty: the system font the desktop backend would choose. Null when the
    // TrueType library cannot start or no font file is readable.
    static std::unique_ptr<FontMetrics> Open(const std::string& fontPath = {});
    ~FontMetrics(); // puts the estimate back if this was installed
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // The size of `text` in points at `fontSize` points, as the desktop backend measures it.
    Size Measure(const std::string& fontName, float fontSize, const std::string& text);
    // Makes text labels take their content size from this measure (Director::Reset undoes it).
    void Install();
    const std::string& GetFontPath() const;

private:
    FontMetrics() = default;
    std::unique_ptr<TextStore> m_store;
    bool m_installed = false;
};

} // namespace eng
