/*
 * Builds, paints and tracks the one drop-down menu that can be open at a time, all of it held in
 * gDropDown and gDropDownItems. Opening goes through ShowDropDown: a fill function turns constant
 * tables into items, PlaceMenu sizes them, the pixels beneath are saved, and the menu is drawn
 * over them. Mouse moves only change the hot item and redraw. A click closes the menu, which puts
 * the saved pixels back, and hands the chosen command to the caller. The save must come before the
 * first draw, and the restore before the saved bitmap is deleted.
 */
#include "display/tablet_drop_downs.h"

#include "display/bitmap_helpers.h"
#include "display/table_layout.h"
#include "display/table_tooltips.h"
#include "display/tablet_bar.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/card_bitmaps_drawing.h"
#include "resources/host_kind.h"
#include "resources/number_helpers.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/command_state.h"
#include "shell/gdi_resources.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

DropDownItem gDropDownItems[kDropDownItemCapacity];
// Starts with no items, no owner button, no saved background and no hot item; -1 stands for none
// in both owner and hot.
DropDownState gDropDown{0, -1, 0, 0, 0, 0, 0, 0, 0, nullptr, -1};

namespace {

constexpr int kFromMainMenu = 0;   // text id of an item that takes the main menu's text
constexpr int kAlways = 0;         // enabledAs of an item that is always enabled
// Text of variant 0; the others follow in order, so variant 2 takes text 40182 and goes with
// command 1015.
constexpr int kVariantTexts = 40180;
constexpr wchar_t kEllipsis[] = L"...";

// One line of a menu: its command, its text (0: the main menu's), the command
// whose state enables it (0: always enabled), "..." after the text, and the
// command whose picture it shows (0: none).
struct MenuEntry {
    int command, textId, enabledAs;
    bool ellipsis;
    int imageCommand;
};

// Follows the three variant lines, which makes seven items in all, one below the capacity of
// eight.
constexpr MenuEntry kVariantMenuTail[] = {
    {1026, 40172, kAlways, true, 0},
    {1052, 40173, kAlways, true, 0},
    {1051, 40175, kAlways, true, 0},
    {1021, 40084, kAlways, true, 1021},
};

// The menu-bar line is set apart: its text says what choosing it does.
constexpr MenuEntry kGameMenu[] = {
    {1025, 40081, 1025, false, 0},
    {1050, 40086, 1050, false, 0},
    {1002, 40003, 1002, true, 1056},
    {ID_TOGGLE_MENU_BAR, 40012, kAlways, false, 0},
    {112, 40009, kAlways, true, 0},
    {119, 40010, kAlways, false, 0},
    {110, 40011, kAlways, false, 1057},
};

// The third column need not equal the first: command 115 is enabled by the state of 1003, and a 0
// there skips the state query altogether.
constexpr MenuEntry kFileMenu[] = {
    {1000, 40001, kAlways, true, 1000},
    {1001, 40002, kAlways, true, 1001},
    {1002, 40003, 1002, true, 1056},
    {1003, 40004, 1003, false, 1003},
    // The presentation belongs to the open file: it follows the close command.
    {115, 40006, 1003, true, 0},
    {118, 40008, 118, false, 0},
    {121, 40174, kAlways, true, 0},
};

constexpr MenuEntry kEditMenu[] = {
    {1004, 40021, 1004, false, 1058},
    {1005, 40022, 1005, false, 1005},
    {1006, 40023, 1006, false, 1006},
    {1007, 40024, 1007, true, 1007},
    {1010, 40027, 1010, true, 1010},
    {1011, 40028, 1011, true, 1059},
};

constexpr MenuEntry kExamplesMenu[] = {
    {406, kFromMainMenu, kAlways, false, 0},  {5665, kFromMainMenu, kAlways, false, 0},
    {5650, kFromMainMenu, kAlways, false, 0}, {5651, kFromMainMenu, kAlways, false, 0},
    {5652, kFromMainMenu, kAlways, false, 0}, {5653, kFromMainMenu, kAlways, false, 0},
    {5663, kFromMainMenu, kAlways, false, 0},
};

// Eight entries fill gDropDownItems exactly; a ninth would be dropped by AddItem unless
// kDropDownItemCapacity grows too.
constexpr MenuEntry kHelpMenu[] = {
    {403, 40251, kAlways, true, 0},           {405, kFromMainMenu, kAlways, false, 0},
    {404, kFromMainMenu, kAlways, false, 0},  {414, kFromMainMenu, kAlways, false, 0},
    {410, kFromMainMenu, kAlways, false, 0},  {5700, kFromMainMenu, kAlways, false, 0},
    {400, kFromMainMenu, kAlways, false, 0},  {413, kFromMainMenu, kAlways, false, 0},
};

HBRUSH BarBrush() { return OrStock(gBarBrush, LTGRAY_BRUSH); }
HBRUSH BarTextBrush() { return OrStock(gBarTextBrush, BLACK_BRUSH); }

// The count takes in the terminating null, and the ranges overlap, hence memmove. Only the first
// ampersand goes; a text without one is left as it is.
void RemoveFirstAmpersandFrom(wchar_t* text) {
    wchar_t* at = std::wcschr(text, L'&');
    if (at) std::memmove(at, at + 1, (std::wcslen(at + 1) + 1) * sizeof(wchar_t));
}

// Appends as much of the tail as fits. wcsncat writes its terminator after the characters it
// copies, so the limit keeps one place free: with 1020 characters used, at most 3 more are added.
void AppendCut(wchar_t* text, const wchar_t* tail) {
    const std::size_t used = std::wcslen(text);
    if (used + 1 >= static_cast<std::size_t>(kDropDownTextChars)) return;
    std::wcsncat(text, tail, kDropDownTextChars - 1 - used);
}

// Appends one line to the menu being filled. State and text are read once here, so an open menu
// keeps what it had when it opened, even if the command state changes meanwhile.
void AddItem(const MenuEntry& e) {
    // Past the capacity the entry is dropped without notice, so the count never runs beyond the
    // array.
    if (gDropDown.itemCount >= kDropDownItemCapacity) return;
    DropDownItem& item = gDropDownItems[gDropDown.itemCount++];
    item = DropDownItem{};
    item.command = e.command;
    item.enabled = e.enabledAs == kAlways || IsCommandEnabled(e.enabledAs) ? 1 : 0;
    // The picture may belong to another command than the one sent: the entry for 1002 names 1056,
    // which gives image 1056 - 999 = 57.
    item.iconIndex = e.imageCommand ? GetCommandIconIndex(e.imageCommand) : -1;
    if (e.textId == kFromMainMenu) {
        item.textId = 1;
        GetMenuItemText(gMainMenu, e.command, item.text, kDropDownTextChars);
    } else {
        item.textId = e.textId;
        LoadText(item.text, kDropDownTextChars, e.textId);
    }
    // Items are drawn with DT_NOPREFIX, so a mnemonic ampersand left in the text would show as a
    // character.
    RemoveFirstAmpersandFrom(item.text);
    if (e.ellipsis) AppendCut(item.text, kEllipsis);
}

template <std::size_t N> void AddItems(const MenuEntry (&entries)[N]) {
    for (const MenuEntry& e : entries) AddItem(e);
}

// Offers only the variants that are not in force. With the setting at 1, the menu begins with
// commands 1013, 1015 and 1016. The clamp makes an out-of-range setting count as the nearest
// variant, so exactly one is left out.
void FillVariantMenu() {
    const int inForce = std::clamp(gRuleBeloteType.current, 0, 3);
    for (int variant = 0; variant < 4; ++variant)
        if (variant != inForce) AddItem({1013 + variant, kVariantTexts + variant, kAlways, false, 1013 + variant});
    AddItems(kVariantMenuTail);
}

void FillGameMenu() {
    AddItems(kGameMenu);
    // The second row shown: the line offers to hide it.
    if (gShowNavigationRow) {
        // Index 3 is the place of ID_TOGGLE_MENU_BAR in kGameMenu, counted from an empty menu.
        // Moving that entry, or adding items ahead of it, means changing this index as well.
        DropDownItem& toggle = gDropDownItems[3];
        toggle.textId = 40013;
        LoadText(toggle.text, kDropDownTextChars, 40013);
        RemoveFirstAmpersandFrom(toggle.text);
    }
}

int TextWidth(const wchar_t* text, bool bold) {
    int w = 0, h = 0;
    MeasureTableText(gTableSizeClass, bold ? 2 : 0, text, &w, &h);
    return w;
}

// Computes the menu's size and position, then the item boxes inside it. It needs the owner and the
// filled items; drawing, saving and hit testing all rely on its results.
void PlaceMenu(int top) {
    const TabletBarButton& owner = gTabletBarButtons[gDropDown.owner];
    const TabletBarMetrics& m = gTabletBarMetrics;
    int blankWidth = 0, h = 0;
    MeasureTableText(gTableSizeClass, 2, L"  ", &blankWidth, &h);
    gDropDown.spacing = blankWidth;
    gDropDown.itemHeight = m.rowHeight;
    gDropDown.widestItem = 0;
    for (int i = 0; i < gDropDown.itemCount; ++i) {
        const DropDownItem& item = gDropDownItems[i];
        // Measured in the font it will be drawn in, bold for an enabled item, so that the widest
        // line still fits.
        int width = ScaleToScreen(20) + TextWidth(item.text, item.enabled) + gDropDown.spacing;
        if (item.iconIndex >= 0) width += m.imageWidth + gDropDown.spacing;
        gDropDown.widestItem = std::max(gDropDown.widestItem, width);
    }
    gDropDown.width = gDropDown.widestItem + 2;
    // Each item has one pixel of line above it, and one more closes the bottom. Seven items of 40
    // pixels give 41 * 7 + 1 = 288.
    gDropDown.height = (gDropDown.itemHeight + 1) * gDropDown.itemCount + 1;
    // Under a right-aligned button the right edges line up, so the menu grows to the left instead
    // of past the button's right side.
    gDropDown.x = owner.rightAligned ? owner.x + owner.width - gDropDown.width : owner.x;
    gDropDown.y = top;
    for (int i = 0; i < gDropDown.itemCount; ++i) {
        DropDownItem& item = gDropDownItems[i];
        item.x = 1;
        item.y = (gDropDown.itemHeight + 1) * i + 1;
        item.width = gDropDown.widestItem;
        item.height = gDropDown.itemHeight;
    }
}

// Expects the item's background to be painted already, since the text is drawn transparently. The
// caller's font is selected back before returning.
void DrawItemText(HDC dc, const DropDownItem& item, RECT box) {
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, GetTableFont(item.enabled ? 2 : 0));
    const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    // A disabled item under the pointer gets a white copy one pixel down and right, then the text
    // in a lightened bar colour on top. The shadow has to be drawn first, or it would cover the
    // text.
    if (!item.enabled && item.hot && gInvertDialogButtons) {
        RECT shadow = box;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(dc, RGB(255, 255, 255));
        DrawTextW(dc, item.text, -1, &shadow, format);
        SetTextColor(dc, LightenColour(gBarColour, 30, 0));
    } else {
        SetTextColor(dc, item.hot ? gBarColour : gBarTextColour);
    }
    DrawTextW(dc, item.text, -1, &box, format);
    SelectObject(dc, old);
}

