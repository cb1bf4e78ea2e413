// The game's window table against what the game registers: every row has a maker in its
// layout's table, the window is of the row's class, its layout file loads, and it opens on the
// screen that holds it and hides again.
#include "app/HeadlessRun.h"
#include "common/WholeGameLaunch.h"
#include "app/WindowOpener.h"
#include "client/CAppLaunch.h"
#include "core/IClientGlobal.h"
#include "engine/backend/headless/Driver.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/Widget.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "ui/framework/CLayoutWindows.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// Names the window table a row is looked up in; LayoutTable does the mapping.
enum class eLayout
{
    Main,
    Fight,
    Common,
};

// The negative values stand in the z column in place of an order. CheckRow takes z >= 0 to mean
// that the layout itself loads the window, so 0 is a real order and no real order may be negative.
constexpr int kPage = -1;      // a page, loaded by the window that holds it
constexpr int kByUnit = -2;    // loaded by the fight unit into its layers
constexpr int kLevelFight = 2; // a level without a guide
// These are fight ids, like kLevelFight, not fight classes. They pick the rows of a walk and tell
// the opener which fight to enter.
constexpr int kPkFight = 10000;
constexpr int kFubenFight = 2001;

// One expected window. The fields are compared with the game's table entry, with the registered
// window and with the opened one.
struct sRow
{
    // Compared with the demangled type name, so it must be spelled exactly like the class.
    const char* className;
    // The name the window is registered and looked up by; the class and the file may be named
    // differently.
    const char* name;
    // Not always the window's name plus ".json": UI_Main_Fuben loads UI_Fight_FubenStart.json, and
    // the two tool bars, for levels and for PK, share UI_Fight_Daojv.json.
    const char* layoutFile;
    eLayout layout;
    // The z order on the screen, or kPage or kByUnit when the layout does not load the window
    // itself.
    int z;
    int fight; // the fight whose unit loads it; 0 for the main screen
};

