/*
 * Checks how widgets receive touches, find each other by name, copy themselves and lay out their
 * children. The touch tests put widgets under `m_scene`, register them with `Watch`, send touches
 * and compare the text log from `Events()`, where b, m, e and c stand for began, moved, ended and
 * cancelled. Each read of the log is expected to hold just what happened since the read before it,
 * so the order of taps and reads matters. The lookup and layout tests work on trees that never
 * enter the scene.
 */
#include "WidgetFixture.h"

#include "engine/widget/Button.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Text.h"

namespace
{

using eng::Button;
using eng::Panel;
using eng::Ptr;
using eng::Rect;
using eng::TouchPhase;
using eng::Vec2;

TEST_F(WidgetTest, HitTestNeedsTouchVisibilityAndEveryClippingAncestor)
{
    // outer (0,0 200x200, clipping) > mid (150,150 200x200, not clipping) > button (40,40 100x100)
    // so the button covers world (190..290, 190..290) but outer clips it to (190..200).
    Panel* outer = Add(Panel::Create(), m_scene, Rect(0, 0, 200, 200), "outer");
    outer->SetClippingEnabled(true);
    Panel* mid = Add(Panel::Create(), outer, Rect(150, 150, 200, 200), "mid");
    Button* button = Add(Button::Create(), mid, Rect(40, 40, 100, 100), "button");

    struct Case
    {
        const char* what;
        Vec2 point;
        bool midVisible, touchEnabled, outerClips;
        bool hit;
    };
    // The button starts at 150 + 40 = 190 on both axes. The point 195 is inside it and inside
    // outer's 200, 250 is inside it but past 200, and 180 falls short of 190.
    const Case cases[] = {
        {"inside both", {195, 195}, true, true, true, true},
        {"outside the clipping ancestor", {250, 250}, true, true, true, false},
        {"no clipping", {250, 250}, true, true, false, true},
        {"outside the button", {180, 180}, true, true, false, false},
        {"hidden parent", {195, 195}, false, true, true, false},
        {"touch disabled", {195, 195}, true, false, true, false},
    };
    for (const Case& c : cases)
    {
        // The same three widgets serve all rows, so each pass sets all three switches; otherwise a
        // row would inherit the state of the one before.
        mid->SetVisible(c.midVisible);
        button->SetTouchEnabled(c.touchEnabled);
        outer->SetClippingEnabled(c.outerClips);
        // The direct question and the dispatched tap must agree: a point the button accepts gives
        // a full click, and a refused one leaves the log empty.
        EXPECT_EQ(button->AcceptsTouchAt(c.point), c.hit) << c.what;
        Watch(button);
        Tap(c.point);
        EXPECT_EQ(Events(), c.hit ? "button:b button:e button:click" : "") << c.what;
    }
}

TEST_F(WidgetTest, ClickIsATouchThatEndsInside)
{
    Button* button = Add(Button::Create(), m_scene, Rect(0, 0, 100, 100), "bt");
    Watch(button);
    Touch(TouchPhase::Began, {50, 50});
    EXPECT_TRUE(button->IsHighlighted());
    Touch(TouchPhase::Moved, {150, 50});
    EXPECT_FALSE(button->IsHighlighted()); // dragged off
    Touch(TouchPhase::Ended, {150, 50});
    EXPECT_EQ(Events(), "bt:b bt:m bt:e");

    // The touch leaves at x 150, past the right edge at 100, and returns to 60. Only the place
    // where it ends counts, so leaving on the way doesn't cost the click.
    Touch(TouchPhase::Began, {50, 50});
    Touch(TouchPhase::Moved, {150, 50});
    Touch(TouchPhase::Moved, {60, 60}); // back on it
    Touch(TouchPhase::Ended, {60, 60});
    EXPECT_EQ(Events(), "bt:b bt:m bt:m bt:e bt:click");

    Touch(TouchPhase::Began, {50, 50});
    // A cancelled touch ends with c in place of e and gives no click, although its last point was
    // inside the button. The highlight must go as well.
    eng::EventDispatcher::Get().CancelAllTouches();
    EXPECT_EQ(Events(), "bt:b bt:c");
    EXPECT_FALSE(button->IsHighlighted());
}

TEST_F(WidgetTest, TopmostHitWidgetSwallowsUnlessToldNotTo)
{
    Panel* mask = Add(Panel::Create(), m_scene, Rect(0, 0, 640, 1136), "mask");
    mask->SetTouchEnabled(true);
    Button* under = Add(Button::Create(), m_scene, Rect(0, 0, 100, 100), "under");
    // `under` is added after the mask, so it needs the lower order to lie beneath it. `over`
    // shares the mask's order and wins by being added later.
    under->SetLocalZOrder(-1);
    Button* over = Add(Button::Create(), m_scene, Rect(0, 0, 100, 100), "over");
    Watch(mask);
    Watch(under);
    Watch(over);

    Tap({50, 50});
    EXPECT_EQ(Events(), "over:b over:e over:click");
    // The touch now goes on from `over` to the mask, which still swallows it, so `under` hears
    // nothing. Both began events come before the first ended one.
    over->SetSwallowTouches(false);
    Tap({50, 50});
    EXPECT_EQ(Events(), "over:b mask:b over:e over:click mask:e mask:click");
    // A hidden mask blocks nothing.
    over->SetVisible(false);
    // With both upper widgets hidden, the same point reaches `under` for the first time.
    mask->SetVisible(false);
    Tap({50, 50});
    EXPECT_EQ(Events(), "under:b under:e under:click");
}

TEST_F(WidgetTest, WidgetRemovedInItsOwnClickIsSafe)
{
    Button* button = Add(Button::Create(), m_scene, Rect(0, 0, 100, 100), "bt");
    int clicks = 0;
    // The callback takes the widget out of the tree while its own touch is still being handled.
    // The second tap then finds nothing, so the counter stays at 1. The checks go through the
    // counter and the scene, not through `button`, which has left the tree by then.
    button->SetClickCallback(
        [&](eng::Widget* w)
        {
            ++clicks;
            w->RemoveFromParent();
        });
    Tap({50, 50});
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m_scene->GetChildrenCount(), 0);
}

