/*
 * Moves an inner panel behind a clipped view. Drags, jumps and timed scrolls all go through
 * MoveInner, which clamps the position and calls the scroll callback only when it really changes.
 * A timed scroll is a scheduled step that interpolates between two stored points; starting a drag,
 * a jump or another timed scroll stops it first. Subclasses join in through AddContent for new
 * children and through OnDragEnded and OnAutoScrollEnded when a movement finishes.
 */
#include "engine/widget/ScrollView.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace eng
{

namespace
{
const char* const kAutoScrollKey = "scrollView.auto";

float ClampPercent(float percent)
{
    // NaN and both infinities become 0, so an infinite percentage does not mean 100.
    return std::isfinite(percent) ? Clamp(percent, 0.0f, 100.0f) : 0.0f;
}
} // namespace

ScrollView::ScrollView()
{
    m_inner = Panel::Create();
    // The qualified call is needed: this class's own AddChild would put the inner container into
    // itself.
    Node::AddChild(m_inner, 0);
    SetClippingEnabled(true);
    SetTouchEnabled(true);
}

void ScrollView::SetContentSize(Size viewSize)
{
    Panel::SetContentSize(viewSize);
    // Applies the current inner size again so that the container grows where the new view is
    // larger.
    SetInnerContainerSize(m_inner->GetContentSize());
}

void ScrollView::SetInnerContainerSize(Size size)
{
    Size view = GetViewSize();
    size.width = std::max(size.width, view.width);
    size.height = std::max(size.height, view.height);
    Size old = m_inner->GetContentSize();
    Vec2 pos = m_inner->GetPosition();
    // Positions count from the bottom, so a taller container must move down to keep its top in
    // place. With a view 300 high and an inner height of 500 at y = -200, the gap is 0; growing to
    // 800 gives y = 300 - 0 - 800 = -500, still at the top.
    float topGap = view.height - (pos.y + old.height);
    m_inner->SetContentSize(size);
    pos.y = view.height - topGap - size.height;
    MoveInner(pos);
}

Vec2 ScrollView::ClampPosition(Vec2 p) const
{
    Size view = GetViewSize();
    Size inner = m_inner->GetContentSize();
    // A view 300 high over an inner height of 800 allows y from -500 (top) to 0 (bottom).
    float minX = std::min(0.0f, view.width - inner.width);
    float minY = std::min(0.0f, view.height - inner.height);
    if (!std::isfinite(p.x))
        p.x = 0;
    if (!std::isfinite(p.y))
        p.y = minY;
    return {Clamp(p.x, minX, 0.0f), Clamp(p.y, minY, 0.0f)};
}

void ScrollView::MoveInner(Vec2 position)
{
    position = ClampPosition(position);
    if (position == m_inner->GetPosition())
        return;
    m_inner->SetPosition(position);
    if (m_onScroll)
    {
        // The copy stays valid if the callback sets a different one while it runs.
        ScrollCallback callback = m_onScroll;
        callback(this);
    }
}

void ScrollView::SetInnerContainerPosition(Vec2 position)
{
    MoveInner(position);
}

float ScrollView::GetScrolledPercentVertical() const
{
    float minY = GetViewSize().height - GetInnerContainerSize().height;
    // Nothing to scroll; this also avoids dividing by zero below.
    if (minY >= 0)
        return 0;
    // With minY = -500, y = -500 gives 0 percent and y = -125 gives 75.
    return (1.0f - m_inner->GetPositionY() / minY) * 100.0f;
}

float ScrollView::GetScrolledPercentHorizontal() const
{
    float minX = GetViewSize().width - GetInnerContainerSize().width;
    if (minX >= 0)
        return 0;
    return m_inner->GetPositionX() / minX * 100.0f;
}

void ScrollView::JumpToPercentVertical(float percent)
{
    StopAutoScroll();
    float minY = GetViewSize().height - GetInnerContainerSize().height;
    // The inverse of GetScrolledPercentVertical: 75 percent with minY = -500 gives y = -125.
    MoveInner({m_inner->GetPositionX(), minY * (1.0f - ClampPercent(percent) / 100.0f)});
}

void ScrollView::JumpToPercentHorizontal(float percent)
{
    StopAutoScroll();
    float minX = GetViewSize().width - GetInnerContainerSize().width;
    MoveInner({minX * ClampPercent(percent) / 100.0f, m_inner->GetPositionY()});
}

void ScrollView::ScrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    float minY = GetViewSize().height - GetInnerContainerSize().height;
    AutoScrollTo({m_inner->GetPositionX(), minY * (1.0f - ClampPercent(percent) / 100.0f)}, seconds,
                 attenuated);
}

void ScrollView::ScrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    float minX = GetViewSize().width - GetInnerContainerSize().width;
    AutoScrollTo({minX * ClampPercent(percent) / 100.0f, m_inner->GetPositionY()}, seconds, attenuated);
}

void ScrollView::AutoScrollTo(Vec2 position, float seconds, bool attenuated)
{
    StopAutoScroll();
    position = ClampPosition(position);
    // Written as a negation so that NaN is caught together with zero and negative times.
    if (!(seconds > 0) || !std::isfinite(seconds))
    {
        MoveInner(position);
        // The hook runs for immediate moves too; PageView relies on it to report a turn made in 0
        // seconds.
        OnAutoScrollEnded();
        return;
    }
    m_auto = true;
    m_autoAttenuated = attenuated;
    m_autoFrom = m_inner->GetPosition();
    m_autoTo = position;
    m_autoSeconds = seconds;
    m_autoElapsed = 0;
    // StopAutoScroll unschedules with the same Node pointer and key, so the two calls must stay
    // alike.
    Director::Get().GetScheduler().Schedule(
        static_cast<Node*>(this), kAutoScrollKey, [this](float dt) { StepAutoScroll(dt); }, 0);
}

