// The scores of the run. The table is the program's own painting into a
// static control: one row per entry of the score sheet, columns placed under
// their header statics, so that the template decides the geometry.
#include "dialogs/scores_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "display/bitmap_helpers.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/accessibility.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/score_sheet.h"
#include "engine/score_sheet_cells.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/format_sanitise.h"
#include "resources/help_commands.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/delay_slots.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/full_screen.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

// 1 when the sheet shows the deals of a file, 0 for games. ShowScoresDialog sets it before the
// dialog is created, and it decides the template, the column count and the texts.
std::uint8_t gScoresDialogFileMode = 0;
// Index in the score sheet of the first row drawn.
int gScoresDialogTopEntry = 0;
// While set, opening the dialog keeps the current top entry instead of working out a new one.
std::uint8_t gScoresViewPositioned = 0;
// The lowest top entry that scrolling may reach, or -1 for no limit.
int gScoresMinTopEntry = -1;
int gScoresTopAtOpen = 0;

namespace {

// The header static of column c has the id 5560 + c, and MeasureTableAndColumns relies on this.
constexpr int kFirstHeader = 5560;
constexpr int kAccessibilityDelaySlot = 6;
// Indexed by team. A seat belongs to team seat & 1, so seats 0 and 2 share one colour and seats 1
// and 3 the other.
constexpr COLORREF kTeamColours[2] = {RGB(255, 0, 0), RGB(0, 0, 0)};
constexpr COLORREF kDealResultColours[4] = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(128, 128, 128), RGB(255, 0, 255)};
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Columns in bold; the others in the normal font.
constexpr bool kBoldColumn[kScoresGameColumns] = {false, true, true, true, false, false, true, true,
                                                  true,  true, true, true, true,  true,  true};
// A vertical line stands in the gap after these columns.
constexpr bool kLineAfterColumn[kScoresGameColumns] = {true,  true,  true,  true, false, true, false, true,
                                                       false, true, true, false, true,  false, false};

HWND gScoresTableCtl = nullptr;
HWND gScoresScrollBar = nullptr;
SIZE gScoresTableSize{};
int gScoresColumnLeft[kScoresGameColumns];
int gScoresColumnWidth[kScoresGameColumns];
POINT gScoresCursorSaved{};

int SizeClass() { return std::clamp(gDialogSizeClass, 0, 4); }
int LineHeight() { return kTextLineHeightBySize[SizeClass()]; }
// The Arial of the line height: normal (0) or bold (2).
HFONT CellFont(bool bold) { return gTableFonts[SizeClass()][bold ? 2 : 0]; }
int Count() { return gScoreSheetCount; }
// Does no bounds check: callers keep the index between 0 and Count() - 1.
const ScoreSheetEntry& Entry(int i) { return gScoreSheet[i]; }
HBRUSH WhiteBrush() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

// ---- Rows and separators ------------------------------------------------------------

int FirstOfChain(int i)
{
    while (i > 0 && IsRepeatOfPreviousEntry(i)) --i;
    return i;
}

// The outcome is read from the first entry of the chain, so a replay or comparison row at its end
// gets the same separator as the deal it repeats.
bool EndedItsGame(int i) { return Entry(i).inGame && Entry(FirstOfChain(i)).gameOutcome != kGameGoesOn; }

// Rows that repeat one deal are joined without a line. Other rows have a single line below them,
// and the end of a game has a band that grows with the text size: 6 pixels for size class 2.
int SeparatorHeight(int i)
{
    if (IsRepeatedByNextEntry(i)) return 0;
    return EndedItsGame(i) ? SizeClass() + 4 : 1;
}

// Must match the steps DrawScoresTable takes, as PositionScoresView uses it to count the rows that
// fit.
int RowAdvance(int i) { return LineHeight() + SeparatorHeight(i); }

void HorizontalLine(HDC dc, int y, HPEN pen)
{
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 2, y, nullptr);
    LineTo(dc, gScoresTableSize.cx - 2, y);
    SelectObject(dc, old);
}

