// The language choice: the built-in French texts or a language file, chosen
// in the language dialog with a preview of the file's language, and applied
// at once to every text of the program, its writing direction included.
#include "resources/language_commands.h"

#include "display/action_panel.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "dialogs/deal_file_dialogs.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/recent_folders.h"
#include "display/bitmap_helpers.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "display/toolbars.h"
#include "engine/game_lifecycle.h"
#include "files/profile_file.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "resources/card_deck_graphics.h"
#include "resources/help_commands.h"
#include "resources/language_defaults.h"
#include "resources/menu_texts.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"

namespace {

constexpr int kBrowseButton = 6600, kBuiltInRadio = 6601, kFileRadio = 6602, kPathEdit = 6603, kPreview = 6604,
              kFullPathCheck = 6605, kChoiceGroup = 6610, kPreviewGroup = 6611;
// The preview has the same id as in the language dialog, but each is looked up in its own window.
// The measure control only serves to find the font size class.
constexpr int kChooserPreview = 6604, kChooserMeasure = 1026;
constexpr UINT_PTR kChooserTimer = 1;
constexpr int kLanguageDialogTopic = 700, kLanguageChooserTopic = 701;
constexpr int kTextBuiltInName = 29999;

// The folder of the language file while the dialog shows only its name.
std::wstring gLanguageFolderPart;
// The chooser's state while it is up.
HWND gChooserDialog = nullptr;
// The name at the last redraw started by the timer; a tick redraws only when the current name
// differs from it.
std::wstring gChooserLastName;
// The ReadLanguageName result of the latest preview; the chooser's OK button is enabled only while
// it is 0.
int gChooserError = 0;

// The name of the language a file declares (text 30000) and its second line
// (text 30001); 0 when found, else 1 no file name, 2 no such file, 3 no
// language name.
int ReadLanguageName(const std::wstring& path, std::wstring& name, std::wstring& detail)
{
    name.clear();
    detail.clear();
    const std::size_t slash = path.find_last_of(L"\\/");
    if (path.empty() || slash + 1 == path.size()) return 1;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A folder exists but holds no texts, so it is reported like a missing file.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 2;
    if (!OpenProfileFile(path)) return 3;
    // ProfileValue delivers the value of the key just found, so each read must directly follow its
    // own search. Name and detail are cut at 1023 and 14 characters.
    if (FindProfileKeyAnywhere(L"TX30000=")) name = ProfileValue(1023);
    if (FindProfileKeyAnywhere(L"TX30001=")) detail = ProfileValue(14);
    CloseProfileFile();
    return name.empty() ? 3 : 0;
}

// The preview box: the language's name, or why the file cannot be used.
void DrawPreview(HWND control, bool builtIn, const std::wstring& path, int fontClass, int* errorOut)
{
    std::wstring text, detail;
    int error = 0;
    if (builtIn) text = TextOf(kTextBuiltInName);
    else error = ReadLanguageName(path, text, detail);
    if (errorOut != nullptr) *errorOut = error;
    // Indexed by the error code; entry 0 only fills the place of success and is not looked up.
    static const int kErrorTexts[] = {0, 42423, 42420, 42421};
    if (error != 0) text = TextOf(kErrorTexts[error]);
    else if (!detail.empty()) text += L"\n" + detail;
    // The box is drawn straight onto the control, outside its own painting, so whatever repaints
    // the control wipes it and the callers have to draw it again.
    HDC dc = GetDC(control);
    RECT r{};
    GetClientRect(control, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Keeps the text clear of the frame.
    InflateRect(&r, -5, -5);
    const int size = std::clamp(fontClass, 0, 4);
    // The clamp keeps the class inside the rows 0 to 4 used here, and the stock font steps in
    // while the table font has not been created.
    HGDIOBJ old = SelectObject(dc, gTableFonts[size][0] != nullptr ? gTableFonts[size][0] : GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    // DT_NOPREFIX shows an ampersand in a name as it is instead of underlining the next letter.
    DrawTextW(dc, text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
    // The shared font must not stay selected in a device context that is given back.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
}

std::wstring NamePart(const std::wstring& path)
{
    // Only the backslash separates here: C:\lang\en.txt gives en.txt, and a bare name comes back
    // unchanged.
    const std::size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring EditText(HWND dialog, int id)
{
    wchar_t buf[kPathChars] = {};
    GetDlgItemTextW(dialog, id, buf, kPathChars);
    return buf;
}

// The path the dialog stands for: the edit's text, with the folder kept
// apart when only the name is shown.
std::wstring DialogPath(HWND dialog)
{
    const std::wstring shown = PathAsTyped(EditText(dialog, kPathEdit));
    if (IsChecked(dialog, kFullPathCheck) || shown.find(L'\\') != std::wstring::npos) return shown;
    return shown.empty() ? shown : gLanguageFolderPart + shown;
}

void ShowPath(HWND dialog, const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L'\\');
    // The folder keeps its final backslash so that DialogPath can simply join the name to it. It
    // is stored before the edit is filled, because the new text can send EN_CHANGE, whose handler
    // already reads the folder through DialogPath.
    gLanguageFolderPart = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    SetDlgItemTextW(dialog, kPathEdit, (IsChecked(dialog, kFullPathCheck) ? PathAsShown(path) : NamePart(path)).c_str());
}

void RedrawLanguagePreview(HWND dialog)
{
    DrawPreview(GetDlgItem(dialog, kPreview), IsChecked(dialog, kBuiltInRadio) != 0, DialogPath(dialog), 0, nullptr);
}

// ---- The file chooser ------------------------------------------------------------------------

void RedrawChooserPreview(HWND child)
{
    wchar_t spec[kPathChars] = {};
    // The zeroed buffer stays an empty path if the dialog supplies none, which the preview reports
    // as error 1.
    SendMessageW(gChooserDialog, CDM_GETFILEPATH, kPathChars, reinterpret_cast<LPARAM>(spec));
    DrawPreview(GetDlgItem(child, kChooserPreview), false, spec, gFileDialogFontClass, &gChooserError);
    // The OK button belongs to the system's dialog, not to the child that holds the preview.
    EnableWindow(GetDlgItem(gChooserDialog, IDOK), gChooserError == 0);
}

// The hook receives the messages of the child dialog made from our template. The file list, the
// name field and OK are in its parent, so the CDM messages go to gChooserDialog, which
// WM_INITDIALOG has to set before the other cases use it.
UINT_PTR LanguageChooserHook(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        gChooserDialog = GetParent(child);
        gFileDialogFontClass = GetItemSizeClassStrict(child, kChooserMeasure);
        SendMessageW(gChooserDialog, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(SectionText(L"[Dialog]", 41000, 16).c_str()));
        // CDN_SELCHANGE tells of selections in the list but not of typing in the name field, so
        // the name is polled every 50 ms.
        SetTimer(child, kChooserTimer, 50, nullptr);
        gChooserLastName.clear();
        InitRecentFolderControls(child);
        return TRUE;
    case WM_TIMER: {
        wchar_t spec[kPathChars] = {};
        SendMessageW(gChooserDialog, CDM_GETSPEC, kPathChars, reinterpret_cast<LPARAM>(spec));
        std::wstring name = spec;
        // Both names are lowered before the comparison, so a change of case alone does not read
        // the file again.
        std::wstring lower = name, last = gChooserLastName;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); });
        std::transform(last.begin(), last.end(), last.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); });
        if (lower != last) {
            gChooserLastName = name;
            RedrawChooserPreview(child);
        }
        return TRUE;
    }
    case WM_PAINT:
        // The preview control paints itself first, then the preview goes over it.
        UpdateWindow(GetDlgItem(child, kChooserPreview));
        RedrawChooserPreview(child);
        return FALSE;
    case WM_COMMAND:
        // The recent folders take a whole run of command ids, one for each entry, so they are
        // caught as a range before the single ids.
        if (LOWORD(wParam) >= kRecentFolderMenuFirst && LOWORD(wParam) < kRecentFolderMenuFirst + kLanguageRecentFolderCount) {
            OnRecentFolderChosen(gChooserDialog, child, LOWORD(wParam));
            return TRUE;
        }
        switch (LOWORD(wParam)) {
        case IDHELP: ShowHelp(gChooserDialog, gHelpFilePath.c_str(), 1, kLanguageChooserTopic); return TRUE;
        case kRecentFoldersButton: ShowRecentFoldersMenu(child); return TRUE;
        case kFullFolderPathsCheck: gShowFullFolderPaths = IsChecked(child, kFullFolderPathsCheck) != 0; return TRUE;
        default: return FALSE;
        }
    case WM_EXITMENULOOP: OnRecentFoldersMenuClosed(child); return TRUE;
    case WM_HELP: ShowHelp(gChooserDialog, gHelpFilePath.c_str(), 1, kLanguageChooserTopic); return TRUE;
    case WM_NOTIFY: {
        const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
        if (notice->hdr.code == CDN_SELCHANGE) RedrawChooserPreview(child);
        if (notice->hdr.code != CDN_FILEOK) return 0;
        int error = 0;
        std::wstring name, detail;
        // The file is checked once more on acceptance, because the state of the OK button only
        // reflects the last preview, and a name can be typed and confirmed between two ticks.
        error = ReadLanguageName(notice->lpOFN->lpstrFile, name, detail);
        if (error != 0) {
            // The dialog stays open only when the message result is set and the hook also returns
            // a nonzero value.
            SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
            return 1;
        }
        // Reached for a usable file alone, so a refused one leaves no trace among the recent
        // folders.
        AddDialogFolderToRecentFolders(gChooserDialog);
        return 0;
    }
    case WM_DESTROY: KillTimer(child, kChooserTimer); return FALSE;
    default: return FALSE;
    }
}