void ScrollView::StepAutoScroll(float dt)
{
    if (!m_auto)
        return;
    // Callbacks run from here may drop the last outside reference, and members are still used
    // after them.
    Ptr<Node> keep(this);
    m_autoElapsed += dt;
    float t = std::min(1.0f, m_autoElapsed / m_autoSeconds);
    // Cubic slowdown: halfway through the time, 1 - 0.5³ = 0.875 of the way is done.
    float eased = m_autoAttenuated ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t;
    // The last step uses the stored target itself, so rounding can't leave the view slightly off.
    MoveInner(t >= 1.0f ? m_autoTo : m_autoFrom + (m_autoTo - m_autoFrom) * eased);
    if (t >= 1.0f)
    {
        // Stopped before the hook, so that the hook sees no scroll running and may start a new
        // one.
        StopAutoScroll();
        OnAutoScrollEnded();
    }
}

void ScrollView::StopAutoScroll()
{
    if (!m_auto)
        return;
    m_auto = false;
    Director::Get().GetScheduler().Unschedule(static_cast<Node*>(this), kAutoScrollKey);
}

void ScrollView::Cleanup()
{
    StopAutoScroll();
    EndDrag();
    Panel::Cleanup();
}

Vec2 ScrollView::Mask(Vec2 d) const
{
    switch (m_direction)
    {
    case Direction::Vertical:
        return {0, d.y};
    case Direction::Horizontal:
        return {d.x, 0};
    case Direction::Both:
        return d;
    case Direction::None:
        break;
    }
    return {0, 0};
}

void ScrollView::Drag(TouchPhase phase, const Touch& touch, Widget* sender)
{
    switch (phase)
    {
    case TouchPhase::Began:
        if (m_dragTouch >= 0 && m_dragTouch != touch.id)
            return; // one finger drags at a time
        m_dragTouch = touch.id;
        m_dragging = false;
        m_dragStart = touch.location;
        break;
    case TouchPhase::Moved:
        if (touch.id != m_dragTouch)
            return;
        if (!m_dragging)
        {
            // Only movement along the scroll direction counts: in a vertical view a finger moved
            // by (30, 4) has gone 4 points. With Direction::None the length stays 0 and no drag
            // starts.
            if (Mask(touch.location - m_dragStart).Length() < kDragThreshold)
                return;
            m_dragging = true;
            StopAutoScroll();
            // Measuring restarts here, so the content does not jump by the distance spent on
            // reaching the threshold.
            m_dragStart = touch.location;
            m_dragStartInner = m_inner->GetPosition();
            if (sender)
                sender->CancelPress();
            return;
        }
        // Computed from the start of the drag, not from the previous event, so clamping at an edge
        // does not shift the content relative to the finger.
        MoveInner(m_dragStartInner + Mask(touch.location - m_dragStart));
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (touch.id == m_dragTouch)
            EndDrag();
        break;
    }
}

void ScrollView::EndDrag()
{
    // State is cleared before the hook, which therefore sees IsDragging() as false. A touch that
    // never passed the threshold does not call it.
    bool wasDragging = m_dragging;
    m_dragTouch = -1;
    m_dragging = false;
    if (wasDragging)
        OnDragEnded();
}

void ScrollView::AddContent(Node* child, int localZ)
{
    m_inner->AddChild(child, localZ);
}

void ScrollView::AddChild(Node* child, int localZ, const std::string& name)
{
    if (child)
        child->SetName(name);
    AddContent(child, localZ);
}

void ScrollView::RemoveChild(Node* child, bool cleanup)
{
    // Content is removed from the inner container, a request to remove that container itself is
    // ignored, and the rest goes to the base class.
    if (child && child->GetParent() == m_inner.Get())
        m_inner->RemoveChild(child, cleanup);
    else if (child != m_inner.Get())
        Panel::RemoveChild(child, cleanup);
}

void ScrollView::RemoveAllChildren(bool cleanup)
{
    m_inner->RemoveAllChildren(cleanup);
}

void ScrollView::CopyPropertiesFrom(const Widget& other)
{
    Panel::CopyPropertiesFrom(other);
    if (const auto* view = dynamic_cast<const ScrollView*>(&other))
    {
        m_direction = view->m_direction;
        m_scrollBar = view->m_scrollBar;
        // Set directly, without MoveInner, so copying does not call the scroll callback.
        m_inner->SetContentSize(view->m_inner->GetContentSize());
        m_inner->SetPosition(view->m_inner->GetPosition());
    }
}

void ScrollView::CopyChildrenFrom(const Widget& other)
{
    Panel::CopyChildrenFrom(other);
    const auto* view = dynamic_cast<const ScrollView*>(&other);
    if (!view)
        return;
    // Children that are not widgets are left out of the copy.
    for (const auto& child : view->m_inner->GetChildren())
        if (const auto* widget = dynamic_cast<const Widget*>(child.Get()))
            m_inner->AddChild(widget->Clone(), widget->GetLocalZOrder());
}

} // namespace eng
