// The accelerator table of the main window: keys, numeric pad, typed
// characters, and commands of grayed items while the menu bar is detached.
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/headless/headless.h"
#include "shell/command_dispatcher.h"
#include "shell/command_state.h"
#include "shell/main_window.h"

namespace {

// Runs the loaded accelerator table against a real window of the headless backend, whose procedure
// records each WM_COMMAND. The fixture makes window, menu and table anew for each test, and
// Translate feeds in one message and reads back the command it caused. The grayed-item test works
// differently: it detaches the window's menu bar and puts the question to the dispatcher directly,
// through the global window and menu handles.
std::vector<int> gCommands;

LRESULT Recorder(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    // The high word tells the source: 1 for an accelerator, 0 for a menu item. Key 'P' is
    // therefore recorded as 3018 + 65536 = 68554, which is what the table test expects after
    // adding kFromAccelerator.
    if (m == WM_COMMAND) gCommands.push_back(LOWORD(wp) | (HIWORD(wp) << 16));
    return DefWindowProcW(w, m, wp, lp);
}

class Accelerators : public ::testing::Test {
protected:
    HWND window = nullptr;
    HACCEL table = nullptr;
    void SetUp() override
    {
        HeadlessInstall();
        WNDCLASSW wc{};
        wc.lpfnWndProc = Recorder;
        wc.lpszClassName = L"shell_accel_test";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, L"shell_accel_test", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, LoadMenuW(nullptr, L"MenuApplication"), nullptr, nullptr);
        table = LoadAcceleratorsW(nullptr, L"AccelApplication");
        gCommands.clear();
    }
    void TearDown() override { DestroyWindow(window); }

    int Translate(UINT message, WPARAM key)
    {
        gCommands.clear();
        MSG msg{window, message, key, 0, 0, {}};
        // A key can be translated without any command arriving, as Windows does for a grayed item,
        // so the empty list counts as "nothing" too.
        if (!TranslateAcceleratorW(window, table, &msg) || gCommands.empty()) return 0;
        return gCommands.back();
    }
};

constexpr int kFromAccelerator = 1 << 16;

TEST_F(Accelerators, KeysAndCharactersMapAsTabled)
{
    ASSERT_NE(table, nullptr);
    struct Case { UINT message; WPARAM key; int id; };
    // The same digit differs by its message: '0' as a key gives 3018, but the numeric pad's 0
    // gives 3320.
    const Case cases[] = {
        {WM_KEYDOWN, VK_NUMPAD0, 3320}, {WM_KEYDOWN, VK_NUMPAD3, 3323}, {WM_KEYDOWN, '0', 3018},
        {WM_CHAR, L'0', 3018},          {WM_CHAR, L'2', 3322},          {WM_KEYDOWN, VK_ADD, 3205},
        {WM_CHAR, L'+', 3205},          {WM_CHAR, L'-', 3206},          {WM_KEYDOWN, VK_F5, 1020},
        {WM_KEYDOWN, VK_RETURN, 3002},  {WM_KEYDOWN, VK_F2, 3005},      {WM_KEYDOWN, VK_ESCAPE, 119},
        {WM_KEYDOWN, 'P', 3018},        {WM_KEYDOWN, VK_F10, 691},
    };
    for (const Case& c : cases) EXPECT_EQ(Translate(c.message, c.key), c.id | kFromAccelerator) << c.key;
}

TEST_F(Accelerators, AGrayedItemIsDroppedOnlyWhileTheMenuBarIsDetached)
{
    HWND saved = gMainWindow;
    HMENU savedMenu = gMainMenu;
    gMainWindow = window;
    gMainMenu = GetMenu(window);
    EnableCommand(1002, false);
    EXPECT_FALSE(IsDisabledAcceleratorCommand(1002, true));   // the bar is attached: the system filters
    SetMenu(window, nullptr);
    EXPECT_TRUE(IsDisabledAcceleratorCommand(1002, true));
    EXPECT_FALSE(IsDisabledAcceleratorCommand(1002, false));  // from the menu itself
    EXPECT_FALSE(IsDisabledAcceleratorCommand(3002, true));   // Enter has no menu item
    EnableCommand(1002, true);
    EXPECT_FALSE(IsDisabledAcceleratorCommand(1002, true));
    // Attaching the menu again lets DestroyWindow in TearDown free it; a detached menu would be
    // left over.
    SetMenu(window, gMainMenu);
    gMainWindow = saved;
    gMainMenu = savedMenu;
}

}  // namespace
