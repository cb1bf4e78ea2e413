#pragma once

// The whole game without a window over the shipped content, with a PK battle opened in the
// fight layout as the stake windows open it, and a bot at the player's controls.
#include "common/SignedInToday.h"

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
#include "modes/CFightUnit_Pk.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "player/CEntitySystem.h"
#include "player/IPackPart.h"
#include "player/IPkPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/ILayoutBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class PkGameTest : public ::testing::Test
{
protected:
    // What the PK part said each time it changed during a battle.
    struct sTurn
    {
        int camp, rounds;
        bool extra;
    };

    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("sn-pk-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        sAppOptions options;
        options.writableDir = m_dir.string();
        options.seed = 7;
        eng::Clock::Get().Reset();
        PrepareGame(options, false);
        eng::ContentMode::SetInstant(true);
        SetHostBridge(&host);
        s_inputOpen = false;
        CEventEngine::SetExecuteTrace(
            [](unsigned short id, unsigned char src, unsigned int, const char*, int)
            {
                if (src == EVENT_SRC_FIGHT && id == EVENT_FIGHT_INPUT_OPEN)
                    s_inputOpen = true;
                if (src == EVENT_SRC_FIGHT && id == EVENT_FIGHT_INPUT_CLOSE)
                    s_inputOpen = false;
            });
        ASSERT_TRUE(CAppLaunch::Launch({640, 1136}, SN_CONTENT_DIR));
        driver.StepSeconds(3.5);
        ASSERT_NE(GetClientGlobal(), nullptr);
        // A first start opens level 1 with its guide; the guide's window outlives the level's
        // fight and would cover the PK board.
        for (const auto& [name, window] : CUIMgr::getInstance()->GetAll())
            if (name.rfind("UI_NewGuid", 0) == 0 && window->IsVisable())
                window->Hide();
    }
    void TearDown() override
    {
        CEventEngine::SetExecuteTrace(nullptr);
        ShutdownGame();
        SetHostBridge(nullptr);
        eng::ContentMode::SetInstant(false);
        std::filesystem::remove_all(m_dir);
    }

    static ISL_Player* Player() { return GetClientGlobal()->GetEntitySystem()->GetMainPlayer(); }
    static IPkPart* Pk() { return dynamic_cast<IPkPart*>(Player()->GetPart(PLAYER_PART_PK)); }
    static IContainer* Bag()
    {
        return dynamic_cast<IPackPart*>(Player()->GetPart(PLAYER_PART_PACK))->GetContainer(CONTAINER_BAG);
    }
    static int Prop(int id) { return Player()->GetNumProp(id); }
    static CUIBase* Window(const char* name) { return CUIMgr::getInstance()->GetWnd(name); }
    static bool Visible(const char* name)
    {
        CUIBase* w = Window(name);
        return w && w->IsVisable();
    }
    static bool LayoutVisible(const char* name)
    {
        ILayoutBase* layout = CLayoutMgr::getInstance()->GetLayout(name);
        return layout && layout->IsVisable();
    }
    static CFightLayout* Fight()
    {
        return dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
    }
    static CFightUnit_Pk* Unit()
    {
        CFightLayout* fight = Fight();
        return fight ? dynamic_cast<CFightUnit_Pk*>(fight->GetFightUnit()) : nullptr;
    }
    static bool Ended() { return Visible("UI_Fight_PkWin") || Visible("UI_Fight_PkLoss"); }

    // Leaves the fight for the main layout, as the result windows do.
    void ToMain()
    {
        SignedInToday(Player());
        Fight()->Hide();
        ScreenKit::ShowMainLayout(0);
        driver.StepSeconds(2);
    }
    static void SetBag(int goodsId, int count)
    {
        IContainer* bag = Bag();
        const int now = bag->GetGoodsNum(goodsId);
        if (now > count)
            bag->RemoveGoods(goodsId, now - count);
        else if (now < count)
            bag->AddGoods(goodsId, count - now);
    }
    // Waits for the player's move in a battle the fight layout is opening.
    void WaitForInput()
    {
        for (int frame = 0; frame < 60 * 30 && !s_inputOpen; ++frame)
            driver.Step(1);
        ASSERT_NE(Unit(), nullptr);
        ASSERT_TRUE(s_inputOpen) << "the start window hands the first move to the player";
    }

    // Opens the battle of `stake` without paying, and waits for the player's first move.
    void Open(int stake)
    {
        Player()->SetNumProp(PROP_PK_STAKE, stake, true);
        s_inputOpen = false;
        ASSERT_TRUE(OpenFightWhenReady(10000 + (stake >= 0 && stake < 4 ? stake : 0)));
        WaitForInput();
    }

    // Plays to an ending, the bot making the player's moves; the PK part's states on the way.
    std::vector<sTurn> PlayOut(long long seed)
    {
        CLevelBot bot(CLevelBot::eKind::Greedy, seed);
        std::vector<sTurn> turns{{Pk()->GetCurCamp(), Pk()->GetRoundCount(), Pk()->IsLastCombo()}};
        for (int frame = 0; frame < 60 * 900 && !Ended(); ++frame)
        {
            const sTurn now{Pk()->GetCurCamp(), Pk()->GetRoundCount(), Pk()->IsLastCombo()};
            const sTurn& last = turns.back();
            if (now.camp != last.camp || now.rounds != last.rounds || now.extra != last.extra)
                turns.push_back(now);
            if (s_inputOpen)
            {
                EXPECT_EQ(now.camp, 1) << "the input opens only for the player's side";
                sBotMove move = bot.Choose(CElementMgr::GetElementMgr("ElementMgr"));
                if (!move.valid)
                {
                    ADD_FAILURE() << "the board offers the player no swap";
                    break;
                }
                CCoordTransform* transform = CCoordTransform::getInstance();
                driver.Drag(transform->CoordToScreen(move.from), transform->CoordToScreen(move.to));
                ++playerMoves;
                continue;
            }
            driver.Step(1);
        }
        return turns;
    }

    static inline bool s_inputOpen = false;
    std::filesystem::path m_dir;
    CHeadlessHost host;
    eng::Driver driver;
    int playerMoves = 0;
};
