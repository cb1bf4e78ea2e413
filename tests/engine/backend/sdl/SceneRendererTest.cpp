/*
 * Draws small scene trees through the running desktop app and checks pixels of the captured frame,
 * which covers placement, tint, order, transforms, clipping, text, animation and missing content
 * end to end. A test adds nodes to the scene that SetUp made current, then probes it.
 * PixelAtDesign runs a frame, captures it and maps a design point to a pixel; LitPixelsIn only
 * captures, so its caller must run the frame first. Probes stay some points away from picture
 * edges, where filtering may mix colours, and whatever is not drawn is expected to be black.
 */
#include "DesktopFixture.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/backend/sdl/TextStore.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/RenderContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"

#include <cstdlib>

using eng::Color3;
using eng::Ptr;
using eng::Vec2;

namespace
{

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// The channels are promoted to int before the subtraction, so a difference below zero does not
// wrap. Alpha is ignored; the tolerance takes up rounding in blending and scaling.
bool Near(SDL_Color got, SDL_Color want, int tolerance = 3)
{
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

std::string Show(SDL_Color c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// An image widget of `size` design points at `pos`, anchored at its lower-left corner.
Ptr<eng::ImageView> Image(const std::string& picture, Vec2 pos, eng::Size size)
{
    // The picture is stretched to the given size, which leaves a solid colour unchanged. The
    // result of the load is not checked, so the missing-content test can use this helper with
    // files that do not load.
    auto image = eng::ImageView::Create();
    image->LoadTexture(picture);
    image->SetContentSize(size);
    image->SetPosition(pos);
    return image;
}

// A node that draws itself through the render context hook.
class Swatch : public eng::Node
{
public:
    // The rectangle is in the node's own space: with the node at (100, 200) it covers design x
    // 100..140 and y 200..240.
    void Draw(eng::RenderContext& context) override { context.FillRect({0, 0, 40, 40}, {0, 0, 255, 255}); }
};

} // namespace

// The window is 320 x 568 for the 640 x 1136 design: design (x, y) is pixel (x / 2, 568 - y / 2).
class SceneRendererTest : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A fatal failure here ends SetUp and keeps the test body from running, so no test draws
        // without a window; TearDown still runs.
        ASSERT_TRUE(Open());
        WritePng("red.png", 8, 8, kRed);
        WritePng("white.png", 8, 8, kWhite);
        WritePng("green.png", 8, 8, kGreen);
        m_scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(m_scene);
    }
    void TearDown() override
    {
        // Gives up the test's own reference before the base class shuts the app down, so that this
        // pointer does not keep the scene alive past it.
        m_scene.Reset();
        DesktopTest::TearDown();
    }
    // Runs one frame per call, so changes made to the tree since the last probe are shown and
    // animated nodes move on. Design (120, 220) becomes column 60 and row 568 - 110 = 458 from the
    // top. The point needs x in 0..640 without 640 and y above 0, since y = 0 would give row 568,
    // one past the last.
    SDL_Color PixelAtDesign(Vec2 p)
    {
        m_app.RunFrame();
        Frame f = Capture();
        return f.At(static_cast<int>(p.x / 2), static_cast<int>(568 - p.y / 2));
    }
    // Counts the pixels whose channels add up to more than 60, so near-black ones do not count.
    // The box leaves out x1 and y1 and must lie inside the frame.
    int LitPixelsIn(int x0, int y0, int x1, int y1) // pixel box, top-down
    {
        Frame f = Capture();
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                SDL_Color c = f.At(x, y);
                lit += (c.r + c.g + c.b) > 60;
            }
        return lit;
    }

    Ptr<eng::Scene> m_scene;
};

// The picture covers design x 100..140 and y 200..240, so (120, 220) is its centre and the other
// two probes lie 20 points past its right and top edges.
TEST_F(SceneRendererTest, PictureShowsItsColourAtItsPlaceOnly)
{
    m_scene->AddChild(Image("red.png", {100, 200}, {40, 40}));
    EXPECT_TRUE(Near(PixelAtDesign({120, 220}), kRed));
    EXPECT_TRUE(Near(PixelAtDesign({160, 220}), {0, 0, 0, 255})); // right of it
    EXPECT_TRUE(Near(PixelAtDesign({120, 260}), {0, 0, 0, 255})); // above it
    EXPECT_GT(m_app.GetLastQuadCount(), 0);
}

