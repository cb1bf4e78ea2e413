/*
 * Starts the game client headless in a throwaway folder and checks what it sets up and how it
 * reacts to frames, keys, ini files and lifecycle calls. The fixture makes the folder and puts a
 * recording audio player in place of a real one; the tests then launch the app and run simulated
 * frames until the splash has produced the client. From there they drive the client from outside
 * and watch through sinks, handlers and test windows that record what reaches them. The client, UI
 * manager and engine services outlive a test body, so TearDown has to take them down before the
 * next test.
 */
#include "common/EngineFixture.h"
#include "common/RecordingEventSink.h"

#include "config/CGameDataCenter.h"
#include "client/CAppLaunch.h"
#include "client/CClientGlobal.h"
#include "core/CEventEngine.h"
#include "core/EventDefine.h"
#include "core/IAsynManage.h"
#include "core/IBaseCore.h"
#include "core/IEventEngine.h"
#include "core/IFrameListener.h"
#include "core/ITimerAxis.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Scene.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

class ClientGlobalTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The process id and test name keep runs side by side out of each other's folders;
        // remove_all below clears what an earlier run with the same id may have left.
        root = fs::temp_directory_path() / ("sn-client-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "scp");
        fs::create_directories(root / "save");
        eng::FileSystem::Get().SetWritableDir((root / "save").string());
        auto player = std::make_unique<eng::RecordingAudioPlayer>();
        // Taken before the move, because player is null afterwards. The audio service owns the
        // object and recorder just borrows it.
        recorder = player.get();
        eng::AudioService::Set(std::move(player));
    }
    void TearDown() override
    {
        // Null when a test never launched the client, as in the lifecycle test at the end.
        if (IClientGlobal* client = GetClientGlobal())
            client->Release();
        eng::Director::Get().Reset();
        CUIMgr::getInstance()->Release();
        GetBaseCore()->Release();
        eng::FileSystem::Get().Reset();
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    // The folder must already exist, since ofstream creates none. Binary mode keeps "\r\n" as
    // written, an existing file is replaced, and the temporary stream closes at the end of the
    // statement, so the bytes are on disk before the next read.
    void Write(const std::string& relative, const std::string& bytes)
    {
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed start
    // therefore still returns, possibly with null, and callers must check the pointer before using
    // it.
    IClientGlobal* Launch()
    {
        EXPECT_TRUE(CAppLaunch::Launch({640, 1136}, root.string()));
        loop.RunSeconds(CLoginScene_Delay + 0.1);
        return GetClientGlobal();
    }

    // Seconds from launch until the client exists. Launch runs 3.1 s to get past it, and the first
    // test steps to 2.9 s and then 3.1 s to land on either side, so those steps depend on this
    // value.
    static constexpr double CLoginScene_Delay = 3.0;
    fs::path root;
    eng::RecordingAudioPlayer* recorder = nullptr;
    eng::HeadlessLoop loop;
};

TEST_F(ClientGlobalTest, TheSplashCreatesTheClientAfterThreeSecondsAndCreationIsOnce)
{
    std::vector<unsigned short> fired;
    CEventEngine::SetExecuteTrace([&](unsigned short id, unsigned char src, unsigned int, const char*, int) {
        if (src == EVENT_SRC_SYSTEM)
            fired.push_back(id);
    });
    ASSERT_TRUE(CAppLaunch::Launch({640, 1136}, root.string()));
    EXPECT_EQ(eng::FileSystem::Get().GetSearchPaths().size(), 10u);
    EXPECT_EQ(eng::FileSystem::Get().GetSearchPaths().front(), root.string() + "/scp/");
    loop.RunSeconds(2.9);
    EXPECT_EQ(GetClientGlobal(), nullptr);
    loop.RunSeconds(0.2);
    IClientGlobal* client = GetClientGlobal();
    ASSERT_NE(client, nullptr);
    EXPECT_NE(client->GetEventEngine(), nullptr);
    EXPECT_NE(client->GetTimerAxis(), nullptr);
    EXPECT_NE(client->GetFrameListener(), nullptr);
    EXPECT_NE(client->GetScriptLoader(), nullptr);
    EXPECT_NE(client->GetTrusteeshipEngine(), nullptr);
    EXPECT_NE(client->GetAsynManage(), nullptr);
    EXPECT_NE(client->GetAudioEngine(), nullptr);
    EXPECT_NE(client->GetGameDataCenter(), nullptr);
    EXPECT_NE(client->GetPlatformSystem(), nullptr);
    EXPECT_NE(client->GetEntitySystem(), nullptr);
    // Compares the whole list, so an extra system event, a missing one or a swapped order fails.
    EXPECT_EQ(fired, (std::vector<unsigned short>{EVENT_SYS_CLIENT_CREATED, EVENT_SYS_PLAYER_LOGIN}));
    // The trace lambda refers to the local vector, so it is removed before that vector goes out of
    // scope.
    CEventEngine::SetExecuteTrace(nullptr);
    EXPECT_EQ(CreateClientGlobal(), client) << "a second call creates nothing";
    loop.RunFrames(1);
    EXPECT_STREQ(eng::Director::Get().GetRunningScene()->GetKind(), "CGameScene");
}

// SetUp leaves the scp folder empty, so the load order has to list tables that were asked for and
// not found.
TEST_F(ClientGlobalTest, TablesLoadInTheStartOrderAndMissingOnesDoNotStopTheStart)
{
    IClientGlobal* client = Launch();
    ASSERT_NE(client, nullptr);
    const std::vector<std::string> expected = {
        "StarGift.csv",      "FightConfig.csv",    "GoodConfig.csv",    "MapConfig.csv",
        "PointConfig.csv",   "CommonRewards.csv",  "Register.csv",      "AchieveConfig.csv",
        "LivinessConfig.csv", "PKConfig.csv",      "FubenGift.csv",     "NewGuidConfig.csv",
        "ShopConfig.csv",    "PassMapGiftConfig.csv", "FubenZhadan.csv", "LoadingTips.csv"};
    EXPECT_EQ(client->GetGameDataCenter()->GetLoadOrder(), expected);
}

TEST_F(ClientGlobalTest, FramesRunTheFrameListenerThenTimersThenAsyncTasks)
{
    IClientGlobal* client = Launch();
    ASSERT_NE(client, nullptr);
    std::vector<std::string> order;
    // A local struct cannot use the test's local variables, hence the pointer to the shared log
    // set after construction.
    struct Frame : IEngineHandler
    {
        std::vector<std::string>* order;
        void OnEngineCallBack(float) override { order->push_back("frame"); }
    } frame;
    frame.order = &order;
    struct Timer : TimerHandler
    {
        std::vector<std::string>* order;
        void OnTimer(unsigned int) override { order->push_back("timer"); }
    } timer;
    timer.order = &order;
    client->GetFrameListener()->SubEngineCallBack(&frame);
    client->GetTimerAxis()->SetTimer(1, 1, &timer, 1, "test");
    client->GetAsynManage()->DelayOneFrame([&](int) { order.push_back("async"); }, 0);
    loop.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "timer", "async"}));
    // The handler lives on this stack while the client lasts until TearDown, so it must be
    // unsubscribed before the body ends.
    client->GetFrameListener()->UnSubEngineCallBack(&frame);
}

