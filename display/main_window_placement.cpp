// Placement of the main window within the work area of its monitor, and the
// toolbar band that gives the table its top edge.
#include "display/main_window_placement.h"

#include "display/table_layout.h"
#include "files/deal_number_boxes.h"
#include "files/settings_keys.h"
#include "resources/card_deck_graphics.h"
#include "resources/host_kind.h"
#include "resources/number_helpers.h"
#include "resources/window_helpers.h"
#include "shell/command_state.h"
#include "shell/main_window.h"

#include <algorithm>

// Measures the monitor, fits the stored window rectangle to its work area, and divides the client
// area between the toolbars and the table. PresetLayout has to come first, since the minimum and
// work area sizes it sets are what ClampMainWindowSize and ChooseToolbarSize compare against.
// LayoutToolbars then picks one of four toolbar sizes, shows only the bars of that size, and
// leaves the height they take in gToolbarBandHeight. The results are shared through globals, so
// the order of the calls matters.
std::int32_t gFrameWidth, gFrameHeight, gCaptionHeight, gMenuBarHeight;
std::int32_t gScreenWidthMm, gScreenHeightMm, gScreenWidth, gScreenHeight;
RECT gWorkArea;
std::int32_t gWorkAreaSize[2];
std::int32_t gMinClientSize[2] = {589, 343};
std::int32_t gMinWindowSize[2];
bool gStartMaximised;
std::int32_t gToolbarSizeIndex;
std::int32_t gTabletBarHeightForLayout;
std::int32_t gClientSize[2];
std::int32_t gToolbarBandHeight;
std::int32_t gScreenAspectClass;

const int kToolbarButtonWidths[4] = {23, 38, 45, 55};
const int kToolbarButtonHeights[4] = {22, 36, 43, 51};
const int kToolbarSeparatorFactors[4] = {1, 2, 2, 2};

namespace {

// Gives 2 for 16:9 or wider, 1 for 16:10 and 0 for narrower screens: 1920 x 1080 gives 2, 1280 x
// 800 gives 1 and 1024 x 768 gives 0.
int AspectClass(int width, int height) {
    if (height * 16 / 9 <= width) return 2;
    if (height * 16 / 10 <= width) return 1;
    return 0;
}

void MeasureScreen() {
    gFrameWidth = GetSystemMetrics(SM_CXFRAME);
    gFrameHeight = GetSystemMetrics(SM_CYFRAME);
    gCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
    gMenuBarHeight = GetSystemMetrics(SM_CYMENU);
    gScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    gScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    // About 96 pixels to the inch when the physical size is unknown.
    gScreenWidthMm = gScreenWidth * 254 / 960;
    gScreenHeightMm = gScreenHeight * 254 / 960;
    gScreenAspectClass = AspectClass(gScreenWidth, gScreenHeight);
}

void MeasureWorkArea() {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the structure's size is filled in first.
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromWindow(gMainWindow, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoW(monitor, &info)) {
        gWorkArea = info.rcWork;
        // The monitor that holds the window replaces the primary screen's size taken by
        // MeasureScreen, so the aspect class has to be worked out again below.
        gScreenWidth = info.rcMonitor.right - info.rcMonitor.left;
        gScreenHeight = info.rcMonitor.bottom - info.rcMonitor.top;
    } else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &gWorkArea, 0)) {
        gWorkArea = {0, 0, gScreenWidth, gScreenHeight};
    }
    // At least 1, so that later size arithmetic never meets an empty work area.
    gWorkAreaSize[0] = std::max(1, static_cast<int>(gWorkArea.right - gWorkArea.left));
    gWorkAreaSize[1] = std::max(1, static_cast<int>(gWorkArea.bottom - gWorkArea.top));
    gScreenAspectClass = AspectClass(gScreenWidth, gScreenHeight);
}

// A stored size within 20 pixels of its target (and not beyond the work
// area) is kept; otherwise it becomes the target, never below the floor.
int FitStoredSize(int stored, int ratio, int work, int floor) {
    const int target = std::min(work, PercentOf(ratio, work));
    // With a target of 800 in a large enough work area, a stored 820 is kept and 821 is replaced.
    // The floor applies to the replacement only and gives way when the work area itself is
    // smaller.
    if (stored > work || std::abs(stored - target) >= 21) return std::max(std::min(floor, work), target);
    return stored;
}

bool StoredRectInsideWorkArea() {
    return gWindowX >= gWorkArea.left && gWindowY >= gWorkArea.top && gWindowX + gWindowWidth <= gWorkArea.right &&
           gWindowY + gWindowHeight <= gWorkArea.bottom;
}

