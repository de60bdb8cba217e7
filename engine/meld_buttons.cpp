// Meld button states.
#include "engine/meld_buttons.h"

#include "engine/accessibility.h"
#include "engine/bidding_box.h"
#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "engine/rule_predicates.h"

#include <algorithm>
#include <cwchar>

#include "display/bitmap_helpers.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "display/table_tooltips.h"
#include "files/settings_keys.h"
#include "resources/short_texts.h"
#include "resources/text_drawing.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

// A double stands directly after its single; SetMeldButton, the key cycle and the layout all reach
// the partner through index - 1 or index + 1.
MeldButton gMeldButtons[7];

void SetMeldButton(int index, int pressed)
{
    if (index < 0 || index >= kMeldButtonCount) return;
    gMeldButtons[index].pressed = pressed ? 1 : 0;
    if (pressed && IsDoubleMeld(index)) gMeldButtons[index - 1].pressed = 1;
    if (!pressed && HasDoubleMeldButton(index)) gMeldButtons[index + 1].pressed = 0;
}

void ReleaseAllMeldButtons()
{
    for (MeldButton& b : gMeldButtons) b.pressed = 0;
}

void ResetMeldButtons()
{
    for (int i = 0; i < kMeldButtonCount; ++i) {
        gMeldButtons[i].type = i;
        gMeldButtons[i].pressed = 0;
        gMeldButtons[i].proposed = 0;
    }
}

void CycleMeldButtonsByKey(int key)
{
    // Entry 0 is a filler, since key 0 is handled before the table is read.
    static const int kSingleOfKey[5] = {-1, kMeldTierce, kMeldCinquante, kMeldCent, kMeldCarre};
    if (key == 0) {
        ReleaseAllMeldButtons();
        return;
    }
    if (key < 1 || key > 4) return;
    const int single = kSingleOfKey[key];
    // A type without a double has just two states, so its key toggles it.
    if (!HasDoubleMeldButton(single)) {
        SetMeldButton(single, !gMeldButtons[single].pressed);
        return;
    }
    // Repeated presses go from nothing to the single, then to single and double, then back to
    // nothing. The double is tested first because its single is pressed too, and releasing the
    // single lets SetMeldButton release both.
    if (gMeldButtons[single + 1].pressed) SetMeldButton(single, 0);
    else if (!gMeldButtons[single].pressed) SetMeldButton(single, 1);
    else SetMeldButton(single + 1, 1);
}

int AreMeldButtonsActive()
{
    // Positions 0 to 3 are the four turns of the first trick.
    return gCardPlayPhase && gPlayPosition >= 0 && gPlayPosition < 4 && AreMeldsAllowed() &&
                   CanUserPlayForPlayer(gCurrentPlayer)
               ? 1
               : 0;
}

void OnMeldKey(int key)
{
    if (!AreMeldButtonsActive()) return;
    CycleMeldButtonsByKey(key);
    RedrawMeldBox();
}

