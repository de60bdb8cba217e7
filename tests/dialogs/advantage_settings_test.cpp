// The North-South advantage settings dialog: the level buttons keep the
// level within -10 and +10, the list shows the kinds of the variant's
// family, and Cancel puts back what was set when it was opened from the menu.
#include <gtest/gtest.h>

#include "tests/dialogs/dialog_test_desktop.h"
#include "tests/dialogs/dialog_steps.h"

#include "dialogs/advantage_settings.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "platform/backend/headless/headless.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

using dialog_steps::Press;
using dialog_steps::WhileOpen;

// The level and the kinds live in globals that the dialog writes to directly, so the fixture
// zeroes them before a test; without that, one test's choice would be the next one's starting
// point.
class AdvantageSettingsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDialogTestDesktop();
        ResetRuleOptionsToDefaults();
        gAdvantageLevel = 0;
        gAdvantageKindClassic = gAdvantageKindCoinche = 0;
    }
    void TearDown() override
    {
        PlatformSetDialogIdleHook(nullptr);
        gAdvantageLevel = 0;
    }
};

bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != 0; }

TEST_F(AdvantageSettingsDialog, LevelButtonsStayWithinTheRangeAndOkKeepsTheLevel)
{
    struct Seen {
        int level;
        bool listShown, noneShown;
    };
    std::vector<Seen> seen;
    // The level is read from the global while the dialog is still open, so the test also requires
    // that a button changes it at once and not just on OK.
    auto look = [&seen](HWND d) { seen.push_back({gAdvantageLevel, Visible(d, 7319), Visible(d, 7320)}); };
    // The trace: 7314 adds one (0 to 1), 7316 jumps to 10 and a further 7314 stays there, 7311
    // takes one off (9), 7313 jumps to -10 and a further 7311 stays there, 7312 returns to 0. The
    // last 7316 comes after the sixth look, so OK closes on 10.
    WhileOpen({look, [](HWND d) { Press(d, 7314); }, look, [](HWND d) { Press(d, 7316); },
               [](HWND d) { Press(d, 7314); }, look, [](HWND d) { Press(d, 7311); }, look,
               [](HWND d) { Press(d, 7313); }, [](HWND d) { Press(d, 7311); }, look, [](HWND d) { Press(d, 7312); },
               look, [](HWND d) { Press(d, 7316); }, [](HWND d) { Press(d, IDOK); }});
    ShowAdvantageDialog(1);
    // Has to be an ASSERT: the loop below indexes the six expected levels by the size of seen.
    ASSERT_EQ(seen.size(), 6u);
    const int levels[] = {0, 1, 10, 9, -10, 0};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].level, levels[i]) << i;
        // At level 0 there is no kind to choose, so 7320 takes the place of the list 7319.
        EXPECT_EQ(seen[i].listShown, levels[i] != 0) << i;
        EXPECT_EQ(seen[i].noneShown, levels[i] == 0) << i;
    }
    EXPECT_EQ(gAdvantageLevel, 10);
    EXPECT_TRUE(gAdvantageWindowOpen);
}

TEST_F(AdvantageSettingsDialog, CancelPutsBackTheLevelAndKindOfTheMenuOpening)
{
    // A level other than 0, so that the kind list is in use from the start.
    gAdvantageLevel = 2;
    gRuleBeloteType.preference = kCoinchee;
    auto chooseKind = [](HWND d) {
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE is sent by hand. Index 4
        // is the fifth entry.
        SendMessageW(GetDlgItem(d, 7319), CB_SETCURSEL, 4, 0);
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(7319, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, 7319)));
    };
    int listed = 0;
    WhileOpen({[&listed](HWND d) { listed = static_cast<int>(SendMessageW(GetDlgItem(d, 7319), CB_GETCOUNT, 0, 0)); },
               [](HWND d) { Press(d, 7316); }, chooseKind, [](HWND d) { Press(d, IDOK); }});
    ShowAdvantageDialog(1);
    EXPECT_EQ(listed, 7);
    EXPECT_EQ(gAdvantageLevel, 10);
    EXPECT_EQ(gAdvantageKindCoinche, 4);
    // The test hands back with 0: a Cancel then restores the menu opening's values.
    WhileOpen({[](HWND d) { Press(d, 7313); }, [](HWND d) { Press(d, IDCANCEL); }});
    // Argument 1 takes the present values as those to restore: 7313 sets -10, and Cancel goes back
    // to the 10 found at this opening.
    ShowAdvantageDialog(1);
    EXPECT_EQ(gAdvantageLevel, 10);
    gAdvantageLevel = 3;
    WhileOpen({[](HWND d) { Press(d, IDCANCEL); }});
    // With 0 no new values are remembered. The 3 set just above is dropped, and Cancel goes back
    // to the 10 of the opening before.
    ShowAdvantageDialog(0);
    EXPECT_EQ(gAdvantageLevel, 10);
    EXPECT_EQ(gAdvantageKindCoinche, 4);
}

TEST_F(AdvantageSettingsDialog, AStoredKindBeyondItsFamilyIsClamped)
{
    gRuleBeloteType.preference = kClassique;
    gAdvantageKindClassic = 5;
    WhileOpen({[](HWND d) { Press(d, IDOK); }});
    ShowAdvantageDialog(1);
    // The classic family's highest index is 1, so the stored 5 comes down to 1. The second opening
    // checks that a value already on the limit stays as it is.
    EXPECT_EQ(gAdvantageKindClassic, 1);
    gAdvantageKindClassic = 1;
    WhileOpen({[](HWND d) { Press(d, IDOK); }});
    ShowAdvantageDialog(1);
    EXPECT_EQ(gAdvantageKindClassic, 1);
}

}  // namespace
