#include "ai/bidding/bid_features.h"

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_meld_features.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

namespace {

using namespace bid_rows;

int IsTakeKind(int code) { return code >= kBidTake && code <= kBidAllTrump ? 1 : 0; }

// ---- Trump and side-suit features (t a suit) ----

template <typename Test>
int CountSideSuits(int t, Test test)
{
  int n = 0;
  for (int s = 0; s < 4; ++s)
    if (s != t && test(gBidSuitStats[s].value, s)) ++n;
  return n;
}

template <typename Test>
int CountAllSuits(Test test)
{
  int n = 0;
  for (int s = 0; s < 4; ++s)
    if (test(gBidSuitStats[s].value, s)) ++n;
  return n;
}

int SideTricks(int t)
{
  int sum = 0;
  for (int s = 0; s < 4; ++s) {
    const int* v = gBidSuitStats[s].value;
    if (s == t || v[kStatCardsAboveOwnTopPlain] != 0) continue;
    sum += v[kStatOwnMasterRunPlain] >= v[kStatOpponentsMaxSingle] ? v[kStatLength] : v[kStatOwnMasterRunPlain];
  }
  return sum;
}

int PartnerSupportedSuits(int t)
{
  const bool strong = Stat(t, kStatPartnerStrongTrumpClass) != 0;
  return CountSideSuits(t, [&](const int* v, int) {
    const int above = v[kStatCardsAboveOwnTopPlain];
    if (!strong)
      return (above == 0 && v[kStatPartnerMaxCount] >= 1 && v[kStatLength] < 4) ||
             (above == 1 && v[kStatPartnerMaxCount] >= 2 && v[kStatLength] == 2);
    return (above == 0 && v[kStatPartnerMinCount] >= 1) || (above == 1 && v[kStatPartnerMinCount] >= 2);
  });
}

int ThreeSideTricks(const int* f)
{
  const int request = f[kBidFieldPartnerBidRequest];
  int count = f[kBidFieldGuardedSeconds];
  if (request == 7 || request == 9 || request == 13) count += f[kBidFieldSideMasterOneAceOrTen];
  if (f[kBidFieldShortSideSuits] <= f[kBidFieldTrumpLength] - 2) count += f[kBidFieldShortSideSuits];
  return B(count == 3);
}

void ComputeTrumpFeatures(int* f, int t)
{
  const int* T = gBidSuitStats[t].value;
  const int partner = PartnerOf(Player());
  f[kBidFieldTrumpLength] = T[kStatLength];
  f[kBidFieldTrumpsAboveOwnTop] = T[kStatCardsAboveOwnTopTrump];
  f[kBidFieldOwnTrumpMasters] = T[kStatOwnMasterRunTrump];
  f[kBidFieldOwnTopTrumpRun] = T[kStatOwnTopRunTrump];
  f[kBidFieldTrumpGapBelowTop] = T[kStatGapBelowTopTrump];
  f[kBidFieldJackNineCount] = T[kStatJackNineHeld];
  f[kBidFieldSideTricks] = SideTricks(t);
  f[kBidFieldTrumpHonourPoints] = T[kStatHonourPointsTrump];
  int sidePoints = 0;
  for (int s = 0; s < 4; ++s)
    if (s != t) sidePoints += Stat(s, kStatPointsPlain);
  f[kBidFieldSidePoints] = sidePoints;
  f[kBidFieldShortSideSuits] = CountSideSuits(t, [](const int*, int s) { return GetOwnSuitLength(s) < 2; });
  f[kBidFieldVoidSideSuits] = CountSideSuits(t, [](const int*, int s) { return GetOwnSuitLength(s) == 0; });
  f[kBidFieldLooseSingletons] = CountSideSuits(
      t, [](const int* v, int s) { return GetOwnSuitLength(s) == 1 && v[kStatCardsAboveTeamTopPlain] > 0; });
  f[kBidFieldHasBelote] = T[kStatHasBelote];
  f[kBidFieldOpponentBeloteOpen] = T[kStatOpponentsMayHoldBelote];

  auto master = [](const int* v) { return v[kStatCardsAboveOwnTopPlain] == 0; };
  f[kBidFieldMastersAllSuits] = CountAllSuits([&](const int* v, int) { return master(v); });
  f[kBidFieldSideMasters] = CountSideSuits(t, [&](const int* v, int) { return master(v); });
  // Outside coinchée no bid promises four top trumps, so no master is set aside for it.
  f[kBidFieldSafeSideMasters] = CountSideSuits(t, [&](const int* v, int) {
    return master(v) && !(v[kStatPartnerMaxCount] < 2 && (v[kStatLength] >= 7 || v[kStatOpponentsMinCount] > 0));
  });
  f[kBidFieldSideMasterWithOneHonour] = CountSideSuits(
      t, [&](const int* v, int s) { return GetOwnSuitLength(s) > 1 && master(v) && v[kStatAceTenHeld] == 1; });
  f[kBidFieldSideMasterOneAceOrTen] =
      CountSideSuits(t, [&](const int* v, int) { return master(v) && v[kStatAceTenHeld] == 1; });
  auto secondOrAceTen = [](const int* v) {
    return v[kStatCardsAboveOwnTopPlain] == 1 || (v[kStatCardsAboveOwnTopPlain] == 0 && v[kStatAceTenHeld] == 2);
  };
  f[kBidFieldSideSecondOrAceTen] = CountSideSuits(t, [&](const int* v, int) { return secondOrAceTen(v); });
  for (int k = 1; k <= 3; ++k)
    f[kBidFieldGuardedSeconds1 + k - 1] = CountSideSuits(t, [&](const int* v, int) {
      return v[kStatLength] >= 2 && v[kStatCardsAboveOwnTopPlain] == 1 && v[kStatOwnMasterRunPlain] >= k;
    });
  f[kBidFieldGuardedSeconds] =
      CountSideSuits(t, [&](const int* v, int s) { return GetOwnSuitLength(s) > 1 && secondOrAceTen(v); });
  f[kBidFieldBareSeconds] = CountSideSuits(
      t, [](const int* v, int s) { return GetOwnSuitLength(s) == 1 && v[kStatCardsAboveOwnTopPlain] == 1; });
  auto partnerMaster = [](const int* v) {
    return v[kStatLength] >= 1 && v[kStatCardsAboveTeamTopPlain] == 0 && v[kStatCardsAboveOwnTopPlain] > 0;
  };
  auto ownMasterPartnerHonour = [](const int* v) {
    return v[kStatLength] >= 2 && v[kStatCardsAboveTeamTopPlain] == 0 && v[kStatCardsAboveOwnTopPlain] == 0 &&
           v[kStatPartnerAceTen] >= 1;
  };
  f[kBidFieldTeamSideMasters] =
      CountSideSuits(t, [&](const int* v, int) { return partnerMaster(v) || ownMasterPartnerHonour(v); });
  f[kBidFieldPartnerSideMasters] = CountSideSuits(t, [&](const int* v, int) { return partnerMaster(v); });
  f[kBidFieldOwnMastersPartnerHonour] =
      CountSideSuits(t, [&](const int* v, int) { return ownMasterPartnerHonour(v); });
  f[kBidFieldPartnerMayHoldMaster] = CountSideSuits(t, [&](const int* v, int s) {
    const int* row = GetVisionRow(kViewOwn, kLevel90, s);
    const int above = v[kStatCardsAboveOwnTopPlain];
    return (above >= 1 && v[kStatLength] >= 1 && CanBeAt(row, kAce, partner)) ||
           (above == 0 && v[kStatLength] >= 2 && CanBeAt(row, kTen, partner));
  });
  f[kBidFieldPartnerSupportedSuits] = PartnerSupportedSuits(t);
  f[kBidFieldThreeSideTricks] = ThreeSideTricks(f);
  f[kBidFieldStrongSideSuits] = CountSideSuits(t, [](const int* v, int) {
    return v[kStatLength] >= 3 && v[kStatCardsAboveOwnTopTrump] == 0 && v[kStatOwnMasterRunTrump] >= 2;
  });
}

void ComputeTeamTrumpFeatures(int* f, int t)
{
  const int* T = gBidSuitStats[t].value;
  f[kBidFieldTeamSureTrumps] = T[kStatTeamSureCount];
  f[kBidFieldTeamMinTrumps] = T[kStatTeamMinCount];
  f[kBidFieldTrumpsAboveTeamTop] = T[kStatCardsAboveTeamTopTrump];
  f[kBidFieldTeamJackNine] = T[kStatTeamJackNine];
  f[kBidFieldTeamTopTrumpRun] = T[kStatTeamTopRunTrump];
  f[kBidFieldOpponentsMaxTrumps] = T[kStatOpponentsMaxCount];
  auto teamMaster = [](const int* v, int) { return v[kStatCardsAboveTeamTopPlain] == 0; };
  f[kBidFieldTeamSideMastersPlain] = CountSideSuits(t, teamMaster);
  // Aces are promised only by the coinchée conventions: outside it the counts are 0.
  f[kBidFieldPartnerAcesPromised] = gPromisedAcesLeft[kLevel90][PartnerOf(Player())];
  f[kBidFieldTeamMastersPlusPromised] = CountAllSuits(teamMaster) + f[kBidFieldPartnerAcesPromised];
  f[kBidFieldTeamSideSeconds] = CountSideSuits(t, [](const int* v, int) {
    return v[kStatCardsAboveTeamTopPlain] == 1 ||
           (v[kStatCardsAboveTeamTopPlain] == 0 && v[kStatTeamTopRunPlain] == 2);
  });
  f[kBidFieldSideSuitNotTopped] = B(CountSideSuits(t, [](const int* v, int) {
                                      return v[kStatCardsAboveTeamTopPlain] >= 1;
                                    }) > 0);
  const bool holdsTrumps = T[kStatLength] > 0;
  f[kBidFieldHeldSideSuitNotTopped] = B(CountSideSuits(t, [&](const int* v, int) {
                                          return v[kStatCardsAboveTeamTopPlain] >= 1 &&
                                                 (!holdsTrumps || v[kStatLength] >= 1);
                                        }) > 0);
  f[kBidFieldPublicSideMasters] =
      CountSideSuits(t, [](const int* v, int) { return v[kStatPublicCardsAboveTeamTop] == 0; });
  f[kBidFieldPartnerMinTrumps] = T[kStatPartnerMinCount];
  f[kBidFieldPartnerJackNine] = T[kStatPartnerJackNine];
  f[kBidFieldPartnerAcesLeft] = T[kStatPartnerAcesLeftHere];
  f[kBidFieldPartnerTensLeft] = T[kStatPartnerTensLeftHere];
  f[kBidFieldPartnerTensPromised] = T[kStatPartnerTensPromised];
  f[kBidFieldOpponentAcesPromised] =
      gPromisedAcesLeft[kLevel90][Player() ^ 1] + gPromisedAcesLeft[kLevel90][Player() ^ 3];
}

// ---- Moderne: tricks and stoppers over the four suits ----

int TopTricks(bool trumpOrder, int lengthFromRun)
{
  int sum = 0;
  for (int s = 0; s < 4; ++s) {
    const int* v = gBidSuitStats[s].value;
    const int above = trumpOrder ? v[kStatCardsAboveTeamTopTrump] : v[kStatCardsAboveTeamTopPlain];
    const int run = trumpOrder ? v[kStatTeamTopRunTrump] : v[kStatTeamTopRunPlain];
    if (above == 0) sum += run >= lengthFromRun ? v[kStatLength] : run;
  }
  return sum;
}

int SecondTricks(bool trumpOrder)
{
  int sum = 0;
  for (int s = 0; s < 4; ++s) {
    const int* v = gBidSuitStats[s].value;
    const int above = trumpOrder ? v[kStatCardsAboveTeamTopTrump] : v[kStatCardsAboveTeamTopPlain];
    const int run = trumpOrder ? v[kStatTeamTopRunTrump] : v[kStatTeamTopRunPlain];
    if (above == 1 && run >= 2) sum += run == 2 ? run - 1 : v[kStatLength] - 1;
  }
  return sum;
}

int CountStoppedSuits(int trumpOrder, int strict)
{
  int n = 0;
  for (int s = 0; s < 4; ++s) n += IsSuitStopped(s, trumpOrder, strict);
  return n;
}

int OpponentFirstSuitHeld(int trumpOrder, bool second)
{
  const int s = gBidFirstSuitBidSuit;
  if (!IsSuit(s) || !AreOpponents(gBidFirstSuitBidder, Player())) return 1;
  if (!second) return IsSuitStopped(s, trumpOrder, 0);
  const int above = trumpOrder ? Stat(s, kStatCardsAboveTeamTopTrump) : Stat(s, kStatCardsAboveTeamTopPlain);
  const int run = trumpOrder ? Stat(s, kStatTeamTopRunTrump) : Stat(s, kStatTeamTopRunPlain);
  return B(above == 1 && run > 1);
}

int FirstSpeakerOrTurned(const int* f, int rank)
{
  if (f[kBidFieldFirstToSpeak]) return 1;
  return B(f[kBidFieldPartnerFirstToSpeak] && gBidTurnedRank == rank && IsSuit(gBidTurnedSuit) &&
           Stat(gBidTurnedSuit, kStatLength) < 6);
}

void ComputeModernFeatures(int* f)
{
  int aceTen = 0, jackNine = 0;
  for (int s = 0; s < 4; ++s) {
    aceTen += Stat(s, kStatAceTenHeld);
    jackNine += Stat(s, kStatJackNineHeld);
  }
  f[kBidFieldAceTenCount] = aceTen;
  f[kBidFieldJackNineCountAll] = jackNine;
  for (int order = 0; order < 2; ++order) {
    const bool trump = order == 1;
    f[kBidFieldTopTricksPlain + order] = TopTricks(trump, 2);
    f[kBidFieldTopTricksPlainStrict + order] = TopTricks(trump, 3);
    f[kBidFieldStoppedSuitsPlain + order] = CountStoppedSuits(order, 0);
    f[kBidFieldToppedSuitsPlain + order] = CountStoppedSuits(order, 1);
    f[kBidFieldSecondTricksPlain + order] = SecondTricks(trump);
    f[kBidFieldTricksPlain + order] = f[kBidFieldTopTricksPlain + order] + f[kBidFieldSecondTricksPlain + order];
    f[kBidFieldOpponentSuitStoppedPlain + order] = OpponentFirstSuitHeld(order, false);
    f[kBidFieldOpponentSuitSecondPlain + order] = OpponentFirstSuitHeld(order, true);
  }
  f[kBidFieldFirstSpeakerOrAceTurned] = FirstSpeakerOrTurned(f, kAce);
  f[kBidFieldFirstSpeakerOrJackTurned] = FirstSpeakerOrTurned(f, kJack);
}

// ---- Melds and belote ----

void ComputeMeldFeatures(int* f, int t)
{
  ComputeBidMeldFields(f, t);
  f[kBidFieldBelotePoints] = 0;
  f[kBidFieldOpenBelotePoints] = 0;
  f[kBidFieldBeloteWithTurnedCard] = 0;
  if (!gRuleBeloteAllowed.current) return;
  const int p = Player();
  for (int s = 0; s < 4; ++s) {
    if (!(s == t || t == kAllTrump)) continue;
    const int king = GetBiddingCardHolder(s, kKing), queen = GetBiddingCardHolder(s, kQueen);
    if (king == p && queen == p) {
      f[kBidFieldBelotePoints] += 20;
      if (s == gBidTurnedSuit && (gBidTurnedRank == kKing || gBidTurnedRank == kQueen))
        f[kBidFieldBeloteWithTurnedCard] = 1;
    } else if (king != p && queen != p) {
      f[kBidFieldOpenBelotePoints] += 20;
    }
  }
}

// ---- Rows and groups ----

}  // namespace

