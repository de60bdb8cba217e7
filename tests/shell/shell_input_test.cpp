// The main window's input routing through injected clicks, touches, keys and
// notifications: immediate presses versus presses that act on release, the
// swallowed activation click, a click that only cuts a computer delay short,
// the touch press and its long press, the space bar's held state, tooltips.
#include <cwchar>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/table_layout.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/melds.h"
#include "platform/backend/headless/headless.h"
#include "resources/menu_texts.h"
#include "shell/command_dispatcher.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"
#include "shell/main_window_input.h"
#include "tests/engine/engine_fixture.h"
#include "tests/shell/recording_main_proc.h"

namespace {

using recording_main::gCommands;

// Injects mouse, touch and key input into a real window on the headless backend, pumps the
// messages, and then reads the outcome from gCommands, the press and touch flags and the
// computer's delay slot. The fixture gives each test an active window, a table area covering its
// upper part, cleared flags and no armed delay. Most tests arm a long delay first, so that a press
// which acts shows up as that delay having elapsed. Input must be pumped before anything is
// checked, and state a test changes beyond the fixture's own has to be restored by the test
// itself.
constexpr int kTableBottom = 200;   // presses below act on their release

// Swaps the program's globals for test values in SetUp and puts them back in TearDown. Anything
// new that a test relies on being neutral belongs in ResetPressState, which both of them call.
class MainWindowInput : public ::testing::Test {
protected:
    HWND savedMain = nullptr;
    AreaRect savedTable{};
    std::uint8_t savedDeal = 0;

    void SetUp() override
    {
        HeadlessInstall();
        WNDCLASSW wc{};
        wc.lpfnWndProc = recording_main::RecordingMainProc;
        wc.lpszClassName = L"shell_input_test";
        RegisterClassW(&wc);
        savedMain = gMainWindow;
        savedTable = gTableArea;
        savedDeal = gDealInProgress;
        gMainWindow = CreateWindowExW(0, L"shell_input_test", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                      nullptr, nullptr, nullptr);
        SetForegroundWindow(gMainWindow);
        SetFocus(gMainWindow);
        // Drains the activation and focus messages now, so that they are not handled in the middle
        // of a test. The flags are reset further down, after this pump, because handling an
        // activation can set gSwallowClick.
        HeadlessPumpMessages();
        // With this area a press at y 100 lands on the table and one at y 250 lands below it,
        // still inside the window's height of 300.
        gTableArea = AreaRect{400, kTableBottom, 0, 0};
        gDealInProgress = 1;
        ResetPressState();
        DisarmAllDelays();
    }
    void TearDown() override
    {
        // Delays and press flags are cleared while the test window still exists, and the window is
        // destroyed before gMainWindow gets its old handle back.
        DisarmAllDelays();
        ResetPressState();
        DestroyWindow(gMainWindow);
        gMainWindow = savedMain;
        gTableArea = savedTable;
        gDealInProgress = savedDeal;
        gHelpMode = false;
    }
    static void ResetPressState()
    {
        gSwallowClick = gPressPending = gTouchPress = gTouchPressConsumed = gTouchLongPressArmed = 0;
        gTouchContactCount = 0;
    }
    // A long computer delay, pending since now.
    static void ArmComputerDelay()
    {
        // The span of 600000 ticks is ten minutes, far more than the tests advance the clock, so
        // the slot reads as elapsed only when some input cut it short.
        gDelaySlots[kSlotComputerCard] = DelaySlot{600000, 1, GetTickCount()};
    }
    // Handles one half of a click completely before returning, which lets a test look at the state
    // between press and release.
    void Button(UINT message, int x, int y)
    {
        HeadlessMouseButton(gMainWindow, message, x, y);
        HeadlessPumpMessages();
    }
};

// One left click: the flags in force beforehand, and what must be seen after the press and again
// after the release. The two skipped fields are cumulative, so a delay cut short on the press is
// still expected to be elapsed on the release.
struct PressCase {
    const char* name;
    int y;
    bool swallow;
    bool dealInProgress;
    bool helpMode;
    bool skippedOnDown;   // the pending delay was cut short by the press
    bool pendingOnDown;   // the press waits for its release
    bool skippedOnUp;
};

const PressCase kPressCases[] = {
    {"table press acts at once", 100, false, true, false, true, false, true},
    // Below the table lies the message bar: the press waits for its release, which the bar takes.
    {"press on the message bar is the bar's", 250, false, true, false, false, true, false},
    {"activation click does nothing", 100, true, true, false, false, false, false},
    {"activation click below the table does nothing", 250, true, true, false, false, true, false},
    {"no deal in progress", 100, false, false, false, false, false, false},
    {"help mode takes the buttons", 100, false, true, true, false, false, false},
};

TEST_F(MainWindowInput, LeftPressRoutes)
{
    for (const PressCase& c : kPressCases) {
        SCOPED_TRACE(c.name);
        // Each row starts from cleared flags and a freshly armed delay, since the row before may
        // have cut its delay short or left a flag set.
        ResetPressState();
        gSwallowClick = c.swallow ? 1 : 0;
        gDealInProgress = c.dealInProgress ? 1 : 0;
        gHelpMode = c.helpMode;
        ArmComputerDelay();
        // Without this the later checks could pass on a delay that had elapsed before the press.
        ASSERT_EQ(IsDelayElapsed(kSlotComputerCard), 0);
        Button(WM_LBUTTONDOWN, 50, c.y);
        EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), c.skippedOnDown ? 1 : 0);
        // The swallowed click at y 250 is still marked as pending here, although neither of its
        // halves touches the delay.
        EXPECT_EQ(gPressPending, c.pendingOnDown ? 1 : 0);
        Button(WM_LBUTTONUP, 50, c.y);
        EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), c.skippedOnUp ? 1 : 0);
        EXPECT_EQ(gPressPending, 0);
        // Help mode takes the buttons before the normal routing, so the row for it makes no
        // statement about the swallow flag.
        if (!c.helpMode) {
            EXPECT_EQ(gSwallowClick, 0) << "the release ends the swallowed press";
        }
        gHelpMode = false;
    }
}