// The system's file dialog with the preview beside it; the path chosen, or
// empty when the user cancelled.
std::wstring ChooseLanguageFile(HWND owner)
{
    wchar_t file[kPathChars] = {};
    const std::wstring title = TextOf(41204);
    // The filter is a run of pairs, text and pattern, each closed by a NUL and the whole by one
    // more. The NULs are added as one-character strings because appending a literal would stop at
    // its first NUL. Title and filter are named variables since the structure only keeps pointers
    // to them while the dialog runs.
    const std::wstring filter = SectionText(L"[Language]", 41205) + L" (*.txt)" + std::wstring(1, L'\0') + L"*.txt" +
                                std::wstring(1, L'\0') + TextOf(41017) + L" (*.*)" + std::wstring(1, L'\0') + L"*.*" +
                                std::wstring(2, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = 76;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = kPathChars;
    ofn.lpstrInitialDir = gLanguageFolder.c_str();
    ofn.lpstrTitle = title.c_str();
    // OFN_NOCHANGEDIR keeps browsing from moving the program's current folder.
    ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK |
                OFN_ENABLETEMPLATE | OFN_NOCHANGEDIR | (IsNtWindowsHost() ? OFN_ENABLESIZING : 0);
    ofn.lpfnHook = LanguageChooserHook;
    ofn.lpTemplateName = L"dlgBoiteSaisieLangage";
    // The list must be bound before the dialog opens, because the hook sets up the recent folder
    // controls during WM_INITDIALOG. The menu is destroyed once the dialog has closed.
    BindRecentFolders(gLanguageRecentFolders, kLanguageRecentFolderCount, 0, file, nullptr);
    const BOOL chosen = GetOpenFileNameW(&ofn);
    DestroyRecentFoldersMenu();
    gChooserDialog = nullptr;
    // The call also returns false when the dialog fails to open, which callers then see as a
    // cancel.
    return chosen ? std::wstring(file) : std::wstring();
}

// ---- The language dialog ---------------------------------------------------------------------

void LocaliseLanguageDialog(HWND dialog)
{
    SetStandardButtonTexts(dialog);
    SetDlgItemTextW(dialog, kBrowseButton, (SectionText(L"[Dialog]", 41008) + L"...").c_str());
    SetItemSectionText(dialog, kFullPathCheck, L"[Dialog]", 41010);
    SetWindowTextW(dialog, SectionCaption(L"[Menu]", 40174).c_str());
    SetItemSectionText(dialog, kChoiceGroup, L"[Language]", 41200);
    SetItemSectionText(dialog, kBuiltInRadio, L"[Language]", 41201);
    SetItemSectionText(dialog, kFileRadio, L"[Language]", 41202);
    SetItemSectionText(dialog, kPreviewGroup, L"[Language]", 41203);
}

void AcceptLanguageDialog(HWND dialog)
{
    gLanguageFileInUse = IsChecked(dialog, kFileRadio) != 0;
    gShowLanguageFilePath = IsChecked(dialog, kFullPathCheck) != 0;
    std::wstring path = DialogPath(dialog);
    // A path that ends in a backslash names a folder, so it is dropped.
    if (!path.empty() && path.back() == L'\\') path.clear();
    // The path is kept even when the built-in texts are chosen or the file proves unusable, so the
    // dialog can offer it again next time.
    gLanguageFilePath = path;
    std::wstring name, detail;
    // An unusable file switches back to the built-in texts before anything is applied or saved.
    if (gLanguageFileInUse && ReadLanguageName(path, name, detail) != 0) gLanguageFileInUse = false;
    ApplyLanguageAndSave();
}

INT_PTR LanguageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterDialogOnOwner(dialog);
        LocaliseLanguageDialog(dialog);
        CheckRadioButton(dialog, kBuiltInRadio, kFileRadio, gLanguageFileInUse ? kFileRadio : kBuiltInRadio);
        // The check has to be set before ShowPath, which looks at it to decide between the full
        // path and the name.
        SetCheck(dialog, kFullPathCheck, gShowLanguageFilePath);
        // One character less than the buffer of EditText, which needs room for the final NUL.
        SetEditMarginsAndLimit(dialog, kPathEdit, kPathChars - 1);
        ShowPath(dialog, gLanguageFilePath);
        if (IsDialogButtonOrderMirrored()) SwapItems(dialog, IDOK, IDHELP);
        SetFocus(GetDlgItem(dialog, gLanguageFileInUse ? kFileRadio : kBuiltInRadio));
        // FALSE tells the system to leave the focus where it was just put.
        return FALSE;
    case WM_ACTIVATE:
    case WM_PAINT:
        // Posted rather than drawn here, so that the preview comes after the dialog's own handling
        // of this message. Drawing it invalidates nothing and so does not start another round of
        // painting.
        PostMessageW(dialog, WM_USER + 20, 0, 0);
        return FALSE;
    case WM_USER + 20: RedrawLanguagePreview(dialog); return TRUE;
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kLanguageDialogTopic); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            AcceptLanguageDialog(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDHELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kLanguageDialogTopic); return TRUE;
        case kBuiltInRadio:
        case kFileRadio: RedrawLanguagePreview(dialog); return TRUE;
        case kFullPathCheck: ShowPath(dialog, DialogPath(dialog)); return TRUE;
        case kPathEdit:
            if (HIWORD(wParam) == EN_CHANGE) RedrawLanguagePreview(dialog);
            return TRUE;
        case kBrowseButton: {
            const std::wstring chosen = ChooseLanguageFile(dialog);
            if (!chosen.empty()) {
                ShowPath(dialog, chosen);
                // Setting a radio button from code sends no click, and the redraw caused by the
                // new path may have run while the built-in choice was still marked. Hence the
                // redraw that follows.
                CheckRadioButton(dialog, kBuiltInRadio, kFileRadio, kFileRadio);
                RedrawLanguagePreview(dialog);
            }
            return TRUE;
        }
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

