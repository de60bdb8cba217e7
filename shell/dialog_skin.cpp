/*
 * Answers the colour and owner-draw messages of a dialog and paints its buttons.
 * HandleSkinnedDialogMessage is the way in: colour messages end in SetSkinnedCtlColors, which sets
 * up the control's DC and hands back a brush, and WM_DRAWITEM ends in DrawSkinnedButton, which
 * composes the button off screen and copies it over in one step. Brushes and fonts come from the
 * shared GDI resources when these exist, otherwise from copies cached here. The font follows
 * gDialogSizeClass, so the size class must be settled before a button is painted.
 */
#include "shell/dialog_skin.h"

#include "files/settings_keys.h"
#include "resources/number_helpers.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"

#include <algorithm>
#include <string>

BYTE gDialogSkinActive = 0;

namespace {


// Before the scheme is built (tests of the toolkit alone), plain brushes of its colours.
struct OwnBrush {
    // Owned by this struct and replaced only when another colour is asked for.
    HBRUSH brush = nullptr;
    COLORREF colour = 0;
};
// A scheme brush is passed through and never deleted here. The fallback is rebuilt when the colour
// differs from the cached one, which invalidates the handle returned before, so callers fetch the
// brush anew for each use.
HBRUSH BrushOr(HBRUSH brush, COLORREF colour, OwnBrush& own) {
    if (brush != nullptr) return brush;
    if (own.brush == nullptr || own.colour != colour) {
        if (own.brush != nullptr) DeleteObject(own.brush);
        own.brush = CreateSolidBrush(colour);
        own.colour = colour;
    }
    return own.brush;
}

// Each function has its own cache; with a shared one, alternating between the two colours would
// recreate the brush every time.
HBRUSH BarBrush() { static OwnBrush own; return BrushOr(gBarBrush, gBarColour, own); }
HBRUSH BarTextBrush() { static OwnBrush own; return BrushOr(gBarTextBrush, gBarTextColour, own); }

// Aligns the texture of a brush with the dialog background.
void AlignBrushWithDialog(HDC hdc, HBRUSH brush, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    POINT p{r.left, r.top};
    HWND parent = GetParent(control);
    // The drawing surface starts at the button's own corner, so the button's position in the
    // dialog is needed for the texture to run on without a seam. Without a parent the screen
    // position is used.
    if (parent != nullptr) ScreenToClient(parent, &p);
    SetPatternBrushOriginAt(hdc, brush, p.x, p.y);
}

}  // namespace

