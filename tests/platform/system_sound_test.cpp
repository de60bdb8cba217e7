// Wave sounds and MCI devices over a recording sound device, and the quiet
// failures of a machine without one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/core/messages.h"
#include "system_test_support.h"

namespace {

// A device whose sounds play until the test ends them.
struct FakeSound {
    std::string path;
    SoundKind kind;
    // Becomes true on play, and false again through a stop or through EndAllSounds.
    bool playing = false;
    bool loop = false;
};
struct FakeDevice {
    bool available = true;
    std::map<int, FakeSound> sounds;
    // Identifiers start at 1 because a load returns 0 for failure.
    int next = 1;
    std::vector<std::string> log;
};
// Global because the device's callbacks capture nothing and can reach their state in no other way.
FakeDevice gFake;

const SoundDevice kFakeDevice = {
    [] { return gFake.available; },
    [](const std::string& path, SoundKind kind) {
        // Any path containing "absent" fails to load. No other path is checked against the disk,
        // so the tests name sounds without creating the files.
        if (path.find("absent") != std::string::npos) return 0;
        gFake.sounds[gFake.next] = FakeSound{path, kind};
        // Logs the bare file name, since the folder is a temporary one.
        gFake.log.push_back("load " + path.substr(path.find_last_of('/') + 1));
        return gFake.next++;
    },
    [](int id, bool loop) {
        gFake.sounds[id].playing = true;
        gFake.sounds[id].loop = loop;
        gFake.log.push_back("play " + std::to_string(id));
        return true;
    },
    [](int id) { return gFake.sounds.count(id) && gFake.sounds[id].playing; },
    [](int id) {
        // Only a sound that is still playing logs a stop, so the log tells an interruption from a
        // sound that had already ended.
        if (gFake.sounds[id].playing) gFake.log.push_back("stop " + std::to_string(id));
        gFake.sounds[id].playing = false;
    },
    [](int id) { gFake.sounds.erase(id); },
};

// Imitates sounds reaching their natural end: nothing is logged and they stay loaded.
void EndAllSounds()
{
    for (auto& [id, sound] : gFake.sounds) sound.playing = false;
}

// Empties the thread's whole message queue and keeps the order, so the notices can be checked one
// after the other.
std::vector<MSG> TakePosted()
{
    std::vector<MSG> posted;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) posted.push_back(msg);
    return posted;
}

class SystemSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        gFake = FakeDevice{};
        SetSoundDevice(&kFakeDevice);
        // Discards messages left in the queue by earlier tests, which would upset the counts
        // checked below.
        TakePosted();
    }
    void TearDown() override { SetSoundDevice(nullptr); }
    TempFolder temp;
};

// Both name fields are always filled in; the flags decide which of them count. The returned
// identifier means something only when *error is 0.
MCIDEVICEID OpenDevice(DWORD flags, LPCWSTR type, const std::wstring& element, MCIERROR* error)
{
    MCI_OPEN_PARMSW open{};
    open.lpstrDeviceType = type;
    open.lpstrElementName = element.c_str();
    *error = mciSendCommandW(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open));
    return open.wDeviceID;
}

} // namespace

TEST_F(SystemSound, PlaySoundFollowsTheFlagsThePagesUse)
{
    const std::wstring voice = temp.Windows() + L"Voix\\waVoix\\waVoix1\\waVoix1_Passe.wav";
    EXPECT_EQ(waveOutGetNumDevs(), 1u);
    ASSERT_TRUE(PlaySoundW(voice.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
    // While it plays, SND_NOSTOP fails: that is how the end of a voice is found.
    EXPECT_FALSE(PlaySoundW(voice.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP));
    EXPECT_TRUE(IsSoundPlaying());
    EndAllSounds();
    EXPECT_FALSE(IsSoundPlaying());
    EXPECT_TRUE(PlaySoundW(voice.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP));
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, SND_PURGE));
    // The purge has to unload the sound as well as stop it.
    EXPECT_TRUE(gFake.sounds.empty());
    EXPECT_FALSE(PlaySoundW((temp.Windows() + L"absent.wav").c_str(), nullptr, SND_FILENAME | SND_NODEFAULT));
    EXPECT_FALSE(PlaySoundW(L"SystemAsterisk", nullptr, SND_ALIAS));

    // A new sound replaces the one that plays; a looping one asks the device to loop.
    PlaySoundW(voice.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
    PlaySoundW(voice.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP);
    ASSERT_EQ(gFake.sounds.size(), 1u);
    EXPECT_TRUE(gFake.sounds.begin()->second.loop);
    // Only the four successful plays used an identifier, so the last is 4; a refused SND_NOSTOP
    // call that loaded its file first would shift the number. The log ends with "stop 3", the load
    // and "play 4", so the old sound is stopped before the new one is loaded.
    EXPECT_EQ(gFake.log.back(), "play 4");
    EXPECT_EQ(gFake.log[gFake.log.size() - 3], "stop 3");
}

TEST_F(SystemSound, MidiThroughTheSequencerNotifiesTheWindow)
{
    const HWND window = nullptr; // notices to the thread's queue
    MCIERROR error = 0;
    const MCIDEVICEID id = OpenDevice(MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, L"sequencer",
                                      temp.Windows() + L"Sons\\Musique.MID", &error);
    ASSERT_EQ(error, 0u);
    EXPECT_EQ(gFake.sounds.begin()->second.kind, SoundKind::Music);
    // The null window handle directs the notice to the thread's queue, which TakePosted reads.
    MCI_PLAY_PARMS play{reinterpret_cast<DWORD_PTR>(window), 0, 0};
    ASSERT_EQ(mciSendCommandW(id, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)), 0u);

    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    mciSendCommandW(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
    EXPECT_EQ(status.dwReturn, MCI_MODE_PLAY);

    DeliverSoundNotifications();
    EXPECT_TRUE(TakePosted().empty()); // still playing
    EndAllSounds();
    // The end is noticed when this is called, not when the sound stops, so the test calls it after
    // ending the sounds.
    DeliverSoundNotifications();
    const auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, static_cast<UINT>(MM_MCINOTIFY));
    EXPECT_EQ(posted[0].wParam, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(posted[0].lParam, static_cast<LPARAM>(id));
    DeliverSoundNotifications();
    EXPECT_TRUE(TakePosted().empty()); // told once

    MCI_GENERIC_PARMS generic{};
    EXPECT_EQ(mciSendCommandW(id, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&generic)), 0u);
    EXPECT_TRUE(gFake.sounds.empty());
    // The first close released the identifier, so using it again is an error.
    EXPECT_EQ(mciSendCommandW(id, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&generic)),
              MCIERR_INVALID_DEVICE_ID);
}

