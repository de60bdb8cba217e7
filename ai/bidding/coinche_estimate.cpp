// The value a coinchée suit row can bid: 160 less the expected losers, in
// trumps and in the side suits, plus what the partner promised (fields 185-197).
#include <algorithm>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/made_bid_scores.h"
#include "ai/bidding/suit_statistics.h"
#include "engine/bidding_rules.h"

namespace {

using namespace bid_rows;

// The smallest loser counts seen by the side estimates; they set the ceiling.
struct LoserCounts {
  // Both start at their upper limits and can only go down, so after several calls they hold the
  // lowest counts met, not those of the last call.
  int L1 = 8, L2 = 4;
  int Points(int n, int m, int s)
  {
    L1 = std::min(L1, n);
    L2 = std::min(L2, m);
    // Each open suit costs at least 15 and each losing card 15, with 5 more per bare second: n 2,
    // m 1, s 1 gives max(15, 35) = 35, while n 1, m 3 gives 45.
    return std::max(15 * m, 15 * n + 5 * s);
  }
};

struct Working {
  int TT, TS, ST, PF;
  int t;
};

bool IsBareSecond(const int* v) { return v[kStatLength] == 1 && v[kStatCardsAboveOwnTopPlain] == 1; }
int HonoursWithPartner(const int* v) { return v[kStatAceTenHeld] + v[kStatPartnerAceTen]; }

int BaseTrumpLosses(const int* f, const Working& w)
{
  const int a = f[kBidFieldTrumpsAboveTeamTop], r = f[kBidFieldTeamTopTrumpRun];
  const bool dealerOpponent = f[kBidFieldDealerIsOpponent] != 0;
  // The exits here and on the next line skip the 15 added at the end; with two team trumps the
  // dealer's side is already counted in the 15 or 30.
  if (a == 0 && w.TS >= 6) return 0;
  if (w.TT == 2) return dealerOpponent ? 15 : 30;
  int losses;
  if (a >= 2) losses = HasPromisedJackOrNineWithLength(BidsConsidered(), PartnerOf(Player()), w.t) ? 20 : w.TS < 6 ? 55 : 35;
  else if (a == 1) losses = r >= 4 ? 25 : r == 3 ? 35 : (r == 2 && w.TT >= 5) ? 35 : 45;
  else losses = r == 1 ? 20 : 0;
  // Few trumps cost 15 more unless the dealer is an opponent or the team heads the suit with two
  // side masters. One trump above and a run of 3 with three team trumps thus gives 35 + 15 = 50.
  if (!(w.TT > 3 || dealerOpponent || (a == 0 && f[kBidFieldSideMasters] >= 2))) losses += 15;
  return losses;
}

int SideEstimateA(const Working& w, LoserCounts& c)
{
  int W = 0, U = 0, S = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == w.t) continue;
    const int* v = gBidSuitStats[s].value;
    const int h = HonoursWithPartner(v);
    // With both honours in the team and no opponents' bid there, the whole suit is taken to win:
    // four cards count 4, a void or a single card still counts 2.
    if (h == 2 && !v[kStatOpponentsBidSuit]) W += v[kStatLength] > 2 ? v[kStatLength] : 2;
    else if (IsBareSecond(v)) ++S;
    else W += h;
    if (v[kStatCardsAboveTeamTopPlain] > 0) ++U;
  }
  const int* T = gBidSuitStats[w.t].value;
  // Partner aces and tens recorded on the trump row are added as winners, and the aces also close
  // open suits.
  U -= T[kStatPartnerAcesLeftHere];
  W += T[kStatPartnerAcesLeftHere] + T[kStatPartnerTensLeftHere];
  return c.Points(std::max(0, 8 - w.TT - W), U, S);
}

