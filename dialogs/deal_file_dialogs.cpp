/*
 * Runs the Windows common file dialog in four variants, for opening, creating and saving deals and
 * for a prepared game, each with an extra child window and the same hook. RunDealFileDialog fills
 * the shared OPENFILENAMEW and gHook, then DealFileHook receives the child's messages until the
 * dialog closes. In the save variant a timer follows the typed name, counts that file's deals and
 * keeps the insertion place in range. OK goes through CheckChoice, which can hold the dialog open.
 * An accepted path leaves through gDialogFilePath or SetPendingOpenPath. The state is global, so
 * only one such dialog can run at a time.
 */
#include "dialogs/deal_file_dialogs.h"

#include <algorithm>
#include <cwchar>

#include "dialogs/deal_title_dialogs.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/message_boxes.h"
#include "dialogs/recent_folders.h"
#include "files/deal_clipboard_commands.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_reader.h"
#include "files/program_paths.h"
#include "files/save_target_checks.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/text_escapes.h"
#include "resources/help_commands.h"
#include "resources/path_helpers.h"
#include "resources/short_texts.h"
#include "resources/string_helpers.h"
#include "resources/window_helpers.h"
#include "display/table_layout.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"

OPENFILENAMEW gDealFileDialog{};
std::wstring gLastSaveAsPath;
// Set to 1 when the user agrees to create a file that does not exist, and cleared each time the
// Open dialog is shown.
std::uint8_t gOpenDialogCreatedFile = 0;
int gFileDialogFontClass = 0;

