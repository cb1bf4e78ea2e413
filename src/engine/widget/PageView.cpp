/*
 * Keeps a list of pages in step with the children of the inner container and turns between them.
 * The operations on pages first drop list entries whose parent is no longer the inner container,
 * then lay the rest out side by side. Two indices drive page turns: the current page, set as soon
 * as a scroll starts, and the last reported one. When a scroll comes to rest and they differ, the
 * callback runs; code that moves the page at once sets both, so nothing is reported.
 */
#include "engine/widget/PageView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng
{

PageView::PageView()
{
    SetDirection(Direction::Horizontal);
}

void PageView::Prune()
{
    Node* inner = m_inner.Get();
    m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(),
                                 [inner](const Ptr<Widget>& page) { return page->GetParent() != inner; }),
                  m_pages.end());
    // Pages added or removed by code move the current page without a report.
    int count = static_cast<int>(m_pages.size());
    if (count == 0)
        m_current = m_reported = -1;
    else if (m_current < 0)
        m_current = m_reported = 0;
    else if (m_current >= count)
        m_current = m_reported = count - 1;
}

void PageView::AddPage(Widget* page)
{
    InsertPage(page, static_cast<int>(GetPages().size()));
}

void PageView::InsertPage(Widget* page, int index)
{
    assert(page && !page->GetParent() &&
           "PageView page: pass a widget without a parent (RemoveFromParent first)");
    // Repeats the assert's test because NDEBUG builds compile the assert out.
    if (!page || page->GetParent())
        return;
    // Stale entries go first, so that the index is clamped against and counted among live pages.
    Prune();
    index = Clamp(index, 0, static_cast<int>(m_pages.size()));
    // Until AddChild below has run, the new entry has no parent and Prune would drop it, so
    // nothing may prune between these two lines.
    m_pages.insert(m_pages.begin() + index, Ptr<Widget>(page));
    m_inner->AddChild(page, page->GetLocalZOrder());
    Prune();
    ArrangePages();
}

void PageView::RemovePage(Widget* page)
{
    Prune();
    auto it = std::find_if(m_pages.begin(), m_pages.end(),
                           [page](const Ptr<Widget>& p) { return p.Get() == page; });
    if (it != m_pages.end())
        RemovePageAtIndex(static_cast<int>(it - m_pages.begin()));
}

void PageView::RemovePageAtIndex(int index)
{
    Prune();
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return;
    // This reference holds the page while it leaves first the list and then the inner container.
    Ptr<Widget> page = m_pages[static_cast<size_t>(index)];
    m_pages.erase(m_pages.begin() + index);
    m_inner->RemoveChild(page, true);
    // Pulls the current index back into range: with three pages and the last one current (2),
    // removing a page leaves two and the index becomes 1.
    Prune();
    ArrangePages();
}

void PageView::RemoveAllPages()
{
    std::vector<Ptr<Widget>> pages;
    // The list is emptied before any child is removed, so code reached from RemoveChild already
    // sees no pages.
    pages.swap(m_pages);
    for (auto& page : pages)
        if (page->GetParent() == m_inner.Get())
            m_inner->RemoveChild(page, true);
    m_current = m_reported = -1;
    ArrangePages();
}

const std::vector<Ptr<Widget>>& PageView::GetPages()
{
    Prune();
    return m_pages;
}

Widget* PageView::GetPage(int index)
{
    const auto& pages = GetPages();
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return nullptr;
    return pages[static_cast<size_t>(index)];
}

