/*
 * Paints the vision panel from the deductions held in the vision tables and turns clicks into a
 * new choice of what it shows. A click sets one toggle within its group and repaints; painting
 * first finishes any pending deductions, then turns the toggles into a view, a level and a player,
 * and only then draws the counts and cards, which read those three shared values. Drawing works in
 * panel pixels on an off-screen bitmap, background first and the rest over it, while hit tests use
 * the same rectangles moved to the window.
 */
#include "ai/vision/vision_panel.h"

#include <algorithm>
#include <string>

#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "display/bitmap_helpers.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/deal_model.h"
#include "engine/score_panel.h"
#include "resources/card_decks.h"
#include "resources/format_sanitise.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/gdi_resources.h"

// One entry per group starts at 1: toggle 0 for the view, 2 for the level and 5 for the player.
// ClickVisionPanel keeps it so by clearing a whole group before it sets one.
std::uint8_t gVisionPanelToggles[kVisionToggleCount] = {1, 0, 1, 0, 0, 1, 0, 0, 0};
int gVisionPanelView = kViewOwn, gVisionPanelLevel = kLevel100, gVisionPanelPlayer = kSouth;

// The last four of each row are not stored from left to right: at the smallest size they start at
// 152, 195, 109 and 66, so on screen toggles 8, 7, 5 and 6 follow each other.
const RECT kVisionToggleRects[5][kVisionToggleCount] = {
    {{66, 0, 106, 14}, {109, 0, 149, 14}, {156, 0, 180, 14}, {183, 0, 201, 14}, {204, 0, 221, 14},
     {152, 148, 192, 162}, {195, 148, 235, 162}, {109, 148, 149, 162}, {66, 148, 106, 162}},
    {{75, 0, 123, 17}, {126, 0, 174, 17}, {181, 0, 209, 17}, {212, 0, 235, 17}, {238, 0, 261, 17},
     {177, 188, 225, 205}, {228, 188, 276, 205}, {126, 188, 174, 205}, {75, 188, 123, 205}},
    {{104, 1, 164, 22}, {170, 1, 230, 22}, {243, 1, 280, 22}, {287, 1, 313, 22}, {320, 1, 346, 22},
     {237, 244, 297, 265}, {303, 244, 363, 265}, {171, 244, 231, 265}, {105, 244, 165, 265}},
    {{123, 1, 194, 25}, {198, 1, 269, 25}, {280, 1, 324, 25}, {328, 1, 360, 25}, {365, 1, 397, 25},
     {273, 282, 344, 306}, {348, 282, 419, 306}, {198, 282, 269, 306}, {123, 282, 194, 306}},
    {{160, 4, 255, 34}, {267, 4, 362, 34}, {385, 4, 444, 34}, {456, 4, 502, 34}, {514, 4, 560, 34},
     {384, 372, 479, 402}, {495, 372, 590, 402}, {272, 372, 367, 402}, {160, 372, 255, 402}},
};

namespace {

// Each group ends where the next begins, so these three values and kVisionToggleCount give the
// half-open ranges 0-2, 2-5 and 5-9.
constexpr int kViewToggleFirst = 0, kLevelToggleFirst = 2, kPlayerToggleFirst = 5;

// Where the panel's parts stand, by table size class, in panel pixels.
struct VisionLayout {
    // The tops named for clubs are those of the lowest row; RowOffset lifts the other suits from
    // there.
    int boxTop, boxHeight, percentLeft, percentTop, rowHeight, suitLeft, suitTopClubs, countLeft, countTopClubs,
        cardLeft, cardTopClubs, cardGap;
};
// boxHeight has to hold four rows: the first entry has 4 * 32 = 128 of its 129 pixels, the last 4
// * 78 = 312 of 320.
constexpr VisionLayout kVisionLayouts[5] = {
    {17, 129, 224, 0, 32, 73, 122, 96, 115, 96, 129, 3},
    {21, 163, 263, 0, 40, 84, 152, 111, 146, 111, 162, 4},
    {27, 211, 348, 1, 52, 118, 199, 152, 190, 152, 210, 5},
    {33, 239, 401, 1, 59, 140, 230, 176, 215, 176, 243, 6},
    {43, 320, 564, 4, 78, 180, 302, 226, 286, 226, 320, 8},
};
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kTurnedCardBack = RGB(0, 255, 255);

// The clamp keeps the index inside the five-entry tables whatever the size class holds.
int SizeClass() { return std::clamp(static_cast<int>(gTableSizeClass), 0, 4); }
const VisionLayout& Layout() { return kVisionLayouts[SizeClass()]; }
// Left coordinates move with a panel standing on the left of the table.
int Shift() { return gScorePanelOffsets[0]; }

// The font may be null; callers then select nothing and draw with the font already in the device
// context.
HFONT Font(bool bold) { return GetTableFont(bold ? 2 : 0); }

// The extent depends on the selected font, so the font is selected before measuring and the
// previous one put back afterwards.
SIZE TextSize(HDC dc, const std::wstring& text, bool bold)
{
    SIZE size{};
    HGDIOBJ old = Font(bold) ? SelectObject(dc, Font(bold)) : nullptr;
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (old) SelectObject(dc, old);
    return size;
}

// Writes text from (x, y) on the background colour; returns its size.
SIZE PutText(HDC dc, const std::wstring& text, int x, int y, bool bold, COLORREF background)
{
    // Measuring and drawing share one font selection, so the returned width is that of the text
    // drawn; callers place the next piece of text by it.
    HGDIOBJ old = Font(bold) ? SelectObject(dc, Font(bold)) : nullptr;
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, background);
    SetTextColor(dc, kBlack);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
    if (old) SelectObject(dc, old);
    return size;
}

