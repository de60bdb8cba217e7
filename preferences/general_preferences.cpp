/*
 * Runs the preferences dialog, a tree of 21 pages sharing one window, and passes window messages
 * on to the page shown. A tree selection reaches ChangePage, which fills a page's controls at its
 * first view and marks the page visited; OK and Apply then save the visited pages, while Cancel
 * saves none. What a page does beyond the common steps comes from its GeneralPageOps, found
 * through OpsOf. The current page number outlives the dialog, the visited marks are cleared at
 * each opening, and a loading flag keeps the filling of controls from enabling Apply.
 */
#include "preferences/general_preferences.h"

#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "preferences/general_page_controls.h"
#include "preferences/general_pages.h"
#include "preferences/preference_dialogs.h"
#include "preferences/preference_pages.h"
#include "resources/help_commands.h"
#include "resources/text_lookup.h"
#include "shell/command_state.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <cwchar>
#include <string>

int gGeneralPrefsPage = 1;
// Indexed by page number directly, hence 22 places for 21 pages; place 0 stays 0 because EnterPage
// refuses page 0.
std::uint8_t gGeneralPrefsVisited[22] = {};
// Set at WM_INITDIALOG and null again after closing; StopPreferenceSound works through it.
HWND gGeneralPrefsDialog = nullptr;

