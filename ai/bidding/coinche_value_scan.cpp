#include "ai/bidding/coinche_value_scan.h"

#include <algorithm>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_decision.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_stage_helpers.h"
#include "ai/bidding/bid_table_screen.h"
#include "ai/bidding/made_bid_scores.h"
#include "ai/bidding/table_pages.h"
#include "ai/bidding/coinche_context.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/bidding_rules.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

int gCoincheTriedValue = kNone;
int gCoincheRiskLevel = 0;
int gCoincheFirstPrudentValue = kNone;
int gCoinchePrudenceExplanation = 0;
std::uint8_t gCoinchePreemptiveChosen = 0;
BidMeaning gChosenBidMeaning;
int gChosenBidSuit = kNone;

namespace {

using bid_rows::B;

int Margin(int value) { return gRuleScoreBidPointsOnly.current || value >= 16 ? 0 : 9; }
int CardPointsWithLastTrick(int t) { return kCardPointsTotalByTrump[t] + 10; }

// Field 51: the team's standing suit bid, raised to just below the tried value, wins the game.
int StandingBidWinsGame(int v)
{
  if (gCoincheLastTeam != (gCurrentPlayer & 1)) return 0;
  const CandidateBid* pass = FindBidCandidateRecord(kBidPass);
  if (!pass) return 0;
  const int trump = pass->field[kBidFieldTrump];
  if (!bid_rows::IsSuit(trump)) return 0;
  const int w = std::max(gCoincheLastValue, std::min(v, 20) - 1);
  const int beloteB = pass->field[kBidFieldBelotePoints];
  const int S = FindBidCandidateRow(kBidRedouble) >= 0
                    ? ComputeDealScore(trump, w, kBidDouble, CardPointsWithLastTrick(trump), 0, beloteB, true)
                    : MadeSuitBidScore(trump, w, beloteB);
  return B(bid_stages::OwnTotal() + S + Margin(w) >= GetGameTargetPoints());
}

// The score flags of a suit row at a value follow only from the value and
// the row's belote points, as every suit scores alike, and these stand still
// through a decision: the scans, which prepare the rows again at every risk
// level and for every suit, compute them once. Kept by whether the row holds
// the belote and by value until ForgetTriedValueResults.
struct ValueScoreFlags {
  int generation = 0;
  int standingWins = 0, bidWins = 0, lossLoses = 0;
};
ValueScoreFlags gScoreFlagCache[2][kNone + 1];
int gTriedValueResultsGeneration = 1;

void ComputeValueScoreFlags(int* f)
{
  f[kBidFieldStandingContractWinsGame] = 0;
  f[kBidFieldBidWinsGame] = 0;
  f[kBidFieldBidLossLosesGame] = 0;
  const int t = f[kBidFieldTrump], v = gCoincheTriedValue;
  if (!IsGameInPoints() || !bid_rows::IsSuit(t)) return;
  const int target = GetGameTargetPoints();
  const int beloteB = f[kBidFieldBelotePoints];
  f[kBidFieldStandingContractWinsGame] = StandingBidWinsGame(v);
  const int C = GetContractValue(v - kBidValueFirst);
  const int S = MadeSuitBidScore(t, v, beloteB);
  f[kBidFieldBidWinsGame] = B(bid_stages::OwnTotal() + S + Margin(v) >= target);
  if (!f[kBidFieldBidWinsGame])
    f[kBidFieldBidLossLosesGame] = B(bid_stages::TheirTotal() + beloteB + 162 - C - Margin(v) >= target);
}

// What a try writes alike into its suit rows, looked up once per try: the
// jump flag, and the kept score flags of the value for a row without and
// with the belote (null where the value is not kept), and whether each is
// known yet in this decision.
struct TryFields {
  int jump;
  ValueScoreFlags* flags[2];
  bool known[2];
};

TryFields FieldsOfTry()
{
  const int v = gCoincheTriedValue;
  TryFields t{};
  t.jump = B(gCoincheLastSuitBid < 0 || v > gCoincheLastValue + 1);
  if (v < 0 || v > kNone) return t;
  for (int c = 0; c < 2; ++c) {
    t.flags[c] = &gScoreFlagCache[c][v];
    t.known[c] = t.flags[c]->generation == gTriedValueResultsGeneration;
  }
  return t;
}

// The flags worked out and kept: out of line, so that giving back kept ones
// stays a few reads in the rows' loop.
[[gnu::noinline]] void WorkOutValueScoreFlags(int* f, TryFields& t, ValueScoreFlags* kept, int c)
{
  ComputeValueScoreFlags(f);
  if (kept) {
    *kept = {gTriedValueResultsGeneration, f[kBidFieldStandingContractWinsGame], f[kBidFieldBidWinsGame],
             f[kBidFieldBidLossLosesGame]};
    t.known[c] = true;
  }
}

inline void WriteValueScoreFlags(int* f, TryFields& t)
{
  const int beloteB = f[kBidFieldBelotePoints];
  const int c = beloteB == 0 ? 0 : 1;
  ValueScoreFlags* kept = bid_rows::IsSuit(f[kBidFieldTrump]) && (beloteB == 0 || beloteB == 20) ? t.flags[c] : nullptr;
  if (kept && t.known[c]) {
    f[kBidFieldStandingContractWinsGame] = kept->standingWins;
    f[kBidFieldBidWinsGame] = kept->bidWins;
    f[kBidFieldBidLossLosesGame] = kept->lossLoses;
    return;
  }
  WorkOutValueScoreFlags(f, t, kept, c);
}

// A value that the screen of the value scans passes over (see ScanRiskLevels)
// needs the rows' meanings, which the screen reads, but their score flags only
// when no later try writes them again: the try leaves them pending, and the
// one-loser fit, which reads field 52, writes its row's flags first.
bool gScoreFlagsPending = false;
bool gDeferScoreFlags = true;

// A try passed over by the meanings its suit rows take at the value, known
// before it prepares them, leaves the rows as the try before prepared them:
// the rows of the last such try of a scan are prepared at its end (see
// CompletePassedOverTry), unless a later try prepares them.
struct UnpreparedTry {
  bool pending = false;
  int answerPartner = 0;
};
UnpreparedTry gUnpreparedTry;
bool gPassOverByKnownMeanings = true;

void WriteRowsScoreFlags()
{
  gScoreFlagsPending = false;
  TryFields t = FieldsOfTry();
  for (int r = 0; r < gBidCandidateCount; ++r) {
    int* f = gBidCandidates[r].field;
    if (IsSuitBid(f[kBidFieldCode])) WriteValueScoreFlags(f, t);
  }
}

// withMeaning false leaves the meaning fields as they stand, for a stage that
// reads none of them: WriteSuitRowMeaning completes the row later.
void PrepareSuitRow(int* f, TryFields& t, CoincheRowPredicate predicate, int answerPartner, bool withMeaning = true)
{
  f[kBidFieldValue] = gCoincheTriedValue;
  // The score flags come first: the one-loser hands read field 52 of this value.
  if (!gScoreFlagsPending) WriteValueScoreFlags(f, t);
  if (withMeaning) f[kBidFieldMeaningFitsHand] = MeaningFitsHand(f, answerPartner);
  f[kBidFieldStageAccepts] = B(f[kBidFieldOpponentsBidThisSuit] == 0 && (!predicate || predicate(f)));
  f[kBidFieldValueIsJump] = t.jump;
  f[kBidFieldBeloteRaised] = 0;
}

void PrepareOtherRow(int* f)
{
  f[kBidFieldValue] = kNone;
  f[kBidFieldMeaningFitsHand] = MeaningFitsHand(f, 0);
  f[kBidFieldStageAccepts] = 0;
  f[kBidFieldStandingContractWinsGame] = 0;
  f[kBidFieldBidWinsGame] = 0;
  f[kBidFieldValueIsJump] = 0;
  f[kBidFieldBeloteRaised] = 0;
}

// Whether the auction allows a value does not change through a decision
// either, and the scans ask it at every risk level: the values are read at
// once, the first time a decision asks.
bool gValueValidity[kBidValueLast + 1];
int gValueValidityGeneration = 0;

bool IsTriableValue(int v)
{
  if (v < kBidValueFirst || v > kBidValueLast) return false;
  if (gValueValidityGeneration != gTriedValueResultsGeneration) {
    if (IsCoinchee()) ReadValidCoincheValues(gValueValidity);
    else
      for (int value = kBidValueFirst; value <= kBidValueLast; ++value) gValueValidity[value] = IsBidValid(value) != 0;
    gValueValidityGeneration = gTriedValueResultsGeneration;
  }
  return gValueValidity[v];
}

// The rows of a scan's last try, left to be prepared (see CompletePendingRows).
struct PendingRows {
  bool pending = false;
  CoincheRowPredicate predicate = nullptr;
  int value = kNone, risk = 0, firstPrudentValue = kNone;
};
PendingRows gPendingRows;
bool gDeferPassedOverRows = true;

}  // namespace

