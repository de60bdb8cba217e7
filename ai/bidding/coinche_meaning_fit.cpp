// Whether the hand holds what a row's bid would promise at the tried value:
// its trump holding, its aces and its tens.
#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/bidding/table_pages.h"
#include "files/rule_options.h"

namespace {

using bid_rows::B;

// A suit of exactly four cards that the player heads in trump order, with a
// plain card above him and a master run of 2-4: it makes a second trump suit.
bool HasOtherSuitLikeSecondTrump(int t)
{
  for (int s = 0; s < 4; ++s) {
    if (s == t) continue;
    const int* v = gBidSuitStats[s].value;
    if (v[kStatCardsAboveOwnTopTrump] == 0 && v[kStatCardsAboveOwnTopPlain] >= 1 && v[kStatOwnMasterRunTrump] >= 2 &&
        v[kStatOwnMasterRunTrump] <= 4 && v[kStatLength] == 4)
      return true;
  }
  return false;
}

bool FitsTwoSuited(const int* f, int L, int a, int r, int s)
{
  if (f[kBidFieldSuitsHeld] != 2 || a != 0 || r < 2 || !(L >= 4 || (L == 3 && s >= 2))) return false;
  const int partnerSuit = f[kBidFieldPartnerFirstSuitTrump];
  const bool partnerSuitEmpty = !bid_rows::IsSuit(partnerSuit) || GetOwnSuitLength(partnerSuit) == 0;
  return !(f[kBidFieldPartnerFirstToSpeak] && L == 6 && gRuleRelayCapots.current && f[kBidFieldOpponentsNoSuitBid] &&
           partnerSuitEmpty);
}

bool IsOneLoserExcluded(const int* f)
{
  if (!f[kBidFieldHeldSideSuitNotTopped] || f[kBidFieldPartnerFirstToSpeak] || f[kBidFieldSideMasters] < 1 ||
      f[kBidFieldBidWinsGame])
    return false;
  return f[kBidFieldOpponentsNoSuitBid] ||
         (f[kBidFieldBidPosition] == 3 && f[kBidFieldLastValue] == 11 && f[kBidFieldPreviousOpponentLastPassed]);
}

bool FitsOneLoser(const int* f, int trumps, int L, int a, int r)
{
  const bool nineClass = trumps == 9;
  if (nineClass && IsOneLoserExcluded(f)) return false;
  const bool sound = a == 0 && (r >= f[kBidFieldOpponentsMaxTrumps] || (r >= 2 && L >= 4) ||
                                (r == 3 && (f[kBidFieldDealerIsOpponent] || f[kBidFieldTeamSideMastersPlain] == 3)));
  if (!sound) return false;
  const int t = f[kBidFieldTrump];
  const bool partnerFirst = f[kBidFieldPartnerFirstToSpeak] != 0;
  int losers = 0, credit = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == t) continue;
    const int* v = gBidSuitStats[s].value;
    const int len = v[kStatLength], run = v[kStatTeamTopRunPlain];
    if (len == 0) {
      if (v[kStatCardsAboveTeamTopPlain] == 0) credit += run;
      continue;
    }
    if (v[kStatCardsAboveTeamTopPlain] > 0) {
      if (!nineClass) return false;
      losers += len;
      continue;
    }
    if (run >= len || (run >= 3 && run >= v[kStatOpponentsMaxCount])) continue;
    const int points = v[kStatPointsPlain];
    if (nineClass && len == 3 &&
        (points >= 21 || (points >= 18 && (!partnerFirst || f[kBidFieldSideMasters] == 3))))
      losers += 1;
    else
      losers += len - run;
  }
  if (partnerFirst || f[kBidFieldTeamSideMasters] >= 1) return losers - credit < 2;
  return losers < 2;
}

bool FitsTrumps(const int* f, int trumps)
{
  if (trumps == kNone) return true;
  const int L = f[kBidFieldTrumpLength], a = f[kBidFieldTrumpsAboveOwnTop], r = f[kBidFieldOwnTrumpMasters];
  const int s = f[kBidFieldSideTricks];
  if (L == 0) return false;
  switch (trumps) {
  case 1: return a == 1;
  case 2: return a == 0;
  case 3: return a < 2;
  case 4: return (a == 0 && (r >= 2 || L >= 4)) || L >= 5;
  case 5: return a == 0 && (r >= 3 || (r == 2 && L >= 4));
  case 6:
    return a == 0 && (r >= 4 || (r == 3 && L >= 5) || (r == 2 && L >= 6) || (r == 1 && L >= 7) ||
                      (gRuleCapotRiskStyle.current != 0 && r == 3 && L == 4 && s >= 1));
  case 7: return L >= 4 && !HasOtherSuitLikeSecondTrump(f[kBidFieldTrump]) && ((a == 0 && r == 1) || a == 1);
  case 8: return FitsTwoSuited(f, L, a, r, s);
  case 9:
  case 13: return FitsOneLoser(f, trumps, L, a, r);
  case 10:
  case 19: return a == 0 && r >= 2 && L >= 3;
  case 11: return a == 0 && L == 7 && f[kBidFieldHasBelote];
  case 14: return a == 0 && L == 7;
  case 18: return (L >= 3 && a < 2) || (a == 0 && r >= 2);
  default: return false;
  }
}

