// The statistics dialog: the session's and the totals' figures, in games or
// in points, with the resets of either part of either group. Everything is
// done on working copies that OK stores back and Cancel forgets.
#include <algorithm>
#include <string>

#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/statistics.h"
#include "dialogs/statistics_figures.h"
#include "display/bitmap_helpers.h"
#include "engine/accessibility.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/help_commands.h"
#include "resources/short_texts.h"
#include "resources/window_helpers.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/full_screen.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

namespace {

// Shows the statistics counters in a dialog and lets the user reset them. InitStatisticsDialog
// copies the session and the totals into gWorkSession and gWorkTotals; the resets change only
// these copies, and Refresh recomputes gShownFigures from them and repaints. CloseStatisticsDialog
// writes the copies back when told to store and otherwise drops them. The choice between games and
// points is different: gStatisticsByPoints changes as soon as the box is clicked. The title line
// and the gap box are painted by hand over their controls, so StatisticsDialogProc repeats that on
// WM_PAINT.
constexpr int kGapBox = 7180, kTitleLine = 7181;
constexpr int kResetSession = 7100, kResetTotals = 7101;
// Each comparison id must stay one above its games id, because OnReset computes the one from the
// other.
constexpr int kResetSessionGames = 7104, kResetSessionComparisons = 7105;
constexpr int kResetTotalsGames = 7106, kResetTotalsComparisons = 7107;
constexpr int kKeepStatistics = 7102, kShowPoints = 7103;
constexpr int kKeepStatisticsCommand = 415;
constexpr int kGamesHelpTopic = 423, kPointsHelpTopic = 424;
constexpr int kAccessibilityDelaySlot = 6;
constexpr int kResetButtons[] = {kResetSession,      kResetTotals,      kResetSessionGames,
                                 kResetSessionComparisons, kResetTotalsGames, kResetTotalsComparisons};
constexpr const wchar_t* kBox = L"[Scoring box]";
constexpr const wchar_t* kDialogSection = L"[Dialog]";

// Filled when the dialog opens; the enabling of the buttons, the resets and the figures all read
// these copies, never the live counters.
StatisticsCounters gWorkSession{}, gWorkTotals{};
// Kept between paints so that the gap box can be redrawn without computing the figures again;
// ShowFigures replaces it.
StatisticsFigures gShownFigures;
POINT gStatisticsCursorSaved{};

bool Skinned() { return IsTabletMode() != 0; }

// ---- Resets of the working copies ----

std::uint32_t Less(std::uint32_t total, std::uint32_t session) { return total > session ? total - session : 0; }

// The fields of the games part and of the comparison part.
template <typename Fn>
void ForGamesPart(StatisticsCounters& a, StatisticsCounters& b, Fn fn)
{
    // The computer's wins and points belong to this part and to the comparison part, so resetting
    // either one affects them.
    for (int i = 0; i < 2; ++i) {
        fn(a.gamesWonUser[i], b.gamesWonUser[i]);
        fn(a.gamesWonComputer[i], b.gamesWonComputer[i]);
        fn(a.pointsUser[i], b.pointsUser[i]);
        fn(a.pointsComputer[i], b.pointsComputer[i]);
    }
    fn(a.games, b.games);
}

template <typename Fn>
void ForComparisonPart(StatisticsCounters& a, StatisticsCounters& b, Fn fn)
{
    for (int i = 0; i < 2; ++i) {
        fn(a.comparisonsWon[i], b.comparisonsWon[i]);
        // Running both parts in a row does no harm to the shared fields: a total of 12 with a
        // session of 5 becomes 7 and 0 in the first pass, and the second subtracts 0. Restarting
        // from the session twice likewise gives the same value.
        fn(a.gamesWonComputer[i], b.gamesWonComputer[i]);
        fn(a.comparisonPoints[i], b.comparisonPoints[i]);
        fn(a.pointsComputer[i], b.pointsComputer[i]);
    }
    fn(a.draws, b.draws);
    fn(a.comparedGames, b.comparedGames);
}

// The session's part leaves the totals and is cleared.
auto ForgetSession = [](std::uint32_t& total, std::uint32_t& session) {
    // The total has to be reduced before the session is zeroed, or nothing would be subtracted.
    // Less stops at 0, so a total of 3 with a session of 5 does not wrap round.
    total = Less(total, session);
    session = 0;
};
// The totals' part restarts from the session.
auto RestartFromSession = [](std::uint32_t& total, std::uint32_t& session) { total = session; };

// The totals are passed first and the session second, matching the parameter order of both
// lambdas; swapped, the resets would overwrite the wrong copy.
void ResetPart(int id)
{
    switch (id) {
    case kResetSessionGames: ForGamesPart(gWorkTotals, gWorkSession, ForgetSession); break;
    case kResetSessionComparisons: ForComparisonPart(gWorkTotals, gWorkSession, ForgetSession); break;
    case kResetTotalsGames: ForGamesPart(gWorkTotals, gWorkSession, RestartFromSession); break;
    case kResetTotalsComparisons: ForComparisonPart(gWorkTotals, gWorkSession, RestartFromSession); break;
    default: break;
    }
}

// ---- What may be reset ----

bool HasGames(const StatisticsCounters& c)
{
    return c.gamesWonUser[0] + c.gamesWonUser[1] + c.gamesWonComputer[0] + c.gamesWonComputer[1] > 0;
}
bool HasComparisons(const StatisticsCounters& c) { return c.comparisonsWon[0] + c.comparisonsWon[1] + c.draws > 0; }

// A totals reset makes the totals equal to the session, so it is offered only when some number of
// wins is higher than the session's. Points are not looked at.
bool TotalsExceedInGames(const StatisticsCounters& t, const StatisticsCounters& s)
{
    for (int i = 0; i < 2; ++i)
        if (t.gamesWonUser[i] > s.gamesWonUser[i] || t.gamesWonComputer[i] > s.gamesWonComputer[i]) return true;
    return false;
}

bool TotalsExceedInComparisons(const StatisticsCounters& t, const StatisticsCounters& s)
{
    for (int i = 0; i < 2; ++i)
        if (t.comparisonsWon[i] > s.comparisonsWon[i]) return true;
    return t.draws > s.draws;
}

// In tablet mode a reset that cannot act is not shown at all.
void SetResetEnabled(HWND dialog, int id, bool enabled)
{
    // The enabled state is more than appearance: OnReset asks for it to decide whether a part may
    // still be reset.
    EnableItem(dialog, id, enabled);
    if (Skinned()) ShowItem(dialog, id, enabled);
}

// Reads the working copies, so they must be filled first. A group's button is on as soon as one of
// its two parts can be reset.
void EnableResetButtons(HWND dialog)
{
    const bool sessionGames = HasGames(gWorkSession), sessionComparisons = HasComparisons(gWorkSession);
    const bool totalsGames = TotalsExceedInGames(gWorkTotals, gWorkSession);
    const bool totalsComparisons = TotalsExceedInComparisons(gWorkTotals, gWorkSession);
    SetResetEnabled(dialog, kResetSessionGames, sessionGames);
    SetResetEnabled(dialog, kResetSessionComparisons, sessionComparisons);
    SetResetEnabled(dialog, kResetSession, sessionGames || sessionComparisons);
    SetResetEnabled(dialog, kResetTotalsGames, totalsGames);
    SetResetEnabled(dialog, kResetTotalsComparisons, totalsComparisons);
    SetResetEnabled(dialog, kResetTotals, totalsGames || totalsComparisons);
}

// ---- Painting the title line and the gap box ----

HBRUSH BackgroundBrush()
{
    // Falls back from the bar brush to the button face brush and then to the system's own, so
    // FillRect gets a brush even when the program's brushes do not exist. The caller must not
    // delete the result.
    if (Skinned() && gBarBrush) return gBarBrush;
    return gButtonFaceBrush ? gButtonFaceBrush : GetSysColorBrush(COLOR_BTNFACE);
}
COLORREF TextColour() { return Skinned() ? gBarTextColour : RGB(0, 0, 0); }

// The table's Arial of the dialog size class, bold or normal, as the scores use it.
HFONT PaintFont(bool bold)
{
    // The size class is clamped to 0 to 4 before it indexes the font table; slot 2 is the bold
    // font and slot 0 the normal one.
    HFONT font = gTableFonts[std::clamp(gDialogSizeClass, 0, 4)][bold ? 2 : 0];
    return font ? font : GetDialogFont(bold ? 2 : 0);
}

// Paints into a memory bitmap of the control's size, then shows it at once.
template <typename Paint>
void PaintControl(HWND dialog, int id, Paint paint)
{
    // A missing control or one without area is skipped, since no usable bitmap could be made for
    // it.
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return;
    RECT r{};
    GetClientRect(control, &r);
    if (r.right <= 0 || r.bottom <= 0) return;
    HDC screen = GetDC(control);
    HDC dc = CreateCompatibleDC(screen);
    // Created from the screen's context, not the memory one: a new memory context holds a
    // monochrome bitmap, and a bitmap compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    FillRect(dc, &r, BackgroundBrush());
    SetBkMode(dc, TRANSPARENT);
    // The callback must put back any object it selects, because the context is deleted right after
    // the copy.
    paint(dc, r);
    BitBlt(screen, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    // The bitmap has to be selected out of the context before it can be deleted.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(control, screen);
}

void PaintTitleLine(HWND dialog)
{
    PaintControl(dialog, kTitleLine, [](HDC dc, RECT r) {
        const std::wstring title = SectionText(kBox, gStatisticsByPoints ? 41607 : 41606);
        HGDIOBJ oldFont = SelectObject(dc, PaintFont(true));
        SetTextColor(dc, TextColour());
        DrawTextW(dc, title.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, oldFont);
    });
}

SIZE Measure(HDC dc, HFONT font, const std::wstring& text)
{
    SIZE size{};
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size;
}

void PaintGapBox(HWND dialog)
{
    PaintControl(dialog, kGapBox, [](HDC dc, RECT r) {
        // Returning here still leaves the control filled with the background, which wipes a box
        // painted earlier.
        if (!gShownFigures.gapShown) return;
        // The blanks are measured with the value and so become the margin inside the frame.
        const std::wstring value = L" " + gShownFigures.gapValue + L" ";
        const std::wstring& change = gShownFigures.gapChange;
        HFONT valueFont = PaintFont(true), changeFont = PaintFont(false);
        const SIZE valueSize = Measure(dc, valueFont, value);
        const SIZE changeSize = change.empty() ? SIZE{0, 0} : Measure(dc, changeFont, change);
        // Value and change are centred as one block: in a width of 200, a value of 60 and a change
        // of 30 start at 55, so the box spans 55 to 115 and the change 115 to 145.
        const int left = (r.right - valueSize.cx - changeSize.cx) / 2;
        RECT box{left, 0, left + valueSize.cx, r.bottom};
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        HGDIOBJ oldFont = SelectObject(dc, valueFont);
        // Black whatever the skin, since the box is always white; the change stands on the
        // dialog's background and takes its text colour.
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, value.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (!change.empty()) {
            SelectObject(dc, changeFont);
            SetTextColor(dc, TextColour());
            RECT after{box.right, 0, box.right + changeSize.cx, r.bottom};
            DrawTextW(dc, change.c_str(), -1, &after, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(dc, oldFont);
    });
}

// ---- Texts and figures ----

void ShowFigures(HWND dialog)
{
    gShownFigures = ComputeStatisticsFigures(gWorkSession, gWorkTotals, gStatisticsByPoints);
    for (const StatisticsCell& cell : gShownFigures.cells) SetDlgItemTextW(dialog, cell.id, cell.text.c_str());
}

void SetHeaders(HWND dialog)
{
    struct Header { int session, totals; const wchar_t* text; };
    // Each row pairs the session's control with the totals' control showing the same name. The
    // text pointers are only borrowed and are used before the function returns.
    const Header headers[] = {
        {7154, 7159, gPlayerNames[0].c_str()},
        {7150, 7155, gTeamInitials[0]},
        {7151, 7156, gTeamInitials[1]},
        {7152, 7157, gComparisonSideCustomNames[0].c_str()},
        {7153, 7158, gComparisonSideCustomNames[1].c_str()},
        {7161, 7164, gComparisonSideCustomNames[0].c_str()},
        {7162, 7165, gComparisonSideCustomNames[1].c_str()},
    };
    for (const Header& h : headers) {
        SetDlgItemTextW(dialog, h.session, h.text);
        SetDlgItemTextW(dialog, h.totals, h.text);
    }
}

void SetTexts(HWND dialog)
{
    SetWindowTextW(dialog, SectionCaption(kBox, 41600).c_str());
    SetStandardButtonTexts(dialog);
    const std::wstring reset = SectionText(kDialogSection, 41005);
    SetDlgItemTextW(dialog, kResetSession, reset.c_str());
    SetDlgItemTextW(dialog, kResetTotals, reset.c_str());
    std::wstring letter = reset;
    // The mnemonic mark is removed before the first letter is taken, so "&Reset" gives "R" and not
    // "&". An empty text stays empty.
    letter.erase(std::remove(letter.begin(), letter.end(), L'&'), letter.end());
    letter = letter.substr(0, 1);
    for (int id : {kResetSessionGames, kResetSessionComparisons, kResetTotalsGames, kResetTotalsComparisons})
        SetDlgItemTextW(dialog, id, letter.c_str());
    SetItemSectionText(dialog, kKeepStatistics, kBox, 41603);
    SetItemSectionText(dialog, kShowPoints, kBox, 41605);
}

// Needed after anything that changes the working copies or the unit; the two hand-painted controls
// do not follow the new figures by themselves.
void Refresh(HWND dialog)
{
    ShowFigures(dialog);
    for (int id : kResetButtons) RedrawItem(dialog, id);
    PaintTitleLine(dialog);
    PaintGapBox(dialog);
}

void PlaceInitialFocus(HWND dialog)
{
    HWND ok = GetDlgItem(dialog, IDOK);
    if (IsAccessibilitySelectionOn()) {
        // The pointer's position is saved before it is moved to the middle of OK, so that closing
        // the dialog can put it back.
        GetCursorPos(&gStatisticsCursorSaved);
        RECT r{};
        GetWindowRect(ok, &r);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    SetFocus(ok);
}

void InitStatisticsDialog(HWND dialog)
{
    gOpenDialogOk = dialog;
    gDialogSkinActive = 1;
    SetTexts(dialog);
    CenterDialogOnOwner(dialog);
    SetCheck(dialog, kKeepStatistics, gKeepStatistics);
    SetCheck(dialog, kShowPoints, gStatisticsByPoints);
    // Both copies must be in place before EnableResetButtons and ShowFigures, which read them.
    gWorkSession = gSessionStatistics;
    gWorkTotals = LoadStatisticsTotals();
    EnableResetButtons(dialog);
    if (Skinned()) {
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL), static_cast<int>(IDHELP), kShowPoints})
            MakeItemOwnerDrawn(dialog, id);
        for (int id : kResetButtons) MakeItemOwnerDrawn(dialog, id);
    }
    SetHeaders(dialog);
    ShowFigures(dialog);
    RegisterTouchForDialog(dialog, nullptr);
    PlaceInitialFocus(dialog);
}

void CloseStatisticsDialog(HWND dialog, bool store)
{
    // The pointer goes back on OK and Cancel alike, under the same condition that saved it.
    if (IsAccessibilitySelectionOn()) {
        SetCursorPos(gStatisticsCursorSaved.x, gStatisticsCursorSaved.y);
        if (IsAccessibilitySelectionType(1)) ArmDelay(kAccessibilityDelaySlot);
    }
    if (store) {
        // The check box is read only here, so a changed tick has no effect after Cancel. The menu
        // command is updated with it.
        gKeepStatistics = IsChecked(dialog, kKeepStatistics) != 0;
        CheckCommand(kKeepStatisticsCommand, gKeepStatistics);
        gSessionStatistics = gWorkSession;
        StoreStatisticsTotals(gWorkTotals);
    }
    gOpenDialogOk = nullptr;
    EndDialog(dialog, store ? IDOK : IDCANCEL);
}

// A part's own button, or the group's button for both of its parts.
void OnReset(HWND dialog, int id)
{
    const int games = id == kResetTotals || id == kResetTotalsGames ? kResetTotalsGames : kResetSessionGames;
    const int comparisons = games + 1;
    const int whole = games == kResetSessionGames ? kResetSession : kResetTotals;
    for (int part : {games, comparisons}) {
        // The group's button acts only on parts still enabled, so a part already reset is not run
        // again: kResetSession tries 7104 and then 7105.
        if ((id == whole || id == part) && IsItemEnabled(dialog, part)) {
            ResetPart(part);
            SetResetEnabled(dialog, part, false);
        }
    }
    // The group's button goes off once neither part is left to reset.
    if (!IsItemEnabled(dialog, games) && !IsItemEnabled(dialog, comparisons)) SetResetEnabled(dialog, whole, false);
    Refresh(dialog);
    // The button just pressed may now be disabled or hidden, and a disabled window gets no
    // keyboard input, so the focus moves to OK.
    SetFocus(GetDlgItem(dialog, IDOK));
}

void OnShowPoints(HWND dialog)
{
    // The global is flipped first because the check mark, the title, the figures and the help
    // topic all follow it. Cancel does not turn it back.
    gStatisticsByPoints = !gStatisticsByPoints;
    SetCheck(dialog, kShowPoints, gStatisticsByPoints);
    RedrawItem(dialog, kShowPoints);
    Refresh(dialog);
}

void ShowStatisticsHelp(HWND dialog)
{
    ShowHelp(dialog, gHelpFilePath.c_str(), kHelpCommandTopic, gStatisticsByPoints ? kPointsHelpTopic : kGamesHelpTopic);
}

// False means the id is not handled here, and the dialog procedure then returns FALSE for it.
bool OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK: CloseStatisticsDialog(dialog, true); return true;
    case IDCANCEL: CloseStatisticsDialog(dialog, false); return true;
    case IDHELP: ShowStatisticsHelp(dialog); return true;
    case kShowPoints: OnShowPoints(dialog); return true;
    case kResetSession:
    case kResetTotals:
    case kResetSessionGames:
    case kResetSessionComparisons:
    case kResetTotalsGames:
    case kResetTotalsComparisons: OnReset(dialog, id); return true;
    default: return false;
    }
}

