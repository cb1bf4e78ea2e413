#pragma once

#include <memory>
#include <string>

namespace eng
{

// Plays music and sound effects. File names are used as given and found through the file
// system's search paths. A file that is missing or cannot be decoded plays silently: the
// caller is never told. Volumes are 0..1 (values outside are clamped). Ids are above 0;
// 0 means no sound was started (a backend without sound).
class AudioPlayer
{
public:
    virtual ~AudioPlayer() = default;

    virtual void Preload(const std::string& file) = 0;
    // One music at a time: starting music ends the music that played before.
    virtual int PlayMusic(const std::string& file, bool loop, float volume) = 0;
    virtual int PlayEffect(const std::string& file, bool loop, float volume) = 0;
    // Unknown or finished ids are ignored.
    virtual void Stop(int id) = 0;
    virtual void SetVolume(int id, float volume) = 0;
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual void StopAll() = 0;
};

// Silence: every call does nothing, every play gives 0.
class NullAudioPlayer final : public AudioPlayer
{
public:
    void Preload(const std::string&) override {}
    int PlayMusic(const std::string&, bool, float) override { return 0; }
    int PlayEffect(const std::string&, bool, float) override { return 0; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void PauseAll() override {}
    void ResumeAll() override {}
    void StopAll() override {}
};

// The process-wide player: the null player until a backend installs its own. Fetch it when
// needed rather than keeping the reference: Set replaces (and destroys) the previous player.
// Director::Reset puts the null player back.
class AudioService
{
public:
    static AudioPlayer& Get();
    // nullptr installs the null player.
    static void Set(std::unique_ptr<AudioPlayer> player);
};

// Clamps a volume into 0..1; NaN gives 0.
float ClampVolume(float volume);

} // namespace eng
