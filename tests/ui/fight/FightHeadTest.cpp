/*
 * Runs the fight's head display against a started fight and checks what it shows as properties,
 * conditions and events change. Property changes and fired events reach the head at once, while
 * flying icons, the rolling score and the mascot's moods need the driver to step time. The head
 * hangs below the fight unit's root, so a fight has to be started before the head is made. One
 * test without a fixture checks the score bar's arithmetic alone.
 */
#include "ui/fight/ScreenFixture.h"

#include "board/ElementTypes.h"
#include "core/EventDefine.h"
#include "core/IEventEngine.h"
#include "engine/anim/Armature.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Widget.h"
#include "rules/FightTypes.h"
#include "ui/fight/CUI_Fight_Head.h"

namespace
{

class FightHeadTest : public ScreenTest
{
protected:
    void Open(int fightId)
    {
        StartFight(fightId);
        head = Make<CUI_Fight_Head>(unit->GetRootNode(), 7);
        ASSERT_EQ(head->Show(nullptr, 0), 1);
    }
    eng::Widget* Node(const std::string& name) { return head->GetNode(name); }
    // A missing widget gives a marker text, so a comparison fails with a readable message and no
    // null pointer is followed.
    std::string Text(const std::string& name) { return Node(name) ? Node(name)->GetText() : "<missing>"; }
    // The handlers run before this returns, which is why tests can check right after it. The data
    // pointer may therefore point at a local variable.
    void Fire(unsigned short id, unsigned int srcId = 0, void* data = nullptr, int length = 0)
    {
        client->Events()->FireExecute(id, EVENT_SRC_FIGHT, srcId, static_cast<char*>(data), length);
    }
    const std::string& MascotMovement()
    {
        // Gives the returned reference something that outlives the call when no armature is found.
        static const std::string none;
        for (const auto& child : Node("Panel_Xiaowanzi")->GetChildren())
            if (auto* armature = dynamic_cast<eng::Armature*>(child.Get()))
                return armature->GetMovementName();
        return none;
    }

