// Rectangle helpers.
#include "platform/core/rect.h"

#include <algorithm>
#include <cstdint>

// Does the arithmetic on rectangles, plus a scaled integer division. A rectangle includes its left
// and top edges but not its right and bottom ones, so two that merely touch do not intersect. Null
// pointers give FALSE, except in IsRectEmpty, which counts null as empty.
BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
    if (r == nullptr) return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}
BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(RECT* to, const RECT* from) {
    if (to == nullptr || from == nullptr) return FALSE;
    *to = *from;
    return TRUE;
}
BOOL OffsetRect(RECT* r, int dx, int dy) {
    if (r == nullptr) return FALSE;
    r->left += dx; r->right += dx; r->top += dy; r->bottom += dy;
    return TRUE;
}
// Negative amounts shrink the rectangle and can push its edges past each other; IsRectEmpty then
// reports it as empty.
BOOL InflateRect(RECT* r, int dx, int dy) {
    if (r == nullptr) return FALSE;
    r->left -= dx; r->right += dx; r->top -= dy; r->bottom += dy;
    return TRUE;
}
BOOL IsRectEmpty(const RECT* r) { return r == nullptr || r->right <= r->left || r->bottom <= r->top ? TRUE : FALSE; }
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
    // Computed in a local first, so out may be the same rectangle as a or b.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) { *out = RECT{0, 0, 0, 0}; return FALSE; }
    *out = r;
    return TRUE;
}
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
    // An empty rectangle adds nothing to the union, wherever its coordinates lie.
    if (IsRectEmpty(a)) { *out = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b; return !IsRectEmpty(b); }
    if (IsRectEmpty(b)) { *out = *a; return TRUE; }
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}
BOOL SubtractRect(RECT* out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
    *out = *a;
    RECT i;
    if (!IntersectRect(&i, a, b)) return !IsRectEmpty(out);
    // Only a full band can come off and leave a rectangle.
    if (i.top == a->top && i.bottom == a->bottom) {
        // Taking 0 to 30 off a rectangle from 0 to 100 moves its left edge to 30. A band strictly
        // inside changes nothing, and full cover gives left equal to right, hence FALSE.
        if (i.left == a->left) out->left = i.right;
        else if (i.right == a->right) out->right = i.left;
    } else if (i.left == a->left && i.right == a->right) {
        if (i.top == a->top) out->top = i.bottom;
        else if (i.bottom == a->bottom) out->bottom = i.top;
    }
    return !IsRectEmpty(out);
}
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom ? TRUE : FALSE;
}
BOOL PtInRect(const RECT* r, POINT pt) {
    return r != nullptr && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom ? TRUE : FALSE;
}
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    std::int64_t p = static_cast<std::int64_t>(a) * b;
    // The product and the absolute values are 64-bit, so even the lowest int can be negated.
    std::int64_t ap = p < 0 ? -p : p, ac = c < 0 ? -static_cast<std::int64_t>(c) : c;
    // Adding half the divisor rounds halves away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and
    // -7 gives -4.
    std::int64_t q = (ap + ac / 2) / ac;
    if ((p < 0) != (c < 0)) q = -q;
    // A quotient outside int also returns -1, which callers cannot tell from a true result of -1.
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return static_cast<int>(q);
}
