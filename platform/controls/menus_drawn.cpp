// The menu bar drawn in a top-level window (mnemonics underlined, grayed items)
// and pop-up menus tracked in a nested loop: accelerator hints after a tab,
// grayed, checked and radio-checked items, separators, sub-menus, the keyboard,
// and an exclusion rectangle the menu keeps clear of. A click on the bar or
// Alt with a bar mnemonic opens the pop-up of that item; Alt pressed and
// released alone opens the first one, and Left and Right in a pop-up of the
// bar go on to the neighbouring item's pop-up.
#include "platform/controls/controls_internal.h"

#include <algorithm>
#include <cwctype>
#include <vector>

using namespace qctl;

namespace {

// Draws the menu bar and runs pop-up menus in a nested message loop. A message hook on the thread
// watches for bar clicks, Alt with a mnemonic and Alt alone, blanks the message it uses and calls
// OpenBarItem. That goes through TrackPopupMenuEx to Track and TrackLoop, which return once the
// menu has closed. Mouse messages reach PopupProc, which only records the choice in the PopupState
// that the loop tests; keys are handled in the loop itself. Globals carry the nesting depth and
// the Left or Right step from the loop back to the bar.
constexpr LPCWSTR kPopupClass = POPUP_MENU_CLASSW;
// Heights in pixels of the two kinds of pop-up row, and the space on each side of a bar item's
// text. Painting, hit testing and sizing all depend on them.
constexpr int kItemHeight = 20, kSeparatorHeight = 8, kBarPadding = 8;

// A copy of one menu item, taken when the menu is drawn or opened. The sub handle still belongs to
// the menu.
struct Entry {
    std::wstring text;
    UINT id = 0;
    UINT state = 0;
    HMENU sub = nullptr;
    bool separator = false;
    bool radio = false;
};

// Separators are kept, so an index in the result is also the item's position in the menu; callers
// pass it on to functions that work by position.
std::vector<Entry> Entries(HMENU menu) {
    std::vector<Entry> list;
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        Entry e;
        // Zeroed for each item, so one without a string gets an empty text. A text longer than
        // 1023 characters is cut.
        WCHAR buf[1024] = {};
        MENUITEMINFOW info{sizeof info, MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE};
        info.dwTypeData = buf;
        info.cch = 1024;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        e.text = buf;
        e.id = info.wID;
        e.state = info.fState;
        e.sub = info.hSubMenu;
        e.separator = (info.fType & MF_SEPARATOR) != 0;
        e.radio = (info.fType & MFT_RADIOCHECK) != 0;
        list.push_back(e);
    }
    return list;
}

// Either flag is enough: a merely disabled item is drawn gray as well and cannot be chosen in a
// pop-up.
bool Grayed(const Entry& e) { return (e.state & (MF_GRAYED | MF_DISABLED)) != 0; }

// A stock object, which needs no deleting.
HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The menu font must already be selected into hdc, since the widths are measured with it. Items
// follow one another without gaps: texts 30 and 40 wide give 0 to 46 and 46 to 102 in a bar that
// starts at 0.
std::vector<RECT> BarRects(HDC hdc, HMENU menu, const RECT& bar) {
    std::vector<RECT> rects;
    int x = bar.left;
    for (const Entry& e : Entries(menu)) {
        RECT m{0, 0, 0, 0};
        DrawTextW(hdc, e.text.c_str(), -1, &m, DT_CALCRECT | DT_SINGLELINE);
        int w = m.right + 2 * kBarPadding;
        rects.push_back(RECT{x, bar.top, x + w, bar.bottom});
        x += w;
    }
    return rects;
}

