// The card back of the graphics page's copy: a built-in back by number, or
// one taken from a deck file or a ".bmp" picture, with its sample.
#include "dialogs/deck_about_dialog.h"
#include "dialogs/dialog_texts.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/core/unicode.h"
#include "platform/dialogs/file_dialogs.h"
#include "preferences/deck_previews.h"
#include "preferences/file_chooser_band.h"
#include "preferences/general_preferences.h"
#include "preferences/graphics_copy.h"
#include "preferences/preference_pages.h"
#include "resources/card_bitmaps.h"
#include "resources/card_decks.h"
#include "resources/path_helpers.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

constexpr int kBrowse = 100, kStandard = 101, kCustom = 102, kPathField = 103, kSample = 104, kAuthorLine = 105,
              kNumberLabel = 106, kNumberBar = 107, kFullPath = 108, kCrop = 109, kAbout = 110;
constexpr const wchar_t* kSection = L"[Change card back]";

// The built-in backs and the file's backs keep separate numbers, so switching the radio buttons
// back and forth returns to the number last chosen on each side.
struct BacksState {
    int standardNumber = 1, standardCount = 0;
    int fileNumber = 1, fileCount = 0;
};
BacksState gBacks;
std::wstring gBackPathFolder;

bool IsStandard(HWND dialog) { return IsChecked(dialog, kStandard) != 0; }

// The path field shows the whole path or the file name alone, its folder kept aside.
void ShowPath(HWND dialog, const std::wstring& path) {
    if (IsChecked(dialog, kFullPath)) {
        SetDlgItemTextW(dialog, kPathField, PathAsShown(path).c_str());
        return;
    }
    PathParts parts = SplitPath(path);
    // The folder is stored before the text is set, because the change of text can send EN_CHANGE,
    // whose handler reads the path at once and would otherwise join the new name to the old
    // folder.
    gBackPathFolder = parts.drive + parts.folder;
    SetDlgItemTextW(dialog, kPathField, (parts.name + parts.extension).c_str());
}

std::wstring ReadPath(HWND dialog) {
    wchar_t text[kPathChars] = {};
    GetDlgItemTextW(dialog, kPathField, text, kPathChars);
    std::wstring path = PathAsTyped(text);
    // A text with no backslash, slash or colon is taken as a bare name and completed with the kept
    // folder; an empty field stays empty.
    if (!path.empty() && path.find_first_of(L"\\/:") == std::wstring::npos) path = gBackPathFolder + path;
    return path;
}

// Returns a reference so that StepNumber can write to whichever number the radio buttons select.
// It stays bound to that side even if the selection changes later.
int& ChosenNumber(HWND dialog) { return IsStandard(dialog) ? gBacks.standardNumber : gBacks.fileNumber; }
int ChosenCount(HWND dialog) { return IsStandard(dialog) ? gBacks.standardCount : gBacks.fileCount; }

// The number label and scroll bar of a back number among count backs.
void ShowNumber(HWND window, int labelId, int barId, int number, int count) {
    HWND bar = GetDlgItem(window, barId);
    // Without backs the scroll bar keeps its old range but is disabled, and the label is blank.
    if (count <= 0) {
        SetDlgItemTextW(window, labelId, L"");
        EnableWindow(bar, FALSE);
        return;
    }
    wchar_t label[40] = {};
    std::swprintf(label, 40, L"n° %d / %d", number, count);
    SetDlgItemTextW(window, labelId, label);
    SetScrollRange(bar, SB_CTL, 1, count, FALSE);
    SetScrollPos(bar, SB_CTL, number, TRUE);
    // A single back still gets its label, "n° 1 / 1", but there is nothing to scroll to.
    EnableWindow(bar, count >= 2);
}