// A band of height 6 has black lines at y and y + 5 with four coloured lines between them.
void DrawSeparator(HDC dc, int i, int y)
{
    const int height = SeparatorHeight(i);
    if (height == 0) return;
    HPEN black = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    HorizontalLine(dc, y, black);
    if (height == 1) return;
    for (int k = 1; k < height - 1; ++k) HorizontalLine(dc, y + k, gBluePen ? gBluePen : black);
    HorizontalLine(dc, y + height - 1, black);
}

// ---- Cells ------------------------------------------------------------------------------

void PutText(HDC dc, const std::wstring& text, RECT r, UINT format, COLORREF colour)
{
    SetTextColor(dc, colour);
    // DT_NOPREFIX keeps an ampersand in the text from being drawn as an underline.
    DrawTextW(dc, text.c_str(), -1, &r, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// A row that repeats the previous one leaves this cell blank, so the number appears once per
// chain.
void DrawDealNumber(HDC dc, int i, RECT cell)
{
    if (IsRepeatOfPreviousEntry(i)) return;
    const ScoreSheetEntry& e = Entry(i);
    const int middle = (cell.left + cell.right) / 2;
    // The cell is split in the middle, with the left part aligned right and the right part aligned
    // left, so that the slashes line up from row to row.
    RECT left{cell.left, cell.top, middle - 1, cell.bottom}, right{middle, cell.top, cell.right, cell.bottom};
    const COLORREF black = RGB(0, 0, 0);
    if (gScoresDialogFileMode) {
        PutText(dc, FormatWithText(L"%s ", gTextNumberSign), left, DT_RIGHT, black);
        PutText(dc, FormatWithInt(L"%d", e.dealNumber), right, DT_LEFT, black);
        return;
    }
    // The game number is cut to its last two digits to fit: game 104, deal 7 shows as 4 / 7.
    PutText(dc, FormatWithInt(L"%d /", e.gameNumber % 100), left, DT_RIGHT, black);
    PutText(dc, FormatWithInt(e.dealNumber < 100 ? L" %d" : L"%d", e.dealNumber), right, DT_LEFT, black);
}

// An outcome other than 0 or 1 has no winning team and leaves the cell empty.
void DrawWinner(HDC dc, RECT cell, int outcome)
{
    if (outcome == 0 || outcome == 1) PutText(dc, gTeamInitials[outcome], cell, DT_CENTER, kTeamColours[outcome]);
}

bool ShowsComputerLine(const ScoreSheetEntry& e) { return gShowComputerResults && e.comparison; }

void DrawGameTotal(HDC dc, const ScoreSheetEntry& e, RECT cell, int team)
{
    if (!AreGameTotalsCounted()) return;
    // A total of -1 means the comparison line has no value for this team, and the entry's own
    // total is drawn instead. The yellow ground tells the two apart. DrawGameWinner treats its
    // outcome the same way.
    if (ShowsComputerLine(e) && e.comparisonLineTotals[team] != -1) {
        FillRect(dc, &cell, OrStock(gYellowBrush, WHITE_BRUSH));
        DrawTeamNumberInCell(dc, &cell, team, e.comparisonLineTotals[team]);
        return;
    }
    DrawTeamNumberInCell(dc, &cell, team, e.gameTotals[team]);
}

void DrawGameWinner(HDC dc, const ScoreSheetEntry& e, RECT cell)
{
    if (ShowsComputerLine(e) && e.comparisonLineOutcome != -1) {
        FillRect(dc, &cell, OrStock(gYellowBrush, WHITE_BRUSH));
        DrawWinner(dc, cell, e.comparisonLineOutcome);
        return;
    }
    DrawWinner(dc, cell, e.gameOutcome);
}

// Paints one cell over a background already filled by DrawRow. Paired columns hold the two teams
// side by side, so subtracting the first column of the pair gives the team index.
void DrawCellContent(HDC dc, int i, int column, RECT cell)
{
    const ScoreSheetEntry& e = Entry(i);
    const bool allPass = IsAllPassEntry(i) != 0;
    switch (column) {
    case 0: DrawDealNumber(dc, i, cell); break;
    case 1: DrawScoreSheetContract(dc, i, &cell); break;
    case 2:
        // The range test protects both the seat table and the colour lookup when there is no valid
        // taker.
        if (!allPass && e.taker >= 0 && e.taker < 4)
            PutText(dc, gSeatShortLabels[e.taker], cell, DT_CENTER, kTeamColours[e.taker & 1]);
        break;
    case 3:
        if (!allPass) {
            // (taker & 1) ^ 1 is the other team: for taker 3 it is team 0. A made deal in which
            // that team won no trick gets the capot text instead of the plain result.
            const bool madeCapot = e.dealResult == kDealMade && e.taker >= 0 && e.taker < 4 && e.tricks[(e.taker & 1) ^ 1] == 0;
            // The mask keeps the index within the four-entry colour table.
            PutText(dc, madeCapot ? gTextMadeCapotShort : gResultWords[e.dealResult & 3], cell, DT_CENTER,
                    kDealResultColours[e.dealResult & 3]);
        }
        break;
    case 4:
    case 5: DrawTeamNumberInCell(dc, &cell, column - 4, e.dealTotals[column - 4]); break;
    case 6:
    case 7: DrawTeamNumberInCell(dc, &cell, column - 6, e.dealScores[column - 6]); break;
    case 8:
    case 9: DrawGameTotal(dc, e, cell, column - 8); break;
    case 10: DrawGameWinner(dc, e, cell); break;
    // From column 11 on the teams alternate: 11 and 13 are team 0, 12 and 14 are team 1.
    default: DrawComparisonCell(dc, &cell, i, column, (column - 11) % 2); break;
    }
}

// The middle of the gap after the column, or of the space left at the
// table's right edge after the last one.
int GapMiddleAfter(int column)
{
    // Uses the measured columns, so MeasureTableAndColumns must have run.
    const int right = gScoresColumnLeft[column] + gScoresColumnWidth[column];
    const int next = column + 1 < GetScoresColumnCount() ? gScoresColumnLeft[column + 1] : gScoresTableSize.cx;
    return (right + next) / 2;
}

// The line runs on into the gap as far as its middle, where a separator may stand, so that struck
// cells look joined. Larger table sizes get a line two pixels thick.
void StrikeThrough(HDC dc, RECT cell, int column)
{
    HGDIOBJ old = SelectObject(dc, gSelectionPen ? gSelectionPen : static_cast<HPEN>(GetStockObject(BLACK_PEN)));
    const int y = (cell.top + cell.bottom) / 2;
    const int lines = gTableSizeClass >= 2 ? 2 : 1;
    for (int k = 0; k < lines; ++k) {
        MoveToEx(dc, cell.left, y + k, nullptr);
        LineTo(dc, GapMiddleAfter(column), y + k);
    }
    SelectObject(dc, old);
}

void DrawRow(HDC dc, int i, int y)
{
    const ScoreSheetEntry& e = Entry(i);
    // Marks entries that were replayed but are not comparisons. Comparison replays are struck
    // through below instead.
    const bool tinted = e.replayed && !e.comparison;
    HBRUSH back = tinted ? OrStock(gScoreBackBrush, WHITE_BRUSH) : WhiteBrush();
    const int line = LineHeight();
    RECT row{2, y, gScoresTableSize.cx - 2, y + line};
    FillRect(dc, &row, back);
    SetBkMode(dc, TRANSPARENT);
    const int columns = GetScoresColumnCount();
    for (int c = 0; c < columns; ++c) {
        // An all-pass deal shows no number except in a prepared game.
        if (c == 0 && IsAllPassEntry(i) && !gPreparedGame) continue;
        RECT cell{gScoresColumnLeft[c], y, gScoresColumnLeft[c] + gScoresColumnWidth[c], y + line};
        HGDIOBJ oldFont = SelectObject(dc, CellFont(kBoldColumn[c]));
        // The order matters: fill, strike, then text. Filling later would erase the strike, and
        // the text is drawn with a transparent background so that the line stays visible behind
        // it.
        FillRect(dc, &cell, back);
        if (c >= 1 && IsComparisonReplayEntry(i)) StrikeThrough(dc, cell, c);
        DrawCellContent(dc, i, c, cell);
        SelectObject(dc, oldFont);
    }
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // Stops before the last column, which has no neighbour to be separated from. In file mode that
    // is an earlier column than in game mode.
    for (int c = 0; c + 1 < columns; ++c) {
        if (!kLineAfterColumn[c]) continue;
        const int x = GapMiddleAfter(c);
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x, y + line);
    }
    SelectObject(dc, oldPen);
}

// Builds the whole table in a memory bitmap and copies it in one step, so the control does not
// flicker while scrolling. It returns at once when the control handle is null, as it is after
// closing.
void DrawScoresTable()
{
    if (gScoresTableCtl == nullptr) return;
    const int width = gScoresTableSize.cx, height = gScoresTableSize.cy;
    if (width <= 0 || height <= 0) return;
    HDC screen = GetDC(gScoresTableCtl);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, WhiteBrush());
    DrawEdge(dc, &all, EDGE_SUNKEN, BF_RECT);
    // Keeps a row cut off at the bottom from painting over the sunken edge.
    IntersectClipRect(dc, 0, 2, width, height - 2);
    int y = 2;
    // Goes on until the bottom edge is passed, so the last row may be partly visible. A top entry
    // equal to the count draws an empty table.
    for (int i = std::max(0, gScoresDialogTopEntry); i < Count() && y < height; ++i) {
        DrawRow(dc, i, y);
        y += LineHeight();
        DrawSeparator(dc, i, y);
        y += SeparatorHeight(i);
    }
    SelectClipRgn(dc, nullptr);
    BitBlt(screen, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // The bitmap has to be taken out of the device context before it can be deleted.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(gScoresTableCtl, screen);
}

// ---- Geometry, view and scroll bar --------------------------------------------------

void MeasureTableAndColumns(HWND dialog)
{
    RECT table{};
    GetWindowRect(gScoresTableCtl, &table);
    gScoresTableSize = {table.right - table.left, table.bottom - table.top};
    for (int c = 0; c < GetScoresColumnCount(); ++c) {
        RECT header{};
        GetWindowRect(GetDlgItem(dialog, kFirstHeader + c), &header);
        // Both rectangles are in screen coordinates, so the table's left edge is subtracted. With
        // the table at 100, a header from 130 to 170 gives width 40, centre 150 and a column
        // starting at 30.
        const int width = header.right - header.left, centre = (header.left + header.right) / 2;
        gScoresColumnWidth[c] = width;
        gScoresColumnLeft[c] = centre - width / 2 - table.left;
    }
}

// False for an empty sheet, and also when PositionScoresView has put the top just past the last
// entry.
bool TopIsValid() { return gScoresDialogTopEntry >= 0 && gScoresDialogTopEntry < Count(); }

void SetUpScrollBar()
{
    // Has to come before the count is used, since pruning can shorten the sheet.
    if (!gGameInProgress && !gDealFileMode) PruneScoreSheetTail();
    if (Count() >= 2 && TopIsValid()) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
        info.nMin = 0;
        info.nPos = gScoresDialogTopEntry;
        // With touch the thumb is given a size of half the entries. A scroll bar stops at nMax -
        // nPage + 1, so nMax is raised to match: 20 entries give a page of 10 and a maximum of 28,
        // and the last position is still 19.
        info.nPage = gTouchActive ? static_cast<UINT>(Count() / 2) : 0;
        info.nMax = gTouchActive ? Count() - 1 + static_cast<int>(info.nPage) - 1 : Count() - 1;
        SetScrollInfo(gScoresScrollBar, SB_CTL, &info, TRUE);
        EnableWindow(gScoresScrollBar, TRUE);
    } else {
        EnableWindow(gScoresScrollBar, FALSE);
    }
}

