// The Belote level asked before the first games: each level button sets the
// computer's strategy in both copies, the North-South advantage and the
// comparison, forgets the game kept for later, and opens the rules.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_test_desktop.h"
#include "tests/dialogs/dialog_steps.h"

#include "dialogs/belote_level_dialog.h"
#include "dialogs/dialog_entries.h"
#include "files/program_paths.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/unicode.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "platform/system/path_resolver.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

namespace fs = std::filesystem;
using dialog_steps::Press;
using dialog_steps::Step;
using dialog_steps::WhileOpen;

// Command ids the main window received, in order of arrival. The list grows until it is cleared,
// so a test that runs the dialog twice has to empty it in between.
std::vector<int> gMainCommands;

// Stands in for the main window's procedure. A WM_COMMAND is noted and goes no further, so the
// rules or the comparison are asked for without being opened; other messages get the default
// handling.
LRESULT RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COMMAND) {
        gMainCommands.push_back(LOWORD(wp));
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}

class BeloteLevel : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDialogTestDesktop();
        // The old procedure is kept for TearDown, since the main window's commands must not go on
        // being swallowed after the test.
        previousProc_ = SetWindowLongPtrW(gMainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc));
        gMainCommands.clear();
        // One folder per test, named after it and emptied first, so that settings or a kept game
        // from an earlier run cannot change the result.
        const fs::path folder = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "belote_level" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        gDataFolder = Utf8ToWide(folder.string()) + L"\\";
        ResetRuleOptionsToDefaults();
        // Stands for a program that has run before. The Cancel test sets it to false to get a
        // first run.
        gUserIniFound = true;
        gComparisonMode = 0;
        gAdvantageLevel = 0;
        gAdvantageKindClassic = gAdvantageKindCoinche = 0;
        gTipIndex = 0;
        gStartLevel = 0;
    }
    void TearDown() override
    {
        PlatformSetDialogIdleHook(nullptr);
        SetWindowLongPtrW(gMainWindow, GWLP_WNDPROC, previousProc_);
        gComparisonMode = 0;
        gAdvantageLevel = 0;
    }

    // Runs the dialog with the steps, then delivers what it posted.
    std::vector<int> Run(std::vector<Step> steps)
    {
        WhileOpen(std::move(steps));
        ShowBeloteLevelDialog();
        // The dialog posts its commands, so they are still in the queue when it has closed.
        // Without this loop RecordingProc would not have seen them when the list is returned.
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        // A copy of the whole list, including what earlier calls left in it.
        return gMainCommands;
    }

private:
    LONG_PTR previousProc_ = 0;
};

Step Click(int id)
{
    // BM_CLICK lets the control handle the click itself, so a check box also changes its mark. The
    // id is captured by value because the step runs after Click has returned.
    return [id](HWND d) { SendDlgItemMessageW(d, id, BM_CLICK, 0, 0); };
}

bool Has(const std::vector<int>& commands, int id)
{
    for (int c : commands)
        if (c == id) return true;
    return false;
}