void ShowLanguageDialog()
{
    ShowDialogDefault(nullptr, L"dlgChoixLangage", gMainWindow, LanguageDialogProc);
}

void ApplyTextDirection()
{
    // The old direction is kept to find out whether anything changed; rebuilding the toolbars is
    // skipped when the new language runs the same way. The language texts must be loaded before
    // this call.
    const BYTE before = gRightToLeft;
    ReadLanguageDirection();
    if (gRightToLeft == before) return;
    const LONG style = GetWindowLongW(gMainWindow, GWL_EXSTYLE);
    if (gRightToLeft) {
        // Our own drawing layer mirrors every window it lays out right to left.
        SetWindowLongW(gMainWindow, GWL_EXSTYLE, style | WS_EX_LAYOUTRTL | WS_EX_RTLREADING);
        // This check can turn gRightToLeft off again, so the flag is tested a second time.
        VerifyRtlDrawing();
        if (!gRightToLeft) {
            // Left to right after all: the window is not left mirrored.
            ClearWindowRtl(gMainWindow);
            return;
        }
    } else {
        // Takes away just the two direction bits and leaves the other extended styles as they are.
        SetWindowLongW(gMainWindow, GWL_EXSTYLE, style & ~static_cast<LONG>(WS_EX_LAYOUTRTL | WS_EX_RTLREADING));
    }
    // The toolbars come first so that the layout works with the new ones.
    RecreateToolbars();
    RelayoutMainWindow();
    InvalidateRect(gMainWindow, nullptr, TRUE);
}

