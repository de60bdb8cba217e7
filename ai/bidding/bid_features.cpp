#include "ai/bidding/bid_features.h"

#include <algorithm>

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

// What each suit holds that the trump features count over the side suits, as
// one bit per suit (a count of side suits masks the trump suit out), and the
// suit's side tricks and points. It follows only from the suit statistics and
// the hand, so the rows of a decision share it.
struct SuitFacts {
  unsigned shortSuit, voidSuit, looseSingleton, master, safeMaster, masterWithOneHonour, masterOneAceOrTen;
  unsigned secondOrAceTen, guardedSeconds[3], guarded, bareSecond, partnerMaster, ownMasterPartnerHonour;
  unsigned partnerMayHoldMaster, strongSide, partnerSupported, partnerSupportedStrong;
  unsigned teamMaster, teamSideSecond, notTopped, notToppedHeld, publicMaster;
  int sideTricks[4], points[4];
};

SuitFacts ReadSuitFacts()
{
  SuitFacts k{};
  const int partner = PartnerOf(Player());
  for (int s = 0; s < 4; ++s) {
    const int* v = gBidSuitStats[s].value;
    const unsigned bit = 1u << s;
    auto set = [bit](unsigned& mask, bool holds) { if (holds) mask |= bit; };
    const int len = GetOwnSuitLength(s), length = v[kStatLength];
    const int above = v[kStatCardsAboveOwnTopPlain], teamAbove = v[kStatCardsAboveTeamTopPlain];
    const bool master = above == 0;
    const bool secondOrAceTen = above == 1 || (above == 0 && v[kStatAceTenHeld] == 2);
    set(k.shortSuit, len < 2);
    set(k.voidSuit, len == 0);
    set(k.looseSingleton, len == 1 && teamAbove > 0);
    set(k.master, master);
    set(k.safeMaster, master && !(v[kStatPartnerMaxCount] < 2 && (length >= 7 || v[kStatOpponentsMinCount] > 0)));
    set(k.masterWithOneHonour, len > 1 && master && v[kStatAceTenHeld] == 1);
    set(k.masterOneAceOrTen, master && v[kStatAceTenHeld] == 1);
    set(k.secondOrAceTen, secondOrAceTen);
    for (int g = 0; g < 3; ++g)
      set(k.guardedSeconds[g], length >= 2 && above == 1 && v[kStatOwnMasterRunPlain] >= g + 1);
    set(k.guarded, len > 1 && secondOrAceTen);
    set(k.bareSecond, len == 1 && above == 1);
    set(k.partnerMaster, length >= 1 && teamAbove == 0 && above > 0);
    set(k.ownMasterPartnerHonour, length >= 2 && teamAbove == 0 && above == 0 && v[kStatPartnerAceTen] >= 1);
    const int* row = GetVisionRow(kViewOwn, kLevel90, s);
    set(k.partnerMayHoldMaster, (above >= 1 && length >= 1 && CanBeAt(row, kAce, partner)) ||
                                    (above == 0 && length >= 2 && CanBeAt(row, kTen, partner)));
    set(k.strongSide, length >= 3 && v[kStatCardsAboveOwnTopTrump] == 0 && v[kStatOwnMasterRunTrump] >= 2);
    set(k.partnerSupported, (above == 0 && v[kStatPartnerMaxCount] >= 1 && length < 4) ||
                                (above == 1 && v[kStatPartnerMaxCount] >= 2 && length == 2));
    set(k.partnerSupportedStrong, (above == 0 && v[kStatPartnerMinCount] >= 1) || (above == 1 && v[kStatPartnerMinCount] >= 2));
    set(k.teamMaster, teamAbove == 0);
    set(k.teamSideSecond, teamAbove == 1 || (teamAbove == 0 && v[kStatTeamTopRunPlain] == 2));
    set(k.notTopped, teamAbove >= 1);
    set(k.notToppedHeld, teamAbove >= 1 && length >= 1);
    set(k.publicMaster, v[kStatPublicCardsAboveTeamTop] == 0);
    k.sideTricks[s] = !master ? 0 : v[kStatOwnMasterRunPlain] >= v[kStatOpponentsMaxSingle] ? length : v[kStatOwnMasterRunPlain];
    k.points[s] = v[kStatPointsPlain];
  }
  return k;
}

const SuitFacts& CurrentSuitFacts()
{
  static SuitFacts kept;
  static int keptGeneration = -1, keptPlayer = -1;
  if (keptGeneration != gBidSuitStatsGeneration || keptPlayer != gCurrentPlayer) {
    kept = ReadSuitFacts();
    keptGeneration = gBidSuitStatsGeneration;
    keptPlayer = gCurrentPlayer;
  }
  return kept;
}

int Side(unsigned mask, int t) { return CountBits(mask & ~(1u << t)); }
int All(unsigned mask) { return CountBits(mask); }

