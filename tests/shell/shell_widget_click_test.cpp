// Clicks on the table's small widgets through injected mouse buttons on a
// laid-out main window: the rules indicator, and the parts of the message bar
// at the edges its painter recorded. Also: a new status text shows at once.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/deal_model.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "shell/command_dispatcher.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"
#include "tests/display/table_scene_support.h"
#include "tests/shell/recording_main_proc.h"

namespace {

using recording_main::gCommands;
using recording_main::RecordingMainProc;

// Fixture that gives each test its own 800 x 600 window in place of gMainWindow. A test sets the
// table's global state by hand, sends a click through Click and compares the command numbers it
// returns from gCommands.
class WidgetClicks : public ::testing::Test {
protected:
    HWND savedMain = nullptr;

    void SetUp() override
    {
        table_scene::PrepareResources();
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordingMainProc;
        wc.lpszClassName = L"shell_widget_click_test";
        RegisterClassW(&wc);
        savedMain = gMainWindow;
        gMainWindow = CreateWindowExW(0, L"shell_widget_click_test", L"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                                      nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(gMainWindow);
        HeadlessPumpMessages();
        RelayoutMainWindow();
        // These globals outlive a single test, so press state and delays are cleared here; a press
        // left half done by earlier clicks could otherwise change how the first click is taken.
        gSwallowClick = gPressPending = gTouchPress = gTouchPressConsumed = 0;
        gDealInProgress = 1;
        DisarmAllDelays();
    }
    void TearDown() override
    {
        gDealFileMode = false;
        gAllowFullScreen = false;
        gRulesIndicatorArea.shown = 0;
        gDealInProgress = 0;
        DisarmAllDelays();
        DestroyWindow(gMainWindow);
        gMainWindow = savedMain;
    }
    // Paints the bar as the window would, then clicks (press and release).
    std::vector<int> Click(UINT down, int x, int y, bool shift = false)
    {
        // Shift goes down before the button and comes up only after the first pump, so it is still
        // held while queued click messages are handled.
        if (shift) HeadlessKey(VK_SHIFT, true);
        gCommands.clear();
        HeadlessMouseButton(gMainWindow, down, x, y);
        HeadlessMouseButton(gMainWindow, down == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, x, y);
        HeadlessPumpMessages();
        if (shift) HeadlessKey(VK_SHIFT, false);
        HeadlessPumpMessages();
        return gCommands;
    }
    // Halfway between the bottom of the table and the bottom of the client area: with the table
    // ending at 570 and a client height of 600, y is 585.
    static int BarMiddle() { return (gTableArea.y + gTableArea.height + gClientSize[1]) / 2; }
};

TEST_F(WidgetClicks, TheRulesIndicatorOpensTheRulePreferencesOnlyWhenShown)
{
    const RulesIndicatorArea& r = gRulesIndicatorArea;
    ASSERT_GT(r.side, 2);
    const int x = r.x + r.side / 2, y = r.y + r.side / 2;
    gRulesIndicatorArea.shown = 1;
    EXPECT_EQ(Click(WM_LBUTTONDOWN, x, y), (std::vector<int>{1052}));
    EXPECT_EQ(Click(WM_RBUTTONDOWN, x, y), (std::vector<int>{1052}));
    gRulesIndicatorArea.shown = 0;
    const std::vector<int> hidden = Click(WM_LBUTTONDOWN, x, y);
    // Only 1052 has to be missing: with the indicator hidden, the click may still reach whatever
    // else lies at that point.
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), 1052), 0);
}

// One click on the bar: the two global switches to set first, the part and button to use, and the
// exact commands expected, where an empty list means that none may arrive.
struct BarCase {
    const char* name;
    bool dealFile;
    bool fullScreenAllowed;
    enum Where { Position, Message, Clock } where;
    bool right;
    bool shift;
    std::vector<int> commands;
};