void CentreInWorkArea() {
    // An axis is centred only if there is room to spare: a window 1280 wide in a work area 1920
    // wide starts 320 from its left edge. Otherwise its stored position stays.
    if (gWorkAreaSize[0] > gWindowWidth) gWindowX = gWorkArea.left + (gWorkAreaSize[0] - gWindowWidth) / 2;
    if (gWorkAreaSize[1] > gWindowHeight) gWindowY = gWorkArea.top + (gWorkAreaSize[1] - gWindowHeight) / 2;
    if (gMainWindow) MoveWindowCorrected(gMainWindow, gWindowX, gWindowY, gWindowWidth, gWindowHeight);
}

void ComputeMinimumSizes() {
    MeasureClientSize();
    gMinClientSize[0] = 2 * kPanelMarginBySize[0] + kScorePanelWidthBySize[0] + 347;
    gMinClientSize[1] = 343;
    gMinWindowSize[0] = gMinClientSize[0] + 2 * gFrameWidth;
    gMinWindowSize[1] = 343 + gCaptionHeight + gMenuBarHeight + 2 * gFrameHeight + 76;
    // The toolbar's width counts only once the smallest first toolbar exists; before that the
    // panel and table widths alone set the minimum.
    if (gToolbarWindows[0][0]) gMinWindowSize[0] = std::max<int>(gMinWindowSize[0], ToolbarWidthForSize(0) + 2 * gFrameWidth);
    gWindowWidth = std::max<int>(gWindowWidth, gMinWindowSize[0]);
    gWindowHeight = std::max<int>(gWindowHeight, gMinWindowSize[1]);
}

// Uses the bar's real height when it can be measured, otherwise an estimate from the button
// height.
int ToolbarHeight(HWND toolbar, int size) {
    RECT r{};
    if (toolbar && GetWindowRect(toolbar, &r) && r.bottom > r.top) return r.bottom - r.top;
    return kToolbarButtonHeights[size] + 6;
}

}  // namespace

int IsHostWithFixedScreenLayout() { return gHostKind == 1 || gHostKind == 2 ? 1 : 0; }
int IsMainWindowShownForLayout() { return gMainWindow && IsWindowVisible(gMainWindow) ? 1 : 0; }
int IsMainWindowCountedMaximised() { return gMainWindow && IsZoomed(gMainWindow) ? 1 : 0; }

// Without a window, or if the call fails, the last measured size stays in force.
void MeasureClientSize() {
    RECT r{};
    if (gMainWindow && GetClientRect(gMainWindow, &r)) {
        gClientSize[0] = r.right - r.left;
        gClientSize[1] = r.bottom - r.top;
    }
}

// Mode 1 only refreshes the measurements. Mode 2 leaves a maximised window, or one lying wholly
// inside the work area, where it is; other modes centre it.
void PresetLayout(int mode) {
    MeasureScreen();
    MeasureWorkArea();
    if (mode == 1) return;
    gWindowWidth = FitStoredSize(gWindowWidth, gWindowWidthPercent, gWorkAreaSize[0], 640);
    gWindowHeight = FitStoredSize(gWindowHeight, gWindowHeightPercent, gWorkAreaSize[1], 480);
    if (!(mode == 2 && (IsMainWindowCountedMaximised() || StoredRectInsideWorkArea()))) CentreInWorkArea();
    // Must precede ComputeMinimumSizes, because the toolbar width used there depends on
    // gReducedToolbars.
    if (gUserIniVersion < 125 && gScreenAspectClass == 0 && gScreenWidth < 1025) gReducedToolbars = true;
    ComputeMinimumSizes();
}

void PresetLayoutDefault() { PresetLayout(2); }

void ClampMainWindowSize() {
    if (!gMainWindow || IsMainWindowCountedMaximised()) return;
    RECT r{};
    if (!GetWindowRect(gMainWindow, &r)) return;
    int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
    const int ox = x, oy = y, ow = w, oh = h;
    w = std::max<int>(w, gMinWindowSize[0]);
    h = std::max<int>(h, gMinWindowSize[1]);
    // The work area is applied after the minimum and therefore wins when the two conflict. A
    // window cut to the work area also moves to its edge, as it would otherwise reach beyond the
    // far side.
    if (w > gWorkAreaSize[0]) w = gWorkAreaSize[0], x = gWorkArea.left;
    if (h > gWorkAreaSize[1]) h = gWorkAreaSize[1], y = gWorkArea.top;
    // A window that already fits is neither moved nor repainted.
    if (x != ox || y != oy || w != ow || h != oh) MoveWindow(gMainWindow, x, y, w, h, TRUE);
}

// Linux passes no start-up placement to a process: nothing to post.
void ApplyStartupInfoPlacement() {}

