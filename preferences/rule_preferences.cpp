/*
 * Runs the rule dialog from the tree selection to the saved deal. A page's controls are loaded
 * when it is first entered, and from then on gRulePrefsVisited makes every reload and every save
 * include it. A control's base id is its preference column and base id + 1 its deal column, so
 * most helpers take a column c of 0 or 1. A change refreshes the columns first and the
 * dependencies after them, because the dependencies start from the enabling the refresh leaves.
 * SaveRulePreferences saves column 0, then column 1 if the deal file can be written, and the
 * change flags decide how the deal is written.
 */
#include "preferences/rule_preferences.h"

#include "dialogs/message_boxes.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/scoring.h"
#include "files/auto_saves.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_rules.h"
#include "files/deal_writer.h"
#include "files/settings_storage.h"
#include "files/special_deal_files.h"
#include "preferences/preference_dialogs.h"
#include "preferences/preference_pages.h"
#include "preferences/rule_columns.h"
#include "preferences/rule_page_controls.h"
#include "resources/format_sanitise.h"
#include "resources/host_kind.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/delay_slots.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cwchar>
#include <string>

// Set by SavePage when a replay rule of the deal column changed. SaveRulePreferences then writes
// the deal as unplayed instead of writing its rules alone.
std::uint8_t gRuleDealReplayNeeded = 0;
// Indexed by page number, which starts at 1, hence the extra slot. A zero means the page's
// controls hold no values yet, so they must be neither read nor saved.
std::uint8_t gRulePrefsVisited[kRulePageCount + 1] = {};
HWND gRulePrefsDialog = nullptr;

