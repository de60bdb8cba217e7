/*
 * Turns the records of the score sheet into what the scores dialog shows. Two functions paint one
 * cell each into a device context, from a record index that is first checked against
 * gScoreSheetCount; the other two write texts into numbered dialog items. The totals come partly
 * from running counters and partly from a fresh walk over the last game's records. Nothing here
 * changes the sheet, so the functions can be called in any order.
 */
#include "engine/score_sheet_cells.h"

#include <algorithm>
#include <string>

#include "dialogs/dialog_texts.h"
#include "dialogs/scores_dialog.h"
#include "display/bitmap_helpers.h"
#include "display/table_painters.h"
#include "engine/deal_model.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "files/settings_keys.h"
#include "resources/format_sanitise.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"

namespace {

constexpr COLORREF kDoubleMarkColour = RGB(255, 0, 0);
constexpr COLORREF kMatchWinnerFrame = RGB(0, 0, 255);

bool ValidRecord(int record) { return record >= 0 && record < gScoreSheetCount; }

// Measures with the font selected in dc, so the width holds only for text drawn with that same
// font.
int TextWidth(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::wstring ScoringText(int id) { return SectionText(L"[Scoring box]", id); }

void SetNumber(HWND dialog, int item, const wchar_t* format, int value)
{
    SetDlgItemTextW(dialog, item, FormatWithInt(format, value).c_str());
}

// The counts of the last game, written only when there is something to count.
void SetGameCounts(HWND dialog)
{
    if (gScoreSheetCount == 0 || gScoresDialogTopEntry == gScoreSheetCount) return;
    const int game = gScoreSheet[gScoreSheetCount - 1].gameNumber;
    int taken[2] = {}, made[2] = {}, capot[2] = {}, down[2] = {}, litige[2] = {};
    for (int r = gScoreSheetCount - 1; r >= 0 && gScoreSheet[r].gameNumber == game; --r) {
        const ScoreSheetEntry& e = gScoreSheet[r];
        // A replay would count its deal twice, and the taker must be 0 to 3 before it is turned
        // into a team.
        if (e.replayed || e.taker == kAllPassed || e.taker < 0 || e.taker > 3) continue;
        const int team = e.taker & 1;
        ++taken[team];
        if (e.dealResult == kDealMade) {
            ++made[team];
            // A capot is also counted as made, so the bracketed number is a part of the one before
            // it.
            if (e.tricks[team ^ 1] == 0) ++capot[team];
        } else if (e.dealResult == kDealDown) {
            ++down[team];
        } else if (e.dealResult == kDealLitige) {
            ++litige[team];
        }
    }
    for (int t = 0; t < 2; ++t) {
        // Team 0 uses items 5520 to 5524 and team 1 items 5530 to 5534. A count of zero writes
        // nothing.
        const int base = 5520 + 10 * t;
        if (taken[t] > 0) SetNumber(dialog, base, L"%d", taken[t]);
        if (made[t] > 0) SetNumber(dialog, base + 1, L"%d", made[t]);
        if (capot[t] > 0) SetNumber(dialog, base + 2, L"(%d)", capot[t]);
        if (down[t] > 0) SetNumber(dialog, base + 3, L"%d", down[t]);
        if (litige[t] > 0) SetNumber(dialog, base + 4, L"%d", litige[t]);
    }
}

std::wstring FirstLetter(const std::wstring& name) { return name.substr(0, 1); }

}  // namespace

// A suit symbol sits near the middle, the double marks start right of it and the value ends left
// of it. Take a cell from 0 to 80 and a symbol 16 wide: x is 32, moves to 36 when a value or mark
// is shown, the marks start at 53 and the value's box ends at 35.
void DrawScoreSheetContract(HDC dc, int record, const RECT* cell)
{
    if (dc == nullptr || cell == nullptr || !ValidRecord(record) || IsAllPassEntry(record)) return;
    const ScoreSheetEntry& e = gScoreSheet[record];
    const bool hasValue = e.contractValue >= kBidValueFirst && e.contractValue <= kBidValueLast;
    const bool doubled = e.doubleState == kBidDouble || e.doubleState == kBidRedouble;
    const std::wstring marks = e.doubleState == kBidRedouble ? L"\u00d7\u00d7" : doubled ? L"\u00d7" : L"";
    // The tens form drops the final 2: 82 shows as 80 and 252 as 250.
    const std::wstring value = hasValue ? FormatWithInt(L"%d", GetContractValueTens(e.contractValue - kBidValueFirst)) : L"";
    const int middle = (cell->left + cell->right) / 2;
    int trumpRight = middle;
    if (e.trump >= 0 && e.trump < 4) {
        const int sizeClass = std::clamp(gDialogSizeClass, 0, 4);
        const SIZE image = SuitSymbolSize(e.trump, sizeClass);
        int x = middle - image.cx / 2;
        if (hasValue || doubled) x += image.cx / 4;
        const int y = (cell->top + cell->bottom - image.cy) / 2;
        HBRUSH back = e.comparison ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                      : e.replayed ? OrStock(gScoreBackBrush, WHITE_BRUSH)
                                   : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        DrawSuitSymbol(dc, e.trump, x, y, back, sizeClass);
        trumpRight = x + image.cx;
    } else if (e.trump == kNoTrump || e.trump == kAllTrump) {
        const std::wstring word = e.trump == kNoTrump ? gTextNoTrumpShort : gTextAllTrumpShort;
        RECT r = *cell;
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, word.c_str(), -1, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // The + 1 rounds half of an odd width up, so the marks do not touch the word: a width of
        // 25 gives 13.
        trumpRight = middle + (TextWidth(dc, word) + 1) / 2;
    }
    // The marks and the value follow the trump; the value stands before it.
    if (!marks.empty()) {
        RECT r{trumpRight + 1, cell->top, cell->right, cell->bottom};
        SetTextColor(dc, kDoubleMarkColour);
        DrawTextW(dc, marks.c_str(), -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (!value.empty()) {
        const int imageLeft = trumpRight - (e.trump >= 0 && e.trump < 4 ? SuitSymbolSize(e.trump, std::clamp(gDialogSizeClass, 0, 4)).cx : 0);
        // The lower limit keeps the box from turning inside out when the symbol reaches the cell's
        // left edge.
        RECT r{cell->left, cell->top, std::max(cell->left, imageLeft - 1), cell->bottom};
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, value.c_str(), -1, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void DrawComparisonCell(HDC dc, const RECT* cell, int record, int column, int team)
{
    if (dc == nullptr || cell == nullptr || !ValidRecord(record) || team < 0 || team > 1) return;
    const ScoreSheetEntry& e = gScoreSheet[record];
    // A comparison record is the yardstick and shows no points of its own; other records show
    // theirs once GivePoints has marked them.
    if (e.comparison || !e.compared) return;
    if (column < 13) {
        DrawTeamNumberInCell(dc, cell, team, e.comparisonPoints[team]);
        return;
    }
    DrawTeamNumberInCell(dc, cell, team, e.matchTotals[team]);
    if (e.matchWinner != team) return;
    const std::wstring text = FormatWithInt(L"%d", e.matchTotals[team]);
    const int blank = TextWidth(dc, L" "), width = TextWidth(dc, text);
    // Leaves 2 units on either side of a number that stands one blank in from the edge. With a
    // cell from 0 to 60, a blank of 4 and a number 20 wide, the frame runs from 34 to 58, or from
    // 2 to 26 right to left.
    RECT frame = gRightToLeft ? RECT{cell->left + blank - 2, cell->top, cell->left + blank + width + 2, cell->bottom}
                              : RECT{cell->right - blank - width - 2, cell->top, cell->right - blank + 2, cell->bottom};
    FrameInColour(dc, frame, kMatchWinnerFrame, false);
}

void SetScoresDialogTotals(HWND dialog)
{
    if (dialog == nullptr) return;
    if (gScoresDialogFileMode) {
        const std::wstring text = SectionText(L"[Scoring box]", 41502) + gLabelColon + L" " + std::to_wstring(gScoreSheetCount);
        SetDlgItemTextW(dialog, 5505, text.c_str());
        return;
    }
    // gGameNumber is 0 until a game deal is recorded, so the first game would otherwise show as 0.
    SetNumber(dialog, 5510, ScoringText(41513).c_str(), std::max(1, gGameNumber));
    // The deal number of the last record is used, not the record count, because replays within a
    // game repeat the number of their deal.
    const int deals = gScoreSheetCount > 0 ? gScoreSheet[gScoreSheetCount - 1].dealNumber : 0;
    SetNumber(dialog, 5511, ScoringText(CountTakesSingular(deals) ? 41516 : 41517).c_str(), deals);
    if (!IsPreparedGameInProgress()) {
        const int games = gGamesWon[0] + gGamesWon[1];
        SetNumber(dialog, 5512, ScoringText(CountTakesSingular(games) ? 41514 : 41515).c_str(), games);
        for (int t = 0; t < 2; ++t) {
            SetNumber(dialog, 5540 + t, L"%d", gGamesWon[t]);
            SetNumber(dialog, 5542 + t, L"%d", gGamesTotalPoints[t]);
            SetNumber(dialog, 5544 + t, L"%d", gMatchesWon[t]);
            SetNumber(dialog, 5546 + t, L"%d", gMatchPointsTotal[t]);
        }
    }
    SetGameCounts(dialog);
}

void SetScoresDialogTeamNames(HWND dialog)
{
    if (dialog == nullptr) return;
    for (int t = 0; t < 2; ++t) {
        SetDlgItemTextW(dialog, 5550 + t, gTeamNames[t]);
        SetDlgItemTextW(dialog, 5552 + t, gTeamNames[t]);
        const std::wstring side = gComparisonSideCustomNames[t].empty() ? std::wstring(gComparisonSideNames[t])
                                                                         : gComparisonSideCustomNames[t];
        SetDlgItemTextW(dialog, 5554 + t, side.c_str());
        SetDlgItemTextW(dialog, 5571 + t, FirstLetter(side).c_str());
        SetDlgItemTextW(dialog, 5573 + t, FirstLetter(side).c_str());
        // Only side 1 labels the computer results item, with its initial and a plus.
        if (t == 1) SetDlgItemTextW(dialog, kScoresComputerResults, (FirstLetter(side) + L"+").c_str());
        for (int item : {5564, 5566, 5568}) SetDlgItemTextW(dialog, item + t, gTeamInitials[t]);
    }
}
