// Which suit rows the coinchée response, support, rebid and competition stages
// accept at the tried value, the checks that refuse a selected support, and
// the tests of the auction that decide whether a stage runs.
#include <algorithm>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/coinche_stages.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/bidding_rules.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

namespace {

using namespace bid_rows;

// Codes are points / 10 + 2, so 80 is 10 and 150 is 17. Code 16, for 140, has no name here and
// falls to the default refusal in the answer tables.
constexpr int k90 = 11, k100 = 12, k110 = 13, k120 = 14, k130 = 15, k150 = 17;

int RowSuit(const int* row) { return row[kBidFieldCode] - kBidClubs; }

// A shape: CardsAboveOwnTopTrump, OwnMasterRunTrump and Length of some suit
// other than the excluded one.
struct Shape {
  // The bounds are inclusive, with cards ranked in trump order. {0, 2, 8, 5, 8} asks for the top
  // card, a master run of at least two and five or more cards.
  int above, runLow, runHigh, lengthLow, lengthHigh;
};
enum class ShapeExtra { kNone, kPlainAbove, kBelote };

bool HasOtherSuitShaped(int excluded, Shape sh, ShapeExtra extra = ShapeExtra::kNone)
{
  for (int s = 0; s < 4; ++s) {
    if (s == excluded) continue;
    const int* v = gBidSuitStats[s].value;
    const int run = v[kStatOwnMasterRunTrump], len = v[kStatLength];
    if (v[kStatCardsAboveOwnTopTrump] != sh.above || run < sh.runLow || run > sh.runHigh || len < sh.lengthLow ||
        len > sh.lengthHigh)
      continue;
    // The extra condition is tested on the same suit as the shape; a suit that fails it does not
    // stop the search among the others.
    if (extra == ShapeExtra::kPlainAbove && v[kStatCardsAboveOwnTopPlain] < 1) continue;
    if (extra == ShapeExtra::kBelote && !v[kStatHasBelote]) continue;
    return true;
  }
  return false;
}

// The answer's view of the partner's suit.
struct PartnerSuit {
  int suit, L, a, jn, pjn, sm;
};

PartnerSuit PartnerSuitView()
{
  PartnerSuit p{};
  p.suit = gCoinchePartnerLastBid.suit;
  // Without a partner suit the other members stay 0, which would read as heading the suit, so the
  // caller must test the suit before using them.
  if (!IsSuit(p.suit)) return p;
  const int* v = gBidSuitStats[p.suit].value;
  p.L = v[kStatLength];
  p.a = v[kStatCardsAboveOwnTopTrump];
  p.jn = v[kStatJackNineHeld];
  p.pjn = v[kStatPartnerJackNine];
  for (int s = 0; s < 4; ++s)
    if (s != p.suit && Stat(s, kStatCardsAboveOwnTopPlain) == 0) ++p.sm;
  // sm counts the suits outside the partner's in which no card stands above the player's top in
  // plain order.
  return p;
}

bool AnswerExcluded(const int* row)
{
  const int v = gCoincheTriedValue;
  if (v == k120 && row[kBidFieldOtherSuitsCovered] == 0 && row[kBidFieldMeaningRequest] != kNone) return true;
  // This matters to the shape test: the tables below have no case for a partner's 120 and refuse
  // it anyway.
  return v == k130 && gCoinchePartnerLastBid.value == k120 && !row[kBidFieldDealerIsOpponent];
}

// The answers over a partner's 80, by the value tried.
int AnswerOver80(const PartnerSuit& p, int v)
{
  auto shape = [&](Shape sh, ShapeExtra e = ShapeExtra::kNone) { return HasOtherSuitShaped(p.suit, sh, e); };
  const int L = p.L, a = p.a, jn = p.jn;
  // The first line that matches decides, so the order sets the priorities: refusals are hands that
  // fit the partner's suit, acceptances are suits of the player's own. At 90, three cards headed
  // by the top trump lose to a five-card suit with a run of two, but win over a four-card one.
  switch (v) {
  case k90:
    if (L == 3 && jn == 2) return 0;
    if (shape({0, 2, 2, 5, 5})) return 1;
    if (L >= 3 && a == 0) return 0;
    if (L >= 4 && a == 1) return 0;
    if (shape({0, 2, 3, 4, 8})) return 1;
    if (L == 2 && a == 0) return 0;
    if (L >= 3 && a == 1) return 0;
    if (jn >= 1 && p.pjn >= 1) return 0;
    return B(shape({0, 2, 3, 3, 8}));
  case k100:
    if (L >= 3 && a < 2) return 0;
    // At 100 a suit with one card above the player's top will do as well as one he heads with a
    // run of one.
    if (shape({0, 1, 1, 5, 8}) || shape({1, 1, 8, 5, 8})) return 1;
    if (jn >= 1 && p.pjn >= 1) return 0;
    if (shape({0, 1, 1, 4, 8}, ShapeExtra::kPlainAbove) || shape({1, 1, 8, 4, 8}, ShapeExtra::kPlainAbove)) return 1;
    if (L >= 2 && a == 0) return 0;
    return B(shape({0, 1, 1, 4, 8}) || shape({1, 1, 8, 4, 8}));
  case k110:
    if ((L == 3 && jn == 2) || (L >= 4 && jn >= 1)) return 0;
    if (shape({0, 2, 8, 6, 8}) || shape({0, 3, 3, 5, 8}) || shape({0, 2, 2, 5, 8})) return 1;
    if (jn == 2) return 0;
    return B(shape({0, 4, 4, 4, 8}));
  case k120:
    if (L == 3 && jn == 2) return 0;
    if (L >= 4 && jn >= 1) return 0;
    return B(shape({0, 2, 8, 5, 8}));
  case k130:
  // These two values ask for no shape at all, so any limit on them has to come from the other
  // conditions on the row.
  case k150: return 1;
  default: return 0;
  }
}

int AnswerOver90(const PartnerSuit& p, int v, const int* row)
{
  auto shape = [&](Shape sh, ShapeExtra e = ShapeExtra::kNone) { return HasOtherSuitShaped(p.suit, sh, e); };
  const int L = p.L;
  switch (v) {
  case k100:
    // Six cards are enough whatever is held in the partner's suit. The five-card shapes further
    // down need at most one card there, and the last ones a void and the belote.
    if (shape({0, 1, 1, 6, 8}) || shape({1, 1, 8, 6, 8})) return 1;
    if (row[kBidFieldNotOneStepOverOpponent] == 0 && L < 2 && shape({0, 1, 8, 5, 5})) return 1;
    if (L < 2 && p.sm == 0 && shape({0, 1, 1, 5, 8}, ShapeExtra::kBelote)) return 1;
    if (L > 0) return 0;
    return B(shape({0, 1, 1, 5, 8}, ShapeExtra::kBelote) || shape({1, 1, 8, 5, 8}, ShapeExtra::kBelote));
  case k110:
    // The shorter the holding in the partner's suit, the weaker the suit accepted: six cards with
    // two there, five with one, four with a void and a run of four.
    if (L >= 3) return 0;
    if (shape({0, 2, 8, 6, 8})) return 1;
    if (L < 2 && shape({0, 2, 8, 5, 8})) return 1;
    if (L > 0) return 0;
    return B(shape({0, 4, 8, 4, 8}));
  case k120:
    if (L >= 4) return 0;
    return B(shape({0, 2, 8, 4, 8}));
  case k130:
    // A six-card suit passes with any number of cards in the partner's suit, a four-card one only
    // with fewer than two.
    if (shape({0, 2, 8, 6, 8})) return 1;
    if (L >= 2) return 0;
    return B(shape({0, 2, 8, 4, 8}));
  case k150: return 1;
  default: return 0;
  }
}

int AnswerOver100(const PartnerSuit& p, int v)
{
  auto shape = [&](Shape sh) { return HasOtherSuitShaped(p.suit, sh); };
  const int L = p.L, jn = p.jn;
  switch (v) {
  case k110:
    if (L >= 3 && jn >= 1) return 0;
    // Placed between the two refusals so that two cards with the jack or nine give way to a
    // six-card suit, while three do not.
    if (shape({0, 2, 8, 6, 8})) return 1;
    if (L >= 2 && jn >= 1) return 0;
    return B(shape({0, 3, 8, 5, 8}));
  case k120:
    if (L >= 3 && jn >= 1) return 0;
    return B(shape({0, 2, 8, 5, 8}));
  case k130:
  case k150: return 1;
  default: return 0;
  }
}

int AnswerOver110(const PartnerSuit& p, int v)
{
  auto shape = [&](Shape sh) { return HasOtherSuitShaped(p.suit, sh); };
  const int L = p.L;
  switch (v) {
  case k120:
    if (L >= 4) return 0;
    if (L == 3 && shape({0, 3, 8, 5, 8})) return 0;
    // The second shape is seven cards with one above them, that is, the whole suit but its top
    // trump.
    return B(shape({0, 2, 8, 5, 8}) || shape({1, 1, 7, 7, 7}));
  case k130:
    if (L >= 2) return 0;
    return B(shape({0, 2, 8, 5, 8}));
  case k150: return 1;
  default: return 0;
  }
}

bool PromisesAces(const int* row) { return AcesOfClass(row[kBidFieldMeaningAces]) > 0; }

bool IsOneStepOverOpponentsNow(const int* row)
{
  return IsOneStepOverOpponents(BidsConsidered(), Player(), row[kBidFieldValue]) != 0;
}

bool ShowsAllSideMastersAsAces(const int* row)
{
  const int promised = AcesOfClass(row[kBidFieldMeaningAces]) + row[kBidFieldAcesPromisedByPlayer];
  // Aces promised now and earlier must add up to exactly the side masters held: one now and one
  // before match two masters, not three.
  return promised >= 1 && promised == row[kBidFieldSideMasters];
}

// The best run of own top cards at 100%, from the first own card.
int OwnMasterRunAt100(int suit, bool trumpOrder)
{
  static constexpr int kTrump[8] = {kJack, kNine, kAce, kTen, kKing, kQueen, kEight, kSeven};
  static constexpr int kPlain[8] = {kAce, kTen, kKing, kQueen, kJack, kNine, kEight, kSeven};
  const int* order = trumpOrder ? kTrump : kPlain;
  const int* row = GetVisionRow(kViewOwn, kLevel100, suit);
  int i = 0;
  while (i < 8 && !IsKnownAt(row, order[i], Player())) ++i;
  // Also the result when no card of the suit is known to be the player's, as i then stops at 8.
  if (i != 0) return -1;  // the top card is not the player's
  int run = 0;
  // A card that is surely with the team but not the player's neither counts nor ends the run: own
  // jack, partner's nine, own ace, then an unknown ten give 2.
  for (; i < 8; ++i) {
    if (IsKnownAt(row, order[i], Player())) ++run;
    else if (!IsSureWithTeam(row, order[i], Player())) break;
  }
  return run;
}

}  // namespace