namespace {

constexpr const wchar_t* kScoringSection = L"[Scoring rules]";

// One line of the tree. The section is where the texts of the page's controls are looked up; level
// 1 entries are the ones expanded once the tree is built.
struct RuleTreeEntry {
    int page;
    int level;
    int textId;
    int helpTopic;
    const wchar_t* section;
};

// The pages in tree order.
constexpr RuleTreeEntry kRuleTree[] = {
    {1, 1, 45100, 210, kScoringSection},
    {2, 2, 45101, 210, kScoringSection},
    {3, 2, 45102, 210, kScoringSection},
    {4, 1, 45105, 221, L"[Belote bidding rules]"},
    {5, 2, 45106, 221, L"[Belote bidding rules]"},
    {6, 2, 45107, 223, L"[Belote bidding rules]"},
    {7, 2, 45108, 222, L"[Belote bidding rules]"},
    {8, 1, 45115, 250, L"[Belote melding rules]"},
    {9, 1, 45120, 235, L"[Belote playing rules]"},
    {10, 1, 45130, 220, L"[Belote bidding rules]"},
    {11, 2, 45132, 231, L"[Belote bidding rules]"},
    {12, 2, 45131, 220, L"[Belote bidding rules]"},
    {13, 1, 45140, 245, L"[Belote playing rules]"},
    {14, 2, 45141, 240, L"[Belote playing rules]"},
    {15, 2, 45142, 241, L"[Belote playing rules]"},
};

// Null means the page is not in the tree. LoadPage uses the result unchecked, so its callers must
// pass a page that has an entry.
const RuleTreeEntry* EntryOf(int page) {
    for (const RuleTreeEntry& e : kRuleTree)
        if (e.page == page) return &e;
    return nullptr;
}

// The check of the Belote signal put aside while the Belote is announced
// with the King, by column (-1: none).
std::int8_t gSignalByBeloteMemory[2] = {-1, -1};

// The result is added to a base id: with the deal column shown, 7900 becomes 7901.
int ShownColumn() { return gRulePrefColumnShown ? 0 : 1; }

// The Belote announced with the King cannot also be a signal.
void ApplyBeloteSignalDependency(HWND dialog) {
    int c = ShownColumn();
    // Until page 9 is visited its boxes are not loaded, so the answer comes from the stored rule.
    // Afterwards the box counts, since it may hold a change not yet saved.
    bool byKing = gRulePrefsVisited[9] ? IsChecked(dialog, 7900 + c) != 0
                                       : (c == 0 ? gRuleBeloteByKing.preference : gRuleBeloteByKing.current) != 0;
    if (byKing) {
        // Put aside once: a second refresh must not forget the earlier check.
        if (gSignalByBeloteMemory[c] < 0) gSignalByBeloteMemory[c] = IsChecked(dialog, 8300 + c) ? 1 : 0;
        SetCheck(dialog, 8300 + c, false);
    } else if (gSignalByBeloteMemory[c] >= 0) {
        // The earlier check comes back once, then the memory is emptied so that later refreshes
        // leave the user's own clicks alone.
        SetCheck(dialog, 8300 + c, gSignalByBeloteMemory[c] != 0);
        gSignalByBeloteMemory[c] = -1;
    }
    EnableItem(dialog, 8300 + c, !byKing && IsWindowEnabled(GetDlgItem(dialog, 8309 + c)));
}

// A box usable only while another is checked (or, inverse, unchecked), in
// the shown column or in both.
struct CheckDependency {
    int page, parent, child;
    bool inverse;
    bool bothColumns;
};
// For example, 7603 is usable only while 7600 is unchecked, and 7506 only while 7503 is checked. A
// row's position is also its index in gDependentMemory.
constexpr CheckDependency kCheckDependencies[] = {
    {3, 7312, 7315, false, true},
    {5, 7503, 7506, false, false},
    {6, 7600, 7603, true, false},
    {6, 7609, 7612, false, false},
};
constexpr int kCheckDependencyCount = static_cast<int>(sizeof kCheckDependencies / sizeof kCheckDependencies[0]);
// The dependent box's check put aside while its parent forbids it, by column (-1: none).
std::int8_t gDependentMemory[kCheckDependencyCount][2] = {};

// Checked with inverse false gives true, and so does unchecked with inverse true; the other two
// cases forbid the child.
bool ParentAllows(HWND dialog, const CheckDependency& d, int c) {
    return (IsChecked(dialog, d.parent + c) != 0) != d.inverse;
}

// The parent was clicked: put the dependent check aside, or give it back.
void OnParentClicked(HWND dialog, int page, int id) {
    int c = ShownColumn();
    for (int i = 0; i < kCheckDependencyCount; ++i) {
        const CheckDependency& d = kCheckDependencies[i];
        // The columns' boxes are at parent + 0 and parent + 1, so the id at parent + 2 is not a
        // click on the parent.
        if (d.page != page || !IsRuleControlOf(id, d.parent) || id == d.parent + 2) continue;
        std::int8_t& memory = gDependentMemory[i][c];
        if (ParentAllows(dialog, d, c)) {
            if (memory >= 0) SetCheck(dialog, d.child + c, memory != 0);
            memory = -1;
        } else {
            // The check is stored only if none is put aside already. A checked child gives memory
            // 1 and is cleared; when the parent allows it again it is checked and the memory
            // returns to -1.
            if (memory < 0) memory = IsChecked(dialog, d.child + c) ? 1 : 0;
            SetCheck(dialog, d.child + c, false);
        }
    }
}

// Keeps a usable control enabled only while the condition holds.
void EnableWhile(HWND dialog, int id, bool condition) {
    // This can only take enabling away. RefreshRulePageColumns must have run before it, or a
    // control once disabled would stay so after its parent allows it again. A deal twin that was
    // not created is skipped.
    if (GetDlgItem(dialog, id) != nullptr) EnableItem(dialog, id, IsItemEnabled(dialog, id) && condition);
}

// Enables a control of either column from its parent's state alone.
void EnableFrom(HWND dialog, int id, bool condition) {
    // The previous state is overwritten, so the condition passed in must already include whether
    // the parent itself is enabled.
    if (GetDlgItem(dialog, id) != nullptr) EnableItem(dialog, id, condition);
}

// The columns a page's dependencies look at: the shown one, or both when
// the deal column exists.
int LastColumn(bool bothColumns) { return bothColumns && HasRuleDealColumn() ? 1 : ShownColumn(); }
int FirstColumn(bool bothColumns) { return bothColumns ? 0 : ShownColumn(); }

// A game won on points has its targets; one won in a number of deals has
// that number and the choice of winning on the total of points.
void ApplyGameTypeDependency(HWND dialog) {
    for (int c = FirstColumn(true); c <= LastColumn(true); ++c) {
        // A disabled button counts as unchecked, so a locked game type locks its dependent fields
        // too.
        bool onPoints = IsItemEnabled(dialog, 7115 + c) && IsChecked(dialog, 7115 + c);
        bool inDeals = IsItemEnabled(dialog, 7118 + c) && IsChecked(dialog, 7118 + c);
        // Base ids are three apart: this reaches 7100, 7103, 7106 and 7109, each shifted by the
        // column.
        for (int target = 7100; target <= 7109; target += 3) EnableFrom(dialog, target + c, onPoints);
        EnableFrom(dialog, 7112 + c, inDeals);
        EnableFrom(dialog, 7121 + c, inDeals);
    }
}

// Runs after the columns are refreshed. Rows for both columns set the child's state outright; the
// others only restrict what the refresh enabled, in the shown column.
void ApplyPageDependencies(HWND dialog, int page) {
    if (page == 1) ApplyGameTypeDependency(dialog);
    if (page == 14) ApplyBeloteSignalDependency(dialog);
    for (const CheckDependency& d : kCheckDependencies) {
        if (d.page != page) continue;
        for (int c = FirstColumn(d.bothColumns); c <= LastColumn(d.bothColumns); ++c) {
            if (d.bothColumns) EnableFrom(dialog, d.child + c, IsItemEnabled(dialog, d.parent + c) && ParentAllows(dialog, d, c));
            else EnableWhile(dialog, d.child + c, ParentAllows(dialog, d, c));
        }
    }
}

// A game of a number of deals has 1 to 100 of them; a deal of the game past
// the new number is brought back to it.
void SaveDealsPerGame(HWND dialog, int c) {
    // Works on the option just saved, so it must follow the plain save. An entry of 0 becomes 1
    // and 250 becomes 100, and the field is rewritten to show the number kept.
    int& deals = c == 0 ? gRuleDealsPerGame.preference : gRuleDealsPerGame.current;
    if (deals < 1 || deals > 100) {
        deals = std::clamp(deals, 1, 100);
        SetDlgItemInt(dialog, 7112 + c, static_cast<UINT>(deals), FALSE);
    }
    // Only the deal column of an open file can move the deal's number: deal 12 of a game cut to 8
    // deals becomes deal 8.
    if (c == 1 && gDealFileMode && gDealNumber > deals) gDealNumber = deals;
}

// The steps a page takes after the plain save of its column c.
void SavePageExtra(HWND dialog, int page, int c) {
    if (page == 1) SaveDealsPerGame(dialog, c);
    if (page != 9) return;
    bool byKing = c == 0 ? gRuleBeloteByKing.preference : gRuleBeloteByKing.current;
    if (!byKing) return;
    (c == 0 ? gRuleSignalByBelote.preference : gRuleSignalByBelote.current) = 0;
    // Forgetting the check put aside keeps a later refresh from bringing back a signal the saved
    // rules exclude.
    gSignalByBeloteMemory[c] = -1;
    // Page 9 is saved before page 14, so the box cleared here is already unchecked when page 14 is
    // saved.
    if (gRulePrefsVisited[14]) SetCheck(dialog, 8300 + c, false);
}

// Saves one column in two passes, to tell a change that voids the auction from one that does not.
void SavePage(HWND dialog, int page, int c) {
    SaveRulePageControls(dialog, page, c, false);
    // The rules of the auction: a change of the deal's calls for its replay.
    std::uint8_t before = gRuleDealChanged;
    // Cleared so that a value found after the second pass comes from the replay rules alone. If
    // that pass changed nothing, the earlier value is put back; otherwise changes of the first
    // pass or of previous pages would be lost.
    gRuleDealChanged = 0;
    SaveRulePageControls(dialog, page, c, true);
    if (c == 1 && gRuleDealChanged) gRuleDealReplayNeeded = 1;
    else gRuleDealChanged = before;
    SavePageExtra(dialog, page, c);
}

// The deal's rules of bidding changed: it becomes unplayed, is written whole
// and read again.
void WriteDealAsUnplayed() {
    // The play and bidding positions must be zero before WriteDeal, which writes the deal from
    // this state.
    gPlayPosition = gPlayStepsRecorded = 0;
    gBidPosition = gBidsRecorded = 0;
    gBiddingOver = 0;
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    WriteDeal(gCurrentDealNumber, true, false);
    CountFirstDealOfEmptyFile();
    // Posted, not sent: the call returns at once and the main window gets the command when its
    // messages are next taken from the queue.
    if (gMainWindow != nullptr) PostMessageW(gMainWindow, WM_COMMAND, 3007, 0);
}

void SetFrameTexts(HWND dialog) {
    wchar_t text[32] = {};
    // LoadSectionText reads from the section selected last, so each group of texts needs its own
    // selection first.
    SelectTextSection(L"[Dialog]");
    LoadSectionText(text, 10, 41000);
    SetDlgItemTextW(dialog, IDOK, text);
    LoadSectionText(text, 15, 41001);
    SetDlgItemTextW(dialog, IDCANCEL, text);
    LoadSectionText(text, 15, 41019);
    SetDlgItemTextW(dialog, kRuleApplyId, text);
    LoadSectionText(text, 30, 41020);
    SetDlgItemTextW(dialog, kRuleApplyToAllId, text);
    LoadSectionText(text, 15, 41002);
    RemoveChar(text, L'&');
    SetDlgItemTextW(dialog, IDHELP, text);
    SelectTextSection(L"[Rule preferences]");
    LoadSectionText(text, 15, 45005);
    SetDlgItemTextW(dialog, kRulePrefColumnButton, text);
}

void SetDealLabelAndScrollBar(HWND dialog) {
    if (!HasRuleDealColumn()) return;
    wchar_t text[64] = {};
    if (gPreparedGame) {
        LoadText(text, 30, 41143);
    } else {
        wchar_t format[30] = {};
        LoadText(format, 30, 45004);
        // The format comes from the text resources. Reducing it to two integer conversions keeps
        // it in step with the two numbers given to swprintf.
        SanitiseFormatFor2Args(format, L'd', L'd');
        std::swprintf(text, 64, format, gCurrentDealNumber, gDealCount);
    }
    SetDlgItemTextW(dialog, kRuleDealColumnButton, text);
    // The bar's positions are the deal numbers themselves, from 1 to gDealCount. It is enabled
    // only where there is another deal to go to.
    if (!gPreparedGame && gDealCount > 1) {
        HWND bar = GetDlgItem(dialog, kRuleDealScrollBar);
        EnableWindow(bar, TRUE);
        SetScrollRange(bar, SB_CTL, 1, gDealCount, FALSE);
        SetScrollPos(bar, SB_CTL, gCurrentDealNumber, TRUE);
    }
}

void RefreshPage(HWND dialog, int page) {
    // The order matters: the dependencies read the enabled states set here and may only narrow
    // them.
    RefreshRulePageColumns(dialog, page);
    ApplyPageDependencies(dialog, page);
}

void ShowPage(HWND dialog, int page, bool visible) {
    ShowRulePage(dialog, page, visible);
    if (visible) RefreshPage(dialog, page);
}

// Callers set gPrefsPageLoading around this, because filling an edit sends EN_CHANGE and would
// otherwise enable Apply with nothing changed by the user.
void LoadPage(HWND dialog, int page) {
    LoadRulePageControls(dialog, page, EntryOf(page)->section);
    SetDealLabelAndScrollBar(dialog);
}

void EnterPage(HWND dialog, int page) {
    if (EntryOf(page) == nullptr) return;
    // The first visit sets the texts, creates the deal twins and only then loads, so that both
    // columns exist when the values arrive. Later visits just show the page, with its unsaved
    // edits intact.
    if (!gRulePrefsVisited[page]) {
        gPrefsPageLoading = 1;
        SetFrameTexts(dialog);
        SetRulePageTexts(dialog, page, EntryOf(page)->section);
        CreateRulePageDealControls(dialog, page);
        LoadPage(dialog, page);
        // Marked only after the load: saving a page whose controls are still blank would write
        // those blanks into the rules.
        gRulePrefsVisited[page] = 1;
        gPrefsPageLoading = 0;
    }
    ShowPage(dialog, page, true);
}

void ChangePage(HWND dialog, int newPage) {
    int oldPage = gRulePreferencesPage;
    // Set before the page is entered, since OnCommand looks up controls by the current page.
    gRulePreferencesPage = newPage;
    if (oldPage != newPage && EntryOf(oldPage) != nullptr) ShowPage(dialog, oldPage, false);
    EnterPage(dialog, newPage);
}

void BuildTree(HWND dialog) {
    for (auto& v : gRulePrefsVisited) v = 0;
    gSignalByBeloteMemory[0] = gSignalByBeloteMemory[1] = -1;
    // Zero would mean an unchecked box put aside, so the memories need -1 before the first click.
    for (auto& m : gDependentMemory) m[0] = m[1] = -1;
    HWND tree = GetDlgItem(dialog, kRuleTreeId);
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    SelectTextSection(kScoringSection);
    for (const RuleTreeEntry& e : kRuleTree) {
        wchar_t text[50] = {};
        LoadSectionText(text, 50, e.textId);
        TreeInsertItem(tree, text, e.level, e.page);
    }
    // Expanded in a second pass, because an item can only be expanded once its children have been
    // inserted.
    for (const RuleTreeEntry& e : kRuleTree)
        if (e.level == 1) TreeExpandByParam(tree, e.page);
    // A remembered page that is not in the tree falls back to the first entry.
    if (EntryOf(gRulePreferencesPage) == nullptr) gRulePreferencesPage = kRuleTree[0].page;
    int page = gRulePreferencesPage;
    TreeSelectByParam(tree, page);
    // Selecting an item normally sends TVN_SELCHANGEDW, which leads to ChangePage. The direct call
    // covers a selection that brought no such notification.
    if (!gRulePrefsVisited[page]) ChangePage(dialog, page);
}

void SetTitle(HWND dialog) {
    wchar_t title[200] = {};
    LoadText(title, 200, 40173);
    RemoveChar(title, L'&');
    std::wstring text = title;
    text += L' ';
    // The preference column is read-only during a prepared game. The deal column names its deal
    // when a file is open, and otherwise always gets the read-only suffix.
    if (gRulePrefColumnShown) {
        std::wstring user;
        FormatUserTitlePart(user);
        text += user;
        if (gPreparedGame) text += gTextReadOnlySuffix;
        else if (IsGameUnfinished()) text += gTextGameInProgressSuffix;
    } else if (gDealFileMode) {
        wchar_t format[100] = {};
        wchar_t part[120] = {};
        LoadText(format, 100, 45002);
        SanitiseFormatFor1Arg(format, L'd');
        std::swprintf(part, 120, format, gCurrentDealNumber);
        text += part;
        if (IsDealFileReadOnly()) text += gTextReadOnlySuffix;
    } else {
        wchar_t part[100] = {};
        LoadText(part, 100, 45003);
        text += part;
        text += gTextReadOnlySuffix;
    }
    SetWindowTextW(dialog, text.c_str());
}

void RefreshColumnChoice(HWND dialog) {
    bool deal = HasRuleDealColumn();
    ShowItem(dialog, kRulePrefColumnButton, deal);
    ShowItem(dialog, kRuleDealColumnButton, deal);
    // Walking the file and applying to all concern deals only, so both controls disappear while
    // the preferences are shown.
    bool walk = gDealFileMode && !gRulePrefColumnShown;
    ShowItem(dialog, kRuleDealScrollBar, walk);
    ShowItem(dialog, kRuleApplyToAllId, walk);
    SetCheck(dialog, kRulePrefColumnButton, gRulePrefColumnShown != 0);
    SetCheck(dialog, kRuleDealColumnButton, gRulePrefColumnShown == 0);
}

void EnableRuleApply(HWND dialog, bool enable) {
    // Only enabling is refused during a load; a request to disable always goes through.
    if (enable && gPrefsPageLoading) return;
    EnableItem(dialog, kRuleApplyId, enable);
    // A file of one deal enables Apply alone, as there is no other deal to carry the change to.
    bool toAll = enable && gDealFileMode && !gRulePrefColumnShown && gDealCount > 1;
    EnableItem(dialog, kRuleApplyToAllId, toAll);
}

// Moves the deal column to another deal of the file; changes not applied are dropped.
bool MoveToDeal(HWND dialog, int number) {
    // A refused number returns false before anything has changed, so callers can pass the current
    // deal or a number outside the file.
    if (number < 1 || number > gDealCount || number == gCurrentDealNumber) return false;
    if (!CheckCurrentFileValid(true)) return false;
    DisarmAllDelays();
    gCurrentDealNumber = number;
    LoadCurrentFileDeal();
    gPrefsPageLoading = 1;
    // Every visited page is reloaded, not just the shown one. The save goes through all of them
    // and would otherwise write the previous deal's values into this one.
    for (int page = 1; page <= kRulePageCount; ++page)
        if (gRulePrefsVisited[page]) LoadPage(dialog, page);
    gPrefsPageLoading = 0;
    RefreshPage(dialog, gRulePreferencesPage);
    SetScrollPos(GetDlgItem(dialog, kRuleDealScrollBar), SB_CTL, gCurrentDealNumber, TRUE);
    EnableItem(dialog, kRuleApplyId, false);
    EnableItem(dialog, kRuleApplyToAllId, false);
    return true;
}

// Steps stop at the ends of the file: a page left from deal 5 gives 1. Codes that move nothing
// return the current deal, which MoveToDeal refuses.
int ScrollTarget(HWND dialog, WPARAM wParam) {
    int n = gCurrentDealNumber;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: return std::max(1, n - 1);
    case SB_LINERIGHT: return std::min(gDealCount, n + 1);
    case SB_PAGELEFT: return std::max(1, n - 10);
    case SB_PAGERIGHT: return std::min(gDealCount, n + 10);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(static_cast<short>(HIWORD(wParam)));
    case SB_LEFT: return 1;
    case SB_RIGHT: return gDealCount;
    default: (void)dialog; return n;
    }
}

