// The score flags of the rows: whether a double, a redouble or the standing
// contract decides the game, and the estimates of a made contract.
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_features.h"
#include "ai/vision/play_queries.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

namespace bid_rows {

namespace {

// The 10 points of the last trick come on top of the cards: 152 in the cards gives 162.
int CardPointsWithLastTrick(int t) { return kCardPointsTotalByTrump[t] + 10; }

}  // namespace

// Clears the three flags before testing, so a row without a trump, or a game not played in points,
// keeps 0. The row's code, value, carré, meld and belote fields are read here and must be filled
// first.
void ComputeDoubleScoreFlags(int* f, int t)
{
  f[kBidFieldGameWonAtCurrentLevel] = 0;
  f[kBidFieldOpponentsWinIfMade] = 0;
  f[kBidFieldDeficitJustifiesDouble] = 0;
  if (!IsGameInPoints() || t < 0 || t > kAllTrump) return;
  const bool redouble = f[kBidFieldCode] == kBidRedouble;
  // The score S is taken at the level before the row's own bid: doubled for a redouble row,
  // undoubled for any other.
  const int state = redouble ? kBidDouble : kNone;
  const int value = f[kBidFieldValue];
  const int P = CardPointsWithLastTrick(t);
  const int M = f[kBidFieldMeldPoints], Bel = f[kBidFieldBelotePoints];
  const int target = GetGameTargetPoints();
  const int own = PlayerTeamTotal(), theirs = OpponentTeamTotal();
  const int S = ComputeDealScore(t, value, state, P, 0, M + Bel, true);
  int T;
  if (redouble) T = ComputeDealScore(t, value, kBidDouble, P, 0, M, false);
  else if (t == kNoTrump) T = NoTrumpMadeEstimate(f, P);
  else if (t == kAllTrump) T = AllTrumpMadeEstimate(f, P);
  else T = (P + M + Bel) / 2 + 1;
  f[kBidFieldGameWonAtCurrentLevel] = B(own + S >= target);
  f[kBidFieldOpponentsWinIfMade] =
      B(theirs + T >= target && IsCardStrategyAtLeast(2) && !gRuleNoEndOfGameDouble.current);
  // Outside a redouble, T2 is at least the undoubled score of just over half the card points, and
  // G is what S brings beyond it. A redouble keeps T2 = T and G = 0.
  int T2 = T, G = 0;
  if (!redouble) {
    const int half = ComputeDealScore(t, value, kNone, P / 2 + 1, 0, 0, false);
    T2 = T > half ? T : half;
    G = S - T2;
  }
  // With a target of 1000, theirs 850 and T2 82, the opponents reach 932, past the 900 asked; the
  // flag is then set if own + G is below 466.
  f[kBidFieldDeficitJustifiesDouble] = B(theirs + T2 >= target * 9 / 10 && own + G < (theirs + T2) / 2);
}

// Field 51: the contract standing for the player's team already wins the game.
void ComputeStandingContractFlag(int* f)
{
  f[kBidFieldStandingContractWinsGame] = 0;
  // Without a contract of the team there is none standing: the cheapest test first.
  const int p = Player();
  if (gBidLastTakeBidder != p && gBidLastTakeBidder != PartnerOf(p)) return;
  // Trump, melds and belote come from the pass row, which must be filled before this runs.
  const CandidateBid* pass = FindBidCandidateRecord(kBidPass);
  if (!pass || !IsGameInPoints()) return;
  const int trump = pass->field[kBidFieldTrump];
  if (trump < 0 || trump > kAllTrump) return;
  const int P = CardPointsWithLastTrick(trump);
  const int M = pass->field[kBidFieldMeldPoints], Bel = pass->field[kBidFieldBelotePoints];
  const int value = f[kBidFieldValue];
  // A redouble row among the candidates means the contract stands doubled. Otherwise the least
  // winning share is scored: with P 162 and 20 announced, 142 / 2 + 1 = 72 card points, and 72 +
  // 20 = 92 is just over half of 182.
  const int S = FindBidCandidateRow(kBidRedouble) >= 0
                    ? ComputeDealScore(trump, value, kBidDouble, P, 0, M + Bel, true)
                    : ComputeDealScore(trump, value, kNone, (P - M - Bel) / 2 + 1, 0, M + Bel, true);
  f[kBidFieldStandingContractWinsGame] = B(PlayerTeamTotal() + S >= GetGameTargetPoints());
}

}  // namespace bid_rows

using namespace bid_rows;

int NoTrumpMadeEstimate(const int* row, int points)
{
  switch (row[kBidFieldCarreRank]) {
  case kAce: return points + 102;
  case kTen: return row[kBidFieldToppedSuitsPlain] >= 1 ? points + 102 : 188;
  case kKing:
    if (row[kBidFieldTricksPlain] >= 1) return 188;
    break;
  default: break;
  }
  return points + 2;
}

int AllTrumpMadeEstimate(const int* row, int points)
{
  const int c = row[kBidFieldCarreRank];
  // These two carrés give a flat 440 and skip the formula below, whose integer division drops a
  // half.
  if ((c == kNine && row[kBidFieldToppedSuitsTrump] == 0) || (c == kAce && row[kBidFieldTricksTrump] > 0)) return 440;
  const int melds = c == kJack || c == kNine ? row[kBidFieldMeldPoints] : 0;
  const int meldsPlayed = AreMeldsAllowed() ? 100 : 0;
  return (3 * (points + melds + row[kBidFieldBelotePoints]) - meldsPlayed - row[kBidFieldOpenBelotePoints] + 6) / 2;
}