// Applies the lower limit, then redraws and moves the thumb only if the top really changed, so
// repeated scroll messages cost nothing.
void ShowTopEntry(int top)
{
    if (gScoresMinTopEntry >= 0 && top < gScoresMinTopEntry) top = gScoresMinTopEntry;
    if (top == gScoresDialogTopEntry) return;
    gScoresDialogTopEntry = top;
    DrawScoresTable();
    SetScrollPos(gScoresScrollBar, SB_CTL, top, TRUE);
}

void LoadScoresDialogTexts(HWND dialog)
{
    SetItemSectionText(dialog, IDOK, L"[Dialog]", 41000, 16);
    SetItemSectionText(dialog, IDHELP, L"[Dialog]", 41002, 16);
    const wchar_t* box = L"[Scoring box]";
    SetWindowTextW(dialog, SectionText(box, gScoresDialogFileMode ? 41501 : 41500).c_str());
    struct Label { int item, text; };
    static constexpr Label kLabels[] = {{5560, 41510}, {5561, 41550}, {5562, 41551}, {5563, 41552}, {5591, 41553},
                                        {5592, 41554}, {5593, 41555}, {5570, 41511}};
    static constexpr Label kGameLabels[] = {{5590, 41512}, {5594, 41556}, {5595, 41557}, {5597, 41558},
                                            {5598, 41559}, {5599, 41511}, {5600, 41518}};
    for (const Label& l : kLabels) SetItemSectionText(dialog, l.item, box, l.text);
    // The remaining labels belong to the columns and controls of the game form.
    if (gScoresDialogFileMode) return;
    for (const Label& l : kGameLabels) SetItemSectionText(dialog, l.item, box, l.text);
    SetDlgItemTextW(dialog, 5596, gTextCapotMark);
}

