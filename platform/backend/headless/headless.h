// The headless backend: no display, a virtual clock that only the test moves,
// input injected by the test, and every window's pixels readable as PNG.
//
// The clock starts at kHeadlessClockStart. A loop that waits (GetMessageW with
// nothing to do) jumps the clock straight to the next timer, so modal loops and
// soft delays finish at once in virtual time; with no timer and nothing queued,
// GetMessageW returns 0 (as if WM_QUIT) instead of waiting forever.
#pragma once

#include "platform/platform.h"

#include <string>

constexpr DWORD kHeadlessClockStart = 1000000;

// Makes the headless backend the current one (tests call it once; harmless twice).
void HeadlessInstall();
// Current virtual time.
DWORD HeadlessNow();
// Moves the clock forward by ms, stopping at every timer due on the way and
// dispatching what is then queued, so timers fire in order and at their times.
void HeadlessAdvanceClock(DWORD ms);
// Dispatches everything queued now (posted messages, painting, due timers)
// without moving the clock. Returns the number of messages dispatched; stops at
// WM_QUIT, which HeadlessQuitReceived then reports.
int HeadlessPumpMessages();
bool HeadlessQuitReceived(int* exitCode = nullptr);
// Whether waiting loops may jump the clock to the next timer (default true).
void HeadlessSetAutoAdvance(bool on);
// The work area reported to the program (default 0, 0, 1600, 900).
void HeadlessSetWorkArea(const RECT& area);

// Input, in the top-level window's pixels (as a real backend reports it).
void HeadlessClick(HWND topLevel, int x, int y, bool right = false);
void HeadlessMouseButton(HWND topLevel, UINT message, int x, int y);
void HeadlessMouseMove(HWND topLevel, int x, int y);
void HeadlessWheel(HWND topLevel, int x, int y, int delta);
void HeadlessKey(int virtualKey, bool down, wchar_t character = 0);
// Down and up, with the character the key types (0 for none).
void HeadlessPressKey(int virtualKey, wchar_t character = 0);

// One finger: down, moved or up (TOUCHEVENTF_DOWN, _MOVE, _UP) at a point of the window.
void HeadlessTouch(HWND topLevel, int x, int y, DWORD flags);

// Pixels of a window (a child's are read from its top-level surface), 0x00BBGGRR.
COLORREF HeadlessPixel(HWND hwnd, int x, int y);
bool HeadlessWritePng(HWND hwnd, const std::string& path);
// Replaces a top-level window's pixels from a PNG of its size.
bool HeadlessReadPng(HWND topLevel, const std::string& path);
