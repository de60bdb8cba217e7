// The score sheet: one record per deal finished during the run (500 at most),
// with the contract, result, scores and game totals, and the games won.
#pragma once

#include <cstdint>

struct ScoreSheetEntry {
    std::uint8_t inGame;
    std::uint8_t replayed;
    std::uint8_t comparison;
    std::uint8_t compared;
    std::int32_t dealNumber;
    std::int32_t gameNumber;
    std::int32_t fileSession;
    std::int32_t trump;
    std::int32_t contractValue;
    std::int32_t doubleState;
    std::int32_t taker;
    std::int32_t dealResult;
    std::int32_t tricks[2];
    std::int32_t dealTotals[2];
    std::int32_t dealScores[2];
    std::int32_t gameTotals[2];
    std::int32_t gameOutcome;
    std::int32_t comparisonPoints[2];
    std::int32_t matchTotals[2];
    std::int32_t matchWinner;
    std::int32_t comparisonLineTotals[2];
    std::int32_t comparisonLineLitige;
    std::int32_t comparisonLineOutcome;
};

constexpr int kScoreSheetCapacity = 500;

extern ScoreSheetEntry gScoreSheet[kScoreSheetCapacity];
extern int gScoreSheetCount;
extern int gGameNumber;
extern int gDealsPlayedInGame;
extern int gGamesWon[2];
extern int gGamesTotalPoints[2];
extern int gMatchesWon[2];
extern int gMatchPointsTotal[2];
extern std::uint8_t gForceScoreSheetRecord;

void RecordDealInScoreSheet();
// The last record that is not a replay is a void deal; true for an empty sheet.
int WasLastDealAllPass();
void DiscardUncountedGameRecords();
// Empties the sheet and resets the game counters.
void ClearScoreSheet();
// Asks first (offering to keep an unfinished game), then interrupts the game
// and clears.
void CmdClearScores();
// The trailing replays that are not the computer's, then outside prepared
// games a trailing void deal (with the one before it when both are void and
// the last is the computer's replay).
void PruneScoreSheetTail();
int IsAllPassEntry(int index);
int IsComparisonReplayEntry(int index);
// Going back from the record within its game, the first one that is not a
// replay; -1 when none.
int FindCountingDealRecord(int index);
int FindOriginalDealRecord(int index);
