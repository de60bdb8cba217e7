// Registration of every control class of the layer.
#include "platform/controls/controls_internal.h"
#include "platform/dialogs/dialog_internal.h"

namespace qctl {
// Registers the window classes of the layer's controls, installs the menu bar and registers the
// dialog class, all in one pass through InitCommonControls.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterTreeViewClass();
void RegisterTooltipClass();
void RegisterToolbarClass();
void InstallMenuBar();
}  // namespace qctl

// Call this before creating a window of these classes, since a class name must be registered
// before a window can be made from it.
void InitCommonControls() {
    qctl::RegisterButtonClass();
    qctl::RegisterStaticClass();
    qctl::RegisterEditClass();
    qctl::RegisterListBoxClass();
    qctl::RegisterComboBoxClass();
    qctl::RegisterScrollBarClass();
    qctl::RegisterTreeViewClass();
    qctl::RegisterTooltipClass();
    qctl::RegisterToolbarClass();
    qctl::InstallMenuBar();
    qdlg::RegisterDialogClass();
}
