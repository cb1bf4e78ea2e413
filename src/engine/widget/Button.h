#pragma once

#include "engine/widget/Widget.h"

namespace eng
{

// A pressable picture with an optional title. Touch-enabled from the start.
class Button : public Widget
{
public:
    static Ptr<Button> Create() { return Ptr<Button>(new Button()); }
    const char* GetKind() const override { return "Button"; }

    void LoadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void LoadTextureNormal(const std::string& name) { m_normal = name; }
    void LoadTexturePressed(const std::string& name) { m_pressed = name; }
    void LoadTextureDisabled(const std::string& name) { m_disabled = name; }
    const std::string& GetTextureNormal() const { return m_normal; }
    const std::string& GetTexturePressed() const { return m_pressed; }
    const std::string& GetTextureDisabled() const { return m_disabled; }
    // What a renderer shows now: disabled when not bright, pressed while highlighted, else
    // normal; an empty name falls back to the normal picture.
    const std::string& GetCurrentTexture() const;

    void SetTitleText(const std::string& text) { m_title = text; }
    const std::string& GetTitleText() const { return m_title; }
    void SetTitleFontName(const std::string& font) { m_titleFont = font; }
    const std::string& GetTitleFontName() const { return m_titleFont; }
    void SetTitleFontSize(float size) { m_titleSize = size; }
    float GetTitleFontSize() const { return m_titleSize; }
    void SetTitleColor(Color3 color) { m_titleColor = color; }
    Color3 GetTitleColor() const { return m_titleColor; }
    std::string GetText() const override { return m_title; }

protected:
    Button() { SetTouchEnabled(true); }
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override;

private:
    std::string m_normal, m_pressed, m_disabled;
    std::string m_title, m_titleFont;
    float m_titleSize = 14;
    Color3 m_titleColor;
};

} // namespace eng
