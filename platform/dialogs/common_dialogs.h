// The system's common dialogs: the colour chooser (drawn with our own
// controls, so that it runs and can be driven on every backend) and the
// open-file dialog.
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

// ---- Open-file dialog ----
enum : DWORD { OFN_READONLY = 0x00000001, OFN_HIDEREADONLY = 0x00000004, OFN_NOCHANGEDIR = 0x00000008,
               OFN_ENABLEHOOK = 0x00000020, OFN_ENABLETEMPLATE = 0x00000040, OFN_PATHMUSTEXIST = 0x00000800,
               OFN_FILEMUSTEXIST = 0x00001000, OFN_EXPLORER = 0x00080000, OFN_ENABLESIZING = 0x00800000 };
using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;        // pairs of zero-terminated texts, ending with an empty one
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};
// The open-file dialog is not drawn yet: it answers as a user who cancels.
BOOL GetOpenFileNameW(OPENFILENAMEW* open);
DWORD CommDlgExtendedError();
