// The advantage test's curve and range chart: their rings of values, scales,
// vertical mapping, painting and legend.
#include "dialogs/advantage_curve.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dialogs/advantage_records.h"
#include "dialogs/advantage_test.h"
#include "dialogs/dialog_texts.h"
#include "resources/format_sanitise.h"
#include "resources/number_helpers.h"
#include "resources/window_helpers.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"

// Keeps the advantage test's games in ring buffers and draws them as vertical bars or as a chart
// of difference bands. Recording writes at a ring's end index, advancing then makes the entry
// visible, and only after that are extremes and scales recomputed, since they walk the visible
// entries. The vertical mappings turn values into rows from those scales and the measured
// geometry, and the legend prints the same scales, so bars and labels agree. The geometry also
// sets the wrapping length of the rings, so the window must be measured before games are recorded.
AdvantageCurveGeometry gAdvantageCurve;
// These references are bound to the fields of gAdvantageCurve, so assigning a whole new geometry
// to it updates them as well.
int& gAdvantageCurveHeight = gAdvantageCurve.height;
int& gAdvantageCurveRight = gAdvantageCurve.right;
int& gAdvantageCurveStep = gAdvantageCurve.step;
int& gAdvantageCurveColumns = gAdvantageCurve.columns;
int& gAdvantageRangeCapacity = gAdvantageCurve.rangeCapacity;

// Both rings use the same index for the same game. Shares are stored in hundredths of a percent,
// from 0 to 10000.
int gAdvantageWinPercentRing[kAdvantageRingSize];
int gAdvantageDifferenceRing[kAdvantageRingSize];
int gAdvantagePercentGap = 0;
int gAdvantageCurveEnd = 0, gAdvantageCurveStart = 0;
// The extremes start reversed, maximum low and minimum high, so that the first entry examined
// replaces both.
int gAdvantageShareMax = 0, gAdvantageShareMin = 10000, gAdvantageDifferenceMax = -1000000,
    gAdvantageDifferenceMin = 1000000;
int gAdvantageDifferenceScale = 1;

// The value -1 is also an ordinary range, from -40 to 0. It is therefore the firstGame argument of
// RecordDifferenceRange, not this value, that tells the start of a test.
int gAdvantageCurrentRange = -1;
int gAdvantageRangeRing[kAdvantageRingSize];
int gAdvantageRangeEnd = 0, gAdvantageRangeStart = 0;
int gAdvantageRangeMax = 0, gAdvantageRangeMin = 0;
int gAdvantageRangeScale = 1;
int gAdvantageCurveMode = 0;

