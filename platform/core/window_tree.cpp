// The window tree, geometry, show state and enablement.
#include "platform/core/backend_internal.h"
#include "platform/core/menus.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/system_metrics.h"
#include "platform/core/window_internal.h"

#include <algorithm>

namespace qplat {

int MenuBarHeight(const Window* w) {
    return (w->parent == nullptr && w->menu != nullptr) ? GetSystemMetrics(SM_CYMENU) : 0;
}

bool IsMirrored(const Window* w) { return w != nullptr && (w->exStyle & WS_EX_LAYOUTRTL) != 0; }

RECT PhysicalRect(const Window* w) {
    if (w->parent == nullptr) return w->rect;
    Window* p = Find(w->parent);
    if (!IsMirrored(p)) return w->rect;
    RECT pc{};
    GetClientRect(w->parent, &pc);
    return RECT{pc.right - w->rect.right, w->rect.top, pc.right - w->rect.left, w->rect.bottom};
}

// Serves both directions, as mirroring twice gives the rectangle back: with a client width of 100,
// 10..30 becomes 70..90, and 70..90 becomes 10..30.
RECT MirrorRect(HWND hwnd, const RECT& r) {
    if (!IsMirrored(Find(hwnd))) return r;
    RECT client{};
    GetClientRect(hwnd, &client);
    return RECT{client.right - r.right, r.top, client.right - r.left, r.bottom};
}

// Adds up pixel offsets on the way to the root. A window at (10, 20) in a child at (5, 5) gives
// (15, 25), plus the root's menu bar in y. An unknown handle gives (0, 0).
POINT ClientOriginInRoot(HWND hwnd) {
    POINT origin{0, 0};
    Window* w = Find(hwnd);
    while (w != nullptr && w->parent != nullptr) {
        RECT physical = PhysicalRect(w);
        origin.x += physical.left;
        origin.y += physical.top;
        w = Find(w->parent);
    }
    if (w != nullptr) origin.y += MenuBarHeight(w);
    return origin;
}

// The window and its whole chain of ancestors must have WS_VISIBLE and not be minimized. A chain
// that breaks off before a top-level window counts as hidden.
bool IsReallyVisible(HWND hwnd) {
    for (Window* w = Find(hwnd); w != nullptr; w = Find(w->parent)) {
        if (!(w->style & WS_VISIBLE) || w->minimized) return false;
        if (w->parent == nullptr) return true;
    }
    return false;
}

// The caller owns the returned region and must destroy it, including the empty one for an unknown
// handle. Whether hwnd is shown at all is not checked here.
cairo_region_t* VisibleClientRegion(HWND hwnd, bool excludeChildren) {
    Window* w = Find(hwnd);
    if (w == nullptr) return cairo_region_create();
    RECT client{};
    GetClientRect(hwnd, &client);
    cairo_rectangle_int_t box{0, 0, client.right, client.bottom};
    cairo_region_t* region = cairo_region_create_rectangle(&box);
    // Clip by every ancestor's client area, expressed in hwnd's client coordinates.
    POINT offset{0, 0};
    // The offset is the ancestor's client origin as seen from hwnd. A child at x = -10 in a parent
    // 100 wide gives offset.x = 10: the parent covers 10..110, and the child's first 10 columns
    // are cut off.
    for (Window* c = w; c->parent != nullptr;) {
        RECT physical = PhysicalRect(c);
        offset.x -= physical.left;
        offset.y -= physical.top;
        Window* p = Find(c->parent);
        RECT pc{};
        GetClientRect(c->parent, &pc);
        cairo_rectangle_int_t pbox{offset.x, offset.y, pc.right, pc.bottom};
        cairo_region_intersect_rectangle(region, &pbox);
        c = p;
    }
    if (excludeChildren)
        for (HWND child : w->children) {
            Window* c = Find(child);
            if (c == nullptr || !(c->style & WS_VISIBLE)) continue;
            RECT physical = PhysicalRect(c);
            cairo_rectangle_int_t cbox{physical.left, physical.top, physical.right - physical.left, physical.bottom - physical.top};
            cairo_region_subtract_rectangle(region, &cbox);
        }
    return region;
}

}  // namespace qplat