TEST_F(ClientGlobalTest, IniSettingsAreReadOnceAndMissingFilesAreRetried)
{
    IClientGlobal* client = Launch();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetIniConfig("config.ini"), nullptr);
    Write("scp/config.ini", "[SYSTEM]\r\nSYSTEM_SDK_HAVE=0\r\n");
    CIniReader* reader = client->GetIniConfig("config.ini");
    ASSERT_NE(reader, nullptr) << "a missing file is tried again on the next call";
    Write("scp/config.ini", "[SYSTEM]\r\nSYSTEM_SDK_HAVE=1\r\n");
    // Getting the same reader back after the file changed on disk shows that the first successful
    // read is kept.
    EXPECT_EQ(client->GetIniConfig("config.ini"), reader) << "a present file is read once";
}

// Stands in for a real window: visibility is whatever the test sets, and Show counts calls instead
// of displaying anything.
class CTestWindow : public CUIBase
{
public:
    CTestWindow(const char* name, bool shown) : CUIBase(name, ""), visible(shown) {}
    int Show(void*, int) override
    {
        ++shows;
        return 1;
    }
    bool IsVisable() override { return visible; }
    bool visible;
    int shows = 0;
};

TEST_F(ClientGlobalTest, BackKeyShowsTheExitWindowUnlessTheLevelPassedWindowIsUp)
{
    IClientGlobal* client = Launch();
    ASSERT_NE(client, nullptr);
    RecordingEventSink keys;
    // The sink derives from both the execute and the vote interface, so the cast picks the
    // channel. UnSubscibe below uses the same cast to pass the same base pointer.
    client->GetEventEngine()->Subscibe(static_cast<IEventExecuteSink*>(&keys), EVENT_SYS_KEY_RELEASED, EVENT_SRC_SYSTEM, 0, "test");
    // The windows are never handed to the client; their names tie them to the back key, so they
    // must match what it looks for.
    auto* passed = new CTestWindow("UI_Fight_PassLevel", true);
    auto* exitWindow = new CTestWindow("UI_Com_Exit", false);
    ASSERT_TRUE(passed->Create());
    ASSERT_TRUE(exitWindow->Create());

    // With the level-passed window up, the key event still goes out but the exit window stays
    // closed. In all, three releases give three events and one Show.
    eng::EventDispatcher::Get().DispatchKeyRelease(eng::kKeyBack);
    ASSERT_EQ(keys.Count(), 1u);
    EXPECT_EQ(keys.Last().IntAt(0), eng::kKeyBack);
    EXPECT_EQ(exitWindow->shows, 0);

    passed->visible = false;
    eng::EventDispatcher::Get().DispatchKeyRelease(eng::kKeyBack);
    EXPECT_EQ(exitWindow->shows, 1);
    eng::EventDispatcher::Get().DispatchKeyRelease(eng::kKeyEnter);
    EXPECT_EQ(exitWindow->shows, 1) << "only the back key asks to leave";
    EXPECT_EQ(keys.Count(), 3u);

    client->GetEventEngine()->UnSubscibe(static_cast<IEventExecuteSink*>(&keys), EVENT_SYS_KEY_RELEASED, EVENT_SRC_SYSTEM, 0);
    passed->Release();
    exitWindow->Release();
}

