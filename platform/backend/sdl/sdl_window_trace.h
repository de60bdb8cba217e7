// For the whole-program tests: with the environment variable
// QUORVIN_TRACE_WINDOWS naming a file, the screen rectangles of the windows
// shown and of the buttons of the toolbars shown are written there whenever
// they change, so that a test can check the layout a player sees.
#pragma once

#include <vector>

#include "platform/platform.h"

void TraceShownWindows(const std::vector<HWND>& topLevels);
