// Whether the machine can play sounds, and the default sound and voice files
// of a first run.
#pragma once

extern bool gHasWaveOut;          // a sound output device exists
extern bool gUseMpSoundFolders;   // the sounds and voices of the "mp" set are used

// Run when the menus are reset at start-up, after the settings are read.
void InitSoundSupport();
// Plays the test sound of the "mp" set; on other hosts the "wa" set is used.
bool TestMciSoundPlayback();
