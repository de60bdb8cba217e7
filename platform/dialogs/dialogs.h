// The dialog manager: modal and modeless dialogs built from templates (our own
// readable format, embedded as RT_DIALOG resources), dialog units from the
// template's font, keyboard navigation (Tab order, groups and arrows,
// mnemonics, Enter for the default button, Escape for IDCANCEL, F1 for
// WM_HELP), colours through WM_CTLCOLOR*, and the item helpers.
#pragma once

#include "platform/controls/controls.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"

#include <functional>

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7, IDCLOSE = 8,
             IDHELP = 9 };
// Returned when a dialog cannot be made (a missing or damaged template).
constexpr INT_PTR kDialogFailed = -1;

// Window words of dialogs (GetWindowLongPtrW / SetWindowLongPtrW).
enum : int { DWLP_MSGRESULT = 0, DWLP_DLGPROC = static_cast<int>(sizeof(LONG_PTR)), DWLP_USER = 2 * static_cast<int>(sizeof(LONG_PTR)) };
#define WC_DIALOG L"#32770"

// Dialog styles beyond the window styles.
enum : DWORD { DS_3DLOOK = 0x0004, DS_SETFONT = 0x0040, DS_MODALFRAME = 0x0080, DS_CONTROL = 0x0400,
               DS_CENTER = 0x0800, DS_CONTEXTHELP = 0x2000 };

// WM_HELP's record.
enum : int { HELPINFO_WINDOW = 1, HELPINFO_MENUITEM = 2 };
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};

// dm answers for DM_GETDEFID.
enum : UINT { DM_GETDEFID = 0x0300, DM_SETDEFID = 0x0301 };
constexpr WORD DC_HASDEFID = 0x534B;

// A template in memory: the layout of qres::SerializeDialog.
using LPCDLGTEMPLATEW = const void*;

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
// Handles the dialog keys of msg for dialog; true when the message was used.
BOOL IsDialogMessageW(HWND dialog, MSG* msg);
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Navigation.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog's font.
BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();

// Item helpers.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buf, int bufChars);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// The system's plain message box (used before the program's own windows exist)
// and the beep that goes with a box's icon.
enum : UINT { MB_OK = 0x00, MB_OKCANCEL = 0x01, MB_YESNOCANCEL = 0x03, MB_YESNO = 0x04, MB_ICONHAND = 0x10,
              MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30,
              MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40, MB_TYPEMASK = 0x0F, MB_ICONMASK = 0xF0 };
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
BOOL MessageBeep(UINT type);
// The beeps asked for so far (tests), most recent last.
int PlatformBeepCount();
UINT PlatformLastBeep();

// ---- Driving dialogs from tests ------------------------------------------------
// A modal loop with nothing left to do calls the idle hook with its dialog;
// a test drives the dialog from there (type, click, choose, end). On the
// headless backend without a hook nobody can answer: the dialog is answered at
// once with its default button as Enter would (IDCANCEL when that does not end
// it). Elsewhere, a dialog that nothing can ever reach again is answered so too.
using DialogIdleHook = std::function<void(HWND dialog)>;
void PlatformSetDialogIdleHook(DialogIdleHook hook);
// The dialog of the innermost modal loop (null outside one).
HWND PlatformCurrentModalDialog();
// Depth of nested modal loops.
int PlatformModalDepth();

// A template with its size in bytes (the form ShowDialog uses for its patched copies).
INT_PTR DialogBoxIndirectParamSized(HINSTANCE instance, const void* dialogTemplate, std::size_t bytes, HWND owner,
                                    DLGPROC proc, LPARAM param);
// What the caption's help button does: WM_HELP to the dialog for itself.
void PlatformDialogContextHelp(HWND dialog);
