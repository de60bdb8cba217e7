// The card back of the graphics page's copy: a built-in back by number, or
// one taken from a deck file or a ".bmp" picture, with its sample.
#include "dialogs/deck_about_dialog.h"
#include "dialogs/dialog_texts.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/core/unicode.h"
#include "platform/dialogs/file_dialogs.h"
#include "preferences/deck_previews.h"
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
        SetDlgItemTextW(dialog, kPathField, path.c_str());
        return;
    }
    PathParts parts = SplitPath(path);
    gBackPathFolder = parts.drive + parts.folder;
    SetDlgItemTextW(dialog, kPathField, (parts.name + parts.extension).c_str());
}

std::wstring ReadPath(HWND dialog) {
    wchar_t text[kPathChars] = {};
    GetDlgItemTextW(dialog, kPathField, text, kPathChars);
    std::wstring path = text;
    if (!path.empty() && path.find_first_of(L"\\/:") == std::wstring::npos) path = gBackPathFolder + path;
    return path;
}

int& ChosenNumber(HWND dialog) { return IsStandard(dialog) ? gBacks.standardNumber : gBacks.fileNumber; }
int ChosenCount(HWND dialog) { return IsStandard(dialog) ? gBacks.standardCount : gBacks.fileCount; }

void UpdateBackCounts(HWND dialog) {
    gBacks.standardCount = CountDeckBacks(nullptr, true);
    gBacks.standardNumber = std::clamp(gBacks.standardNumber, 1, std::max(1, gBacks.standardCount));
    gBacks.fileCount = CountDeckBacks(ReadPath(dialog).c_str(), false);
    gBacks.fileNumber = std::max(1, std::min(gBacks.fileNumber, gBacks.fileCount));
    int count = ChosenCount(dialog), number = ChosenNumber(dialog);
    HWND bar = GetDlgItem(dialog, kNumberBar);
    if (count > 0) {
        wchar_t label[40] = {};
        std::swprintf(label, 40, L"n° %d / %d", number, count);
        SetDlgItemTextW(dialog, kNumberLabel, label);
        SetScrollRange(bar, SB_CTL, 1, count, FALSE);
        SetScrollPos(bar, SB_CTL, number, TRUE);
        EnableWindow(bar, count >= 2);
    } else {
        SetDlgItemTextW(dialog, kNumberLabel, L"");
        EnableWindow(bar, FALSE);
    }
}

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
    gDeckAboutRequest = {ReadPath(dialog), ChosenNumber(dialog), !IsChecked(dialog, kCrop), gPreviewReversed,
                         gGraphicsCopy.backCorrection};
    ShowDeckAboutDialog(dialog);
}

void StepNumber(HWND dialog, int value) {
    int& number = ChosenNumber(dialog);
    value = std::clamp(value, 1, std::max(1, ChosenCount(dialog)));
    if (value == number) return;
    number = value;
    SetScrollPos(GetDlgItem(dialog, kNumberBar), SB_CTL, number, TRUE);
    RefreshSample(dialog);
}

void OnScroll(HWND dialog, WPARAM wParam) {
    int number = ChosenNumber(dialog);
    switch (LOWORD(wParam)) {
    case SB_LINEUP: StepNumber(dialog, number - 1); break;
    case SB_LINEDOWN: StepNumber(dialog, number + 1); break;
    case SB_PAGEUP: StepNumber(dialog, number - 5); break;
    case SB_PAGEDOWN: StepNumber(dialog, number + 5); break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: StepNumber(dialog, static_cast<short>(HIWORD(wParam))); break;
    case SB_TOP: StepNumber(dialog, 1); break;
    case SB_BOTTOM: StepNumber(dialog, ChosenCount(dialog)); break;
    default: break;
    }
}

