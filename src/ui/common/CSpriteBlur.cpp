/*
 * Puts a darkened backdrop behind a window and keeps touches from what lies below. Creation runs
 * init, which picks one of two looks: with the player's blur prop at 1 it captures the frame, then
 * flips, halves, blurs and enlarges it into a sprite that follows the accelerometer; otherwise it
 * shows a panel from a layout. The capture calls back before init goes on, and its pixel buffer
 * lives only for that call. A failed capture leaves no picture, yet touches are still claimed.
 */
#include "ui/common/CSpriteBlur.h"

#include "ui/common/CSpriteGravity.h"
#include "ui/common/StackBlur.h"
#include "ui/framework/LayoutLoader.h"

#include "core/IClientGlobal.h"
#include "engine/action/Flow.h"
#include "engine/action/LookActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/ScreenCapture.h"
#include "engine/io/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Widget.h"
#include "player/CEntitySystem.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// Set only while one capture runs, so a callback that captures again gets nothing.
bool g_capturing = false;

constexpr int kBlurRadius = 15;
constexpr float kShake = 50.0f;
constexpr eng::Color3 kDarkened{180, 180, 180};
constexpr float kTintSeconds = 0.15f;
constexpr float kFadeSeconds = 0.2f;

// The prop must be exactly 1. Without a client, entity system or main player the answer is false,
// so the layout panel is used.
bool IsBlurOn()
{
    IClientGlobal* client = GetClientGlobal();
    CEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr;
    return player && player->GetNumProp(PROP_BLUR_ON) == 1;
}

// Shown from nothing: the colour moves to the darkened tint while the opacity comes up.
void FadeInDarkened(eng::Node* node)
{
    node->SetOpacity(0);
    // Both run together: the tint is done after 0.15 s, the fade after 0.2 s.
    node->RunAction(eng::Parallel::Create(eng::TintTo::Create(kTintSeconds, kDarkened),
                                          eng::FadeIn::Create(kFadeSeconds)));
}

} // namespace

eng::Ptr<CSpriteBlur> CSpriteBlur::Create()
{
    eng::Ptr<CSpriteBlur> layer(new CSpriteBlur());
    if (!layer->init())
        return nullptr;
    return layer;
}

// A window root without a parent gets no backdrop, so the window has to be added first. The
// layer's order is one below the root's: a window at 10 puts it at 9.
eng::Ptr<CSpriteBlur> CSpriteBlur::AddBelow(eng::Node* windowRoot)
{
    eng::Node* parent = windowRoot ? windowRoot->GetParent() : nullptr;
    if (!parent)
        return nullptr;
    eng::Ptr<CSpriteBlur> layer = Create();
    if (layer)
        parent->AddChild(layer.Get(), windowRoot->GetLocalZOrder() - 1);
    return layer;
}

bool CSpriteBlur::init()
{
    eng::EventDispatcher& events = eng::EventDispatcher::Get();
    bool panelBlocks = false;
    if (IsBlurOn())
    {
        // The callback runs inside this call, so the picture, if there is one, is in place before
        // tilt samples are asked for.
        ExCaptureScreen([this](bool ok, unsigned char* pixels, int width, int height)
                        { OncaptureScreen(ok, pixels, width, height); },
                        "screenShot.png");
        events.SetAccelerometerEnabled(true);
        events.AddAccelerationListener([this](const eng::Acceleration& sample) { didAccelerate(sample); },
                                       this);
    }
    else if (eng::Ptr<eng::Widget> block = LoadLayoutWidget("UI_SpriteBlur_Block.json"))
    {
        AddChild(block.Get());
        if (eng::Widget* panel = eng::FindWidget(block.Get(), "UI_Common_Block"))
        {
            FadeInDarkened(panel);
            // A panel that takes touches itself makes the listener below unnecessary; one with
            // touch switched off is still shown but does not count as blocking.
            panelBlocks = panel->IsTouchEnabled();
        }
    }
    // The picture never takes touches, and a missing or damaged panel layout must not open the
    // screen behind the window either.
    if (!panelBlocks)
    {
        eng::TouchHandlers swallow;
        swallow.began = [](const eng::Touch&) { return true; };
        swallow.moved = [](const eng::Touch&) {};
        swallow.ended = [](const eng::Touch&) {};
        events.AddTouchListener(this, swallow, true);
    }
    return true;
}