using namespace qplat;

namespace {

void NotifyMovedOrSized(HWND hwnd, bool moved, bool sized) {
    if (moved) {
        Window* w = Find(hwnd);
        if (w == nullptr) return;
        // A negative position travels as a 16-bit word, -5 as 0xFFFB, so the receiver has to read
        // each half as signed.
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(w->rect.left), static_cast<WORD>(w->rect.top)));
    }
    if (sized) {
        // Looked up afresh, because the WM_MOVE handler may have destroyed the window.
        Window* w = Find(hwnd);
        if (w == nullptr) return;
        RECT client{};
        GetClientRect(hwnd, &client);
        WPARAM kind = w->maximized ? SIZE_MAXIMIZED : w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED;
        SendMessageW(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    }
}

// The common path of MoveWindow, SetWindowPos and SetWindowPlacement. An unchanged rectangle ends
// it with no repaint and no message. Otherwise WM_MOVE and WM_SIZE go out last, once the new
// rectangle is stored, and even when repaint is off.
void Reposition(HWND hwnd, RECT next, bool repaint) {
    Window* w = Find(hwnd);
    if (w == nullptr) return;
    RECT old = w->rect;
    bool moved = old.left != next.left || old.top != next.top;
    bool sized = (old.right - old.left) != (next.right - next.left) || (old.bottom - old.top) != (next.bottom - next.top);
    if (!moved && !sized) return;
    w->rect = next;
    // A maximized or minimized window keeps the rectangle it will be restored to, so a move in
    // that state must not overwrite it.
    if (!w->maximized && !w->minimized) w->normalRect = next;
    if (w->parent != nullptr) {
        if (repaint && IsReallyVisible(w->parent)) {
            InvalidateRect(w->parent, &old, TRUE);
            InvalidateRect(w->parent, &next, TRUE);
        }
    } else {
        MarkRootDirty(hwnd);
        if (sized && w->menu != nullptr) DrawMenuBar(hwnd);
    }
    // A child's pixels lie in the root's surface, so even a mere move makes it paint again at the
    // new place. A top-level window has its own surface and is repainted only when its size
    // changes.
    if (repaint && sized) InvalidateRect(hwnd, nullptr, TRUE);
    else if (repaint && moved && w->parent != nullptr) InvalidateRect(hwnd, nullptr, TRUE);
    NotifyMovedOrSized(hwnd, moved, sized);
}


}  // namespace

// Falls back on the owner when there is no parent, unlike GA_PARENT in GetAncestor, which follows
// the child link alone.
HWND GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    return w->parent != nullptr ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent) {
    Window* w = Find(child);
    Window* p = Find(newParent);
    // Only a window that already is a child can move, and only under an existing window. The
    // IsChild test keeps loops out of the tree; the walks up the parent links would never end in
    // one.
    if (w == nullptr || p == nullptr || w->parent == nullptr || IsChild(child, newParent) || child == newParent) return nullptr;
    HWND old = w->parent;
    // Taken out before it is inserted, so naming the present parent again moves the child to the
    // front without a duplicate entry. Its rect stays the same and now counts from the new parent.
    if (Window* op = Find(old)) op->children.erase(std::remove(op->children.begin(), op->children.end(), child), op->children.end());
    w->parent = newParent;
    p->children.insert(p->children.begin(), child);
    InvalidateRect(old, nullptr, TRUE);
    InvalidateRect(child, nullptr, TRUE);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Window* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return RootOf(hwnd);
    case GA_ROOTOWNER: {
        HWND root = RootOf(hwnd);
        // A pop-up owned by a dialog that the main window owns leads to the main window.
        for (Window* r = Find(root); r != nullptr && r->owner != nullptr; r = Find(root)) root = r->owner;
        return root;
    }
    default: return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    if (relation == GW_OWNER) return w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    // Children are listed front to back but top-level windows in creation order, so GW_HWNDNEXT
    // steps down the z-order only among children.
    const std::vector<HWND>& siblings = w->parent != nullptr ? Find(w->parent)->children : TopLevels();
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it == siblings.end()) return nullptr;
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return (it + 1) == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

