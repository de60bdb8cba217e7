/*
 * Composes a PNG from a window's cairo surface and a frame painted around it through GDI. Both
 * meet in one 32-bit bitmap: the frame is drawn first, then the client pixels are copied row by
 * row into its opening. False means that the surface, the bitmap or the file could not be had.
 */
#include "platform/dialogs/dialog_snapshot.h"

#include "platform/core/window_frame.h"
#include "platform/dialogs/dialogs.h"
#include "platform/platform.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <string>

bool PlatformWriteFramedPng(HWND topLevel, const std::string& path) {
    cairo_surface_t* client = PlatformWindowSurface(topLevel);
    if (client == nullptr) return false;
    cairo_surface_flush(client);
    int cw = cairo_image_surface_get_width(client), ch = cairo_image_surface_get_height(client);
    const WindowFrame frame = WindowFrameOf(static_cast<DWORD>(GetWindowLongW(topLevel, GWL_STYLE)));
    int w = cw + frame.left + frame.right, h = ch + frame.top + frame.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // The negative height makes the bitmap top-down, so row y begins at y * w * 4, as the copy
    // below expects.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PaintWindowFrame(dc, topLevel, w, h, true);
    SelectObject(dc, old);
    DeleteDC(dc);
    // Pending GDI drawing must reach the bitmap before its memory is written directly.
    GdiFlush();
    // The window's own pixels go inside the frame.
    auto* dst = static_cast<unsigned char*>(bits);
    const unsigned char* src = cairo_image_surface_get_data(client);
    int srcStride = cairo_image_surface_get_stride(client);
    for (int y = 0; y < ch; ++y)
        std::memcpy(dst + static_cast<std::size_t>(y + frame.top) * w * 4 + static_cast<std::size_t>(frame.left) * 4, src + static_cast<std::size_t>(y) * srcStride,
                    static_cast<std::size_t>(cw) * 4);
    // The surface borrows the bitmap's memory, so it must be destroyed first.
    cairo_surface_t* out = cairo_image_surface_create_for_data(dst, CAIRO_FORMAT_RGB24, w, h, w * 4);
    bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    DeleteObject(bitmap);
    return ok;
}
