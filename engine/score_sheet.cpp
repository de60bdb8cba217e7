// The score sheet of the run.
#include "engine/score_sheet.h"

#include "dialogs/statistics.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"

ScoreSheetEntry gScoreSheet[kScoreSheetCapacity];
int gScoreSheetCount = 0;
int gGameNumber = 0;
int gDealsPlayedInGame = 0;
int gGamesWon[2];
int gGamesTotalPoints[2];
int gMatchesWon[2];
int gMatchPointsTotal[2];
std::uint8_t gForceScoreSheetRecord = 0;

namespace {

void RemoveRecords(int first, int count)
{
    if (first < 0 || count <= 0 || first >= gScoreSheetCount) return;
    if (first + count > gScoreSheetCount) count = gScoreSheetCount - first;
    for (int i = first; i + count < gScoreSheetCount; ++i) gScoreSheet[i] = gScoreSheet[i + count];
    gScoreSheetCount -= count;
}

void ResetGameCounters()
{
    gScoreSheetCount = 0;
    gGameNumber = 0;
    gDealsPlayedInGame = 0;
    for (int t = 0; t < 2; ++t) gGamesWon[t] = gGamesTotalPoints[t] = gMatchesWon[t] = gMatchPointsTotal[t] = 0;
    gFirstDealOfGame = 1;
}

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

// Drops what a new counting deal of a game makes obsolete at the sheet's end.
void PruneTail()
{
    while (gScoreSheetCount > 0 && gScoreSheet[gScoreSheetCount - 1].replayed &&
           !gScoreSheet[gScoreSheetCount - 1].comparison)
        --gScoreSheetCount;
    if (gPreparedGame || gScoreSheetCount == 0) return;
    const ScoreSheetEntry& last = gScoreSheet[gScoreSheetCount - 1];
    if (last.taker == kAllPassed && !last.comparison) --gScoreSheetCount;
}

void MakeRoom()
{
    if (gScoreSheetCount < kScoreSheetCapacity) return;
    if (!gScoreSheet[0].inGame) {
        RemoveRecords(0, 10);
        return;
    }
    int n = 0;
    while (n < gScoreSheetCount && gScoreSheet[n].gameOutcome == kGameGoesOn) ++n;
    RemoveRecords(0, n < gScoreSheetCount ? n + 1 : 10);
    if (gGameEndRecord >= 0) gGameEndRecord = -1;
}

}  // namespace

void RecordDealInScoreSheet()
{
    const bool gameDeal = gGameInProgress != 0;
    if (gScoreSheetCount > 0 && ((gDealFileMode && gScoreSheet[0].inGame) || (gameDeal && !gScoreSheet[0].inGame)))
        ResetGameCounters();
    if (gameDeal && gFirstDealOfGame && !gDealIsReplay) {
        gDealsPlayedInGame = 0;
        ++gGameNumber;
    }
    const bool wasEmpty = gScoreSheetCount == 0;
    if (gameDeal && !gDealIsReplay) PruneTail();
    MakeRoom();

    const bool allPass = gTaker == kAllPassed;
    if (gameDeal && !gDealIsReplay && (gPreparedGame || !allPass)) ++gDealsPlayedInGame;
    ScoreSheetEntry e{};
    e.inGame = gameDeal;
    e.replayed = gDealIsReplay;
    e.comparison = gComparisonRunning;
    e.dealNumber = gDealsPlayedInGame;
    e.gameNumber = gGameNumber;
    e.trump = gTrump;
    e.contractValue = gContractValue;
    e.doubleState = gDoubleState;
    e.taker = gTaker;
    e.dealResult = gDealResult;
    for (int t = 0; t < 2; ++t) {
        e.tricks[t] = gTricksWon[t];
        e.dealTotals[t] = gDealTotals[t];
        e.dealScores[t] = gDealScores[t];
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
    RecordGameStatistics();

    bool keep = gForceScoreSheetRecord || wasEmpty || gScoreSheetCount == 0;
    if (!keep) {
        const bool duplicate = index > 0 && SameRecord(e, gScoreSheet[index - 1]);
        keep = !((gameDeal && !gCountingDealSaved) || duplicate);
    }
    if (!keep) return;
    gScoreSheet[index] = e;
    ++gScoreSheetCount;
}

int WasLastDealAllPass()
{
    for (int i = gScoreSheetCount - 1; i >= 0; --i)
        if (!gScoreSheet[i].replayed) return gScoreSheet[i].taker == kAllPassed ? 1 : 0;
    // Every record is a replay, or there is none: the pack is taken afresh.
    return 1;
}

void DiscardUncountedGameRecords()
{
    // The records of a game that never ended go with it.
    int i = gScoreSheetCount;
    while (i > 0 && gScoreSheet[i - 1].inGame && gScoreSheet[i - 1].gameNumber == gGameNumber &&
           gScoreSheet[i - 1].gameOutcome == kGameGoesOn)
        --i;
    if (i > 0 && gScoreSheet[i - 1].gameNumber == gGameNumber && gScoreSheet[i - 1].gameOutcome != kGameGoesOn) return;
    gScoreSheetCount = i;
}

void ClearScoreSheet() { ResetGameCounters(); }

int IsAllPassEntry(int index)
{
    return index >= 0 && index < gScoreSheetCount && gScoreSheet[index].taker == kAllPassed ? 1 : 0;
}

int IsComparisonReplayEntry(int index)
{
    return index >= 0 && index < gScoreSheetCount && gScoreSheet[index].comparison ? 1 : 0;
}
