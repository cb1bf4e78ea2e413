/*
 * Runs the scene from its start and checks which layout opens, how failures are told to the player
 * and how the fight layout treats its unit. A fresh player is led into a fight, while a player
 * past the title gets the main layout, which most tests here use as their starting point. The
 * results are read from the unit log, the recorded audio calls, the notice banner and the error
 * report.
 */
#include "ui/framework/GameSceneFixture.h"

#include "engine/io/ErrorReport.h"
#include "player/CPlayer.h"
#include "player/PlayerTypes.h"
#include "ui/framework/CNoticeBanner.h"
#include "ui/framework/CCommonLayout.h"
#include "ui/framework/CFirstLayout.h"
#include "ui/framework/CMainLayout.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

using Kind = eng::AudioCall::Kind;

// PassTitleBeforeStart is left out on purpose: without the mark in the saved player, the start
// goes into the fight and sets the mark itself.
TEST_F(GameSceneTest, FirstStartMarksTheTitlePassedAndGoesStraightIntoFightOne)
{
    RegisterLevelUnits();
    Start();
    EXPECT_EQ(Player()->GetNumProp(PROP_TITLE_PASSED), 1);
    auto* fight = Layout<CFightLayout>(CFightLayout::kName);
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->IsVisable());
    EXPECT_EQ(fight->GetFightId(), CFirstLayout::kFirstFightId);
    ASSERT_NE(fight->GetFightUnit(), nullptr);
    // The order matters as much as the calls: preload steps come after a successful create, and
    // launch comes only after init.
    EXPECT_EQ(unitLog, (std::vector<std::string>{"create", "preload", "init", "launch"}));
    EXPECT_EQ(audio->NamesOf(Kind::Effect), std::vector<std::string>{"pkmusic.mp3"});
    EXPECT_FALSE(Layout(CMainLayout::kName)->IsVisable());
    EXPECT_TRUE(Layout(CCommonLayout::kName)->IsVisable());
    EXPECT_EQ(CLayoutMgr::getInstance()->GetMutexCurShow(), fight);
    EXPECT_NE(Window("UI_Loading"), nullptr);
    EXPECT_TRUE(Window("UI_Loading")->GetRootNode() != nullptr) << "the common layout loaded its windows";
}

TEST_F(GameSceneTest, LaterStartsShowTheMainLayoutWithItsMusicAndASave)
{
    RegisterLevelUnits();
    PassTitleBeforeStart();
    Start();
    EXPECT_TRUE(Layout(CMainLayout::kName)->IsVisable());
    EXPECT_FALSE(Layout(CFightLayout::kName)->IsVisable());
    // No unit was made at all, so the fight layout stays idle behind the main one.
    EXPECT_TRUE(unitLog.empty());
    // The lists hold one name each, so the music is loaded ahead once and started once.
    EXPECT_EQ(audio->NamesOf(Kind::Preload), std::vector<std::string>{"mainmusic.mp3"});
    EXPECT_EQ(audio->NamesOf(Kind::Music), std::vector<std::string>{"mainmusic.mp3"});
    EXPECT_TRUE(std::filesystem::exists(SavePath("PlayerData.db")))
        << "showing the main layout is a save point";
    EXPECT_FALSE(Window("UI_Loading")->IsVisable());
}

TEST_F(GameSceneTest, AFailedSaveIsToldOnTopOfTheSceneForAWhile)
{
    // The failure is wanted here, so the report is kept from being printed.
    eng::ErrorReport::SetEcho(false);
    RegisterLevelUnits();
    PassTitleBeforeStart();
    Start();
    CNoticeBanner* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->IsVisible());

    // The temporary name is taken by a folder: the new file cannot be made.
    std::filesystem::create_directories(SavePath("PlayerData.db.tmp"));
    EXPECT_FALSE(Player()->Save());
    driver.Step(2);
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->GetShown(), CPlayer::kSaveNotice);
    EXPECT_EQ(banner->GetLocalZOrder(), CNoticeBanner::kZOrder) << "above every layout";
    // The driver runs 60 frames a second: the banner's full time in frames, plus 10 to spare.
    driver.Step(static_cast<int>(CNoticeBanner::kShowSeconds * 60) + 10);
    EXPECT_FALSE(banner->IsVisible());
}

