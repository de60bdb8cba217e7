// Window timers and soft delay slots.
#include "shell/delay_slots.h"

#include "display/table_painters.h"

#include <algorithm>

#include "dialogs/message_boxes.h"
#include "engine/auction.h"
#include "engine/bidding_box.h"
#include "engine/card_play.h"
#include "engine/command_states.h"
#include "engine/dealing.h"
#include "engine/deal_model.h"
#include "engine/hand_selection.h"
#include "engine/melds.h"
#include "engine/sound_queue.h"
#include "display/action_panel.h"
#include "dialogs/advantage_test.h"
#include "files/settings_keys.h"
#include "shell/main_window.h"
#include "shell/startup.h"

// Starts zeroed: no slot is armed, and a slot whose duration was never set counts as elapsed at
// once.
DelaySlot gDelaySlots[kDelaySlotCount];
std::uint8_t gSoundTimerSlow = 0;

namespace {
bool ValidSlot(int slot) { return slot >= 0 && slot < kDelaySlotCount; }

// Slot 5 waits longer while the first trick's melds are about to be shown.
std::uint32_t EffectiveDuration(int slot)
{
    std::uint32_t d = gDelaySlots[slot].durationMs;
    // With 1500 ms for the card and 2000 ms for the melds, the wait is 3500 ms. It is worked out
    // anew at each query, so it shrinks back as soon as no reveal is pending.
    if (slot == kSlotComputerCard && IsMeldRevealPending()) d += gDelaySlots[kSlotMeldDisplay].durationMs;
    return d;
}
}  // namespace

bool StartTimers()
{
    gSoundTimerSlow = 0;
    // The second timer is requested only if the first one was granted; either failure shows the
    // message and returns false.
    const bool ok = SetTimer(gMainWindow, kTimerGameTick, 50, nullptr) != 0 &&
                    SetTimer(gMainWindow, kTimerSoundTick, 50, nullptr) != 0;
    if (!ok) ShowPlainMessageBoxId(gMainWindow, 30500, nullptr, kBoxStyleExclamation);
    return ok;
}

bool IsTimerWorkAllowed()
{
    // These states hold back the tick handlers, not the time: a delay running meanwhile may be due
    // at the first tick allowed again.
    if (gDropDownOpen || gCaptionBarShown || gHelpMode) return false;
    const HWND active = GetActiveWindow();
    // The advantage test plays its games in the main window while its dialog is active.
    return active == gMainWindow || IsAdvantageTestActive();
}

bool IsNoHoldPending() { return gTouchContactCount == 0 && !gSpaceDown; }

void OnTimer(UINT_PTR timerId)
{
    // Stands before the activity test so that the clock keeps up while another window is active.
    if (HasClockMinuteChanged() && gFullScreen) RedrawClock();
    if (!IsTimerWorkAllowed()) return;
    if (timerId == kTimerSoundTick) {
        OnSoundTimer();
        return;
    }
    // Dealing, like the sound tick, goes on during a touch or a held space bar; everything after
    // the next line waits.
    OnDealTimerTick();
    if (!IsNoHoldPending()) return;
    OnComputerCardTimerTick();
    OnMeldDisplayTimerTick();
    OnEndOfTrickTimerTick();
    OnComputerBidTimerTick();
    OnEndOfBiddingTimerTick();
    if (gCardPlayPhase) OnCardAutoScanTick();
    if (gBiddingPhase) OnBidAutoScanTick();
    if (IsActionPanelShown()) OnActionPanelScanTick();
}

void StartDelay(int slot)
{
    // Sets the start tick only, while ArmDelay sets the flag only. A fresh wait needs both, or it
    // is measured from an older start.
    if (ValidSlot(slot)) gDelaySlots[slot].startTick = GetTickCount();
}

void ArmDelay(int slot)
{
    if (ValidSlot(slot)) gDelaySlots[slot].armed = 1;
}

void ArmDelayMs(int slot, std::uint32_t ms)
{
    if (!ValidSlot(slot)) return;
    gDelaySlots[slot].durationMs = ms;
    gDelaySlots[slot].armed = 1;
}

void DisarmDelay(int slot)
{
    if (ValidSlot(slot)) gDelaySlots[slot].armed = 0;
}

void DisarmAllDelays()
{
    for (int slot = 0; slot < kDelaySlotCount; ++slot) DisarmDelay(slot);
}

// The dealing slot is not touched; only DisarmAllDelays includes it.
void DisarmPlayDelays(bool keepScan)
{
    DisarmDelay(kSlotComputerCard);
    DisarmDelay(kSlotMeldDisplay);
    DisarmDelay(kSlotEndOfTrick);
    DisarmDelay(kSlotComputerBid);
    DisarmDelay(kSlotEndOfBidding);
    if (!keepScan) DisarmDelay(kSlotAutoScan);
}

void DisarmAllPlayDelays() { DisarmPlayDelays(false); }

int IsDelayArmed(int slot) { return ValidSlot(slot) && gDelaySlots[slot].armed ? 1 : 0; }

// Looks at the time alone, so a caller must ask IsDelayArmed as well. The subtraction survives the
// tick counter's wrap: from 0xFFFFFF00 to 0x00000100 gives 512 ms.
int IsDelayElapsed(int slot)
{
    if (!ValidSlot(slot)) return 0;
    // Unsigned: a delay left armed for more than 24.8 days still elapses.
    const std::uint32_t elapsed = GetTickCount() - gDelaySlots[slot].startTick;
    return EffectiveDuration(slot) <= elapsed ? 1 : 0;
}

void ExpireDelay(int slot)
{
    // Moves the start back: a 1000 ms delay started at 5000 now starts at 3999, so at tick 5000 it
    // has run 1001 ms. The slot stays armed for its tick handler to find.
    if (ValidSlot(slot)) gDelaySlots[slot].startTick -= EffectiveDuration(slot) + 1;
}

bool SkipCurrentDelay()
{
    // Only the lowest armed slot is expired per call. The loop ends before the auto-scan slot,
    // which cannot be skipped this way.
    for (int slot = 0; slot <= kSlotComputerCard; ++slot) {
        if (gDelaySlots[slot].armed) {
            ExpireDelay(slot);
            return true;
        }
    }
    return false;
}

// Rounds down: 1250 ms reads as 12 tenths.
int GetDelayTenths(int slot) { return ValidSlot(slot) ? static_cast<int>(gDelaySlots[slot].durationMs / 100) : 0; }

void SetDelayTenths(int slot, int tenths)
{
    // A delay is set in two digits of tenths; any other value, read from a
    // damaged settings file say, is brought into that range before it
    // becomes milliseconds.
    tenths = std::clamp(tenths, 0, kMaxDelayTenths);
    // For example 250 tenths is held to 99 and stored as 9900 ms, and -5 becomes 0.
    if (ValidSlot(slot)) gDelaySlots[slot].durationMs = static_cast<std::uint32_t>(tenths) * 100u;
}
