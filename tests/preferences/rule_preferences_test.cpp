// The Rule preferences: every rule control against its copies (preference,
// deal, pending), the deal column's twins and markers, and a rule changed in
// the dialog still in force after the program starts again.
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "files/deal_file_state.h"
#include "files/rule_options.h"
#include "preferences/preference_dialogs.h"
#include "preferences/rule_columns.h"
#include "preferences/rule_page_controls.h"
#include "preferences/rule_preferences.h"
#include "files/deal_file_commands.h"
#include "files/deal_writer.h"
#include "files/deal_keys.h"
#include "files/sectioned_text.h"
#include "tests/files/played_deal_fixture.h"
#include "tests/preferences/preferences_support.h"

namespace {

using namespace prefs_test;

// Runs the rule dialog to its end, taking one step each time it waits for input, as
// RunGeneralPreferences does for the general one. When the steps run out the dialog is cancelled,
// so a list that forgets to close it still returns.
void RunRulePreferences(std::vector<Step> steps) {
    // The list and the position are shared because a std::function may be copied: every copy of
    // the hook must advance the same position. The position moves on before the step is called, so
    // a step that makes the dialog wait again does not run twice.
    auto queue = std::make_shared<std::vector<Step>>(std::move(steps));
    auto next = std::make_shared<std::size_t>(0);
    PlatformSetDialogIdleHook([queue, next](HWND dialog) {
        if (*next < queue->size()) (*queue)[(*next)++](dialog);
        else SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        // A step may have closed the dialog, hence the test before posting. The empty message
        // wakes the loop for the next step.
        if (IsWindow(dialog)) PostMessageW(dialog, WM_NULL, 0, 0);
    });
    ShowRulePreferencesDialog();
    PlatformSetDialogIdleHook(nullptr);
}

void SelectRulePage(HWND dialog, int page) { TreeSelectByParam(GetDlgItem(dialog, kRuleTreeId), page); }

// Gives -1 (CB_ERR) when nothing is selected, so an empty selection is not taken for item 0.
int Selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

// The window rectangle comes in screen coordinates; mapping its two corners gives the dialog's
// client coordinates, in which the tests compare controls with each other.
RECT ChildRect(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Starts each test with no deal file, no prepared game and no game in progress, a state in which
// the dialog has no deal column. Tests that need that column set gPreparedGame to 1, or open a
// file as RuleDealFileTest does.
class RulePreferencesTest : public PreferencesTest {
protected:
    void SetUp() override {
        // The base comes first because it reads the user settings; the values set here must come
        // after that reading.
        PreferencesTest::SetUp();
        gDealFileMode = false;
        gPreparedGame = 0;
        gGameInProgress = 0;
        gRulePreferencesPage = 8;
    }
    void TearDown() override {
        gPreparedGame = 0;
        gDealFileMode = false;
        PreferencesTest::TearDown();
    }
};

// Each rule control shows the preference copy in X and the deal copy in its
// twin X+1; saving a column stores into its own copy only, and the deal
// column records a pending value while "apply to all" starts.
TEST_F(RulePreferencesTest, EveryRuleControlLoadsAndSavesItsOwnCopies) {
    gPreparedGame = 1;  // a deal column without a file
    for (int i = 0; i < kRulePageControlCount; ++i) {
        const RulePageControl& c = kRulePageControls[i];
        // The fields stand in the order current, preference, pendingFlag, pendingValue. The comma
        // keeps both assignments under the if. Flags and values alike end with the deal at 1 and
        // the preference at 0, so a control that read the wrong copy would show it.
        if (c.flag) *c.flag = {0, 0, 0, 0}, c.flag->current = 1;
        if (c.value) *c.value = {1, 0, 0, 0};
    }
    int checked = 0;
    RunRulePreferences({[&](HWND d) {
        for (int i = 0; i < kRulePageControlCount; ++i) {
            const RulePageControl& c = kRulePageControls[i];
            // Entries of the table that are not rule options have no pair of copies to compare.
            if (!IsRuleOptionControl(c)) continue;
            SelectRulePage(d, c.page);
            SCOPED_TRACE(c.id);
            // A failed ASSERT leaves only this step, not the test. The hook then cancels the
            // dialog, and the count at the end falls short as well.
            ASSERT_NE(GetDlgItem(d, c.id + 1), nullptr);
            ASSERT_NE(GetDlgItem(d, c.id + 2), nullptr);
            // Cleared for each control, so that the two checks at the end of the pass speak of
            // this control's saves and not of an earlier one's.
            gRulePrefChanged = gRuleDealChanged = 0;
            if (c.flag) {
                // Dependent boxes are tried usable: a disabled box is another test's.
                EnableItem(d, c.id, true);
                EnableItem(d, c.id + 1, true);
                EXPECT_FALSE(IsChecked(d, c.id));
                EXPECT_TRUE(IsChecked(d, c.id + 1));
                SetCheck(d, c.id + 1, false);
                // Recording is on only around the save of the deal column (last argument 1). The
                // preference save further down (last argument 0) runs with it off.
                gRulePendingRecord = 1;
                // The id passed is the preference control's even for the deal column; the save
                // finds the twin X+1 itself. Here the twin was just unchecked, so current goes
                // from 1 to 0 and the pending value is that same 0.
                SaveRuleCheck(d, c.id, c.flag, 1);
                gRulePendingRecord = 0;
                EXPECT_EQ(c.flag->current, 0);
                EXPECT_EQ(c.flag->pendingFlag, 1);
                EXPECT_EQ(c.flag->pendingValue, 0);
                SetCheck(d, c.id, true);
                SaveRuleCheck(d, c.id, c.flag, 0);
                EXPECT_EQ(c.flag->preference, 1);
            } else if (c.kind == RuleControlKind::Radio) {
                // The pair shows its option's value; the radio that saves it
                // gives one value checked and the other unchecked.
                EXPECT_EQ(IsChecked(d, c.id) != 0, c.number == 0);
                EXPECT_EQ(IsChecked(d, c.id + 1) != 0, c.number == 1);
                // A negative otherNumber marks the radio of a pair that does not save. It is
                // counted here and skips the change checks below, since nothing was stored through
                // it.
                if (c.otherNumber < 0) {
                    ++checked;
                    continue;
                }
                // Both outcomes of the saving radio are tried: checked in the deal column it
                // stores number, unchecked in the preference column it stores otherNumber.
                SetCheck(d, c.id + 1, true);
                gRulePendingRecord = 1;
                SaveRuleRadio(d, c.id, c.number, c.otherNumber, c.value, 1);
                gRulePendingRecord = 0;
                EXPECT_EQ(c.value->current, c.number);
                EXPECT_EQ(c.value->pendingFlag, 1);
                EXPECT_EQ(c.value->pendingValue, c.number);
                SetCheck(d, c.id, false);
                SaveRuleRadio(d, c.id, c.number, c.otherNumber, c.value, 0);
                EXPECT_EQ(c.value->preference, c.otherNumber);
            } else if (c.kind == RuleControlKind::Edit) {
                EXPECT_EQ(GetDlgItemInt(d, c.id, nullptr, FALSE), 0u);
                EXPECT_EQ(GetDlgItemInt(d, c.id + 1, nullptr, FALSE), 1u);
                SetDlgItemInt(d, c.id + 1, 7, FALSE);
                gRulePendingRecord = 1;
                SaveRuleEdit(d, c.id, c.value, 1);
                gRulePendingRecord = 0;
                EXPECT_EQ(c.value->current, 7);
                EXPECT_EQ(c.value->pendingFlag, 1);
                EXPECT_EQ(c.value->pendingValue, 7);
                SetDlgItemInt(d, c.id, 5, FALSE);
                SaveRuleEdit(d, c.id, c.value, 0);
                EXPECT_EQ(c.value->preference, 5);
            } else {
                EXPECT_EQ(Selection(d, c.id), 0);
                EXPECT_EQ(Selection(d, c.id + 1), 1);
                // Index 2 exists only in lists of three or more; a list of two falls back on 0.
                // Either way the index differs from the 1 already there, so the save has a change
                // to record.
                int other = c.itemCount > 2 ? 2 : 0;  // not the deal's 1
                SendDlgItemMessageW(d, c.id + 1, CB_SETCURSEL, static_cast<WPARAM>(other), 0);
                gRulePendingRecord = 1;
                SaveRuleCombo(d, c.id, c.value, 1);
                gRulePendingRecord = 0;
                EXPECT_EQ(c.value->current, other);
                EXPECT_EQ(c.value->pendingFlag, 1);
                EXPECT_EQ(c.value->pendingValue, other);
                SendDlgItemMessageW(d, c.id, CB_SETCURSEL, 1, 0);
                SaveRuleCombo(d, c.id, c.value, 0);
                EXPECT_EQ(c.value->preference, 1);
            }
            EXPECT_EQ(gRuleDealChanged, 1);
            EXPECT_EQ(gRulePrefChanged, 1);
            ++checked;
        }
        Press(d, IDCANCEL);
    }});
    // The number of rule options in the table, non-saving radios included. It has to follow when
    // an option is added or removed, and it catches controls that the loop passed over.
    EXPECT_EQ(checked, 62);
}

// While "apply to all" walks the deals, a flagged option takes its pending
// value (dropping the flag on the last deal), any other keeps the deal's.
TEST_F(RulePreferencesTest, TheWalkOfApplyToAllTakesOnlyThePendingValues) {
    gPreparedGame = 1;
    // Melds carries a pending flag with the value 0, Belote has no flag. Both deal boxes start
    // checked, so the 0 expected for melds can come only from the pending value, not from the
    // control.
    gRuleMeldsAllowed = {1, 1, 1, 0};
    gRuleBeloteAllowed = {1, 1, 0, 0};
    RunRulePreferences({[&](HWND d) {
        gRulePendingApply = 1;
        // Stands for the last deal of the walk, where the flag is dropped once its value has been
        // taken.
        gRulePendingClear = 1;
        SaveRuleCheck(d, 7803, &gRuleMeldsAllowed, 1);
        SaveRuleCheck(d, 7800, &gRuleBeloteAllowed, 1);
        // Ended before Cancel, so that the walk covers just the two saves above.
        gRulePendingApply = gRulePendingClear = 0;
        Press(d, IDCANCEL);
    }});
    EXPECT_EQ(gRuleMeldsAllowed.current, 0);
    EXPECT_EQ(gRuleMeldsAllowed.pendingFlag, 0);
    EXPECT_EQ(gRuleBeloteAllowed.current, 1);
}

TEST_F(RulePreferencesTest, TwinsAndMarkersStandWhereTheColumnsNeedThem) {
    gPreparedGame = 1;
    // Belote (deal 1, preference 0) and the risk style (2 against 0) differ and must show a
    // marker; melds, equal in both copies, must not.
    gRuleBeloteAllowed = {1, 0, 0, 0};
    gRuleMeldsAllowed = {1, 1, 0, 0};
    gRuleRiskStyle = {2, 0, 0, 0};
    gRulePreferencesPage = 8;
    RunRulePreferences({
        [&](HWND d) {
            int size = gRuleMarkerSize;
            EXPECT_GT(size, 0);
            wchar_t base[200] = {}, twin[200] = {};
            GetDlgItemTextW(d, 7800, base, 200);
            GetDlgItemTextW(d, 7801, twin, 200);
            EXPECT_STREQ(base, twin);
            EXPECT_STREQ(base, L"Avec l'annonce de la Belote");
            RECT b = ChildRect(d, 7800), t = ChildRect(d, 7801), m = ChildRect(d, 7802);
            EXPECT_EQ(b.left, t.left);
            EXPECT_EQ(b.top, t.top);
            // The marker stands left of a check box with a gap as wide as itself: with a size of
            // 10 and a box at 100, it covers 80 to 90.
            EXPECT_EQ(m.left, b.left - 2 * size);
            EXPECT_EQ(m.right - m.left, size);
            // The deal column is shown: its twins, and a marker where the deal differs.
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 7800)));
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, 7801)));
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, 7802)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 7805)));
            // A prepared game's rules cannot be edited.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 7801)));
            // The preference column hides the twins and the markers, and its own boxes can be
            // edited even though the deal's cannot.
            Press(d, kRulePrefColumnButton);
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, 7800)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 7801)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 7802)));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 7800)));
            // Back to the deal column, since the markers are shown only there.
            Press(d, kRuleDealColumnButton);
            SelectRulePage(d, 10);
            RECT cb = ChildRect(d, 8003), cm = ChildRect(d, 8005);
            // A combo has its marker on the right instead, one marker width after its edge: an
            // edge at 200 and a size of 10 put it at 210.
            EXPECT_EQ(cm.left, cb.right + size);
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, 8005)));
            Press(d, IDCANCEL);
        },
    });
}

