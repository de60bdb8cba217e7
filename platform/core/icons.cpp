// Icons and cursors. The program's icons are pictures among its resources; the
// system's four message icons are drawn here in the classic shapes.
#include "platform/core/resources.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

#include <cwchar>
#include <deque>

namespace {

// Keeps icons in a list and uses the address of each entry as its handle. An entry holds either a
// bitmap made from a resource or the number of a system icon, and DrawIcon blits the first and
// draws the second with shapes and a glyph. Cursors have no entries: a cursor handle is the
// resource number itself, and SetCursor and ShowCursor only record state.
struct Icon {
    HBITMAP picture = nullptr;   // the program's icons
    std::uintptr_t system = 0;   // IDI_* for the system's
};
// A deque's push_back leaves existing elements where they are, which keeps the handed-out
// addresses valid. A vector would move them as it grew.
std::deque<Icon>& Icons() {
    static std::deque<Icon> icons;
    return icons;
}

// The handle is compared with known addresses and not dereferenced, so a foreign value gives null.
Icon* FindIcon(HICON h) {
    for (Icon& i : Icons())
        if (reinterpret_cast<HICON>(&i) == h) return &i;
    return nullptr;
}

HCURSOR gCursor = nullptr;
int gCursorShown = 0;

void DrawSystemIcon(HDC hdc, int x, int y, std::uintptr_t kind) {
    // Kind 0x30 is a yellow triangle with a black mark. The others are discs with a white mark,
    // red for 0x10 and blue for the rest, where an unlisted kind shows "i".
    COLORREF fill = kind == 0x30 ? RGB(255, 255, 0) : kind == 0x10 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    COLORREF mark = kind == 0x30 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const wchar_t* glyph = kind == 0x20 ? L"?" : kind == 0x30 ? L"!" : kind == 0x10 ? L"X" : L"i";
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    if (kind == 0x30) {
        POINT triangle[3] = {{x + 16, y + 2}, {x + 30, y + 29}, {x + 2, y + 29}};
        Polygon(hdc, triangle, 3);
    } else {
        Ellipse(hdc, x + 2, y + 2, x + 30, y + 30);
    }
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Times New Roman");
    HGDIOBJ oldFont = SelectObject(hdc, font);
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(hdc, mark);
    // The glyph box starts lower in the triangle, whose upper part is too narrow for it.
    RECT box{x, y + (kind == 0x30 ? 5 : 2), x + 32, y + 32};
    DrawTextW(hdc, glyph, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    // The font and the brush must be out of the device context before they are deleted.
    SelectObject(hdc, oldFont);
    DeleteObject(font);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

}  // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    if (name == nullptr) return nullptr;
    if (instance == nullptr && IS_INTRESOURCE(name)) {
        std::uintptr_t kind = reinterpret_cast<std::uintptr_t>(name);
        // System icons are shared: loading the same number again returns the same handle.
        for (Icon& i : Icons())
            if (i.system == kind) return reinterpret_cast<HICON>(&i);
        Icons().push_back(Icon{nullptr, kind});
        return reinterpret_cast<HICON>(&Icons().back());
    }
    const void* data = nullptr;
    DWORD size = 0;
    // A bitmap resource of that name serves when there is no icon resource.
    if (!FindProgramResource(instance, RT_ICON, name, &data, &size) && !FindProgramResource(instance, RT_BITMAP, name, &data, &size))
        return nullptr;
    HBITMAP picture = CreateBitmapFromPackedDib(data, size);
    if (picture == nullptr) return nullptr;
    Icons().push_back(Icon{picture, 0});
    return reinterpret_cast<HICON>(&Icons().back());
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    Icon* i = FindIcon(icon);
    if (i == nullptr) return FALSE;
    if (i->picture == nullptr) {
        DrawSystemIcon(hdc, x, y, i->system);
        return TRUE;
    }
    BITMAP bm{};
    GetObjectW(i->picture, sizeof(bm), &bm);
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, i->picture);
    BOOL ok = BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return ok;
}

BOOL DestroyIcon(HICON icon) {
    Icon* i = FindIcon(icon);
    if (i == nullptr || i->picture == nullptr) return FALSE;  // shared icons stay
    DeleteObject(i->picture);
    // The entry stays in the list so that other handles keep their addresses. With no picture
    // left, drawing the old handle takes the system path, and a second destroy returns FALSE.
    i->picture = nullptr;
    i->system = 0x7F00;
    return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) return nullptr;
    return reinterpret_cast<HCURSOR>(const_cast<wchar_t*>(name));
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = gCursor;
    gCursor = cursor;
    return old;
}

HCURSOR GetCursor() { return gCursor; }

int ShowCursor(BOOL show) { return show ? ++gCursorShown : --gCursorShown; }