int AcceptsAnswer(const int* row)
{
  if (AnswerExcluded(row)) return 0;
  const PartnerSuit p = PartnerSuitView();
  if (!IsSuit(p.suit)) return 0;
  const int pv = gCoinchePartnerLastBid.value, v = gCoincheTriedValue;
  // A void in the partner's suit rules out an answer over 80 or 100, but not over 90 or 110, whose
  // tables accept some voids.
  if ((pv == 10 || pv == k100) && p.L == 0) return 0;
  switch (pv) {
  case 10: return AnswerOver80(p, v);
  case k90: return AnswerOver90(p, v, row);
  case k100: return AnswerOver100(p, v);
  case k110: return AnswerOver110(p, v);
  default: return 0;
  }
}

int AcceptsAnswerShape(const int* row)
{
  if (AnswerExcluded(row)) return 0;
  const int ps = gCoinchePartnerLastBid.suit;
  if (!IsSuit(ps)) return 0;
  const int c = gHandSuitCount[Player()][ps], jn = Stat(ps, kStatJackNineHeld);
  switch (row[kBidFieldMeaningKind]) {
  case 7: return B(jn == 0);
  case 8: return B(c == 0);
  // Refused only when four or more cards with the jack or nine make a raise of the partner's suit
  // possible.
  case 9: return B(c < 4 || jn == 0);
  default: return 0;
  }
}

