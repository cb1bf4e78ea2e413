/*
 * Logs each play, stop, volume and pause call in m_calls and keeps the sounds that would be heard
 * in m_playing. Both play methods go through Start, which hands out the id that Stop and SetVolume
 * later look up. The log only grows until ClearCalls, while m_playing follows the current state.
 */
#include "engine/audio/RecordingAudioPlayer.h"

#include <algorithm>

namespace eng
{

void RecordingAudioPlayer::Preload(const std::string& file)
{
    m_calls.push_back({AudioCall::Kind::Preload, file});
}

int RecordingAudioPlayer::Start(AudioCall::Kind kind, const std::string& file, bool loop, float volume)
{
    // Clamped before both uses, so the log and the playing list hold the same volume: 1.5 is
    // recorded as 1.
    volume = ClampVolume(volume);
    bool music = kind == AudioCall::Kind::Music;
    // New music drops the old entry, which keeps at most one music in the list; GetMusic relies on
    // that. Effects pile up.
    if (music)
        m_playing.erase(
            std::remove_if(m_playing.begin(), m_playing.end(), [](const PlayingSound& s) { return s.music; }),
            m_playing.end());
    int id = m_nextId++;
    m_calls.push_back({kind, file, loop, volume, id});
    m_playing.push_back({id, music, file, loop, volume});
    return id;
}

int RecordingAudioPlayer::PlayMusic(const std::string& file, bool loop, float volume)
{
    return Start(AudioCall::Kind::Music, file, loop, volume);
}

int RecordingAudioPlayer::PlayEffect(const std::string& file, bool loop, float volume)
{
    return Start(AudioCall::Kind::Effect, file, loop, volume);
}

void RecordingAudioPlayer::Stop(int id)
{
    auto it =
        std::find_if(m_playing.begin(), m_playing.end(), [id](const PlayingSound& s) { return s.id == id; });
    // The name is copied before the entry is erased. An unknown id is still logged, with an empty
    // name.
    std::string name = it == m_playing.end() ? std::string() : it->name;
    m_calls.push_back({AudioCall::Kind::Stop, name, false, 0, id});
    if (it != m_playing.end())
        m_playing.erase(it);
}

void RecordingAudioPlayer::SetVolume(int id, float volume)
{
    volume = ClampVolume(volume);
    PlayingSound* sound = Find(id);
    m_calls.push_back({AudioCall::Kind::SetVolume, sound ? sound->name : std::string(), false, volume, id});
    if (sound)
        sound->volume = volume;
}

void RecordingAudioPlayer::PauseAll()
{
    m_calls.push_back({AudioCall::Kind::PauseAll, {}});
    // Only the flag changes: paused sounds stay in m_playing, so IsPlaying remains true for them.
    m_paused = true;
}

void RecordingAudioPlayer::ResumeAll()
{
    m_calls.push_back({AudioCall::Kind::ResumeAll, {}});
    m_paused = false;
}

void RecordingAudioPlayer::StopAll()
{
    m_calls.push_back({AudioCall::Kind::StopAll, {}});
    m_playing.clear();
}

std::vector<std::string> RecordingAudioPlayer::NamesOf(AudioCall::Kind kind) const
{
    std::vector<std::string> names;
    for (const auto& call : m_calls)
        if (call.kind == kind)
            names.push_back(call.name);
    return names;
}

// The pointer leads into m_playing, so starting or stopping a sound can invalidate it.
PlayingSound* RecordingAudioPlayer::Find(int id)
{
    for (auto& sound : m_playing)
        if (sound.id == id)
            return &sound;
    return nullptr;
}

const PlayingSound* RecordingAudioPlayer::FindPlaying(int id) const
{
    // The cast lets both lookups share one loop; Find changes nothing and the result is const
    // again.
    return const_cast<RecordingAudioPlayer*>(this)->Find(id);
}

const PlayingSound* RecordingAudioPlayer::GetMusic() const
{
    for (const auto& sound : m_playing)
        if (sound.music)
            return &sound;
    return nullptr;
}

} // namespace eng
