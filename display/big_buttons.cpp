// Big buttons: created once, placed by every layout at the bottom of the
// side panel, drawn off-screen with the border texture aligned to the window.
#include "display/big_buttons.h"

#include "display/action_panel.h"
#include "display/bitmap_helpers.h"
#include "display/main_window_placement.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_tooltips.h"
#include "display/toolbars.h"
#include "files/settings_keys.h"
#include "resources/number_helpers.h"
#include "shell/command_state.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>

// Indexed by command minus 2000, as gBigButtonWindows is: command 2004 is entry 4.
BigButton gBigButtons[7];
int gFocusedBigButton = -1;
HWND gDealScrollBar;
int gDealScrollBarRect[4];
const int kDealScrollBarWidthBySize[5] = {20, 20, 30, 30, 45};
HWND gBigButtonWindows[7];

namespace {

int IndexOf(HWND hwnd) {
    for (int i = 0; i < 7; ++i)
        if (gBigButtons[i].window == hwnd) return i;
    return -1;
}

// The index is not checked, so only commands 2000 to 2006 may be passed. A button that was not
// created is skipped, and each side is held to at least one pixel because the callers'
// subtractions can go below zero.
void Move(int command, int x, int y, int w, int h) {
    HWND b = gBigButtons[command - 2000].window;
    if (b) MoveWindow(b, x, y, std::max(1, w), std::max(1, h), TRUE);
}

// Has to run before the buttons are placed, since PlaceBigButtons reads the rectangle left in
// gDealScrollBarRect. The bar stands at the left edge of a side panel on the left, otherwise at
// the panel's right edge.
void PlaceDealScrollBar() {
    const AreaRect& p = gSidePanelArea;
    int* r = gDealScrollBarRect;
    r[0] = kDealScrollBarWidthBySize[std::clamp<int>(gTableSizeClass, 0, 4)];
    r[2] = IsSidePanelOnLeft() ? p.x : p.x + p.width - r[0];
    int top = gScorePanelArea.y + gScorePanelArea.height + gScorePanelOffsets[3];
    if (gScorePanelOffsets[3] < 1) top += p.x + p.width - (gScorePanelArea.x + gScorePanelArea.width);
    r[3] = top;
    // The bar ends one pixel above the panel's bottom: a panel at y 0, 700 high, with top at 500
    // gives a height of 199.
    r[1] = std::max(1, p.y + p.height - top - 1);
    gDealScrollBarWidth = r[0];
    if (gDealScrollBar) MoveWindow(gDealScrollBar, r[2], r[3], r[0], r[1], TRUE);
}

}  // namespace

// The windows start hidden and one pixel in size; PlaceBigButtons gives them their rectangles and
// EnableBigButton shows them. The main window has to exist first, as it is their parent.
void CreateBigButtonsAndTooltips() {
    struct ButtonPicture {
        int command;
        const wchar_t* picture;
        const wchar_t* mask;
    } pictures[] = {{2000, L"noupar", L"noupar_m"}, {2003, L"noupar", L"noupar_m"}, {2004, L"compar", L"compar_m"},
                 {2006, L"noupar", L"noupar_m"}, {2005, L"finrap", L"finrap_m"}, {2001, nullptr, nullptr},
                 {2002, nullptr, nullptr}};
    for (const ButtonPicture& s : pictures) {
        BigButton& b = gBigButtons[s.command - 2000];
        // The command doubles as the control identifier, so a click reaches the main window as
        // WM_COMMAND carrying that number. BS_OWNERDRAW makes Windows send the parent WM_DRAWITEM
        // instead of painting the button.
        b.window = CreateWindowExW(0, L"BUTTON", L"", static_cast<DWORD>(WS_CHILD) | WS_DISABLED | BS_OWNERDRAW, 0, 0, 1, 1,
                                   gMainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.command)), gInstance, nullptr);
        b.picture = s.picture ? LoadBitmapW(gInstance, s.picture) : nullptr;
        b.mask = s.mask ? LoadBitmapW(gInstance, s.mask) : nullptr;
        b.alwaysShown = 0;
        // The former procedure is kept because BigButtonWndProc passes on to it what it does not
        // handle itself; without it, clicks and key presses would lose the standard button
        // behaviour.
        if (b.window)
            b.previousProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(b.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BigButtonWndProc)));
        gBigButtonWindows[s.command - 2000] = b.window;
        AddWindowTool(gToolbarTooltip, b.window, true);
    }
    gDealScrollBar = CreateWindowExW(0, L"SCROLLBAR", L"", static_cast<DWORD>(WS_CHILD) | SBS_VERT, 0, 0, 1, 1, gMainWindow,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(502)), gInstance, nullptr);
    AddWindowTool(gToolbarTooltip, gDealScrollBar, false);
    CreateTableTooltips();
}

