#include "engine/backend/sdl/RendererChoice.h"

#include "engine/backend/sdl/LeakCheckPins.h"

#include <SDL.h>

#include <cstring>

namespace eng
{

namespace
{
constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER; no GL header needed for one query

// The GL_RENDERER string of the context that a GL renderer has made current, or null.
const char* CurrentGlRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

SDL_Renderer* CreateSoftware(SDL_Window* window)
{
    // Without this SDL would show the software picture through a GL texture of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}
} // namespace

bool IsSoftwareGlRenderer(const char* glRenderer)
{
    if (!glRenderer)
        return false;
    static const char* const kCpuRasterizers[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                                  "SwiftShader"};
    for (const char* name : kCpuRasterizers)
        if (std::strstr(glRenderer, name))
            return true;
    return false;
}

SDL_Renderer* CreateDesktopRenderer(SDL_Window* window, bool vsync)
{
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0)
        return CreateSoftware(window);
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    PinLoadedLibrariesForLeakCheck(); // the OpenGL drivers, before a refused renderer unloads them
    if (renderer && IsSoftwareGlRenderer(CurrentGlRenderer(renderer)))
    {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer ? renderer : CreateSoftware(window);
}

} // namespace eng
