// The North-South advantage settings dialog: the level between -10 and +10,
// the kind of advantage of the variant's family, and the way to its test.
#include "dialogs/advantage_settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "display/bitmap_helpers.h"
#include "engine/command_ids.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "files/program_paths.h"
#include "files/rule_options.h"
#include "resources/help_commands.h"
#include "resources/window_helpers.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

// Runs the dialog that edits the advantage level and kind directly in the global settings. On
// opening it picks the family from the variant preference, copies the kind texts, fills the list
// and, when asked, saves the current values. Buttons and list write to the globals at once, so OK
// has nothing left to store and Cancel puts the saved values back. The kind texts and the level
// box painter also serve the test dialog, which shows the same globals.
int gAdvantageFamily = kAdvantageFamilyClassic;

namespace {

constexpr int kLevelBox = 7310, kMinus = 7311, kZeroLeft = 7312, kMinusTen = 7313, kPlus = 7314, kZeroRight = 7315,
              kPlusTen = 7316, kTestButton = 7317, kLevelLabel = 7318, kKindList = 7319, kNoAdvantage = 7320;
constexpr int kHelpTopic = 711;
constexpr int kAdvantageKindTextChars = 100;

// The text ids of the kinds, family by family.
constexpr int kClassicKindTextIds[2] = {49251, 49260};
// Entry k names kind k, and the array sizes must match kAdvantageKindCounts, which bounds the
// list. Both families share text 49251 for kind 0.
constexpr int kCoincheKindTextIds[7] = {49251, 49270, 49271, 49272, 49273, 49274, 49275};

// The kind texts, copied from the language file when a dialog opens.
std::array<std::wstring, 2> gClassicKindTexts;
std::array<std::wstring, 7> gCoincheKindTexts;

struct AdvantageDialogState {
    // The state outlives the dialog: when it is reopened with 0 after a test, the values saved at
    // the earlier opening still stand for Cancel.
    int rememberForCancel = 0;
    int savedLevel = 0;
    int savedKind = 0;
    HWND levelBox = nullptr;
};
AdvantageDialogState gAdvantageDialog;

void ShowAdvantageKindOrNone(HWND dialog)
{
    ShowItem(dialog, kKindList, gAdvantageLevel != 0);
    ShowItem(dialog, kNoAdvantage, gAdvantageLevel == 0);
}

void SetLevel(HWND dialog, int level)
{
    level = std::clamp(level, -kAdvantageLevelMax, kAdvantageLevelMax);
    // At level 10 the plus button asks for 11, which is clamped to 10 and ends here without a
    // repaint.
    if (level == gAdvantageLevel) return;
    gAdvantageLevel = level;
    ShowAdvantageKindOrNone(dialog);
    PaintAdvantageLevelBox(GetDlgItem(dialog, kLevelBox));
}

void SetAdvantageDialogTexts(HWND dialog)
{
    SetStandardButtonTexts(dialog);
    SetWindowTextW(dialog, SectionCaption(L"[Advantage]", 49000).c_str());
    SetItemSectionText(dialog, kLevelLabel, L"[Advantage]", 49001);
    SetWindowTextW(GetDlgItem(dialog, kTestButton), (SectionText(L"[Advantage]", 49002) + L"...").c_str());
    SetItemSectionText(dialog, kNoAdvantage, L"[Advantage]", 49250);
    LoadAdvantageKindTexts();
}

void InitAdvantageDialogControls(HWND dialog)
{
    int& kind = AdvantageKindOf(gAdvantageFamily);
    // kind is a reference, so the clamp corrects the stored setting itself; from then on it is a
    // valid list position for this family.
    kind = std::clamp(kind, 0, kAdvantageKindCounts[gAdvantageFamily] - 1);
    if (gAdvantageDialog.rememberForCancel) {
        gAdvantageDialog.savedLevel = gAdvantageLevel;
        gAdvantageDialog.savedKind = kind;
    }
    EnableItem(dialog, kTestButton, !IsGameUnfinished());
    HWND list = GetDlgItem(dialog, kKindList);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // Filled in kind order, because OnAdvantageCommand takes the selected position as the kind.
    for (int k = 0; k < kAdvantageKindCounts[gAdvantageFamily]; ++k)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AdvantageKindText(gAdvantageFamily, k).c_str()));
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
    ShowAdvantageKindOrNone(dialog);
    if (IsDialogButtonOrderMirrored()) SwapItems(dialog, IDOK, IDHELP);
}

void InitAdvantageDialog(HWND dialog)
{
    gOpenDialogCancel = dialog;
    if (gAdvantageDialog.rememberForCancel) gAdvantageDialog.savedLevel = gAdvantageLevel;
    CenterDialogOnOwner(dialog);
    gDialogSkinActive = 0;
    // The family has to be known before the controls are filled, and the texts loaded before the
    // list copies them.
    gAdvantageFamily = gRuleBeloteType.preference == kCoinchee ? kAdvantageFamilyCoinche
                                                                            : kAdvantageFamilyClassic;
    SetAdvantageDialogTexts(dialog);
    InitAdvantageDialogControls(dialog);
    gAdvantageDialog.levelBox = GetDlgItem(dialog, kLevelBox);
}