void PaintBar(HWND, HMENU menu, HDC hdc, const RECT& bar) {
    FillRect(hdc, &bar, GetSysColorBrush(COLOR_MENU));
    // The font is selected before BarRects measures, otherwise the rectangles would not fit the
    // drawn text.
    HGDIOBJ old = SelectObject(hdc, MenuFont());
    SetBkMode(hdc, TRANSPARENT);
    std::vector<Entry> entries = Entries(menu);
    std::vector<RECT> rects = BarRects(hdc, menu, bar);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        RECT t = rects[i];
        SetTextColor(hdc, GetSysColor(Grayed(entries[i]) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        DrawTextW(hdc, entries[i].text.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    SelectObject(hdc, old);
}

// ---- Pop-ups -----------------------------------------------------------------
// While a pop-up of the bar is tracked: Left or Right there asks the bar to
// open its neighbour (-1, +1) once the pop-up has closed.
bool gTrackingBarPopup = false;
int gBarStep = 0;
// 0 with no menu open, 1 in a pop-up, more in a sub-menu. It decides what Left and Right mean and
// keeps Alt from arming the bar while a menu is open.
int gTrackDepth = 0;

// Lives on the stack of TrackLoop; the pop-up window holds a plain pointer to it and must be gone
// before that function returns.
struct PopupState {
    HMENU menu = nullptr;
    std::vector<Entry> entries;
    // The highlighted entry, or -1 for none.
    int hot = -1;
    int chosen = -1;      // index chosen, -2 cancelled
    int width = 0;
};

int EntryHeight(const Entry& e) { return e.separator ? kSeparatorHeight : kItemHeight; }

// Walks the rows from 2, where PaintPopup starts them too. After an item (2 to 21) and a separator
// (22 to 29), y 35 falls in entry 2. Separators and the edge give -1; x isn't looked at.
int EntryAt(const PopupState& s, int y) {
    int top = 2;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        int h = EntryHeight(s.entries[i]);
        if (y >= top && y < top + h) return s.entries[i].separator ? -1 : static_cast<int>(i);
        top += h;
    }
    return -1;
}

void PaintPopup(HWND hwnd, PopupState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(hdc, &r, GetSysColorBrush(COLOR_MENU));
    RECT edge = r;
    DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT);
    HGDIOBJ old = SelectObject(hdc, MenuFont());
    SetBkMode(hdc, TRANSPARENT);
    int top = 2;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        const Entry& e = s.entries[i];
        RECT row{2, top, r.right - 2, top + EntryHeight(e)};
        top = row.bottom;
        if (e.separator) { RECT l{row.left + 1, row.top + 3, row.right - 1, row.bottom}; DrawEdge(hdc, &l, EDGE_ETCHED, BF_TOP); continue; }
        bool hot = static_cast<int>(i) == s.hot;
        if (hot) FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        // A gray entry keeps its gray text under the highlight, so it still looks unavailable.
        COLORREF ink = Grayed(e) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        SetTextColor(hdc, ink);
        if (e.state & MF_CHECKED) {
            // The pen draws the tick and the outline of the radio dot, the brush fills the dot.
            // Both are taken out of the DC before they are deleted, because GDI must not delete a
            // selected object.
            HBRUSH b = CreateSolidBrush(ink);
            HPEN pen = CreatePen(PS_SOLID, 2, ink);
            HGDIOBJ ob = SelectObject(hdc, b), op = SelectObject(hdc, pen);
            int cy = (row.top + row.bottom) / 2;
            if (e.radio) {
                Ellipse(hdc, row.left + 6, cy - 3, row.left + 13, cy + 4);
            } else {
                POINT mark[3] = {{row.left + 5, cy}, {row.left + 8, cy + 3}, {row.left + 14, cy - 4}};
                Polyline(hdc, mark, 3);
            }
            SelectObject(hdc, ob);
            SelectObject(hdc, op);
            DeleteObject(b);
            DeleteObject(pen);
        }
        std::wstring label = e.text, hint;
        std::size_t tab = label.find(L'\t');
        // The hint is copied before the label is cut at the tab: Copy, tab, Ctrl+C gives the label
        // Copy and the hint Ctrl+C.
        if (tab != std::wstring::npos) { hint = label.substr(tab + 1); label.resize(tab); }
        // Leaves a column at the left for the tick and one at the right for the sub-menu arrow.
        // Label and hint share this rectangle, one aligned left and the other right.
        RECT t{row.left + 20, row.top, row.right - 16, row.bottom};
        DrawTextW(hdc, label.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER);
        if (!hint.empty()) DrawTextW(hdc, hint.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        if (e.sub) { RECT a{row.right - 14, row.top, row.right - 2, row.bottom}; DrawArrowGlyph(hdc, a, DFCS_SCROLLRIGHT, 4, ink); }
    }
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* s = reinterpret_cast<PopupState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // The pointer is stored only after CreateWindowExW has returned, so the messages of the
    // creation itself come here without a state.
    if (s == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintPopup(hwnd, *s); return 0;
    // A click in the menu must not take the activation from the owner's window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
        int i = EntryAt(*s, GET_Y_LPARAM(lParam));
        // Repaints only when the mouse reaches another entry, not at each move.
        if (i != s->hot) { s->hot = i; InvalidateRect(hwnd, nullptr, TRUE); }
        return 0;
    }
    // The choice falls on release and is only noted here; TrackLoop acts on it after the dispatch.
    // A release on a gray entry or a separator leaves the menu open.
    case WM_LBUTTONUP: case WM_RBUTTONUP: {
        int i = EntryAt(*s, GET_Y_LPARAM(lParam));
        if (i >= 0 && !Grayed(s->entries[static_cast<std::size_t>(i)])) s->chosen = i;
        return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Moves the highlight by one and wraps: of 5 entries, Down from 4 gives 0 and Up from 0 gives 4.
// With no highlight, Down starts at the first entry and Up at the last. Separators are skipped but
// gray entries are not. An empty menu never enters the loop, so there is no division by zero.
void StepHot(PopupState& s, int step) {
    int n = static_cast<int>(s.entries.size());
    for (int k = 1; k <= n; ++k) {
        // The remainder may be negative in C++ when step is -1; adding n * 2 makes the sum
        // positive before the last one is taken.
        int i = ((s.hot < 0 ? (step > 0 ? -1 : 0) : s.hot) + step * k % n + n * 2) % n;
        if (!s.entries[static_cast<std::size_t>(i)].separator) { s.hot = i; return; }
    }
}

// The first match wins when two items share a mnemonic. Gray items are found too, so the caller
// has to test for them.
int MnemonicEntry(const std::vector<Entry>& entries, wchar_t c) {
    c = static_cast<wchar_t>(std::towupper(c));
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].separator && MnemonicOf(entries[i].text) == c) return static_cast<int>(i);
    return -1;
}

// Declared ahead because Track and TrackLoop call each other for sub-menus.
UINT TrackLoop(HMENU menu, int x, int y, HWND owner, const RECT* exclude);

// Tracks one pop-up; returns the chosen command (0: none).
UINT Track(HMENU menu, int x, int y, HWND owner, const RECT* exclude) {
    // Counting around the call covers every way out of TrackLoop.
    ++gTrackDepth;
    const UINT id = TrackLoop(menu, x, y, owner, exclude);
    --gTrackDepth;
    return id;
}

// Sizes and places the pop-up, then pumps messages until an entry is chosen or the menu is
// dismissed. The window is never activated, so keys arrive addressed to another window and are
// handled here instead of being dispatched.
UINT TrackLoop(HMENU menu, int x, int y, HWND owner, const RECT* exclude) {
    PopupState s;
    s.menu = menu;
    s.entries = Entries(menu);
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, MenuFont());
    // The 4 pixels are the edge above and below the rows: two items and a separator make 4 + 20 +
    // 20 + 8 = 52.
    int height = 4, width = 80;
    for (const Entry& e : s.entries) {
        height += EntryHeight(e);
        RECT m{0, 0, 0, 0};
        DrawTextW(hdc, e.text.c_str(), -1, &m, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
        // The extra width has to cover the tick and arrow columns that PaintPopup keeps free, and
        // a gap before the hint.
        width = std::max<int>(width, m.right + 60);
    }
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // A menu that doesn't fit below goes above the excluded rectangle: height 100 and an exclude
    // top of 980 give y 880. Without one it is moved up just far enough.
    if (y + height > area.bottom) y = exclude != nullptr ? exclude->top - height : area.bottom - height;
    if (x + width > area.right) x = area.right - width;
    // The moves above, or the position asked for, may still cover the excluded rectangle; then the
    // menu goes directly below it.
    if (exclude != nullptr && y < exclude->bottom && y + height > exclude->top && x < exclude->right && x + width > exclude->left)
        y = exclude->bottom;
    // Done last, so the left and top edges win when the menu is larger than the work area and its
    // first entries stay in view.
    x = std::max<int>(x, area.left);
    y = std::max<int>(y, area.top);
    HWND popup = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClass, L"", WS_POPUP, x, y, width, height,
                                 owner, nullptr, nullptr, nullptr);
    // The caller sees the same 0 as for a cancelled menu.
    if (popup == nullptr) return 0;
    SetWindowLongPtrW(popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&s));
    ShowWindow(popup, SW_SHOWNA);
    UINT result = 0;
    // The window is tested as well because a dispatched message may destroy it, for example
    // together with its owner.
    while (IsWindow(popup) && s.chosen == -1) {
        MSG msg{};
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!WaitMessage()) break;   // nothing can ever arrive: the menu closes
            continue;
        }
        if (msg.message == WM_QUIT) {
            // Posted again for the loop outside, which would otherwise never learn that the
            // program should end. Nested menus each hand it on in this way.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        bool buttonDown = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN;
        // The press has already left the queue and isn't dispatched, so it closes the menu and
        // does nothing else.
        if (buttonDown && msg.hwnd != popup) break;   // a click elsewhere closes the menu
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            switch (msg.wParam) {
            // -2 ends the loop like a choice, but the tests for chosen >= 0 then yield no command.
            case VK_ESCAPE: case VK_MENU: case VK_F10: s.chosen = -2; break;
            case VK_LEFT: case VK_RIGHT:
                // In a sub-menu Left goes back to its parent; in a pop-up of
                // the bar both go on to the neighbouring item.
                if (gTrackDepth > 1) {
                    if (msg.wParam == VK_LEFT) s.chosen = -2;
                } else if (gTrackingBarPopup) {
                    // OpenBarItem reads the step after this pop-up has closed; here it only closes
                    // the menu.
                    gBarStep = msg.wParam == VK_LEFT ? -1 : 1;
                    s.chosen = -2;
                }
                break;
            case VK_F1:
                // Help on the item under the highlight; the menu stays open.
                if (s.hot >= 0) {
                    const Entry& item = s.entries[static_cast<std::size_t>(s.hot)];
                    HELPINFO info{sizeof(HELPINFO), HELPINFO_MENUITEM, static_cast<int>(item.id), nullptr, 0, POINT{}};
                    SendMessageW(owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
                }
                break;
            case VK_UP: StepHot(s, -1); break;
            case VK_DOWN: StepHot(s, 1); break;
            case VK_RETURN: if (s.hot >= 0 && !Grayed(s.entries[static_cast<std::size_t>(s.hot)])) s.chosen = s.hot; break;
            default: {
                // Without a character in the message the virtual key stands in for it; for letters
                // and digits that code equals the upper-case character.
                int i = MnemonicEntry(s.entries, KeyMessageCharacter(msg.lParam) ? KeyMessageCharacter(msg.lParam) : static_cast<wchar_t>(msg.wParam));
                if (i >= 0 && !Grayed(s.entries[static_cast<std::size_t>(i)])) s.chosen = i;
                break;
            }
            }
            InvalidateRect(popup, nullptr, TRUE);
            continue;
        }
        // Swallowed, so that the rest of a keystroke meant for the menu doesn't reach the window
        // with the focus.
        if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR || msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // Tested right after the dispatch, before the loop condition sees chosen, so this pop-up
        // can stay open behind its sub-menu.
        if (s.chosen >= 0 && s.entries[static_cast<std::size_t>(s.chosen)].sub != nullptr) {
            // A sub-menu opens beside its item.
            int top = y + 2;
            // Adds up the rows above the item: with y 100, an item and a separator before it give
            // 102 + 20 + 8 = 130.
            for (int k = 0; k < s.chosen; ++k) top += EntryHeight(s.entries[static_cast<std::size_t>(k)]);
            HMENU sub = s.entries[static_cast<std::size_t>(s.chosen)].sub;
            // Must come before Track, which copies the entries: the owner can still gray or check
            // items in its handler.
            SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), s.chosen);
            UINT id = Track(sub, x + width - 4, top, owner, nullptr);
            // A command ends every level on the way out. A 0 means the sub-menu was dismissed, and
            // chosen goes back to -1 so that tracking goes on here.
            if (id != 0) { result = id; break; }
            s.chosen = -1;
        }
    }
    if (result == 0 && s.chosen >= 0 && s.entries[static_cast<std::size_t>(s.chosen)].sub == nullptr)
        result = s.entries[static_cast<std::size_t>(s.chosen)].id;
    // The window must go before s does, since it holds a pointer to it.
    if (IsWindow(popup)) DestroyWindow(popup);
    return result;
}

