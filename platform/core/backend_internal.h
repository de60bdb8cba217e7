// The core's side of the backend: thin calls that pick a backend on first use.
#pragma once

#include "platform/core/backend.h"

namespace qplat {
const PlatformBackend& Backend();
}
DWORD BackendNow();
bool BackendWait(DWORD timeoutMs);
void BackendPoll();
void BackendWindowCreated(HWND hwnd);
void BackendWindowDestroyed(HWND hwnd);
RECT BackendWorkArea();
RECT BackendScreenArea();
