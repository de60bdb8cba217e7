// Minimal body until the window title is painted.
#include "display/full_path_display.h"

void RefreshFullPathDisplay() {}