TEST_F(MainWindowInput, ClickDuringDelayOnlySkipsIt)
{
    ArmComputerDelay();
    Button(WM_LBUTTONDOWN, 50, 100);
    Button(WM_LBUTTONUP, 50, 100);
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 1);
    // Still armed: the game tick, not the click, carries the game forward.
    EXPECT_EQ(IsDelayArmed(kSlotComputerCard), 1);
}

TEST_F(MainWindowInput, RightPressStepsBack)
{
    constexpr int kPreviousCard = 1046;
    const struct {
        const char* name;
        int y;
        bool ctrl;
        bool swallow;
        // Command ids expected from the press and from the release, kept apart so that a command
        // sent on the wrong half fails the case.
        std::vector<int> onDown, onUp;
    } kCases[] = {
        {"on the table, at once", 100, false, false, {3101}, {}},
        {"with Ctrl, one trick back", 100, true, false, {3103}, {}},
        {"on the message bar, taken by it", 250, false, false, {}, {}},
        {"activation click", 100, false, true, {}, {}},
    };
    const bool wasEnabled = IsCommandEnabled(kPreviousCard) != 0;
    // The step back is tried with command 1046 enabled, whatever state earlier tests left it in.
    // The ids recorded are different ones, 3101 and, with Ctrl, 3103.
    EnableCommand(kPreviousCard, true);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetPressState();
        gSwallowClick = c.swallow ? 1 : 0;
        ArmComputerDelay();
        // Ctrl stays down over both halves of the click and is let go before the next row, which
        // would otherwise run as a Ctrl click.
        if (c.ctrl) HeadlessKey(VK_CONTROL, true);
        gCommands.clear();
        Button(WM_RBUTTONDOWN, 50, c.y);
        EXPECT_EQ(gCommands, c.onDown);
        // Emptied between the halves, so the second comparison sees only what the release sent.
        gCommands.clear();
        Button(WM_RBUTTONUP, 50, c.y);
        EXPECT_EQ(gCommands, c.onUp);
        if (c.ctrl) HeadlessKey(VK_CONTROL, false);
        HeadlessPumpMessages();
        // A step back drops the computer's pending move.
        const bool steppedBack = !c.onDown.empty() || !c.onUp.empty();
        // For the plain table press onDown holds 3101, so the slot must be disarmed. For the
        // message bar and the activation click both lists are empty and the delay must still be
        // armed.
        EXPECT_EQ(IsDelayArmed(kSlotComputerCard), steppedBack ? 0 : 1);
    }
    EnableCommand(kPreviousCard, wasEnabled);
}

