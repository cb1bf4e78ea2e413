/*
 * Walks the node tree and draws it through an SDL renderer, back to front. Visit carries the world
 * transform and clip rectangle down as arguments, and sets m_world and m_look just before a node
 * draws its content. DrawKnown handles the engine's own node types; other nodes get their Draw
 * hook, which calls back into FillRect and DrawPicture. Nearly everything ends in Quad, which maps
 * a local rectangle to frame pixels and picks between a plain copy and two triangles; motion
 * streaks build their own strip of triangles. Coordinates are y-up until the viewport turns them
 * into y-down frame pixels.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include "engine/anim/Armature.h"
#include "engine/backend/sdl/TextureStore.h"
#include "engine/base/ContentMode.h"
#include "engine/io/BitmapFont.h"
#include "engine/scene/Label.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextAtlas.h"
#include "engine/widget/TextBMFont.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng
{

namespace
{

constexpr Color4 kPlaceholder{255, 0, 255, 60};
// Half the side of the box shown for a missing picture whose size is unknown.
constexpr float kMissingHalf = kPlaceholderSize / 2;
// A font file that is missing is looked for again only this often, not every frame.
constexpr uint64_t kFontRetryFrames = 120;

// Multiplies two levels where 255 stands for 1, rounding to nearest: 128 by 128 is 16384, plus
// 127, over 255, giving 64. Multiplying by 255 returns the other value unchanged.
uint8_t Mul(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>((unsigned(a) * unsigned(b) + 127) / 255);
}

// Fades without touching the colour channels.
Color4 Scaled(Color4 c, uint8_t opacity)
{
    return {c.r, c.g, c.b, Mul(c.a, opacity)};
}

// Darkens the colour and leaves alpha alone, so a dimmed picture stays as opaque as before.
Color4 Tinted(Color4 c, uint8_t level)
{
    return {Mul(c.r, level), Mul(c.g, level), Mul(c.b, level), c.a};
}

// Degenerate transforms can yield NaN or infinity, which must not reach the integer conversions or
// SDL.
bool Finite(Vec2 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureStore& textures, TextStore& text)
    : m_renderer(renderer), m_textures(textures), m_text(text)
{
}

void SceneRenderer::Draw(Node* root, const Viewport& viewport)
{
    // The quad count starts over with each draw, while m_frame keeps rising because FontFor
    // measures its retry delay with it.
    m_viewport = viewport;
    m_quads = 0;
    ++m_frame;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (root)
        Visit(root, Affine::Identity(), false, Rect());
    // Leaves no clip behind for whatever is drawn with this renderer next.
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

// On entry the renderer's clip already matches the clipped and clip arguments, and it is put back
// to them before returning. The early returns come before any change to it, so siblings can rely
// on this.
void SceneRenderer::Visit(Node* node, const Affine& parentWorld, bool clipped, const Rect& clip)
{
    // Hides the whole subtree, since the children are visited from here.
    if (!node->IsVisible())
        return;
    Affine world = node->GetLocalTransform().Then(parentWorld);

    bool ownClip = clipped;
    Rect ownRect = clip;
    const auto* widget = dynamic_cast<const Widget*>(node);
    if (widget && widget->IsClippingEnabled())
    {
        Size cs = node->GetContentSize();
        Rect box = world.ApplyToRect(Rect(0, 0, cs.width, cs.height));
        // The top of the y-up box is its MaxY, which becomes the smaller y in the frame.
        Vec2 topLeft = m_viewport.ToFrame({box.MinX(), box.MaxY()});
        Vec2 bottomRight = m_viewport.ToFrame({box.MaxX(), box.MinY()});
        if (!Finite(topLeft) || !Finite(bottomRight))
            return;
        // Whole pixels, rounded the same way on every edge so neighbouring panels meet.
        float x0 = std::round(topLeft.x), y0 = std::round(topLeft.y);
        float x1 = std::round(bottomRight.x), y1 = std::round(bottomRight.y);
        Rect pixels(x0, y0, x1 - x0, y1 - y0);
        // Nested clips can only shrink: an outer range of 0 to 100 and an inner one of 60 to 160
        // leave 60 to 100.
        ownRect = clipped ? clip.Intersection(pixels) : pixels;
        ownClip = true;
        // The box holds the widget's own content too: nothing of it could show.
        if (ownRect.size.width <= 0 || ownRect.size.height <= 0)
            return;
    }

    auto applyClip = [this](bool on, const Rect& r)
    {
        if (!on)
        {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            return;
        }
        SDL_Rect sr{static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                    static_cast<int>(r.size.width), static_cast<int>(r.size.height)};
        SDL_RenderSetClipRect(m_renderer, &sr);
    };
    if (ownClip != clipped)
        applyClip(ownClip, ownRect);
    else if (ownClip)
        applyClip(true, ownRect);

    // A copy: a Draw hook must not be able to pull the list out from under the walk.
    std::vector<Ptr<Node>> children = node->GetSortedChildren();
    // Children below zero go under the node's own content, the rest over it. With orders -1, 0 and
    // 2, the first is drawn, then the node, then the other two. This needs the list sorted by
    // ascending order.
    size_t i = 0;
    for (; i < children.size() && children[i]->GetLocalZOrder() < 0; ++i)
        Visit(children[i], world, ownClip, ownRect);
    if (i > 0)
        applyClip(ownClip, ownRect);

    // A streak gets the parent's transform because its points are stored in the parent's space,
    // not in its own.
    if (dynamic_cast<MotionStreak*>(node))
        DrawStreak(node, parentWorld);
    else
    {
        // Set only now, because visiting the children above overwrote both members with their own
        // values.
        m_world = world;
        m_look = Look(node);
        DrawContent(node);
    }

    for (; i < children.size(); ++i)
        Visit(children[i], world, ownClip, ownRect);
    // Hands the caller's clip back; skipped when neither this node nor an ancestor clips.
    if (ownClip || clipped)
        applyClip(clipped, clip);
}

// The node's displayed colour, with its opacity multiplied by extraOpacity; 255 there changes
// nothing.
Color4 SceneRenderer::Look(const Node* node, uint8_t extraOpacity) const
{
    Color3 c = node->GetDisplayedColor();
    return {c.r, c.g, c.b, Mul(node->GetDisplayedOpacity(), extraOpacity)};
}

void SceneRenderer::DrawContent(Node* node)
{
    // Skips this node's content only; Visit still goes on to the children, which are judged by
    // their own opacity.
    if (m_look.a == 0)
        return;
    if (!DrawKnown(node))
        node->Draw(*this);
}

// Returns true when the node needs no Draw hook, even if nothing was drawn. The casts are tried in
// order and the first match wins, so a type derived from an earlier one is drawn as that one.
// Everything is laid out in the node's own space, with the content box starting at the origin.
bool SceneRenderer::DrawKnown(Node* node)
{
    Size cs = node->GetContentSize();
    Rect box(0, 0, cs.width, cs.height);

    if (auto* sprite = dynamic_cast<Sprite*>(node))
    {
        Picture picture;
        // Without a texture, or when the region cannot be resolved, the sprite falls through to
        // the placeholder.
        if (sprite->GetTexture() &&
            m_textures.RegionPicture(sprite->GetTexture(), sprite->GetTextureRect(), sprite->IsRectRotated(),
                                     sprite->GetFrameOffset(), cs, picture))
            PictureIn(picture, box, m_look, sprite->IsFlippedX(), sprite->IsFlippedY());
        else
            Missing(box);
        return true;
    }
    if (auto* label = dynamic_cast<BitmapLabel*>(node))
    {
        if (BitmapFont* font = label->GetFont())
            Glyphs(*font, label->GetGlyphs(), {0, 0}, m_look);
        return true;
    }
    if (auto* label = dynamic_cast<TextLabel*>(node))
    {
        TextStore::Align align = label->GetAlign() == TextAlign::Center  ? TextStore::Align::Center
                                 : label->GetAlign() == TextAlign::Right ? TextStore::Align::Right
                                                                         : TextStore::Align::Left;
        // The numbers are TextIn's vertical codes: 2 top, 1 centre, 0 bottom.
        int valign = label->GetVerticalAlign() == TextVerticalAlign::Top      ? 2
                     : label->GetVerticalAlign() == TextVerticalAlign::Center ? 1
                                                                              : 0;
        TextIn(label->GetFontName(), label->GetFontSize(), align, valign, label->GetText(), box, m_look);
        return true;
    }
    if (auto* armature = dynamic_cast<Armature*>(node))
    {
        std::vector<PartPose> pose;
        armature->GetPose(pose);
        // Each part replaces m_world with its own transform on top of this one, so it has to be
        // restored after the loop.
        Affine base = m_world;
        for (const PartPose& part : pose)
        {
            Affine t;
            // Part rotation counts clockwise, while the y-up matrix turns counterclockwise, hence
            // the minus. A rotation of 90 at scale 1 gives a = 0, b = -1, c = 1, d = 0.
            float rad = -DegToRad(part.rotation);
            float co = std::cos(rad), sn = std::sin(rad);
            t.a = co * part.scaleX;
            t.b = sn * part.scaleX;
            t.c = -sn * part.scaleY;
            t.d = co * part.scaleY;
            t.tx = part.position.x;
            t.ty = part.position.y;
            m_world = t.Then(base);
            Picture picture;
            if (m_textures.FindPicture(part.picture, picture))
            {
                // Parts turn and scale about the middle of their picture, so the rectangle
                // straddles the origin.
                Rect centred(-picture.size.width / 2, -picture.size.height / 2, picture.size.width,
                             picture.size.height);
                PictureIn(picture, centred, Scaled(m_look, part.opacity));
            }
            else
                Missing(Rect(-kMissingHalf, -kMissingHalf, 2 * kMissingHalf, 2 * kMissingHalf));
        }
        m_world = base;
        return true;
    }

    if (auto* panel = dynamic_cast<Panel*>(node))
    {
        if (panel->HasBackgroundColor())
        {
            // The background's own opacity and the node's multiply: 128 under 128 fills at 64. The
            // image, if there is one, goes on top and takes the node's opacity alone.
            Color3 bg = panel->GetBackgroundColor();
            Fill(box, Scaled({bg.r, bg.g, bg.b, panel->GetBackgroundOpacity()}, m_look.a));
        }
        if (!panel->GetBackgroundImage().empty())
            PictureByName(panel->GetBackgroundImage(), box, m_look);
        return true;
    }
    if (auto* image = dynamic_cast<ImageView*>(node))
    {
        // With a size the picture is stretched to it; without one it keeps its natural size,
        // centred on the node's origin.
        if (cs.width > 0 && cs.height > 0)
            PictureByName(image->GetTexture(), box, m_look);
        else
            PictureAt(image->GetTexture(), {0, 0}, m_look);
        return true;
    }
    if (auto* button = dynamic_cast<Button*>(node))
    {
        // A copy, so that darkening applies to the picture while the title below still reads
        // m_look.
        Color4 look = m_look;
        // Without pictures of their own, the dimmed and pressed looks darken the normal one.
        if (!button->IsBright() && button->GetTextureDisabled().empty())
            look = Tinted(look, 128);
        else if (button->IsBright() && button->IsHighlighted() && button->GetTexturePressed().empty())
            look = Tinted(look, 210);
        if (cs.width > 0 && cs.height > 0)
            PictureByName(button->GetCurrentTexture(), box, look);
        else
            PictureAt(button->GetCurrentTexture(), {0, 0}, look);
        if (!button->GetTitleText().empty())
        {
            // The title keeps its own colour and takes only the opacity from the button.
            Color3 tc = button->GetTitleColor();
            TextIn(button->GetTitleFontName(), button->GetTitleFontSize(), TextStore::Align::Center, 1,
                   button->GetTitleText(), box, {tc.r, tc.g, tc.b, m_look.a});
        }
        return true;
    }
    if (auto* check = dynamic_cast<CheckBox*>(node))
    {
        bool bright = check->IsBright();
        // The disabled picture comes first, then the highlighted one; a state whose picture is not
        // set falls back towards the normal background.
        const std::string& background =
            !bright && !check->GetBackgroundDisabledTexture().empty() ? check->GetBackgroundDisabledTexture()
            : check->IsHighlighted() && !check->GetBackgroundSelectedTexture().empty()
                ? check->GetBackgroundSelectedTexture()
                : check->GetBackgroundTexture();
        PictureByName(background, box, m_look);
        // Drawn second so that the cross lies over the background.
        if (check->IsSelected())
        {
            const std::string& cross = !bright && !check->GetCrossDisabledTexture().empty()
                                           ? check->GetCrossDisabledTexture()
                                           : check->GetCrossTexture();
            PictureByName(cross, box, m_look);
        }
        return true;
    }
    if (auto* bar = dynamic_cast<LoadingBar*>(node))
    {
        // The bar is cut, not squeezed. At 30 percent, left to right keeps the part from 0 to 0.3
        // and the other direction keeps 0.7 to 1; PictureIn clamps values outside that range.
        float f = bar->GetPercent() / 100.0f;
        if (bar->GetDirection() == LoadingBar::Direction::LeftToRight)
            PictureByName(bar->GetTexture(), box, m_look, false, false, 0, f);
        else
            PictureByName(bar->GetTexture(), box, m_look, false, false, 1 - f, 1);
        return true;
    }
    if (auto* slider = dynamic_cast<Slider*>(node))
    {
        float f = static_cast<float>(slider->GetPercent()) / 100.0f;
        PictureByName(slider->GetBarTexture(), box, m_look);
        if (!slider->GetProgressBarTexture().empty())
            PictureByName(slider->GetProgressBarTexture(), box, m_look, false, false, 0, f);
        // Same order of choice as the check box: disabled, then pressed, then normal.
        const std::string& ball = !slider->IsBright() && !slider->GetBallDisabledTexture().empty()
                                      ? slider->GetBallDisabledTexture()
                                  : slider->IsHighlighted() && !slider->GetBallPressedTexture().empty()
                                      ? slider->GetBallPressedTexture()
                                      : slider->GetBallNormalTexture();
        // The ball's centre follows the value: on a slider 200 wide at 25 percent it sits at x =
        // 50, halfway up.
        if (!ball.empty())
            PictureAt(ball, {cs.width * f, cs.height / 2}, m_look);
        return true;
    }
    if (auto* text = dynamic_cast<Text*>(node))
    {
        // A local copy, because TextIn takes the shadow colour by pointer and needs it alive
        // during the call.
        Color4 shadow = text->GetShadowColor();
        TextIn(text->GetFontName(), text->GetFontSize(), TextStore::Align::Center, 1, text->GetString(), box,
               m_look, text->GetShadowOffset(), text->HasShadow() ? &shadow : nullptr);
        return true;
    }
    if (auto* atlas = dynamic_cast<TextAtlas*>(node))
    {
        Picture sheet;
        float iw = atlas->GetItemWidth(), ih = atlas->GetItemHeight();
        // Also keeps the divisions below from dividing by zero.
        if (iw <= 0 || ih <= 0)
            return true;
        // Cells are counted along upright rows and columns, which a sheet stored on its side does
        // not have.
        if (!m_textures.FindPicture(atlas->GetAtlasName(), sheet) || sheet.rotated)
        {
            Missing(box);
            return true;
        }
        // Truncation drops a partial cell at the right or bottom edge of the sheet.
        int columns = static_cast<int>(sheet.region.size.width / iw);
        int rows = static_cast<int>(sheet.region.size.height / ih);
        const std::string& s = atlas->GetString();
        for (size_t k = 0; k < s.size(); ++k)
        {
            // Cells run left to right, then down, from the start character. With start '0' and 5
            // columns, '7' has index 7: column 2, row 1.
            int index = static_cast<unsigned char>(s[k]) - static_cast<unsigned char>(atlas->GetStartChar());
            // A character outside the sheet leaves a gap, since the position below comes from k
            // and not from a count of drawn cells.
            if (index < 0 || columns <= 0 || index >= columns * rows)
                continue;
            float px = sheet.region.origin.x + static_cast<float>(index % columns) * iw;
            float py = sheet.region.origin.y + static_cast<float>(index / columns) * ih;
            float u0 = px / sheet.textureSize.width, u1 = (px + iw) / sheet.textureSize.width;
            float v0 = py / sheet.textureSize.height, v1 = (py + ih) / sheet.textureSize.height;
            // Local y points up and texture v points down, so the two bottom corners take v1, the
            // larger value.
            Quad(sheet.texture, Rect(static_cast<float>(k) * iw, 0, iw, ih),
                 {{u0, u1, u1, u0}, {v1, v1, v0, v0}}, m_look);
        }
        return true;
    }
    if (auto* label = dynamic_cast<TextBMFont*>(node))
    {
        BitmapFont* font = FontFor(label->GetFontFile());
        // A font that cannot be found draws nothing, not even a placeholder.
        if (!font)
            return true;
        Size size;
        std::vector<PlacedGlyph> glyphs = font->Layout(label->GetString(), &size);
        // Centred in the widget's box (on its origin when the box is empty).
        Glyphs(*font, glyphs, {box.MidX() - size.width / 2, box.MidY() - size.height / 2}, m_look);
        return true;
    }
    // Any other widget counts as drawn, so its Draw hook is not called; plain nodes return false
    // and get theirs.
    return dynamic_cast<Widget*>(node) != nullptr;
}

// Corners go counterclockwise from bottom-left, and uv must list its values in that same order. A
// null texture means a plain fill.
void SceneRenderer::Quad(SDL_Texture* texture, const Rect& local, const Corners& uv, Color4 color)
{
    if (color.a == 0 || local.size.width == 0 || local.size.height == 0)
        return;
    const Vec2 corners[4] = {{local.MinX(), local.MinY()},
                             {local.MaxX(), local.MinY()},
                             {local.MaxX(), local.MaxY()},
                             {local.MinX(), local.MaxY()}};
    Vec2 p[4];
    for (int k = 0; k < 4; ++k)
    {
        p[k] = m_viewport.ToFrame(m_world.Apply(corners[k]));
        if (!Finite(p[k]))
            return;
    }
    // Counted before CopyQuad, so a quad it finds too thin to show is included.
    ++m_quads;
    if (CopyQuad(texture, p, uv, color))
        return;
    // Skewed (a rotated child of a parent scaled unevenly): only triangles can show it.
    SDL_Vertex vertices[4];
    for (int k = 0; k < 4; ++k)
    {
        vertices[k].position = {p[k].x, p[k].y};
        vertices[k].color = {color.r, color.g, color.b, color.a};
        vertices[k].tex_coord = {uv.u[k], uv.v[k]};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, texture, vertices, 4, kIndices, 6);
}

// Returns true when the quad is finished, including when there is nothing to show, and false when
// the caller has to draw it as triangles.
bool SceneRenderer::CopyQuad(SDL_Texture* texture, const Vec2 (&p)[4], const Corners& uv, Color4 color)
{
    // Rectangles go through the renderer's copy, which samples texels exactly on every
    // backend; triangles in the software renderer drift by up to a texel, which would bleed
    // neighbouring frames of a sheet into each other.
    float umin = std::min({uv.u[0], uv.u[1], uv.u[2], uv.u[3]}),
          umax = std::max({uv.u[0], uv.u[1], uv.u[2], uv.u[3]});
    float vmin = std::min({uv.v[0], uv.v[1], uv.v[2], uv.v[3]}),
          vmax = std::max({uv.v[0], uv.v[1], uv.v[2], uv.v[3]});
    // Written as negated comparisons so that NaN ends up here as well.
    if (!(umax > umin) || !(vmax > vmin))
        return true; // nothing of the texture to show
    // The screen corners of the texture region's own top-left, top-right and bottom-left.
    int topLeft = -1, topRight = -1, bottomLeft = -1;
    // Sorts each corner by which end of the u and v ranges it is nearer to. For the usual upright
    // order, corner 3 is the top-left, 2 the top-right and 0 the bottom-left.
    for (int k = 0; k < 4; ++k)
    {
        bool right = uv.u[k] - umin > umax - uv.u[k];
        bool bottom = uv.v[k] - vmin > vmax - uv.v[k];
        if (!right && !bottom)
            topLeft = k;
        else if (right && !bottom)
            topRight = k;
        else if (!right && bottom)
            bottomLeft = k;
    }
    // The coordinates do not span an upright rectangle of the texture, so a copy cannot reproduce
    // them.
    if (topLeft < 0 || topRight < 0 || bottomLeft < 0)
        return false;
    // Measured along the texture's own edges, so flips and sideways storage show up as an angle or
    // a mirroring and need no cases of their own.
    Vec2 xAxis = p[topRight] - p[topLeft];
    Vec2 yAxis = p[bottomLeft] - p[topLeft];
    float w = xAxis.Length(), h = yAxis.Length();
    if (w < 1e-4f || h < 1e-4f)
        return true; // too thin to cover a pixel
    // The dot product against the area is the cosine of the corner: beyond 0.001, about 0.06
    // degrees off square, the shape counts as skewed.
    if (std::fabs(xAxis.x * yAxis.x + xAxis.y * yAxis.y) > 1e-3f * w * h)
        return false;
    // With y pointing down a positive angle turns clockwise, which is also how SDL's copy reads
    // it.
    double angle = std::atan2(xAxis.y, xAxis.x) * 180.0 / 3.14159265358979323846;
    double quarter = std::round(angle / 90.0) * 90.0;
    if (std::fabs(angle - quarter) < 0.01)
        angle = quarter; // keeps the copy on the renderer's unrotated path
    // Screen y points down: a positive cross product is the texture's own handedness.
    bool mirrored = xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0;
    // SDL turns the target about its centre, so the unrotated rectangle is built around the quad's
    // centre.
    Vec2 centre = p[topLeft] + (xAxis + yAxis) * 0.5f;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};

    if (!texture)
    {
        // A colour fill has no rotation in SDL, so only quarter turns can be done here; the rest
        // go to triangles.
        if (angle != 0 && angle != 180 && angle != -180 && angle != 90 && angle != -90)
            return false;
        bool upright = angle == 0 || angle == 180 || angle == -180;
        // A quarter turn swaps the sides about the same centre: 40 by 10 becomes 10 by 40.
        SDL_FRect fill = upright ? dst : SDL_FRect{centre.x - h / 2, centre.y - w / 2, h, w};
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(m_renderer, &fill);
        return true;
    }
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0)
        return true;
    // Rounded because dividing by the texture size and multiplying back can land just below a
    // whole texel, where truncation would pick the neighbour.
    int x0 = static_cast<int>(std::lround(umin * static_cast<float>(tw)));
    int y0 = static_cast<int>(std::lround(vmin * static_cast<float>(th)));
    int x1 = static_cast<int>(std::lround(umax * static_cast<float>(tw)));
    int y1 = static_cast<int>(std::lround(vmax * static_cast<float>(th)));
    // At least one texel each way, so a very thin region does not become an empty source.
    SDL_Rect src{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    // SDL keeps these on the texture between calls, so they are set for every copy rather than
    // only when tinted.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // One flip is enough, because the angle already follows the texture's top edge. A picture
    // mirrored left to right arrives as 180 degrees plus a vertical flip, which amounts to the
    // same thing.
    SDL_RenderCopyExF(m_renderer, texture, &src, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return true;
}

void SceneRenderer::Fill(const Rect& local, Color4 color)
{
    // Needed for the triangle path, where SDL blends untextured geometry by the draw blend mode;
    // CopyQuad sets it for itself.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    Quad(nullptr, local, {{0, 1, 1, 0}, {1, 1, 0, 0}}, color);
}

void SceneRenderer::PictureIn(const Picture& picture, const Rect& box, Color4 color, bool flipX, bool flipY,
                              float from, float to)
{
    if (!picture.texture || picture.size.width <= 0 || picture.size.height <= 0 ||
        picture.textureSize.width <= 0 || picture.textureSize.height <= 0)
        return;
    // The box stands for the picture's full size, and placed is the part of it that has pixels.
    // With a size of 100, placed from 10 to 70 and a box 200 wide, the quad runs from 20 to 140.
    float sx = box.size.width / picture.size.width;
    float sy = box.size.height / picture.size.height;
    Rect placed = picture.placed;
    // Margins mirror along with the pixels: 10 to 70 out of 100 becomes 30 to 90.
    if (flipX)
        placed.origin.x = picture.size.width - placed.MaxX();
    if (flipY)
        placed.origin.y = picture.size.height - placed.MaxY();
    Rect dest(box.origin.x + placed.origin.x * sx, box.origin.y + placed.origin.y * sy,
              placed.size.width * sx, placed.size.height * sy);

    const Rect& r = picture.region;
    float u0 = r.MinX() / picture.textureSize.width, u1 = r.MaxX() / picture.textureSize.width;
    float v0 = r.MinY() / picture.textureSize.height, v1 = r.MaxY() / picture.textureSize.height;
    Corners uv;
    if (!picture.rotated)
        uv = {{u0, u1, u1, u0}, {v1, v1, v0, v0}};
    else // turned a quarter clockwise when stored: the picture's top edge runs down the right side
        uv = {{u0, u0, u1, u1}, {v0, v1, v1, v0}};
    // Swapping whole corners instead of u values makes the flip work for rotated pictures too,
    // where the width runs along v.
    if (flipX)
    {
        std::swap(uv.u[0], uv.u[1]), std::swap(uv.v[0], uv.v[1]);
        std::swap(uv.u[2], uv.u[3]), std::swap(uv.v[2], uv.v[3]);
    }
    if (flipY)
    {
        std::swap(uv.u[0], uv.u[3]), std::swap(uv.v[0], uv.v[3]);
        std::swap(uv.u[1], uv.u[2]), std::swap(uv.v[1], uv.v[2]);
    }

    // Keep the fraction [from, to] of the box's width, interpolating along the quad.
    from = Clamp(from, 0.0f, 1.0f);
    to = Clamp(to, 0.0f, 1.0f);
    if (from > 0 || to < 1)
    {
        // Fractions are of the box, not of the visible part. For a box 200 wide cut at 0.5 with
        // pixels from 20 to 140, 20 to 100 remains and t1 is 80 / 120, about 0.67.
        float keep0 = box.origin.x + box.size.width * from, keep1 = box.origin.x + box.size.width * to;
        float x0 = std::max(dest.MinX(), keep0), x1 = std::min(dest.MaxX(), keep1);
        // Either the kept strip holds only empty margin, or the width would be zero in the
        // division below.
        if (x1 <= x0 || dest.size.width <= 0)
            return;
        float t0 = (x0 - dest.MinX()) / dest.size.width, t1 = (x1 - dest.MinX()) / dest.size.width;
        auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
        Corners cut;
        // Bottom edge runs corner 0 -> 1, top edge corner 3 -> 2.
        cut.u[0] = lerp(uv.u[0], uv.u[1], t0), cut.v[0] = lerp(uv.v[0], uv.v[1], t0);
        cut.u[1] = lerp(uv.u[0], uv.u[1], t1), cut.v[1] = lerp(uv.v[0], uv.v[1], t1);
        cut.u[2] = lerp(uv.u[3], uv.u[2], t1), cut.v[2] = lerp(uv.v[3], uv.v[2], t1);
        cut.u[3] = lerp(uv.u[3], uv.u[2], t0), cut.v[3] = lerp(uv.v[3], uv.v[2], t0);
        uv = cut;
        dest = Rect(x0, dest.origin.y, x1 - x0, dest.size.height);
    }
    Quad(picture.texture, dest, uv, color);
}

bool SceneRenderer::PictureByName(const std::string& name, const Rect& box, Color4 color, bool flipX,
                                  bool flipY, float from, float to)
{
    // An empty name means no picture was asked for, so it gets no placeholder.
    if (name.empty())
        return false;
    Picture picture;
    if (!m_textures.FindPicture(name, picture))
    {
        Missing(box);
        return false;
    }
    PictureIn(picture, box, color, flipX, flipY, from, to);
    return true;
}

bool SceneRenderer::PictureAt(const std::string& name, Vec2 center, Color4 color)
{
    if (name.empty())
        return false;
    Picture picture;
    if (!m_textures.FindPicture(name, picture))
    {
        Missing(Rect(center.x - kMissingHalf, center.y - kMissingHalf, 2 * kMissingHalf, 2 * kMissingHalf));
        return false;
    }
    // Drawn at its natural size in local units, centred on the point.
    Rect box(center.x - picture.size.width / 2, center.y - picture.size.height / 2, picture.size.width,
             picture.size.height);
    PictureIn(picture, box, color);
    return true;
}

void SceneRenderer::Missing(const Rect& box)
{
    // Drawn through m_world like any other content, but in a fixed colour that ignores the node's
    // tint.
    if (m_placeholders)
        Fill(box, kPlaceholder);
}

BitmapFont* SceneRenderer::FontFor(const std::string& fntFile)
{
    if (fntFile.empty())
        return nullptr;
    auto missing = m_missingFonts.find(fntFile);
    // A font missed in frame 500 is looked up again in frame 620 at the earliest; until then the
    // cache is not asked.
    if (missing != m_missingFonts.end() && m_frame - missing->second < kFontRetryFrames)
        return nullptr;
    Ptr<BitmapFont> font = FontCache::Get().Find(fntFile);
    if (!font)
    {
        // Restarts the wait, also after a failed retry.
        m_missingFonts[fntFile] = m_frame;
        return nullptr;
    }
    if (missing != m_missingFonts.end())
        m_missingFonts.erase(missing);
    return font.Get(); // the font cache keeps it
}

void SceneRenderer::Glyphs(BitmapFont& font, const std::vector<PlacedGlyph>& glyphs, Vec2 origin,
                           Color4 color)
{
    // The page texture is fetched again only when the page changes from one glyph to the next.
    int page = -1;
    SDL_Texture* texture = nullptr;
    Size pageSize;
    for (const PlacedGlyph& placed : glyphs)
    {
        const Glyph& g = *placed.glyph;
        // Glyphs without pixels, such as a space, have nothing to draw; their advance is already
        // in the placed positions.
        if (g.width <= 0 || g.height <= 0)
            continue;
        if (g.page != page)
        {
            page = g.page;
            texture = m_textures.GetFile(font.GetPagePath(page), &pageSize);
        }
        if (!texture || pageSize.width <= 0 || pageSize.height <= 0)
        {
            Missing(Rect(placed.quad.origin + origin, placed.quad.size));
            continue;
        }
        // Glyph positions are in page pixels, so dividing by the page size gives texture
        // coordinates.
        float u0 = static_cast<float>(g.x) / pageSize.width,
              u1 = static_cast<float>(g.x + g.width) / pageSize.width;
        float v0 = static_cast<float>(g.y) / pageSize.height,
              v1 = static_cast<float>(g.y + g.height) / pageSize.height;
        Quad(texture, Rect(placed.quad.origin + origin, placed.quad.size),
             {{u0, u1, u1, u0}, {v1, v1, v0, v0}}, color);
    }
}

void SceneRenderer::TextIn(const std::string& font, float fontSize, TextStore::Align align, int valign,
                           const std::string& text, const Rect& box, Color4 color, Vec2 shadowOffset,
                           const Color4* shadow)
{
    // The negated comparison also rejects a NaN size.
    if (text.empty() || !(fontSize > 0))
        return;
    // Text is made at the size it will have in the frame, so it is not rescaled on screen: size 20
    // at scale 1.5 asks for 30 pixels.
    int pixelSize = static_cast<int>(std::lround(fontSize * m_viewport.scale));
    if (pixelSize < 1)
        pixelSize = 1;
    int w = 0, h = 0;
    SDL_Texture* texture = m_text.Get(font, pixelSize, align, text, w, h);
    if (!texture)
    {
        Missing(box);
        return;
    }
    // Converts texture pixels back to local units: 20 / 30, so a texture 90 wide covers 60. Past
    // kMaxPixelSize the divisor stops growing and the texture is stretched to reach the wanted
    // size.
    float pointsPerPixel = fontSize / static_cast<float>(std::min(pixelSize, TextStore::kMaxPixelSize));
    float tw = static_cast<float>(w) * pointsPerPixel, th = static_cast<float>(h) * pointsPerPixel;
    // Only the position comes from the box; text larger than it runs over the edges.
    float x = align == TextStore::Align::Left    ? box.MinX()
              : align == TextStore::Align::Right ? box.MaxX() - tw
                                                 : box.MidX() - tw / 2;
    float y = valign == 2 ? box.MaxY() - th : valign == 0 ? box.MinY() : box.MidY() - th / 2;
    const Corners whole{{0, 1, 1, 0}, {1, 1, 0, 0}};
    // Drawn before the text so it lies beneath, and faded by the text's alpha so both disappear
    // together.
    if (shadow)
        Quad(texture, Rect(x + shadowOffset.x, y + shadowOffset.y, tw, th), whole, Scaled(*shadow, color.a));
    Quad(texture, Rect(x, y, tw, th), whole, color);
}

void SceneRenderer::DrawStreak(Node* node, const Affine& parentWorld)
{
    auto* streak = static_cast<MotionStreak*>(node);
    const auto& points = streak->GetPoints();
    Color4 look = Look(node);
    if (look.a == 0 || streak->GetStrokeWidth() <= 0)
        return;

    // Newest point last, then the streak's own position as the head.
    std::vector<Vec2> path;
    std::vector<float> alpha;
    path.reserve(points.size() + 1);
    for (const auto& p : points)
    {
        // Recorded points go through the parent's transform only, so the trail stays where it was
        // laid as the streak moves on.
        path.push_back(parentWorld.Apply(p.position));
        alpha.push_back(streak->GetPointAlpha(p));
    }
    Vec2 head = parentWorld.Apply(streak->GetPosition());
    // The head is added at full alpha unless the newest point already sits there; a near-duplicate
    // would leave a segment with no clear direction.
    if (path.empty() || path.back().DistanceTo(head) > 0.01f)
    {
        path.push_back(head);
        alpha.push_back(1.0f);
    }
    size_t n = path.size();
    // One point makes no strip, and n - 1 is a divisor below.
    if (n < 2)
        return;

    SDL_Texture* texture = m_textures.GetFile(streak->GetTextureFile());
    float half = streak->GetStrokeWidth() / 2;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(2 * n);
    for (size_t k = 0; k < n; ++k)
    {
        // The direction at a point runs from its neighbour before to its neighbour after; at
        // either end the point itself stands in for the missing one.
        Vec2 prev = path[k > 0 ? k - 1 : k];
        Vec2 next = path[k + 1 < n ? k + 1 : k];
        Vec2 dir = next - prev;
        float len = dir.Length();
        // The direction turned a quarter to the left: (10, 0) gives (0, 1). Coinciding neighbours
        // have no direction and fall back to that same normal.
        Vec2 normal = len > 0 ? Vec2(-dir.y / len, dir.x / len) : Vec2(0, 1);
        uint8_t a = Mul(look.a, static_cast<uint8_t>(std::lround(Clamp(alpha[k], 0.0f, 1.0f) * 255)));
        // Spreads the picture once over the whole trail by point count, not by distance: five
        // points get 0, 0.25, 0.5, 0.75 and 1.
        float u = static_cast<float>(k) / static_cast<float>(n - 1);
        for (int side = 0; side < 2; ++side)
        {
            // The width is added after the parent's transform, so scaling a parent does not
            // thicken the stroke; the viewport's scale still applies.
            Vec2 p = m_viewport.ToFrame(path[k] + normal * (side == 0 ? half : -half));
            // One bad point drops the whole streak, as the indices count on two vertices for every
            // point.
            if (!Finite(p))
                return;
            SDL_Vertex v;
            v.position = {p.x, p.y};
            v.color = {look.r, look.g, look.b, a};
            v.tex_coord = {u, side == 0 ? 0.0f : 1.0f};
            vertices.push_back(v);
        }
        if (k + 1 < n)
        {
            // Points k and k + 1 own vertices b to b + 3. For k = 1, b is 2 and the triangles are
            // 2, 3, 4 and 3, 5, 4.
            int b = static_cast<int>(2 * k);
            indices.insert(indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    // Governs the blending when there is no texture.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // A missing stroke picture leaves a plain trail of the streak's colour.
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    // The whole strip counts as one quad.
    ++m_quads;
}

// Called from Draw hooks, it relies on the m_world and m_look that Visit set for that node. The
// colour is multiplied channel by channel, so a white node leaves it as given.
void SceneRenderer::FillRect(const Rect& rect, Color4 color)
{
    Fill(rect,
         {Mul(color.r, m_look.r), Mul(color.g, m_look.g), Mul(color.b, m_look.b), Mul(color.a, m_look.a)});
}

// The same tinting for a named picture stretched to rect; false when the name is empty or the
// picture is not found.
bool SceneRenderer::DrawPicture(const std::string& picture, const Rect& rect, Color4 tint)
{
    return PictureByName(
        picture, rect,
        {Mul(tint.r, m_look.r), Mul(tint.g, m_look.g), Mul(tint.b, m_look.b), Mul(tint.a, m_look.a)});
}

} // namespace eng