TEST_F(RulePreferencesTest, WithoutADealColumnThereAreNoTwinsNorColumnButtons) {
    // All three start at the values the test rejects, so that a step that did not run cannot pass.
    bool buttons = true, scroll = true;
    HWND twin = reinterpret_cast<HWND>(1);
    RunRulePreferences({[&](HWND d) {
        buttons = IsWindowVisible(GetDlgItem(d, kRulePrefColumnButton)) || IsWindowVisible(GetDlgItem(d, kRuleDealColumnButton));
        scroll = IsWindowVisible(GetDlgItem(d, kRuleDealScrollBar)) || IsWindowVisible(GetDlgItem(d, kRuleApplyToAllId));
        // A null handle means that the twin was not created at all, whereas the buttons, the
        // scroll bar and "apply to all" are only asked to be invisible.
        twin = GetDlgItem(d, 7801);
        Press(d, IDCANCEL);
    }});
    EXPECT_FALSE(buttons);
    EXPECT_FALSE(scroll);
    EXPECT_EQ(twin, nullptr);
}

// A check box disabled while checked (the deal of a prepared game) cannot
// turn its rule on when its column is saved.
TEST_F(RulePreferencesTest, ADisabledCheckedBoxDoesNotTurnItsRuleOn) {
    gPreparedGame = 1;
    gRuleMustUndertrump = {0, 0, 0, 0};
    gRulePreferencesPage = 9;
    RunRulePreferences({[&](HWND d) {
        // Setting the check from code works on a disabled box too, which gives the state no click
        // could. The save must then leave the rule at 0 and record no change. For the same reason
        // the test of all controls enables its boxes before saving them.
        SetCheck(d, 7904, true);
        SaveRuleCheck(d, 7903, &gRuleMustUndertrump, 1);
        Press(d, IDCANCEL);
    }});
    EXPECT_EQ(gRuleMustUndertrump.current, 0);
    EXPECT_EQ(gRuleDealChanged, 0);
}

