/*
 * Chooses a bid by walking a fixed ladder of rule tables, broadly from strong takes to riskier
 * ones, then doubles, forced takes and the pass, until a stage leaves a selection. The stages
 * share gRuleSelCount, which stops the ladder once it is not 0, and gBidRiskExplanation, which
 * carries the risk level of the stage that selected. The score check reads that level, so it has
 * to follow the ladder and precede ChooseBidFromSelection. Doubles run through a smaller ladder of
 * their own, where a selected double can still be replaced by a pass.
 */
#include "ai/bidding/modern_bid_decision.h"

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_decision.h"
#include "ai/bidding/bid_features.h"
#include "ai/bidding/bid_stage_helpers.h"
#include "ai/rules/bid_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

using bid_stages::OwnTotal;
using bid_stages::RowField;
using bid_stages::SelectedRow;
using bid_stages::TheirTotal;

namespace {

// Leaves gBidRiskExplanation as earlier stages set it, unlike kBidRiskNone, which resets it.
constexpr int kRiskUnchanged = -1;
// Positions count from 0, so 7 is the eighth turn, the last of two rounds of four.
constexpr int kLastBidPosition = 7;

enum class ModernCondition {
  kAlways,
  kMelds,
  kNoTrumpNow,
  kNotPartnerNoTrump,
  kNoTrumpNowLater,
  kRiskAboveCautious,
  kRiskAboveCautiousNotPartnerNoTrump,
  kMeldsAndRiskAboveCautious,
  kReckless,
  kRecklessWithoutOrdinaryWin,
  kSuitForAllTrump,
  kPassNotAllowed,
};

// kTableThenCancel can undo its own selection, and the ladder then goes on; kAllTrumpTest and
// kNoTrumpLater run other rows of kModernStages.
enum class ModernAction { kTable, kTableThenCancel, kAllTrumpTest, kNoTrumpLater, kDoubles };

struct ModernStage {
  ModernCondition condition;
  int risk;
  ModernAction action;
  RuleScript table;
};

// Stages 4 and 5 stand for the reckless player who does not win the game with
// an ordinary take; they call stages 7, 17 and 18 out of turn.
constexpr int kStageAllTrumpRisky = 6;
// Like the constant before it, a zero-based index into kModernStages, while the comment above
// counts from 1: index 6 is its stage 7. Inserting or moving a row ahead of these stages means
// changing the constants too, or another stage runs silently.
constexpr int kStageNoTrumpLaterStrong = 16;
constexpr int kStageNoTrumpLaterRisky = 17;

// The order is the priority, since the first selection ends the ladder. Rows 16 and 17 repeat the
// no-trump tables of rows 2 and 9 under a wider condition, and the forced takes stand before the
// pass so that they are tried first when passing is not allowed.
const ModernStage kModernStages[] = {
    {ModernCondition::kAlways, kRiskUnchanged, ModernAction::kTable, kBidTableModernAllTrumpStrong},
    {ModernCondition::kMelds, kBidRiskNone, ModernAction::kTable, kBidTableCarreTakes},
    {ModernCondition::kNoTrumpNow, kBidRiskNone, ModernAction::kTable, kBidTableModernNoTrumpStrong},
    {ModernCondition::kRecklessWithoutOrdinaryWin, kRiskUnchanged, ModernAction::kAllTrumpTest,
     kBidTableModernAllTrumpTest},
    {ModernCondition::kRecklessWithoutOrdinaryWin, kRiskUnchanged, ModernAction::kNoTrumpLater, nullptr},
    {ModernCondition::kAlways, kRiskUnchanged, ModernAction::kTable, kBidTableStrongTakes},
    {ModernCondition::kNotPartnerNoTrump, kBidRiskRisky, ModernAction::kTableThenCancel, kBidTableModernAllTrumpRisky},
    {ModernCondition::kAlways, kBidRiskRisky, ModernAction::kTable, kBidTableRiskyTakes},
    {ModernCondition::kMelds, kBidRiskRisky, ModernAction::kTable, kBidTableMeldTakes},
    {ModernCondition::kNoTrumpNow, kBidRiskRisky, ModernAction::kTable, kBidTableModernNoTrumpRisky},
    {ModernCondition::kRiskAboveCautiousNotPartnerNoTrump, kBidRiskVeryRisky, ModernAction::kTableThenCancel,
     kBidTableModernAllTrumpVeryRisky},
    {ModernCondition::kReckless, kBidRiskReckless, ModernAction::kTableThenCancel, kBidTableModernAllTrumpReckless},
    {ModernCondition::kReckless, kBidRiskReckless, ModernAction::kTableThenCancel, kBidTableModernNoTrumpReckless},
    {ModernCondition::kRiskAboveCautious, kBidRiskVeryRisky, ModernAction::kTable, kBidTableVeryRiskyTakes},
    {ModernCondition::kMeldsAndRiskAboveCautious, kBidRiskVeryRisky, ModernAction::kTable,
     kBidTableVeryRiskyMeldTakes},
    {ModernCondition::kSuitForAllTrump, kBidRiskVeryRisky, ModernAction::kTable, kBidTableModernSuitForAllTrump},
    {ModernCondition::kNoTrumpNowLater, kBidRiskNone, ModernAction::kTable, kBidTableModernNoTrumpStrong},
    {ModernCondition::kNoTrumpNowLater, kBidRiskRisky, ModernAction::kTable, kBidTableModernNoTrumpRisky},
    {ModernCondition::kReckless, kBidRiskReckless, ModernAction::kTable, kBidTableModernRecklessTakes},
    {ModernCondition::kAlways, kBidRiskNone, ModernAction::kDoubles, nullptr},
    {ModernCondition::kPassNotAllowed, kBidRiskNone, ModernAction::kTable, kBidTableModernForcedTakes},
    {ModernCondition::kAlways, kBidRiskNone, ModernAction::kTable, kBidTableModernPass},
};

bool PartnerHoldsNoTrumpTake() { return RowField(kBidFieldPartnerTakeCode) == kBidNoTrump; }

bool IsConditionMet(ModernCondition condition)
{
  const bool reckless = RowField(kBidFieldRiskReckless) != 0;
  const bool aboveCautious = RowField(kBidFieldRiskAboveCautious) != 0;
  switch (condition) {
  case ModernCondition::kAlways: return true;
  case ModernCondition::kMelds: return AreMeldsAllowed() != 0;
  case ModernCondition::kNoTrumpNow: return CanBidNoTrumpNow(0) != 0;
  case ModernCondition::kNotPartnerNoTrump: return !PartnerHoldsNoTrumpTake();
  case ModernCondition::kNoTrumpNowLater: return CanBidNoTrumpNow(1) != 0;
  case ModernCondition::kRiskAboveCautious: return aboveCautious;
  case ModernCondition::kRiskAboveCautiousNotPartnerNoTrump: return aboveCautious && !PartnerHoldsNoTrumpTake();
  case ModernCondition::kMeldsAndRiskAboveCautious: return AreMeldsAllowed() && aboveCautious;
  case ModernCondition::kReckless: return reckless;
  case ModernCondition::kRecklessWithoutOrdinaryWin: return reckless && !gBidOrdinaryTakeWinsGame;
  case ModernCondition::kSuitForAllTrump: return CanTakeSuitForAllTrump() != 0;
  case ModernCondition::kPassNotAllowed: return IsBidValid(kBidPass) == 0;
  }
  // Reached only by a value outside the enumerators; without a default case the compiler can warn
  // of a forgotten one.
  return false;
}

// Declared ahead because RunStageAction and RunStage call each other. The nesting stays one level
// deep: the stages called out of turn only run tables.
void RunStage(int index, bool riskEvenIfSkipped = false);

void RunStageAction(const ModernStage& stage)
{
  switch (stage.action) {
  case ModernAction::kTable: RunBidRuleScript(stage.table); break;
  case ModernAction::kTableThenCancel:
    RunBidRuleScript(stage.table);
    CancelTakeIfStandingContractWins();
    break;
  case ModernAction::kAllTrumpTest:
    // Only whether a weak all-trump hand is there matters: without one, the
    // risky all-trump take is tried at once.
    if (!TestBidRuleScript(stage.table)) RunStage(kStageAllTrumpRisky);
    break;
  case ModernAction::kNoTrumpLater:
    // The forced risk level matters when no-trump is refused: the all-trump test just before may
    // have left the risky level, which the next stage, keeping the level unchanged, would inherit.
    RunStage(kStageNoTrumpLaterStrong, true);
    // The ladder looks at the count only between its own stages, so the second call needs its own
    // test.
    if (gRuleSelCount == 0) RunStage(kStageNoTrumpLaterRisky);
    break;
  case ModernAction::kDoubles: RunModernDoubleStages(); break;
  }
}

void RunStage(int index, bool riskEvenIfSkipped)
{
  const ModernStage& stage = kModernStages[index];
  if (riskEvenIfSkipped && stage.risk != kRiskUnchanged) gBidRiskExplanation = stage.risk;
  if (!IsConditionMet(stage.condition)) return;
  if (stage.risk != kRiskUnchanged) gBidRiskExplanation = stage.risk;
  RunStageAction(stage);
}

void RunModernLadder()
{
  constexpr int kStageCount = static_cast<int>(sizeof kModernStages / sizeof kModernStages[0]);
  for (int i = 0; i < kStageCount && gRuleSelCount == 0; ++i) RunStage(i);
}

// ---- The double and redouble sub-stages ----

// The row the checks read: the double row when there is one, else the redouble row.
const int* CheckedDoubleRow()
{
  if (const CandidateBid* row = FindBidCandidateRecord(kBidDouble)) return row->field;
  if (const CandidateBid* row = FindBidCandidateRecord(kBidRedouble)) return row->field;
  return nullptr;
}

// The explanations are cleared before the table runs, so that those gathered for the double do not
// accompany the pass.
void ReplaceByPass(RuleScript table)
{
  ClearExplanations();
  RunBidRuleScript(table);
}

// True while the double can still be answered, the exact opposite of the test DoubleStageRuns
// makes for the carré of Aces.
bool IsDoubleInvitingChecked() { return gBidPosition != kLastBidPosition && !IsBlockingDoubleOn(); }

bool ReplaceUnjustifiedDouble()
{
  const int* r = CheckedDoubleRow();
  if (!r || r[kBidFieldDeficitJustifiesDouble] != 0) return false;
  ReplaceByPass(kBidTablePassDoubleUnjustified);
  return true;
}

bool ReplaceInvitingDoubleNoTrump()
{
  if (!IsDoubleInvitingChecked() || gBidLastTakeTrump != kNoTrump) return false;
  const CandidateBid* dbl = FindBidCandidateRecord(kBidDouble);
  // Only a double row counts here: a redouble is left alone, as is a double whose flag is set.
  if (!dbl || dbl->field[kBidFieldLastTakeNoTrumpFlag] != 0) return false;
  ReplaceByPass(kBidTablePassDoubleInviting);
  return true;
}

// Reads no candidate row: position and option alone decide, whatever the table selected.
bool ReplaceInvitingDouble()
{
  if (!IsDoubleInvitingChecked()) return false;
  ReplaceByPass(kBidTablePassDoubleInviting);
  return true;
}

enum class DoubleCheck { kNone, kUseless, kUselessElseUnjustified, kUselessElseInvitingNoTrump,
                         kUselessElseInvitingNoTrumpElseUnjustified, kInviting };

struct DoubleStage {
  int trump;          // kAllTrump, kNoTrump, or kClubs for any suit
  bool needsMelds;
  RuleScript table;
  DoubleCheck check;
};

// Stages for one kind of contract are tried in this order, and the first selection left after its
// check ends the search.
const DoubleStage kDoubleStages[] = {
    {kAllTrump, true, kBidTableDoubleAllTrumpCarreJacks, DoubleCheck::kNone},
    {kAllTrump, false, kBidTableDoubleAllTrumpStrong, DoubleCheck::kUseless},
    {kAllTrump, false, kBidTableDoubleAllTrumpBold, DoubleCheck::kUselessElseUnjustified},
    {kNoTrump, true, kBidTableDoubleNoTrumpCarreAces, DoubleCheck::kNone},
    {kNoTrump, false, kBidTableDoubleNoTrumpStrong, DoubleCheck::kUselessElseInvitingNoTrump},
    {kNoTrump, false, kBidTableDoubleNoTrumpBold, DoubleCheck::kUselessElseInvitingNoTrumpElseUnjustified},
    {kClubs, false, kBidTableDoubleSuitStrong, DoubleCheck::kInviting},
    {kClubs, false, kBidTableDoubleSuitGameLost, DoubleCheck::kNone},
    {kClubs, false, kBidTableDoubleSuitBold, DoubleCheck::kUselessElseUnjustified},
};

bool DoubleStageRuns(const DoubleStage& stage, int t)
{
  const bool suitStage = stage.trump == kClubs;
  // A suit stage accepts the whole range from clubs up to, but not including, no-trump; the others
  // need an exact match. A trump outside these kinds runs no stage.
  if (suitStage ? !(t >= kClubs && t < kNoTrump) : t != stage.trump) return false;
  if (!stage.needsMelds) return true;
  if (!AreMeldsAllowed()) return false;
  // The carré of Aces against no-trump counts only where the double cannot be answered.
  return stage.trump != kNoTrump || IsBlockingDoubleOn() || gBidPosition == kLastBidPosition;
}

void RunDoubleCheck(DoubleCheck check)
{
  switch (check) {
  case DoubleCheck::kNone: return;
  case DoubleCheck::kUseless: ReplaceUselessDouble(); return;
  case DoubleCheck::kUselessElseUnjustified:
    if (!ReplaceUselessDouble()) ReplaceUnjustifiedDouble();
    return;
  case DoubleCheck::kUselessElseInvitingNoTrump:
    if (!ReplaceUselessDouble()) ReplaceInvitingDoubleNoTrump();
    return;
  case DoubleCheck::kUselessElseInvitingNoTrumpElseUnjustified:
    // The order of the checks decides which pass table runs when several apply; each one is asked
    // only if those before it replaced nothing.
    if (!ReplaceUselessDouble() && !ReplaceInvitingDoubleNoTrump()) ReplaceUnjustifiedDouble();
    return;
  case DoubleCheck::kInviting: ReplaceInvitingDouble(); return;
  }
}

// ---- The score ----

bool IsSelectedTakeKind(const int* row)
{
  const int code = row[kBidFieldCode];
  return code >= kBidTake && code <= kBidAllTrump;
}

}  // namespace

