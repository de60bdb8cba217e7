// The desktop backend on SDL2: one SDL window per top-level window, showing
// its retained surface; mouse, wheel, keyboard and window events handed to
// the layer; the desktop's clipboard and sound. It is chosen at start-up when
// a display is available (SDL's video starts), else the headless backend runs.
#pragma once

#include "platform/platform.h"

// The SDL window of a top-level window (null before it was first shown).
struct SDL_Window;
SDL_Window* SdlWindowOf(HWND topLevel);

// Closes every SDL window, the audio and SDL itself (at the end of the program).
void ShutdownSdlBackend();
