/*
 * Plays one music track and a set of mixed effects through SDL_mixer, with ids drawn from one
 * counter. Stop, SetVolume and IsPlaying compare an id with m_musicId first, then look for it in
 * the channel table. Loaded sounds are cached by full path until the destructor frees them. A play
 * call returns a fresh id even when the file gives no sound.
 */
#include "engine/backend/sdl/SdlAudioPlayer.h"

#include "engine/backend/sdl/LeakCheckPins.h"

#include "engine/io/FileSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace eng
{

namespace
{

// A volume of 0.5 that passes the clamp unchanged becomes 64, as MIX_MAX_VOLUME is 128.
int ToMixVolume(float volume)
{
    return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}

// Success holds the audio subsystem and the mixer's device, which the destructor releases in
// reverse order. Failure holds neither, so Open can try again with another driver.
bool OpenDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    const bool opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    PinLoadedLibrariesForLeakCheck(); // the audio drivers SDL tried, opened or not
    if (!opened)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Players alive now. Mix_Quit unloads the decoders for everyone, so only the last player may call
// it.
int g_openPlayers = 0;

} // namespace

std::unique_ptr<SdlAudioPlayer> SdlAudioPlayer::Open(bool allowDummy)
{
    bool opened = OpenDevice();
    if (!opened && allowDummy)
    {
        // Without a sound card the default drivers fail; the dummy one always opens. The
        // override beats an SDL_AUDIODRIVER naming a driver that is not there.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = OpenDevice();
        // Only for this open: a later one tries the real drivers first again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!opened)
        return nullptr;
    if (g_openPlayers++ == 0)
        Mix_Init(MIX_INIT_MP3);
    std::unique_ptr<SdlAudioPlayer> player(new SdlAudioPlayer());
    const char* driver = SDL_GetCurrentAudioDriver();
    player->m_driver = driver ? driver : "";
    Mix_AllocateChannels(kChannels);
    // One entry per mixer channel; 0 matches no sound, since ChannelOf rejects ids of 0 and below.
    player->m_channelIds.assign(kChannels, 0);
    return player;
}

SdlAudioPlayer::~SdlAudioPlayer()
{
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Sounds are freed after playback halts and before the device closes. Null entries are loads
    // that failed.
    for (auto& entry : m_music)
        if (entry.second)
            Mix_FreeMusic(entry.second);
    for (auto& entry : m_effects)
        if (entry.second)
            Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    if (--g_openPlayers == 0)
        Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

_Mix_Music* SdlAudioPlayer::LoadMusic(const std::string& file)
{
    std::string path = FileSystem::Get().FullPath(file);
    if (path.empty())
        return nullptr; // not cached: the file may still appear
    auto it = m_music.find(path);
    if (it != m_music.end())
        return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    // A failed load is kept as null too, so a bad file is not read again at each play.
    m_music[path] = music;
    return music;
}

Mix_Chunk* SdlAudioPlayer::LoadEffect(const std::string& file)
{
    std::string path = FileSystem::Get().FullPath(file);
    if (path.empty())
        return nullptr;
    auto it = m_effects.find(path);
    if (it != m_effects.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    m_effects[path] = chunk;
    return chunk;
}

void SdlAudioPlayer::Preload(const std::string& file)
{
    LoadMusic(file);
}

int SdlAudioPlayer::PlayMusic(const std::string& file, bool loop, float volume)
{
    // The old track stops even when the new one cannot be loaded.
    Mix_HaltMusic();
    int id = m_nextId++;
    m_musicId = id;
    if (Mix_Music* music = LoadMusic(file))
    {
        Mix_VolumeMusic(ToMixVolume(volume));
        // Silence is the contract for a track that will not play, so the result is not needed.
        (void)Mix_PlayMusic(music, loop ? -1 : 1);
    }
    return id;
}

int SdlAudioPlayer::PlayEffect(const std::string& file, bool loop, float volume)
{
    int id = m_nextId++;
    Mix_Chunk* chunk = LoadEffect(file);
    if (!chunk)
        return id;
    // The last argument counts repeats, so 0 plays once, where Mix_PlayMusic takes 1. With no free
    // channel the result is -1 and the effect stays silent.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0 && channel < static_cast<int>(m_channelIds.size()))
    {
        Mix_Volume(channel, ToMixVolume(volume));
        // Replaces the id of the effect that used this channel before, so the old id no longer
        // reaches it.
        m_channelIds[static_cast<size_t>(channel)] = id;
    }
    return id;
}

int SdlAudioPlayer::ChannelOf(int id) const
{
    if (id <= 0)
        return -1;
    // Entries stay after a sound ends, hence the Mix_Playing test: if effect 7 has finished on
    // channel 2, the table still says 7 but the result is -1. A paused channel still counts as
    // playing.
    for (size_t ch = 0; ch < m_channelIds.size(); ++ch)
        if (m_channelIds[ch] == id && Mix_Playing(static_cast<int>(ch)))
            return static_cast<int>(ch);
    return -1;
}

bool SdlAudioPlayer::IsPlaying(int id) const
{
    if (id > 0 && id == m_musicId)
        return Mix_PlayingMusic() != 0;
    return ChannelOf(id) >= 0;
}

void SdlAudioPlayer::Stop(int id)
{
    if (id > 0 && id == m_musicId)
    {
        Mix_HaltMusic();
        m_musicId = 0;
        return;
    }
    int channel = ChannelOf(id);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudioPlayer::SetVolume(int id, float volume)
{
    if (id > 0 && id == m_musicId)
    {
        Mix_VolumeMusic(ToMixVolume(volume));
        return;
    }
    int channel = ChannelOf(id);
    if (channel >= 0)
        Mix_Volume(channel, ToMixVolume(volume));
}

void SdlAudioPlayer::PauseAll()
{
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlAudioPlayer::ResumeAll()
{
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

void SdlAudioPlayer::StopAll()
{
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // The channel table needs no clearing, as ChannelOf ignores halted channels.
    m_musicId = 0;
}

} // namespace eng
