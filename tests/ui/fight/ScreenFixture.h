/*
 * Builds a small but complete game around a test: tables written to a temporary folder, client
 * services, a player, a scene and two layouts, with recorders in place of the host and the audio.
 * Tests start a fight, make windows on top of it and step the driver, then read the recorders, the
 * bag or the nodes. The engine's singletons are shared by the whole process, so TearDown has to
 * undo what SetUp registers. The fight unit is not made here directly: the fight layout asks a
 * registered maker for it, which also leaves the pointer for the test.
 */
#pragma once

#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"

#include "config/CGameDataCenter.h"
#include "config/CScriptLoader.h"
#include "config/FightData.h"
#include "engine/anim/Armature.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/backend/headless/Driver.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CHeadlessHost.h"
#include "platform/CPlatformSystem.h"
#include "platform/IHostBridge.h"
#include "player/CEntitySystem.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "rules/CFightCondition.h"
#include "rules/CFightUnit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutBase.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A condition whose count a test sets by hand.
class CTestCondition : public CFightCondition
{
public:
    explicit CTestCondition(int conditionClass) : CFightCondition(conditionClass) {}
    // Writes the count straight into the base class field, with no game event needed.
    void SetCurNum(int n) { m_nCurNum = n; }
};

// A level fight without a board: its conditions come from the fight row, nothing is played.
class CTestFightUnit : public CFightUnit
{
public:
    void FillCondition() override
    {
        // In "1=1+10" atoi stops at the equals sign and gives class 1, and Create gets "1+10".
        // Without an equals sign npos + 1 wraps to 0, so the whole text would be passed.
        for (const std::string& text : m_pFightData->conditions)
        {
            auto* condition = new CTestCondition(std::atoi(text.c_str()));
            condition->Create(text.substr(text.find('=') + 1));
            m_conditions.push_back(condition);
        }
    }
    bool Init() override { return true; }
    void Launch() override {}
    // The cast relies on FillCondition being what fills the list. A bad index throws instead of
    // reading past the end.
    CTestCondition* Condition(int index) { return static_cast<CTestCondition*>(m_conditions.at(index)); }
};

// The main layout as the result windows see it: it only remembers the action it was shown with.
class CActionLayout : public CLayoutBase
{
public:
    CActionLayout() : CLayoutBase("MainLayout", true) {}
    void OnPreLoad(void* args, int length) override
    {
        // Only a call that carries exactly one four-byte int is logged; being shown without
        // arguments leaves the list as it was.
        if (args && length == 4)
            actions.push_back(*static_cast<int*>(args));
    }
    std::vector<int> actions;
};

// A window that only counts how often it was shown (the shops the screens open).
class CCountingWindow : public CUIBase
{
public:
    explicit CCountingWindow(const std::string& name) : CUIBase(name, "") {}
    // Reports success without loading a layout, as the window has none.
    int LoadWiget(eng::Node*, int) override { return 1; }
    // The new count doubles as the result, so every show returns a value above zero. The base Show
    // is not called.
    int Show(void*, int) override { return ++shown; }
    int shown = 0;
};

