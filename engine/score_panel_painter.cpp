// Painting of the score panel, of the result boxes on the table and of the
// award pictures beside the winners' hands.
#include "engine/score_panel.h"

#include <algorithm>
#include <cwchar>

#include "display/bitmap_helpers.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_tooltips.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "resources/short_texts.h"
#include "resources/text_drawing.h"
#include "resources/window_helpers.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

namespace {

constexpr COLORREF kDealResultColours[4] = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(128, 128, 128), RGB(255, 0, 255)};
constexpr COLORREF kTeamColours[2] = {RGB(255, 0, 0), RGB(0, 0, 0)};
constexpr COLORREF kWinnerFrameColour = RGB(0, 0, 255);
// Rows 0 to 4 describe the deal and rows 5 to 8 the game; the larger step between rows 4 and 5
// separates the two blocks. GetScoreRowY derives the middle size classes from these two tables.
constexpr int kRowYClass0[9] = {18, 32, 46, 61, 76, 98, 112, 126, 141};
constexpr int kRowYClass4[9] = {54, 82, 110, 149, 187, 256, 284, 312, 350};
constexpr int kBadgeShadowBySize[5] = {2, 3, 4, 6, 8};
constexpr int kTakerBadgeMinWidthBySize[5] = {45, 52, 61, 75, 98};
constexpr int kAwardMedal = 0, kAwardCup = 3;   // + 1 replay variant, + 2 mask
constexpr int kContractTool = 6061;

// The clamp keeps an out-of-range size class from reading past the five-entry size tables.
int SizeClass() { return std::clamp(gTableSizeClass, 0, 4); }
HFONT Font(int variant) { return gTableFonts[SizeClass()][std::clamp(variant, 0, 2)]; }
int TakerTeam() { return gTakerTeam == kTeamEastWest ? kTeamEastWest : kTeamNorthSouth; }
bool ContractKnown() { return gTaker >= 0 && gTaker < 4; }
bool GameDecided() { return gGameOutcome == 0 || gGameOutcome == 1; }

// The deal box's result word; a made capot has a text of its own, with the
// capot mark.
std::wstring ResultWord() { return IsMadeCapot() ? gTextMadeCapot : gResultWords[gDealResult & 3]; }

std::wstring Number(const wchar_t* format, int value)
{
    wchar_t buf[48];
    std::swprintf(buf, 48, format, value);
    return buf;
}

// Puts the previous font back but leaves the text colour changed. It does not set the background
// mode either, so the caller must have made it transparent if the face behind the text is to show.
// With no font for the variant, the text uses the one already selected.
void Put(HDC dc, const std::wstring& text, RECT r, UINT format, COLORREF colour, int font)
{
    HGDIOBJ old = Font(font) ? SelectObject(dc, Font(font)) : nullptr;
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), -1, &r, format);
    if (old) SelectObject(dc, old);
}

