// Sound through SDL2_mixer under SDL's dummy audio driver. Built when the test
// program links the SDL backend (QUORVIN_WITH_SDL_TESTS).
#if defined(QUORVIN_WITH_SDL_TESTS)

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>

#include "platform/backend/sdl/sdl_audio.h"
#include "platform/platform.h"
#include "system_test_support.h"

namespace {

// A mono 16-bit wave file of silence lasting ms milliseconds.
void WriteWave(const std::string& path, int ms)
{
    // The division rounds down: 150 ms gives 22050 * 150 / 1000 = 3307 samples, or 6614 bytes at
    // two bytes each.
    const std::uint32_t rate = 22050, samples = rate * ms / 1000, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // The integers are written in the host's own byte order, which must be little-endian, as the
    // wave format requires.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // 36 counts the bytes between the RIFF size field and the samples: 4 for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's header. The format chunk is 16 bytes long and
    // declares PCM with one channel.
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVEfmt ", 8); u32(16); u16(1); u16(1);
    u32(rate); u32(rate * 2); u16(2); u16(16); out.write("data", 4); u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

class SystemSdlSound : public ::testing::Test {
protected:
    void SetUp() override { SetSoundDevice(SdlSoundDevice()); }
    void TearDown() override
    {
        // The platform layer lets go of the device before the mixer behind it is closed.
        SetSoundDevice(nullptr);
        CloseSdlSound();
    }
    // As a member it is set before SetUp and restored after TearDown, so SDL sees the dummy driver
    // from opening to closing.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempFolder temp;
};

} // namespace

TEST_F(SystemSdlSound, WaveFilesPlayAndEnd)
{
    ASSERT_EQ(waveOutGetNumDevs(), 1u);
    WriteWave(temp.NativeChild("court.wav"), 150);
    // The name differs in case from the file written above, so the sound plays only if the path is
    // matched without regard to case.
    const std::wstring file = temp.Windows() + L"COURT.WAV";
    ASSERT_TRUE(PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
    EXPECT_FALSE(PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP));
    const auto start = std::chrono::steady_clock::now();
    // SND_NOSTOP makes the call fail while a sound plays, so the first success marks the end of
    // the 150 ms file. That success also starts the sound again, which is why a purge follows. The
    // five-second limit keeps a sound that never ends from hanging the test.
    while (!PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, SND_PURGE));
    EXPECT_TRUE(PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_SYNC)); // waits for the end
    EXPECT_FALSE(PlaySoundW((temp.Windows() + L"absent.wav").c_str(), nullptr, SND_FILENAME | SND_NODEFAULT));
    // This file exists but holds no wave data, so the failure has to come from loading it and not
    // from looking it up.
    temp.WriteNative("faux.wav", "not a wave");
    EXPECT_FALSE(PlaySoundW((temp.Windows() + L"faux.wav").c_str(), nullptr, SND_FILENAME | SND_NODEFAULT));
}

TEST_F(SystemSdlSound, MciWaveaudioNotifiesAtTheEnd)
{
    WriteWave(temp.NativeChild("Bruit3.wav"), 100);
    MCI_OPEN_PARMSW open{};
    // With MCI_OPEN_TYPE_ID the type field carries a number in place of a string pointer, hence
    // the cast.
    open.lpstrDeviceType = reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(MCI_DEVTYPE_WAVEFORM_AUDIO));
    const std::wstring file = temp.Windows() + L"bruit3.wav";
    open.lpstrElementName = file.c_str();
    ASSERT_EQ(mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_ELEMENT,
                              reinterpret_cast<DWORD_PTR>(&open)), 0u);
    // A zero callback window sends the notice to the thread's own queue, where PeekMessageW can
    // find it without a window.
    MCI_PLAY_PARMS play{0, 0, 0};
    ASSERT_EQ(mciSendCommandW(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)), 0u);
    MSG msg{};
    bool notified = false;
    for (int i = 0; i < 500 && !notified; ++i) {
        // The end of the sound is turned into a message by this call, so it has to be repeated
        // while waiting; 500 rounds of 10 ms allow about five seconds.
        DeliverSoundNotifications();
        notified = PeekMessageW(&msg, nullptr, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(notified);
    EXPECT_EQ(msg.wParam, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(msg.lParam, static_cast<LPARAM>(open.wDeviceID));
    EXPECT_EQ(mciSendCommandW(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0), 0u);
}

#endif