TEST_F(MainWindowInput, TouchPressActsOnReleaseAndClearsItsState)
{
    // A window gets touch messages only after it has been registered for them.
    RegisterTouchWindow(gMainWindow, 0);
    ArmComputerDelay();
    HeadlessTouch(gMainWindow, 50, 100, TOUCHEVENTF_DOWN);
    HeadlessPumpMessages();
    EXPECT_EQ(gTouchPress, 1);
    EXPECT_EQ(gTouchContactCount, 1);
    // Whenever the backend delivers the press's button-down, it waits for the lift.
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 0) << "a touch press acts once the finger is lifted";
    HeadlessTouch(gMainWindow, 50, 100, TOUCHEVENTF_UP);
    HeadlessPumpMessages();
    // The same finger position that left the delay alone on contact cuts it short on the lift, and
    // the checks below make sure no touch state leaks into the next press.
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 1);
    EXPECT_EQ(gTouchContactCount, 0);
    EXPECT_EQ(gTouchPress, 0);
    EXPECT_EQ(gPressPending, 0);
}

TEST_F(MainWindowInput, TouchLongPressDisarmsAfterOneSecond)
{
    RegisterTouchWindow(gMainWindow, 0);
    gDealInProgress = 0;
    HeadlessTouch(gMainWindow, 50, 100, TOUCHEVENTF_DOWN);
    HeadlessPumpMessages();
    // The steps below only mean something if the contact armed the long press in the first place.
    ASSERT_EQ(gTouchLongPressArmed, 1);
    const struct {
        DWORD advanceMs;
        // The advances add up to 400, 1000 and 1001 ms since the contact, so the last step is the
        // first to exceed the limit.
        int stillArmed;
    } kSteps[] = {{400, 1}, {600, 1}, {1, 0}};   // 1000 ms exactly is not yet a long press
    for (const auto& step : kSteps) {
        HeadlessAdvanceClock(step.advanceMs);
        // A move at the unchanged position follows each advance, so the window has handled a touch
        // at the new time before the flag is read.
        HeadlessTouch(gMainWindow, 50, 100, TOUCHEVENTF_MOVE);
        HeadlessPumpMessages();
        EXPECT_EQ(gTouchLongPressArmed, step.stillArmed) << "after " << step.advanceMs << " ms more";
    }
    HeadlessTouch(gMainWindow, 50, 100, TOUCHEVENTF_UP);
    HeadlessPumpMessages();
    EXPECT_EQ(gTouchContactCount, 0);
}

TEST_F(MainWindowInput, LiftingOneOfTwoFingersInReviewStepsBack)
{
    constexpr int kPreviousCard = 1046;
    const bool wasEnabled = IsCommandEnabled(kPreviousCard) != 0;
    const std::uint8_t wasReview = gReviewMode;
    EnableCommand(kPreviousCard, true);
    // Review mode and the enabled state of 1046 are not covered by the fixture, so the test saves
    // both and restores them at its end.
    gReviewMode = 1;
    RegisterTouchWindow(gMainWindow, 0);
    gCommands.clear();
    // Successive touch frames: finger 1 lands, finger 2 joins it, finger 2 lifts. The zero contact
    // in the first row is only filler, as kContacts passes a count of 1 for that frame.
    const TouchContact kFrames[][2] = {
        {{1, 50, 100, TOUCHEVENTF_DOWN}, {0, 0, 0, 0}},
        {{1, 50, 100, TOUCHEVENTF_MOVE}, {2, 80, 100, TOUCHEVENTF_DOWN}},
        {{1, 50, 100, TOUCHEVENTF_MOVE}, {2, 80, 100, TOUCHEVENTF_UP}},
    };
    const int kContacts[] = {1, 2, 2};
    for (int i = 0; i < 3; ++i) {
        // These frames go in through InputTouch because a single frame has to carry two contacts
        // with ids of their own.
        InputTouch(gMainWindow, kFrames[i], kContacts[i]);
        HeadlessPumpMessages();
    }
    EXPECT_TRUE(gCommands.empty()) << "both fingers were still reported";
    // The first frame that reports one finger alone is what triggers the step back, not the frame
    // in which finger 2 lifts.
    const TouchContact stays{1, 50, 100, TOUCHEVENTF_MOVE};
    InputTouch(gMainWindow, &stays, 1);
    HeadlessPumpMessages();
    EXPECT_EQ(gCommands, std::vector<int>{3101});
    // Marks the remaining finger's press as used up, which is why lifting it below adds no second
    // command.
    EXPECT_EQ(gTouchPressConsumed, 1);
    const TouchContact lifted{1, 50, 100, TOUCHEVENTF_UP};
    InputTouch(gMainWindow, &lifted, 1);
    HeadlessPumpMessages();
    EXPECT_EQ(gCommands, std::vector<int>{3101}) << "the release does nothing more";
    EXPECT_EQ(gTouchPress, 0);
    gReviewMode = wasReview;
    EnableCommand(kPreviousCard, wasEnabled);
}

