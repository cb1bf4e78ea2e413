#pragma once

#include "engine/audio/AudioPlayer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace eng
{

// Music and effects through SDL_mixer: one music track (streamed), effects decoded once and
// kept by file, each on a free mixing channel. The player owns the audio device: it opens it
// in Open and closes it when destroyed, so AudioService may drop it at any time.
class SdlAudioPlayer final : public AudioPlayer
{
public:
    static constexpr int kChannels = 32;

    // Null when no device can be opened. With `allowDummy`, a machine without a sound card
    // gets SDL's silent dummy device instead, so ids and volumes still behave.
    static std::unique_ptr<SdlAudioPlayer> Open(bool allowDummy = true);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // Readies a music file (cheap: music is streamed); effects are decoded when first played.
    void Preload(const std::string& file) override;
    int PlayMusic(const std::string& file, bool loop, float volume) override;
    int PlayEffect(const std::string& file, bool loop, float volume) override;
    void Stop(int id) override;
    void SetVolume(int id, float volume) override;
    void PauseAll() override;
    void ResumeAll() override;
    void StopAll() override;

    // The audio driver in use ("dummy" without a sound card).
    const std::string& GetDriverName() const { return m_driver; }
    bool IsPlaying(int id) const;

private:
    SdlAudioPlayer() = default;
    _Mix_Music* LoadMusic(const std::string& file);
    Mix_Chunk* LoadEffect(const std::string& file);
    int ChannelOf(int id) const;

    std::string m_driver;
    std::map<std::string, _Mix_Music*> m_music;  // by full path; null when it cannot be decoded
    std::map<std::string, Mix_Chunk*> m_effects; // the same
    std::vector<int> m_channelIds;               // the id each channel last played
    int m_musicId = 0;
    int m_nextId = 1;
};

} // namespace eng
