// The advantage test run: its start and end with the options it overrides,
// the end of each of its games, and its dialog.
#include "dialogs/advantage_test.h"

#include <algorithm>
#include <initializer_list>

#include "dialogs/advantage_curve.h"
#include "dialogs/advantage_records.h"
#include "dialogs/advantage_settings.h"
#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/scores_dialog.h"
#include "display/main_window_placement.h"
#include "engine/auction.h"
#include "engine/card_play.h"
#include "engine/command_ids.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/deal_file_commands.h"
#include "files/program_paths.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/format_sanitise.h"
#include "resources/help_commands.h"
#include "resources/text_lookup.h"
#include "shell/dialog_skin.h"
#include "shell/delay_slots.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

// Drives the advantage test: games of one deal follow one another while a dialog shows their
// statistics on four pages. Starting overrides some rule options, clears the score sheet and posts
// a new game. At the end of a deal OnAdvantageTestGameOver records a finished game, refreshes the
// dialog and posts the command to continue, which keeps the loop going. Pausing just clears the
// running flag, while stopping also restores the options. The two flags, the saved options and the
// dialog handle are shared by these steps, and a restore must follow an override.
std::uint8_t gAdvantageTestRunning = 0;
HWND gAdvantageTestDialog = nullptr;
// Stays set through a pause, unlike the running flag, so StopAdvantageTest still knows that there
// are options to restore.
std::uint8_t gAdvantageTestStarted = 0;
int gAdvantageTestPage = 0;
std::uint8_t gAdvantageShapesInPercent = 0;

