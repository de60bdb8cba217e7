// A prepared game offered when its file opens: play all its deals, one deal or
// the deals from a chosen one on, holding one of the file's hands in South and
// optionally with its rules; or open the file as an ordinary deal file.
#include <algorithm>
#include <string>

#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/message_boxes.h"
#include "display/bitmap_helpers.h"
#include "display/table_painters.h"
#include "engine/game_lifecycle.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "engine/deal_model.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/prepared_games.h"
#include "files/program_paths.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "preferences/preference_pages.h"
#include "resources/format_sanitise.h"
#include "resources/help_commands.h"
#include "resources/short_texts.h"
#include "shell/command_line.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

constexpr int kOpenNormally = 670, kUseFileRules = 671, kDealScroll = 672;
constexpr int kAllDeals = 673, kSingleDeal = 674, kFromDeal = 675;
constexpr int kUserHandCombo = 676, kUserHandLabel = 677;
constexpr int kHelpTopic = 319;
constexpr int kTextGameNotOver = 30525, kTextSameWindow = 30411;
constexpr int kWheelNotch = 120;
constexpr wchar_t kSection[] = L"[Prepared game]";

// The choices as they stood when the dialog opened: LoadChoices fills this before changing
// anything and OnCancel writes it back. The rules flag is not part of it, because StoreChoices
// alone changes that flag and cancelling does not call StoreChoices.
struct SavedChoice {
    bool singleMode, fromMode;
    int singleDeal, fromDeal, userHand;
};
SavedChoice gSaved{};

// With neither mode on this still returns the from-deal, so callers make sure first that a mode is
// selected.
int CurrentDeal() { return gPreparedSingleDealMode ? gPreparedSingleDeal : gPreparedFromDeal; }
bool ModeOn() { return gPreparedSingleDealMode || gPreparedFromDealMode; }
// With fewer than two deals there is nothing to choose, and when all deals are played no single
// number is being set.
bool ScrollAllowed() { return gPreparedFileDealCount >= 2 && ModeOn(); }
bool IsOpenFile() { return gDealFileMode && IsSamePath(gDealFilePath, gPendingOpenPath); }

std::wstring FileNameOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void UpdateRadioTexts(HWND dialog)
{
    SetDlgItemTextW(dialog, kSingleDeal,
                    FormatWithIntInt(SectionText(kSection, 41147), gPreparedSingleDeal, gPreparedFileDealCount).c_str());
    SetDlgItemTextW(dialog, kFromDeal,
                    FormatWithIntInt(SectionText(kSection, 41151), gPreparedFromDeal, gPreparedFileDealCount).c_str());
}

// The range runs from 1 to the deal count, so a thumb position is a deal number and needs no
// conversion. The range is set without a redraw because setting the position right after it
// redraws the bar. The radio texts are refreshed even when the bar is disabled, since they show
// the count as well.
void UpdateScrollBar(HWND dialog)
{
    HWND bar = GetDlgItem(dialog, kDealScroll);
    const bool enabled = ScrollAllowed();
    EnableWindow(bar, enabled ? TRUE : FALSE);
    if (enabled) {
        SetScrollRange(bar, SB_CTL, 1, gPreparedFileDealCount, FALSE);
        SetScrollPos(bar, SB_CTL, CurrentDeal(), TRUE);
    }
    UpdateRadioTexts(dialog);
}

// The table shows the deal being chosen when the file is the one open.
void PreviewDeal(int deal)
{
    if (!IsOpenFile()) return;
    gCurrentDealNumber = deal;
    LoadCurrentFileDeal();
}

// Brings any requested number into range, so callers may overshoot. The inner max keeps the upper
// bound at 1 when the count is 0, as std::clamp requires bounds in order. An unchanged deal
// returns early, which spares a reload of the table for each repeated thumb message.
void ChooseDeal(HWND dialog, int deal)
{
    deal = std::clamp(deal, 1, std::max(1, gPreparedFileDealCount));
    if (deal == CurrentDeal()) return;
    (gPreparedSingleDealMode ? gPreparedSingleDeal : gPreparedFromDeal) = deal;
    SetScrollPos(GetDlgItem(dialog, kDealScroll), SB_CTL, deal, TRUE);
    UpdateRadioTexts(dialog);
    PreviewDeal(deal);
}

// Also sets gPreparedFileDealCount, which LoadChoices uses for its limits and for the scroll
// range, so this has to run first.
void SetCaption(HWND dialog)
{
    gPreparedFileDealCount = CountSections(kDealSectionName, FileSource(gPendingOpenPath));
    const int id = gPreparedFileDealCount == 1 ? 41144 : 41145;
    const std::wstring caption = FormatWithInt(SectionText(kSection, id), gPreparedFileDealCount) + gLabelColon +
                                 L" " + FileNameOf(gPendingOpenPath);
    SetWindowTextW(dialog, caption.c_str());
}

