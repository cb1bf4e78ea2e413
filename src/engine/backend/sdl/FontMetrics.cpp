/*
 * Measures label text through a TextStore that has no renderer and can lend that measure to
 * TextLabel. A successful Open holds one TTF_Init, which the destructor gives back after the store
 * has closed its fonts.
 */
#include "engine/backend/sdl/FontMetrics.h"

#include "engine/backend/sdl/TextStore.h"
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

namespace eng
{

std::unique_ptr<FontMetrics> FontMetrics::Open(const std::string& fontPath)
{
    std::string path = fontPath.empty() ? TextStore::FindSystemFont() : fontPath;
    if (path.empty() || TTF_Init() != 0)
        return nullptr;
    std::unique_ptr<FontMetrics> metrics(new FontMetrics());
    // Measuring needs no renderer; only drawing does.
    metrics->m_store.reset(new TextStore(nullptr, path));
    return metrics;
}

FontMetrics::~FontMetrics()
{
    if (m_installed)
        TextLabel::SetMeasure(nullptr);
    m_store.reset(); // closes its fonts while the library is still up
    TTF_Quit();
}

Size FontMetrics::Measure(const std::string& fontName, float fontSize, const std::string& text)
{
    return m_store->Measure(fontName, fontSize, text);
}

void FontMetrics::Install()
{
    // The callback holds a bare pointer to the store, so the destructor takes it out of TextLabel
    // before the store goes. TextLabel passes the text first, the store takes it last.
    TextStore* store = m_store.get();
    TextLabel::SetMeasure([store](const std::string& s, const std::string& font, float size)
                          { return store->Measure(font, size, s); });
    m_installed = true;
}

const std::string& FontMetrics::GetFontPath() const { return m_store->GetDefaultFontPath(); }

} // namespace eng
