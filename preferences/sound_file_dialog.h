// The file chooser of the sounds and voices pages: the open-file dialog with
// buttons of the program's own to listen to the selected file.
#pragma once

#include "platform/platform.h"

constexpr int kSoundFileChars = 520;
extern wchar_t gSoundFileDialogTitle[kSoundFileChars];
extern wchar_t gSoundFileDialogFile[kSoundFileChars];  // the chosen path
// Filters in the "description\pattern\..." form of the pages' texts.
extern wchar_t gSoundFileFilter[2][300];  // [1] sounds, [0] voices

void InitSoundFileDialogStruct();
// Sounds (forSounds 1) or voices (0); true when a file was chosen.
bool ShowSoundFileDialog(HWND owner, int forSounds);