TEST_F(WidgetTest, FindDescendsOnlyIntoWidgetsRootFirst)
{
    // The tree is root "dup" > a > (deep, dup), with a plain node beside `a` that holds
    // "underNode". The name "dup" occurs twice on purpose, to show which match wins.
    Ptr<Panel> root = Panel::Create();
    root->SetName("dup");
    Ptr<Panel> a = Panel::Create();
    a->SetName("a");
    Ptr<Button> deep = Button::Create();
    deep->SetName("deep");
    Ptr<Button> dup = Button::Create();
    dup->SetName("dup");
    Ptr<eng::Node> plain = eng::Node::Create();
    Ptr<Button> hidden = Button::Create();
    hidden->SetName("underNode");
    root->AddChild(a);
    a->AddChild(deep);
    a->AddChild(dup);
    root->AddChild(plain);
    plain->AddChild(hidden);

    // The search tests its starting widget before the children, so root itself is the answer;
    // started at `a`, the same name gives the button.
    EXPECT_EQ(eng::FindWidget(root, "dup"), root.Get());
    EXPECT_EQ(eng::FindWidget(a, "dup"), dup.Get());
    EXPECT_EQ(eng::FindWidget(root, "deep"), deep.Get());
    // The button exists, but its parent is a plain node and the search doesn't go through it.
    EXPECT_EQ(eng::FindWidget(root, "underNode"), nullptr);
    // The name is found here, but the widget is a Button and not a Text, so the typed lookup gives
    // null.
    EXPECT_EQ(eng::FindWidgetAs<eng::Text>(root, "deep"), nullptr);
    EXPECT_TRUE(eng::IsWidget(deep));
    EXPECT_FALSE(eng::IsWidget(plain));
}