// Chooses the starting values by how the pending file relates to what is already loaded, then
// fills the controls from them. The snapshot comes first so that cancelling undoes these
// adjustments too.
void LoadChoices(HWND dialog)
{
    gSaved = {gPreparedSingleDealMode, gPreparedFromDealMode, gPreparedSingleDeal, gPreparedFromDeal, gPreparedUserHand};
    if (IsOpenFile()) {
        // For the file already open, the single deal follows the one on the table: deal 12 of a
        // file that now has 8 becomes 8.
        gPreparedSingleDeal = std::clamp(gCurrentDealNumber, 1, std::max(1, gPreparedFileDealCount));
    } else if (!IsSamePath(gPendingOpenPath, gPreparedGamePath)) {
        // The stored numbers belong to another file, so the choice starts again at all deals, deal
        // 1 and hand 0.
        gPreparedSingleDealMode = gPreparedFromDealMode = false;
        gPreparedSingleDeal = gPreparedFromDeal = 1;
        gPreparedUserHand = 0;
    } else {
        // The same prepared game as before keeps its choices, but its file may have become
        // shorter: a stored 12 with 10 deals left goes back to 1.
        if (gPreparedSingleDeal > gPreparedFileDealCount) gPreparedSingleDeal = 1;
        if (gPreparedFromDeal > gPreparedFileDealCount) gPreparedFromDeal = 1;
    }
    // These checks serve all three branches: deals count from 1, and the hand must be an index
    // into the four seats listed below.
    if (gPreparedSingleDeal < 1) gPreparedSingleDeal = 1;
    if (gPreparedFromDeal < 1) gPreparedFromDeal = 1;
    if (gPreparedUserHand < 0 || gPreparedUserHand > 3) gPreparedUserHand = 0;
    const wchar_t* seats[4] = {gSeatNames[0], gSeatNames[1], gSeatNames[2], gSeatNames[3]};
    FillSettingCombo(dialog, kUserHandCombo, &gPreparedUserHand, seats, 4);
    // Single-deal mode is tested first, as in CurrentDeal, so the radio button and the number in
    // use agree.
    const int checked = gPreparedSingleDealMode ? kSingleDeal : gPreparedFromDealMode ? kFromDeal : kAllDeals;
    CheckRadioButton(dialog, kAllDeals, kFromDeal, checked);
    UpdateScrollBar(dialog);
}

void InitDialog(HWND dialog)
{
    CenterDialogOnOwner(dialog);
    gDialogSkinActive = 1;
    // Kept for StoreChoices, which must know whether the rules and hand controls were on show.
    gPreparedFromCommandLine = gFileFromCommandLine != 0;
    SetStandardButtonTexts(dialog);
    SetItemSectionText(dialog, IDOK, kSection, 41140);
    SetItemSectionText(dialog, kUseFileRules, kSection, 41141);
    SetItemSectionText(dialog, kOpenNormally, kSection, 41142);
    SetItemSectionText(dialog, kAllDeals, kSection, 41146);
    SetDlgItemTextW(dialog, kUserHandLabel, (SectionText(kSection, 41148) + gLabelColon).c_str());
    SetCaption(dialog);
    if (gPreparedFromCommandLine) {
        for (int id : {kUseFileRules, kUserHandCombo, kUserHandLabel}) ShowItem(dialog, id, false);
    } else {
        SetCheck(dialog, kUseFileRules, gUsePreparedGameRules);
    }
    // Some of these buttons may be absent from the template in use, hence the test before each one
    // is changed.
    if (IsTabletMode())
        for (int id : {int{IDOK}, int{IDCANCEL}, 9, kOpenNormally})
            if (GetDlgItem(dialog, id) != nullptr) MakeItemOwnerDrawn(dialog, id);
    LoadChoices(dialog);
    // A prepared game is on the table behind the dialog. The flag and the repaint are undone by
    // CloseOverTable.
    if (gPreparedGame) {
        gPreparedGameDialogOpen = true;
        if (gStatusMessageId == 20002) SetStatusMessage(20000, -1, true);
        InvalidateRect(gMainWindow, nullptr, FALSE);
    }
}

// The two flags are set from one radio id, so at most one is on. They must be set before
// UpdateScrollBar, which reads them to enable the bar and pick its position.
void SelectMode(HWND dialog, int radio)
{
    gPreparedSingleDealMode = radio == kSingleDeal;
    gPreparedFromDealMode = radio == kFromDeal;
    CheckRadioButton(dialog, kAllDeals, kFromDeal, radio);
    UpdateScrollBar(dialog);
    if (radio != kAllDeals) {
        PreviewDeal(CurrentDeal());
        SetFocus(GetDlgItem(dialog, kDealScroll));
    }
}

// Works out the requested deal and leaves the limits to ChooseDeal: a page left from deal 4 asks
// for -6 and gets 1. Other codes, such as the end of a scroll, change nothing.
void OnScroll(HWND dialog, WORD code, int thumb)
{
    if (!ScrollAllowed()) return;
    int deal = CurrentDeal();
    switch (code) {
    case SB_LINELEFT: deal -= 1; break;
    case SB_LINERIGHT: deal += 1; break;
    case SB_PAGELEFT: deal -= 10; break;
    case SB_PAGERIGHT: deal += 10; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: deal = thumb; break;
    case SB_LEFT: deal = 1; break;
    case SB_RIGHT: deal = gPreparedFileDealCount; break;
    default: return;
    }
    ChooseDeal(dialog, deal);
}

