// Sound: wave files through PlaySoundW, and MIDI, MP3 and wave files through
// MCI devices with an end-of-playback notice (MM_MCINOTIFY) to a window.
//
// The audio itself is played by a sound device that the desktop backend
// installs (SDL2_mixer). Without one there is no output device:
// waveOutGetNumDevs gives 0 and every call fails quietly, which the program
// takes as "no sound".
#pragma once

#include <string>

#include "platform/core/types.h"

// PlaySoundW flags.
constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_ALIAS = 0x00010000;
constexpr DWORD SND_FILENAME = 0x00020000;
constexpr DWORD SND_RESOURCE = 0x00040004;

// Plays a wave file (SND_FILENAME, or a name without SND_ALIAS/SND_MEMORY/
// SND_RESOURCE). A null sound or SND_PURGE stops the wave sound that plays.
// With SND_NOSTOP, fails while a wave sound still plays. A synchronous sound
// is waited for, at most a minute.
BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);
UINT waveOutGetNumDevs();
// Whether a sound still plays (the wave of PlaySoundW or an MCI device), for
// callers that ask directly instead of retrying with SND_NOSTOP.
BOOL IsSoundPlaying();

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;
using DWORD_PTR = std::uintptr_t;

constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_STOP = 0x0808;
constexpr UINT MCI_STATUS = 0x0814;

constexpr DWORD MCI_NOTIFY = 0x00000001;
constexpr DWORD MCI_WAIT = 0x00000002;
constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
constexpr DWORD MCI_OPEN_ALIAS = 0x00000400;
constexpr DWORD MCI_OPEN_TYPE_ID = 0x00001000;
constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
constexpr DWORD MCI_STATUS_MODE = 0x00000004;

constexpr UINT MCI_DEVTYPE_WAVEFORM_AUDIO = 522;
constexpr UINT MCI_DEVTYPE_SEQUENCER = 523;
constexpr DWORD MCI_MODE_STOP = 525;
constexpr DWORD MCI_MODE_PLAY = 526;

// wParam of MM_MCINOTIFY; lParam is the device id.
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr WPARAM MCI_NOTIFY_ABORTED = 0x0004;
constexpr WPARAM MCI_NOTIFY_FAILURE = 0x0008;

constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr MCIERROR MCIERR_HARDWARE = 262;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
constexpr MCIERROR MCIERR_INVALID_FILE = 296;

struct MCI_OPEN_PARMSW {
    DWORD_PTR dwCallback;
    MCIDEVICEID wDeviceID;
    LPCWSTR lpstrDeviceType; // with MCI_OPEN_TYPE_ID: the type number in its low word
    LPCWSTR lpstrElementName;
    LPCWSTR lpstrAlias;
};
struct MCI_PLAY_PARMS {
    DWORD_PTR dwCallback; // with MCI_NOTIFY: the window told when playback ends
    DWORD dwFrom;
    DWORD dwTo;
};
struct MCI_GENERIC_PARMS {
    DWORD_PTR dwCallback;
};
struct MCI_STATUS_PARMS {
    DWORD_PTR dwCallback;
    DWORD_PTR dwReturn;
    DWORD dwItem;
    DWORD dwTrack;
};

// MCI_OPEN (type "sequencer", "waveaudio" or "mpegvideo", by name or number,
// or from the file's extension), MCI_PLAY (MCI_NOTIFY posts MM_MCINOTIFY when
// playback ends, MCI_WAIT waits for it), MCI_STOP, MCI_CLOSE and MCI_STATUS
// (MCI_STATUS_MODE). 0 means success.
MCIERROR mciSendCommandW(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters);

// Delivers the end-of-playback notices that are due (the layer calls it from
// a timer of the main thread; tests call it directly).
void DeliverSoundNotifications();

// What a sound device plays. A sound is loaded from a Linux path and played
// on its own; handles are the device's (0 means none).
enum class SoundKind { Wave, Music };
struct SoundDevice {
    bool (*Open)();                                      // false: no output device
    int (*Load)(const std::string& path, SoundKind kind); // 0 when it can't be read
    bool (*Play)(int sound, bool loop);
    bool (*IsPlaying)(int sound);
    void (*Stop)(int sound);
    void (*Unload)(int sound);
};
// Null leaves the program without a sound device.
void SetSoundDevice(const SoundDevice* device);
const SoundDevice* GetSoundDevice();
