// The scores dialogs over a score sheet: which form opens, the view's first
// entry (positioning, scrolling, wheel, Cancel and OK), the texts and totals
// over a sheet with compared deals, the painted rows, and the clearing of
// the scores with each answer.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_steps.h"
#include "tests/display/table_scene_support.h"

#include "dialogs/dialog_entries.h"
#include "dialogs/scores_dialog.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "resources/short_texts.h"
#include "shell/command_state.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

namespace {

using dialog_steps::Press;
using dialog_steps::Step;
using dialog_steps::WhileOpen;

// Id 0 gives the dialog's own caption, any other id the text of that control, cut at 255
// characters.
std::wstring Text(HWND dialog, int id)
{
    wchar_t buf[256] = {};
    GetWindowTextW(id == 0 ? dialog : GetDlgItem(dialog, id), buf, 256);
    return buf;
}

Step Png(const char* name)
{
    return [name](HWND d) {
        std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
        PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name + ".png");
    };
}

Step Scroll(WORD code)
{
    // The bar's handle goes with the message, as it does when a scroll bar control notifies its
    // parent.
    return [code](HWND d) { SendMessageW(d, WM_VSCROLL, code, reinterpret_cast<LPARAM>(GetDlgItem(d, kScoresScrollBar))); };
}

// Makes a plain hearts entry with four tricks each, which the callers then alter. Game 0 makes a
// deal of a deal file, outside any game. The two scores are copied into the game totals without
// adding earlier deals, so a caller that needs a running total sets it afterwards.
ScoreSheetEntry Deal(int game, int number, int taker, int ns, int ew, int outcome = kGameGoesOn)
{
    ScoreSheetEntry e{};
    e.inGame = game > 0;
    e.gameNumber = game;
    e.dealNumber = number;
    e.trump = kHearts;
    e.contractValue = kNone;
    e.doubleState = kNone;
    e.taker = taker;
    e.dealResult = taker == kAllPassed ? kDealNotScored : kDealMade;
    e.tricks[0] = e.tricks[1] = 4;
    e.dealTotals[0] = e.dealScores[0] = e.gameTotals[0] = ns;
    e.dealTotals[1] = e.dealScores[1] = e.gameTotals[1] = ew;
    e.gameOutcome = outcome;
    e.matchWinner = kGameGoesOn;
    // A value of -1 leaves the comparison columns without a result. Zero would not do, since it is
    // a real score.
    for (int t = 0; t < 2; ++t) e.comparisonLineTotals[t] = -1;
    e.comparisonLineLitige = e.comparisonLineOutcome = -1;
    return e;
}

// Replaces the whole sheet. The caller must not pass more entries than gScoreSheet can hold.
void SetSheet(const std::vector<ScoreSheetEntry>& entries)
{
    ClearScoreSheet();
    for (const ScoreSheetEntry& e : entries) gScoreSheet[gScoreSheetCount++] = e;
}

// Games of the given numbers of deals, each ended by its last deal.
void SetGames(std::initializer_list<int> sizes)
{
    std::vector<ScoreSheetEntry> entries;
    int game = 0;
    for (int size : sizes) {
        ++game;
        // The last deal of each game carries outcome 0 and the others kGameGoesOn. Sizes 4, 3 and
        // 5 therefore give twelve entries, with games starting at entries 0, 4 and 7.
        for (int d = 1; d <= size; ++d) entries.push_back(Deal(game, d, kSouth, 100, 62, d == size ? 0 : kGameGoesOn));
    }
    SetSheet(entries);
    gGameNumber = game;
}

