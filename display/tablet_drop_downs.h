// The drop-down menus of the tablet bar: the variant and game menus of the
// main row, and the File, Edit, Examples and Help menus of the second row.
// A menu is painted straight onto the main window below the bar, over the
// pixels it saved, and puts them back when it closes.
#pragma once

#include "platform/platform.h"
#include "shell/main_window.h"   // gDropDownOpen

#include <cstdint>

constexpr int kDropDownItemCapacity = 8;
constexpr int kDropDownTextChars = 1024;

struct DropDownItem {
    std::uint8_t hot;
    std::uint8_t enabled;       // drawn bold; a disabled item ignores clicks
    std::int32_t command;       // -1 none
    std::int32_t iconIndex;     // -1 none
    std::int32_t textId;        // 1 when the text was taken from the main menu
    std::int32_t x, y, width, height;   // relative to the menu's top-left corner
    wchar_t text[kDropDownTextChars];
};

struct DropDownState {
    int itemCount;
    int owner;                  // the bar button that opened it, -1 none
    int x, y, width, height;    // client coordinates
    int widestItem, itemHeight, spacing;
    HBITMAP background;         // the screen under the menu
    int hot;                    // -1 none
};

extern DropDownItem gDropDownItems[kDropDownItemCapacity];
extern DropDownState gDropDown;

// Button 15-18: opens its menu, or closes it when already open.
void OpenBarDropDown(int button);
void OpenVariantDropDown();
void OpenGameDropDown();
void CloseDropDown();
int CloseDropDownIfOpen();
int IsPointInDropDown(int x, int y);
// A click inside the menu: the command to post, or -1 (the menu stays open
// on no item or a disabled one).
int OnDropDownClick(int x, int y);
void OnDropDownMouseMove(int x, int y);
// A press outside the open menu closes it, unless it lands on the owner
// button (whose own click closes it); 1 when it closed the menu.
int CloseDropDownOnOutsidePress(POINT point);
int CloseDropDownOnOutsideTouch(int screenX, int screenY);
void DeleteDropDownBackground();