// Returns 1 when no-trump may be tried. With forLater set, the limits on the first two positions
// are dropped, so whatever passes with 0 also passes with 1.
int CanBidNoTrumpNow(int forLater)
{
  // A partner's take of no-trump or all-trump counts as no take of his (25 is none).
  if (RowField(kBidFieldPartnerTakeCode) < kBidNoTrump) return 0;
  if (gBidFirstSuitBidder == gCurrentPlayer) return 0;
  if (gBidFirstSuitBidSuit != kNone) return 1;
  // With no suit bid yet, positions 0 and 1 go on to the stricter test below.
  if (forLater || gBidPosition >= 2) return 1;
  const CandidateBid* noTrump = FindBidCandidateRecord(kBidNoTrump);
  return !noTrump || noTrump->field[kBidFieldToppedSuitsTrump] == 0 ? 1 : 0;
}

int CanTakeSuitForAllTrump()
{
  if (!RowField(kBidFieldRiskAboveCautious) || !gRuleWeakSuitForAllTrump.current) return 0;
  // Positions 4 and 5 are the first two turns of the second round.
  if (gRuleClassicFirstRound.current) return gBidPosition == 4 || gBidPosition == 5 ? 1 : 0;
  return RowField(kBidFieldPartnerLastPassed) == 0 ? 1 : 0;
}