int AcceptsSupport(const int* row)
{
  // When doubles do not block the auction, the team's own doubled or redoubled suit is not raised
  // further.
  if (!IsBlockingDoubleOn() && (gCoincheLastDoubled || gCoincheLastRedoubled) && gCoincheLastTeam == (Player() & 1) &&
      RowSuit(row) == gCoincheLastSuit)
    return 0;
  // Any other request leaves the row accepted; request 7 needs the partner on lead, or the player
  // on lead with a trump.
  if (gCoinchePartnerLastBid.request != 7) return 1;
  return B(row[kBidFieldPartnerFirstToSpeak] || (row[kBidFieldFirstToSpeak] && row[kBidFieldTrumpLength] > 0));
}

int AcceptsRebid(const int* row)
{
  // Set to none at the start of each decision; once prudence has refused a value, no rebid is
  // accepted.
  if (gCoincheFirstPrudentValue != kNone) return 0;
  if (row[kBidFieldPartnerMayHoldMaster] == 0 &&
      (row[kBidFieldMeaningRequest] == 3 || (!row[kBidFieldPartnerFirstToSpeak] && row[kBidFieldPartnerJackNine] == 0)))
    return 0;
  if (row[kBidFieldTrumpLength] < 4 && row[kBidFieldPlayerOvercallOneStep]) return 0;
  // The ceiling is kept in points and has to be turned into a code before the comparison. A row
  // that was not estimated has a ceiling of 0.
  return B(GetValueBidCode(row[kBidFieldEstimateCeiling]) >= gCoincheTriedValue);
}