// Written out by hand and not taken from the game's tables, so a change there has to be repeated
// here to pass. The walks go through these rows only: a window added to the game is not checked
// until it has a row.
const sRow kTable[] = {
    {"CUI_Main", "UI_Main", "UI_Main.json", eLayout::Main, 0, 0},
    {"CUI_Main_Tital", "UI_Main_Tital", "UI_Main_Tital.json", eLayout::Main, 20, 0},
    {"CUI_Lottery", "UI_Lottery", "UI_Lottery.json", eLayout::Main, 5, 0},
    {"CUI_PK_Start", "UI_PK_Start", "UI_PK_Start.json", eLayout::Main, 5, 0},
    {"CUI_Main_StartGame", "UI_Main_StartGame", "UI_Main_StartGame.json", eLayout::Main, 10, 0},
    {"CUI_Main_Pack", "UI_Main_Pack", "UI_Main_Pack.json", eLayout::Main, 10, 0},
    {"CUI_Main_WarScore", "UI_Main_WarScore", "UI_Main_WarScore.json", eLayout::Main, 10, 0},
    {"CUI_PK_Challenge", "UI_PK_Challenge", "UI_PK_Challenge.json", eLayout::Main, 10, 0},
    {"CUI_Main_Fuben", "UI_Main_Fuben", "UI_Fight_FubenStart.json", eLayout::Main, 10, 0},
    {"CUI_Main_FubenLock", "UI_Main_FubenLock", "UI_Fight_FubenLock.json", eLayout::Main, 10, 0},
    {"CUI_Pk_StartLock", "UI_Pk_StartLock", "UI_PK_StartLock.json", eLayout::Main, 10, 0},
    {"CUI_Main_Setting", "UI_Main_Setting", "UI_Main_Setting.json", eLayout::Main, 20, 0},
    {"CUI_Main_Guanyu", "UI_Main_Guanyu", "UI_Main_Guanyu.json", eLayout::Main, 21, 0},
    {"CUI_Main_Activity", "UI_Main_Activity", "UI_Main_Activity.json", eLayout::Main, 21, 0},
    {"CUI_Main_HuoYueReward", "UI_Main_HuoYueReward", "UI_Main_Hueyuedu_Gift.json", eLayout::Main, 22, 0},
    {"CUI_Main_PowerShop", "UI_Main_PowerShop", "UI_Main_PowerShop.json", eLayout::Main, 30, 0},
    {"CUI_Main_Stars", "UI_Main_Stars", "UI_Main_Stars.json", eLayout::Main, 30, 0},
    {"CUI_Main_ActivityGift", "UI_Main_ActivityGift", "UI_Main_ActivityGift.json", eLayout::Main, kPage, 0},
    {"CUI_Main_Register", "UI_Main_Register", "UI_Main_Register.json", eLayout::Main, kPage, 0},
    {"CUI_Main_Liveness", "UI_Main_Activityliveness", "UI_Main_Activityliveness.json", eLayout::Main, kPage, 0},
    {"CUI_Main_ActivityFirstGift", "UI_Main_ActivityFirstGift", "UI_Main_ActivityFirstBuy.json", eLayout::Main,
     kPage, 0},
    {"CUI_Fight_Head", "UI_Fight_Head", "UI_Fight_Head.json", eLayout::Fight, kByUnit, kLevelFight},
    {"CUI_Fight_Daojv", "UI_Fight_Daojv", "UI_Fight_Daojv.json", eLayout::Fight, kByUnit, kLevelFight},
    {"CUI_Fight_StartTarget", "UI_Fight_StartTarget", "UI_Fight_StartTarget.json", eLayout::Fight, kByUnit,
     kLevelFight},
    {"CUI_Fight_PassLevel", "UI_Fight_PassLevel", "UI_Fight_PassLevel.json", eLayout::Fight, kByUnit, kLevelFight},
    {"CUI_Fight_Fail", "UI_Fight_Fail", "UI_Fight_Fail.json", eLayout::Fight, kByUnit, kLevelFight},
    {"CUI_Fight_Revive", "UI_Fight_Revive", "UI_Fight_Revive.json", eLayout::Fight, kByUnit, kLevelFight},
    {"CUI_Fight_TimeOut", "UI_Fight_TimeOut", "UI_Fight_TimeOut.json", eLayout::Fight, kByUnit, kLevelFight},
    {"CUI_Fight_PkTimeOut", "UI_Fight_PkTimeOut", "UI_Fight_PkTimeOut.json", eLayout::Fight, kByUnit, kPkFight},
    {"CUI_Fight_BuySkills", "UI_Fight_BuySkills", "UI_Fight_BuySkills.json", eLayout::Fight, kByUnit, kLevelFight},
    {"CUI_Fight_ElementZhedang", "UI_Fight_ElementZhedang", "UI_Fight_ElementZhedang.json", eLayout::Fight,
     kByUnit, kLevelFight},
    {"CUI_Fight_UIZhedang", "UI_Fight_UIZhedang", "UI_Fight_UIZhedang.json", eLayout::Fight, kByUnit,
     kLevelFight},
    {"CUI_Fight_FubenHead", "UI_Fight_FubenHead", "UI_Fight_FubenHead.json", eLayout::Fight, kByUnit,
     kFubenFight},
    {"CUI_Fight_FubenEnd", "UI_Fight_FubenEnd", "UI_Fight_FubenEnd.json", eLayout::Fight, kByUnit, kFubenFight},
    {"CUI_Fight_PkHead", "UI_Fight_PkHead", "UI_Fight_PkHead.json", eLayout::Fight, kByUnit, kPkFight},
    {"CUI_Fight_PkStartTarget", "UI_Fight_PkStartTarget", "UI_Fight_PkStartTarget.json", eLayout::Fight, kByUnit,
     kPkFight},
    {"CUI_Fight_PkWin", "UI_Fight_PkWin", "UI_Fight_PkWin.json", eLayout::Fight, kByUnit, kPkFight},
    {"CUI_Fight_PkLoss", "UI_Fight_PkLoss", "UI_Fight_PkLoss.json", eLayout::Fight, kByUnit, kPkFight},
    {"CUI_Fight_FubenTimeOut", "UI_Fight_FubenTimeOut", "UI_Fight_FubenTimeOut.json", eLayout::Fight, kByUnit,
     kFubenFight},
    {"CUI_Fight_FubenLast", "UI_Fight_FubenLast", "UI_Fight_FubenLast.json", eLayout::Fight, kByUnit,
     kFubenFight},
    {"CUI_Fight_Chongpai", "UI_Fight_Chongpai", "UI_Fight_Chongpai.json", eLayout::Fight, kByUnit, kLevelFight},
    {"CUI_Fight_FubenFail", "UI_Fight_FubenFail", "UI_Fight_FubenFail.json", eLayout::Fight, kByUnit,
     kFubenFight},
    {"CUI_Fight_DaojvPK", "UI_Fight_DaojvPK", "UI_Fight_Daojv.json", eLayout::Fight, kByUnit, kPkFight},
#ifdef SN_DEVELOPER_PANEL
    {"CUI_GM", "UI_GM", "UI_GM.json", eLayout::Common, 0, 0},
#endif
    {"CUI_Loading", "UI_Loading", "UI_Loading.json", eLayout::Common, 0, 0},
    {"CUI_Common_ShopCenter", "UI_Common_ShopCenter", "UI_Common_ShopCenter.json", eLayout::Common, 10, 0},
    {"CUI_CommonRewardTips", "UI_CommonRewardTips", "UI_CommonRewardTips.json", eLayout::Common, 254, 0},
    {"CUI_Common_ShopDimond", "UI_Common_ShopDimond", "UI_Common_ShopDimond.json", eLayout::Common, kPage, 0},
    {"CUI_Common_ShopGift", "UI_Common_ShopGift", "UI_Common_ShopGift.json", eLayout::Common, kPage, 0},
    {"CUI_Common_NewPackage", "UI_Common_NewPackage", "UI_Common_NewPackage.json", eLayout::Common, 10, 0},
    {"CUI_Common_BuyDimond", "UI_Common_BuyDimond", "UI_Common_BuyDimond.json", eLayout::Common, 20, 0},
    {"CUI_Common_Block", "UI_Common_Block", "UI_Common_Block.json", eLayout::Common, 100, 0},
    {"CUI_Com_Exit", "UI_Com_Exit", "UI_Com_Exit.json", eLayout::Common, 100, 0},
};