// With accessibility selection on, the pointer is moved onto the OK button, and its old position
// is kept for CloseScoresDialog to restore.
void PlaceInitialFocus(HWND dialog)
{
    HWND ok = GetDlgItem(dialog, IDOK);
    if (IsAccessibilitySelectionOn()) {
        GetCursorPos(&gScoresCursorSaved);
        RECT r{};
        GetWindowRect(ok, &r);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SetFocus(ok);
        return;
    }
    // The same condition under which SetUpScrollBar enables the bar, so focus does not go to a
    // disabled control.
    SetFocus(Count() >= 2 && TopIsValid() ? gScoresScrollBar : ok);
}

// The order counts: the control handles are needed for measuring, the measured height for
// positioning the view, and the resulting top entry for the scroll bar and the focus.
void InitScoresDialog(HWND dialog)
{
    gScoresTableCtl = GetDlgItem(dialog, kScoresTable);
    gScoresScrollBar = GetDlgItem(dialog, kScoresScrollBar);
    gScoresTopAtOpen = gScoresDialogTopEntry;
    gOpenDialogOk = dialog;
    gDialogSkinActive = 1;
    MeasureTableAndColumns(dialog);
    if (!gScoresViewPositioned) PositionScoresView(gScoresTableSize.cy, LineHeight());
    if (IsTabletMode())
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDHELP), kScoresComputerResults}) MakeItemOwnerDrawn(dialog, id);
    LoadScoresDialogTexts(dialog);
    CenterDialogOnOwner(dialog);
    SetUpScrollBar();
    SetScoresDialogTeamNames(dialog);
    SetScoresDialogTotals(dialog);
    if (!gScoresDialogFileMode) SetCheck(dialog, kScoresComputerResults, gShowComputerResults);
    RegisterTouchForWindow(dialog);
    PlaceInitialFocus(dialog);
}

