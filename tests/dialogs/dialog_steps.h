// Driving the program's modal dialogs in tests: steps run one at a time each
// time a modal loop (the dialog, or a box over it) has nothing to do; what is
// still open after the last step is cancelled.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/dialogs/dialogs.h"

namespace dialog_steps {

using Step = std::function<void(HWND)>;

inline void WhileOpen(std::vector<Step> steps)
{
    auto queue = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
    PlatformSetDialogIdleHook([queue](HWND dialog) {
        if (queue->empty()) {
            EndDialog(dialog, IDCANCEL);
            return;
        }
        Step step = queue->front();
        queue->pop_front();
        step(dialog);
        // A step that only looks posts nothing; the loop must come back for the next.
        if (IsWindow(dialog)) PostMessageW(dialog, WM_NULL, 0, 0);
    });
}

inline void Press(HWND dialog, int id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

}  // namespace dialog_steps
