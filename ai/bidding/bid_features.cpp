#include "ai/bidding/bid_features.h"

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

int gBidFirstSuitBidSuit = kNone;
int gBidFirstSuitBidder = kNoPlayer;
int gBidLastTakeTrump = kNone;
int gBidLastTakeBidder = kNoPlayer;

namespace {

using Stats = SuitStats;

int Player() { return gCurrentPlayer; }
int PartnerOf(int p) { return p ^ 2; }
int B(bool value) { return value ? 1 : 0; }
int IsSuit(int trump) { return trump >= 0 && trump <= 3 ? 1 : 0; }
int IsTakeKind(int code) { return code >= kBidTake && code <= kBidAllTrump ? 1 : 0; }
int Stat(int suit, int index) { return gBidSuitStats[suit].value[index]; }

// The bids the decision considers: those before gBidPosition, or before
// gBidsRecorded when fewer are recorded.
int BidsConsidered()
{
  int n = gBidPosition < gBidsRecorded ? gBidPosition : gBidsRecorded;
  if (n > kBidRecordCount) n = kBidRecordCount;
  return n < 0 ? 0 : n;
}

// The player's last bid so far is a pass (0 when he has not bid).
int LastBidWasPass(int player)
{
  for (int i = BidsConsidered() - 1; i >= 0; --i)
    if (gBidRecords[i].player == player) return B(gBidRecords[i].code == kBidPass);
  return 0;
}

int PlayerTeamTotal() { return gGameTotalsBefore[Player() & 1]; }
int OpponentTeamTotal() { return gGameTotalsBefore[(Player() & 1) ^ 1]; }

// ---- Auction context ----

void FindTakeContext()
{
  const int n = BidsConsidered();
  gBidFirstSuitBidSuit = kNone;
  gBidFirstSuitBidder = kNoPlayer;
  gBidLastTakeTrump = kNone;
  gBidLastTakeBidder = kNoPlayer;
  if (IsCoinchee()) {
    for (int i = n - 1; i >= 0; --i) {
      if (!IsSuitBid(gBidRecords[i].code)) continue;
      gBidLastTakeTrump = gBidRecords[i].code - kBidClubs;
      gBidLastTakeBidder = gBidRecords[i].player;
      break;
    }
    return;
  }
  const int first = FindFirstSuitBid(n);
  if (first >= 0) {
    gBidFirstSuitBidSuit = gBidRecords[first].code - kBidClubs;
    gBidFirstSuitBidder = gBidRecords[first].player;
  }
  const int take = FindPreviousTakeBid(n);
  if (take >= 0) {
    const int code = gBidRecords[take].code;
    gBidLastTakeTrump = code == kBidTake ? gBidTurnedSuit : code - kBidClubs;
    gBidLastTakeBidder = gBidRecords[take].player;
  }
}

int SuitsHeldWithTurnedCard()
{
  const int p = Player();
  int held = 0;
  for (int s = 0; s < 4; ++s) held += B(gHandSuitCount[p][s] > 0);
  if (IsSuit(gBidTurnedSuit) && held < 4 && gHandSuitCount[p][gBidTurnedSuit] == 0) ++held;
  return held;
}

int RelayCapotLevel(int withAllow170, int without)
{
  if (!gRuleRelayCapots.current || gRuleMustTrumpPartner.current) return kNone;
  return gRuleAllow170.current ? withAllow170 : without;
}

// Field 41: the all-trump contract stands against a first suit bid.
int LastTakeAllTrumpFlag()
{
  if (gBidLastTakeTrump != kAllTrump) return 0;
  const int bidder = gBidLastTakeBidder;
  if (gBidFirstSuitBidder == bidder) return 0;
  if (gBidFirstSuitBidder != PartnerOf(bidder)) return 1;
  return B(gBidFirstSuitBidSuit == gBidTurnedSuit && gBidTurnedRank == kJack);
}

int LastTakeNoTrumpFlag()
{
  if (gBidLastTakeTrump != kNoTrump) return 0;
  return B(gBidFirstSuitBidder != PartnerOf(gBidLastTakeBidder));
}

void WriteContextFields(int* f)
{
  const int p = Player(), partner = PartnerOf(p);
  const int firstSpeaker = GetNextPlayer(gDealer);
  const int risk = GetBiddingRiskType();
  f[kBidFieldSuitsHeld] = SuitsHeldWithTurnedCard();
  f[kBidFieldTurnedSuitLength] = IsSuit(gBidTurnedSuit) ? gHandSuitCount[p][gBidTurnedSuit] : 0;
  f[kBidFieldTurnedSuit] = gBidTurnedSuit;
  f[kBidFieldTurnedRank] = gBidTurnedRank;
  f[kBidFieldFirstRound] = B(gBidPosition < 4);
  f[kBidFieldBidPosition] = gBidPosition;
  f[kBidFieldMeldsOn] = AreMeldsAllowed();
  f[kBidFieldFirstToSpeak] = B(p == firstSpeaker);
  f[kBidFieldPartnerFirstToSpeak] = B(partner == firstSpeaker);
  f[kBidFieldIsDealer] = B(p == gDealer);
  f[kBidFieldDealerIsOpponent] = AreOpponents(gDealer, p);
  f[kBidFieldPlayerLastPassed] = LastBidWasPass(p);
  f[kBidFieldPartnerLastPassed] = LastBidWasPass(partner);
  f[kBidFieldPreviousOpponentLastPassed] = LastBidWasPass(GetPreviousPlayer(p));
  f[kBidFieldNextOpponentLastPassed] = LastBidWasPass(GetNextPlayer(p));
  f[kBidFieldBeloteType] = gRuleBeloteType.current;
  f[kBidFieldPlayer] = p;
  f[kBidFieldPartner] = partner;
  f[kBidFieldNextPlayer] = GetNextPlayer(p);
  f[kBidFieldPreviousPlayer] = GetPreviousPlayer(p);
  f[kBidFieldCardPlayLevel] = gRuleCardPlayLevel.current;
  f[kBidFieldRiskAboveCautious] = B(risk != 0 || !IsBidValid(kBidPass));
  f[kBidFieldRiskPrudent] = B(risk == 0);
  f[kBidFieldRiskNormal] = B(risk == 1);
  f[kBidFieldRiskReckless] = B(risk == 2);
  f[kBidFieldReserved32] = 0;
  f[kBidFieldOpeningEightySmallSuit] = IsOpeningEightyWithSmallSuit();
  f[kBidFieldRelayCapotLevel1] = RelayCapotLevel(18, 17);
  f[kBidFieldRelayCapotLevel2] = RelayCapotLevel(19, 18);
  f[kBidFieldBeloteOn] = B(gRuleBeloteAllowed.current);
  f[kBidFieldSacrificeOn] = B(gRuleSacrificeBids.current);
  f[kBidFieldDoubleAllowed] = B(FindBidCandidateRowOfCode(kBidDouble) >= 0);
  f[kBidFieldRedoubleAllowed] = B(FindBidCandidateRowOfCode(kBidRedouble) >= 0);
  if (!IsModernBelote()) return;
  f[kBidFieldNoEarlierTake] = B(gBidLastTakeBidder == kNoPlayer);
  const int take = FindPreviousTakeBid(BidsConsidered());
  f[kBidFieldPartnerTakeCode] = take >= 0 && gBidLastTakeBidder == partner ? gBidRecords[take].code : kNone;
  f[kBidFieldOwnLengthInTakeTrump] = IsSuit(gBidLastTakeTrump) ? gHandSuitCount[p][gBidLastTakeTrump] : 0;
  f[kBidFieldLastTakeAllTrumpFlag] = LastTakeAllTrumpFlag();
  f[kBidFieldLastTakeNoTrumpFlag] = LastTakeNoTrumpFlag();
}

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
  // Aces are promised only by the coinchée conventions.
  f[kBidFieldPartnerAcesPromised] = 0;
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
  f[kBidFieldOpponentAcesPromised] = 0;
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

// The carré and sequence melds need the computer's meld finder, which reads
// the bidding holders; until it is there no meld is counted (fields 143, 144
// and 146 stay 0), so the tables that ask for melds select nothing.
void ComputeMeldFeatures(int* f, int t)
{
  f[kBidFieldMeldPoints] = 0;
  f[kBidFieldCarreOfTurnedRank] = 0;
  f[kBidFieldCarreRank] = 0;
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

// ---- Score flags ----

int CardPointsWithLastTrick(int t) { return kCardPointsTotalByTrump[t] + 10; }

void ComputeDoubleScoreFlags(int* f, int t)
{
  f[kBidFieldGameWonAtCurrentLevel] = 0;
  f[kBidFieldOpponentsWinIfMade] = 0;
  f[kBidFieldDeficitJustifiesDouble] = 0;
  if (!IsGameInPoints() || t < 0 || t > kAllTrump) return;
  const bool redouble = f[kBidFieldCode] == kBidRedouble;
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
  int T2 = T, G = 0;
  if (!redouble) {
    const int half = ComputeDealScore(t, value, kNone, P / 2 + 1, 0, 0, false);
    T2 = T > half ? T : half;
    G = S - T2;
  }
  f[kBidFieldDeficitJustifiesDouble] = B(theirs + T2 >= target * 9 / 10 && own + G < (theirs + T2) / 2);
}

// Field 51: the contract standing for the player's team already wins the game.
void ComputeStandingContractFlag(int* f)
{
  f[kBidFieldStandingContractWinsGame] = 0;
  const CandidateBid* pass = FindBidCandidateRecord(kBidPass);
  const int p = Player();
  if (!pass || !IsGameInPoints()) return;
  if (gBidLastTakeBidder != p && gBidLastTakeBidder != PartnerOf(p)) return;
  const int trump = pass->field[kBidFieldTrump];
  if (trump < 0 || trump > kAllTrump) return;
  const int P = CardPointsWithLastTrick(trump);
  const int M = pass->field[kBidFieldMeldPoints], Bel = pass->field[kBidFieldBelotePoints];
  const int value = f[kBidFieldValue];
  const int S = FindBidCandidateRowOfCode(kBidRedouble) >= 0
                    ? ComputeDealScore(trump, value, kBidDouble, P, 0, M + Bel, true)
                    : ComputeDealScore(trump, value, kNone, (P - M - Bel) / 2 + 1, 0, M + Bel, true);
  f[kBidFieldStandingContractWinsGame] = B(PlayerTeamTotal() + S >= GetGameTargetPoints());
}

// ---- Rows and groups ----

int TrumpOfRow(int code)
{
  if (code == kBidTake) return gBidTurnedSuit;
  if (code >= kBidClubs && code <= kBidAllTrump) return code - kBidClubs;
  return gBidLastTakeTrump;
}

void EvaluateRow(int* f)
{
  const int code = f[kBidFieldCode];
  const int t = TrumpOfRow(code);
  f[kBidFieldTrump] = t;
  f[kBidFieldIsSuitTake] = B(code >= kBidTake && code <= kBidSpades);
  f[kBidFieldTrumpIsTurnedSuit] = B(t == gBidTurnedSuit);
  if (IsSuit(t)) {
    ComputeTrumpFeatures(f, t);
    ComputeTeamTrumpFeatures(f, t);
  }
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

void ComputeBidAuctionContext()
{
  FindTakeContext();
  for (int r = 0; r < gBidCandidateCount; ++r) WriteContextFields(gBidCandidates[r].field);
}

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

// The coinchée rows (auction context, value estimates) belong to the coinchée
// decision; until it is there its rows keep only their context fields.
void EvaluateBidCandidates()
{
  if (IsCoinchee()) {
    ComputeBidAuctionContext();
    return;
  }
  EvaluateNonCoincheeRows();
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
  if ((c == kNine && row[kBidFieldToppedSuitsTrump] == 0) || (c == kAce && row[kBidFieldTricksTrump] > 0)) return 440;
  const int melds = c == kJack || c == kNine ? row[kBidFieldMeldPoints] : 0;
  const int meldsPlayed = AreMeldsAllowed() ? 100 : 0;
  return (3 * (points + melds + row[kBidFieldBelotePoints]) - meldsPlayed - row[kBidFieldOpenBelotePoints] + 6) / 2;
}