// Opens the pop-up of the bar item at index under a window's bar.
void OpenBarItem(HWND hwnd, int index) {
    HMENU bar = GetMenu(hwnd);
    const int count = bar != nullptr ? GetMenuItemCount(bar) : 0;
    // Each round opens one pop-up; Left or Right in it leads to another round with the
    // neighbouring index.
    for (int shown = 0; shown < count; ++shown) {
        RECT r{};
        if (!GetMenuItemRect(hwnd, bar, static_cast<UINT>(index), &r)) return;
        HMENU sub = GetSubMenu(bar, index);
        if (sub == nullptr) {
            UINT id = GetMenuItemID(bar, index);
            // Posted, not sent, so the command runs after the hook that led here has returned.
            if (id != static_cast<UINT>(-1) && !(GetMenuState(bar, static_cast<UINT>(index), MF_BYPOSITION) & MF_GRAYED))
                PostMessageW(hwnd, WM_COMMAND, id, 0);
            return;
        }
        SendMessageW(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        // The bar item itself is the excluded rectangle, so a pop-up with no room below opens
        // above it and doesn't cover it.
        TPMPARAMS params{sizeof params, r};
        gTrackingBarPopup = true;
        // Cleared for each pop-up, so a step left from the last one cannot move the bar again.
        gBarStep = 0;
        TrackPopupMenuEx(sub, TPM_LEFTALIGN | TPM_TOPALIGN, r.left, r.bottom, hwnd, &params);
        gTrackingBarPopup = false;
        // No step means a choice or a cancel. The window is tested because its handlers run during
        // tracking and may have destroyed it.
        if (gBarStep == 0 || !IsWindow(hwnd)) return;
        // The arrows follow the bar as drawn: mirrored, Left goes to the next item.
        const int step = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0 ? -gBarStep : gBarStep;
        // Adding count keeps the sum from going negative: of 4 items, a step of -1 from 0 gives 3.
        index = (index + step + count) % count;
    }
}

// Alt pressed and released with no other key between opens the first menu
// of the bar; the window that saw the press, or none.
HWND gAltAloneWindow = nullptr;

// A disabled window, such as one behind a modal dialog, doesn't open its menus.
bool IsBarOwner(HWND hwnd) {
    return hwnd != nullptr && GetParent(hwnd) == nullptr && GetMenu(hwnd) != nullptr && IsWindowEnabled(hwnd);
}

// Remembers the window on Alt down and opens its bar on Alt up. In Alt+F the F press clears the
// memory, so the release of Alt does nothing; a mouse press clears it too. Repeated Alt presses
// from a held key just set it again.
void WatchAltAlone(MSG* msg) {
    const bool down = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool up = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    if (down) {
        // The Alt that closes an open pop-up opens nothing on its release.
        const bool altAlone = msg->wParam == VK_MENU && gTrackDepth == 0 && IsBarOwner(msg->hwnd);
        gAltAloneWindow = altAlone ? msg->hwnd : nullptr;
    } else if (up && msg->wParam == VK_MENU) {
        HWND hwnd = gAltAloneWindow;
        // Cleared before the menu opens, because the nested loop runs its messages through this
        // same hook.
        gAltAloneWindow = nullptr;
        // The release must reach the window that saw the press. If both are null, IsBarOwner
        // refuses.
        if (hwnd == msg->hwnd && IsBarOwner(hwnd)) {
            // Blanked before the call, which returns only when the menu has closed; the window's
            // default handling never sees the release and starts no menu mode of its own.
            msg->message = WM_NULL;
            OpenBarItem(hwnd, 0);
        }
    } else if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_NCLBUTTONDOWN) {
        gAltAloneWindow = nullptr;
    }
}

