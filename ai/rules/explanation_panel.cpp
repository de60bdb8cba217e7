/*
 * Paints the score parts and a framed text box through an offscreen DC, in coordinates relative to
 * the panel's corner. The order matters: the border brush fills everything, the score parts and
 * the box go over it, and the paragraph comes last, inside the rectangle that framing has shrunk.
 * Sizes, offsets and phase flags are globals read at each paint.
 */
#include "ai/rules/explanation_panel.h"

#include <algorithm>

#include "ai/rules/explanation_text.h"
#include "display/bitmap_helpers.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/score_panel.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/gdi_resources.h"

namespace {

constexpr RECT kExplanationBoxRects[5] = {
    {65, 0, 234, 162}, {76, 0, 275, 208}, {104, 0, 364, 269}, {122, 0, 420, 306}, {159, 0, 590, 406}};

int SizeClass() { return std::clamp(static_cast<int>(gTableSizeClass), 0, 4); }

// The contract column and the parts of the score panel kept beside the box;
// on a panel standing left of the table the column is on the panel's right.
void PaintScoreParts(HDC dc)
{
    POINT old{};
    // The old origin is put back at the end, because the box is drawn later through the same DC
    // and would shift too.
    SetViewportOrgEx(dc, gScorePanelOffsets[1], 0, &old);
    SetBkMode(dc, TRANSPARENT);
    DrawScorePanelHeader(dc);
    DrawContractSummary(dc);
    DrawMatchTotals(dc);
    DrawGameResultBadges(dc);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

void FrameBox(HDC dc, RECT& box)
{
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
    HBRUSH selection = OrStock(gSelectionBrush, BLACK_BRUSH);
    // The caller's box shrinks by 3 pixels a side in all: an unshifted 65 to 234 becomes 68 to
    // 231, and the paragraph's own margin makes it 72 to 227.
    InflateRect(&box, -2, -2);
    FrameRect(dc, &box, selection);
    InflateRect(&box, -1, -1);
    FrameRect(dc, &box, selection);
}

// Whether the moment of the deal has reasons to show.
bool HasParagraph() { return gCardPlayPhase || (gBiddingPhase && !IsBiddingEndReached()); }

void PaintParagraph(HDC dc, RECT box)
{
    // Card play wins if both phase flags are set.
    ComposeExplanationText(!gCardPlayPhase);
    InflateRect(&box, -4, -4);
    HGDIOBJ oldFont = GetTableFont(0) ? SelectObject(dc, GetTableFont(0)) : nullptr;
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    UINT format = DT_WORDBREAK;
    if (gRightToLeft && !IsRtlText(gExplanationText)) format |= DT_RIGHT | DT_RTLREADING;
    DrawTextW(dc, gExplanationText, -1, &box, format);
    if (oldFont) SelectObject(dc, oldFont);
}

}  // namespace

// A class out of range takes the nearest entry: -1 gives the first box, 7 the fifth.
RECT GetExplanationBoxRect(int sizeClass) { return kExplanationBoxRects[std::clamp(sizeClass, 0, 4)]; }

void DrawExplanationPanel(HDC dc)
{
    // At least one pixel each way, so an empty panel area never asks for a zero-sized surface.
    const int width = std::max(1, static_cast<int>(gScorePanelArea.width));
    const int height = std::max(1, static_cast<int>(gScorePanelArea.height + gScorePanelOffsets[3]));
    PaintOffscreenAt(dc, gScorePanelArea.x, gScorePanelArea.y, width, height, [&](HDC mem) {
        HBRUSH border = OrStock(gBorderBrush, LTGRAY_BRUSH);
        SetPatternBrushOrigin(mem, border, gScorePanelArea.x, gScorePanelArea.y, width);
        RECT all{0, 0, width, height};
        FillRect(mem, &all, border);
        PaintScoreParts(mem);
        RECT box = GetExplanationBoxRect(SizeClass());
        OffsetRect(&box, gScorePanelOffsets[0], 0);
        FrameBox(mem, box);
        if (HasParagraph()) PaintParagraph(mem, box);
    });
}