// Two games compared with the computer's replays, the second going on with
// a replay of its first deal and a void deal.
void SetComparedSheet()
{
    // The sheet has seven entries, and the tests refer to them by index: 0 and 1 are the first
    // deal and the computer's replay, 2 and 3 the second deal and its replay, 4 the capot of game
    // 2, 5 the user's replay of it, 6 the void deal.
    ScoreSheetEntry first = Deal(1, 1, kSouth, 102, 60);
    first.compared = 1;
    first.comparisonPoints[0] = 3;
    first.matchTotals[0] = 3;
    first.comparisonLineTotals[0] = 102, first.comparisonLineTotals[1] = 60;
    first.comparisonLineOutcome = kGameGoesOn;
    ScoreSheetEntry firstByComputer = Deal(1, 1, kSouth, 92, 70);
    firstByComputer.replayed = firstByComputer.comparison = 1;
    firstByComputer.comparisonLineTotals[0] = 92, firstByComputer.comparisonLineTotals[1] = 70;
    firstByComputer.comparisonLineOutcome = kGameGoesOn;
    ScoreSheetEntry second = Deal(1, 2, kEast, 0, 320, kTeamEastWest);
    second.trump = kSpades;
    second.doubleState = kBidDouble;
    second.dealResult = kDealMade;
    second.compared = 1;
    second.comparisonPoints[1] = 2;
    second.matchTotals[0] = 3, second.matchTotals[1] = 2;
    // The match goes by comparison points, 3 to 2, so North-South wins it although East-West wins
    // the game.
    second.matchWinner = kTeamNorthSouth;
    // These totals are set by hand and are not the sum of the deals, which would be 60 + 320 = 380
    // for East-West. 1010 is past the target of 1000 set by the fixture, as suits a finished game.
    second.gameTotals[0] = 102, second.gameTotals[1] = 1010;
    ScoreSheetEntry secondByComputer = Deal(1, 2, kEast, 162, 0);
    secondByComputer.replayed = secondByComputer.comparison = 1;
    secondByComputer.dealResult = kDealDown;
    secondByComputer.comparisonLineOutcome = kTeamEastWest;
    ScoreSheetEntry capot = Deal(2, 1, kNorth, 252, 0);
    capot.trump = kNoTrump;
    capot.tricks[0] = 8, capot.tricks[1] = 0;
    ScoreSheetEntry replay = capot;
    // Marked as replayed but not as a comparison, which sets the user's own replay apart from the
    // computer's.
    replay.replayed = 1;
    replay.dealResult = kDealDown;
    replay.dealScores[0] = 0, replay.dealScores[1] = 162;
    ScoreSheetEntry voidDeal = Deal(2, 1, kAllPassed, 0, 0);
    SetSheet({first, firstByComputer, second, secondByComputer, capot, replay, voidDeal});
    // The totals below are separate globals that SetSheet does not work out, so they must agree
    // with the entries. They cover the finished game alone: the 252 points of game 2 are not in
    // them.
    gGameNumber = 2;
    gGamesWon[0] = 0, gGamesWon[1] = 1;
    gGamesTotalPoints[0] = 102, gGamesTotalPoints[1] = 1010;
    gMatchesWon[0] = 1, gMatchesWon[1] = 0;
    gMatchPointsTotal[0] = 3, gMatchPointsTotal[1] = 2;
}

// Opens a real table window for the dialogs to belong to and resets the view's state, which is
// kept in globals from one opening to the next.
class ScoresDialog : public ::testing::Test {
protected:
    table_scene::Window window;
    void SetUp() override
    {
        window = table_scene::OpenTable(800, 600);
        RegisterCustomControls(nullptr);
        BuildPlayerNameLabels();
        gDealFileMode = false;
        gGameInProgress = 0;
        gPreparedGame = 0;
        gComparisonMode = 1;
        gShowComputerResults = true;
        // No stored position and no lower limit for scrolling: the dialog places its own view
        // unless a test says otherwise.
        gScoresDialogTopEntry = 0;
        gScoresViewPositioned = 0;
        gScoresMinTopEntry = -1;
        gScoresDialogFileMode = 0;
        gRuleTargetClassic.current = 1000;
    }
    void TearDown() override
    {
        // The hook goes first, before the window and the sheet that its steps may refer to.
        PlatformSetDialogIdleHook(nullptr);
        ClearScoreSheet();
        gGameInProgress = 0;
        gPreparedGame = 0;
        gComparisonMode = 0;
        gDealFileMode = false;
        table_scene::CloseTable(window);
    }
};