namespace {

// One row per page. The section serves the page's control texts, not the tree label, which
// BuildTree reads from the tree's own section. The two topics can differ: on page 19 the Help
// button opens 133, while help on a control without a topic of its own opens 130.
struct TreeEntry {
    int page;
    int level;
    int textId;
    int buttonTopic;
    int defaultTopic;
    const wchar_t* section;
};

// Tree order: "Couleurs" (page 8) stands before "Noms" (page 7).
constexpr TreeEntry kGeneralTree[] = {
    {1, 1, 44000, 102, 102, L"[Display preferences]"},
    {2, 2, 44006, 103, 103, L"[Display preferences]"},
    {3, 2, 44001, 104, 104, L"[Display preferences]"},
    {4, 2, 44002, 105, 105, L"[Display preferences]"},
    {5, 2, 44005, 106, 106, L"[Layout preferences]"},
    {6, 2, 44003, 107, 107, L"[Display preferences]"},
    {8, 2, 44010, 111, 111, L"[Colors preferences]"},
    {7, 2, 44004, 180, 180, L"[Name preferences]"},
    {9, 1, 44020, 170, 170, L"[Play preferences]"},
    {10, 2, 44022, 176, 176, L"[Play preferences]"},
    {11, 2, 44023, 177, 177, L"[Play preferences]"},
    {12, 1, 44030, 160, 160, L"[Auto preferences]"},
    {13, 2, 44031, 168, 168, L"[Auto preferences]"},
    {14, 1, 44040, 190, 190, L"[Cards preferences]"},
    {15, 2, 44041, 190, 190, L"[Cards preferences]"},
    {16, 1, 44050, 121, 121, L"[Timing preferences]"},
    {17, 2, 44051, 122, 122, L"[Timing preferences]"},
    {18, 1, 44060, 130, 130, L"[Sounds preferences]"},
    {19, 2, 44061, 133, 130, L"[Sounds preferences]"},
    {20, 2, 44062, 143, 140, L"[Voices preferences]"},
    {21, 1, 44070, 115, 115, L"[File preferences]"},
};

// Context help of single controls, by page: ids first..last give the topic.
struct ControlTopic {
    int page, first, last, topic;
};
// Both ends of a range belong to it. A topic takes several rows where its ids are not consecutive:
// on page 7, 6404 and 6405 go to 182 between two ranges that go to 181.
constexpr ControlTopic kControlTopics[] = {
    {7, 6400, 6403, 181}, {7, 6406, 6406, 181}, {7, 6422, 6422, 181}, {7, 6424, 6427, 181},
    {7, 6404, 6405, 182}, {7, 6407, 6407, 182}, {7, 6420, 6421, 182}, {7, 6423, 6423, 182},
    {9, 6450, 6450, 171}, {9, 6451, 6451, 172}, {9, 6452, 6452, 173}, {9, 6453, 6456, 175},
    {12, 6600, 6600, 161}, {12, 6601, 6601, 162}, {12, 6602, 6602, 163}, {12, 6603, 6603, 164},
    {12, 6604, 6605, 165}, {12, 6606, 6606, 166}, {12, 6607, 6607, 167},
    {14, 6700, 6700, 191}, {14, 6704, 6704, 191}, {14, 6720, 6720, 191}, {14, 6722, 6722, 191},
    {14, 6701, 6703, 192}, {14, 6721, 6721, 192},
    {15, 6750, 6753, 193}, {15, 6756, 6757, 193}, {15, 6770, 6772, 193}, {15, 6754, 6755, 198}, {15, 6773, 6773, 198},
    {18, 6900, 6900, 131}, {18, 6902, 6902, 131}, {18, 6921, 6921, 131}, {18, 6901, 6901, 141},
    {19, 6950, 6950, 132}, {19, 6970, 6971, 132}, {19, 6951, 6957, 133},
    {20, 7000, 7007, 143}, {20, 7020, 7020, 143}, {20, 7009, 7009, 142}, {20, 7022, 7022, 142},
    {21, 7050, 7054, 116}, {21, 7070, 7070, 116}, {21, 7073, 7073, 116},
    {21, 7055, 7058, 117}, {21, 7071, 7072, 117},
};

// Searches by page number, since rows follow the tree order and cannot be indexed by page. Null
// for a number without a row, such as 0.
const TreeEntry* EntryOf(int page) {
    for (const TreeEntry& e : kGeneralTree)
        if (e.page == page) return &e;
    return nullptr;
}

// Stands in for a page without operations, so OpsOf can return a reference and callers test only
// the single operation they want.
const GeneralPageOps kNoOps{};

// The page ranges must agree with those each lookup accepts: a page sent to the wrong one gets
// null there and silently falls back to the plain behaviour. Page 21 goes with 14 to 17.
const GeneralPageOps& OpsOf(int page) {
    const GeneralPageOps* ops = nullptr;
    if (page >= 1 && page <= 7) ops = DisplayPageOps(page);
    else if (page == 8) ops = ColourPageOps(page);
    else if (page >= 9 && page <= 13) ops = PlayPageOps(page);
    else if ((page >= 14 && page <= 17) || page == 21) ops = CardsPageOps(page);
    else if (page >= 18 && page <= 20) ops = SoundPageOps(page);
    return ops != nullptr ? *ops : kNoOps;
}

// The page's own refresh comes second because it corrects the general showing: page 10, for
// instance, hides 6503 again when its combo 6501 stands at index 2.
void RefreshPage(HWND dialog, int page) {
    ShowPageValues(dialog, page, true);
    if (OpsOf(page).refresh) OpsOf(page).refresh(dialog);
}

void ShowPage(HWND dialog, int page, bool visible) {
    // Numbers outside 1..21 are ignored, which lets WM_INITDIALOG loop from 0.
    if (page < 1 || page > kGeneralPageCount) return;
    ShowPageFrame(dialog, page, visible);
    if (!visible) return;
    RefreshPage(dialog, page);
    const TreeEntry* entry = EntryOf(page);
    // Only a level 1 page expands its node, as page 9 does for 10 and 11.
    if (entry != nullptr && entry->level == 1) TreeExpandByParam(GetDlgItem(dialog, kGeneralTreeId), page);
}

void SetSharedButtonTexts(HWND dialog) {
    wchar_t text[16] = {};
    // LoadSectionText reads from the section selected last, so this comes before the loads. It
    // also replaces the selection made for the page's texts, which is why LoadPageControls is
    // handed its section again.
    SelectTextSection(L"[Dialog]");
    LoadSectionText(text, 10, 41000);
    SetDlgItemTextW(dialog, IDOK, text);
    LoadSectionText(text, 15, 41001);
    SetDlgItemTextW(dialog, IDCANCEL, text);
    LoadSectionText(text, 15, 41019);
    SetDlgItemTextW(dialog, kGeneralApplyId, text);
    LoadSectionText(text, 15, 41002);
    RemoveChar(text, L'&');
    SetDlgItemTextW(dialog, IDHELP, text);
}

void EnterPage(HWND dialog, int page) {
    if (page < 1 || page > kGeneralPageCount) return;
    if (!gGeneralPrefsVisited[page]) {
        // Filling controls can send the same notifications as typing; while this is set,
        // EnableGeneralApply ignores requests to enable. It must be cleared again before the user
        // can act.
        gPrefsPageLoading = 1;
        const wchar_t* section = GeneralPageSection(page);
        SetPageControlTexts(dialog, page, section);
        if (OpsOf(page).texts) OpsOf(page).texts(dialog);
        SetSharedButtonTexts(dialog);
        LoadPageControls(dialog, page, section);
        if (OpsOf(page).load) OpsOf(page).load(dialog);
        gGeneralPrefsVisited[page] = 1;
        gPrefsPageLoading = 0;
    }
    // Shown after loading, as the page's refresh reads the check boxes and combos just filled. On
    // later visits this is the only step, so edits not yet saved are kept.
    ShowPage(dialog, page, true);
}

void ChangePage(HWND dialog, int newPage) {
    int oldPage = gGeneralPrefsPage;
    // Set before anything is shown or filled, so that notifications sent meanwhile are dispatched
    // to the new page's operations.
    gGeneralPrefsPage = newPage;
    if (oldPage != 0 && oldPage != newPage) ShowPage(dialog, oldPage, false);
    EnterPage(dialog, newPage);
}

void BuildTree(HWND dialog) {
    // A new dialog has unfilled controls, so marks left from the previous opening would skip the
    // loading and let a save read controls never filled.
    for (auto& v : gGeneralPrefsVisited) v = 0;
    HWND tree = GetDlgItem(dialog, kGeneralTreeId);
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    SelectTextSection(L"[General preferences Tree]");
    for (const TreeEntry& e : kGeneralTree) {
        wchar_t text[20] = {};
        LoadSectionText(text, 20, e.textId);
        TreeInsertItem(tree, text, e.level, e.page);
    }
    // Selecting the current page sends TVN_SELCHANGED, which enters it; the
    // page is entered here too when the tree had it selected already.
    int page = gGeneralPrefsPage;
    TreeSelectByParam(tree, page);
    if (!gGeneralPrefsVisited[page]) ChangePage(dialog, page);
}

void SetTitle(HWND dialog) {
    wchar_t title[200] = {};
    LoadText(title, 200, 40172);
    RemoveChar(title, L'&');
    std::wstring text = title;
    std::wstring user;
    FormatUserTitlePart(user);
    text += L' ';
    text += user;
    SetWindowTextW(dialog, text.c_str());
}


// A collapsed node that holds the shown page becomes the shown page.
void OnItemCollapsed(HWND dialog, const NMTREEVIEWW* info) {
    // The notification comes for expansions as well, which need nothing here.
    if ((info->action & TVE_COLLAPSE) == 0) return;
    HWND tree = GetDlgItem(dialog, kGeneralTreeId);
    HTREEITEM collapsed = info->itemNew.hItem;
    auto selected = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    // The collapsed node is already the selected one, so there is no selection to move.
    if (collapsed == selected) return;
    HTREEITEM item = TreeFindByParam(tree, gGeneralPrefsPage);
    // Climbs from the shown page to the root, starting at its parent. With page 10 shown and node
    // 9 collapsed, the first parent matches and is selected, and the resulting TVN_SELCHANGED
    // enters page 9. Collapsing an unrelated node finds no match and changes nothing.
    while (item != nullptr) {
        item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
        if (item == collapsed) {
            SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(collapsed));
            return;
        }
    }
}

