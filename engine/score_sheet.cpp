// The score sheet of the run.
#include "engine/score_sheet.h"

#include <algorithm>

#include "dialogs/message_boxes.h"
#include "dialogs/scores_dialog.h"
#include "dialogs/statistics.h"
#include "engine/deal_comparison.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/scoring.h"
#include "engine/command_ids.h"
#include "files/auto_saves.h"
#include "files/deal_file_state.h"
#include "files/prepared_games.h"
#include "files/settings_keys.h"
#include "shell/command_state.h"
#include "shell/main_window.h"

// Records 0 to gScoreSheetCount - 1 are in use, oldest first. RecordDealInScoreSheet also fills
// the slot just past them before it decides whether to keep the record, so that slot may hold a
// dropped one.
ScoreSheetEntry gScoreSheet[kScoreSheetCapacity];
int gScoreSheetCount = 0;
int gGameNumber = 0;
int gDealsPlayedInGame = 0;
int gGamesWon[2];
int gGamesTotalPoints[2];
int gMatchesWon[2];
int gMatchPointsTotal[2];
// While set, a record is kept even when it repeats the one before or its counting deal was not
// saved.
std::uint8_t gForceScoreSheetRecord = 0;

namespace {

// Closes the gap by moving the later records down, so their indexes fall by count; indexes held
// elsewhere are not adjusted here. A count past the end is cut: with 10 records, first 8 and count
// 5, only 2 go.
void RemoveRecords(int first, int count)
{
    if (first < 0 || count <= 0 || first >= gScoreSheetCount) return;
    if (first + count > gScoreSheetCount) count = gScoreSheetCount - first;
    for (int i = first; i + count < gScoreSheetCount; ++i) gScoreSheet[i] = gScoreSheet[i + count];
    gScoreSheetCount -= count;
    gScoresViewPositioned = 0;
}

// Only the count goes to zero; the old records stay in the array. Setting gFirstDealOfGame makes
// the next counting game deal raise gGameNumber from 0 to 1.
void ResetGameCounters()
{
    gScoreSheetCount = 0;
    gScoresViewPositioned = 0;
    gGameNumber = 0;
    gDealsPlayedInGame = 0;
    gGamesAnnouncedInDealsFile = 0;
    gPreparedGameEnded = false;
    if (!gDealFileMode) UpdateInterruptedGameCommands();
    for (int t = 0; t < 2; ++t) gGamesWon[t] = gGamesTotalPoints[t] = gMatchesWon[t] = gMatchPointsTotal[t] = 0;
    gFirstDealOfGame = 1;
}

// Drops n records from the end.
void DropLast(int n)
{
    gScoreSheetCount -= std::min(n, gScoreSheetCount);
    gScoresViewPositioned = 0;
}

// The contract value, the comparison flag and the comparison results are left out, so records that
// differ only in those are equal. The replayed flag keeps a replay from matching its own counting
// deal.
bool SameRecord(const ScoreSheetEntry& a, const ScoreSheetEntry& b)
{
    return a.inGame == b.inGame && a.replayed == b.replayed && a.dealNumber == b.dealNumber &&
           a.gameNumber == b.gameNumber && a.fileSession == b.fileSession && a.trump == b.trump &&
           a.doubleState == b.doubleState && a.taker == b.taker && a.dealResult == b.dealResult &&
           a.tricks[0] == b.tricks[0] && a.tricks[1] == b.tricks[1] && a.dealTotals[0] == b.dealTotals[0] &&
           a.dealTotals[1] == b.dealTotals[1] && a.dealScores[0] == b.dealScores[0] &&
           a.dealScores[1] == b.dealScores[1] && a.gameTotals[0] == b.gameTotals[0] &&
           a.gameTotals[1] == b.gameTotals[1] && a.gameOutcome == b.gameOutcome;
}

bool IsCounting(const ScoreSheetEntry& e) { return !e.replayed; }
bool IsAllPass(const ScoreSheetEntry& e) { return e.taker == kAllPassed; }

}  // namespace

