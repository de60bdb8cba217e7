// The user choice: up to six users share the program, each with a name and
// a settings file of his own. Choosing another user saves everything of the
// current one, stops the game and the open deal file, and reloads the
// program's state from the new user's settings.
#include <string>
#include <vector>

#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "display/bitmap_helpers.h"
#include "display/main_window_placement.h"
#include "display/table_painters.h"
#include "display/toolbars.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "resources/help_commands.h"
#include "resources/host_kind.h"
#include "resources/language_commands.h"
#include "resources/window_helpers.h"
#include "resources/window_placement.h"
#include "shell/command_dispatcher.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/full_screen.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"
#include "shell/startup.h"

namespace {

constexpr int kAskAtStart = 5800, kNamesGroup = 5803, kFirstRadio = 5810, kFirstName = 5820;
constexpr int kNameChars = 70;  // 69 and the terminator
constexpr int kHelpTopic = 150;
constexpr int kIdInterruptGame = 1025, kIdCloseDealFile = 1003, kIdReloadUserSettings = 3013;

// The user in force when the dialog opened. On OK the chosen radio button is compared with it, so
// accepting the same user runs no switch.
int gUserAtOpening = 0;

// Names longer than 69 characters are cut. The zeroed buffer gives an empty string when the item
// has no text or cannot be read.
std::wstring ItemText(HWND dialog, int id)
{
    wchar_t buf[kNameChars] = {};
    GetDlgItemTextW(dialog, id, buf, kNameChars);
    return buf;
}

void InitChooseUser(HWND dialog)
{
    // The OK and Cancel branches clear this handle again before EndDialog, so it does not name a
    // closed dialog.
    gOpenDialogCancel = dialog;
    CenterDialogOnOwner(dialog);
    gDialogSkinActive = 1;
    SetStandardButtonTexts(dialog);
    SetWindowTextW(dialog, SectionCaption(L"[File]", 40009).c_str());
    SetItemSectionText(dialog, kNamesGroup, L"[User]", 41030);
    SetItemSectionText(dialog, kAskAtStart, L"[User]", 41031);
    gUserAtOpening = gCurrentUser;
    // Radio buttons and name fields have consecutive identifiers in user order: user 2 is button
    // 5812 and field 5822. AcceptChooseUser relies on the same order.
    CheckRadioButton(dialog, kFirstRadio, kFirstRadio + kUserCount - 1, kFirstRadio + gCurrentUser);
    SetCheck(dialog, kAskAtStart, gAskUserAtStart != 0);
    for (int i = 0; i < kUserCount; ++i) {
        SetEditMarginsAndLimit(dialog, kFirstName + i, kNameChars - 1);
        SetDlgItemTextW(dialog, kFirstName + i, gUserNames[i].c_str());
    }
    if (IsTabletMode())
        for (int id : {IDOK, IDCANCEL, IDHELP}) MakeItemOwnerDrawn(dialog, id);
    if (IsDialogButtonOrderMirrored()) SwapItems(dialog, IDOK, IDHELP);
    SetFocus(GetDlgItem(dialog, kFirstRadio + gCurrentUser));
}

// Stores the names and the start option before SwitchUser, because SwitchUser saves the settings
// first and must find the edited values in the globals.
void AcceptChooseUser(HWND dialog)
{
    gAskUserAtStart = IsChecked(dialog, kAskAtStart) ? 1 : 0;
    // If no button is checked, the current user stays chosen.
    int chosen = gCurrentUser;
    for (int i = 0; i < kUserCount; ++i)
        if (IsChecked(dialog, kFirstRadio + i)) chosen = i;
    for (int i = 0; i < kUserCount; ++i) gUserNames[i] = ItemText(dialog, kFirstName + i);
    if (chosen != gUserAtOpening) SwitchUser(chosen);
    UpdateWindowTitle();
}

INT_PTR ChooseUserDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = 0;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    // FALSE keeps the focus InitChooseUser has set on the current user's button; TRUE would let
    // the dialog manager move it.
    case WM_INITDIALOG: InitChooseUser(dialog); return FALSE;
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kHelpTopic); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            AcceptChooseUser(dialog);
            gOpenDialogCancel = nullptr;
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            gOpenDialogCancel = nullptr;
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDHELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, kHelpTopic); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

void ShowChooseUserDialog()
{
    if (!ConfirmInterruptGame()) return;
    ShowDialog(nullptr, L"dlgChoixUtilisateur", gMainWindow, ChooseUserDialogProc, IsTabletMode() != 0);
}

// Works in a fixed order: everything is saved while gCurrentUser still names the old user, then
// the index changes, then the main window is told to stop the game, close the deal file and
// reload. When all three commands are posted, they are taken in that order.
void SwitchUser(int user)
{
    // An index outside 0 to kUserCount - 1 leaves everything as it was.
    if (user < 0 || user >= kUserCount) return;
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    SaveWindowPlacement();
    SaveDealFileStateOnClose();
    StepAccessibilityHistory();
    SaveAllSettings();
    gCurrentUser = user;
    if (gGameInProgress) {
        gGameInProgress = 0;
        PostMessageW(gMainWindow, WM_COMMAND, kIdInterruptGame, 0);
    }
    if (gDealFileMode) PostMessageW(gMainWindow, WM_COMMAND, kIdCloseDealFile, 0);
    // While the start-up commands are sent, the new settings must be there
    // before the next one.
    if (gStartupCommandsRunning) SendMessageW(gMainWindow, WM_COMMAND, kIdReloadUserSettings, 0);
    else PostMessageW(gMainWindow, WM_COMMAND, kIdReloadUserSettings, 0);
    SetCursor(previous);
}

// Runs for the user already set in gCurrentUser. The settings are read first, since language,
// layout, brushes, toolbars and window placement are all rebuilt from them.
void ReloadUserSettings()
{
    WriteGlobalSettings();
    ReadUserSettings();
    DropMaximisedIfUnsupported();
    ApplyTabletDefaults();
    // Kept in a local because the window is first shown in normal size below; the last step must
    // follow what the settings said, not the state in between.
    const bool maximised = gWindowMaximised;
    ApplyLanguage();
    PresetLayoutDefault();
    RebuildSchemeBrushes();
    ResetGameState();
    RecreateToolbars();
    SetDefaultWindowPlacement();
    if (gOsBugMaximise) ShowWindow(gMainWindow, SW_SHOWMAXIMIZED);
    // The stored rectangle is applied to the window in its normal state and maximising comes after
    // it, so restoring the window later leads back to that rectangle.
    ShowWindow(gMainWindow, SW_SHOWNORMAL);
    MoveWindowCorrected(gMainWindow, gWindowX, gWindowY, gWindowWidth, gWindowHeight);
    if (maximised) ShowWindow(gMainWindow, SW_SHOWMAXIMIZED);
    SyncFullScreenState();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // A switch made by a start-up command arrives here with the flag set; sending the commands
    // again would start a second round inside the first.
    if (!gStartupCommandsRunning) SendUserStartupCommands();
}
