#pragma once

#include "engine/widget/Widget.h"

namespace eng
{

// A picture by name. The name is only stored (a renderer resolves it: sprite frame first,
// then file); the size stays what the layout gave.
class ImageView : public Widget
{
public:
    static Ptr<ImageView> Create() { return Ptr<ImageView>(new ImageView()); }
    const char* GetKind() const override { return "ImageView"; }

    void LoadTexture(const std::string& name) { m_texture = name; }
    const std::string& GetTexture() const { return m_texture; }

protected:
    ImageView() = default;
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override
    {
        Widget::CopyPropertiesFrom(other);
        if (const auto* image = dynamic_cast<const ImageView*>(&other))
            m_texture = image->m_texture;
    }

private:
    std::string m_texture;
};

} // namespace eng
