/*
 * Checks the shipped layout and armature files against the names the game looks up in them. It
 * creates no windows: the files are loaded straight from the content directory and searched by
 * name, so a renamed widget, picture or movement fails here and not in the middle of a game. The
 * expected names are written out in the tests, so a change to a window's lookups has to be
 * repeated here.
 */
#include "common/LayoutFiles.h"
#include "engine/anim/ArmatureData.h"
#include "engine/io/FileSystem.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Panel.h"
#include "engine/widget/TextBMFont.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{

class FubenLayoutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::FileSystem& files = eng::FileSystem::Get();
        // The file system is one shared object, so search paths left by an earlier test are
        // dropped first, and TearDown drops these in turn.
        files.Reset();
        files.SetContentRoot(SN_CONTENT_DIR);
        for (const char* folder : {"fonts", "res", "UI", "UIImage", "Icon", "Animation"})
            files.AddSearchPath(folder);
    }
    void TearDown() override { eng::FileSystem::Get().Reset(); }
};

using Names = std::vector<std::pair<std::string, std::string>>; // name, kind

// Both ends are included, so "Bt_Gift" with 1 and 3 gives Bt_Gift1, Bt_Gift2 and Bt_Gift3. A last
// number below the first gives an empty list.
Names Numbered(const std::string& prefix, int first, int last, const char* kind)
{
    Names names;
    for (int i = first; i <= last; ++i)
        names.emplace_back(prefix + std::to_string(i), kind);
    return names;
}

// Each layout holds the widgets its window looks up, of the kind it expects, and names only
// pictures and fonts that ship.
TEST_F(FubenLayoutsTest, EachLayoutLoadsWithItsWidgetsAndShippedPictures)
{
    struct Case
    {
        const char* file;
        Names widgets;
    };
    // The second text of each pair must equal what GetKind returns, letter for letter.
    Names head = {
        {"UI_Fight_FubenHead", "Panel"},  {"BMF_Time", "TextBMFont"},     {"Panel_Zhedang", "Panel"},
        {"LoadBar_Time", "LoadingBar"},   {"Panel_ComboAction", "Panel"}, {"ALB_Combo", "TextAtlas"},
        {"BMF_ComboHight", "TextBMFont"}, {"Bt_TimeOut", "Button"},       {"Panel_Tutu", "Panel"}};
    for (auto& name : Numbered("Bt_Gift", 1, 3, "Button"))
        head.push_back(name);
    for (auto& name : Numbered("Img_", 1000, 1006, "ImageView"))
        head.push_back(name);
    Names last = {{"UI_Fight_FubenLast", "Panel"},
                  {"BMF_Num", "TextBMFont"},
                  {"BMF_Price", "TextBMFont"},
                  {"Bt_Sure", "Button"},
                  {"Bt_Cancel", "Button"}};
    for (auto& name : Numbered("BMF_LibaoNum", 1, 3, "TextBMFont"))
        last.push_back(name);
    // One reward panel for each number of kinds the gift table can pay (goods 1000 to 1006).
    Names end = {{"UI_Fight_FubenEnd", "Panel"}, {"Panel_Gift", "Panel"}, {"Bt_Sure", "Button"}};
    for (auto& name : Numbered("Panel_Reward", 1, 7, "Panel"))
        end.push_back(name);
    // A file and the widget named after its window need not agree: the FubenStart and FubenLock
    // files hold UI_Main_Fuben and UI_Main_FubenLock.
    const Case cases[] = {
        {"UI_Fight_FubenHead.json", head},
        {"UI_Fight_FubenTimeOut.json",
         {{"UI_Fight_FubenTimeOut", "Panel"}, {"Bt_Continue", "Button"}, {"Bt_Exist", "Button"}}},
        {"UI_Fight_FubenLast.json", last},
        {"UI_Fight_FubenEnd.json", end},
        {"UI_Fight_FubenFail.json",
         {{"UI_Fight_FubenFail", "Panel"}, {"Panel_Xiaowanzi", "Panel"}, {"Bt_Sure", "Button"}}},
        {"UI_Fight_FubenStart.json",
         {{"UI_Main_Fuben", "Panel"}, {"Bt_Close", "Button"}, {"Bt_Sure", "Button"}, {"lb_Num", "Text"}}},
        {"UI_Fight_FubenLock.json", {{"UI_Main_FubenLock", "Panel"}, {"Bt_Close", "Button"}}},
    };
    for (const Case& c : cases)
    {
        // Adds the file name to failures inside the loop, since many widget names occur in several
        // layouts. A failed ASSERT ends the whole test, so the layouts further down the table are
        // not looked at in that run.
        SCOPED_TRACE(c.file);
        std::string error;
        eng::Ptr<eng::Widget> root = eng::LoadLayout(c.file, &error);
        ASSERT_TRUE(root) << error;
        for (const auto& [name, kind] : c.widgets)
        {
            eng::Widget* widget = eng::FindWidget(root.Get(), name);
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_EQ(widget->GetKind(), kind) << name;
        }
        // Pairs of a widget's name and a file it refers to. Exists searches the folders set in
        // SetUp, so a picture in a folder not listed there counts as not shipped.
        std::vector<std::pair<std::string, std::string>> files;
        CollectFiles(root.Get(), files);
        for (const auto& [widget, file] : files)
            EXPECT_TRUE(eng::FileSystem::Get().Exists(file)) << widget << " names " << file;
    }
}