// The layout code keeps kBadgeShadowBySize pixels free beside and below such a box; without that
// room the shadow would run into the next item.
void ShadowedBox(HDC dc, RECT r, HBRUSH face)
{
    FillShadowedRect(dc, &r, kBadgeShadowBySize[SizeClass()], face, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    FrameInColour(dc, r, RGB(0, 0, 0), false);
}

// The contract tooltip over a rectangle of the main window.
void AddContractTool(const RECT& onWindow)
{
    if (!gScreenTooltips || !gScorePanelTooltip || !gMainWindow) return;
    AddTooltipRect(gMainWindow, gScorePanelTooltip, kContractTool, onWindow);
    ActivateTooltip(gScorePanelTooltip, true);
}

RECT OnWindow(RECT inPanel)
{
    OffsetRect(&inPanel, gScorePanelArea.x, gScorePanelArea.y);
    return inPanel;
}

int TextWidth(HDC dc, const std::wstring& text, int font) { return MeasureTextInFont(dc, Font(font), text.c_str()).cx; }

// The panel's geometry at the current size class.
struct PanelGeometry {
    // The contract column at the left, then the white area: the row labels
    // and the two score columns.
    int width, height, margin, labelWidth, rowLabelWidth, columnWidth, lineHeight;
    int RowLabelLeft() const { return labelWidth + margin; }
    int ColumnLeft(int team) const { return RowLabelLeft() + rowLabelWidth + team * columnWidth; }
    // The cell stops one margin short of the next column, which leaves room for the frames drawn 2
    // pixels outside it.
    RECT Cell(int team, int row) const
    {
        const int y = GetScoreRowY(SizeClass(), row);
        return {ColumnLeft(team), y, ColumnLeft(team) + columnWidth - margin, y + lineHeight};
    }
};

// The widest row label in its font (rows 4 and 8 are bold).
int WidestRowLabel()
{
    // The choice of bold rows must match the one used when PaintBackground draws the labels, or
    // the measured width would not be the drawn width. The window's context serves for measuring
    // and is released before returning.
    HDC dc = GetDC(gMainWindow);
    int widest = 0;
    for (int row = 0; row < 9; ++row)
        widest = std::max<int>(widest, MeasureTextInFont(dc, Font(row == 4 || row == 8 ? 2 : 0), gScoreBoxLabels[row]).cx);
    ReleaseDC(gMainWindow, dc);
    return widest;
}

// Computed afresh at each call from the panel area, size class and label texts, so painters and
// the public rectangle functions agree without a cached copy that could go stale.
PanelGeometry Geometry()
{
    const int c = SizeClass();
    PanelGeometry g{};
    g.width = gScorePanelArea.width;
    g.height = gScorePanelArea.height;
    g.margin = kPanelMarginBySize[c];
    g.labelWidth = std::min(kScoreColumnWidthBySize[c], g.width / 2);
    // The lower limit of 1 keeps the widths derived from this positive in a very narrow panel.
    const int white = std::max(1, g.width - g.labelWidth - 2 * g.margin);
    // A label keeps clear of the column frames, however wide its language
    // writes it, while the columns keep at least half the white area.
    g.rowLabelWidth = std::min(std::max(white * 36 / 100, WidestRowLabel() + g.margin + 4), white / 2);
    // With 200 pixels of white, a widest label of 90 and a margin of 4, the label gets max(72, 98)
    // = 98, under the cap of 100, and each column gets (200 - 98) / 2 = 51.
    g.columnWidth = std::max(1, (white - g.rowLabelWidth) / 2);
    g.lineHeight = kTextLineHeightBySize[c];
    return g;
}

// Must come first among the panel's painters, because its fills cover the whole area. It also
// draws the frames, team names and row labels, while the figures come later from PaintScoreRows.
void PaintBackground(HDC dc, const PanelGeometry& g)
{
    RECT all{0, 0, g.width, g.height};
    FillRect(dc, &all, OrStock(gBorderBrush, LTGRAY_BRUSH));
    RECT values{g.labelWidth, 0, g.width, g.height};
    HBRUSH back = gScorePanelShowsReplay ? OrStock(gScoreBackBrush, WHITE_BRUSH) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &values, back);
    DrawEdge(dc, &values, EDGE_SUNKEN, BF_RECT);
    const bool totals = AreGameTotalsCounted();
    for (int team = 0; team < 2; ++team) {
        const RECT top = g.Cell(team, 0), four = g.Cell(team, 4), three = g.Cell(team, 3);
        // One frame encloses rows 0 to 4 and a second one sets off the deal total in row 3. The
        // game block below repeats the pattern with rows 5 to 8 and row 8.
        FrameInColour(dc, {top.left - 2, top.top - 1, top.right + 2, four.bottom + 1}, RGB(0, 0, 0), false);
        FrameInColour(dc, {three.left - 2, three.top - 1, three.right + 2, three.bottom + 1}, RGB(0, 0, 0), false);
        if (totals) {
            const RECT five = g.Cell(team, 5), eight = g.Cell(team, 8);
            // The game totals stay on white when a changed replay tints the panel.
            RECT block{five.left - 2, five.top - 1, five.right + 2, eight.bottom + 1};
            FillRect(dc, &block, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            FrameInColour(dc, block, RGB(0, 0, 0), false);
            FrameInColour(dc, {eight.left - 2, eight.top - 1, eight.right + 2, eight.bottom + 1}, RGB(0, 0, 0), false);
        }
        // The team's initials stand in for a name too wide for its column.
        std::wstring name = gTeamNames[team];
        if (TextWidth(dc, name, 2) > g.columnWidth) name = gTeamInitials[team];
        RECT head{g.ColumnLeft(team), 1, std::min(g.width, g.ColumnLeft(team) + g.columnWidth), top.top - 1};
        Put(dc, name, head, DT_CENTER | DT_SINGLELINE | DT_BOTTOM, kTeamColours[team], 2);
    }
    for (int row = 0; row < 9; ++row) {
        // Without counted game totals the labels stop after row 4, in step with the missing frames
        // and with PaintScoreRows.
        if (row >= 5 && !totals) break;
        const int y = GetScoreRowY(SizeClass(), row);
        RECT r{g.RowLabelLeft(), y, g.RowLabelLeft() + g.rowLabelWidth - 2, y + g.lineHeight};
        Put(dc, gScoreBoxLabels[row], r, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS, RGB(0, 0, 0),
            row == 4 || row == 8 ? 2 : 0);
    }
}

// The contract column, top down: the header line, the contract box, the
// double box when doubled, then the taker's header and badge.
struct ContractColumn {
    RECT box, doubled, takerHeader;
    bool known, allPassed, isDoubled;
};

// Single source of the column's positions, shared by the header, the badge and the trick points
// box, so a change here moves them together. At class 0 with a line height of 14, the contract box
// spans 18 to 50. Undoubled, the taker's header starts at 50 + 2 + 2 = 54; doubled, the double box
// takes 54 to 70 and pushes the header to 74.
ContractColumn ContractColumnLayout(const PanelGeometry& g)
{
    ContractColumn c{};
    c.allPassed = gTaker == kAllPassed;
    c.known = !c.allPassed && ContractKnown();
    const int top = GetScoreRowY(SizeClass(), 0), boxHeight = 2 * g.lineHeight + 4;
    c.box = {g.margin, top, g.labelWidth - g.margin - kBadgeShadowBySize[SizeClass()], top + boxHeight};
    int y = c.box.bottom + kBadgeShadowBySize[SizeClass()] + 2;
    c.isDoubled = gDoubleState == kBidDouble || gDoubleState == kBidRedouble;
    if (c.isDoubled) {
        c.doubled = {c.box.left, y, c.box.right, y + g.lineHeight + 2};
        y = c.doubled.bottom + kBadgeShadowBySize[SizeClass()] + 2;
    }
    c.takerHeader = {g.margin, y, g.labelWidth - g.margin, y + g.lineHeight};
    return c;
}

// Tooltip tools are placed on the window: a painter shifting its device
// context's origin shifts them too.
RECT OnWindow(HDC dc, RECT inPanel)
{
    // Adds the context's viewport origin to the rectangle before the panel's own offset. The
    // memory context of DrawScorePanel has its origin at zero, so there only the panel's offset
    // counts.
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    OffsetRect(&inPanel, origin.x, origin.y);
    return OnWindow(inPanel);
}

void PaintHeaderLines(HDC dc, const PanelGeometry& g)
{
    RECT header{g.margin, 1, g.labelWidth - g.margin, 1 + g.lineHeight};
    Put(dc, gTextContract, header, DT_CENTER | DT_SINGLELINE, gBorderTextColour, 0);
    const ContractColumn c = ContractColumnLayout(g);
    // The taker's header appears only with a known contract, matching PaintContractBadge, which
    // draws no taker badge otherwise.
    if (c.known) Put(dc, IsCoinchee() ? gTextDeclarer : gTextTaker, c.takerHeader, DT_CENTER | DT_SINGLELINE, gBorderTextColour, 0);
}

// The contract box, the double box and the taker badge under their headers.
void PaintContractBadge(HDC dc, const PanelGeometry& g)
{
    // Earlier tools would outlive a badge that moved or went away.
    ActivateTooltip(gScorePanelTooltip, false);
    RemoveAllTooltipTools(gScorePanelTooltip);
    const ContractColumn c = ContractColumnLayout(g);
    const RECT box = c.box;
    // A void deal returns before a tool is added, so the tooltip stays inactive as set above.
    // AddContractTool is what activates it again.
    if (c.allPassed) {
        ShadowedBox(dc, box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        Put(dc, gTextVoidDeal, box, DT_CENTER | DT_WORDBREAK, RGB(0, 0, 0), 2);
        return;
    }
    // Before a contract exists the box is left out altogether, and the old tools are already gone.
    // Past this point gTaker is a valid seat index.
    if (!c.known) return;
    ShadowedBox(dc, box, gHelpMode ? OrStock(gTouchTooltipBrush, WHITE_BRUSH) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT upper{box.left, box.top + 2, box.right, box.top + 2 + g.lineHeight};
    RECT lower{box.left, upper.bottom, box.right, box.bottom};
    // A suit contract uses two lines: the value (Coinchee) or the trump word above, the suit
    // symbol below. Contracts without a single trump suit have only a name, which may wrap over
    // the whole box.
    if (gTrump >= 0 && gTrump < 4) {
        const std::wstring word = IsCoinchee() ? Number(L"%d", GetContractValueTens(gContractValue - kBidValueFirst))
                                               : std::wstring(gTextTrump);
        Put(dc, word, upper, DT_CENTER | DT_SINGLELINE, RGB(0, 0, 0), 2);
        // The order must follow the trump numbering: clubs 0, diamonds 1, hearts 2, spades 3. The
        // colour test below relies on it by painting 1 and 2 red.
        static const wchar_t* const kSuitSymbols[4] = {L"\u2663", L"\u2666", L"\u2665", L"\u2660"};
        Put(dc, kSuitSymbols[gTrump], lower, DT_CENTER | DT_SINGLELINE,
            gTrump == 1 || gTrump == 2 ? RGB(255, 0, 0) : RGB(0, 0, 0), 2);
    } else {
        RECT inside{box.left + 1, box.top + 2, box.right - 1, box.bottom};
        // A trump value outside 0 to 3 other than kNoTrump shows the all-trump name.
        Put(dc, gLongTrumpNames[gTrump == kNoTrump ? kNoTrump : kAllTrump], inside, DT_CENTER | DT_WORDBREAK, RGB(0, 0, 0), 2);
    }
    AddContractTool(OnWindow(dc, box));
    if (c.isDoubled) {
        const bool redouble = gDoubleState == kBidRedouble;
        ShadowedBox(dc, c.doubled, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        Put(dc, L" " + std::wstring(redouble ? gTextRedoubled : gTextDoubled) + L" ", c.doubled, DT_CENTER | DT_SINGLELINE | DT_VCENTER,
            redouble ? RGB(0, 0, 255) : RGB(255, 0, 0), 0);
        AddContractTool(OnWindow(dc, c.doubled));
    }
    const int y = c.takerHeader.bottom;
    wchar_t taker[32];
    std::swprintf(taker, 32, L"  %ls  ", gSeatShortLabels[gTaker]);
    const int available = g.labelWidth - 2 * g.margin;
    // The badge is at least the minimum for its size class but never wider than the column. With
    // 92 pixels available, a margin of 4 and a 40-pixel text at class 0, the width is 45 and the
    // badge runs from 4 + 23 = 27 to 4 + 68 = 72.
    const int width = std::min(available, std::max(TextWidth(dc, taker, 2), kTakerBadgeMinWidthBySize[SizeClass()]));
    RECT badge{g.margin + (available - width) / 2, y, g.margin + (available + width) / 2, y + g.lineHeight + 2};
    FillRect(dc, &badge, OrStock(gTableSolidBrush, GRAY_BRUSH));
    Put(dc, taker, badge, DT_CENTER | DT_SINGLELINE | DT_VCENTER, gTableTextColour, 2);
}

// Zero is left blank, so an empty cell can mean either no points or a score not yet counted. Rows
// 4 and 8 are bold like their labels.
void PaintValue(HDC dc, const PanelGeometry& g, int team, int row, int value)
{
    if (value == 0) return;
    Put(dc, Number(L"%d", value), g.Cell(team, row), DT_RIGHT | DT_SINGLELINE, kTeamColours[team],
        row == 4 || row == 8 ? 2 : 0);
}

void PaintScoreRows(HDC dc, const PanelGeometry& g)
{
    // Card points and the running trick's points stay hidden during play unless the setting or
    // review mode reveals them; the other rows do not depend on this.
    const bool showPoints = gReviewMode || gShowPointsWon;
    const bool totals = AreGameTotalsCounted();
    for (int team = 0; team < 2; ++team) {
        if (showPoints) PaintValue(dc, g, team, 0, gCardPointsWon[team]);
        PaintValue(dc, g, team, 1, gLastTrickBonus[team]);
        PaintValue(dc, g, team, 2, gMeldPoints[team]);
        PaintValue(dc, g, team, 3, gDealTotals[team]);
        PaintValue(dc, g, team, 4, gDealScores[team]);
        // The trick count shares row 0 with the card points: the count in brackets at the left,
        // the points at the right. It appears once card play has begun, or when a trick is on
        // record.
        if (gCardPlayPhase || gTricksWon[0] || gTricksWon[1])
            Put(dc, Number(L"(%d)", gTricksWon[team]), g.Cell(team, 0), DT_LEFT | DT_SINGLELINE, kTeamColours[team], 0);
        if (!totals) continue;
        PaintValue(dc, g, team, 5, gGameTotalsBefore[team]);
        PaintValue(dc, g, team, 6, gDealGameScores[team]);
        PaintValue(dc, g, team, 7, gLitigeWon[team]);
        PaintValue(dc, g, team, 8, gGameTotals[team]);
        // Points still at stake appear in brackets at the left of row 7 for both teams, while
        // litige points already won stand at the right of the same cell.
        if (gPendingLitige)
            Put(dc, L"(" + Number(L"%d", gPendingLitige) + L")", g.Cell(team, 7), DT_LEFT | DT_SINGLELINE,
                kTeamColours[team], 0);
    }
    // The trick in progress has its framed box all through the play, blank
    // while the trick holds no points.
    if (gCardPlayPhase && showPoints) {
        // The box may lie over the contract column, so its own white fill is needed for the figure
        // to stand on white. Drawing it even when empty keeps the panel from changing shape
        // between tricks.
        const RECT box = GetTrickPointsBoxRect();
        const RECT framed{box.left - 2, box.top - 1, box.right + 2, box.bottom + 1};
        FillRect(dc, &framed, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FrameInColour(dc, framed, RGB(0, 0, 0), false);
        if (gTrickInProgressPoints)
            Put(dc, Number(L"%d", gTrickInProgressPoints), box, DT_RIGHT | DT_SINGLELINE, RGB(0, 0, 0), 0);
    }
}

// Runs after the score rows and adds to them: the first letter of the result word goes at the left
// of the taker's deal total, whose figure is right-aligned.
void PaintResultMark(HDC dc, const PanelGeometry& g)
{
    if (IsDealComplete(false) && GetDealResultWordId() != 0) {
        // The mask keeps the index within the four result words and four colours.
        std::wstring mark = std::wstring(gResultWords[gDealResult & 3]).substr(0, 1);
        if (IsMadeCapot()) mark += gTextCapotMark;
        Put(dc, mark, g.Cell(TakerTeam(), 3), DT_LEFT | DT_SINGLELINE, kDealResultColours[gDealResult & 3], 2);
    }
    if (GameDecided() && AreGameTotalsCounted()) {
        // gGameOutcome doubles as the winning team's column here, which holds because GameDecided
        // admits only 0 and 1. The blue frame lies 2 pixels outside the black one around rows 5 to
        // 8.
        const RECT five = g.Cell(gGameOutcome, 5), eight = g.Cell(gGameOutcome, 8);
        FrameInColour(dc, {five.left - 4, five.top - 3, five.right + 4, eight.bottom + 3}, kWinnerFrameColour, SizeClass() >= 1);
    }
}

// The two result badges stand at the foot of the contract column; the match
// totals line sits right above them.
RECT ResultBadgeRect(int badge)
{
    RECT r = kResultBadgeRects[SizeClass()][badge];
    OffsetRect(&r, 0, gScorePanelOffsets[2]);
    return r;
}

// Each team's box takes its left and right edges from the badge of the same index, although the
// badges themselves stand for game and match, not for teams. With a line height of 14 and a badge
// top of 200, the box spans 182 to 198.
RECT MatchTotalRect(const PanelGeometry& g, int team)
{
    const RECT badge = ResultBadgeRect(team);
    const int height = g.lineHeight + 2;
    return {badge.left, badge.top - 2 - height, badge.right, badge.top - 2};
}

// Bold unless the figure would not fit inside the box's sunken edge.
void PutFitted(HDC dc, const std::wstring& text, RECT r, UINT format, COLORREF colour)
{
    // The 4 pixels allow for the sunken edge on both sides. A figure too wide even in the regular
    // font is not shortened.
    Put(dc, text, r, format, colour, TextWidth(dc, text, 2) <= r.right - r.left - 4 ? 2 : 0);
}

void PaintMatchTotals(HDC dc, const PanelGeometry& g)
{
    if (!IsComparisonShown()) return;
    for (int team = 0; team < 2; ++team) {
        RECT box = MatchTotalRect(g, team);
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
        if (team == 1) FrameInColour(dc, box, gSelectionColour, SizeClass() >= 3);
        PutFitted(dc, Number(L"%d", gMatchTotals[team]), box, DT_CENTER | DT_SINGLELINE | DT_VCENTER, kTeamColours[team]);
        // Shows what the last deal added to the match total, above the box; a zero or negative
        // difference is not shown.
        const int gain = gMatchTotals[team] - gMatchTotalsBefore[team];
        if (gain > 0) {
            // The gain may be wider than its box: it has the team's half of the column.
            const int half = g.labelWidth / 2;
            RECT above{team * half, box.top - g.lineHeight, (team + 1) * half, box.top};
            Put(dc, Number(L"+%d", gain), above, DT_CENTER | DT_SINGLELINE, gBorderTextColour, SizeClass() >= 2 ? 2 : 0);
        }
        // The strict comparison leaves both boxes unframed on a tie. The frame also waits until
        // the comparison is done, no replay is running and the game has ended.
        const bool leader = gMatchTotals[team] > gMatchTotals[1 - team];
        if (gComparisonDone && !gComparisonRunning && gGameOutcome != kGameGoesOn && leader)
            FrameInColour(dc, {box.left - 2, box.top - 2, box.right + 2, box.bottom + 2}, kWinnerFrameColour, true);
    }
}

void MiddleLine(HDC dc, const RECT& r)
{
    const int y = (r.top + r.bottom) / 2;
    HPEN pen = gSelectionPen ? gSelectionPen : static_cast<HPEN>(GetStockObject(BLACK_PEN));
    HGDIOBJ old = SelectObject(dc, pen);
    const int lines = SizeClass() >= 2 ? 2 : 1;
    for (int k = 0; k < lines; ++k) {
        // LineTo leaves out its end point, so the line stops inside the badge's right edge and
        // starts one pixel inside the left one.
        MoveToEx(dc, r.left + 1, y + k, nullptr);
        LineTo(dc, r.right - 1, y + k);
    }
    if (old) SelectObject(dc, old);
}

// Badge 0 names the game's winner, badge 1 the match's; when they differ the
// badge of the team that won the other one is framed in blue.
void PaintResultBadges(HDC dc)
{
    if (!gShowComputerResults || gScorePanelOffsets[3] <= 0 || !IsComparisonShown()) return;
    const int outcomes[2] = {gGameOutcome, gMatchOutcome};
    for (int badge = 0; badge < 2; ++badge) {
        const int winner = outcomes[badge];
        // An undecided game or match leaves its badge unpainted, and the test also protects the
        // lookups by winner below.
        if (winner != 0 && winner != 1) continue;
        const RECT r = ResultBadgeRect(badge);
        FillRect(dc, &r, badge == 1 ? OrStock(gYellowBrush, WHITE_BRUSH) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The line is drawn before the initials so that the text stays on top of it.
        if (badge == 1) MiddleLine(dc, r);
        Put(dc, gTeamInitials[winner], r, DT_CENTER | DT_SINGLELINE | DT_VCENTER, kTeamColours[winner], 2);
        FrameInColour(dc, r, RGB(0, 0, 0), false);
        // In both split cases the framed badge is the one showing team 0: the game badge when that
        // team won the game, the match badge when it won the match.
        const bool split = badge == 0 ? gGameOutcome == 0 && gMatchOutcome == 1 : gGameOutcome == 1 && gMatchOutcome == 0;
        if (split) FrameInColour(dc, {r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}, kWinnerFrameColour, true);
    }
}

// Draws a picture through its mask (the picture is flattened on black).
void DrawMasked(HDC dc, HBITMAP picture, HBITMAP mask, int x, int y, int width, int height)
{
    if (!picture) return;
    BITMAP info{};
    if (!GetObjectW(picture, sizeof info, &info)) return;
    HDC mem = CreateCompatibleDC(dc);
    if (!mem) return;
    HGDIOBJ old = nullptr;
    // The AND pass must come first: white mask pixels keep the table and black ones clear the
    // shape. The OR pass then adds the picture, whose black surround changes nothing. The mask is
    // read with the picture's dimensions, so both bitmaps need the same size.
    if (mask) {
        old = SelectObject(mem, mask);
        StretchBlt(dc, x, y, width, height, mem, 0, 0, info.bmWidth, info.bmHeight, SRCAND);
        SelectObject(mem, picture);
        StretchBlt(dc, x, y, width, height, mem, 0, 0, info.bmWidth, info.bmHeight, SRCPAINT);
    } else {
        // Without a mask the whole rectangle is copied, surround included.
        old = SelectObject(mem, picture);
        StretchBlt(dc, x, y, width, height, mem, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    }
    // Puts back the context's first bitmap, so that the shared picture is no longer selected when
    // the context is deleted.
    if (old) SelectObject(mem, old);
    DeleteDC(mem);
}

void ResultTotalsLine(HDC dc, RECT line, const int totals[2])
{
    const int middle = (line.left + line.right) / 2;
    for (int team = 0; team < 2; ++team) {
        wchar_t text[64];
        // One total above 999999 drops the space after the colon for both teams, so the two halves
        // keep the same style.
        const bool wide = totals[0] > 999999 || totals[1] > 999999;
        std::swprintf(text, 64, wide ? L" %ls:%d " : L" %ls: %d ", gTeamInitials[team], totals[team]);
        RECT half{team == 0 ? line.left : middle, line.top, team == 0 ? middle : line.right, line.bottom};
        Put(dc, text, half, DT_CENTER | DT_SINGLELINE | DT_VCENTER, kTeamColours[team], 0);
    }
}

// Stacks two centred lines and the totals line, so the box height must hold the margin and three
// line heights. With y = 100, a margin of 3 and a line height of 14, they start at 103, 117 and
// 131. The frame comes last, over the edges of the fill.
void PaintBox(HDC dc, int y, HBRUSH face, const std::wstring lines[2], const COLORREF colours[2], const int totals[2])
{
    const ResultBoxSize& s = gResultBoxSize;
    RECT box{s.x, y, s.x + s.width, y + s.height};
    FillRect(dc, &box, face);
    for (int i = 0; i < 2; ++i) {
        RECT r{box.left, y + s.margin + i * s.lineHeight, box.right, y + s.margin + (i + 1) * s.lineHeight};
        Put(dc, lines[i], r, DT_CENTER | DT_SINGLELINE | DT_VCENTER, colours[i], i == 0 ? 2 : 0);
    }
    ResultTotalsLine(dc, {box.left, y + s.margin + 2 * s.lineHeight, box.right, y + s.margin + 3 * s.lineHeight}, totals);
    FrameInColour(dc, box, RGB(0, 0, 0), false);
}

void EraseMedalSpot(HDC dc, int seat)
{
    const AwardBadgeArea& a = gAwardBadgeArea;
    RECT r{a.x[seat], a.y[seat], a.x[seat] + a.drawnWidth, a.y[seat] + a.drawnHeight};
    FillRect(dc, &r, OrStock(gTableBrush, WHITE_BRUSH));
}

// A changed replay does not alter the game totals, so its outcome is rebuilt from the totals
// before the deal. For instance 820 before, 162 for the deal and no litige won gives 982. The
// result depends on gScorePanelShowsReplay being up to date.
void ResultTotals(int totals[2])
{
    for (int team = 0; team < 2; ++team)
        totals[team] = gScorePanelShowsReplay ? gGameTotalsBefore[team] + gDealScores[team] + gLitigeWon[team] : gGameTotals[team];
}

}  // namespace

// Odd arguments still give a valid cell: a team other than 1 counts as 0, and the row is clamped
// to 0 to 8.
RECT GetScoreCellRect(int team, int row) { return Geometry().Cell(team == 1 ? 1 : 0, std::clamp(row, 0, 8)); }

RECT GetTrickPointsBoxRect()
{
    const PanelGeometry g = Geometry();
    // Takes its width from East-West's deal score cell. At class 0 with a line height of 14, that
    // cell ends at 90 and the box would span 93 to 107. Row 5 starts at 98, so when game totals
    // are counted the box has to move to the contract column.
    const RECT below = g.Cell(1, 4);
    RECT box{below.left, below.bottom + 3, below.right, below.bottom + 3 + g.lineHeight};
    // Under East-West's deal rows when the game totals leave room there; else
    // at the foot of the contract column, under the taker's badge.
    if (!AreGameTotalsCounted() || box.bottom + 1 < g.Cell(1, 5).top - 1) return box;
    const ContractColumn c = ContractColumnLayout(g);
    // Skips the taker badge, which is a line height plus 2 tall, and leaves 5 pixels clear below
    // it.
    const int top = c.takerHeader.bottom + g.lineHeight + 2 + 5;
    const int right = g.labelWidth - g.margin - kBadgeShadowBySize[SizeClass()];
    // The 2 pixels on each side leave room for the frame that PaintScoreRows draws outside this
    // box.
    return {std::max(g.margin + 2, right - (below.right - below.left)), top, right - 2, top + g.lineHeight};
}

int GetScoreRowY(int sizeClass, int row)
{
    const int c = std::clamp(sizeClass, 0, 4), r = std::clamp(row, 0, 8);
    // Classes 1 to 3 lie between the smallest and the largest class in the
    // proportion of their panel heights.
    const int h0 = kScorePanelHeightBySize[0], h4 = kScorePanelHeightBySize[4], h = kScorePanelHeightBySize[c];
    // Multiplying before dividing keeps the precision of whole numbers. If the class heights were
    // 100, 200 and 300, row 4 of the middle one would be 76 + 111 * 100 / 200 = 131. Classes 0 and
    // 4 return their table values exactly.
    return kRowYClass0[r] + (kRowYClass4[r] - kRowYClass0[r]) * (h - h0) / std::max(1, h4 - h0);
}

// Uses the same totals as DrawResultBoxes, so the cup and the winner's box agree. A finished game
// comes before the deal's result, even when the last deal was void. Otherwise a made contract
// rewards the taker's team, a failed one its opponents, and a litige nobody.
int GetAwardedTeam(bool* cup)
{
    int totals[2];
    ResultTotals(totals);
    const int outcome = ComputeGameOutcome(totals);
    const bool over = outcome == 0 || outcome == 1;
    if (cup) *cup = over;
    if (over) return outcome;
    if (gTaker == kAllPassed) return -1;
    if (gDealResult == kDealMade) return TakerTeam();
    if (gDealResult == kDealDown) return 1 - TakerTeam();
    return -1;
}

void DrawResultBoxes(HDC dc)
{
    if (!dc) return;
    int totals[2];
    ResultTotals(totals);
    const int outcome = ComputeGameOutcome(totals);
    const bool over = outcome == 0 || outcome == 1;
    // A void deal has no box of its own. If the game is over as well, the winner's box takes the
    // single position; with both boxes present they use the two stacked positions.
    const bool dealBox = gTaker != kAllPassed;
    const ResultBoxSize& s = gResultBoxSize;
    SetBkMode(dc, TRANSPARENT);
    if (dealBox) {
        const int team = TakerTeam();
        const std::wstring lines[2] = {L" " + std::wstring(gTeamNames[team]) + L" ", L" " + ResultWord() + L" "};
        const COLORREF colours[2] = {kTeamColours[team], kDealResultColours[gDealResult & 3]};
        HBRUSH face = gHelpMode ? OrStock(gTouchTooltipBrush, WHITE_BRUSH) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        const int y = over ? s.stackedY[0] : s.y;
        // The deal box lists the deal totals, whereas the winner's box below lists the game
        // totals.
        PaintBox(dc, y, face, lines, colours, gDealTotals);
        // The box is already in window coordinates, so it needs no panel offset. In a full redraw
        // this tool joins those of PaintContractBadge, which must run earlier because it removes
        // the existing ones.
        AddContractTool({s.x, y, s.x + s.width, y + s.height});
    }
    if (over) {
        const std::wstring lines[2] = {L" " + std::wstring(gTeamNames[outcome]) + L" ", L" " + std::wstring(gTextWinsGame) + L" "};
        const COLORREF colours[2] = {kTeamColours[outcome], RGB(0, 0, 255)};
        PaintBox(dc, dealBox ? s.stackedY[1] : s.y, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), lines, colours, totals);
    }
}

void DrawAwardPictures(HDC dc)
{
    if (!dc) return;
    bool cup = false;
    const int team = GetAwardedTeam(&cup);
    if (team < 0) return;
    const int base = cup ? kAwardCup : kAwardMedal;
    // The replay variant shares the mask of the normal picture: a cup in a replay uses bitmap 3 +
    // 1 = 4 with mask 3 + 2 = 5.
    HBITMAP picture = gAwardBitmaps[base + (gScorePanelShowsReplay ? 1 : 0)];
    const AwardBadgeArea& a = gAwardBadgeArea;
    for (int seat = 0; seat < 4; ++seat) {
        if ((seat == kNorth || seat == kSouth) != (team == kTeamNorthSouth)) continue;
        // The masked picture lets the background through, so an earlier award at the same spot
        // would show around it if not erased first.
        EraseMedalSpot(dc, seat);
        DrawMasked(dc, picture, gAwardBitmaps[base + 2], a.x[seat], a.y[seat], a.drawnWidth, a.drawnHeight);
    }
}

void EraseMedalSpots(HDC dc)
{
    if (!dc) return;
    for (int seat = 0; seat < 4; ++seat) EraseMedalSpot(dc, seat);
}

void EraseMedalSpotsNow() { PaintOnMainWindow([](HDC dc) { EraseMedalSpots(dc); }); }

// The whole drawn picture must lie within the hand's rectangle, shared edges included; a partial
// overlap or an invalid player gives 0.
int IsMedalSpotInsideHand(int player)
{
    if (player < 0 || player > 3) return 0;
    const AwardBadgeArea& a = gAwardBadgeArea;
    const HandAreas& h = gHandAreas;
    return a.x[player] >= h.x[player] && a.y[player] >= h.y[player] &&
                   a.x[player] + a.drawnWidth <= h.x[player] + h.widths[player] &&
                   a.y[player] + a.drawnHeight <= h.y[player] + h.heights[player]
               ? 1
               : 0;
}

// Like the three functions after it, paints straight into the given context without a buffer and
// does nothing on a null one. The caller chooses the text background mode beforehand.
void DrawScorePanelHeader(HDC dc)
{
    if (dc) PaintHeaderLines(dc, Geometry());
}

void DrawContractSummary(HDC dc)
{
    if (dc) PaintContractBadge(dc, Geometry());
}

void DrawMatchTotals(HDC dc)
{
    if (dc) PaintMatchTotals(dc, Geometry());
}

void DrawGameResultBadges(HDC dc)
{
    if (dc) PaintResultBadges(dc);
}

void DrawScorePanel(HDC dc)
{
    if (!dc) return;
    // Must precede the painting, since the background tint, the totals in the result boxes and the
    // award picture read this flag.
    UpdateScorePanelReplayFlag();
    const PanelGeometry g = Geometry();
    HDC mem = CreateCompatibleDC(dc);
    // The bitmap is made from the target context, because a new memory context holds a monochrome
    // one and would give a bitmap without colours. The minimum of 1 avoids a request for an empty
    // bitmap.
    HBITMAP bitmap = mem ? CreateCompatibleBitmap(dc, std::max(1, g.width), std::max(1, g.height)) : nullptr;
    // If either object is missing, the other is freed and nothing is painted, the result boxes and
    // awards included.
    if (!mem || !bitmap) {
        if (bitmap) DeleteObject(bitmap);
        if (mem) DeleteDC(mem);
        return;
    }
    HGDIOBJ old = SelectObject(mem, bitmap);
    SetBkMode(mem, TRANSPARENT);
    // Later painters draw over earlier ones: the figures need the background's cells, and the
    // result mark and winner's frame go on top of the figures.
    PaintBackground(mem, g);
    PaintHeaderLines(mem, g);
    PaintContractBadge(mem, g);
    PaintScoreRows(mem, g);
    PaintResultMark(mem, g);
    PaintMatchTotals(mem, g);
    PaintResultBadges(mem);
    BitBlt(dc, gScorePanelArea.x, gScorePanelArea.y, g.width, g.height, mem, 0, 0, SRCCOPY);
    // The bitmap has to be deselected before it is deleted, as GDI does not delete one still
    // selected into a context.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    // These lie on the table outside the panel's bitmap, so they go directly to the target context
    // after the copy.
    if (IsDealComplete(true) && (gGameInProgress || gDealFileMode)) {
        DrawResultBoxes(dc);
        DrawAwardPictures(dc);
    }
}
