// Keys of the desktop turned into the program's virtual keys and characters.
#pragma once

#include <SDL.h>

// 0 for a key the program has no code for.
int VirtualKeyFromSdl(const SDL_Keysym& key);
// The character a key types when the desktop sends no text for it (Enter,
// Tab, Backspace, Escape, and Ctrl with a letter); 0 for none.
wchar_t ControlCharacterFromSdl(const SDL_Keysym& key);