void ApplyToAll(HWND dialog) {
    gRulePendingRecord = gRulePendingApply = gRulePendingClear = 0;
    int start = gCurrentDealNumber;
    // The deal visited last, since the walk goes round the file: starting at 4 of 8 it visits 5 to
    // 8, then 1 to 3. Starting at 1 it ends at 8.
    int last = start == 1 ? gDealCount : start - 1;
    gRulePendingRecord = 1;
    EnableItem(dialog, kRuleApplyId, false);
    // The starting deal is saved with the record flag set, the others with the apply flag, so this
    // save must come before the walk.
    SaveRulePreferences(dialog);
    gRulePendingRecord = 0;
    gRulePendingApply = 1;
    if (gRuleDealChanged || gRuleDealReplayNeeded) {
        HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        // Each deal of the walk is visited once; a refused move ends the walk.
        for (int steps = 1; steps < gDealCount; ++steps) {
            int next = gCurrentDealNumber == gDealCount ? 1 : gCurrentDealNumber + 1;
            if (!MoveToDeal(dialog, next)) break;
            if (gCurrentDealNumber == last) gRulePendingClear = 1;
            // Cleared for each deal, so that it is written, or made unplayed, only for its own
            // changes and not for those of the deal before.
            gRuleDealChanged = 0;
            gRuleDealReplayNeeded = 0;
            SaveRulePreferences(dialog);
            if (gCurrentDealNumber == start) break;
        }
        // Back on the deal the walk started from.
        if (gCurrentDealNumber != start && CheckCurrentFileValid(false)) MoveToDeal(dialog, start);
        SetCursor(old);
    }
    // Whatever stopped the walk, no pending value outlives it.
    for (int i = 0; i < kRuleOptionCount; ++i) SetRuleOptionValue(i, kRuleCopyPendingFlag, 0);
    EnableItem(dialog, kRuleApplyToAllId, false);
    gRulePendingRecord = gRulePendingApply = gRulePendingClear = 0;
}