void ForgetTriedValueResults()
{
  ReadScoringOptions();
  ++gTriedValueResultsGeneration;
  gPendingRows.pending = false;
  gScoreFlagsPending = false;
  gUnpreparedTry.pending = false;
}

void DeferScoreFlagsOfPassedOverValues(bool defer) { gDeferScoreFlags = defer; }

void CompleteRowScoreFlags(int* row)
{
  if (!gScoreFlagsPending || !IsSuitBid(row[kBidFieldCode])) return;
  TryFields t = FieldsOfTry();
  WriteValueScoreFlags(row, t);
}
int TriedValueResultsGeneration() { return gTriedValueResultsGeneration; }

namespace {

// The rows of a try, their score flags written or left pending (see
// gScoreFlagsPending).
void PrepareRows(CoincheRowPredicate predicate, int answerPartner, bool scoreFlagsPending)
{
  gPendingRows.pending = false;
  gUnpreparedTry.pending = false;
  gScoreFlagsPending = scoreFlagsPending;
  TryFields t = FieldsOfTry();
  for (int r = 0; r < gBidCandidateCount; ++r) {
    int* f = gBidCandidates[r].field;
    if (IsSuitBid(f[kBidFieldCode])) PrepareSuitRow(f, t, predicate, answerPartner);
    else PrepareOtherRow(f);
  }
}

// The rows of a try with their score flags left pending.
void PrepareRowsWithoutScoreFlags(CoincheRowPredicate predicate, int answerPartner)
{
  PrepareRows(predicate, answerPartner, true);
}

}  // namespace