namespace {

constexpr int kTextAskCreate = 30514;
constexpr int kFontMeasure = 540, kPlaceGroup = 539, kStartButton = 533, kEndButton = 534, kPositionEdit = 531,
              kPositionScroll = 532, kDealBefore = 536, kDealSaved = 535, kDealAfter = 537, kTitleButton = 538;
constexpr UINT_PTR kTargetTimer = 2;

enum class Kind { Open, Create, Save, PreparedGame };

struct DealDialogKind {
    Kind kind;
    int titleId;         // section "[File]"
    const wchar_t* childTemplate;
    UINT reopenCommand;
    int helpTopic;
};
// The Show functions at the end pick their row by index, so the order here must match them.
// gHook.dialog points into this table while a dialog runs.
constexpr DealDialogKind kDealDialogs[] = {
    {Kind::Open, 40002, L"dlgBoiteLectureFichier", 1001, 302},
    {Kind::Create, 40001, L"dlgBoiteLectureFichier", 1000, 301},
    {Kind::Save, 40003, L"dlgBoiteEcritureFichier", 1002, 303},
    {Kind::PreparedGame, 40007, L"dlgBoiteLectureFichier", 120, 318},
};

// The dialog structure holds plain pointers to the characters of these three, so they live at
// namespace scope and must not change while the dialog is up.
wchar_t gFileBuffer[kPathChars] = {};
std::wstring gTitleText;
std::wstring gInitialFolder;

// The hook's state while its dialog is up.
struct HookState {
    const DealDialogKind* dialog = nullptr;
    HWND fileDialog = nullptr;
    HWND child = nullptr;
    bool painted = false;
    std::wstring lastSeenTarget;  // the save dialog's target at the last tick
};
HookState gHook;

// These return references, so the same call reads and stores a coordinate. The save dialog has its
// own placement; the other three kinds share one.
int& PlacementX(bool save) { return save ? gSaveDialogX : gOpenDialogX; }
int& PlacementY(bool save) { return save ? gSaveDialogY : gOpenDialogY; }
int& PlacementWidth(bool save) { return save ? gSaveDialogWidth : gOpenDialogWidth; }
int& PlacementHeight(bool save) { return save ? gSaveDialogHeight : gOpenDialogHeight; }
// False when no dialog is running, because gHook.dialog is then null.
bool IsSave() { return gHook.dialog != nullptr && gHook.dialog->kind == Kind::Save; }

RECT ItemRect(HWND parent, int id)
{
    RECT r{};
    GetChildRect(GetDlgItem(parent, id), &r);
    return r;
}

// ---- Placement --------------------------------------------------------------------------------

void RestorePlacement()
{
    if (!IsNtWindowsHost()) return;
    const bool save = IsSave();
    RECT work{};
    GetWorkArea(&work);
    RECT now{};
    GetWindowRect(gHook.fileDialog, &now);
    // Only the stored top-left corner is tested against the work area. A width of 0 counts as no
    // stored placement, and the final KeepDialogOnScreen deals with a window that reaches past the
    // edge.
    const POINT stored{PlacementX(save), PlacementY(save)};
    if (PlacementWidth(save) > 0 && PtInRect(&work, stored)) {
        // The window is moved only if its place or size differs from what was stored.
        if (now.left != stored.x || now.top != stored.y || now.right - now.left != PlacementWidth(save) ||
            now.bottom - now.top != PlacementHeight(save))
            MoveWindowCorrected(gHook.fileDialog, stored.x, stored.y, PlacementWidth(save), PlacementHeight(save));
    } else {
        // First use: at the top-left corner of the table (below the menu and toolbars).
        POINT corner{gTableArea.x, gTableArea.y};
        ClientToScreen(gMainWindow, &corner);
        MoveWindowCorrected(gHook.fileDialog, corner.x, corner.y, now.right - now.left, now.bottom - now.top);
    }
    KeepDialogOnScreen(gHook.fileDialog);
}

// Called from the child's WM_DESTROY, while the file dialog's rectangle can still be read and
// before gHook is reset.
void StorePlacement()
{
    if (!IsNtWindowsHost() || gHook.fileDialog == nullptr) return;
    const bool save = IsSave();
    RECT r{};
    GetWindowRect(gHook.fileDialog, &r);
    PlacementX(save) = r.left;
    PlacementY(save) = r.top;
    PlacementWidth(save) = r.right - r.left;
    PlacementHeight(save) = r.bottom - r.top;
}

// The child as wide as the dialog, Help under the dialog's Cancel, the
// full-path box up to Help; the save dialog's boxes take the width gained.
void LayOutChild()
{
    HWND child = gHook.child, dialog = gHook.fileDialog;
    RECT dialogClient{};
    GetClientRect(dialog, &dialogClient);
    RECT childRect{};
    GetChildRect(child, &childRect);
    // Measured before the child is resized, because the save boxes grow by this difference: a
    // dialog 600 wide around a child of 560 gives 40, and a shrinking dialog gives a negative
    // value.
    const int gained = dialogClient.right - (childRect.right - childRect.left);
    // Changing the size sends WM_SIZE to the hook, which enters this function again. That inner
    // call finds a gain of 0 and returns before the save boxes, so they are widened once, by the
    // outer call.
    SetWindowPos(child, nullptr, 0, 0, dialogClient.right, childRect.bottom - childRect.top, SWP_NOMOVE | SWP_NOZORDER);
    RECT cancel{};
    GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancel);
    POINT cancelLeft{cancel.left, cancel.top};
    // Cancel belongs to the file dialog and Help to the child, so the position goes through screen
    // coordinates to line them up.
    ScreenToClient(child, &cancelLeft);
    RECT help = ItemRect(child, IDHELP);
    MoveWindow(GetDlgItem(child, IDHELP), cancelLeft.x, help.top, cancel.right - cancel.left, help.bottom - help.top, TRUE);
    RECT check = ItemRect(child, kFullFolderPathsCheck);
    // The box ends 10 pixels before Help; the minimum of 1 keeps the width positive in a very
    // narrow dialog.
    MoveWindow(GetDlgItem(child, kFullFolderPathsCheck), check.left, check.top, std::max<int>(1, cancelLeft.x - 10 - check.left),
               check.bottom - check.top, TRUE);
    if (!IsSave() || gained == 0) return;
    RECT group = ItemRect(child, kPlaceGroup);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    MoveWindow(GetDlgItem(child, kPlaceGroup), group.left, group.top,
               std::max<int>(1, dialogClient.right - 2 * frame - 2 * group.left), group.bottom - group.top, TRUE);
    // The boxes widen by the gain, while the title button keeps its size and moves right by the
    // same amount.
    for (int box : {kDealBefore, kDealSaved, kDealAfter}) {
        RECT r = ItemRect(child, box);
        MoveWindow(GetDlgItem(child, box), r.left, r.top, std::max<int>(1, r.right - r.left + gained), r.bottom - r.top, TRUE);
    }
    RECT title = ItemRect(child, kTitleButton);
    MoveWindow(GetDlgItem(child, kTitleButton), title.left + gained, title.top, title.right - title.left,
               title.bottom - title.top, TRUE);
}

