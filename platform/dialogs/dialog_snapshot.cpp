#include "platform/dialogs/dialog_snapshot.h"

#include "platform/dialogs/dialogs.h"
#include "platform/platform.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr int kFrame = 4, kCaption = 18;
}

bool PlatformWriteFramedPng(HWND topLevel, const std::string& path) {
    cairo_surface_t* client = PlatformWindowSurface(topLevel);
    if (client == nullptr) return false;
    cairo_surface_flush(client);
    int cw = cairo_image_surface_get_width(client), ch = cairo_image_surface_get_height(client);
    DWORD style = static_cast<DWORD>(GetWindowLongW(topLevel, GWL_STYLE));
    int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaption + 1 : 0;
    int w = cw + 2 * kFrame, h = ch + 2 * kFrame + caption;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = all;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    if (caption > 0) {
        RECT bar{kFrame, kFrame, w - kFrame, kFrame + kCaption};
        // The classic two-colour caption, blended from left to right.
        COLORREF a = GetSysColor(COLOR_ACTIVECAPTION), b = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
        for (int x = bar.left; x < bar.right; ++x) {
            int t = (x - bar.left) * 255 / std::max<int>(1, bar.right - bar.left - 1);
            COLORREF c = RGB((GetRValue(a) * (255 - t) + GetRValue(b) * t) / 255, (GetGValue(a) * (255 - t) + GetGValue(b) * t) / 255,
                             (GetBValue(a) * (255 - t) + GetBValue(b) * t) / 255);
            HBRUSH brush = CreateSolidBrush(c);
            RECT line{x, bar.top, x + 1, bar.bottom};
            FillRect(dc, &line, brush);
            DeleteObject(brush);
        }
        HFONT font = CreateFontW(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
        wchar_t title[256] = {};
        GetWindowTextW(topLevel, title, 256);
        RECT text{bar.left + 4, bar.top, bar.right - 40, bar.bottom};
        DrawTextW(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, oldFont);
        DeleteObject(font);
        RECT close{bar.right - 18, bar.top + 2, bar.right - 2, bar.bottom - 2};
        DrawFrameControl(dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
        if (style & DS_CONTEXTHELP) {
            RECT help{close.left - 18, close.top, close.left - 2, close.bottom};
            DrawFrameControl(dc, &help, DFC_CAPTION, DFCS_CAPTIONHELP);
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    GdiFlush();
    // The window's own pixels go inside the frame.
    auto* dst = static_cast<unsigned char*>(bits);
    const unsigned char* src = cairo_image_surface_get_data(client);
    int srcStride = cairo_image_surface_get_stride(client);
    for (int y = 0; y < ch; ++y)
        std::memcpy(dst + static_cast<std::size_t>(y + kFrame + caption) * w * 4 + kFrame * 4, src + static_cast<std::size_t>(y) * srcStride,
                    static_cast<std::size_t>(cw) * 4);
    cairo_surface_t* out = cairo_image_surface_create_for_data(dst, CAIRO_FORMAT_RGB24, w, h, w * 4);
    bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    DeleteObject(bitmap);
    return ok;
}