HHOOK gHook = nullptr;

// Runs as messages are taken from the queue and may change them in place, so a blanked message
// reaches its window as WM_NULL.
LRESULT MenuBarHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && msg != nullptr) WatchAltAlone(msg);
    if (code == HC_ACTION && msg != nullptr && msg->hwnd != nullptr && GetParent(msg->hwnd) == nullptr &&
        GetMenu(msg->hwnd) != nullptr && IsWindowEnabled(msg->hwnd)) {
        if (msg->message == WM_NCLBUTTONDOWN && msg->wParam == static_cast<WPARAM>(HTMENU)) {
            HWND hwnd = msg->hwnd;
            RECT wr{};
            GetWindowRect(hwnd, &wr);
            // Screen coordinates, as GetMenuItemRect returns them, so the two can be compared
            // directly.
            int x = GET_X_LPARAM(msg->lParam), y = GET_Y_LPARAM(msg->lParam);
            // Blanked even when the click hits no item, so a press on the empty part of the bar
            // does nothing.
            msg->message = WM_NULL;
            int n = GetMenuItemCount(GetMenu(hwnd));
            for (int i = 0; i < n; ++i) {
                RECT r{};
                if (GetMenuItemRect(hwnd, GetMenu(hwnd), static_cast<UINT>(i), &r) && x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                    PostMessageW(hwnd, WM_NULL, 0, 0);
                    OpenBarItem(hwnd, i);
                    break;
                }
            }
        } else if (msg->message == WM_SYSCHAR || (msg->message == WM_SYSKEYDOWN && KeyMessageCharacter(msg->lParam) != 0)) {
            // WM_SYSCHAR carries the character in wParam; a key message is asked for it through
            // its lParam.
            wchar_t c = msg->message == WM_SYSCHAR ? static_cast<wchar_t>(msg->wParam) : KeyMessageCharacter(msg->lParam);
            int i = MnemonicEntry(Entries(GetMenu(msg->hwnd)), c);
            // Without a matching mnemonic the message goes on unchanged to the window.
            if (i >= 0) {
                HWND hwnd = msg->hwnd;
                msg->message = WM_NULL;
                OpenBarItem(hwnd, i);
            }
        }
    }
    // Called whatever happened above, so other hooks in the chain get the message too, blanked or
    // not.
    return CallNextHookEx(gHook, code, wParam, lParam);
}

}  // namespace

