/*
 * Finds out whether sound can be played, chooses between the "wa" and "mp" sets, and fills in
 * default sound files and voice prefixes. InitSoundSupport drives it: the test sound sets
 * gUseMpSoundFolders, which every default path then depends on, so the test has to come before the
 * defaults are built.
 */
#include "resources/sound_support.h"

#include <string>

#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/system/sound.h"
#include "resources/host_kind.h"
#include "shell/command_state.h"

bool gHasWaveOut = false;
bool gUseMpSoundFolders = false;

namespace {

// By sound slot; slot 0 (a card dealt) has no sound of its own.
const wchar_t* const kDefaultSoundFiles[kSoundSlotCount] = {
    L"",           L"Bruit2.wav",  L"Bruit3.wav", L"Bravos1.wav", L"Yahoo.wav",  L"Plouf.wav",    L"HoOu.wav",
    L"Bonanza.wav", L"Oohouch.wav", L"Toux.wav",   L"Bravos1.wav", L"Ah.wav",     L"Ahoo.wav",     L"Gong.wav",
    L"Yahoo.wav",  L"HoOu.wav",    L"Doulou.wav", L"Bravos2.wav", L"GnaHaHa.wav", L"Tada.wav"};
// South and North share the first voice, East and West the second.
const wchar_t* const kDefaultVoiceNames[4] = {L"Voix1", L"Voix2", L"Voix1", L"Voix2"};

std::wstring SetPrefix() { return gUseMpSoundFolders ? L"mp" : L"wa"; }

// Both ends of the range are included. A slot without a default keeps its present file.
void SetDefaultSoundFiles(int firstSlot, int lastSlot)
{
    for (int slot = firstSlot; slot <= lastSlot; ++slot)
        if (kDefaultSoundFiles[slot][0] != L'\0') gSoundFiles[slot] = DefaultSoundFile(slot);
}

bool AllSoundFilesEmpty()
{
    for (const std::wstring& file : gSoundFiles)
        if (!file.empty()) return false;
    return true;
}

bool AllVoicePrefixesEmpty()
{
    for (const std::wstring& prefix : gPlayerVoicePrefixes)
        if (!prefix.empty()) return false;
    return true;
}

}  // namespace

// Only the "mp" set marks its file names: slot 1 is "mpBruit2.wav" there and plain "Bruit2.wav" in
// the other set.
std::wstring DefaultSoundFile(int slot)
{
    if (slot < 0 || slot >= kSoundSlotCount || kDefaultSoundFiles[slot][0] == L'\0') return std::wstring();
    const std::wstring folder = kProgramPathParts[gUseMpSoundFolders ? kPartMidiSoundsFolder : kPartWaveSoundsFolder];
    return gProgramFolder + folder + (gUseMpSoundFolders ? L"mp" : L"") + kDefaultSoundFiles[slot];
}

// Gives the start of a file name, not a file. Seat 0 in the "wa" set ends in "waVoix1\waVoix1_",
// the folder and the prefix sharing one name.
std::wstring DefaultVoicePrefix(int seat)
{
    if (seat < 0 || seat > 3) return std::wstring();
    const std::wstring folder = kProgramPathParts[gUseMpSoundFolders ? kPartMidiVoicesFolder : kPartWaveVoicesFolder];
    const std::wstring name = SetPrefix() + kDefaultVoiceNames[seat];
    return gProgramFolder + folder + name + L"\\" + name + L"_";
}

bool TestMciSoundPlayback()
{
    // Cleared first, so that the early return leaves the "wa" set in force.
    gUseMpSoundFolders = false;
    if (gHostKind != kHostWindows) return false;
    const std::wstring test = gHelpGifFolder + kProgramPathParts[kPartTestSound];
    // SND_ASYNC returns without waiting for the sound to end, and SND_NODEFAULT makes a missing
    // file count as a failure.
    gUseMpSoundFolders = PlaySoundW(test.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != 0;
    return gUseMpSoundFolders;
}

void InitSoundSupport()
{
    gHasWaveOut = waveOutGetNumDevs() != 0;
    // Done before the menu commands are checked, so that without a device they appear both
    // disabled and unchecked.
    if (!gHasWaveOut) {
        gSoundsOn = gPlaySelectedSound = gPlayEnteredSound = false;
        gVoicesOn = gPlaySelectedVoice = gPlayEnteredVoice = false;
    }
    EnableCommand(116, gHasWaveOut);
    EnableCommand(117, gHasWaveOut);
    CheckCommand(116, gSoundsOn);
    CheckCommand(117, gVoicesOn);
    TestMciSoundPlayback();
    const bool firstRun = !gUserIniFound || gUserIniVersion == 100;
    if (firstRun) {
        // A single file already set is enough to keep the whole list as it is. The voices are
        // judged separately.
        if (AllSoundFilesEmpty()) SetDefaultSoundFiles(0, kSoundSlotCount - 1);
        if (AllVoicePrefixesEmpty())
            for (int seat = 0; seat < 4; ++seat) gPlayerVoicePrefixes[seat] = DefaultVoicePrefix(seat);
    }
    // Settings older than version 106 get slots 14 to 19 replaced even where a file was set.
    if (gUserIniFound && gUserIniVersion < 106) SetDefaultSoundFiles(14, 19);
}
