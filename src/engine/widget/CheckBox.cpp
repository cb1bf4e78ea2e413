/*
 * Stores the box's texture names, flips its state when a press ends inside it, and copies state
 * and names from another box.
 */
#include "engine/widget/CheckBox.h"

namespace eng
{

void CheckBox::LoadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled)
{
    m_background = background;
    m_backgroundSelected = backgroundSelected;
    m_cross = cross;
    m_backgroundDisabled = backgroundDisabled;
    m_crossDisabled = crossDisabled;
}

void CheckBox::OnPressEnded(const Touch& /*touch*/, bool inside)
{
    if (!inside)
        return;
    m_selected = !m_selected;
    if (m_onSelect)
    {
        // Runs a local copy, so a handler that calls SetSelectCallback on this box does not
        // destroy the function while it is executing.
        SelectCallback callback = m_onSelect;
        callback(this, m_selected);
    }
}

void CheckBox::CopyPropertiesFrom(const Widget& other)
{
    Widget::CopyPropertiesFrom(other);
    if (const auto* box = dynamic_cast<const CheckBox*>(&other))
    {
        // The select callback is not among the copied fields, so a copy does not report to the
        // source's listener.
        m_selected = box->m_selected;
        m_background = box->m_background;
        m_backgroundSelected = box->m_backgroundSelected;
        m_cross = box->m_cross;
        m_backgroundDisabled = box->m_backgroundDisabled;
        m_crossDisabled = box->m_crossDisabled;
    }
}

} // namespace eng
