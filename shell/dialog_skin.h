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

// The colour and owner-draw messages of a dialog that may be skinned: true
// when the message was answered, with the answer in *result.
bool HandleSkinnedDialogMessage(UINT message, WPARAM wParam, LPARAM lParam, bool skinned, INT_PTR* result);

// The normal dialog font of the dialog size class in force.
HFONT DialogSkinFont();
