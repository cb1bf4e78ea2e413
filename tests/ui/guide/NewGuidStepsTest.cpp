/*
 * Drives the new-player guide with simulated touches and checks what the player would see, what
 * gets recorded and which events go out. The fixture starts the game, registers the level mode and
 * subscribes a recording sink. The level tests then open a fight, wait for a step window by name,
 * drag or tap, and compare the windows, the cover over the board, the player's guide part and the
 * ids collected from the fight event. The click-step test opens no fight and aims a hand-made step
 * at a small window of its own. Cell parsing is tested without the fixture.
 */
#include "ui/framework/GameSceneFixture.h"

#include "common/RecordingEventSink.h"

#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "core/EventDefine.h"
#include "core/IEventEngine.h"
#include "engine/widget/Button.h"
#include "engine/widget/Panel.h"
#include "modes/CFightUnit_Level.h"
#include "player/INewGuidPart.h"
#include "player/PlayerTypes.h"
#include "rules/CInputPlugin.h"
#include "rules/COperation_GameSwap.h"
#include "ui/guide/CGedangLayer.h"
#include "ui/guide/CUI_NewGuid_Click.h"

#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int kPropStepsUsed = 7;

// A window holding one 100 x 60 button centred at (300, 500); it records the guide's callbacks.
class CTargetWindow : public CUIBase
{
public:
    CTargetWindow() : CUIBase("UI_GuideTarget", "") {}
    int LoadWiget(eng::Node* node, int zOrder) override
    {
        // Refuses a null parent and a second load, so the root is built at most once; 0 reports
        // that nothing was loaded.
        if (!node || m_pRootWidget)
            return 0;
        m_pRootWidget = eng::Panel::Create();
        m_pRootWidget->SetContentSize({640, 1136});
        eng::Ptr<eng::Button> button = eng::Button::Create();
        button->SetName("Bt_Target");
        button->SetContentSize({100, 60});
        button->SetAnchorPoint({0.5f, 0.5f});
        // With the centred anchor the button covers x 250 to 350 and y 470 to 530; the touch
        // points in the click-step test are chosen around these edges.
        button->SetPosition({300, 500});
        m_pRootWidget->AddChild(button.Get(), 0);
        node->AddChild(m_pRootWidget.Get(), zOrder);
        return 1;
    }
    bool OnNewGuidCallback(eng::Vec2 point) override
    {
        callbacks.push_back(point);
        return true;
    }
    std::vector<eng::Vec2> callbacks;
};