int SideEstimateB(const Working& w, LoserCounts& c)
{
  int W = 0, U = 0, S = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == w.t) continue;
    const int* v = gBidSuitStats[s].value;
    const int h = HonoursWithPartner(v), len = v[kStatLength];
    // A suit of three or more can also run when the spare trumps cover its missing honours: five
    // cards with one honour and one spare trump count 1 + 5 - 2 = 4. A void counts 0 here, unlike
    // in the first estimate.
    if (!v[kStatOpponentsBidSuit] && (h == 2 || (len >= 3 && 2 - h <= w.ST))) W += std::max(0, h + len - 2);
    else if (IsBareSecond(v)) ++S;
    else W += h;
    // A void side suit is not open as long as a spare trump can ruff it.
    if (v[kStatCardsAboveTeamTopPlain] > 0 && (len > 0 || w.ST == 0)) ++U;
  }
  return c.Points(std::max(0, 8 - w.TT - W), U, S);
}

int SideEstimateC(const Working& w, LoserCounts& c)
{
  int W = 0;
  for (int s = 0; s < 4; ++s) {
    const int* v = gBidSuitStats[s].value;
    if (s != w.t && v[kStatCardsAboveTeamTopPlain] == 0) W += v[kStatPartnerAceTen];
  }
  // It borrows the lowest open suit count left by the two other estimates, so it must run after
  // them; on fresh counts it would assume four open suits.
  return c.Points(std::max(0, 8 - w.TT - W), c.L2, 0);
}

int ChosenSideEstimate(const int* f, int A, int B, int C)
{
  int chosen;
  if (f[kBidFieldFirstToSpeak] && f[kBidFieldTeamSideMasters] == 0 && f[kBidFieldPartnerMinTrumps] <= 2 &&
      f[kBidFieldSuitsHeld] <= 2)
    chosen = B;
  else if (f[kBidFieldFirstToSpeak] || f[kBidFieldPartnerSupportedSuits] > 0 || f[kBidFieldSideMasters] >= 3 ||
           f[kBidFieldGuardedSeconds] >= 3 || f[kBidFieldTrumpLength] > 2)
    chosen = std::min(A, B);
  else
    chosen = C;
  // Side losses stop at 60, so estimates of 75 and 65 both count as 60.
  return std::min(chosen, 60);
}

int Ceiling(LoserCounts& c, int E0)
{
  // No losing card but an open suit is treated as that many losers: 0 and 1 become 1 and 1, which
  // gives 130 rather than 160.
  if (c.L1 == 0 && c.L2 >= 1) c.L1 = c.L2;
  switch (c.L1) {
  case 0: return 160;
  case 1: return c.L2 > 0 ? 130 : 140;
  case 2: return c.L2 == 0 ? 130 : c.L2 == 1 ? 125 : c.L2 == 2 ? 120 : E0;
  case 3: return 115;
  default: return 100;
  }
}

bool Estimates(const int* f, const Working& w)
{
  const int a = f[kBidFieldTrumpsAboveTeamTop];
  return f[kBidFieldPartnerMinTrumps] >= 3 || w.TT >= 5 || w.TS >= 6 || (w.TT >= 3 && a < 2) ||
         (a == 0 && w.TT >= 2 && f[kBidFieldTeamTopTrumpRun] >= 2);
}

Working WorkingValues(const int* f, int t)
{
  const int n = BidsConsidered();
  const int partner = PartnerOf(Player());
  Working w{};
  w.t = t;
  w.TT = f[kBidFieldTeamMinTrumps];
  w.TS = f[kBidFieldTeamSureTrumps];
  const int first = FindTeamFirstBidInSuit(n, Player(), t);
  const bool partnerFirst = first >= 0 && gBidRecords[first].player == partner;
  // A partner who opened the suit for the team is credited with at least three team trumps, unless
  // the player holds a trump and nothing stands above the team's top.
  if (partnerFirst && !(f[kBidFieldTrumpsAboveTeamTop] == 0 && f[kBidFieldTrumpLength] > 0))
    w.TT = std::max(w.TT, 3);
  w.PF = partnerFirst ? GetBidValuePointsOfCode(gBidRecords[first].value) : 0;
  const bool keepAll = f[kBidFieldSideMasters] >= 2 || (f[kBidFieldDealerIsOpponent] && f[kBidFieldTrumpsAboveTeamTop] == 0);
  w.ST = std::max(0, f[kBidFieldTrumpLength] - 2);
  // Two trumps are set aside, and a third unless the side masters or the opponent dealer with the
  // top trumps allow otherwise: five trumps leave 3 or 2 spare.
  if (!keepAll) w.ST = std::max(0, w.ST - 1);
  return w;
}

