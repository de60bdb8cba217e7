// The tablet button bar: in tablet mode a bar of large buttons painted at the
// top of the client area in place of the toolbars. It mirrors the command
// state of the main menu, and its buttons change their command with the phase
// of the deal. A click gives a command id that the caller posts.
#pragma once

#include "platform/platform.h"

#include <cstdint>

constexpr int kTabletBarButtonCount = 28;
constexpr int kTabletMainRowCount = 15;     // buttons 0-14; 15-27 are the second row
constexpr int kTabletBarToolFirst = 6100;   // tooltip tool of button b: 6100 + b

// The commands that live on the bar only: they never reach the dispatcher.
constexpr int ID_TABLET_GAME_MENU = 1054;
constexpr int ID_TABLET_HELP_MODE = 1055;
constexpr int ID_TABLET_FILE_MENU = 1061;
constexpr int ID_TABLET_EDIT_MENU = 1062;
constexpr int ID_TABLET_EXAMPLES_MENU = 1063;
constexpr int ID_TABLET_HELP_MENU = 1064;
constexpr int ID_TOGGLE_MENU_BAR = 3021;

struct TabletBarButton {
    std::int32_t command;            // sent by a left click or a tap
    std::int32_t alternateCommand;   // right click or long press; -1 none
    std::uint8_t enabled;            // a disabled button is not drawn
    std::uint8_t checked;            // for the menu buttons: their drop-down is open
    std::uint8_t manyDeals;          // deal-navigation buttons: the open file holds two deals or more
    std::uint8_t hot;                // the pointer is over it
    std::int32_t iconIndex;          // image number 1-61, -1 for a text button
    std::int32_t textId;             // text of a text button, -1 none
    std::int32_t x, y, width, height;
    std::uint8_t rightAligned;       // laid out from the right edge
};

struct TabletBarMetrics {
    int barWidth, rowHeight, barHeight, margin;
    int buttonWidth, buttonHeight, largestButtonWidth;
    int imageSizeIndex, imageWidth, imageHeight, imageOffsetX, imageOffsetY;
    int spacerUnit;
};

struct TabletBarState {
    int hot;                        // hot button, -1 none
    std::uint8_t hitInSecondRow;
    std::uint8_t mainRowDrawn, secondRowDrawn, titleShown;
    std::uint8_t moveCursor;        // set the cursor once so that the tooltip shows
    int pendingCommand;             // the update in progress
    std::uint8_t pendingEnabled, pendingChecked, pendingManyDeals;
};

extern TabletBarButton gTabletBarButtons[kTabletBarButtonCount];
extern TabletBarMetrics gTabletBarMetrics;
extern TabletBarState gTabletBarState;

// Image number of a command's picture: command - 999 for 1000-1060, else -1.
int GetCommandIconIndex(int command);
// The commands whose picture ink takes the bar's colours.
bool IsTintedCommand(int command);

void ResetTabletBar();
void MeasureTabletBar();
void LayoutTabletBar();
void PaintTabletBar(HDC dc);
void RedrawTabletBarButton(int button);
void MirrorEnableOnTabletBar(int command, bool enabled);
void MirrorCheckOnTabletBar(int command, bool checked);

int IsYInTabletBar(int y);
// The button under a point, -1 none (nothing changes).
int TabletBarButtonAt(int x, int y);
// A click on the bar: the command to post, or -1.
int TabletBarClick(int x, int y, bool rightButton);
void OnTabletBarMouseMove(int x, int y);
void ClearTabletBarHover(bool redraw);
int EndTabletBarTouchHover(int screenX, int screenY);
int OnHelpModeBarClick(POINT point, bool rightButton);
// Fills buf (bufChars characters) with the tooltip of tool 6100 + button.
void GetTabletBarTooltip(wchar_t* buf, int bufChars, int toolId);

// The title beside the close-file button: hidden when a deal starts or a
// deal of a file is loaded, shown again when the game is interrupted or the
// file closed (the Now forms draw on the main window).
void HideTabletBarTitle(HDC dc);
void HideTabletBarTitleNow();
void ShowTabletBarTitle(HDC dc);
void ShowTabletBarTitleNow();

// The table's click routing: a left click inside the open drop-down, and a
// click within the bar's height, each posting what it gives; true when it
// took the click.
bool OnTabletDropDownClick(int x, int y);
bool OnTabletBarClickAt(int x, int y, bool right);
