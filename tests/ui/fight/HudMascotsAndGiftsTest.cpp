/*
 * Opens real fights through the shared game fixture and checks what the two head windows put on
 * screen: a mascot per side, the jumping avatar and the lit gift buttons. The mascot and gift
 * checks both rest on one helper that looks for an animation directly under a widget. Each test
 * opens its fight before it asks for the window by name, then changes some state and reads the
 * nodes again, stepping the driver where an animation needs time.
 */
#include "modes/PkGameFixture.h"

#include "engine/anim/Armature.h"
#include "engine/widget/Widget.h"
#include "ui/fight/CUI_Fight_PkHead.h"

#include <algorithm>
#include <string>

namespace
{

// Looks at direct children only and returns the first armature, or null. A null node also gives
// null, so a caller can pass the result of GetNode unchecked.
eng::Armature* ArmatureIn(eng::Node* node)
{
    if (!node)
        return nullptr;
    for (const eng::Ptr<eng::Node>& child : node->GetChildren())
        if (auto* armature = dynamic_cast<eng::Armature*>(child.Get()))
            return armature;
    return nullptr;
}

TEST_F(PkGameTest, TheBattleHudShowsEachSidesMascotInItsAvatar)
{
    Open(0);
    CUIBase* head = Window("UI_Fight_PkHead");
    ASSERT_NE(head, nullptr);
    const struct
    {
        const char* panel;
        const char* armature;
    } mascots[] = {{"Panel_Xiaowanzi", "xiaowanzi_stand"}, {"Panel_Huazi", "tutu_stand"}};
    for (const auto& m : mascots)
    {
        SCOPED_TRACE(m.panel);
        eng::Armature* mascot = ArmatureIn(head->GetNode(m.panel));
        ASSERT_NE(mascot, nullptr);
        EXPECT_EQ(mascot->GetArmatureName(), m.armature);
        // Reading after three seconds shows that the animation goes on, not just that it was
        // started.
        driver.StepSeconds(3);
        EXPECT_TRUE(mascot->IsPlaying()) << "a mascot keeps moving";
    }
    auto* pk = dynamic_cast<CUI_Fight_PkHead*>(head);
    pk->PlayAction_Self(ePkAction_Lose);
    pk->PlayAction_Arim(ePkAction_Win);
    // The armature is looked up again after the actions, so the check holds even if an action
    // replaced the child.
    EXPECT_TRUE(ArmatureIn(head->GetNode("Panel_Xiaowanzi"))->IsPlaying());
    EXPECT_NE(ArmatureIn(head->GetNode("Panel_Xiaowanzi"))->GetMovementName(), "fail");
}

// Scores change many times within a turn; each change marks the side to move again, and its
// avatar must not climb a little more each time a jump is cut short.
TEST_F(PkGameTest, TheMovingSidesAvatarJumpsFromItsPlaceEveryTime)
{
    Open(0);
    auto* head = dynamic_cast<CUI_Fight_PkHead*>(Window("UI_Fight_PkHead"));
    ASSERT_NE(head, nullptr);
    eng::Widget* self = head->GetNode("Bt_self");
    ASSERT_NE(self, nullptr);
    driver.StepSeconds(1);
    // The resting place is taken after a second of settling; every later height is measured from
    // it.
    const eng::Vec2 home = self->GetPosition();
    float highest = home.y;
    for (int update = 0; update < 12; ++update)
    {
        head->UpdataUI();
        driver.Step(7); // mid-jump
        highest = std::max(highest, self->GetPosition().y);
    }
    EXPECT_LE(highest, home.y + 11) << "one jump's height at most";
    driver.StepSeconds(1);
    // With no update for a second the last jump has run out, so both coordinates must be back.
    EXPECT_FLOAT_EQ(self->GetPosition().y, home.y);
    EXPECT_FLOAT_EQ(self->GetPosition().x, home.x);
}

// The shipped gift table starts its reward levels 1, 2 and 3 at the combos 0, 5 and 10.
TEST_F(PkGameTest, FubenGiftButtonsLightWithTheirGlowWhereTheGiftTableReachesTheirLevel)
{
    ASSERT_TRUE(OpenFightWhenReady(2001));
    // Waits at most 600 frames and stops at the first one that shows the window.
    for (int frame = 0; frame < 60 * 10 && !Visible("UI_Fight_FubenHead"); ++frame)
        driver.Step(1);
    CUIBase* head = Window("UI_Fight_FubenHead");
    ASSERT_TRUE(head && head->IsVisable());
    // The combos rise and then fall, so a glow must also go away: 60 lights all three, the
    // following 9 leaves two.
    const struct
    {
        int combo;
        bool lit[3];
    } cases[] = {{0, {true, false, false}},  {4, {true, false, false}}, {5, {true, true, false}},
                 {10, {true, true, true}},   {60, {true, true, true}},  {9, {true, true, false}},
                 {0, {true, false, false}}};
    for (const auto& c : cases)
    {
        Player()->SetNumProp(PROP_FUBEN_COMBO, c.combo, true);
        for (int level = 1; level <= 3; ++level)
        {
            SCOPED_TRACE("combo " + std::to_string(c.combo) + ", gift " + std::to_string(level));
            eng::Widget* gift = head->GetNode("Bt_Gift" + std::to_string(level));
            ASSERT_NE(gift, nullptr);
            EXPECT_EQ(gift->IsBright(), c.lit[level - 1]);
            eng::Armature* glow = ArmatureIn(gift);
            EXPECT_EQ(glow != nullptr, c.lit[level - 1]);
            if (glow)
            {
                EXPECT_EQ(glow->GetArmatureName(), "TeXiao_fuben_liheguangxiao");
            }
        }
    }
}

} // namespace
