// Whether the player bids a capot (250, 270, or a relay-capot value): trump
// control, side tricks counted suit by suit against the opponents' possible
// lengths, and the danger of a ruff. Risk levels are scanned outside the
// values, so a capot sure at any value comes before a risky one.
#include <algorithm>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/bid_stage_helpers.h"
#include "ai/bidding/bid_table_screen.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/coinche_stages.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/rules/bid_rule_runs.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

namespace {

using namespace bid_rows;

constexpr int kCapotValue = 20, kCapotBeloteValue = 21;

// CapotSideTricksOk sets both of these for the hand being tested; the partner-support, trump-shape
// and ruff tests read them afterwards, so they hold good only within one acceptance.
int gCapotSideWins = 0;
std::uint8_t gCapotByPartnerSupport = 0;

// The hand of the row being tested.
struct CapotHand {
  const int* f;
  int t, L, a, jn, pm, pj, sm, pi, need, level, option;
  int value;  // the tried value
  bool first, dealerOpp, partnerFirst, partnerDealer;
};

// Gathers what the tests read from a row. The row must be a suit bid, as t is taken from its code,
// and the risk level is copied from the global, so a hand is valid for that level alone. The need
// is the number of tricks to find outside the trumps: a team sure of 6 trumps needs 2.
CapotHand HandOf(const int* f, int value)
{
  CapotHand h{};
  h.f = f;
  h.value = value;
  h.t = f[kBidFieldCode] - kBidClubs;
  h.L = f[kBidFieldTrumpLength];
  h.a = f[kBidFieldTrumpsAboveOwnTop];
  h.jn = f[kBidFieldJackNineCount];
  h.pm = f[kBidFieldPartnerMinTrumps];
  h.pj = f[kBidFieldPartnerJackNine];
  h.sm = f[kBidFieldSideMasters];
  h.pi = f[kBidFieldPartnerSideMasters];
  h.need = 8 - f[kBidFieldTeamMinTrumps];
  h.level = gCoincheRiskLevel;
  h.option = gRuleCapotRiskStyle.current;
  h.first = f[kBidFieldFirstToSpeak] != 0;
  h.dealerOpp = f[kBidFieldDealerIsOpponent] != 0;
  h.partnerFirst = f[kBidFieldPartnerFirstToSpeak] != 0;
  h.partnerDealer = gDealer == PartnerOf(Player());
  return h;
}

// Trumps the two partners must hold together for the weaker trump shapes: 6, or 5 at risk level 3
// with a capot style of 2 or more.
int TrumpThreshold(const CapotHand& h) { return h.level == 3 && h.option >= 2 ? 5 : 6; }
int SuitsHeld(const CapotHand& h) { return h.f[kBidFieldSuitsHeld]; }

template <typename Fn>
void ForSideSuits(const CapotHand& h, Fn fn)
{
  for (int s = 0; s < 4; ++s)
    if (s != h.t) fn(gBidSuitStats[s].value);
}

// ---- Side tricks ----

bool SideSuitRunsThrough(const CapotHand& h, int t, int n, int oMin, int oMax)
{
  const int L = h.L, pm = h.pm;
  // At the sure level the suit runs only if its t top tricks exhaust the longest holding the
  // opponents may have: 3 tops against at most 3 cards pass, against 4 they fail.
  if (h.level == 0) return oMax <= t;
  if (oMax <= t) return true;
  if (t == 3 && oMin == 0) return true;
  // From here on the opponents may hold more cards than the team has tops, and length in the suit
  // and in trumps makes up for it. With 2 tops, 4 cards, 4 own trumps and 3 from the partner, the
  // suit counts as running at any level above 0.
  if (t == 2 && n >= 5 && L >= 3 && h.jn >= 2 && pm >= 3) return true;
  if (t == 1 && n >= 5 && L >= 3 && h.jn >= 2 && pm >= 4) return true;
  if (t == 2 && n >= 4 && L >= 4 && pm >= 3) return true;
  if (h.level >= 2 && t == 2 && n == 5 && L == 3 && pm >= 3) return true;
  if (h.level == 3 && h.option >= 2 && t == 1 && n == 5 && L == 3 && pm >= 3 && oMin == 0) return true;
  // The last two cases also need the opponents' minimum in the suit to be 0, and either 5 trumps
  // between the partners or exactly 4 in hand.
  const bool longTrumps = pm + L >= 5 || L == 4;
  if (h.level >= 2 && h.option >= 1 && t == 2 && n >= 4 && oMin == 0 && longTrumps) return true;
  return h.level == 3 && h.option >= 2 && t == 2 && n == 3 && oMin == 0 && longTrumps;
}

// A suit that runs is worth its whole length, so 3 tops in a 5-card suit give 5 tricks; otherwise
// the tops alone count, here 3. The maximum keeps t when it already exceeds the length.
int SideSuitTricks(const CapotHand& h, const int* v, int t)
{
  const int n = v[kStatLength];
  return SideSuitRunsThrough(h, t, n, v[kStatOpponentsMinCount], v[kStatOpponentsMaxCount]) ? std::max(t, n) : t;
}

// The team's run is capped by the player's own length, so a void gives 0 even when the partner
// holds the top cards.
int TopRunTricks(const int* v) { return std::min(v[kStatTeamTopRunPlain], v[kStatLength]); }

// Accepts a suit the player tops, or one where a single higher card is missing and the team holds
// it. The second case also asks for two cards in the suit and for trumps: more than the opponents
// can have, or at least 5 at the sure level and 4 above it.
bool IsSideSuitCapotWorthy(const CapotHand& h, const int* v)
{
  if (v[kStatCardsAboveOwnTopPlain] == 0) return true;
  if (!(v[kStatCardsAboveTeamTopPlain] == 0 && v[kStatCardsAboveOwnTopPlain] == 1)) return false;
  return v[kStatLength] >= 2 && (h.L > h.f[kBidFieldOpponentsMaxTrumps] || h.L >= (h.level == 0 ? 5 : 4));
}

int CountCapotSideTricks(const CapotHand& h)
{
  int sum = 0;
  ForSideSuits(h, [&](const int* v) {
    if (IsSideSuitCapotWorthy(h, v)) sum += SideSuitTricks(h, v, TopRunTricks(v));
  });
  return sum;
}

// Looser than CountCapotSideTricks: it is enough that the team tops the suit, whatever the
// player's length in it or in trumps.
int CountTopSideTricks(const CapotHand& h)
{
  int sum = 0;
  ForSideSuits(h, [&](const int* v) {
    if (v[kStatCardsAboveTeamTopPlain] == 0) sum += SideSuitTricks(h, v, TopRunTricks(v));
  });
  return sum;
}

// The doubtful case is a single higher card over a suit of fewer than two cards. It then takes
// card strategy 3, two cards sure at the partner's and a side suit topped by the team.
bool CanCountPartnerHonour(const CapotHand& h, const int* v)
{
  const int above = v[kStatCardsAboveOwnTopPlain];
  if (above == 0 || above >= 2 || v[kStatLength] >= 2) return true;
  return IsCardStrategyAtLeast(3) && v[kStatPartnerMinCount] >= 2 && h.f[kBidFieldTeamSideMastersPlain] > 0;
}

int CountSideTricksWithPartnerHonours(const CapotHand& h, bool whenPartnerHolds)
{
  int sum = 0;
  ForSideSuits(h, [&](const int* v) {
    if (v[kStatCardsAboveTeamTopPlain] != 0) return;
    const bool ownForm = whenPartnerHolds ? CanCountPartnerHonour(h, v) : v[kStatCardsAboveOwnTopPlain] == 0;
    // The team's run counts for at most 2 when the player holds fewer than 3 cards of the suit;
    // the 8 is no real limit. When the own form does not apply, only the partner's ace and ten are
    // counted.
    const int t = ownForm ? std::min(v[kStatTeamTopRunPlain], v[kStatLength] < 3 ? 2 : 8) : v[kStatPartnerAceTen];
    sum += SideSuitTricks(h, v, t);
  });
  // The partner's remaining tens are added only when the team tops all three side suits.
  if (h.f[kBidFieldTeamSideMastersPlain] == 3) sum += h.f[kBidFieldPartnerTensLeft];
  return sum;
}

// Facing a partner in the strong trump class, all three side suits must be mastered; otherwise 2
// are enough at the sure level and 1 above it.
bool HasEnoughSideMasters(const CapotHand& h)
{
  if (h.f[kBidFieldPartnerStrongTrumpClass]) return h.sm == 3;
  return h.sm >= (h.level == 0 ? 2 : 1);
}

bool HasCapotTrumpLength(const CapotHand& h)
{
  // A single trump passes as length when the partner has at least 7, is the dealer, and the suits
  // held are one more than the side masters.
  if (h.L == 1 && h.pm == 7 && SuitsHeld(h) == h.sm + 1 && h.partnerDealer) return true;
  return h.level == 0 ? h.f[kBidFieldOwnTrumpMasters] > h.f[kBidFieldOpponentsMaxTrumps] : h.L >= 4;
}

int CountCapotTricksWithPartner(const CapotHand& h)
{
  const int pa = h.f[kBidFieldOwnMastersPartnerHonour], pt = h.f[kBidFieldPartnerTensPromised];
  const bool ls = HasCapotTrumpLength(h), ms = HasEnoughSideMasters(h);
  // The order of these tests picks the counting method, from the strictest to the most generous. A
  // hand short of trumps, length and side masters gets 0, which can only meet a need of 0.
  if (h.L < 3 && !ls && !ms) return 0;
  if (h.pm < 4 && (pa + h.pi == 0 || (h.pi == 1 && pa == 0 && !h.dealerOpp))) return CountTopSideTricks(h);
  if (!ls && pa < 1) {
    if (ms && h.pi >= 2) return CountSideTricksWithPartnerHonours(h, true);
    if (h.level == 3 && h.option >= 2 && ms && h.pi >= 1 && pt == 0) return CountSideTricksWithPartnerHonours(h, true);
    if (!ms) return CountSideTricksWithPartnerHonours(h, false);
    // With enough side masters neither count is sure to be the higher one, so the better is kept.
    return std::max(CountTopSideTricks(h), CountSideTricksWithPartnerHonours(h, false));
  }
  return CountSideTricksWithPartnerHonours(h, true);
}

// Any one of the tests down to the two-masters case is enough by itself; that case then asks for a
// fitting jack-nine holding as well.
bool CapotTrumpControl(const CapotHand& h)
{
  const int* f = h.f;
  const int v = h.pm + h.L;
  if (h.first) return true;
  if (!h.dealerOpp && f[kBidFieldHeldSideSuitNotTopped] == 0) return true;
  if (f[kBidFieldSideSuitNotTopped] == 0) return true;
  if (f[kBidFieldHeldSideSuitNotTopped] == 0 && h.L >= 3) return true;
  if (h.pm >= 2 && h.jn == 1 && h.a == 1 && h.L >= 2 && v >= 6) return true;
  if (h.jn == 1 && h.a == 0 && h.L >= 2 && h.pm >= 3 && h.pj == 1 && f[kBidFieldTrumpGapBelowTop] == 1) return true;
  // The more trumps stand above the player's best, the more the partners must hold together: 6
  // with two above (5 when TrumpThreshold allows it), 7 with three above.
  if (h.pm >= 3 && h.pj == 2 && h.L >= 2 && ((h.a == 2 && TrumpThreshold(h) <= v) || (h.a == 3 && v >= 7)))
    return true;
  if (!(h.sm >= 2 && h.pm >= 4 && f[kBidFieldPartnerStrongTrumpClass] == 0)) return false;
  return h.jn == 2 || (h.jn == 1 && h.L == 2) || (h.jn == 0 && h.L < 3);
}

// The first branch wants the team's trump run to go further than the player's own, so that the
// partner's trumps add to it. The second needs a jack or nine at the partner's and at least 3 own
// trumps.
bool HasCapotTrumpSupport(const CapotHand& h)
{
  const int* f = h.f;
  const int run = f[kBidFieldOwnTopTrumpRun];
  if (h.first && f[kBidFieldTrumpsAboveTeamTop] == 0 && run < h.L && run < f[kBidFieldTeamTopTrumpRun]) return true;
  if (h.pj == 0 || h.L < 3) return false;
  return h.first || h.partnerDealer || h.a > 0;
}

bool IsCapotOverOwnLongTrumpBid(const CapotHand& h)
{
  // The negative index means the player has not bid yet; it must be refused before the records are
  // read. The stored meaning of that bid must also have been recorded by then.
  if (h.value < kCapotValue || gCoinchePlayerFirstBid < 0) return false;
  if (gBidRecords[gCoinchePlayerFirstBid].code - kBidClubs != h.t) return false;
  const int trumps = GetBidMeaningTrumps(gCoinchePlayerFirstBid);
  return trumps == 11 || trumps == 13 || trumps == 14;
}

bool CapotByPartnerSupport(const CapotHand& h)
{
  const int* f = h.f;
  // Hands that reach eight tricks on their own trumps and side tricks are left to the ordinary
  // count.
  if (h.L + gCapotSideWins >= 8) return false;
  const int x = f[kBidFieldTeamSideMastersPlain] - h.sm + f[kBidFieldPartnerAcesLeft];
  // With 5 sure trumps the need is 3: one side trick of the player and two masters or aces from
  // the partner give y = 3, which is just enough.
  const int y = gCapotSideWins + x;
  if (x == 0 || h.need > y || f[kBidFieldOwnFirstTeamBidInSuit] == 0) return false;
  if (h.value != f[kBidFieldRelayCapotLevel2] && !IsCapotOverOwnLongTrumpBid(h)) return false;
  if (h.partnerFirst) return true;
  // A count with nothing to spare is refused here when the partner deals, the player has a void,
  // and the team has neither 7 sure trumps nor a side master.
  if (h.partnerDealer && h.need == y && SuitsHeld(h) < 4 && f[kBidFieldTeamSureTrumps] < 7 &&
      f[kBidFieldTeamSideMasters] == 0)
    return false;
  if (HasCapotTrumpSupport(h)) return true;
  return f[kBidFieldTeamSideMasters] >= 1 && f[kBidFieldTeamSideMastersPlain] == 3;
}

// Can reject only a player who speaks first and whose own side tricks fall short of the need;
// every other hand goes on to the trick count.
bool CapotRejectTrumpShape(const CapotHand& h)
{
  if (!(h.first && h.need > gCapotSideWins)) return false;
  if (h.L == 6 && h.a == 0 && h.jn == 1) return true;
  return h.L >= 4 && h.L < 6 && h.jn == 1 && h.pm <= 1 && gCapotSideWins == 0 && SuitsHeld(h) < 4 && h.need == 3;
}

// A way past the trick count: the team is sure of 6 trumps, the hand holds three suits, and the
// partner has promised the two aces that supply the missing tricks. The trump holding must still
// fit one of the shapes below.
bool CapotWithPartnerAces(const CapotHand& h)
{
  if (h.level == 0 || h.need != 2 || SuitsHeld(h) != 3 || h.f[kBidFieldPartnerAcesPromised] != 2) return false;
  const int L = h.L;
  return (h.jn == 2 && L >= 3) || (h.jn == 0 && L >= 5) || (h.a > 0 && L == 7) ||
         (h.a == 0 && (L == 7 || (L == 6 && h.pj == 1)));
}

bool CapotSideTricksOk(const CapotHand& h)
{
  // Both globals are written before any exit, since the tests below and the later ruff test read
  // them.
  gCapotSideWins = CountCapotSideTricks(h);
  gCapotByPartnerSupport = 0;
  // With the dealer on the player's side, trump control is required even for the partner-support
  // route. With an opposing dealer, that route is tried first and may accept without it.
  if (!h.dealerOpp && !CapotTrumpControl(h)) return false;
  if (CapotByPartnerSupport(h)) {
    gCapotByPartnerSupport = 1;
    return true;
  }
  if (!CapotTrumpControl(h) || CapotRejectTrumpShape(h)) return false;
  if (CapotWithPartnerAces(h)) return true;
  return h.need <= CountCapotTricksWithPartner(h);
}

// ---- Trumps ----

bool PartnerOpenedTrumpOk(const CapotHand& h)
{
  // The exits depend on their order: three side masters pass once the void in trumps has been
  // dealt with, and the threshold is reached only with fewer than 3 trumps and fewer than 2 side
  // masters. There, 2 trumps facing 4 make 6 and pass if a jack or nine is among them.
  const int v = h.pm + h.L;
  if (h.L == 0 && h.sm < 3 && !h.partnerFirst) return false;
  if (h.sm == 3) return true;
  if (h.sm == 2 && !h.dealerOpp && v < 8 && (h.L < 3 || (h.L == 3 && h.pm < 4))) return false;
  if (!(h.L < 3 && h.sm < 2)) return true;
  if (TrumpThreshold(h) > v) return false;
  if (h.jn > 0) return true;
  return h.L >= 2 && h.pj == 2 && (h.a == 2 || (h.a == 3 && v >= 7));
}

bool ShortTrumpWithHonourOk(const CapotHand& h)
{
  if (h.jn == 2 && h.pm >= 4) return true;
  if (h.a == 0 && (h.pm + h.L >= 7 || (h.L == 2 && h.pm >= 4 && h.first))) return true;
  if (h.L == 2 && h.pm >= 4) return true;
  if (h.sm == 2) return true;
  return h.sm == 3 && h.L >= 2;
}

// Looks only at fewer than 4 trumps headed by the master, with fewer than 3 from the partner.
// Exactly 3 is tolerated at risk level 3 with a capot style of 2 or more; fewer is too short at
// any level.
bool IsCapotTrumpTooShort(const CapotHand& h)
{
  if (h.dealerOpp) return false;
  if (!(h.L < 4 && h.a == 0 && h.pm < 3)) return false;
  if (h.f[kBidFieldTeamSideMastersPlain] == 3 && SuitsHeld(h) == 4) return false;
  if (h.L < 3) return true;
  return !(h.level == 3 && h.option >= 2);
}

bool CapotTrumpsOk(const CapotHand& h)
{
  const int* f = h.f;
  const bool strong = h.a == 0 && f[kBidFieldOwnTopTrumpRun] >= f[kBidFieldOpponentsMaxTrumps];
  // The sure level decides here: holding the top trumps is not enough unless the player leads or
  // has all eight.
  if (h.level == 0) return strong && (h.first || h.L == 8);
  if (strong) return true;
  if (f[kBidFieldFirstSuitBidderOfSuit] == PartnerOf(Player()) && !PartnerOpenedTrumpOk(h)) return false;
  if (h.L == 1 && h.jn == 1 && h.pm <= 6 && h.pi == 0 && h.first) return false;
  // A capot bonus of 250 or more lifts the two tests inside, except for a lone jack or nine, which
  // must pass them whatever the bonus.
  if (!(gRuleBidCapotBonus.current >= 250 && !(h.L == 1 && h.jn == 1))) {
    if (h.L < 3 && h.jn >= 1 && !ShortTrumpWithHonourOk(h)) return false;
    if (h.L == 0 && h.sm == 3 && !h.partnerFirst) return false;
  }
  if (IsCapotTrumpTooShort(h)) return false;
  if (f[kBidFieldTrumpsAboveTeamTop] == 0)
    return f[kBidFieldPartnerTopFourTrumps] || (f[kBidFieldTeamTopTrumpRun] >= 3 && f[kBidFieldTeamMinTrumps] >= 3) ||
           (f[kBidFieldTeamTopTrumpRun] >= 2 && (h.L >= 4 || f[kBidFieldTeamSureTrumps] >= 5));
  return false;
}

// What CapotTrumpsOk needs at least, read from the row alone: at the sure
// level strong trumps led by the player (or all eight), above it strong
// trumps or the team's master trump with the run or length its last test
// asks. Most rows fail it, and then the whole acceptance, without the rest of
// the hand or the kept acceptances being read.
bool MayHaveCapotTrumps(const int* f, int level)
{
  // These conditions repeat the accepting ends of CapotTrumpsOk and must stay at least as wide: a
  // trump holding accepted there but refused here would be lost without the full test being run.
  const bool strong = f[kBidFieldTrumpsAboveOwnTop] == 0 && f[kBidFieldOwnTopTrumpRun] >= f[kBidFieldOpponentsMaxTrumps];
  if (level == 0) return strong && (f[kBidFieldFirstToSpeak] != 0 || f[kBidFieldTrumpLength] == 8);
  if (strong) return true;
  const int run = f[kBidFieldTeamTopTrumpRun];
  return f[kBidFieldTrumpsAboveTeamTop] == 0 &&
         (f[kBidFieldPartnerTopFourTrumps] || (run >= 3 && f[kBidFieldTeamMinTrumps] >= 3) ||
          (run >= 2 && (f[kBidFieldTrumpLength] >= 4 || f[kBidFieldTeamSureTrumps] >= 5)));
}

// Each switch, when off, lets the full computation run in place of its shortcut; the choice of bid
// should be the same either way.
bool gScreenCapotTrumps = true;
bool gScreenCapotScan = true;

// ---- Ruffs ----

bool CapotRuffRisk(const CapotHand& h)
{
  return !h.dealerOpp && h.L < 3 && h.a < 2 && SuitsHeld(h) < 4 &&
         (h.partnerDealer || h.f[kBidFieldSideSuitNotTopped]);
}

int FindPartnerCapotSuit(const CapotHand& h)
{
  // Nothing to look for when the side cards are one fewer than the suits held: with 5 trumps and
  // all four suits, each side suit has a single card.
  if (8 - h.L == SuitsHeld(h) - 1) return -1;
  if (!(h.partnerFirst && (h.pm == 0 || (h.pm == 1 && h.a == 0 && h.pj)))) return -1;
  for (int s = 0; s < 4; ++s) {
    if (s == h.t) continue;
    const int* v = gBidSuitStats[s].value;
    if (v[kStatPartnerMinCount] >= 2 && v[kStatTeamSureCount] >= 4 && (v[kStatLength] > 0 || h.a != 0)) return s;
    if (IsCardStrategyAtLeast(3) && h.pi >= 2 && h.sm > 0 && v[kStatLength] == 1 && v[kStatCardsAboveOwnTopPlain] == 1 &&
        v[kStatCardsAboveTeamTopPlain] == 0 && v[kStatPartnerMinCount] >= 2)
      return s;
  }
  return -1;
}

// A suit topped by the player needs 4 cards sure in the team. With more than 3 trumps, a void
// needs 5 sure cards and a singleton 4, whoever tops the suit. One failing suit is enough for a
// false result.
bool AllSidesCovered(const CapotHand& h)
{
  bool covered = true;
  ForSideSuits(h, [&](const int* v) {
    const int sure = v[kStatTeamSureCount], len = v[kStatLength];
    if (v[kStatCardsAboveOwnTopPlain] == 0 && sure < 4) covered = false;
    if (h.L > 3 && ((len == 0 && sure < 5) || (len == 1 && sure < 4))) covered = false;
  });
  return covered;
}

bool CapotNeedsPartnerSuit(const CapotHand& h, int s)
{
  const int* v = gBidSuitStats[s].value;
  return SuitsHeld(h) == 3 && h.sm < 2 && v[kStatCardsAboveOwnTopPlain] == 0 && v[kStatTeamSureCount] < 6 &&
         h.f[kBidFieldPartnerTensLeft] + h.f[kBidFieldTeamSideSeconds] - h.f[kBidFieldSideSecondOrAceTen] > 0;
}

// True marks a danger: the caller then accepts the capot only at the first relay value. When sure
// trumps and side tricks do not add up to 8, the danger also requires fewer than 2 side masters
// and at least 3 side tricks.
bool CapotOverPartnerOpening(const CapotHand& h)
{
  if (!h.dealerOpp || h.f[kBidFieldFirstSuitBidderOfSuit] != PartnerOf(Player()) || h.sm >= 3 || h.L < 2) return false;
  const bool shortJack = (h.jn == 1 && h.a == 1 && h.f[kBidFieldTeamSureTrumps] < 7) || (h.jn == 0 && h.a >= 2 && h.a < 4);
  if (h.f[kBidFieldTeamMinTrumps] + gCapotSideWins < 8) return h.sm < 2 && gCapotSideWins >= 3 && shortJack;
  return shortJack;
}

bool IsFirstRelayValue(const CapotHand& h) { return h.value == h.f[kBidFieldRelayCapotLevel1]; }

// Must run after CapotSideTricksOk, whose two globals it reads directly or through
// CapotOverPartnerOpening. The early accepts come first, so a player who leads may pass before the
// ruff risk is looked at.
bool CapotOpponentsCannotRuff(const CapotHand& h)
{
  const int* f = h.f;
  if (f[kBidFieldOpponentsMaxTrumps] == 0) return true;
  if (h.first && !gRuleRelayCapots.current) return true;
  if (h.first && f[kBidFieldFirstSuitBidderOfSuit] == Player()) return true;
  if (CapotRuffRisk(h)) return false;
  const int s = FindPartnerCapotSuit(h);
  if (s >= 0 && FindFirstBidderOfSuit(BidsConsidered(), s) != kNoPlayer) {
    // With every side covered, the capot is accepted only over the team's own contract, at value
    // code 17 or above.
    if (AllSidesCovered(h)) return gCoincheLastTeam == (Player() & 1) && gCoincheLastValue >= 17;
    if (CapotNeedsPartnerSuit(h, s)) return true;
    if (!gCapotByPartnerSupport || h.option == 0 || f[kBidFieldTeamSideMasters]) return IsFirstRelayValue(h);
    return true;
  }
  return !CapotOverPartnerOpening(h) || IsFirstRelayValue(h);
}

// ---- Acceptance and the stage ----

bool IsPartnerSmallSuitOpening(const CapotHand& h)
{
  if (gRuleOpening80Type.current != 1) return false;
  const int first = gCoinchePartnerFirstBid.index;
  if (first < 0 || gCoinchePartnerFirstBid.suit != h.t || gCoinchePartnerFirstBid.value != kBidValueFirst) return false;
  // A later bid of the same suit by the partner cancels the weak reading of the opening, so the
  // scan starts just after that first bid.
  const int partner = PartnerOf(Player());
  for (int i = first + 1; i < BidsConsidered(); ++i)
    if (gBidRecords[i].player == partner && gBidRecords[i].code == h.t + kBidClubs) return false;
  return h.jn < 2 && h.L < 3 && (h.a > 0 || h.L < 2);
}

// Matters when the opponents' contract stands doubled or redoubled and blocking doubles are off.
// Then only risk level 1 with risk type 2 may go on, and only if the capot scores at least 100
// more: 400 against 500 passes, 401 does not.
bool CapotRiskAllowed()
{
  if (IsBlockingDoubleOn() || !(gCoincheLastDoubled || gCoincheLastRedoubled) || gCoincheLastTeam == (Player() & 1))
    return true;
  if (gCoincheRiskLevel != 1 || GetBiddingRiskType() != 2 || !IsSuit(gCoincheLastSuit)) return false;
  const int state = gCoincheLastRedoubled ? kBidRedouble : kBidDouble;
  const int theirs = ComputeDealScore(gCoincheLastSuit, gCoincheLastValue, state, 162, 0, 0, true);
  const int capot = ComputeDealScore(gCoincheLastSuit, kCapotValue, kNone, 252, 0, 0, true);
  return theirs <= capot - 100;
}

void CapotStageFunction()
{
  if (gCoincheRiskLevel == 0) {
    // The safe table is a fallback for the sure level alone; it runs when the main table selects
    // nothing. Higher levels use the main table, and a row whose standing contract already wins
    // the game is refused.
    RunBidRuleScript(kCoincheTableCapot);
    if (gRuleSelCount == 0) RunBidRuleScript(kCoincheTableCapotSafe);
    return;
  }
  if (CapotRiskAllowed()) RunBidRuleScript(kCoincheTableCapot);
  if (const int* r = bid_stages::SelectedRow(); r && r[kBidFieldStandingContractWinsGame]) RefuseForPrudence(21008);
}

int ComputeCapotAcceptance(const int* row, int value)
{
  const CapotHand h = HandOf(row, value);
  if (h.jn == 0 && row[kBidFieldPartnerOvercallOneStep]) return 0;
  // The ace the partner showed by raising may be one the side tricks count already.
  if (row[kBidFieldTeamSideMastersPlain] + row[kBidFieldPartnerAcesPromised] > h.sm &&
      gAceShownByRaise[kLevel90][PartnerOf(Player())])
    return 0;
  if (gCoinchePartnerLastBid.suit == h.t &&
      (gCoinchePartnerLastBid.request == 9 || gCoinchePartnerLastBid.request == 12))
    return 0;
  if (IsPartnerSmallSuitOpening(h)) return 0;
  // The order matters: the side-trick test fills the globals that the ruff test reads, and the
  // short circuit keeps the ruff test from running on values left by another hand.
  return B(CapotTrumpsOk(h) && CapotSideTricksOk(h) && CapotOpponentsCannotRuff(h));
}

// Besides the row and the risk level, the acceptance reads the value only to
// compare it with 250 and the relay-capot levels: 250 and 270 give the same
// answer when neither is a relay level. The rows stand still through a
// decision, so the answer is kept by row code and level for both.
struct KeptCapotAcceptance {
  // Entries are not cleared between decisions; one whose generation differs from the current one
  // counts as empty. A fresh entry has generation 0, so the counter must have left 0 before the
  // first read.
  int generation = 0;
  int accepted = 0;
};
KeptCapotAcceptance gKeptCapotAcceptance[kBidRedouble + 1][4];

bool IsPlainCapotValue(const int* row, int value)
{
  return (value == kCapotValue || value == kCapotBeloteValue) && value != row[kBidFieldRelayCapotLevel1] &&
         value != row[kBidFieldRelayCapotLevel2];
}

int AcceptsCapotAt(const int* row, int value)
{
  // The cheap refusals come before the table is touched, and the bounds on code and level protect
  // its indexes. Relay values bypass the table, since the answer may differ there.
  if (gCoincheFirstPrudentValue != kNone) return 0;
  if (gScreenCapotTrumps && !MayHaveCapotTrumps(row, gCoincheRiskLevel)) return 0;
  const int code = row[kBidFieldCode];
  if (!IsPlainCapotValue(row, value) || code < 0 || code > kBidRedouble || gCoincheRiskLevel < 0 || gCoincheRiskLevel > 3)
    return ComputeCapotAcceptance(row, value);
  // A kept answer leaves the side-trick globals as they were, which is harmless because they are
  // read only while an acceptance is being computed.
  KeptCapotAcceptance& kept = gKeptCapotAcceptance[code][gCoincheRiskLevel];
  if (kept.generation != TriedValueResultsGeneration())
    kept = {TriedValueResultsGeneration(), ComputeCapotAcceptance(row, value)};
  return kept.accepted;
}

// Whether the stage accepts some suit row at the value and the current risk
// level, as the row preparation would write it. At the higher risk levels
// only the rows that the stage accepts differ from the sure level's try of
// the same value, where the tables chose nothing: with no row accepted, they
// would choose nothing again.
bool AcceptsSomeRowAt(int value)
{
  for (int r = 0; r < gBidCandidateCount; ++r) {
    const int* f = gBidCandidates[r].field;
    // The opponents' suits are skipped here and in RowsTakingCapotAtSomeTry alike; the two filters
    // must agree with the row preparation.
    if (IsSuitBid(f[kBidFieldCode]) && f[kBidFieldOpponentsBidThisSuit] == 0 && AcceptsCapotAt(f, value)) return true;
  }
  return false;
}

// The suit rows that the stage accepts at some try of the scan over these
// values, one bit by row, as each try's row preparation would find them: a
// row takes only the value of the try, and most rows lack the trumps at
// every level.
std::uint32_t RowsTakingCapotAtSomeTry(const int* values, int count)
{
  std::uint32_t rows = 0;
  const int level = gCoincheRiskLevel;
  for (int r = 0; r < gBidCandidateCount && r < 32; ++r) {
    const int* f = gBidCandidates[r].field;
    // Level 1 gives the widest form of the trump screen: whatever passes at level 0 passes it too,
    // and levels 1 to 3 are treated alike. The row limit of 32 matches the bits of the mask.
    if (!IsSuitBid(f[kBidFieldCode]) || f[kBidFieldOpponentsBidThisSuit] != 0 || !MayHaveCapotTrumps(f, 1)) continue;
    for (int l = 0; l <= 3 && !(rows >> r & 1); ++l) {
      // AcceptsCapotAt reads the global level, so each level is set in turn and the scan's own
      // level is put back at the end. Plain-value answers found here stay in the kept table for
      // the tries that follow.
      gCoincheRiskLevel = l;
      for (int i = 0; i < count; ++i)
        if (AcceptsCapotAt(f, values[i])) {
          rows |= 1u << r;
          break;
        }
    }
  }
  gCoincheRiskLevel = level;
  return rows;
}

// Whether the capot tables may select a row at some try of the scan, read
// from their leading clauses with the rows as the tries would leave them.
// Most hands hold no capot's trumps and bid no suit a capot answers, and the
// whole scan then selects nothing.
bool CapotScanMaySelect(const int* values, int count)
{
  if (!gScreenCapotScan) return true;
  // The mask is built first because the clause reading needs to know which rows may carry an
  // acceptance. Both tables must be ruled out before the scan can be skipped.
  const BidScanAhead ahead{values, count, RowsTakingCapotAtSomeTry(values, count)};
  return BidTableMaySelectInScan(kCoincheTableCapot, ahead) || BidTableMaySelectInScan(kCoincheTableCapotSafe, ahead);
}

}  // namespace

