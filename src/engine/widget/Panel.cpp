/*
 * Copies the background settings between panels on top of the plain widget properties, which are
 * all that another kind of widget supplies.
 */
#include "engine/widget/Panel.h"

namespace eng
{

void Panel::CopyPropertiesFrom(const Widget& other)
{
    Widget::CopyPropertiesFrom(other);
    if (const auto* panel = dynamic_cast<const Panel*>(&other))
    {
        m_hasBackground = panel->m_hasBackground;
        m_background = panel->m_background;
        m_backgroundOpacity = panel->m_backgroundOpacity;
        m_backgroundImage = panel->m_backgroundImage;
    }
}

} // namespace eng