// A given callback runs exactly once, before this returns. On success the pixels sit in a local
// buffer, so the callback must copy whatever it wants to keep.
void CSpriteBlur::ExCaptureScreen(const CaptureCallback& callback, const std::string& /*name*/)
{
    if (g_capturing)
    {
        if (callback)
            callback(false, nullptr, 0, 0);
        return;
    }
    g_capturing = true;
    eng::CapturedImage frame;
    const bool read = eng::CaptureService::CaptureFrame(frame);
    // Negative sides count as 0, since converting them to size_t would give huge values. A 1080 ×
    // 1920 frame has rows of 4320 bytes and 8294400 bytes in all.
    const size_t rowBytes = static_cast<size_t>(std::max(frame.width, 0)) * 4;
    const size_t bytes = rowBytes * static_cast<size_t>(std::max(frame.height, 0));
    // The exact size match is what keeps the row copies below inside both buffers.
    if (!read || bytes == 0 || frame.rgba.size() != bytes)
    {
        // Cleared before the callback, so a failure handler may capture again, unlike a success
        // handler, which runs with the flag still set.
        g_capturing = false;
        if (callback)
            callback(false, nullptr, 0, 0);
        return;
    }
    // The frame buffer's rows run bottom-up, the picture's top-down.
    std::vector<unsigned char> picture(bytes);
    const size_t rows = static_cast<size_t>(frame.height);
    // With 1920 rows, source row 0 lands in row 1919 and source row 1919 in row 0.
    for (size_t row = 0; row < rows; ++row)
        std::memcpy(picture.data() + (rows - 1 - row) * rowBytes, frame.rgba.data() + row * rowBytes,
                    rowBytes);
    if (callback)
        callback(true, picture.data(), frame.width, frame.height);
    g_capturing = false;
}

void CSpriteBlur::OncaptureScreen(bool ok, unsigned char* pixels, int width, int height)
{
    // Halving a capture below 2 × 2 leaves nothing to show.
    if (!ok || !pixels || width < 2 || height < 2)
        return;

    // Odd sides round down: 1081 becomes 540. Blurring the halved picture handles about a quarter
    // of the pixels, and radius 15 there covers about 30 pixels of the capture.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    std::vector<unsigned char> half(static_cast<size_t>(halfWidth) * static_cast<size_t>(halfHeight) * 4);
    TPicRegion source{pixels, width * 4, width, height};
    TPicRegion halved{half.data(), halfWidth * 4, halfWidth, halfHeight};
    PicZoom2(halved, source);
    stackblur(half.data(), halfWidth, halfHeight, kBlurRadius, 1);

    const eng::Size visible = eng::Director::Get().GetVisibleSize();
    m_shakeSize = {kShake, kShake};
    // 50 larger than the screen each way, so that tilting never shows the edge.
    const double pictureWidth = static_cast<double>(visible.width) + kShake;
    const double pictureHeight = static_cast<double>(visible.height) + kShake;
    // Written as a negated range so that NaN fails too. Passing it also keeps the int casts below
    // in range; a view 720 wide gives 770.
    if (!(pictureWidth >= 1 && pictureHeight >= 1 && pictureWidth <= eng::TextureCache::kMaxRawSide &&
          pictureHeight <= eng::TextureCache::kMaxRawSide))
        return;
    const int scaledWidth = static_cast<int>(pictureWidth);
    const int scaledHeight = static_cast<int>(pictureHeight);
    std::vector<unsigned char> scaled(static_cast<size_t>(scaledWidth) * static_cast<size_t>(scaledHeight) *
                                      4);
    PicZoom2(TPicRegion{scaled.data(), scaledWidth * 4, scaledWidth, scaledHeight}, halved);

    eng::Ptr<eng::Texture> texture = eng::TextureCache::Get().AddRawImage(
        kPictureKey, scaled.data(), scaled.size(), scaledWidth, scaledHeight);
    if (!texture)
        return;
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::CreateFromTexture(texture.Get());
    if (!sprite)
        return;
    // The old picture goes only once the new sprite exists, so every early return above leaves it
    // on screen.
    if (m_pPicture)
        m_pPicture->RemoveFromParent(true);
    AddChild(sprite.Get());
    m_pPicture = sprite;
    // Kept so that Cleanup can tell this layer's texture from a later one stored under the same
    // key.
    m_pTexture = texture;

    m_basePosition = {visible.width * 0.5f, visible.height * 0.5f};
    sprite->SetPosition(m_basePosition);
    FadeInDarkened(sprite.Get());
}

void CSpriteBlur::didAccelerate(const eng::Acceleration& sample)
{
    // Samples can arrive with no picture, after a failed capture. A NaN or infinite one must be
    // dropped, because the position it produced would feed into the next step.
    if (!m_pPicture || !std::isfinite(sample.x) || !std::isfinite(sample.y))
        return;
    // Only y has a lower limit here: -1.4 counts as -1, while 0.3 passes unchanged.
    const eng::Vec2 target = TiltTarget(m_basePosition, m_shakeSize, sample.x, std::max(sample.y, -1.0));
    // The step starts from where the picture is now, so its place depends on earlier samples as
    // well as this one.
    m_pPicture->SetPosition(TiltStep(m_pPicture->GetPosition(), target));
}

void CSpriteBlur::Cleanup()
{
    eng::Layer::Cleanup();
    // A newer backdrop may have replaced the cached texture; only ours is dropped.
    eng::TextureCache& cache = eng::TextureCache::Get();
    if (m_pTexture && cache.Find(kPictureKey) == m_pTexture.Get())
        cache.Remove(kPictureKey);
}