// Rows whose windows are still being written; each comes off this list when its window lands.
// Empty now that every row has its window; a vector, as an array may not be empty.
const std::vector<const char*> kPending = {};

// Compares the text, not the pointers; with an empty list the answer is false for every name.
bool IsPending(const char* name)
{
    return std::any_of(std::begin(kPending), std::end(kPending),
                       [name](const char* pending) { return std::strcmp(pending, name) == 0; });
}

// Common leaves the switch and uses the last return, so the function has a result on every path.
const std::vector<sLayoutWindow>& LayoutTable(eLayout layout)
{
    switch (layout)
    {
    case eLayout::Main:
        return GetMainLayoutWindows();
    case eLayout::Fight:
        return GetFightLayoutWindows();
    case eLayout::Common:
        break;
    }
    return GetCommonLayoutWindows();
}

// Gives the first entry of the same name, or null when the layout's table has none; CheckRow
// asserts on that before using it.
const sLayoutWindow* FindLayoutRow(const sRow& row)
{
    for (const sLayoutWindow& entry : LayoutTable(row.layout))
        if (std::strcmp(entry.name, row.name) == 0)
            return &entry;
    return nullptr;
}

// typeid on a reference to a polymorphic class gives the type of the object itself, so a maker
// that builds the wrong class is caught even though the window arrives as a CUIBase. The raw name
// is mangled, for example "8CUI_Main", and has to be turned back into "CUI_Main" to match the
// table.
std::string ClassName(const CUIBase& window)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner frees it with std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status),
                                               std::free);
    // If demangling fails, the raw name is returned; the comparison then fails with a readable
    // value instead of using a null pointer.
    return status == 0 && name ? name.get() : typeid(window).name();
}

