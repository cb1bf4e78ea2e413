#pragma once

#include "engine/audio/AudioPlayer.h"

#include <string>
#include <vector>

namespace eng
{

struct AudioCall
{
    enum class Kind
    {
        Preload,
        Music,
        Effect,
        Stop,
        SetVolume,
        PauseAll,
        ResumeAll,
        StopAll,
    };
    Kind kind;
    std::string name; // as given; for Stop and SetVolume the name of the id's sound, if known
    bool loop = false;
    float volume = 0; // clamped
    int id = 0;       // the id started, stopped or changed
};

struct PlayingSound
{
    int id = 0;
    bool music = false;
    std::string name;
    bool loop = false;
    float volume = 0;
};

// A player for tests and bots: opens no file and makes no sound, but logs every call and
// keeps what would be playing. It knows no lengths, so a sound without loop counts as
// playing until it is stopped or replaced. Ids count up from 1.
class RecordingAudioPlayer final : public AudioPlayer
{
public:
    void Preload(const std::string& file) override;
    int PlayMusic(const std::string& file, bool loop, float volume) override;
    int PlayEffect(const std::string& file, bool loop, float volume) override;
    void Stop(int id) override;
    void SetVolume(int id, float volume) override;
    void PauseAll() override;
    void ResumeAll() override;
    void StopAll() override;

    const std::vector<AudioCall>& GetCalls() const { return m_calls; }
    // The names of the calls of one kind, in call order.
    std::vector<std::string> NamesOf(AudioCall::Kind kind) const;
    void ClearCalls() { m_calls.clear(); }

    bool IsPaused() const { return m_paused; }
    bool IsPlaying(int id) const { return FindPlaying(id) != nullptr; }
    const std::vector<PlayingSound>& GetPlaying() const { return m_playing; }
    const PlayingSound* FindPlaying(int id) const;
    // The music playing now, or nullptr.
    const PlayingSound* GetMusic() const;

private:
    int Start(AudioCall::Kind kind, const std::string& file, bool loop, float volume);
    PlayingSound* Find(int id);

    std::vector<AudioCall> m_calls;
    std::vector<PlayingSound> m_playing;
    int m_nextId = 1;
    bool m_paused = false;
};

} // namespace eng
