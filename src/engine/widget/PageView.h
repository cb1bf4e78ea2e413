#pragma once

#include "engine/widget/ScrollView.h"

#include <vector>

namespace eng
{

// Horizontal pages, one view wide each, page i at x = i × view width in the inner container.
// A horizontal drag turns to the next or previous page once it passes kTurnFraction of the
// view width (or to the nearest page when dragged further), otherwise it springs back.
// The page-turn callback runs when a drag or ScrollToPage comes to rest on a page other than
// the one last reported; SetCurrentPageIndex moves at once and reports nothing.
class PageView : public ScrollView
{
public:
    using PageTurnCallback = std::function<void(PageView* sender)>;

    static constexpr float kTurnFraction = 0.15f;
    static constexpr float kTurnSeconds = 0.3f;

    static Ptr<PageView> Create() { return Ptr<PageView>(new PageView()); }
    const char* GetKind() const override { return "PageView"; }

    // `page` must not have a parent.
    void AddPage(Widget* page);
    void InsertPage(Widget* page, int index); // index is clamped to 0..count
    void RemovePage(Widget* page);
    void RemovePageAtIndex(int index);
    void RemoveAllPages();
    const std::vector<Ptr<Widget>>& GetPages();
    int GetPageCount() { return static_cast<int>(GetPages().size()); }
    Widget* GetPage(int index); // null out of range

    // -1 without pages. During a scroll it is already the page being scrolled to.
    int GetCurrentPageIndex() const { return m_current; }
    void SetCurrentPageIndex(int index); // clamped
    void ScrollToPage(int index, float seconds = kTurnSeconds);
    void SetPageTurnCallback(PageTurnCallback callback) { m_onTurn = std::move(callback); }

protected:
    PageView();
    void AddContent(Node* child, int localZ) override;
    void LayoutContent() override { ArrangePages(); }
    void OnDragEnded() override;
    void OnAutoScrollEnded() override;
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyChildrenFrom(const Widget& other) override;

private:
    void Prune();
    void ArrangePages();
    float PageX(int index) const { return -static_cast<float>(index) * GetViewSize().width; }

    std::vector<Ptr<Widget>> m_pages;
    int m_current = -1;
    int m_reported = -1;
    PageTurnCallback m_onTurn;
};

} // namespace eng