namespace {

// Width limits of a single type's button in the narrow box, by size class.
constexpr int kMeldButtonMinWidth[5] = {30, 37, 46, 52, 69};
constexpr int kMeldButtonMaxWidth[5] = {80, 87, 100, 116, 156};

// The class is clamped because it indexes the font table. The font can be null, which
// DrawMeldButton allows for.
HFONT MeldBoxFont() { return gTableFonts[std::clamp(static_cast<int>(gBiddingBox.fontClass), 0, 4)][0]; }

POINT MeldBoxOrigin() { return {gBiddingBox.x + gBiddingBox.shiftX, gBiddingBox.y}; }

// The format must hold exactly one %ls, which takes the type's name; the blanks around it become
// the button's side margins.
SIZE MeasureLabel(HDC dc, const wchar_t* format, int index)
{
    wchar_t text[40];
    std::swprintf(text, 40, format, gMeldTypeNames[index]);
    return MeasureTextInFont(dc, MeldBoxFont(), text);
}

void SizeButton(HDC dc, MeldButton& b)
{
    const BiddingBoxGeometry& g = gBiddingBox;
    // When both widths are equal the box counts as narrow, whatever its current width.
    const bool wide = g.width == g.wideWidth && g.wideWidth > g.narrowWidth;
    const int widest = std::max(1, static_cast<int>(g.width - 2 * g.gap));
    if (wide) {
        const SIZE s = MeasureLabel(dc, L"   %ls   ", b.type);
        // The lower limit is itself capped because clamp needs ordered bounds: with a cell of 90
        // and room for 70, both bounds become 70.
        b.width = std::clamp(static_cast<int>(s.cx), std::min(static_cast<int>(g.cellWidth), widest), widest);
        b.height = g.cellHeight;
        return;
    }
    const SIZE s = MeasureLabel(dc, L" %ls ", b.type);
    b.width = s.cx + 2;
    b.height = s.cy + 2;
    // A double keeps its measured width; the limits below are for singles only.
    if (IsDoubleMeld(b.type)) return;
    const int size = std::clamp(static_cast<int>(gTableSizeClass), 0, 4);
    // Cent may take the whole inner width, the other singles stop at the limit of their size
    // class. In class 2 a label measuring 120 is cut to 100 and one of 40 is widened to 46.
    const int most = b.type == kMeldCent ? std::max(1, static_cast<int>(g.innerWidth - 2 * g.gap)) : kMeldButtonMaxWidth[size];
    b.width = std::clamp(static_cast<int>(b.width), std::min(kMeldButtonMinWidth[size], most), most);
}

// Adds the box origin, giving window coordinates for hit tests and tooltips, whereas
// DrawMeldButton works in the box's own coordinates.
RECT MeldButtonRect(int index)
{
    const POINT o = MeldBoxOrigin();
    const MeldButton& b = gMeldButtons[index];
    return RECT{o.x + b.x, o.y + b.y, o.x + b.x + b.width, o.y + b.y + b.height};
}

// In the box's own bitmap, where the display has the buttons drawn.
void DrawMeldButton(HDC dc, int index)
{
    const MeldButton& b = gMeldButtons[index];
    const RECT r{b.x, b.y, b.x + b.width, b.y + b.height};
    FillTextButton(dc, r, b.pressed != 0);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, b.pressed ? gSelectionTextColour : RGB(0, 0, 0));
    HGDIOBJ old = MeldBoxFont() ? SelectObject(dc, MeldBoxFont()) : nullptr;
    RECT text = r;
    DrawTextW(dc, gMeldTypeNames[index], -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The device context belongs to the caller, so its font is put back; without a box font
    // nothing was selected and nothing is restored.
    if (old) SelectObject(dc, old);
    if (b.proposed && !b.pressed) FrameInColour(dc, r, gSelectionColour, true);
}

void AddMeldButtonTooltips()
{
    if (!gScreenTooltips || !gMeldBoxTooltip || !gMainWindow) return;
    // The old rectangles go first, since the layout may have moved the buttons and the same tools
    // are added again below.
    RemoveAllTooltipTools(gMeldBoxTooltip);
    for (int k = 0; k < kMeldButtonCount; ++k) AddTooltipRect(gMainWindow, gMeldBoxTooltip, 6010 + k, MeldButtonRect(k));
    ActivateTooltip(gMeldBoxTooltip, true);
}

}  // namespace

void LayoutMeldButtons(HDC dc)
{
    const BiddingBoxGeometry& g = gBiddingBox;
    int x = g.gap, y = g.headerHeight + g.gap;
    for (int k = 0; k < kMeldButtonCount; ++k) {
        MeldButton& b = gMeldButtons[k];
        b.type = k;
        // The size comes before the position, because the buttons that follow are placed from this
        // one's width and height.
        SizeButton(dc, b);
        if (IsDoubleMeld(k)) {
            x += gMeldButtons[k - 1].width + g.gap;   // beside its single
        } else {
            if (k > 0) y += gMeldButtons[k - 1].height + g.gap;
            x = g.gap;
        }
        b.x = x;
        b.y = y;
    }
    // Mirroring moves the left margin to the right: in a box 200 wide, a button 60 wide at 10 goes
    // to 130 and leaves 10 on its right.
    if (IsBiddingBoxMirrored())
        for (MeldButton& b : gMeldButtons) b.x = g.width - b.x - b.width;
}

void DrawMeldButtons(HDC dc)
{
    for (int k = 0; k < kMeldButtonCount; ++k) DrawMeldButton(dc, k);
}

void DrawMeldBox(HDC dc)
{
    if (!AreMeldButtonsActive()) {
        DrawBiddingBoxFrame(dc);
        return;
    }
    // Must precede the drawing and the tooltips, which both read the stored rectangles; hit tests
    // also use those of the latest layout.
    LayoutMeldButtons(dc);
    DrawBiddingBox(dc, kBiddingBoxMelds);   // the frame, then our buttons inside it
    AddMeldButtonTooltips();
}

void RedrawMeldBox() { PaintOnMainWindow([](HDC dc) { DrawMeldBox(dc); }); }

int HitTestMeldButton(POINT point)
{
    // Goes from last to first, the reverse of the drawing order, so where buttons overlap the one
    // drawn on top answers.
    for (int k = kMeldButtonCount - 1; k >= 0; --k) {
        const RECT r = MeldButtonRect(k);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return k;
    }
    return -1;
}

namespace {

// With the automatic meld selections protected, a click in the box leaves
// the buttons alone and goes on to the game area like any other click.
int DoesMeldBoxTakeClicks() { return AreMeldButtonsActive() && !AreAutoMeldSelectionsProtected() ? 1 : 0; }

}  // namespace

// Covers the whole box, including the gaps between buttons, where OnMeldButtonClick finds no
// button and returns 0.
int IsClickInMeldBox(POINT point) { return DoesMeldBoxTakeClicks() && HitTestBiddingBox(point) ? 1 : 0; }

int OnMeldButtonClick(POINT point)
{
    if (!DoesMeldBoxTakeClicks()) return 0;
    const int k = HitTestMeldButton(point);
    if (k < 0) return 0;
    SetMeldButton(k, !gMeldButtons[k].pressed);
    RedrawMeldBox();
    return 1;
}