int TargetCode(const int* f)
{
  const int last = gCoincheLastValue;
  int v = std::max(last + 1, f[kBidFieldEstimateValueCode] - 1);
  if (last >= 14) return v;
  // Below 120 the target is held down: after 11 with an estimate code of 15, v is 14, kept with
  // four trumps but cut to 12 with three.
  return std::min(v, last >= 12 || f[kBidFieldTrumpLength] > 3 ? 14 : 12);
}

}  // namespace

void EstimateBidValue(int* f, int t)
{
  // A row that fails the test below keeps these zeros, so its target falls back to the step just
  // over the last bid.
  for (int i = kBidFieldBaseTrumpLosses; i <= kBidFieldEstimateCeilingCode; ++i) f[i] = 0;
  const Working w = WorkingValues(f, t);
  if (Estimates(f, w)) {
    LoserCounts c;
    f[kBidFieldBaseTrumpLosses] = BaseTrumpLosses(f, w);
    f[kBidFieldEstimateSideA] = SideEstimateA(w, c);
    f[kBidFieldEstimateSideB] = SideEstimateB(w, c);
    f[kBidFieldEstimateSideC] = SideEstimateC(w, c);
    f[kBidFieldEstimateSideChosen] = ChosenSideEstimate(f, f[kBidFieldEstimateSideA], f[kBidFieldEstimateSideB],
                                                        f[kBidFieldEstimateSideC]);
    const int losses = f[kBidFieldBaseTrumpLosses];
    const int E0 = 160 - losses - f[kBidFieldEstimateSideChosen];
    // The ceiling reads the lowest counts of all three side estimates, so it comes after them.
    int R = Ceiling(c, E0);
    // Heavy trump losses also lower the ceiling: 140 with losses of 45 becomes 130 - 35 = 95.
    if (losses >= 16) R = std::max(0, std::min(R, 130) - std::min(35, losses));
    int E = std::max(E0, w.PF);
    R = std::max(R, w.PF);
    const bool belote = f[kBidFieldHasBelote] != 0;
    if (belote) {
      E = std::min(E + 20, 170);
      R = std::min(R + 20, 170);
    }
    f[kBidFieldEstimateOwnValue] = E;
    f[kBidFieldPartnerExtraStrength] = GetExtraStrengthPromised(BidsConsidered(), PartnerOf(Player()), t);
    const int T = E + f[kBidFieldPartnerExtraStrength];
    // A total off the tens gets a full ten, so 125 is stored as 135; 120 stays 120.
    f[kBidFieldEstimateRoundedTotal] = T % 10 ? T + 10 : T;
    // The partner's extra strength lifts the ceiling only with a belote, but the total it is
    // compared with includes it either way.
    f[kBidFieldEstimateCeiling] = std::min(T, belote ? R + f[kBidFieldPartnerExtraStrength] : R);
    f[kBidFieldEstimateValueCode] = ValueCodeOfPoints(T);
    f[kBidFieldEstimateRoundedCode] = ValueCodeOfPoints(f[kBidFieldEstimateRoundedTotal]);
    f[kBidFieldEstimateCeilingCode] = ValueCodeOfPoints(f[kBidFieldEstimateCeiling]);
  }
  f[kBidFieldEstimateTargetCode] = TargetCode(f);
}