// The game over the shipped content with the real level mode behind fight class 1.
class NewGuidStepsTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        CFightLayout::RegisterFightUnitMaker(1, [] { return new CFightUnit_Level(); });
        PassTitleBeforeStart();
        Start();
        // Subscribed after Start(), so events sent while the game starts are not in the record.
        for (unsigned short id : {EVENT_FIGHT_GUIDE_DONE, EVENT_FIGHT_INPUT_CLOSE})
            client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&events), id, EVENT_SRC_FIGHT, 0,
                                       "test");
        for (unsigned short id : {EVENT_UI_GUIDE_CLICK_SHOW, EVENT_UI_GUIDE_CLICK_PASS})
            client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&events), id, EVENT_SRC_UI, 0, "test");
    }

    void TearDown() override
    {
        // The same id and source pairs as in SetUp, taken off before the base TearDown because
        // this still goes through client, and before the sink dies with the fixture.
        for (unsigned short id : {EVENT_FIGHT_GUIDE_DONE, EVENT_FIGHT_INPUT_CLOSE})
            client->Events()->UnSubscibe(static_cast<IEventExecuteSink*>(&events), id, EVENT_SRC_FIGHT, 0);
        for (unsigned short id : {EVENT_UI_GUIDE_CLICK_SHOW, EVENT_UI_GUIDE_CLICK_PASS})
            client->Events()->UnSubscibe(static_cast<IEventExecuteSink*>(&events), id, EVENT_SRC_UI, 0);
        GameSceneTest::TearDown();
    }

    // Returns void because the ASSERT macros need it. Hiding first makes Show() open the fight
    // anew even when one is already running, as the skip test does with level 1. The 4 is the byte
    // length of the int argument.
    void OpenFight(int fightId)
    {
        auto* fight = Layout<CFightLayout>(CFightLayout::kName);
        ASSERT_NE(fight, nullptr);
        fight->Hide();
        ASSERT_EQ(fight->Show(&fightId, 4), 1);
    }

    // Steps frames until the window shows; false when it has not after `frames`.
    bool WaitShown(const char* name, int frames = 900)
    {
        // Looks before it steps, so a window that is already up costs no frame. When the window is
        // expected to stay away, the call doubles as a wait, since all the frames are run.
        for (int i = 0; i < frames; ++i)
        {
            if (CUIBase* w = Window(name); w && w->IsVisable())
                return true;
            driver.Step();
        }
        return false;
    }

    // Goes from cell to board-layer position to world position, the space the driver's touches
    // use. The board must exist, so open a fight first.
    static eng::Vec2 CellPoint(sCoord cell)
    {
        CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr");
        return pieces->GetLayer()->ConvertToWorldSpace(CCoordTransform::getInstance()->CoordToScreen(cell));
    }

    static eng::Node* PieceNode(sCoord cell)
    {
        CElement* piece = CElementMgr::FindElementMgr("ElementMgr")->GetNode(cell);
        return piece ? piece->GetRootNode() : nullptr;
    }

    // A missing shelter manager or layer counts as not dark.
    static bool BoardDark()
    {
        CElementMgr* shelter = CElementMgr::FindElementMgr("ShelterLayer");
        return shelter && shelter->GetLayer() && shelter->GetLayer()->IsVisible();
    }

    // Looked up afresh on each call, so it stays right after the skip test replaces the main
    // player.
    INewGuidPart* Guide() { return dynamic_cast<INewGuidPart*>(Player()->GetPart(PLAYER_PART_NEWGUID)); }

    // Takes the first integer of each matching event in order of arrival, counting from SetUp or
    // the last events.Clear().
    std::vector<int> GuidesDone() const
    {
        std::vector<int> ids;
        for (const auto& call : events.Calls())
            if (call.eventId == EVENT_FIGHT_GUIDE_DONE && call.srcType == EVENT_SRC_FIGHT)
                ids.push_back(call.IntAt(0));
        return ids;
    }

    RecordingEventSink events;
};