// An emptied target box is no target of 0 points: OK keeps the rule's value
// and shows it again.
TEST_F(RulePreferencesTest, AnEmptiedTargetKeepsItsValue) {
    gRuleTargetClassic.preference = 1000;
    gRuleDealsPerGame.preference = 12;
    gRulePreferencesPage = 1;
    std::wstring shownAfterSave;
    RunRulePreferences({[&](HWND d) {
        SetDlgItemTextW(d, 7100, L"");
        SetDlgItemTextW(d, 7112, L"");
        // The save is called directly instead of pressing OK, so the dialog is still open and the
        // refilled box can be read.
        SaveRuleEdit(d, 7100, &gRuleTargetClassic, 0);
        SaveRuleEdit(d, 7112, &gRuleDealsPerGame, 0);
        wchar_t text[16] = {};
        GetDlgItemTextW(d, 7100, text, 16);
        shownAfterSave = text;
        Press(d, IDCANCEL);
    }});
    EXPECT_EQ(gRuleTargetClassic.preference, 1000);
    EXPECT_EQ(gRuleDealsPerGame.preference, 12);
    EXPECT_EQ(shownAfterSave, L"1000");
}

// Changes one rule on each of two pages, saves with OK, then wipes the options in memory and reads
// the settings again as a new start would.
TEST_F(RulePreferencesTest, ARuleChangedStaysInForceAfterTheProgramStartsAgain) {
    // Both copies get the same known value, so the toggle below can only go from 0 to 1.
    gRuleMustUndertrump.preference = gRuleMustUndertrump.current = 0;
    gRuleCardPlayLevel.preference = gRuleCardPlayLevel.current = 3;
    gRulePreferencesPage = 9;
    std::wstring level;
    RunRulePreferences({[&](HWND d) {
        ToggleCheck(d, 7903);
        // The first change is enough to enable Apply.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kRuleApplyId)));
        SelectRulePage(d, 13);
        wchar_t text[30] = {};
        SendDlgItemMessageW(d, 8200, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        level = text;
        // The list counts from 0 while its texts count from 1: item 0 reads "Niveau 1", and
        // choosing item 1 stores 1.
        ChooseItem(d, 8200, 1);
        Press(d, IDOK);
    }});
    EXPECT_EQ(level, L"Niveau 1");
    EXPECT_EQ(gRuleMustUndertrump.current, 1);  // in force at once outside a deal file
    // Clears what OK left in memory. Undertrump is also forced to 0 on the next line, so the 1
    // expected after reading can come only from the saved settings.
    ResetRuleOptionsToDefaults();
    gRuleMustUndertrump.preference = gRuleMustUndertrump.current = 0;
    ReadUserSettings();
    EXPECT_EQ(gRuleMustUndertrump.preference, 1);
    EXPECT_EQ(gRuleCardPlayLevel.preference, 1);
}

// The Belote announced with the King cannot also serve as a signal.
TEST_F(RulePreferencesTest, BeloteByTheKingTurnsTheBeloteSignalOffInTheSameCopy) {
    gRuleBeloteByKing = {0, 0, 0, 0};
    gRuleSignalByBelote = {1, 1, 0, 0};
    gRulePreferencesPage = 9;
    RunRulePreferences({[&](HWND d) {
        // Only the King box on page 9 is touched; the signal's page 14 is not opened in this
        // session, and OK must still store the signal as 0.
        ToggleCheck(d, 7900);
        Press(d, IDOK);
    }});
    EXPECT_EQ(gRuleBeloteByKing.preference, 1);
    EXPECT_EQ(gRuleSignalByBelote.preference, 0);
}

TEST_F(RulePreferencesTest, TheBeloteSignalWaitsWhileTheBeloteIsAnnouncedWithTheKing) {
    gRuleBeloteByKing = {0, 0, 0, 0};
    gRuleSignalByBelote = {1, 1, 0, 0};
    gRulePreferencesPage = 9;
    bool whileByKing = true, enabledWhileByKing = true, restored = false, enabledAfter = false;
    RunRulePreferences({[&](HWND d) {
        // The first toggle announces the Belote with the King, which must uncheck and disable the
        // signal box on page 14. The second toggle takes that back, and the check put aside has to
        // return with it. Cancel then leaves nothing to store.
        ToggleCheck(d, 7900);
        SelectRulePage(d, 14);
        whileByKing = IsChecked(d, 8300);
        enabledWhileByKing = IsWindowEnabled(GetDlgItem(d, 8300));
        SelectRulePage(d, 9);
        ToggleCheck(d, 7900);
        SelectRulePage(d, 14);
        restored = IsChecked(d, 8300);
        enabledAfter = IsWindowEnabled(GetDlgItem(d, 8300));
        Press(d, IDCANCEL);
    }});
    EXPECT_FALSE(whileByKing);
    EXPECT_FALSE(enabledWhileByKing);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(enabledAfter);
}

// Unchecking a parent puts the dependent check aside and disables it;
// checking it again gives the check back (the moderne first round the reverse).
TEST_F(RulePreferencesTest, DependentBoxesFollowTheirParentAndKeepTheirCheck) {
    // Each case toggles its parent twice: the first toggle must clear and disable the child, the
    // second must give it back. parentStart is the state in which the child is usable, false only
    // for 7600, where checking the parent is what disables the child.
    struct Case {
        int page, parent, child;
        bool parentStart;
    } cases[] = {{3, 7312, 7315, true}, {5, 7503, 7506, true}, {6, 7609, 7612, true}, {6, 7600, 7603, false}};
    gRuleScoreBidPointsOnly = {1, 1, 0, 0};
    gRuleDownCosts162 = {1, 1, 0, 0};
    gRuleSingleBiddingRound = {1, 1, 0, 0};
    gRuleNoTurnedCard = {1, 1, 0, 0};
    gRuleModernDouble = {1, 1, 0, 0};
    gRuleModernBlockingDouble = {1, 1, 0, 0};
    gRuleFourSuitsFirstRound = {0, 0, 0, 0};
    gRuleClassicFirstRound = {1, 1, 0, 0};
    // The dialog opens on page 5, although the first case is on page 3; each case selects its own
    // page.
    gRulePreferencesPage = 5;
    RunRulePreferences({[&](HWND d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.child);
            SelectRulePage(d, c.page);
            EXPECT_EQ(IsChecked(d, c.parent) != 0, c.parentStart);
            EXPECT_TRUE(IsChecked(d, c.child));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, c.child)));
            ToggleCheck(d, c.parent);
            EXPECT_FALSE(IsChecked(d, c.child));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, c.child)));
            ToggleCheck(d, c.parent);
            EXPECT_TRUE(IsChecked(d, c.child));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, c.child)));
        }
        SelectRulePage(d, 5);
        // Now the parent stays unchecked at OK. The child's remembered check must not be saved in
        // its place: both rules are stored as 0.
        ToggleCheck(d, 7503);
        Press(d, IDOK);
    }});
    EXPECT_EQ(gRuleSingleBiddingRound.preference, 0);
    EXPECT_EQ(gRuleNoTurnedCard.preference, 0);
}