// ---- The save dialog's place and titles --------------------------------------------------------

void DrawBox(int id, std::wstring text, bool white)
{
    HWND box = GetDlgItem(gHook.child, id);
    if (box == nullptr) return;
    HDC dc = GetDC(box);
    RECT r{};
    GetClientRect(box, &r);
    FillRect(dc, &r, white ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, white ? EDGE_SUNKEN : EDGE_ETCHED, BF_RECT);
    InflateRect(&r, -1, -1);
    r.left += 4;
    ControlCharsToSpaces(text);
    const int fontClass = std::clamp(gFileDialogFontClass, 0, 4);
    // A table font that has not been created falls back to the stock GUI font.
    HGDIOBJ old = SelectObject(dc, gTableFonts[fontClass][0] != nullptr ? gTableFonts[fontClass][0] : GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, white ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    const bool boxRtl = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    // The right-hand flags are added when the text runs against the box's layout: right-to-left
    // text in a normal box, or left-to-right text in a mirrored one, where right and left are
    // exchanged.
    if ((IsRtlText(text.c_str()) != 0) != boxRtl) format |= DT_RIGHT | DT_RTLREADING;
    DrawTextW(dc, text.c_str(), -1, &r, format);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
}

// The position is the number the saved deal will take. With 5 deals and position 3, the box before
// shows deal 2 and the box after shows deal 3, the one now in that place.
void DrawNeighbours()
{
    DrawBox(kDealBefore, NeighbourDealText(gDialogFilePath, gSaveAsPosition - 1, gSaveAsDealCount), false);
    DrawBox(kDealAfter, NeighbourDealText(gDialogFilePath, gSaveAsPosition, gSaveAsDealCount), false);
}

void DrawSavedTitle() { DrawBox(kDealSaved, gSaveAsTitle, true); }

int ReadPositionEdit()
{
    wchar_t text[10] = {};
    GetDlgItemTextW(gHook.child, kPositionEdit, text, 10);
    return ParseInt(text);
}

void SetPositionEdit(int value) { SetDlgItemInt(gHook.child, kPositionEdit, static_cast<UINT>(value), TRUE); }

// The file named in the dialog, resolved in the folder it shows.
std::wstring TypedTarget()
{
    wchar_t name[kPathChars] = {};
    SendMessageW(gHook.fileDialog, CDM_GETSPEC, kPathChars, reinterpret_cast<LPARAM>(name));
    if (name[0] == 0) return L"";
    wchar_t folder[kPathChars] = {};
    SendMessageW(gHook.fileDialog, CDM_GETFOLDERPATH, kPathChars, reinterpret_cast<LPARAM>(folder));
    std::wstring path = name;
    // A name that starts with a backslash or has a colon second is kept as typed; any other is put
    // behind the folder shown. No extension is added here.
    if (path[0] != L'\\' && !(path.size() > 1 && path[1] == L':')) path = std::wstring(folder) + L"\\" + path;
    return path;
}

// Brings the boxes and buttons in line with the edit field, but leaves the field itself alone, so
// the user can empty it while typing. The value used is clamped to 1 up to count + 1, the last
// meaning after the final deal.
void ApplyPosition(bool targetChanged)
{
    const int count = gSaveAsDealCount;
    const int value = std::clamp(ReadPositionEdit(), 1, count + 1);
    // A new target is redrawn even at the same position, since the neighbours then come from
    // another file.
    if (!targetChanged && value == gSaveAsPosition) return;
    gSaveAsPosition = value;
    DrawNeighbours();
    // With 5 deals, position 1 disables the start button and position 6 the end button.
    EnableItem(gHook.child, kStartButton, value >= 2);
    EnableItem(gHook.child, kEndButton, value < count + 1);
}

void OnTargetTimer()
{
    const std::wstring target = TypedTarget();
    // Set before ApplyPosition, because DrawNeighbours reads the titles from this path.
    gDialogFilePath = target;
    const bool changed = target != gHook.lastSeenTarget;
    // The deals are counted only when the name changes, not at each tick. The place then goes to
    // the end: 5 deals give 6, and a file that does not exist gives 1.
    if (changed) {
        gSaveAsDealCount = CountDealsOfFile(target);
        SetPositionEdit(gSaveAsDealCount + 1);
        gHook.lastSeenTarget = target;
    }
    ApplyPosition(changed);
}

void StepPosition(int delta)
{
    // Leaving the edit runs its EN_KILLFOCUS check before the step is added. With 5 deals a typed
    // 99 first becomes 6 and a step of -1 gives 5; otherwise 98 would be clamped back to 6.
    if (GetFocus() == GetDlgItem(gHook.child, kPositionEdit)) SetFocus(GetDlgItem(gHook.child, kStartButton));
    SetPositionEdit(std::clamp(ReadPositionEdit() + delta, 1, gSaveAsDealCount + 1));
}

void InitSaveControls()
{
    gFileDialogFontClass = GetItemSizeClassStrict(gHook.child, kFontMeasure);
    SetItemSectionText(gHook.child, kPlaceGroup, L"[Save deal as]", 41100);
    SetItemSectionText(gHook.child, kTitleButton, L"[Save deal as]", 41101);
    SetItemSectionText(gHook.child, kStartButton, L"[Save deal as]", 41106);
    SetItemSectionText(gHook.child, kEndButton, L"[Save deal as]", 41108);
    // The typed name and the position are polled every 50 milliseconds, so one path serves typing,
    // clicks in the list and the arrows.
    SetTimer(gHook.child, kTargetTimer, 50, nullptr);
    gSaveAsTitle = gDealFileMode ? gDealTitle : L"";
    gHook.lastSeenTarget.clear();
    // No clamped position equals -1, so the first tick fills the boxes and sets the buttons even
    // when no name has been typed.
    gSaveAsPosition = -1;
    gSaveAsDealCount = 0;
}

// ---- The checks at OK --------------------------------------------------------------------------

bool HasExtension(const std::wstring& path)
{
    // The search starts after the last backslash, so a dot in a folder name does not count:
    // "C:\my.dir\deal" has no extension.
    const std::size_t slash = path.find_last_of(L'\\');
    return path.find(L'.', slash == std::wstring::npos ? 0 : slash + 1) != std::wstring::npos;
}

// An existing file must have a valid deal header. For a missing one the user is asked, and
// agreement only sets the flag and lets the dialog close; the file is not created here.
bool CheckOpenChoice(const std::wstring& path)
{
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (CheckDealFileHeader(path)) return true;
        ShowOpenFileError(gHook.fileDialog, false, false);
        return false;
    }
    if (ShowMessageBoxId(gHook.fileDialog, kTextAskCreate, nullptr, kBoxStyleYesNoExclamation, false) == 6) {
        gOpenDialogCreatedFile = 1;
        return true;
    }
    // No: the name in the box gets its extension, so that OK opens or asks again.
    wchar_t name[1040] = {};
    GetDlgItemTextW(gHook.fileDialog, kFileDialogNameField, name, 1040);
    // Only a name without an extension is replaced, and by the extended path, so an extension the
    // user typed stays.
    if (name[0] != 0 && !HasExtension(name)) SetDlgItemTextW(gHook.fileDialog, kFileDialogNameField, path.c_str());
    return false;
}

