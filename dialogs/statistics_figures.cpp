// The statistics dialog's figures and cell texts.
#include "dialogs/statistics_figures.h"

#include <algorithm>
#include <cstdlib>

#include "dialogs/dialog_texts.h"
#include "resources/text_lookup.h"
#include "resources/format_sanitise.h"

namespace {

// Turns two sets of counters into the texts of the statistics dialog. ComputeStatisticsFigures
// copies the session and the totals into signed Figures and subtracts one from the other to get
// the totals as they stood before this session. The cell writers then derive shares or averages
// from the counts and append id and text pairs to the result, with changes for the totals group
// alone. The gap between user and computer comes last. No state is kept between calls.
constexpr const wchar_t* kBox = L"[Scoring box]";
// A cell's id is its group's base plus an offset from 0 to 9, so the session uses 7000 to 7009 and
// the totals 7050 to 7059.
constexpr int kSessionBase = 7000, kTotalsBase = 7050;
constexpr int kSessionGroup = 7166, kTotalsGroup = 7167;
constexpr int kSessionComparisonGroup = 7160, kTotalsComparisonGroup = 7163;
constexpr int kSessionDrawsLabel = 7168, kTotalsDrawsLabel = 7169;

// One instance of the counters in signed arithmetic: the session, the totals,
// or the totals before this session (their difference).
struct Figures {
    // Index 0 is the side whose share, score or positive gap is shown; index 1 is the opposing
    // side.
    long long wonUser[2], wonComputer[2], comparisonsWon[2], draws;
    // games divides the user's and the computer's point gaps, comparedGames the comparison gap.
    // Neither is used for the win shares.
    long long games, pointsUser[2], pointsComputer[2], comparisonPoints[2], comparedGames;

