// The queue of sounds and voices, played one after the other by the sound
// tick. The next computer move, packet and step wait until the queue is
// empty or its head belongs to the player about to act.
#pragma once

#include <cstdint>

struct SoundQueueEntry {
    std::int32_t index;   // below 100 a SoundSlot; from 100 a voice word x 100
    std::int32_t player;  // 4 for none
};

constexpr int kSoundQueueCapacity = 10;

extern SoundQueueEntry gSoundQueue[kSoundQueueCapacity];
extern int gSoundQueueCount;
extern std::uint8_t gSoundPlaying;

void EnqueueSound(int sound, int player);
void EnqueueVoice(int word, int player);
void OnSoundTimer();
void StartNextSound();
void CheckSoundFinished();
void DequeueSound();
int IsSoundQueueReadyFor(int player);
void ClearSoundQueue();