// Recounts both sides and pulls their numbers into range before anything is drawn. Number 7 in a
// file of 4 backs becomes 4; with no backs at all it becomes 1, so a number is never below 1.
// Since the clamped value is stored, a larger number is lost once a shorter file has been counted.
void UpdateBackCounts(HWND dialog) {
    gBacks.standardCount = CountDeckBacks(nullptr, true);
    gBacks.standardNumber = std::clamp(gBacks.standardNumber, 1, std::max(1, gBacks.standardCount));
    gBacks.fileCount = CountDeckBacks(ReadPath(dialog).c_str(), false);
    gBacks.fileNumber = std::max(1, std::min(gBacks.fileNumber, gBacks.fileCount));
    ShowNumber(dialog, kNumberLabel, kNumberBar, ChosenNumber(dialog), ChosenCount(dialog));
}

// The counts come first because the preview below uses the clamped number. The crop box is passed
// inverted, as DrawBackPreview is given the opposite of cropping. The built-in backs show no
// author, and About appears only when an author name was found.
void RefreshSample(HWND dialog) {
    UpdateBackCounts(dialog);
    std::wstring path = ReadPath(dialog);
    DrawBackPreview(GetDlgItem(dialog, kSample), path.c_str(), IsStandard(dialog), ChosenNumber(dialog), true,
                    gPreviewReversed, !IsChecked(dialog, kCrop), gGraphicsCopy.backCorrection);
    const std::wstring author = IsStandard(dialog) ? std::wstring() : DeckAuthorName(path, true);
    SetDlgItemTextW(dialog, kAuthorLine, author.c_str());
    ShowItem(dialog, kAbout, !author.empty());
}

void ShowBackDeckAbout(HWND dialog) {
    // The request travels in a global that must be filled before the dialog opens. It repeats the
    // settings of the sample, crop inversion included.
    gDeckAboutRequest = {ReadPath(dialog), ChosenNumber(dialog), !IsChecked(dialog, kCrop), gPreviewReversed,
                         gGraphicsCopy.backCorrection};
    ShowDeckAboutDialog(dialog);
}

void StepNumber(HWND dialog, int value) {
    int& number = ChosenNumber(dialog);
    // std::clamp needs its upper bound to be at least the lower one, hence the max for a count of
    // 0.
    value = std::clamp(value, 1, std::max(1, ChosenCount(dialog)));
    // Stops here at either end of the range and for repeated thumb messages, which saves opening
    // the deck and drawing the sample again.
    if (value == number) return;
    number = value;
    SetScrollPos(GetDlgItem(dialog, kNumberBar), SB_CTL, number, TRUE);
    RefreshSample(dialog);
}

// Leaves the range check to StepNumber, so the steps may overshoot: page up from 3 asks for -2 and
// gets 1.
void OnScroll(HWND dialog, WPARAM wParam) {
    int number = ChosenNumber(dialog);
    switch (LOWORD(wParam)) {
    case SB_LINEUP: StepNumber(dialog, number - 1); break;
    case SB_LINEDOWN: StepNumber(dialog, number + 1); break;
    case SB_PAGEUP: StepNumber(dialog, number - 5); break;
    case SB_PAGEDOWN: StepNumber(dialog, number + 5); break;
    // The thumb position comes in 16 bits, which is enough because CountDeckBacks stops at 999.
    case SB_THUMBPOSITION: case SB_THUMBTRACK: StepNumber(dialog, static_cast<short>(HIWORD(wParam))); break;
    case SB_TOP: StepNumber(dialog, 1); break;
    case SB_BOTTOM: StepNumber(dialog, ChosenCount(dialog)); break;
    default: break;
    }
}

// Towards the user (a negative delta) moves on to the next backs.
void OnWheel(HWND dialog, WPARAM wParam) {
    int delta = static_cast<short>(HIWORD(wParam));
    // One notch is 120 units: a delta of -240 moves two backs on. Anything under 120 gives 0
    // notches and is dropped, not added to the next message.
    int notches = std::abs(delta) / 120;
    StepNumber(dialog, ChosenNumber(dialog) + (delta < 0 ? notches : -notches));
}

