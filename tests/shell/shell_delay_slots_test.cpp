// The seven soft delays on the virtual clock, and when the timers may work.
#include <gtest/gtest.h>

#include "engine/command_states.h"
#include "platform/backend/headless/headless.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

namespace {

// Exercises the delay slots without real waiting, by moving the headless clock by hand. A slot has
// a duration, a start time and an armed state, set by separate calls, and the tests combine these
// to see when a delay counts as elapsed, skipped or dropped. The later tests turn to the
// conditions under which timers may work at all. Slots and flags are global, so SetUp disarms all
// slots and zeroes their durations.
class DelaySlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessInstall();
        DisarmAllDelays();
        for (DelaySlot& slot : gDelaySlots) slot.durationMs = 0;
    }
};

TEST_F(DelaySlots, ADelayElapsesAfterItsDurationOnTheVirtualClock)
{
    SetDelayTenths(kSlotComputerCard, 10);
    EXPECT_EQ(GetDelayTenths(kSlotComputerCard), 10);
    StartDelay(kSlotComputerCard);
    ArmDelay(kSlotComputerCard);
    // Ten tenths are 1000 ms: after 999 ms the delay is still running, and one more millisecond
    // ends it.
    HeadlessAdvanceClock(999);
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 0);
    HeadlessAdvanceClock(1);
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 1);
    // Elapsing does not disarm a slot; whoever acts on it has to do that.
    EXPECT_EQ(IsDelayArmed(kSlotComputerCard), 1);
}

TEST_F(DelaySlots, AZeroDurationElapsesAtOnce)
{
    // SetUp left the duration at 0, so the delay is over without any move of the clock.
    StartDelay(kSlotDealing);
    ArmDelay(kSlotDealing);
    EXPECT_EQ(IsDelayElapsed(kSlotDealing), 1);
}

TEST_F(DelaySlots, SkippingExpiresOnlyTheLowestArmedSlotBelowTheScan)
{
    for (int slot : {kSlotMeldDisplay, kSlotComputerCard, kSlotAutoScan}) {
        gDelaySlots[slot].durationMs = 5000;
        StartDelay(slot);
        ArmDelay(slot);
    }
    EXPECT_TRUE(SkipCurrentDelay());
    EXPECT_EQ(IsDelayElapsed(kSlotMeldDisplay), 1);
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 0);
    // The skipped slot is still armed and would remain the lowest one, so it must be disarmed
    // before the next skip can reach the computer's card.
    DisarmDelay(kSlotMeldDisplay);
    EXPECT_TRUE(SkipCurrentDelay());
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 1);
    DisarmDelay(kSlotComputerCard);
    EXPECT_FALSE(SkipCurrentDelay());   // the scan is never skipped
    EXPECT_EQ(IsDelayElapsed(kSlotAutoScan), 0);
}

TEST_F(DelaySlots, DisarmingThePlayDelaysKeepsTheDealingAndOptionallyTheScan)
{
    for (int slot = 0; slot < kDelaySlotCount; ++slot) ArmDelay(slot);
    DisarmPlayDelays(true);
    EXPECT_EQ(IsDelayArmed(kSlotDealing), 1);
    EXPECT_EQ(IsDelayArmed(kSlotAutoScan), 1);
    // The play delays are slots 1 to 5; the dealing and the scan lie outside that range, and only
    // DisarmAllPlayDelays drops the scan as well.
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(IsDelayArmed(slot), 0) << slot;
    DisarmAllPlayDelays();
    EXPECT_EQ(IsDelayArmed(kSlotAutoScan), 0);
    EXPECT_EQ(IsDelayArmed(kSlotDealing), 1);
}

TEST_F(DelaySlots, APauseCountsTowardsTheDelay)
{
    gDelaySlots[kSlotEndOfTrick].durationMs = 1800;
    StartDelay(kSlotEndOfTrick);
    ArmDelay(kSlotEndOfTrick);
    gHelpMode = true;   // nothing advances, but time passes
    EXPECT_FALSE(IsTimerWorkAllowed());
    // 2000 ms pass while help mode blocks the timers. The start time is not shifted for the pause,
    // so the 1800 ms are already over when help mode ends.
    HeadlessAdvanceClock(2000);
    gHelpMode = false;
    EXPECT_EQ(IsDelayElapsed(kSlotEndOfTrick), 1);
}

TEST_F(DelaySlots, HeldSpaceBarOrFingerHoldsTheSlots)
{
    gSpaceDown = false;
    gTouchContactCount = 0;
    EXPECT_TRUE(IsNoHoldPending());
    gSpaceDown = true;
    EXPECT_FALSE(IsNoHoldPending());
    gSpaceDown = false;
    gTouchContactCount = 1;
    EXPECT_FALSE(IsNoHoldPending());
    gTouchContactCount = 0;
}

HWND MakeTopLevel()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"shell_test_top";
    // On a second call the class already exists and the registration fails, which does no harm:
    // the window is created from the class registered first.
    RegisterClassW(&wc);
    return CreateWindowExW(0, L"shell_test_top", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
}

TEST_F(DelaySlots, TimersWorkOnlyForTheActiveMainWindowWithoutOverlays)
{
    HWND saved = gMainWindow;
    gMainWindow = MakeTopLevel();
    ASSERT_NE(gMainWindow, nullptr);
    SetActiveWindow(gMainWindow);
    ASSERT_EQ(GetActiveWindow(), gMainWindow);
    // The baseline has to be true first. Each flag below is then set alone and cleared again, so
    // every refusal has a single cause.
    EXPECT_TRUE(IsTimerWorkAllowed());
    gDropDownOpen = true;
    EXPECT_FALSE(IsTimerWorkAllowed());
    gDropDownOpen = false;
    gCaptionBarShown = true;
    EXPECT_FALSE(IsTimerWorkAllowed());
    gCaptionBarShown = false;
    HWND other = MakeTopLevel();
    SetActiveWindow(other);
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_FALSE(IsTimerWorkAllowed());   // another program's window: nothing advances
    DestroyWindow(other);
    DestroyWindow(gMainWindow);
    gMainWindow = saved;
}

}  // namespace