// A game won on points shows its four targets; one won in a number of deals
// shows that number (kept within 1..100) and the choice of the points total.
TEST_F(RulePreferencesTest, TheGameTypeChoosesBetweenTheTargetsAndTheNumberOfDeals) {
    // Starts as a game won on points, switches to a number of deals, then applies three typed
    // numbers within the same session.
    gRuleGameType = {0, 0, 0, 0};
    gRuleDealsPerGame = {12, 12, 0, 0};
    gRulePreferencesPage = 1;
    auto enabled = [](HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != 0; };
    const struct {
        const wchar_t* typed;
        int stored;
    } kNumbers[] = {{L"0", 1}, {L"250", 100}, {L"37", 37}};
    // The click and its result are in separate steps, so the dialog has handled everything the
    // click set off before the controls are examined.
    std::vector<Step> steps = {
        [&](HWND d) {
            for (int target : {7100, 7103, 7106, 7109}) EXPECT_TRUE(enabled(d, target));
            EXPECT_FALSE(enabled(d, 7112));
            EXPECT_FALSE(enabled(d, 7121));
            // A real click, unlike ToggleCheck, lets the radio group uncheck the other button,
            // 7115, by itself.
            SendDlgItemMessageW(d, 7118, BM_CLICK, 0, 0);
        },
        [&](HWND d) {
            EXPECT_TRUE(IsChecked(d, 7118));
            EXPECT_FALSE(IsChecked(d, 7115));
            for (int target : {7100, 7103, 7106, 7109}) EXPECT_FALSE(enabled(d, target));
            EXPECT_TRUE(enabled(d, 7112));
            EXPECT_TRUE(enabled(d, 7121));
            EXPECT_TRUE(enabled(d, kRuleApplyId));
        }};
    // The steps run after this loop has ended, yet may capture n by reference: n refers to an
    // element of kNumbers, which lives until the test returns. Making n a copy would leave them
    // with a dangling reference.
    for (const auto& n : kNumbers)
        steps.push_back([&](HWND d) {
            SCOPED_TRACE(n.stored);
            SetDlgItemTextW(d, 7112, n.typed);
            EXPECT_TRUE(enabled(d, kRuleApplyId));
            // Apply stores without closing, which lets the next number be tried in the same
            // dialog. The box must then show the stored number, so 250 turns into 100 on screen as
            // well.
            Press(d, kRuleApplyId);
            EXPECT_EQ(gRuleGameType.preference, 1);
            EXPECT_EQ(gRuleDealsPerGame.preference, n.stored);
            EXPECT_EQ(static_cast<int>(GetDlgItemInt(d, 7112, nullptr, FALSE)), n.stored);
        });
    steps.push_back([](HWND d) { Press(d, IDCANCEL); });
    RunRulePreferences(std::move(steps));
}