// The whole game without a window over the shipped content, as a player starts it.
class WindowTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder carries the test's name, so the tests of this fixture do not share saved
        // data.
        const std::string folder =
            std::string("sn-windows-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // If the game does not start, this fatal failure keeps the test body from running, while
        // TearDown still stops what was begun.
        ASSERT_TRUE(m_game.Start(folder, 11, &host, driver));
    }
    void TearDown() override { m_game.Stop(); }

    // Every row whose window the given fight (0: the main screen) holds.
    void WalkRows(int fight)
    {
        for (const sRow& row : kTable)
        {
            // Rows of other fights are left to the test that enters that fight, so one start of
            // the game serves one kind of screen.
            if (row.fight != fight)
                continue;
            SCOPED_TRACE(row.name);
            if (IsPending(row.name))
            {
                // A row on the pending list must not have a window yet. Once it has one, this
                // fails until the name is taken off, so the list cannot hide a finished window.
                EXPECT_EQ(CUIMgr::getInstance()->GetWnd(row.name), nullptr)
                    << row.name << " has a window now: take it off the pending list";
                std::printf("[  PENDING ] %s: its window is not written yet\n", row.name);
                continue;
            }
            // The ASSERTs inside leave CheckRow only, so one bad row does not keep the following
            // rows from being checked.
            CheckRow(row);
        }
    }

    // Goes from the cheap checks to the costly ones: the layout's table entry, the registered
    // window, the layout file, and at last opening and hiding on a running screen. The ASSERTs
    // stand where a later line would use a null pointer or a window that never opened.
    void CheckRow(const sRow& row)
    {
        const sLayoutWindow* entry = FindLayoutRow(row);
        ASSERT_NE(entry, nullptr) << row.name << " is missing from its layout's window table";
        ASSERT_NE(entry->make, nullptr) << row.name << " has no window: its row has no maker";
        // The flag and the z column must agree: a row with order 5 is loaded by its layout, a row
        // with kPage or kByUnit is not.
        EXPECT_EQ(entry->loadedByLayout, row.z >= 0) << row.name;
        if (row.z >= 0)
        {
            EXPECT_EQ(entry->zOrder, row.z) << row.name;
        }

        CUIBase* window = CUIMgr::getInstance()->GetWnd(row.name);
        ASSERT_NE(window, nullptr) << row.name << " is not registered";
        EXPECT_EQ(ClassName(*window), row.className) << row.name;
        EXPECT_EQ(window->GetLayoutFile(), row.layoutFile) << row.name;
        std::string error;
        // Loaded here apart from the window, so that a broken file is reported with the reader's
        // own error and not just as a window that fails to open.
        EXPECT_TRUE(eng::LoadLayout(row.layoutFile, &error)) << row.name << ": " << error;

        // Opening takes several frames, as the right screen may have to come up first. One frame
        // runs between two steps of the opener; the loop has no limit of its own and relies on the
        // opener to leave Waiting, whether it succeeds or fails.
        CWindowOpener opener(row.name, row.fight);
        while (opener.Step() == CWindowOpener::eState::Waiting)
            driver.Step(1);
        ASSERT_EQ(opener.GetState(), CWindowOpener::eState::Opened) << opener.GetError();
        if (row.z >= 0)
        {
            // Read only now, from the root node of the opened window: the table check above shows
            // the order asked for, this one the order in effect.
            EXPECT_EQ(window->GetRootNode()->GetLocalZOrder(), row.z) << row.name;
        }
        // Hiding is part of the check and also clears the screen for the next row, since a walk
        // keeps the same game running.
        window->Hide();
        driver.Step(2);
        EXPECT_FALSE(window->IsVisable()) << row.name << " did not hide";
    }

    // The game gets the address of host and works with driver, so both must last until Stop.
    // TearDown calls it while all the members still exist.
    WholeGameLaunch m_game;
    CHeadlessHost host;
    eng::Driver driver;
};

// Rows with fight 0 come from two tables, Main and Common, and include the pages held by other
// windows.
TEST_F(WindowTableTest, MainScreenAndCommonRowsOpenOnTheMainScreen)
{
    WalkRows(0);
}

TEST_F(WindowTableTest, LevelRowsOpenInALevel)
{
    WalkRows(kLevelFight);
}

// The battle windows need a fight of their own, as their rows are loaded by the unit of kPkFight
// and not by that of a level.
TEST_F(WindowTableTest, PkRowsOpenInABattle)
{
    WalkRows(kPkFight);
}

TEST_F(WindowTableTest, FubenRowsOpenInAStage)
{
    WalkRows(kFubenFight);
}

} // namespace