TEST_F(SystemSound, WaveAudioByTypeNumberAndStopAborts)
{
    MCIERROR error = 0;
    const MCIDEVICEID id = OpenDevice(MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_ELEMENT,
                                      reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(MCI_DEVTYPE_WAVEFORM_AUDIO)),
                                      temp.Windows() + L"Bruit2.wav", &error);
    ASSERT_EQ(error, 0u);
    EXPECT_EQ(gFake.sounds.begin()->second.kind, SoundKind::Wave);
    MCI_PLAY_PARMS play{0, 0, 0};
    mciSendCommandW(id, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    // Playing again before the end replaces the first request, whose notice is then "superseded";
    // the stop ends the second as "aborted". Both are posted by the commands themselves, without
    // DeliverSoundNotifications.
    mciSendCommandW(id, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    mciSendCommandW(id, MCI_STOP, 0, 0);
    const auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].wParam, MCI_NOTIFY_SUPERSEDED);
    EXPECT_EQ(posted[1].wParam, MCI_NOTIFY_ABORTED);
    mciSendCommandW(id, MCI_CLOSE, MCI_WAIT, 0);

    struct Case {
        DWORD flags;
        LPCWSTR type;
        const wchar_t* file;
        MCIERROR expected;
    };
    // In order: an unknown device type, no type and an extension that leads to none, a file the
    // device cannot load, and an open without a file. The last still passes a name, but the
    // missing MCI_OPEN_ELEMENT flag makes it ignored.
    const Case failures[] = {
        {MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, L"cdaudio", L"a.wav", MCIERR_INVALID_DEVICE_NAME},
        {MCI_OPEN_ELEMENT, nullptr, L"a.ogg", MCIERR_INVALID_DEVICE_NAME},
        {MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, L"waveaudio", L"absent.wav", MCIERR_INVALID_FILE},
        {MCI_OPEN_TYPE, L"waveaudio", L"a.wav", MCIERR_UNSUPPORTED_FUNCTION},
    };
    for (const Case& c : failures) {
        OpenDevice(c.flags, c.type, temp.Windows() + c.file, &error);
        EXPECT_EQ(error, c.expected) << WideToUtf8(c.file);
    }
}

TEST_F(SystemSound, WithoutADeviceEverythingFailsQuietly)
{
    gFake.available = false;
    // Installed again after the change, so that the device is taken up in its unavailable state.
    SetSoundDevice(&kFakeDevice);
    EXPECT_EQ(waveOutGetNumDevs(), 0u);
    EXPECT_FALSE(PlaySoundW((temp.Windows() + L"a.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    // Stopping succeeds even though nothing plays and no device is available.
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, SND_PURGE));
    MCIERROR error = 0;
    OpenDevice(MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, L"sequencer", temp.Windows() + L"a.mid", &error);
    // Only failure is required here; the exact code is left open.
    EXPECT_NE(error, 0u);
    // Having no device at all must look the same to callers as having one that is unavailable.
    SetSoundDevice(nullptr);
    EXPECT_EQ(waveOutGetNumDevs(), 0u);
    EXPECT_EQ(mciSendCommandW(1, MCI_PLAY, 0, 0), MCIERR_INVALID_DEVICE_ID);
}