    CUI_Fight_Head* head = nullptr;
};

TEST_F(FightHeadTest, ShowsStepsLeftTargetsAndLevelAndFollowsTheSteps)
{
    // Both properties are set before the head opens, so the first text must come from their
    // values: 20 - 3 = 17.
    SetProp(PROP_STEPS_LIMIT, 20);
    SetProp(PROP_STEPS_USED, 3);
    Open(1);
    EXPECT_EQ(Text("BMF_Bushu"), "17");
    EXPECT_EQ(Text("BMF_TargetFenshu"), "300");
    EXPECT_EQ(Text("lb_Level"), "第1关");
    EXPECT_FALSE(Node("Img_Key")->IsVisible()) << "no key target";
    EXPECT_FALSE(Node("Panel_Condition")->IsVisible()) << "shown when the first icon lands";
    ASSERT_TRUE(Node("Img_Condition1")->IsVisible());
    EXPECT_EQ(static_cast<eng::ImageView*>(Node("Img_Condition1"))->GetTexture(), "UI_xiaochu_hong.png");
    EXPECT_EQ(static_cast<eng::ImageView*>(Node("Img_Condition2"))->GetTexture(),
              "UI_xiaochu_buding_hp1.png");
    EXPECT_EQ(Text("BMF_Condition1"), "x10");
    EXPECT_EQ(Text("BMF_Condition2"), "x5");
    EXPECT_FALSE(Node("Img_Condition3")->IsVisible());

    // A change of either property recomputes the steps left: 20 - 4 = 16, then 25 - 4 = 21.
    SetProp(PROP_STEPS_USED, 4);
    EXPECT_EQ(Text("BMF_Bushu"), "16");
    SetProp(PROP_STEPS_LIMIT, 25);
    EXPECT_EQ(Text("BMF_Bushu"), "21");
}

TEST_F(FightHeadTest, FiveConditionsHaveNoSlotsAndAKeyTargetNotReachedJumps)
{
    Open(2);
    // Fight 2 has more conditions than the four slots, and the head then hides all slots and
    // doesn't show the first four.
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(Node("Img_Condition" + std::to_string(i))->IsVisible()) << i;
    EXPECT_TRUE(Node("Img_Key")->IsVisible());
    EXPECT_EQ(Node("Img_Key")->GetRunningActionCount(), 1);
}

TEST_F(FightHeadTest, ScoreRollsUpAndDimsTheStarsItReaches)
{
    Open(1);
    EXPECT_EQ(Text("BMF_CurFenshu"), "0");
    EXPECT_TRUE(Node("Img_Star1")->IsBright());
    SetProp(PROP_FIGHT_SCORE, 650);
    // Bright means not reached yet: 650 passes the first two stars and stays below the third at
    // 900.
    EXPECT_FALSE(Node("Img_Star1")->IsBright());
    EXPECT_FALSE(Node("Img_Star2")->IsBright());
    EXPECT_TRUE(Node("Img_Star3")->IsBright());
    EXPECT_NE(Text("BMF_CurFenshu"), "650") << "the score rolls";
    // The bar follows the rolling number, so both are compared after the roll has ended.
    driver.Step(60);
    EXPECT_EQ(Text("BMF_CurFenshu"), "650");
    EXPECT_FLOAT_EQ(driver.GetPercent("LoadBar_Fenshu"), 650.0f / 900.0f * 100.0f);
}

TEST(FightHeadBar, PercentOfTheBar)
{
    // Without a fourth star above the third, the third is the full bar: 1500 of 3000 is 50. With
    // one, the third star sits at 80 percent and the rest spans the gap: 1500 / 3000 × 80 = 40,
    // and 80 + 500 / 1000 × 20 = 90 for 3500. Results stop at 100, and a third star of 0 gives 0.
    struct
    {
        int shown, star3, star4;
        float percent;
    } const cases[] = {
        {0, 3000, 0, 0},         {1500, 3000, 0, 50}, {1500, 3000, 4000, 40},  {3500, 3000, 4000, 90},
        {5000, 3000, 4000, 100}, {100, 0, 0, 0},      {3500, 3000, 3000, 100},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CUI_Fight_Head::BarPercent(c.shown, c.star3, c.star4), c.percent)
            << c.shown << " " << c.star3 << " " << c.star4;
}

TEST_F(FightHeadTest, ACountedPieceFliesToItsTargetAndACompleteTargetShowsItsTick)
{
    Open(1);
    sElement_Dead red;
    red.value = 1;
    red.elementClass = eElementClass_Eliminate;
    // The count is set before the event, as the head reads it from the condition and not from the
    // event's data. Of 10 wanted, 4 are done, so x6 is left.
    unit->Condition(0)->SetCurNum(4);
    Fire(EVENT_FIGHT_CONDITION_CHANGED, 0, &red, sizeof(red));
    EXPECT_EQ(Text("BMF_Condition1"), "x10") << "the count changes when the icon lands";
    driver.StepSeconds(1.5);
    EXPECT_TRUE(Played("getEliminate"));
    EXPECT_EQ(Text("BMF_Condition1"), "x6");
    EXPECT_EQ(Text("BMF_Condition2"), "x5");

    sElement_Dead cover;
    cover.elementClass = eElementClass_Grid;
    unit->Condition(0)->SetCurNum(12); // counting goes on past the target
    // No time is stepped after this event, so the tick must replace the number at once. With 12 of
    // 10 counted the target is complete, and no negative rest is shown.
    Fire(EVENT_FIGHT_CONDITION_CHANGED, 0, &cover, sizeof(cover));
    EXPECT_FALSE(Node("BMF_Condition1")->IsVisible());
    EXPECT_TRUE(Node("Img_Ok1")->IsVisible());
    EXPECT_FALSE(Node("Img_Ok2")->IsVisible());
}

TEST_F(FightHeadTest, StartTargetFlyShowsTheTargetsWhenTheyLand)
{
    Open(1);
    // One starting point for each of fight 1's two targets. The panel is hidden until the icons
    // arrive.
    head->StartTargetFly({{320, 500}, {400, 500}});
    driver.StepSeconds(1.5);
    EXPECT_TRUE(Node("Panel_Condition")->IsVisible());
}

TEST_F(FightHeadTest, PraiseAfterAChainByItsLength)
{
    Open(1);
    struct
    {
        int chain;
        const char* sound;
        const char* movement;
    } const cases[] = {
        {1, "Combo_Good", "good"},
        {2, "Combo_Cool", "cool"},
        {3, "Combo_Prefect", "perfect"},
        {4, "Combo_Incredible", "incredible"},
        {7, "Combo_Unbelievable", "unbelivable"},
    };
    eng::Armature* praise = nullptr;
    // Picks the armature among the panel's children; if there were several, the last would be
    // kept.
    for (const auto& child : Node("Panel_Good")->GetChildren())
        praise =
            dynamic_cast<eng::Armature*>(child.Get()) ? static_cast<eng::Armature*>(child.Get()) : praise;
    ASSERT_NE(praise, nullptr);
    for (const auto& c : cases)
    {
        audio->ClearCalls();
        unit->SetChainCount(c.chain);
        Fire(EVENT_FIGHT_PLUGIN_LAUNCH, ePlugin_Input);
        EXPECT_EQ(Effects(), std::vector<std::string>{c.sound}) << c.chain;
        EXPECT_EQ(praise->GetMovementName(), c.movement);
        // The praise consumes the chain, so the next launch of the input plugin doesn't repeat it.
        EXPECT_EQ(unit->GetChainCount(), 0);
    }
    audio->ClearCalls();
    unit->SetChainCount(0);
    Fire(EVENT_FIGHT_PLUGIN_LAUNCH, ePlugin_Input);
    // The chain of 3 would earn praise, so the silence after the fill plugin's launch comes from
    // the plugin's id.
    unit->SetChainCount(3);
    Fire(EVENT_FIGHT_PLUGIN_LAUNCH, ePlugin_Fill);
    EXPECT_TRUE(Effects().empty()) << "no chain, or another plugin: no praise";
}

TEST_F(FightHeadTest, MoodsNeverFallBackAndAHappyMoodEndsInIdling)
{
    Open(1);
    EXPECT_EQ(head->GetMascotMood(), eLevelAction_Idle);
    head->PlayAction(eLevelAction_Happy);
    EXPECT_EQ(MascotMovement(), "happy");
    // Long enough for the happy movement to finish, after which the head returns to idling by
    // itself.
    driver.StepSeconds(1.5);
    EXPECT_EQ(head->GetMascotMood(), eLevelAction_Idle);
    EXPECT_NE(MascotMovement().find("idle"), std::string::npos);

    head->PlayAction(eLevelAction_Fail);
    // The later, happier request is dropped because a failed mood is already showing.
    head->PlayAction(eLevelAction_Happy);
    EXPECT_EQ(head->GetMascotMood(), eLevelAction_Fail);
    EXPECT_EQ(MascotMovement(), "fail");
}

TEST_F(FightHeadTest, PauseButtonWorksOnlyWhileTheInputIsOpen)
{
    // A counting window registered under the pause window's name records how often the button
    // opens it.
    CCountingWindow* pause = MakeCounter("UI_Fight_TimeOut");
    Open(1);
    EXPECT_FALSE(Node("Bt_TimeOut")->IsTouchEnabled());
    Fire(EVENT_FIGHT_INPUT_OPEN);
    ASSERT_TRUE(driver.ClickWidget("Bt_TimeOut"));
    EXPECT_EQ(pause->shown, 1);
    Fire(EVENT_FIGHT_INPUT_CLOSE);
    EXPECT_FALSE(Node("Bt_TimeOut")->IsTouchEnabled());

    // The video button still works here, although the input has just been closed.
    ASSERT_TRUE(driver.ClickWidget("Bt_Video"));
    EXPECT_EQ(HostArgs("playAd"), std::vector<std::string>{"3 1"});
}

TEST_F(FightHeadTest, FreeingTheWidgetsStopsListening)
{
    Open(1);
    head->FreeWiget();
    SetProp(PROP_STEPS_USED, 9); // must not touch the freed widgets
    unit->SetChainCount(2);
    Fire(EVENT_FIGHT_PLUGIN_LAUNCH, ePlugin_Input);
    // A head that was still listening would have praised the chain and reset it to 0.
    EXPECT_EQ(unit->GetChainCount(), 2);
}

} // namespace
