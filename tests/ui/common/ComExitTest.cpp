/*
 * Shows the exit question and the touch block inside a started game scene and taps them as a
 * player would. Both tests pass the title stage, start the game and look their window up by name
 * before showing it. Results are read from the recorded host and audio calls, from the nodes
 * beside the window's root, or from a widget laid beneath it.
 */
#include "ui/framework/GameSceneFixture.h"

#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/CUI_Com_Exit.h"

namespace
{

// The backdrop is a sibling of the window's root, so the search goes through the parent. A null
// root, a root without a parent and a parent without a blur child all give null.
CSpriteBlur* BackdropOf(eng::Widget* root)
{
    eng::Node* parent = root ? root->GetParent() : nullptr;
    if (!parent)
        return nullptr;
    for (const auto& child : parent->GetChildren())
        if (auto* blur = dynamic_cast<CSpriteBlur*>(child.Get()))
            return blur;
    return nullptr;
}

TEST_F(GameSceneTest, TheExitWindowRisesOverABackdropAndOnlyYesLeavesTheGame)
{
    struct Case
    {
        const char* button;
        size_t exitCalls;
    };
    PassTitleBeforeStart();
    Start();
    CUIBase* exitWindow = Window(CUI_Com_Exit::kName);
    ASSERT_NE(exitWindow, nullptr);
    // Cancel runs first, so the second round also proves that the same window can be shown again
    // after hiding.
    for (const Case& c : {Case{"Bt_Cancel", 0}, Case{"Bt_Yes", 1}})
    {
        SCOPED_TRACE(c.button);
        host.ClearCalls();
        audio->ClearCalls();
        ASSERT_EQ(exitWindow->Show(nullptr, 0), 1);
        eng::Widget* root = exitWindow->GetRootNode();
        const eng::Size visible = eng::Director::Get().GetVisibleSize();
        const eng::Vec2 centre{visible.width / 2, visible.height / 2};
        EXPECT_FLOAT_EQ(root->GetPositionY(), centre.y - root->GetContentSize().height / 2)
            << "it starts half its height below its place";
        CSpriteBlur* backdrop = BackdropOf(root);
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->GetLocalZOrder(), root->GetLocalZOrder() - 1);
        EXPECT_EQ(audio->NamesOf(eng::AudioCall::Kind::Effect), std::vector<std::string>{"dialog.mp3"});
        auto* hint = dynamic_cast<eng::Text*>(exitWindow->GetNode("Lb_Hint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->GetString(), CUI_Com_Exit::kRestHint) << "no level is being played";

        // The extra 0.05 seconds carries the clock past the end of the entrance, so the exact
        // resting place can be compared.
        driver.StepSeconds(CUI_Com_Exit::kEntranceSeconds + 0.05);
        EXPECT_FLOAT_EQ(root->GetPositionX(), centre.x);
        EXPECT_FLOAT_EQ(root->GetPositionY(), centre.y);

        ASSERT_TRUE(driver.ClickWidget(c.button));
        EXPECT_FALSE(exitWindow->IsVisable());
        EXPECT_EQ(BackdropOf(root), nullptr) << "hiding removes the backdrop";
        EXPECT_EQ(host.GetCalls("exitGame").size(), c.exitCalls);
    }
}

TEST_F(GameSceneTest, TheBlockWindowSwallowsEveryTouch)
{
    PassTitleBeforeStart();
    Start();
    CUIBase* block = Window("UI_Common_Block");
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->Show(nullptr, 0), 1);
    eng::Widget* root = block->GetRootNode();
    const eng::Size visible = eng::Director::Get().GetVisibleSize();
    EXPECT_FLOAT_EQ(root->GetContentSize().width, visible.width);
    EXPECT_FLOAT_EQ(root->GetContentSize().height, visible.height);
    // Something below that would take touches at the very corners of the screen.
    int below = 0;
    auto catcher = eng::Widget::Create();
    catcher->SetContentSize(visible);
    catcher->SetTouchEnabled(true);
    catcher->SetTouchCallback(
        [&](eng::Widget*, eng::TouchPhase phase, const eng::Touch&)
        {
            // One tap brings several phases; counting Began alone makes each tap count once.
            if (phase == eng::TouchPhase::Began)
                ++below;
        });
    scene->AddChild(catcher.Get(), 5);
    for (eng::Vec2 point : {eng::Vec2{1, 1}, eng::Vec2{visible.width - 1, visible.height - 1}})
        driver.Tap(point);
    EXPECT_EQ(below, 0);
    block->Hide();
    // The same corner is tapped again as a control: the catcher does take touches there, so the
    // zero above was the block's doing.
    driver.Tap({1, 1});
    EXPECT_EQ(below, 1) << "a hidden block lets touches through";
}

} // namespace
