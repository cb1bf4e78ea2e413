/*
 * Checks that each Ask gets exactly one answer through its callback: 1 for the yes button, and 0
 * when the purchase is cancelled, hidden or displaced by a later Ask.
 */
#include "ui/framework/GameSceneFixture.h"

#include "engine/widget/Text.h"
#include "ui/common/CUI_Com_PayConfirm.h"

#include <vector>

namespace
{

TEST_F(GameSceneTest, ThePurchaseWindowAnswersOnceWithThePlayersChoice)
{
    PassTitleBeforeStart();
    Start();
    struct Case
    {
        const char* button;
        int answer;
    };
    for (const Case& c : {Case{"Bt_PayYes", 1}, Case{"Bt_PayCancel", 0}})
    {
        SCOPED_TRACE(c.button);
        // Answers are collected in a vector, so a callback that ran twice would show as a second
        // element.
        std::vector<int> answers;
        ASSERT_TRUE(CUI_Com_PayConfirm::Ask("diamond_60", "6.00", [&](int r) { answers.push_back(r); }));
        auto* price = dynamic_cast<eng::Text*>(Window(CUI_Com_PayConfirm::kName)->GetNode("Lb_Price"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->GetString(), "6.00");
        driver.StepSeconds(0.5);
        ASSERT_TRUE(driver.ClickWidget(c.button));
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_FALSE(Window(CUI_Com_PayConfirm::kName)->IsVisable());
    }
}

TEST_F(GameSceneTest, ASecondPurchaseWhileOneWaitsDeclinesTheFirst)
{
    PassTitleBeforeStart();
    Start();
    std::vector<int> first, second;
    ASSERT_TRUE(CUI_Com_PayConfirm::Ask("a", "1.00", [&](int r) { first.push_back(r); }));
    ASSERT_TRUE(CUI_Com_PayConfirm::Ask("b", "2.00", [&](int r) { second.push_back(r); }));
    // The first purchase is answered with 0 inside the second Ask, before any button is clicked,
    // while the second one is still waiting.
    EXPECT_EQ(first, std::vector<int>{0});
    EXPECT_TRUE(second.empty());
    Window(CUI_Com_PayConfirm::kName)->Hide();
    EXPECT_EQ(second, std::vector<int>{0}) << "closed without a choice: not bought";
}

} // namespace