// OK keeps the place scrolled to for the next opening, while cancelling goes back to the top entry
// held at opening.
void CloseScoresDialog(HWND dialog, bool cancel)
{
    if (IsAccessibilitySelectionOn()) {
        SetCursorPos(gScoresCursorSaved.x, gScoresCursorSaved.y);
        if (IsAccessibilitySelectionType(1)) ArmDelay(kAccessibilityDelaySlot);
    }
    if (cancel) gScoresDialogTopEntry = gScoresTopAtOpen;
    gOpenDialogOk = nullptr;
    // Null handles make a later DrawScoresTable do nothing.
    gScoresTableCtl = gScoresScrollBar = nullptr;
    EndDialog(dialog, 0);
}

void ToggleComputerResults(HWND dialog)
{
    gShowComputerResults = !gShowComputerResults;
    SetCheck(dialog, kScoresComputerResults, gShowComputerResults);
    RedrawItem(dialog, kScoresComputerResults);
    DrawScoresTable();
    RedrawSidePanel();
}

void OnScroll(WORD code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The position is read from the bar because the scroll message carries 16 bits of it.
    info.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(gScoresScrollBar, SB_CTL, &info);
    const int thumb = code == SB_THUMBTRACK ? info.nTrackPos : code == SB_THUMBPOSITION ? info.nTrackPos : info.nPos;
    ShowTopEntry(ScrolledTopEntry(code, thumb));
}