namespace {

constexpr int kCurveWindow = 7406, kModeDifference = 7417, kModeRanges = 7419;
constexpr int kTitle = 7416, kTopLabel = 7454, kMiddleLabel = 7455, kBottomLabel = 7456;
constexpr int kExtremeMax = 7468, kExtremeMin = 7469, kExtremeCurrent = 7470;
constexpr int kHalfShare = 5000, kFullShare = 10000;

// The remainder of a negative number is negative in C++, hence the second addition: index -1 with
// size 200 gives -1, then 199. A size of zero gives 0 instead of a division by zero.
int Wrap(int index, int size) { return size > 0 ? ((index % size) + size) % size : 0; }

// A scale in hundreds of games that holds the largest magnitude.
int ScaleFor(int magnitude) { return (magnitude - 1) / 100 + 1; }

// Entries are dropped half a ring at a time, so the curve jumps left once and then grows again
// instead of scrolling at each game.
void AdvanceRing(int& end, int& start, int size)
{
    // With size 200, the step from 199 wraps the end to 0.
    end = end + 1 >= size ? 0 : end + 1;
    // Equal indexes would read as an empty ring, so the start moves on. With size 200 and start 0,
    // a full ring sets the start to 100 and keeps the newest 100 entries; when the end reaches 100
    // in turn, the start returns to 0.
    if (end == start) start = start == 0 ? size / 2 : 0;
}

std::wstring Advantage(int id) { return SectionText(L"[Advantage]", id); }

// The label becomes part of a printf format, so it is sanitised for one integer argument before
// swprintf reads it.
std::wstring WithNumber(std::wstring format, int value)
{
    SanitiseFormatFor1Arg(format, L'd');
    wchar_t buf[256];
    std::swprintf(buf, 256, format.c_str(), value);
    return buf;
}

// Range 1 gives "(0, 40)".
std::wstring RangeText(int range)
{
    wchar_t buf[64];
    std::swprintf(buf, 64, L"(%d, %d)", GetRangeLowerBound(range), GetRangeUpperBound(range));
    return buf;
}

void SetText(HWND dialog, int id, const std::wstring& text) { SetWindowTextW(GetDlgItem(dialog, id), text.c_str()); }

// Falls back on a pen of its own when the shared one is missing. Each fallback is created once and
// kept for later paints, so callers must not delete the result. There is one slot for red and one
// for everything else, which serves as blue here.
HPEN PenOr(HPEN pen, COLORREF colour)
{
    if (pen != nullptr) return pen;
    static HPEN own[2] = {};
    HPEN& slot = own[colour == RGB(255, 0, 0) ? 1 : 0];
    if (slot == nullptr) slot = CreatePen(PS_SOLID, 1, colour);
    return slot;
}

// step vertical lines side by side from y1 to y2, y2 excluded.
void DrawThickVerticalLine(HDC dc, int x, int y1, int y2, int step)
{
    for (int i = 0; i < step; ++i) {
        MoveToEx(dc, x + i, y1, nullptr);
        LineTo(dc, x + i, y2);
    }
}

// step rows from y, going down (or up), from x1 to x2.
void DrawThickHorizontalLine(HDC dc, int x1, int x2, int y, int step, bool down)
{
    for (int i = 0; i < step; ++i) {
        const int row = down ? y + i : y - i;
        MoveToEx(dc, x1, row, nullptr);
        LineTo(dc, x2, row);
    }
}

void PaintCurveBars(HDC dc)
{
    const AdvantageCurveGeometry& g = gAdvantageCurve;
    const int shown = CountShownCurveEntries();
    for (int i = 0; i < shown; ++i) {
        // Walks from the oldest entry to the newest; GetCurveColumnX undoes the wrapping, so entry
        // i lands in column i.
        const int index = Wrap(gAdvantageCurveStart + i, g.columns);
        const int x = GetCurveColumnX(index);
        if (gAdvantageCurveMode == 0) {
            DrawThickVerticalLine(dc, x, PercentToY(gAdvantageWinPercentRing[index]), g.height - 2, g.step);
        } else {
            const int d = gAdvantageDifferenceRing[index];
            // Positive bars hang between their value and the middle, the others between the middle
            // and their value. A difference of zero maps to one row below the middle and so still
            // leaves a one-row mark.
            if (d > 0) DrawThickVerticalLine(dc, x, DifferenceToY(d), g.middle, g.step);
            else DrawThickVerticalLine(dc, x, g.middle, DifferenceToY(d), g.step);
        }
    }
}

// Draws the band in force in the room kept at the right: its two limits in red, the latest
// difference in blue, and that number above or below the band.
void PaintCurrentRange(HDC dc, int x1)
{
    const AdvantageCurveGeometry& g = gAdvantageCurve;
    const int x2 = g.right;
    const int upper = GetRangeUpperBound(gAdvantageCurrentRange), lower = GetRangeLowerBound(gAdvantageCurrentRange);
    // The lower limit is drawn upwards from yBottom, so it covers the same rows as the foot of the
    // range bars, which also extend one step below the bound.
    const int yTop = RangeValueToY(upper), yBottom = RangeValueToY(lower) + g.step - 1;
    SelectObject(dc, PenOr(gRedPen, RGB(255, 0, 0)));
    DrawThickHorizontalLine(dc, x1, x2, yTop, g.step, true);
    DrawThickHorizontalLine(dc, x1, x2, yBottom, g.step, false);
    SelectObject(dc, PenOr(gBluePen, RGB(0, 0, 255)));
    // The end index is the next free slot, so the latest game is just before it. This holds only
    // once the curve ring has been advanced.
    const int d = gAdvantageDifferenceRing[Wrap(gAdvantageCurveEnd - 1, g.columns)];
    // A difference equal to a limit recolours that limit in blue. Otherwise its line is clamped
    // between the two red ones; the inner max keeps the clamp's upper limit from falling under its
    // lower one when the band is only a few rows high.
    if (d == upper) DrawThickHorizontalLine(dc, x1, x2, yTop, g.step, true);
    else if (d == lower) DrawThickHorizontalLine(dc, x1, x2, yBottom, g.step, false);
    else DrawThickHorizontalLine(dc, x1, x2, std::clamp(RangeValueToY(d), yTop + 1, std::max(yTop + 1, yBottom - g.step)), g.step, true);
    const std::wstring text = std::to_wstring(d);
    HGDIOBJ oldFont = SelectObject(dc, GetDialogFont(2));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    const int margin = std::max(1, g.height * 3 / 100);
    const bool roomAbove = margin + size.cy <= yTop;
    const bool roomBelow = yBottom + size.cy + margin <= g.height;
    // The number goes above for zero or more and below for negatives, changing sides when its own
    // side lacks room. With height 200 the margin is 6, so text 13 high needs yTop to be at least
    // 19 to go above.
    const int top = (d >= 0 && roomAbove) || (d < 0 && !roomBelow) ? yTop - size.cy - margin : yBottom + margin;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 255));
    RECT band{x1, top, x2, top + size.cy};
    DrawTextW(dc, text.c_str(), -1, &band, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

void PaintRangeChart(HDC dc)
{
    const AdvantageCurveGeometry& g = gAdvantageCurve;
    const int shown = CountShownRangeEntries();
    for (int i = 0; i < shown; ++i) {
        const int index = Wrap(gAdvantageRangeStart + i, g.rangeCapacity);
        // A column here stands for a change of range, not for a game, so this chart fills more
        // slowly than the curve.
        const int x = i * g.step + g.left;
        const int range = gAdvantageRangeRing[index];
        DrawThickVerticalLine(dc, x, RangeValueToY(GetRangeUpperBound(range)),
                              RangeValueToY(GetRangeLowerBound(range)) + g.step, g.step);
    }
    if (gAdvantageRecords.games > 0) PaintCurrentRange(dc, shown * g.step + g.left);
}

}  // namespace