void PrepareRowsForValue(CoincheRowPredicate predicate, int answerPartner)
{
  PrepareRows(predicate, answerPartner, false);
}

namespace {

void PrepareRowsWithoutMeanings(CoincheRowPredicate predicate)
{
  gScoreFlagsPending = false;
  gUnpreparedTry.pending = false;
  TryFields t = FieldsOfTry();
  for (int r = 0; r < gBidCandidateCount; ++r) {
    int* f = gBidCandidates[r].field;
    if (IsSuitBid(f[kBidFieldCode])) PrepareSuitRow(f, t, predicate, 0, false);
    else PrepareOtherRow(f);
  }
}

void WriteSuitRowMeanings()
{
  for (int r = 0; r < gBidCandidateCount; ++r) {
    int* f = gBidCandidates[r].field;
    if (IsSuitBid(f[kBidFieldCode])) f[kBidFieldMeaningFitsHand] = MeaningFitsHand(f, 0);
  }
}

}  // namespace

namespace {

// At a higher risk level of the same value the rows stand as the lower level
// prepared them (a stage changes rows only once it keeps a selection, which
// ends the scan): only the stage's acceptance may follow the level, and
// without a predicate it does not.
void WriteStageAcceptance(CoincheRowPredicate predicate)
{
  for (int r = 0; r < gBidCandidateCount; ++r) {
    int* f = gBidCandidates[r].field;
    if (IsSuitBid(f[kBidFieldCode]))
      f[kBidFieldStageAccepts] = B(f[kBidFieldOpponentsBidThisSuit] == 0 && (!predicate || predicate(f)));
  }
}

}  // namespace

