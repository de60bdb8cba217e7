// The tree view: items with text and item data under parents, expand and
// collapse, the caret selection with TVN_SELCHANGEDW (also when selected by the
// program) and TVN_ITEMEXPANDEDW, mouse and arrow keys.
#include "platform/controls/controls_internal.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace qctl;

namespace {

// Keeps a tree of items under a hidden root and shows it as a flat list of rows. Painting, mouse
// hits and arrow keys each rebuild that list with Visible, so a row number means the same item in
// each of them as long as the tree is unchanged. Input and program messages meet in Select and
// Expand, which change the state, invalidate the window and then notify the parent. Handles given
// to the program are the addresses of the items, so they hold only until the item is deleted.
struct TreeItem {
    std::wstring text;
    LPARAM data = 0;
    // Not owning. Null only in the hidden root; top-level items point to that root.
    TreeItem* parent = nullptr;
    // Owning, so erasing an item frees its whole subtree. Items are held by pointer because
    // handles, parent links and the caret need an address that stays put when the vector grows or
    // shifts.
    std::vector<std::unique_ptr<TreeItem>> children;
    bool expanded = false;
};

struct TreeState {
    // Never shown or handed out; its children are the top-level items.
    TreeItem root;
    // Points into the tree without owning, so it must be cleared before the item or one of its
    // ancestors is freed.
    TreeItem* caret = nullptr;
    // Index, in the list of visible rows, of the first row painted.
    int top = 0;
    int rowHeight = 16;
};

// A row holds a line of the control's font with a little room above and below.
void FitRowHeight(HWND hwnd, TreeState& s) {
    // A font 20 high gives rows of 24, while one 10 high still gets the minimum of 16.
    s.rowHeight = std::max(16, ControlFontHeight(hwnd) + 4);
}

HTREEITEM Handle(TreeItem* item) { return reinterpret_cast<HTREEITEM>(item); }
// TVI_ROOT and null both mean the hidden root. Other values are cast without a check, so they must
// be handles of live items.
TreeItem* ItemOf(TreeState& s, HTREEITEM h) { return h == TVI_ROOT || h == nullptr ? &s.root : reinterpret_cast<TreeItem*>(h); }

// Appends the rows below an item in display order, parents before children, with their depth. The
// starting item is not listed, and a collapsed item's children are left out. With A expanded over
// B and followed by C, the root gives A at 0, B at 1 and C at 0.
void Visible(TreeItem& at, std::vector<std::pair<TreeItem*, int>>& out, int depth) {
    for (auto& c : at.children) {
        out.push_back({c.get(), depth});
        if (c->expanded) Visible(*c, out, depth + 1);
    }
}

// Finds the item in its parent's list and steps from there; null past either end, for a null item
// and for the root. The index is signed so that a step of -1 from the first entry can be seen as
// out of range.
TreeItem* Sibling(TreeItem* item, int step) {
    if (item == nullptr || item->parent == nullptr) return nullptr;
    auto& list = item->parent->children;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item) {
            long j = static_cast<long>(i) + step;
            return j >= 0 && j < static_cast<long>(list.size()) ? list[static_cast<std::size_t>(j)].get() : nullptr;
        }
    return nullptr;
}

// Fills only the fields the mask asks for, and copies text only into a buffer the caller has
// given, within its stated size.
void FillItem(TreeItem* item, TVITEMW& out) {
    out.hItem = Handle(item);
    if (out.mask & TVIF_TEXT && out.pszText != nullptr && out.cchTextMax > 0) CopyToBuffer(item->text, out.pszText, out.cchTextMax);
    if (out.mask & TVIF_PARAM) out.lParam = item->data;
    if (out.mask & TVIF_CHILDREN) out.cChildren = item->children.empty() ? 0 : 1;
    if (out.mask & TVIF_STATE) out.state = item->expanded ? TVIS_EXPANDED : 0;
}