TEST_F(SceneRendererTest, ColourAndOpacityCascadeDownTheTree)
{
    struct Case
    {
        const char* what;
        Color3 parentColor;
        uint8_t parentOpacity;
        bool cascade;
        Color3 ownColor;
        SDL_Color expected;
    };
    // White over black shows the tint and opacity directly: opacity 128 gives 255 * 128 / 255 =
    // 128 in each channel.
    const Case cases[] = {
        {"own tint", {255, 255, 255}, 255, false, {0, 255, 0}, {0, 255, 0, 255}},
        {"parent tint cascades", {255, 0, 0}, 255, true, {255, 255, 255}, {255, 0, 0, 255}},
        {"parent opacity cascades", {255, 255, 255}, 128, true, {255, 255, 255}, {128, 128, 128, 255}},
        {"no cascade, no effect", {255, 0, 0}, 128, false, {255, 255, 255}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases)
    {
        // The cases share one scene. Without this, the half-opaque third case would blend over the
        // red picture left by the second and not come out grey.
        m_scene->RemoveAllChildren();
        auto parent = eng::Node::Create();
        parent->SetColor(c.parentColor);
        parent->SetOpacity(c.parentOpacity);
        auto child = Image("white.png", {100, 200}, {40, 40});
        child->SetColor(c.ownColor);
        // Colour and opacity are set before the cascade is switched on and before the child is
        // added, so they must reach the child from the parent's state at drawing time or on
        // attachment, not only at the moment they are set.
        parent->SetCascadeColorEnabled(c.cascade);
        parent->SetCascadeOpacityEnabled(c.cascade);
        parent->AddChild(child);
        m_scene->AddChild(parent);
        SDL_Color got = PixelAtDesign({120, 220});
        EXPECT_TRUE(Near(got, c.expected)) << c.what << ": " << Show(got);
    }
}

TEST_F(SceneRendererTest, LocalZOrderDecidesWhatIsOnTop)
{
    struct Case
    {
        int childZ;
        SDL_Color expected;
    };
    // Negative z goes below the parent's own picture; z >= 0 above it.
    const Case cases[] = {{-1, kRed}, {0, kGreen}, {5, kGreen}};
    for (const Case& c : cases)
    {
        m_scene->RemoveAllChildren();
        auto parent = Image("red.png", {100, 200}, {40, 40});
        // The child has the parent's size and sits on its lower-left corner, so it covers it
        // exactly and the centre pixel tells which of the two was drawn last.
        parent->AddChild(Image("green.png", {0, 0}, {40, 40}), c.childZ);
        m_scene->AddChild(parent);
        EXPECT_TRUE(Near(PixelAtDesign({120, 220}), c.expected)) << "z " << c.childZ;
    }
    // Siblings: a later sibling of equal z is on top, a lower z goes under.
    m_scene->RemoveAllChildren();
    // Green is added first but has the higher z, so drawing in the order of adding would show red
    // and fail.
    m_scene->AddChild(Image("green.png", {100, 200}, {40, 40}), 3);
    m_scene->AddChild(Image("red.png", {100, 200}, {40, 40}), 2);
    EXPECT_TRUE(Near(PixelAtDesign({120, 220}), kGreen));
}

TEST_F(SceneRendererTest, RotationScaleAndAnchorMoveThePicture)
{
    // 80 x 20 centred on (300, 500), turned a quarter: it now stands 20 wide and 80 tall.
    auto bar = Image("white.png", {300, 500}, {80, 20});
    bar->SetAnchorPoint({0.5f, 0.5f});
    // Turned, the bar covers x 290..310 and y 460..540. Both probes would give the opposite result
    // for the unturned bar, which covers x 260..340 and y 490..510.
    bar->SetRotation(90);
    m_scene->AddChild(bar);
    EXPECT_TRUE(Near(PixelAtDesign({300, 530}), kWhite));
    EXPECT_TRUE(Near(PixelAtDesign({330, 500}), {0, 0, 0, 255}));

    // The turn has to be undone before scaling: a bar still standing upright would cover x
    // 280..320 and y 420..580, and both probes below would fail. Lying flat it covers x 220..380
    // and y 480..520.
    bar->SetRotation(0);
    bar->SetScale(2); // 160 x 40 about the same centre
    EXPECT_TRUE(Near(PixelAtDesign({370, 500}), kWhite));
    EXPECT_TRUE(Near(PixelAtDesign({300, 530}), {0, 0, 0, 255}));
}

TEST_F(SceneRendererTest, InvisibleNodesHideTheirWholeSubtree)
{
    auto parent = eng::Node::Create();
    parent->AddChild(Image("red.png", {100, 200}, {40, 40}));
    m_scene->AddChild(parent);
    parent->SetVisible(false);
    EXPECT_TRUE(Near(PixelAtDesign({120, 220}), {0, 0, 0, 255}));
    // The count belongs to the frame that the probe above has just run. Zero means the hidden
    // subtree sent no quads at all, rather than quads that happened to be invisible.
    EXPECT_EQ(m_app.GetLastQuadCount(), 0);
}

TEST_F(SceneRendererTest, ClippingPanelsCutTheirChildren)
{
    auto outer = eng::Panel::Create();
    outer->SetClippingEnabled(true);
    outer->SetContentSize({200, 200});
    outer->SetPosition(100, 100);
    auto inner = eng::Panel::Create();
    inner->SetClippingEnabled(true);
    inner->SetContentSize({200, 200});
    inner->SetPosition(100, 100); // overlaps the outer panel's top-right quarter only
    // In design space the outer box is 100..300, the inner one 200..400 and the picture -100..700,
    // both ways. All four probes therefore lie on the picture, and only clipping can turn one
    // black.
    inner->AddChild(Image("white.png", {-300, -300}, {800, 800}));
    outer->AddChild(inner);
    m_scene->AddChild(outer);

    EXPECT_TRUE(Near(PixelAtDesign({250, 250}), kWhite));         // inside both boxes
    EXPECT_TRUE(Near(PixelAtDesign({150, 150}), {0, 0, 0, 255})); // outer only: outside inner
    // This probe fails if the inner box replaces the outer one instead of being intersected with
    // it; the one before fails if the inner box is ignored.
    EXPECT_TRUE(Near(PixelAtDesign({350, 350}), {0, 0, 0, 255})); // inner only: outside outer
    EXPECT_TRUE(Near(PixelAtDesign({500, 500}), {0, 0, 0, 255})); // the picture, outside both
}

TEST_F(SceneRendererTest, PanelBackgroundBlendsWithItsOpacity)
{
    m_scene->AddChild(Image("white.png", {0, 0}, {640, 1136}));
    auto mask = eng::Panel::Create();
    // With no position set, the mask covers the lower half of the design, y 0..568. It is added
    // after the white picture and so blends over it, while the probe at y 900 lies beyond it.
    mask->SetContentSize({640, 568});
    mask->SetBackgroundColor({0, 0, 0});
    mask->SetBackgroundOpacity(150);
    m_scene->AddChild(mask);
    EXPECT_TRUE(Near(PixelAtDesign({320, 200}), {105, 105, 105, 255})); // 255 * (255 - 150) / 255
    EXPECT_TRUE(Near(PixelAtDesign({320, 900}), kWhite));
}

TEST_F(SceneRendererTest, LoadingBarShowsItsPercentFromItsSide)
{
    auto bar = eng::LoadingBar::Create();
    bar->LoadTexture("white.png");
    bar->SetContentSize({200, 40});
    bar->SetPosition(100, 500);
    // A quarter of 200 points is 50, so the bar fills x 100..150. No direction has been set yet,
    // so these probes also pin left to right as the default.
    bar->SetPercent(25);
    m_scene->AddChild(bar);
    EXPECT_TRUE(Near(PixelAtDesign({120, 520}), kWhite));
    EXPECT_TRUE(Near(PixelAtDesign({200, 520}), {0, 0, 0, 255}));
    // From the right the same quarter fills x 250..300, so the lit and dark ends change places.
    bar->SetDirection(eng::LoadingBar::Direction::RightToLeft);
    EXPECT_TRUE(Near(PixelAtDesign({120, 520}), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAtDesign({280, 520}), kWhite));
}

TEST_F(SceneRendererTest, TextDrawsChineseGlyphs)
{
    // Glyphs come from a font installed on the machine, so without one the test is skipped rather
    // than failed.
    if (eng::TextStore::FindSystemFont().empty())
        GTEST_SKIP() << "no system font (fonts-wqy-microhei)";
    auto text = eng::Text::Create();
    text->SetString("星星数量 12");
    text->SetFontSize(40);
    text->SetContentSize({400, 80});
    text->SetPosition(100, 600);
    m_scene->AddChild(text);
    m_app.RunFrame();
    // The box is pixels x 50..250, rows 228..268 from the top.
    EXPECT_GT(LitPixelsIn(50, 228, 250, 268), 200);
    // Rows 220..228 and 268..276 are left out of both counts, a margin of 8 pixels for strokes
    // that reach a little past the box.
    EXPECT_EQ(LitPixelsIn(0, 0, 320, 220) + LitPixelsIn(0, 276, 320, 568), 0);
}

TEST_F(SceneRendererTest, MissingContentDrawsNothingUnlessPlaceholdersAreOn)
{
    m_scene->AddChild(Image("nowhere.png", {100, 200}, {40, 40}));
    // A PNG header claiming 100000 x 100000 pixels, then nothing: refused before decoding.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
    // The string is built with an explicit length of 29 because the header contains zero bytes;
    // built from the bare literal it would end after the 8-byte signature and never carry the
    // claimed size.
    ASSERT_TRUE(eng::FileSystem::Get().WriteFile((m_dir / "huge.png").string(), huge));
    ASSERT_TRUE(eng::FileSystem::Get().WriteFile((m_dir / "broken.png").string(), "\x89PNG not really"));
    m_scene->AddChild(Image("huge.png", {100, 400}, {40, 40}));
    m_scene->AddChild(Image("broken.png", {100, 600}, {40, 40}));
    auto button = eng::Button::Create();
    button->LoadTextures("none.png", "", "");
    button->SetContentSize({40, 40});
    button->SetPosition(300, 200);
    m_scene->AddChild(button);
    auto label = eng::TextBMFont::Create();
    label->SetFontFile("Font/none.fnt");
    label->SetString("123");
    m_scene->AddChild(label);
    auto armature = eng::Armature::Create("no_such_armature"); // lenient content: exists, no pictures
    ASSERT_TRUE(armature);
    armature->Play("play");
    m_scene->AddChild(armature);
    m_app.RunFrame();
    // All the widgets above share this one frame, so a single lit pixel from any of them fails the
    // test.
    EXPECT_EQ(LitPixelsIn(0, 0, 320, 568), 0);

    eng::DesktopOptions options;
    options.width = 320; // the fixture's half-design window, which PixelAtDesign reads
    options.height = 568;
    options.hidden = true;
    options.audio = false;
    options.placeholders = true;
    // The app is restarted because placeholders are chosen in the options given to Init. The scene
    // is not run again: the test relies on the director still holding it, with the "nowhere.png"
    // widget around the probed point.
    m_app.Shutdown();
    ASSERT_TRUE(m_app.Init(options));
    EXPECT_GT(PixelAtDesign({120, 220}).r, 0); // a faint box
}

TEST_F(SceneRendererTest, ArmatureDrawsItsPose)
{
    std::string json = R"({"movements": [{"name": "play", "duration": 10, "parts": [
        {"picture": "green.png", "keys": [{"frame": 0, "x": 100, "y": 0, "scaleX": 5, "scaleY": 5}]}]}]})";
    ASSERT_TRUE(eng::FileSystem::Get().WriteFile((m_dir / "dot.ExportJson").string(), json));
    ASSERT_TRUE(eng::ArmatureRegistry::Get().AddFile("dot.ExportJson"));
    auto armature = eng::Armature::Create("dot");
    ASSERT_TRUE(armature);
    // The part then covers x 280..320 and y 280..320. The armature's own position must stay black,
    // which shows that the key's offset of 100 is applied.
    armature->SetPosition(200, 300);
    armature->Play("play");
    m_scene->AddChild(armature);
    // The part is an 8 x 8 picture scaled 5 times, centred 100 points right of the armature.
    EXPECT_TRUE(Near(PixelAtDesign({300, 310}), kGreen));
    EXPECT_TRUE(Near(PixelAtDesign({200, 300}), {0, 0, 0, 255}));
}