int TrumpOfRow(int code)
{
  if (code == kBidTake) return gBidTurnedSuit;
  if (code >= kBidClubs && code <= kBidAllTrump) return code - kBidClubs;
  return gBidLastTakeTrump;
}

int ComputeRowTrumpFeatures(int* f)
{
  const int code = f[kBidFieldCode];
  const int t = TrumpOfRow(code);
  f[kBidFieldTrump] = t;
  f[kBidFieldIsSuitTake] = B(code >= kBidTake && code <= kBidSpades);
  f[kBidFieldTrumpIsTurnedSuit] = B(t == gBidTurnedSuit);
  if (IsSuit(t)) {
    ComputeTrumpFeatures(f, t);
    ComputeTeamTrumpFeatures(f, t);
    if (IsCoinchee()) ComputeCoincheeAuctionFeatures(f, t);
  }
  return t;
}

void ComputeRowBeloteFeatures(int* f) { ComputeMeldFeatures(f, f[kBidFieldTrump]); }

namespace {

void EvaluateRow(int* f)
{
  const int code = f[kBidFieldCode];
  const int t = ComputeRowTrumpFeatures(f);
  if (IsModernBelote()) ComputeModernFeatures(f);
  ComputeMeldFeatures(f, t);
  if (code == kBidDouble || code == kBidRedouble) ComputeDoubleScoreFlags(f, t);
  if (IsTakeKind(code)) ComputeStandingContractFlag(f);
}

// The row groups and the holder each assumes for the turned card.
enum RowGroup { kGroupPass, kGroupTakes, kGroupDouble, kGroupRedouble };

int GroupOfCode(int code)
{
  if (code == kBidPass) return kGroupPass;
  if (code == kBidDouble) return kGroupDouble;
  if (code == kBidRedouble) return kGroupRedouble;
  return kGroupTakes;
}

void EvaluateGroup(int group)
{
  bool any = false;
  for (int r = 0; r < gBidCandidateCount; ++r) any = any || GroupOfCode(gBidCandidates[r].field[kBidFieldCode]) == group;
  if (!any) return;
  const bool turned = IsSuit(gBidTurnedSuit);
  int holder = group == kGroupTakes ? Player() : gBidLastTakeBidder;
  const bool assume = turned && IsValidPlayer(holder);
  const int previous = assume ? SetBiddingHolderOfTurnedCard(holder) : 0;
  ComputeBidSuitStats();
  for (int r = 0; r < gBidCandidateCount; ++r)
    if (GroupOfCode(gBidCandidates[r].field[kBidFieldCode]) == group) EvaluateRow(gBidCandidates[r].field);
  if (assume) SetBiddingHolderOfTurnedCard(previous);
}

}  // namespace

