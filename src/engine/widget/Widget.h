#pragma once

#include "engine/input/InputTypes.h"
#include "engine/scene/Node.h"

#include <functional>
#include <optional>
#include <string>

namespace eng
{

// Rules that size and place a widget inside its parent's content box when DoLayout runs, so
// full-screen layouts follow the visible width. Edges win over the centre, the centre over
// percentages; an axis without a rule keeps its position. Sizes are scaled by the widget's
// own scale when placing; rotation is ignored.
struct LayoutRules
{
    std::optional<float> widthPercent;  // content width as a percentage of the parent's
    std::optional<float> heightPercent; // content height as a percentage of the parent's
    std::optional<float> xPercent;      // position x as a percentage of the parent's width
    std::optional<float> yPercent;      // position y as a percentage of the parent's height
    std::optional<float> left;          // distance of the box's left edge from the parent's left edge
    std::optional<float> right;         // ... right edges; with `left` as well, the width follows
    std::optional<float> top;           // ... top edges
    std::optional<float> bottom;        // ... bottom edges; with `top` as well, the height follows
    std::optional<float> centerX;       // offset of the box's centre from the parent's centre
    std::optional<float> centerY;

    bool IsEmpty() const
    {
        return !widthPercent && !heightPercent && !xPercent && !yPercent && !left && !right && !top &&
               !bottom && !centerX && !centerY;
    }
};

// The base of every widget kind: a node that can take touches. A widget hears touches through
// its own scene-graph listener while it is in the running scene. It claims (and, when
// swallowing, hides from what lies below) every touch that begins where it is hit:
// touch-enabled, the widget and its ancestors visible, the point inside its world bounding
// box and inside the box of every clipping ancestor. A click is a touch that ends where the
// widget is still hit.
class Widget : public Node
{
public:
    using TouchCallback = std::function<void(Widget* sender, TouchPhase phase, const Touch& touch)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static Ptr<Widget> Create() { return Ptr<Widget>(new Widget()); }
    const char* GetKind() const override { return "Widget"; }
    Widget* AsWidget() override { return this; }
    const Widget* AsWidget() const override { return this; }

    // A deep copy of the widget and its widget children (other children and callbacks are not
    // copied). The copy is not attached anywhere.
    Ptr<Widget> Clone() const;

    // Touch --------------------------------------------------------------------------------------
    bool IsTouchEnabled() const { return m_touchEnabled; }
    void SetTouchEnabled(bool on);
    bool IsSwallowTouches() const { return m_swallow; }
    void SetSwallowTouches(bool on);
    // Pressed look: on while a claimed touch is over the widget.
    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlighted(bool on) { m_highlighted = on; }
    // Normal (true) or dimmed look; touches are not affected.
    bool IsBright() const { return m_bright; }
    void SetBright(bool on) { m_bright = on; }
    // Began, moved, ended (inside or not) and cancelled of the touches the widget claimed.
    void SetTouchCallback(TouchCallback callback) { m_onTouch = std::move(callback); }
    // A touch that began and ended on the widget.
    void SetClickCallback(ClickCallback callback) { m_onClick = std::move(callback); }
    Vec2 GetTouchBeganPosition() const { return m_touchBegan; }
    Vec2 GetTouchMovePosition() const { return m_touchMoved; }
    Vec2 GetTouchEndPosition() const { return m_touchEnded; }
    bool IsPressed() const { return m_pressTouch >= 0; }

    // Inside the world bounding box only.
    bool HitTest(Vec2 worldPoint) const;
    // Outside the box of some clipping ancestor.
    bool IsClippedOut(Vec2 worldPoint) const;
    // Everything a touch needs to be claimed here (see the class comment).
    bool AcceptsTouchAt(Vec2 worldPoint) const;

    // Clipping: children are drawn, and can be hit, only inside this widget's box.
    bool IsClippingEnabled() const { return m_clipping; }
    void SetClippingEnabled(bool on) { m_clipping = on; }

    // Layout -------------------------------------------------------------------------------------
    const LayoutRules& GetLayoutRules() const { return m_rules; }
    void SetLayoutRules(const LayoutRules& rules) { m_rules = rules; }
    // Applies the rules against the parent's content size (the visible size without a parent),
    // arranges the items of lists and pages, then lays out the widget children.
    void DoLayout();

    // A scroll container calls this when it takes over a drag that began on the widget: the
    // widget drops its press (cancelled event, no click).
    void CancelPress();

protected:
    Widget();

    void OnEnter() override;
    void OnExit() override;

    // Cloning: a fresh widget of the same kind, then its properties, then its children.
    virtual Ptr<Widget> CreateBlank() const { return Create(); }
    virtual void CopyPropertiesFrom(const Widget& other);
    virtual void CopyChildrenFrom(const Widget& other);
    // Children that belong to the widget itself (a scroll view's inner container).
    virtual bool IsOwnPart(const Node* /*child*/) const { return false; }

    // What each kind does with its presses. `inside`: the touch ended where the widget is hit.
    virtual void OnPressBegan(const Touch& /*touch*/) {}
    virtual void OnPressMoved(const Touch& /*touch*/) {}
    virtual void OnPressEnded(const Touch& /*touch*/, bool /*inside*/) {}
    virtual void OnPressCancelled() {}
    // Whether scroll containers above may take over drags that begin here.
    virtual bool LetsScrollParentsDrag() const { return true; }
    // Scroll containers hear the touches their descendants claimed.
    virtual void InterceptTouch(TouchPhase /*phase*/, const Touch& /*touch*/, Widget* /*sender*/) {}
    // Arranges own content after the rules were applied (lists, pages).
    virtual void LayoutContent() {}

private:
    bool HandleBegan(const Touch& touch);
    void HandleMoved(const Touch& touch);
    void HandleFinished(const Touch& touch, bool cancelled);
    void EmitTouch(TouchPhase phase, const Touch& touch);
    void TellScrollParents(TouchPhase phase, const Touch& touch);
    void ApplyRules(Size parentSize);

    ListenerId m_listener = 0;
    bool m_touchEnabled = false;
    bool m_swallow = true;
    bool m_highlighted = false;
    bool m_bright = true;
    bool m_clipping = false;
    int m_pressTouch = -1; // the claimed touch, or -1
    bool m_stolen = false; // a scroll container took the press over
    Vec2 m_touchBegan, m_touchMoved, m_touchEnded;
    TouchCallback m_onTouch;
    ClickCallback m_onClick;
    LayoutRules m_rules;
};

// Whether `node` is a widget of any kind.
bool IsWidget(const Node* node);
// Depth-first, `root` first, for the first widget named `name`; descends only into widget
// children (`root` itself may be any node). Null when absent.
Widget* FindWidget(Node* root, const std::string& name);
// The same, of one kind: null when absent or of another kind.
template <class T> T* FindWidgetAs(Node* root, const std::string& name)
{
    return dynamic_cast<T*>(FindWidget(root, name));
}

} // namespace eng
