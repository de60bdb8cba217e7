// The main window's procedure without its creation and shut-down steps: the
// commands the input posts are recorded instead of run.
#pragma once

#include <vector>

#include "shell/main_window.h"

namespace recording_main {

inline std::vector<int> gCommands;

inline LRESULT RecordingMainProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_CREATE || m == WM_DESTROY || m == WM_CLOSE) return DefWindowProcW(w, m, wp, lp);
    if (m == WM_COMMAND) {
        gCommands.push_back(LOWORD(wp));
        return 0;
    }
    return MainWndProc(w, m, wp, lp);
}

}  // namespace recording_main
