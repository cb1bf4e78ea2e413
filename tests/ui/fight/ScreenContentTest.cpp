/*
 * Loads the shipped layouts and armatures of the level screens and checks that the names listed
 * here exist in them. No client, player or window is made: the lists are kept by hand and have to
 * follow the code that does the lookups. Layout names are searched in the widget tree or in a
 * list's item model, while armatures are checked for their movements, for whether these loop and
 * for some of their events.
 */
#include "common/EngineFixture.h"

#include "engine/anim/ArmatureRegistry.h"
#include "engine/io/FileSystem.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Widget.h"
#include "ui/framework/LayoutLoader.h"

#include <string>
#include <vector>

namespace
{

// The shipped layouts and armatures of the level screens hold every name the code looks up.
class ScreenContentTest : public EngineTest
{
protected:
    // The file system is shared between tests, so it is reset before the content folder becomes
    // the root. The two search paths let the tests name files without a folder.
    void SetUp() override
    {
        EngineTest::SetUp();
        auto& files = eng::FileSystem::Get();
        files.Reset();
        files.SetContentRoot(SN_CONTENT_DIR);
        files.AddSearchPath("UI");
        files.AddSearchPath("Animation");
    }
    void TearDown() override
    {
        eng::FileSystem::Get().Reset();
        EngineTest::TearDown();
    }
};

// "Name" in the tree, or "List/Name" inside the item model of the list view "List".
bool Holds(eng::Widget* root, const std::string& path)
{
    // Splits at the first slash only; what follows is searched as one widget name.
    size_t slash = path.find('/');
    if (slash == std::string::npos)
        return eng::FindWidget(root, path) != nullptr;
    auto* list = eng::FindWidgetAs<eng::ListView>(root, path.substr(0, slash));
    // A missing list or a list without a model gives false, so the caller reports a missing name
    // instead of crashing.
    eng::Widget* model = list ? list->GetItemModel() : nullptr;
    return model && eng::FindWidget(model, path.substr(slash + 1)) != nullptr;
}

// Counts from 1: Numbered("Img_Stars", 3) gives Img_Stars1 to Img_Stars3, and a count of 0 gives
// an empty list. The last argument is put in front, so "List/" would make paths for Holds.
std::vector<std::string> Numbered(const std::string& pattern, int count, const std::string& inside = "")
{
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(inside + pattern + std::to_string(i));
    return out;
}

TEST_F(ScreenContentTest, EveryLayoutLoadsWithTheNamesItsWindowLooksUp)
{
    struct
    {
        const char* file;
        std::vector<std::string> names;
    } cases[] = {
        {"UI_Fight_Head.json",
         {"BMF_Bushu", "BMF_TargetFenshu", "BMF_CurFenshu", "LoadBar_Fenshu", "Img_Key", "lb_Level",
          "Panel_Xiaowanzi", "Panel_Good", "Panel_Condition", "Bt_TimeOut", "Bt_Video"}},
        {"UI_Fight_StartTarget.json",
         {"ListView", "ListView/BMF_Num", "BMF_TargetNum", "Panel_Donghua", "Panel_Desc"}},
        {"UI_Fight_PassLevel.json",
         {"Panel_Di", "Bt_NextLevel", "lb_Level", "Panel_tutuA", "Panel_tutuB", "Panel_XiaoWanzi",
          "BMF_Grade", "Panel_Xing", "ListView", "ListView/Img_Icon", "ListView/BMF_Num", "Img_Reward",
          "Bt_Repeat", "Bt_BackMain"}},
        {"UI_Fight_Fail.json", {"lb_level", "Panel_Xiaowanzi", "Bt_Sure", "Bt_Repeat"}},
        {"UI_Fight_Revive.json", {"BMF_Num", "BMF_Price", "Bt_Sure", "Bt_Cancel"}},
        {"UI_Fight_TimeOut.json", {"Bt_Continue", "Bt_Restart", "Bt_Exist"}},
        {"UI_Main_StartGame.json",
         {"Lb_HistoryGrade", "Lb_Key", "Bt_Key", "BMF_Level", "BMF_Title", "Bmf_Grade", "ListView",
          "ListView/Img_Icon", "ListView/BMF_Num", "Img_Noxin", "Img_Xin", "Img_Power", "Bt_Back",
          "Bt_StartGame"}},
    };
    // The table is addressed by position: 0 is UI_Fight_Head.json and 6, further down, is
    // UI_Main_StartGame.json. Moving rows means changing these indices too. Img_Star has three
    // numbered widgets, the other parts four.
    for (const char* part : {"Img_Star", "Img_Condition", "BMF_Condition", "Img_Ok"})
        for (const std::string& name : Numbered(part, part == std::string("Img_Star") ? 3 : 4))
            cases[0].names.push_back(name);
    for (const std::string& name : Numbered("Img_Stars", 3))
        cases[6].names.push_back(name);
    for (const std::string& slot : Numbered("Bt_Tools", 6))
        cases[6].names.push_back(slot);

    for (auto& c : cases)
    {
        eng::Ptr<eng::Widget> root = LoadLayoutWidget(c.file);
        // Without a root there is nothing to search, so a layout that fails to load ends the test.
        // Missing names are only expected below, so one run lists them together.
        ASSERT_NE(root, nullptr) << c.file;
        for (const std::string& name : c.names)
            EXPECT_TRUE(Holds(root.Get(), name)) << c.file << ": " << name;
    }

    // Each tool slot holds its own parts, looked up inside the slot.
    eng::Ptr<eng::Widget> start = LoadLayoutWidget("UI_Main_StartGame.json");
    ASSERT_NE(start, nullptr);
    // The slots use the same part names, so the search starts at the slot; from the root, one
    // slot's part could stand in for another's.
    for (const std::string& slot : Numbered("Bt_Tools", 6))
        for (const char* part :
             {"Img_Lock", "Img_Icon", "Label_Name", "Lb_LockDesc", "Bmf_Price", "Img_Price", "Img_OK"})
            EXPECT_NE(eng::FindWidget(eng::FindWidget(start.Get(), slot), part), nullptr)
                << slot << " " << part;
}

// Code that waits for a movement to finish would hang on a looping one, so those in "waited" must
// exist and not loop. Those in "others" need only exist.
TEST_F(ScreenContentTest, ArmaturesHaveTheirMovementsAndWaitedOnesEnd)
{
    struct
    {
        const char* armature;
        std::vector<std::string> waited; // must not loop
        std::vector<std::string> others;
    } const cases[] = {
        {"xiaowanzi_stand", {"idle1", "idle2", "happy"}, {"fail", "sad"}},
        {"guliwenzi", {"good", "cool", "perfect", "incredible", "unbelivable"}, {}},
        {"youxi_guankamubiao", {"play"}, {}},
        {"tutu_half", {"readygo", "timeout"}, {"win2"}},
        {"tutu_stand", {}, {"play"}},
        {"UI_Fight_Success_Xiaowanzi", {}, {"play"}},
        {"UI_Fight_Success_Stars", {"star0", "star1", "star2", "star3"}, {}},
        {"UI_Main_Key", {}, {"play"}},
        {"UI_Main_Power", {"baozha"}, {"move"}},
        {"TeXiao_zhuanniu", {}, {"play"}},
    };
    auto& registry = eng::ArmatureRegistry::Get();
    for (const auto& c : cases)
    {
        // The file is found through the "Animation" search path, and the armature must be
        // registered under the file's name without its extension.
        ASSERT_TRUE(registry.AddFile(std::string(c.armature) + ".ExportJson")) << c.armature;
        auto data = registry.Find(c.armature);
        ASSERT_NE(data, nullptr);
        for (const std::string& name : c.waited)
        {
            const eng::MovementData* movement = data->FindMovement(name);
            ASSERT_NE(movement, nullptr) << c.armature << " " << name;
            EXPECT_FALSE(movement->loop) << c.armature << " " << name;
        }
        for (const std::string& name : c.others)
            EXPECT_NE(data->FindMovement(name), nullptr) << c.armature << " " << name;
    }
    // The order is checked as well as the names: "show" has to come before "hide".
    auto target = registry.Find("youxi_guankamubiao");
    std::vector<std::string> events;
    for (const auto& event : target->FindMovement("play")->events)
        events.push_back(event.name);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
    auto stars = registry.Find("UI_Fight_Success_Stars");
    EXPECT_EQ(stars->FindMovement("star3")->events.size(), 3u);
}

} // namespace
