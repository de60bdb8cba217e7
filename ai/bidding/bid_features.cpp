/*
 * Evaluates the candidate rows that the rule tables test. Outside coinchée the rows are taken in
 * groups: each group assumes a holder for the turned card, computes the suit statistics under that
 * assumption, fills its rows and puts the previous holder back. A row with a suit trump draws its
 * counts from facts packed as bits, read once for the same statistics and player and then counted
 * for its trump. The moderne figures are computed for the first row of a group and copied to the
 * others. At the end the pass row receives two carré fields from the first take row.
 */
#include "ai/bidding/bid_features.h"

#include <cstdint>
#include <cstring>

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

// What each suit holds that the trump features count over the side suits
// (all suits but the trump). Fact k of suit s is bit s of nibble k of the
// packed words, so that one pass of bit arithmetic counts every fact over the
// side suits at once.
enum SuitFact {
  // The three kFactGuardedSecond values must stay consecutive, because they are set and counted as
  // the first one plus g. kFactCount must stay last, since the size check below relies on it.
  kFactShort, kFactVoid, kFactLooseSingleton, kFactMaster, kFactSafeMaster, kFactMasterWithOneHonour,
  kFactMasterOneAceOrTen, kFactSecondOrAceTen, kFactGuardedSecond1, kFactGuardedSecond2, kFactGuardedSecond3,
  kFactGuarded, kFactBareSecond, kFactPartnerMaster, kFactOwnMasterPartnerHonour, kFactTeamSideMaster,
  kFactPartnerMayHoldMaster, kFactStrongSide, kFactPartnerSupported, kFactPartnerSupportedStrong, kFactTeamMaster,
  kFactTeamSideSecond, kFactNotTopped, kFactNotToppedHeld, kFactPublicMaster, kFactCount
};
// A 64-bit word has sixteen nibbles, one per fact. Fact 16, kFactPartnerMayHoldMaster, is
// therefore nibble 0 of the second word.
constexpr int kFactsPerWord = 16;
static_assert(kFactCount <= 2 * kFactsPerWord, "the facts fit in two words");

// The facts, and each suit's side tricks and points. They follow only from
// the suit statistics and the hand, so the rows of a decision share them.
struct SuitFacts {
  std::uint64_t packed[2];
  int sideTricks[4], points[4];
  // Only adds bits, so the words must start at 0, as k{} ensures in ReadSuitFacts. For example,
  // kFactMaster is fact 3, and in suit 2 it sets bit 4 * 3 + 2 = 14 of the first word.
  void Set(int fact, int suit, bool holds)
  {
    if (holds) packed[fact / kFactsPerWord] |= std::uint64_t{1} << (4 * (fact % kFactsPerWord) + suit);
  }
  // Reads one suit by itself. The totals over all four suits need it to add the trump suit, which
  // SideCounts leaves out.
  int Has(int fact, int suit) const { return static_cast<int>((packed[fact / kFactsPerWord] >> (4 * (fact % kFactsPerWord) + suit)) & 1u); }
};

// The number of side suits with each fact, for the trump t.
class SideCounts {
 public:
  // t must be 0 to 3: a larger shift would no longer remove the same suit from each nibble.
  SideCounts(const SuitFacts& k, int t)
  {
    // For t = 1 the shifted pattern is 2 in each nibble and its complement is D, binary 1101,
    // which keeps suits 0, 2 and 3.
    const std::uint64_t sides = ~(0x1111111111111111ull << t);
    for (int w = 0; w < 2; ++w) {
      // Each nibble counts its own bits: pairs first, then the two pairs.
      std::uint64_t x = k.packed[w] & sides;
      // A nibble 1101 becomes 1101 - 0100 = 1001, that is 2 in the upper pair and 1 in the lower
      // one. The next line adds them to 3. With at most three side suits a count cannot carry into
      // the next nibble.
      x -= (x >> 1) & 0x5555555555555555ull;
      count_[w] = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    }
  }
  int operator[](int fact) const { return static_cast<int>((count_[fact / kFactsPerWord] >> (4 * (fact % kFactsPerWord))) & 15u); }