const BarCase kBarCases[] = {
    {"message, no deal file: taken, nothing posted", false, false, BarCase::Message, false, false, {}},
    {"message, right button: no step back", false, false, BarCase::Message, true, false, {}},
    {"clock, left: full screen", false, true, BarCase::Clock, false, false, {690}},
    {"clock, right: tablet mode", false, true, BarCase::Clock, true, false, {691}},
    {"no clock without full screen allowed", false, false, BarCase::Clock, false, false, {}},
    {"deal file, message, left: deal title", true, false, BarCase::Message, false, false, {3015}},
    {"deal file, message, right: nothing", true, false, BarCase::Message, true, false, {}},
    {"deal file, position, left: next deal", true, false, BarCase::Position, false, false, {3201}},
    {"deal file, position, right: previous deal", true, false, BarCase::Position, true, false, {3200}},
    {"deal file, position, Shift+left: ten deals on", true, false, BarCase::Position, false, true, {3203}},
    {"deal file, position, Shift+right: ten deals back", true, false, BarCase::Position, true, true, {3202}},
    {"deal file, clock still first", true, true, BarCase::Clock, false, false, {690}},
};

TEST_F(WidgetClicks, TheMessageBarPartsAreWhereTheyAreDrawn)
{
    for (const BarCase& c : kBarCases) {
        SCOPED_TRACE(c.name);
        gDealFileMode = c.dealFile;
        gAllowFullScreen = c.fullScreenAllowed;
        // The painter records gStatusTextLeft and gStatusClockLeft as it draws, so this redraw
        // must follow the two switches and come before the edges are used.
        RedrawStatusMessage(30100, -1, true);
        // Integer arithmetic: a bar 25 pixels high gives 25 * 12 / 100 = 3, so inset is 4.
        const int inset = gStatusBarHeight * 12 / 100 + 1;
        // The painter's edges: the message between the deal position and the clock.
        if (c.dealFile) EXPECT_GT(gStatusTextLeft, inset + 10);
        else EXPECT_LE(gStatusTextLeft, inset + 1);
        ASSERT_LT(gStatusTextLeft, gStatusClockLeft);
        if (c.fullScreenAllowed) EXPECT_LT(gStatusClockLeft, gClientSize[0] - inset - 5);
        int x = (gStatusTextLeft + gStatusClockLeft) / 2;
        // The Position cases all set dealFile, so the text is expected to start beyond inset + 10
        // and this point stays inside the bar: with an inset of 4 and a text edge of 20, x is 12.
        if (c.where == BarCase::Position) x = gStatusTextLeft - 8;
        // Without full screen allowed, the click goes to the right end of the bar, where a clock
        // would be: 792 for a width of 800 and an inset of 4.
        if (c.where == BarCase::Clock) x = c.fullScreenAllowed ? gStatusClockLeft + 3 : gClientSize[0] - inset - 4;
        // A wait of 600000 ms started now cannot run out during the click, so the check below
        // finds it elapsed only if the click itself ended it.
        gDelaySlots[kSlotComputerCard] = DelaySlot{600000, 1, GetTickCount()};
        EXPECT_EQ(Click(c.right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, x, BarMiddle(), c.shift), c.commands);
        // The bar took the click: it did not cut the computer's wait short.
        EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 0);
        DisarmAllDelays();
    }
}

// The first 300 columns of the message part, as drawn on the window.
std::vector<std::uint32_t> MessagePixels()
{
    cairo_surface_t* surface = PlatformWindowSurface(gMainWindow);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> pixels;
    for (int y = gTableArea.y + gTableArea.height + 2; y < gClientSize[1] - 2; ++y) {
        // The stride counts bytes, so the row offset is applied to the byte pointer before the
        // cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        pixels.insert(pixels.end(), row + gStatusTextLeft, row + gStatusTextLeft + 300);
    }
    return pixels;
}

TEST_F(WidgetClicks, ANewStatusTextIsDrawnAtOnce)
{
    SetStatusMessage(30100, -1, true);
    const std::vector<std::uint32_t> before = MessagePixels();
    // The dealing of a new game shows its text without a repaint of the window.
    SetStatusMessage(30104, -1, false);
    EXPECT_EQ(gStatusMessageId, 30104);
    // No messages are pumped between the two captures, so changed pixels can only come from
    // drawing done inside SetStatusMessage.
    EXPECT_NE(MessagePixels(), before);
}

}  // namespace
