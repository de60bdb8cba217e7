// Sound and voice queue.
#include "engine/sound_queue.h"

#include <string>

#include "dialogs/voice_paths.h"
#include "engine/sound_player.h"
#include "files/settings_keys.h"
#include "resources/path_helpers.h"
#include "resources/sound_playback.h"
#include "shell/delay_slots.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"

SoundQueueEntry gSoundQueue[kSoundQueueCapacity];
int gSoundQueueCount = 0;
std::uint8_t gSoundPlaying = 0;

namespace {

// A full queue drops the new entry: the game only waits longer for nothing.
void Append(int index, int player)
{
    if (gSoundQueueCount < 0) gSoundQueueCount = 0;
    if (gSoundQueueCount >= kSoundQueueCapacity) return;
    gSoundQueue[gSoundQueueCount++] = {index, player};
}

// The sound tick's period: 300 ms while a sound has just started, else 50 ms.
void SetSoundTickPeriod(bool slow)
{
    if ((gSoundTimerSlow != 0) == slow) return;
    gSoundTimerSlow = slow ? 1 : 0;
    if (gMainWindow != nullptr) SetTimer(gMainWindow, kTimerSoundTick, slow ? 300 : 50, nullptr);
}

}  // namespace

void EnqueueSound(int sound, int player)
{
    if (sound < 0 || sound >= kSoundSlotCount) return;
    const std::wstring& path = gSoundFiles[sound];
    if (path.empty() || !FileExists(path.c_str())) return;
    Append(sound, player);
}

void EnqueueVoice(int word, int player)
{
    wchar_t path[kPathChars] = {};
    BuildVoiceFilePath(word, player, path);
    if (path[0] == 0 || !FileExists(path)) return;
    Append(word * 100, player);
}

void OnSoundTimer()
{
    if (!gSoundPlaying) StartNextSound();
    else CheckSoundFinished();
}

namespace {

// The file of the head entry: a sound slot's path, or the voice of its seat.
std::wstring HeadFilePath()
{
    const SoundQueueEntry& head = gSoundQueue[0];
    if (head.index >= 0 && head.index < kSoundSlotCount) return gSoundFiles[head.index];
    if (head.index < 100) return std::wstring();
    wchar_t path[kPathChars] = {};
    BuildVoiceFilePath(head.index / 100, head.player, path);
    path[kPathChars - 1] = 0;
    return path;
}

}  // namespace

void StartNextSound()
{
    if (gSoundQueueCount <= 0) return;
    // Where the host's wave player cannot tell at once that a sound has
    // started, its end is first asked 300 ms later.
    if (NeedsSlowSoundTimer(UseMciForWave())) SetSoundTickPeriod(true);
    const std::wstring path = HeadFilePath();
    if (StartSoundFile(path.c_str())) {
        gSoundPlaying = 1;
        return;
    }
    // A file that cannot be played (or no sound device) silences the queue.
    gSoundQueueCount = 0;
    SetSoundTickPeriod(false);
}

void CheckSoundFinished()
{
    SetSoundTickPeriod(false);
    if (!IsSoundFileFinished()) return;
    gSoundPlaying = 0;
    DequeueSound();
}

void DequeueSound()
{
    if (gSoundQueueCount <= 0) {
        gSoundQueueCount = 0;
        return;
    }
    for (int i = 1; i < gSoundQueueCount; ++i) gSoundQueue[i - 1] = gSoundQueue[i];
    --gSoundQueueCount;
}

int IsSoundQueueReadyFor(int player) { return gSoundQueueCount <= 0 || gSoundQueue[0].player == player ? 1 : 0; }

void ClearSoundQueue()
{
    gSoundPlaying = 0;
    gSoundQueueCount = 0;
    StopSoundFile();
}
