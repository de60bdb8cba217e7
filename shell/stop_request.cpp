#include "shell/stop_request.h"

#include <csignal>

#include "shell/main_window.h"

namespace {

volatile std::sig_atomic_t gStopSignalled = 0;
bool gClosingOnStopRequest = false;
HWND gCancelledWindow = nullptr;
HHOOK gStopHook = nullptr;

extern "C" void OnStopSignal(int) { gStopSignalled = 1; }

LRESULT StopRequestHook(int code, WPARAM wParam, LPARAM lParam)
{
    ServeStopRequest();
    return CallNextHookEx(gStopHook, code, wParam, lParam);
}

}  // namespace

void InstallStopRequestHandlers()
{
    struct sigaction action{};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes under way go on rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    if (gStopHook == nullptr) gStopHook = SetWindowsHookExW(WH_GETMESSAGE, StopRequestHook, nullptr, GetCurrentThreadId());
}

bool IsClosingOnStopRequest() { return gClosingOnStopRequest; }

void ServeStopRequest()
{
    if (!gStopSignalled || gMainWindow == nullptr || !IsWindow(gMainWindow)) return;
    if (!IsWindowEnabled(gMainWindow)) {
        // A dialog or message box holds the main window: it is cancelled
        // first (once each), and the main window closes when it is free.
        HWND active = GetActiveWindow();
        if (active != nullptr && active != gMainWindow && active != gCancelledWindow) {
            gCancelledWindow = active;
            PostMessageW(active, WM_CLOSE, 0, 0);
        }
        return;
    }
    gStopSignalled = 0;
    gClosingOnStopRequest = true;
    PostMessageW(gMainWindow, WM_CLOSE, 0, 0);
}
