/*
 * Turns touches from the event dispatcher into presses, clicks and highlight state, and also
 * clones widget trees and lays them out against their parents. While it is in the running scene a
 * widget has one listener; HandleBegan claims a touch by storing its id in m_pressTouch, and moves
 * or ends with another id are dropped. Scroll containers above hear the claimed touch through
 * TellScrollParents and can answer with CancelPress, which sets m_stolen so that the rest of the
 * touch no longer reaches this widget's callbacks.
 */
#include "engine/widget/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <vector>

namespace eng
{

Widget::Widget() = default;

Ptr<Widget> Widget::Clone() const
{
    // CreateBlank and both copy steps are virtual, so a Slider clones as a Slider although this
    // method knows only Widget.
    Ptr<Widget> copy = CreateBlank();
    copy->CopyPropertiesFrom(*this);
    copy->CopyChildrenFrom(*this);
    return copy;
}

void Widget::CopyPropertiesFrom(const Widget& other)
{
    SetName(other.GetName());
    SetTag(other.GetTag());
    SetPosition(other.GetPosition());
    SetScale(other.GetScaleX(), other.GetScaleY());
    SetRotation(other.GetRotation());
    SetAnchorPoint(other.GetAnchorPoint());
    SetContentSize(other.GetContentSize());
    SetLocalZOrder(other.GetLocalZOrder());
    SetVisible(other.IsVisible());
    SetOpacity(other.GetOpacity());
    SetCascadeOpacityEnabled(other.IsCascadeOpacityEnabled());
    SetColor(other.GetColor());
    SetCascadeColorEnabled(other.IsCascadeColorEnabled());
    // Written straight into the fields: the fresh copy has no listener yet, and OnEnter passes
    // m_swallow on when it adds one.
    m_touchEnabled = other.m_touchEnabled;
    m_swallow = other.m_swallow;
    m_bright = other.m_bright;
    m_clipping = other.m_clipping;
    m_rules = other.m_rules;
}

void Widget::CopyChildrenFrom(const Widget& other)
{
    for (const auto& child : other.GetChildren())
    {
        if (other.IsOwnPart(child))
            continue;
        if (const auto* widget = dynamic_cast<const Widget*>(child.Get()))
            AddChild(widget->Clone(), widget->GetLocalZOrder());
    }
}

void Widget::SetTouchEnabled(bool on)
{
    m_touchEnabled = on;
}

void Widget::SetSwallowTouches(bool on)
{
    m_swallow = on;
    // OnEnter hands m_swallow over just once, so a later change must also be passed to the live
    // listener.
    EventDispatcher::Get().SetSwallowTouches(m_listener, on);
}

bool Widget::HitTest(Vec2 worldPoint) const
{
    return GetWorldBoundingBox().Contains(worldPoint);
}

bool Widget::IsClippedOut(Vec2 worldPoint) const
{
    // Starts at the parent, so the widget's own clipping does not count. Plain nodes in between
    // are stepped over and do not end the walk.
    for (const Node* p = GetParent(); p; p = p->GetParent())
    {
        const auto* widget = dynamic_cast<const Widget*>(p);
        if (widget && widget->m_clipping && !widget->HitTest(worldPoint))
            return true;
    }
    return false;
}

bool Widget::AcceptsTouchAt(Vec2 worldPoint) const
{
    return m_touchEnabled && IsVisibleInTree() && HitTest(worldPoint) && !IsClippedOut(worldPoint);
}

void Widget::OnEnter()
{
    Node::OnEnter();
    EventDispatcher& dispatcher = EventDispatcher::Get();
    // Entering again while the listener is still there keeps it; a second one would deliver each
    // touch twice.
    if (dispatcher.HasListener(m_listener))
        return;
    TouchHandlers handlers;
    handlers.began = [this](const Touch& touch) { return HandleBegan(touch); };
    handlers.moved = [this](const Touch& touch) { HandleMoved(touch); };
    handlers.ended = [this](const Touch& touch) { HandleFinished(touch, false); };
    handlers.cancelled = [this](const Touch& touch) { HandleFinished(touch, true); };
    m_listener = dispatcher.AddTouchListener(this, handlers, m_swallow);
}

void Widget::OnExit()
{
    // Leaving the scene drops a press without any event. With m_pressTouch back at -1, a late move
    // or end of that finger is ignored.
    EventDispatcher::Get().RemoveListener(m_listener);
    m_listener = 0;
    m_pressTouch = -1;
    m_stolen = false;
    m_highlighted = false;
    Node::OnExit();
}

void Widget::EmitTouch(TouchPhase phase, const Touch& touch)
{
    if (m_onTouch)
    {
        TouchCallback callback = m_onTouch; // the callback may replace itself
        callback(this, phase, touch);
    }
}

void Widget::TellScrollParents(TouchPhase phase, const Touch& touch)
{
    if (!LetsScrollParentsDrag())
        return;
    // The ancestors are collected first and held by Ptr, because InterceptTouch may change the
    // tree while the loop runs.
    std::vector<Ptr<Widget>> ancestors;
    for (Node* p = GetParent(); p; p = p->GetParent())
        if (auto* widget = dynamic_cast<Widget*>(p))
            ancestors.emplace_back(widget);
    for (auto& ancestor : ancestors)
        ancestor->InterceptTouch(phase, touch, this);
}

bool Widget::HandleBegan(const Touch& touch)
{
    // One touch at a time: a second finger is refused until the first lifts, even if a scroll
    // container has taken the first one over.
    if (m_pressTouch >= 0 || !AcceptsTouchAt(touch.location))
        return false;
    Ptr<Widget> keep(this);
    m_pressTouch = touch.id;
    m_stolen = false;
    m_touchBegan = m_touchMoved = touch.location;
    m_highlighted = true;
    OnPressBegan(touch);
    EmitTouch(TouchPhase::Began, touch);
    TellScrollParents(TouchPhase::Began, touch);
    return true;
}

void Widget::HandleMoved(const Touch& touch)
{
    if (touch.id != m_pressTouch)
        return;
    Ptr<Widget> keep(this);
    m_touchMoved = touch.location;
    // Scroll containers first: a move that starts their drag is not the widget's any more.
    TellScrollParents(TouchPhase::Moved, touch);
    // Both are read again after the containers ran: CancelPress may have set m_stolen, and leaving
    // the scene resets m_pressTouch.
    if (!m_stolen && m_pressTouch == touch.id)
    {
        m_highlighted = AcceptsTouchAt(touch.location);
        OnPressMoved(touch);
        EmitTouch(TouchPhase::Moved, touch);
    }
}

void Widget::HandleFinished(const Touch& touch, bool cancelled)
{
    if (touch.id != m_pressTouch)
        return;
    Ptr<Widget> keep(this);
    // Saved before the press state is cleared. The clearing comes before the callbacks, so they
    // already see the widget as not pressed.
    bool stolen = m_stolen;
    m_pressTouch = -1;
    m_stolen = false;
    m_highlighted = false;
    m_touchEnded = touch.location;
    if (!stolen)
    {
        if (cancelled)
        {
            OnPressCancelled();
            EmitTouch(TouchPhase::Cancelled, touch);
        }
        else
        {
            // Tested before the Ended callback, which could move or hide the widget and so change
            // whether this counts as a click.
            bool inside = AcceptsTouchAt(touch.location);
            EmitTouch(TouchPhase::Ended, touch);
            OnPressEnded(touch, inside);
            if (inside && m_onClick)
            {
                ClickCallback callback = m_onClick;
                callback(this);
            }
        }
    }
    TellScrollParents(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, touch);
}

void Widget::CancelPress()
{
    if (m_pressTouch < 0 || m_stolen)
        return;
    Ptr<Widget> keep(this);
    // m_pressTouch is kept, so that HandleMoved and HandleFinished still pass this finger on to
    // the container that took it.
    m_stolen = true;
    m_highlighted = false;
    OnPressCancelled();
    Touch touch;
    touch.id = m_pressTouch;
    touch.location = touch.previousLocation = m_touchMoved;
    touch.startLocation = m_touchBegan;
    EmitTouch(TouchPhase::Cancelled, touch);
}

void Widget::ApplyRules(Size parent)
{
    if (m_rules.IsEmpty())
        return;
    const LayoutRules& r = m_rules;
    Size size = GetContentSize();
    // With a parent 800 wide, left 20 and right 30 give a width of 750 and widthPercent is
    // ignored. Edges that leave no room give 0, not a negative size.
    if (r.left && r.right)
        size.width = std::max(0.0f, parent.width - *r.left - *r.right);
    else if (r.widthPercent)
        size.width = parent.width * *r.widthPercent / 100.0f;
    if (r.top && r.bottom)
        size.height = std::max(0.0f, parent.height - *r.top - *r.bottom);
    else if (r.heightPercent)
        size.height = parent.height * *r.heightPercent / 100.0f;
    if (size != GetContentSize())
        SetContentSize(size);

    Vec2 anchor = GetAnchorPoint();
    float boxW = size.width * std::fabs(GetScaleX());
    float boxH = size.height * std::fabs(GetScaleY());
    Vec2 pos = GetPosition();
    // The position is that of the anchor point. Parent 800 wide, right 30, box 100 wide, anchor.x
    // 0.5: 800 - 30 - 100 + 50 = 720, so the box spans 670 to 770.
    if (r.left)
        pos.x = *r.left + anchor.x * boxW;
    else if (r.right)
        pos.x = parent.width - *r.right - boxW + anchor.x * boxW;
    else if (r.centerX)
        pos.x = parent.width / 2 + *r.centerX + (anchor.x - 0.5f) * boxW;
    else if (r.xPercent)
        pos.x = parent.width * *r.xPercent / 100.0f;
    if (r.bottom)
        pos.y = *r.bottom + anchor.y * boxH;
    else if (r.top)
        pos.y = parent.height - *r.top - boxH + anchor.y * boxH;
    else if (r.centerY)
        pos.y = parent.height / 2 + *r.centerY + (anchor.y - 0.5f) * boxH;
    else if (r.yPercent)
        pos.y = parent.height * *r.yPercent / 100.0f;
    SetPosition(pos);
}

void Widget::DoLayout()
{
    Ptr<Widget> keep(this);
    // The own size must be settled before the children are laid out, since they measure their
    // rules against it.
    ApplyRules(GetParent() ? GetParent()->GetContentSize() : Director::Get().GetVisibleSize());
    LayoutContent();
    // Iterates over a copy, so a child's layout may add or remove siblings without breaking the
    // loop.
    std::vector<Ptr<Node>> children = GetChildren();
    for (auto& child : children)
        if (auto* widget = dynamic_cast<Widget*>(child.Get()))
            widget->DoLayout();
}

bool IsWidget(const Node* node)
{
    return node && node->AsWidget() != nullptr;
}

Widget* FindWidget(Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    Widget* widget = root->AsWidget();
    if (widget && widget->GetName() == name)
        return widget;
    for (const auto& child : root->GetChildren())
        if (IsWidget(child))
            if (Widget* found = FindWidget(child, name))
                return found;
    return nullptr;
}

} // namespace eng