 private:
  std::uint64_t count_[2];
};

// Reads the statistics as they stand, so they must have been computed for the current player and
// the assumed holder of the turned card.
SuitFacts ReadSuitFacts()
{
  SuitFacts k{};
  const int partner = PartnerOf(Player());
  for (int s = 0; s < 4; ++s) {
    const int* v = gBidSuitStats[s].value;
    auto set = [&k, s](int fact, bool holds) { k.Set(fact, s, holds); };
    // The length comes from two sources, the hand query (len) and the statistics (length). Each
    // fact below keeps to the one it names, so do not merge them without checking that they agree.
    const int len = GetOwnSuitLength(s), length = v[kStatLength];
    const int above = v[kStatCardsAboveOwnTopPlain], teamAbove = v[kStatCardsAboveTeamTopPlain];
    const bool master = above == 0;
    // Either exactly one card is above the player's best, or the player holds both ace and ten
    // with nothing above.
    const bool secondOrAceTen = above == 1 || (above == 0 && v[kStatAceTenHeld] == 2);
    set(kFactShort, len < 2);
    set(kFactVoid, len == 0);
    set(kFactLooseSingleton, len == 1 && teamAbove > 0);
    set(kFactMaster, master);
    set(kFactSafeMaster, master && !(v[kStatPartnerMaxCount] < 2 && (length >= 7 || v[kStatOpponentsMinCount] > 0)));
    set(kFactMasterWithOneHonour, len > 1 && master && v[kStatAceTenHeld] == 1);
    set(kFactMasterOneAceOrTen, master && v[kStatAceTenHeld] == 1);
    set(kFactSecondOrAceTen, secondOrAceTen);
    // The three facts are cumulative: with one card above and a run of 2, the first and the second
    // are set but not the third.
    for (int g = 0; g < 3; ++g)
      set(kFactGuardedSecond1 + g, length >= 2 && above == 1 && v[kStatOwnMasterRunPlain] >= g + 1);
    set(kFactGuarded, len > 1 && secondOrAceTen);
    set(kFactBareSecond, len == 1 && above == 1);
    // Nothing is above the team's best card but something is above the player's own, so the top
    // card counts as the partner's. The next fact requires the player's own card to be on top, so
    // the two exclude each other and kFactTeamSideMaster counts a suit once.
    const bool partnerMaster = length >= 1 && teamAbove == 0 && above > 0;
    const bool ownMasterPartnerHonour = length >= 2 && teamAbove == 0 && above == 0 && v[kStatPartnerAceTen] >= 1;
    set(kFactPartnerMaster, partnerMaster);
    set(kFactOwnMasterPartnerHonour, ownMasterPartnerHonour);
    set(kFactTeamSideMaster, partnerMaster || ownMasterPartnerHonour);
    // The card looked for with the partner is the ace when something is above the player's best,
    // and the ten when nothing is.
    const int* row = GetVisionRow(kViewOwn, kLevel90, s);
    set(kFactPartnerMayHoldMaster, (above >= 1 && length >= 1 && CanBeAt(row, kAce, partner)) ||
                                       (above == 0 && length >= 2 && CanBeAt(row, kTen, partner)));
    set(kFactStrongSide, length >= 3 && v[kStatCardsAboveOwnTopTrump] == 0 && v[kStatOwnMasterRunTrump] >= 2);
    set(kFactPartnerSupported, (above == 0 && v[kStatPartnerMaxCount] >= 1 && length < 4) ||
                                   (above == 1 && v[kStatPartnerMaxCount] >= 2 && length == 2));
    set(kFactPartnerSupportedStrong,
        (above == 0 && v[kStatPartnerMinCount] >= 1) || (above == 1 && v[kStatPartnerMinCount] >= 2));
    set(kFactTeamMaster, teamAbove == 0);
    set(kFactTeamSideSecond, teamAbove == 1 || (teamAbove == 0 && v[kStatTeamTopRunPlain] == 2));
    set(kFactNotTopped, teamAbove >= 1);
    set(kFactNotToppedHeld, teamAbove >= 1 && length >= 1);
    set(kFactPublicMaster, v[kStatPublicCardsAboveTeamTop] == 0);
    // When the run of masters is at least as long as the most cards one opponent can hold, the
    // small cards behind it count too. With 4 cards and a run of 2, an opponents' maximum of 2
    // gives 4 tricks and a maximum of 3 gives 2. Without the master the suit gives 0.
    k.sideTricks[s] = !master ? 0 : v[kStatOwnMasterRunPlain] >= v[kStatOpponentsMaxSingle] ? length : v[kStatOwnMasterRunPlain];
    k.points[s] = v[kStatPointsPlain];
  }
  return k;
}

