/*
 * Edits the choice between a plain colour and a tiled picture for one surface, in gColourPageCopy
 * under the scheme gColourPageMode. ShowBackgroundDialog stores the button id first, because
 * Surface() derives the array index from it in everything that follows; the controls then hold the
 * edits until OK writes them back. The file chooser is the system dialog with a hooked child band.
 * Its preview leaves a result in gDeckError, which enables or disables OK, and the state of OK
 * decides whether the file is accepted.
 */
#include "preferences/background_dialog.h"

#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/core/unicode.h"
#include "platform/dialogs/file_dialogs.h"
#include "preferences/colours_page.h"
#include "preferences/deck_previews.h"
#include "preferences/file_chooser_band.h"
#include "preferences/preference_pages.h"
#include "resources/card_bitmaps.h"
#include "resources/card_decks.h"
#include "resources/path_helpers.h"
#include "resources/short_texts.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cwchar>

int gBackgroundButtonId = 6313;
std::wstring gBackgroundPathFolder;

namespace {

constexpr int kBrowse = 100, kStandard = 101, kCustom = 102, kPathField = 103, kSample = 104, kFullPath = 105;
constexpr const wchar_t* kSection = L"[Background preferences]";

// The second index of the copy's use and path arrays: 6314 gives 1, 6315 gives 2, and 6313 or an
// unlisted id gives 0.
int Surface() { return gBackgroundButtonId == 6314 ? 1 : gBackgroundButtonId == 6315 ? 2 : 0; }

// The path field shows the whole path or only the file name; the folder of a
// name shown alone is kept aside and joined back when the field is read.
void ShowPathField(HWND dialog, const std::wstring& path) {
    if (IsChecked(dialog, kFullPath)) {
        SetDlgItemTextW(dialog, kPathField, PathAsShown(path).c_str());
        return;
    }
    // With "C:\Fonds\bois.bmp" the field gets "bois.bmp" and the rest goes to
    // gBackgroundPathFolder. ReadPathField joins the two without adding a separator, so the kept
    // part must end with its backslash.
    PathParts parts = SplitPath(path);
    gBackgroundPathFolder = parts.drive + parts.folder;
    SetDlgItemTextW(dialog, kPathField, (parts.name + parts.extension).c_str());
}

std::wstring ReadPathField(HWND dialog) {
    wchar_t text[kPathChars] = {};
    GetDlgItemTextW(dialog, kPathField, text, kPathChars);
    std::wstring path = PathAsTyped(text);
    // The text itself, not the check box, tells a bare name from a path, so the field can still be
    // read just after the box was toggled. An empty field stays empty instead of turning into the
    // folder alone.
    if (!path.empty() && path.find_first_of(L"\\/:") == std::wstring::npos) path = gBackgroundPathFolder + path;
    return path;
}

void SetSectionText(HWND dialog, int id, int textId, const wchar_t* section, const wchar_t* suffix = L"") {
    wchar_t text[600] = {};
    SelectTextSection(section);
    LoadSectionText(text, 512, textId);
    std::wstring full = text;
    full += suffix;
    SetDlgItemTextW(dialog, id, full.c_str());
}

// The control has to finish its own painting first: the sample is drawn straight over it, and a
// paint still pending would wipe it out.
void RedrawSample(HWND dialog) {
    HWND sample = GetDlgItem(dialog, kSample);
    InvalidateRect(sample, nullptr, TRUE);
    UpdateWindow(sample);
    DrawBackgroundPreview(sample, ReadPathField(dialog).c_str(), IsChecked(dialog, kStandard) != 0, true);
}

void InitBackgroundDialog(HWND dialog) {
    PlaceDialogAtOwnerBottom(dialog);
    int surface = Surface(), mode = gColourPageMode;
    SelectTextSection(kSection);
    // The border and the bar share one caption text; the table has its own.
    std::wstring caption = SectionTextOf(42074) + L" " + SectionTextOf(surface == 0 ? 42075 : 42076);
    SetWindowTextW(dialog, caption.c_str());
    SetSectionText(dialog, 106, 42070, kSection);
    SetSectionText(dialog, kStandard, 42071, kSection);
    SetSectionText(dialog, kCustom, 42072, kSection);
    SetSectionText(dialog, 107, 42073, kSection);
    SetSectionText(dialog, kFullPath, 41010, L"[Dialog]");
    SetSectionText(dialog, kBrowse, 41008, L"[Dialog]", L"...");
    SetSectionText(dialog, IDOK, 41000, L"[Dialog]");
    SetSectionText(dialog, IDCANCEL, 41001, L"[Dialog]");
    SetSectionText(dialog, IDHELP, 41002, L"[Dialog]");
    bool custom = gColourPageCopy.use[mode][surface];
    CheckRadioButton(dialog, kStandard, kCustom, custom ? kCustom : kStandard);
    // The box must be set before ShowPathField runs below, since that function reads it to choose
    // between the whole path and the bare name.
    SetCheck(dialog, kFullPath, gShowBackgroundFilePath);
    SetEditMarginsAndLimit(dialog, kPathField, kPathChars - 1);
    ShowPathField(dialog, gColourPageCopy.path[mode][surface]);
}

// Runs on OK and is where the dialog writes to the copy. The path is stored even when the plain
// colour is chosen, so the picture is still there when the user comes back to it. A file that
// IsBmpFile refuses clears both the path and the flag, which keeps the flag from being set without
// a picture.
void SaveBackgroundPage(HWND dialog) {
    int surface = Surface(), mode = gColourPageMode;
    bool& use = gColourPageCopy.use[mode][surface];
    std::wstring& path = gColourPageCopy.path[mode][surface];
    use = IsChecked(dialog, kCustom) != 0;
    gShowBackgroundFilePath = IsChecked(dialog, kFullPath) != 0;
    path = ReadPathField(dialog);
    if (!IsBmpFile(path.c_str())) {
        path.clear();
        use = false;
    }
}

void BrowseBackgroundFile(HWND dialog) {
    std::wstring chosen;
    if (!ShowBackgroundFileDialog(dialog, chosen) || chosen.empty()) return;
    ShowPathField(dialog, chosen);
    // Choosing a file implies wanting it. The radio button is switched before the redraw, which
    // reads it to decide what to draw.
    CheckRadioButton(dialog, kStandard, kCustom, kCustom);
    RedrawSample(dialog);
}

INT_PTR BackgroundDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: InitBackgroundDialog(dialog); return TRUE;
    // Returning FALSE here and for WM_PAINT leaves the message to the default dialog handling as
    // well.
    case WM_ACTIVATE: RedrawSample(dialog); return FALSE;
    case WM_PAINT: RedrawSample(dialog); return FALSE;
    case WM_HELP: ShowPreferencesHelp(dialog, 112); return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        switch (id) {
        case kStandard: case kCustom: RedrawSample(dialog); break;
        case kPathField:
            if (HIWORD(wParam) == EN_CHANGE) InvalidateRect(GetDlgItem(dialog, kSample), nullptr, TRUE);
            break;
        case kFullPath: {
            // The box has already changed when this arrives, so the full path is rebuilt from the
            // old text and then shown in the new form.
            std::wstring path = ReadPathField(dialog);
            ShowPathField(dialog, path);
            break;
        }
        case kBrowse: BrowseBackgroundFile(dialog); break;
        case IDHELP: ShowPreferencesHelp(dialog, 112); break;
        case IDOK: SaveBackgroundPage(dialog); EndDialog(dialog, IDOK); break;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
        default: break;
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

void DrawBackgroundPreview(HWND window, const wchar_t* path, bool standard, bool hint) {
    RECT r{};
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    if (standard) {
        // Each surface takes every second colour of the scheme: 0 for the table, 2 for the border
        // and 4 for the bar.
        HBRUSH brush = CreateSolidBrush(gColourPageCopy.colours[gColourPageMode][Surface() * 2]);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        FrameRect(dc, &r, black);
        ReleaseDC(window, dc);
        return;
    }
    // Set on the picture branch alone; the plain colour returns earlier and leaves the previous
    // value. The tests below run from cheap to costly, and the first that fails gives the code: no
    // name, no file, then a file that yields no brush.
    gDeckError = -1;
    HBRUSH picture = nullptr;
    if (path == nullptr || path[0] == 0 || !HasFileNamePart(path)) gDeckError = 1;
    else if (!FileExists(path)) gDeckError = 2;
    else if ((picture = CreatePatternBrushFromFile(path, nullptr, nullptr)) == nullptr) gDeckError = 3;
    if (picture != nullptr) {
        // Starts the tiling at the sample's top left corner, so the first tile is shown whole.
        SetBrushOrgEx(dc, r.left, r.top, nullptr);
        FillRect(dc, &r, picture);
        DeleteObject(picture);
        FrameRect(dc, &r, black);
    } else {
        DrawCardFileError(dc, r.right - r.left, r.bottom - r.top, hint);
    }
    ReleaseDC(window, dc);
}

namespace {

// The chooser shows the picture pointed at, tiled, and takes only a picture it could read.
constexpr int kChooserPreview = 1025, kChooserMeasure = 1026, kChooserTimer = 2;
HWND gBackgroundChooser = nullptr;
std::wstring gLastBackgroundNameSeen;

// Passes false for standard, so gDeckError always belongs to the file just tried when OK is
// enabled or disabled by it.
void RefreshBackgroundFileDialogPreview(HWND child) {
    const std::wstring path = ChooserPath(gBackgroundChooser);
    DrawBackgroundPreview(GetDlgItem(child, kChooserPreview), path.c_str(), false, false);
    EnableWindow(GetDlgItem(gBackgroundChooser, IDOK), gDeckError == -1 ? TRUE : FALSE);
}

// The preview beside the file list, Help under the system Cancel button.
void LayOutBackgroundChooser(HWND child) {
    const int left = SpreadChooserBand(gBackgroundChooser, child);
    HWND preview = GetDlgItem(child, kChooserPreview);
    const RECT own = RectInWindow(preview, child);
    const RECT list = RectInWindow(GetDlgItem(gBackgroundChooser, kFileDialogFileList), child);
    MoveWindow(preview, left, list.top, own.right - own.left, list.bottom - list.top, TRUE);
    const RECT cancel = RectInWindow(GetDlgItem(gBackgroundChooser, IDCANCEL), child);
    HWND help = GetDlgItem(child, IDHELP);
    const RECT helpRect = RectInWindow(help, child);
    // Keeps Help where the template put it unless it would touch Cancel: with Cancel ending at 300
    // and Help at 290, Help moves to 306.
    const int helpTop = std::max<int>(helpRect.top, cancel.bottom + 6);
    MoveWindow(help, cancel.left, helpTop, cancel.right - cancel.left, helpRect.bottom - helpRect.top, TRUE);
}

void InitBackgroundChooser(HWND child) {
    // The hook receives the child band; the file dialog with the list, OK and Cancel is its
    // parent.
    gBackgroundChooser = GetParent(child);
    RECT preview{};
    GetWindowRect(GetDlgItem(child, kChooserPreview), &preview);
    WidenChooserBand(gBackgroundChooser, child, preview.right - preview.left);
    gPreviewFileDialogFontClass = GetItemSizeClassStrict(child, kChooserMeasure);
    SelectTextSection(L"[Dialog]");
    SendMessageW(gBackgroundChooser, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(SectionTextOf(41000).c_str()));
    SetDlgItemTextW(child, IDHELP, SectionTextOf(41002).c_str());
    // The timer catches names typed in the box, for which no CDN_SELCHANGE arrives. Clearing the
    // last name seen keeps one from an earlier chooser out of the comparison.
    SetTimer(child, kChooserTimer, 50, nullptr);
    gLastBackgroundNameSeen.clear();
}

UINT_PTR AcceptChosenBackground(HWND child) {
    // The OK button's state stands for the result of the last preview. A nonzero DWLP_MSGRESULT
    // together with a nonzero return tells the system dialog to stay open.
    if (!IsWindowEnabled(GetDlgItem(gBackgroundChooser, IDOK))) {
        SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
        return 1;
    }
    wchar_t folder[kPathChars] = {};
    SendMessageW(gBackgroundChooser, CDM_GETFOLDERPATH, kPathChars, reinterpret_cast<LPARAM>(folder));
    gBackgroundFolder = folder;
    return 0;
}

UINT_PTR BackgroundFileDialogHook(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: InitBackgroundChooser(child); return TRUE;
    case WM_TIMER:
        if (ChooserNameChanged(gBackgroundChooser, gLastBackgroundNameSeen)) RefreshBackgroundFileDialogPreview(child);
        return TRUE;
    case WM_PAINT:
        // The preview control paints itself first, then the sample goes over it.
        UpdateWindow(GetDlgItem(child, kChooserPreview));
        RefreshBackgroundFileDialogPreview(child);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDHELP) ShowPreferencesHelp(gBackgroundChooser, 113);
        return TRUE;
    case WM_HELP: ShowPreferencesHelp(gBackgroundChooser, 113); return TRUE;
    case WM_NOTIFY: {
        const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
        // The layout waits for CDN_INITDONE because the system has then finished placing its own
        // controls, which the band is aligned to.
        if (notice->hdr.code == CDN_INITDONE) LayOutBackgroundChooser(child);
        if (notice->hdr.code == CDN_SELCHANGE) RefreshBackgroundFileDialogPreview(child);
        return notice->hdr.code == CDN_FILEOK ? AcceptChosenBackground(child) : 0;
    }
    case WM_DESTROY: KillTimer(child, kChooserTimer); return FALSE;
    default: return FALSE;
    }
}

}  // namespace

