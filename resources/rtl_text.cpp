// Right-to-left test of a text, by the direction classes the system gives
// its first characters.
#include "platform/platform.h"
#include "platform/system/system.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "shell/main_window.h"

BYTE gRightToLeft = 0;

int IsRtlText(const wchar_t* text) {
    if (!gRightToLeft) return 0;
    int n = StringLength(text);
    if (n > 29) n = 29;
    WORD types[29] = {};
    if (n > 0 && !GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE2, text, n, types)) return 1;
    int rtl = 0, ltr = 0;
    for (int i = 0; i < n; ++i) {
        if (types[i] == C2_RIGHTTOLEFT) ++rtl;
        else if (types[i] == C2_LEFTTORIGHT) ++ltr;
    }
    return ltr <= rtl ? 1 : 0;
}

void VerifyRtlDrawing() {
    if (!gRightToLeft) return;
    // The check picture is green on its left and red on its right: drawn at
    // the origin of a plain bitmap, its first pixel must stay green.
    HDC window = GetDC(gMainWindow);
    HDC dc = CreateCompatibleDC(window);
    HDC source = CreateCompatibleDC(window);
    HBITMAP target = CreateCompatibleBitmap(window, 2, 2);
    HBITMAP picture = LoadBitmapW(gInstance, L"test_rtl");
    COLORREF first = CLR_INVALID;
    if (dc && source && target && picture) {
        HGDIOBJ oldTarget = SelectObject(dc, target);
        HGDIOBJ oldSource = SelectObject(source, picture);
        BitBlt(dc, 0, 0, 2, 2, source, 0, 0, SRCCOPY);
        first = GetPixel(dc, 0, 0);
        SelectObject(source, oldSource);
        SelectObject(dc, oldTarget);
    }
    if (picture) DeleteObject(picture);
    if (target) DeleteObject(target);
    if (source) DeleteDC(source);
    if (dc) DeleteDC(dc);
    ReleaseDC(gMainWindow, window);
    if (first != RGB(0, 255, 0)) gRightToLeft = 0;
}