// True at any depth, but not for the window itself, nor for a pop-up that parent merely owns.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = Find(hwnd);
    while (w != nullptr && w->parent != nullptr) {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = Find(dialog);
    if (w == nullptr) return nullptr;
    // Direct children only; if ids repeat, the frontmost child is returned.
    for (HWND child : w->children) {
        Window* c = Find(child);
        if (c != nullptr && c->id == id) return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Find(hwnd);
    return (w == nullptr || w->parent == nullptr) ? 0 : static_cast<int>(w->id);
}

// Null stands for the desktop, and MapWindowPoints accordingly takes a null window as the screen.
HWND GetDesktopWindow() { return nullptr; }

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* w = Find(parent);
    if (w == nullptr || proc == nullptr) return FALSE;
    // Walks a copy, since proc may create, destroy or reorder children and so invalidate an
    // iterator into the real list.
    for (HWND child : std::vector<HWND>(w->children)) {
        if (!IsWindow(child)) continue;
        if (!proc(child, lParam)) return FALSE;
        // FALSE from the inner walk can also mean that proc destroyed the child, so it ends this
        // walk only if the child still exists and has children.
        if (!EnumChildWindows(child, proc, lParam) && Find(child) != nullptr && !Find(child)->children.empty()) return FALSE;
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    if (Find(hwnd) == nullptr) return FALSE;
    Reposition(hwnd, RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)}, repaint != FALSE);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    // For a top-level window insertAfter is ignored. Among children [A, B, C], putting A after B
    // gives [B, A, C]; an insertAfter that is not a sibling puts hwnd at the back.
    if (!(flags & SWP_NOZORDER) && w->parent != nullptr) {
        auto& siblings = Find(w->parent)->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
        if (insertAfter == HWND_BOTTOM) siblings.push_back(hwnd);
        else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) siblings.insert(siblings.begin(), hwnd);
        else {
            auto it = std::find(siblings.begin(), siblings.end(), insertAfter);
            siblings.insert(it == siblings.end() ? siblings.end() : it + 1, hwnd);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    RECT r = w->rect;
    // The right and bottom edges shift first, as the shift is measured from the old corner: {10,
    // 10, 60, 40} moved to (30, 20) becomes {30, 20, 80, 50}.
    if (!(flags & SWP_NOMOVE)) { r.right += x - r.left; r.bottom += y - r.top; r.left = x; r.top = y; }
    if (!(flags & SWP_NOSIZE)) { r.right = r.left + std::max(cx, 0); r.bottom = r.top + std::max(cy, 0); }
    Reposition(hwnd, r, !(flags & SWP_NOREDRAW));
    if (flags & SWP_FRAMECHANGED) InvalidateRect(hwnd, nullptr, TRUE);
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (w == nullptr || rect == nullptr) return FALSE;
    if (w->parent == nullptr) { *rect = w->rect; return TRUE; }
    // Three parts add up: the parent's place in the root, the root's place on the screen and the
    // child's pixels. A child {10, 20, 60, 40} of a root at (100, 100) without a menu gives {110,
    // 120, 160, 140}.
    POINT origin = ClientOriginInRoot(w->parent);
    Window* root = Find(RootOf(hwnd));
    RECT physical = PhysicalRect(w);
    int dx = origin.x + root->rect.left, dy = origin.y + root->rect.top;
    *rect = RECT{physical.left + dx, physical.top + dy, physical.right + dx, physical.bottom + dy};
    return TRUE;
}

// A window shorter than its menu bar gets a client height of 0, not a negative one.
BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (w == nullptr || rect == nullptr) return FALSE;
    *rect = RECT{0, 0, w->rect.right - w->rect.left, std::max(0, w->rect.bottom - w->rect.top - MenuBarHeight(w))};
    return TRUE;
}