// A width of 405 gives a step of 2 and 200 columns; a width of 404 still gives a step of 1, with
// 399 columns.
AdvantageCurveGeometry ComputeCurveGeometry(int width, int height, int rangeLabelWidth)
{
    AdvantageCurveGeometry g;
    g.width = std::max(width, 0);
    g.height = std::max(height, 0);
    g.middle = g.height / 2;
    // The sunken edge is two pixels thick and LineTo leaves out its end point, so lines running to
    // this x stop short of the edge.
    g.right = g.width - 2;
    g.step = std::max(1, (g.width - 5) / kAdvantageRingSize + 1);
    // The upper clamp keeps ring indexes inside the arrays.
    g.columns = std::clamp((g.width - 5) / g.step, 1, kAdvantageRingSize - 1);
    g.upperHalf = g.middle - 2;
    // The step is taken off as well because the middle line is that many rows thick: shares just
    // under one half end right below it.
    g.lowerHalf = g.height - 2 - g.middle - g.step;
    // Rounds up to whole columns: a label of 51 pixels with a step of 2 takes 26, leaving 174 of
    // 200 for the ranges.
    const int labelColumns = (std::max(rangeLabelWidth, 0) + g.step - 1) / g.step;
    g.rangeCapacity = std::clamp(g.columns - labelColumns, 1, g.columns);
    return g;
}

// Clears the recorded values and puts scales and extremes back to their starting state. The
// geometry and the chosen mode are kept.
void ResetAdvantageCurve()
{
    std::fill(std::begin(gAdvantageWinPercentRing), std::end(gAdvantageWinPercentRing), 0);
    std::fill(std::begin(gAdvantageDifferenceRing), std::end(gAdvantageDifferenceRing), 0);
    std::fill(std::begin(gAdvantageRangeRing), std::end(gAdvantageRangeRing), 0);
    gAdvantagePercentGap = 0;
    gAdvantageCurveEnd = gAdvantageCurveStart = 0;
    gAdvantageShareMax = 0, gAdvantageShareMin = 10000;
    gAdvantageDifferenceMax = -1000000, gAdvantageDifferenceMin = 1000000;
    gAdvantageDifferenceScale = 1;
    gAdvantageCurrentRange = -1;
    gAdvantageRangeEnd = gAdvantageRangeStart = 0;
    gAdvantageRangeMax = gAdvantageRangeMin = 0;
    gAdvantageRangeScale = 1;
}

