/*
 * Turns a JSON layout into a tree of widgets. LoadLayout reads the file and reports failures,
 * ParseLayout checks and parses the text, and a Reader walks the JSON from the root. For each
 * widget it creates the object by type name, reads the common fields, the fields of its kind, the
 * layout rules and then the children, which go through the same steps. One failure stops the walk,
 * and the caller gets null rather than a partial tree.
 */
#include "engine/widget/LayoutReader.h"

#include "engine/io/ErrorReport.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonDepth.h"
#include "engine/io/JsonDocument.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/PageView.h"
#include "engine/widget/Panel.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextAtlas.h"
#include "engine/widget/TextBMFont.h"


#include <cmath>
#include <cstdint>
#include <optional>

namespace eng
{

namespace
{

using Json = JsonValue;

constexpr double kMaxCoordinate = 1e6; // positions, sizes and offsets beyond this are damage
// Also bounds the anchor fractions, which Common reads with this limit.
constexpr double kMaxScale = 1e3;

// The kinds a layout names; the reader made the widget, so it knows its class without casts.
enum class Kind
{
    // Also stands for the type name "Layout".
    Panel,
    Button,
    CheckBox,
    ImageView,
    Text,
    TextBMFont,
    TextAtlas,
    LoadingBar,
    Slider,
    ScrollView,
    ListView,
    PageView,
};

// One reader serves one document, since the widget count and the error carry through the whole
// recursion. A null or false result means that m_error is already filled in, so callers up the
// chain just return.
class Reader
{
public:
    Ptr<Widget> Read(const Json& node, int depth);
    const std::string& Error() const { return m_error; }

private:
    // The first message is kept and later ones are ignored. Returning false lets a failed check
    // end in a single return statement.
    bool Fail(const std::string& what)
    {
        if (m_error.empty())
            m_error = what;
        return false;
    }
    Ptr<Widget> Refuse(const std::string& what)
    {
        Fail(what);
        return nullptr;
    }
    // Absent keys succeed and leave `out` as it is; present keys of the wrong type or out of
    // range fail.
    bool Number(const Json& o, const char* key, float& out, double lo = -kMaxCoordinate,
                double hi = kMaxCoordinate);
    bool Optional(const Json& o, const char* key, std::optional<float>& out);
    bool Integer(const Json& o, const char* key, int& out, int64_t lo, int64_t hi);
    bool Flag(const Json& o, const char* key, bool& out);
    bool String(const Json& o, const char* key, std::string& out);
    bool Colour(const Json& o, const char* key, Color3& out, uint8_t* alpha = nullptr);

    bool Common(const Json& o, Widget& w);
    bool Rules(const Json& o, Widget& w);
    bool PanelFields(const Json& o, Panel& w);
    bool ScrollFields(const Json& o, ScrollView& w, bool readDirection);
    bool KindFields(const Json& o, Widget& w, Kind kind, int depth);
    bool Children(const Json& o, Widget& parent, Kind kind, int depth);

