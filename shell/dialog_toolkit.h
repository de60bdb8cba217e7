// The dialog toolkit: the work area and the placement of dialogs, ShowDialog
// (every modal dialog opens from a patched copy of its template, so that its
// font follows the dialog size class and its layout the writing direction),
// dialog item helpers, owner-drawn list items, the tree-view helpers, and the
// program's own check box and radio button classes.
#pragma once

#include "platform/platform.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"

// Dialog font point sizes by dialog size class 0-4.
constexpr int kDialogPointSizes[5] = {8, 10, 13, 14, 19};
constexpr int kDialogSizeClassCount = 5;

extern int gDialogSizeClass;              // 0-4, the class in force
extern unsigned short gDialogPointCorrection;
extern int gMeasuredControlHeight;
extern HTREEITEM gTreeLastItemByLevel[4];
extern BYTE gCheckBoxPressed;
extern BYTE gRadioPressed;

// ---- Work area and placement -------------------------------------------------
void GetWorkAreaRect(RECT* rect, bool honourFullScreen);
void GetWorkArea(RECT* rect);
void GetMonitorRect(RECT* rect);
// Keeps the window inside the work area; when it is larger, its top-left corner
// stays inside so that the caption can still be reached.
void ClampToWorkArea(int* x, int* y, int width, int height);
void CenterDialogOnOwner(HWND window);
void PlaceDialogAtOwnerBottom(HWND window);
void CenterDialogOnTable(HWND window);
void KeepDialogOnScreen(HWND window);
void SetAppIcon(HWND window);

// ---- Dialogs ---------------------------------------------------------------------
// The dialog's result, or kDialogFailed (-1) when the template cannot be found or
// copied. Callers compare with IDOK, IDCANCEL or the result they expect.
INT_PTR ShowDialog(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, bool removeCaption);
INT_PTR ShowDialogDefault(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure);
void PrepareDialogFont(HWND owner);
void MeasureDialogFontCorrection(HWND owner);
// The patched copy in a fixed memory block (GlobalFree it), or null.
HGLOBAL CopyDialogTemplate(HINSTANCE instance, LPCWSTR templateName, int pointSize, bool removeCaption);

// ---- Item helpers ----------------------------------------------------------------
void SetCheck(HWND dialog, int id, bool checked);
int IsChecked(HWND dialog, int id);
int IsItemEnabled(HWND dialog, int id);
int IsCursorOverItem(HWND dialog, int id);
void SetEditMarginsAndLimit(HWND dialog, int id, int maximumChars);
void EnableItem(HWND dialog, int id, bool enabled);
void ShowItem(HWND dialog, int id, bool visible);
void RedrawItem(HWND dialog, int id);
void MakeItemOwnerDrawn(HWND dialog, int id);
void ClearItemRtl(HWND dialog, int id);
void ClearWindowRtl(HWND window);
void CentreItemTextLtr(HWND dialog, int id);
void FixItemDirection(HWND dialog, int id, const wchar_t* text);
void SwapItems(HWND dialog, int idA, int idB);
int GetItemSizeClass(HWND dialog, int id);
int GetItemSizeClassStrict(HWND dialog, int id);
void AddContextHelpStyle(HWND window);
void ClearListBox(HWND dialog, int id);
void DrawOwnerListItem(const DRAWITEMSTRUCT* item, int tabX, bool fileNameOnly, int firstTestedIndex);

// ---- Custom controls ---------------------------------------------------------------
void RegisterCustomControls(HINSTANCE instance);

// ---- Tree view ------------------------------------------------------------------------
HTREEITEM TreeInsertItem(HWND tree, const wchar_t* text, int level, LPARAM data);
HTREEITEM TreeFindByParam(HWND tree, LPARAM data);
void TreeSelectByParam(HWND tree, LPARAM data);
void TreeExpandByParam(HWND tree, LPARAM data);

// The open modal dialogs the program may have to close (another instance hands
// it a deal file): closed with IDOK, with IDCANCEL, or first.
extern HWND gOpenDialogOk;
extern HWND gOpenDialogCancel;
extern HWND gOpenNestedDialog;
// Ends those that are open, the nested one first.
void CloseOpenDialogs();
