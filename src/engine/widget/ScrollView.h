#pragma once

#include "engine/widget/Panel.h"

namespace eng
{

// A clipped view onto a larger inner container. Children added through the scroll view go
// into the inner container; calls made through a plain Node* see the real tree, where the
// inner container is the scroll view's child. The inner container always covers the view:
// its position runs from (view − inner) to 0 on each axis.
//
// Dragging moves the inner container along the scroll direction. A drag may begin on a
// widget inside: once the finger has moved kDragThreshold points along the direction, the
// view takes the drag over and that widget's press is cancelled (no click).
class ScrollView : public Panel
{
public:
    enum class Direction
    {
        None,
        Vertical,
        Horizontal,
        Both,
    };
    using ScrollCallback = std::function<void(ScrollView* sender)>;

    static constexpr float kDragThreshold = 10.0f;

    static Ptr<ScrollView> Create() { return Ptr<ScrollView>(new ScrollView()); }
    const char* GetKind() const override { return "ScrollView"; }

    // The content size is the view size.
    void SetContentSize(Size viewSize) override;
    Size GetViewSize() const { return GetContentSize(); }
    Panel* GetInnerContainer() const { return m_inner.Get(); }
    Size GetInnerContainerSize() const { return m_inner->GetContentSize(); }
    // Never smaller than the view; the inner top edge keeps its distance from the view's top.
    void SetInnerContainerSize(Size size);
    Vec2 GetInnerContainerPosition() const { return m_inner->GetPosition(); }
    // Clamped to the scrollable range.
    void SetInnerContainerPosition(Vec2 position);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction) { m_direction = direction; }
    bool IsScrollBarEnabled() const { return m_scrollBar; }
    void SetScrollBarEnabled(bool on) { m_scrollBar = on; }
    // Called whenever the inner container moves.
    void SetScrollCallback(ScrollCallback callback) { m_onScroll = std::move(callback); }

    // Percentages: vertical 0 = top, 100 = bottom; horizontal 0 = left, 100 = right.
    float GetScrolledPercentVertical() const;
    float GetScrolledPercentHorizontal() const;
    void JumpToTop() { JumpToPercentVertical(0); }
    void JumpToBottom() { JumpToPercentVertical(100); }
    void JumpToLeft() { JumpToPercentHorizontal(0); }
    void JumpToRight() { JumpToPercentHorizontal(100); }
    void JumpToPercentVertical(float percent);
    void JumpToPercentHorizontal(float percent);
    // Moves over `seconds` of frames (at once for 0); attenuated scrolls slow down at the end.
    void ScrollToTop(float seconds, bool attenuated) { ScrollToPercentVertical(0, seconds, attenuated); }
    void ScrollToBottom(float seconds, bool attenuated) { ScrollToPercentVertical(100, seconds, attenuated); }
    void ScrollToLeft(float seconds, bool attenuated) { ScrollToPercentHorizontal(0, seconds, attenuated); }
    void ScrollToRight(float seconds, bool attenuated)
    {
        ScrollToPercentHorizontal(100, seconds, attenuated);
    }
    void ScrollToPercentVertical(float percent, float seconds, bool attenuated);
    void ScrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    bool IsAutoScrolling() const { return m_auto; }
    void StopAutoScroll();
    bool IsDragging() const { return m_dragging; }

    // Into the inner container (lists and page views make widgets their items or pages).
    void AddChild(Node* child, int localZ = 0) override { AddContent(child, localZ); }
    void AddChild(Node* child, int localZ, const std::string& name) override;
    void RemoveChild(Node* child, bool cleanup = true) override;
    void RemoveAllChildren(bool cleanup = true) override;

    void Cleanup() override;

protected:
    ScrollView();
    virtual void AddContent(Node* child, int localZ);
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override;
    void CopyChildrenFrom(const Widget& other) override;
    bool IsOwnPart(const Node* child) const override { return child == m_inner.Get(); }

    void OnPressBegan(const Touch& touch) override { Drag(TouchPhase::Began, touch, nullptr); }
    void OnPressMoved(const Touch& touch) override { Drag(TouchPhase::Moved, touch, nullptr); }
    void OnPressEnded(const Touch& touch, bool) override { Drag(TouchPhase::Ended, touch, nullptr); }
    void OnPressCancelled() override { EndDrag(); }
    void InterceptTouch(TouchPhase phase, const Touch& touch, Widget* sender) override
    {
        Drag(phase, touch, sender);
    }
    virtual void OnDragEnded() {}
    virtual void OnAutoScrollEnded() {}

    // Clamps `position` and moves there over `seconds` (at once, and OnAutoScrollEnded at once, for 0).
    void AutoScrollTo(Vec2 position, float seconds, bool attenuated);
    Vec2 ClampPosition(Vec2 position) const;
    void MoveInner(Vec2 position);

    Ptr<Panel> m_inner;

private:
    void Drag(TouchPhase phase, const Touch& touch, Widget* sender);
    void EndDrag();
    void StepAutoScroll(float dt);
    Vec2 Mask(Vec2 delta) const;

    Direction m_direction = Direction::Vertical;
    bool m_scrollBar = true;
    ScrollCallback m_onScroll;

    int m_dragTouch = -1;
    bool m_dragging = false;
    Vec2 m_dragStart;
    Vec2 m_dragStartInner;

    bool m_auto = false;
    bool m_autoAttenuated = false;
    Vec2 m_autoFrom, m_autoTo;
    float m_autoSeconds = 0;
    float m_autoElapsed = 0;
};

} // namespace eng