bool OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK: CloseScoresDialog(dialog, false); return true;
    case IDCANCEL: CloseScoresDialog(dialog, true); return true;
    case IDHELP: ShowHelp(dialog, gHelpFilePath.c_str(), kHelpCommandTopic, kScoresHelpTopic); return true;
    case kScoresComputerResults: ToggleComputerResults(dialog); return true;
    default: return false;
    }
}

INT_PTR ScoresDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool skinned = IsTabletMode() != 0;
    // This button is drawn before the general skin handling, because its picture depends on
    // whether the computer's results are shown.
    if (message == WM_DRAWITEM && skinned) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item != nullptr && item->CtlID == static_cast<UINT>(kScoresComputerResults)) {
            DrawSkinnedButton(item, 1, gShowComputerResults ? 1 : 0);
            return TRUE;
        }
    }
    INT_PTR result = 0;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, skinned, &result)) return result;
    switch (message) {
    // FALSE keeps the focus that PlaceInitialFocus has just set.
    case WM_INITDIALOG: InitScoresDialog(dialog); return FALSE;
    // The static is made to paint itself first and the table is drawn over it. In the other order
    // its own painting would wipe the table out.
    case WM_PAINT:
        InvalidateRect(gScoresTableCtl, nullptr, TRUE);
        UpdateWindow(gScoresTableCtl);
        DrawScoresTable();
        return FALSE;
    case WM_VSCROLL: OnScroll(LOWORD(wParam)); return TRUE;
    case WM_MOUSEWHEEL:
        if (IsWindowEnabled(gScoresScrollBar)) ShowTopEntry(WheelTopEntry(static_cast<short>(HIWORD(wParam))));
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: gInfoBoxMouseDown = 1; return TRUE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // Needs a press seen by this dialog. ShowScoresDialog clears the flag, so releasing the
        // click that opened the dialog does not close it.
        if (gInfoBoxMouseDown && IsAccessibilitySelectionOn()) CloseScoresDialog(dialog, true);
        return TRUE;
    case WM_NCACTIVATE: CloseDialogOnAccessibilityClick(dialog); return FALSE;
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), kHelpCommandTopic, kScoresHelpTopic); return TRUE;
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
    }
}

// Walks back over neighbours with the same game number, so it relies on the entries of a game
// being adjacent. The index must be valid.
int FirstEntryOfGameOf(int i)
{
    while (i > 0 && Entry(i - 1).gameNumber == Entry(i).gameNumber) --i;
    return i;
}

}  // namespace

int GetScoresColumnCount() { return gScoresDialogFileMode ? kScoresFileColumns : kScoresGameColumns; }

int IsPreparedGameInProgress() { return gPreparedGame && !gDealFileMode && IsGameUnfinished() ? 1 : 0; }

// In a game, the previous entry must be the same deal of the same game and this one must be marked
// as replayed or comparison. For file deals, the same deal number in the same file session is
// enough. Indexes out of range answer 0, which lets IsRepeatedByNextEntry be asked about the last
// row.
int IsRepeatOfPreviousEntry(int index)
{
    if (index <= 0 || index >= Count()) return 0;
    const ScoreSheetEntry& e = Entry(index);
    const ScoreSheetEntry& p = Entry(index - 1);
    if (e.inGame != p.inGame || e.dealNumber != p.dealNumber) return 0;
    if (e.inGame) return e.gameNumber == p.gameNumber && (e.replayed || e.comparison) ? 1 : 0;
    return e.fileSession == p.fileSession ? 1 : 0;
}

int IsRepeatedByNextEntry(int index) { return IsRepeatOfPreviousEntry(index + 1); }

void DrawTeamNumberInCell(HDC dc, const RECT* cell, int team, int value)
{
    if (dc == nullptr || cell == nullptr || team < 0 || team > 1) return;
    SIZE blank{};
    GetTextExtentPoint32W(dc, L" ", 1, &blank);
    RECT r = *cell;
    // Leaves the width of a blank beside the number, on the side where the reading direction puts
    // the end of the line.
    if (gRightToLeft) r.left += blank.cx;
    else r.right -= blank.cx;
    PutText(dc, FormatWithInt(L"%d", value), r, DT_RIGHT, kTeamColours[team]);
}

