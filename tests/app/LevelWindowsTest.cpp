// A whole level played through the game's own windows, as a player would: the first start
// opens level 1, a bot plays it by dragging pieces, the pass-level window shows the result and
// its button leads back to the main layout.
#include "app/HeadlessRun.h"
#include "app/level/LevelBot.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "client/CAppLaunch.h"
#include "core/CEventEngine.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/backend/headless/Driver.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/widget/Text.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "player/CEntitySystem.h"
#include "player/IMapPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/CUI_Com_Exit.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/ILayoutBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{

// Written by the event trace installed in SetUp. That lambda captures nothing, so the flag it sets
// has to live outside the fixture; the play loops read it before each drag.
bool g_inputOpen = false;

// A window the manager does not have counts as not visible, so the loops can poll for a window
// before it exists. A true result also means that GetWnd gave a non-null pointer.
bool Visible(const char* window)
{
    CUIBase* w = CUIMgr::getInstance()->GetWnd(window);
    return w && w->IsVisable();
}

bool LayoutVisible(const char* name)
{
    ILayoutBase* layout = CLayoutMgr::getInstance()->GetLayout(name);
    return layout && layout->IsVisable();
}

// Starts each test from an empty writable directory, which makes the launch a first start, and
// drives the game by frames, drags and clicks through m_driver.
class LevelWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart; the removal that
        // follows drops what an aborted run with the same id left, since old progress would spoil
        // the first start.
        m_dir = std::filesystem::temp_directory_path() / ("sn-level-windows-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        sAppOptions options;
        options.writableDir = m_dir.string();
        options.seed = 7;
        eng::Clock::Get().Reset();
        PrepareGame(options, false);
        // This setting and the host bridge below outlive the fixture, so TearDown has to put both
        // back.
        eng::ContentMode::SetInstant(true);
        SetHostBridge(&m_host);
        // Source and id are tested together, so an event with the same number from another source
        // leaves the flag alone.
        CEventEngine::SetExecuteTrace([](unsigned short id, unsigned char src, unsigned int, const char*, int) {
            if (src == EVENT_SRC_FIGHT && id == EVENT_FIGHT_INPUT_OPEN)
                g_inputOpen = true;
            if (src == EVENT_SRC_FIGHT && id == EVENT_FIGHT_INPUT_CLOSE)
                g_inputOpen = false;
        });
    }
    void TearDown() override
    {
        // The trace goes first, so events executed during the shutdown no longer touch the flag.
        // The bridge is cleared only after the shutdown, but before m_host dies with the fixture.
        CEventEngine::SetExecuteTrace(nullptr);
        ShutdownGame();
        SetHostBridge(nullptr);
        eng::ContentMode::SetInstant(false);
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path m_dir;
    CHeadlessHost m_host;
    eng::Driver m_driver;
};

TEST_F(LevelWindowsTest, TheFirstStartPlaysLevelOneToThePassWindowAndBackToTheMainLayout)
{
    ASSERT_TRUE(CAppLaunch::Launch({640, 1136}, SN_CONTENT_DIR));
    m_driver.StepSeconds(3.5);
    ASSERT_NE(GetClientGlobal(), nullptr);
    EXPECT_TRUE(LayoutVisible("FightLayout")) << "a first start opens level 1 at once";

    CLevelBot bot(CLevelBot::eKind::Greedy, 7);
    int moves = 0;
    // Ends on a win, on a loss or after 36000 passes, so a stuck level fails at the assertion
    // below instead of hanging. A pass that drags counts like one that steps.
    for (int frame = 0; frame < 60 * 600 && !Visible("UI_Fight_PassLevel") && !Visible("UI_Fight_Fail"); ++frame)
    {
        // After 40 moves the bot stops, but the loop goes on stepping, so a level that is still
        // settling can reach its last window.
        if (g_inputOpen && moves < 40)
        {
            // The bot is asked again for each move because the previous one changed the board.
            sBotMove move = bot.Choose(CElementMgr::GetElementMgr("ElementMgr"));
            ASSERT_TRUE(move.valid);
            CCoordTransform* transform = CCoordTransform::getInstance();
            m_driver.Drag(transform->CoordToScreen(move.from), transform->CoordToScreen(move.to));
            ++moves;
            // The drag takes the place of this pass's single step; the windows and the input flag
            // are looked at again before anything else runs.
            continue;
        }
        m_driver.Step(1);
    }
    // The loop also ends when the fail window shows, so this is what tells a win from a loss or a
    // timeout.
    ASSERT_TRUE(Visible("UI_Fight_PassLevel")) << "level 1 is won by its combination within " << moves << " moves";

    IEntitySystem* entities = GetClientGlobal()->GetEntitySystem();
    auto* map = dynamic_cast<IMapPart*>(entities->GetMainPlayer()->GetPart(PLAYER_PART_MAP));
    ASSERT_NE(map, nullptr);
    m_driver.StepSeconds(5); // the score rolls up and the stars land
    EXPECT_GT(map->GetWayPointScore(1), 0) << "the pass-level window records the score";

    ASSERT_TRUE(m_driver.ClickWidget("Bt_BackMain"));
    m_driver.StepSeconds(3);
    EXPECT_TRUE(LayoutVisible("MainLayout"));
    EXPECT_FALSE(LayoutVisible("FightLayout"));
}