void DrawItem(HDC dc, const DropDownItem& item) {
    const TabletBarMetrics& m = gTabletBarMetrics;
    RECT r{item.x, item.y, item.x + item.width, item.y + item.height};
    // A hot item swaps the two colours: the bar's text colour fills the box, and the bar colour is
    // used for the writing.
    if (item.hot) FillRect(dc, &r, BarTextBrush());
    RECT text = r;
    if (item.iconIndex >= 0) {
        const int x = r.left + m.imageOffsetX, y = r.top + (item.height - m.imageHeight) / 2;
        const COLORREF ink = !IsTintedCommand(item.command) ? RGB(0, 0, 0) : item.hot ? gBarColour : gBarTextColour;
        // Each image size has its own block of a hundred numbers: image 57 at size index 2 is
        // number 257.
        DrawMappedImage(dc, item.iconIndex + 100 * m.imageSizeIndex, x, y, m.imageWidth, m.imageHeight, ink);
        text.left = x + m.imageWidth + gDropDown.spacing / 2;
    }
    text.left += gDropDown.spacing;
    DrawItemText(dc, item, text);
}

// Redraws the whole menu in a memory bitmap and copies it to the window in one step, so that no
// half-painted state is seen while the hot item changes.
void DrawMenu() {
    if (!gDropDownOpen || !gMainWindow) return;
    const DropDownState& d = gDropDown;
    if (d.width <= 0 || d.height <= 0) return;
    PaintOnMainWindow([&](HDC dc) {
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, d.width, d.height);
        HGDIOBJ old = SelectObject(mem, bitmap);
        RECT all{0, 0, d.width, d.height};
        // The bitmap starts at 0,0 while the menu sits at d.x, d.y in the window, so the brush
        // origin is set from that position for a patterned bar brush.
        SetPatternBrushOriginAt(mem, BarBrush(), d.x, d.y);
        FillRect(mem, &all, BarBrush());
        FrameRect(mem, &all, BarTextBrush());
        HGDIOBJ oldPen = SelectObject(mem, gBarTextPen ? static_cast<HGDIOBJ>(gBarTextPen) : GetStockObject(BLACK_PEN));
        for (int i = 1; i < d.itemCount; ++i) {
            // The line falls in the one-pixel gap just above item i, whose box starts at y + 1.
            const int y = (d.itemHeight + 1) * i;
            MoveToEx(mem, 1, y, nullptr);
            LineTo(mem, d.width - 1, y);
        }
        SelectObject(mem, oldPen);
        for (int i = 0; i < d.itemCount; ++i) DrawItem(mem, gDropDownItems[i]);
        BitBlt(dc, d.x, d.y, d.width, d.height, mem, 0, 0, SRCCOPY);
        // The bitmap must be selected out of the memory DC before it can be deleted.
        SelectObject(mem, old);
        DeleteObject(bitmap);
        DeleteDC(mem);
    });
}

