// Playing one file outside the game's sound queue (the preference pages and
// their file chooser), and the folders of the sound and voice set in force.
#pragma once

#include "platform/platform.h"

#include <string>

// True when playback started: MIDI, MP3 and (when asked for) wave files
// through an MCI device, other waves through PlaySoundW.
bool PlaySoundFile(HWND window, const wchar_t* path, bool async);
bool PlaySoundAsync(HWND window, const wchar_t* path);
void StopSound();
// Stops a sound that PlaySoundW plays.
void PurgeSound();
// Whether wave files go through MCI: the setting "Type commandes MCI" (1 yes,
// 2 no), else only on the hosts where MCI plays waves well.
bool UseMciForWave();
// ".mid" in any letter case.
bool IsMidiFile(const wchar_t* path);
std::wstring DefaultSoundFolder();
std::wstring DefaultVoiceFolder();