int ToggleGroupFirst(int toggle)
{
    return toggle < kLevelToggleFirst ? kViewToggleFirst : toggle < kPlayerToggleFirst ? kLevelToggleFirst : kPlayerToggleFirst;
}
int ToggleGroupEnd(int toggle)
{
    return toggle < kLevelToggleFirst ? kLevelToggleFirst : toggle < kPlayerToggleFirst ? kPlayerToggleFirst : kVisionToggleCount;
}

// Searches from first up to but not including end; with no toggle set it falls back to the group's
// first, so the result is a valid index in any case.
int SelectedToggle(int first, int end)
{
    for (int t = first; t < end; ++t)
        if (gVisionPanelToggles[t]) return t;
    return first;
}

void ReadSelection()
{
    gVisionPanelView = SelectedToggle(kViewToggleFirst, kLevelToggleFirst) - kViewToggleFirst;
    // Levels run against the toggles: toggle 2 (100 %) gives level 2, toggle 3 gives 1 and toggle
    // 4 gives 0.
    gVisionPanelLevel = 4 - SelectedToggle(kLevelToggleFirst, kPlayerToggleFirst);
    gVisionPanelPlayer = SelectedToggle(kPlayerToggleFirst, kVisionToggleCount) - kPlayerToggleFirst;
}

// South stands in when no valid player is to move, so that the seat-name lookup stays in range.
int PlayerToMove() { return gCurrentPlayer >= 0 && gCurrentPlayer < 4 ? gCurrentPlayer : kSouth; }

std::wstring ToggleLabel(int toggle)
{
    static const wchar_t* const kLevelLabels[3] = {L"100", L"90", L"70"};
    if (toggle == 0) return gSeatNames[PlayerToMove()];
    if (toggle == 1) return gTextAll;
    if (toggle < kPlayerToggleFirst) return kLevelLabels[toggle - kLevelToggleFirst];
    return gSeatNames[toggle - kPlayerToggleFirst];
}

// The toggle's rectangle in panel pixels.
RECT PanelToggleRect(int toggle)
{
    int drawn = toggle;
    // Flipping bit 1 of the offset swaps toggles 5 with 7 and 6 with 8. As the rectangles lie in
    // the order 8, 7, 5, 6, this mirrors the row. Only the place changes: label and selection
    // still go by the toggle's own number.
    if (gRightToLeft && toggle >= kPlayerToggleFirst) drawn = kPlayerToggleFirst + ((toggle - kPlayerToggleFirst) ^ 2);
    RECT r = kVisionToggleRects[SizeClass()][drawn];
    OffsetRect(&r, Shift(), 0);
    return r;
}

// Seat-name toggles are all cut to one letter as soon as one name is too
// wide, so that the four stay alike.
bool LabelFits(HDC dc, int toggle, const RECT& r)
{
    // Names are measured in bold even for unselected toggles, so selecting one does not change
    // whether the labels are cut. A 40-pixel toggle leaves 38 for the text.
    const int room = r.right - r.left - 2;
    if (toggle == 0 || toggle >= kPlayerToggleFirst) {
        for (int p = 0; p < 4; ++p)
            if (TextSize(dc, gSeatNames[p], true).cx > room) return false;
        return true;
    }
    return TextSize(dc, ToggleLabel(toggle), true).cx <= room;
}