TEST_F(SceneRendererTest, MotionStreakLeavesATrail)
{
    auto streak = eng::MotionStreak::Create(1.0f, 2, 10, {255, 255, 255}, "white.png");
    streak->SetPosition(100, 500);
    m_scene->AddChild(streak);
    // One frame runs at each of the seven positions from 100 to 400, so the streak passes through
    // the probed point instead of jumping over it.
    for (int x = 100; x <= 400; x += 50)
    {
        streak->SetPosition(static_cast<float>(x), 500);
        m_app.RunFrame();
    }
    // The streak now stands at x 400, 150 points past this probe, so what is lit here is trail. A
    // lower bound is used instead of a colour match, which lets a partly faded trail pass.
    EXPECT_GT(PixelAtDesign({250, 500}).r, 100);
    EXPECT_TRUE(Near(PixelAtDesign({250, 540}), {0, 0, 0, 255}));
}

TEST_F(SceneRendererTest, NodesOfOtherKindsDrawThroughTheirHook)
{
    // Swatch declares no Create of its own, so it is built with new and handed straight to a Ptr.
    auto swatch = Ptr<Swatch>(new Swatch());
    swatch->SetPosition(100, 200);
    m_scene->AddChild(swatch);
    EXPECT_TRUE(Near(PixelAtDesign({120, 220}), {0, 0, 255, 255}));
}