// With nothing on the sheet, gDealFileMode alone decides between the form for games and the one
// for deal files. Control 5574 belongs to the comparison columns and must exist in the games form
// alone. An empty sheet leaves the bar disabled.
TEST_F(ScoresDialog, AnEmptySheetOpensTheFormOfWhatIsOpen)
{
    struct Case {
        bool dealFile;
        const wchar_t* caption;
        int totalsItem;
        const wchar_t* totals;
    } cases[] = {
        {false, L"Scores des dernières parties jouées", 5510, L"Partie n°1"},
        {true, L"Scores des dernières donnes jouées", 5505, L"Nombre total de donnes jouées : 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dealFile);
        ClearScoreSheet();
        gDealFileMode = c.dealFile;
        std::wstring caption, totals;
        bool scrollable = true, hasComparison = false;
        WhileOpen({[&](HWND d) {
            caption = Text(d, 0);
            totals = Text(d, c.totalsItem);
            scrollable = IsWindowEnabled(GetDlgItem(d, kScoresScrollBar)) != 0;
            hasComparison = GetDlgItem(d, 5574) != nullptr;
        }, Png(c.dealFile ? "scores_deal_file_empty" : "scores_games_empty")});
        ShowScoresDialog(gMainWindow);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(totals, c.totals);
        EXPECT_FALSE(scrollable);
        EXPECT_EQ(hasComparison, !c.dealFile);
    }
}

// ScrolledTopEntry works from the current top entry. A page moves by game: from 5, inside the
// second game, up goes to its start at 4, and from 4 to the game before at 0. Down from 5 goes to
// 7. In the last game there is no next start, so down from 8 goes to the last entry, 11.
TEST_F(ScoresDialog, ScrollingMovesByEntryAndByGame)
{
    SetGames({4, 3, 5});   // entries 0-3, 4-6, 7-11
    struct Case {
        int top;
        WORD code;
        int thumb;
        int expected;
    } cases[] = {
        {5, SB_LINEUP, 0, 4},    {0, SB_LINEUP, 0, 0},     {5, SB_LINEDOWN, 0, 6},  {11, SB_LINEDOWN, 0, 11},
        {5, SB_PAGEUP, 0, 4},    {4, SB_PAGEUP, 0, 0},     {0, SB_PAGEUP, 0, 0},    {5, SB_PAGEDOWN, 0, 7},
        {8, SB_PAGEDOWN, 0, 11}, {0, SB_PAGEDOWN, 0, 4},   {5, SB_TOP, 0, 0},       {5, SB_BOTTOM, 0, 11},
        {5, SB_THUMBTRACK, 9, 9}, {5, SB_THUMBPOSITION, 2, 2},
    };
    for (const Case& c : cases) {
        gScoresDialogTopEntry = c.top;
        EXPECT_EQ(ScrolledTopEntry(c.code, c.thumb), c.expected) << c.top << " code " << c.code;
    }
    // Deals of a deal file page by five.
    std::vector<ScoreSheetEntry> file;
    for (int d = 1; d <= 12; ++d) file.push_back(Deal(0, d, kSouth, 100, 62));
    SetSheet(file);
    // Outside games a page is five deals, held within the sheet: 8 - 5 = 3, while 3 - 5 stops at 0
    // and 9 + 5 stops at 11.
    const Case fileCases[] = {{3, SB_PAGEUP, 0, 0}, {8, SB_PAGEUP, 0, 3}, {3, SB_PAGEDOWN, 0, 8}, {9, SB_PAGEDOWN, 0, 11}};
    for (const Case& c : fileCases) {
        gScoresDialogTopEntry = c.top;
        EXPECT_EQ(ScrolledTopEntry(c.code, c.thumb), c.expected) << "file " << c.top << " code " << c.code;
    }
    ClearScoreSheet();
    gScoresDialogTopEntry = 0;
    // The last entry of an empty sheet would be -1, so the result has to be held at 0.
    EXPECT_EQ(ScrolledTopEntry(SB_PAGEDOWN, 0), 0) << "an empty sheet stays at the top";
    EXPECT_EQ(ScrolledTopEntry(SB_PAGEUP, 0), 0);
}

// A notch is 120, and a positive distance moves towards the top: 360 from entry 5 gives 5 - 3 = 2,
// and from entry 1 it stops at 0. A distance of 119 either way moves nothing.
TEST_F(ScoresDialog, WheelMovesByWholeNotchesOnly)
{
    SetGames({4, 3, 5});
    struct Case {
        int top, delta, expected;
    } cases[] = {{5, -240, 7}, {5, 119, 5}, {5, -119, 5}, {5, 360, 2}, {1, 360, 0}, {11, -120, 11}};
    for (const Case& c : cases) {
        gScoresDialogTopEntry = c.top;
        EXPECT_EQ(WheelTopEntry(c.delta), c.expected) << c.top << " by " << c.delta;
    }
}

// PositionScoresView takes the height of the table and of a line in pixels. It prefers to start at
// the last game's first deal, and starts later when that game does not fit.
TEST_F(ScoresDialog, TheViewOpensOnTheLastGameOrTheRowsThatFillIt)
{
    SetGames({4, 3, 5});
    gDialogSizeClass = 0;   // the band that ends a game is 4 pixels high
    const int line = 14;
    PositionScoresView(1000, line);
    EXPECT_EQ(gScoresDialogTopEntry, 7) << "the last game's first deal";
    // A limit of -1 leaves scrolling free to go back to entry 0.
    EXPECT_EQ(gScoresMinTopEntry, -1);
    EXPECT_TRUE(gScoresViewPositioned);
    // Four rows and their separators fit in a table of five lines.
    PositionScoresView(5 * line + 8, line);
    // The table is 5 * 14 + 8 = 78 pixels high. The last game's five rows do not fit with their
    // separators and end band, so the view starts at its second deal and shows entries 8 to 11.
    EXPECT_EQ(gScoresDialogTopEntry, 8);
    // A prepared game that has not played its first deal: the table is empty
    // and earlier games cannot be scrolled back to.
    gPreparedGame = 1;
    gGameInProgress = 1;
    gGameOutcome = kGameGoesOn;
    gGameNumber = 4;
    PositionScoresView(1000, line);
    // The top entry is 12, one past the last, so no row is shown. The same number becomes the
    // lower limit, which holds against a line up, a jump to the top and four notches of the wheel.
    EXPECT_EQ(gScoresDialogTopEntry, 12);
    EXPECT_EQ(gScoresMinTopEntry, 12);
    EXPECT_EQ(ScrolledTopEntry(SB_LINEUP, 0), 12);
    EXPECT_EQ(ScrolledTopEntry(SB_TOP, 0), 12);
    EXPECT_EQ(WheelTopEntry(480), 12);
}

// Scrolling changes the global top entry at once, while the dialog is open, so Cancel has to
// restore the value from before. Two lines down from 2 show 4; Cancel then gives 2 and OK keeps 4.
TEST_F(ScoresDialog, CancelBringsBackTheTopEntryAndOkKeepsTheNewOne)
{
    SetGames({4, 3, 5});
    // Marked as positioned, the view keeps the top entry set below and is not moved to the last
    // game when it opens.
    gScoresViewPositioned = 1;
    struct Case {
        int button, expected;
    } cases[] = {{IDCANCEL, 2}, {IDOK, 4}};
    for (const Case& c : cases) {
        gScoresDialogTopEntry = 2;
        int shown = -1;
        WhileOpen({Scroll(SB_LINEDOWN), Scroll(SB_LINEDOWN), [&](HWND) { shown = gScoresDialogTopEntry; },
                   [&](HWND d) { Press(d, c.button); }});
        EXPECT_EQ(ShowScoresDialog(gMainWindow), 0);
        EXPECT_EQ(shown, 4);
        EXPECT_EQ(gScoresDialogTopEntry, c.expected) << c.button;
    }
}

// The bottom part describes the game going on, the second one. It holds three entries but counts
// one deal, as the replay and the void deal add none, and the totals are given over the one
// finished game.
TEST_F(ScoresDialog, TextsAndTotalsOverComparedGames)
{
    SetComparedSheet();
    gScoresViewPositioned = 1;
    gScoresDialogTopEntry = 0;
    struct Expect {
        int item;
        const wchar_t* text;
    } const expected[] = {
        {5560, L"Donne"},     {5561, L"Contrat"},    {5562, L"Preneur"},   {5563, L"Résultat"}, {5591, L"Total"},
        {5592, L"Marqués"},   {5593, L"Nouveau"},    {5570, L"Gain"},      {5590, L"Comparaison"},
        {5594, L"Prise"},     {5595, L"Fait"},       {5596, L"©"},         {5597, L"Dedans"},   {5598, L"Litige"},
        {5599, L"Gain"},      {5600, L"Total"},      {IDOK, L"OK"},        {IDHELP, L"&Aide"},
        {5564, L"NS"},        {5565, L"EO"},         {5568, L"NS"},        {5550, L"Nord-Sud"}, {5553, L"Est-Ouest"},
        {5554, L"Utilisateur"}, {5555, L"Ordinateur"}, {5571, L"U"},       {5574, L"O"},        {5502, L"O+"},
        {5510, L"Partie n°2"}, {5511, L"1 donne"},   {5512, L"Sur 1 partie"},
        {5540, L"0"},         {5541, L"1"},          {5542, L"102"},       {5543, L"1010"},
        {5544, L"1"},         {5545, L"0"},          {5546, L"3"},         {5547, L"2"},
        // The second game: North's made capot.
        {5520, L"1"},         {5521, L"1"},          {5522, L"(1)"},       {5523, L""},         {5530, L""},
    };
    std::vector<std::wstring> texts;
    bool checked = false, scrollable = false;
    WhileOpen({[&](HWND d) {
        // The texts are read in the order of the table, which is what allows the comparison by
        // index after the dialog has closed.
        for (const Expect& e : expected) texts.push_back(Text(d, e.item));
        checked = IsChecked(d, kScoresComputerResults) != 0;
        scrollable = IsWindowEnabled(GetDlgItem(d, kScoresScrollBar)) != 0;
    }, Png("scores_compared_games"), [](HWND d) { Press(d, kScoresComputerResults); },
               Png("scores_compared_games_without_computer"), [](HWND d) { Press(d, IDOK); }});
    ShowScoresDialog(gMainWindow);
    // The loop below indexes both lists together, so the test stops here if the step did not fill
    // the texts.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], expected[i].text) << expected[i].item;
    EXPECT_TRUE(checked);
    EXPECT_TRUE(scrollable);
    EXPECT_FALSE(gShowComputerResults) << "the check box turns the computer's results off";
}

// A replay follows the deal it repeats and shares its number. Entry 6 has the same game and deal
// number as entry 4 but is not marked as replayed, so it counts as a deal of its own.
TEST_F(ScoresDialog, RowsShareTheNumberOfAReplayedDealAndGamesEndWithABlueBand)
{
    SetComparedSheet();
    EXPECT_EQ(IsRepeatOfPreviousEntry(1), 1) << "the computer's replay";
    EXPECT_EQ(IsRepeatOfPreviousEntry(2), 0);
    EXPECT_EQ(IsRepeatOfPreviousEntry(4), 0) << "a new game";
    EXPECT_EQ(IsRepeatOfPreviousEntry(5), 1) << "the user's replay";
    EXPECT_EQ(IsRepeatOfPreviousEntry(6), 0);
    EXPECT_EQ(IsRepeatedByNextEntry(4), 1);
    gScoresViewPositioned = 1;
    gScoresDialogTopEntry = 0;
    COLORREF band = 0, firstDeal = 0, replayedDeal = 0, replayedNumber = 0;
    WhileOpen({[&](HWND d) {
        HWND table = GetDlgItem(d, kScoresTable);
        // The positions are worked out from the line height of the current size class, so the test
        // holds at each size. The class is clamped because it is used as an index.
        const int h = kTextLineHeightBySize[std::clamp(gDialogSizeClass, 0, 4)];
        const int c = std::clamp(gDialogSizeClass, 0, 4);
        // Rows 0-1 share a number, a line, rows 2-3, the game's end band.
        const int bandTop = 2 + 4 * h + 1;
        band = HeadlessPixel(table, 60, bandTop + 1);
        // The band is c + 4 pixels high and the first deal's row follows it. With h = 14 and c =
        // 0, the band starts at 2 + 56 + 1 = 59 and the replay's row at 59 + 4 + 14 = 77.
        const int replayRow = bandTop + c + 4 + h;   // the second game's replay
        firstDeal = HeadlessPixel(table, 6, bandTop + c + 4 + 2);
        replayedDeal = HeadlessPixel(table, 6, replayRow + 2);
        // Read at half the row's height, where a number would be drawn, while the pixel above is
        // near the row's top edge.
        replayedNumber = HeadlessPixel(table, 6, replayRow + h / 2);
    }});
    ShowScoresDialog(gMainWindow);
    EXPECT_EQ(band, RGB(0, 0, 255));
    EXPECT_EQ(firstDeal, RGB(255, 255, 255));
    LOGBRUSH tint{};
    // The brush is a handle, so its colour has to be fetched before it can be compared with a
    // pixel.
    GetObjectW(gScoreBackBrush, sizeof tint, &tint);
    EXPECT_EQ(replayedDeal, tint.lbColor) << "a replay is shown on the score panel's colour";
    EXPECT_EQ(replayedNumber, tint.lbColor) << "and without its number";
}

// A finished game is asked about in the message box, an unfinished one in another box with its own
// buttons and text control, because clearing also breaks off the game. No must leave everything as
// it was.
TEST_F(ScoresDialog, ClearingTheScoresAsksFirst)
{
    struct Case {
        bool gameUnfinished;
        int answer;   // the button pressed
        int textItem;
        const wchar_t* question;
        bool cleared;
    } cases[] = {
        // The message box's Yes and No buttons are 560 and 561, its text 563.
        {false, 560, 563, L"Voulez-vous effacer tous les scores précédents ?", true},
        {false, 561, 563, L"Voulez-vous effacer tous les scores précédents ?", false},
        {true, IDYES, 570, L"Voulez-vous interrompre la partie en cours\net effacer tous les scores précédents ?", true},
        {true, IDNO, 570, L"Voulez-vous interrompre la partie en cours\net effacer tous les scores précédents ?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameUnfinished);
        SCOPED_TRACE(c.answer);
        // Seven entries in two games, set again for each case because a Yes empties the sheet.
        SetGames({4, 3});
        EnableCommand(3207, true);
        gGameInProgress = c.gameUnfinished;
        gGameOutcome = kGameGoesOn;
        gSaveInterruptedGame = false;
        std::wstring question;
        // The question is read in one step and answered in the next, since the answer closes the
        // box.
        WhileOpen({[&](HWND d) { question = Text(d, c.textItem); }, [&](HWND d) { Press(d, c.answer); }});
        CmdClearScores();
        EXPECT_EQ(question, c.question);
        EXPECT_EQ(gScoreSheetCount, c.cleared ? 0 : 7);
        EXPECT_EQ(gGameNumber, c.cleared ? 0 : 2);
        // Clearing also disables its own command, as there is nothing left to clear.
        EXPECT_EQ(IsCommandEnabled(3207) != 0, !c.cleared);
        // The game is still going on in one case: it was unfinished and the answer was No.
        EXPECT_EQ(gGameInProgress != 0, c.gameUnfinished && !c.cleared);
        // The steps refer to this pass's question text, which ends with the pass, so the hook is
        // removed here and not left to TearDown.
        PlatformSetDialogIdleHook(nullptr);
    }
}

}  // namespace