namespace {

bool gPassOverValuesWithoutChoice = true;

// The screen's equalities on the meaning fields, set by set, by place in
// BidMeaning: where every set has one, a suit row whose meaning fails one of
// each set is kept off every table whatever its other fields hold.
struct MeaningEqualities {
  bool everySetHasOne = false;
  std::uint8_t count[kBidTableScreenSets] = {};
  std::uint8_t place[kBidTableScreenSets][kMaxBidRowEqualities] = {};
  std::int16_t value[kBidTableScreenSets][kMaxBidRowEqualities] = {};
};

int MeaningPlaceOf(int field)
{
  switch (field) {
  case kBidFieldMeaningKind: return kMeaningKind;
  case kBidFieldMeaningTrumps: return kMeaningTrumps;
  case kBidFieldMeaningAces: return kMeaningAces;
  case kBidFieldMeaningTens: return kMeaningTens;
  case kBidFieldMeaningRequest: return kMeaningRequest;
  default: return -1;
  }
}

MeaningEqualities ReadMeaningEqualities(const BidTableScreen& screen)
{
  MeaningEqualities m;
  m.everySetHasOne = !screen.open && screen.count > 0;
  for (int i = 0; i < screen.count; ++i) {
    const BidRowEqualities& e = screen.sets[i];
    for (int j = 0; j < e.count; ++j)
      if (const int place = MeaningPlaceOf(e.field[j]); place >= 0) {
        m.place[i][m.count[i]] = static_cast<std::uint8_t>(place);
        m.value[i][m.count[i]++] = e.value[j];
      }
    if (m.count[i] == 0) m.everySetHasOne = false;
  }
  return m;
}

// Without a predicate the rows stand as prepared through the four levels.
// What the tables of a stage at a value start with depends on the tables
// alone: kept by value and by the four tables, which change only with the
// stage, the options and the risk style (a few ways per value, the oldest
// given up; small, so that a first decision meets few unmapped pages).
struct KeptValueScreen {
  RuleScript scripts[4] = {};
  bool read = false;
  BidTableScreen screen;
  bool readsScoreFlags = false;  // the screen reads the rows' score flags
  MeaningEqualities meanings;
};
constexpr int kKeptScreensPerValue = 4;
KeptValueScreen gKeptValueScreens[kBidValueLast + 1][kKeptScreensPerValue];
int gNextKeptScreen[kBidValueLast + 1];

bool ReadsScoreFlags(const BidTableScreen& screen)
{
  for (int field : {kBidFieldStandingContractWinsGame, kBidFieldBidWinsGame, kBidFieldBidLossLosesGame})
    if (BidTableScreenReadsField(screen, field)) return true;
  return false;
}

const KeptValueScreen& ScreenOfValue(CoincheStageTables tables, int v)
{
  RuleScript scripts[4];
  tables(v, scripts);
  for (KeptValueScreen& kept : gKeptValueScreens[v])
    if (kept.read && std::equal(scripts, scripts + 4, kept.scripts)) return kept;
  KeptValueScreen& kept = gKeptValueScreens[v][gNextKeptScreen[v]];
  gNextKeptScreen[v] = (gNextKeptScreen[v] + 1) % kKeptScreensPerValue;
  std::copy(scripts, scripts + 4, kept.scripts);
  kept.screen = ReadBidTableScreen(scripts, 4);
  kept.readsScoreFlags = ReadsScoreFlags(kept.screen);
  kept.meanings = ReadMeaningEqualities(kept.screen);
  kept.read = true;
  return kept;
}

// The screen of the stage's tables at the tried value; null outside the values.
const KeptValueScreen* ScreenOfTriedValue(CoincheStageTables tables)
{
  const int v = gCoincheTriedValue;
  return v >= 0 && v <= kBidValueLast ? &ScreenOfValue(tables, v) : nullptr;
}

}  // namespace

void PassOverValuesWithoutChoice(bool passOver) { gPassOverValuesWithoutChoice = passOver; }
void PassOverTriesByKnownMeanings(bool passOver) { gPassOverByKnownMeanings = passOver; }

void MapValueScreenPages() { MapTablePages(gKeptValueScreens); }

