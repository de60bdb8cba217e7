/*
 * Opens modal dialogs from patched templates, places them and works on their items. ShowDialog
 * first has PrepareDialogFont choose the size class and measure the font, then OpenPatched copies
 * the template, runs the dialog and frees the copy. The measurement uses the same OpenPatched path
 * and leaves its result in gDialogPointCorrection, which every later template copy subtracts. The
 * placement functions that move a window all finish in MoveAndIcon, which clamps it to the work
 * area. The tree helpers build a tree from the top down and find items by their data value.
 */
#include "shell/dialog_toolkit.h"

#include "display/table_layout.h"
#include "files/settings_keys.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cstring>

int gDialogSizeClass = 0;
// Points taken off the font size of each template copied by CopyDialogTemplate.
unsigned short gDialogPointCorrection = 0;
// Carries the height from MeasuringProc back to the loop in MeasureDialogFontCorrection.
int gMeasuredControlHeight = 0;
// The last item inserted at each level 1 to 3. Entry 0 stays TVI_ROOT, as the parent of level 1
// items.
HTREEITEM gTreeLastItemByLevel[4] = {TVI_ROOT, TVI_ROOT, TVI_ROOT, TVI_ROOT};
HWND gOpenDialogOk = nullptr;
HWND gOpenDialogCancel = nullptr;
HWND gOpenNestedDialog = nullptr;

namespace {
// A dialog that ends clears its registration. Its modal loop returns only
// after the caller's next dialog has ended (the caller runs inside that
// loop), so the ended dialog leaves the screen at once.
void CloseDialog(HWND& registered, int command)
{
    // The handle is copied because the dialog may clear or change the registration while it
    // handles the command.
    const HWND dialog = registered;
    if (dialog == nullptr) return;
    SendMessageW(dialog, WM_COMMAND, command, 0);
    // A dialog that is still registered did not end, so it stays visible.
    if (registered != dialog && IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
}
}  // namespace

void CloseOpenDialogs()
{
    // Each registration is read only when its turn comes, so one cleared by an earlier close is
    // skipped.
    CloseDialog(gOpenNestedDialog, IDOK);
    CloseDialog(gOpenDialogOk, IDOK);
    CloseDialog(gOpenDialogCancel, IDCANCEL);
}

namespace {

// Upper limits, exclusive, for classes 0 to 3 in GetItemSizeClassStrict.
constexpr int kStrictLineHeights[4] = {16, 19, 22, 30};
constexpr LPCWSTR kMeasuringTemplate = L"dlgCorrectionTaille";
constexpr int kMeasuringControl = 1000;

HWND MainOwnerWindow() { return gMainWindow; }

HWND ItemOf(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// The common last step of placement: the size is kept, the wanted position is clamped, and the
// icon is set.
void MoveAndIcon(HWND window, int x, int y) {
    RECT r;
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    ClampToWorkArea(&x, &y, w, h);
    MoveWindowCorrected(window, x, y, w, h);
    SetAppIcon(window);
}

// Falls back from the owner to the parent and then to the main window, so there is a window to
// align with.
HWND OwnerOf(HWND window) {
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner == nullptr) owner = GetParent(window);
    return owner != nullptr ? owner : MainOwnerWindow();
}

// Measures one control and ends the dialog during WM_INITDIALOG, before it would be shown. If the
// control is absent the height is 0, which the measuring loop accepts as fitting.
INT_PTR MeasuringProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    RECT r{};
    HWND item = GetDlgItem(dialog, kMeasuringControl);
    if (item != nullptr) GetClientRect(item, &r);
    gMeasuredControlHeight = r.bottom - r.top;
    EndDialog(dialog, IDOK);
    return TRUE;
}

// The in-memory template keeps its title from 16-bit word 11; the point size
// follows the title's terminating zero.
constexpr std::size_t kTitleWord = 11;

}  // namespace

// ---- Work area and placement -------------------------------------------------

