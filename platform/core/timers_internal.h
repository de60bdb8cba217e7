// Timers as the queue sees them.
#pragma once

#include "platform/core/messages.h"

namespace qplat {
// The earliest due timer (for hwnd and its children when hwnd is given); with
// remove, it is rescheduled one period from now.
bool TakeDueTimer(MSG* out, HWND hwnd, bool remove);
// Milliseconds until the next timer is due (0 when one is due; ~0u without timers).
DWORD MillisecondsToNextTimer();
bool HasPendingMessages();
}  // namespace qplat