void PaintToggle(HDC dc, int toggle)
{
    RECT r = PanelToggleRect(toggle);
    const bool selected = gVisionPanelToggles[toggle] != 0;
    FillRect(dc, &r, selected ? OrStock(gTableSolidBrush, GRAY_BRUSH) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    std::wstring label = ToggleLabel(toggle);
    if (!LabelFits(dc, toggle, r)) label = label.substr(0, 1);
    HGDIOBJ old = Font(selected) ? SelectObject(dc, Font(selected)) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? gTableTextColour : kBlack);
    DrawTextW(dc, label.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
    // The frame comes after the fill and the label so that neither paints over it.
    if (selected) FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void HorizontalLine(HDC dc, int x0, int x1, int y)
{
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, x0, y, nullptr);
    LineTo(dc, x1, y);
    SelectObject(dc, old);
}

// Negative because rows go upwards: with a row height of 32, suit 3 stands 96 pixels above suit 0.
int RowOffset(int suit) { return -suit * Layout().rowHeight; }

void PaintBackground(HDC dc, int width, int height)
{
    HBRUSH border = OrStock(gBorderBrush, LTGRAY_BRUSH);
    // The brush origin is tied to the panel's place on the window, because the bitmap being
    // painted has its own origin at (0, 0).
    SetPatternBrushOrigin(dc, border, gScorePanelArea.x, gScorePanelArea.y, width);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, border);
    const VisionLayout& l = Layout();
    RECT box{kScoreColumnWidthBySize[SizeClass()] + Shift(), l.boxTop, width + Shift(), l.boxTop + l.boxHeight};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
    for (int suit = kClubs; suit <= kSpades; ++suit)
        DrawSuitSymbol(dc, suit, l.suitLeft + Shift(), l.suitTopClubs + RowOffset(suit), nullptr, SizeClass());
    // Three lines part the four suit rows; they stop two pixels short of each side to leave the
    // sunken edge intact.
    for (int line = 1; line <= 3; ++line) HorizontalLine(dc, box.left + 2, box.right - 2, box.top + line * l.rowHeight);
}

// The contract column of the score panel, on the panel's right when the panel
// stands left of the table, with the "%" of the level toggles.
void PaintScoreParts(HDC dc)
{
    POINT old{};
    // The score painters take no offset of their own, so the viewport origin is moved for them. It
    // is put back before the percent sign, whose coordinates already include Shift(), and moved
    // again for the totals below.
    SetViewportOrgEx(dc, gScorePanelOffsets[1], 0, &old);
    SetBkMode(dc, TRANSPARENT);
    DrawScorePanelHeader(dc);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
    const VisionLayout& l = Layout();
    RECT percent{l.percentLeft + Shift(), l.percentTop, static_cast<int>(gScorePanelArea.width) + Shift(),
                 l.percentTop + kTextLineHeightBySize[SizeClass()]};
    HGDIOBJ oldFont = Font(false) ? SelectObject(dc, Font(false)) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
    DrawTextW(dc, L"%", -1, &percent, DT_LEFT | DT_SINGLELINE);
    if (oldFont) SelectObject(dc, oldFont);
    SetViewportOrgEx(dc, gScorePanelOffsets[1], 0, &old);
    SetBkMode(dc, TRANSPARENT);
    DrawContractSummary(dc);
    DrawMatchTotals(dc);
    DrawGameResultBadges(dc);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

// A negative value means that the count is not known exactly.
int ExactCount(int suit) { return gVisionExactCount[gVisionPanelView][gVisionPanelLevel][gVisionPanelPlayer][suit]; }

void PaintCount(HDC dc, int suit)
{
    const VisionLayout& l = Layout();
    const int x = l.countLeft + Shift(), y = l.countTopClubs + RowOffset(suit);
    const SIZE label = PutText(dc, gTextVisionCount, x, y, false, kWhite);
    const int exact = ExactCount(suit);
    // A known count is written in bold and ends the row's text; otherwise the minimum and maximum
    // are shown as a range in the regular font. Zero is a known count too.
    if (exact >= 0) {
        PutText(dc, std::to_wstring(exact), x + label.cx, y, true, kWhite);
        return;
    }
    const int v = gVisionPanelView, lv = gVisionPanelLevel, p = gVisionPanelPlayer;
    PutText(dc, FormatWithIntInt(gTextVisionCountRange, gVisionMinCount[v][lv][p][suit], gVisionMaxCount[v][lv][p][suit]),
            x + label.cx, y, false, kWhite);
}

void StrikeThrough(HDC dc, int x, int y, SIZE size)
{
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, x + size.cx, y + size.cy);
    SelectObject(dc, old);
}

