// The statistics: what a deal's end counts, the figures and their texts in
// games and in points, and the dialog with its resets, OK and Cancel.
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_test_desktop.h"
#include "tests/dialogs/dialog_steps.h"

#include "dialogs/advantage_dealing.h"
#include "dialogs/dialog_entries.h"
#include "dialogs/statistics.h"
#include "dialogs/statistics_figures.h"
#include "engine/game_lifecycle.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/unicode.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "resources/short_texts.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

namespace {

namespace fs = std::filesystem;
using dialog_steps::Press;
using dialog_steps::Step;
using dialog_steps::WhileOpen;

// Every test here starts from zero in both sets of counters, the session's in memory and the
// stored totals, with no comparison mode and the games view chosen. A test that needs another
// state sets it after SetUp.
class Statistics : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDialogTestDesktop();
        const fs::path folder = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "statistics" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Each test has a folder of its own, emptied first, so nothing left by an earlier run or
        // another test can be read back.
        fs::remove_all(folder);
        fs::create_directories(folder);
        gDataFolder = Utf8ToWide(folder.string()) + L"\\";
        LoadShortTexts();
        for (std::wstring& name : gPlayerNames) name.clear();
        for (std::wstring& name : gComparisonSideCustomNames) name.clear();
        BuildPlayerNameLabels();
        ResetSessionStatistics();
        StoreStatisticsTotals(StatisticsCounters{});
        // Counting needs this switch on, and each of the three flags zeroed below is enough on its
        // own to keep a game from being counted.
        gKeepStatistics = true;
        gStatisticsByPoints = false;
        gComparisonMode = 0;
        gPreparedGame = gGameResumed = gAdvantageTestRunning = 0;
    }
    void TearDown() override
    {
        // Leaves no idle hook behind that could act on a dialog opened by the next test.
        PlatformSetDialogIdleHook(nullptr);
        gKeepStatistics = false;
        gComparisonMode = 0;
        ClearScoreSheet();
    }
};

// An id of 0 reads the title bar of the dialog itself. The buffer starts zeroed, so a read that
// writes nothing gives an empty string; longer texts are cut at 255 characters.
std::wstring Text(HWND dialog, int id)
{
    wchar_t buf[256] = {};
    GetWindowTextW(id == 0 ? dialog : GetDlgItem(dialog, id), buf, 256);
    return buf;
}

// The step keeps the pointer, not a copy of the name, and runs only later while a dialog is open.
// The name must therefore live that long, as a string literal does.
Step Png(const char* name)
{
    return [name](HWND d) {
        fs::create_directories(QUORVIN_TEST_OUTPUT_DIR);
        PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name + ".png");
    };
}

std::wstring Cell(const StatisticsFigures& f, int id)
{
    for (const StatisticsCell& c : f.cells)
        if (c.id == id) return c.text;
    return L"<none>";
}

// ---- Counting at a deal's end ----

// The deal just recorded ended a game won by winner (2 goes on, 3 nobody).
void RecordGameEnd(int winner, int ns = 520, int ew = 310)
{
    ClearScoreSheet();
    ScoreSheetEntry& e = gScoreSheet[0];
    e = ScoreSheetEntry{};
    e.inGame = 1;
    e.gameNumber = 1;
    e.gameTotals[0] = ns;
    e.gameTotals[1] = ew;
    e.gameOutcome = winner;
    // With -1 the record carries no ended game of the computer's table, so only the user's game
    // can be counted.
    e.comparisonLineOutcome = -1;
    gGameNumber = 1;
    gGameOutcome = winner;
    // Must point at the record filled above; the points expected later, 520 and 310 by default,
    // are the game totals of that record.
    gGameEndRecord = 0;
    gMatchOutcome = kGameGoesOn;
    RecordGameStatistics();
}