// Selects the section on every call, since the text number is looked up in the section selected
// last and callers switch between two of them.
void SetText(HWND dialog, int id, int textId, const wchar_t* section, const wchar_t* suffix = L"") {
    SelectTextSection(section);
    SetDlgItemTextW(dialog, id, (SectionTextOf(textId) + suffix).c_str());
}

void InitBacks(HWND dialog) {
    PlaceDialogAtOwnerBottom(dialog);
    SelectTextSection(kSection);
    SetWindowTextW(dialog, SectionTextOf(42400).c_str());
    SetText(dialog, 120, 42401, kSection);
    SetText(dialog, kStandard, 42402, kSection);
    SetText(dialog, kCustom, 42403, kSection);
    SetText(dialog, 121, 42404, kSection);
    SetText(dialog, kCrop, 42405, kSection);
    SetText(dialog, kFullPath, 41010, L"[Dialog]");
    SetText(dialog, kBrowse, 41008, L"[Dialog]", L"...");
    SetText(dialog, IDOK, 41000, L"[Dialog]");
    SetText(dialog, IDCANCEL, 41001, L"[Dialog]");
    SetText(dialog, IDHELP, 41002, L"[Dialog]");
    SetDlgItemTextW(dialog, kAbout, (SectionCaption(L"[Dialog]", 41009) + L"...").c_str());
    const GraphicsCopy& c = gGraphicsCopy;
    CheckRadioButton(dialog, kStandard, kCustom, c.useCustomBack ? kCustom : kStandard);
    SetCheck(dialog, kFullPath, gShowBackFilePath);
    SetCheck(dialog, kCrop, c.cropBack);
    // The numbers must be in gBacks before ShowPath fills the field below: the resulting EN_CHANGE
    // can run RefreshSample, which would clamp and show those of the previous opening. The check
    // boxes are set earlier for the same reason, and because ShowPath reads kFullPath.
    gBacks.standardNumber = c.standardBackNumber;
    gBacks.fileNumber = c.backNumber;
    SetEditMarginsAndLimit(dialog, kPathField, kPathChars - 1);
    ShowPath(dialog, c.backFile);
}

// Stores both sides whichever is selected, so the one not in use keeps its file and number. The
// last two lines decide whether the custom choice may stand: a deck with at least one back does,
// otherwise the file has to pass IsBmpFile. If neither holds, the flag is dropped but the file
// name stays.
void SaveCardBacksPage(HWND dialog) {
    GraphicsCopy& c = gGraphicsCopy;
    c.useCustomBack = IsChecked(dialog, kCustom) != 0;
    gShowBackFilePath = IsChecked(dialog, kFullPath) != 0;
    c.cropBack = IsChecked(dialog, kCrop) != 0;
    c.standardBackNumber = gBacks.standardNumber;
    c.backNumber = gBacks.fileNumber;
    c.backFile = ReadPath(dialog);
    if (!HasFileNamePart(c.backFile.c_str())) c.backFile.clear();
    if (CountDeckBacks(c.backFile.c_str(), false) > 0) return;
    if (!IsBmpFile(c.backFile.c_str())) c.useCustomBack = false;
}

// The chooser previews every back of the file pointed at; its number and its
// crop choice go back to the dialog with the file.
constexpr int kChooserPreview = 1025, kChooserAuthor = 1026, kChooserNumberLabel = 1027, kChooserNumberBar = 1028,
              kChooserCrop = 1029, kChooserAbout = 1030, kChooserMeasure = 1031, kChooserTimer = 2;
HWND gBacksChooser = nullptr;
// These outlive the chooser window and carry its result: BrowseCardBacksFile reads the number and
// the crop choice after the dialog has closed.
int gFileDialogBackNumber = 1, gFileDialogBackCount = 0;
bool gFileDialogCrop = false;
std::wstring gLastBackNameSeen;