TEST(NewGuidCellsTest, TokensWithoutExactlyTwoIntegersAreSkipped)
{
    // Tokens are split at '+'. In the fourth text "3=1=2" has three numbers, "x=1" a letter, and
    // "5=" and "=4" lack a side, so just "7=8" is left. In the last one "-1=0" shows that
    // negatives count, "2=3a" falls to its trailing letter and the final '+' adds no cell.
    const struct
    {
        const char* text;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {"3=1+4=1", {{3, 1}, {4, 1}}},         {"", {}}, {"+", {}}, {"3=1=2+x=1+5=+=4+7=8", {{7, 8}}},
        {"-1=0+2=3a+9=9+", {{-1, 0}, {9, 9}}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::pair<int, int>> got;
        for (sCoord cell : CUI_NewGuid_Base::ParseCells(c.text))
            got.emplace_back(cell.x, cell.y);
        EXPECT_EQ(got, c.cells) << c.text;
    }
}

TEST_F(NewGuidStepsTest, LevelOnesGuideRunsToItsEnd)
{
    OpenFight(1);
    ASSERT_TRUE(WaitShown("UI_NewGuid_Step1"));

    // The board is dark, the asked pieces sit above the cover and the finger starts on the first.
    EXPECT_TRUE(BoardDark());
    // A local z-order of 10 divides the two groups: lifted pieces lie above it, while an unasked
    // one such as (5,5) stays at or below it.
    for (sCoord cell : {sCoord{1, 1}, sCoord{3, 1}, sCoord{4, 1}})
        EXPECT_GT(PieceNode(cell)->GetLocalZOrder(), 10) << cell.x;
    EXPECT_LE(PieceNode({5, 5})->GetLocalZOrder(), 10);
    eng::Node* finger = Window("UI_NewGuid_Step1")->GetRootNode()->FindByName("NewGuid_ShouShi");
    ASSERT_NE(finger, nullptr);
    EXPECT_NEAR(finger->GetWorldPosition().x, CellPoint({3, 1}).x, 1.0f);

    // Drags off the asked move change nothing, not even the board behind the shield.
    const struct
    {
        sCoord from;
        // In turn: the right start with a wrong direction, a wrong start ending on the asked
        // piece, and an unrelated start ending on the right goal. Both ends of the drag have to
        // match.
        sCoord to;
    } wrong[] = {{{3, 1}, {3, 2}}, {{2, 1}, {3, 1}}, {{5, 5}, {4, 1}}};
    for (const auto& drag : wrong)
    {
        driver.Drag(CellPoint(drag.from), CellPoint(drag.to));
        // Gives a wrongly accepted swap time to play out before the checks.
        driver.Step(30);
        EXPECT_TRUE(Window("UI_NewGuid_Step1")->IsVisable()) << drag.from.x << "," << drag.from.y;
    }
    EXPECT_EQ(Player()->GetNumProp(kPropStepsUsed), 0);

    driver.Drag(CellPoint({3, 1}), CellPoint({4, 1}));
    driver.Step(2);
    EXPECT_FALSE(Window("UI_NewGuid_Step1")->IsVisable());
    ASSERT_TRUE(WaitShown("UI_NewGuid_Step2"));
    EXPECT_TRUE(BoardDark());
    EXPECT_EQ(GuidesDone(), (std::vector<int>{1}));
    // Shown and done are separate records: NewGuidShow reads 1 once the step has passed, while
    // GetNewGuidState is still 0 further down.
    EXPECT_EQ(Guide()->NewGuidShow(1), 1);

    driver.Tap({320, 200});
    driver.Step(2);
    EXPECT_FALSE(Window("UI_NewGuid_Step2")->IsVisable());
    EXPECT_EQ(GuidesDone(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Guide()->NewGuidShow(2), 1);
    EXPECT_EQ(Guide()->GetNewGuidState(1), 0); // done only once the level is won
    driver.Step(30);
    EXPECT_FALSE(BoardDark());

    // The guided move does not finish level 1: the rest is the player's own moves, and the steps
    // are recorded done only once the level is won.
    EXPECT_FALSE(WaitShown("UI_Fight_PassLevel", 600));
    EXPECT_EQ(Guide()->GetNewGuidState(1), 0);
}

TEST_F(NewGuidStepsTest, ASkippedSwapStepIsSavedAndNotShownAgain)
{
    OpenFight(1);
    ASSERT_TRUE(WaitShown("UI_NewGuid_Step1"));
    // Skipping the first step marks step 2 done as well, although it was never on screen, and
    // spends no move.
    ASSERT_TRUE(driver.ClickWidget("Bt_Skip"));
    driver.Step(2);
    EXPECT_FALSE(Window("UI_NewGuid_Step1")->IsVisable());
    EXPECT_EQ(Guide()->GetNewGuidState(1), 1);
    EXPECT_EQ(Guide()->GetNewGuidState(2), 1);
    EXPECT_EQ(Player()->GetNumProp(kPropStepsUsed), 0);
    ASSERT_TRUE(Player()->Save());

    // Replacing the player after Save() means the state read next comes from the saved data, not
    // from the old object in memory.
    entities->ReleaseMainPlayer();
    ASSERT_TRUE(entities->CreateMainPlayer());
    EXPECT_EQ(Guide()->GetNewGuidState(1), 1);
    OpenFight(1);
    EXPECT_FALSE(WaitShown("UI_NewGuid_Step1", 400));
    EXPECT_FALSE(Window("UI_NewGuid_Step2")->IsVisable());
}

TEST_F(NewGuidStepsTest, LevelFortysToolStepsPointAtTheButtonThenActOnTheirCell)
{
    OpenFight(40);
    ASSERT_TRUE(WaitShown("UI_NewGuid_Step3"));
    CUIBase* tools = Window("UI_Fight_Daojv");
    ASSERT_NE(tools, nullptr);
    eng::Widget* bomb = tools->GetNode("Bt_BaoZha");
    ASSERT_NE(bomb, nullptr);
    driver.Tap(bomb->GetWorldPosition());
    driver.Step();
    EXPECT_FALSE(Window("UI_NewGuid_Step3")->IsVisable());
    // Ten frames instead of the default 900: the second tool step has to follow the button press
    // almost at once.
    ASSERT_TRUE(WaitShown("UI_NewGuid_Step4", 10));
    EXPECT_TRUE(BoardDark());
    EXPECT_GT(PieceNode({4, 4})->GetLocalZOrder(), 10);

    // Any touch passes; the current operation gets it on the step's cell.
    driver.Tap({50, 50});
    driver.Step();
    EXPECT_FALSE(Window("UI_NewGuid_Step4")->IsVisable());
    EXPECT_EQ(GuidesDone(), (std::vector<int>{3, 4}));
    // The player had no bomb tool: the guided press gave one, and the guided use spent it.
    auto* unit = Layout<CFightLayout>(CFightLayout::kName)->GetFightUnit();
    auto* input = dynamic_cast<CInputPlugin*>(unit->GetPlugin(ePlugin_Input));
    ASSERT_NE(input, nullptr);
    // The cast gives null when the current operation is not the swap.
    EXPECT_EQ(dynamic_cast<COperation_GameSwap*>(input->GetCurOperation()), nullptr)
        << "the tool took the guided touch, not the move operation";
}

// Borrows the layout of step 3 but points at the button in CTargetWindow, so the hit area is known
// exactly. Where the touch ends decides: (300,469) misses the lower edge by one, while a touch
// from (100,100) to (340,520) passes.
TEST_F(NewGuidStepsTest, AClickStepPassesOnlyWhenTheTouchEndsInsideTheTarget)
{
    auto* target = new CTargetWindow();
    ASSERT_TRUE(target->Create());
    target->LoadWiget(scene.Get(), 20);
    target->Show(nullptr, 0);
    auto* step =
        new CUI_NewGuid_Click("UI_TestClick", "UI_NewGuid_Step3.json", "UI_GuideTarget", "Bt_Target");
    ASSERT_TRUE(step->Create());
    step->SetFather(scene.Get(), 253);

    const struct
    {
        const char* what;
        eng::Vec2 began;
        eng::Vec2 ended;
        bool passes;
    } cases[] = {
        {"outside, below the button", {300, 469}, {300, 469}, false},
        {"outside, right of it", {351, 500}, {351, 500}, false},
        {"began inside, ended outside", {300, 500}, {300, 420}, false},
        {"the lower half of the button", {300, 471}, {300, 471}, true},
        {"began outside, ended inside", {100, 100}, {340, 520}, true},
    };
    int passes = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that the counts below belong to this Show() alone. The target's
        // callbacks are not cleared, which is why their number is compared with the running total:
        // 0, 0, 0, 1, 2.
        events.Clear();
        int id = 3;
        ASSERT_EQ(step->Show(&id, 4), 1);
        ASSERT_NE(step->GetShield(), nullptr);
        EXPECT_EQ(events.CountOf(EVENT_FIGHT_INPUT_CLOSE, EVENT_SRC_FIGHT), 1);
        ASSERT_EQ(events.CountOf(EVENT_UI_GUIDE_CLICK_SHOW, EVENT_SRC_UI), 1);
        for (const auto& call : events.Calls())
            if (call.eventId == EVENT_UI_GUIDE_CLICK_SHOW && call.srcType == EVENT_SRC_UI)
            {
                // The whole payload is compared, so the name must come without a terminating zero.
                EXPECT_EQ(std::string(call.payload.begin(), call.payload.end()), "Bt_Target");
            }
        driver.TouchBegan(c.began);
        driver.Step();
        driver.TouchEnded(c.ended);
        driver.Step();
        EXPECT_EQ(step->IsVisable(), !c.passes);
        EXPECT_EQ(events.CountOf(EVENT_UI_GUIDE_CLICK_PASS, EVENT_SRC_UI), c.passes ? 1 : 0);
        if (c.passes)
        {
            ++passes;
            EXPECT_EQ(GuidesDone(), (std::vector<int>{3}));
            EXPECT_EQ(step->GetShield(), nullptr);
        }
        ASSERT_EQ(target->callbacks.size(), static_cast<size_t>(passes));
        // Also closes the step after a case that did not pass, so the next Show() starts from a
        // hidden window.
        step->Hide();
    }
    // The callback gets the point where the touch ended, 340, not the 100 where it began.
    EXPECT_FLOAT_EQ(target->callbacks.back().x, 340);
    step->Release();
    target->Release();
}

} // namespace
