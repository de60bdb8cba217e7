// The menu bar drawn in the window, and its pop-ups opened by a click on the bar
// or by Alt with an item's mnemonic.
#include "platform/backend/headless/headless.h"
#include "platform/core/input_events.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<WPARAM> gMenuCommands;
int gExitLoops = 0;

LRESULT BarOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) { gMenuCommands.push_back(LOWORD(wParam)); return 0; }
    if (message == WM_EXITMENULOOP) { ++gExitLoops; return 0; }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(ControlsMenuBar, DrawsTheBarAndOpensItsPopups) {
    HeadlessInstall();
    InitCommonControls();
    WNDCLASSW wc{};
    wc.lpfnWndProc = BarOwnerProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = L"MenuBarOwner";
    RegisterClassW(&wc);
    HMENU bar = CreateMenu();
    HMENU game = CreatePopupMenu(), help = CreatePopupMenu();
    AppendMenuW(game, MF_STRING, 2000, L"&Nouvelle partie\tF2");
    AppendMenuW(game, MF_STRING | MF_GRAYED, 2001, L"&Continuer");
    AppendMenuW(help, MF_STRING, 4000, L"&Sommaire");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(game), L"&Partie");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Aide");
    HWND hwnd = CreateWindowExW(0, L"MenuBarOwner", L"Barre", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, bar, nullptr, nullptr);
    SetMenu(hwnd, bar);
    SetActiveWindow(hwnd);
    HeadlessPumpMessages();
    RECT first{}, second{};
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 0, &first));
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 1, &second));
    EXPECT_LE(first.right, second.left);
    // The bar is drawn across the top of the window's surface.
    cairo_surface_t* surface = PlatformWindowSurface(hwnd);
    ASSERT_NE(surface, nullptr);
    cairo_surface_flush(surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) + 2 * cairo_image_surface_get_stride(surface));
    COLORREF menu = GetSysColor(COLOR_MENU);
    EXPECT_EQ(row[395] & 0xFFFFFFu, (static_cast<std::uint32_t>(GetRValue(menu)) << 16) | (GetGValue(menu) << 8) | GetBValue(menu));
    gMenuCommands.clear();
    gExitLoops = 0;
    // A click on "Partie", then Down and Enter in its pop-up.
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    InputMouseButton(hwnd, WM_LBUTTONDOWN, (first.left + first.right) / 2 - wr.left, 5);
    InputMouseButton(hwnd, WM_LBUTTONUP, (first.left + first.right) / 2 - wr.left, 5);
    DriverPressKey(VK_DOWN);
    DriverPressKey(VK_RETURN);
    HeadlessPumpMessages();
    EXPECT_EQ(gMenuCommands, (std::vector<WPARAM>{2000}));
    // Alt+A opens "Aide"; S chooses "Sommaire".
    DriverPressKey('A', false, false, true);
    DriverPressKey('S');
    HeadlessPumpMessages();
    EXPECT_EQ(gMenuCommands, (std::vector<WPARAM>{2000, 4000}));
    EXPECT_EQ(gExitLoops, 2);
    DestroyWindow(hwnd);
}

}  // namespace