// Drops a take when the standing contract already wins the game, provided a pass is valid.
// Resetting the count to 0 makes the ladder try the following stages, so the explanations and the
// risk level go with it.
void CancelTakeIfStandingContractWins()
{
  const int* row = SelectedRow();
  if (!row || !row[kBidFieldStandingContractWinsGame] || !IsBidValid(kBidPass)) return;
  ClearExplanations();
  gBidRiskExplanation = kBidRiskNone;
  gRuleSelCount = 0;
}

// Returns 1 when a very risky or bolder take should give way to a pass because of the score.
// Without a selection, a valid pass or a game in points it returns 0, so the caller can rely on a
// pass being allowed.
int IsModernBidTooRiskyForScore()
{
  const int* row = SelectedRow();
  if (!row || gBidRiskExplanation < kBidRiskVeryRisky || !IsBidValid(kBidPass)) return 0;
  if (!IsGameInPoints() || !IsSelectedTakeKind(row)) return 0;
  const int t = row[kBidFieldTrump];
  // Keeps t within the two point tables indexed below.
  if (t < 0 || t > kAllTrump) return 0;
  const int target = GetGameTargetPoints();
  const int own = OwnTotal(), theirs = TheirTotal();
  if (theirs + kFailedContractPointsByTrump[t] >= target) return 1;
  const int gap = target - theirs;
  // Comes before the next test on purpose: for a suit at this risk type, a gap above 1500 accepts
  // the take even if making it would reach the target.
  if (GetBiddingRiskType() == 2 && t < kNoTrump && gap > 1500) return 0;
  if (own + kMadeContractPointsByTrump[t] >= target && !gRuleNoEndOfGameDouble.current) return 1;
  if (gap >= 1500 || target - own > 200) return 0;
  // If the earlier tests did not decide, a target of 1000 with 300 for them and 850 for us gives a
  // gap of 700 and 150 still to make: refused. With 600 for them the gap is 400: accepted. With
  // 700 for us, 300 are missing, more than 200: accepted.
  return gap >= 500 ? 1 : 0;
}