TEST_F(SceneRendererTest, SpritesShowSheetFramesTurnedAndTrimmedAsStored)
{
    // 12 x 8 sheet: red 8 x 8 on the left; on the right a frame of 8 x 4 stored turned a
    // quarter clockwise, so its upright left half (blue) is the top of the stored strip.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_Rect red{0, 0, 8, 8}, blue{8, 0, 4, 4}, white{8, 4, 4, 4};
    SDL_FillRect(s, &red, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &blue, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_FillRect(s, &white, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, (m_dir / "sheet.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::string sheet = R"({"texture": "sheet.png", "frames": {
        "rot.png": {"x": 8, "y": 0, "w": 8, "h": 4, "rotated": true},
        "trim.png": {"x": 0, "y": 0, "w": 8, "h": 8, "offsetX": 4, "sourceW": 16, "sourceH": 8}}})";
    // The sheet is JSON in spite of its .plist name. For a rotated frame w and h are the upright
    // size, so "rot.png", 8 x 4, takes up 4 x 8 texels from (8, 0): blue above, white below.
    ASSERT_TRUE(eng::FileSystem::Get().WriteFile((m_dir / "sheet.plist").string(), sheet));
    ASSERT_TRUE(eng::SpriteFrameCache::Get().AddSheet("sheet.plist"));

    auto rot = eng::Sprite::CreateFromFrame("rot.png"); // 8 x 4, x 20: 160 x 80 about (320, 700)
    ASSERT_TRUE(rot);
    rot->SetScale(20);
    rot->SetPosition(320, 700);
    m_scene->AddChild(rot);
    // No file called trim.png is written, so the name has to be found among the sheet's frames.
    // The offset of 4 moves the red part 40 points right of the centre, to x 320..400, and leaves
    // x 240..320 empty.
    auto trim = eng::Sprite::CreateFromPicture("trim.png"); // 16 x 8, x 10: red only on the right
    ASSERT_TRUE(trim);
    trim->SetScale(10);
    trim->SetPosition(320, 300);
    m_scene->AddChild(trim);

    EXPECT_TRUE(Near(PixelAtDesign({270, 700}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAtDesign({370, 700}), kWhite));
    EXPECT_TRUE(Near(PixelAtDesign({260, 300}), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAtDesign({380, 300}), kRed));

    // The flip must act on the upright picture. Mirroring the stored strip along its own x would
    // swap the upright top and bottom and leave blue on the left.
    rot->SetFlippedX(true);
    EXPECT_TRUE(Near(PixelAtDesign({270, 700}), kWhite));
}

TEST_F(SceneRendererTest, SpritesOfRawPixelsKeepTheirTopRowOnTop)
{
    const uint8_t rgba[] = {255, 0,   0, 255, 255, 0,   0, 255,  // top row red
                            0,   255, 0, 255, 0,   255, 0, 255}; // bottom row green
    // The size in bytes is 2 x 2 pixels x 4 channels = 16; sizeof gives it because rgba is an
    // array, not a pointer.
    auto texture = eng::TextureCache::Get().AddRawImage("backdrop", rgba, sizeof rgba, 2, 2);
    ASSERT_TRUE(texture);
    auto sprite = eng::Sprite::CreateFromTexture(texture);
    ASSERT_TRUE(sprite);
    // The sprite covers y 468..668 with the rows meeting at 568. The probes sit 8 points inside
    // its top and bottom edges, and a texture read bottom row first would swap their colours.
    sprite->SetScale(100);
    sprite->SetPosition(320, 568);
    m_scene->AddChild(sprite);
    EXPECT_TRUE(Near(PixelAtDesign({320, 660}), kRed)); // texel centres, away from the smooth seam
    {
        SDL_Color c = PixelAtDesign({320, 476});
        EXPECT_TRUE(Near(c, kGreen)) << Show(c);
    }
}

TEST_F(SceneRendererTest, BitmapFontTextDrawsItsGlyphs)
{
    WritePng("digits.png", 8, 8, kWhite);
    // Only character 49, the digit 1, is defined. It is the whole white picture with an advance
    // equal to its width, so "11" fills 16 x 8 without a gap.
    std::string fnt = "info face=\"t\" size=8\ncommon lineHeight=8 base=8\npage id=0 file=\"digits.png\"\n"
                      "char id=49 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    ASSERT_TRUE(eng::FileSystem::Get().WriteFile((m_dir / "digits.fnt").string(), fnt));

    auto label = eng::BitmapLabel::Create("11", "digits.fnt"); // 16 x 8, x 10, about (320, 800)
    ASSERT_TRUE(label);
    label->SetScale(10);
    label->SetPosition(320, 800);
    m_scene->AddChild(label);
    auto widget = eng::TextBMFont::Create(); // the same text as a widget, about (320, 300)
    widget->SetFontFile("digits.fnt");
    widget->SetString("1");
    widget->SetScale(10);
    widget->SetPosition(320, 300);
    m_scene->AddChild(widget);

    // The label covers x 240..400 and y 760..840, one glyph on each side of 320, so these two
    // probes test one glyph each. The widget's single glyph covers x 280..360.
    EXPECT_TRUE(Near(PixelAtDesign({250, 800}), kWhite));
    EXPECT_TRUE(Near(PixelAtDesign({390, 800}), kWhite));
    EXPECT_TRUE(Near(PixelAtDesign({320, 860}), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAtDesign({320, 300}), kWhite));
    EXPECT_TRUE(Near(PixelAtDesign({380, 300}), {0, 0, 0, 255}));
}

TEST_F(SceneRendererTest, TextLabelsAreMeasuredAndDrawnWithTheSystemFont)
{
    if (eng::TextStore::FindSystemFont().empty())
        GTEST_SKIP() << "no system font (fonts-wqy-microhei)";
    auto label = eng::TextLabel::Create("得分 +20", "", 40);
    ASSERT_TRUE(label);
    eng::Size size = label->GetContentSize();
    // Only lower bounds are checked, since the exact measure depends on the font installed.
    EXPECT_GT(size.width, 40);
    EXPECT_GE(size.height, 40);
    label->SetPosition(320, 568);
    m_scene->AddChild(label);
    m_app.RunFrame();
    EXPECT_GT(LitPixelsIn(100, 264, 220, 304), 100); // around the centre of the window
}
