/*
 * Declares the audio service, which keeps the current music's id and separate percent volumes for
 * music and effects.
 */
#pragma once

#include "core/IAudioEngine.h"

class CAudioEngine : public IAudioEngine
{
public:
    CAudioEngine() = default;

    void Release() override;
    void PreLoad(std::string fileName) override;
    void PlayMusic(std::string name, bool loop) override;
    void StopMusic() override;
    void PlayEffect(std::string name, bool loop) override;
    void SetVolume(int volume) override;
    int GetVolume() override { return m_nMusicVolume; }
    // Only stored: it counts from the next PlayEffect() on, while SetVolume() also changes the
    // music already playing.
    void SetEffectVolume(int volume) override { m_nEffectVolume = volume; }
    int GetEffectVolume() override { return m_nEffectVolume; }
    void Pause() override;
    void Resume() override;
    // There is nothing to set up, so this step of the factory can't fail.
    bool Create() override { return true; }

protected:
    ~CAudioEngine() override = default;

private:
    int m_nMusicId = 0; // the engine player's id of the current music; 0 before the first
    int m_nMusicVolume = 100;
    int m_nEffectVolume = 100;
};