// Keeps the facts until the statistics' generation or the player changes. Code that changes the
// statistics must therefore change gBidSuitStatsGeneration too, or the rows would be filled from
// old facts. The reference returned points to the kept copy, which the next refresh overwrites.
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

// Adds the three suits other than t. A t that is no suit would add all four.
int SumSides(const int (&perSuit)[4], int t)
{
  int sum = 0;
  for (int s = 0; s < 4; ++s)
    if (s != t) sum += perSuit[s];
  return sum;
}

// Reads counts from the row itself, so the trump length, short suits, guarded seconds and side
// masters must be written first. With 1 guarded second, 2 short suits and 4 trumps the short suits
// count, as 2 <= 4 - 2, and the total of 3 gives 1. With 3 trumps they do not count and the result
// is 0. A total of 4 also gives 0.
int ThreeSideTricks(const int* f)
{
  const int request = f[kBidFieldPartnerBidRequest];
  int count = f[kBidFieldGuardedSeconds];
  if (request == 7 || request == 9 || request == 13) count += f[kBidFieldSideMasterOneAceOrTen];
  if (f[kBidFieldShortSideSuits] <= f[kBidFieldTrumpLength] - 2) count += f[kBidFieldShortSideSuits];
  return B(count == 3);
}

void ComputeTrumpFeatures(int* f, int t, const SuitFacts& k, const SideCounts& side)
{
  const int* T = gBidSuitStats[t].value;
  f[kBidFieldTrumpLength] = T[kStatLength];
  f[kBidFieldTrumpsAboveOwnTop] = T[kStatCardsAboveOwnTopTrump];
  f[kBidFieldOwnTrumpMasters] = T[kStatOwnMasterRunTrump];
  f[kBidFieldOwnTopTrumpRun] = T[kStatOwnTopRunTrump];
  f[kBidFieldTrumpGapBelowTop] = T[kStatGapBelowTopTrump];
  f[kBidFieldJackNineCount] = T[kStatJackNineHeld];
  f[kBidFieldSideTricks] = SumSides(k.sideTricks, t);
  f[kBidFieldTrumpHonourPoints] = T[kStatHonourPointsTrump];
  f[kBidFieldSidePoints] = SumSides(k.points, t);
  f[kBidFieldShortSideSuits] = side[kFactShort];
  f[kBidFieldVoidSideSuits] = side[kFactVoid];
  f[kBidFieldLooseSingletons] = side[kFactLooseSingleton];
  f[kBidFieldHasBelote] = T[kStatHasBelote];
  f[kBidFieldOpponentBeloteOpen] = T[kStatOpponentsMayHoldBelote];
  // The side count leaves out the trump suit, so its own fact is added back. It is judged in the
  // plain order, like the other suits.
  f[kBidFieldMastersAllSuits] = side[kFactMaster] + k.Has(kFactMaster, t);
  f[kBidFieldSideMasters] = side[kFactMaster];
  // Outside coinchée no bid promises four top trumps, so no master is set aside for it.
  f[kBidFieldSafeSideMasters] = side[kFactSafeMaster];
  f[kBidFieldSideMasterWithOneHonour] = side[kFactMasterWithOneHonour];
  f[kBidFieldSideMasterOneAceOrTen] = side[kFactMasterOneAceOrTen];
  f[kBidFieldSideSecondOrAceTen] = side[kFactSecondOrAceTen];
  // Needs three consecutive row fields, in the same order as the three facts.
  for (int g = 0; g < 3; ++g) f[kBidFieldGuardedSeconds1 + g] = side[kFactGuardedSecond1 + g];
  f[kBidFieldGuardedSeconds] = side[kFactGuarded];
  f[kBidFieldBareSeconds] = side[kFactBareSecond];
  f[kBidFieldTeamSideMasters] = side[kFactTeamSideMaster];
  f[kBidFieldPartnerSideMasters] = side[kFactPartnerMaster];
  f[kBidFieldOwnMastersPartnerHonour] = side[kFactOwnMasterPartnerHonour];
  f[kBidFieldPartnerMayHoldMaster] = side[kFactPartnerMayHoldMaster];
  // The class decides which support is counted: the stricter fact asks for the partner's minimum
  // count, the other is satisfied with the maximum he may hold.
  const bool strongPartner = T[kStatPartnerStrongTrumpClass] != 0;
  f[kBidFieldPartnerSupportedSuits] = side[strongPartner ? kFactPartnerSupportedStrong : kFactPartnerSupported];
  f[kBidFieldThreeSideTricks] = ThreeSideTricks(f);
  f[kBidFieldStrongSideSuits] = side[kFactStrongSide];
}

