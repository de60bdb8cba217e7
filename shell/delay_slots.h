// The soft delays: seven plain records (a duration, an armed flag, a start
// tick) that the engine arms and the game tick polls. When a delay has
// elapsed its tick handler disarms it and posts the command that carries the
// game forward. Window timer 1 (game tick) and 4 (sound tick) drive them.
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum SoftTimer : int {
    kSlotDealing = 0,
    kSlotEndOfBidding = 1,
    kSlotComputerBid = 2,
    kSlotMeldDisplay = 3,
    kSlotEndOfTrick = 4,
    kSlotComputerCard = 5,
    kSlotAutoScan = 6,
};
constexpr int kDelaySlotCount = 7;

// TimerId of the window timers.
constexpr UINT_PTR kTimerGameTick = 1;
constexpr UINT_PTR kTimerSoundTick = 4;

struct DelaySlot {
    std::uint32_t durationMs;
    std::uint8_t armed;
    std::uint32_t startTick;
};

extern DelaySlot gDelaySlots[kDelaySlotCount];
extern std::uint8_t gSoundTimerSlow;

bool StartTimers();
void OnTimer(UINT_PTR timerId);
bool IsTimerWorkAllowed();
bool IsNoHoldPending();

void StartDelay(int slot);
void ArmDelay(int slot);
void ArmDelayMs(int slot, std::uint32_t ms);
void DisarmDelay(int slot);
void DisarmAllDelays();
void DisarmPlayDelays(bool keepScan);
void DisarmAllPlayDelays();
int IsDelayArmed(int slot);
int IsDelayElapsed(int slot);
void ExpireDelay(int slot);
bool SkipCurrentDelay();
constexpr int kMaxDelayTenths = 99;   // two digits of tenths of a second
int GetDelayTenths(int slot);
void SetDelayTenths(int slot, int tenths);
