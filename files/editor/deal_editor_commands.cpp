// Opening the deal editor from the command or from the insertion of a new deal.
#include "files/editor/deal_editor_commands.h"

#include "display/bitmap_helpers.h"
#include "display/hand_layout_variants.h"
#include "display/table_layout.h"
#include "files/deal_file_commands.h"
#include "files/editor/deal_editor_dialog.h"
#include "files/settings_keys.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

bool gDealEditorOpen = false;
bool gEditorSavedSideHandLayout = false;

namespace {

void RelayoutTable()
{
    RelayoutMainWindow();
    if (gMainWindow != nullptr) InvalidateRect(gMainWindow, nullptr, FALSE);
}

}  // namespace

void EnterEditorHandLayout()
{
    gEditorSavedSideHandLayout = gAlternateHandLayout != 0;
    if (!gEditorSavedSideHandLayout) return;
    // The setting stays the user's: it is only held off while the editor is open.
    gSideHandsHorizontal = false;
    RelayoutTable();
}

void LeaveEditorHandLayout()
{
    if (!gEditorSavedSideHandLayout) return;
    gEditorSavedSideHandLayout = false;
    gSideHandsHorizontal = true;
    RelayoutTable();
}

bool OpenDealEditor(int insertMode)
{
    if (!CheckCurrentFileValid(true) || CheckCurrentFileReadOnly(true)) return false;
    gEditorInsertMode = insertMode ? 1 : 0;
    EnterEditorHandLayout();
    const INT_PTR result = ShowDialog(nullptr, L"dlgEditeur", gMainWindow, DealEditorDialogProc, IsTabletMode() != 0);
    LeaveEditorHandLayout();
    gDealEditorOpen = false;
    return result == 1;
}