void RestoreWindowRect() {
    if (gMainWindow) MoveWindow(gMainWindow, gWindowX, gWindowY, gWindowWidth, gWindowHeight, TRUE);
}

void RestoreWindowShowState() {
    if (!gMainWindow) return;
    // A minimised window is shown again in every case; any other only if its maximised state
    // differs from the wanted one.
    if (!IsIconic(gMainWindow) && (IsZoomed(gMainWindow) != 0) == gStartMaximised) return;
    ShowWindow(gMainWindow, gStartMaximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

int ToolbarWidthForSize(int size) {
    const int count = gReducedToolbars ? kReducedToolbarButtonCount : kToolbarButtonCount;
    // Flat separators are 6 wide; otherwise they are 8 at size 0 and 14 at the larger sizes.
    // Twenty buttons at size 0 that are not flat thus need 23 * 20 + 8 * 8 = 524.
    const int separator = gFlatToolbarButtons ? 6 : kToolbarSeparatorFactors[size] * 6 + 2;
    return kToolbarButtonWidths[size] * count + 8 * separator;
}

int ChooseToolbarSize() {
    const int h = gClientSize[1], w = gClientSize[0];
    // Settings 1 to 4 stand for sizes 0 to 3; zero or less chooses by client height.
    int size = gToolbarSizeSetting > 0 ? gToolbarSizeSetting - 1 : (h >= 1000 ? 3 : h >= 800 ? 2 : 1);
    size = std::clamp(size, 0, 3);
    // Shrinks until two bars leave the minimum client height and the buttons fit the width. At a
    // height of 440, size 1 leaves 440 - 24 - 80 = 336, under 343, so size 0 is taken, which is
    // accepted without a test.
    while (size > 0 && (h - 24 - 2 * (kToolbarButtonHeights[size] + 4) < gMinClientSize[1] || ToolbarWidthForSize(size) > w))
        --size;
    return size;
}

void LayoutToolbars() {
    MeasureClientSize();
    gToolbarSizeIndex = ChooseToolbarSize();
    // Tablet mode hides both bars whatever the settings say, and its own bar height becomes the
    // band below.
    const bool shown[2] = {gShowMainToolbar && !gTabletMode, gShowSecondToolbar && !gTabletMode};
    int band = 0, top = 0;
    for (int i = 0; i < 2; ++i) {
        HWND bar = gToolbarWindows[gToolbarSizeIndex][i];
        if (bar) {
            SendMessageW(bar, TB_AUTOSIZE, 0, 0);
            const int size = gToolbarSizeIndex;
            int width = kToolbarButtonWidths[size];
            if (gEnlargeButtonWidth) {
                const int count = gReducedToolbars ? kReducedToolbarButtonCount : kToolbarButtonCount;
                const int separator = gFlatToolbarButtons ? 6 : kToolbarSeparatorFactors[size] * 6 + 2;
                // Spreads the buttons over the client width but never below their normal width:
                // 1000 wide with 20 buttons and separators of 14 gives (1000 - 112) / 20 = 44
                // instead of 38.
                width = std::max(width, (gClientSize[0] - 8 * separator) / count);
            }
            SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(kToolbarButtonHeights[size])));
            // The deal-number box follows the buttons that hold its place.
            if (i == 1) PlaceDealNumberEdit(gDealNumberEdits[size], bar, size);
        }
        if (!shown[i] || !bar) continue;   // a toolbar not yet made takes no room
        // Measured after the button size was set, since that size can change the bar's height. The
        // second bar starts where the first ends, or at 0 if the first is not shown.
        const int height = ToolbarHeight(bar, gToolbarSizeIndex);
        if (bar) MoveWindow(bar, 0, top, gClientSize[0], height, TRUE);
        top += height;
        band += height;
    }
    // Goes through the bars of every size, so those of the previously chosen size disappear when
    // the size changes.
    for (int size = 0; size < kToolbarSizeCount; ++size)
        for (int i = 0; i < 2; ++i)
            if (HWND bar = gToolbarWindows[size][i])
                ShowWindow(bar, size == gToolbarSizeIndex && shown[i] ? SW_SHOW : SW_HIDE);
    gToolbarBandHeight = gTabletMode ? gTabletBarHeightForLayout : band;
}

void UpdateAutomaticDeck() {
    if (gCardFaceSource != 1) return;
    const int number = GetAutomaticDeckNumber();
    // Leaving early avoids reloading the pictures when the choice is unchanged. Otherwise the old
    // deck is freed before the number changes and the new one is loaded after it.
    if (number == gAutoDeckNumber) return;
    FreeDeckGraphics();
    gAutoDeckNumber = number;
    LoadDeckGraphics();
}