void RefreshBacksFileDialogPreview(HWND child) {
    // Emptied first so that a file that cannot be drawn does not keep the previous file's author;
    // the name is looked up again only after a successful drawing.
    gPreviewAuthorLine.clear();
    const std::wstring path = ChooserPath(gBacksChooser);
    gFileDialogBackCount = CountDeckBacks(path.c_str(), false);
    // The inner min may give 0 for a file without backs and the outer max brings it back to 1. The
    // number is therefore valid for a plain picture too.
    gFileDialogBackNumber = std::max(1, std::min(gFileDialogBackNumber, gFileDialogBackCount));
    ShowNumber(child, kChooserNumberLabel, kChooserNumberBar, gFileDialogBackNumber, gFileDialogBackCount);
    const bool drawn = DrawBackPreview(GetDlgItem(child, kChooserPreview), path.c_str(), false, gFileDialogBackNumber,
                                       false, gPreviewReversed, !IsChecked(child, kChooserCrop),
                                       gGraphicsCopy.backCorrection);
    if (drawn) gPreviewAuthorLine = DeckAuthorName(path, true);
    ShowAuthorLine(child, kChooserAuthor, kChooserAbout, drawn);
    // The enabled state of OK records whether the last preview succeeded; AcceptChosenBack relies
    // on it.
    EnableWindow(GetDlgItem(gBacksChooser, IDOK), drawn ? TRUE : FALSE);
}

// Unlike StepNumber it does not move the scroll bar itself, because the refresh does so through
// ShowNumber.
void StepChooserNumber(HWND child, int value) {
    value = std::clamp(value, 1, std::max(1, gFileDialogBackCount));
    if (value == gFileDialogBackNumber) return;
    gFileDialogBackNumber = value;
    RefreshBacksFileDialogPreview(child);
}

void OnChooserScroll(HWND child, WPARAM wParam) {
    const int number = gFileDialogBackNumber;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: StepChooserNumber(child, number - 1); break;
    case SB_LINEDOWN: StepChooserNumber(child, number + 1); break;
    case SB_PAGEUP: StepChooserNumber(child, number - 5); break;
    case SB_PAGEDOWN: StepChooserNumber(child, number + 5); break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: StepChooserNumber(child, static_cast<short>(HIWORD(wParam))); break;
    case SB_TOP: StepChooserNumber(child, 1); break;
    case SB_BOTTOM: StepChooserNumber(child, gFileDialogBackCount); break;
    default: break;
    }
}

// The number over the preview, the scroll bar on its right, the author line
// and About under it; Help under the system OK, the crop choice under the
// file type.
void LayOutBacksChooser(HWND child) {
    // Positions are in the child band's coordinates, the system dialog's controls being converted
    // to them by RectInWindow. This has to come after SpreadChooserBand, which gives the left edge
    // everything else is measured from.
    const int left = SpreadChooserBand(gBacksChooser, child);
    HWND preview = GetDlgItem(child, kChooserPreview);
    const RECT own = RectInWindow(preview, child);
    const int width = own.right - own.left;
    const RECT list = RectInWindow(GetDlgItem(gBacksChooser, kFileDialogFileList), child);
    const int top = list.top, height = list.bottom - list.top;
    MoveWindow(preview, left, top, width, height, TRUE);
    const auto place = [child](int id, int x, int y, int w, int h) { MoveWindow(GetDlgItem(child, id), x, y, w, h, TRUE); };
    const auto heightOf = [child](int id) {
        const RECT r = RectInWindow(GetDlgItem(child, id), child);
        return static_cast<int>(r.bottom - r.top);
    };
    const RECT bar = RectInWindow(GetDlgItem(child, kChooserNumberBar), child);
    const int labelHeight = heightOf(kChooserNumberLabel), authorHeight = heightOf(kChooserAuthor);
    // With a list top of 40 and a label 16 high, the label goes to 21, which leaves a gap of 3
    // above the preview.
    place(kChooserNumberLabel, left, top - 3 - labelHeight, width, labelHeight);
    place(kChooserNumberBar, left + width + 2, top, bar.right - bar.left, height);
    place(kChooserAuthor, left, top + height + 3, width, authorHeight);
    place(kChooserAbout, left, top + height + 3 + authorHeight + 3, width, heightOf(kChooserAbout));
    const RECT ok = RectInWindow(GetDlgItem(gBacksChooser, IDOK), child);
    const RECT help = RectInWindow(GetDlgItem(child, IDHELP), child);
    place(IDHELP, ok.left, help.top, ok.right - ok.left, help.bottom - help.top);
    const RECT type = RectInWindow(GetDlgItem(gBacksChooser, kFileDialogTypeList), child);
    const RECT crop = RectInWindow(GetDlgItem(child, kChooserCrop), child);
    place(kChooserCrop, type.left, crop.top, crop.right - crop.left, crop.bottom - crop.top);
}

