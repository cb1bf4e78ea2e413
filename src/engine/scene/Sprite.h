#pragma once

#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng
{

// A picture: a sprite frame, or a whole texture. Anchored at its centre.
//
// Missing content follows ContentMode: strict gives nullptr; lenient gives a 68 × 68
// placeholder without a texture that keeps the name it was asked for.
class Sprite : public Node
{
public:
    static Ptr<Sprite> Create(); // no picture yet, size 0 × 0
    static Ptr<Sprite> CreateFromFrame(const std::string& frameName);
    // A picture name is a sprite frame first, then an image file.
    static Ptr<Sprite> CreateFromPicture(const std::string& pictureName);
    // The whole texture, e.g. one made from raw pixels; null counts as missing content.
    static Ptr<Sprite> CreateFromTexture(Texture* texture);

    // Shows another frame or texture; the content size follows. False (nothing changed)
    // for a frame name the cache lacks or a null texture.
    bool SetFrame(const std::string& frameName);
    void SetFrame(const SpriteFrame& frame);
    bool SetTexture(Texture* texture);

    // The name asked for at creation (frame or picture; empty for textures).
    const std::string& GetPictureName() const { return m_pictureName; }
    bool IsPlaceholder() const { return m_placeholder; }

    // Drawing data ----------------------------------------------------------------------------
    Texture* GetTexture() const { return m_texture.Get(); } // null for placeholders
    // Source rectangle in texture pixels (top-left origin) at the frame's upright size; see
    // SpriteFrame for how a rotated frame sits in the texture.
    const Rect& GetTextureRect() const { return m_rect; }
    bool IsRectRotated() const { return m_rotated; }
    Vec2 GetFrameOffset() const { return m_offset; } // trimmed picture from the centre, points

    bool IsFlippedX() const { return m_flipX; }
    bool IsFlippedY() const { return m_flipY; }
    void SetFlippedX(bool on) { m_flipX = on; }
    void SetFlippedY(bool on) { m_flipY = on; }

    // Nearest-neighbour sampling lives on the texture (the whole atlas changes); a
    // placeholder keeps it itself.
    void SetNearestFiltering(bool on);
    bool IsNearestFiltering() const;

    const char* GetKind() const override { return "Sprite"; }

protected:
    Sprite();

private:
    static Ptr<Sprite> Missing(const std::string& name);

    std::string m_pictureName;
    Ptr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    bool m_placeholder = false;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_nearest = false; // placeholders only
};

} // namespace eng
