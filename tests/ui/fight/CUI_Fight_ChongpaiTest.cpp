/*
 * Runs the reshuffle notice in a headless engine and checks when it shows, when it hides and how
 * often it calls back. The fixture creates the window under a running scene, the tests call the
 * static Open with a callback, and time moves on only as they run frames. Sounds go to a recording
 * player, so a test can read which effects were asked for.
 */
#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Widget.h"
#include "ui/fight/CUI_Fight_Chongpai.h"
#include "ui/framework/CUIMgr.h"

#include <memory>
#include <vector>

namespace
{

class ChongpaiTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        eng::FileSystem& files = eng::FileSystem::Get();
        files.Reset();
        files.SetContentRoot(SN_CONTENT_DIR);
        for (const char* folder : {"UI", "UIImage"})
            files.AddSearchPath(folder);
        auto player = std::make_unique<eng::RecordingAudioPlayer>();
        // The service takes over the player in the next line, so the plain pointer has to be
        // fetched first. It must not be used once TearDown has set another player.
        audio = player.get();
        eng::AudioService::Set(std::move(player));
        client = std::make_unique<FakeClientGlobal>();
        scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(scene);
        loop.RunFrames(1);
        wnd = new CUI_Fight_Chongpai();
        ASSERT_TRUE(wnd->Create());
        wnd->SetFather(scene, 10);
    }
    void TearDown() override
    {
        // The pointer is null when a test has released the window itself. After a failed ASSERT in
        // SetUp this still runs and releases a window whose Create failed.
        if (wnd)
            wnd->Release();
        CUIMgr::getInstance()->Release();
        scene.Reset();
        client.reset();
        eng::AudioService::Set(std::make_unique<eng::NullAudioPlayer>());
        eng::FileSystem::Get().Reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<FakeClientGlobal> client;
    eng::RecordingAudioPlayer* audio = nullptr;
    eng::Ptr<eng::Scene> scene;
    eng::HeadlessLoop loop;
    CUI_Fight_Chongpai* wnd = nullptr;
};

TEST_F(ChongpaiTest, TheNoticeFadesInHoldsAndPassesOneAsItCloses)
{
    std::vector<int> passed;
    ASSERT_TRUE(CUI_Fight_Chongpai::Open([&](int mode) { passed.push_back(mode); }));
    ASSERT_TRUE(wnd->IsVisable());
    eng::Widget* picture = wnd->GetNode("img_Bg");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetOpacity(), 0);
    EXPECT_EQ(audio->NamesOf(eng::AudioCall::Kind::Effect), std::vector<std::string>{"ReArrange.mp3"});

    loop.RunFrames(30); // the fade
    EXPECT_EQ(picture->GetOpacity(), 255);
    EXPECT_TRUE(wnd->IsVisable());
    EXPECT_TRUE(passed.empty());
    // The fade and the hold together are over within 30 + 31 = 61 frames.
    loop.RunFrames(31); // the hold
    EXPECT_FALSE(wnd->IsVisable());
    EXPECT_EQ(passed, std::vector<int>{1});
    loop.RunFrames(60);
    EXPECT_EQ(passed, std::vector<int>{1});
}

TEST_F(ChongpaiTest, HiddenEarlyItStillPassesOneOnce)
{
    std::vector<int> passed;
    ASSERT_TRUE(CUI_Fight_Chongpai::Open([&](int mode) { passed.push_back(mode); }));
    loop.RunFrames(5);
    wnd->Hide();
    EXPECT_EQ(passed, std::vector<int>{1});
    // Ninety frames are more than the whole notice takes, so an ending left over from the hidden
    // notice would show up as a second 1.
    loop.RunFrames(90);
    EXPECT_EQ(passed, std::vector<int>{1});
    // And it opens again for the next reshuffle.
    ASSERT_TRUE(CUI_Fight_Chongpai::Open([&](int mode) { passed.push_back(mode + 10); }));
    loop.RunFrames(90);
    // The second callback adds 10, so 11 shows that it was the one called, and with mode 1. A call
    // to the first callback would have added another 1.
    EXPECT_EQ(passed, (std::vector<int>{1, 11}));
}

TEST_F(ChongpaiTest, WithoutTheWindowOrItsLayoutNothingIsShownAndNothingCalled)
{
    bool called = false;
    eng::FileSystem::Get().Reset(); // the layout file can no longer be found
    EXPECT_FALSE(CUI_Fight_Chongpai::Open([&](int) { called = true; }));
    wnd->Release();
    // Keeps TearDown from releasing the window a second time.
    wnd = nullptr;
    EXPECT_FALSE(CUI_Fight_Chongpai::Open([&](int) { called = true; }));
    loop.RunFrames(90);
    EXPECT_FALSE(called);
}

} // namespace