TEST_F(GameSceneTest, AWindowWhoseLayoutIsDamagedIsReportedAndToldInsteadOfOpening)
{
    eng::ErrorReport::SetEcho(false);
    RegisterLevelUnits();
    PassTitleBeforeStart();
    Start();
    const std::string file = SavePath("UI_Broken.json");
    // The text ends inside the object, so reading the file succeeds and parsing it fails.
    std::ofstream(file) << "{\"type\": \"Panel\", ";
    auto* window = new CUIBase("UI_Broken", file);
    ASSERT_TRUE(window->Create());
    window->SetFather(scene.Get(), 5);
    // 0 means not opened; a window that opens gives 1, as in the test below.
    EXPECT_EQ(window->Show(nullptr, 0), 0);
    driver.Step(2);
    EXPECT_EQ(Banner()->GetShown(), CUIBase::kCannotOpenNotice);
    ASSERT_FALSE(eng::ErrorReport::Recent().empty());
    // rfind with position 0 can match only at the start, so this asks whether the report begins
    // with the file's path and ": damaged: ". The rest is the reader's own wording and is left
    // open.
    EXPECT_EQ(eng::ErrorReport::Recent().back().rfind(file + ": damaged: ", 0), 0u)
        << eng::ErrorReport::Recent().back();
    // Made by the test and not by a layout, so the test also releases it, while the scene still
    // stands.
    window->Release();
}

// The layout check opens every window with this record on; here a layout lacks one name its
// window asks for.
TEST_F(GameSceneTest, ANameAWindowLooksUpThatItsLayoutLacksIsRecordedOnlyWhenAsked)
{
    RegisterLevelUnits();
    PassTitleBeforeStart();
    Start();
    const std::string file = SavePath("UI_Short.json");
    std::ofstream(file) << R"({"type": "Panel", "name": "UI_Short", "width": 100, "height": 100,
        "children": [{"type": "Button", "name": "Bt_Close", "width": 10, "height": 10}]})";
    auto* window = new CUIBase("UI_Short", file);
    ASSERT_TRUE(window->Create());
    window->SetFather(scene.Get(), 5);
    ASSERT_EQ(window->Show(nullptr, 0), 1);

    // A missing name gives null whether recording is on or off; only the record differs.
    EXPECT_EQ(window->GetNode("Bt_Gone"), nullptr);
    EXPECT_TRUE(CUIBase::TakeMissingWidgets().empty()) << "recorded while off";

    CUIBase::RecordMissingWidgets(true);
    EXPECT_NE(window->GetNode("Bt_Close"), nullptr);
    EXPECT_EQ(window->GetNode("Bt_Gone"), nullptr);
    // Asked for twice on purpose: two misses of the same name must leave one entry.
    EXPECT_EQ(window->GetNode("Bt_Gone"), nullptr);
    const std::vector<CUIBase::sMissingWidget> missing = CUIBase::TakeMissingWidgets();
    // The switch is shared by all windows, so it goes off before the ASSERT below, which could
    // leave the test early.
    CUIBase::RecordMissingWidgets(false);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].window, "UI_Short");
    EXPECT_EQ(missing[0].layoutFile, file);
    EXPECT_EQ(missing[0].widget, "Bt_Gone");
    EXPECT_TRUE(CUIBase::TakeMissingWidgets().empty()) << "not cleared when taken";
    window->Release();
}

TEST_F(GameSceneTest, TheSceneFailsWithoutAPlayer)
{
    // Without the entity system there is no main player. Create must then give an empty scene and
    // leave no layout registered.
    client->SetEntitySystem(nullptr);
    EXPECT_FALSE(CGameScene::Create());
    EXPECT_EQ(CLayoutMgr::getInstance()->GetLayout(CMainLayout::kName), nullptr);
    // Put back so that TearDown finds the client as SetUp left it.
    client->SetEntitySystem(entities);
}