    // Shares are taken over the sum of both sides' wins, not over the games counter.
    long long UserGames() const { return wonUser[0] + wonUser[1]; }
    long long ComputerGames() const { return wonComputer[0] + wonComputer[1]; }
    // Draws belong in this sum because ComparisonScore gives them half a win each and divides by
    // it.
    long long Comparisons() const { return comparisonsWon[0] + comparisonsWon[1] + draws; }
};

// Everything is widened to long long before any subtraction, so that differences and point gaps
// can go below zero.
Figures Signed(const StatisticsCounters& c)
{
    Figures f{};
    for (int i = 0; i < 2; ++i) {
        f.wonUser[i] = c.gamesWonUser[i];
        f.wonComputer[i] = c.gamesWonComputer[i];
        f.comparisonsWon[i] = c.comparisonsWon[i];
        f.pointsUser[i] = c.pointsUser[i];
        f.pointsComputer[i] = c.pointsComputer[i];
        f.comparisonPoints[i] = c.comparisonPoints[i];
    }
    f.draws = c.draws;
    f.games = c.games;
    f.comparedGames = c.comparedGames;
    return f;
}

// Subtracts counts, not percentages: 31 wins of 50 less 7 of 10 leaves 24 of 40, from which the
// earlier share is worked out afresh. A counter added to Figures must be added here too, or it
// stays 0 in the result.
Figures Difference(const Figures& a, const Figures& b)
{
    Figures d{};
    for (int i = 0; i < 2; ++i) {
        d.wonUser[i] = a.wonUser[i] - b.wonUser[i];
        d.wonComputer[i] = a.wonComputer[i] - b.wonComputer[i];
        d.comparisonsWon[i] = a.comparisonsWon[i] - b.comparisonsWon[i];
        d.pointsUser[i] = a.pointsUser[i] - b.pointsUser[i];
        d.pointsComputer[i] = a.pointsComputer[i] - b.pointsComputer[i];
        d.comparisonPoints[i] = a.comparisonPoints[i] - b.comparisonPoints[i];
    }
    d.draws = a.draws - b.draws;
    d.games = a.games - b.games;
    d.comparedGames = a.comparedGames - b.comparedGames;
    return d;
}

// ---- The values of one instance ----

int UserShare(const Figures& f) { return StatisticsShare(f.wonUser[0], f.UserGames()); }
int ComputerShare(const Figures& f) { return StatisticsShare(f.wonComputer[0], f.ComputerGames()); }
int Score(const Figures& f) { return ComparisonScore(f.comparisonsWon[0], f.draws, f.Comparisons()); }
// Averages keep their decimals here; they are dropped where they are shown.
int UserAverage(const Figures& f) { return AveragePointGap(f.pointsUser[0], f.pointsUser[1], f.games); }
int ComputerAverage(const Figures& f) { return AveragePointGap(f.pointsComputer[0], f.pointsComputer[1], f.games); }
// Divides by the compared games alone, so games without a comparison do not dilute the average.
int ComparisonAverage(const Figures& f)
{
    return AveragePointGap(f.comparisonPoints[0], f.comparisonPoints[1], f.comparedGames);
}

// ---- Cell texts ----

std::wstring Number(long long value) { return std::to_wstring(value); }

// Both values are in hundredths of a percent: share 5250 with change -125 gives "52,50% (-1,25)".
// A change of zero leaves no brackets.
std::wstring ShareText(int share, bool withChange, int change)
{
    std::wstring text = FormatHundredths(share) + L"%";
    if (withChange && change != 0) text += L" (" + std::wstring(change < 0 ? L"-" : L"+") + FormatHundredths(std::abs(change)) + L")";
    return text;
}

std::wstring AverageText(int average, bool withChange, int change)
{
    // The average and its change lose decimals independently: 12345 with a change of -50 gives
    // "+123 (-0,50)".
    std::wstring text = FormatSignedHundredths(DropDecimalsFrom100(average));
    change = DropDecimalsFrom100(change);
    if (withChange && change != 0) text += L" (" + FormatSignedHundredths(change) + L")";
    return text;
}

std::wstring GamesTitle(int groupText, long long games)
{
    // The singular or plural wording is chosen by the count before the number is put into it.
    const std::wstring count = FormatWithInt(SectionText(kBox, CountTakesSingular(games) ? 41519 : 41520), static_cast<int>(games));
    return SectionText(kBox, groupText) + L" : " + count;
}

// Holds a reference to the result it appends to, so it must not outlive it.
class CellWriter {
public:
    CellWriter(StatisticsFigures& out, int base) : out_(out), base_(base) {}
    // A hidden cell is still appended, with an empty text, so each offset has an entry. The caller
    // builds the text even then, which is why the share and average functions must accept zero
    // games.
    void Put(int offset, bool shown, const std::wstring& text) { out_.cells.push_back({base_ + offset, shown ? text : L""}); }

private:
    StatisticsFigures& out_;
    int base_;
};

// Games mode: wins, shares, comparisons and draws of one group.
void PutGamesCells(StatisticsFigures& out, int base, const Figures& f, const Figures* before)
{
    CellWriter cell(out, base);
    // User games, computer games and comparisons are tested separately, so one kind can be blank
    // while the others show.
    const bool user = f.UserGames() > 0, computer = f.ComputerGames() > 0, compared = f.Comparisons() > 0;
    cell.Put(0, user, Number(f.wonUser[0]));
    cell.Put(1, user, Number(f.wonUser[1]));
    cell.Put(2, computer, Number(f.wonComputer[0]));
    cell.Put(3, computer, Number(f.wonComputer[1]));
    // The change is the difference of two already truncated shares. 24 of 40 before and 31 of 50
    // now give 6000 and 6200, shown as "62% (+2)". With nothing before, the earlier share is 0 and
    // the change equals the share.
    cell.Put(4, user, ShareText(UserShare(f), before, before ? UserShare(f) - UserShare(*before) : 0));
    cell.Put(5, computer, ShareText(ComputerShare(f), before, before ? ComputerShare(f) - ComputerShare(*before) : 0));
    cell.Put(6, compared, Number(f.comparisonsWon[0]));
    cell.Put(7, compared, Number(f.comparisonsWon[1]));
    cell.Put(8, compared, ShareText(Score(f), before, before ? Score(f) - Score(*before) : 0));
    cell.Put(9, compared, Number(f.draws));
}

// Points mode: point sums and average gaps per game of one group.
void PutPointsCells(StatisticsFigures& out, int base, const Figures& f, const Figures* before)
{
    CellWriter cell(out, base);
    // One condition covers the whole group, so with games but no compared games the comparison
    // average shows as "0".
    const bool shown = f.games > 0;
    cell.Put(0, shown, Number(f.pointsUser[0]));
    cell.Put(1, shown, Number(f.pointsUser[1]));
    cell.Put(2, shown, Number(f.pointsComputer[0]));
    cell.Put(3, shown, Number(f.pointsComputer[1]));
    cell.Put(4, shown, AverageText(UserAverage(f), before, before ? UserAverage(f) - UserAverage(*before) : 0));
    cell.Put(5, shown,
             AverageText(ComputerAverage(f), before, before ? ComputerAverage(f) - ComputerAverage(*before) : 0));
    cell.Put(6, shown, Number(f.comparisonPoints[0]));
    cell.Put(7, shown, Number(f.comparisonPoints[1]));
    cell.Put(8, shown,
             AverageText(ComparisonAverage(f), before, before ? ComparisonAverage(f) - ComparisonAverage(*before) : 0));
    // Offset 9 holds the draws in games mode; it is blanked here so that both modes fill the same
    // ten ids.
    cell.Put(9, false, L"");
}

void PutGroupTitles(StatisticsFigures& out, const Figures& session, const Figures& totals, bool byPoints)
{
    auto games = [byPoints](const Figures& f) {
        // In games mode the user's and the computer's games are counted apart, so the title takes
        // the larger count.
        return byPoints ? f.games : std::max(f.UserGames(), f.ComputerGames());
    };
    auto compared = [byPoints](const Figures& f) { return byPoints ? f.comparedGames : f.Comparisons(); };
    out.cells.push_back({kSessionGroup, GamesTitle(41601, games(session))});
    out.cells.push_back({kTotalsGroup, GamesTitle(41602, games(totals))});
    out.cells.push_back({kSessionComparisonGroup, GamesTitle(41512, compared(session))});
    out.cells.push_back({kTotalsComparisonGroup, GamesTitle(41512, compared(totals))});
    // The colon belongs to the games mode branch only; in points mode the label is empty, like the
    // draws cell beside it.
    const std::wstring draws = byPoints ? L"" : SectionText(kBox, 41604) + L" :";
    out.cells.push_back({kSessionDrawsLabel, draws});
    out.cells.push_back({kTotalsDrawsLabel, draws});
}

void PutGamesGap(StatisticsFigures& out, const Figures& totals, const Figures& before)
{
    const int gap = UserShare(totals) - ComputerShare(totals);
    // Shares of 55 and 48 percent now, against 54 and 49 before, give a gap of 700 and a change of
    // 200: "+ 7" and " (+2)".
    const int change = gap - (UserShare(before) - ComputerShare(before));
    out.gapValue = gap == 0 ? L"  =  " : std::wstring(gap > 0 ? L"+ " : L"- ") + FormatHundredths(std::abs(gap));
    if (change != 0)
        out.gapChange = L" (" + std::wstring(change < 0 ? L"-" : L"+") + FormatHundredths(std::abs(change)) + L")";
}

void PutPointsGap(StatisticsFigures& out, const Figures& totals, const Figures& before)
{
    const int rawGap = UserAverage(totals) - ComputerAverage(totals);
    const int gap = DropDecimalsFrom100(rawGap);
    // The change is taken from the gaps with their decimals, and only then shortened, so that
    // shortening the gap does not distort it.
    int change = DropDecimalsFrom100(rawGap - (UserAverage(before) - ComputerAverage(before)));
    // From a gap of one whole point, the change is cut to whole points toward zero: a gap of 250
    // after 190 gives 60, which becomes 0 and leaves gapChange empty. With a gap of 80 after 20
    // the 60 is kept.
    if (std::abs(gap) >= 100) change = change / 100 * 100;
    out.gapValue = gap == 0 ? L"  =  " : std::wstring(gap > 0 ? L"+" : L"- ") + FormatHundredths(std::abs(gap));
    if (change != 0) out.gapChange = L" (" + FormatSignedHundredths(change) + L")";
}

}  // namespace