void ComputeTeamTrumpFeatures(int* f, int t, const SuitFacts& k, const SideCounts& side)
{
  const int* T = gBidSuitStats[t].value;
  f[kBidFieldTeamSureTrumps] = T[kStatTeamSureCount];
  f[kBidFieldTeamMinTrumps] = T[kStatTeamMinCount];
  f[kBidFieldTrumpsAboveTeamTop] = T[kStatCardsAboveTeamTopTrump];
  f[kBidFieldTeamJackNine] = T[kStatTeamJackNine];
  f[kBidFieldTeamTopTrumpRun] = T[kStatTeamTopRunTrump];
  f[kBidFieldOpponentsMaxTrumps] = T[kStatOpponentsMaxCount];
  f[kBidFieldTeamSideMastersPlain] = side[kFactTeamMaster];
  // Aces are promised only by the coinchée conventions: outside it the counts are 0.
  f[kBidFieldPartnerAcesPromised] = gPromisedAcesLeft[kLevel90][PartnerOf(Player())];
  // Reads the promised aces from the field written just above, so the two lines must keep their
  // order.
  f[kBidFieldTeamMastersPlusPromised] = side[kFactTeamMaster] + k.Has(kFactTeamMaster, t) + f[kBidFieldPartnerAcesPromised];
  f[kBidFieldTeamSideSeconds] = side[kFactTeamSideSecond];
  f[kBidFieldSideSuitNotTopped] = B(side[kFactNotTopped] > 0);
  const bool holdsTrumps = T[kStatLength] > 0;
  // With trumps in hand a side suit counts only if the player has a card in it. Without trumps an
  // untopped suit counts even when he is void there.
  f[kBidFieldHeldSideSuitNotTopped] = B(side[holdsTrumps ? kFactNotToppedHeld : kFactNotTopped] > 0);
  f[kBidFieldPublicSideMasters] = side[kFactPublicMaster];
  f[kBidFieldPartnerMinTrumps] = T[kStatPartnerMinCount];
  f[kBidFieldPartnerJackNine] = T[kStatPartnerJackNine];
  f[kBidFieldPartnerAcesLeft] = T[kStatPartnerAcesLeftHere];
  f[kBidFieldPartnerTensLeft] = T[kStatPartnerTensLeftHere];
  f[kBidFieldPartnerTensPromised] = T[kStatPartnerTensPromised];
  // For player 0 these are players 1 and 3, the two opponents.
  f[kBidFieldOpponentAcesPromised] =
      gPromisedAcesLeft[kLevel90][Player() ^ 1] + gPromisedAcesLeft[kLevel90][Player() ^ 3];
}

