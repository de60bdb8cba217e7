// The colours page's copy of both colour schemes, which the background
// picture dialog edits too.
#pragma once

#include "platform/platform.h"

#include <string>

constexpr int kColourPageColours = 13;

struct ColourPageCopy {
    COLORREF colours[2][kColourPageColours] = {};  // by mode, in the order of buttons 6300-6312
    bool use[2][3] = {};                           // table, border, bar: tiled with a picture
    std::wstring path[2][3];
};
extern ColourPageCopy gColourPageCopy;
extern int gColourPageMode;  // 0 desktop, 1 tablet: the scheme the page shows

// The built-in colour of a colour button in a mode.
COLORREF GetDefaultScreenColour(int mode, int buttonId);