namespace {

constexpr int kStart = 7400, kPause = 7401, kResume = 7402, kScores = 7403, kResize = 7404, kGamesPlayed = 7405;
// Tab ids run from 7409 to 7412 without a gap, since the page number is got by subtracting
// kFirstTab: 7411 opens page 2.
constexpr int kCurveWindow = 7406, kLevelBox = 7407, kCutMarker = 7408, kFirstTab = 7409, kLastTab = 7412;
constexpr int kModeDifference = 7417, kAdvantageText = 7418, kModeRanges = 7419;
constexpr int kWinsNorthSouth = 7450, kWinsEastWest = 7451, kShareNorthSouth = 7452, kShareEastWest = 7453;
constexpr int kPercentButton = 7755;
constexpr int kTopicRun = 712, kTopicRecords = 713, kTopicShapes = 714;
constexpr int kFixedGameType = 1;  // a game is a fixed number of deals

// Valid between OverrideOptionsForTest and RestoreOptionsAfterTest. A second override without a
// restore would save the test's own values over the user's.
AdvantageTestSavedOptions gSavedOptions;

struct TestDialogSize {
    int width = 0, height = 0, cutWidth = 0;
};
TestDialogSize gTestDialogSize;

std::wstring Label(int id) { return SectionText(L"[Advantage]", id); }

std::wstring Format1(std::wstring format, int value)
{
    // The format comes from language texts, so it goes through the sanitiser before swprintf reads
    // an int by it; the by-value parameter provides a copy to edit.
    SanitiseFormatFor1Arg(format, L'd');
    wchar_t buf[512];
    std::swprintf(buf, 512, format.c_str(), value);
    return buf;
}

std::wstring Format2(std::wstring format, int a, int b)
{
    SanitiseFormatFor2Args(format, L'd', L'd');
    wchar_t buf[512];
    std::swprintf(buf, 512, format.c_str(), a, b);
    return buf;
}

std::wstring Hundredths(int value)
{
    std::wstring text;
    AppendHundredths(text, value);
    return text;
}

std::wstring GameNumber(int game, bool inParentheses)
{
    const std::wstring number = Format1(Label(49073), game);
    return L" " + (inParentheses ? L"(" + number + L")" : number);
}

std::wstring LabelAndPair(int id, const int (&values)[2]) { return Label(id) + L" : " + AdvantageTeamPairText(values[0], values[1]); }

void Set(HWND dialog, int id, const std::wstring& text) { SetWindowTextW(GetDlgItem(dialog, id), text.c_str()); }

// ---- Pages ----

void ShowPageZero(HWND dialog)
{
    const AdvantageTestRecords& r = gAdvantageRecords;
    Set(dialog, 7460, Format1(Label(49090) + L" : %d", gGamesWon[0] - gGamesWon[1]));
    Set(dialog, 7461, Label(49091) + L" : " + (r.games > 0 ? Hundredths(gAdvantagePercentGap) + L"%" : L""));
    Set(dialog, 7462, LabelAndPair(49092, r.longestStreak));
    for (int team = 0; team < 2; ++team) {
        std::wstring text = Label(49093) + L" : " + Format1(Label(team == 0 ? 49085 : 49086), r.largestLead[team]);
        // Game numbers start at 1, so a largest lead of 0 has no game to name; lastEqualityGame
        // uses 0 in the same way below.
        if (r.largestLead[team] > 0) text += GameNumber(r.largestLeadGame[team], true);
        Set(dialog, 7463 + team, text);
    }
    Set(dialog, 7465, Format1(Label(49095) + L" : %d", r.equalities));
    Set(dialog, 7466, Label(49096) + L" :" + (r.lastEqualityGame > 0 ? GameNumber(r.lastEqualityGame, false) : L""));
}

std::wstring MadeCapotsText(int team)
{
    const AdvantageTestRecords& r = gAdvantageRecords;
    std::wstring text = Format1(Label(team == 0 ? 49085 : 49086), r.capotsDemandedMade[team]);
    // Without a demanded capot there is no rate to show. With 3 made of 4 demanded, 7500
    // hundredths print as "75" and the text ends in " (75%)".
    if (r.capotsDemanded[team] > 0)
        text += L" (" + Hundredths(PercentHundredths(r.capotsDemandedMade[team], r.capotsDemanded[team])) + L"%)";
    return text;
}

void ShowPageOne(HWND dialog)
{
    const AdvantageTestRecords& r = gAdvantageRecords;
    Set(dialog, 7500, LabelAndPair(49120, r.takes));
    Set(dialog, 7501, LabelAndPair(49121, r.made));
    Set(dialog, 7502, LabelAndPair(49122, r.dedans));
    Set(dialog, 7503, LabelAndPair(49123, r.litiges));
    Set(dialog, 7504, LabelAndPair(49124, r.capots));
    Set(dialog, 7505, LabelAndPair(49126, r.longestCapotStreak));
    std::wstring capotDeals = Format1(Label(49125) + L" : %d", r.dealsWithCapot);
    if (r.games > 0) capotDeals += L" (" + Hundredths(r.capotShare) + L"%)";
    Set(dialog, 7506, capotDeals);
    Set(dialog, 7507, Format1(Label(49129) + L" : %d", r.mostCapotsIn10));
    Set(dialog, 7508, Format1(Label(49130) + L" : %d", r.longestRunWithoutCapot));
    Set(dialog, 7509, LabelAndPair(49127, r.capotsDemanded));
    Set(dialog, 7510, Label(49128) + L" : " + MadeCapotsText(0) + L"   " + MadeCapotsText(1));
    Set(dialog, 7511, LabelAndPair(49131, r.jacksTurned));
    Set(dialog, 7512, LabelAndPair(49132, r.trumpsUnderTurned));
    Set(dialog, 7513, LabelAndPair(49133, r.aces));
}

void ShowPageTwo(HWND dialog)
{
    const AdvantageTestRecords& r = gAdvantageRecords;
    Set(dialog, 7488, LabelAndPair(49150, r.belotes));
    Set(dialog, 7489, Format1(Label(49151) + L" : %d", r.dealsWithoutMelds) + L" (" + Hundredths(r.shareWithoutMelds) + L"%)");
    Set(dialog, 7490, Format1(Label(49152) + L" : %d", r.dealsWithMelds) + L" (" + Hundredths(r.shareWithMelds) + L"%)");
    Set(dialog, 7482, LabelAndPair(49153, r.dealsWonOnMelds));
    Set(dialog, 7481, LabelAndPair(49161, r.meldPoints));
    Set(dialog, 7483, LabelAndPair(49162, r.tierces));
    Set(dialog, 7484, LabelAndPair(49163, r.cinquantes));
    Set(dialog, 7485, LabelAndPair(49164, r.cents));
    Set(dialog, 7486, LabelAndPair(49165, r.carres));
    Set(dialog, 7487, LabelAndPair(49166, r.longestCarreStreak));
}

void ShowPageThree(HWND dialog)
{
    const AdvantageTestRecords& r = gAdvantageRecords;
    const bool percent = gAdvantageShapesInPercent != 0;
    for (int c = 0; c < kHandShapeClasses; ++c) {
        // The grid ids run player by player, 15 to a player: player 2, class 4 is 7600 + 30 + 4 =
        // 7634.
        for (int p = 0; p < 4; ++p) Set(dialog, 7600 + 15 * p + c, AdvantageShapeCellText(r.handShapes[p][c], r.games, percent));
        Set(dialog, 7720 + c, AdvantageNormText(c, r.games, percent));
    }
}

void ShowRange(HWND dialog, int first, int last, bool visible)
{
    for (int id = first; id <= last; ++id) ShowItem(dialog, id, visible);
}

// Later calls in a case overrule the range call before them for rows that depend on the rules or
// the curve mode, so their order matters.
void ShowPageControls(HWND dialog, int page, bool visible)
{
    switch (page) {
    case 0:
        ShowRange(dialog, 7460, 7469, visible);
        ShowItem(dialog, 7470, visible && gAdvantageCurveMode == 2);
        break;
    case 1:
        ShowRange(dialog, 7500, 7513, visible);
        // When hiding, the rule checks are skipped, as they would bring rows of the hidden page
        // back.
        if (!visible) break;
        ShowItem(dialog, 7503, IsLitigeAllowed() != 0);
        ShowRange(dialog, 7509, 7510, IsCoinchee() != 0);
        ShowRange(dialog, 7511, 7512, IsNotCoinchee() != 0);
        break;
    case 2:
        ShowRange(dialog, 7480, 7490, visible && AreMeldsAllowed());
        // This row lies inside the range above but is shown even where melds are not allowed,
        // because belotes are counted apart from the other melds.
        ShowItem(dialog, 7488, visible);
        break;
    default:
        ShowRange(dialog, 7750, 7754, visible);
        ShowRange(dialog, 7700, 7714, visible);
        ShowRange(dialog, 7600, 7659, visible);
        ShowRange(dialog, 7720, 7734, visible);
        ShowRange(dialog, 7740, 7745, visible);
        ShowItem(dialog, kPercentButton, visible);
        break;
    }
}

void SelectAdvantageTestPage(HWND dialog, int page)
{
    gAdvantageTestPage = std::clamp(page, 0, 3);
    for (int p = 0; p < 4; ++p) {
        SetCheck(dialog, kFirstTab + p, p == gAdvantageTestPage);
        if (p != gAdvantageTestPage) ShowPageControls(dialog, p, false);
    }
    ShowPageControls(dialog, gAdvantageTestPage, true);
}

// ---- Dialog ----

void SetAdvantageTestTexts(HWND dialog)
{
    SetItemSectionText(dialog, IDHELP, L"[Dialog]", 41002, 16);
    SetWindowTextW(dialog, SectionCaption(L"[Advantage]", 49050).c_str());
    const std::pair<int, int> items[] = {{kStart, 49060},      {kPause, 49061},      {kResume, 49062}, {IDCANCEL, 49063},
                                         {kModeDifference, 49068}, {kModeRanges, 49075}, {7409, 49065},     {7410, 49066},
                                         {7411, 49067},        {7412, 49071},        {kPercentButton, 49072},
                                         {7413, 49080},        {7414, 49081},        {7415, 49082},     {7750, 49190},
                                         {7751, 49191},        {7752, 49192},        {7753, 49193},     {7754, 49194}};
    for (const auto& [id, text] : items) SetItemSectionText(dialog, id, L"[Advantage]", text);
    Set(dialog, kScores, Label(49064) + L"...");
    Set(dialog, 7467, Label(49097) + L" :");
    Set(dialog, 7480, Label(49160) + L" :");
    LoadAdvantageKindTexts();
    Set(dialog, kAdvantageText,
        gAdvantageLevel == 0 ? Label(49250) : AdvantageKindText(gAdvantageFamily, AdvantageKindOf(gAdvantageFamily)));
}

void SetResizeButtonText(HWND dialog)
{
    Set(dialog, kResize, Label(gAdvantageWindowLarge ? 49069 : 49070));
}

// Must run while the window still has its full width, which is kept for ToggleAdvantageWindowSize.
// With a width of 900, a frame of 8 and the marker's right edge at client x 600, cutWidth is 292
// and the small window is 608 wide.
void SizeAdvantageTestDialog(HWND dialog)
{
    RECT window{}, marker{};
    GetWindowRect(dialog, &window);
    gTestDialogSize.width = window.right - window.left;
    gTestDialogSize.height = window.bottom - window.top;
    GetWindowRect(GetDlgItem(dialog, kCutMarker), &marker);
    POINT corner{marker.right, marker.top};
    ScreenToClient(dialog, &corner);
    gTestDialogSize.cutWidth = std::max(0, gTestDialogSize.width - gFrameWidth - corner.x);
    if (!gAdvantageWindowLarge)
        SetWindowPos(dialog, nullptr, 0, 0, gTestDialogSize.width - gTestDialogSize.cutWidth, gTestDialogSize.height,
                     SWP_NOMOVE | SWP_NOZORDER);
}

void ToggleAdvantageWindowSize(HWND dialog)
{
    gAdvantageWindowLarge = !gAdvantageWindowLarge;
    SetResizeButtonText(dialog);
    // Worked out from the stored full width and not from the present one, so repeated toggling
    // does not drift.
    const int width = gTestDialogSize.width - (gAdvantageWindowLarge ? 0 : gTestDialogSize.cutWidth);
    SetWindowPos(dialog, nullptr, 0, 0, width, gTestDialogSize.height, SWP_NOMOVE | SWP_NOZORDER);
    CenterDialogOnOwner(dialog);
    InvalidateRect(dialog, nullptr, TRUE);
}

void ShowRunButton(HWND dialog, int shown)
{
    for (int id : {kStart, kPause, kResume}) ShowItem(dialog, id, id == shown);
    // The button that was pressed has just been hidden, so the focus moves to the one that
    // replaces it. Start is shown as the dialog opens, when no button was pressed.
    if (shown != kStart) SetFocus(GetDlgItem(dialog, shown));
}

void InitAdvantageTestDialog(HWND dialog)
{
    gAdvantageTestStarted = 0;
    SelectAdvantageTestPage(dialog, gAdvantageTestPage);
    ShowRunButton(dialog, kStart);
    SetCheck(dialog, kModeDifference, gAdvantageCurveMode == 1);
    SetCheck(dialog, kModeRanges, gAdvantageCurveMode == 2);
    SetCheck(dialog, kPercentButton, gAdvantageShapesInPercent != 0);
    SetResizeButtonText(dialog);
    // The records are emptied before the results are shown, so statistics of an earlier test do
    // not appear.
    ResetAllAdvantageTestRecords();
    ShowAdvantageTestResults(dialog);
    UpdateAdvantageCurveLegend(dialog);
}

int HelpTopicOfControl(int id)
{
    if (id == IDCANCEL || id == IDHELP) return kTopicRun;
    // The tab tests come before the 7400 to 7456 range, which contains the tab ids and would
    // otherwise claim them.
    if (id >= kFirstTab && id < kLastTab) return kTopicRecords;
    if (id == kLastTab) return gAdvantageTestPage == 3 ? kTopicShapes : kTopicRecords;
    if (id >= 7400 && id <= 7456) return kTopicRun;
    return GetAdvantageTestPageHelpTopic();
}

void ShowTestHelp(HWND dialog, int topic) { ShowHelp(dialog, gHelpFilePath.c_str(), 1, topic); }

bool OnAdvantageTestCommand(HWND dialog, int id)
{
    switch (id) {
    case kStart:
        ShowRunButton(dialog, kPause);
        StartAdvantageTest();
        return true;
    case kPause:
        PauseAdvantageTest();
        ShowRunButton(dialog, kResume);
        return true;
    case kResume:
        ShowRunButton(dialog, kPause);
        ResumeAdvantageTest();
        return true;
    case IDCANCEL:
        // The test is stopped first, so the options are back in force before the settings dialog
        // reopens; that command is posted and waits while this dialog ends.
        StopAdvantageTest();
        PostMessageW(gMainWindow, WM_COMMAND, ID_REOPEN_ADVANTAGE_DIALOG, 0);
        gAdvantageTestDialog = nullptr;
        EndDialog(dialog, IDCANCEL);
        return true;
    case kScores: ShowScoresDialog(dialog); return true;
    case kResize: ToggleAdvantageWindowSize(dialog); return true;
    case kModeDifference:
    case kModeRanges:
        OnAdvantageCurveModeButton(dialog, id);
        // 7470 belongs to page 0, so a mode change on another page must not bring it up;
        // ShowPageControls decides about it when page 0 returns.
        if (gAdvantageTestPage == 0) ShowItem(dialog, 7470, gAdvantageCurveMode == 2);
        return true;
    case kPercentButton:
        gAdvantageShapesInPercent = gAdvantageShapesInPercent ? 0 : 1;
        ShowPageThree(dialog);
        return true;
    case IDHELP: ShowTestHelp(dialog, GetAdvantageTestPageHelpTopic()); return true;
    default:
        if (id >= kFirstTab && id <= kLastTab) {
            SelectAdvantageTestPage(dialog, id - kFirstTab);
            return true;
        }
        return false;
    }
}

INT_PTR AdvantageTestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        gAdvantageTestDialog = dialog;
        // Sizing comes before centring so that the final width is centred, and the curve window is
        // measured before InitAdvantageTestDialog paints the curve in it.
        SizeAdvantageTestDialog(dialog);
        CenterDialogOnOwner(dialog);
        AddContextHelpStyle(dialog);
        gDialogSkinActive = 0;
        SetAdvantageTestTexts(dialog);
        MeasureAdvantageCurve(GetDlgItem(dialog, kCurveWindow));
        InitAdvantageTestDialog(dialog);
        return TRUE;
    case WM_PAINT:
        PaintAdvantageCurve(GetDlgItem(dialog, kCurveWindow));
        PaintAdvantageLevelBox(GetDlgItem(dialog, kLevelBox));
        return FALSE;
    case WM_HELP: {
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        ShowTestHelp(dialog, info != nullptr ? HelpTopicOfControl(info->iCtrlId) : GetAdvantageTestPageHelpTopic());
        return TRUE;
    }
    case WM_COMMAND: return OnAdvantageTestCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
    }
}

}  // namespace

