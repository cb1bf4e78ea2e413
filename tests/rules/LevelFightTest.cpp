#include "RulesFixture.h"

#include "board/CBoardLoader.h"
#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "config/CFightDataLoader.h"
#include "config/CScriptLoader.h"
#include "engine/io/FileSystem.h"
#include "engine/widget/Widget.h"
#include "rules/CEliminatePlugin.h"
#include "rules/CFightUnit.h"
#include "rules/core/BoardCapture.h"

namespace
{

// Stand-in of the drop fill that comes later: lays the level's pieces when added and refills
// nothing.
class LevelPiecesFill : public CPluginBase
{
public:
    LevelPiecesFill() : CPluginBase(ePlugin_Fill) {}
    bool Init(void* data, int) override
    {
        // The data arrives untyped and cannot be checked here, so this plugin may only be added to
        // a unit that was created with an sFightData.
        const auto& fight = *static_cast<sFightData*>(data);
        eng::Ptr<eng::Node> layer = eng::Node::Create();
        GetFightUnit()->GetRootNode()->AddChild(layer, 5);
        CElementMgr* pieces = GetFightUnit()->GetElementMgr("ElementMgr");
        // The area and the layer are set before the loaders are handed the manager to fill.
        pieces->Create({fight.columns, fight.rows});
        pieces->SetLayer(layer);
        CBoardLoader::LoadPieces(fight, pieces, GetFightUnit()->GetElementMgr("BGEMgr"));
        CBoardLoader::LoadGrids(fight, GetFightUnit()->GetElementMgr("GridEMgr"));
        CBoardLoader::LoadEffects(fight, pieces);
        return true;
    }
    // Ends at once without adding a piece, so cells emptied by an elimination stay empty. That is
    // why the test can expect "...456123".
    void OnLaunch() override { LaucnEnd(true); }
    void OnLaunchEnd(bool) override {}
};

// The player's move, ended by the test.
class ScriptedInput : public CPluginBase
{
public:
    ScriptedInput() : CPluginBase(ePlugin_Input) {}
    bool Init(void*, int) override { return true; }
    // Only counts and does not end the launch, so the loop waits here until Move is called.
    void OnLaunch() override { ++launches; }
    void OnLaunchEnd(bool) override {}
    void Move() { LaucnEnd(true); }
    int launches = 0;
};

// A level unit as the level mode builds it, with the stand-ins above.
class RulesLevelUnit : public CFightUnit
{
public:
    bool Init() override
    {
        // When the base fails, no plugin is created and input stays null.
        if (!CFightUnit::Init())
            return false;
        input = new ScriptedInput();
        // The chain keeps the order elimination, fill, input and stops at the first plugin that is
        // refused.
        return AddPlugin(new CEliminatePlugin_Three()) && AddPlugin(new LevelPiecesFill()) &&
               AddPlugin(input);
    }
    ScriptedInput* input = nullptr;
};

class LevelFightTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        auto& files = eng::FileSystem::Get();
        // The file system is shared by the whole process, so settings of earlier tests are dropped
        // here and those of this test in TearDown.
        files.Reset();
        files.SetContentRoot(SN_RULES_DATA_DIR);
        for (const char* path : {"scp", "UI", "Levelmap"})
            files.AddSearchPath(path);
        ASSERT_TRUE(scripts->Create());
        // The client gets the scripts before LoadConfig runs, so they are at hand while the levels
        // are read.
        client->SetScriptLoader(scripts);
        ASSERT_TRUE(loader.LoadConfig());
        fight = loader.GetFightData(1);
        ASSERT_NE(fight, nullptr);
        host.progress = 0;
    }
    void TearDown() override
    {
        // The unit goes first, while the scripts and the fight data it was built from still exist.
        if (unit)
            unit->Release();
        // The client lets go of the loader before it is released, so it never holds a dead
        // pointer.
        client->SetScriptLoader(nullptr);
        scripts->Release();
        eng::FileSystem::Get().Reset();
        RulesTest::TearDown();
    }

    // "ElementMgr" as rows, top first: colour digits, '.' for none.
    static Rows Pieces()
    {
        CElementMgr* mgr = CElementMgr::FindElementMgr("ElementMgr");
        Rows rows;
        // Walks from the highest y down to 0, which makes back() the bottom row.
        for (int y = mgr->GetArea().y - 1; y >= 0; --y)
        {
            std::string row;
            // One character for each cell, so values must stay below 10 to read as digits.
            for (int x = 0; x < mgr->GetArea().x; ++x)
                row += mgr->GetNode(x, y) ? static_cast<char>('0' + mgr->GetNode(x, y)->GetValue()) : '.';
            rows.push_back(row);
        }
        return rows;
    }

    CScriptLoader* scripts = new CScriptLoader();
    CFightDataLoader loader;
    sFightData* fight = nullptr;
    RulesLevelUnit* unit = nullptr;
};