int StatisticsShare(long long wins, long long games)
{
    // Also catches negative counts, which Difference yields if the session exceeds the totals.
    if (wins <= 0 || games <= 0) return 0;
    // The cast truncates: 1 win of 3 gives 3333, shown as "33,33".
    return static_cast<int>(static_cast<double>(wins) * 10000.0 / static_cast<double>(games));
}

int ComparisonScore(long long wonByUser, long long draws, long long comparisons)
{
    if (comparisons <= 0) return 0;
    // Both sides of the fraction are doubled so that a draw counts as one: 3 wins and 1 draw in 5
    // comparisons give 7 over 10, or 7000.
    return static_cast<int>(static_cast<double>(2 * wonByUser + draws) * 10000.0 / static_cast<double>(2 * comparisons));
}

int AveragePointGap(long long a, long long b, long long games)
{
    if (games <= 0) return 0;
    // The size is divided without its sign, which is put back below: 100 against 250 over 4 games
    // gives 3750, then -3750.
    const long long size = std::llabs(a - b) * 100 / games;
    return static_cast<int>(a < b ? -size : size);
}

// The limit is 10000 because values are in hundredths: 9999 is kept, 12345 becomes 12300 and
// -12345 becomes -12300.
int DropDecimalsFrom100(int value) { return std::abs(value) >= 10000 ? value / 100 * 100 : value; }