void OverrideOptionsForTest()
{
    // The values are matched to the members by position, so the order of this list must not change
    // on its own.
    gSavedOptions = {gComparisonMode,
                     gRuleGameType.current,
                     gRuleDealsPerGame.current,
                     gRuleWinOnPointsTotal.current,
                     gRuleContinueIfDispute.current,
                     gRuleSacrificeBids.current};
    gComparisonMode = 0;
    // The rule changes go to the current copies, leaving the preference copies as the user set
    // them.
    gRuleGameType.current = kFixedGameType;
    gRuleDealsPerGame.current = 1;
    gRuleWinOnPointsTotal.current = 1;
    gRuleContinueIfDispute.current = 0;
    gRuleSacrificeBids.current = 0;
}

void RestoreOptionsAfterTest()
{
    gComparisonMode = gSavedOptions.comparisonMode;
    gRuleGameType.current = gSavedOptions.gameType;
    gRuleDealsPerGame.current = gSavedOptions.dealsPerGame;
    gRuleWinOnPointsTotal.current = gSavedOptions.winOnPointsTotal;
    gRuleContinueIfDispute.current = gSavedOptions.continueIfDispute;
    gRuleSacrificeBids.current = gSavedOptions.sacrificeBids;
}

void StartAdvantageTest()
{
    if (gDealFileMode) CloseDealFile();
    gAdvantageTestRunning = 1;
    gAdvantageTestStarted = 1;
    // The options are overridden before the new game is posted, so its first deal already runs
    // under them, and the cleared sheet makes the wins count from zero.
    OverrideOptionsForTest();
    ClearScoreSheet();
    PostMainCommand(ID_NEW_GAME);
}