INT_PTR StatisticsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool skinned = Skinned();
    if (message == WM_DRAWITEM && skinned) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Tested before the general skin handling so that this button is drawn with its on or off
        // state taken from gStatisticsByPoints.
        if (item != nullptr && item->CtlID == static_cast<UINT>(kShowPoints)) {
            DrawSkinnedButton(item, 1, gStatisticsByPoints ? 1 : 0);
            return TRUE;
        }
    }
    INT_PTR result = 0;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, skinned, &result)) return result;
    switch (message) {
    // FALSE because PlaceInitialFocus has already set the focus; TRUE would let the system choose
    // the control.
    case WM_INITDIALOG: InitStatisticsDialog(dialog); return FALSE;
    case WM_PAINT:
        for (int id : {kTitleLine, kGapBox}) {
            // The controls are made to paint themselves first; a paint of theirs still pending
            // would otherwise cover what is drawn next.
            InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
            UpdateWindow(GetDlgItem(dialog, id));
        }
        PaintTitleLine(dialog);
        PaintGapBox(dialog);
        return FALSE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: gInfoBoxMouseDown = 1; return TRUE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // A release closes the dialog, as Cancel does, only if a press was noted first and
        // accessibility selection is on.
        if (gInfoBoxMouseDown && IsAccessibilitySelectionOn()) CloseStatisticsDialog(dialog, false);
        return TRUE;
    case WM_NCACTIVATE: CloseDialogOnAccessibilityClick(dialog); return FALSE;
    case WM_HELP: ShowStatisticsHelp(dialog); return TRUE;
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
    }
}

}  // namespace

void ShowStatisticsDialog()
{
    // Cleared before the dialog opens, so that a press left over from an earlier box cannot make
    // the first release close this one.
    gInfoBoxActivated = 0;
    gInfoBoxMouseDown = 0;
    ShowDialog(nullptr, L"dlgStatistiques", gMainWindow, StatisticsDialogProc, IsTabletMode() != 0);
}