void EvaluateNonCoincheeRows()
{
  ComputeBidAuctionContext();
  for (int group = kGroupPass; group <= kGroupRedouble; ++group) EvaluateGroup(group);
  const int take = FindFirstTakeCandidateRow();
  CandidateBid* pass = FindBidCandidateRecord(kBidPass);
  if (take >= 0 && pass) {
    pass->field[kBidFieldTakeRowCarreOfTurnedRank] = gBidCandidates[take].field[kBidFieldCarreOfTurnedRank];
    pass->field[kBidFieldTakeRowCarreRank] = gBidCandidates[take].field[kBidFieldCarreRank];
  }
}

void EvaluateBidCandidates()
{
  if (IsCoinchee()) EvaluateCoincheeRows();
  else EvaluateNonCoincheeRows();
}

int IsSuitStopped(int suit, int trumpOrder, int strict)
{
  if (!IsSuit(suit)) return 0;
  const int* v = gBidSuitStats[suit].value;
  const int a = trumpOrder ? v[kStatCardsAboveTeamTopTrump] : v[kStatCardsAboveTeamTopPlain];
  const int r = trumpOrder ? v[kStatTeamTopRunTrump] : v[kStatTeamTopRunPlain];
  const int L = v[kStatLength];
  if (a == 0) return 1;
  if (strict) return 0;
  if (a == 1 && (r > 1 || L > 2)) return 1;
  if (a == 1 && L == 2 && Player() == gDealer) return 1;
  return 0;
}