// The fight layout builds a unit only for a 4-byte id of a known fight whose class has a maker,
// and launches only a unit whose board was built. A fight that does not open tells the player
// and gives the map back instead of a screen with nothing to play.
TEST_F(GameSceneTest, TheFightLayoutBuildsLaunchesAndReleasesItsUnit)
{
    struct Case
    {
        const char* what;
        int fightId;
        // The byte count given to Show along with the id.
        int length;
        bool create;
        bool init;
        // The unit's calls expected for the case; empty when no unit may be built.
        std::vector<std::string> log;
    };
    // Each failure stops the sequence at its own point. A false create skips preload, init and
    // launch, a false init skips launch, and both end in release. With 8 bytes the id 2 is a known
    // fight, yet no unit is built, because the size is checked too.
    const Case cases[] = {
        {"a level", 2, 4, true, true, {"create", "preload", "init", "launch"}},
        {"a board that cannot be built", 2, 4, true, false, {"create", "preload", "init", "release"}},
        {"a unit that cannot be created", 2, 4, false, true, {"create", "release"}},
        {"an unknown fight", 7777, 4, true, true, {}},
        {"arguments of another size", 2, 8, true, true, {}},
        {"a class without a maker (PK)", 10000, 4, true, true, {}},
    };
    eng::ErrorReport::SetEcho(false);
    // Captured by reference and read when a unit is built, so the loop can change the results from
    // case to case with one registered maker.
    bool create = true, init = true;
    RegisterLevelUnits(
        [&](CRecordingFightUnit& unit)
        {
            unit.createResult = create;
            unit.initResult = init;
        });
    PassTitleBeforeStart();
    Start();
    auto* fight = Layout<CFightLayout>(CFightLayout::kName);
    auto* main = Layout(CMainLayout::kName);
    CNoticeBanner* banner = Banner();
    ASSERT_NE(banner, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        unitLog.clear();
        create = c.create;
        init = c.init;
        // Two ints, so that the case with length 8 still lies within the array.
        int args[2] = {c.fightId, 0};
        // Show gives 1 even for a fight that will not open; whether it did is known only after the
        // next frames.
        ASSERT_EQ(fight->Show(args, c.length), 1);
        driver.Step(5);
        EXPECT_EQ(unitLog, c.log);
        // The length alone is not enough: the board that cannot be built also logs four calls, but
        // ends in release. It also comes first, so back() is never asked of an empty log.
        const bool opens = c.log.size() == 4 && c.log.back() == "launch";
        EXPECT_EQ(fight->GetFightUnit() != nullptr, opens);
        EXPECT_EQ(fight->GetFightId(), opens ? c.fightId : 0);
        EXPECT_EQ(main->IsVisable(), !opens);
        if (!opens)
        {
            EXPECT_EQ(banner->GetShown(), CFightLayout::kCannotOpenNotice);
            EXPECT_FALSE(fight->IsVisable());
            EXPECT_EQ(fight->GetLayer()->GetChildrenCount(), 0);
            continue;
        }

        // Cleared here so that the first recorded call below belongs to leaving the fight.
        audio->ClearCalls();
        // Showing the main layout is what hides the fight. It also brings the next case back to
        // the same starting point, which the failed cases reach by themselves.
        main->Show(args, 4);
        driver.Step(30);
        EXPECT_EQ(fight->GetFightUnit(), nullptr);
        EXPECT_EQ(fight->GetLayer()->GetChildrenCount(), 0);
        EXPECT_EQ(unitLog.back(), "release") << "hiding the fight releases its unit";
        ASSERT_FALSE(audio->GetCalls().empty());
        EXPECT_EQ(audio->GetCalls().front().kind, Kind::Stop) << "and stops the fight's music";
    }
}

} // namespace
