// The menu bar drawn in the window, and its pop-ups opened by a click on the bar
// or by Alt with an item's mnemonic.
#include "platform/backend/headless/headless.h"
#include "platform/core/input_events.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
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

namespace {

std::vector<HMENU> gOpenedPopups;

LRESULT MainMenuOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP) { gOpenedPopups.push_back(reinterpret_cast<HMENU>(wParam)); return 0; }
    if (message == WM_COMMAND) { gMenuCommands.push_back(LOWORD(wParam)); return 0; }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class MainMenuBar : public ::testing::TestWithParam<DWORD> {
protected:
    HWND hwnd = nullptr;
    HMENU bar = nullptr;
    RECT window{};

    void SetUp() override {
        HeadlessInstall();
        InitCommonControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = MainMenuOwnerProc;
        wc.lpszClassName = L"MainMenuOwner";
        RegisterClassW(&wc);
        bar = LoadMenuW(nullptr, L"MenuApplication");
        ASSERT_NE(bar, nullptr);
        // Not at the desktop's origin, so that window and screen coordinates differ.
        hwnd = CreateWindowExW(GetParam(), L"MainMenuOwner", L"Quorvin", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 37, 23, 1000, 500,
                               nullptr, bar, nullptr, nullptr);
        SetMenu(hwnd, bar);
        SetActiveWindow(hwnd);
        HeadlessPumpMessages();
        GetWindowRect(hwnd, &window);
        gOpenedPopups.clear();
        gMenuCommands.clear();
    }
    void TearDown() override { DestroyWindow(hwnd); }

    // The x range of the label's ink in the painted bar, in window coordinates.
    std::pair<int, int> InkOf(const RECT& item) {
        cairo_surface_t* surface = PlatformWindowSurface(hwnd);
        cairo_surface_flush(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        COLORREF menu = GetSysColor(COLOR_MENU);
        const std::uint32_t background = (static_cast<std::uint32_t>(GetRValue(menu)) << 16) | (GetGValue(menu) << 8) | GetBValue(menu);
        int first = -1, last = -1;
        for (int y = 0; y < GetSystemMetrics(SM_CYMENU); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = item.left - window.left; x < item.right - window.left; ++x)
                if ((row[x] & 0xFFFFFFu) != background) {
                    if (first < 0 || x < first) first = x;
                    last = std::max(last, x);
                }
        }
        return {first, last};
    }
};

TEST_P(MainMenuBar, AClickOnEachLabelOpensItsOwnMenu) {
    const int count = GetMenuItemCount(bar);
    ASSERT_GE(count, 5);
    for (int i = 0; i < count; ++i) {
        RECT item{};
        ASSERT_TRUE(GetMenuItemRect(hwnd, bar, static_cast<UINT>(i), &item));
        // The label is drawn inside the rectangle that takes its clicks.
        const auto [first, last] = InkOf(item);
        ASSERT_GE(first, 0) << "no label drawn in item " << i;
        EXPECT_GT(first, item.left - window.left) << i;
        EXPECT_LT(last, item.right - window.left - 1) << i;
        gOpenedPopups.clear();
        const int x = (first + last) / 2, y = GetSystemMetrics(SM_CYMENU) / 2;
        InputMouseButton(hwnd, WM_LBUTTONDOWN, x, y);
        InputMouseButton(hwnd, WM_LBUTTONUP, x, y);
        HeadlessPumpMessages();
        ASSERT_FALSE(gOpenedPopups.empty()) << "the click on label " << i << " opened nothing";
        EXPECT_EQ(gOpenedPopups.front(), GetSubMenu(bar, i)) << "the click on label " << i << " opened another menu";
    }
}

TEST_P(MainMenuBar, TheKeyboardWalksTheBar) {
    const int count = GetMenuItemCount(bar);
    // The arrows go the way the bar is drawn: in a mirrored bar Right goes
    // back, from the first menu round to the last.
    const bool mirrored = GetParam() != 0;
    const int rightOfFirst = mirrored ? count - 1 : 1, leftOfFirst = mirrored ? 1 : count - 1;
    // Alt alone opens "Fichier"; Right goes on to its neighbour, Left back;
    // Up takes the last item, "Quitter", and Enter runs it.
    for (int key : {VK_MENU, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}) DriverPressKey(key);
    HeadlessPumpMessages();
    EXPECT_EQ(gOpenedPopups, (std::vector<HMENU>{GetSubMenu(bar, 0), GetSubMenu(bar, rightOfFirst), GetSubMenu(bar, 0)}));
    EXPECT_EQ(gMenuCommands, (std::vector<WPARAM>{110}));
    // Left from the first menu goes round the bar; Escape closes the menu.
    gOpenedPopups.clear();
    gMenuCommands.clear();
    for (int key : {VK_MENU, VK_LEFT, VK_ESCAPE}) DriverPressKey(key);
    HeadlessPumpMessages();
    EXPECT_EQ(gOpenedPopups, (std::vector<HMENU>{GetSubMenu(bar, 0), GetSubMenu(bar, leftOfFirst)}));
    EXPECT_TRUE(gMenuCommands.empty());
    // Alt with another key between is no request for the bar.
    gOpenedPopups.clear();
    DriverPressKey(VK_SHIFT, false, false, true);
    HeadlessPumpMessages();
    EXPECT_TRUE(gOpenedPopups.empty());
}

// Left to right, and mirrored for a right-to-left language.
INSTANTIATE_TEST_SUITE_P(Layouts, MainMenuBar, ::testing::Values(DWORD{0}, DWORD{WS_EX_LAYOUTRTL}),
                         [](const ::testing::TestParamInfo<DWORD>& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

}  // namespace
