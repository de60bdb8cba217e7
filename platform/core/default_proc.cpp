// What a window does with a message its procedure leaves alone.
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/system_metrics.h"
#include "platform/core/touch.h"
#include "platform/core/unicode.h"
#include "platform/core/window_internal.h"
#include "platform/gdi/gdi.h"

using namespace qplat;

namespace {

// Gives the standard answers to messages a window procedure passes on. DefWindowProcW looks the
// window up, then either changes its record, calls the window functions, or hands the message to
// the parent. Several cases send further messages, so a system command to close goes through the
// window's own WM_CLOSE handling before it comes back here and destroys the window. Control colour
// messages set up the device context and return the matching brush.
LRESULT ControlColour(HDC hdc, UINT message) {
    bool windowColoured = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int background = windowColoured ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(hdc, GetSysColor(windowColoured ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
        // The low four bits are masked off before comparing, so 0xF063 is handled as 0xF060.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        default: return 0;
        }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair validates the update region; without it the window would keep being asked
        // to paint.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->background;
        // Zero tells the sender that the background was not erased.
        if (brush == nullptr) return 0;
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_SETTEXT:
        w->text = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        // The backend reads a top-level window's title when presenting, so a new title needs a
        // present even if no pixel changed.
        if (w->parent == nullptr) MarkRootDirty(hwnd);
        return TRUE;
    case WM_GETTEXT:
        return CopyToBuffer(w->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_MOUSEACTIVATE:
        if (w->parent != nullptr) {
            // The parent is asked first and any non-zero answer of its own stands, so an ancestor
            // can refuse activation for its children.
            LRESULT fromParent = SendMessageW(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (fromParent != 0) return fromParent;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // A non-zero high word means the window is minimised, and then it takes no focus. Focus
        // already on a child is left there.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            HWND focus = GetFocus();
            if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
        }
        return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_SETCURSOR: return FALSE;
    // Left unhandled by a child, these go up to the parent.
    case WM_HELP:
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        if (w->parent != nullptr) return SendMessageW(w->parent, message, wParam, lParam);
        return 0;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        return ControlColour(reinterpret_cast<HDC>(wParam), message);
    // The handle belongs to whoever receives the message, so it is closed here when the window did
    // not use it.
    case WM_TOUCH: CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(lParam)); return 0;
    case WM_GETDLGCODE: return 0;
    default: return 0;
    }
}