// Drops what a new counting deal of a game makes obsolete at the sheet's end.
void PruneScoreSheetTail()
{
    while (gScoreSheetCount > 0 && gScoreSheet[gScoreSheetCount - 1].replayed &&
           !gScoreSheet[gScoreSheetCount - 1].comparison)
        DropLast(1);
    if (gScoreSheetCount > 0 && gScoreSheet[gScoreSheetCount - 1].comparison) {
        // Keep the counting record and the comparison record, not the replays between.
        int counting = gScoreSheetCount - 2;
        while (counting >= 0 && !IsCounting(gScoreSheet[counting])) --counting;
        if (counting >= 0) {
            // With the counting deal at 4, replays at 5 and 6 and the comparison at 7, between is
            // 8 - 2 - 4 = 2, so 5 and 6 go and the comparison moves to 5.
            const int between = gScoreSheetCount - 2 - counting;
            RemoveRecords(counting + 1, between);
        }
    }
    // Void deals of a prepared game take a deal number in RecordDealInScoreSheet, so they must
    // stay.
    if (gPreparedGame || gScoreSheetCount == 0) return;
    const ScoreSheetEntry& last = gScoreSheet[gScoreSheetCount - 1];
    if (IsAllPass(last) && !last.comparison) {
        DropLast(1);
    } else if (IsAllPass(last) && last.comparison && gScoreSheetCount >= 2 &&
               IsAllPass(gScoreSheet[gScoreSheetCount - 2])) {
        DropLast(2);
    }
}