// Nothing is loaded or saved here, and each column has its own controls, so unsaved edits survive
// the switch.
void SwitchColumn(HWND dialog, bool preference) {
    gRulePrefColumnShown = preference ? 1 : 0;
    SetTitle(dialog);
    RefreshColumnChoice(dialog);
    RefreshPage(dialog, gRulePreferencesPage);
}

void OnCommand(HWND dialog, WPARAM wParam) {
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    int page = gRulePreferencesPage;
    if (const RulePageControl* control = FindRuleControlOf(page, id)) {
        // Edits and lists also send notifications for focus or opening; only the codes for a new
        // value count as a change.
        bool change = control->kind == RuleControlKind::Check || control->kind == RuleControlKind::Radio ||
                      (control->kind == RuleControlKind::Edit && code == EN_CHANGE) ||
                      (control->kind == RuleControlKind::Combo && code == CBN_SELCHANGE);
        if (change) {
            EnableRuleApply(dialog, true);
            OnParentClicked(dialog, page, id);
            // The column's enabling first, so that a box can become usable again.
            RefreshPage(dialog, page);
        }
    }
    switch (id) {
    case IDOK:
        SaveRulePreferences(dialog);
        gOpenDialogOk = nullptr;
        gRulePrefsDialog = nullptr;
        EndDialog(dialog, IDOK);
        break;
    // Cancel skips the save but does not undo what Apply has already saved.
    case IDCANCEL:
        gOpenDialogOk = nullptr;
        gRulePrefsDialog = nullptr;
        EndDialog(dialog, IDCANCEL);
        break;
    case IDHELP: ShowPreferencesHelp(dialog, EntryOf(page) != nullptr ? EntryOf(page)->helpTopic : 0); break;
    case kRuleApplyId:
        SaveRulePreferences(dialog);
        // Disabled after the save, so that a notification from a field rewritten while saving
        // cannot leave the button enabled.
        EnableItem(dialog, kRuleApplyId, false);
        EnableItem(dialog, kRuleApplyToAllId, false);
        break;
    case kRulePrefColumnButton: SwitchColumn(dialog, true); break;
    case kRuleDealColumnButton: SwitchColumn(dialog, false); break;
    case kRuleApplyToAllId: ApplyToAll(dialog); break;
    default: break;
    }
}

}  // namespace