namespace {

// A tooltip finds a tool by owner window and identifier together, so this recognises only tools
// registered with the main window as owner and the window handle as identifier.
bool HasWindowTool(HWND tooltip, HWND window) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = gMainWindow;
    ti.uId = reinterpret_cast<UINT_PTR>(window);
    return SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
}

}  // namespace

void AddBigButtonsToToolbarTooltip() {
    if (!gToolbarTooltip) return;
    // The toolbar drops every tool of its tooltip when it is resized or
    // refilled: put back those that went.
    for (const BigButton& b : gBigButtons)
        if (b.window && !HasWindowTool(gToolbarTooltip, b.window)) AddWindowTool(gToolbarTooltip, b.window, true);
    if (gDealScrollBar && !HasWindowTool(gToolbarTooltip, gDealScrollBar)) AddWindowTool(gToolbarTooltip, gDealScrollBar, false);
}

void PlaceBigButtons() {
    AddBigButtonsToToolbarTooltip();
    PlaceDealScrollBar();
    const AreaRect& p = gSidePanelArea;
    const int W = PercentOf(95, p.width), m = (p.width - W) / 2, x = p.x + m;
    // H is the height shared by the whole stack of buttons: at most the scroll bar's height, the
    // button width, and a quarter of gWorkAreaSize[1], or a third with the enlarged bid box.
    int H = std::min({gDealScrollBarRect[1], W, gWorkAreaSize[1] / (gEnlargeBidBox ? 3 : 4)});
    // Tablet mode raises the bottom edge by m / 2, so the same amount comes off the limit;
    // otherwise the stack could rise above the top of the scroll bar.
    if (gTabletMode) H = std::min(H, gDealScrollBarRect[1] - m / 2);
    H = std::max(1, H);
    const int gap = PercentOf(4, H);
    const int bottom = p.y + p.height - (gTabletMode ? m / 2 : 0);
    // The parts add up to H: for H = 100 the gap is 4, this button gets 75 - 4 = 71 and the small
    // one above it 25.
    const int h2000 = std::max(1, PercentOf(75, H) - gap);
    Move(2000, x, bottom - h2000, W, h2000);
    const int hSmall = PercentOf(25, H);
    Move(2001, x, bottom - h2000 - gap - hSmall, W, hSmall);
    // 2001 and 2002 share one rectangle, and so do 2003 to 2005 below. Enabling two of a group at
    // once would lay one over the other.
    Move(2002, x, bottom - h2000 - gap - hSmall, W, hSmall);
    const int hBox = std::max(1, std::min<int>(H, gBiddingBox.boxHeight));
    for (int c : {2003, 2004, 2005}) Move(c, x, bottom - hBox, W, hBox);
    const int sb = gDealScrollBarRect[0];
    // 2006 keeps clear of the scroll bar. With a panel at x 800, 200 wide, m = 5 and a 20-pixel
    // bar at 980, it starts at 805 and is 170 wide, ending 5 pixels before the bar.
    if (IsSidePanelOnLeft()) Move(2006, x + sb, bottom - hBox, p.width - sb - 2 * m, hBox);
    else Move(2006, x, bottom - hBox, gDealScrollBarRect[2] - p.x - 2 * m, hBox);
}

void EnableBigButton(int command, bool enabled) {
    if (command < 2000 || command > 2006) return;
    const BigButton& b = gBigButtons[command - 2000];
    HWND window = gBigButtonWindows[command - 2000];
    if (!window || !IsWindow(window)) return;
    EnableWindow(window, enabled);
    if (!b.alwaysShown) ShowWindow(window, enabled ? SW_SHOW : SW_HIDE);
}

