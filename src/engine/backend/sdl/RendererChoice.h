#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace eng
{

// True for the GL_RENDERER strings of rasterizers that run on the CPU (Mesa's llvmpipe,
// softpipe and swrast, and the like): drawing through them costs more than SDL's own
// software renderer for the same picture.
bool IsSoftwareGlRenderer(const char* glRenderer);

// The renderer the desktop draws with: the accelerated one unless its GL runs on the CPU, or
// the render driver hint asks for "software". Null when none can be made.
SDL_Renderer* CreateDesktopRenderer(SDL_Window* window, bool vsync);

} // namespace eng