// In a right-to-left window a point's x counts pixels from the right edge.
BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    Window* w = Find(hwnd);
    if (w == nullptr || pt == nullptr) return FALSE;
    POINT origin = ClientOriginInRoot(hwnd);
    Window* root = Find(RootOf(hwnd));
    // Flipped within the client width before the offset is added. With a width of 100, x = 0 is
    // pixel 99, hence the - 1 that rectangles with their exclusive right edge do not need.
    if (IsMirrored(w)) {
        RECT client{};
        GetClientRect(hwnd, &client);
        pt->x = client.right - 1 - pt->x;
    }
    pt->x += origin.x + root->rect.left;
    pt->y += origin.y + root->rect.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    Window* w = Find(hwnd);
    if (w == nullptr || pt == nullptr) return FALSE;
    POINT origin = ClientOriginInRoot(hwnd);
    Window* root = Find(RootOf(hwnd));
    pt->x -= origin.x + root->rect.left;
    pt->y -= origin.y + root->rect.top;
    // The steps of ClientToScreen in reverse: the offset comes off first, then x is flipped.
    if (IsMirrored(w)) {
        RECT client{};
        GetClientRect(hwnd, &client);
        pt->x = client.right - 1 - pt->x;
    }
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    Window* fw = Find(from);
    Window* tw = Find(to);
    if (points != nullptr && (IsMirrored(fw) || IsMirrored(tw))) {
        // Through the screen, point by point; two points are a rectangle, kept ordered.
        for (UINT i = 0; i < count; ++i) {
            if (from != nullptr) ClientToScreen(from, &points[i]);
            if (to != nullptr) ScreenToClient(to, &points[i]);
        }
        // Flipping as points swaps the edges and leaves them one short. From a mirrored window 100
        // wide at screen x = 0, 10..30 maps to 89 and 69; swapped and raised by one they read
        // 70..90, matching MirrorRect.
        if (count == 2 && IsMirrored(fw) != IsMirrored(tw)) {
            std::swap(points[0].x, points[1].x);
            ++points[0].x;
            ++points[1].x;
        }
        return 0;
    }
    // Without mirroring the mapping is a single shift, the difference between the two client
    // origins on the screen, and the return value packs it even when points is null.
    POINT a{0, 0}, b{0, 0};
    if (from != nullptr) ClientToScreen(from, &a);
    if (to != nullptr) ClientToScreen(to, &b);
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) { points[i].x += dx; points[i].y += dy; }
    return static_cast<int>(MAKELPARAM(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// The frame lies outside the window rectangle, so the styles change nothing and only a menu bar
// adds height, at the top.
BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL menu, DWORD) {
    if (rect == nullptr) return FALSE;
    if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    Window* w = Find(hwnd);
    if (w == nullptr || placement == nullptr) return FALSE;
    placement->flags = 0;
    placement->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE : w->minimized ? SW_SHOWMINIMIZED
                        : w->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = w->normalRect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    Window* w = Find(hwnd);
    if (w == nullptr || placement == nullptr) return FALSE;
    // Stored before ShowWindow runs, because a command that ends the maximized state takes its
    // rectangle from here.
    w->normalRect = placement->rcNormalPosition;
    if (!w->maximized && !w->minimized) Reposition(hwnd, placement->rcNormalPosition, true);
    ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    Window* w = Find(parent);
    if (w == nullptr) return nullptr;
    RECT client{};
    GetClientRect(parent, &client);
    // Null means outside the client area, parent itself means inside but on no child.
    // WindowFromPoint ends its descent on either.
    if (pt.x < 0 || pt.y < 0 || pt.x >= client.right || pt.y >= client.bottom) return nullptr;
    if (IsMirrored(w)) pt.x = client.right - 1 - pt.x;
    for (HWND child : w->children) {
        Window* c = Find(child);
        if (c == nullptr || !(c->style & WS_VISIBLE)) continue;
        RECT r = PhysicalRect(c);
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return child;
    }
    return parent;
}

HWND WindowFromPoint(POINT screenPt) {
    const auto& tops = TopLevels();
    // Top-level windows are presented in list order, later ones over earlier ones, so the search
    // runs backwards.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* t = Find(*it);
        if (t == nullptr || !(t->style & WS_VISIBLE) || t->minimized) continue;
        if (screenPt.x < t->rect.left || screenPt.x >= t->rect.right || screenPt.y < t->rect.top || screenPt.y >= t->rect.bottom) continue;
        HWND hwnd = *it;
        for (;;) {
            POINT local = screenPt;
            ScreenToClient(hwnd, &local);
            HWND child = ChildWindowFromPoint(hwnd, local);
            // Null comes up over the menu bar, where the local y is negative; the top-level window
            // is the answer then.
            if (child == nullptr || child == hwnd) return hwnd;
            hwnd = child;
        }
    }
    return nullptr;
}