TEST_F(MainWindowInput, SpaceBarHeldBlocksTheDelays)
{
    // A key left down by an earlier test would make the checks below meaningless.
    ASSERT_TRUE(IsNoHoldPending());
    HeadlessKey(VK_SPACE, true, L' ');
    HeadlessPumpMessages();
    EXPECT_TRUE(gSpaceDown);
    EXPECT_FALSE(IsNoHoldPending());
    HeadlessKey(VK_SPACE, false);
    HeadlessPumpMessages();
    EXPECT_FALSE(gSpaceDown);
    EXPECT_TRUE(IsNoHoldPending());
}

// South's card was the last one played; the computer waits for its delay.
class SpaceBarAfterSouthsCard : public MainWindowInput {
protected:
    void SetUp() override
    {
        // The base fixture runs first because it disarms all delays; arming the computer's delay
        // before it would be undone.
        MainWindowInput::SetUp();
        engine_fixture::ResetEngine();
        gCardPlayPhase = 1;
        gPaused = gMeldDisplayActive = 0;
        gPlaySpeed = 1;
        // The play position is the index of the next card, so with position 6 the last card played
        // is entry 5, here South's.
        gPlayHistory[5].player = kSouth;
        gPlayPosition = 6;
        ArmComputerDelay();
        gCommands.clear();
    }
    void TearDown() override
    {
        engine_fixture::ResetEngine();
        // One of the tests leaves the game paused, so the flag is cleared for whatever runs next.
        gPaused = 0;
        MainWindowInput::TearDown();
    }
    // A press, or a repeat of the held key, after the clock moved on.
    void SpaceDownAfter(DWORD ms)
    {
        // The clock moves before the key goes down, so the key message is handled at the later
        // time.
        HeadlessAdvanceClock(ms);
        HeadlessKey(VK_SPACE, true, L' ');
        HeadlessPumpMessages();
    }
    void SpaceUp()
    {
        HeadlessKey(VK_SPACE, false);
        HeadlessPumpMessages();
    }
};

TEST_F(SpaceBarAfterSouthsCard, HeldOverASecondItPausesAndStepsBack)
{
    // The presses come at 0, 600, 1000 and 1001 ms without a release between them, so the later
    // ones count as repeats of one held key. Only the last is past the limit and sends the two
    // commands.
    SpaceDownAfter(0);
    SpaceDownAfter(600);
    SpaceDownAfter(400);   // one second exactly is not yet a hold
    EXPECT_TRUE(gCommands.empty());
    SpaceDownAfter(1);
    EXPECT_EQ(gCommands, (std::vector<int>{1031, 3101}));
    // A further repeat at 1501 ms must not send the pair again, and the release after it must not
    // cut the delay short as an early release does.
    SpaceDownAfter(500);
    SpaceUp();
    EXPECT_EQ(gCommands, (std::vector<int>{1031, 3101})) << "the used press neither repeats nor validates";
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 0);
}

TEST_F(SpaceBarAfterSouthsCard, ReleasedEarlierItEndsTheWait)
{
    SpaceDownAfter(0);
    // At 700 ms the key is still below the one-second limit, so the release acts as a short press:
    // no command, but the delay is cut.
    SpaceDownAfter(700);
    SpaceUp();
    EXPECT_TRUE(gCommands.empty());
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 1);
}

TEST_F(SpaceBarAfterSouthsCard, NoHoldWhileSteppingOrPaused)
{
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "stepping");
        // Each pass sets just one of the two obstacles: speed 0 without a pause, then speed 1 with
        // a pause. Either one alone must prevent the hold.
        gPlaySpeed = paused ? 1 : 0;
        gPaused = paused ? 1 : 0;
        SpaceDownAfter(0);
        // 1500 ms would be well past the limit if a hold were possible here.
        SpaceDownAfter(1500);
        EXPECT_TRUE(gCommands.empty());
        // Letting go makes the next pass begin with a new press instead of a repeat of this one.
        SpaceUp();
    }
}