    // Runs over the whole document and counts item models as well as children.
    int m_count = 0;
    std::string m_error;
};

bool Reader::Number(const Json& o, const char* key, float& out, double lo, double hi)
{
    const Json* it = o.Find(key);
    if (!it)
        return true;
    if (!it->IsNumber())
        return Fail(std::string("\"") + key + "\" is not a number");
    // The limits are inclusive and are tested on the double before narrowing, so a huge value such
    // as 1e300 is refused instead of overflowing the float.
    double v = it->AsDouble();
    if (!std::isfinite(v) || v < lo || v > hi)
        return Fail(std::string("\"") + key + "\" is out of range");
    out = static_cast<float>(v);
    return true;
}

// An absent key leaves the optional empty while a present 0 is stored, so a rule "left": 0 differs
// from having no such rule. The range is Number's default of ±1e6.
bool Reader::Optional(const Json& o, const char* key, std::optional<float>& out)
{
    float value = 0;
    if (!o.Find(key))
        return true;
    if (!Number(o, key, value))
        return false;
    out = value;
    return true;
}

// Accepts the forms a whole number can have in the document and brings them to int64_t before the
// range check. The limits must fit an int, because the result is narrowed at the end without a
// further test.
bool Reader::Integer(const Json& o, const char* key, int& out, int64_t lo, int64_t hi)
{
    const Json* it = o.Find(key);
    if (!it)
        return true;
    int64_t v = 0;
    if (it->IsUnsigned())
    {
        uint64_t u = it->AsUnsigned();
        // Values above INT64_MAX would turn negative in the cast: 18446744073709551615 would
        // become -1 and pass for a valid tag.
        if (u > static_cast<uint64_t>(INT64_MAX))
            return Fail(std::string("\"") + key + "\" is out of range");
        v = static_cast<int64_t>(u);
    }
    else if (it->IsWholeNumber())
        v = it->AsInt();
    else if (it->IsFloat())
    {
        // Editors write 3.0 for 3; anything with a fraction is damage.
        double d = it->AsDouble();
        // 3.5 is refused because it differs from its floor of 3. Up to 9e15 a double still holds
        // whole numbers exactly, and the cast to int64_t cannot overflow.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9e15 || d > 9e15)
            return Fail(std::string("\"") + key + "\" is not a whole number");
        v = static_cast<int64_t>(d);
    }
    else
        return Fail(std::string("\"") + key + "\" is not a number");
    if (v < lo || v > hi)
        return Fail(std::string("\"") + key + "\" is out of range");
    out = static_cast<int>(v);
    return true;
}

bool Reader::Flag(const Json& o, const char* key, bool& out)
{
    const Json* it = o.Find(key);
    if (!it)
        return true;
    if (!it->IsBoolean())
        return Fail(std::string("\"") + key + "\" is not true or false");
    out = it->AsBool();
    return true;
}

bool Reader::String(const Json& o, const char* key, std::string& out)
{
    const Json* it = o.Find(key);
    if (!it)
        return true;
    if (!it->IsString())
        return Fail(std::string("\"") + key + "\" is not a string");
    out.assign(it->AsString());
    return true;
}

bool Reader::Colour(const Json& o, const char* key, Color3& out, uint8_t* alpha)
{
    const Json* it = o.Find(key);
    if (!it)
        return true;
    size_t channels = it->IsArray() ? it->Size() : 0;
    // Anything but an array counts as zero channels and fails here; four channels pass only where
    // the caller asked for alpha.
    if (channels != 3 && !(alpha && channels == 4))
        return Fail(std::string("\"") + key + "\" is not a colour [r, g, b]");
    // The fourth value starts at 255, so a three-channel colour read with alpha comes out opaque.
    uint8_t values[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < channels; ++i)
    {
        const Json& c = (*it)[i];
        if (!c.IsWholeNumber() || c.AsInt() < 0 || c.AsInt() > 255)
            return Fail(std::string("\"") + key + "\" has a channel outside 0-255");
        values[i] = static_cast<uint8_t>(c.AsInt());
    }
    // Written after the loop, so a bad third channel does not leave half a colour behind.
    out = {values[0], values[1], values[2]};
    if (alpha)
        *alpha = values[3];
    return true;
}

// Finds the type by exact, case-sensitive name and returns a new widget together with its kind; an
// unknown name gives null and leaves `kind` untouched. KindFields casts by that kind without a
// check, so each row must pair a kind with the class its maker creates.
Ptr<Widget> MakeWidget(std::string_view type, Kind& kind)
{
    struct sMaker
    {
        const char* type;
        Kind kind;
        Ptr<Widget> (*make)();
    };
    static const sMaker kMakers[] = {
        {"Panel", Kind::Panel, [] { return Ptr<Widget>(Panel::Create()); }},
        {"Layout", Kind::Panel, [] { return Ptr<Widget>(Panel::Create()); }},
        {"Button", Kind::Button, [] { return Ptr<Widget>(Button::Create()); }},
        {"CheckBox", Kind::CheckBox, [] { return Ptr<Widget>(CheckBox::Create()); }},
        {"ImageView", Kind::ImageView, [] { return Ptr<Widget>(ImageView::Create()); }},
        {"Text", Kind::Text, [] { return Ptr<Widget>(Text::Create()); }},
        {"TextBMFont", Kind::TextBMFont, [] { return Ptr<Widget>(TextBMFont::Create()); }},
        {"TextAtlas", Kind::TextAtlas, [] { return Ptr<Widget>(TextAtlas::Create()); }},
        {"LoadingBar", Kind::LoadingBar, [] { return Ptr<Widget>(LoadingBar::Create()); }},
        {"Slider", Kind::Slider, [] { return Ptr<Widget>(Slider::Create()); }},
        {"ScrollView", Kind::ScrollView, [] { return Ptr<Widget>(ScrollView::Create()); }},
        {"ListView", Kind::ListView, [] { return Ptr<Widget>(ListView::Create()); }},
        {"PageView", Kind::PageView, [] { return Ptr<Widget>(PageView::Create()); }},
    };
    for (const sMaker& maker : kMakers)
        if (type == maker.type)
        {
            kind = maker.kind;
            return maker.make();
        }
    return nullptr;
}

// Starts from the widget's own values, so an absent key writes back what the widget had. The
// setters run after the whole chain has passed, so a bad field leaves the widget unchanged.
bool Reader::Common(const Json& o, Widget& w)
{
    std::string name = w.GetName();
    int tag = w.GetTag(), z = w.GetLocalZOrder(), opacity = w.GetOpacity();
    Vec2 pos = w.GetPosition(), anchor = w.GetAnchorPoint();
    Size size = w.GetContentSize();
    float scaleX = w.GetScaleX(), scaleY = w.GetScaleY(), rotation = w.GetRotation();
    bool visible = w.IsVisible(), touch = w.IsTouchEnabled(), swallow = w.IsSwallowTouches(),
         bright = w.IsBright();
    bool cascadeOpacity = w.IsCascadeOpacityEnabled(), cascadeColor = w.IsCascadeColorEnabled();
    Color3 color = w.GetColor();
    // The chain stops at the first bad field, which is the one the error names. Width and height
    // have a lower limit of 0, while positions may be negative.
    bool ok = String(o, "name", name) && Integer(o, "tag", tag, INT32_MIN, INT32_MAX) &&
              Number(o, "x", pos.x) && Number(o, "y", pos.y) && Number(o, "width", size.width, 0) &&
              Number(o, "height", size.height, 0) && Number(o, "anchorX", anchor.x, -kMaxScale, kMaxScale) &&
              Number(o, "anchorY", anchor.y, -kMaxScale, kMaxScale) && Flag(o, "visible", visible) &&
              Integer(o, "z", z, INT32_MIN, INT32_MAX) && Flag(o, "touchEnabled", touch) &&
              Flag(o, "swallow", swallow) && Flag(o, "bright", bright) &&
              Integer(o, "opacity", opacity, 0, 255) && Colour(o, "color", color) &&
              Number(o, "scaleX", scaleX, -kMaxScale, kMaxScale) &&
              Number(o, "scaleY", scaleY, -kMaxScale, kMaxScale) && Number(o, "rotation", rotation) &&
              Flag(o, "cascadeOpacity", cascadeOpacity) && Flag(o, "cascadeColor", cascadeColor);
    if (!ok)
        return false;
    w.SetName(name);
    w.SetTag(tag);
    // Stored on the widget until Children hands it to AddChild.
    w.SetLocalZOrder(z);
    w.SetPosition(pos);
    w.SetAnchorPoint(anchor);
    w.SetContentSize(size);
    w.SetScale(scaleX, scaleY);
    w.SetRotation(rotation);
    w.SetVisible(visible);
    w.SetTouchEnabled(touch);
    w.SetSwallowTouches(swallow);
    w.SetBright(bright);
    w.SetOpacity(static_cast<uint8_t>(opacity));
    w.SetColor(color);
    w.SetCascadeOpacityEnabled(cascadeOpacity);
    w.SetCascadeColorEnabled(cascadeColor);
    return true;
}

// Fills a fresh set of rules and hands it over whole once it has passed; a widget without "layout"
// keeps the rules it has.
bool Reader::Rules(const Json& o, Widget& w)
{
    const Json* it = o.Find("layout");
    if (!it)
        return true;
    if (!it->IsObject())
        return Fail("\"layout\" is not an object");
    const Json& l = *it;
    LayoutRules r;
    bool ok = Optional(l, "widthPercent", r.widthPercent) && Optional(l, "heightPercent", r.heightPercent) &&
              Optional(l, "xPercent", r.xPercent) && Optional(l, "yPercent", r.yPercent) &&
              Optional(l, "left", r.left) && Optional(l, "right", r.right) && Optional(l, "top", r.top) &&
              Optional(l, "bottom", r.bottom) && Optional(l, "centerX", r.centerX) &&
              Optional(l, "centerY", r.centerY);
    if (!ok)
        return false;
    // Tests just the two sizes; xPercent, yPercent and the edge distances may be below zero.
    if ((r.widthPercent && *r.widthPercent < 0) || (r.heightPercent && *r.heightPercent < 0))
        return Fail("negative size percentage");
    w.SetLayoutRules(r);
    return true;
}

bool Reader::PanelFields(const Json& o, Panel& w)
{
    bool clip = w.IsClippingEnabled();
    Color3 background = w.GetBackgroundColor();
    int opacity = w.GetBackgroundOpacity();
    std::string image = w.GetBackgroundImage();
    if (!(Flag(o, "clip", clip) && Colour(o, "bgColor", background) &&
          Integer(o, "bgOpacity", opacity, 0, 255) && String(o, "bgImage", image)))
        return false;
    w.SetClippingEnabled(clip);
    // The colour setter is called only when the key is present; the other fields are written back
    // even when absent, with the value the panel had.
    if (o.Find("bgColor"))
        w.SetBackgroundColor(background);
    w.SetBackgroundOpacity(static_cast<uint8_t>(opacity));
    w.SetBackgroundImage(image);
    return true;
}

// Shared by scroll, list and page views. With `readDirection` false, "direction" must still be a
// string if present, but it is not applied.
bool Reader::ScrollFields(const Json& o, ScrollView& w, bool readDirection)
{
    std::string direction;
    // Common has already set the content size, so a missing width or height keeps the inner size
    // the widget has after that.
    Size inner = w.GetInnerContainerSize();
    bool scrollBar = w.IsScrollBarEnabled();
    if (!(String(o, "direction", direction) && Number(o, "innerWidth", inner.width, 0) &&
          Number(o, "innerHeight", inner.height, 0) && Flag(o, "scrollBar", scrollBar)))
        return false;
    if (readDirection && !direction.empty())
    {
        if (direction == "vertical")
            w.SetDirection(ScrollView::Direction::Vertical);
        else if (direction == "horizontal")
            w.SetDirection(ScrollView::Direction::Horizontal);
        else if (direction == "both")
            w.SetDirection(ScrollView::Direction::Both);
        else if (direction == "none")
            w.SetDirection(ScrollView::Direction::None);
        else
            return Fail("unknown scroll direction \"" + direction + "\"");
    }
    w.SetInnerContainerSize(inner);
    w.SetScrollBarEnabled(scrollBar);
    w.JumpToTop();
    return true;
}

// Reads the fields that belong to one kind. Texts, fonts and texture names start empty here rather
// than from the widget, so an absent key sets them to empty, unlike in Common; font sizes and
// title colours keep the widget's value.
bool Reader::KindFields(const Json& o, Widget& w, Kind kind, int depth)
{
    const bool panelKind = kind == Kind::Panel || kind == Kind::ScrollView || kind == Kind::ListView ||
                           kind == Kind::PageView;
    // The three scroll kinds are panels too and get the background and clipping fields before
    // their own.
    if (panelKind && !PanelFields(o, static_cast<Panel&>(w)))
        return false;

    if (kind == Kind::Button)
    {
        auto* button = static_cast<Button*>(&w);
        std::string normal, pressed, disabled, text, font;
        float size = button->GetTitleFontSize();
        Color3 color = button->GetTitleColor();
        if (!(String(o, "normal", normal) && String(o, "pressed", pressed) &&
              String(o, "disabled", disabled) && String(o, "text", text) && String(o, "font", font) &&
              Number(o, "fontSize", size, 0, 1000) && Colour(o, "textColor", color)))
            return false;
        button->LoadTextures(normal, pressed, disabled);
        button->SetTitleText(text);
        button->SetTitleFontName(font);
        button->SetTitleFontSize(size);
        button->SetTitleColor(color);
    }
    else if (kind == Kind::CheckBox)
    {
        auto* box = static_cast<CheckBox*>(&w);
        std::string bg, bgSelected, cross, bgDisabled, crossDisabled;
        bool selected = false;
        if (!(String(o, "background", bg) && String(o, "backgroundSelected", bgSelected) &&
              String(o, "cross", cross) && String(o, "backgroundDisabled", bgDisabled) &&
              String(o, "crossDisabled", crossDisabled) && Flag(o, "selected", selected)))
            return false;
        box->LoadTextures(bg, bgSelected, cross, bgDisabled, crossDisabled);
        box->SetSelected(selected);
    }
    else if (kind == Kind::ImageView)
    {
        auto* image = static_cast<ImageView*>(&w);
        std::string texture;
        if (!String(o, "texture", texture))
            return false;
        image->LoadTexture(texture);
    }
    else if (kind == Kind::Text)
    {
        auto* text = static_cast<Text*>(&w);
        std::string string, font;
        float size = text->GetFontSize();
        if (!(String(o, "text", string) && String(o, "font", font) && Number(o, "fontSize", size, 0, 1000)))
            return false;
        text->SetString(string);
        text->SetFontName(font);
        text->SetFontSize(size);
        // The key alone enables the shadow: an empty object gives opaque black at the text's
        // current offset.
        const Json* shadow = o.Find("shadow");
        if (shadow)
        {
            if (!shadow->IsObject())
                return Fail("\"shadow\" is not an object");
            Color3 color = Color3::Black();
            uint8_t alpha = 255;
            Vec2 offset = text->GetShadowOffset();
            // Alpha is accepted here: [10, 20, 30, 128] gives 128, while [10, 20, 30] gives 255.
            if (!(Colour(*shadow, "color", color, &alpha) && Number(*shadow, "offsetX", offset.x) &&
                  Number(*shadow, "offsetY", offset.y)))
                return false;
            text->EnableShadow({color.r, color.g, color.b, alpha}, offset);
        }
    }
    else if (kind == Kind::TextBMFont)
    {
        auto* bmFont = static_cast<TextBMFont*>(&w);
        std::string string, font;
        if (!(String(o, "text", string) && String(o, "font", font)))
            return false;
        bmFont->SetString(string);
        bmFont->SetFontFile(font);
    }
    else if (kind == Kind::TextAtlas)
    {
        auto* atlas = static_cast<TextAtlas*>(&w);
        std::string string, name, start = "0";
        float itemW = 0, itemH = 0;
        if (!(String(o, "text", string) && String(o, "atlas", name) && Number(o, "itemWidth", itemW, 0) &&
              Number(o, "itemHeight", itemH, 0) && String(o, "startChar", start)))
            return false;
        // Counts bytes, so a character that takes two or more in UTF-8 is refused.
        if (start.size() != 1)
            return Fail("\"startChar\" is not one character");
        // Remembered before SetProperties; when the item width or height is zero, the size the
        // widget had from the layout is put back.
        Size size = atlas->GetContentSize();
        atlas->SetProperties(string, name, itemW, itemH, start[0]);
        if (itemW <= 0 || itemH <= 0)
            atlas->SetContentSize(size);
    }
    else if (kind == Kind::LoadingBar)
    {
        auto* bar = static_cast<LoadingBar*>(&w);
        std::string texture, direction;
        float percent = 0;
        if (!(String(o, "texture", texture) && Number(o, "percent", percent) &&
              String(o, "direction", direction)))
            return false;
        // A missing direction means left to right, while an unknown word is an error.
        if (direction == "rightToLeft")
            bar->SetDirection(LoadingBar::Direction::RightToLeft);
        else if (direction.empty() || direction == "leftToRight")
            bar->SetDirection(LoadingBar::Direction::LeftToRight);
        else
            return Fail("unknown bar direction \"" + direction + "\"");
        bar->LoadTexture(texture);
        bar->SetPercent(percent);
    }
    else if (kind == Kind::Slider)
    {
        auto* slider = static_cast<Slider*>(&w);
        std::string barTex, progress, ball, ballPressed, ballDisabled;
        float percent = 0;
        if (!(String(o, "bar", barTex) && String(o, "progressBar", progress) && String(o, "ball", ball) &&
              String(o, "ballPressed", ballPressed) && String(o, "ballDisabled", ballDisabled) &&
              Number(o, "percent", percent)))
            return false;
        slider->LoadBarTexture(barTex);
        slider->LoadProgressBarTexture(progress);
        slider->LoadBallTextures(ball, ballPressed, ballDisabled);
        // Read as a float so that fractions are accepted, then rounded to the nearest whole
        // number: 49.5 gives 50.
        slider->SetPercent(static_cast<int>(std::lround(percent)));
    }
    else if (kind == Kind::ListView)
    {
        auto* list = static_cast<ListView*>(&w);
        float margin = 0;
        if (!(ScrollFields(o, *list, true) && Number(o, "itemMargin", margin)))
            return false;
        // Tested on the widget, after ScrollFields has applied the direction, so it covers the
        // direction in effect.
        if (list->GetDirection() == ScrollView::Direction::Both)
            return Fail("a list is vertical or horizontal");
        list->SetItemsMargin(margin);
        const Json* model = o.Find("itemModel");
        if (model)
        {
            if (!model->IsObject())
                return Fail("\"itemModel\" is not a widget");
            // The model is a full widget that may have children of its own; it uses one depth
            // level and counts towards the widget limit.
            Ptr<Widget> item = Read(*model, depth + 1);
            if (!item)
                return false;
            list->SetItemModel(item);
        }
    }
    else if (kind == Kind::PageView)
    {
        if (!ScrollFields(o, static_cast<PageView&>(w), false))
            return false;
    }
    else if (kind == Kind::ScrollView)
    {
        if (!ScrollFields(o, static_cast<ScrollView&>(w), true))
            return false;
    }
    return true;
}

// Builds each child with its whole subtree before attaching it, and stops at the first one that
// fails.
bool Reader::Children(const Json& o, Widget& parent, Kind kind, int depth)
{
    const Json* it = o.Find("children");
    if (!it)
        return true;
    if (!it->IsArray())
        return Fail("\"children\" is not an array");
    for (const Json& entry : *it)
    {
        Ptr<Widget> child = Read(entry, depth + 1);
        if (!child)
            return false;
        // The z must be passed on: attaching overwrites the child's z, and the default argument of
        // 0 would lose the one Common read.
        if (kind == Kind::ScrollView || kind == Kind::ListView || kind == Kind::PageView)
            static_cast<ScrollView&>(parent).AddChild(child, child->GetLocalZOrder()); // items, pages or inner content
        else
            parent.AddChild(child, child->GetLocalZOrder());
    }
    return true;
}

// The root has depth 0, so a chain of kMaxLayoutDepth + 1 widgets still passes. Both limits are
// checked before a widget is made, which bounds the recursion and the size of the tree.
Ptr<Widget> Reader::Read(const Json& node, int depth)
{
    if (depth > kMaxLayoutDepth)
        return Refuse("widgets nested too deeply");
    if (++m_count > kMaxLayoutWidgets)
        return Refuse("too many widgets");
    if (!node.IsObject())
        return Refuse("a widget is not an object");
    const Json* type = node.Find("type");
    if (!type || !type->IsString())
        return Refuse("a widget has no \"type\"");
    Kind kind = Kind::Panel;
    Ptr<Widget> widget = MakeWidget(type->AsString(), kind);
    if (!widget)
        return Refuse("unknown widget type \"" + std::string(type->AsString()) + "\"");
    // The order matters: the size is set before the fields of the kind are read, and children come
    // last, so a list has its direction, margin and item model before its items arrive.
    if (!Common(node, *widget) || !KindFields(node, *widget, kind, depth) || !Rules(node, *widget) ||
        !Children(node, *widget, kind, depth))
        return nullptr;
    // Comes after Children, when the pages that the index refers to have been added.
    if (kind == Kind::PageView)
    {
        int page = 0;
        if (!Integer(node, "page", page, 0, INT32_MAX))
            return nullptr;
        static_cast<PageView*>(widget.Get())->SetCurrentPageIndex(page);
    }
    return widget;
}

} // namespace

// `error` may be null. Otherwise it is cleared on success and receives the reason on failure, when
// the result is null.
Ptr<Widget> ParseLayout(const std::string& text, std::string* error)
{
    auto failed = [error](const std::string& why)
    {
        if (error)
            *error = why;
        return Ptr<Widget>();
    };
    // Two brackets per widget level, plus room for field objects and colours.
    // Brackets nested deeper than any valid layout needs are refused before parsing.
    if (!JsonNestingWithin(text, 2 * kMaxLayoutDepth + 8))
        return failed("nested too deeply");
    try
    {
        JsonDocument document;
        if (!document.Parse(text))
            return failed("not valid JSON");
        Reader reader;
        Ptr<Widget> root = reader.Read(*document.Root(), 0);
        if (!root)
            return failed(reader.Error());
        // Runs after the last child is attached, so that the pass starts from the complete tree.
        root->DoLayout();
        if (error)
            error->clear();
        return root;
    }
    catch (const std::exception&)
    {
        // A standard exception from parsing or building, such as std::bad_alloc, ends as an
        // ordinary failure here instead of reaching the caller.
        return failed("unreadable");
    }
}

// A file that cannot be read and one whose content is refused are reported through different
// calls. The first puts the file name into `error`, the second just the reason.
Ptr<Widget> LoadLayout(const std::string& fileName, std::string* error)
{
    std::string text;
    if (!FileSystem::Get().ReadFile(fileName, text))
    {
        ErrorReport::ReportUnread(fileName);
        if (error)
            *error = "cannot read \"" + fileName + "\"";
        return nullptr;
    }
    std::string why;
    // Uses a local string, so that the damage report has its reason even when the caller passed no
    // `error`.
    Ptr<Widget> root = ParseLayout(text, &why);
    if (!root)
        ErrorReport::ReportDamaged(fileName, why);
    // After a success `why` is empty, so this also clears an old message.
    if (error)
        *error = why;
    return root;
}

} // namespace eng
