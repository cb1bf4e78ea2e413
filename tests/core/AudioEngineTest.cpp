/*
 * Plays music and effects through the audio engine and checks what reaches a recording player put
 * in place of the real one. The engine adds the file extension, turns volumes from percent into a
 * fraction and keeps a single music track; the recorder shows the result as playing sounds and
 * logged calls.
 */
#include "common/EngineFixture.h"

#include "core/CAudioEngine.h"
#include "engine/audio/RecordingAudioPlayer.h"

#include <memory>

namespace
{

using eng::AudioCall;

class AudioEngineTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto player = std::make_unique<eng::RecordingAudioPlayer>();
        // The service takes over the player on the next line, so this bare pointer is good only
        // until TearDown sets another one.
        recorder = player.get();
        eng::AudioService::Set(std::move(player));
        audio = new CAudioEngine();
        ASSERT_TRUE(audio->Create());
    }
    void TearDown() override
    {
        // The engine is released while the player is still in place.
        audio->Release();
        eng::AudioService::Set(nullptr);
        EngineTest::TearDown();
    }
    eng::RecordingAudioPlayer* recorder = nullptr;
    CAudioEngine* audio = nullptr;
};

TEST_F(AudioEngineTest, OneMusicAtATimeWithTheExtensionAndVolumeAdded)
{
    audio->PlayMusic("mainmusic", true);
    const eng::PlayingSound* first = recorder->GetMusic();
    ASSERT_NE(first, nullptr);
    // The id is copied because the entry behind the pointer may be gone once the next music
    // starts.
    int firstId = first->id;
    EXPECT_EQ(first->name, "mainmusic.mp3");
    EXPECT_TRUE(first->loop);
    EXPECT_FLOAT_EQ(first->volume, 1.0f);
    audio->PlayMusic("fightmusic", false);
    EXPECT_FALSE(recorder->IsPlaying(firstId));
    ASSERT_NE(recorder->GetMusic(), nullptr);
    EXPECT_EQ(recorder->GetMusic()->name, "fightmusic.mp3");
    audio->StopMusic();
    EXPECT_EQ(recorder->GetMusic(), nullptr);
}

TEST_F(AudioEngineTest, MusicVolumeAppliesAtOnceEffectVolumeOnlyLater)
{
    audio->PlayMusic("mainmusic", true);
    audio->PlayEffect("button", true);
    // The newest sound is at the back of the list, here the effect just started.
    int effectId = recorder->GetPlaying().back().id;
    audio->SetVolume(50);
    audio->SetEffectVolume(50);
    EXPECT_FLOAT_EQ(recorder->GetMusic()->volume, 0.5f);
    // The running effect keeps 1.0; only the effect started after the change plays at 50 / 100 =
    // 0.5.
    EXPECT_FLOAT_EQ(recorder->FindPlaying(effectId)->volume, 1.0f);
    audio->PlayEffect("Popout", false);
    EXPECT_EQ(recorder->GetPlaying().back().name, "Popout.mp3");
    EXPECT_FLOAT_EQ(recorder->GetPlaying().back().volume, 0.5f);
    EXPECT_EQ(audio->GetVolume(), 50);
    EXPECT_EQ(audio->GetEffectVolume(), 50);
}

TEST_F(AudioEngineTest, PreloadKeepsTheNameAndPauseResumeReachThePlayer)
{
    // PreLoad takes a full file name and adds nothing to it, unlike PlayMusic, which turns
    // "mainmusic" into "mainmusic.mp3".
    audio->PreLoad("fightmusic.mp3");
    EXPECT_EQ(recorder->NamesOf(AudioCall::Kind::Preload), (std::vector<std::string>{"fightmusic.mp3"}));
    audio->Pause();
    EXPECT_TRUE(recorder->IsPaused());
    audio->Resume();
    EXPECT_FALSE(recorder->IsPaused());
}

} // namespace