void StopAdvantageTest()
{
    // Closing the dialog without a start has saved no options, so a restore would write zeros or
    // values from an earlier test.
    if (!gAdvantageTestStarted) return;
    // Cleared before InterruptGame, so a game-over call during the interruption would return at
    // once and post no further deal.
    gAdvantageTestRunning = 0;
    gAdvantageTestStarted = 0;
    RestoreOptionsAfterTest();
    if (IsGameUnfinished()) InterruptGame();
    ClearScoreSheet();
}

// The options stay overridden and the game in hand is left as it is; a paused test is simply one
// with running 0 and started 1.
void PauseAdvantageTest() { gAdvantageTestRunning = 0; }

void ResumeAdvantageTest()
{
    gAdvantageTestRunning = 1;
    // A deal started during the pause (its command was already posted) may
    // have begun with South's turn as the user's: it is the computer's again.
    if (gCurrentPlayer != kSouth || IsPausedOrStepping()) return;
    // The turn is started by hand only if nothing else will do it: with the delay slot armed, a
    // computer move is already pending and must not be started twice. At play positions 4, 9, 14
    // and so on no card turn is started.
    if (gBiddingPhase && !IsBiddingEndReached() && !IsBidAlreadyRecorded() && !IsDelayArmed(kSlotComputerBid))
        RunBidTurn();
    else if (gCardPlayPhase && gPlayPosition % 5 != 4 && !gMeldDisplayActive && !IsDelayArmed(kSlotComputerCard))
        RunCardTurn();
}