void CloseGeneralPreferences(HWND dialog) {
    gOpenDialogOk = nullptr;
    // A full screen entered from the display page stays allowed.
    if (gFullScreen) {
        gAllowFullScreen = true;
        EnableCommand(690, true);
    }
    // Must precede the clearing of gGeneralPrefsDialog, whose handle it passes on.
    StopPreferenceSound();
    gGeneralPrefsDialog = nullptr;
    EndDialog(dialog, 0);
}

// The page's command handler runs before the shared buttons are treated and receives their ids
// too, so it has to pick out its own.
void OnCommand(HWND dialog, WPARAM wParam) {
    int id = LOWORD(wParam);
    int page = gGeneralPrefsPage;
    if (IsUserChangeCommand(page, id, wParam)) EnableGeneralApply(dialog, true);
    if (OpsOf(page).command) OpsOf(page).command(dialog, id, wParam);
    switch (id) {
    case IDOK:
        // Saves read the controls, so they come before the dialog is closed.
        SaveVisitedGeneralPages(dialog);
        CloseGeneralPreferences(dialog);
        break;
    case IDCANCEL: CloseGeneralPreferences(dialog); break;
    case kGeneralApplyId:
        SaveVisitedGeneralPages(dialog);
        EnableGeneralApply(dialog, false);
        break;
    case IDHELP: ShowPreferencesHelp(dialog, GeneralPageButtonTopic(page)); break;
    default: break;
    }
}

}  // namespace

const wchar_t* GeneralPageSection(int page) {
    const TreeEntry* e = EntryOf(page);
    return e != nullptr ? e->section : L"[Dialog]";
}

int GeneralPageButtonTopic(int page) {
    const TreeEntry* e = EntryOf(page);
    return e != nullptr ? e->buttonTopic : 0;
}

// The first range holding the control wins: on page 9, control 6454 falls in 6453..6456 and gives
// 175. A control in no range, or id 0, gives the page's default, here 170; a page without a row
// gives 0.
int GeneralPageHelpTopic(int page, int controlId) {
    for (const ControlTopic& t : kControlTopics)
        if (t.page == page && controlId >= t.first && controlId <= t.last) return t.topic;
    const TreeEntry* e = EntryOf(page);
    return e != nullptr ? e->defaultTopic : 0;
}