void GetWorkAreaRect(RECT* rect, bool honourFullScreen) {
    // The monitor nearest the main window is used, so dialogs follow the program to a second
    // screen.
    HMONITOR monitor = MonitorFromWindow(MainOwnerWindow(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // In full screen the whole monitor counts, including the part otherwise kept for the taskbar.
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
        *rect = honourFullScreen && gFullScreen ? info.rcMonitor : info.rcWork;
        return;
    }
    // Without monitor information the primary screen has to serve.
    if (honourFullScreen && gFullScreen) {
        SetRect(rect, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return;
    }
    SystemParametersInfoW(SPI_GETWORKAREA, 0, rect, 0);
}

void GetWorkArea(RECT* rect) { GetWorkAreaRect(rect, true); }

void GetMonitorRect(RECT* rect) {
    HMONITOR monitor = MonitorFromWindow(MainOwnerWindow(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) { *rect = info.rcMonitor; return; }
    SetRect(rect, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// In a work area from 0 to 1920, a window 400 wide at x 1700 moves to 1520. One 2000 wide would
// first get -80 and then ends at 0.
void ClampToWorkArea(int* x, int* y, int width, int height) {
    RECT work{};
    GetWorkArea(&work);
    // The far edge first, then the near edge: a window larger than the work area
    // keeps its caption and close box on screen.
    *x = std::max<int>(std::min<int>(*x, work.right - width), work.left);
    *y = std::max<int>(std::min<int>(*y, work.bottom - height), work.top);
}

// With an owner from 100 to 900, a window 300 wide goes to 100 + (800 - 300) / 2 = 350, before
// clamping.
void CenterDialogOnOwner(HWND window) {
    RECT o{}, r{};
    GetWindowRect(OwnerOf(window), &o);
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    MoveAndIcon(window, o.left + ((o.right - o.left) - w) / 2, o.top + ((o.bottom - o.top) - h) / 2);
}

// Centred across the owner, with the two bottom edges level.
void PlaceDialogAtOwnerBottom(HWND window) {
    RECT o{}, r{};
    GetWindowRect(OwnerOf(window), &o);
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    MoveAndIcon(window, o.left + ((o.right - o.left) - w) / 2, o.bottom - h);
}

void CenterDialogOnTable(HWND window) {
    // The card-table area of the layout, in screen coordinates.
    RECT r{}, main{};
    HWND owner = MainOwnerWindow();
    RECT table{gTableArea.x, gTableArea.y, gTableArea.x + gTableArea.width, gTableArea.y + gTableArea.height};
    // gTableArea is relative to the client area of the main window, and placement needs screen
    // coordinates. The rectangle is converted as two points.
    MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&table), 2);
    GetWindowRect(owner, &main);
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = table.left + ((table.right - table.left) - w) / 2;
    // A tall dialog over a low table area is lifted so that it does not pass the bottom of the
    // main window.
    int y = std::min<int>(table.top + ((table.bottom - table.top) - h) / 2, main.bottom - h);
    MoveAndIcon(window, x, y);
}

// Asks for the present position again, so the window moves only if it lies partly outside the work
// area.
void KeepDialogOnScreen(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    MoveAndIcon(window, r.left, r.top);
}

void SetAppIcon(HWND window) {
    // Loaded at the first call, so gInstance must be set by then. A failed load is remembered too,
    // and later calls then do nothing.
    static HICON icon = LoadIconW(gInstance, L"IconeApplication1");
    if (icon != nullptr) SendMessageW(window, WM_SETICON, 1 /* ICON_BIG */, reinterpret_cast<LPARAM>(icon));
}

// ---- Dialogs ---------------------------------------------------------------------

HGLOBAL CopyDialogTemplate(HINSTANCE instance, LPCWSTR templateName, int pointSize, bool removeCaption) {
    HRSRC found = FindResourceW(instance, templateName, RT_DIALOG);
    if (found == nullptr) return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    const void* source = loaded != nullptr ? LockResource(loaded) : nullptr;
    DWORD size = SizeofResource(instance, found);
    // The block must reach at least word 12: an empty title at word 11 and the point size after
    // it.
    if (source == nullptr || size < (kTitleWord + 2) * 2) return nullptr;
    // Resource memory is not meant to be written, so the changes go into a copy.
    HGLOBAL copy = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
    if (copy == nullptr) return nullptr;
    auto* bytes = static_cast<BYTE*>(GlobalLock(copy));
    std::memcpy(bytes, source, size);
    auto word = [&](std::size_t i) -> WORD { WORD w; std::memcpy(&w, bytes + 2 * i, 2); return w; };
    auto setWord = [&](std::size_t i, WORD w) { std::memcpy(bytes + 2 * i, &w, 2); };
    // Words 0 and 1 hold the style and words 2 and 3 the extended style, as in a plain
    // DLGTEMPLATE. An extended template is laid out differently and must not be passed here.
    DWORD style = static_cast<DWORD>(word(0)) | (static_cast<DWORD>(word(1)) << 16);
    // WS_CAPTION includes the border bit, so the thin border goes with the title bar.
    if (removeCaption) style &= ~static_cast<DWORD>(WS_CAPTION);
    setWord(0, LOWORD(style));
    setWord(1, HIWORD(style));
    // Mirrors the whole dialog; the template's own extended style is replaced, not added to.
    if (gRightToLeft) {
        setWord(2, LOWORD(WS_EX_LAYOUTRTL));
        setWord(3, HIWORD(WS_EX_LAYOUTRTL));
    }
    // The scan of the title stays inside the block.
    std::size_t words = size / 2, i = kTitleWord;
    while (i < words && word(i) != 0) ++i;
    // Both the title's end and the word after it must lie inside the block, or the write below
    // would go past it.
    if (i + 1 >= words) {
        GlobalUnlock(copy);
        GlobalFree(copy);
        return nullptr;
    }
    // A title of four letters fills words 11 to 14, its zero is word 15 and the size goes into
    // word 16. Callers pass the uncorrected size, since the correction is subtracted here: 13 with
    // a correction of 2 becomes 11. The template must name a font, or this word is not a point
    // size.
    setWord(i + 1, static_cast<WORD>(std::max(1, pointSize - static_cast<int>(gDialogPointCorrection))));
    GlobalUnlock(copy);
    return copy;
}

namespace {
// The call is modal, so the copy stays locked until the dialog has ended and is freed only then.
INT_PTR OpenPatched(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure, int pointSize, bool removeCaption) {
    HGLOBAL copy = CopyDialogTemplate(instance, name, pointSize, removeCaption);
    if (copy == nullptr) return kDialogFailed;
    const void* bytes = GlobalLock(copy);
    INT_PTR result = DialogBoxIndirectParamSized(instance, bytes, GlobalSize(copy), owner, procedure, 0);
    GlobalUnlock(copy);
    GlobalFree(copy);
    return result;
}
}  // namespace

// Opens the measuring dialog at ever smaller sizes until its control is no taller than the text
// line of the size class. For class 2, if 13 and 12 points are too tall and 11 fits, the
// correction is 2. If nothing fits, the loop stops after trying 2 points.
void MeasureDialogFontCorrection(HWND owner) {
    int h = kTextLineHeightBySize[gDialogSizeClass];
    int p = kDialogPointSizes[gDialogSizeClass];
    int last = p;
    unsigned short kept = gDialogPointCorrection;
    // CopyDialogTemplate subtracts the correction, so it must be zero while sizes are tried, or
    // each trial would be smaller than p says.
    gDialogPointCorrection = 0;
    for (; p > 1; --p) {
        last = p;
        // Cleared for each trial so that an earlier height cannot be taken for this one.
        gMeasuredControlHeight = 0;
        // On failure the correction from before the call is restored. From PrepareDialogFont that
        // is zero, so dialogs then open at their nominal size.
        if (OpenPatched(gInstance, kMeasuringTemplate, owner, MeasuringProc, p, false) == kDialogFailed) {
            gDialogPointCorrection = kept;
            return;
        }
        if (h >= gMeasuredControlHeight) break;
    }
    // The correction is the distance to the last size tried.
    gDialogPointCorrection = static_cast<unsigned short>(kDialogPointSizes[gDialogSizeClass] - last);
}

void PrepareDialogFont(HWND owner) {
    // The class comes first because the measurement looks up its line height and point size by it.
    // The clamp keeps it inside those tables.
    gDialogSizeClass = std::clamp(GetLayoutSizeClass(gDialogSizeSetting, true), 0, kDialogSizeClassCount - 1);
    gDialogPointCorrection = 0;
    MeasureDialogFontCorrection(owner);
}

INT_PTR ShowDialog(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, bool removeCaption) {
    // Measured again at each opening, so a changed size setting takes effect with the next dialog.
    PrepareDialogFont(owner);
    return OpenPatched(instance, templateName, owner, procedure, kDialogPointSizes[gDialogSizeClass], removeCaption);
}

INT_PTR ShowDialogDefault(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure) {
    return ShowDialog(instance, templateName, owner, procedure, false);
}

// ---- Item helpers ----------------------------------------------------------------

void SetCheck(HWND dialog, int id, bool checked) { CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED); }
// The third, indeterminate state counts as not checked.
int IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }
int IsItemEnabled(HWND dialog, int id) { HWND i = ItemOf(dialog, id); return i != nullptr && IsWindowEnabled(i) ? 1 : 0; }

// Both the cursor and the rectangle are in screen coordinates. Only position is tested, so another
// window may cover the item.
int IsCursorOverItem(HWND dialog, int id) {
    HWND item = ItemOf(dialog, id);
    if (item == nullptr) return 0;
    POINT pt{};
    GetCursorPos(&pt);
    RECT r{};
    GetWindowRect(item, &r);
    return PtInRect(&r, pt) ? 1 : 0;
}

// One pixel of margin on each side. The limit holds for what the user enters, not for text set by
// the program.
void SetEditMarginsAndLimit(HWND dialog, int id, int maximumChars) {
    SendDlgItemMessageW(dialog, id, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
    SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, static_cast<WPARAM>(maximumChars), 0);
}

void EnableItem(HWND dialog, int id, bool enabled) { if (HWND i = ItemOf(dialog, id)) EnableWindow(i, enabled ? TRUE : FALSE); }
void ShowItem(HWND dialog, int id, bool visible) { if (HWND i = ItemOf(dialog, id)) ShowWindow(i, visible ? SW_SHOW : SW_HIDE); }

// Repaints at once instead of waiting for the message loop, and without erasing the background
// first.
void RedrawItem(HWND dialog, int id) {
    HWND item = ItemOf(dialog, id);
    if (item == nullptr) return;
    InvalidateRect(item, nullptr, FALSE);
    UpdateWindow(item);
}

void MakeItemOwnerDrawn(HWND dialog, int id) {
    HWND item = ItemOf(dialog, id);
    if (item == nullptr) return;
    // The button type is a number in the low bits, not a set of flags. Plain push buttons (0) and
    // default ones (1) both become BS_OWNERDRAW (11) by this OR; a group box (7) would give 15.
    SetWindowLongW(item, GWL_STYLE, GetWindowLongW(item, GWL_STYLE) | static_cast<LONG>(BS_OWNERDRAW));
    InvalidateRect(item, nullptr, TRUE);
}

// Removes both the mirrored layout and the right-to-left reading order.
void ClearWindowRtl(HWND window) {
    if (window == nullptr) return;
    LONG ex = GetWindowLongW(window, GWL_EXSTYLE);
    SetWindowLongW(window, GWL_EXSTYLE, ex & ~static_cast<LONG>(WS_EX_LAYOUTRTL | WS_EX_RTLREADING));
}

void ClearItemRtl(HWND dialog, int id) { ClearWindowRtl(ItemOf(dialog, id)); }

void CentreItemTextLtr(HWND dialog, int id) {
    HWND item = ItemOf(dialog, id);
    if (item == nullptr) return;
    // Meant for left-aligned static text: SS_LEFT is 0, so the OR gives SS_CENTER (1). With
    // SS_RIGHT (2) it would give 3, which is SS_ICON.
    SetWindowLongW(item, GWL_STYLE, GetWindowLongW(item, GWL_STYLE) | static_cast<LONG>(SS_CENTER));
    ClearWindowRtl(item);
}

// In a right-to-left interface, text that is not itself right-to-left gets its item turned back;
// otherwise nothing changes.
void FixItemDirection(HWND dialog, int id, const wchar_t* text) {
    if (gRightToLeft && !IsRtlText(text)) ClearItemRtl(dialog, id);
}

void SwapItems(HWND dialog, int idA, int idB) {
    HWND a = ItemOf(dialog, idA), b = ItemOf(dialog, idB);
    if (a == nullptr || b == nullptr) return;
    RECT ra{}, rb{};
    // Both rectangles are read before either item moves, and are converted because MoveWindow
    // expects dialog coordinates. The items exchange size as well as position.
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&ra), 2);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rb), 2);
    MoveWindow(a, rb.left, rb.top, rb.right - rb.left, rb.bottom - rb.top, TRUE);
    MoveWindow(b, ra.left, ra.top, ra.right - ra.left, ra.bottom - ra.top, TRUE);
}

