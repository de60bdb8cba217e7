// Opening the deal editor from the command or from the insertion of a new deal.
#include "files/editor/deal_editor_commands.h"

#include "display/bitmap_helpers.h"
#include "files/deal_file_commands.h"
#include "files/editor/deal_editor_dialog.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

bool gDealEditorOpen = false;

bool OpenDealEditor(int insertMode)
{
    if (!CheckCurrentFileValid(true) || CheckCurrentFileReadOnly(true)) return false;
    gEditorInsertMode = insertMode ? 1 : 0;
    const INT_PTR result = ShowDialog(nullptr, L"dlgEditeur", gMainWindow, DealEditorDialogProc, IsTabletMode() != 0);
    gDealEditorOpen = false;
    return result == 1;
}