// Returns whether WS_VISIBLE was set before, not success. WM_SHOWWINDOW goes out before the style
// changes and only when it is about to change. Maximizing, minimizing and restoring apply to
// top-level windows; for a child, a command other than SW_HIDE just shows it.
BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = command != SW_HIDE;
    if (show != (wasVisible != FALSE)) {
        SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        w = Find(hwnd);
        if (w == nullptr) return wasVisible;
    }
    if (!show) {
        w->style &= ~WS_VISIBLE;
        if (w->parent != nullptr) {
            RECT r = w->rect;
            InvalidateRect(w->parent, &r, TRUE);
        } else {
            MarkRootDirty(hwnd);
            // Hiding the active window hands activation to its owner, or to no window.
            if (GetActiveWindow() == hwnd) {
                HWND next = w->owner != nullptr && IsWindow(w->owner) ? w->owner : nullptr;
                ActivateWindow(next, WA_ACTIVE);
            }
        }
        if (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) SetFocus(w->parent);
        return wasVisible;
    }
    w->style |= WS_VISIBLE;
    if (w->parent == nullptr) {
        bool wasMax = w->maximized, wasMin = w->minimized;
        if (command == SW_SHOWMAXIMIZED) {
            w->maximized = true;
            w->minimized = false;
            RECT work = BackendWorkArea();
            // normalRect is left alone, which lets SW_RESTORE bring back the old place.
            w->rect = work;
        } else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) {
            w->minimized = true;
        } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
            w->minimized = false;
            if (w->maximized) {
                w->maximized = false;
                w->rect = w->normalRect;
            }
        }
        MarkRootDirty(hwnd);
        if (wasMax != w->maximized || wasMin != w->minimized) {
            InvalidateRect(hwnd, nullptr, TRUE);
            NotifyMovedOrSized(hwnd, wasMax != w->maximized, true);
        }
        bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
                        command != SW_MINIMIZE && command != SW_SHOWMINIMIZED && !(w->exStyle & WS_EX_NOACTIVATE);
        if (activate && IsWindowEnabled(hwnd)) ActivateWindow(hwnd, WA_ACTIVE);
        if (Find(hwnd) && Find(hwnd)->minimized && GetActiveWindow() == hwnd) ActivateWindow(nullptr, WA_INACTIVE);
    }
    if (!wasVisible) {
        InvalidateRect(hwnd, nullptr, TRUE);
        if (Window* shown = Find(hwnd); shown != nullptr && shown->parent == nullptr && shown->menu != nullptr) DrawMenuBar(hwnd);
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) { return IsReallyVisible(hwnd) ? TRUE : FALSE; }
BOOL IsIconic(HWND hwnd) { Window* w = Find(hwnd); return w != nullptr && w->minimized ? TRUE : FALSE; }
BOOL IsZoomed(HWND hwnd) { Window* w = Find(hwnd); return w != nullptr && w->maximized ? TRUE : FALSE; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Already in the wanted state, enabled or disabled, so no message is sent. The result tells
    // whether the window was disabled before, not whether the call worked.
    if ((enable != FALSE) == (wasDisabled == FALSE)) return wasDisabled;
    if (enable) w->style &= ~WS_DISABLED;
    else {
        w->style |= WS_DISABLED;
        // A disabled window must not go on taking keys or captured mouse input, so both are given
        // up before WM_ENABLE is sent.
        if (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) SetFocus(nullptr);
        if (GetCapture() == hwnd) ReleaseCapture();
    }
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Tests the window's own bit alone: a control in a disabled dialog still reports enabled.
BOOL IsWindowEnabled(HWND hwnd) { Window* w = Find(hwnd); return w != nullptr && !(w->style & WS_DISABLED) ? TRUE : FALSE; }

BOOL BringWindowToTop(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    // A top-level window is raised by activating it, and one that is already active counts as
    // success.
    if (w->parent == nullptr) return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd;
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
