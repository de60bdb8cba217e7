// Showing the open deal file's full path or only its name.
#include "display/full_path_display.h"

#include "display/table_painters.h"
#include "files/settings_keys.h"
#include "shell/command_state.h"

void RefreshFullPathDisplay()
{
    CheckCommand(114, gShowFullFilePaths);
    UpdateWindowTitle();
}