void PageView::ArrangePages()
{
    Prune();
    Size view = GetViewSize();
    // Three pages in a view 400 wide make the container 1200 wide; without pages it stays one view
    // wide.
    SetInnerContainerSize(
        {view.width * static_cast<float>(std::max<size_t>(1, m_pages.size())), view.height});
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        Widget* page = m_pages[i];
        Size s = page->GetContentSize();
        Vec2 anchor = page->GetAnchorPoint();
        // A position places the anchor point, so the anchor's share of the scaled size is added to
        // bring the page's lower left corner to i × view width. Page 1, 400 wide with anchor 0.5
        // and scale 1, goes to x = 400 + 200 = 600.
        page->SetPosition(static_cast<float>(i) * view.width +
                              anchor.x * s.width * std::fabs(page->GetScaleX()),
                          anchor.y * s.height * std::fabs(page->GetScaleY()));
    }
    // A running scroll or drag owns the container's position; snapping to the page here would make
    // it jump.
    if (!IsAutoScrolling() && !IsDragging())
        MoveInner({PageX(std::max(0, m_current)), 0});
}

void PageView::SetCurrentPageIndex(int index)
{
    Prune();
    if (m_pages.empty())
        return;
    StopAutoScroll();
    // With both indices equal, OnAutoScrollEnded finds no turn to report.
    m_current = m_reported = Clamp(index, 0, static_cast<int>(m_pages.size()) - 1);
    MoveInner({PageX(m_current), 0});
}

void PageView::ScrollToPage(int index, float seconds)
{
    Prune();
    if (m_pages.empty())
        return;
    // m_reported keeps the old page on purpose: the difference is what makes OnAutoScrollEnded
    // report the turn.
    m_current = Clamp(index, 0, static_cast<int>(m_pages.size()) - 1);
    AutoScrollTo({PageX(m_current), 0}, seconds, true);
}

void PageView::OnDragEnded()
{
    Prune();
    float width = GetViewSize().width;
    if (m_pages.empty() || width <= 0)
        return;
    float x = GetInnerContainerPosition().x;
    int last = static_cast<int>(m_pages.size()) - 1;
    // Picks the nearest page: at width 400, x = -650 gives 1.625, so page 2.
    int target = Clamp(static_cast<int>(std::lround(-x / width)), 0, last);
    if (target == m_current)
    {
        // Still nearest to the page it started from, so the shorter turn distance decides. At
        // width 400 that is 60 points: from page 1 (x = -400), stopping at -470 has moved -70 and
        // turns to page 2, while -450 springs back.
        float moved = x - PageX(m_current);
        if (moved < -width * kTurnFraction)
            target = m_current + 1;
        else if (moved > width * kTurnFraction)
            target = m_current - 1;
    }
    ScrollToPage(Clamp(target, 0, last));
}

void PageView::OnAutoScrollEnded()
{
    // Equal indices mean the view sprang back to the page already reported.
    if (m_current < 0 || m_current == m_reported)
        return;
    // Recorded before the callback, so that a page change started inside it is compared with this
    // page.
    m_reported = m_current;
    if (m_onTurn)
    {
        // The callback may release the view or set another callback, so both the view and the
        // function being run are held by locals.
        Ptr<Node> keep(this);
        PageTurnCallback callback = m_onTurn;
        callback(this);
    }
}

void PageView::AddContent(Node* child, int localZ)
{
    auto* page = dynamic_cast<Widget*>(child);
    if (!page)
    {
        // A child that is not a widget goes into the inner container without becoming a page.
        ScrollView::AddContent(child, localZ);
        return;
    }
    // InsertPage reads the z order from the page itself, so it has to be set first.
    page->SetLocalZOrder(localZ);
    AddPage(page);
}

void PageView::CopyChildrenFrom(const Widget& other)
{
    // Skips ScrollView's version, which would clone the pages into the inner container as plain
    // children before they are cloned again below.
    Panel::CopyChildrenFrom(other);
    const auto* view = dynamic_cast<const PageView*>(&other);
    if (!view)
        return;
    // The source is const and can't be pruned, so entries that have left its container are passed
    // over here.
    for (const auto& page : view->m_pages)
        if (page->GetParent() == view->m_inner.Get())
            AddPage(page->Clone());
    if (view->m_current >= 0)
        SetCurrentPageIndex(view->m_current);
}

} // namespace eng