// A deal file whose deals are played, opened in deal-file mode.
class RuleDealFileTest : public RulePreferencesTest {
protected:
    std::wstring path;
    // Builds a file of two deals, dealt by seats 1 and 2, from the same played deal, then opens
    // it. The header is written before the deals, and gDealCount grows only after each deal has
    // been written.
    void SetUp() override {
        RulePreferencesTest::SetUp();
        fs::path file = folder / "rules.qvn";
        path = DecodeUtf8(file.string());
        SaveTextFile(path, L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\nDonne_courante=1;\r\n");
        gDealFilePath = path;
        gDealCount = 0;
        deal_test::SetUpPlayedDeal();
        gRuleBeloteType.current = kClassique;
        for (int i = 1; i <= 2; ++i) {
            gDealer = i % 4;
            WriteDeal(i, true, false);
            ++gDealCount;
        }
        // A fatal failure here keeps the test body from running, while TearDown still does.
        ASSERT_TRUE(OpenDealFileByPath(path, false));
        // The tests that expect a deal to stay played or to become unplayed mean something only if
        // play was recorded to begin with.
        ASSERT_GT(gPlayStepsRecorded, 0);
    }
    void TearDown() override {
        // The file is closed before the base clears deal-file mode and closes the table.
        CloseDealFile();
        RulePreferencesTest::TearDown();
    }
};

// In the deal column, the capot risk only rewrites the deal's rules; the
// meaning of the opening 80 changes what its auction said, and the deal
// becomes unplayed.
TEST_F(RuleDealFileTest, OnlyTheRulesOfTheAuctionMakeTheDealUnplayed) {
    gRulePreferencesPage = 12;
    // Always a value other than the present one, so that the choice is a real change: 2 becomes 0,
    // anything else becomes 2.
    int risk = gRuleCapotRiskStyle.current == 2 ? 0 : 2;
    RunRulePreferences({[&](HWND d) {
        // With a deal file open the dialog starts on the deal column, so no column button is
        // pressed before the twin 8113 is used.
        EXPECT_EQ(gRulePrefColumnShown, 0);
        ChooseItem(d, 8113, risk);
        Press(d, IDOK);
    }});
    EXPECT_EQ(gRuleDealReplayNeeded, 0);
    EXPECT_EQ(gRuleCapotRiskStyle.current, risk);
    EXPECT_GT(gPlayStepsRecorded, 0);
    // Loading the deal again replaces what is in memory, which shows that the rule was written to
    // the file and that the recorded play survived.
    LoadCurrentFileDeal();
    EXPECT_EQ(gRuleCapotRiskStyle.current, risk);
    EXPECT_GT(gPlayStepsRecorded, 0);

    int opening = gRuleOpening80Type.current == 0 ? 1 : 0;
    RunRulePreferences({[&](HWND d) {
        ChooseItem(d, 8110, opening);
        Press(d, IDOK);
    }});
    // OK marks the deal for replay; loading it again then finds the new rule with neither bids nor
    // play.
    EXPECT_EQ(gRuleDealReplayNeeded, 1);
    LoadCurrentFileDeal();
    EXPECT_EQ(gRuleOpening80Type.current, opening);
    EXPECT_EQ(gPlayStepsRecorded, 0);
    EXPECT_EQ(gBidsRecorded, 0);
}

// The game type's radio pair of each column is a group of its own: choosing
// in the deal column leaves the preference column as it was.
TEST_F(RuleDealFileTest, TheRadioPairsOfTheTwoColumnsStayApart) {
    gRuleGameType.preference = 0;
    gRuleGameType.current = 0;
    gRulePreferencesPage = 1;
    // 7119 is the deal's twin of 7118. Clicking it must uncheck only 7116, the other twin, and
    // leave the preference pair 7115 and 7118 alone. The result is read in the next step, after
    // the click has been handled.
    RunRulePreferences({[](HWND d) { SendDlgItemMessageW(d, 7119, BM_CLICK, 0, 0); },
                        [](HWND d) {
                            EXPECT_TRUE(IsChecked(d, 7119));
                            EXPECT_FALSE(IsChecked(d, 7116));
                            EXPECT_TRUE(IsChecked(d, 7115));
                            EXPECT_FALSE(IsChecked(d, 7118));
                            EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, 7120)));  // the deal now differs
                            Press(d, IDOK);
                        }});
    EXPECT_EQ(gRuleGameType.current, 1);
    EXPECT_EQ(gRuleGameType.preference, 0);
}