// Towards the user (a negative delta) moves on to the next backs.
void OnWheel(HWND dialog, WPARAM wParam) {
    int delta = static_cast<short>(HIWORD(wParam));
    int notches = std::abs(delta) / 120;
    StepNumber(dialog, ChosenNumber(dialog) + (delta < 0 ? notches : -notches));
}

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
    gBacks.standardNumber = c.standardBackNumber;
    gBacks.fileNumber = c.backNumber;
    SetEditMarginsAndLimit(dialog, kPathField, kPathChars - 1);
    ShowPath(dialog, c.backFile);
}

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

bool ShowCardBacksFileDialog(HWND owner, std::wstring& chosen) {
    static wchar_t file[1040];
    file[0] = 0;
    std::wstring folder = gBackFileFolder.empty() ? gProgramFolder + L"Cartes" : gBackFileFolder;
    std::wstring filter = TextOf(42408) + L" (*.card; *.dll; *.bmp)";
    filter.push_back(0);
    filter += L"*.card; *.dll; *.bmp";
    filter.push_back(0);
    filter += TextOf(41017) + L" (*.*)";
    filter.push_back(0);
    filter += L"*.*";
    filter.push_back(0);
    filter.push_back(0);
    OPENFILENAMEW open{};
    open.lStructSize = 76;
    open.hwndOwner = owner;
    open.hInstance = gInstance;
    open.lpstrFilter = filter.c_str();
    open.nFilterIndex = static_cast<DWORD>(std::max(0, gBackFilterIndex));
    open.lpstrFile = file;
    open.nMaxFile = 1040;
    open.lpstrInitialDir = folder.c_str();
    open.lpstrTitle = gTextChooseBackTitle;
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    BOOL ok = GetOpenFileNameW(&open);
    gBackFilterIndex = static_cast<int>(open.nFilterIndex);
    if (!ok) return false;
    chosen = file;
    PathParts parts = SplitPath(chosen);
    gBackFileFolder = parts.drive + parts.folder;
    return true;
}

void BrowseCardBacksFile(HWND dialog) {
    std::wstring chosen;
    if (!ShowCardBacksFileDialog(dialog, chosen) || chosen.empty()) return;
    gBacks.fileNumber = 1;
    CheckRadioButton(dialog, kStandard, kCustom, kCustom);
    ShowPath(dialog, chosen);
    RefreshSample(dialog);
}

INT_PTR CardBacksDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: InitBacks(dialog); return TRUE;
    case WM_ACTIVATE: RefreshSample(dialog); return FALSE;
    case WM_PAINT: {
        HWND sample = GetDlgItem(dialog, kSample);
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
            if (HIWORD(wParam) == EN_CHANGE) RefreshSample(dialog);
            break;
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
    if (module == nullptr && !builtIn) return 0;
    // The program's own backs are drawn by its artwork rather than stored: load them to know.
    auto hasBack = [module](int n) {
        std::wstring name = L"v_b" + std::to_wstring(n);
        if (HasBitmapResource(module, name.c_str())) return true;
        if (!IsProgramModule(module)) return false;
        HBITMAP back = LoadBitmapResourceTinted(module, name.c_str(), nullptr, -1, 0, 0);
        if (back != nullptr) DeleteObject(back);
        return back != nullptr;
    };
    int count = 0;
    while (count < 999 && hasBack(count + 1)) ++count;
    CloseDeckModule(module);
    return count;
}

bool ShowCardBacksDialog(HWND owner) {
    const GraphicsCopy before = gGraphicsCopy;
    gPreviewReversed = gGeneralPrefsVisited[14] ? IsChecked(owner, 6701) != 0 : gSortCardsRightToLeft;
    ShowDialogDefault(gInstance, L"PreDosDlgPage", owner, CardBacksDialogProc);
    const GraphicsCopy& after = gGraphicsCopy;
    return before.useCustomBack != after.useCustomBack || before.standardBackNumber != after.standardBackNumber ||
           before.backNumber != after.backNumber || before.cropBack != after.cropBack ||
           !EqualsNoCase(before.backFile, after.backFile);
}