// Reward panel n holds icons 1 to n, each with its count, and no more.
TEST_F(FubenLayoutsTest, RewardPanelOfNKindsHoldsNIconsWithCounts)
{
    eng::Ptr<eng::Widget> root = eng::LoadLayout("UI_Fight_FubenEnd.json");
    ASSERT_TRUE(root);
    char name[32];
    for (int n = 1; n <= 7; ++n)
    {
        std::snprintf(name, sizeof name, "Panel_Reward%d", n);
        eng::Widget* panel = eng::FindWidget(root.Get(), name);
        ASSERT_NE(panel, nullptr) << name;
        // Goes one past n on purpose. For n = 3, icons 1 to 3 must be found and icon 4 must not.
        for (int i = 1; i <= n + 1; ++i)
        {
            std::snprintf(name, sizeof name, "Img_Icon%d", i);
            // The search starts at the panel and not at the root, because the seven panels use the
            // same icon names and a search from the root could find another panel's icon.
            eng::Widget* icon = eng::FindWidget(panel, name);
            EXPECT_EQ(icon != nullptr, i <= n) << "Panel_Reward" << n << " " << name;
            if (icon)
            {
                // The count is looked up inside its icon, as each icon carries a widget with this
                // same name.
                EXPECT_NE(eng::FindWidget(icon, "BMF_Num"), nullptr) << "Panel_Reward" << n << " " << name;
            }
        }
    }
}

// Every armature the stage and its windows play has the movements asked for; the ones the
// game waits for end by themselves.
TEST_F(FubenLayoutsTest, ArmaturesHaveTheirMovementsAndWaitedOnesEnd)
{
    // Movements in waited must exist, must not loop and must have a length, while those in other
    // only have to exist.
    struct Case
    {
        std::string name;
        std::vector<std::string> waited;
        std::vector<std::string> other;
    };
    std::vector<Case> cases;
    // Each colour gives one plain armature and three gift armatures, for example UI_dianji_hong
    // and UI_dianji_libao_hong1 to 3. Both have the movement wuxiao, but only for the gifts is its
    // end waited on.
    for (const char* colour : {"hong", "huang", "kafei", "lan", "lv"})
    {
        cases.push_back({std::string("UI_dianji_") + colour, {"chusheng", "xiaoshi"}, {"normal", "wuxiao"}});
        for (int level = 1; level <= 3; ++level)
            cases.push_back({std::string("UI_dianji_libao_") + colour + std::to_string(level),
                             {"chusheng", "xiaoshi", "wuxiao"},
                             {"normal"}});
    }
    cases.push_back({"UI_dianji_zhadan", {"chusheng", "xiaoshi"}, {"normal"}});
    cases.push_back({"TeXiao_dianji_zhadanbaozha", {"play"}, {}});
    cases.push_back({"fuben_jiesuanlihe", {"appear", "bom"}, {"normal"}});
    cases.push_back({"TeXiao_fuben_liheguangxiao", {}, {"play"}});
    cases.push_back({"TeXiao_fubenbiankuang", {}, {"play"}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string bytes;
        // The armature's name is also the name of its file, so the one text serves for reading and
        // for parsing.
        ASSERT_TRUE(eng::FileSystem::Get().ReadFile(c.name + ".ExportJson", bytes));
        eng::ArmatureData data;
        ASSERT_TRUE(eng::ParseArmature(bytes, c.name, data));
        for (const std::string& movement : c.waited)
        {
            const eng::MovementData* found = data.FindMovement(movement);
            ASSERT_NE(found, nullptr) << movement;
            // A looping movement never reaches an end, so whatever waits for it would wait
            // forever.
            EXPECT_FALSE(found->loop) << movement << " is waited on";
            EXPECT_GT(found->duration, 0) << movement;
        }
        for (const std::string& movement : c.other)
            EXPECT_NE(data.FindMovement(movement), nullptr) << movement;
    }
}

} // namespace
