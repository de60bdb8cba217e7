#include "ai/bidding/made_bid_scores.h"

#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

namespace {

// The options that score a made contract: the rounding, the contract
// values, the variant and the bid-points scoring, the capot bonus and the
// cost of a fall. A score kept under other options is worked out again.
struct ScoringOptions {
  int rounding, contractPlus2, variant, bidPointsOnly, capotBonus, downCosts162;
  bool operator==(const ScoringOptions&) const = default;
};

ScoringOptions CurrentScoringOptions()
{
  return {gRuleRounding.current,         gRuleContractPlus2.current, gRuleBeloteType.current,
          gRuleScoreBidPointsOnly.current, gRuleBidCapotBonus.current, gRuleDownCosts162.current};
}

constexpr int kValues = kBidValueLast - kBidValueFirst + 1;
struct KeptScores {
  ScoringOptions options{};
  bool known[4][kValues][2] = {};
  int score[4][kValues][2] = {};
};
KeptScores gKept;
bool gKeepScores = true;

int PlainScore(int trump, int value, int belote)
{
  return ComputeDealScore(trump, value, kNone, GetContractValue(value - kBidValueFirst), 0, belote, true);
}

}  // namespace

void KeepMadeBidScores(bool keep) { gKeepScores = keep; }

void ReadScoringOptions()
{
  const ScoringOptions options = CurrentScoringOptions();
  if (!(options == gKept.options)) gKept = KeptScores{options};
}

int MadeSuitBidScore(int trump, int value, int belote)
{
  if (!gKeepScores || trump < 0 || trump > 3 || value < kBidValueFirst || value > kBidValueLast ||
      (belote != 0 && belote != 20))
    return PlainScore(trump, value, belote);
  const int v = value - kBidValueFirst, b = belote == 0 ? 0 : 1;
  if (!gKept.known[trump][v][b]) {
    gKept.score[trump][v][b] = PlainScore(trump, value, belote);
    gKept.known[trump][v][b] = true;
  }
  return gKept.score[trump][v][b];
}
