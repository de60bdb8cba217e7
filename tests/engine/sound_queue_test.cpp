// The sound queue over a recording sound device: order, the wait for the
// head entry's player, missing and unplayable files, and no device at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/deal_model.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/system/sound.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

namespace {

struct FakeDevice {
    std::map<int, std::string> loaded;
    std::map<int, bool> playing;
    std::vector<std::string> played;
    int next = 1;
};
FakeDevice gFake;

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

const SoundDevice kFakeDevice = {
    [] { return true; },
    [](const std::string& path, SoundKind) {
        if (path.find("unplayable") != std::string::npos) return 0;
        gFake.loaded[gFake.next] = path;
        return gFake.next++;
    },
    [](int id, bool) {
        gFake.playing[id] = true;
        gFake.played.push_back(BaseName(gFake.loaded[id]));
        return true;
    },
    [](int id) { return gFake.playing.count(id) && gFake.playing[id]; },
    [](int id) { gFake.playing[id] = false; },
    [](int id) { gFake.loaded.erase(id); },
};

void EndPlayingSounds()
{
    for (auto& [id, on] : gFake.playing) on = false;
}

std::wstring MakeFile(const std::string& name)
{
    const std::string folder = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/engine_sound_queue";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    std::ofstream(path) << "RIFF";
    return std::wstring(path.begin(), path.end());
}

class SoundQueueTest : public ::testing::Test {
protected:
    // Without a main window, the end of a sound through MCI is asked of the
    // device; earlier tests leave the program's window and MCI setting anywhere.
    void SetUp() override
    {
        savedMain_ = gMainWindow;
        gMainWindow = nullptr;
        gMciCommandMode = 0;
        gFake = FakeDevice{};
        SetSoundDevice(&kFakeDevice);
        ClearSoundQueue();
        for (std::wstring& f : gSoundFiles) f.clear();
        gSoundFiles[0] = MakeFile("sound_queue_dealt.wav");
        gSoundFiles[1] = MakeFile("sound_queue_played.wav");
        gSoundFiles[2] = MakeFile("sound_queue_unplayable.wav");
        gSoundFiles[3] = std::wstring(L"/nonexistent/sound_queue_missing.wav");
        gSoundFiles[4] = MakeFile("sound_queue_music.mid");
    }
    void TearDown() override
    {
        ClearSoundQueue();
        for (std::wstring& f : gSoundFiles) f.clear();
        SetSoundDevice(nullptr);
        gMainWindow = savedMain_;
        gMciCommandMode = 0;
    }

private:
    HWND savedMain_ = nullptr;
};

TEST_F(SoundQueueTest, EntriesPlayInOrderAndTheNextMoveWaitsForItsPlayer)
{
    EnqueueSound(1, kEast);
    EnqueueSound(0, kSouth);
    EnqueueSound(3, kSouth);  // missing file: skipped
    EnqueueSound(1, kNoPlayer);
    ASSERT_EQ(gSoundQueueCount, 3);
    EXPECT_EQ(IsSoundQueueReadyFor(kEast), 1);
    EXPECT_EQ(IsSoundQueueReadyFor(kSouth), 0);

    OnSoundTimer();  // the head starts
    EXPECT_EQ(gSoundPlaying, 1);
    OnSoundTimer();  // still playing: nothing moves
    EXPECT_EQ(gSoundQueueCount, 3);
    EndPlayingSounds();
    OnSoundTimer();  // ended: dequeued
    EXPECT_EQ(gSoundQueueCount, 2);
    EXPECT_EQ(IsSoundQueueReadyFor(kSouth), 1);
    EXPECT_EQ(IsSoundQueueReadyFor(kEast), 0);
    for (int i = 0; i < 6; ++i) {
        OnSoundTimer();
        EndPlayingSounds();
    }
    EXPECT_EQ(gSoundQueueCount, 0);
    EXPECT_EQ(IsSoundQueueReadyFor(kWest), 1);
    const std::vector<std::string> order = {"sound_queue_played.wav", "sound_queue_dealt.wav", "sound_queue_played.wav"};
    EXPECT_EQ(gFake.played, order);
}

TEST_F(SoundQueueTest, AnUnplayableFileEmptiesTheQueue)
{
    EnqueueSound(2, kEast);
    EnqueueSound(1, kSouth);
    ASSERT_EQ(gSoundQueueCount, 2);
    OnSoundTimer();
    EXPECT_EQ(gSoundQueueCount, 0);
    EXPECT_EQ(gSoundPlaying, 0);
}

TEST_F(SoundQueueTest, WithoutASoundDeviceThePlayGoesOnSilently)
{
    SetSoundDevice(nullptr);
    EnqueueSound(1, kEast);
    EXPECT_EQ(IsSoundQueueReadyFor(kSouth), 0);
    OnSoundTimer();
    EXPECT_EQ(gSoundQueueCount, 0);
    EXPECT_EQ(IsSoundQueueReadyFor(kSouth), 1);
}

TEST_F(SoundQueueTest, ClearingStopsTheSoundAndNeverOverruns)
{
    EnqueueSound(1, kEast);
    OnSoundTimer();
    ASSERT_EQ(gSoundPlaying, 1);
    ClearSoundQueue();
    EXPECT_EQ(gSoundQueueCount, 0);
    EXPECT_EQ(gSoundPlaying, 0);
    bool anyPlaying = false;
    for (const auto& [id, on] : gFake.playing) anyPlaying = anyPlaying || on;
    EXPECT_FALSE(anyPlaying);
    for (int i = 0; i < 2 * kSoundQueueCapacity; ++i) EnqueueSound(1, i % 4);
    EXPECT_EQ(gSoundQueueCount, kSoundQueueCapacity);
}

// A main window that answers the sound notices and the timer they post, as
// the program's does; made once, the test's own while it runs.
HWND MakeSoundMainWindow()
{
    static HWND window = nullptr;
    if (window != nullptr) return window;
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == MM_MCINOTIFY || m == WM_TIMER) return MainWndProc(w, m, wp, lp);
        return DefWindowProcW(w, m, wp, lp);
    };
    wc.lpszClassName = L"SoundQueueMain";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, L"SoundQueueMain", L"Quorvin", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                             nullptr, nullptr, nullptr);
    return window;
}

