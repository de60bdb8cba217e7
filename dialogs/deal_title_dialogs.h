// The title of a deal, edited for the deal shown or for a deal being saved,
// the question of where inserted deals go, and the presentation of a deal
// file when it is opened.
#pragma once

#include <cstdint>

#include "platform/platform.h"

extern std::uint8_t gInsertAfterLastDeal;  // inserted deals go after the file's last deal

// The title of the deal being saved (gSaveAsTitle), over the save dialog.
void ShowSaveTitleDialog(HWND owner);
// 1 when the user confirmed and the open file is still valid; the choice is
// in gInsertAfterLastDeal.
std::uint8_t ShowInsertPositionDialog();
