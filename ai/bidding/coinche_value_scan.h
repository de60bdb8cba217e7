// The coinchée value scan: every suit row is tried value by value, high to
// low, and at each value at the risk levels 0 (sure) to 3 (reckless); for each
// tried value the row's conventional meaning is compared with the hand, and
// the stage's tables select among the rows. Prudence by the score can refuse a
// selection, and the first refusal is remembered for the explanation.
#pragma once

#include <cstdint>

#include "ai/bidding/bid_meanings.h"
#include "ai/rules/rule_catalog.h"

extern int gCoincheTriedValue;
extern int gCoincheRiskLevel;
extern int gCoincheFirstPrudentValue;     // 25 none
extern int gCoinchePrudenceExplanation;   // 21008-21011
extern std::uint8_t gCoinchePreemptiveChosen;
extern BidMeaning gChosenBidMeaning;
extern int gChosenBidSuit;

// What a stage runs at each tried value and risk level, and which suit rows it
// accepts (written into StageAccepts); a null predicate accepts every row.
using CoincheStageFunction = void (*)();
using CoincheRowPredicate = int (*)(const int* row);
// Whether a stage's tables can choose a row at the value at all, and whether
// at the current risk level it accepts a row there.
using CoincheValueGate = bool (*)(int value);

// The one table a stage may run at each risk level 0-3 at a value (nullptr
// none), whatever else it reads before running it, written into tables[4].
using CoincheStageTables = void (*)(int value, RuleScript* tables);

// Values high down to low that the auction allows, while nothing is selected.
// With the stage's tables (for a stage without a predicate), a value where
// no table of any level can select a row, as the rows prepared for it show,
// is passed over without running the stage (see BidTableScreen).
void ScanBidValues(int high, int low, CoincheStageFunction stage, CoincheRowPredicate predicate, int answerPartner,
                   CoincheStageTables tables = nullptr);
void ScanRiskLevels(CoincheStageFunction stage, CoincheRowPredicate predicate, int answerPartner,
                    CoincheStageTables tables = nullptr);
// On by default; off, the stage runs at every level of every value.
void PassOverValuesWithoutChoice(bool passOver);
// Whether a stage's tables may select a row at some try of a scan over these
// values (those where the tables run, high to low), read before the first try.
using CoincheScanGate = bool (*)(const int* values, int count);

// Risk levels outside, values inside: a capot sure at any value comes first.
// The values outside tableValue, and at the higher levels those where
// acceptedAt refuses every row, are passed over without preparing the rows or
// running the stage; the rows are still left as the last try prepares them.
// A scan that scanMaySelect refuses passes over every try that way.
// With deferLastRows, rows that the last try passed over are left to be
// prepared by CompletePendingRows (or overwritten by the next
// PrepareRowsForValue, which writes the same fields of every row).
void ScanRiskThenValues(int high, int low, CoincheStageFunction stage, CoincheRowPredicate predicate,
                        CoincheValueGate tableValue = nullptr, CoincheValueGate acceptedAt = nullptr,
                        bool deferLastRows = false, CoincheScanGate scanMaySelect = nullptr);
void PrepareRowsForValue(CoincheRowPredicate predicate, int answerPartner);
// Prepares the rows a scan left pending, at the value, risk level and
// prudence it ended with; nothing when none are pending.
void CompletePendingRows();
bool HasPendingRows();
// On by default; off, every scan prepares its last rows at once (the plain
// computation the deferral must equal).
void DeferPassedOverRows(bool defer);
bool DefersPassedOverRows();
int MeaningFitsHand(int* row, int answerPartner);
// Writes the row's score flags where the try left them pending; a fit that
// reads them asks it first.
void CompleteRowScoreFlags(int* row);
// On by default; off, every try writes its rows' score flags at once.
void DeferScoreFlagsOfPassedOverValues(bool defer);
// On by default: a try that the screen would pass over by its suit rows'
// meanings, as the decision already knows them at the value, is passed over
// before its rows are prepared, which a later try (or the end of the scan)
// does; off, every try prepares its rows before the screen reads them.
void PassOverTriesByKnownMeanings(bool passOver);
// Forget the meanings, and the score flags and the values the auction allows,
// kept for the rows of the previous decision.
void ResetMeaningFitCache();
// Maps the kept fits' pages ahead of the first decision (see table_pages.h).
void MapMeaningFitPages();
// Maps the kept screens' pages (with the fits', at the first coinchée deal).
void MapValueScreenPages();
void ForgetTriedValueResults();
// Changes at every ForgetTriedValueResults: what is kept under one generation holds for one decision.
int TriedValueResultsGeneration();
void RefuseForPrudence(int id);
int IsCoincheBidTooRiskyForScore();
