#include "ai/bidding/made_bid_scores.h"

#include <algorithm>

#include "engine/bidding_rules.h"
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
// Points from 80 up to this many tens reach the value codes in turn; above,
// every contract is reached.
constexpr int kValueCodeTens = 29;
struct KeptScores {
  ScoringOptions options{};
  bool known[4][kValues][2] = {};
  int score[4][kValues][2] = {};
  bool codesRead = false;
  int codeOfTens[kValueCodeTens] = {};  // GetValueBidCode(10 * tens)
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

int ValueCodeOfPoints(int points)
{
  // GetValueBidCode reads the points by their tens alone.
  if (!gKeepScores || points < 80) return GetValueBidCode(points);
  if (!gKept.codesRead) {
    for (int tens = 0; tens < kValueCodeTens; ++tens) gKept.codeOfTens[tens] = GetValueBidCode(10 * tens);
    gKept.codesRead = true;
  }
  return gKept.codeOfTens[std::min(points / 10, kValueCodeTens - 1)];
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