bool IsRulePageShown(int page) { return EntryOf(page) != nullptr; }

// Looks for the column and file controls first, then for a control with its own topic, then takes
// the page's topic. A rule control matches through any id of its group; a page outside the tree
// gives 0.
int RulePageHelpTopic(int page, int controlId) {
    if (controlId == kRulePrefColumnButton || controlId == kRuleDealColumnButton) return 201;
    if (controlId == kRuleDealScrollBar || controlId == kRuleApplyToAllId) return 202;
    for (int i = 0; i < kRulePageControlCount; ++i) {
        const RulePageControl& c = kRulePageControls[i];
        if (c.page != page || c.helpTopic == 0) continue;
        if (c.id == controlId || (IsRuleOptionControl(c) && IsRuleControlOf(controlId, c.id))) return c.helpTopic;
    }
    const RuleTreeEntry* e = EntryOf(page);
    return e != nullptr ? e->helpTopic : 0;
}

void WarnRulesLockedDuringGame(HWND dialog) {
    if (!IsGameUnfinished()) return;
    wchar_t text[300] = {};
    LoadText(text, 300, 30522);
    ShowMessageBox(dialog, text, gProductName.c_str(), 0x30, true);
}

// Unvisited pages are skipped because their controls hold no values. The preferences are saved
// first, whatever the state of the deal file.
void SaveRulePreferences(HWND dialog) {
    for (int page = 1; page <= kRulePageCount; ++page)
        if (gRulePrefsVisited[page]) SavePage(dialog, page, 0);
    if (!gDealFileMode && gRulePrefChanged) {
        RestoreRuleOptionsFromBackup();
        // The interrupted game's file is deleted only if the first condition fails, and the game
        // is then interrupted only if that deletion reports success.
        if (gGameInProgress && gGameOutcome != kGameGoesOn) InterruptGame();
        else if (DeleteInterruptedGameFile()) InterruptGame();
    }
    // A file that is not valid or is read-only keeps its rules: column 1 is not even read from the
    // controls.
    if (gDealFileMode && CheckCurrentFileValid(true) && !IsDealFileReadOnly()) {
        for (int page = 1; page <= kRulePageCount; ++page)
            if (gRulePrefsVisited[page]) SavePage(dialog, page, 1);
        // A changed auction rule rewrites the whole deal as unplayed. Any other change writes the
        // rules alone and lets the game resume.
        if (gRuleDealChanged && gRuleDealReplayNeeded) {
            WriteDealAsUnplayed();
        } else if (gRuleDealChanged) {
            WriteDealRules(gCurrentDealNumber, true);
            CountFirstDealOfEmptyFile();
            ResumeGameAfterSettingChange();
        }
    }
    if ((gRulePrefChanged || gRuleDealChanged) && gMainWindow != nullptr) {
        SetGameLengthMenuTexts();
        InvalidateRect(gMainWindow, nullptr, TRUE);
        UpdateWindow(gMainWindow);
    }
}

