// Where the main window sends the keyboard focus it gets: the deepest modal
// popup it owns, else the big button that had the focus while it shows.
#include <gtest/gtest.h>

#include "display/big_buttons.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/resource_formats.h"
#include "platform/platform.h"
#include "shell/command_dispatcher.h"
#include "shell/command_state.h"
#include "shell/main_window.h"

namespace {

HWND Make(DWORD style, HWND owner)
{
    return CreateWindowExW(0, L"shell_focus_test", L"", style, 0, 0, 100, 100, owner, nullptr, nullptr, nullptr);
}

TEST(MainWindowFocus, GoesToTheDeepestModalPopupElseToTheShownBigButton)
{
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"shell_focus_test";
    RegisterClassW(&wc);
    const HWND keptMain = gMainWindow;
    gMainWindow = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
    HWND plain = Make(WS_POPUP | WS_VISIBLE, gMainWindow);               // no modal frame
    HWND hidden = Make(WS_POPUP | DS_MODALFRAME, gMainWindow);           // not shown
    EXPECT_EQ(FindOwnedModalPopup(), nullptr);
    HWND dialog = Make(WS_POPUP | WS_VISIBLE | DS_MODALFRAME, gMainWindow);
    HWND nested = Make(WS_POPUP | WS_VISIBLE | DS_MODALFRAME, dialog);
    EXPECT_EQ(FindOwnedModalPopup(), nested);
    EXPECT_EQ(FindDeepestModalPopup(dialog), nested);
    SetFocus(gMainWindow);
    OnSetFocus();
    EXPECT_EQ(GetFocus(), nested);

    DestroyWindow(nested);
    DestroyWindow(dialog);
    HWND button = CreateWindowExW(0, L"shell_focus_test", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, gMainWindow, nullptr,
                                  nullptr, nullptr);
    const HWND keptButton = gBigButtonWindows[3];
    const int keptFocused = gFocusedBigButton;
    gBigButtonWindows[3] = button;
    gFocusedBigButton = 3;
    SetFocus(gMainWindow);
    OnSetFocus();
    EXPECT_EQ(GetFocus(), button);
    // A hidden big button leaves the keys to the table.
    ShowWindow(button, SW_HIDE);
    SetFocus(gMainWindow);
    OnSetFocus();
    EXPECT_EQ(GetFocus(), gMainWindow);

    gBigButtonWindows[3] = keptButton;
    gFocusedBigButton = keptFocused;
    DestroyWindow(plain);
    DestroyWindow(hidden);
    DestroyWindow(gMainWindow);
    gMainWindow = keptMain;
    HeadlessPumpMessages();
}

}  // namespace