bool IsAdvantageTestActive()
{
    // Running alone is not enough: the dialog must also be the active window, so the result is
    // false while another window has the activation.
    return gAdvantageTestRunning && gAdvantageTestDialog != nullptr && GetActiveWindow() == gAdvantageTestDialog;
}

// The end of every deal. The synthetic key press that kept a screen saver
// away is not sent: input is never injected into the desktop.
void OnAdvantageTestGameOver()
{
    if (!gAdvantageTestRunning) return;
    // A deal that leaves the game open is not recorded, yet the command below is still posted so
    // that play goes on.
    if (gGameOutcome != kGameGoesOn) RecordAdvantageTestGame();
    // Posted rather than called, so deals do not nest inside one another and the dialog can handle
    // its buttons in between.
    PostMainCommand(ID_CONTINUE_GAME);
}

void ResetAllAdvantageTestRecords()
{
    ResetAdvantageTestRecords();
    ResetAdvantageCurve();
}

void RecordAdvantageTestGame()
{
    AdvantageTestRecords& r = gAdvantageRecords;
    // Raised first: RecordAdvantageGameFacts stores this number and divides by it, and the first
    // game must already count as 1.
    ++r.games;
    RecordCurveValues(gGamesWon[0], gGamesWon[1]);
    RecordAdvantageGameFacts(ReadAdvantageGameFacts());
    bool legendChanged = RecordDifferenceRange(gGamesWon[0] - gGamesWon[1], r.games == 1);
    AdvanceCurveRing();
    // The call stands on the left of || so that it runs even when legendChanged is already true.
    legendChanged = UpdateCurveExtremes() || legendChanged;
    if (gAdvantageTestDialog == nullptr) return;
    if (legendChanged) UpdateAdvantageCurveLegend(gAdvantageTestDialog);
    ShowAdvantageTestResults(gAdvantageTestDialog);
}

