/*
 * Drives the developer panel by its key and buttons, in builds that define SN_DEVELOPER_PANEL. The
 * fixture starts the game scene and leaves the panel open, so tests can click at once. Results are
 * read where they land: labels, the fight layout, the unit log, the player's bag, the save file,
 * or a log that the lifecycle callbacks fill.
 */
#ifdef SN_DEVELOPER_PANEL

#include "ui/framework/GameSceneFixture.h"

#include "engine/input/InputTypes.h"
#include "player/IPackPart.h"
#include "ui/common/CUI_GM.h"
#include "ui/framework/CMainLayout.h"

#include <filesystem>

namespace
{

// Lives at namespace scope so that callbacks without captures can write to it. It outlasts a
// single test, hence the clearing in SetUp.
std::vector<std::string> g_lifecycle;

class GMTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        g_lifecycle.clear();
        RegisterLevelUnits();
        PassTitleBeforeStart();
        Start();
        driver.StepSeconds(3); // the main screen's entrance (marker, touch block) plays out
        panel = dynamic_cast<CUI_GM*>(Window(CUI_GM::kName));
        ASSERT_NE(panel, nullptr);
        // The panel starts hidden, so a single release of the toggle key opens it; a second one
        // would close it again.
        driver.ReleaseKey(CUI_GM::kToggleKey);
        ASSERT_TRUE(panel->IsVisable());
    }
    void TearDown() override
    {
        // The callbacks are set through a static function and would carry over into the next test,
        // while the save test expects none at its start.
        CUI_GM::SetLifecycleCalls(nullptr, nullptr);
        GameSceneTest::TearDown();
    }
    int Bag(int goodsId)
    {
        auto* pack = dynamic_cast<IPackPart*>(Player()->GetPart(PLAYER_PART_PACK));
        return pack->GetContainer(CONTAINER_BAG)->GetGoodsNum(goodsId);
    }
    void Click(const char* name) { ASSERT_TRUE(driver.ClickWidget(name)) << name; }

    CUI_GM* panel = nullptr;
};

TEST_F(GMTest, F1OpensAndClosesThePanelAndOtherKeysDoNot)
{
    driver.ReleaseKey(eng::kKeyF1 + 1);
    EXPECT_TRUE(panel->IsVisable());
    driver.ReleaseKey(CUI_GM::kToggleKey);
    EXPECT_FALSE(panel->IsVisable());
    driver.ReleaseKey(CUI_GM::kToggleKey);
    EXPECT_TRUE(panel->IsVisable());
    Click("Bt_Close");
    EXPECT_FALSE(panel->IsVisable());
}

TEST_F(GMTest, TheLevelButtonsStepTheIdWithinItsRange)
{
    struct Case
    {
        std::vector<const char*> clicks;
        int id;
    };
    const Case cases[] = {
        {{"Bt_LevelPlus"}, 2},
        {{"Bt_LevelPlus10", "Bt_LevelPlus10", "Bt_LevelMinus"}, 20},
        {{"Bt_LevelMinus10"}, 1},
        {{"Bt_LevelMinus"}, 1},
    };
    for (const Case& c : cases)
    {
        // Every case starts from 1: two steps of ten and one back give 1 + 10 + 10 - 1 = 20, while
        // ten down from 1 would be -9 and is held at 1.
        panel->SetLevelId(1);
        for (const char* name : c.clicks)
            Click(name);
        EXPECT_EQ(panel->GetLevelId(), c.id);
        EXPECT_EQ(driver.GetText("Lb_LevelId"), std::to_string(c.id));
    }
    // The upper limit is kept by SetLevelId itself, so it also holds for ids that do not come from
    // the step buttons.
    panel->SetLevelId(CUI_GM::kMaxLevelId + 5);
    EXPECT_EQ(panel->GetLevelId(), CUI_GM::kMaxLevelId);
}

TEST_F(GMTest, OpenLevelShowsThatFightAndRefusesUnknownOnes)
{
    panel->SetLevelId(7777);
    Click("Bt_OpenLevel");
    EXPECT_TRUE(panel->IsVisable()) << "an unknown fight keeps the panel open";
    EXPECT_FALSE(driver.GetText("Lb_Status").empty());
    EXPECT_TRUE(Layout(CMainLayout::kName)->IsVisable());

    for (int id : {3, 4})
    {
        panel->SetLevelId(id);
        // Opening a level hides the panel, so the second pass has to bring it back before its
        // click.
        if (!panel->IsVisable())
            driver.ReleaseKey(CUI_GM::kToggleKey);
        Click("Bt_OpenLevel");
        driver.Step(5);
        auto* fight = Layout<CFightLayout>(CFightLayout::kName);
        EXPECT_FALSE(panel->IsVisable());
        EXPECT_TRUE(fight->IsVisable());
        EXPECT_EQ(fight->GetFightId(), id) << "a fight on screen is left for the new one";
    }
    // The first fight is released before the second is created, and the refused id 7777 leaves no
    // entry. There is no second "release" because fight 4 is still running.
    EXPECT_EQ(unitLog, (std::vector<std::string>{"create", "preload", "init", "launch", "release", "create",
                                                 "preload", "init", "launch"}));
}

TEST_F(GMTest, GoodsButtonsFillTheBag)
{
    struct Case
    {
        const char* button;
        int goodsId;
        int amount;
    };
    const Case cases[] = {
        {"Bt_AddGold", CUI_GM::kGoldGoods, CUI_GM::kGoldStep},
        {"Bt_AddDiamond", CUI_GM::kDiamondGoods, CUI_GM::kDiamondStep},
        {"Bt_AddPower", CUI_GM::kPowerGoods, CUI_GM::kPowerStep},
    };
    for (const Case& c : cases)
    {
        const int before = Bag(c.goodsId);
        Click(c.button);
        EXPECT_EQ(Bag(c.goodsId), before + c.amount) << c.button;
    }
}

TEST_F(GMTest, SaveWritesThePlayerAndTheCycleRunsTheHostLifecycle)
{
    // An older save is removed first, so that finding the file proves this click wrote it.
    std::filesystem::remove(SavePath("PlayerData.db"));
    Click("Bt_Save");
    EXPECT_TRUE(std::filesystem::exists(SavePath("PlayerData.db")));

    Click("Bt_Background");
    EXPECT_TRUE(g_lifecycle.empty()) << "nothing to run before the launch installs the handlers";
    CUI_GM::SetLifecycleCalls([] { g_lifecycle.push_back("background"); },
                              [] { g_lifecycle.push_back("foreground"); });
    Click("Bt_Background");
    EXPECT_EQ(g_lifecycle, (std::vector<std::string>{"background", "foreground"}));
}

} // namespace

#endif