// A world with small tables, the main player, the fight and main layouts in a running scene,
// the shipped layouts and armatures, a recording host and audio. Fight 1 (point 1): thresholds
// 300/600/900, two conditions; fight 2 (point 2, the last): 1000/2000/3000 and a key at 4000,
// five conditions.
class ScreenTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        char pattern[] = "/tmp/sn_screens_XXXXXX";
        // mkdtemp writes the final name into the array, which is why the pattern is not a string
        // literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        std::filesystem::create_directories(m_dir + "/scp");
        // The tables must be on disk before the script loader and the data centre below are
        // created.
        WriteTables();
        auto& files = eng::FileSystem::Get();
        files.Reset();
        files.SetContentRoot(m_dir);
        files.AddSearchPath("scp");
        for (const char* folder : {"UI", "Animation", "UIImage", "Icon", "Levelmap"})
            files.AddSearchPath(std::string(SN_CONTENT_DIR) + "/" + folder);
        // Saves go into the temporary folder too and vanish with it.
        files.SetWritableDir(m_dir + "/save");
        eng::ContentMode::SetLenient(false); // the shipped content must carry every name
        // Short movements let animations finish within few steps. The setting is static, so
        // TearDown puts the default back.
        eng::Armature::SetDefaultMovementSeconds(0.05f);

        auto recorder = std::make_unique<eng::RecordingAudioPlayer>();
        // The pointer is taken before the move; the audio service owns the recorder from then on,
        // and the pointer is good until the service is reset.
        audio = recorder.get();
        eng::AudioService::Set(std::move(recorder));
        client = std::make_unique<FakeClientGlobal>();
        // Each service is handed to the client before the next is made, so later ones can reach
        // the earlier ones through it. The player comes last, once the entity system is set.
        scripts = new CScriptLoader();
        ASSERT_TRUE(scripts->Create());
        client->SetScriptLoader(scripts);
        tables = CreateGameDataCenter();
        client->SetGameDataCenter(tables);
        platform = CreatePlatformSystem();
        ASSERT_NE(platform, nullptr);
        client->SetPlatformSystem(platform);
        // The bridge gets the address of a member, so it has to be cleared before the fixture
        // dies.
        SetHostBridge(&host);
        entities = CreateEntitySystem();
        client->SetEntitySystem(entities);
        ASSERT_TRUE(entities->CreateMainPlayer());

        scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(scene);
        // Ties the client's update to the scheduler, so stepping the driver advances the game as
        // well. The fixture itself is the key by which TearDown removes it.
        eng::Director::Get().GetScheduler().Schedule(
            this, "client", [this](float dt) { client->UpDate(dt); }, 0);
        driver.Step();

        // Both fight rows have class 1, so either fight gets the boardless unit. This must be
        // registered before the first StartFight.
        CFightLayout::RegisterFightUnitMaker(1,
                                             [this]
                                             {
                                                 unit = new CTestFightUnit();
                                                 return unit;
                                             });
        fightLayout = new CFightLayout();
        ASSERT_TRUE(fightLayout->Create());
        fightLayout->LoadLayer(scene, 2);
        mainLayout = new CActionLayout();
        ASSERT_TRUE(mainLayout->Create());
        mainLayout->LoadLayer(scene, 0);
    }

    void TearDown() override
    {
        // Windows go first because they are loaded into the layouts' nodes, and the layouts go
        // before their managers.
        for (CUIBase* window : windows)
            window->Release();
        windows.clear();
        fightLayout->Release();
        mainLayout->Release();
        // Drops the maker, whose lambda holds this fixture.
        CFightLayout::RegisterFightUnitMaker(1, nullptr);
        CLayoutMgr::getInstance()->Release();
        CUIMgr::getInstance()->Release();
        // Must come before the client is destroyed, since the scheduled update calls it.
        eng::Director::Get().GetScheduler().UnscheduleAll(this);
        eng::Director::Get().Reset();
        entities->Release();
        client->SetEntitySystem(nullptr);
        SetHostBridge(nullptr);
        platform->Release();
        tables->Release();
        scripts->Release();
        client.reset();
        eng::AudioService::Set(nullptr);
        eng::Armature::SetDefaultMovementSeconds(eng::Armature::kDefaultMovementSeconds);
        eng::FileSystem::Get().Reset();
        std::error_code ec;
        // With an error code, a folder that can't be removed doesn't throw out of TearDown.
        std::filesystem::remove_all(m_dir, ec);
        EngineTest::TearDown();
    }

    // Made, registered and (for real windows) loaded into `parent`, or the fight layout's layer.
    template <class T> T* Make(eng::Node* parent = nullptr, int z = 10)
    {
        // The checks are EXPECT because ASSERT can't be used in a function that returns a value;
        // after a failure the window is still listed and returned.
        T* window = new T();
        EXPECT_TRUE(window->Create());
        EXPECT_EQ(window->LoadWiget(parent ? parent : fightLayout->GetLayer(), z), 1) << window->GetWndName();
        windows.push_back(window);
        return window;
    }
    CCountingWindow* MakeCounter(const std::string& name)
    {
        // Created but not loaded into a parent, as it is only meant to be found by its name.
        auto* window = new CCountingWindow(name);
        EXPECT_TRUE(window->Create());
        windows.push_back(window);
        return window;
    }

    // Builds the fight (its unit and conditions) as the start-game window would.
    void StartFight(int fightId)
    {
        // The layout takes the fight id as a pointer with its size of four bytes. The maker sets
        // the unit, which is checked after one frame.
        fightLayout->Show(&fightId, 4);
        driver.Step();
        ASSERT_NE(unit, nullptr);
    }

    ISL_Player* Player() { return entities->GetMainPlayer(); }
    IContainer* Bag(eContainerType type = CONTAINER_BAG)
    {
        return dynamic_cast<IPackPart*>(Player()->GetPart(PLAYER_PART_PACK))->GetContainer(type);
    }
    IMapPart* Map() { return dynamic_cast<IMapPart*>(Player()->GetPart(PLAYER_PART_MAP)); }
    void SetProp(int id, int value) { Player()->SetNumProp(id, value, true); }

    // Effect names played, without their extension.
    std::vector<std::string> Effects() const
    {
        std::vector<std::string> names;
        // "dialog.mp3" becomes "dialog". A name without the extension stays whole, because rfind
        // then gives npos.
        for (std::string name : audio->NamesOf(eng::AudioCall::Kind::Effect))
            names.push_back(name.substr(0, name.rfind(".mp3")));
        return names;
    }
    // Searches everything recorded so far, so once true it stays true for as long as the record is
    // kept.
    bool Played(const std::string& effect) const
    {
        for (const std::string& name : Effects())
            if (name == effect)
                return true;
        return false;
    }
    // Gives one string per call, in the order of the log, with the arguments joined by spaces: "5"
    // and "1" become "5 1".
    std::vector<std::string> HostArgs(const std::string& method) const
    {
        std::vector<std::string> out;
        for (const CHeadlessHost::sCall& call : host.GetCalls(method))
        {
            std::string joined;
            for (const std::string& arg : call.args)
                joined += (joined.empty() ? "" : " ") + arg;
            out.push_back(joined);
        }
        return out;
    }

    std::unique_ptr<FakeClientGlobal> client;
    CScriptLoader* scripts = nullptr;
    CGameDataCenter* tables = nullptr;
    CPlatformSystem* platform = nullptr;
    CHeadlessHost host;
    CEntitySystem* entities = nullptr;
    eng::RecordingAudioPlayer* audio = nullptr;
    eng::Ptr<eng::Scene> scene;
    eng::Driver driver;
    CFightLayout* fightLayout = nullptr;
    CActionLayout* mainLayout = nullptr;
    // The unit made last; a new fight overwrites the pointer, and TearDown does not release it.
    CTestFightUnit* unit = nullptr;
    // TearDown releases what is listed here, so a test that releases a window itself must also
    // take it out.
    std::vector<CUIBase*> windows;

    // A table in the fixture's "scp": the heading, two description rows, then the rows.
    void Put(const std::string& name, const std::string& heading, const std::vector<std::string>& rows) const
    {
        // The lines end in CR LF, and the file is opened in binary mode so that they are written
        // unchanged. The stream is a temporary, so the file is closed when the statement ends.
        std::string text = heading + "\r\ncaption\r\ntype\r\n";
        for (const std::string& row : rows)
            text += row + "\r\n";
        std::ofstream(m_dir + "/scp/" + name, std::ios::binary) << text;
    }

