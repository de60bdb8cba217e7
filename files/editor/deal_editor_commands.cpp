// Minimal body until the deal editor is built.
#include "files/editor/deal_editor_commands.h"

bool gDealEditorOpen = false;

void OpenDealEditor(int) {}