namespace {

// Keeps the sheet within its 500 records.
void MakeRoom()
{
    // Has to run before a record is written at gScoreSheetCount: at 500 that index would lie
    // outside the array.
    if (gScoreSheetCount < kScoreSheetCapacity) return;
    int removed = 0;
    if (!gScoreSheet[0].inGame) {
        removed = 10;
    } else {
        int trailingReplays = 0;
        while (trailingReplays < gScoreSheetCount && gScoreSheet[gScoreSheetCount - 1 - trailingReplays].replayed)
            ++trailingReplays;
        // A long run of replays loses its own ten oldest, which spares the counting deals. With 25
        // replays at the end of 500 records, 475 to 484 go and the indexes below 475 stay valid.
        if (trailingReplays >= 20) {
            RemoveRecords(gScoreSheetCount - trailingReplays, 10);
            return;
        }
        int n = 0;
        while (n < gScoreSheetCount && gScoreSheet[n].gameOutcome == kGameGoesOn) ++n;
        // Without any game ended in the sheet, the oldest ten records go.
        removed = n < gScoreSheetCount ? n + 1 : 10;
    }
    RemoveRecords(0, removed);
    // Both indexes follow their records down. With 12 removed, 30 becomes 18, while 11 pointed at
    // a removed record and becomes -1.
    gGameEndRecord = gGameEndRecord >= removed ? gGameEndRecord - removed : -1;
    gMatchEndRecord = gMatchEndRecord >= removed ? gMatchEndRecord - removed : -1;
}

// Comparison points of record r against the comparison record c.
void GivePoints(int r, int c)
{
    ScoreSheetEntry& e = gScoreSheet[r];
    int points[2];
    ComputeComparisonPoints(e, gScoreSheet[c], points);
    for (int t = 0; t < 2; ++t) {
        e.comparisonPoints[t] = points[t];
        // Totals start from the state before this deal, so a replay shows the match as it would
        // stand had it been the counting deal.
        e.matchTotals[t] = gMatchTotalsBefore[t] + points[t];
    }
    e.compared = 1;
    // Only the counting deal moves the real match totals, which ResetScoresForNewDeal later takes
    // as the start of the next deal.
    if (!e.replayed)
        for (int t = 0; t < 2; ++t) gMatchTotals[t] = e.matchTotals[t];
    e.matchWinner = kGameGoesOn;
    if (e.gameOutcome == kGameGoesOn) return;
    e.matchWinner = e.matchTotals[0] > e.matchTotals[1] ? 0 : e.matchTotals[1] > e.matchTotals[0] ? 1 : kGameGoesOn;
    if (!IsCounting(e)) return;
    for (int t = 0; t < 2; ++t) gMatchPointsTotal[t] += e.matchTotals[t];
    if (e.matchWinner != kGameGoesOn) ++gMatchesWon[e.matchWinner];
}

// The record whose comparison line this one continues: the first comparison
// record met going back in the game, else the first counting record (for a
// replay, the second one: the first is its own counting deal).
int FindLinePreviousRecord(int index)
{
    const ScoreSheetEntry& e = gScoreSheet[index];
    int countingMet = 0;
    for (int r = index - 1; r >= 0 && gScoreSheet[r].gameNumber == e.gameNumber; --r) {
        const ScoreSheetEntry& q = gScoreSheet[r];
        if (q.comparison) return r;
        if (q.replayed) continue;
        // For a replay at the end of C1, C2, replay, the walk meets C2, its own deal, and goes on
        // to C1. A counting deal takes the first counting record it meets.
        if (!e.replayed || ++countingMet == 2) return r;
    }
    return -1;
}

// Players 0 and 2 are team 0, players 1 and 3 team 1, and ^ 1 gives the other side. A void, drawn
// or unscored deal has no winner.
int DealWinnerForLine(const ScoreSheetEntry& e)
{
    if (e.taker == kAllPassed) return -1;
    const int takerTeam = e.taker & 1;
    if (e.dealResult == kDealMade) return takerTeam;
    if (e.dealResult == kDealDown) return takerTeam ^ 1;
    return -1;
}

// The parallel game in which the computer's replays stand in for the deals.
void UpdateComparisonLine(int index)
{
    ScoreSheetEntry& e = gScoreSheet[index];
    // The steps below read the deal just scored as well as the record, through gHeldBackScore and
    // ComputeGameOutcome, so they must run before another deal is scored. Plain replays stay out
    // of the line and keep the -1 set when the record was made.
    if (!e.inGame || (e.replayed && !e.comparison) || !AreGameTotalsCounted()) return;
    const int prev = FindLinePreviousRecord(index);
    int totals[2] = {0, 0};
    int litige = 0;
    if (prev >= 0) {
        const ScoreSheetEntry& p = gScoreSheet[prev];
        // Once the line has ended, its later records stay unset: the line
        // never starts again within the game.
        if (p.comparisonLineOutcome != kGameGoesOn) return;
        for (int t = 0; t < 2; ++t) totals[t] = p.comparisonLineTotals[t] > 0 ? p.comparisonLineTotals[t] : 0;
        litige = p.comparisonLineLitige > 0 ? p.comparisonLineLitige : 0;
    }
    const int winner = DealWinnerForLine(e);
    // Points held back by earlier drawn deals go to the winner of this one. If this deal is drawn
    // as well they are carried on below: 81 waiting and 81 held back now make 162.
    if (litige > 0 && winner >= 0) totals[winner] += litige;
    for (int t = 0; t < 2; ++t) e.comparisonLineTotals[t] = totals[t] + e.dealScores[t];
    e.comparisonLineLitige = e.dealResult == kDealLitige ? gHeldBackScore + litige : 0;
    e.comparisonLineOutcome = ComputeGameOutcome(e.comparisonLineTotals);
    if (!e.comparison) return;
    // The counting deal ended its game: the line ends with it.
    const int counting = FindCountingDealRecord(index);
    // The totals decide first, then this deal's scores, then the taker's side, then the counting
    // deal's own outcome. At 990 each with deal scores of 90 and 72, team 0 wins the line.
    if (counting >= 0 && gScoreSheet[counting].gameOutcome != kGameGoesOn && e.comparisonLineOutcome == kGameGoesOn) {
        const int* lt = e.comparisonLineTotals;
        if (lt[0] != lt[1]) e.comparisonLineOutcome = lt[0] > lt[1] ? 0 : 1;
        else if (e.dealScores[0] != e.dealScores[1]) e.comparisonLineOutcome = e.dealScores[0] > e.dealScores[1] ? 0 : 1;
        else if (e.taker != kAllPassed) e.comparisonLineOutcome = e.taker & 1;
        else e.comparisonLineOutcome = gScoreSheet[counting].gameOutcome;
    }
    if (e.comparisonLineOutcome == 0 || e.comparisonLineOutcome == 1) {
        gMatchOutcome = e.comparisonLineOutcome;
        gMatchEndRecord = index;
    }
}

// The new record at index gives or receives comparison points.
void GiveComparisonPoints(int index)
{
    const ScoreSheetEntry& e = gScoreSheet[index];
    if (e.comparison) {
        // Goes back as far as the counting deal and includes it, so replays made before the
        // comparison get their points now.
        for (int r = index - 1; r >= 0; --r) {
            GivePoints(r, index);
            if (IsCounting(gScoreSheet[r])) break;
        }
        return;
    }
    // A counting game deal gets its points later, when its comparison record arrives.
    if (!e.replayed && e.inGame) return;
    for (int r = index - 1; r >= 0; --r) {
        if (gScoreSheet[r].comparison) {
            GivePoints(index, r);
            return;
        }
        if (IsCounting(gScoreSheet[r]) && gScoreSheet[r].inGame) return;
    }
}

}  // namespace