// Measures a wide sample label in the font that PaintCurrentRange uses, so that the room kept
// suits the numbers drawn there. Calling it with games in the rings could change the wrapping
// length and misplace them.
void MeasureAdvantageCurve(HWND curve)
{
    RECT r{};
    GetWindowRect(curve, &r);
    HDC dc = GetDC(curve);
    HGDIOBJ oldFont = SelectObject(dc, GetDialogFont(2));
    wchar_t label[32];
    std::swprintf(label, 32, L" -%d ", 999999);
    SIZE size{};
    GetTextExtentPoint32W(dc, label, static_cast<int>(std::wcslen(label)), &size);
    SelectObject(dc, oldFont);
    ReleaseDC(curve, dc);
    gAdvantageCurve = ComputeCurveGeometry(r.right - r.left, r.bottom - r.top, size.cx);
}

// Range 0 runs from -20 to 20 and range 1 from 0 to 40.
int GetRangeLowerBound(int range) { return 20 * (range - 1); }
int GetRangeUpperBound(int range) { return GetRangeLowerBound(range) + kRangeBandWidth; }

// Fills the free slot without advancing, so the game stays invisible until AdvanceCurveRing. Both
// values are stored whatever the mode, which lets a mode switch redraw past games.
void RecordCurveValues(int northSouthWins, int eastWestWins)
{
    const int index = Wrap(gAdvantageCurveEnd, gAdvantageCurve.columns);
    const int share = PercentHundredths(northSouthWins, northSouthWins + eastWestWins);
    gAdvantageWinPercentRing[index] = share;
    gAdvantageDifferenceRing[index] = northSouthWins - eastWestWins;
    // The gap is one side's share minus the other's: a share of 6000 leaves 4000, and 2 * 6000 -
    // 10000 is 2000.
    gAdvantagePercentGap = 2 * share - kFullShare;
}

// The overlap of the bands prevents flicker between them: a difference of 21 leaves range 0 for
// range 1, and only a value under 0 leads back. One call moves by one range at most, so a larger
// jump needs several calls to catch up.
bool RecordDifferenceRange(int difference, bool firstGame)
{
    int range = gAdvantageCurrentRange;
    if (firstGame) range = 0;
    else if (difference > GetRangeUpperBound(range)) ++range;
    else if (difference < GetRangeLowerBound(range)) --range;
    // The first game is stored in any case, so the chart starts with range 0.
    if (range == gAdvantageCurrentRange && !firstGame) return false;
    gAdvantageRangeRing[Wrap(gAdvantageRangeEnd, gAdvantageCurve.rangeCapacity)] = range;
    gAdvantageCurrentRange = range;
    // Advancing comes after the write and before the extremes, which would otherwise miss the new
    // range.
    AdvanceRangeRing();
    UpdateRangeExtremes();
    return UpdateRangeScale();
}

void AdvanceCurveRing() { AdvanceRing(gAdvantageCurveEnd, gAdvantageCurveStart, gAdvantageCurve.columns); }
void AdvanceRangeRing() { AdvanceRing(gAdvantageRangeEnd, gAdvantageRangeStart, gAdvantageCurve.rangeCapacity); }

// With end 20, start 100 and 200 columns, the difference of -80 wraps to 120 entries.
int CountShownCurveEntries() { return Wrap(gAdvantageCurveEnd - gAdvantageCurveStart, gAdvantageCurve.columns); }
int CountShownRangeEntries() { return Wrap(gAdvantageRangeEnd - gAdvantageRangeStart, gAdvantageCurve.rangeCapacity); }

// Rescans the visible ranges each time, because dropping half the ring can remove an extreme.
void UpdateRangeExtremes()
{
    int largest = -1000000, smallest = 1000000;
    const int shown = CountShownRangeEntries();
    for (int i = 0; i < shown; ++i) {
        const int range = gAdvantageRangeRing[Wrap(gAdvantageRangeStart + i, gAdvantageCurve.rangeCapacity)];
        largest = std::max(largest, range);
        smallest = std::min(smallest, range);
    }
    // An empty ring counts as range 0, so the scale computed next is 1 and not one drawn from the
    // starting sentinels.
    if (shown == 0) largest = smallest = 0;
    gAdvantageRangeMax = largest;
    gAdvantageRangeMin = smallest;
}