void PaintCards(HDC dc, int suit)
{
    const VisionLayout& l = Layout();
    const int* row = GetVisionRow(gVisionPanelView, gVisionPanelLevel, suit);
    const int player = gVisionPanelPlayer;
    // With his count known and all of it placed, the cards he cannot hold say nothing more.
    const bool complete = ExactCount(suit) >= 0 && ExactCount(suit) == CountCellsEqual(row, player);
    // x moves on only after a card is drawn, so skipped cards leave no gaps.
    int x = l.cardLeft + Shift();
    const int y = l.cardTopClubs + RowOffset(suit);
    for (int slot = 9; slot >= 0; --slot) {
        const int cell = row[slot];
        const bool held = cell == player;
        // A card known to be in another hand is not an unknown cell, so it is left out and not
        // struck through. A card the player may still hold is left out as well.
        const bool excluded = IsUnknownCell(cell) && ExcludesPlayer(cell, player) && !complete;
        if (!held && !excluded) continue;
        const COLORREF background = IsTurnedCard(suit, slot) ? kTurnedCardBack : kWhite;
        const SIZE size = PutText(dc, gShortCardNames[slot], x, y, held, background);
        if (excluded) StrikeThrough(dc, x, y, size);
        x += size.cx + l.cardGap;
    }
}

}  // namespace

RECT GetVisionToggleRect(int toggle)
{
    // Clamping makes an out-of-range number give the nearest toggle's rectangle instead of reading
    // past the table.
    RECT r = PanelToggleRect(std::clamp(toggle, 0, kVisionToggleCount - 1));
    OffsetRect(&r, gScorePanelArea.x, gScorePanelArea.y);
    return r;
}

void DrawVisionPanel(HDC dc)
{
    if (!dc) return;
    // Pending deductions must be finished before anything is painted, or the counts and cards
    // would come from unfinished tables.
    CompletePendingVision();
    ReadSelection();
    // Width and height are at least 1, so the off-screen bitmap is never asked for with an empty
    // or negative size.
    const int width = std::max(1, static_cast<int>(gScorePanelArea.width));
    const int height = std::max(1, static_cast<int>(gScorePanelArea.height + gScorePanelOffsets[3]));
    PaintOffscreenAt(dc, gScorePanelArea.x, gScorePanelArea.y, width, height, [&](HDC mem) {
        PaintBackground(mem, width, height);
        PaintScoreParts(mem);
        for (int toggle = 0; toggle < kVisionToggleCount; ++toggle) PaintToggle(mem, toggle);
        for (int suit = kSpades; suit >= kClubs; --suit) {
            PaintCount(mem, suit);
            PaintCards(mem, suit);
        }
    });
}

void RedrawVisionPanel() { PaintOnMainWindow([](HDC dc) { DrawVisionPanel(dc); }); }

int ClickVisionPanel(POINT point)
{
    for (int toggle = 0; toggle < kVisionToggleCount; ++toggle) {
        const RECT r = GetVisionToggleRect(toggle);
        if (!PtInRect(&r, point)) continue;
        // A click on the selected toggle counts as handled but changes nothing, so the repaint is
        // spared and a group cannot be left without a selection.
        if (gVisionPanelToggles[toggle]) return 1;
        for (int t = ToggleGroupFirst(toggle); t < ToggleGroupEnd(toggle); ++t) gVisionPanelToggles[t] = 0;
        gVisionPanelToggles[toggle] = 1;
        RedrawVisionPanel();
        return 1;
    }
    return 0;
}

int IsPointInVisionPanel(POINT point)
{
    const AreaRect& side = gSidePanelArea;
    // The left and top edges belong to the area, the right and bottom ones do not. The lower limit
    // comes from the score panel, the other three from the side panel.
    return point.x >= side.x && point.x < side.x + side.width && point.y >= side.y &&
                   point.y < gScorePanelArea.y + gScorePanelArea.height
               ? 1
               : 0;
}
