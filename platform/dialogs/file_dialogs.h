// The open and save dialogs: a folder field, a list of the folder's
// sub-folders and of the files that match the chosen type, a file-name field
// and a type filter, drawn with our own controls. A program extends them as
// it would the system's: a child template placed under the standard
// controls, a hook procedure that receives the child's messages and the
// dialog's notifications (CDN_*), and messages the hook sends to the dialog
// (CDM_*). Paths are in the program's form (backslashes) and resolve like
// every other path of the layer.
#pragma once

#include "platform/controls/controls.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCWSTR lpstrFilter = nullptr;       // pairs of description and pattern, each ended by a zero, the list by two
    LPWSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;              // 1-based; 0 takes the first
    LPWSTR lpstrFile = nullptr;          // in: a name or path to start with; out: the chosen path
    DWORD nMaxFile = 0;
    LPWSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCWSTR lpstrInitialDir = nullptr;
    LPCWSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCWSTR lpstrDefExt = nullptr;       // added to a name typed without an extension
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    LPCWSTR lpTemplateName = nullptr;    // the child template, a dialog resource
};
using LPOPENFILENAMEW = OPENFILENAMEW*;

enum : DWORD {
    OFN_READONLY = 0x00000001, OFN_OVERWRITEPROMPT = 0x00000002, OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008, OFN_ENABLEHOOK = 0x00000020, OFN_ENABLETEMPLATE = 0x00000040,
    OFN_NOVALIDATE = 0x00000100, OFN_PATHMUSTEXIST = 0x00000800, OFN_FILEMUSTEXIST = 0x00001000,
    OFN_CREATEPROMPT = 0x00002000, OFN_EXPLORER = 0x00080000, OFN_ENABLESIZING = 0x00800000,
};

// The standard controls, by the ids programs know them by.
enum : int {
    kFileDialogChildArea = 1119,   // stc32: the band the child template's controls are laid out in
    kFileDialogFileList = 1120,    // lst1: the folder's sub-folders, then its files
    kFileDialogFolderField = 1121, // the folder shown; Enter there goes to the folder typed
    kFileDialogUpButton = 1124,    // one folder up
    kFileDialogTypeList = 1136,    // cmb1: the type filter
    kFileDialogNameField = 1152,   // edt1: the file name
};

// Notifications to the hook (WM_NOTIFY with an OFNOTIFYW).
enum : UINT {
    CDN_FIRST = 0u - 601u,
    CDN_INITDONE = CDN_FIRST - 0u,
    CDN_SELCHANGE = CDN_FIRST - 1u,
    CDN_FOLDERCHANGE = CDN_FIRST - 2u,
    CDN_HELP = CDN_FIRST - 4u,
    CDN_FILEOK = CDN_FIRST - 5u,
    CDN_TYPECHANGE = CDN_FIRST - 6u,
};
struct OFNOTIFYW {
    NMHDR hdr;
    OPENFILENAMEW* lpOFN;
    LPWSTR pszFile;
};

// Messages a hook sends to the dialog (its child's parent).
enum : UINT {
    CDM_FIRST = WM_USER + 100,
    CDM_GETSPEC = CDM_FIRST + 0,        // the file name as typed or chosen: wParam characters, lParam buffer
    CDM_GETFILEPATH = CDM_FIRST + 1,    // the whole path of that name
    CDM_GETFOLDERPATH = CDM_FIRST + 2,  // the folder shown
    CDM_SETCONTROLTEXT = CDM_FIRST + 4, // wParam control id, lParam text
    CDM_HIDECONTROL = CDM_FIRST + 5,    // wParam control id
    CDM_SETDEFEXT = CDM_FIRST + 6,      // lParam extension
};

// Why the last dialog returned FALSE: 0 when the user cancelled.
enum : DWORD { CDERR_STRUCTSIZE = 0x0001, CDERR_INITIALIZATION = 0x0002, CDERR_NOTEMPLATE = 0x0003,
               CDERR_DIALOGFAILURE = 0xFFFF, FNERR_BUFFERTOOSMALL = 0x3003 };

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);
DWORD CommDlgExtendedError();