// The single place where a selection is made, whether by mouse, key or program; a null item clears
// it.
void Select(HWND hwnd, TreeState& s, TreeItem* item, UINT action) {
    // Choosing the caret item again sends nothing, so a handler that reselects the same item does
    // not loop.
    if (item == s.caret) return;
    NMTREEVIEWW nm{};
    nm.action = action;
    nm.itemOld.mask = nm.itemNew.mask = TVIF_PARAM | TVIF_HANDLE;
    if (s.caret) FillItem(s.caret, nm.itemOld);
    if (item) FillItem(item, nm.itemNew);
    // Set before the notification, so a parent that asks for TVGN_CARET in its handler gets the
    // new item.
    s.caret = item;
    // Opens the ancestors so that the new caret has a visible row. The flags are set directly,
    // without TVN_ITEMEXPANDEDW.
    for (TreeItem* p = item ? item->parent : nullptr; p != nullptr && p != &s.root; p = p->parent) p->expanded = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParentHeader(hwnd, &nm.hdr, TVN_SELCHANGEDW);
}

void Expand(HWND hwnd, TreeItem* item, WPARAM how) {
    if (item == nullptr) return;
    // Values other than TVE_TOGGLE and TVE_EXPAND collapse.
    bool want = how == TVE_TOGGLE ? !item->expanded : how == TVE_EXPAND;
    // Notifies only on a real change. Children are not looked at: a leaf can be marked expanded,
    // and children inserted later then show at once.
    if (want == item->expanded) return;
    item->expanded = want;
    InvalidateRect(hwnd, nullptr, TRUE);
    NMTREEVIEWW nm{};
    nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew.mask = TVIF_PARAM | TVIF_HANDLE | TVIF_STATE;
    FillItem(item, nm.itemNew);
    NotifyParentHeader(hwnd, &nm.hdr, TVN_ITEMEXPANDEDW);
}