void OnWheel(HWND dialog, short delta)
{
    if (!ScrollAllowed()) return;
    // The division drops part notches: a delta of 60 gives 0 and is ignored, while -240 gives -2
    // and moves two deals on.
    const int notches = delta / kWheelNotch;  // away from the user: positive
    if (notches == 0) return;
    const int before = CurrentDeal();
    ChooseDeal(dialog, before - notches);
    if (CurrentDeal() != before) SetFocus(GetDlgItem(dialog, kDealScroll));
}

// From the command line the rules and hand controls are hidden, so their values are fixed here
// rather than read: the file's rules apply and the hand is 0.
void StoreChoices(HWND dialog)
{
    if (gPreparedFromCommandLine) {
        gUsePreparedGameRules = true;
        gPreparedUserHand = 0;
        return;
    }
    CopyComboSetting(dialog, kUserHandCombo, &gPreparedUserHand);
    gUsePreparedGameRules = IsChecked(dialog, kUseFileRules) != 0;
}

// Does nothing unless InitDialog found a prepared game on the table and set the flag.
void CloseOverTable()
{
    if (!gPreparedGameDialogOpen) return;
    gPreparedGameDialogOpen = false;
    InvalidateRect(gMainWindow, nullptr, FALSE);
}

// Both refusals come before anything is stored, and they leave the dialog open with its choices
// intact. Kind 1 tells the caller to play the prepared game.
void OnPlay(HWND dialog)
{
    if (gGameInProgress && !gPreparedGame && (gGameOutcome == kGameGoesOn || IsComparisonOffered())) {
        ShowMessageBoxId(dialog, kTextGameNotOver, nullptr, kBoxStyleInformation, true);
        return;
    }
    if (RefuseIfOtherInstancePlays(dialog)) return;
    StoreChoices(dialog);
    gDealFileKind = 1;
    gPreparedGameDialogOpen = false;
    EndDialog(dialog, 1);
}

// Kind 2 tells the caller to open the file as ordinary deals.
void OnOpenNormally(HWND dialog)
{
    StoreChoices(dialog);
    gDealFileKind = 2;
    // The question comes last in the condition, so it is asked only when this same file's prepared
    // game is over and no comparison is offered. Any answer but yes, including a box that could
    // not open, keeps the score sheet, and the file is opened all the same.
    if (gPreparedGame && IsSamePath(gPreparedGamePath, gPendingOpenPath) && gGameOutcome != kGameGoesOn &&
        !IsComparisonOffered() &&
        ShowMessageBoxId(dialog, kTextSameWindow, nullptr, kBoxStyleYesNo, true) == IDYES) {
        InterruptGame();
        ClearScoreSheet();
    }
    CloseOverTable();
    EndDialog(dialog, 1);
}

// Kind 0 and answer 0 both report that nothing was chosen.
void OnCancel(HWND dialog)
{
    gPreparedSingleDealMode = gSaved.singleMode;
    gPreparedFromDealMode = gSaved.fromMode;
    gPreparedSingleDeal = gSaved.singleDeal;
    gPreparedFromDeal = gSaved.fromDeal;
    gPreparedUserHand = gSaved.userHand;
    gDealFileKind = 0;
    CloseOverTable();
    EndDialog(dialog, 0);
}

INT_PTR PreparedGameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = 0;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_HSCROLL: OnScroll(dialog, LOWORD(wParam), static_cast<short>(HIWORD(wParam))); return TRUE;
    // The cast keeps the sign of the wheel movement: without it a delta of -120 would arrive as
    // 65416.
    case WM_MOUSEWHEEL: OnWheel(dialog, static_cast<short>(HIWORD(wParam))); return TRUE;
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), kHelpCommandTopic, kHelpTopic); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: OnPlay(dialog); return TRUE;
        case kOpenNormally: OnOpenNormally(dialog); return TRUE;
        case IDCANCEL: OnCancel(dialog); return TRUE;
        case 9: ShowHelp(dialog, gHelpFilePath.c_str(), kHelpCommandTopic, kHelpTopic); return TRUE;
        case kAllDeals:
        case kSingleDeal:
        case kFromDeal: SelectMode(dialog, LOWORD(wParam)); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

// Both accepting buttons answer 1, so the caller tells them apart by gDealFileKind. That is reset
// to 0 first, so a dialog that fails to open leaves no earlier choice behind, and a failure code
// is returned as 0 like a cancel.
int ShowPreparedGameDialog()
{
    const wchar_t* name = gFileFromCommandLine ? L"dlgPartiePrepLigCom" : L"dlgPartiePreparee";
    gDealFileKind = 0;
    const INT_PTR answer = ShowDialog(nullptr, name, gMainWindow, PreparedGameDialogProc, IsTabletMode() != 0);
    return answer == 1 ? 1 : 0;
}