// Fewer deals in the deal's game than the deal's number in it brings the
// number back.
TEST_F(RuleDealFileTest, FewerDealsPerGameLowerTheDealNumber) {
    // A game of a set number of deals in the deal's copy, which is what makes the box 7113 usable.
    // Deal 9 cannot exist in a game of 4, so OK must bring the number down to 4.
    gRuleGameType.current = 1;
    gDealNumber = 9;
    gRulePreferencesPage = 1;
    RunRulePreferences({[&](HWND d) {
        EXPECT_TRUE(IsChecked(d, 7119));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 7113)));
        SetDlgItemTextW(d, 7113, L"4");
        Press(d, IDOK);
    }});
    EXPECT_EQ(gRuleDealsPerGame.current, 4);
    EXPECT_EQ(gDealNumber, 4);
}

// Every page in each column, for the eye.
TEST_F(RuleDealFileTest, EveryPageInBothColumnsMakesAPicture) {
    std::vector<Step> steps;
    for (int column = 0; column < 2; ++column)
        for (int page = 1; page <= kRulePageCount; ++page) {
            // Column and page are captured by value, as both loops are over before any step runs.
            steps.push_back([column, page](HWND d) {
                Press(d, column == 0 ? kRulePrefColumnButton : kRuleDealColumnButton);
                SelectRulePage(d, page);
            });
            // Once the controls have painted what the page's refresh left them.
            steps.push_back([column, page](HWND d) {
                // Page 3 of the deal column, for instance, goes to rule_page_3_deal.png. Only the
                // writing is checked; the picture is not compared with another.
                std::string name = "rule_page_" + std::to_string(page) + (column == 0 ? "_game" : "_deal") + ".png";
                EXPECT_TRUE(PlatformWriteFramedPng(d, OutputPath(name)));
            });
        }
    steps.push_back([](HWND d) { Press(d, IDCANCEL); });
    RunRulePreferences(std::move(steps));
}