// Draws from the top row down to the first row that would start below the field; a row cut by the
// bottom edge is still drawn.
void Paint(HWND hwnd, TreeState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(hwnd));
    FillRect(hdc, &client, ParentColours(hwnd, hdc, WM_CTLCOLOREDIT));
    RECT in = client;
    if (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) in = DrawFieldFrame(hdc, client);
    std::vector<std::pair<TreeItem*, int>> rows;
    Visible(s.root, rows, 0);
    SetBkMode(hdc, TRANSPARENT);
    int indent = 16;
    bool atRoot = (Style(hwnd) & TVS_LINESATROOT) != 0;
    for (std::size_t i = static_cast<std::size_t>(s.top); i < rows.size(); ++i) {
        int y = in.top + static_cast<int>(i - static_cast<std::size_t>(s.top)) * s.rowHeight;
        if (y >= in.bottom) break;
        TreeItem* item = rows[i].first;
        // With TVS_LINESATROOT each level moves one step right, which makes room for the top-level
        // buttons: depth 1 then starts 2 + 2 * 16 = 34 pixels in, otherwise 18.
        int x = in.left + 2 + (rows[i].second + (atRoot ? 1 : 0)) * indent;
        if (!item->children.empty() && (Style(hwnd) & TVS_HASBUTTONS)) {
            // A box 9 by 9 in the indent left of the text, from x - 12 to x - 3; in a row 16 high
            // it runs from y + 4 to y + 13.
            RECT b{x - indent + 4, y + s.rowHeight / 2 - 4, x - indent + 13, y + s.rowHeight / 2 + 5};
            FillRect(hdc, &b, GetSysColorBrush(COLOR_WINDOW));
            FrameRect(hdc, &b, GetSysColorBrush(COLOR_BTNSHADOW));
            MoveToEx(hdc, b.left + 2, (b.top + b.bottom) / 2, nullptr);
            LineTo(hdc, b.right - 2, (b.top + b.bottom) / 2);
            // The upright stroke turns the minus into a plus for a collapsed item.
            if (!item->expanded) { MoveToEx(hdc, (b.left + b.right) / 2, b.top + 2, nullptr); LineTo(hdc, (b.left + b.right) / 2, b.bottom - 2); }
        }
        SIZE size{};
        GetTextExtentPoint32W(hdc, item->text.c_str(), static_cast<int>(item->text.size()), &size);
        RECT label{x, y, x + size.cx + 4, y + s.rowHeight};
        // Without the focus the selection shows only under TVS_SHOWSELALWAYS, and then in the
        // button face colour instead of the highlight.
        bool selected = item == s.caret && (HasFocus(hwnd) || (Style(hwnd) & TVS_SHOWSELALWAYS));
        if (selected) {
            FillRect(hdc, &label, GetSysColorBrush(HasFocus(hwnd) ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            SetTextColor(hdc, GetSysColor(HasFocus(hwnd) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        } else {
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        }
        RECT t = label;
        t.left += 2;
        DrawTextW(hdc, item->text.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (item == s.caret && HasFocus(hwnd)) DrawFocusRect(hdc, &label);
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// Finds the item at a height in the client area, or null below the last row. The horizontal
// position is not asked for, so a click beside the text, or on the button, counts for the row.
TreeItem* RowItem(HWND hwnd, TreeState& s, int y) {
    std::vector<std::pair<TreeItem*, int>> rows;
    Visible(s.root, rows, 0);
    RECT in;
    GetClientRect(hwnd, &in);
    // With top at 0 and rows of 16, y = 40 gives 38 / 16 = 2, the third row.
    int i = s.top + (y - 2) / s.rowHeight;
    return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].first : nullptr;
}

void KeyDown(HWND hwnd, TreeState& s, WPARAM key) {
    std::vector<std::pair<TreeItem*, int>> rows;
    Visible(s.root, rows, 0);
    if (rows.empty()) return;
    int at = 0;
    // If the caret is missing or inside a collapsed item, the count stays at row 0.
    for (std::size_t i = 0; i < rows.size(); ++i) if (rows[i].first == s.caret) at = static_cast<int>(i);
    switch (key) {
    // Up and down stop at the first and last row; Select then sees the same item and does nothing.
    case VK_UP: Select(hwnd, s, rows[static_cast<std::size_t>(std::max(0, at - 1))].first, TVC_BYKEYBOARD); break;
    case VK_DOWN: Select(hwnd, s, rows[static_cast<std::size_t>(std::min<int>(static_cast<int>(rows.size()) - 1, at + 1))].first, TVC_BYKEYBOARD); break;
    case VK_RIGHT: if (s.caret && !s.caret->children.empty()) Expand(hwnd, s.caret, TVE_EXPAND); break;
    case VK_LEFT:
        // Left first closes an open item; on a closed one it goes to the parent, and on a closed
        // top-level item it does nothing, so the hidden root is never selected.
        if (s.caret && s.caret->expanded) Expand(hwnd, s.caret, TVE_COLLAPSE);
        else if (s.caret && s.caret->parent != &s.root) Select(hwnd, s, s.caret->parent, TVC_BYKEYBOARD);
        break;
    case VK_HOME: Select(hwnd, s, rows.front().first, TVC_BYKEYBOARD); break;
    case VK_END: Select(hwnd, s, rows.back().first, TVC_BYKEYBOARD); break;
    default: break;
    }
}

LRESULT TreeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TreeState* s = StateOf<TreeState>(hwnd);
    if (s == nullptr && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: CreateState<TreeState>(hwnd); return TRUE;
    case WM_NCDESTROY: ForgetControlFont(hwnd); DeleteState<TreeState>(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_SETFONT:
        SetControlFont(hwnd, reinterpret_cast<HFONT>(wParam));
        // Painting and hit testing both use the row height, so it has to follow the font.
        FitRowHeight(hwnd, *s);
        return 0;
    case TVM_GETITEMHEIGHT: return s->rowHeight;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(ControlFont(hwnd));
    // Without this a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // The first press of a double click arrives as WM_LBUTTONDOWN and selects; the second toggles
    // the item.
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
        if (!HasFocus(hwnd)) SetFocus(hwnd);
        TreeItem* item = RowItem(hwnd, *s, GET_Y_LPARAM(lParam));
        if (item == nullptr) return 0;
        if (message == WM_LBUTTONDBLCLK) Expand(hwnd, item, TVE_TOGGLE);
        else Select(hwnd, *s, item, TVC_BYMOUSE);
        return 0;
    }
    case WM_KEYDOWN: KeyDown(hwnd, *s, wParam); return 0;
    case TVM_INSERTITEMW: {
        auto* ins = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
        if (ins == nullptr) return 0;
        TreeItem* parent = ItemOf(*s, ins->hParent);
        auto item = std::make_unique<TreeItem>();
        // LPSTR_TEXTCALLBACKW is a marker and not a string, so it must not be read; such an item
        // keeps an empty text.
        if ((ins->item.mask & TVIF_TEXT) && ins->item.pszText != nullptr && ins->item.pszText != LPSTR_TEXTCALLBACKW) item->text = ins->item.pszText;
        if (ins->item.mask & TVIF_PARAM) item->data = ins->item.lParam;
        item->parent = parent;
        // Taken before the move below empties the unique_ptr, since it is returned as the handle.
        TreeItem* raw = item.get();
        auto& list = parent->children;
        if (ins->hInsertAfter == TVI_FIRST) list.insert(list.begin(), std::move(item));
        else if (ins->hInsertAfter == TVI_LAST || ins->hInsertAfter == nullptr) list.push_back(std::move(item));
        else {
            auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return Handle(c.get()) == ins->hInsertAfter; });
            // A handle not found among the parent's children puts the item at the end.
            list.insert(it == list.end() ? list.end() : it + 1, std::move(item));
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(Handle(raw));
    }
    case TVM_DELETEITEM: {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        TreeItem* item = ItemOf(*s, h);
        // Deleting the root means emptying the tree; the root itself stays.
        if (item == &s->root) { s->root.children.clear(); s->caret = nullptr; s->top = 0; }
        else {
            // Walks up from the caret to see whether it is the item or lies beneath it. This must
            // come before the erase, which would leave the caret pointing at freed memory. No
            // TVN_SELCHANGEDW is sent.
            for (TreeItem* c = s->caret; c != nullptr; c = c->parent) if (c == item) { s->caret = nullptr; break; }
            auto& list = item->parent->children;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == item; }), list.end());
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TVM_GETITEMW: case TVM_SETITEMW: {
        auto* it = reinterpret_cast<TVITEMW*>(lParam);
        if (it == nullptr || it->hItem == nullptr || it->hItem == TVI_ROOT) return FALSE;
        TreeItem* item = reinterpret_cast<TreeItem*>(it->hItem);
        if (message == TVM_GETITEMW) { FillItem(item, *it); return TRUE; }
        // Only text and item data can be changed here; the other mask bits are ignored.
        if ((it->mask & TVIF_TEXT) && it->pszText != nullptr) item->text = it->pszText;
        if (it->mask & TVIF_PARAM) item->data = it->lParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TVM_GETNEXTITEM: {
        TreeItem* item = lParam != 0 ? reinterpret_cast<TreeItem*>(lParam) : nullptr;
        TreeItem* r = nullptr;
        switch (wParam) {
        case TVGN_ROOT: r = s->root.children.empty() ? nullptr : s->root.children.front().get(); break;
        case TVGN_CARET: r = s->caret; break;
        case TVGN_NEXT: r = Sibling(item, 1); break;
        case TVGN_PREVIOUS: r = Sibling(item, -1); break;
        // A top-level item reports no parent, which keeps the hidden root from the caller.
        case TVGN_PARENT: r = item && item->parent != &s->root ? item->parent : nullptr; break;
        // Without an item this gives the first top-level one, the same as TVGN_ROOT.
        case TVGN_CHILD: { TreeItem* p = item ? item : &s->root; r = p->children.empty() ? nullptr : p->children.front().get(); break; }
        default: break;
        }
        return reinterpret_cast<LRESULT>(Handle(r));
    }
    case TVM_SELECTITEM:
        if (wParam == TVGN_CARET) Select(hwnd, *s, lParam ? reinterpret_cast<TreeItem*>(lParam) : nullptr, TVC_UNKNOWN);
        return TRUE;
    // The low two bits hold the action, collapse, expand or toggle; the modifier flags above them
    // are dropped.
    case TVM_EXPAND: Expand(hwnd, lParam ? reinterpret_cast<TreeItem*>(lParam) : nullptr, wParam & 3); return TRUE;
    case TVM_ENSUREVISIBLE: return TRUE;
    case TVM_GETCOUNT: {
        // Counts items at every depth, collapsed ones too, but not the root. It is a std::function
        // because the lambda has to call itself by name.
        std::function<int(TreeItem&)> count = [&](TreeItem& t) { int n = 0; for (auto& c : t.children) n += 1 + count(*c); return n; };
        return count(s->root);
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

namespace qctl {
// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive; without it a double click would only
// select.
void RegisterTreeViewClass() { RegisterControlClass(WC_TREEVIEWW, TreeProc, CS_DBLCLKS, nullptr); }
}  // namespace qctl
