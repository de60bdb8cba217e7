// The sound queue's player.
#include "engine/sound_player.h"

#include <cstdint>
#include <cwctype>
#include <string>

#include "platform/core/messages.h"
#include "platform/system/sound.h"
#include "resources/sound_playback.h"
#include "shell/main_window.h"

namespace {

MCIDEVICEID gMciDevice = 0;
// The end of the MCI sound is told to this window (MM_MCINOTIFY); without
// one, the player asks the device.
HWND gMciNotifyWindow = nullptr;
bool gWavePlaying = false;
DWORD gStartTick = 0;

bool IsMciFile(const wchar_t* path)
{
    std::wstring name(path);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos) return false;
    std::wstring ext = name.substr(dot);
    for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
    return ext == L".mid" || ext == L".midi" || ext == L".rmi" || ext == L".mp3";
}

// A wave goes to the waveaudio device; music to the device its extension names.
bool StartMci(const wchar_t* path, bool wave)
{
    MCI_OPEN_PARMSW open{};
    open.lpstrElementName = path;
    DWORD_PTR flags = MCI_OPEN_ELEMENT;
    if (wave) {
        open.lpstrDeviceType = reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(MCI_DEVTYPE_WAVEFORM_AUDIO));
        flags |= MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID;
    }
    if (mciSendCommandW(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open)) != 0) return false;
    gMciDevice = open.wDeviceID;
    MCI_PLAY_PARMS play{};
    gMciNotifyWindow = gMainWindow;
    play.dwCallback = reinterpret_cast<DWORD_PTR>(gMciNotifyWindow);
    const DWORD_PTR playFlags = gMciNotifyWindow != nullptr ? MCI_NOTIFY : 0;
    if (mciSendCommandW(gMciDevice, MCI_PLAY, playFlags, reinterpret_cast<DWORD_PTR>(&play)) != 0) {
        CloseMciDevice();
        return false;
    }
    return true;
}

bool IsMciPlaying()
{
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    if (mciSendCommandW(gMciDevice, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) != 0)
        return false;
    return status.dwReturn == MCI_MODE_PLAY;
}

}  // namespace

void CloseMciDevice()
{
    if (gMciDevice == 0) return;
    MCI_GENERIC_PARMS generic{};
    mciSendCommandW(gMciDevice, MCI_STOP, 0, reinterpret_cast<DWORD_PTR>(&generic));
    mciSendCommandW(gMciDevice, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&generic));
    gMciDevice = 0;
}

int IsCurrentMciDevice(LPARAM deviceId)
{
    return gMciDevice != 0 && static_cast<LPARAM>(gMciDevice) == deviceId ? 1 : 0;
}

int StartSoundFile(const wchar_t* path)
{
    StopSoundFile();
    if (path == nullptr || path[0] == 0 || waveOutGetNumDevs() == 0) return 0;
    gStartTick = GetTickCount();
    if (IsMciFile(path)) return StartMci(path, false) ? 1 : 0;
    // The setting "Type commandes MCI" sends the waves through MCI too.
    if (UseMciForWave()) return StartMci(path, true) ? 1 : 0;
    gWavePlaying = PlaySoundW(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != 0;
    return gWavePlaying ? 1 : 0;
}

int IsSoundFileFinished()
{
    if (gMciDevice == 0 && !gWavePlaying) return 1;
    if (GetTickCount() - gStartTick > kSoundTimeLimitMs) {
        StopSoundFile();
        return 1;
    }
    if (gMciDevice != 0) {
        // The notice of its end closes the device.
        if (gMciNotifyWindow != nullptr || IsMciPlaying()) return 0;
        CloseMciDevice();
        return 1;
    }
    // The platform answers directly whether the wave still plays.
    if (IsSoundPlaying()) return 0;
    gWavePlaying = false;
    return 1;
}

void StopSoundFile()
{
    CloseMciDevice();
    if (gWavePlaying) PlaySoundW(nullptr, nullptr, SND_PURGE);
    gWavePlaying = false;
}