// Level 1 after its guided first swap: the guide's tip is tapped away and the player's own moves
// win it; no guide window is left over the pass-level window, whose buttons take the first touch.
TEST_F(LevelWindowsTest, TheGuidesNextTipGivesWayToThePassWindow)
{
    ASSERT_TRUE(CAppLaunch::Launch({640, 1136}, SN_CONTENT_DIR));
    m_driver.StepSeconds(3.5);
    // Waits for open input as well as the guide's window, because the drag below is meant for a
    // board that already takes moves.
    for (int frame = 0; frame < 60 * 10 && !(g_inputOpen && Visible("UI_NewGuid_Step1")); ++frame)
        m_driver.Step(1);
    ASSERT_TRUE(Visible("UI_NewGuid_Step1"));
    CCoordTransform* transform = CCoordTransform::getInstance();
    m_driver.Drag(transform->CoordToScreen({3, 1}), transform->CoordToScreen({4, 1})); // the guided cells
    CLevelBot bot(CLevelBot::eKind::Greedy, 7);
    int moves = 0;
    for (int frame = 0; frame < 60 * 600 && !Visible("UI_Fight_PassLevel") && !Visible("UI_Fight_Fail"); ++frame)
    {
        // The tip comes before the bot: while it shows, no piece is dragged, and the pass ends
        // with the ordinary step.
        if (Visible("UI_NewGuid_Step2"))
        {
            m_driver.StepSeconds(1); // the tip fades in first
            // The middle of the 640 by 1136 screen.
            m_driver.Tap({320, 568});
        }
        else if (g_inputOpen && moves < 40)
        {
            const sBotMove move = bot.Choose(CElementMgr::GetElementMgr("ElementMgr"));
            ASSERT_TRUE(move.valid);
            m_driver.Drag(transform->CoordToScreen(move.from), transform->CoordToScreen(move.to));
            ++moves;
            continue;
        }
        m_driver.Step(1);
    }
    ASSERT_TRUE(Visible("UI_Fight_PassLevel")) << "level 1 won within " << moves << " moves of the player's";
    // The guided drag above is not counted in moves, so zero here would mean that it had won the
    // level alone.
    EXPECT_GT(moves, 0) << "the guided swap alone does not win level 1";
    m_driver.StepSeconds(5);
    // rfind with position 0 matches only at the start of the name: "UI_NewGuid_Step2" gives 0,
    // "UI_Fight_PassLevel" gives npos. Guide windows may still exist here as long as they are
    // hidden.
    for (const auto& [name, window] : CUIMgr::getInstance()->GetAll())
        EXPECT_FALSE(name.rfind("UI_NewGuid", 0) == 0 && window->IsVisable())
            << name << " over the pass window";
    ASSERT_TRUE(m_driver.ClickWidget("Bt_BackMain"));
    m_driver.StepSeconds(3);
    EXPECT_TRUE(LayoutVisible("MainLayout")) << "the first touch reaches the pass window";
}

// The back key asks to leave the game wherever the player is; inside a level it says that the
// level's progress goes and where the pause is.
TEST_F(LevelWindowsTest, TheBackKeySaysWhatLeavingALevelCosts)
{
    constexpr int kBackKey = 6;
    ASSERT_TRUE(CAppLaunch::Launch({640, 1136}, SN_CONTENT_DIR));
    m_driver.StepSeconds(3.5);
    ASSERT_TRUE(LayoutVisible("FightLayout"));
    // Only the release is sent, without a press before it; that alone has to bring up the exit
    // window.
    m_driver.ReleaseKey(kBackKey);
    m_driver.StepSeconds(1);
    ASSERT_TRUE(Visible(CUI_Com_Exit::kName));
    CUIBase* exitWindow = CUIMgr::getInstance()->GetWnd(CUI_Com_Exit::kName);
    // The cast gives null when the node is missing or is not a text, which the next assertion
    // catches before the string is read.
    auto* hint = dynamic_cast<eng::Text*>(exitWindow->GetNode("Lb_Hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetString(), CUI_Com_Exit::kFightHint);
    ASSERT_TRUE(m_driver.ClickWidget("Bt_Cancel"));
    EXPECT_TRUE(LayoutVisible("FightLayout")) << "staying keeps the level";
}

} // namespace