bool CheckSaveChoice(const std::wstring& path)
{
    if (!CheckSaveTargetFile(gHook.fileDialog, path, false)) return false;
    // The deals of the file actually chosen, with the extension the dialog added.
    gSaveAsDealCount = CountDealsOfFile(path);
    // The count may differ from the one seen while typing: position 6 with only 3 deals in the
    // final file becomes 4.
    gSaveAsPosition = std::clamp(gSaveAsPosition, 1, gSaveAsDealCount + 1);
    if (!CheckDealCountLimit(gSaveAsDealCount)) return false;
    // The title is converted only after the checks that can refuse, so a refused OK leaves it as
    // it was and a second try does not convert it twice.
    ConvertSpacesAndUnderscores(gSaveAsTitle, false);
    ConvertNewlineEscapes(gSaveAsTitle, false);
    gLastSaveAsPath = path;
    return true;
}

bool CheckChoice(const OFNOTIFYW* notice)
{
    const std::wstring given = notice->lpOFN->lpstrFile;
    std::wstring path = given;
    AddDefaultExtension(path);
    switch (gHook.dialog->kind) {
    case Kind::Open: return CheckOpenChoice(path);
    case Kind::Create: return CheckSaveTargetFile(gHook.fileDialog, path, true);
    // A prepared game is checked under the name as given, not the one with the default extension.
    case Kind::PreparedGame: return CheckSaveTargetFile(gHook.fileDialog, given, true);
    case Kind::Save: return CheckSaveChoice(path);
    }
    return false;
}

