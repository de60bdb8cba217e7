/*
 * Starts and stops single sound files and names the default folders. MIDI files and asynchronous
 * requests go to StartSoundFile, other synchronous ones to PlaySoundW, so each route has its own
 * stop function.
 */
#include "resources/sound_playback.h"

#include <cwctype>
#include <string>

#include "files/settings_keys.h"
#include "platform/system/sound.h"
#include "shell/host_predicates.h"

#include "engine/sound_player.h"
#include "files/program_paths.h"
#include "resources/sound_support.h"

// Takes what follows the last dot of the whole path. In "a.mid\tune" that is ".mid\tune", which
// does not match.
bool IsMidiFile(const wchar_t* path)
{
    if (path == nullptr) return false;
    const std::wstring name = path;
    const std::size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos) return false;
    std::wstring extension = name.substr(dot);
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return extension == L".mid";
}

// Any setting other than 1 or 2 leaves the choice to the host test.
bool UseMciForWave()
{
    if (gMciCommandMode == 1) return true;
    if (gMciCommandMode == 2) return false;
    return IsWindows61OrLaterHost() != 0;
}

bool PlaySoundFile(HWND, const wchar_t* path, bool async)
{
    if (path == nullptr || path[0] == 0) return false;
    // The player of the sound queue opens an MCI device for MIDI and MP3 and
    // follows it to its end; a synchronous wave always goes to PlaySoundW.
    if (IsMidiFile(path) || async) return StartSoundFile(path) != 0;
    // Blocks until the sound ends. SND_NODEFAULT keeps a missing file silent instead of playing
    // the system's default sound.
    return PlaySoundW(path, nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT) != 0;
}

bool PlaySoundAsync(HWND window, const wchar_t* path) { return PlaySoundFile(window, path, true); }

void StopSound() { StopSoundFile(); }

void PurgeSound() { PlaySoundW(nullptr, nullptr, SND_PURGE); }

std::wstring DefaultSoundFolder() {
    return gProgramFolder + kProgramPathParts[gUseMpSoundFolders ? kPartMidiSoundsFolder : kPartWaveSoundsFolder];
}

std::wstring DefaultVoiceFolder() {
    return gProgramFolder + kProgramPathParts[gUseMpSoundFolders ? kPartMidiVoicesFolder : kPartWaveVoicesFolder];
}
