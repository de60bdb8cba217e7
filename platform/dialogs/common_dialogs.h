// The system's colour chooser, drawn with our own controls so that it runs
// and can be driven on every backend. The open and save dialogs are in
// file_dialogs.h.
#pragma once

#include "platform/dialogs/dialogs.h"

// ---- Colour chooser ----
enum : DWORD { CC_RGBINIT = 0x0001, CC_FULLOPEN = 0x0002, CC_PREVENTFULLOPEN = 0x0004, CC_ENABLEHOOK = 0x0010 };
using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // 16 entries, read and written back
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;   // with CC_ENABLEHOOK: gets WM_INITDIALOG with the structure
    LPCWSTR lpTemplateName;
};
// True when the user confirmed a colour (in rgbResult).
BOOL ChooseColorW(CHOOSECOLORW* choose);
// Control ids of the chooser, for drivers: the three component edits, the
// sample and the 16 custom colour swatches.
enum : int { kChooseColorRed = 706, kChooseColorGreen = 707, kChooseColorBlue = 708, kChooseColorSample = 709,
             kChooseColorFirstCustom = 720 };
