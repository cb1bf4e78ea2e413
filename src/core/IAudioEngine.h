#pragma once

#include <string>

// Music and sound effects by name (the file is the name + ".mp3"). One music track at a
// time; volumes are 0..100. A missing file plays silently.
class IAudioEngine
{
public:
    virtual void Release() = 0; // deletes the wrapper; playing sounds go on
    // The file name is used as given, with its extension.
    virtual void PreLoad(std::string fileName) = 0;
    // Stops the current music first.
    virtual void PlayMusic(std::string name, bool loop) = 0;
    virtual void StopMusic() = 0;
    // Effects are not tracked.
    virtual void PlayEffect(std::string name, bool loop) = 0;
    // Applies at once to the music playing now.
    virtual void SetVolume(int volume) = 0;
    virtual int GetVolume() = 0;
    // Applies to effects started afterwards.
    virtual void SetEffectVolume(int volume) = 0;
    virtual int GetEffectVolume() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    [[nodiscard]] virtual bool Create() = 0; // always true

protected:
    virtual ~IAudioEngine() = default;
};
