/*
 * Edits the title of the deal on display or of a deal about to be saved, and asks whether inserted
 * deals go before or after the last one. Both title dialogs are built from the template
 * dlgTitreDonne but have their own procedures: one writes the title into the open file on OK, the
 * other only leaves it in gSaveAsTitle for the caller. The choices and texts reach the procedures
 * through globals, so these must be set before ShowDialog is called. The open file is checked
 * before the first title dialog appears and again when a title or an insert position is confirmed.
 */
#include "dialogs/deal_title_dialogs.h"

#include <cwchar>
#include <string>
#include <vector>

#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "display/bitmap_helpers.h"
#include "display/table_painters.h"
#include "display/table_layout.h"
#include "engine/deal_model.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_mirroring.h"
#include "files/deal_writer.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "files/text_escapes.h"
#include "resources/format_sanitise.h"
#include "resources/help_commands.h"
#include "resources/short_texts.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

// Keeps the last confirmed answer, which the dialog preselects the next time it opens.
std::uint8_t gInsertAfterLastDeal = 0;

namespace {

constexpr int kTitleEdit = 520, kCloseButton = 521;
constexpr int kBeforeRadio = 550, kAfterRadio = 551, kInsertGroup = 552;
constexpr int kTitleHelpTopic = 305;
constexpr int kTitleChars = 1000;  // with the terminator

// Set by ShowDealTitleDialog before the dialog is created; WM_INITDIALOG reads it to choose the
// place.
bool gPlaceAtStatus = false;

// GetDlgItemTextW copies at most chars - 1 characters and adds the terminator, so a longer text is
// cut: with 1000, 999 characters remain. Building the result from the pointer drops the unused
// zeros of the buffer.
std::wstring EditText(HWND dialog, int id, int chars)
{
    std::vector<wchar_t> buf(static_cast<std::size_t>(chars), L'\0');
    GetDlgItemTextW(dialog, id, buf.data(), chars);
    return buf.data();
}

// "Modifier le titre de la donne n°%d" with the number; the text comes from a
// language file, so only one "%d" is let through.
std::wstring TitleCaption(int number)
{
    return FormatWithInt(SectionText(L"[Save deal as]", 41102), number);
}

// A title written in Latin letters is edited left to right in a
// right-to-left language; the direction comes back however the dialog ends.
class LeftToRightForTitle {
public:
    // The flag is saved before it is changed, and cleared only for a title that is not
    // right-to-left.
    explicit LeftToRightForTitle(const std::wstring& title) : saved_(gRightToLeft)
    {
        if (gRightToLeft && !IsRtlText(title.c_str())) gRightToLeft = 0;
    }
    // The object is a local of the function that shows the dialog, so this runs after the modal
    // dialog has ended.
    ~LeftToRightForTitle() { gRightToLeft = saved_; }
    // A copy would put the direction back a second time, possibly over a later change.
    LeftToRightForTitle(const LeftToRightForTitle&) = delete;
    LeftToRightForTitle& operator=(const LeftToRightForTitle&) = delete;

private:
    BYTE saved_;
};

void SetTitleButtonTexts(HWND dialog)
{
    SetStandardButtonTexts(dialog);
    SetItemSectionText(dialog, kCloseButton, L"[Dialog]", 41015, 16);
}

// The deal shown: read-only when its file is write-protected.
void UpdateReadOnlyState(HWND dialog)
{
    // Read afresh at every call: the procedure calls this when the dialog opens and at each
    // activation, so protection changed from another window shows as soon as the user returns.
    const bool readOnly = IsDealFileReadOnly();
    std::wstring caption = TitleCaption(gCurrentDealNumber);
    if (readOnly) caption += std::wstring(L" - ") + gTextReadOnlySuffix;
    SetWindowTextW(dialog, caption.c_str());
    SendDlgItemMessageW(dialog, kTitleEdit, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    // OK and Close exclude each other: a writable file shows OK, a protected one only offers to
    // leave.
    ShowItem(dialog, IDOK, !readOnly);
    ShowItem(dialog, kCloseButton, readOnly);
    // The focus must go to a control that is usable in this state, as the hidden button could not
    // serve the keyboard.
    SetFocus(GetDlgItem(dialog, readOnly ? kCloseButton : kTitleEdit));
}

void PlaceAtStatus(HWND dialog)
{
    RECT window{};
    GetWindowRect(dialog, &window);
    POINT bottomLeft{gStatusTextLeft, gTableArea.y + gTableArea.height};
    ClientToScreen(gMainWindow, &bottomLeft);
    const int height = window.bottom - window.top;
    MoveWindow(dialog, bottomLeft.x, bottomLeft.y - height, window.right - window.left, height, FALSE);
    SetAppIcon(dialog);
}

// The edited text replaces gDealTitle first; the file then receives an escaped copy, while the
// global keeps the plain text for display.
void StoreCurrentTitle(HWND dialog)
{
    gDealTitle = EditText(dialog, kTitleEdit, kTitleChars);
    // Stored in the deal's own direction of play; shown again as read back.
    const bool mirrored = gDealCounterClockwise != gCounterClockwise;
    // Both mirroring calls work on gDealTitle itself, so the write has to stay between them: the
    // first prepares the file's form, the second brings back the displayed one.
    if (mirrored) MirrorPlayerNamesInTitle();
    SetDealKeyText(gCurrentDealNumber, kKeyTitle, EscapeTextForDealFile(gDealTitle, kDealTitleMaxChars), true);
    if (mirrored) MirrorPlayerNamesInTitle();
    CountFirstDealOfEmptyFile();
    SetStatusMessage(20001, -1, true);
}

INT_PTR DealTitleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = 0;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    case WM_INITDIALOG:
        // Registered while the dialog is open; both closing paths clear it before EndDialog, so
        // that no handle of a destroyed window remains.
        gOpenDialogCancel = dialog;
        if (gPlaceAtStatus) PlaceAtStatus(dialog);
        else CenterDialogOnOwner(dialog);
        SetTitleButtonTexts(dialog);
        // EM_LIMITTEXT restrains what the user types or pastes, not what SetDlgItemTextW puts in.
        SendDlgItemMessageW(dialog, kTitleEdit, EM_LIMITTEXT, kTitleChars - 1, 0);
        SetDlgItemTextW(dialog, kTitleEdit, gDealTitle.c_str());
        if (IsTabletMode())
            for (int id : {IDOK, IDCANCEL, IDHELP}) MakeItemOwnerDrawn(dialog, id);
        if (IsDialogButtonOrderMirrored()) SwapItems(dialog, IDOK, IDHELP);
        UpdateReadOnlyState(dialog);
        // FALSE because UpdateReadOnlyState has set the focus; TRUE would let the dialog manager
        // move it to its own first control.
        return FALSE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) UpdateReadOnlyState(dialog);
        return FALSE;
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kTitleHelpTopic); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // The file may have changed since the dialog opened, so both conditions are tested
            // again. If either fails nothing is stored, yet the dialog still closes.
            if (CheckCurrentFileValid(true) && !CheckCurrentFileReadOnly(true)) StoreCurrentTitle(dialog);
            gOpenDialogCancel = nullptr;
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
        case kCloseButton:
            gOpenDialogCancel = nullptr;
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDHELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kTitleHelpTopic); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

