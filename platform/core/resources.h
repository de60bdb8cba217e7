// The resource registry: the program's own string table, bitmaps, menus,
// accelerator tables, dialog templates and icons (embedded at build time),
// and the resources of deck modules opened as data.
#pragma once

#include "platform/core/types.h"

#define QUORVIN_RESOURCE_TYPE(n) (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(n)))
#define RT_CURSOR QUORVIN_RESOURCE_TYPE(1)
#define RT_BITMAP QUORVIN_RESOURCE_TYPE(2)
#define RT_ICON QUORVIN_RESOURCE_TYPE(3)
#define RT_MENU QUORVIN_RESOURCE_TYPE(4)
#define RT_DIALOG QUORVIN_RESOURCE_TYPE(5)
#define RT_STRING QUORVIN_RESOURCE_TYPE(6)
#define RT_ACCELERATOR QUORVIN_RESOURCE_TYPE(9)
#define RT_RCDATA QUORVIN_RESOURCE_TYPE(10)
#define RT_GROUP_ICON QUORVIN_RESOURCE_TYPE(14)

// Copies the text of id into buf (cut to bufChars - 1 characters) and returns
// its length; 0 when the id is not in the table. With bufChars 0, *buf
// receives a pointer to the read-only text (not terminated) instead.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buf, int bufChars);

// Resources by type and name (numbers through MAKEINTRESOURCEW, or texts
// matched without regard to case). The program's own module (its instance or
// null) answers from the embedded table, then from the built-in picture
// module; a deck module opened with LoadLibraryExW answers from its file.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL loaded);

// An RT_BITMAP resource as a bitmap (null when missing or damaged).
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);

// Icons: the program's own (RT_ICON resources holding a DIB) and the system's.
#define IDI_APPLICATION QUORVIN_RESOURCE_TYPE(0x7F00)
#define IDI_HAND QUORVIN_RESOURCE_TYPE(0x10)
#define IDI_QUESTION QUORVIN_RESOURCE_TYPE(0x20)
#define IDI_EXCLAMATION QUORVIN_RESOURCE_TYPE(0x30)
#define IDI_ASTERISK QUORVIN_RESOURCE_TYPE(0x40)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
BOOL DestroyIcon(HICON icon);

// Cursors: names only (the backend shows the shapes).
#define IDC_ARROW QUORVIN_RESOURCE_TYPE(32512)
#define IDC_IBEAM QUORVIN_RESOURCE_TYPE(32513)
#define IDC_WAIT QUORVIN_RESOURCE_TYPE(32514)
#define IDC_CROSS QUORVIN_RESOURCE_TYPE(32515)
#define IDC_SIZEALL QUORVIN_RESOURCE_TYPE(32646)
#define IDC_HAND QUORVIN_RESOURCE_TYPE(32649)
#define IDC_NO QUORVIN_RESOURCE_TYPE(32648)
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);

// The program's own resource of a type and name, for the loaders.
bool FindProgramResource(HINSTANCE instance, LPCWSTR type, LPCWSTR name, const void** data, DWORD* size);
