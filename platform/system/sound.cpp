/*
 * Carries out wave and MCI calls through the function table of an installed SoundDevice.
 * PlaySoundW owns a single wave slot, while each MCI open adds a device to a map under its own id;
 * both live in gSound, which has no lock, so calls belong on one thread. A play with MCI_NOTIFY
 * marks its device as pending and starts a shared timer, which polls the sounds and posts a
 * message when one has ended. SetSoundDevice comes first, as calls find no output until then.
 */
#include "platform/system/sound.h"

#include <chrono>
#include <cwctype>
#include <map>
#include <optional>
#include <thread>

#include "platform/core/messages.h"
#include "platform/core/unicode.h"
#include "platform/system/path_resolver.h"

namespace {

// A synchronous sound or an MCI_WAIT never holds the program longer than this.
constexpr auto kLongestWait = std::chrono::seconds(60);
constexpr UINT kNotificationPeriodMs = 50;

// An opened MCI sound. notifyWindow has meaning only while notifyPending is set.
struct MciDevice {
    int sound = 0;
    HWND notifyWindow = nullptr;
    bool notifyPending = false;
};

struct SoundState {
    const SoundDevice* device = nullptr;
    // Empty means not tried yet. A failed open is remembered as false and not retried until
    // SetSoundDevice resets it.
    std::optional<bool> deviceOpen; // decided at the first use
    // 0 when none is loaded. An asynchronous sound that has ended keeps its handle here until a
    // later call clears it.
    int waveSound = 0;              // the sound of PlaySoundW
    std::map<MCIDEVICEID, MciDevice> mciDevices;
    // Counts up and is not wound back by a close, so a late message with an old id does not point
    // at a newer device.
    MCIDEVICEID nextDeviceId = 1;
    UINT_PTR notificationTimer = 0;
};

SoundState gSound;

bool HasDevice()
{
    if (gSound.device == nullptr) return false;
    if (!gSound.deviceOpen) gSound.deviceOpen = gSound.device->Open();
    return *gSound.deviceOpen;
}

void WaitUntilSilent(int sound)
{
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    // Polls because the device offers no end signal. The sound may still be playing when the
    // deadline passes, so silence is not guaranteed on return.
    while (gSound.device->IsPlaying(sound) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void StopWave()
{
    // With an empty slot the device is not touched, which lets SetSoundDevice call this before a
    // device was ever installed.
    if (gSound.waveSound == 0) return;
    gSound.device->Stop(gSound.waveSound);
    gSound.device->Unload(gSound.waveSound);
    gSound.waveSound = 0;
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring Extension(const std::wstring& path)
{
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t separator = path.find_last_of(L"\\/");
    // A dot before the last separator belongs to a folder: in "C:\my.deck\song" the dot is at 5
    // and the separator at 10, so there is no extension. "C:\a\Song.MID" gives ".mid".
    if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator)) return {};
    return Lower(path.substr(dot));
}

// The kind of sound an MCI open asks for; none for a device type we lack.
std::optional<SoundKind> DeviceKind(DWORD_PTR flags, const MCI_OPEN_PARMSW& open)
{
    // Must be tested before MCI_OPEN_TYPE, since both flags may be set together and the field then
    // holds a number, not a text that could be read. A low word of 522 selects Wave.
    if (flags & MCI_OPEN_TYPE_ID) {
        const auto type = LOWORD(reinterpret_cast<std::uintptr_t>(open.lpstrDeviceType));
        if (type == MCI_DEVTYPE_WAVEFORM_AUDIO) return SoundKind::Wave;
        if (type == MCI_DEVTYPE_SEQUENCER) return SoundKind::Music;
        return std::nullopt;
    }
    if (flags & MCI_OPEN_TYPE) {
        if (open.lpstrDeviceType == nullptr) return std::nullopt;
        const std::wstring type = Lower(open.lpstrDeviceType);
        if (type == L"waveaudio") return SoundKind::Wave;
        if (type == L"sequencer" || type == L"mpegvideo") return SoundKind::Music;
        return std::nullopt;
    }
    const std::wstring extension = open.lpstrElementName ? Extension(open.lpstrElementName) : L"";
    if (extension == L".wav") return SoundKind::Wave;
    if (extension == L".mid" || extension == L".midi" || extension == L".rmi" || extension == L".mp3")
        return SoundKind::Music;
    return std::nullopt;
}

void NotificationTimerProc(HWND, UINT, UINT_PTR, DWORD) { DeliverSoundNotifications(); }

void WatchForEnds()
{
    // One timer serves all devices, so a second pending play reuses the one that runs.
    if (gSound.notificationTimer == 0)
        gSound.notificationTimer = SetTimer(nullptr, 0, kNotificationPeriodMs, NotificationTimerProc);
}

void Notify(MCIDEVICEID id, MciDevice& device, WPARAM outcome)
{
    if (!device.notifyPending) return;
    // Clearing the flag makes each request yield at most one message, whichever of ending,
    // stopping or replaying comes first.
    device.notifyPending = false;
    PostMessageW(device.notifyWindow, MM_MCINOTIFY, outcome, static_cast<LPARAM>(id));
}

MCIERROR Open(DWORD_PTR flags, MCI_OPEN_PARMSW* open)
{
    if (open == nullptr) return MCIERR_MISSING_PARAMETER;
    if (!(flags & MCI_OPEN_ELEMENT) || open->lpstrElementName == nullptr) return MCIERR_UNSUPPORTED_FUNCTION;
    // Arguments are checked before HasDevice, so a bad request gets its own error even without an
    // output device and does not cause one to be opened.
    const auto kind = DeviceKind(flags, *open);
    if (!kind) return MCIERR_INVALID_DEVICE_NAME;
    if (!HasDevice()) return MCIERR_HARDWARE;
    const auto path = ResolveWindowsPath(open->lpstrElementName);
    if (!path) return MCIERR_FILE_NOT_FOUND;
    const int sound = gSound.device->Load(*path, *kind);
    if (sound == 0) return MCIERR_INVALID_FILE;
    const MCIDEVICEID id = gSound.nextDeviceId++;
    gSound.mciDevices[id] = MciDevice{sound, nullptr, false};
    open->wDeviceID = id;
    return 0;
}

MCIERROR Play(MCIDEVICEID id, MciDevice& device, DWORD_PTR flags, const MCI_PLAY_PARMS* play)
{
    // A device holds one pending notice, so the earlier play's window is told before its entry is
    // reused.
    Notify(id, device, MCI_NOTIFY_SUPERSEDED);
    if (!gSound.device->Play(device.sound, false)) return MCIERR_HARDWARE;
    // MCI_WAIT takes precedence: with both flags set the call blocks and no notice is registered.
    if (flags & MCI_WAIT) {
        WaitUntilSilent(device.sound);
    } else if ((flags & MCI_NOTIFY) && play != nullptr) {
        device.notifyWindow = reinterpret_cast<HWND>(play->dwCallback);
        device.notifyPending = true;
        WatchForEnds();
    }
    return 0;
}

} // namespace

void SetSoundDevice(const SoundDevice* device)
{
    StopWave();
    // Sound handles belong to the device that loaded them, so they are released before the pointer
    // is replaced. Entries exist only after a successful load, so a null device is not reached
    // here. Pending notices are dropped without a message.
    for (auto& [id, mci] : gSound.mciDevices) {
        gSound.device->Stop(mci.sound);
        gSound.device->Unload(mci.sound);
    }
    gSound.mciDevices.clear();
    // Nothing is left to watch: a timer kept would run on in every later loop.
    if (gSound.notificationTimer != 0) {
        KillTimer(nullptr, gSound.notificationTimer);
        gSound.notificationTimer = 0;
    }
    gSound.device = device;
    gSound.deviceOpen.reset();
}

const SoundDevice* GetSoundDevice() { return gSound.device; }

UINT waveOutGetNumDevs() { return HasDevice() ? 1 : 0; }

BOOL IsSoundPlaying()
{
    if (gSound.device == nullptr) return FALSE;
    if (gSound.waveSound != 0 && gSound.device->IsPlaying(gSound.waveSound)) return TRUE;
    for (const auto& [id, mci] : gSound.mciDevices)
        if (gSound.device->IsPlaying(mci.sound)) return TRUE;
    return FALSE;
}

BOOL PlaySoundW(LPCWSTR sound, HMODULE /*module*/, DWORD flags)
{
    // Without a device nothing can be playing, so a request to stop succeeds while a request to
    // play fails.
    if (!HasDevice()) return sound == nullptr || (flags & SND_PURGE) ? TRUE : FALSE;
    if (sound == nullptr || (flags & SND_PURGE)) {
        StopWave();
        return TRUE;
    }
    // Clears a sound that has already ended, so that the SND_NOSTOP test below refuses only while
    // one is really playing.
    if (gSound.waveSound != 0 && !gSound.device->IsPlaying(gSound.waveSound)) StopWave();
    if ((flags & SND_NOSTOP) && gSound.waveSound != 0) return FALSE;
    // Sounds from memory, resources or system aliases are not available here.
    if ((flags & SND_MEMORY) || (flags & SND_RESOURCE) == SND_RESOURCE || ((flags & SND_ALIAS) && !(flags & SND_FILENAME)))
        return FALSE;
    // The refusals above leave the current sound playing; from here on it is gone, even if the new
    // file cannot be found or loaded.
    StopWave();
    const auto path = ResolveWindowsPath(sound);
    if (!path) return FALSE;
    const int loaded = gSound.device->Load(*path, SoundKind::Wave);
    if (loaded == 0) return FALSE;
    // Looping needs SND_ASYNC, as a synchronous loop would never fall silent and would hold the
    // caller until the longest wait ran out.
    const bool loop = (flags & SND_LOOP) && (flags & SND_ASYNC);
    if (!gSound.device->Play(loaded, loop)) {
        // The slot does not hold this handle yet, so StopWave could not release it later.
        gSound.device->Unload(loaded);
        return FALSE;
    }
    gSound.waveSound = loaded;
    if (!(flags & SND_ASYNC)) {
        WaitUntilSilent(loaded);
        StopWave();
    }
    return TRUE;
}

MCIERROR mciSendCommandW(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR parameters)
{
    // Handled before the lookup because an open has no device id yet; Open assigns one.
    if (message == MCI_OPEN) return Open(flags, reinterpret_cast<MCI_OPEN_PARMSW*>(parameters));
    auto it = gSound.mciDevices.find(id);
    if (it == gSound.mciDevices.end()) return MCIERR_INVALID_DEVICE_ID;
    MciDevice& device = it->second;
    switch (message) {
    case MCI_PLAY: return Play(id, device, flags, reinterpret_cast<const MCI_PLAY_PARMS*>(parameters));
    case MCI_STOP:
        gSound.device->Stop(device.sound);
        // Posts only if a notice is still pending, so stopping a sound whose end was already
        // reported sends nothing more.
        Notify(id, device, MCI_NOTIFY_ABORTED);
        return 0;
    case MCI_CLOSE:
        gSound.device->Stop(device.sound);
        gSound.device->Unload(device.sound);
        // Erasing ends the life of the device reference, so it comes last. A pending notice goes
        // with the entry and no message is posted.
        gSound.mciDevices.erase(it);
        return 0;
    case MCI_STATUS: {
        auto* status = reinterpret_cast<MCI_STATUS_PARMS*>(parameters);
        if (status == nullptr || !(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
        if (status->dwItem != MCI_STATUS_MODE) return MCIERR_UNSUPPORTED_FUNCTION;
        status->dwReturn = gSound.device->IsPlaying(device.sound) ? MCI_MODE_PLAY : MCI_MODE_STOP;
        return 0;
    }
    default: return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

void DeliverSoundNotifications()
{
    bool stillWaiting = false;
    for (auto& [id, device] : gSound.mciDevices) {
        if (!device.notifyPending) continue;
        // With two pending devices of which one has ended, that one's window is told and the timer
        // keeps running for the other. Messages are posted, not sent, so no window code can change
        // the map during this loop.
        if (gSound.device->IsPlaying(device.sound)) stillWaiting = true;
        else Notify(id, device, MCI_NOTIFY_SUCCESSFUL);
    }
    if (!stillWaiting && gSound.notificationTimer != 0) {
        KillTimer(nullptr, gSound.notificationTimer);
        gSound.notificationTimer = 0;
    }
}
