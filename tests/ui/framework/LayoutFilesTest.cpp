/*
 * Loads shipped window layouts without any window code and checks them against a table of expected
 * widgets. Each file is parsed into a widget tree, the listed names are looked up with their
 * kinds, and the files named in the tree are then checked for existence. The fixture sets the
 * content root and search paths that both the loading and the existence check depend on.
 */
#include "common/LayoutFiles.h"
#include "engine/io/FileSystem.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Panel.h"
#include "engine/widget/TextBMFont.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// The file system is global, so it is reset on both sides of the test and no search path leaks
// into another one.
class LayoutFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::FileSystem& files = eng::FileSystem::Get();
        files.Reset();
        files.SetContentRoot(SN_CONTENT_DIR);
        for (const char* folder : {"fonts", "res", "UI", "UIImage", "Icon"})
            files.AddSearchPath(folder);
    }
    void TearDown() override { eng::FileSystem::Get().Reset(); }
};

// Each window's file loads, holds the widgets its code looks up, of the kind it expects, and
// names only pictures and fonts that ship.
TEST_F(LayoutFilesTest, EachWindowFileLoadsWithItsWidgetsAndShippedPictures)
{
    struct Case
    {
        const char* file;
        // The kind is compared as text with GetKind, so it must match exactly: a Button where a
        // Panel is listed fails.
        std::vector<std::pair<const char*, const char*>> widgets; // name, kind
    };
    const Case cases[] = {
        {"UI_Loading.json",
         {{"UI_Loading", "Panel"},
          {"Pb_Loading", "LoadingBar"},
          {"Lb_Tips", "Text"},
          {"Img_Loading", "ImageView"}}},
        {"UI_Common_Block.json", {{"UI_Common_Block", "Panel"}}},
        {"UI_Com_Exit.json", {{"UI_Com_Exit", "Panel"}, {"Bt_Cancel", "Button"}, {"Bt_Yes", "Button"}}},
        {"UI_GM.json",
         {{"UI_GM", "Panel"},
          {"Bt_Close", "Button"},
          {"Bt_LevelMinus10", "Button"},
          {"Bt_LevelMinus", "Button"},
          {"Bt_LevelPlus", "Button"},
          {"Bt_LevelPlus10", "Button"},
          {"Lb_LevelId", "TextBMFont"},
          {"Bt_OpenLevel", "Button"},
          {"Bt_AddGold", "Button"},
          {"Bt_AddDiamond", "Button"},
          {"Bt_AddPower", "Button"},
          {"Bt_Save", "Button"},
          {"Bt_Background", "Button"},
          {"Lb_Status", "Text"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::string error;
        eng::Ptr<eng::Widget> root = eng::LoadLayout(c.file, &error);
        // A file that does not load ends the test here with the reader's message, as there is no
        // tree to search; the files after it are not tried.
        ASSERT_TRUE(root) << error;
        for (const auto& [name, kind] : c.widgets)
        {
            eng::Widget* widget = eng::FindWidget(root.Get(), name);
            // The kind is read through this pointer next, so a missing widget has to stop the
            // test.
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_STREQ(widget->GetKind(), kind) << name;
        }
        std::vector<std::pair<std::string, std::string>> files;
        CollectFiles(root.Get(), files);
        // Missing files do not stop the loop, so one run reports all of them for this window, each
        // with the widget that names it.
        for (const auto& [widget, file] : files)
            EXPECT_TRUE(eng::FileSystem::Get().Exists(file)) << widget << " names " << file;
    }
}

} // namespace