int AcceptsCompetition(const int* row)
{
  const int TT = row[kBidFieldTeamMinTrumps], v = gCoincheTriedValue;
  const bool belote = row[kBidFieldHasBelote] != 0;
  if (TT < 3) return 0;
  // From 150 up the row needs the belote, whatever the trump count, since this comes before the
  // acceptance of four team trumps.
  if (!belote && v >= 17) return 0;
  if (TT >= 4) return 1;
  if (IsBeloteRaiseSituation() || gCoincheOpponentsWinningBidIsLast) return 1;
  if (row[kBidFieldPartnerMinTrumps] >= 3 &&
      (row[kBidFieldPartnerOvercallOneStep] == 0 || row[kBidFieldTrumpLength] >= 3 || row[kBidFieldDealerIsOpponent]))
    return 1;
  const int L = row[kBidFieldTrumpLength], jn = row[kBidFieldJackNineCount];
  // From here on the team is sure of just three trumps, so the player's own hand decides: at 90,
  // three trumps of his own are enough.
  if (v == k90) return B(L >= 3);
  if (v == k100) {
    if (jn != 2 && !belote) return B(row[kBidFieldTrumpsAboveTeamTop] == 0 && row[kBidFieldTeamSideMastersPlain] == 3);
    return 1;
  }
  // The remaining values need three own trumps and a risk level of at least 2.
  if (L < 3 || gCoincheRiskLevel < 2) return 0;
  if (v <= k120) {
    if (jn == 2) return 1;
    if (row[kBidFieldTeamTopTrumpRun] < 2) return 0;
    return B(row[kBidFieldDealerIsOpponent]);
  }
  // From 130 up both the jack and the nine are required, and then a third own master, all three
  // side suits or the lead.
  if (jn != 2) return 0;
  if (row[kBidFieldOwnTrumpMasters] >= 3 || row[kBidFieldTeamSideMastersPlain] == 3) return 1;
  return B(row[kBidFieldFirstToSpeak]);
}

int IsJumpSupportUnsound(const int* row)
{
  const int v = row[kBidFieldValue];
  // The allowed jump stops two codes under the estimated ceiling and never goes past 15: a ceiling
  // code of 16 lets 14 through and examines 15, one of 18 lets 15 through.
  if (!row[kBidFieldValueIsJump] || v <= std::min(15, row[kBidFieldEstimateCeilingCode] - 2) ||
      row[kBidFieldSideMasters] < 3 || !PromisesAces(row))
    return 0;
  const int jn = row[kBidFieldJackNineCount], L = row[kBidFieldTrumpLength];
  if (jn >= 1 && gCoinchePartnerLastBid.value == k90) return 0;
  if (row[kBidFieldPartnerOvercallOneStep]) return 1;
  // With a large capot bonus the jump is tolerated, except on a single trump that is the jack or
  // the nine.
  if (gRuleBidCapotBonus.current >= 250 && !(jn == 1 && L == 1)) return 0;
  if (jn >= 1) return B(L <= 1 && row[kBidFieldTrumpsAboveOwnTop] == 1 && row[kBidFieldPartnerMinTrumps] < 7);
  // Without the jack or nine, only a void in trumps with someone other than the partner on lead is
  // let through.
  return B(!(row[kBidFieldPartnerFirstToSpeak] == 0 && L == 0));
}

int LacksTrumpForAceShow(const int* row)
{
  if (RowSuit(row) != gCoinchePartnerLastBid.suit || row[kBidFieldTrumpLength] != 0) return 0;
  if (gCoinchePartnerLastBid.value != k90 && !row[kBidFieldPartnerOvercallOneStep]) return 0;
  // A bid just over the opponents is exempt.
  if (IsOneStepOverOpponentsNow(row)) return 0;
  return B(ShowsAllSideMastersAsAces(row));
}