// Pruning and making room change the count, so they come before index is taken. The record is then
// written one past the valid ones, where the comparison steps work on it, and the count rises only
// if the record is kept. Counters changed on the way stay changed for a dropped record.
void RecordDealInScoreSheet()
{
    if (gResumingFinishedDeal) return;
    const bool gameDeal = gGameInProgress != 0;
    // A sheet of game deals gives way when a deal file is played, and a sheet of single deals when
    // a game deal comes. The reset must precede the next test because it sets gFirstDealOfGame.
    if (gScoreSheetCount > 0 && ((gDealFileMode && gScoreSheet[0].inGame) || (gameDeal && !gScoreSheet[0].inGame)))
        ResetGameCounters();
    if (gameDeal && gFirstDealOfGame && !gDealIsReplay) {
        gDealsPlayedInGame = 0;
        ++gGameNumber;
    }
    const bool wasEmpty = gScoreSheetCount == 0;
    if (gameDeal && !gDealIsReplay) PruneScoreSheetTail();
    MakeRoom();

    const bool allPass = gTaker == kAllPassed;
    // A void deal outside prepared games uses up no number: after deal 3 it is recorded as 3 and
    // the next played deal is 4.
    if (gameDeal && !gDealIsReplay && (gPreparedGame || !allPass)) ++gDealsPlayedInGame;
    ScoreSheetEntry e{};
    e.inGame = gameDeal;
    e.replayed = gDealIsReplay;
    e.comparison = gComparisonRunning;
    e.dealNumber = gameDeal ? gDealsPlayedInGame : gCurrentDealNumber;
    e.gameNumber = gGameNumber;
    e.fileSession = static_cast<std::int32_t>(gFileSessionCount);
    e.trump = gTrump;
    e.contractValue = gContractValue;
    e.doubleState = gDoubleState;
    e.taker = gTaker;
    e.dealResult = gDealResult;
    for (int t = 0; t < 2; ++t) {
        e.tricks[t] = gTricksWon[t];
        e.dealTotals[t] = gDealTotals[t];
        e.dealScores[t] = gDealScores[t];
        // Built from the totals before the deal, because ComputeGameTotals skips a replay within a
        // game and the replay still needs totals of its own.
        e.gameTotals[t] = gGameTotalsBefore[t] + gDealScores[t] + gLitigeWon[t];
        e.comparisonLineTotals[t] = -1;
    }
    e.comparisonLineLitige = -1;
    e.comparisonLineOutcome = -1;
    e.matchWinner = kGameGoesOn;
    const int index = gScoreSheetCount;
    if (allPass && !gPreparedGame) {
        e.gameOutcome = kGameGoesOn;
    } else {
        e.gameOutcome = ComputeGameOutcome(e.gameTotals);
        if ((e.gameOutcome == 0 || e.gameOutcome == 1) && !e.replayed) {
            ++gGamesWon[e.gameOutcome];
            gGameEndRecord = index;
            for (int t = 0; t < 2; ++t) gGamesTotalPoints[t] += e.gameTotals[t];
        }
    }
    gScoreSheet[index] = e;
    UpdateComparisonLine(index);
    if (gComparisonMode != 0 && !gDealFileMode) GiveComparisonPoints(index);
    RecordGameStatistics();

    bool keep = gForceScoreSheetRecord || wasEmpty || gScoreSheetCount == 0;
    if (!keep) {
        const bool duplicate = index > 0 && SameRecord(gScoreSheet[index], gScoreSheet[index - 1]);
        keep = !((gameDeal && !gCountingDealSaved) || duplicate);
    }
    if (!keep) return;
    ++gScoreSheetCount;
    gScoresViewPositioned = 0;
    EnableCommand(ID_CLEAR_SCORES, true);
}