UINT_PTR OnNotify(HWND child, const OFNOTIFYW* notice)
{
    // The file dialog has finished arranging its controls at this point, so the child can be
    // fitted to their final positions.
    if (notice->hdr.code == CDN_INITDONE) {
        LayOutChild();
        KeepDialogOnScreen(gHook.fileDialog);
        return 0;
    }
    if (notice->hdr.code != CDN_FILEOK) return 0;
    if (!CheckChoice(notice)) {
        // To keep the dialog open after OK, the hook must both set a nonzero message result and
        // return nonzero.
        SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
        return 1;
    }
    // Reached only once the choice is accepted, so refused names add no folder to the list.
    AddDialogFolderToRecentFolders(gHook.fileDialog);
    return 0;
}

UINT_PTR OnCommand(HWND child, int id, int code)
{
    if (id >= kRecentFolderMenuFirst && id < kRecentFolderMenuFirst + kRecentFolderCount) {
        OnRecentFolderChosen(gHook.fileDialog, child, id);
        return TRUE;
    }
    switch (id) {
    case IDHELP: ShowHelp(gHook.fileDialog, gHelpFilePath.c_str(), 1, gHook.dialog->helpTopic); return TRUE;
    case kRecentFoldersButton: ShowRecentFoldersMenu(child); return TRUE;
    case kFullFolderPathsCheck: gShowFullFolderPaths = IsChecked(child, kFullFolderPathsCheck) != 0; return TRUE;
    default: break;
    }
    // The controls below exist for the save dialog alone; in the other kinds their ids are left
    // unhandled.
    if (!IsSave()) return FALSE;
    switch (id) {
    case kStartButton: SetPositionEdit(1); return TRUE;
    case kEndButton: SetPositionEdit(gSaveAsDealCount + 1); return TRUE;
    case kTitleButton:
        ShowSaveTitleDialog(gHook.fileDialog);
        DrawSavedTitle();
        return TRUE;
    case kPositionEdit:
        // The field is corrected when the user leaves it, not during typing. Zero or less becomes
        // 1, and anything above the count becomes count + 1.
        if (code == EN_KILLFOCUS) {
            const int value = ReadPositionEdit();
            if (value <= 0) SetPositionEdit(1);
            else if (value > gSaveAsDealCount) SetPositionEdit(gSaveAsDealCount + 1);
        }
        return TRUE;
    default: return FALSE;
    }
}

