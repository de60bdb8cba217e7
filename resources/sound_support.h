// Whether the machine can play sounds, and the default sound and voice files
// of a first run.
#pragma once

#include <string>

extern bool gHasWaveOut;          // a sound output device exists
extern bool gUseMpSoundFolders;   // the sounds and voices of the "mp" set are used

// Run when the menus are reset at start-up, after the settings are read.
void InitSoundSupport();
// Plays the test sound of the "mp" set; on other hosts the "wa" set is used.
bool TestMciSoundPlayback();
// The default file of a sound slot (empty for a slot without one) and a
// seat's default voice prefix, in the set in force.
std::wstring DefaultSoundFile(int slot);
std::wstring DefaultVoicePrefix(int seat);