// Writes nothing to a file: OK replaces gSaveAsTitle, and Cancel leaves it as it was.
INT_PTR SaveTitleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        PlaceDialogAtOwnerBottom(dialog);
        SetTitleButtonTexts(dialog);
        SetWindowTextW(dialog, TitleCaption(gSaveAsPosition).c_str());
        // Close serves the read-only state of the other title dialog, which does not arise here.
        ShowItem(dialog, kCloseButton, false);
        SendDlgItemMessageW(dialog, kTitleEdit, EM_LIMITTEXT, kTitleChars, 0);
        SetDlgItemTextW(dialog, kTitleEdit, gSaveAsTitle.c_str());
        if (IsDialogButtonOrderMirrored()) SwapItems(dialog, IDOK, IDHELP);
        SetFocus(GetDlgItem(dialog, kTitleEdit));
        return FALSE;
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kTitleHelpTopic); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            gSaveAsTitle = EditText(dialog, kTitleEdit, kTitleChars);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDHELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kTitleHelpTopic); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

INT_PTR InsertPositionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = 0;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    case WM_INITDIALOG: {
        CenterDialogOnOwner(dialog);
        gDialogSkinActive = 1;
        SetItemSectionText(dialog, IDOK, L"[Dialog]", 41000, 16);
        SetItemSectionText(dialog, IDCANCEL, L"[Dialog]", 41001, 16);
        SetWindowTextW(dialog, SectionText(L"[Insert a deal]", 41120).c_str());
        SetDlgItemTextW(dialog, kInsertGroup, (SectionText(L"[Insert a deal]", 41121) + gLabelColon).c_str());
        // Both radio texts end with this same part, so it is read once and joined after a space.
        const std::wstring last = SectionText(L"[Insert a deal]", 41124);
        SetDlgItemTextW(dialog, kBeforeRadio, (SectionText(L"[Insert a deal]", 41122) + L" " + last).c_str());
        SetDlgItemTextW(dialog, kAfterRadio, (SectionText(L"[Insert a deal]", 41123) + L" " + last).c_str());
        const int checked = gInsertAfterLastDeal ? kAfterRadio : kBeforeRadio;
        CheckRadioButton(dialog, kBeforeRadio, kAfterRadio, checked);
        if (IsTabletMode())
            for (int id : {IDOK, IDCANCEL}) MakeItemOwnerDrawn(dialog, id);
        if (IsDialogButtonOrderMirrored()) SwapItems(dialog, IDOK, IDCANCEL);
        // The focus follows the preselected radio, so the arrow keys start from the current
        // choice.
        SetFocus(GetDlgItem(dialog, checked));
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // Stored on OK only; Cancel keeps the earlier choice.
            gInsertAfterLastDeal = IsChecked(dialog, kAfterRadio) ? 1 : 0;
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

void ShowDealTitleDialog(int fromTable)
{
    if (!CheckCurrentFileValid(true)) return;
    LeftToRightForTitle direction(gDealTitle);
    // Any nonzero fromTable asks for the place at the status text; 0 centres the dialog on its
    // owner.
    gPlaceAtStatus = fromTable != 0;
    ShowDialog(nullptr, L"dlgTitreDonne", gMainWindow, DealTitleDialogProc, IsTabletMode() != 0);
}

void ShowSaveTitleDialog(HWND owner)
{
    LeftToRightForTitle direction(gSaveAsTitle);
    ShowDialog(nullptr, L"dlgTitreDonne", owner, SaveTitleDialogProc, false);
}

std::uint8_t ShowInsertPositionDialog()
{
    MessageBeep(0x20);
    const INT_PTR answer = ShowDialog(nullptr, L"dlgInsertionDonne", gMainWindow, InsertPositionDialogProc, IsTabletMode() != 0);
    // Any answer but 1 gives 0 without touching the file. After a confirmation the file is checked
    // once more, and if that fails 0 is returned although gInsertAfterLastDeal already holds the
    // new choice.
    return answer == 1 && CheckCurrentFileValid(true) ? 1 : 0;
}