INT_PTR RulePreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    int page = gRulePreferencesPage;
    switch (message) {
    case WM_INITDIALOG: {
        gRulePrefsDialog = dialog;
        gOpenDialogOk = dialog;
        // All pages start hidden, so that BuildTree can then show just the remembered one.
        for (const RuleTreeEntry& e : kRuleTree) ShowPage(dialog, e.page, false);
        RECT measure{};
        GetClientRect(GetDlgItem(dialog, kRuleMarkerMeasure), &measure);
        // The width of a template control gives the marker size in the dialog's real pixels, with
        // 1 as the least.
        gRuleMarkerSize = std::max<LONG>(1, measure.right);
        ShowItem(dialog, kRuleMarkerMeasure, false);
        BuildTree(dialog);
        CenterDialogOnOwner(dialog);
        SetFocus(GetDlgItem(dialog, kRuleTreeId));
        // FALSE tells Windows that the focus has already been set.
        return FALSE;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(kRuleTreeId)) return FALSE;
        const auto* info = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        // The item's lParam is the page number given to it by BuildTree.
        if (header->code == TVN_SELCHANGEDW) ChangePage(dialog, static_cast<int>(info->itemNew.lParam));
        return TRUE;
    }
    case WM_COMMAND: OnCommand(dialog, wParam); return TRUE;
    case WM_ACTIVATE:
        // The game may have moved on while another window was active, so the enabling and the
        // title are worked out again.
        if (LOWORD(wParam) != WA_INACTIVE) {
            RefreshColumnChoice(dialog);
            RefreshPage(dialog, page);
            SetTitle(dialog);
        }
        return FALSE;
    case WM_HSCROLL:
        if (gDealFileMode && MoveToDeal(dialog, ScrollTarget(dialog, wParam))) SetTitle(dialog);
        return TRUE;
    case WM_MOUSEWHEEL: {
        if (!gDealFileMode) return FALSE;
        int delta = static_cast<short>(HIWORD(wParam));
        // One wheel notch is 120: a delta of -240 goes two deals forward. A smaller turn gives no
        // step, and the move to the current deal is refused.
        int steps = std::abs(delta) / 120;
        // The upper bound is at least 1, because clamp needs its bounds in order even when the
        // file has no deals.
        int target = std::clamp(gCurrentDealNumber + (delta > 0 ? -steps : steps), 1, std::max(1, gDealCount));
        if (MoveToDeal(dialog, target)) SetTitle(dialog);
        SetFocus(GetDlgItem(dialog, kRuleDealScrollBar));
        return TRUE;
    }
    // Mouse clicks on a disabled child go to its parent, so a click on a locked rule arrives here.
    case WM_LBUTTONUP: WarnRulesLockedDuringGame(dialog); return TRUE;
    case WM_HELP: {
        const auto* help = reinterpret_cast<const HELPINFO*>(lParam);
        ShowPreferencesHelp(dialog, RulePageHelpTopic(page, help != nullptr ? help->iCtrlId : 0));
        return TRUE;
    }
    default: return FALSE;
    }
}

void ShowRulePreferencesDialog() {
    // Opens on the deal column whenever there is one. Column 0 is the only choice otherwise, which
    // FirstColumn and LastColumn count on.
    gRulePrefColumnShown = HasRuleDealColumn() ? 0 : 1;
    gRulePrefChanged = gRuleDealChanged = gRuleDealReplayNeeded = 0;
    gRulePendingRecord = gRulePendingApply = gRulePendingClear = 0;
    gPrefsPageLoading = 0;
    gDialogSkinActive = 0;
    ShowDialog(gInstance, L"PreRegDlgPage", gMainWindow, RulePreferencesDialogProc, false);
    if (gMainWindow != nullptr) UpdateWindow(gMainWindow);
    // Runs however the dialog was closed, since Apply may have changed preferences before a
    // Cancel.
    SaveAllSettings();
}
