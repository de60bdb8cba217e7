// The tip of the day: browsing stays within the 65 tips, closing moves on to
// the next one (after the last, the first), and every tip is there.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_test_desktop.h"
#include "tests/dialogs/dialog_steps.h"

#include "dialogs/dialog_entries.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

using dialog_steps::Press;
using dialog_steps::Step;
using dialog_steps::WhileOpen;


class TipOfTheDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDialogTestDesktop();
    }
    void TearDown() override { PlatformSetDialogIdleHook(nullptr); }
};

Step Scroll(WORD code)
{
    return [code](HWND d) { SendMessageW(d, WM_VSCROLL, code, reinterpret_cast<LPARAM>(GetDlgItem(d, 5712))); };
}

TEST_F(TipOfTheDay, BrowsingStaysWithinTheTipsAndClosingMovesOn)
{
    struct Case {
        int start;
        WORD code;
        int shown;  // index after the scroll
        int next;   // index after closing
    } cases[] = {
        {61, SB_PAGEDOWN, 64, 0},  // tip 62 paged down stops at 65; the next is tip 1
        {2, SB_PAGEUP, 0, 1},      // tip 3 paged up stops at tip 1
        {10, SB_LINEDOWN, 11, 12},
        {10, SB_BOTTOM, 64, 0},
    };
    for (const Case& c : cases) {
        gTipIndex = c.start;
        int shown = -1;
        WhileOpen({Scroll(c.code), [&](HWND) { shown = gTipIndex; }, [](HWND d) {
                       std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
                       PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/tip_of_the_day.png");
                   },
                   [](HWND d) { SendMessageW(d, WM_COMMAND, IDOK, 0); }});
        ShowTipOfTheDayDialog();
        EXPECT_EQ(shown, c.shown) << c.start;
        EXPECT_EQ(gTipIndex, c.next) << c.start;
    }
}

TEST_F(TipOfTheDay, EveryTipIsThereBehindItsMark)
{
    for (int i = 0; i < 65; ++i) {
        wchar_t text[1000] = {};
        ASSERT_GT(LoadStringW(nullptr, 20100 + i, text, 1000), 10) << i;
        EXPECT_EQ(text[0], L'A') << i;
        for (int k = 1; k < 4; ++k) EXPECT_TRUE(text[k] >= L'0' && text[k] <= L'9') << "a four-character mark: " << i;
    }
}

}  // namespace