TEST_F(ClientGlobalTest, BackgroundFiresBeforeTheAudioPausesAndForegroundResumes)
{
    IClientGlobal* client = Launch();
    ASSERT_NE(client, nullptr);
    // Starts true so that the check below also fails if the event never fires; it turns false when
    // the sink runs while audio is still playing.
    bool pausedWhenTold = true;
    RecordingEventSink system;
    system.onCall = [&](const RecordingEventSink::Call&) { pausedWhenTold = recorder->IsPaused(); };
    client->GetEventEngine()->Subscibe(static_cast<IEventExecuteSink*>(&system), EVENT_SYS_ENTER_BACKGROUND, EVENT_SRC_SYSTEM, 0, "test");
    OnApplicationEnterBackground();
    EXPECT_FALSE(pausedWhenTold);
    EXPECT_TRUE(recorder->IsPaused());
    EXPECT_FALSE(eng::Director::Get().IsAnimating());
    // Taken after entering the background, so the ten loop turns below must add nothing to it.
    uint64_t frames = eng::Director::Get().GetFrameCount();
    loop.RunFrames(10);
    EXPECT_EQ(eng::Director::Get().GetFrameCount(), frames) << "no frames while in the background";
    OnApplicationEnterForeground();
    EXPECT_FALSE(recorder->IsPaused());
    EXPECT_TRUE(eng::Director::Get().IsAnimating());
    client->GetEventEngine()->UnSubscibe(static_cast<IEventExecuteSink*>(&system), EVENT_SYS_ENTER_BACKGROUND, EVENT_SRC_SYSTEM, 0);
}

// No launch here: both callbacks must work with a null client, and neither may create one.
TEST_F(ClientGlobalTest, LifecycleBeforeTheClientOnlyStopsAndStartsTheEngine)
{
    OnApplicationEnterBackground();
    EXPECT_FALSE(eng::Director::Get().IsAnimating());
    OnApplicationEnterForeground();
    EXPECT_TRUE(eng::Director::Get().IsAnimating());
    EXPECT_EQ(GetClientGlobal(), nullptr);
}

} // namespace
