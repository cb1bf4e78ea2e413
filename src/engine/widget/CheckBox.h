/*
 * Declares a two-state box made of a flag, a listener and a set of texture names. Touch input
 * reaches the flag through OnPressEnded, while code reads and writes it directly. For copying,
 * CreateBlank supplies a new box and CopyPropertiesFrom fills in its state.
 */
#pragma once

#include "engine/widget/Widget.h"

namespace eng
{

// A box that a click toggles. Setting the state from code tells nobody; a toggle by touch
// calls the select callback with the new state.
class CheckBox : public Widget
{
public:
    using SelectCallback = std::function<void(CheckBox* sender, bool selected)>;

    static Ptr<CheckBox> Create() { return Ptr<CheckBox>(new CheckBox()); }
    const char* GetKind() const override { return "CheckBox"; }

    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    // An empty function turns notification off, because OnPressEnded tests the callback before it
    // calls it.
    void SetSelectCallback(SelectCallback callback) { m_onSelect = std::move(callback); }

    void LoadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled);
    const std::string& GetBackgroundTexture() const { return m_background; }
    const std::string& GetBackgroundSelectedTexture() const { return m_backgroundSelected; }
    const std::string& GetCrossTexture() const { return m_cross; }
    const std::string& GetBackgroundDisabledTexture() const { return m_backgroundDisabled; }
    const std::string& GetCrossDisabledTexture() const { return m_crossDisabled; }

protected:
    // Touch is switched on here so that a new box can take presses; a layout file can still turn
    // it off with "touchEnabled".
    CheckBox() { SetTouchEnabled(true); }
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override;
    void OnPressEnded(const Touch& touch, bool inside) override;

private:
    bool m_selected = false;
    SelectCallback m_onSelect;
    std::string m_background, m_backgroundSelected, m_cross, m_backgroundDisabled, m_crossDisabled;
};

} // namespace eng