void InitBacksChooser(HWND child) {
    gBacksChooser = GetParent(child);
    RECT preview{}, bar{};
    GetWindowRect(GetDlgItem(child, kChooserPreview), &preview);
    GetWindowRect(GetDlgItem(child, kChooserNumberBar), &bar);
    // Reserves room for the preview, a gap of 2 and the scroll bar, for example 120 + 2 + 16 =
    // 138. The gap has to match the one used in LayOutBacksChooser.
    WidenChooserBand(gBacksChooser, child, (preview.right - preview.left) + 2 + (bar.right - bar.left));
    gPreviewFileDialogFontClass = GetItemSizeClassStrict(child, kChooserMeasure);
    SelectTextSection(L"[Dialog]");
    SendMessageW(gBacksChooser, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(SectionTextOf(41000).c_str()));
    SetDlgItemTextW(child, IDHELP, SectionTextOf(41002).c_str());
    SetDlgItemTextW(child, kChooserAbout, (SectionCaption(L"[Dialog]", 41009) + L"...").c_str());
    SetText(child, kChooserCrop, 42405, kSection);
    // Starts from the card back dialog's own crop choice, which ShowCardBacksFileDialog copied
    // just before opening the chooser.
    SetCheck(child, kChooserCrop, gFileDialogCrop);
    SetTimer(child, kChooserTimer, 50, nullptr);
    gLastBackNameSeen.clear();
}

// Only a file whose back could be drawn is taken.
UINT_PTR AcceptChosenBack(HWND child) {
    if (!IsWindowEnabled(GetDlgItem(gBacksChooser, IDOK))) {
        SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
        return 1;
    }
    // The crop choice is taken over at acceptance, while the number follows every step. A
    // cancelled chooser may leave a different number behind, but its caller then returns without
    // reading it.
    gFileDialogCrop = IsChecked(child, kChooserCrop) != 0;
    wchar_t folder[kPathChars] = {};
    SendMessageW(gBacksChooser, CDM_GETFOLDERPATH, kPathChars, reinterpret_cast<LPARAM>(folder));
    gBackFileFolder = folder;
    return 0;
}

