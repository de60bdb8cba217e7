// Integer arithmetic with the program's rounding rules, integer arrays and
// colours. All integers are 32-bit signed; divisions truncate toward zero.
#pragma once

#include "platform/platform.h"

int PercentOf(int percent, int value);          // max(1, percent * value / 100)
int RatioPercent(int part, int whole);          // 1 when whole is 0, else max(1, part * 100 / whole)
int RoundUpToMultiple(int value, int m);
int DivideRounded(int a, int b);                // 1 when b is 0
// Millimetres on the screen in pixels, rounded up.
int ScaleToScreen(int millimetres);
int SignExtend16(int value);
int MakeDateNumber(int year, int month, int day);
void CopyInts(int* dst, const int* src, int n);
int IntsDiffer(const int* a, const int* b, int n);
void SwapIntsAt(int* array, int i, int j);
void SwapInts(int* a, int* b);

int IsLightColour(COLORREF colour);             // one component is 220 or more
COLORREF LightenColour(COLORREF colour, int percent, int minLevel);

// The colour when the screen shows it exactly, else the fallback.
int IsColourExact(COLORREF colour);
COLORREF ExactColourOr(COLORREF colour, COLORREF fallback);