int LacksLeadForAceShow(const int* row)
{
  if (row[kBidFieldDealerIsOpponent] || row[kBidFieldTrumpLength] > 2 || row[kBidFieldMeaningTrumps] != 3 ||
      row[kBidFieldSuitsHeld] >= 4 || row[kBidFieldIsDealer])
    return 0;
  return B(ShowsAllSideMastersAsAces(row));
}

int IsOvercallOfLongSuitUnsound(const int* row)
{
  if (RowSuit(row) != gCoinchePartnerLastBid.suit || row[kBidFieldPartnerSuitBidValue] != k110 ||
      !row[kBidFieldPartnerOvercallOneStep] || IsOneStepOverOpponentsNow(row) || !PromisesAces(row))
    return 0;
  // For risk type 1 either top trump of the opponents' suit held by the player speaks against the
  // bid; otherwise the nine alone does so only if they cannot hold the belote.
  if (GetBiddingRiskType() == 1) return B(gCoinchePlayerHoldsOpponentsJack || gCoinchePlayerHoldsOpponentsNine);
  return B(gCoinchePlayerHoldsOpponentsJack || (gCoinchePlayerHoldsOpponentsNine && !gCoincheOpponentsMayHoldBelote));
}

int IsCapotSure(const int* row)
{
  // All eight trumps need no lead; any other hand must have it, because each held suit has to run
  // from the top.
  if (row[kBidFieldTrumpLength] == 8) return 1;
  if (!row[kBidFieldFirstToSpeak]) return 0;
  const int t = row[kBidFieldTrump];
  for (int s = 0; s < 4; ++s) {
    const int len = GetOwnSuitLength(s);
    if (len == 0) continue;
    const int run = OwnMasterRunAt100(s, s == t);
    if (run < 0) return 0;
    // A run shorter than the suit is enough once it matches the most cards an opponent can hold:
    // five cards with a run of 3 pass against 3, not against 4.
    if (run < len && run < Stat(s, kStatOpponentsMaxCount)) return 0;
  }
  return 1;
}

int IsLateCapotDoubleWorth()
{
  const int n = BidsConsidered();
  const int p = Player(), opponent = p ^ 1;
  // Index 4 is the fifth bid, so the opponents first named a suit after every player had spoken
  // once.
  if (gCoincheOpponentsFirstBid.index >= 4) return 1;
  const int capot = gCoincheLastSuitBid;
  if (capot < 0) return 0;
  const int previous = FindLastSuitBidOfTeam(capot, opponent);
  // More than a full round lies between the opponents' earlier suit bid and the last one, as with
  // indexes 1 and 7.
  if (previous >= 0 && capot - previous > 4) return 1;
  // With no earlier suit bid from them, a lead request by either partner is needed, and a capot
  // bonus of at least 100.
  return B(previous < 0 && gRuleBidCapotBonus.current >= 100 &&
           (GetLeadRequest(n, p) != kLeadRequestNone || GetLeadRequest(n, PartnerOf(p)) != kLeadRequestNone));
}

int NeedsRescueAfterDouble()
{
  if (IsBlockingDoubleOn() || !gCoincheLastDoubled || gCoincheLastRedoubled || gCoincheLastBidder != Player()) return 0;
  if (!IsSuit(gCoincheLastSuit)) return 0;
  const int* v = gBidSuitStats[gCoincheLastSuit].value;
  const int len = v[kStatLength], jn = v[kStatJackNineHeld];
  const bool belote = v[kStatHasBelote] != 0;
  // The player stays in the doubled suit with the jack or nine and five cards, or four with the
  // belote.
  if ((len >= 5 || (len >= 4 && belote)) && jn >= 1) return 0;
  if (len >= 4 && jn >= 1 && v[kStatHonourPointsTrump] >= 20) return 0;
  // If the team's bid would not win the game, or the opponent before him passed, the hands not
  // kept above are rescued; otherwise the weaker holdings below may also stay.
  if (!gCoincheTeamBidWinsGame || gBidCandidates[0].field[kBidFieldPreviousOpponentLastPassed]) return 1;
  if (belote && len >= 3 && jn >= 1) return 0;
  return B(len < 4 || v[kStatCardsAboveOwnTopTrump] != 0);
}

int IsBeloteRaiseSituation()
{
  const int ps = gCoinchePartnerLastBid.suit;
  // The suit test must come before the belote lookup, because the partner's suit is -1 when he has
  // bid none.
  return B(gRuleBeloteAllowed.current && gCoincheSituation == 4 && gCoincheLastTeam != 2 &&
           gCoincheLastTeam != (Player() & 1) && IsSuit(ps) && Stat(ps, kStatHasBelote));
}
