// How the open deal file wants to be shown when it is opened: South played
// by the computer, every hand visible, the side panel, and whether that is
// applied at each deal, offered as a prepared game, with all warnings.
#include <cstdint>

#include "ai/bidding/user_move_warnings.h"
#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "display/bitmap_helpers.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_writer.h"
#include "files/program_paths.h"
#include "resources/help_commands.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

constexpr int kApplyEachDeal = 610, kOfferPrepared = 611, kAllowWarnings = 612;
constexpr int kHelpTopic = 306;

// A group of radio buttons and the header value each one stands for.
struct RadioGroup {
    int groupBox;
    int textId;           // of the group box, section "[Presentation]"
    int first, count;
    int values[4];
    int* header;
};
RadioGroup kGroups[] = {
    {613, 41072, 600, 3, {-1, 1, 0}, &gHeaderSouthComputer},
    {614, 41074, 603, 3, {-1, 1, 0}, &gHeaderAllHandsVisible},
    {615, 41075, 606, 4, {-1, 0, 1, 2}, &gHeaderDisplayType},
};

void SetTexts(HWND dialog)
{
    SetStandardButtonTexts(dialog);
    SetWindowTextW(dialog, SectionCaption(L"[File]", 40006).c_str());
    for (int id : {601, 604}) SetItemSectionText(dialog, id, L"[Dialog]", 41003, 16);
    for (int id : {602, 605}) SetItemSectionText(dialog, id, L"[Dialog]", 41004, 16);
    for (int id : {600, 603, 606}) SetItemSectionText(dialog, id, L"[Presentation]", 41073);
    SetItemSectionText(dialog, kApplyEachDeal, L"[Presentation]", 41070);
    SetItemSectionText(dialog, kOfferPrepared, L"[Presentation]", 41071);
    SetItemSectionText(dialog, kAllowWarnings, L"[Presentation]", 41079);
    for (const RadioGroup& g : kGroups) SetItemSectionText(dialog, g.groupBox, L"[Presentation]", g.textId);
    SetItemSectionText(dialog, 607, L"[Presentation]", 41076);
    SetItemSectionText(dialog, 608, L"[Presentation]", 41077);
    SetItemSectionText(dialog, 609, L"[Presentation]", 41078);
}

void ShowHeader(HWND dialog)
{
    for (const RadioGroup& g : kGroups) {
        int checked = g.first;
        for (int i = 0; i < g.count; ++i)
            if (g.values[i] == *g.header) checked = g.first + i;
        CheckRadioButton(dialog, g.first, g.first + g.count - 1, checked);
    }
    SetCheck(dialog, kApplyEachDeal, gHeaderApplyPresentation);
    SetCheck(dialog, kOfferPrepared, gHeaderPreparedGame);
    SetCheck(dialog, kAllowWarnings, gHeaderAllowWarnings != 0);
}

// The first checked radio of each group gives its value; the last stands
// when none of the others is checked.
void ReadHeader(HWND dialog)
{
    for (const RadioGroup& g : kGroups) {
        int value = g.values[g.count - 1];
        for (int i = 0; i < g.count - 1; ++i)
            if (IsChecked(dialog, g.first + i)) {
                value = g.values[i];
                break;
            }
        *g.header = value;
    }
    gHeaderApplyPresentation = IsChecked(dialog, kApplyEachDeal) != 0;
    gHeaderPreparedGame = IsChecked(dialog, kOfferPrepared) != 0;
    gHeaderAllowWarnings = IsChecked(dialog, kAllowWarnings) ? 1 : 0;
}

INT_PTR FilePresentationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = 0;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    case WM_INITDIALOG:
        gOpenDialogCancel = dialog;
        CenterDialogOnOwner(dialog);
        gDialogSkinActive = 1;
        SetTexts(dialog);
        ShowHeader(dialog);
        if (IsTabletMode())
            for (int id : {IDOK, IDCANCEL, IDHELP}) MakeItemOwnerDrawn(dialog, id);
        return TRUE;
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kHelpTopic); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            // Written only when the file may still be written; the dialog
            // closes either way, and says it succeeded only when it wrote.
            bool written = false;
            if (CheckCurrentFileValid(true) && !CheckCurrentFileReadOnly(true)) {
                ReadHeader(dialog);
                written = WriteDealFileHeader(false);
            }
            gOpenDialogCancel = nullptr;
            EndDialog(dialog, written ? 1 : 0);
            return TRUE;
        }
        case IDCANCEL:
            gOpenDialogCancel = nullptr;
            EndDialog(dialog, 0);
            return TRUE;
        case IDHELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kHelpTopic); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

void ShowFilePresentationDialog()
{
    if (!CheckCurrentFileValid(true) || CheckCurrentFileReadOnly(true)) return;
    ShowDialog(nullptr, L"dlgFormatFichier", gMainWindow, FilePresentationDialogProc, IsTabletMode() != 0);
}
