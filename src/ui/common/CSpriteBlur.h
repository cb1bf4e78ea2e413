#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "engine/input/InputTypes.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>

namespace eng
{
class Sprite;
class Texture;
} // namespace eng

// The backdrop of a pop-up: hides and blocks the screen behind the window. With the player's
// blur setting on it is a blurred, darkened picture of the last frame that drifts with the
// tilt of the phone; with it off, the dimmed panel "UI_Common_Block".
//
// A window makes one in OnShowPre, adds it to the parent of its root widget at the root's z
// minus 1 (AddBelow does both), and removes it with clean-up in OnHideEnd.
class CSpriteBlur : public eng::Layer
{
public:
    // The captured frame: ok, RGBA pixels (top row first), width and height in pixels. The
    // pixels are valid only during the call.
    using CaptureCallback = std::function<void(bool ok, unsigned char* pixels, int width, int height)>;

    // Constructs and runs init(); null when init fails.
    static eng::Ptr<CSpriteBlur> Create();
    // A new backdrop added to the parent of `windowRoot` at the root's z minus 1, so it lies
    // directly below the window. Null when `windowRoot` is null or has no parent.
    static eng::Ptr<CSpriteBlur> AddBelow(eng::Node* windowRoot);

    virtual bool init();

    // Reads the current frame and calls `callback` before returning. While another capture
    // runs (a callback that captures again) the callback gets (false, null, 0, 0) at once; so
    // it does when there is no frame to read. `name` is not used: nothing is written.
    static void ExCaptureScreen(const CaptureCallback& callback, const std::string& name);
    // Builds the picture from a capture: halved, blurred, scaled to the visible size plus 50
    // points each way, centred and faded in darkened. Without a usable capture (not ok, no
    // pixels, or smaller than 2 × 2) the backdrop stays without a picture.
    virtual void OncaptureScreen(bool ok, unsigned char* pixels, int width, int height);
    // One accelerometer sample (in g): eases the picture a quarter of the way towards where
    // the tilt puts it (TiltTarget, with y taken down to -1 g at most so that a shake never
    // shows the picture's edge). Nothing without a picture or for a sample that is not finite.
    virtual void didAccelerate(const eng::Acceleration& sample);

    // The picture, null until a capture succeeded.
    eng::Sprite* GetPicture() const { return m_pPicture.Get(); }
    eng::Vec2 GetBasePosition() const { return m_basePosition; }
    eng::Size GetShakeSize() const { return m_shakeSize; }

    // Also drops the picture's texture from the cache.
    void Cleanup() override;
    const char* GetKind() const override { return "SpriteBlur"; }

    // The key of the backdrop's texture in the texture cache.
    static constexpr const char* kPictureKey = "CSpriteBlur.picture";

protected:
    CSpriteBlur() = default;

private:
    eng::Ptr<eng::Sprite> m_pPicture;
    eng::Ptr<eng::Texture> m_pTexture; // to drop it from the cache when the backdrop goes
    eng::Vec2 m_basePosition;          // where the picture rests; the centre of the tilt
    eng::Size m_shakeSize;             // how far tilting may move the picture, points
};