// Picks the top entry for a newly shown table: the start of the latest game, or later if the table
// is too short to show that game to its end.
void PositionScoresView(int tableHeight, int lineHeight)
{
    gScoresMinTopEntry = -1;
    int top = gScoresDialogTopEntry;
    if (!gScoresDialogFileMode && Count() > 0) {
        top = FirstEntryOfGameOf(Count() - 1);
        if (IsPreparedGameInProgress()) {
            // The running prepared game has no entry yet, so the table starts empty rather than
            // showing the game before it. The limit set next also keeps scrolling from reaching
            // earlier games.
            if (Entry(Count() - 1).gameNumber != gGameNumber) top = Count();
            gScoresMinTopEntry = top;
        }
    }
    // The last rows fill the table when there are enough of them.
    int first = Count(), used = 0;
    while (first > 0 && used + RowAdvance(first - 1) <= tableHeight - lineHeight) used += RowAdvance(--first);
    // The later of the two wins. In a table 106 high with lines of 16 and rows advancing 17, five
    // rows fit within 90. A game of eight entries then starts at its fourth, while a game of two
    // starts at its first with space left below.
    top = std::max(top, first);
    gScoresDialogTopEntry = std::max(0, top);
    gScoresViewPositioned = 1;
}

// Computes the new top entry without changing anything; ShowTopEntry applies it. Paging goes game
// by game in a sheet of games and five entries at a time for file deals.
int ScrolledTopEntry(int code, int thumb)
{
    const int top = gScoresDialogTopEntry, last = Count() - 1;
    int next = top;
    const bool inGame = TopIsValid() && Entry(top).inGame;
    switch (code) {
    case SB_LINEUP: next = std::max(0, top - 1); break;
    case SB_LINEDOWN: next = std::max(0, std::min(top + 1, last)); break;
    case SB_PAGEUP:
        if (Count() == 0) break;
        // Looking up the game of the entry above gives two steps: from inside a game, page up goes
        // to its start, and from its start to the start of the game before.
        if (top <= 0) next = 0;
        else if (inGame) next = FirstEntryOfGameOf(std::min(top - 1, last));
        else next = std::max(0, top - 5);
        break;
    case SB_PAGEDOWN:
        if (Count() == 0) break;
        if (inGame) {
            // Skips to the last entry of the current game and then one further, to the next game's
            // first entry. In the last game this ends on the last entry.
            next = top;
            while (next < last && Entry(next + 1).gameNumber == Entry(top).gameNumber) ++next;
            next = std::min(next + 1, last);
        } else {
            next = std::max(0, std::min(top + 5, last));
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumb; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = std::max(0, last); break;
    default: break;
    }
    if (gScoresMinTopEntry >= 0 && next < gScoresMinTopEntry) next = gScoresMinTopEntry;
    return next;
}

// A delta of -240 from entry 3 gives entry 5, and less than a full notch of 120 gives no movement.
// The inner max keeps the limit at 0 for an empty sheet.
int WheelTopEntry(int delta)
{
    const int notches = std::abs(delta) / 120;
    int next = gScoresDialogTopEntry;
    if (delta < 0) next = std::min(next + notches, std::max(0, Count() - 1));
    else next = std::max(0, next - notches);
    if (gScoresMinTopEntry >= 0 && next < gScoresMinTopEntry) next = gScoresMinTopEntry;
    return next;
}

INT_PTR ShowScoresDialog(HWND owner)
{
    gInfoBoxActivated = 0;
    gInfoBoxMouseDown = 0;
    // An empty sheet takes the form of what is open: a deal file or games.
    gScoresDialogFileMode = Count() > 0 ? (Entry(0).inGame ? 0 : 1) : (gDealFileMode ? 1 : 0);
    // The sheet may have become shorter since the top entry was set.
    if (gScoresDialogTopEntry >= Count()) gScoresDialogTopEntry = 0;
    // The template must match the file mode chosen above, as the column count and header ids are
    // taken from that mode.
    return ShowDialog(nullptr, gScoresDialogFileMode ? L"dlgScoresFichier" : L"dlgScoresPartie", owner,
                      ScoresDialogProc, IsTabletMode() != 0);
}

void CmdShowScores() { ShowScoresDialog(gMainWindow); }