std::wstring FormatHundredths(int value)
{
    // The sign goes in front of the whole value, never into the decimals.
    const long long size = std::llabs(static_cast<long long>(value));
    // Writing the sign separately keeps it when the whole part is 0: -50 starts as "-0" and ends
    // as "-0,50".
    std::wstring text = (value < 0 ? L"-" : L"") + std::to_wstring(size / 100);
    // Decimals below ten get a leading zero, so 1205 reads "12,05" and not "12,5".
    if (size % 100 != 0) text += (size % 100 < 10 ? L",0" : L",") + std::to_wstring(size % 100);
    return text;
}

std::wstring FormatSignedHundredths(int value) { return (value > 0 ? L"+" : L"") + FormatHundredths(value); }

StatisticsFigures ComputeStatisticsFigures(const StatisticsCounters& session, const StatisticsCounters& totals,
                                           bool byPoints)
{
    StatisticsFigures out;
    const Figures s = Signed(session), t = Signed(totals);
    // Relies on the totals already including the session.
    const Figures before = Difference(t, s);
    PutGroupTitles(out, s, t, byPoints);
    if (byPoints) {
        PutPointsCells(out, kSessionBase, s, nullptr);
        PutPointsCells(out, kTotalsBase, t, &before);
    } else {
        PutGamesCells(out, kSessionBase, s, nullptr);
        PutGamesCells(out, kTotalsBase, t, &before);
    }
    // Both modes test the computer's won games. Without any, the function returns with the gap
    // texts empty.
    out.gapShown = t.ComputerGames() > 0;
    if (!out.gapShown) return out;
    if (byPoints) PutPointsGap(out, t, before);
    else PutGamesGap(out, t, before);
    return out;
}
