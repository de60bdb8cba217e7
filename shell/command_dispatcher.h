// The one switch from a command id to the operation that owns it, and the
// main window's input routing that leads to commands.
#pragma once

#include "platform/platform.h"

// wParam: low word the id, high word 1 from an accelerator; lParam 0 for
// internal commands, the toolbar for its buttons.
void DispatchMainCommand(WPARAM wParam, LPARAM lParam);
bool IsDisabledAcceleratorCommand(int id, bool fromAccelerator);

// Tests: called for every command that reaches a handler, after the sound
// queue was emptied when the table says so; answering true skips the handler.
using CommandTrace = bool (*)(int id, bool soundQueueEmptied);
void SetCommandTraceForTest(CommandTrace trace);

// Mouse, wheel, size and focus of the main window.
void OnSize();
void OnGetMinMaxInfo(MINMAXINFO* info);
void OnSetFocus();
// The deepest visible modal-frame popup owned, step by step, from start
// (start itself when none), and the one the main window should give the
// focus to (0 when none).
HWND FindDeepestModalPopup(HWND start);
HWND FindOwnedModalPopup();
void SaveWindowPlacement();

extern BYTE gSwallowClick;
extern BYTE gPressPending;
extern BYTE gTouchPress;
extern BYTE gTouchPressConsumed;
extern BYTE gTouchLongPressArmed;
extern BYTE gReselectMarkedCard;
