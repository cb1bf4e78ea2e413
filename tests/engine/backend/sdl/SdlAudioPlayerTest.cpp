/*
 * Plays generated sound files through SdlAudioPlayer and checks the ids it returns and whether
 * they are still playing. The desktop fixture supplies SDL's dummy audio driver and the temp
 * content folder; the app window is never opened. Files are written by full path, while the player
 * is given names relative to that folder.
 */
#include "engine/backend/sdl/SdlAudioPlayer.h"

#include "DesktopFixture.h"

#include <cstdio>
#include <fstream>

using eng::SdlAudioPlayer;

namespace
{

// A mono 16-bit WAV of `seconds` of a square wave: something SDL_mixer plays without any codec.
void WriteWav(const std::string& path, double seconds)
{
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    // Two bytes per sample: 2 seconds are 44100 samples and 88200 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header, hence 36 bytes of remaining header plus the
    // data.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i / 50) % 2 ? 8000 : -8000));
}

} // namespace

class SdlAudioPlayerTest : public DesktopTest
{
};

// With an unknown driver, Open(false) gives null, while Open(true) falls back to the dummy driver.
TEST_F(SdlAudioPlayerTest, WithoutADeviceTheDummyDriverStandsIn)
{
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        auto none = SdlAudioPlayer::Open(false);
        EXPECT_EQ(none, nullptr);
    }
    auto player = SdlAudioPlayer::Open(true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetDriverName(), "dummy");
    // The variable belongs to the whole process. SetUp also sets it for each test, so a failed
    // assertion above does not affect the next one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(SdlAudioPlayerTest, EffectsAndMusicPlayStopAndIgnoreUnknownIds)
{
    auto player = SdlAudioPlayer::Open(true);
    ASSERT_NE(player, nullptr);
    WriteWav((m_dir / "beep.wav").string(), 2.0);

    int effect = player->PlayEffect("beep.wav", true, 0.5f);
    int music = player->PlayMusic("beep.wav", true, 2.0f); // volumes are clamped
    ASSERT_GT(effect, 0);
    // Effects and music draw ids from one rising sequence that starts above 0, so 0 can never name
    // a sound.
    ASSERT_GT(music, effect);
    EXPECT_TRUE(player->IsPlaying(effect));
    EXPECT_TRUE(player->IsPlaying(music));

    player->PauseAll();
    player->ResumeAll();
    player->SetVolume(effect, 0.1f);
    player->Stop(12345); // unknown: nothing happens
    player->Stop(0);
    EXPECT_TRUE(player->IsPlaying(effect));

    player->Stop(effect);
    EXPECT_FALSE(player->IsPlaying(effect));
    int next = player->PlayMusic("beep.wav", false, 1.0f); // one music at a time
    EXPECT_FALSE(player->IsPlaying(music));
    EXPECT_TRUE(player->IsPlaying(next));
    player->StopAll();
    EXPECT_FALSE(player->IsPlaying(next));
}

TEST_F(SdlAudioPlayerTest, MissingAndDamagedFilesPlaySilently)
{
    auto player = SdlAudioPlayer::Open(true);
    ASSERT_NE(player, nullptr);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // player reads it.
    std::ofstream(m_dir / "broken.mp3") << "this is not audio";
    const char* names[] = {"missing.mp3", "broken.mp3", ""};
    for (const char* name : names)
    {
        player->Preload(name);
        int music = player->PlayMusic(name, true, 1.0f);
        int effect = player->PlayEffect(name, false, 1.0f);
        // A sound that cannot be loaded still gets a valid id, which Stop and SetVolume must
        // accept, so callers need no error path.
        EXPECT_GT(music, 0) << name;
        EXPECT_GT(effect, 0) << name;
        EXPECT_FALSE(player->IsPlaying(effect)) << name;
        player->Stop(effect);
        player->SetVolume(music, 0.5f);
    }
}