TEST_F(LevelFightTest, ALevelFileBecomesABoardAndItsLineIsCleared)
{
    unit = new RulesLevelUnit();
    ASSERT_TRUE(unit->Create(root, fight));
    ASSERT_TRUE(unit->Init());
    EXPECT_EQ(host.props[IFightHost::eProp_StepsLimit], 20);
    // The plane is 612 wide and stands at (320, 200) by its bottom centre.
    CCoordTransform* transform = CCoordTransform::getInstance();
    // Half of the width is 306, and 320 - 306 = 14 is the left edge of the board.
    EXPECT_EQ(transform->GetOriginX(), 14);
    EXPECT_EQ(transform->GetOriginY(), 200);
    // 612 / 68 gives nine columns, as many as the bottom row "111456123" has digits.
    EXPECT_EQ(transform->GetCellWidth(), 68);
    ASSERT_NE(eng::FindWidget(root, "Panel_Guang")->GetChildrenCount(), 0); // its glowing frame
    EXPECT_EQ(CElementMgr::FindElementMgr("BGEMgr")->GetLayer()->GetLocalZOrder(), 3);
    EXPECT_EQ(CElementMgr::FindElementMgr("TransferMgr")->GetLayer()->GetLocalZOrder(), 6);
    EXPECT_EQ(CElementMgr::FindElementMgr("commonTips")->GetLayer()->GetLocalZOrder(), 13);
    EXPECT_EQ(Pieces().back(), "111456123");

    unit->Launch();
    // The bottom row already holds three 1s, yet the launch goes to the input first; the line is
    // cleared only after the move.
    ASSERT_EQ(unit->input->launches, 1);
    unit->input->Move();
    Frames(20);
    // The move's elimination cleared the line (and the cover under it, and the ice beside it);
    // the fill and a quiet elimination followed, and the next move is awaited.
    EXPECT_EQ(Pieces().back(), "...456123");
    EXPECT_EQ(CElementMgr::FindElementMgr("GridEMgr")->GetNode(0, 0), nullptr);
    EXPECT_EQ(CElementMgr::FindElementMgr("ElementMgr")->GetNode(3, 0)->GetBuff(eElementBuffType_BingDong),
              nullptr);
    EXPECT_EQ(unit->input->launches, 2);
    EXPECT_EQ(Count(EVENT_FIGHT_LOOP_END), 1u);
    EXPECT_EQ(unit->GetChainCount(), 0);
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 4u); // three pieces and the cover
}

// The launches apply what they decide and the move's end sets the counts back on the state
// too: the next move decides on the state as it stands. A change made outside is taken.
TEST_F(LevelFightTest, TheNextMoveDecidesOnTheStateTheLastOneLeft)
{
    unit = new RulesLevelUnit();
    ASSERT_TRUE(unit->Create(root, fight));
    ASSERT_TRUE(unit->Init());
    unit->Launch();
    for (int move = 0; move < 2; ++move) // the cover broken in the first leaves when its look ends
    {
        unit->input->Move();
        Frames(20);
    }
    ASSERT_EQ(unit->input->launches, 3);
    const auto takes = rules::core::FightBoardTakes();

    unit->input->Move();
    Frames(20);
    ASSERT_EQ(unit->input->launches, 4);
    EXPECT_EQ(rules::core::FightBoardTakes(), takes);

    CElementMgr::FindElementMgr("ElementMgr")->GetNode(4, 0)->SetValue(eElementValue_Purple);
    unit->input->Move();
    Frames(20);
    ASSERT_EQ(unit->input->launches, 5);
    EXPECT_EQ(rules::core::FightBoardTakes(), takes + 1);
}

TEST_F(LevelFightTest, ABackgroundWithoutTheBoardPlaneFailsToStart)
{
    // A copy, so that the loader's own level keeps its scene file.
    sFightData broken = *fight;
    broken.sceneFile = "Fight_NoPlane.json";
    unit = new RulesLevelUnit();
    ASSERT_TRUE(unit->Create(root, &broken));
    EXPECT_FALSE(unit->Init());
    broken.sceneFile = "Missing.json";
    // A failed Init may be tried again on the same unit and fails again.
    EXPECT_FALSE(unit->Init());
    // Released here and not in TearDown, because the unit was given the address of a local that
    // ends with this function.
    unit->Release();
    unit = nullptr;
}

} // namespace
