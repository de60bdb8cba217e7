// Metrics of a classic desktop at 96 DPI, and its colours.
#include "platform/core/system_metrics.h"

#include "platform/core/backend_internal.h"
#include "platform/core/messages.h"
#include "platform/core/window_internal.h"

#include <array>

namespace {

// Answers questions about screen, colours and monitor for a single desktop. Screen and work areas
// are read from the backend on each call, while the other sizes are constants. The touch values
// and the colour table are shared state: PlatformSetDigitizer and SetSysColors change them,
// GetSystemMetrics and GetSysColor read them back. Both touch values are 0 until
// PlatformSetDigitizer is called.
int gDigitizer = 0;
int gMaximumTouches = 0;

// The classic grey scheme.
std::array<COLORREF, kSystemColourCount> gColours = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(180, 180, 180), RGB(0, 0, 255),     RGB(16, 132, 208),  RGB(181, 181, 181), RGB(0, 0, 128),
    RGB(192, 192, 192)};

}  // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    // With one monitor the virtual screen equals the screen. The width is right minus left, so the
    // area need not start at 0.
    case SM_CXSCREEN: case SM_CXVIRTUALSCREEN: { RECT s = BackendScreenArea(); return s.right - s.left; }
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: { RECT s = BackendScreenArea(); return s.bottom - s.top; }
    case SM_CXFULLSCREEN: { RECT w = BackendWorkArea(); return w.right - w.left; }
    // The height left under a caption: a work area 1040 high gives 1040 - 19 = 1021.
    case SM_CYFULLSCREEN: { RECT w = BackendWorkArea(); return w.bottom - w.top - GetSystemMetrics(SM_CYCAPTION); }
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_CMONITORS: return 1;
    case SM_DIGITIZER: return gDigitizer;
    case SM_MAXIMUMTOUCHES: return gMaximumTouches;
    default: return 0;
    }
}

void PlatformSetDigitizer(int flags, int maximumTouches) {
    gDigitizer = flags;
    gMaximumTouches = maximumTouches;
}

DWORD GetSysColor(int index) {
    // An index out of range gives 0, which is also the value of black.
    return (index >= 0 && index < kSystemColourCount) ? gColours[static_cast<std::size_t>(index)] : 0;
}

BOOL SetSysColors(int count, const int* indexes, const COLORREF* colours) {
    // Null arrays are accepted only with a count of 0; no colour changes then, but the windows are
    // still told.
    if (count < 0 || (count > 0 && (indexes == nullptr || colours == nullptr))) return FALSE;
    for (int i = 0; i < count; ++i)
        if (indexes[i] >= 0 && indexes[i] < kSystemColourCount) gColours[static_cast<std::size_t>(indexes[i])] = colours[i];
    // The colours are all set before the first message, so a handler reads the complete new
    // scheme. The loop runs over a copy of the window list, since a handler may open or close
    // windows while SendMessageW runs.
    for (HWND top : std::vector<HWND>(qplat::TopLevels())) SendMessageW(top, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

BOOL SystemParametersInfoW(UINT action, UINT, void* pvParam, UINT) {
    switch (action) {
    case SPI_GETWORKAREA:
        if (pvParam == nullptr) return FALSE;
        *static_cast<RECT*>(pvParam) = BackendWorkArea();
        return TRUE;
    case SPI_GETWHEELSCROLLLINES:
        if (pvParam == nullptr) return FALSE;
        *static_cast<UINT*>(pvParam) = 3;
        return TRUE;
    default: return FALSE;
    }
}

// With one monitor, each window gets the same non-null handle, a token that GetMonitorInfoW only
// tests for null.
HMONITOR MonitorFromWindow(HWND, DWORD) { return reinterpret_cast<HMONITOR>(1); }

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    if (monitor == nullptr || info == nullptr) return FALSE;
    info->rcMonitor = BackendScreenArea();
    info->rcWork = BackendWorkArea();
    info->dwFlags = 1;
    return TRUE;
}
