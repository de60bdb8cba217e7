// Playing one file outside the game's sound queue (the preference pages and
// their file chooser), and the folders of the sound and voice set in force.
#pragma once

#include "platform/platform.h"

#include <string>

// True when playback started.
bool PlaySoundAsync(HWND window, const wchar_t* path);
void StopSound();
std::wstring DefaultSoundFolder();
std::wstring DefaultVoiceFolder();