// Highest range 4 ends at 100 and keeps scale 1; range 5 ends at 120 and needs scale 2. The result
// is true only when the scale changed and this chart is the one on display.
bool UpdateRangeScale()
{
    const int magnitude =
        std::max(std::abs(GetRangeUpperBound(gAdvantageRangeMax)), std::abs(GetRangeLowerBound(gAdvantageRangeMin)));
    const int scale = ScaleFor(magnitude);
    if (scale == gAdvantageRangeScale) return false;
    gAdvantageRangeScale = scale;
    return gAdvantageCurveMode == 2;
}

// Recomputes from the visible entries alone, so the scale can shrink again once large differences
// have been dropped.
bool UpdateCurveExtremes()
{
    gAdvantageShareMax = 0, gAdvantageShareMin = 10000;
    gAdvantageDifferenceMax = -1000000, gAdvantageDifferenceMin = 1000000;
    const int shown = CountShownCurveEntries();
    for (int i = 0; i < shown; ++i) {
        const int index = Wrap(gAdvantageCurveStart + i, gAdvantageCurve.columns);
        gAdvantageShareMax = std::max(gAdvantageShareMax, gAdvantageWinPercentRing[index]);
        gAdvantageShareMin = std::min(gAdvantageShareMin, gAdvantageWinPercentRing[index]);
        gAdvantageDifferenceMax = std::max(gAdvantageDifferenceMax, gAdvantageDifferenceRing[index]);
        gAdvantageDifferenceMin = std::min(gAdvantageDifferenceMin, gAdvantageDifferenceRing[index]);
    }
    return UpdateDifferenceScale();
}

bool UpdateDifferenceScale()
{
    // Without entries the extremes still hold their sentinels of one million, which would give a
    // scale of 10000.
    if (CountShownCurveEntries() == 0) return false;
    const int scale = ScaleFor(std::max(std::abs(gAdvantageDifferenceMax), std::abs(gAdvantageDifferenceMin)));
    if (scale == gAdvantageDifferenceScale) return false;
    gAdvantageDifferenceScale = scale;
    return gAdvantageCurveMode == 1;
}

// Each half has its own height in rows. With height 204 and step 1 the middle is 102 and the upper
// half 100, so a share of 7500 gives 102 - 50 = 52.
int PercentToY(int share)
{
    const AdvantageCurveGeometry& g = gAdvantageCurve;
    if (share >= kFullShare) return 2;
    if (share == kHalfShare) return g.middle;
    if (share > kHalfShare) return g.middle - DivideRounded((share - kHalfShare) * g.upperHalf, kHalfShare);
    return g.height - 2 - DivideRounded(std::max(share, 0) * g.lowerHalf, kHalfShare);
}

// Values at or beyond the scale stick to the chart's edges. At scale 2 with an upper half of 100
// rows, a difference of 50 lies 25 rows above the middle.
int DifferenceToY(int d)
{
    const AdvantageCurveGeometry& g = gAdvantageCurve;
    const int s = gAdvantageDifferenceScale * 100;
    if (d >= s) return 2;
    if (d <= -s) return g.height - 2;
    if (d == 0) return g.middle + 1;
    if (d > 0) return g.middle - DivideRounded(d * g.upperHalf, s);
    return g.middle + 1 + DivideRounded(-d * g.lowerHalf, s);
}

int RangeValueToY(int d)
{
    const AdvantageCurveGeometry& g = gAdvantageCurve;
    const int s = gAdvantageRangeScale * 100;
    if (d >= s) return 2;
    if (d <= -s) return g.height - 2;
    // Zero lies on the middle itself, unlike in DifferenceToY: range bars add their thickness at
    // the lower bound, so no extra row is needed.
    if (d == 0) return g.middle;
    if (d > 0) return g.middle - DivideRounded(d * g.upperHalf, s);
    return g.middle + DivideRounded(-d * g.lowerHalf, s);
}

int GetCurveColumnX(int index)
{
    return Wrap(index - gAdvantageCurveStart, gAdvantageCurve.columns) * gAdvantageCurve.step + gAdvantageCurve.left;
}