UINT_PTR CardBacksFileDialogHook(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: InitBacksChooser(child); return TRUE;
    case WM_TIMER:
        // A name typed in the box is previewed without Enter, at the same number.
        if (ChooserNameChanged(gBacksChooser, gLastBackNameSeen)) RefreshBacksFileDialogPreview(child);
        return TRUE;
    case WM_PAINT:
        // The preview control paints itself first, then the sample goes over it.
        UpdateWindow(GetDlgItem(child, kChooserPreview));
        RefreshBacksFileDialogPreview(child);
        return FALSE;
    // A click on the free part of the band gives the scroll bar the focus, so the arrow and page
    // keys step through the backs.
    case WM_LBUTTONDOWN: SetFocus(GetDlgItem(child, kChooserNumberBar)); return TRUE;
    case WM_VSCROLL: OnChooserScroll(child, wParam); return TRUE;
    case WM_MOUSEWHEEL: {
        const int delta = static_cast<short>(HIWORD(wParam));
        const int notches = std::abs(delta) / 120;
        StepChooserNumber(child, gFileDialogBackNumber + (delta < 0 ? notches : -notches));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kChooserCrop) RefreshBacksFileDialogPreview(child);
        if (LOWORD(wParam) == IDHELP) ShowPreferencesHelp(gBacksChooser, 197);
        if (LOWORD(wParam) == kChooserAbout) {
            const std::wstring path = ChooserPath(gBacksChooser);
            // About needs a file to describe, so the button does nothing while the chooser has no
            // path.
            if (!path.empty()) {
                gDeckAboutRequest = {path, gFileDialogBackNumber, !IsChecked(child, kChooserCrop), gPreviewReversed,
                                     gGraphicsCopy.backCorrection};
                ShowDeckAboutDialog(gBacksChooser);
            }
        }
        return TRUE;
    case WM_HELP: ShowPreferencesHelp(gBacksChooser, 197); return TRUE;
    case WM_NOTIFY: {
        const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
        if (notice->hdr.code == CDN_INITDONE) LayOutBacksChooser(child);
        if (notice->hdr.code == CDN_SELCHANGE) {
            // Another file starts at its first back. The timer and paint refreshes leave the
            // number alone, so typing or repainting does not lose the user's place.
            gFileDialogBackNumber = 1;
            RefreshBacksFileDialogPreview(child);
        }
        return notice->hdr.code == CDN_FILEOK ? AcceptChosenBack(child) : 0;
    }
    case WM_DESTROY: KillTimer(child, kChooserTimer); return FALSE;
    default: return FALSE;
    }
}

bool ShowCardBacksFileDialog(HWND owner, std::wstring& chosen) {
    static wchar_t file[1040];
    std::wstring folder = gBackFileFolder.empty() ? gProgramFolder + L"Cartes" : gBackFileFolder;
    const std::wstring filter = ChooserFilter(TextOf(42408), L"*.card; *.dll; *.bmp");
    OPENFILENAMEW open = PreviewChooser(owner, file, filter, folder, gTextChooseBackTitle, CardBacksFileDialogHook,
                                        L"dlgBoiteSaisieNomDllDos");
    open.nFilterIndex = static_cast<DWORD>(std::max(0, gBackFilterIndex));
    // The owner must be the card back dialog, because kCrop is looked up among its controls. Both
    // this and the number are set before the call, during which the hook reads them.
    gFileDialogCrop = IsChecked(owner, kCrop) != 0;
    gFileDialogBackNumber = 1;
    const BOOL ok = GetOpenFileNameW(&open);
    gBacksChooser = nullptr;
    // Windows writes the selected file type back into the structure. It is kept before the result
    // is tested, so it is also remembered when the call returns false.
    gBackFilterIndex = static_cast<int>(open.nFilterIndex);
    if (!ok) return false;
    chosen = file;
    return true;
}

void BrowseCardBacksFile(HWND dialog) {
    std::wstring chosen;
    if (!ShowCardBacksFileDialog(dialog, chosen) || chosen.empty()) return;
    // The number is set before the path is shown, and no refresh may come between them:
    // UpdateBackCounts would clamp it to the old file's count. If back 8 was chosen and the old
    // file had 3, the dialog would end up on 3.
    gBacks.fileNumber = gFileDialogBackNumber;
    CheckRadioButton(dialog, kStandard, kCustom, kCustom);
    SetCheck(dialog, kCrop, gFileDialogCrop);
    ShowPath(dialog, chosen);
    RefreshSample(dialog);
}

