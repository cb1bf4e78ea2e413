/*
 * Passes audio requests on to the engine's shared player, turning volumes in percent into the
 * fractions it takes.
 */
#include "core/CAudioEngine.h"

#include "engine/audio/AudioPlayer.h"

void CAudioEngine::Release() { delete this; }

void CAudioEngine::PreLoad(std::string fileName) { eng::AudioService::Get().Preload(fileName); }

void CAudioEngine::PlayMusic(std::string name, bool loop)
{
    eng::AudioPlayer& player = eng::AudioService::Get();
    player.Stop(m_nMusicId);
    // The id is kept so that a later stop or volume change reaches this track.
    m_nMusicId = player.PlayMusic(name + ".mp3", loop, m_nMusicVolume / 100.0f);
}

void CAudioEngine::StopMusic() { eng::AudioService::Get().Stop(m_nMusicId); }

void CAudioEngine::PlayEffect(std::string name, bool loop)
{
    // The id isn't kept, so StopMusic() and SetVolume() don't reach effects.
    eng::AudioService::Get().PlayEffect(name + ".mp3", loop, m_nEffectVolume / 100.0f);
}

void CAudioEngine::SetVolume(int volume)
{
    m_nMusicVolume = volume;
    eng::AudioService::Get().SetVolume(m_nMusicId, volume / 100.0f);
}

void CAudioEngine::Pause() { eng::AudioService::Get().PauseAll(); }

void CAudioEngine::Resume() { eng::AudioService::Get().ResumeAll(); }