UINT_PTR DealFileHook(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        gHook.child = child;
        // The hook gets the messages of the child made from the template; the file dialog itself
        // is its parent. Both handles are stored first because the later steps use them.
        gHook.fileDialog = GetParent(child);
        gHook.painted = false;
        InitRecentFolderControls(child);
        // These two kinds run through the Open dialog, so their OK button is given a caption of
        // its own.
        if (gHook.dialog->kind == Kind::Create || gHook.dialog->kind == Kind::PreparedGame)
            SendMessageW(gHook.fileDialog, CDM_SETCONTROLTEXT, IDOK,
                         reinterpret_cast<LPARAM>(SectionText(L"[Dialog]", 41012, 16).c_str()));
        if (IsSave()) InitSaveControls();
        return TRUE;
    case WM_PAINT:
        // The placement is restored at the first paint only, so later paints do not pull back a
        // window the user has moved.
        if (!gHook.painted) {
            gHook.painted = true;
            RestorePlacement();
        }
        if (IsSave()) {
            for (int box : {kDealBefore, kDealSaved, kDealAfter}) {
                // Each box is made to repaint itself at once, so that our drawing comes after the
                // control's and is not wiped out by it.
                InvalidateRect(GetDlgItem(child, box), nullptr, TRUE);
                UpdateWindow(GetDlgItem(child, box));
            }
            DrawNeighbours();
            DrawSavedTitle();
        }
        return FALSE;
    case WM_SIZE: LayOutChild(); return FALSE;
    case WM_TIMER:
        if (wParam == kTargetTimer && IsSave()) OnTargetTimer();
        return TRUE;
    case WM_VSCROLL:
        if (IsSave() && reinterpret_cast<HWND>(lParam) == GetDlgItem(child, kPositionScroll)) {
            // One click on an arrow moves the place by one deal; the other scroll codes are
            // ignored.
            if (LOWORD(wParam) == SB_LINEUP) StepPosition(-1);
            else if (LOWORD(wParam) == SB_LINEDOWN) StepPosition(1);
        }
        return TRUE;
    case WM_COMMAND: return OnCommand(child, LOWORD(wParam), HIWORD(wParam));
    case WM_EXITMENULOOP: OnRecentFoldersMenuClosed(child); return TRUE;
    case WM_HELP: ShowHelp(gHook.fileDialog, gHelpFilePath.c_str(), 1, gHook.dialog->helpTopic); return TRUE;
    case WM_NOTIFY: return OnNotify(child, reinterpret_cast<const OFNOTIFYW*>(lParam));
    case WM_DESTROY:
        StorePlacement();
        if (IsSave()) KillTimer(child, kTargetTimer);
        return FALSE;
    default: return FALSE;
    }
}