int SumSides(const int (&perSuit)[4], int t)
{
  int sum = 0;
  for (int s = 0; s < 4; ++s)
    if (s != t) sum += perSuit[s];
  return sum;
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
  const SuitFacts& k = CurrentSuitFacts();
  f[kBidFieldTrumpLength] = T[kStatLength];
  f[kBidFieldTrumpsAboveOwnTop] = T[kStatCardsAboveOwnTopTrump];
  f[kBidFieldOwnTrumpMasters] = T[kStatOwnMasterRunTrump];
  f[kBidFieldOwnTopTrumpRun] = T[kStatOwnTopRunTrump];
  f[kBidFieldTrumpGapBelowTop] = T[kStatGapBelowTopTrump];
  f[kBidFieldJackNineCount] = T[kStatJackNineHeld];
  f[kBidFieldSideTricks] = SumSides(k.sideTricks, t);
  f[kBidFieldTrumpHonourPoints] = T[kStatHonourPointsTrump];
  f[kBidFieldSidePoints] = SumSides(k.points, t);
  f[kBidFieldShortSideSuits] = Side(k.shortSuit, t);
  f[kBidFieldVoidSideSuits] = Side(k.voidSuit, t);
  f[kBidFieldLooseSingletons] = Side(k.looseSingleton, t);
  f[kBidFieldHasBelote] = T[kStatHasBelote];
  f[kBidFieldOpponentBeloteOpen] = T[kStatOpponentsMayHoldBelote];
  f[kBidFieldMastersAllSuits] = All(k.master);
  f[kBidFieldSideMasters] = Side(k.master, t);
  // Outside coinchée no bid promises four top trumps, so no master is set aside for it.
  f[kBidFieldSafeSideMasters] = Side(k.safeMaster, t);
  f[kBidFieldSideMasterWithOneHonour] = Side(k.masterWithOneHonour, t);
  f[kBidFieldSideMasterOneAceOrTen] = Side(k.masterOneAceOrTen, t);
  f[kBidFieldSideSecondOrAceTen] = Side(k.secondOrAceTen, t);
  for (int g = 0; g < 3; ++g) f[kBidFieldGuardedSeconds1 + g] = Side(k.guardedSeconds[g], t);
  f[kBidFieldGuardedSeconds] = Side(k.guarded, t);
  f[kBidFieldBareSeconds] = Side(k.bareSecond, t);
  f[kBidFieldTeamSideMasters] = Side(k.partnerMaster | k.ownMasterPartnerHonour, t);
  f[kBidFieldPartnerSideMasters] = Side(k.partnerMaster, t);
  f[kBidFieldOwnMastersPartnerHonour] = Side(k.ownMasterPartnerHonour, t);
  f[kBidFieldPartnerMayHoldMaster] = Side(k.partnerMayHoldMaster, t);
  const bool strongPartner = T[kStatPartnerStrongTrumpClass] != 0;
  f[kBidFieldPartnerSupportedSuits] = Side(strongPartner ? k.partnerSupportedStrong : k.partnerSupported, t);
  f[kBidFieldThreeSideTricks] = ThreeSideTricks(f);
  f[kBidFieldStrongSideSuits] = Side(k.strongSide, t);
}

void ComputeTeamTrumpFeatures(int* f, int t)
{
  const int* T = gBidSuitStats[t].value;
  const SuitFacts& k = CurrentSuitFacts();
  f[kBidFieldTeamSureTrumps] = T[kStatTeamSureCount];
  f[kBidFieldTeamMinTrumps] = T[kStatTeamMinCount];
  f[kBidFieldTrumpsAboveTeamTop] = T[kStatCardsAboveTeamTopTrump];
  f[kBidFieldTeamJackNine] = T[kStatTeamJackNine];
  f[kBidFieldTeamTopTrumpRun] = T[kStatTeamTopRunTrump];
  f[kBidFieldOpponentsMaxTrumps] = T[kStatOpponentsMaxCount];
  f[kBidFieldTeamSideMastersPlain] = Side(k.teamMaster, t);
  // Aces are promised only by the coinchée conventions: outside it the counts are 0.
  f[kBidFieldPartnerAcesPromised] = gPromisedAcesLeft[kLevel90][PartnerOf(Player())];
  f[kBidFieldTeamMastersPlusPromised] = All(k.teamMaster) + f[kBidFieldPartnerAcesPromised];
  f[kBidFieldTeamSideSeconds] = Side(k.teamSideSecond, t);
  f[kBidFieldSideSuitNotTopped] = B(Side(k.notTopped, t) > 0);
  const bool holdsTrumps = T[kStatLength] > 0;
  f[kBidFieldHeldSideSuitNotTopped] = B(Side(holdsTrumps ? k.notToppedHeld : k.notTopped, t) > 0);
  f[kBidFieldPublicSideMasters] = Side(k.publicMaster, t);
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

// Fields 123-142. They follow from the suit statistics and the auction
// context alone, so the rows evaluated with the same statistics share them.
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
  // The belote is in the trump suit, in every suit at all-trump.
  const int from = t == kAllTrump ? 0 : t, to = t == kAllTrump ? 3 : t;
  if (!IsSuit(from)) return;
  for (int s = from; s <= to; ++s) {
    const int* row = GetVisionRow(kViewOwn, kLevel90, s);
    const int king = row[kKing], queen = row[kQueen];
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
  }
  return t;
}

void ComputeRowBeloteFeatures(int* f) { ComputeMeldFeatures(f, f[kBidFieldTrump]); }

namespace {

void CopyModernFeatures(const int* from, int* to)
{
  std::copy(from + kBidFieldAceTenCount, from + kBidFieldOpponentSuitSecondTrump + 1, to + kBidFieldAceTenCount);
}

// groupFirst: a row of the group evaluated already (nullptr for the first).
void EvaluateRow(int* f, const int* groupFirst)
{
  const int code = f[kBidFieldCode];
  const int t = ComputeRowTrumpFeatures(f);
  if (IsModernBelote()) {
    if (groupFirst) CopyModernFeatures(groupFirst, f);
    else ComputeModernFeatures(f);
  }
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
  const int* first = nullptr;
  for (int r = 0; r < gBidCandidateCount; ++r) {
    int* f = gBidCandidates[r].field;
    if (GroupOfCode(f[kBidFieldCode]) != group) continue;
    EvaluateRow(f, first);
    if (!first) first = f;
  }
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
