// The desktop the program's dialogs open on in tests: the headless backend,
// the common and custom controls, and a plain main window to own them, made
// once per process (again when an earlier test closed it).
#pragma once

#include "platform/backend/headless/headless.h"
#include "platform/controls/controls.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

inline void InstallDialogTestDesktop(int width = 800, int height = 600)
{
    HeadlessInstall();
    InitCommonControls();
    RegisterCustomControls(nullptr);
    // A main window left by an earlier test that started and closed the program is gone.
    if (gMainWindow != nullptr && IsWindow(gMainWindow)) return;
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"DialogTestMain";
    RegisterClassW(&wc);
    gMainWindow = CreateWindowExW(0, L"DialogTestMain", L"Quorvin", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width,
                                  height, nullptr, nullptr, nullptr, nullptr);
}
