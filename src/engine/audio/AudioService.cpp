/*
 * Holds the one current audio player in a function-local static, created on first use together
 * with the reset hook that puts the null player back.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/scene/Director.h"

namespace eng
{

namespace
{

std::unique_ptr<AudioPlayer>& Current()
{
    static std::unique_ptr<AudioPlayer> current = []
    {
        Director::Get().AddResetHook([] { AudioService::Set(nullptr); });
        return std::unique_ptr<AudioPlayer>(new NullAudioPlayer());
    }();
    return current;
}

} // namespace

AudioPlayer& AudioService::Get()
{
    return *Current();
}

void AudioService::Set(std::unique_ptr<AudioPlayer> player)
{
    auto& current = Current();
    current = player ? std::move(player) : std::unique_ptr<AudioPlayer>(new NullAudioPlayer());
}

float ClampVolume(float volume)
{
    // Written as a negated test so that NaN, for which every comparison is false, ends up here
    // too.
    if (!(volume > 0))
        return 0;
    return volume > 1 ? 1 : volume;
}

} // namespace eng