void FocusBigButton(int command) {
    if (command < 2000 || command > 2006 || !gBigButtons[command - 2000].window) return;
    gFocusedBigButton = command - 2000;
    SetFocus(gBigButtons[command - 2000].window);
}

LRESULT BigButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = IndexOf(hwnd);
    if (message == WM_SETFOCUS) gFocusedBigButton = index;
    if (message == WM_KEYDOWN && wParam == VK_TAB && index >= 0) {
        // Adding 6 is one step back modulo 7 without a negative index: Shift+Tab from 0 gives 6.
        // The seventh try comes back to the starting button, so the search ends even when no other
        // is enabled.
        const int direction = GetKeyState(VK_SHIFT) < 0 ? 6 : 1;
        for (int k = 1, i = index; k <= 7; ++k) {
            i = (i + direction) % 7;
            if (gBigButtons[i].window && IsWindowEnabled(gBigButtons[i].window)) {
                SetFocus(gBigButtons[i].window);
                break;
            }
        }
        return 0;
    }
    WNDPROC previous = index >= 0 ? gBigButtons[index].previousProc : nullptr;
    if (!previous) return DefWindowProcW(hwnd, message, wParam, lParam);
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

void OnDrawBigButton(const DRAWITEMSTRUCT* item) {
    if (!item || !item->hDC) return;
    const int index = IndexOf(item->hwndItem);
    RECT r = item->rcItem;
    const int w = std::max(1, static_cast<int>(r.right - r.left)), h = std::max(1, static_cast<int>(r.bottom - r.top));
    HDC mem = CreateCompatibleDC(item->hDC);
    HBITMAP bitmap = CreateCompatibleBitmap(item->hDC, w, h);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const bool alert = index == 1;
    RECT all{0, 0, w, h};
    if (alert) {
        FillRect(mem, &all, gAlertRedBrush ? gAlertRedBrush : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    } else {
        HBRUSH border = gBorderBrush ? gBorderBrush : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        RECT window{};
        GetWindowRect(item->hwndItem, &window);
        POINT origin{window.left, window.top};
        ScreenToClient(gMainWindow, &origin);
        // Needed before the fill: the bitmap starts at 0, 0, so the texture has to be shifted by
        // the button's place in the main window to continue without a seam.
        SetPatternBrushOrigin(mem, border, origin.x, origin.y, w);
        FillRect(mem, &all, border);
    }
    const bool pushed = (item->itemState & ODS_SELECTED) != 0;
    RECT edge = all;
    DrawEdge(mem, &edge, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
    RECT inner{3, 3, w - 3, h - 3};
    if (item->itemState & ODS_FOCUS) DrawFocusRect(mem, &inner);
    // Shifted only after the focus rectangle is drawn, so that a press moves the picture and the
    // caption but not that rectangle.
    if (pushed) OffsetRect(&inner, 1, 1);
    RECT text = inner;
    if (index >= 0 && gBigButtons[index].picture && !alert) {
        BITMAP info{};
        GetObjectW(gBigButtons[index].picture, sizeof info, &info);
        const int top = inner.top + PercentOf(10, h);
        const int px = inner.left + (inner.right - inner.left - info.bmWidth) / 2;
        if (gBigButtons[index].mask) BlitBitmap(mem, gBigButtons[index].mask, px, top, info.bmWidth, info.bmHeight, SRCAND);
        BlitBitmap(mem, gBigButtons[index].picture, px, top, info.bmWidth, info.bmHeight, gBigButtons[index].mask ? SRCPAINT : SRCCOPY);
        text.top = top + info.bmHeight;
    }
    wchar_t caption[41] = L"";
    GetWindowTextW(item->hwndItem, caption, 41);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, alert ? RGB(255, 255, 255) : gBorderTextColour);
    HFONT font = gTableFonts[std::clamp<int>(gTableSizeClass, 0, 4)][alert ? 2 : 0];
    HGDIOBJ oldFont = font ? SelectObject(mem, font) : nullptr;
    DrawTextW(mem, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont) SelectObject(mem, oldFont);
    BitBlt(item->hDC, r.left, r.top, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
}