bool ShowBackgroundFileDialog(HWND owner, std::wstring& chosen) {
    static wchar_t file[1040];
    // Until a file has been accepted once, the chooser opens in the program's own picture folder.
    std::wstring folder = gBackgroundFolder.empty() ? gProgramFolder + L"Fonds" : gBackgroundFolder;
    const std::wstring filter = ChooserFilter(TextOf(42078), L"*.bmp");
    OPENFILENAMEW open = PreviewChooser(owner, file, filter, folder, gTextChooseBackgroundTitle, BackgroundFileDialogHook,
                                        L"dlgBoiteSaisieNomImageFond");
    const BOOL confirmed = GetOpenFileNameW(&open);
    gBackgroundChooser = nullptr;
    if (!confirmed) return false;
    chosen = file;
    return true;
}

bool ShowBackgroundDialog(HWND owner, int buttonId) {
    gBackgroundButtonId = buttonId;
    int surface = Surface(), mode = gColourPageMode;
    // OK and Cancel are not told apart by the dialog's result: Cancel leaves the copy untouched,
    // so comparing it with these earlier values is enough. Paths that differ in letter case alone
    // count as unchanged.
    bool use = gColourPageCopy.use[mode][surface];
    std::wstring path = gColourPageCopy.path[mode][surface];
    ShowDialogDefault(gInstance, L"PreFonDlgPage", owner, BackgroundDialogProc);
    return use != gColourPageCopy.use[mode][surface] || !EqualsNoCase(path, gColourPageCopy.path[mode][surface]);
}
