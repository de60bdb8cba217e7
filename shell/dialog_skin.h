// Skinned dialogs: in tablet mode a dialog that asks for it takes the colours
// of the table's scheme (the bar brush and text colour) and owner-draws its
// push buttons in them.
#pragma once

#include "display/bitmap_helpers.h"
#include "platform/platform.h"
#include "platform/controls/controls.h"
#include "shell/gdi_resources.h"

extern BYTE gDialogSkinActive;   // the open dialog is skinned

void DrawSkinnedButton(const DRAWITEMSTRUCT* item, BYTE toggleStyle, BYTE toggledOn);
void OnSkinnedDrawItem(const DRAWITEMSTRUCT* item);
HBRUSH SetSkinnedCtlColors(HDC hdc);
BYTE IsNotComboBox(HWND hwnd);

// The normal dialog font of the dialog size class in force.
HFONT DialogSkinFont();