// The click zones are the painter's own rectangles: measured on the window's
// DC with the bar's font, and mirrored like the bar itself in a right-to-left
// window, where the first item stands at the right.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* rect) {
    if (rect == nullptr || menu == nullptr) return FALSE;
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    const int width = wr.right - wr.left;
    // Window coordinates; the window's screen position is added only at the end.
    const RECT bar{0, 0, width, GetSystemMetrics(SM_CYMENU)};
    HDC hdc = GetWindowDC(hwnd);
    if (hdc == nullptr) return FALSE;
    HGDIOBJ old = SelectObject(hdc, MenuFont());
    std::vector<RECT> rects = BarRects(hdc, menu, bar);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    // Also refuses every position of an empty menu.
    if (position >= rects.size()) return FALSE;
    RECT r = rects[position];
    // Mirrored about the window width: in a window 400 wide, an item from 0 to 46 becomes 354 to
    // 400. Left and right swap roles so that left stays the smaller.
    if ((GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) r = RECT{width - r.right, r.top, width - r.left, r.bottom};
    *rect = RECT{wr.left + r.left, wr.top + r.top, wr.left + r.right, wr.top + r.bottom};
    return TRUE;
}

// Blocks until the menu has closed. The owner gets the enter and exit messages as a pair around
// the tracking, and none at all for an invalid menu.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params) {
    if (!IsMenu(menu)) return FALSE;
    SendMessageW(owner, WM_ENTERMENULOOP, 1, 0);
    // Sent before Track copies the items, so changes the owner makes in response are shown.
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    UINT id = Track(menu, x, y, owner, params != nullptr ? &params->rcExclude : nullptr);
    SendMessageW(owner, WM_EXITMENULOOP, 1, 0);
    // The command is handed back instead of posted; 0 means that nothing was chosen.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    if (id != 0 && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, id, 0);
    // TRUE tells that the menu was shown, even if it was cancelled.
    return TRUE;
}

// The unnamed arguments are ignored, and no rectangle is kept clear.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

namespace qctl {
// Must run on the thread that owns the windows, since the hook covers only the calling thread. The
// test of gHook keeps a second call from hooking twice, which would handle each message two times.
void InstallMenuBar() {
    RegisterControlClass(kPopupClass, PopupProc, CS_SAVEBITS, nullptr);
    PlatformSetMenuBarPainter(PaintBar);
    if (gHook == nullptr) gHook = SetWindowsHookExW(WH_GETMESSAGE, MenuBarHook, nullptr, GetCurrentThreadId());
}
}  // namespace qctl