void ApplyLanguage()
{
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // The old file goes first. When no file is in use nothing is loaded afterwards, and the
    // built-in French texts apply.
    FreeLanguageFile();
    ForgetDefaultPlayerNames();
    if (gLanguageFileInUse) LoadLanguageFileText(gLanguageFilePath.c_str());
    // Direction and texts are read from the language just loaded, so the steps from here on must
    // follow the load.
    ApplyTextDirection();
    LoadShortTexts();
    LocaliseMainMenu();
    UpdateWindowTitle();
    LocaliseBigButtons();
    InvalidateActionPanel();
    LocaliseToolbarTooltips();
    BuildPlayerNameLabels();
    UpdateGameTypeMenus();
    // The deck's own texts depend on the language too.
    ReloadDeckGraphics();
    // Needed even when the direction is unchanged, since ApplyTextDirection then returns without a
    // layout, and labels and deck have been rebuilt since.
    RelayoutMainWindow();
    SetCursor(previous);
}

void ApplyLanguageAndSave()
{
    ApplyLanguage();
    InvalidateRect(gMainWindow, nullptr, TRUE);
    // Paints the window in the new language at once, before the settings are written.
    UpdateWindow(gMainWindow);
    SaveAllSettings();
}

void ApplyLegacyLanguageUpgrade()
{
    // All three conditions must hold: language index 11, a user settings file, and a version below
    // 127. Version 126 is upgraded, 127 is left alone. The settings must have been read before
    // this call.
    if (gLanguageIndex != 11 || !gUserIniFound || gUserIniVersion >= 127) return;
    // Custom names equal to this language's seat names follow the language.
    ForgetDefaultPlayerNames();
    FreeLanguageFile();
    LoadLanguageFileByIndex(11);
    // Replaces whatever figure style was set before.
    gFigureStyle = 2;
    LoadChosenLanguageFile();
}