// The returned font is shared: a table font or one cached here per size class, so callers must not
// delete it. The clamp keeps the index within the five entries.
HFONT DialogSkinFont() {
    int c = std::clamp(gDialogSizeClass, 0, 4);
    if (gTableFonts[c][0] != nullptr) return gTableFonts[c][0];
    static HFONT own[5] = {};
    if (own[c] == nullptr) own[c] = CreateFontW(kTextLineHeightBySize[c], 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    return own[c];
}

// With toggleStyle zero this is a push button and toggledOn has no effect. Everything is drawn
// into a memory bitmap first, so the button does not flicker.
void DrawSkinnedButton(const DRAWITEMSTRUCT* item, BYTE toggleStyle, BYTE toggledOn) {
    if (item == nullptr) return;
    bool invert = gInvertDialogButtons;
    HBRUSH face = invert ? BarTextBrush() : BarBrush();
    COLORREF faceColour = invert ? gBarTextColour : gBarColour;
    COLORREF textColour = invert ? gBarColour : gBarTextColour;
    HBRUSH lightened = nullptr;
    // A button that is switched on gets a temporary lighter face, with black text whatever the
    // scheme. This brush belongs to the call and is deleted at its end.
    if (toggleStyle && toggledOn) {
        lightened = CreateSolidBrush(LightenColour(faceColour, 40, 192));
        face = lightened;
        textColour = RGB(0, 0, 0);
    }
    // Room for 40 characters and the terminating zero; a longer caption is cut.
    wchar_t text[41] = {};
    GetWindowTextW(item->hwndItem, text, 41);
    RECT r{0, 0, item->rcItem.right - item->rcItem.left, item->rcItem.bottom - item->rcItem.top};
    HDC mem = CreateCompatibleDC(item->hDC);
    // Made from the item's DC, because a new memory DC holds a monochrome bitmap and would yield
    // another. The minimum of 1 still gives a bitmap for an empty button.
    HBITMAP bitmap = CreateCompatibleBitmap(item->hDC, std::max<int>(1, r.right), std::max<int>(1, r.bottom));
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    AlignBrushWithDialog(mem, face, item->hwndItem);
    FillRect(mem, &r, face);
    bool selected = (item->itemState & ODS_SELECTED) != 0, focused = (item->itemState & ODS_FOCUS) != 0;
    RECT focusRect = r, textRect = r;
    bool drawFocus = false;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    if (!toggleStyle) {
        // Pressed wins over focused. The caption moves one pixel right and down, so the button
        // seems to sink.
        if (selected) {
            FrameRect(mem, &r, black);
            RECT in = r;
            InflateRect(&in, -1, -1);
            FrameRect(mem, &in, GetSysColorBrush(COLOR_BTNSHADOW));
            InflateRect(&focusRect, -3, -3);
            drawFocus = true;
            OffsetRect(&textRect, 1, 1);
        } else if (focused) {
            RECT e = r;
            InflateRect(&e, -1, -1);
            DrawEdge(mem, &e, EDGE_RAISED, BF_RECT | BF_SOFT);
            FrameRect(mem, &r, black);
            InflateRect(&focusRect, -4, -4);
            drawFocus = true;
        } else {
            RECT e = r;
            DrawEdge(mem, &e, EDGE_RAISED, BF_RECT | BF_SOFT);
        }
    } else {
        RECT e = r;
        // A toggle looks sunken when it is on or held down, but its caption shifts only while it
        // is held down.
        if (!toggledOn && !selected) {
            DrawEdge(mem, &e, EDGE_RAISED, BF_RECT | BF_SOFT);
            InflateRect(&focusRect, -3, -3);
            drawFocus = focused;
        } else {
            DrawEdge(mem, &e, EDGE_SUNKEN, BF_RECT | BF_SOFT);
            InflateRect(&focusRect, -3, -3);
            drawFocus = selected || focused;
            if (selected) OffsetRect(&textRect, 1, 1);
        }
    }
    HGDIOBJ oldFont = SelectObject(mem, DialogSkinFont());
    SetBkMode(mem, TRANSPARENT);
    // DT_CALCRECT alters the rectangle it is given, so the text is measured in a copy and the
    // final place is built again from textRect.
    RECT measure = textRect;
    InflateRect(&measure, -4, 0);
    int h = DrawTextW(mem, text, -1, &measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    RECT place = textRect;
    InflateRect(&place, -4, 0);
    // Centres the wrapped text: in a rectangle 30 high, text 16 high starts 7 below the top. Text
    // 40 high starts 5 above it and is clipped equally at both ends.
    place.top = textRect.top + ((textRect.bottom - textRect.top) - h) / 2;
    place.bottom = place.top + h;
    if (item->itemState == ODS_DISABLED) {
        // The highlight copy goes first, one pixel off, so the text drawn over it looks engraved.
        RECT shadow = place;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(mem, GetSysColor(COLOR_3DHILIGHT));
        DrawTextW(mem, text, -1, &shadow, DT_CENTER | DT_WORDBREAK);
        SetTextColor(mem, invert ? LightenColour(textColour, 30, 0) : GetSysColor(COLOR_GRAYTEXT));
    } else {
        SetTextColor(mem, textColour);
    }
    DrawTextW(mem, text, -1, &place, DT_CENTER | DT_WORDBREAK);
    if (drawFocus) DrawFocusRect(mem, &focusRect);
    BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, r.right, r.bottom, mem, 0, 0, SRCCOPY);
    // The old objects go back into the DC first, since a bitmap still selected cannot be deleted.
    // The font is only deselected because it is shared.
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
    if (lightened != nullptr) DeleteObject(lightened);
}

void OnSkinnedDrawItem(const DRAWITEMSTRUCT* item) { DrawSkinnedButton(item, 0, 0); }

// The transparent mode lets the returned brush show behind the text. The brush stays owned by the
// scheme or the cache.
HBRUSH SetSkinnedCtlColors(HDC hdc) {
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, BarBrush());
    SetTextColor(hdc, gBarTextColour);
    return BarBrush();
}

// Compares the window class without regard to case.
BYTE IsNotComboBox(HWND hwnd) {
    wchar_t name[51] = {};
    GetClassNameW(hwnd, name, 51);
    return EqualsNoCase(name, L"combobox") ? 0 : 1;
}

// WM_DRAWITEM is answered even when skinned is false; only the colour messages depend on it. On a
// false return *result is left untouched.
bool HandleSkinnedDialogMessage(UINT message, WPARAM wParam, LPARAM lParam, bool skinned, INT_PTR* result)
{
    switch (message) {
    case WM_CTLCOLORDLG:
        if (!skinned) return false;
        *result = reinterpret_cast<INT_PTR>(gBarBrush != nullptr ? gBarBrush : SetSkinnedCtlColors(reinterpret_cast<HDC>(wParam)));
        return true;
    // Disabled and read-only edit controls send this message too, so they take the bar colours;
    // active edit fields and lists are not handled here.
    case WM_CTLCOLORSTATIC:
        if (!skinned) return false;
        *result = reinterpret_cast<INT_PTR>(SetSkinnedCtlColors(reinterpret_cast<HDC>(wParam)));
        return true;
    case WM_DRAWITEM:
        OnSkinnedDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *result = TRUE;
        return true;
    default: return false;
    }
}