TEST_F(WidgetTest, CloneIsDeepAndIndependentWithoutCallbacks)
{
    Ptr<Panel> panel = Panel::Create();
    panel->SetName("item");
    panel->SetContentSize({80, 40});
    panel->SetBackgroundColor({1, 2, 3});
    panel->SetOpacity(100);
    Ptr<Button> button = Button::Create();
    button->SetName("bt");
    button->SetTitleText("Go");
    button->SetPosition(5, 6);
    button->SetBright(false);
    panel->AddChild(button, 3);
    bool clicked = false;
    button->SetClickCallback([&](eng::Widget*) { clicked = true; });

    Ptr<eng::Widget> copy = panel->Clone();
    auto* copiedPanel = dynamic_cast<Panel*>(copy.Get());
    ASSERT_NE(copiedPanel, nullptr);
    EXPECT_EQ(copiedPanel->GetBackgroundColor(), eng::Color3({1, 2, 3}));
    EXPECT_EQ(copiedPanel->GetOpacity(), 100);
    auto* copiedButton = eng::FindWidgetAs<Button>(copy, "bt");
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_NE(copiedButton, button.Get());
    EXPECT_EQ(copiedButton->GetText(), "Go");
    EXPECT_EQ(copiedButton->GetPosition(), Vec2(5, 6));
    EXPECT_EQ(copiedButton->GetLocalZOrder(), 3);
    EXPECT_FALSE(copiedButton->IsBright());

    // Changing the original after the copy shows that the two buttons don't share their title.
    button->SetTitleText("Changed");
    EXPECT_EQ(copiedButton->GetText(), "Go");
    // Only the copy enters the scene. The flag could therefore turn true only if the copied button
    // had kept the original's callback.
    copy->SetPosition(0, 0);
    m_scene->AddChild(copy);
    Tap(copiedButton->ConvertToWorldSpace({1, 1}));
    EXPECT_FALSE(clicked);
}

TEST_F(WidgetTest, LayoutRulesFollowTheParentSize)
{
    Ptr<Panel> parent = Panel::Create();
    parent->SetContentSize({852, 1136}); // a wide visible area
    Ptr<Panel> full = Panel::Create();
    eng::LayoutRules fullRules;
    fullRules.widthPercent = 100;
    fullRules.heightPercent = 50;
    full->SetLayoutRules(fullRules);
    Ptr<Button> corner = Button::Create();
    corner->SetContentSize({100, 50});
    corner->SetAnchorPoint({0.5f, 0.5f});
    eng::LayoutRules cornerRules;
    cornerRules.right = 10;
    cornerRules.top = 20;
    corner->SetLayoutRules(cornerRules);
    Ptr<Panel> centred = Panel::Create();
    centred->SetContentSize({40, 40});
    eng::LayoutRules centreRules;
    centreRules.centerX = 0;
    centreRules.yPercent = 25;
    centred->SetLayoutRules(centreRules);
    Ptr<Panel> stretched = Panel::Create();
    eng::LayoutRules stretchRules;
    stretchRules.left = 10;
    stretchRules.right = 30;
    stretched->SetLayoutRules(stretchRules);
    parent->AddChild(full);
    parent->AddChild(corner);
    parent->AddChild(centred);
    parent->AddChild(stretched);

    // The expected values are worked out from the parent's 852 x 1136, for example a height of 50
    // percent: 1136 / 2 = 568.
    parent->DoLayout();
    EXPECT_EQ(full->GetContentSize(), eng::Size(852, 568));
    // The margins are measured to the button's edges, while its position is its centre anchor. So
    // x is 852 - 10 - 50 = 792 and y is 1136 - 20 - 25 = 1091.
    EXPECT_EQ(corner->GetPosition(), Vec2(852 - 10 - 50, 1136 - 20 - 25));
    // This panel keeps the default anchor, so half its width comes off the middle: 426 - 20 = 406.
    // Its y is 25 percent of 1136.
    EXPECT_EQ(centred->GetPosition(), Vec2(852 / 2 - 20, 284));
    // Margins on both sides fix the width as well as the position: 852 - 10 - 30 = 812.
    EXPECT_EQ(stretched->GetContentSize().width, 852 - 40);
    EXPECT_EQ(stretched->GetPositionX(), 10);
}

} // namespace