int RunDealFileDialog(const DealDialogKind& kind)
{
    // This sets neither title, flags, hook nor folder, so they are filled in below for each run.
    InitDealFileDialogStruct();
    gTitleText = SectionCaption(L"[File]", kind.titleId);
    gDealFileDialog.lpstrTitle = gTitleText.c_str();
    gDealFileDialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_NOCHANGEDIR |
                            OFN_HIDEREADONLY | (IsNtWindowsHost() ? OFN_ENABLESIZING : 0);
    gDealFileDialog.lpfnHook = DealFileHook;
    gDealFileDialog.lpTemplateName = kind.childTemplate;
    gDealFileDialog.hInstance = nullptr;
    gInitialFolder = gRecentFolders[0];
    gDealFileDialog.lpstrInitialDir = gInitialFolder.empty() ? nullptr : gInitialFolder.c_str();
    gFileBuffer[0] = L'\0';
    // The save dialog starts with the last accepted name. The length must stay below the buffer
    // size to leave room for the final zero; a longer path leaves the field empty.
    if (kind.kind == Kind::Save && gLastSaveAsPath.size() < kPathChars)
        std::wcscpy(gFileBuffer, gLastSaveAsPath.c_str());
    BindRecentFolders(gRecentFolders, kRecentFolderCount, kind.reopenCommand, gFileBuffer, nullptr);
    gHook = HookState{};
    // Must be set before the dialog opens, because WM_INITDIALOG already reads the kind through
    // it.
    gHook.dialog = &kind;
    const BOOL accepted = kind.kind == Kind::Save ? GetSaveFileNameW(&gDealFileDialog) : GetOpenFileNameW(&gDealFileDialog);
    // Cleared on both outcomes, so no handle of the closed dialog remains and IsSave gives false
    // again.
    gHook = HookState{};
    DestroyRecentFoldersMenu();
    if (!accepted) return 0;
    // The timer has put the name as typed into gDialogFilePath; the buffer holds the final path,
    // with the extension the dialog adds.
    if (kind.kind == Kind::Save) gDialogFilePath = gFileBuffer;
    else SetPendingOpenPath(gFileBuffer);
    return 1;
}

}  // namespace

void InitDealFileDialogStruct()
{
    gDealFileDialog.lStructSize = 76;
    gDealFileDialog.hwndOwner = gMainWindow;
    gDealFileDialog.lpstrFilter = gDealFileFilter;
    gDealFileDialog.lpstrCustomFilter = nullptr;
    gDealFileDialog.nFilterIndex = 0;
    gDealFileDialog.lpstrFile = gFileBuffer;
    gDealFileDialog.nMaxFile = kPathChars;
    gDealFileDialog.lpstrFileTitle = nullptr;
    gDealFileDialog.lpstrDefExt = L"qvn";
}

int ShowOpenDealFileDialog()
{
    gOpenDialogCreatedFile = 0;
    return RunDealFileDialog(kDealDialogs[0]);
}
int ShowCreateDealFileDialog() { return RunDealFileDialog(kDealDialogs[1]); }
int ShowSaveDealAsDialog() { return RunDealFileDialog(kDealDialogs[2]); }
int ShowCreatePreparedGameDialog() { return RunDealFileDialog(kDealDialogs[3]); }

// An empty path or a file without a valid header counts as 0 deals, which puts the only possible
// place at 1. Larger files are cut to kMaxDealsPerFile.
int CountDealsOfFile(const std::wstring& path)
{
    if (path.empty() || !CheckDealFileHeader(path)) return 0;
    return std::min(CountSections(kDealSectionName, path.c_str(), 1), kMaxDealsPerFile);
}

std::wstring NeighbourDealText(const std::wstring& path, int number, int count)
{
    wchar_t buf[1100] = {};
    if (number >= 1 && number <= count) {
        std::wstring title = ReadDealKeyStringFromFile(path, number, kKeyTitle, L"");
        // Cutting the title leaves about 100 characters of the buffer for the number, the dashes
        // and the final zero, since swprintf fails when the result does not fit.
        if (title.size() > 1000) title.resize(1000);
        ConvertSpacesAndUnderscores(title, true);
        ConvertNewlineEscapes(title, true);
        std::swprintf(buf, 1100, L"%d --- %ls", number, title.c_str());
        return buf;
    }
    std::wstring marker = SectionCaption(L"[Edit]", number < 1 ? 40034 : 40035);
    std::swprintf(buf, 1100, L"------- %ls -------", marker.c_str());
    return buf;
}