std::wstring AdvantageTeamPairText(int northSouth, int eastWest)
{
    return Format2(Label(49084), northSouth, eastWest);
}

std::wstring AdvantageShapeCellText(int count, int games, bool inPercent)
{
    if (!inPercent) return std::to_wstring(count);
    std::wstring text;
    AppendThousandths(text, PercentThousandths(count, games));
    return text;
}

std::wstring AdvantageNormText(int shapeClass, int games, bool inPercent)
{
    if (shapeClass < 0 || shapeClass >= kHandShapeClasses) return L"";
    const long long norm = kHandShapeNorms[shapeClass];
    // Adding 50000 rounds to the nearest hand: for 2222 in 10 games, 58440 + 50000 over 100000
    // gives 1. norm is long long because 40071 * games leaves the int range beyond some 53000
    // games.
    if (!inPercent) return std::to_wstring((norm * games + 50000) / 100000);
    std::wstring text;
    AppendThousandths(text, static_cast<int>(norm));
    return text;
}

int GetAdvantageTestPageHelpTopic()
{
    if (!gAdvantageWindowLarge) return kTopicRun;
    return gAdvantageTestPage == 3 ? kTopicShapes : kTopicRecords;
}

// Fills all four pages whichever is visible, so switching tabs needs no refresh. A null dialog is
// ignored.
void ShowAdvantageTestResults(HWND dialog)
{
    if (dialog == nullptr) return;
    const int ns = gGamesWon[0], ew = gGamesWon[1], total = ns + ew;
    Set(dialog, kWinsNorthSouth, std::to_wstring(ns));
    Set(dialog, kWinsEastWest, std::to_wstring(ew));
    const int share = PercentHundredths(ns, total);
    Set(dialog, kShareNorthSouth, total > 0 ? Hundredths(share) + L"%" : L"");
    // The complement keeps the pair at 100 percent: 1 win to 2 gives 33,33 and 66,67.
    Set(dialog, kShareEastWest, total > 0 ? Hundredths(10000 - share) + L"%" : L"");
    wchar_t format[256] = {};
    LoadText(format, 256, CountTakesSingular(total) ? 41514 : 41515);
    Set(dialog, kGamesPlayed, Format1(format, total));
    ShowPageZero(dialog);
    ShowPageOne(dialog);
    ShowPageTwo(dialog);
    ShowPageThree(dialog);
    UpdateAdvantageCurveLegend(dialog);
    PaintAdvantageCurve(GetDlgItem(dialog, kCurveWindow));
}

void ShowAdvantageTestDialog()
{
    ShowDialogDefault(nullptr, L"dlgTesterAvantage", gMainWindow, AdvantageTestDialogProc);
    // Covers a dialog that ended other than through Cancel, so RecordAdvantageTestGame does not
    // write to a closed window.
    gAdvantageTestDialog = nullptr;
}
