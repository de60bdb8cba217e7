// The main window's size and place on its monitor, its minimum size, and the
// band of toolbars above the table.
#pragma once

#include "platform/platform.h"

#include <cstdint>

extern std::int32_t gFrameWidth, gFrameHeight, gCaptionHeight, gMenuBarHeight;
extern std::int32_t gScreenWidthMm, gScreenHeightMm, gScreenWidth, gScreenHeight;
extern RECT gWorkArea;
extern std::int32_t gWorkAreaSize[2];
extern std::int32_t gMinClientSize[2], gMinWindowSize[2];
extern bool gStartMaximised;
extern std::int32_t gToolbarSizeIndex;

extern const int kToolbarButtonWidths[4];
extern const int kToolbarButtonHeights[4];
extern const int kToolbarSeparatorFactors[4];
constexpr int kToolbarButtonCount = 27;
constexpr int kReducedToolbarButtonCount = 24;

// Height of the tablet bar in tablet mode (set by the bar when it measures itself).
extern std::int32_t gTabletBarHeightForLayout;

// Mode 0 at start-up without user settings, 1 with them, 2 on every later call.
void PresetLayout(int mode);
void PresetLayoutDefault();
void ClampMainWindowSize();
void ApplyStartupInfoPlacement();
void RestoreWindowRect();
void RestoreWindowShowState();
void LayoutToolbars();
int ChooseToolbarSize();
int ToolbarWidthForSize(int size);
// Reads the client size of the main window into gClientSize.
void MeasureClientSize();

// Hosts with host kind 1 or 2 place everything explicitly.
int IsHostWithFixedScreenLayout();
int IsMainWindowShownForLayout();
int IsMainWindowCountedMaximised();
// The automatic choice between the two supplied decks.
void UpdateAutomaticDeck();