void PaintAdvantageCurve(HWND curve)
{
    const AdvantageCurveGeometry& g = gAdvantageCurve;
    // The upper half is zero until the window has been measured, and is not positive for windows
    // less than 6 pixels high.
    if (curve == nullptr || g.upperHalf <= 0) return;
    HDC screen = GetDC(curve);
    // Everything is drawn in a memory bitmap and copied in one go, so the window never shows a
    // half-drawn chart.
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, g.width, g.height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT r{0, 0, g.width, g.height};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // The axis comes first, so bars and limits paint over it.
    DrawThickHorizontalLine(dc, g.left, g.right, g.middle, g.step, true);
    SelectObject(dc, PenOr(gBluePen, RGB(0, 0, 255)));
    if (gAdvantageCurveMode == 2) PaintRangeChart(dc);
    else PaintCurveBars(dc);
    // The pen and bitmap first found in the context are selected back before deletion, as GDI
    // cannot delete a bitmap that is still selected.
    SelectObject(dc, oldPen);
    BitBlt(screen, 0, 0, g.width, g.height, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(curve, screen);
}

void UpdateAdvantageCurveLegend(HWND dialog)
{
    if (dialog == nullptr) return;
    ShowItem(dialog, kExtremeCurrent, gAdvantageTestPage == 0 && gAdvantageCurveMode == 2);
    // Before the first game the extremes are meaningless, so the labels show no value, or 0 in the
    // difference mode.
    const bool recorded = gAdvantageRecords.games > 0;
    const std::wstring sep = L" : ";
    switch (gAdvantageCurveMode) {
    case 0: {
        SetText(dialog, kTopLabel, L"100%");
        SetText(dialog, kMiddleLabel, L"50%");
        SetText(dialog, kBottomLabel, L"0%");
        SetText(dialog, kTitle, Advantage(49083));
        std::wstring max = Advantage(49098) + sep, min = Advantage(49099) + sep;
        if (recorded) {
            AppendHundredths(max, gAdvantageShareMax);
            AppendHundredths(min, gAdvantageShareMin);
            max += L"%";
            min += L"%";
        }
        SetText(dialog, kExtremeMax, max);
        SetText(dialog, kExtremeMin, min);
        break;
    }
    case 1: {
        // This is the value at which DifferenceToY reaches the top edge, so the label fits the
        // drawing.
        const int top = gAdvantageDifferenceScale * 100;
        SetText(dialog, kTopLabel, std::to_wstring(top));
        SetText(dialog, kMiddleLabel, L"0");
        SetText(dialog, kBottomLabel, std::to_wstring(-top));
        SetText(dialog, kTitle, Advantage(49087));
        SetText(dialog, kExtremeMax, WithNumber(Advantage(49100) + L" : %d", recorded ? gAdvantageDifferenceMax : 0));
        SetText(dialog, kExtremeMin, WithNumber(Advantage(49101) + L" : %d", recorded ? gAdvantageDifferenceMin : 0));
        break;
    }
    default: {
        const int top = gAdvantageRangeScale * 100;
        SetText(dialog, kTopLabel, std::to_wstring(top));
        SetText(dialog, kMiddleLabel, L"0");
        SetText(dialog, kBottomLabel, std::to_wstring(-top));
        SetText(dialog, kTitle, Advantage(49088));
        SetText(dialog, kExtremeMax, Advantage(49103) + sep + (recorded ? RangeText(gAdvantageRangeMax) : L""));
        SetText(dialog, kExtremeMin, Advantage(49104) + sep + (recorded ? RangeText(gAdvantageRangeMin) : L""));
        SetText(dialog, kExtremeCurrent, Advantage(49105) + sep + (recorded ? RangeText(gAdvantageCurrentRange) : L""));
        break;
    }
    }
}

// Pressing the button of the current mode returns to the share curve, which has no button and
// shows as neither one checked. An id other than the difference button's is treated as the ranges
// button.
void OnAdvantageCurveModeButton(HWND dialog, int button)
{
    if (button == kModeDifference) {
        gAdvantageCurveMode = gAdvantageCurveMode == 1 ? 0 : 1;
        SetCheck(dialog, kModeRanges, false);
    } else {
        gAdvantageCurveMode = gAdvantageCurveMode == 2 ? 0 : 2;
        SetCheck(dialog, kModeDifference, false);
    }
    SetCheck(dialog, kModeDifference, gAdvantageCurveMode == 1);
    SetCheck(dialog, kModeRanges, gAdvantageCurveMode == 2);
    UpdateAdvantageCurveLegend(dialog);
    PaintAdvantageCurve(GetDlgItem(dialog, kCurveWindow));
}
