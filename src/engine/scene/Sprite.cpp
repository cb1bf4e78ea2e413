/*
 * Makes sprites from a cached frame, an image or a texture, and sends a failed lookup through
 * Missing, which decides between null and a placeholder. SetFrame and SetTexture replace the
 * texture, rectangle, rotation, offset and content size together and end the placeholder state.
 * The picture name is set at creation and is not touched by these two.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/ContentMode.h"

namespace eng
{

Sprite::Sprite()
{
    SetAnchorPoint({0.5f, 0.5f});
}

Ptr<Sprite> Sprite::Create()
{
    return Ptr<Sprite>(new Sprite());
}

Ptr<Sprite> Sprite::Missing(const std::string& name)
{
    // In strict mode this null goes straight back through the creating function to its caller.
    if (!ContentMode::IsLenient())
        return nullptr;
    Ptr<Sprite> sprite(new Sprite());
    sprite->m_pictureName = name;
    sprite->m_placeholder = true;
    sprite->SetContentSize({kPlaceholderSize, kPlaceholderSize});
    return sprite;
}

Ptr<Sprite> Sprite::CreateFromFrame(const std::string& frameName)
{
    const SpriteFrame* frame = SpriteFrameCache::Get().Find(frameName);
    if (frame == nullptr)
        return Missing(frameName);
    Ptr<Sprite> sprite(new Sprite());
    sprite->m_pictureName = frameName;
    sprite->SetFrame(*frame);
    return sprite;
}

Ptr<Sprite> Sprite::CreateFromPicture(const std::string& pictureName)
{
    // A frame wins over a file of the same name, and the image is not loaded when a frame is
    // found.
    if (SpriteFrameCache::Get().Contains(pictureName))
        return CreateFromFrame(pictureName);
    Ptr<Texture> texture = TextureCache::Get().AddImage(pictureName);
    if (!texture)
        return Missing(pictureName);
    Ptr<Sprite> sprite(new Sprite());
    sprite->m_pictureName = pictureName;
    sprite->SetTexture(texture);
    return sprite;
}

Ptr<Sprite> Sprite::CreateFromTexture(Texture* texture)
{
    if (texture == nullptr)
        return Missing("");
    Ptr<Sprite> sprite(new Sprite());
    sprite->SetTexture(texture);
    return sprite;
}

bool Sprite::SetFrame(const std::string& frameName)
{
    // Looked up before anything is changed, so an unknown name leaves the present picture showing.
    const SpriteFrame* frame = SpriteFrameCache::Get().Find(frameName);
    if (frame == nullptr)
        return false;
    SetFrame(*frame);
    return true;
}

void Sprite::SetFrame(const SpriteFrame& frame)
{
    m_texture = frame.texture;
    m_rect = frame.rect;
    m_rotated = frame.rotated;
    m_offset = frame.offset;
    m_placeholder = false;
    SetContentSize(frame.sourceSize);
}

bool Sprite::SetTexture(Texture* texture)
{
    if (texture == nullptr)
        return false;
    m_texture = texture;
    // Rectangle, rotation and offset are reset because a frame shown earlier may have left its own
    // values here.
    m_rect = Rect({0, 0}, texture->GetSize());
    m_rotated = false;
    m_offset = {};
    m_placeholder = false;
    SetContentSize(texture->GetSize());
    return true;
}

void Sprite::SetNearestFiltering(bool on)
{
    if (m_texture)
        m_texture->SetNearestFiltering(on);
    else
        m_nearest = on;
}

bool Sprite::IsNearestFiltering() const
{
    return m_texture ? m_texture->IsNearestFiltering() : m_nearest;
}

} // namespace eng