TEST_F(Statistics, AGameIsCountedOnlyWhenKeptDecidedAndPlainlyPlayed)
{
    // The first row meets every condition; each other row breaks just one of them, so a failure
    // names the condition that was not respected.
    struct Case {
        const char* what;
        bool keep;
        std::uint8_t prepared, testRunning, resumed;
        int outcome;
        bool counted;
    } cases[] = {
        {"kept and won", true, 0, 0, 0, 0, true},
        {"not kept", false, 0, 0, 0, 0, false},
        {"prepared game", true, 1, 0, 0, 0, false},
        {"advantage test", true, 0, 1, 0, 1, false},
        {"resumed game", true, 0, 0, 1, 1, false},
        {"game goes on", true, 0, 0, 0, kGameGoesOn, false},
        {"no winner", true, 0, 0, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sets are zeroed for each row, otherwise the game counted in the first row would
        // still show as 1 in the rows that expect 0.
        ResetSessionStatistics();
        StoreStatisticsTotals(StatisticsCounters{});
        gKeepStatistics = c.keep;
        gPreparedGame = c.prepared;
        gAdvantageTestRunning = c.testRunning;
        gGameResumed = c.resumed;
        RecordGameEnd(c.outcome);
        const std::uint32_t expected = c.counted ? 1 : 0;
        EXPECT_EQ(gSessionStatistics.games, expected);
        EXPECT_EQ(LoadStatisticsTotals().games, expected);
        if (c.counted) {
            // The outcome serves as the index of the winning side, so a row marked as counted must
            // have outcome 0 or 1.
            EXPECT_EQ(gSessionStatistics.gamesWonUser[c.outcome], 1u);
            EXPECT_EQ(gSessionStatistics.pointsUser[0], 520u);
            EXPECT_EQ(gSessionStatistics.pointsUser[1], 310u);
        }
    }
    gPreparedGame = gAdvantageTestRunning = gGameResumed = 0;
}

TEST_F(Statistics, ComparedGameWaitsForTheReplayToDecide)
{
    // In this mode the first call counts nothing although the user's game is won. The second call,
    // made once the replay is on the sheet, counts both tables' games and the comparison together.
    gComparisonMode = 2;
    RecordGameEnd(0);  // the user's last deal: the replay has not ended yet
    EXPECT_EQ(gSessionStatistics.games, 0u);
    // The replay of that deal ends the computer's game, won by East-West.
    ScoreSheetEntry& user = gScoreSheet[0];
    // The comparison's winner and its totals, 4 to 9, stand on the user's record, while the points
    // of the computer's game, 400 to 510, stand on the replay's record.
    user.matchWinner = 1;
    user.matchTotals[0] = 4;
    user.matchTotals[1] = 9;
    gScoreSheetCount = 1;
    ScoreSheetEntry& replay = gScoreSheet[1];
    replay = ScoreSheetEntry{};
    replay.inGame = replay.replayed = replay.comparison = 1;
    replay.gameNumber = 1;
    replay.comparisonLineTotals[0] = 400;
    replay.comparisonLineTotals[1] = 510;
    replay.comparisonLineOutcome = 1;
    gMatchOutcome = 1;
    gMatchEndRecord = 1;
    RecordGameStatistics();
    // A reference, not a copy: the checks after the second comparison below see the counters as
    // they have become by then.
    const StatisticsCounters& s = gSessionStatistics;
    EXPECT_EQ(s.games, 1u);
    EXPECT_EQ(s.gamesWonUser[0], 1u);
    EXPECT_EQ(s.gamesWonComputer[1], 1u);
    EXPECT_EQ(s.pointsComputer[0], 400u);
    EXPECT_EQ(s.pointsComputer[1], 510u);
    EXPECT_EQ(s.comparedGames, 1u);
    EXPECT_EQ(s.comparisonsWon[1], 1u);
    EXPECT_EQ(s.comparisonPoints[0], 4u);
    EXPECT_EQ(s.comparisonPoints[1], 9u);
    // A comparison with an equal result is a draw.
    user.matchWinner = 2;
    // Without an ended game on the replay's record only the comparison is counted again, so
    // comparedGames goes to 2 while games stays at 1. gMatchOutcome is still 1 here, so the draw
    // comes from the user's record.
    replay.comparisonLineOutcome = -1;
    RecordGameStatistics();
    EXPECT_EQ(s.draws, 1u);
    EXPECT_EQ(s.comparedGames, 2u);
    EXPECT_EQ(s.games, 1u);
}

// ---- Figures ----

TEST_F(Statistics, HundredthsAreWrittenWithTheirSignInFront)
{
    // Values are in hundredths and written with a decimal comma. Whole numbers lose their
    // decimals, 5 is padded to 0,05, and zero never gets a plus. For -50 the whole part is 0,
    // which has no sign of its own, so the minus has to be written separately.
    struct Case {
        int value;
        const wchar_t* plain;
        const wchar_t* signedText;
    } cases[] = {
        {5000, L"50", L"+50"},   {3333, L"33,33", L"+33,33"}, {-9950, L"-99,50", L"-99,50"},
        {-50, L"-0,50", L"-0,50"}, {5, L"0,05", L"+0,05"},     {0, L"0", L"0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatHundredths(c.value), c.plain) << c.value;
        EXPECT_EQ(FormatSignedHundredths(c.value), c.signedText) << c.value;
    }
    // Shares are hundredths of a percent: 1 of 2 gives 5000, that is 50%. A count of zero games
    // gives 0 instead of a division by zero, here and in the two functions below.
    EXPECT_EQ(StatisticsShare(1, 2), 5000);
    EXPECT_EQ(StatisticsShare(1, 3), 3333);
    EXPECT_EQ(StatisticsShare(0, 3), 0);
    EXPECT_EQ(StatisticsShare(2, 0), 0);
    // A draw is worth half a win: one win and one draw in two comparisons make 1.5 / 2, or 75%.
    EXPECT_EQ(ComparisonScore(1, 1, 2), 7500);
    EXPECT_EQ(ComparisonScore(0, 0, 0), 0);
    // The gap in points divided by the games, in hundredths: (22345 - 10000) / 100 = 123,45.
    EXPECT_EQ(AveragePointGap(22345, 10000, 100), 12345);
    EXPECT_EQ(AveragePointGap(100, 299, 2), -9950);
    EXPECT_EQ(AveragePointGap(5, 1, 0), 0);
    // From 100 upwards, in either direction, the decimals are cut towards zero; 99,99 is still
    // below the limit and keeps them.
    EXPECT_EQ(DropDecimalsFrom100(12345), 12300);
    EXPECT_EQ(DropDecimalsFrom100(-12345), -12300);
    EXPECT_EQ(DropDecimalsFrom100(9999), 9999);
}

TEST_F(Statistics, FiguresInGamesAndInPoints)
{
    StatisticsCounters session{}, totals{};
    session.gamesWonUser[0] = 1;
    session.gamesWonUser[1] = 1;
    session.games = 2;
    session.pointsUser[0] = 2000;
    session.pointsUser[1] = 1801;
    // The totals include the session, so the state before it is found by subtraction. For the wins
    // that leaves 2 - 1 = 1 won and 1 - 1 = 0 lost, the 100% that the change is measured against.
    totals = session;
    totals.gamesWonUser[0] = 2;  // one more game before, won by North-South
    totals.games = 3;
    totals.pointsUser[0] = 3000;
    totals.pointsUser[1] = 2629;
    const StatisticsFigures games = ComputeStatisticsFigures(session, totals, false);
    EXPECT_EQ(Cell(games, 7166), L"Session en cours : 2 parties");
    EXPECT_EQ(Cell(games, 7167), L"Total général : 3 parties");
    EXPECT_EQ(Cell(games, 7000), L"1");
    EXPECT_EQ(Cell(games, 7004), L"50%");
    // 66,66% now against 100% before this session.
    EXPECT_EQ(Cell(games, 7054), L"66,66% (-33,34)");
    // Without a game of the computer's table its cells and the gap box stay empty.
    EXPECT_EQ(Cell(games, 7002), L"");
    EXPECT_EQ(Cell(games, 7055), L"");
    EXPECT_EQ(Cell(games, 7058), L"");
    EXPECT_EQ(Cell(games, 7168), L"Nulles :");
    EXPECT_FALSE(games.gapShown);

    const StatisticsFigures points = ComputeStatisticsFigures(session, totals, true);
    EXPECT_EQ(Cell(points, 7166), L"Session en cours : 2 parties");
    EXPECT_EQ(Cell(points, 7000), L"2000");
    // (2000 - 1801) / 2 games = 99,50; the totals' 371 over 3 games are 123,66
    // a game, shown whole, against 172 in the one game before.
    EXPECT_EQ(Cell(points, 7004), L"+99,50");
    // The change is worked out before the decimals are dropped: 123,66 - 172 = -48,34. Starting
    // from the 123 on display would give -49.
    EXPECT_EQ(Cell(points, 7054), L"+123 (-48,34)");
    EXPECT_EQ(Cell(points, 7168), L"");
    EXPECT_EQ(Cell(points, 7009), L"");

    StatisticsCounters none{};
    // With no games there is no average to show, so the cell stays empty instead of reading 0.
    EXPECT_EQ(Cell(ComputeStatisticsFigures(none, none, true), 7004), L"");
    // Zero takes the singular "partie", unlike the 2 and 3 above.
    EXPECT_EQ(Cell(ComputeStatisticsFigures(none, none, false), 7166), L"Session en cours : 0 partie");
}

TEST_F(Statistics, TheGapBoxComparesBothTables)
{
    StatisticsCounters session{}, totals{};
    totals.gamesWonUser[0] = 3;
    totals.gamesWonUser[1] = 1;
    totals.gamesWonComputer[0] = 1;
    totals.gamesWonComputer[1] = 3;
    totals.games = 4;
    // The user's table won 3 of 4 games, 75%, and the computer's 1 of 4, 25%, hence a gap of 50.
    // The session is empty, so the totals equal the state before it and the change has no text.
    StatisticsFigures f = ComputeStatisticsFigures(session, totals, false);
    ASSERT_TRUE(f.gapShown);
    EXPECT_EQ(f.gapValue, L"+ 50");
    EXPECT_EQ(f.gapChange, L"");
    totals.gamesWonComputer[0] = 3;
    totals.gamesWonComputer[1] = 1;
    f = ComputeStatisticsFigures(session, totals, false);
    EXPECT_EQ(f.gapValue, L"  =  ");
    // In points: user-table average 150 a game against 50 for the computer's.
    totals.pointsUser[0] = 800, totals.pointsUser[1] = 200;
    totals.pointsComputer[0] = 500, totals.pointsComputer[1] = 300;
    // (800 - 200) / 4 = 150 and (500 - 300) / 4 = 50, each table divided by the same four games.
    f = ComputeStatisticsFigures(session, totals, true);
    EXPECT_EQ(f.gapValue, L"+100");
}

// ---- The dialog ----

void SetSessionAndTotals()
{
    // The counters agree with each other: 2 + 1 user games, 1 + 2 computer games and 2 wins + 1
    // draw all make 3. Keep that when changing a number.
    StatisticsCounters s{};
    s.gamesWonUser[0] = 2;
    s.gamesWonUser[1] = 1;
    s.gamesWonComputer[0] = 1;
    s.gamesWonComputer[1] = 2;
    s.comparisonsWon[0] = 2;
    s.draws = 1;
    s.games = 3;
    s.comparedGames = 3;
    s.pointsUser[0] = 1900, s.pointsUser[1] = 1400;
    s.pointsComputer[0] = 1500, s.pointsComputer[1] = 1700;
    s.comparisonPoints[0] = 30, s.comparisonPoints[1] = 12;
    gSessionStatistics = s;
    // The totals start as the session and add nine earlier games, 12 in all. No total may be below
    // its session counter, because a session reset subtracts one from the other.
    StatisticsCounters t = s;
    t.gamesWonUser[0] += 5;
    t.gamesWonUser[1] += 4;
    t.gamesWonComputer[0] += 4;
    t.gamesWonComputer[1] += 5;
    t.comparisonsWon[1] += 6;
    t.draws += 3;
    t.games += 9;
    t.comparedGames += 9;
    t.pointsUser[0] += 5000, t.pointsUser[1] += 4000;
    t.pointsComputer[0] += 4100, t.pointsComputer[1] += 4900;
    t.comparisonPoints[1] += 60;
    StoreStatisticsTotals(t);
}

// Compares raw bytes, which covers every counter without naming it. This holds only while
// StatisticsCounters is plain data without pointers or padding.
bool Same(const StatisticsCounters& a, const StatisticsCounters& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(Statistics, DialogShowsBothGroupsAndDrawsThem)
{
    SetSessionAndTotals();
    std::wstring caption, userShare, totalsTitle, reset, letter;
    bool comparisonReset = false;
    // These texts are read before 7103 is pressed, since that button switches the figures to
    // points and 7004 would no longer hold a percentage.
    WhileOpen({[&](HWND d) {
                   caption = Text(d, 0);
                   userShare = Text(d, 7004);
                   totalsTitle = Text(d, 7167);
                   reset = Text(d, 7100);
                   letter = Text(d, 7105);
                   comparisonReset = IsWindowEnabled(GetDlgItem(d, 7107));
               },
               Png("statistics_games"), [](HWND d) { Press(d, 7103); }, Png("statistics_points")});
    // The steps prepared above run in order during this call, so the captured variables have their
    // values only once it returns.
    ShowStatisticsDialog();
    EXPECT_EQ(caption, L"Statistiques");
    EXPECT_EQ(userShare, L"66,66%");
    EXPECT_EQ(totalsTitle, L"Total général : 12 parties");
    EXPECT_EQ(reset, L"&Réinitialiser");
    EXPECT_EQ(letter, L"R");
    EXPECT_TRUE(comparisonReset);
    // The points view stays chosen, Cancel or not.
    EXPECT_TRUE(gStatisticsByPoints);
}

TEST_F(Statistics, ResetsActOnlyWhenConfirmedByOk)
{
    SetSessionAndTotals();
    const StatisticsCounters session = gSessionStatistics, totals = LoadStatisticsTotals();
    // Both start as true, so the checks for false also fail if the step that reads the button
    // never ran.
    bool gamesResetEnabled = true, wholeEnabled = true;
    // The session's games part, then Cancel: nothing changes.
    WhileOpen({[](HWND d) { Press(d, 7104); },
               [&](HWND d) { gamesResetEnabled = IsWindowEnabled(GetDlgItem(d, 7104)); },
               [](HWND d) { Press(d, IDCANCEL); }});
    ShowStatisticsDialog();
    // The button is disabled as soon as it is pressed, while the counters themselves wait for OK.
    EXPECT_FALSE(gamesResetEnabled);
    EXPECT_TRUE(Same(gSessionStatistics, session));
    EXPECT_TRUE(Same(LoadStatisticsTotals(), totals));

    // The same, then OK: the session's games leave the totals.
    WhileOpen({[](HWND d) { Press(d, 7104); }, [](HWND d) { Press(d, IDOK); }});
    ShowStatisticsDialog();
    StatisticsCounters t = LoadStatisticsTotals();
    EXPECT_EQ(gSessionStatistics.games, 0u);
    EXPECT_EQ(gSessionStatistics.gamesWonUser[0], 0u);
    // The games reset covers games, wins and points but leaves the comparisons alone, in the
    // session here and in the totals below.
    EXPECT_EQ(gSessionStatistics.comparisonsWon[0], session.comparisonsWon[0]);
    // 12 - 3 leaves the nine earlier games.
    EXPECT_EQ(t.games, totals.games - session.games);
    EXPECT_EQ(t.gamesWonUser[0], totals.gamesWonUser[0] - session.gamesWonUser[0]);
    EXPECT_EQ(t.pointsComputer[1], totals.pointsComputer[1] - session.pointsComputer[1]);
    EXPECT_EQ(t.comparisonsWon[0], totals.comparisonsWon[0]);

    // The totals' button restarts both parts from the session, and is done.
    SetSessionAndTotals();
    WhileOpen({[](HWND d) { Press(d, 7101); },
               [&](HWND d) { wholeEnabled = IsWindowEnabled(GetDlgItem(d, 7101)); },
               Png("statistics_totals_reset"), [](HWND d) { Press(d, IDOK); }});
    ShowStatisticsDialog();
    EXPECT_FALSE(wholeEnabled);
    // The nine earlier games are gone and the totals hold exactly what the session holds.
    EXPECT_TRUE(Same(LoadStatisticsTotals(), gSessionStatistics));
}

TEST_F(Statistics, TabletModeShowsOnlyTheResetsThatCanAct)
{
    // The program's fonts and other drawing objects may already exist from an earlier test, so
    // they are created only if the first font is missing.
    if (!gTableFonts[0][0]) CreateGdiResources();
    gTabletMode = true;
    SetSessionAndTotals();
    StoreStatisticsTotals(gSessionStatistics);  // nothing before this session
    // Each variable starts at the opposite of the value expected, so a step that did not run
    // cannot pass.
    bool sessionShown = false, sessionShownAfterReset = true, totalsShown = true, skinned = false;
    WhileOpen({[&](HWND d) {
                   sessionShown = IsWindowVisible(GetDlgItem(d, 7104)) && IsWindowVisible(GetDlgItem(d, 7100));
                   // One visible button is enough to fail here, whereas the session's two buttons
                   // above must both be visible.
                   totalsShown = IsWindowVisible(GetDlgItem(d, 7106)) || IsWindowVisible(GetDlgItem(d, 7101));
                   // The kind of button is held in the low bits of the style, so the other style
                   // bits are masked off before comparing.
                   skinned = (GetWindowLongW(GetDlgItem(d, IDOK), GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
               },
               Png("statistics_tablet"), [](HWND d) { Press(d, 7100); },
               [&](HWND d) { sessionShownAfterReset = IsWindowVisible(GetDlgItem(d, 7104)); }});
    ShowStatisticsDialog();
    // TearDown does not restore this flag, and later tests would otherwise open their dialogs in
    // tablet mode.
    gTabletMode = false;
    EXPECT_TRUE(sessionShown);
    EXPECT_FALSE(totalsShown);
    EXPECT_TRUE(skinned);
    // 7100 resets the whole session, so the button for its games part has nothing left to do and
    // disappears too.
    EXPECT_FALSE(sessionShownAfterReset);
}

TEST_F(Statistics, OkStoresWhetherStatisticsAreKept)
{
    gKeepStatistics = true;
    WhileOpen({[](HWND d) { SendDlgItemMessageW(d, 7102, BM_CLICK, 0, 0); }, [](HWND d) { Press(d, IDOK); }});
    ShowStatisticsDialog();
    EXPECT_FALSE(gKeepStatistics);
    // The box now starts unticked and the click ticks it, so a Cancel that stored the box would
    // turn the setting back to true.
    WhileOpen({[](HWND d) { SendDlgItemMessageW(d, 7102, BM_CLICK, 0, 0); }, [](HWND d) { Press(d, IDCANCEL); }});
    ShowStatisticsDialog();
    EXPECT_FALSE(gKeepStatistics);
}

}  // namespace
