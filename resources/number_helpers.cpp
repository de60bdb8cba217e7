/*
 * Integer, colour and screen-scaling helpers that define results for awkward input. The
 * percentages never fall below 1, and products that could overflow are computed in 64 bits.
 * LightenColour builds on PercentOf, and ExactColourOr on a query of the main window's display.
 */
#include "resources/number_helpers.h"

#include <algorithm>

#include "display/main_window_placement.h"
#include "shell/main_window.h"

int PercentOf(int percent, int value) {
    // Widened before the multiplication, then held between 1 and the largest int: 10 percent of 5
    // is 0 and becomes 1.
    long long v = static_cast<long long>(percent) * value / 100;
    return v < 1 ? 1 : static_cast<int>(std::min<long long>(v, 0x7FFFFFFF));
}

int RatioPercent(int part, int whole) {
    if (whole == 0) return 1;
    long long v = static_cast<long long>(part) * 100 / whole;
    return v < 1 ? 1 : static_cast<int>(std::min<long long>(v, 0x7FFFFFFF));
}

int RoundUpToMultiple(int value, int m) {
    if (m == 0 || value % m == 0) return value;
    return value + m - value % m;
}

int DivideRounded(int a, int b) {
    if (b == 0) return 1;
    long long q = static_cast<long long>(a) / b, r = static_cast<long long>(a) % b;
    if (r >= b / 2) ++q;
    return static_cast<int>(q);
}

int ScaleToScreen(int millimetres) {
    // The physical width a system reports is trusted only for a touch screen,
    // which this build does not detect: the screen counts as 346 mm wide.
    constexpr long long kAssumedScreenWidthMm = 346;
    const long long v = static_cast<long long>(millimetres) * gScreenWidth;
    // Adding the divisor less one rounds up: 1 mm on 1920 pixels is 2265 / 346, so 6.
    return static_cast<int>((v + kAssumedScreenWidthMm - 1) / kAssumedScreenWidthMm);
}

// Reads the low 16 bits as signed: 0xFFFF gives -1.
int SignExtend16(int value) { return static_cast<short>(static_cast<unsigned short>(value & 0xFFFF)); }
int MakeDateNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }

void CopyInts(int* dst, const int* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = src[i];
}

int IntsDiffer(const int* a, const int* b, int n) {
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i]) return 1;
    return 0;
}

void SwapIntsAt(int* array, int i, int j) { std::swap(array[i], array[j]); }
void SwapInts(int* a, int* b) { std::swap(*a, *b); }

int IsLightColour(COLORREF colour) {
    return (GetRValue(colour) >= 220 || GetGValue(colour) >= 220 || GetBValue(colour) >= 220) ? 1 : 0;
}

COLORREF LightenColour(COLORREF colour, int percent, int minLevel) {
    int c[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    int m = std::min({c[0], c[1], c[2]});
    // Raises the percentage until the darkest component reaches minLevel: from 55 to 155 takes 100
    // * 100 / 200 = 50 percent. The test against 255 prevents a division by zero.
    if (minLevel > m && m < 255) percent = std::max(percent, (minLevel - m) * 100 / (255 - m));
    // PercentOf gives at least 1, so a component already at 255 would become 256 without the
    // limit.
    for (int& v : c) v = std::min(255, v + PercentOf(percent, 255 - v));
    return RGB(c[0], c[1], c[2]);
}

int IsColourExact(COLORREF colour)
{
    HDC dc = GetDC(gMainWindow);
    // Without a device context the colour counts as not exact, so ExactColourOr returns the
    // fallback.
    const bool exact = dc != nullptr && GetNearestColor(dc, colour) == colour;
    if (dc != nullptr) ReleaseDC(gMainWindow, dc);
    return exact ? 1 : 0;
}

COLORREF ExactColourOr(COLORREF colour, COLORREF fallback) { return IsColourExact(colour) ? colour : fallback; }