// ---- Moderne: tricks and stoppers over the four suits ----

int TopTricks(bool trumpOrder, int lengthFromRun)
{
  // Counts suits where no card is above the team's best. From a run of lengthFromRun on, the whole
  // length counts: a run of 2 in a suit of 4 cards gives 4 when lengthFromRun is 2, but 2 when it
  // is 3.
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
  // Counts suits where exactly one card is above the team's best, less one trick for that card. A
  // run of 2 gives 1, a run of 3 in a suit of 4 cards gives 3, and a run of 1 gives nothing.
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
  // Gives 1 when the first suit bid is not an opponent's or there is none, so the flag is 0 only
  // for an opponent's suit that fails the test.
  const int s = gBidFirstSuitBidSuit;
  if (!IsSuit(s) || !AreOpponents(gBidFirstSuitBidder, Player())) return 1;
  if (!second) return IsSuitStopped(s, trumpOrder, 0);
  const int above = trumpOrder ? Stat(s, kStatCardsAboveTeamTopTrump) : Stat(s, kStatCardsAboveTeamTopPlain);
  const int run = trumpOrder ? Stat(s, kStatTeamTopRunTrump) : Stat(s, kStatTeamTopRunPlain);
  return B(above == 1 && run > 1);
}

int FirstSpeakerOrTurned(const int* f, int rank)
{
  // The partner speaking first is enough only if the turned card has the rank asked for and the
  // player has fewer than 6 cards in its suit.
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
  // Each plain field must be followed directly by its trump counterpart, because order is added to
  // the field index.
  for (int order = 0; order < 2; ++order) {
    const bool trump = order == 1;
    f[kBidFieldTopTricksPlain + order] = TopTricks(trump, 2);
    f[kBidFieldTopTricksPlainStrict + order] = TopTricks(trump, 3);
    f[kBidFieldStoppedSuitsPlain + order] = CountStoppedSuits(order, 0);
    f[kBidFieldToppedSuitsPlain + order] = CountStoppedSuits(order, 1);
    f[kBidFieldSecondTricksPlain + order] = SecondTricks(trump);
    // Both terms come from this same pass of the loop. No suit is counted twice, since the first
    // needs 0 cards above the team's best and the second exactly 1.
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
  // Zeroed before the returns below, so the three fields are defined even when belote is not
  // allowed or the trump is no suit.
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
    // King and queen both with the player give 20, and neither with him gives 20 open points. If
    // he has just one of them, nobody can have the pair and nothing is added. At all-trump the
    // suits add up, to 80 at most.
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

// A plain take plays in the turned suit, and a named bid carries its trump in its code. Pass,
// double and redouble are judged for the trump of the last take, which may be no suit.
int TrumpOfRow(int code)
{
  if (code == kBidTake) return gBidTurnedSuit;
  if (code >= kBidClubs && code <= kBidAllTrump) return code - kBidClubs;
  return gBidLastTakeTrump;
}

// Without a suit trump the counts keep the 0 they got when the row was built. The check also
// protects the statistics index and the shift in SideCounts.
int ComputeRowTrumpFeatures(int* f)
{
  const int code = f[kBidFieldCode];
  const int t = TrumpOfRow(code);
  f[kBidFieldTrump] = t;
  f[kBidFieldIsSuitTake] = B(code >= kBidTake && code <= kBidSpades);
  f[kBidFieldTrumpIsTurnedSuit] = B(t == gBidTurnedSuit);
  if (IsSuit(t)) {
    const SuitFacts& facts = CurrentSuitFacts();
    const SideCounts side(facts, t);
    ComputeTrumpFeatures(f, t, facts, side);
    ComputeTeamTrumpFeatures(f, t, facts, side);
  }
  return t;
}

// Takes the trump from the row, so ComputeRowTrumpFeatures must have written it.
void ComputeRowBeloteFeatures(int* f) { ComputeMeldFeatures(f, f[kBidFieldTrump]); }

namespace {

// Two rows never overlap: a copy of known size, which the compiler writes in
// place of a library call.
void CopyModernFeatures(const int* from, int* to)
{
  // The range includes both end fields, hence the + 1. A moderne field placed outside it would be
  // filled only in the first row of a group.
  constexpr int kFirst = kBidFieldAceTenCount, kCount = kBidFieldOpponentSuitSecondTrump + 1 - kFirst;
  std::memcpy(to + kFirst, from + kFirst, kCount * sizeof(int));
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

// The groups that have rows, bit g for group g: the rows' codes do not change
// while they are evaluated, so one reading serves every group.
unsigned GroupsWithRows()
{
  // A pass row and some take rows give binary 0011.
  unsigned groups = 0;
  for (int r = 0; r < gBidCandidateCount; ++r) groups |= 1u << GroupOfCode(gBidCandidates[r].field[kBidFieldCode]);
  return groups;
}

// For groups 0011, the pass group gives 0011 >> 1 = 1, so another follows. The takes give 0011 >>
// 2 = 0, so they are the last.
bool LaterGroupFollows(int group, unsigned groups) { return (groups >> (group + 1)) != 0; }

// A pass row without a suit trump reads the statistics only for the moderne
// tricks and stoppers. A later group computes them all again, so nothing
// after the rows sees the partial ones.
void ComputeGroupStats(int group, unsigned groups)
{
  if (group == kGroupPass && !IsSuit(gBidLastTakeTrump) && LaterGroupFollows(group, groups)) {
    if (IsModernBelote()) ComputeBidTrickStats();
    return;
  }
  ComputeBidSuitStats();
}

// groups: GroupsWithRows(), which holds this group.
void EvaluateGroup(int group, unsigned groups)
{
  const bool turned = IsSuit(gBidTurnedSuit);
  // A take is judged as if the player had the turned card, the other groups as if the last taker
  // had it. If there is no valid taker, nothing is assumed.
  int holder = group == kGroupTakes ? Player() : gBidLastTakeBidder;
  const bool assume = turned && IsValidPlayer(holder);
  // The holder must be set before the statistics are computed, or they would describe the hands
  // without the assumption.
  const int previous = assume ? SetBiddingHolderOfTurnedCard(holder) : 0;
  ComputeGroupStats(group, groups);
  const int* first = nullptr;
  for (int r = 0; r < gBidCandidateCount; ++r) {
    int* f = gBidCandidates[r].field;
    if (GroupOfCode(f[kBidFieldCode]) != group) continue;
    EvaluateRow(f, first);
    if (!first) first = f;
  }
  // Restores the holder but not the statistics, which remain those computed for this group.
  if (assume) SetBiddingHolderOfTurnedCard(previous);
}

}  // namespace

void EvaluateNonCoincheeRows()
{
  ComputeBidAuctionContext();
  const unsigned groups = GroupsWithRows();
  for (int group = kGroupPass; group <= kGroupRedouble; ++group)
    if ((groups >> group) & 1u) EvaluateGroup(group, groups);
  // Comes after the groups, because the take row must be evaluated before its fields are copied.
  // If either row is absent, nothing is copied.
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

// With nothing above the team's best card the suit is stopped, and the strict form accepts nothing
// else. With one card above, a run of 2 or a length of 3 is enough, while a length of 2 with a run
// of 1 is enough only for the dealer. Two or more cards above give 0, as does a suit outside 0 to
// 3.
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