namespace {

// Whether a meaning equality of every set refuses a suit row whose bid means m.
bool MeaningKeepsRowOff(const MeaningEqualities& e, int sets, const BidMeaning& m)
{
  const std::int32_t fields[kBidMeaningFields] = {m.kind, m.trumps, m.aces, m.tens, m.request};
  for (int i = 0; i < sets; ++i) {
    bool refused = false;
    for (int j = 0; j < e.count[i] && !refused; ++j) refused = fields[e.place[i][j]] != e.value[i][j];
    if (!refused) return false;
  }
  return true;
}

// BidTableScreenRefusesAll over the rows as the try would prepare them, told
// before preparing them: each active suit row's meaning at the value, known
// to the decision, keeps it off every set, and no other row, as every try of
// the scan prepares it alike (an earlier try of the scan did), meets a set.
// False whenever a suit row's meaning is not known yet.
bool KnownMeaningsRefuseTry(const KeptValueScreen& kept, int answerPartner)
{
  const BidTableScreen& screen = kept.screen;
  const int rows = std::min(gBidCandidateCount, kRuleSelectionRows);
  for (int r = 0; r < rows; ++r) {
    const int* f = gBidCandidates[r].field;
    if (f[0] == 0 || !IsSuitBid(f[kBidFieldCode])) continue;
    BidMeaning m;
    if (!KnownTriedMeaning(gBidPosition, f[kBidFieldCode], gCoincheTriedValue, static_cast<std::uint8_t>(answerPartner), m) ||
        !MeaningKeepsRowOff(kept.meanings, screen.count, m))
      return false;
  }
  for (int r = 0; r < rows; ++r) {
    const int* f = gBidCandidates[r].field;
    if (f[0] != 0 && !IsSuitBid(f[kBidFieldCode]) && BidTableScreenRowMeetsASet(screen, f)) return false;
  }
  return true;
}

// What the last try of a scan, passed over, left to prepare or pending.
void CompletePassedOverTry()
{
  if (gUnpreparedTry.pending) PrepareRowsForValue(nullptr, gUnpreparedTry.answerPartner);
  // The last try was passed over: its rows stand for what follows.
  if (gScoreFlagsPending) WriteRowsScoreFlags();
}

// ScanRiskLevels, leaving what a try passed over left (see
// CompletePassedOverTry). rowsPrepared: an earlier try of the scan prepared
// the rows, and so the other rows as every try prepares them; set once one does.
void ScanRiskLevelsLeavingPending(CoincheStageFunction stage, CoincheRowPredicate predicate, int answerPartner,
                                  CoincheStageTables tables, bool& rowsPrepared)
{
  for (int r = 0; r <= 3 && gRuleSelCount == 0; ++r) {
    gCoincheRiskLevel = r;
    if (r == 0) {
      const KeptValueScreen* screen =
          tables && !predicate && gPassOverValuesWithoutChoice ? ScreenOfTriedValue(tables) : nullptr;
      if (screen && rowsPrepared && gPassOverByKnownMeanings && screen->meanings.everySetHasOne &&
          KnownMeaningsRefuseTry(*screen, answerPartner)) {
        gUnpreparedTry = {true, answerPartner};
        gCoincheRiskLevel = 3;
        return;
      }
      rowsPrepared = true;
      if (screen && gDeferScoreFlags && !screen->readsScoreFlags) PrepareRowsWithoutScoreFlags(predicate, answerPartner);
      else PrepareRowsForValue(predicate, answerPartner);
      // Every level would run its table and select nothing, as the stage
      // changes nothing else before a selection.
      if (screen && BidTableScreenRefusesAll(screen->screen)) {
        gCoincheRiskLevel = 3;
        return;
      }
      if (gScoreFlagsPending) WriteRowsScoreFlags();
    } else if (predicate) WriteStageAcceptance(predicate);
    gRuleSelCount = 0;
    stage();
  }
}

}  // namespace

void ScanRiskLevels(CoincheStageFunction stage, CoincheRowPredicate predicate, int answerPartner,
                    CoincheStageTables tables)
{
  bool rowsPrepared = false;
  ScanRiskLevelsLeavingPending(stage, predicate, answerPartner, tables, rowsPrepared);
  CompletePassedOverTry();
}

// A value the auction refuses (below the last bid, a 170 without the option)
// is never tried, so no table can choose it.
void ScanBidValues(int high, int low, CoincheStageFunction stage, CoincheRowPredicate predicate, int answerPartner,
                   CoincheStageTables tables)
{
  bool rowsPrepared = false;
  for (int v = high; v >= low && gRuleSelCount == 0; --v) {
    if (!IsTriableValue(v)) continue;
    gCoincheTriedValue = v;
    ScanRiskLevelsLeavingPending(stage, predicate, answerPartner, tables, rowsPrepared);
  }
  CompletePassedOverTry();
}

// Later stages read the rows as the scan's last try left them: after a scan
// that chose nothing, a last try that the gate passed over is prepared still.
// The stage, its gate and its predicate read no meaning field: the rows take
// the meaning of the try that stands last.
void CompletePendingRows()
{
  if (!gPendingRows.pending) return;
  const PendingRows p = gPendingRows;
  const int value = gCoincheTriedValue, risk = gCoincheRiskLevel, prudent = gCoincheFirstPrudentValue;
  gCoincheTriedValue = p.value;
  gCoincheRiskLevel = p.risk;
  gCoincheFirstPrudentValue = p.firstPrudentValue;
  PrepareRowsForValue(p.predicate, 0);
  gCoincheTriedValue = value;
  gCoincheRiskLevel = risk;
  gCoincheFirstPrudentValue = prudent;
}

bool HasPendingRows() { return gPendingRows.pending; }
void DeferPassedOverRows(bool defer) { gDeferPassedOverRows = defer; }
bool DefersPassedOverRows() { return gDeferPassedOverRows; }

