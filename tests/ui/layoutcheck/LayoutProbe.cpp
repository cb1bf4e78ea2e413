/*
 * Flattens a live scene into a list of drawn rectangles and tests one window's buttons and texts
 * against it. CollectDrawn walks the node tree in drawing order, handing the clip rectangle down,
 * and numbers the entries as it records them; CheckWindow compares those numbers to tell what lies
 * on top of what. The entries hold raw node pointers, which CheckWindow follows to test ancestry
 * and to send real touches, so the nodes must stay alive and in place between the two calls. Each
 * fault comes back as one line of text, and an empty list means that none was found.
 */
#include "LayoutProbe.h"

#include "engine/anim/Armature.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/io/BitmapFont.h"
#include "engine/io/FileSystem.h"
#include "engine/io/ImageSize.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextAtlas.h"
#include "engine/widget/TextBMFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace layoutcheck
{

namespace
{

// A probe touch id no player finger uses.
constexpr int kProbeTouch = 977;
// Rounding of glyph boxes: overlaps and overhangs below this are not faults.
constexpr float kSlack = 1.5f;

bool Blank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Glyph ink, not the line box: a line's skip leaves room above and below its glyphs, which may
// touch the next widget; the em box of each line is what the glyphs cover.
eng::Size Ink(eng::Size measured, float fontSize, const std::string& text)
{
    // An empty or single-line text counts as one line, so the division below never meets zero.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    float skip = measured.height / static_cast<float>(lines);
    // Only one surplus is taken off, because the skips between lines still separate their glyphs.
    // Two lines of size 20 measured 60 high have a skip of 30 and cover 30 + 20 = 50.
    if (skip > fontSize)
        measured.height -= skip - fontSize;
    return measured;
}

eng::Rect Centred(const eng::Rect& box, eng::Size size)
{
    return eng::Rect(box.MidX() - size.width / 2, box.MidY() - size.height / 2, size.width, size.height);
}

// The list must not be empty, since front() has no result then; both callers test for it. Starting
// from the first quad, not from a zero rectangle, keeps the node's origin out of the result.
eng::Rect Union(const std::vector<eng::PlacedGlyph>& glyphs)
{
    eng::Rect all = glyphs.front().quad;
    for (const eng::PlacedGlyph& g : glyphs)
    {
        float x0 = std::min(all.MinX(), g.quad.MinX()), y0 = std::min(all.MinY(), g.quad.MinY());
        float x1 = std::max(all.MaxX(), g.quad.MaxX()), y1 = std::max(all.MaxY(), g.quad.MaxY());
        all = eng::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    return all;
}

eng::Rect Moved(eng::Rect r, eng::Vec2 by)
{
    r.origin = r.origin + by;
    return r;
}

// Negative sides are clamped one by one, as a rectangle of -3 by -4 would otherwise have an area
// of 12.
float Area(const eng::Rect& r) { return std::max(0.0f, r.size.width) * std::max(0.0f, r.size.height); }

// The inner rectangle may stick out by up to `slack` on each side and still count as inside.
bool Inside(const eng::Rect& inner, const eng::Rect& outer, float slack)
{
    return inner.MinX() >= outer.MinX() - slack && inner.MaxX() <= outer.MaxX() + slack &&
           inner.MinY() >= outer.MinY() - slack && inner.MaxY() <= outer.MaxY() + slack;
}

bool Overlap(const eng::Rect& a, const eng::Rect& b, float slack)
{
    eng::Rect cut = a.Intersection(b);
    // The shared part must be wider and higher than the slack, so rectangles that touch along a
    // long edge but share only 1 point across it do not overlap.
    return cut.size.width > slack && cut.size.height > slack;
}

// A node is not its own ancestor, and a null node has none. Within() below is the variant that
// also accepts the root itself.
bool IsAncestor(const eng::Node* ancestor, const eng::Node* node)
{
    for (const eng::Node* n = node ? node->GetParent() : nullptr; n; n = n->GetParent())
        if (n == ancestor)
            return true;
    return false;
}

bool Within(const eng::Node* node, const eng::Node* root) { return node == root || IsAncestor(root, node); }

// A picture's size as the desktop backend finds it: a sheet's frame, else the file.
eng::Size PictureSize(const std::string& name)
{
    // Lives as long as the process and is keyed by name alone. A sheet has to be loaded before its
    // frame is first asked for, because the first answer is kept.
    static std::map<std::string, eng::Size> sizes;
    auto it = sizes.find(name);
    if (it != sizes.end())
        return it->second;
    eng::Size size;
    if (const eng::SpriteFrame* frame = eng::SpriteFrameCache::Get().Find(name))
        size = frame->sourceSize;
    else
    {
        std::string bytes;
        int w = 0, h = 0;
        if (eng::FileSystem::Get().ReadFile(name, bytes) && eng::ReadImageSize(bytes, w, h))
            size = eng::Size(static_cast<float>(w), static_cast<float>(h));
    }
    // A failed lookup is stored too, as a zero size, so a missing picture is read once and its
    // parts are skipped by the caller.
    sizes[name] = size;
    return size;
}

// Walks the tree for one CollectDrawn call. Visit settles order and clipping, Own decides what a
// node draws by its type, and Add turns that into an entry in world points.
class Collector
{
public:
    explicit Collector(const TextMeasure& measure) : m_measure(measure) {}

    // `clip` is in world points, null while no ancestor clips. It limits the node's own drawing,
    // while `inner` limits its children.
    void Visit(eng::Node* node, const eng::Rect* clip)
    {
        // Hiding a node drops its whole subtree, whereas zero opacity further down only leaves out
        // the node's own entry.
        if (!node->IsVisible())
            return;
        eng::Rect own;
        const eng::Rect* inner = clip;
        auto* widget = dynamic_cast<eng::Widget*>(node);
        if (widget && widget->IsClippingEnabled())
        {
            own = node->GetWorldBoundingBox();
            // Nested clips narrow each other, so a child is cut to the part that all its clipping
            // ancestors share.
            if (clip)
                own = own.Intersection(*clip);
            // Points at this call's local variable, which outlives the recursive visits below.
            inner = &own;
        }
        std::vector<eng::Node*> children;
        for (const auto& child : node->GetChildren())
            children.push_back(child.Get());
        // Must match the renderer's order, since every "above" and "below" in CheckWindow rests on
        // it. Children with equal z order go by arrival.
        std::stable_sort(children.begin(), children.end(), [](const eng::Node* a, const eng::Node* b) {
            if (a->GetLocalZOrder() != b->GetLocalZOrder())
                return a->GetLocalZOrder() < b->GetLocalZOrder();
            return a->GetOrderOfArrival() < b->GetOrderOfArrival();
        });
        // Shared by both loops: with children at z -1, 0 and 2, the first is visited, then the
        // node itself is recorded, then the other two.
        size_t k = 0;
        for (; k < children.size() && children[k]->GetLocalZOrder() < 0; ++k)
            Visit(children[k], inner);
        if (node->GetDisplayedOpacity() > 0)
            Own(node, clip);
        for (; k < children.size(); ++k)
            Visit(children[k], inner);
    }

    std::vector<sDrawn> out;

private:
    // `local` is in the node's own space. Empty rectangles, and those clipped away entirely, leave
    // no entry and use up no order number.
    void Add(eng::Node* node, eDrawn kind, const eng::Rect& local, const eng::Rect* clip, std::string text = {})
    {
        if (local.size.width <= 0 || local.size.height <= 0)
            return;
        eng::Rect world = node->GetWorldTransform().ApplyToRect(local);
        if (clip)
        {
            // The cut rectangle is what gets stored, so a half-scrolled button is later probed at
            // the centre of its visible part.
            world = world.Intersection(*clip);
            if (world.size.width <= 0 || world.size.height <= 0)
                return;
        }
        out.push_back(sDrawn{node, kind, world, m_order++, std::move(text)});
    }

    void AddText(eng::Node* node, const eng::Rect& local, const eng::Rect* clip, const std::string& text)
    {
        if (!Blank(text))
            Add(node, eDrawn::Text, local, clip, text);
    }

    // The first matching type wins, so a class derived from another in this chain has to be tested
    // before its base. A node of no listed type records nothing, but Visit still goes through its
    // children.
    void Own(eng::Node* node, const eng::Rect* clip)
    {
        eng::Size cs = node->GetContentSize();
        eng::Rect box(0, 0, cs.width, cs.height);
        if (auto* button = dynamic_cast<eng::Button*>(node))
        {
            // A titled button yields two entries with the same node: the button, then its title as
            // a text with the next order number. FrameOf and the cover checks rely on that shared
            // node.
            Add(node, eDrawn::Button, box, clip, button->GetTitleText());
            if (!Blank(button->GetTitleText()))
                AddText(node,
                        Centred(box, Ink(m_measure(button->GetTitleFontName(), button->GetTitleFontSize(),
                                                   button->GetTitleText()),
                                         button->GetTitleFontSize(), button->GetTitleText())),
                        clip, button->GetTitleText());
        }
        else if (dynamic_cast<eng::CheckBox*>(node))
            Add(node, eDrawn::Button, box, clip);
        else if (auto* text = dynamic_cast<eng::Text*>(node))
            AddText(node,
                    Centred(box, Ink(m_measure(text->GetFontName(), text->GetFontSize(), text->GetString()),
                                     text->GetFontSize(), text->GetString())),
                    clip, text->GetString());
        else if (auto* atlas = dynamic_cast<eng::TextAtlas*>(node))
            AddText(node,
                    eng::Rect(0, 0, atlas->GetItemWidth() * static_cast<float>(atlas->GetString().size()),
                              atlas->GetItemHeight()),
                    clip, atlas->GetString());
        else if (auto* bm = dynamic_cast<eng::TextBMFont*>(node))
        {
            // Without a loaded font there are no glyph boxes to measure, and the text is left out.
            if (eng::Ptr<eng::BitmapFont> font = eng::FontCache::Get().Find(bm->GetFontFile()))
            {
                eng::Size laid;
                std::vector<eng::PlacedGlyph> glyphs = font->Layout(bm->GetString(), &laid);
                // Layout places glyphs relative to the text block, so they are shifted to centre
                // that block in the content box.
                eng::Vec2 origin(box.MidX() - laid.width / 2, box.MidY() - laid.height / 2);
                if (!glyphs.empty())
                    AddText(node, Moved(Union(glyphs), origin), clip, bm->GetString());
            }
        }
        else if (auto* image = dynamic_cast<eng::ImageView*>(node))
        {
            // An image without a texture draws nothing, and must not pass for the frame of a text
            // inside it.
            if (!image->GetTexture().empty())
                Add(node, eDrawn::Picture, box, clip);
        }
        else if (auto* panel = dynamic_cast<eng::Panel*>(node))
        {
            // A panel with neither colour nor image only groups its children. Leaving it out lets
            // FrameOf go on to the next ancestor that does draw.
            if ((panel->HasBackgroundColor() && panel->GetBackgroundOpacity() > 0) ||
                !panel->GetBackgroundImage().empty())
                Add(node, eDrawn::Picture, box, clip);
        }
        else if (auto* label = dynamic_cast<eng::TextLabel*>(node))
        {
            eng::Size size = Ink(m_measure(label->GetFontName(), label->GetFontSize(), label->GetText()),
                                 label->GetFontSize(), label->GetText());
            // Text wider than its box is not trimmed: 240 points centred in 200 start at -20 and
            // stick out 20 on both sides, which is how CheckWindow can see the overflow.
            float x = label->GetAlign() == eng::TextAlign::Left    ? 0
                      : label->GetAlign() == eng::TextAlign::Right ? cs.width - size.width
                                                                   : (cs.width - size.width) / 2;
            // World and node y grow upwards, so Top is the larger value: text 30 high in a box of
            // 100 starts at 70.
            float y = label->GetVerticalAlign() == eng::TextVerticalAlign::Top      ? cs.height - size.height
                      : label->GetVerticalAlign() == eng::TextVerticalAlign::Bottom ? 0
                                                                                    : (cs.height - size.height) / 2;
            AddText(node, eng::Rect(x, y, size.width, size.height), clip, label->GetText());
        }
        else if (auto* bitmap = dynamic_cast<eng::BitmapLabel*>(node))
        {
            // These quads are used as they are, in the label's own space, unlike those of
            // TextBMFont above, which need centring.
            std::vector<eng::PlacedGlyph> glyphs = bitmap->GetGlyphs();
            if (!glyphs.empty())
                AddText(node, Union(glyphs), clip, bitmap->GetText());
        }
        else if (dynamic_cast<eng::Sprite*>(node))
            Add(node, eDrawn::Picture, box, clip);
        else if (auto* armature = dynamic_cast<eng::Armature*>(node))
        {
            // Each part is a picture of its own: an effect's cloud may hide a button where the
            // box of the whole effect says nothing.
            std::vector<eng::PartPose> pose;
            armature->GetPose(pose);
            // On a screen 1000 wide, a part that spans 950 points or more in the world is left
            // out. The width is taken before clipping.
            const float screenWidth = eng::Director::Get().GetVisibleSize().width;
            for (const eng::PartPose& part : pose)
            {
                eng::Size size = PictureSize(part.picture);
                // Covers both a part that is fully transparent and a picture whose size could not
                // be found.
                if (part.opacity == 0 || size.width <= 0 || size.height <= 0)
                    continue;
                // The part's transform as the renderer builds it: clockwise rotation, then scale.
                eng::Affine t;
                // Negated because positive angles turn anticlockwise when y points up. At a
                // rotation of 90 and scale 1, a 100x20 part covers a box 20 wide and 100 high.
                float rad = -eng::DegToRad(part.rotation);
                float co = std::cos(rad), sn = std::sin(rad);
                t.a = co * part.scaleX;
                t.b = sn * part.scaleX;
                t.c = -sn * part.scaleY;
                t.d = co * part.scaleY;
                t.tx = part.position.x;
                t.ty = part.position.y;
                // The picture is centred on the part's position, hence the rectangle from minus
                // half to plus half.
                eng::Rect local = t.ApplyToRect(eng::Rect(-size.width / 2, -size.height / 2, size.width, size.height));
                // Screen-wide parts (light rays, a glow) are mostly see-through.
                if (node->GetWorldTransform().ApplyToRect(local).size.width < screenWidth * 0.95f)
                    Add(node, eDrawn::Picture, local, clip);
            }
        }
    }

    // Held by reference, so the function passed to CollectDrawn must outlive the collector.
    const TextMeasure& m_measure;
    int m_order = 0;
};

// The picture a text stands on: its nearest ancestor that draws one (a button for its title).
const sDrawn* FrameOf(const sDrawn& text, const std::map<const eng::Node*, const sDrawn*>& pictures)
{
    // A title carries its button's own node, so the search starts there and not at the parent, and
    // the caption test below does not apply.
    if (dynamic_cast<eng::Button*>(text.node))
    {
        auto it = pictures.find(text.node);
        return it == pictures.end() ? nullptr : it->second;
    }
    for (const eng::Node* n = text.node->GetParent(); n; n = n->GetParent())
    {
        auto it = pictures.find(n);
        if (it == pictures.end())
            continue;
        // A text whose centre is outside the picture, or on its edge, is a caption beside it.
        const eng::Rect& r = it->second->rect;
        // The centre has to lie a quarter of the text's size inside the picture. A text 80 wide
        // needs 20 points: centred 10 from the left edge it is a caption, centred 30 from it, it
        // is framed and runs out by 10.
        float mx = text.rect.size.width / 4, my = text.rect.size.height / 4;
        if (text.rect.MidX() < r.MinX() + mx || text.rect.MidX() > r.MaxX() - mx ||
            text.rect.MidY() < r.MinY() + my || text.rect.MidY() > r.MaxY() - my)
            return nullptr;
        return it->second;
    }
    return nullptr;
}

// Shortens to 40 bytes and turns line breaks into spaces, which keeps each fault on one line.
std::string Quoted(const std::string& text)
{
    std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    for (char& c : shown)
        if (c == '\n')
            c = ' ';
    return "\"" + shown + "\"";
}

} // namespace

std::vector<sDrawn> CollectDrawn(eng::Node* root, const TextMeasure& measure)
{
    Collector collector(measure);
    if (root)
        collector.Visit(root, nullptr);
    // `out` is a member, not a local variable, so without the explicit move the whole list would
    // be copied.
    return std::move(collector.out);
}

// Goes from the node upwards, putting each name in front. A null `windowRoot` gives the path from
// the top of the scene, and the window root itself gives just its own name.
std::string PathOf(const eng::Node* node, const eng::Node* windowRoot)
{
    std::string path;
    for (const eng::Node* n = node; n && n != windowRoot; n = n->GetParent())
    {
        // Unnamed nodes show their kind in brackets, so the path keeps its depth.
        std::string name = n->GetName().empty() ? std::string("(") + n->GetKind() + ")" : n->GetName();
        path = path.empty() ? name : name + "/" + path;
    }
    return path.empty() ? (node ? node->GetName() : std::string("(nothing)")) : path;
}

std::string Describe(const eng::Rect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", r.MinX(), r.MinY(), r.size.width, r.size.height);
    return text;
}

// `drawn` has to be in drawing order and stay unmodified during the call, as the lists below keep
// pointers into it. It holds the entries of the whole scene, not just of this window.
std::vector<std::string> CheckWindow(const std::string& window, eng::Node* windowRoot,
                                     const std::vector<sDrawn>& drawn, bool mayBeBehindModal)
{
    std::vector<std::string> faults;
    if (!windowRoot)
        return faults;
    eng::Size screen = eng::Director::Get().GetVisibleSize();
    // A modal layer (a dimming mask, a guide's touch shield) covers the whole screen on purpose.
    auto screenWide = [&](const eng::Node* node, const eng::Rect& rect) {
        // A null node stands for a listener without a node and counts as outside the window. The
        // window's own full-screen background never qualifies. On a 1000x600 screen the limits are
        // 950 and 570.
        return (!node || !Within(node, windowRoot)) && rect.size.width >= screen.width * 0.95f &&
               rect.size.height >= screen.height * 0.95f;
    };
    // Behind a modal layer, nothing drawn above that layer is this window's concern.
    int firstOwn = -1, modalOrder = -1;
    for (const sDrawn& d : drawn)
    {
        // A mask counts only when it comes after the window's first entry; one drawn earlier lies
        // beneath the window.
        if (firstOwn < 0 && Within(d.node, windowRoot))
            firstOwn = d.order;
        if (mayBeBehindModal && firstOwn >= 0 && d.kind == eDrawn::Picture && screenWide(d.node, d.rect))
        {
            modalOrder = d.order;
            // The lowest mask decides, since everything from it upwards is then ignored.
            break;
        }
    }
    auto modal = [&](const eng::Node* node, const eng::Rect& rect) {
        return mayBeBehindModal && screenWide(node, rect);
    };
    // Among every window shown, another window's effect over this one is meant to point at it
    // (a guide's hand on its target).
    auto aboveModal = [&](const sDrawn& p) {
        // The mask itself is included by >=. Without `mayBeBehindModal`, modalOrder stays -1 and
        // both halves are false, so nothing is excused.
        return (modalOrder >= 0 && p.order >= modalOrder) ||
               (mayBeBehindModal && !Within(p.node, windowRoot) && dynamic_cast<eng::Armature*>(p.node));
    };
    auto name = [windowRoot](const sDrawn& d) { return PathOf(d.node, windowRoot); };

    // Buttons are in here too, as they can frame a text. A node with several entries, such as an
    // armature with its parts, keeps the last one.
    std::map<const eng::Node*, const sDrawn*> pictures;
    std::vector<const sDrawn*> texts, buttons, own;
    for (const sDrawn& d : drawn)
    {
        // Filled before the window test, so a text can also find its frame among ancestors above
        // the window root.
        if (d.kind != eDrawn::Text)
            pictures[d.node] = &d;
        if (!Within(d.node, windowRoot))
            continue;
        own.push_back(&d);
        if (d.kind == eDrawn::Text)
            texts.push_back(&d);
        else if (d.kind == eDrawn::Button)
            buttons.push_back(&d);
    }

    eng::EventDispatcher& events = eng::EventDispatcher::Get();
    for (const sDrawn* b : buttons)
    {
        auto* widget = static_cast<eng::Widget*>(b->node);
        if (!widget->IsTouchEnabled())
            continue;
        eng::Vec2 centre(b->rect.MidX(), b->rect.MidY());
        events.DispatchTouch(eng::TouchPhase::Began, kProbeTouch, centre);
        // Read while the touch is still down. The Cancelled that follows ends the probe, so no
        // touch is left open for the next button.
        std::vector<eng::Node*> claimers = events.GetClaimers(kProbeTouch);
        events.DispatchTouch(eng::TouchPhase::Cancelled, kProbeTouch, centre);
        // It is enough that the button is among the claimers; it need not be the only one or the
        // last.
        if (std::find(claimers.begin(), claimers.end(), b->node) == claimers.end())
        {
            // The last claimer is the one named in the fault. It can be null even when the list is
            // not empty, which means a listener without a node.
            eng::Node* last = claimers.empty() ? nullptr : claimers.back();
            // Such a listener is treated as covering the whole screen, so with `mayBeBehindModal`
            // it passes for a touch shield and the button is not reported.
            if (!claimers.empty() &&
                modal(last, last ? last->GetWorldBoundingBox() : eng::Rect(0, 0, screen.width, screen.height)))
                continue;
            std::string taker = "nothing";
            if (!claimers.empty() && claimers.back())
            {
                eng::Node* t = claimers.back();
                taker = (Within(t, windowRoot) ? PathOf(t, windowRoot) : PathOf(t, nullptr) + " (another window)") +
                        " " + Describe(t->GetWorldBoundingBox());
            }
            else if (!claimers.empty())
                taker = "a screen-wide listener";
            faults.push_back(window + ": button " + name(*b) + " " + Describe(b->rect) +
                             " gets no touch at its centre: taken by " + taker);
            // One fault per button: the search for a covering picture is only for buttons that a
            // touch does reach.
            continue;
        }
        for (const sDrawn& p : drawn)
        {
            // Left out are entries drawn earlier, texts, and the button's own node, ancestors and
            // descendants, such as an icon placed on it.
            if (p.order <= b->order || p.kind == eDrawn::Text || p.node == b->node || IsAncestor(b->node, p.node) ||
                IsAncestor(p.node, b->node))
                continue;
            // To hide a button, a picture must cover its centre and at least half its area, 2000
            // of 4000 for a 100x40 button. One that fits inside the button, like a badge, does not
            // count.
            if (!p.rect.Contains(centre) || Inside(p.rect, b->rect, kSlack) ||
                Area(p.rect.Intersection(b->rect)) < Area(b->rect) / 2 || aboveModal(p))
                continue;
            faults.push_back(window + ": button " + name(*b) + " " + Describe(b->rect) + " is hidden under " +
                             (Within(p.node, windowRoot) ? name(p) : PathOf(p.node, nullptr) + " (another window)") +
                             " " + Describe(p.rect));
            // The lowest picture that hides the button is enough; those above it would repeat the
            // same fault.
            break;
        }
    }

    // Where two buttons overlap, a touch there goes to one of them by drawing order alone.
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
        {
            const sDrawn* a = buttons[i];
            const sDrawn* b = buttons[j];
            // Nested buttons are meant to overlap, and a disabled one is left out of the
            // comparison.
            if (!static_cast<eng::Widget*>(a->node)->IsTouchEnabled() ||
                !static_cast<eng::Widget*>(b->node)->IsTouchEnabled() || IsAncestor(a->node, b->node) ||
                IsAncestor(b->node, a->node) || !Overlap(a->rect, b->rect, kSlack))
                continue;
            faults.push_back(window + ": buttons overlap: " + name(*a) + " " + Describe(a->rect) + " and " + name(*b) +
                             " " + Describe(b->rect));
        }

    // Starting at i + 1 reports each pair once and never compares a text with itself. Titles take
    // part like other texts.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(texts[i]->rect, texts[j]->rect, kSlack))
                faults.push_back(window + ": texts overlap: " + name(*texts[i]) + " " + Quoted(texts[i]->text) + " " +
                                 Describe(texts[i]->rect) + " and " + name(*texts[j]) + " " +
                                 Quoted(texts[j]->text) + " " + Describe(texts[j]->rect));

    for (const sDrawn* t : texts)
    {
        // Null for a caption or for a text with no drawing ancestor. Such a text skips the frame
        // test but is still checked for being covered.
        const sDrawn* frame = FrameOf(*t, pictures);
        // A text may stand out of its frame onto a picture drawn below it (a title on its ribbon).
        auto onOther = [&] {
            // One picture of this window has to hold the whole text; two that each hold half do
            // not count.
            for (const sDrawn* p : own)
                if (p->kind != eDrawn::Text && p->order < t->order && p != frame && Inside(t->rect, p->rect, kSlack))
                    return true;
            return false;
        };
        // Both rectangles are already cut by clipping, so a row scrolled partly out of its
        // clipping panel is not reported for the part that is cut off.
        if (frame && !Inside(t->rect, frame->rect, kSlack) && !onOther())
        {
            faults.push_back(window + ": text " + name(*t) + " " + Quoted(t->text) + " " + Describe(t->rect) +
                             " runs out of " + name(*frame) + " " + Describe(frame->rect));
            // A text that runs out of its frame is reported for that alone and not tested for
            // covers.
            continue;
        }
        // Nothing may be drawn over a text (an icon over the last digits, another window's tip).
        for (const sDrawn& p : drawn)
        {
            // An effect played on the text's own button (a glint) belongs to it.
            bool ownEffect = IsAncestor(t->node, p.node) && dynamic_cast<eng::Armature*>(p.node);
            // Ancestors are skipped but descendants are not: an icon inside a button that is drawn
            // over its title is a fault, while an armature there is the button's own effect.
            // Overlap needs more than the slack in both directions, with no minimum share of the
            // text.
            if (p.kind == eDrawn::Text || p.order <= t->order || p.node == t->node || IsAncestor(p.node, t->node) ||
                ownEffect || !Overlap(t->rect, p.rect, kSlack) || aboveModal(p))
                continue;
            faults.push_back(window + ": text " + name(*t) + " " + Quoted(t->text) + " " + Describe(t->rect) +
                             " is covered by " +
                             (Within(p.node, windowRoot) ? name(p) : PathOf(p.node, nullptr) + " (another window)") +
                             " " + Describe(p.rect));
            // Only the first cover in drawing order is named.
            break;
        }
    }
    return faults;
}

} // namespace layoutcheck