class SoundQueueWindowTest : public SoundQueueTest {
protected:
    void SetUp() override
    {
        SoundQueueTest::SetUp();
        gMainWindow = MakeSoundMainWindow();
        SetActiveWindow(gMainWindow);   // the window's timers work while it is active
    }
    // The window outlives the test: its sound tick would go on playing the
    // queue of the tests that follow.
    void TearDown() override
    {
        KillTimer(gMainWindow, kTimerSoundTick);
        gSoundTimerSlow = 0;
        SoundQueueTest::TearDown();
    }
};

TEST_F(SoundQueueWindowTest, TheEndOfAMidiSoundIsToldToTheMainWindow)
{
    EnqueueSound(4, kEast);
    EnqueueSound(1, kSouth);
    OnSoundTimer();
    ASSERT_EQ(gSoundPlaying, 1);
    EndPlayingSounds();
    OnSoundTimer();
    EXPECT_EQ(gSoundQueueCount, 2) << "the device is not asked: its end is awaited";
    // The platform tells the window; the window closes the device and the
    // sound tick that follows at once moves the queue on and starts the next.
    DeliverSoundNotifications();
    HeadlessPumpMessages();
    EXPECT_EQ(gSoundQueueCount, 1);
    const std::vector<std::string> order = {"sound_queue_music.mid", "sound_queue_played.wav"};
    OnSoundTimer();
    EXPECT_EQ(gFake.played, order);
}

// "Type commandes MCI": waves through MCI are followed to their end by its
// notice; waves through the system's player are asked, the first time 300 ms
// after they start.
TEST_F(SoundQueueWindowTest, TheMciSettingChoosesTheWavePlayerAndTheSlowFirstTick)
{
    const struct {
        int mode;
        bool throughMci;
    } kCases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        gMciCommandMode = c.mode;
        ClearSoundQueue();
        EnqueueSound(1, kEast);
        OnSoundTimer();
        ASSERT_EQ(gSoundPlaying, 1);
        EXPECT_EQ(gSoundTimerSlow, c.throughMci ? 0 : 1);
        OnSoundTimer();  // still playing: the tick is back to 50 ms
        EXPECT_EQ(gSoundTimerSlow, 0);
        EndPlayingSounds();
        OnSoundTimer();
        EXPECT_EQ(gSoundQueueCount, c.throughMci ? 1 : 0);
        DeliverSoundNotifications();
        HeadlessPumpMessages();
        EXPECT_EQ(gSoundQueueCount, 0);
    }
}

}  // namespace