void CloseAdvantageDialog(HWND dialog, INT_PTR result)
{
    gOpenDialogCancel = nullptr;
    EndDialog(dialog, result);
}

bool OnAdvantageCommand(HWND dialog, int id, int code)
{
    switch (id) {
    case kMinus: SetLevel(dialog, gAdvantageLevel - 1); return true;
    case kPlus: SetLevel(dialog, gAdvantageLevel + 1); return true;
    case kZeroLeft:
    case kZeroRight: SetLevel(dialog, 0); return true;
    case kMinusTen: SetLevel(dialog, -kAdvantageLevelMax); return true;
    case kPlusTen: SetLevel(dialog, kAdvantageLevelMax); return true;
    case kKindList:
        if (code == CBN_SELCHANGE) {
            const LRESULT chosen = SendMessageW(GetDlgItem(dialog, kKindList), CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL returns -1 when nothing is selected, which must not become a kind.
            if (chosen >= 0 && chosen < kAdvantageKindCounts[gAdvantageFamily])
                AdvantageKindOf(gAdvantageFamily) = static_cast<int>(chosen);
        }
        return true;
    // The test command is posted, not sent, so it waits in the queue while this handler closes the
    // dialog.
    case kTestButton:
        // The values stay as changed: the test runs with them.
        PostMessageW(gMainWindow, WM_COMMAND, ID_ADVANTAGE_TEST, 0);
        CloseAdvantageDialog(dialog, IDOK);
        return true;
    case IDOK: CloseAdvantageDialog(dialog, IDOK); return true;
    case IDCANCEL:
        gAdvantageLevel = gAdvantageDialog.savedLevel;
        AdvantageKindOf(gAdvantageFamily) = gAdvantageDialog.savedKind;
        CloseAdvantageDialog(dialog, IDCANCEL);
        return true;
    case IDHELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kHelpTopic); return true;
    default: return false;
    }
}

INT_PTR AdvantageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: InitAdvantageDialog(dialog); return TRUE;
    case WM_PAINT:
        // UpdateWindow makes the control paint itself now, before the level is drawn over it; a
        // later repaint of its own would cover the text. Returning FALSE leaves the dialog's
        // default painting to run.
        InvalidateRect(gAdvantageDialog.levelBox, nullptr, TRUE);
        UpdateWindow(gAdvantageDialog.levelBox);
        PaintAdvantageLevelBox(gAdvantageDialog.levelBox);
        return FALSE;
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kHelpTopic); return TRUE;
    case WM_COMMAND: return OnAdvantageCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
    }
}

}  // namespace

int& AdvantageKindOf(int family)
{
    return family == kAdvantageFamilyCoinche ? gAdvantageKindCoinche : gAdvantageKindClassic;
}

void LoadAdvantageKindTexts()
{
    for (std::size_t k = 0; k < gClassicKindTexts.size(); ++k)
        gClassicKindTexts[k] = SectionText(L"[Advantage]", kClassicKindTextIds[k], kAdvantageKindTextChars);
    for (std::size_t k = 0; k < gCoincheKindTexts.size(); ++k)
        gCoincheKindTexts[k] = SectionText(L"[Advantage]", kCoincheKindTextIds[k], kAdvantageKindTextChars);
}

const std::wstring& AdvantageKindText(int family, int kind)
{
    // A static empty string gives an out-of-range kind something lasting to refer to. The other
    // references point into the arrays, whose text is replaced by the next LoadAdvantageKindTexts.
    static const std::wstring none;
    if (family == kAdvantageFamilyCoinche)
        return kind >= 0 && kind < static_cast<int>(gCoincheKindTexts.size()) ? gCoincheKindTexts[kind] : none;
    return kind >= 0 && kind < static_cast<int>(gClassicKindTexts.size()) ? gClassicKindTexts[kind] : none;
}

std::wstring FormatAdvantageLevel(int level)
{
    if (level == 0) return L"0";
    return (level > 0 ? L"+ " : L"- ") + std::to_wstring(std::abs(level));
}

// Draws straight into the control outside its own WM_PAINT, so a changed level shows at once. The
// drawing is lost when the control repaints, which is why both dialog procedures call this again
// on WM_PAINT.
void PaintAdvantageLevelBox(HWND box)
{
    if (box == nullptr) return;
    RECT r{};
    GetClientRect(box, &r);
    HDC dc = GetDC(box);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    // Shrinks the rectangle past the sunken edge so that the text is laid out inside it.
    InflateRect(&r, -2, -2);
    HGDIOBJ oldFont = SelectObject(dc, GetDialogFont(2));
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    const std::wstring text = FormatAdvantageLevel(gAdvantageLevel);
    DrawTextW(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The old font goes back before the context is released, so the dialog font is not left
    // selected in it.
    SelectObject(dc, oldFont);
    ReleaseDC(box, dc);
}

void ShowAdvantageDialog(int rememberForCancel)
{
    // Set before the dialog opens, since its WM_INITDIALOG decides by this flag whether to save
    // the current values.
    gAdvantageDialog.rememberForCancel = rememberForCancel;
    gAdvantageWindowOpen = true;
    ShowDialogDefault(nullptr, L"dlgReglerAvantage", gMainWindow, AdvantageDialogProc);
}