void EnableGeneralApply(HWND dialog, bool enable) {
    if (enable && gPrefsPageLoading) return;
    EnableItem(dialog, kGeneralApplyId, enable);
    // A disabled button that kept the focus would leave the keyboard without effect.
    if (!enable) SetFocus(GetDlgItem(dialog, IDOK));
}

void SaveVisitedGeneralPages(HWND dialog) {
    for (int page = 0; page <= kGeneralPageCount; ++page) {
        // An unvisited page's controls were never filled; saving them would overwrite its settings
        // with blanks.
        if (!gGeneralPrefsVisited[page]) continue;
        // A page's own save replaces the plain one, so it must save its bound controls itself.
        if (OpsOf(page).save) OpsOf(page).save(dialog);
        else SaveBoundControls(dialog, page);
    }
    // Tested after the loop because a page's save may set the flag, as AccessSave does.
    // UpdateWindow paints at once, so Apply shows its effect behind the open dialog.
    if (gPrefsRepaintNeeded && gMainWindow != nullptr) {
        InvalidateRect(gMainWindow, nullptr, TRUE);
        UpdateWindow(gMainWindow);
    }
}

INT_PTR GeneralPreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    int page = gGeneralPrefsPage;
    switch (message) {
    case WM_INITDIALOG:
        gOpenDialogOk = dialog;
        gGeneralPrefsDialog = dialog;
        SetTitle(dialog);
        for (int p = 0; p <= kGeneralPageCount; ++p) ShowPage(dialog, p, false);
        BuildTree(dialog);
        CenterDialogOnOwner(dialog);
        SetFocus(GetDlgItem(dialog, kGeneralTreeId));
        // FALSE keeps the focus just set on the tree; TRUE would let the system move it to the
        // default control.
        return FALSE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(kGeneralTreeId)) return FALSE;
        // Valid for the two codes tested below; other tree notifications may carry a smaller
        // structure, so info is not read for them.
        const auto* info = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        if (header->code == TVN_SELCHANGEDW) {
            StopPreferenceSound();
            // The item's lParam is the page number given when the tree was built.
            ChangePage(dialog, static_cast<int>(info->itemNew.lParam));
        } else if (header->code == TVN_ITEMEXPANDEDW) {
            OnItemCollapsed(dialog, info);
        }
        return TRUE;
    }
    case WM_COMMAND: OnCommand(dialog, wParam); return TRUE;
    case WM_HELP: {
        const auto* help = reinterpret_cast<const HELPINFO*>(lParam);
        ShowPreferencesHelp(dialog, GeneralPageHelpTopic(page, help != nullptr ? help->iCtrlId : 0));
        return TRUE;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) StopPreferenceSound();
        else if (OpsOf(page).activated) OpsOf(page).activated(dialog);
        return FALSE;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item != nullptr && (item->CtlID == 6950 || item->CtlID == 7000 || item->CtlID == 7009))
            item->itemHeight = static_cast<UINT>(kTextLineHeightBySize[gDialogSizeClass] + 2);
        return TRUE;
    }
    case WM_TIMER:
        if (OpsOf(page).timer) OpsOf(page).timer(dialog, wParam);
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (OpsOf(page).drawItem && OpsOf(page).drawItem(dialog, item)) return TRUE;
        return FALSE;
    }
    case WM_PAINT:
        if (OpsOf(page).paint) OpsOf(page).paint(dialog);
        // FALSE lets the default handling validate the window; otherwise WM_PAINT would keep
        // coming.
        return FALSE;
    case WM_MOUSEWHEEL: {
        // The wheel scrolls the sound list of its page, wherever the pointer is.
        const int list = page == 19 ? 6950 : page == 20 ? 7009 : 0;
        if (list == 0) return FALSE;
        HWND target = GetDlgItem(dialog, list);
        SetFocus(target);
        SendMessageW(target, WM_MOUSEWHEEL, wParam, lParam);
        return TRUE;
    }
    default: return FALSE;
    }
}

// Passes null when no dialog is open.
void StopPreferenceSound() { StopSoundPages(gGeneralPrefsDialog); }

void ShowGeneralPreferencesDialog() {
    gPrefsPageLoading = 0;
    gPrefsRepaintNeeded = 0;
    gDialogSkinActive = 0;
    ShowDialog(gInstance, L"PreGenDlgPage", gMainWindow, GeneralPreferencesDialogProc, false);
    if (gMainWindow != nullptr) UpdateWindow(gMainWindow);
    // Runs whichever button closed the dialog, since Apply may have changed settings before a
    // Cancel.
    SaveAllSettings();
}
