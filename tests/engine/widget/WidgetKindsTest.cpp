/*
 * Exercises the concrete widgets through touches and through calls from code, and checks that the
 * two are told apart where callbacks are concerned. Touch results can be read at once, while
 * scrolls and page turns need the headless loop to run for a while before they come to rest.
 * Scrolling widgets keep their content in an inner container, so many expected positions are that
 * container's offset plus the child's own place, with y pointing up. PageViewTest adds a view with
 * three pages and a watched button on the first.
 */
#include "WidgetFixture.h"

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/PageView.h"
#include "engine/widget/Panel.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextAtlas.h"

namespace
{

using eng::Ptr;
using eng::Rect;
using eng::TouchPhase;
using eng::Vec2;

class WidgetKindsTest : public WidgetTest
{
protected:
    eng::HeadlessLoop m_loop;
};

TEST_F(WidgetKindsTest, SliderFollowsTheFingerAndReportsOnlyTouchChanges)
{
    eng::Slider* slider = Add(eng::Slider::Create(), m_scene, Rect(100, 0, 200, 20), "s");
    std::vector<int> reported;
    slider->SetPercentCallback([&](eng::Slider*, int percent) { reported.push_back(percent); });
    slider->SetPercent(10);
    // (150 - 100) / 200 = 25 percent. The SetPercent(10) before it came from code and is missing
    // from the reports.
    Touch(TouchPhase::Began, {150, 10});
    Touch(TouchPhase::Moved, {150.4f, 10}); // still 25: no report
    Touch(TouchPhase::Moved, {900, 10});    // beyond the end: 100
    // Left of the slider counts as 0. The Ended at the same point changes nothing, so it adds no
    // report.
    Touch(TouchPhase::Moved, {0, 10});
    Touch(TouchPhase::Ended, {0, 10});
    EXPECT_EQ(reported, (std::vector<int>{25, 100, 0}));
    EXPECT_EQ(slider->GetPercent(), 0);
    slider->SetPercent(250);
    EXPECT_EQ(slider->GetPercent(), 100);
}

TEST_F(WidgetKindsTest, CheckBoxTogglesOnClickOnly)
{
    eng::CheckBox* box = Add(eng::CheckBox::Create(), m_scene, Rect(0, 0, 50, 50), "cb");
    std::vector<bool> states;
    box->SetSelectCallback([&](eng::CheckBox*, bool selected) { states.push_back(selected); });
    Tap({25, 25});
    Tap({25, 25});
    Touch(TouchPhase::Began, {25, 25});
    Touch(TouchPhase::Ended, {90, 25}); // released outside
    box->SetSelected(true);             // from code: nobody is told
    Tap({25, 25});
    // Two taps switch on and off, the release outside does nothing, and the last tap switches off
    // what the code had switched on.
    EXPECT_EQ(states, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(box->IsSelected());
}

TEST_F(WidgetKindsTest, BarsAndAtlasTextKeepTheirValuesInRange)
{
    Ptr<eng::LoadingBar> bar = eng::LoadingBar::Create();
    // Pairs of input and expected value: limited to 0 to 100, with fractions kept.
    const float cases[][2] = {{50, 50}, {-5, 0}, {140, 100}, {99.5f, 99.5f}};
    for (const auto& c : cases)
    {
        bar->SetPercent(c[0]);
        EXPECT_EQ(bar->GetPercent(), c[1]) << c[0];
    }
    Ptr<eng::TextAtlas> atlas = eng::TextAtlas::Create();
    atlas->SetProperties("123", "combo.png", 20, 30, '0');
    atlas->SetString("12345");
    // Five characters of width 20; the size follows the new string, not the "123" set first.
    EXPECT_EQ(atlas->GetContentSize(), eng::Size(100, 30));
    EXPECT_EQ(atlas->GetText(), "12345");
}

class PageViewTest : public WidgetKindsTest
{
protected:
    void SetUp() override
    {
        WidgetKindsTest::SetUp();
        m_pages = Add(eng::PageView::Create(), m_scene, Rect(0, 100, 640, 400), "Pv_map");
        for (int i = 0; i < 3; ++i)
        {
            Ptr<eng::Panel> page = eng::Panel::Create();
            page->SetName("page" + std::to_string(i));
            page->SetContentSize({640, 400});
            m_pages->AddPage(page);
        }
        // Added after the pages because it needs page 0 as parent. Its box is relative to that
        // page, which puts it at (100, 200) in the world.
        m_button = Add(eng::Button::Create(), m_pages->GetPage(0), Rect(100, 100, 200, 100), "point");
        Watch(m_button);
        m_pages->SetPageTurnCallback([this](eng::PageView* view)
                                     { m_turns.push_back(view->GetCurrentPageIndex()); });
    }

    eng::PageView* m_pages = nullptr;
    eng::Button* m_button = nullptr;
    std::vector<int> m_turns;
};

TEST_F(PageViewTest, PagesSitOneViewApartAndSettingThePageTellsNobody)
{
    EXPECT_EQ(m_pages->GetCurrentPageIndex(), 0);
    // Two page widths of 640 to the right, at the view's own height.
    EXPECT_EQ(m_pages->GetPage(2)->GetWorldPosition(), Vec2(1280, 100));
    m_pages->SetCurrentPageIndex(2);
    EXPECT_EQ(m_pages->GetPage(2)->GetWorldPosition(), Vec2(0, 100));
    // An index past the last page leaves page 2 current.
    m_pages->SetCurrentPageIndex(9);
    EXPECT_EQ(m_pages->GetCurrentPageIndex(), 2);
    EXPECT_TRUE(m_turns.empty());
    EXPECT_EQ(eng::FindWidget(m_pages, "point"), m_button); // through the inner container
}

TEST_F(PageViewTest, DragTurnsThePageAndTakesItFromTheButtonUnderneath)
{
    Drag({200, 250}, {0, 250}); // starts on the button
    // The button gets a cancel in place of moves and a release, so the drag cannot end in a click.
    EXPECT_EQ(Events(), "point:b point:c");
    EXPECT_EQ(m_pages->GetCurrentPageIndex(), 1);
    EXPECT_TRUE(m_turns.empty()); // reported once the scroll comes to rest
    // The page index changes when the finger lifts, but the callback waits for the animation; the
    // extra 0.05 leaves room for the last frame.
    m_loop.RunSeconds(eng::PageView::kTurnSeconds + 0.05);
    EXPECT_EQ(m_turns, (std::vector<int>{1}));
    EXPECT_EQ(m_pages->GetPage(1)->GetWorldPosition(), Vec2(0, 100));

    // A short drag springs back without a report; dragging right of the first page stays put.
    Drag({300, 300}, {250, 300});
    m_loop.RunSeconds(0.5);
    EXPECT_EQ(m_pages->GetCurrentPageIndex(), 1);
    // Unlike SetCurrentPageIndex, an animated scroll does report its page, which is the 0 in the
    // list below.
    m_pages->ScrollToPage(0);
    m_loop.RunSeconds(0.5);
    Drag({100, 300}, {600, 300});
    m_loop.RunSeconds(0.5);
    EXPECT_EQ(m_turns, (std::vector<int>{1, 0}));
    EXPECT_EQ(m_pages->GetInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(PageViewTest, TapOnAPageStillClicksItsButton)
{
    Tap({200, 250});
    EXPECT_EQ(Events(), "point:b point:e point:click");
    // The page shift moves the button from x 100 to -540, so the same tap now meets page 1.
    m_pages->SetCurrentPageIndex(1); // the button is now off to the left, clipped away
    Tap({200, 250});
    EXPECT_EQ(Events(), "");
}

TEST_F(WidgetKindsTest, ListViewArrangesClonesOfItsModel)
{
    eng::ListView* list = Add(eng::ListView::Create(), m_scene, Rect(0, 0, 200, 100), "ListView");
    Ptr<eng::Panel> model = eng::Panel::Create();
    model->SetName("Panel_Item");
    model->SetContentSize({100, 30});
    Ptr<eng::Text> label = eng::Text::Create();
    label->SetName("BMF_Num");
    label->SetString("x1");
    model->AddChild(label);
    list->SetItemModel(model);
    list->SetItemsMargin(5);

    EXPECT_EQ(eng::ListView::Create()->PushBackDefaultItem(), nullptr); // no model
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(list->PushBackDefaultItem(), nullptr);
    // Reads the items' heights in list order, for comparing the whole arrangement at once.
    auto ys = [&]
    {
        std::vector<float> out;
        for (const auto& item : list->GetItems())
            out.push_back(item->GetPositionY());
        return out;
    };
    // Three items and two gaps fill the view exactly: 3 × 30 + 2 × 5 = 100, and a step of 35
    // separates them.
    EXPECT_EQ(ys(), (std::vector<float>{70, 35, 0})); // first item at the top
    EXPECT_NE(list->GetItem(0), list->GetItem(1));
    EXPECT_EQ(list->GetItem(3), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);

    // Items are independent copies of the model.
    eng::FindWidgetAs<eng::Text>(list->GetItem(1), "BMF_Num")->SetString("x9");
    // Changes the model's label after cloning, which must not reach the items already made.
    label->SetString("changed");
    EXPECT_EQ(list->GetItem(0)->GetChildByName("BMF_Num")->GetText(), "x1");
    EXPECT_EQ(list->GetItem(1)->GetChildByName("BMF_Num")->GetText(), "x9");

    eng::Widget* last = list->GetItem(2);
    list->RemoveItem(1);
    // An index out of range is ignored, so the count drops by one in all.
    list->RemoveItem(7);
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetIndex(last), 1);
    // The rest closes up and stays at the top, leaving the free space below.
    EXPECT_EQ(ys(), (std::vector<float>{70, 35}));
    list->InsertDefaultItem(0);
    EXPECT_EQ(list->GetIndex(last), 2);
    // Three items again need exactly the view's 100, so there is nothing to scroll yet.
    EXPECT_EQ(list->GetInnerContainerSize().height, 100);
    list->PushBackDefaultItem(); // 4 × 30 + 3 × 5 = 135: now it scrolls
    EXPECT_EQ(list->GetInnerContainerSize().height, 135);
    EXPECT_EQ(list->GetItem(0)->GetWorldPosition().y, 105 - 35); // the top item shows at the view's top

    list->SetDirection(eng::ScrollView::Direction::Horizontal);
    list->RefreshView();
    // Across, the step is the item width 100 plus the margin of 5.
    EXPECT_EQ(list->GetItem(2)->GetPositionX(), 2 * 105);
    list->RemoveAllItems();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(m_scene->GetChildByName("ListView")->GetChildren().size(), 1u); // only the inner container
}

TEST_F(WidgetKindsTest, ScrollViewScrollsByPercentAndByDrag)
{
    eng::ScrollView* view = Add(eng::ScrollView::Create(), m_scene, Rect(0, 0, 100, 100), "ScrollView");
    view->SetInnerContainerSize({100, 300});
    // The top shows when the container hangs down by the difference: 100 - 300 = -200.
    EXPECT_EQ(view->GetInnerContainerPosition(), Vec2(0, -200)); // starts at the top
    eng::Button* button = Add(eng::Button::Create(), view, Rect(0, 250, 100, 50), "bt");
    EXPECT_EQ(button->GetParent(), view->GetInnerContainer());
    Watch(button);

    view->ScrollToPercentVertical(50, 1.0f, true);
    m_loop.RunSeconds(0.5);
    float halfway = view->GetInnerContainerPosition().y;
    // Fifty percent of the 200 to scroll ends at -100, so a steady scroll would be at -150 by now.
    EXPECT_GT(halfway, -150); // attenuated: more than half the way after half the time
    EXPECT_LT(halfway, -100);
    // Together 1.1 seconds, past the scroll's duration of one second.
    m_loop.RunSeconds(0.6);
    EXPECT_FALSE(view->IsAutoScrolling());
    EXPECT_FLOAT_EQ(view->GetScrolledPercentVertical(), 50);
    // Back at -200 the button lies at y 50 and up, under the start of the drag; at -100 it would
    // be above the view.
    view->JumpToTop();

    // A drag from the button moves the content and cancels the button's press.
    Drag({50, 60}, {50, 560});
    EXPECT_EQ(Events(), "bt:b bt:c");
    EXPECT_EQ(view->GetInnerContainerPosition(), Vec2(0, 0)); // clamped at the bottom
    view->SetInnerContainerSize({100, 50});                   // never smaller than the view
    EXPECT_EQ(view->GetInnerContainerSize(), eng::Size(100, 100));
}

TEST_F(WidgetKindsTest, CloneOfAListCopiesItemsAndModel)
{
    Ptr<eng::ListView> list = eng::ListView::Create();
    list->SetContentSize({200, 100});
    Ptr<eng::Button> model = eng::Button::Create();
    model->SetContentSize({200, 40});
    model->SetName("row");
    list->SetItemModel(model);
    list->PushBackDefaultItem();
    list->PushBackDefaultItem();

    Ptr<eng::Widget> copy = list->Clone();
    // Clone returns a plain Widget, so the cast checks that the copy is still a list.
    auto* copied = dynamic_cast<eng::ListView*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetItemCount(), 2);
    EXPECT_NE(copied->GetItem(0), list->GetItem(0));
    // The copy owns a model of its own and can add items without touching the original.
    EXPECT_NE(copied->GetItemModel(), model.Get());
    copied->PushBackDefaultItem();
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(copied->GetItem(0)->GetPositionY(), 80); // 3 × 40 = 120 high: the top item at 80
}

} // namespace
