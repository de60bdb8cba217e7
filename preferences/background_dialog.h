// The background picture of one surface (table, border or bar) for the
// scheme the colours page shows: plain colour or a tiled ".bmp" picture.
#pragma once

#include "platform/platform.h"

#include <string>

extern int gBackgroundButtonId;          // 6313 table, 6314 border, 6315 bar
extern std::wstring gBackgroundPathFolder;

// Edits the colours page's copy; true when the flag or the path changed.
bool ShowBackgroundDialog(HWND owner, int buttonId);
bool ShowBackgroundFileDialog(HWND owner, std::wstring& chosen);
// The sample: the plain colour (standard), or the picture tiled, or the
// reason it cannot be shown. Sets gDeckError (-1 good, 1 no file name,
// 2 no such file, 3 not readable).
void DrawBackgroundPreview(HWND window, const wchar_t* path, bool standard, bool hint);