bool FitsAces(const int* f, int aces)
{
  if (aces == kNone) return true;
  const int n = AcesOfClass(aces);
  const int m = aces > 4 ? f[kBidFieldAcesPromisedByPlayer] : 0;
  if (f[kBidFieldOwnFirstTeamBidInSuit] == 0 && f[kBidFieldTrumpLength] >= 4) return n <= f[kBidFieldSideMasters] - m;
  if (f[kBidFieldPartnerNoStrongBidInSuit]) return n <= f[kBidFieldMastersAllSuits] - m;
  return n <= f[kBidFieldSideMasters] - m;
}

bool FitsTens(const int* f, int tens)
{
  if (tens == kNone) return true;
  const int n = TensOfClass(tens);
  const int request = f[kBidFieldPartnerBidRequest];
  int g = f[kBidFieldGuardedSeconds];
  if (request == 7 || request == 9 || request == 13) g += f[kBidFieldSideMasterOneAceOrTen];
  const int vd = f[kBidFieldVoidSideSuits];
  if (f[kBidFieldPartnerMinTrumps] >= 3 && f[kBidFieldTrumpLength] >= 3 && g + vd == 3) g += vd;
  return n <= g;
}

// A row's meaning and fit at a value do not depend on the risk level, so the
// scans, which prepare the rows again at every level, reuse them. Kept by
// code, value (25 for none) and whether the bid answers the partner's suit.
struct CachedFit {
  int generation = 0;
  int fit = 0;
  BidMeaning meaning;
};
constexpr int kCachedValues = kNone + 1;
CachedFit gFitCache[kBidRedouble + 1][kCachedValues][2];
int gFitGeneration = 1;

CachedFit* CacheSlot(int code, int value, int answerPartner)
{
  if (code < 0 || code > kBidRedouble || value < 0 || value >= kCachedValues) return nullptr;
  return &gFitCache[code][value][answerPartner ? 1 : 0];
}

int ComputeFit(int* f, int answerPartner)
{
  InterpretBidAtTriedValue(gBidPosition, f[kBidFieldCode], f[kBidFieldValue], 1, static_cast<std::uint8_t>(answerPartner));
  if (!HasBidMeaning()) return 0;
  // The one-loser fit of the nine class reads the row's score flags.
  if (gBidMeaning.trumps == 9) CompleteRowScoreFlags(f);
  return B(FitsTrumps(f, gBidMeaning.trumps) && FitsAces(f, gBidMeaning.aces) && FitsTens(f, gBidMeaning.tens));
}

void WriteMeaning(int* f, const BidMeaning& m)
{
  f[kBidFieldMeaningKind] = m.kind;
  f[kBidFieldMeaningTrumps] = m.trumps;
  f[kBidFieldMeaningAces] = m.aces;
  f[kBidFieldMeaningTens] = m.tens;
  f[kBidFieldMeaningRequest] = m.request;
}

}  // namespace

void MapMeaningFitPages()
{
  MapTablePages(gFitCache);
  MapValueScreenPages();
}

void ResetMeaningFitCache()
{
  ++gFitGeneration;
  ForgetTriedValueContexts();
}

namespace {

// The meaning and fit worked out and kept: out of line, so that giving back a
// kept one stays a few reads.
[[gnu::noinline]] int WorkOutFit(int* f, int answerPartner, CachedFit* slot)
{
  const int fit = ComputeFit(f, answerPartner);
  WriteMeaning(f, gBidMeaning);
  if (slot) *slot = {gFitGeneration, fit, gBidMeaning};
  return fit;
}

}  // namespace

int MeaningFitsHand(int* f, int answerPartner)
{
  CachedFit* slot = CacheSlot(f[kBidFieldCode], f[kBidFieldValue], answerPartner);
  if (slot && slot->generation == gFitGeneration) {
    WriteMeaning(f, slot->meaning);
    return slot->fit;
  }
  return WorkOutFit(f, answerPartner, slot);
}