TEST_F(BeloteLevel, EachLevelSetsStrategyAdvantageAndComparison)
{
    // The check box beside a level button has the button's id plus 10, such as 6710 for 6700. In
    // posted, 0 means that neither 452 nor 454 may arrive.
    struct Case {
        const char* what;
        int button;
        int comparisonBefore;
        bool toggleBox;
        int cardLevel, advantage, tipAfter, posted;
    } cases[] = {
        {"beginner asks for the comparison", 6700, 0, true, 0, 7, 1, 454},
        {"intermediate keeps it off", 6701, 0, false, 1, 7, 1, 0},
        {"intermediate turns it off", 6701, 2, true, 1, 7, 1, 452},
        {"strong keeps it on", 6702, 2, false, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run again for each case, so that the tip index, the rule options and the recorded
        // commands of one case do not reach the next.
        SetUp();
        // The box starts from this mode, and a command is expected just when the click changes it:
        // from 0 a click gives 454, from 2 a click gives 452, and an untouched box gives neither.
        gComparisonMode = c.comparisonBefore;
        // No case expects 3, so finding 7 or 0 afterwards proves that the level button wrote the
        // advantage.
        gAdvantageLevel = 3;
        std::vector<Step> steps;
        if (c.toggleBox) steps.push_back(Click(c.button + 10));
        steps.push_back([&c](HWND d) { Press(d, c.button); });
        const std::vector<int> commands = Run(steps);
        // Levels count from 1: 6700 gives 1 and 6702 gives 3. That leaves 0 to mean that no level
        // was chosen, as after Cancel.
        EXPECT_EQ(gStartLevel, c.button - 6700 + 1);
        EXPECT_EQ(gRuleCardPlayLevel.current, c.cardLevel);
        EXPECT_EQ(gRuleCardPlayLevel.preference, c.cardLevel);
        EXPECT_EQ(gAdvantageLevel, c.advantage);
        // The kinds are checked just for the levels that give an advantage; the strong level sets
        // it to 0.
        if (c.advantage != 0) EXPECT_TRUE(gAdvantageKindClassic == 1 && gAdvantageKindCoinche == 1);
        EXPECT_EQ(gTipIndex, c.tipAfter);
        EXPECT_EQ(Has(commands, 452), c.posted == 452);
        EXPECT_EQ(Has(commands, 454), c.posted == 454);
        // A chosen level is followed by the rules.
        EXPECT_TRUE(Has(commands, 1052));
        TearDown();
    }
}

TEST_F(BeloteLevel, CancelOpensTheRulesOnlyOnAFirstRun)
{
    std::wstring caption, heading, strongText;
    bool boxesChecked = false;
    // Any of the three boxes could be the one used, so with the comparison on all of them must
    // show it.
    gComparisonMode = 1;
    gUserIniFound = false;
    auto commands = Run({[&](HWND d) {
                             wchar_t buf[200] = {};
                             GetWindowTextW(d, buf, 200);
                             caption = buf;
                             GetDlgItemTextW(d, 6702, buf, 200);
                             strongText = buf;
                             boxesChecked = IsChecked(d, 6710) && IsChecked(d, 6711) && IsChecked(d, 6712);
                         },
                         [](HWND d) {
                             fs::create_directories(QUORVIN_TEST_OUTPUT_DIR);
                             PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/belote_level.png");
                         },
                         [](HWND d) { Press(d, IDCANCEL); }});
    EXPECT_EQ(caption, L"Avant de commencer");
    EXPECT_EQ(strongText, L"Fort");
    EXPECT_TRUE(boxesChecked);
    EXPECT_TRUE(Has(commands, 1052));
    EXPECT_EQ(gStartLevel, 0);
    // The settings were saved: the next time is no first run.
    EXPECT_TRUE(gUserIniFound);
    // The 1052 of the first run is still in the list and would make the next check fail.
    // gUserIniFound is left as the first run set it, which is what makes this the second start.
    gMainCommands.clear();
    commands = Run({[](HWND d) { Press(d, IDCANCEL); }});
    EXPECT_FALSE(Has(commands, 1052));
}

TEST_F(BeloteLevel, ChoosingALevelForgetsTheGameKeptForLater)
{
    // An unresolved path becomes an empty string and stops the test at the next line, before
    // anything is written.
    const std::string path = ResolveWindowsPath(BuildInterruptedGameFilePath()).value_or("");
    ASSERT_FALSE(path.empty());
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete and
    // no longer open when the dialog deletes it.
    std::ofstream(path) << "[DONNE_DE_BELOTE]\r\n";
    // Checked first, because a file that had not been written would also be absent afterwards and
    // the test would pass for nothing.
    ASSERT_TRUE(fs::exists(path));
    Run({[](HWND d) { Press(d, 6702); }});
    EXPECT_FALSE(fs::exists(path));
}

// Calls the preset directly, without dialog or fixture. With tip 5 next the index stays at 5,
// while the dialog cases above start from 0 and end at 1. The false call also shows that the 7 is
// taken back to 0.
TEST(AdvantagePreset, EasyLevelsSkipTheFirstTipOnlyWhenItIsNext)
{
    gTipIndex = 5;
    PresetAdvantageForLevel(true);
    EXPECT_EQ(gTipIndex, 5);
    EXPECT_EQ(gAdvantageLevel, 7);
    PresetAdvantageForLevel(false);
    EXPECT_EQ(gAdvantageLevel, 0);
}

}  // namespace