int WasLastDealAllPass()
{
    for (int i = gScoreSheetCount - 1; i >= 0; --i)
        if (!gScoreSheet[i].replayed) return gScoreSheet[i].taker == kAllPassed ? 1 : 0;
    // Every record is a replay, or there is none: the pack is taken afresh.
    return 1;
}

// Takes back the last game: its records go and the next game gets its number again. Nothing
// changes if the sheet is empty, ends with a deal played outside a game, or holds a deal that
// makes the game count.
void DiscardUncountedGameRecords()
{
    if (gScoreSheetCount == 0 || !gScoreSheet[gScoreSheetCount - 1].inGame) return;
    const int game = gScoreSheet[gScoreSheetCount - 1].gameNumber;
    int first = gScoreSheetCount - 1;
    while (first > 0 && gScoreSheet[first - 1].inGame && gScoreSheet[first - 1].gameNumber == game) --first;
    // A game counts once one of its deals ended it (and, when deals are
    // compared, once that deal was compared).
    for (int r = first; r < gScoreSheetCount; ++r) {
        const ScoreSheetEntry& e = gScoreSheet[r];
        if (IsCounting(e) && e.gameOutcome != kGameGoesOn && (gComparisonMode == 0 || e.compared)) return;
    }
    DropLast(gScoreSheetCount - first);
    if (gGameNumber > 0) --gGameNumber;
    gDealsPlayedInGame = 0;
    if (gGamesAnnouncedInDealsFile > 0) --gGamesAnnouncedInDealsFile;
    EnableCommand(ID_CLEAR_SCORES, gScoreSheetCount > 0);
}

void ClearScoreSheet()
{
    ResetGameCounters();
    gScoresDialogTopEntry = 0;
    EnableCommand(ID_CLEAR_SCORES, false);
}

void CmdClearScores()
{
    // Both questions come before anything is touched, so a refusal leaves the game and the sheet
    // as they are.
    if (IsGameUnfinished()) {
        if (!ConfirmAbandonGame(30407, !gPreparedGame)) return;
    } else if (ShowMessageBoxId(gMainWindow, 30406, nullptr, kBoxStyleYesNo, false) != IDYES) {
        return;
    }
    if (gGameInProgress) InterruptGame();
    ClearScoreSheet();
}

int IsAllPassEntry(int index)
{
    return index >= 0 && index < gScoreSheetCount && gScoreSheet[index].taker == kAllPassed ? 1 : 0;
}

int IsComparisonReplayEntry(int index)
{
    return index >= 0 && index < gScoreSheetCount && gScoreSheet[index].comparison ? 1 : 0;
}

int FindOriginalDealRecord(int index) { return FindCountingDealRecord(index); }

int FindCountingDealRecord(int index)
{
    // The index just past the end is allowed: it stands for a record still being written, as in
    // UpdateComparisonLine, and its game is gGameNumber. Index 0 has nothing before it and gives
    // -1.
    if (index <= 0 || index > gScoreSheetCount) return -1;
    const int game = index < gScoreSheetCount ? gScoreSheet[index].gameNumber : gGameNumber;
    for (int r = index - 1; r >= 0 && gScoreSheet[r].gameNumber == game; --r)
        if (!gScoreSheet[r].replayed) return r;
    return -1;
}
