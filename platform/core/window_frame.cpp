/*
 * Turns a window's style bits into frame geometry, and uses that geometry both to paint the frame
 * and to tell what a point lies on. WindowFrameOf gives the thickness of each side, and the
 * caption bar and close box are derived from it. Painter and hit test share these helpers, so a
 * click lands on what was drawn. Coordinates count from the top-left corner of the whole framed
 * window.
 */
#include "platform/core/window_frame.h"

#include "platform/dialogs/dialogs.h"
#include "platform/platform.h"

#include <algorithm>

namespace {

constexpr int kRaisedBorder = 4, kThinBorder = 1, kCaption = 18, kBox = 16;

bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The caption bar inside the whole framed window.
RECT CaptionBar(DWORD style, int width) {
    // f.top already includes the caption, so f.left serves as the border's thickness at the top
    // too. With WS_CAPTION and a width of 200 the bar is {4, 4, 196, 22} and its close box {178,
    // 6, 194, 20}.
    const WindowFrame f = WindowFrameOf(style);
    return RECT{f.left, f.left, width - f.right, f.left + kCaption};
}

RECT CloseBox(const RECT& bar) { return RECT{bar.right - kBox - 2, bar.top + 2, bar.right - 2, bar.bottom - 2}; }

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The classic two-colour caption, blended from left to right.
void PaintCaptionBar(HDC dc, const RECT& bar) {
    const COLORREF a = GetSysColor(COLOR_ACTIVECAPTION), b = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    // One less than the width, so that the last column reaches t = 255 and the full second colour.
    // The lower bound avoids dividing by zero for a bar one pixel wide.
    const int span = std::max<int>(1, bar.right - bar.left - 1);
    for (int x = bar.left; x < bar.right; ++x) {
        const int t = (x - bar.left) * 255 / span;
        const auto mix = [t](int from, int to) { return (from * (255 - t) + to * t) / 255; };
        HBRUSH brush = CreateSolidBrush(
            RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b))));
        RECT line{x, bar.top, x + 1, bar.bottom};
        FillRect(dc, &line, brush);
        DeleteObject(brush);
    }
}

void PaintTitle(HDC dc, HWND topLevel, const RECT& bar) {
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    wchar_t title[256] = {};
    GetWindowTextW(topLevel, title, 256);
    // Leaves room for two boxes whether or not they are drawn: in a bar ending at 196 the text
    // stops at 156, and a help box would start at 160.
    RECT text{bar.left + 4, bar.top, bar.right - 2 * kBox - 8, bar.bottom};
    DrawTextW(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

} // namespace

WindowFrame WindowFrameOf(DWORD style) {
    WindowFrame f;
    int border = 0;
    if (style & (WS_DLGFRAME | WS_THICKFRAME | DS_MODALFRAME)) border = kRaisedBorder;
    else if (style & WS_BORDER) border = kThinBorder;
    f.left = f.right = f.bottom = f.top = border;
    // The extra pixel is a row between bar and inside: 4 + 18 + 1 = 23. The border is 4 for any
    // captioned style, since WS_CAPTION contains WS_DLGFRAME.
    if (HasCaption(style)) f.top += kCaption + 1;
    return f;
}

FramePart HitWindowFrame(DWORD style, int width, int height, int x, int y) {
    const WindowFrame f = WindowFrameOf(style);
    if (Inside(RECT{f.left, f.top, width - f.right, height - f.bottom}, x, y)) return FramePart::Inside;
    if (!HasCaption(style)) return FramePart::Border;
    const RECT bar = CaptionBar(style, width);
    // Tested before the caption because the box lies within the bar. At a width of 200, (180, 10)
    // is the close box, (100, 10) the caption and (100, 22), just under the bar, the border.
    if ((style & WS_SYSMENU) && Inside(CloseBox(bar), x, y)) return FramePart::CloseBox;
    return Inside(bar, x, y) ? FramePart::Caption : FramePart::Border;
}

void PaintWindowFrame(HDC dc, HWND topLevel, int width, int height, bool helpBox) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(topLevel, GWL_STYLE));
    const WindowFrame f = WindowFrameOf(style);
    if (f.empty()) return;
    const RECT all{0, 0, width, height};
    const RECT inside{f.left, f.top, width - f.right, height - f.bottom};
    // The frame's face, around the inside only.
    const RECT bands[] = {{0, 0, width, inside.top}, {0, inside.bottom, width, height},
                          {0, inside.top, inside.left, inside.bottom}, {inside.right, inside.top, width, inside.bottom}};
    // The face goes down first, as the edge and the caption are drawn over it.
    for (const RECT& band : bands) FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = all;
    if (f.left == kThinBorder) FrameRect(dc, &edge, GetSysColorBrush(COLOR_WINDOWFRAME));
    else DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    if (!HasCaption(style)) return;
    const RECT bar = CaptionBar(style, width);
    PaintCaptionBar(dc, bar);
    PaintTitle(dc, topLevel, bar);
    if (!(style & WS_SYSMENU)) return;
    RECT close = CloseBox(bar);
    DrawFrameControl(dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    if (helpBox && (style & DS_CONTEXTHELP)) {
        RECT help{close.left - kBox - 2, close.top, close.left - 2, close.bottom};
        DrawFrameControl(dc, &help, DFC_CAPTION, DFCS_CAPTIONHELP);
    }
}
