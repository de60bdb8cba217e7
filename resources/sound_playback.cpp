#include "resources/sound_playback.h"

#include "engine/sound_player.h"
#include "files/program_paths.h"
#include "resources/sound_support.h"

bool PlaySoundAsync(HWND, const wchar_t* path) { return path != nullptr && path[0] != 0 && StartSoundFile(path) != 0; }

void StopSound() { StopSoundFile(); }

std::wstring DefaultSoundFolder() {
    return gProgramFolder + kProgramPathParts[gUseMpSoundFolders ? kPartMidiSoundsFolder : kPartWaveSoundsFolder];
}

std::wstring DefaultVoiceFolder() {
    return gProgramFolder + kProgramPathParts[gUseMpSoundFolders ? kPartMidiVoicesFolder : kPartWaveVoicesFolder];
}