namespace {
// The full window height, borders included, or 0 when the item does not exist.
int ItemHeight(HWND dialog, int id) {
    RECT r{};
    if (HWND i = ItemOf(dialog, id)) GetWindowRect(i, &r);
    return r.bottom - r.top;
}
}  // namespace

// The smallest class whose text line is at least as high as the item; a height equal to the line
// still belongs to that class.
int GetItemSizeClass(HWND dialog, int id) {
    int h = ItemHeight(dialog, id);
    for (int c = 0; c < 4; ++c)
        if (kTextLineHeightBySize[c] >= h) return c;
    return 4;
}

// Here an equal height moves on to the next class: an item 15 high is class 0, 16 high is class 1,
// and 30 or more is class 4.
int GetItemSizeClassStrict(HWND dialog, int id) {
    int h = ItemHeight(dialog, id);
    for (int c = 0; c < 4; ++c)
        if (kStrictLineHeights[c] > h) return c;
    return 4;
}

void AddContextHelpStyle(HWND window) {
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_CONTEXTHELP));
}

// Deletes the first entry until none are left. An error from LB_GETCOUNT is negative and also ends
// the loop.
void ClearListBox(HWND dialog, int id) {
    HWND list = ItemOf(dialog, id);
    if (list == nullptr) return;
    while (SendMessageW(list, LB_GETCOUNT, 0, 0) > 0) SendMessageW(list, LB_DELETESTRING, 0, 0);
}

