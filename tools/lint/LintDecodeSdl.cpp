#include "lint/LintDecode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

namespace lintdecode
{

namespace
{
// The mixer decodes into the format of an open device; the dummy driver gives one on any
// machine, sound card or not, and plays nothing.
bool OpenMixer()
{
    static const bool opened = []
    {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }();
    return opened;
}
} // namespace

bool Available()
{
    return true;
}

bool JpegDecodes(const std::string& bytes, std::string& why)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!surface)
    {
        why = IMG_GetError();
        return false;
    }
    SDL_FreeSurface(surface);
    return true;
}

bool SoundDecodes(const std::string& path, std::string& why)
{
    if (!OpenMixer())
    {
        why = std::string("no mixer to decode with: ") + Mix_GetError();
        return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
    {
        why = Mix_GetError();
        return false;
    }
    const bool empty = chunk->alen == 0;
    Mix_FreeChunk(chunk);
    if (empty)
        why = "it decodes to no sound at all";
    return !empty;
}

} // namespace lintdecode