TEST_F(MainWindowInput, TooltipTextComesFromTheCommand)
{
    // A big button's tool is named by its window; its control id is the command.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"shell_input_test_tool";
    RegisterClassW(&wc);
    // For a child window the menu argument is its control id, which gives this button the id 1023.
    HWND button = CreateWindowExW(0, L"shell_input_test_tool", L"", WS_CHILD, 0, 0, 10, 10, gMainWindow,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1023)), nullptr, nullptr);
    const struct {
        const char* name;
        UINT_PTR idFrom;
        UINT flags;
        int commandId;
        bool hasText;
    } kCases[] = {
        {"toolbar button by command id", 1023, 0, 1023, true},
        {"tool named by its window", reinterpret_cast<UINT_PTR>(button), TTF_IDISHWND, 1023, true},
        {"id without a tooltip", 4242, 0, 4242, false},
    };
    // The second case depends on this id being found through the window handle.
    ASSERT_EQ(GetDlgCtrlID(button), 1023);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = gMainWindow;
        // With TTF_IDISHWND set, idFrom carries a window handle; without it, the command id
        // itself.
        info.hdr.idFrom = c.idFrom;
        info.hdr.code = TTN_GETDISPINFOW;
        info.uFlags = c.flags;
        EXPECT_EQ(SendMessageW(gMainWindow, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)), 0);
        // The structure starts zeroed, so a non-null pointer shows that the handler filled it in.
        ASSERT_NE(info.lpszText, nullptr);
        // Without a text of its own the tool names its id as a string resource.
        if (!c.hasText) {
            EXPECT_TRUE(IS_INTRESOURCE(info.lpszText));
            continue;
        }
        ASSERT_FALSE(IS_INTRESOURCE(info.lpszText));
        static wchar_t expected[kTooltipChars];
        // The expected text is fetched with its mark still in place and stripped afterwards. Had
        // the source text no mark, the comparison would not show that the handler removes one.
        GetCommandTooltip(expected, c.commandId);
        // The menu text's mnemonic mark is not shown in a tooltip.
        ASSERT_NE(std::wcschr(expected, L'&'), nullptr);
        RemoveFirstAmpersand(expected);
        EXPECT_EQ(std::wstring(info.lpszText), std::wstring(expected));
        EXPECT_EQ(std::wcschr(info.lpszText, L'&'), nullptr);
    }
    DestroyWindow(button);
}

TEST_F(MainWindowInput, HelpRequestIsAnswered)
{
    HELPINFO help{};
    help.cbSize = sizeof(help);
    // A result of 1 tells the sender that the help request was processed.
    EXPECT_EQ(SendMessageW(gMainWindow, WM_HELP, 0, reinterpret_cast<LPARAM>(&help)), 1);
}

// The click that activates the window is swallowed on the table only: one on
// a toolbar is the toolbar's, and its release never reaches the table.
TEST_F(MainWindowInput, TheActivatingClickIsSwallowedOnlyOnTheTable)
{
    // The child covers the top 40 pixels of the window, so the point at y 10 is on it and the one
    // at y 100 is on the table.
    HWND toolbar = CreateWindowExW(0, L"shell_input_test", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 40, gMainWindow,
                                   nullptr, nullptr, nullptr);
    POINT onToolbar{10, 10}, onTable{100, 100};
    // Cursor positions and WindowFromPoint use screen coordinates, so both points are converted
    // first.
    ClientToScreen(gMainWindow, &onToolbar);
    ClientToScreen(gMainWindow, &onTable);
    SetCursorPos(onToolbar.x, onToolbar.y);
    ASSERT_EQ(WindowFromPoint(onToolbar), toolbar);
    // The procedure is called directly with the activation message alone, so between the two calls
    // only the cursor position differs. The toolbar goes first because the flag starts at 0; after
    // the table case it would already be 1.
    MainWndProc(gMainWindow, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_EQ(gSwallowClick, 0);
    SetCursorPos(onTable.x, onTable.y);
    MainWndProc(gMainWindow, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_EQ(gSwallowClick, 1);
    DestroyWindow(toolbar);
}

}  // namespace