// Copies the window pixels that the menu is about to cover. It has to run after PlaceMenu, which
// sets the rectangle, and before DrawMenu, or the menu itself would be saved as background.
void SaveScreenUnderMenu() {
    DeleteDropDownBackground();
    const DropDownState& d = gDropDown;
    if (d.width <= 0 || d.height <= 0) return;
    HDC window = GetDC(gMainWindow);
    if (!window) return;
    HDC mem = CreateCompatibleDC(window);
    gDropDown.background = CreateCompatibleBitmap(window, d.width, d.height);
    HGDIOBJ old = SelectObject(mem, gDropDown.background);
    BitBlt(mem, 0, 0, d.width, d.height, window, d.x, d.y, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(gMainWindow, window);
}

// Puts the saved pixels back at the current rectangle, so position and size must not change
// between saving and restoring.
void RestoreScreenUnderMenu() {
    const DropDownState& d = gDropDown;
    if (!d.background || !gMainWindow) return;
    HDC window = GetDC(gMainWindow);
    if (!window) return;
    HDC mem = CreateCompatibleDC(window);
    HGDIOBJ old = SelectObject(mem, d.background);
    BitBlt(window, d.x, d.y, d.width, d.height, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(gMainWindow, window);
}

bool IsCompatibilityHost() { return gHostKind != 0; }

void ShowDropDown(int owner, int top, void (*fill)()) {
    // The earlier menu is closed first: its pixels go back before the new ones are saved, and its
    // owner button is released while gDropDown.owner still names it.
    if (gDropDownOpen) CloseDropDown();
    gDropDown.owner = owner;
    gDropDown.itemCount = 0;
    fill();
    gDropDownOpen = true;
    gDropDown.hot = -1;
    gTabletBarButtons[owner].checked = 1;
    RedrawTabletBarButton(owner);
    if (IsCompatibilityHost() && gTabletBarTooltip) ActivateTooltip(gTabletBarTooltip, false);
    // The order is fixed from here: placing needs the items, saving needs the placed rectangle,
    // and drawing must come after the save.
    PlaceMenu(top);
    SaveScreenUnderMenu();
    DrawMenu();
}

// Item boxes are relative to the menu's corner, so the point is shifted first. The frame and the
// lines between items belong to no item and give -1.
int ItemAt(int x, int y) {
    const int rx = x - gDropDown.x, ry = y - gDropDown.y;
    for (int i = 0; i < gDropDown.itemCount; ++i) {
        const DropDownItem& item = gDropDownItems[i];
        if (rx >= item.x && rx < item.x + item.width && ry >= item.y && ry < item.y + item.height) return i;
    }
    return -1;
}

// Takes -1 to clear the highlight. An unchanged item returns early, which spares a redraw on each
// mouse move.
void SetHotItem(int hot) {
    if (hot == gDropDown.hot) return;
    if (gDropDown.hot >= 0) gDropDownItems[gDropDown.hot].hot = 0;
    gDropDown.hot = hot;
    if (hot >= 0) gDropDownItems[hot].hot = 1;
    DrawMenu();
}

// Flips the setting before the new layout is computed, then repaints the whole window at once,
// because the table area moves with the height of the bar.
void ToggleNavigationRow() {
    gShowNavigationRow = !gShowNavigationRow;
    RelayoutMainWindow();
    if (!gMainWindow) return;
    InvalidateRect(gMainWindow, nullptr, TRUE);
    UpdateWindow(gMainWindow);
}

void FillFileMenu() { AddItems(kFileMenu); }
void FillEditMenu() { AddItems(kEditMenu); }
void FillExamplesMenu() { AddItems(kExamplesMenu); }
void FillHelpMenu() { AddItems(kHelpMenu); }

}  // namespace

void OpenBarDropDown(int button) {
    if (button < 15 || button > 18) return;
    // The checked flag of a menu button means that its menu is open, so a second click closes it.
    if (gTabletBarButtons[button].checked) {
        CloseDropDown();
        return;
    }
    static void (*const kFills[4])() = {FillFileMenu, FillEditMenu, FillExamplesMenu, FillHelpMenu};
    // Below the second row, over the main row.
    ShowDropDown(button, gTabletBarMetrics.rowHeight, kFills[button - 15]);
}

// Owned by button 11 and placed below the full bar. Unlike OpenBarDropDown it does not toggle:
// called while open, it closes the menu and opens it afresh.
void OpenVariantDropDown() { ShowDropDown(11, gTabletBarMetrics.barHeight, FillVariantMenu); }
void OpenGameDropDown() { ShowDropDown(13, gTabletBarMetrics.barHeight, FillGameMenu); }

// Does nothing when no menu is open, so callers need not test first. The owner and the item list
// stay filled in afterwards; gDropDownOpen alone tells whether they count.
void CloseDropDown() {
    if (!gDropDownOpen) return;
    // Needs the background bitmap, so it comes before the deletion.
    RestoreScreenUnderMenu();
    DeleteDropDownBackground();
    gDropDownOpen = false;
    if (gDropDown.hot >= 0) gDropDownItems[gDropDown.hot].hot = 0;
    gDropDown.hot = -1;
    const int owner = gDropDown.owner;
    if (owner >= 0 && owner < kTabletBarButtonCount) {
        gTabletBarButtons[owner].checked = 0;
        RedrawTabletBarButton(owner);
    }
    // Tooltips were switched off on opening; they come back only if the user's setting allows
    // them.
    if (IsCompatibilityHost() && gScreenTooltips && gTabletBarTooltip) ActivateTooltip(gTabletBarTooltip, true);
}

int CloseDropDownIfOpen() {
    if (!IsTabletMode() || !gDropDownOpen) return 0;
    CloseDropDown();
    return 1;
}

int IsPointInDropDown(int x, int y) {
    if (!gDropDownOpen || gCaptionBarShown) return 0;
    const DropDownState& d = gDropDown;
    return x >= d.x && x < d.x + d.width && y >= d.y && y < d.y + d.height ? 1 : 0;
}

int OnDropDownClick(int x, int y) {
    const int i = ItemAt(x, y);
    if (i < 0) return -1;
    const DropDownItem& item = gDropDownItems[i];
    // A disabled item keeps the menu open, since nothing has been closed yet at this point.
    if (item.command < 0 || !item.enabled) return -1;
    const int command = item.command;
    // The menu goes before the command is handed over, so the old pixels are not put back over
    // whatever the command paints.
    CloseDropDown();
    // Handled here and never passed on; the result is -1 although the menu has closed.
    if (command == ID_TOGGLE_MENU_BAR) {
        ToggleNavigationRow();
        return -1;
    }
    return command;
}

void OnDropDownMouseMove(int x, int y) {
    if (!gDropDownOpen) return;
    SetHotItem(ItemAt(x, y));
}

int CloseDropDownOnOutsidePress(POINT point) {
    if (!IsTabletMode() || !gDropDownOpen || IsPointInDropDown(point.x, point.y)) return 0;
    // Left to the owner's own click. Closing here as well would clear its checked flag, and that
    // click would then open the menu again.
    if (TabletBarButtonAt(point.x, point.y) == gDropDown.owner) return 0;
    CloseDropDown();
    return 1;
}

int CloseDropDownOnOutsideTouch(int screenX, int screenY) {
    POINT p{screenX, screenY};
    if (gMainWindow) ScreenToClient(gMainWindow, &p);
    return CloseDropDownOnOutsidePress(p);
}

// The handle is cleared after deletion, so repeated calls are harmless and a new save never
// deletes the same bitmap twice.
void DeleteDropDownBackground() {
    if (gDropDown.background) DeleteObject(gDropDown.background);
    gDropDown.background = nullptr;
}
