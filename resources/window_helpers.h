// Rectangles, window and cursor positions corrected for the host, the
// screen size class and the clipboard text.
#pragma once

#include "platform/platform.h"

void FillShadowedRect(HDC dc, const RECT* rect, int offset, HBRUSH brush, HBRUSH shadowBrush);
void GetChildRect(HWND child, RECT* rect);
int IsPointInRect(int x, int y, int left, int top, int right, int bottom);
void ScreenToClientXY(HWND window, int* x, int* y);
void MoveWindowCorrected(HWND window, int x, int y, int width, int height);
void SetCursorPosCorrected(int x, int y);
int IsLeftButtonDown();
// The mouse cursor is shown (false on a touch-only device).
bool IsCursorShowing();
// Grey on the left and top, white on the right and bottom.
void DrawSunkenFrame(HDC dc, const RECT* rect);
int IsPointInWorkArea(int x, int y);
// The client area starts at most a frame's width from the screen's left edge.
int IsClientAtLeftEdge(HWND window);
// The shared fonts of the size class in force, variant 0-2.
HFONT GetTableFont(int variant);
HFONT GetDialogFont(int variant);
void SetDcLayout(HDC dc, DWORD layout);
// Size class 0-4 of a work area of that size.
int ScreenSizeClassOf(int width, int height);
void CopyTextToClipboard(const wchar_t* text);
// The work area of the screen and its size class 0-4.
RECT GetScreenWorkArea();
int GetScreenSizeClass();