bool ReplaceUselessDouble()
{
  const int* r = CheckedDoubleRow();
  if (!r || !r[kBidFieldGameWonAtCurrentLevel]) return false;
  ReplaceByPass(kBidTablePassDoubleUseless);
  return true;
}

void RunModernDoubleStages()
{
  if (!RowField(kBidFieldDoubleAllowed) && !RowField(kBidFieldRedoubleAllowed)) return;
  const int t = gBidLastTakeTrump;
  for (const DoubleStage& stage : kDoubleStages) {
    if (!DoubleStageRuns(stage, t)) continue;
    RunBidRuleScript(stage.table);
    if (gRuleSelCount == 0) continue;
    RunDoubleCheck(stage.check);
    // Either the double or the pass that replaced it ends the search; otherwise the next stage is
    // tried.
    if (gRuleSelCount > 0) return;
  }
}

void DecideModernBid()
{
  gRuleSelCount = 0;
  gBidRiskExplanation = kBidRiskNone;
  RunModernLadder();
  if (IsModernBidTooRiskyForScore()) {
    ClearExplanations();
    // The pass must not inherit the refused take's level, which would be added as an explanation
    // at the end.
    gBidRiskExplanation = kBidRiskNone;
    gRuleSelCount = 0;
    RunBidRuleScript(kBidTableModernPassForScore);
  }
  ChooseBidFromSelection();
  if (gBidRiskExplanation > 0) AddExplanation(gBidRiskExplanation);
}
