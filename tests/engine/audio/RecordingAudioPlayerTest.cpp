/*
 * Tests the audio player that plays nothing but keeps a log of calls and a list of what would be
 * playing. Tests install it in the global AudioService and then either go through the service, as
 * a game would, or call the player directly. Play calls return an id that later volume and stop
 * calls refer to. The last test covers the service with no player installed, where play calls
 * return 0.
 */
#include "common/EngineFixture.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using eng::AudioCall;
using eng::AudioService;
using eng::RecordingAudioPlayer;
using Kind = AudioCall::Kind;
using Names = std::vector<std::string>;

class RecordingAudioPlayerTest : public EngineTest
{
protected:
    // The service takes ownership. The reference is taken before the move and stays good, since
    // moving a unique_ptr does not move the object; it ends when the service drops this player.
    RecordingAudioPlayer& Install()
    {
        auto player = std::make_unique<RecordingAudioPlayer>();
        RecordingAudioPlayer& ref = *player;
        AudioService::Set(std::move(player));
        return ref;
    }
};

TEST_F(RecordingAudioPlayerTest, LogsEveryCallWithNamesAsGivenAndIncreasingIds)
{
    RecordingAudioPlayer& audio = Install();
    EXPECT_EQ(&AudioService::Get(), &audio);

    AudioService::Get().Preload("fightmusic.mp3");
    int music = AudioService::Get().PlayMusic("mainmusic.mp3", true, 0.5f);
    int effect = AudioService::Get().PlayEffect("button.mp3", false, 1.0f);
    int missing = AudioService::Get().PlayEffect("no_such_file.mp3", false, 1.0f);
    // Music and effects draw from one sequence of ids, all above 0, the value that means nothing
    // was played.
    EXPECT_GT(music, 0);
    EXPECT_LT(music, effect);
    EXPECT_LT(effect, missing);

    AudioService::Get().SetVolume(music, 0.25f);
    AudioService::Get().Stop(effect);
    // An id that was never given out is harmless, yet the call is logged like any other.
    AudioService::Get().Stop(999);

    const std::vector<AudioCall>& calls = audio.GetCalls();
    // One preload, three plays, one volume change and two stops.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, Kind::Preload);
    EXPECT_EQ(calls[0].name, "fightmusic.mp3");
    EXPECT_EQ(calls[1].kind, Kind::Music);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.5f);
    EXPECT_EQ(calls[1].id, music);
    EXPECT_EQ(calls[4].kind, Kind::SetVolume);
    // The caller passed just an id; the player adds the name that belongs to it.
    EXPECT_EQ(calls[4].name, "mainmusic.mp3");
    EXPECT_FLOAT_EQ(calls[4].volume, 0.25f);
    EXPECT_EQ(calls[5].kind, Kind::Stop);
    EXPECT_EQ(calls[5].name, "button.mp3");
    EXPECT_EQ(calls[6].id, 999);
    EXPECT_EQ(audio.NamesOf(Kind::Effect), (Names{"button.mp3", "no_such_file.mp3"}));

    ASSERT_NE(audio.GetMusic(), nullptr);
    EXPECT_FLOAT_EQ(audio.GetMusic()->volume, 0.25f);
    EXPECT_FALSE(audio.IsPlaying(effect));
    EXPECT_TRUE(audio.IsPlaying(missing)); // a missing file is silent, not a failure
}

TEST_F(RecordingAudioPlayerTest, OneMusicAtATimePauseResumeAndStopAll)
{
    RecordingAudioPlayer& audio = Install();
    int first = audio.PlayMusic("mainmusic.mp3", true, 1);
    int effect = audio.PlayEffect("TimeFly.mp3", true, 1);
    // New music replaces the old one, while the looping effect plays on.
    int second = audio.PlayMusic("fightmusic.mp3", true, 1);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(effect));
    EXPECT_EQ(audio.GetMusic()->id, second);

    audio.PauseAll();
    EXPECT_TRUE(audio.IsPaused());
    audio.ResumeAll();
    EXPECT_FALSE(audio.IsPaused());
    audio.StopAll();
    EXPECT_TRUE(audio.GetPlaying().empty());
    EXPECT_EQ(audio.GetCalls().back().kind, Kind::StopAll);
}

TEST_F(RecordingAudioPlayerTest, VolumesAreClampedIntoZeroToOne)
{
    RecordingAudioPlayer& audio = Install();
    // NAN is listed because comparisons with it are false, so a clamp made of plain comparisons
    // would let it through. It has to end as 0.
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {7, 1}, {NAN, 0}};
    for (const auto& [given, kept] : cases)
    {
        int id = audio.PlayEffect("x.mp3", false, given);
        // Reads the volume from the list of playing sounds. The check after SetVolume reads it
        // from the log, so both places must hold the clamped value.
        EXPECT_FLOAT_EQ(audio.FindPlaying(id)->volume, kept) << given;
        audio.SetVolume(id, given);
        EXPECT_FLOAT_EQ(audio.GetCalls().back().volume, kept) << given;
    }
}

TEST_F(RecordingAudioPlayerTest, TheServiceFallsBackToSilence)
{
    // Null player by default, after Set(nullptr) and after a reset.
    EXPECT_EQ(AudioService::Get().PlayMusic("mainmusic.mp3", true, 1), 0);
    Install();
    EXPECT_GT(AudioService::Get().PlayEffect("button.mp3", false, 1), 0);
    // Drops the recording player. Get must still return something callable, so game code needs no
    // null check.
    AudioService::Set(nullptr);
    EXPECT_EQ(AudioService::Get().PlayEffect("button.mp3", false, 1), 0);
    Install();
    // A Director reset also takes the installed player out, which keeps one test's player from
    // reaching the next.
    eng::Director::Get().Reset();
    EXPECT_EQ(AudioService::Get().PlayEffect("button.mp3", false, 1), 0);
}

} // namespace