private:
    void WriteTables() const
    {
        // Conditions share the last column and are split by semicolons, as a comma would start a
        // new column. Fight 1 has 20 steps, star rewards 11 to 14 and the normal reward 10.
        Put("FightConfig.csv",
            "id,class,BGSceneFile,configfile,szBornFile,steps,star1,star2,star3,star4,star1reward,"
            "star2reward,"
            "star3reward,star4reward,normalreward,redprob,yellowprob,cofferprob,blueprob,greenprob,puperprob,"
            "BalloonNum,BalloonStartStep,BalloonGapStep,condition",
            {"1,1,,Level_1.tmx,,20,300,600,900,0,11,12,13,14,10,1,1,1,1,1,1,0,0,0,1=1+10;2=0+5",
             "2,1,,Level_1.tmx,,20,1000,2000,3000,4000,21,22,23,24,20,1,1,1,1,1,1,0,0,0,1=1+3;1=2+3;1=3+3;1=4+3;1=5+3"});
        // Point 1 leads to point 2, whose next point is 0, which makes it the last. Points 3 and 5
        // reuse fight 1.
        Put("PointConfig.csv", "pointid,prepoint,nextpoint,mapid,ui,fightid",
            {"1,0,2,1,Bt_Level1,1", "2,1,0,1,Bt_Level2,2", "3,2,0,1,Bt_Level3,1", "5,3,0,1,Bt_Level5,1"});
        // A goods cell reads id=count, so "1002=1" is one spoon. Rewards 21 to 23 are empty, which
        // leaves fight 2 with 10 gold and the key from reward 24.
        Put("CommonRewards.csv", "rewardid,jinbi,zuanshi,good1,good2,good3,good4,good5",
            {"10,100,0,,,,,", "11,0,5,,,,,", "12,0,0,1002=1,,,,", "13,50,0,,,,,", "14,0,0,3001=1,,,,",
             "20,10,0,,,,,", "21,0,0,,,,,", "22,0,0,,,,,", "23,0,0,,,,,", "24,0,0,3001=1,,,,"});
        Put("GoodConfig.csv",
            "goodid,name,englishName,desc,icon,DiamondPrice,RMBPrice,JinBiPrice,InPack,CanTake,Param",
            {"1000,gold,Gold,,Goods_1000.png,0,0,0,0,0,0", "1001,diamond,Diamond,,Goods_1001.png,0,0,0,0,0,0",
             "1002,spoon,Spoon,,Goods_1002.png,10,0,0,1,0,0",
             "1007,steps,Steps,,Goods_1007.png,0,0,200,1,1,0", "1008,line,Line,,Goods_1008.png,10,0,0,1,1,0",
             "1009,power,Power,,Goods_1009.png,0,0,0,0,0,0", "1011,bomb,Bomb,,Goods_1011.png,0,0,300,1,1,0",
             "3001,key,Key,,Goods_3001.png,0,0,0,1,0,0"});
    }

    std::string m_dir;
};