// A control, its twin and its marker must lead to the same topic: 7805 is the marker of 7803, and
// both give 252. The twin alone is tried too, as with 8004 and 7116. Ids such as 7000 and 7031 lie
// outside their page's own range of numbers and have topics of their own.
TEST_F(RulePreferencesTest, HelpTopicsFollowTheControlAndItsTwin) {
    EXPECT_EQ(RulePageHelpTopic(8, 7000), 201);
    EXPECT_EQ(RulePageHelpTopic(8, 7031), 202);
    EXPECT_EQ(RulePageHelpTopic(8, 7803), 252);
    EXPECT_EQ(RulePageHelpTopic(8, 7805), 252);
    EXPECT_EQ(RulePageHelpTopic(8, 7870), 250);
    EXPECT_EQ(RulePageHelpTopic(10, 8004), 224);
    EXPECT_EQ(RulePageHelpTopic(15, 8400), 241);
    EXPECT_EQ(RulePageHelpTopic(14, 8310), 243);
    EXPECT_EQ(RulePageHelpTopic(14, 8370), 240);
    EXPECT_EQ(RulePageHelpTopic(1, 7116), 214);
    EXPECT_EQ(RulePageHelpTopic(1, 7175), 217);
    EXPECT_EQ(RulePageHelpTopic(3, 7301), 215);
    EXPECT_EQ(RulePageHelpTopic(12, 8113), 229);
}

}  // namespace