// Reads the tried value from the row itself, so the row preparation must have written it
// beforehand.
int AcceptsCapot(const int* row) { return AcceptsCapotAt(row, row[kBidFieldValue]); }

void ScreenCapotTrumps(bool screen) { gScreenCapotTrumps = screen; }
void ScreenCapotScan(bool screen) { gScreenCapotScan = screen; }

// The capot tables choose a row only at a capot value or at a relay capot
// level: the scan passes over the other values.
bool IsCapotTableValue(int value)
{
  return value == kCapotValue || value == kCapotBeloteValue || value == bid_stages::RowField(kBidFieldRelayCapotLevel1) ||
         value == bid_stages::RowField(kBidFieldRelayCapotLevel2);
}

void CapotStage(bool deferLastRows)
{
  // With relay capots played and the last value still below the first relay level, the scan covers
  // that level up to 21. Otherwise it starts one above the last value: after 17 the range is 18 to
  // 21, and the filter leaves 20, 21 and any relay level in it. From 21 on there is nothing higher
  // to try.
  const int relay = bid_stages::RowField(kBidFieldRelayCapotLevel1);
  if (relay != kNone && gCoincheLastValue < relay)
    ScanRiskThenValues(kCapotBeloteValue, relay, CapotStageFunction, AcceptsCapot, IsCapotTableValue,
                       AcceptsSomeRowAt, deferLastRows, CapotScanMaySelect);
  else if (gCoincheLastValue < kCapotBeloteValue)
    ScanRiskThenValues(kCapotBeloteValue, gCoincheLastValue + 1, CapotStageFunction, AcceptsCapot, IsCapotTableValue,
                       AcceptsSomeRowAt, deferLastRows, CapotScanMaySelect);
}
