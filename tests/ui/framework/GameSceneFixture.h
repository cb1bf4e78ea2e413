/*
 * Sets up the game scene for tests that run it frame by frame, with a fight unit that logs the
 * calls it gets. SetUp prepares files, audio, host and client, and Start builds the scene and
 * steps it. Unit makers and a player past the title must be in place before Start, because the
 * scene picks its first layout during those frames. TearDown takes things apart from the scene
 * down, so that nothing still running reaches a released service.
 */
#pragma once

#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"

#include "config/CGameDataCenter.h"
#include "config/CScriptLoader.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/backend/headless/Driver.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Director.h"
#include "platform/CHeadlessHost.h"
#include "player/CEntitySystem.h"
#include "player/ISL_Object.h"
#include "rules/CFightUnit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CGameScene.h"
#include "ui/framework/CLayoutBase.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CNoticeBanner.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A fight unit that records what the fight layout does with it, and can queue preload steps.
class CRecordingFightUnit : public CFightUnit
{
public:
    // The log is held by reference and must outlive the unit, which writes to it even in Release.
    explicit CRecordingFightUnit(std::vector<std::string>& log) : m_log(log) {}

    // The base Create is not called, so the node and the fight data are stored here. The call is
    // logged before the preset result is returned, so a failed creation shows up in the log too.
    bool Create(eng::Node* node, sFightData* fightData) override
    {
        m_pRootNode = node;
        m_pFightData = fightData;
        m_log.push_back("create");
        return createResult;
    }
    void OnPreLoad(CFightLayout* layout) override
    {
        m_log.push_back("preload");
        if (queue)
            queue(*layout);
    }
    bool Init() override
    {
        m_log.push_back("init");
        return initResult;
    }
    void Launch() override { m_log.push_back("launch"); }
    // Deletes the unit, so it has to come from new and must not be touched after this call.
    void Release() override
    {
        m_log.push_back("release");
        delete this;
    }

    bool createResult = true;
    bool initResult = true;
    // Run during the preload call with the layout at hand; left empty, nothing is queued.
    std::function<void(CFightLayout&)> queue;

private:
    std::vector<std::string>& m_log;
};

// The game scene over the shipped content: real tables, a main player in a fresh writable
// directory, a recording host and audio player. The client's per-frame update runs every frame.
class GameSceneTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The process id and the test's name keep tests that run side by side apart. Leftovers are
        // removed first, since a saved player found there would turn a first start into a later
        // one.
        m_dir = std::filesystem::temp_directory_path() /
                ("sn-layouts-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        eng::FileSystem& files = eng::FileSystem::Get();
        files.Reset();
        files.SetContentRoot(SN_CONTENT_DIR);
        for (const char* folder : {"scp", "fonts", "res", "UI", "UIImage", "Animation", "Music", "Levelmap",
                                   "Icon", "senceAnimation"})
            files.AddSearchPath(folder);
        files.SetWritableDir(m_dir.string());
        auto player = std::make_unique<eng::RecordingAudioPlayer>();
        // Taken before the service becomes the owner; valid until TearDown puts another player in
        // its place.
        audio = player.get();
        eng::AudioService::Set(std::move(player));
        SetHostBridge(&host);

        client = std::make_unique<FakeClientGlobal>();
        m_pScripts = new CScriptLoader();
        ASSERT_TRUE(m_pScripts->Create());
        client->SetScriptLoader(m_pScripts);
        m_pData = CreateGameDataCenter();
        client->SetGameDataCenter(m_pData);
        entities = CreateEntitySystem();
        client->SetEntitySystem(entities);
        // The callback uses client, so the director has to be reset before the client is
        // destroyed, as TearDown does.
        eng::Director::Get().GetScheduler().Schedule(
            this, "client", [this](float dt) { client->UpDate(dt); }, 0);
    }

    void TearDown() override
    {
        // The scene goes first: it releases the layouts and their windows.
        scene.Reset();
        eng::Director::Get().Reset();
        // Makers outlive the test that registered them, and those from RegisterLevelUnits capture
        // this fixture. Left in place, they would reach a destroyed object in the next test.
        for (int fightClass : {1, 2, 3})
            CFightLayout::RegisterFightUnitMaker(fightClass, nullptr);
        entities->Release();
        // The client lets go of the tables before they are released, so it never holds a dead
        // pointer.
        client->SetGameDataCenter(nullptr);
        m_pData->Release();
        m_pScripts->Release();
        client.reset();
        SetHostBridge(nullptr);
        CUIMgr::getInstance()->Release();
        CLayoutMgr::getInstance()->Release();
        eng::AudioService::Set(std::make_unique<eng::NullAudioPlayer>());
        eng::FileSystem::Get().Reset();
        std::filesystem::remove_all(m_dir);
        EngineTest::TearDown();
    }

    // Fights of the level class build recording units that log here.
    void RegisterLevelUnits(std::function<void(CRecordingFightUnit&)> setup = {})
    {
        CFightLayout::RegisterFightUnitMaker(1,
                                             [this, setup]() -> CFightUnit*
                                             {
                                                 auto* unit = new CRecordingFightUnit(unitLog);
                                                 if (setup)
                                                     setup(*unit);
                                                 return unit;
                                             });
    }

    // Builds the scene and runs it until its preloads are over.
    void Start(int frames = 30)
    {
        scene = CGameScene::Create();
        ASSERT_TRUE(scene);
        eng::Director::Get().RunWithScene(scene);
        driver.Step(frames);
    }

    // A game started before: the saved player has passed the title.
    void PassTitleBeforeStart()
    {
        // The player must exist before the scene is built, as the start reads this mark to choose
        // between the first fight and the main layout.
        ASSERT_TRUE(entities->CreateMainPlayer());
        Player()->SetNumProp(39, 1, false);
    }

    ISL_Player* Player() { return entities->GetMainPlayer(); }
    // Null both for an unknown name and for a layout of another type.
    template <class T = CLayoutBase> T* Layout(const char* name)
    {
        return dynamic_cast<T*>(CLayoutMgr::getInstance()->GetLayout(name));
    }
    CUIBase* Window(const char* name) { return CUIMgr::getInstance()->GetWnd(name); }
    // The band of failure notices on top of the scene.
    CNoticeBanner* Banner() const
    {
        for (const eng::Ptr<eng::Node>& child : scene->GetChildren())
            if (auto* banner = dynamic_cast<CNoticeBanner*>(child.Get()))
                return banner;
        return nullptr;
    }
    std::string SavePath(const std::string& name) const { return (m_dir / name).string(); }

    std::unique_ptr<FakeClientGlobal> client;
    CEntitySystem* entities = nullptr;
    CHeadlessHost host;
    eng::RecordingAudioPlayer* audio = nullptr;
    eng::Driver driver;
    eng::Ptr<CGameScene> scene;
    std::vector<std::string> unitLog;

private:
    std::filesystem::path m_dir;
    CScriptLoader* m_pScripts = nullptr;
    CGameDataCenter* m_pData = nullptr;
};
