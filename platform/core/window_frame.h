// The frame of a top-level window as a desktop draws it around the window's
// inside: a raised border for the framed styles and, for a caption, a bar
// holding the window's title and its close box. The layer draws it itself
// where no window manager does (and for pictures of dialogs); the window's
// own rectangle stays its inside, the frame lying around it.
#pragma once

#include "platform/core/types.h"

// The frame's thickness on each side; all zero when the style asks for none.
struct WindowFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};
WindowFrame WindowFrameOf(DWORD style);

// What a point of the whole framed window (frame included) lies on.
enum class FramePart { Inside, Border, Caption, CloseBox };
FramePart HitWindowFrame(DWORD style, int width, int height, int x, int y);

// Paints the frame of `topLevel` on `dc`, which holds the whole framed
// window (`width` x `height`, frame included); the inside is left as it is.
// The help box, which only a picture of a dialog shows, is drawn on request.
void PaintWindowFrame(HDC dc, HWND topLevel, int width, int height, bool helpBox = false);
