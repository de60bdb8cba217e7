// What single pages do besides copying their controls: the display switches
// that act at once, dependencies between controls, defaults for blank or
// out-of-range input, and the warning cascade.
#include "preferences/general_pages.h"
#include "resources/short_texts.h"
#include "engine/deal_model.h"
#include "files/deal_file_state.h"
#include "shell/delay_slots.h"
#include "tests/preferences/preferences_support.h"

namespace {

using namespace prefs_test;

// Cancel closes the first session, so whatever is still switched on afterwards was done by the
// buttons themselves. The second session depends on the first: full screen is expected to be on
// when it opens, and the closing has set gAllowFullScreen back to true, so toggling 6001 unchecks
// it.
TEST_F(PreferencesTest, DisplaySwitchesActAtOnceAndFullScreenStaysAllowed) {
    gAllowFullScreen = true;
    SetWindowLongW(gMainWindow, GWL_STYLE, GetWindowLongW(gMainWindow, GWL_STYLE) | WS_OVERLAPPEDWINDOW);
    bool tabletBeforeOk = false, fullBeforeOk = false;
    RunGeneralPreferences({
        [&](HWND d) {
            Press(d, 6004);  // "Tablette"
            // Read inside the step, because after the dialog has closed the flag could no longer
            // tell a switch made on the press from one made on closing.
            tabletBeforeOk = gTabletMode;
            Press(d, 6002);  // "Plein écran"
            fullBeforeOk = gFullScreen;
            // Turned off while the display is full screen: allowed again on closing.
            gAllowFullScreen = false;
            Press(d, IDCANCEL);
        },
    });
    EXPECT_TRUE(tabletBeforeOk);
    EXPECT_TRUE(fullBeforeOk);
    EXPECT_TRUE(gTabletMode);  // Cancel does not switch back
    EXPECT_TRUE(gAllowFullScreen);

    // Unchecking "Autoriser le mode plein écran" leaves full screen at once.
    bool fullAfterUncheck = true;
    RunGeneralPreferences({
        [&](HWND d) {
            ToggleCheck(d, 6001);
            fullAfterUncheck = gFullScreen;
            Press(d, IDOK);
        },
    });
    EXPECT_FALSE(fullAfterUncheck);
    EXPECT_FALSE(gAllowFullScreen);
}

// Each step fills one page and ends by selecting the next, so the step after it finds that page's
// controls. A single OK on the last page has to keep the entries of all three.
TEST_F(PreferencesTest, BlankNamesAndOutOfRangeNumbersTakeTheirDefaults) {
    LoadShortTexts();
    gGeneralPrefsPage = 7;
    RunGeneralPreferences({
        [](HWND d) {
            // Three spaces count as blank, so player 0 gets the seat name; "Igor  " only loses its
            // trailing spaces.
            SetDlgItemTextW(d, 6400, L"   ");
            SetDlgItemTextW(d, 6401, L"Igor  ");
            SelectPage(d, 21);
        },
        [](HWND d) {
            // 0 is below the range and is stored as 1.
            SetDlgItemInt(d, 7051, 0, FALSE);
            SelectPage(d, 15);
        },
        [](HWND d) {
            // The check is made certain first, as a blind toggle would turn the zoom off if the
            // settings had it on. The 5 typed next is stored as 10.
            if (!IsChecked(d, 6754)) ToggleCheck(d, 6754);
            SetDlgItemTextW(d, 6755, L"5");
            Press(d, IDOK);
        },
    });
    EXPECT_EQ(gPlayerNames[0], gSeatNames[0]);
    EXPECT_EQ(gPlayerNames[1], L"Igor");
    EXPECT_EQ(gSavedGameDealsMax, 1);
    EXPECT_TRUE(gApplyZoom);
    EXPECT_EQ(gZoomFactor, 10);
}

// The starting values are the opposite of what the steps choose, and the captured flags start at
// the values the test rejects, so a step that never ran would fail.
TEST_F(PreferencesTest, DependenciesBetweenControls) {
    gComparisonPointsType = 0;
    gComparisonMode = 0;
    gInstantDeal = false;
    gGeneralPrefsPage = 10;
    bool shownWithMode2 = true, toleranceEnabledProportional = true, firstDelayEnabled = true;
    std::wstring delayAfterReset;
    RunGeneralPreferences({
        [&](HWND d) {
            ChooseItem(d, 6501, 2);
            shownWithMode2 = DriverVisible(d, 6503);
            ChooseItem(d, 6502, 1);
            toleranceEnabledProportional = DriverEnabled(d, 6500);
            SelectPage(d, 17);
        },
        [&](HWND d) {
            // gInstantDeal starts false, so this toggle checks the box, which must disable the
            // delay 6850.
            ToggleCheck(d, 6856);
            firstDelayEnabled = DriverEnabled(d, 6850);
            SelectPage(d, 13);
        },
        [&](HWND d) {
            Press(d, 6652);
            delayAfterReset = DriverText(d, 6654);
            // Typed after the reset button, whose values would otherwise replace it. The 0 is kept
            // as 0 here, while the box reset to 100 is stored as 10000, a hundred times what it
            // shows.
            SetDlgItemInt(d, 6655, 0, FALSE);
            Press(d, IDOK);
        },
    });
    EXPECT_FALSE(shownWithMode2);
    EXPECT_FALSE(toleranceEnabledProportional);
    EXPECT_FALSE(firstDelayEnabled);
    EXPECT_EQ(delayAfterReset, L"100");
    EXPECT_EQ(gComparisonMode, 2);
    EXPECT_EQ(gComparisonPointsType, 1);
    EXPECT_TRUE(gInstantDeal);
    EXPECT_EQ(gAccessDelayMenuFirst, 10000);
    EXPECT_EQ(gAccessDelayMenuNext, 0);
}

TEST_F(PreferencesTest, WarningsCascadeFromCriticalToWeak) {
    // The enabled entries follow the ids 6550 to 6552: critical, strong, weak. A level can be
    // checked only when the stronger one is on and unchecked only when the weaker one is off. With
    // critical alone on, critical may be unchecked and strong checked, but weak has to wait for
    // strong.
    struct Case { bool critical, strong, weak; bool enabled[3]; };
    const Case cases[] = {
        {true, true, true, {false, false, true}},     // all on: only weak can be unchecked
        {false, false, false, {true, false, false}},  // none: only critical can be checked
        {true, false, false, {true, true, false}},
        {true, true, false, {false, true, true}},
    };
    for (const Case& c : cases) {
        gShowCriticalWarnings = c.critical;
        gShowStrongWarnings = c.strong;
        gShowWeakWarnings = c.weak;
        gGeneralPrefsPage = 11;
        bool enabled[3] = {};
        RunGeneralPreferences({
            [&](HWND d) {
                for (int i = 0; i < 3; ++i) enabled[i] = DriverEnabled(d, 6550 + i);
                Press(d, IDCANCEL);
            },
        });
        for (int i = 0; i < 3; ++i) EXPECT_EQ(enabled[i], c.enabled[i]) << c.critical << c.strong << c.weak << " " << i;
    }
}

}  // namespace

namespace {

using namespace prefs_test;

TEST_F(PreferencesTest, DirectionOfPlayMirrorsTheStudiedDealOnOk) {
    table_scene::SetMoment(table_scene::kBidding, 0);
    gDealer = 1;  // East
    // The deal is mirrored as a studied one, so deal-file mode is on for the session. It is turned
    // off by hand afterwards because PreferencesTest does not assign this flag itself.
    gDealFileMode = true;
    gCounterClockwise = false;
    gGeneralPrefsPage = 9;
    RunGeneralPreferences({[](HWND d) { ToggleCheck(d, 6452); Press(d, IDOK); }});
    gDealFileMode = false;
    EXPECT_TRUE(gCounterClockwise);
    // Reversing the order of the four seats takes seat 1 to 4 - 1 = 3.
    EXPECT_EQ(gDealer, 3);  // the same deal read the other way round: East is West
}

}  // namespace
