#pragma once

#include "engine/backend/sdl/TextStore.h"
#include "engine/backend/sdl/Viewport.h"
#include "engine/base/Color.h"
#include "engine/io/BitmapFont.h"
#include "engine/scene/RenderContext.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng
{

class Node;
class TextureStore;
struct Picture;

// Draws a scene graph into the renderer's current target. Children go in local-z order
// (negative z below the parent's own content); invisible nodes hide their subtree; clipping
// widgets cut their children to their box. Node kinds the renderer knows are drawn from their
// properties; any other node gets its Draw hook.
class SceneRenderer final : private RenderContext
{
public:
    SceneRenderer(SDL_Renderer* renderer, TextureStore& textures, TextStore& text);

    // Faint boxes where a picture is missing (a debugging aid; off: nothing is drawn there).
    void SetPlaceholders(bool on) { m_placeholders = on; }
    bool GetPlaceholders() const { return m_placeholders; }

    void Draw(Node* root, const Viewport& viewport);

    // Textured or filled quads issued by the last Draw.
    int GetQuadCount() const { return m_quads; }

private:
    struct Corners
    {
        float u[4]; // bottom-left, bottom-right, top-right, top-left
        float v[4];
    };

    void Visit(Node* node, const Affine& parentWorld, bool clipped, const Rect& clip);
    void DrawContent(Node* node);
    bool DrawKnown(Node* node);

    // Primitives in the current node's space.
    void Quad(SDL_Texture* texture, const Rect& local, const Corners& uv, Color4 color);
    // The quad as a (turned, mirrored) rectangle copy; false when it is skewed.
    bool CopyQuad(SDL_Texture* texture, const Vec2 (&pixels)[4], const Corners& uv, Color4 color);
    void Fill(const Rect& local, Color4 color);
    // The picture scaled so that its untrimmed size covers `box`; `cropRight` keeps the
    // fraction [from, to] of the box's width.
    void PictureIn(const Picture& picture, const Rect& box, Color4 color, bool flipX = false,
                   bool flipY = false, float from = 0, float to = 1);
    bool PictureByName(const std::string& name, const Rect& box, Color4 color, bool flipX = false,
                       bool flipY = false, float from = 0, float to = 1);
    // A picture at its own size centred on `center`.
    bool PictureAt(const std::string& name, Vec2 center, Color4 color);
    void Missing(const Rect& box);
    // `valign`: 0 bottom, 1 middle, 2 top of the box.
    void TextIn(const std::string& font, float fontSize, TextStore::Align align, int valign,
                const std::string& text, const Rect& box, Color4 color, Vec2 shadowOffset = {},
                const Color4* shadow = nullptr);
    void Glyphs(BitmapFont& font, const std::vector<PlacedGlyph>& glyphs, Vec2 origin, Color4 color);
    BitmapFont* FontFor(const std::string& fntFile);

    Color4 Look(const Node* node, uint8_t extraOpacity = 255) const;
    void DrawStreak(Node* node, const Affine& parentWorld);

    // RenderContext, for nodes that draw themselves.
    void FillRect(const Rect& rect, Color4 color) override;
    bool DrawPicture(const std::string& picture, const Rect& rect, Color4 tint) override;

    SDL_Renderer* m_renderer;
    TextureStore& m_textures;
    TextStore& m_text;
    Viewport m_viewport;
    Affine m_world; // the node being drawn: its space to design space
    Color4 m_look;  // the node being drawn: displayed colour and opacity
    bool m_placeholders = false;
    int m_quads = 0;
    uint64_t m_frame = 0;
    std::map<std::string, uint64_t> m_missingFonts; // font file -> frame of the last failed read
};

} // namespace eng