INT_PTR CardBacksDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: InitBacks(dialog); return TRUE;
    case WM_ACTIVATE: RefreshSample(dialog); return FALSE;
    case WM_PAINT: {
        HWND sample = GetDlgItem(dialog, kSample);
        // The control erases and paints itself first, then the sample is drawn over it. In the
        // reverse order its own painting would cover the card.
        InvalidateRect(sample, nullptr, TRUE);
        UpdateWindow(sample);
        RefreshSample(dialog);
        return FALSE;
    }
    case WM_VSCROLL: OnScroll(dialog, wParam); return TRUE;
    case WM_MOUSEWHEEL: OnWheel(dialog, wParam); return TRUE;
    case WM_HELP: ShowPreferencesHelp(dialog, 196); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kStandard: case kCustom: case kCrop: RefreshSample(dialog); break;
        case kPathField:
            // The edit control sends other notifications too, such as focus changes; only a change
            // of text has to recount the backs and redraw.
            if (HIWORD(wParam) == EN_CHANGE) RefreshSample(dialog);
            break;
        // ReadPath judges by the text, so it still gives the full path after the box has flipped,
        // and ShowPath then writes it in the new form.
        case kFullPath: ShowPath(dialog, ReadPath(dialog)); break;
        case kBrowse: BrowseCardBacksFile(dialog); break;
        case kAbout: ShowBackDeckAbout(dialog); break;
        case IDHELP: ShowPreferencesHelp(dialog, 196); break;
        case IDOK: SaveCardBacksPage(dialog); EndDialog(dialog, IDOK); break;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
        default: break;
        }
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int CountDeckBacks(const wchar_t* path, bool builtIn) {
    HMODULE module = builtIn ? gInstance : OpenDeckModule(path != nullptr ? path : L"");
    // A file that does not open as a deck module counts as having no backs. A ".bmp" picture is
    // therefore recognised by other means, as in SaveCardBacksPage.
    if (module == nullptr && !builtIn) return 0;
    // The program's own backs are drawn by its artwork rather than stored: load them to know.
    auto hasBack = [module](int n) {
        std::wstring name = L"v_b" + std::to_wstring(n);
        // A stored bitmap is found by name without loading it. For a deck file this answer is
        // final; the slower attempt below is kept for the program's own module.
        if (HasBitmapResource(module, name.c_str())) return true;
        if (!IsProgramModule(module)) return false;
        HBITMAP back = LoadBitmapResourceTinted(module, name.c_str(), nullptr, -1, 0, 0);
        // The bitmap was loaded just to learn that it exists, so it is released at once; a count
        // over many backs would otherwise pile up GDI objects.
        if (back != nullptr) DeleteObject(back);
        return back != nullptr;
    };
    // Backs are numbered from 1 without gaps: a module with v_b1, v_b2 and v_b4 counts 2, because
    // the search stops at the first missing name. The limit of 999 bounds the loop.
    int count = 0;
    while (count < 999 && hasBack(count + 1)) ++count;
    CloseDeckModule(module);
    return count;
}

bool ShowCardBacksDialog(HWND owner) {
    const GraphicsCopy before = gGraphicsCopy;
    // The owner's check box is read once its page has been visited, as it may hold a choice not
    // yet saved; before that the stored setting applies. The value is fixed here for the samples
    // drawn while this dialog is open.
    gPreviewReversed = gGeneralPrefsVisited[14] ? IsChecked(owner, 6701) != 0 : gSortCardsRightToLeft;
    ShowDialogDefault(gInstance, L"PreDosDlgPage", owner, CardBacksDialogProc);
    const GraphicsCopy& after = gGraphicsCopy;
    // Cancel leaves the copy as it was, so the comparison alone tells whether anything changed.
    // Whether the full path is shown is not part of it, nor is a difference in the letter case of
    // the file name.
    return before.useCustomBack != after.useCustomBack || before.standardBackNumber != after.standardBackNumber ||
           before.backNumber != after.backNumber || before.cropBack != after.cropBack ||
           !EqualsNoCase(before.backFile, after.backFile);
}
