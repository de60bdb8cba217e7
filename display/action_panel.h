// The action panel of the accessibility selection: between deals, a list at
// the bottom of the side panel of the next actions that make sense (a new
// game, continuing, comparing, resuming, ending quickly, the other variants,
// the scores and the statistics). One item is selected; the arrows, the
// wheel or a timed scan move the selection, and Enter, the space bar or a
// click carry out its command.
#pragma once

#include "platform/platform.h"

#include <cstdint>

constexpr int kActionPanelItemCapacity = 7;
constexpr int kActionPanelTextChars = 1024;

struct ActionPanelItem {
    std::uint8_t selected;
    std::int32_t command;
    std::int32_t iconIndex;             // -1 none
    std::int32_t x, y, width, height;   // relative to the panel's top-left corner
    wchar_t text[kActionPanelTextChars];
};

struct ActionPanelState {
    int mode;         // 0 hidden, 1-5 by the main action that is enabled
    int builtMode;    // the mode the items were built for; -1 forces a rebuild
    int itemCount, selected;
    int x, y, width, height;   // client coordinates
    int itemHeight, itemWidth, spacing;
    int imageSizeIndex, imageWidth, imageHeight, imageOffset;
};

extern ActionPanelItem gActionPanelItems[kActionPanelItemCapacity];
extern ActionPanelState gActionPanel;

// The mode the enabled main actions call for now (0 without the accessibility selection).
int ComputeActionPanelMode();
void LayoutActionPanel();
void DrawActionPanel(HDC dc);
void RedrawActionPanel();
void InvalidateActionPanel();
void RefreshActionPanel();
int IsActionPanelShown();
// Posts the command of the selected item; 1 when the panel took the validation.
int ActivateActionPanelItem();
// An arrow key while the panel shows moves its selection; 1 when it took the key.
int OnActionPanelArrowKey(int id);
int OnActionPanelWheel(WPARAM wParam);
void OnActionPanelScanTick();
void RefreshMainActionButtons();
void FocusBigButton(int id);