void ScanRiskThenValues(int high, int low, CoincheStageFunction stage, CoincheRowPredicate predicate,
                        CoincheValueGate tableValue, CoincheValueGate acceptedAt, bool deferLastRows,
                        CoincheScanGate scanMaySelect)
{
  CompletePendingRows();
  // The values the auction allows, high to low, asked once for the four
  // levels, with whether the tables can choose there at all.
  int values[kBidValueLast - kBidValueFirst + 1], tableValues[kBidValueLast - kBidValueFirst + 1];
  bool atTable[kBidValueLast - kBidValueFirst + 1];
  int count = 0, tableCount = 0;
  for (int v = std::min(high, kBidValueLast); v >= std::max(low, kBidValueFirst); --v)
    if (IsTriableValue(v)) {
      atTable[count] = !tableValue || tableValue(v);
      if (atTable[count]) tableValues[tableCount++] = v;
      values[count++] = v;
    }
  bool lastTryPrepared = true, anyTryPrepared = false;
  const bool selectedBefore = gRuleSelCount != 0;
  // Every try would select nothing and leave the rows to the last one.
  const bool passOverAll = !selectedBefore && count > 0 && scanMaySelect && !scanMaySelect(tableValues, tableCount);
  if (passOverAll) lastTryPrepared = false;
  for (int r = 0; r <= 3 && gRuleSelCount == 0 && !passOverAll; ++r) {
    for (int i = 0; i < count && gRuleSelCount == 0; ++i) {
      lastTryPrepared = atTable[i];
      if (!lastTryPrepared) continue;
      gCoincheTriedValue = values[i];
      gCoincheRiskLevel = r;
      lastTryPrepared = r == 0 || !acceptedAt || acceptedAt(values[i]);
      if (!lastTryPrepared) continue;
      PrepareRowsWithoutMeanings(predicate);
      anyTryPrepared = true;
      gRuleSelCount = 0;
      stage();
    }
  }
  // The scan ran to its last try, the reckless level at the lowest value.
  if (!selectedBefore && gRuleSelCount == 0 && count > 0) {
    gCoincheTriedValue = values[count - 1];
    gCoincheRiskLevel = 3;
  }
  if (!lastTryPrepared) {
    if (!deferLastRows) return PrepareRowsForValue(predicate, 0);
    gPendingRows = {true, predicate, gCoincheTriedValue, gCoincheRiskLevel, gCoincheFirstPrudentValue};
    return;
  }
  if (!anyTryPrepared) return;
  // Working the meanings out runs the meaning tables: what the stage's own
  // runs left, its selection first, stands.
  RuleRunOutcome outcome;
  CaptureRuleRunOutcome(outcome);
  WriteSuitRowMeanings();
  RestoreRuleRunOutcome(outcome);
}

void RefuseForPrudence(int id)
{
  gRuleSelCount = 0;
  ClearExplanations();
  gBidRiskExplanation = kBidRiskNone;
  if (gCoincheFirstPrudentValue != kNone) return;
  gCoincheFirstPrudentValue = gCoincheTriedValue;
  gCoinchePrudenceExplanation = id;
}

int IsCoincheBidTooRiskyForScore()
{
  const int* row = bid_stages::SelectedRow();
  if (!row || !IsGameInPoints() || !PassIsCandidate()) return 0;
  const int code = row[kBidFieldCode];
  if (code < kBidTake || code > kBidAllTrump) return 0;
  const int t = row[kBidFieldTrump], v = row[kBidFieldValue];
  if (!bid_rows::IsSuit(t) || v < kBidValueFirst || v > kBidValueLast) return 0;
  const int beloteB = row[kBidFieldBelotePoints];
  const int M = MadeSuitBidScore(t, v, beloteB) + (v < 16 ? 10 : 0);
  const int F = ComputeDealScore(t, v, kNone, CardPointsWithLastTrick(t), 0, beloteB, true);
  const int target = GetGameTargetPoints();
  const int own = bid_stages::OwnTotal(), theirs = bid_stages::TheirTotal();
  const bool win = own + M >= target, lose = theirs + F >= target;
  if (win && lose) return 0;
  if (lose) return 1;
  const int gap = target - theirs;
  if (GetBiddingRiskType() == 2 && gap > 800) return 0;
  if (win && !gRuleNoEndOfGameDouble.current) return 1;
  if (gap >= 1000 || target - own > 100) return 0;
  return gap >= 400 ? 1 : 0;
}