// ---- Tree view ------------------------------------------------------------------------

HTREEITEM TreeInsertItem(HWND tree, const wchar_t* text, int level, LPARAM data) {
    // Levels outside 1 to 3 are pulled into range, which keeps both array accesses valid.
    level = std::clamp(level, 1, 3);
    TVINSERTSTRUCTW ins{};
    // The parent is the last item inserted one level up, so parents must be inserted before their
    // children.
    ins.hParent = gTreeLastItemByLevel[level - 1];
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM;
    ins.item.pszText = const_cast<LPWSTR>(text);
    ins.item.lParam = data;
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
    // Deeper levels keep their old entries. After a new level 1 item, a level 2 item must come
    // before a level 3 one, or the latter joins the previous branch.
    gTreeLastItemByLevel[level] = item;
    return item;
}

// Walks the tree depth first, each parent before its children, and returns the first item with
// this value. If values repeat, the uppermost one wins.
HTREEITEM TreeFindByParam(HWND tree, LPARAM data) {
    auto next = [tree](WPARAM how, HTREEITEM from) {
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
    };
    HTREEITEM item = next(TVGN_ROOT, nullptr);
    while (item != nullptr) {
        TVITEMW read{};
        read.mask = TVIF_PARAM | TVIF_CHILDREN;
        read.hItem = item;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
        if (read.lParam == data) return item;
        if (read.cChildren == 1) { item = next(TVGN_CHILD, item); continue; }
        HTREEITEM sibling = next(TVGN_NEXT, item);
        // At the end of a branch, climbs until an ancestor has a next sibling. Climbing past the
        // top level leaves both handles null, which ends the search.
        while (sibling == nullptr && item != nullptr) {
            item = next(TVGN_PARENT, item);
            if (item != nullptr) sibling = next(TVGN_NEXT, item);
        }
        item = sibling;
    }
    return nullptr;
}

// The selection stays as it is when no item carries the value.
void TreeSelectByParam(HWND tree, LPARAM data) {
    if (HTREEITEM item = TreeFindByParam(tree, data)) SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

// Opens the matching item's own list of children; without a match nothing happens.
void TreeExpandByParam(HWND tree, LPARAM data) {
    if (HTREEITEM item = TreeFindByParam(tree, data)) SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}
