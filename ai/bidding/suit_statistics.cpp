#include "ai/bidding/suit_statistics.h"

#include <initializer_list>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

SuitStats gBidSuitStats[4];

namespace {

constexpr int kTrumpOrder[8] = {kJack, kNine, kAce, kTen, kKing, kQueen, kEight, kSeven};
constexpr int kPlainOrder[8] = {kAce, kTen, kKing, kQueen, kJack, kNine, kEight, kSeven};

// The scan order of a statistic: trump order or plain order, highest first.
const int* ScanOrder(bool trumpOrder) { return trumpOrder ? kTrumpOrder : kPlainOrder; }

const int* BiddingRow(int suit) { return GetVisionRow(kViewOwn, kLevel90, suit); }

int Player() { return gCurrentPlayer; }
int Partner(int p) { return p ^ 2; }

int IsOwn(const int* row, int slot) { return IsKnownAt(row, slot, Player()); }
int IsTeam(const int* row, int slot) { return IsSureWithTeam(row, slot, Player()); }

// Positions scanned before the first card the test accepts; 8 when none does.
template <typename Test>
int CountAboveFirst(bool trumpOrder, Test test)
{
  const int* order = ScanOrder(trumpOrder);
  for (int i = 0; i < 8; ++i)
    if (test(order[i])) return i;
  return 8;
}

// From the first card the test accepts, the number of consecutive accepted cards.
template <typename Test>
int TopRun(bool trumpOrder, Test test)
{
  const int* order = ScanOrder(trumpOrder);
  int i = CountAboveFirst(trumpOrder, test);
  int run = 0;
  for (; i < 8 && test(order[i]); ++i) ++run;
  return run;
}

// From the first own card: own cards counted, the partner's team cards passed
// over, up to the first card that is not a team card.
int OwnMasterRun(const int* row, bool trumpOrder)
{
  const int* order = ScanOrder(trumpOrder);
  int count = 0;
  for (int i = CountAboveFirst(trumpOrder, [&](int s) { return IsOwn(row, s); }); i < 8; ++i) {
    if (IsOwn(row, order[i])) ++count;
    else if (!IsTeam(row, order[i])) break;
  }
  return count;
}

// The cards missing between the top run of own cards and the next own card.
int GapBelowTop(const int* row, bool trumpOrder)
{
  const int* order = ScanOrder(trumpOrder);
  auto own = [&](int s) { return IsOwn(row, s); };
  int i = CountAboveFirst(trumpOrder, own);
  while (i < 8 && own(order[i])) ++i;
  int gap = 0;
  for (; i < 8; ++i) {
    if (own(order[i])) return gap;
    ++gap;
  }
  return 0;
}

// Points of own cards in plain value, without the Jack (Ace 11, Ten 10, King 4, Queen 3).
int HonourPoints(const int* row)
{
  int points = 0;
  for (int slot : {kAce, kTen, kKing, kQueen})
    if (IsOwn(row, slot)) points += kCardPoints[slot];
  return points;
}

int PlainPoints(const int* row)
{
  int points = 0;
  for (int slot = kSeven; slot <= kAce; ++slot)
    if (IsOwn(row, slot)) points += kCardPoints[slot];
  return points;
}

int CountOf(const int* row, int slotA, int slotB, int (*test)(const int*, int))
{
  return test(row, slotA) + test(row, slotB);
}

void FillOwnStats(SuitStats& st, int suit, const int* row)
{
  int* v = st.value;
  v[kStatLength] = GetOwnSuitLength(suit);
  for (int order = 0; order < 2; ++order) {
    const bool trump = order == 0;
    auto own = [&](int s) { return IsOwn(row, s); };
    v[kStatOwnMasterRunTrump + order] = OwnMasterRun(row, trump);
    v[kStatOwnTopRunTrump + order] = TopRun(trump, own);
    v[kStatGapBelowTopTrump + order] = GapBelowTop(row, trump);
    v[kStatCardsAboveOwnTopTrump + order] = CountAboveFirst(trump, own);
  }
  v[kStatJackNineHeld] = CountOf(row, kJack, kNine, [](const int* r, int s) { return IsOwn(r, s); });
  v[kStatAceTenHeld] = CountOf(row, kAce, kTen, [](const int* r, int s) { return IsOwn(r, s); });
  v[kStatHonourPointsTrump] = HonourPoints(row);
  v[kStatHasBelote] = HasBeloteInSuit(kViewOwn, kLevel90, suit);
  v[kStatOpponentsMayHoldBelote] = CanOpponentsHoldBelote(kViewOwn, kLevel90, suit);
  v[kStatPointsPlain] = PlainPoints(row);
}

// Of each player, the suits among the bids made that he bid (codes 2-5), and
// those where such a bid promised a long trump holding (two-suited, seven
// trumps): one bit per suit, read once for the four suits.
struct PlayersSuitBids {
  unsigned bid[4] = {0, 0, 0, 0};
  unsigned strongTrumps[4] = {0, 0, 0, 0};
  bool Bid(int player, int suit) const { return (bid[player] >> suit) & 1; }
  bool StrongTrumps(int player, int suit) const { return (strongTrumps[player] >> suit) & 1; }
};

PlayersSuitBids ReadPlayersSuitBids()
{
  PlayersSuitBids bids;
  int end = gBidPosition < gBidsRecorded ? gBidPosition : gBidsRecorded;
  if (end > kBidRecordCount) end = kBidRecordCount;
  for (int i = 0; i < end; ++i) {
    const BidRecord& r = gBidRecords[i];
    if (!IsValidPlayer(r.player) || !IsSuitBid(r.code)) continue;
    const unsigned suit = 1u << (r.code - kBidClubs);
    bids.bid[r.player] |= suit;
    const int trumps = GetBidMeaningTrumps(i);
    if (trumps == 8 || trumps == 11 || trumps == 14) bids.strongTrumps[r.player] |= suit;
  }
  return bids;
}

// The partner's promised aces not shown yet, one less when this suit's Ace
// may be among them. A strong bid of the suit by the player makes the
// partner's later ace promises count the Ace of it only if they were made
// before that bid and no extra aces were shown since.
int PartnerAcesLeftHere(int n, int suit)
{
  const int p = Player(), partner = Partner(p);
  const int left = gPromisedAcesLeft[kLevel90][partner];
  if (left < 1 || CountCardsPlayerCanHold(kViewOwn, kLevel90, partner, suit, kAce, kAce) < 1) return left;
  if (HasNoStrongBidInSuit(n, p, suit)) return CanPromisedAcesIncludeSuitAce(n, partner, suit) ? left - 1 : left;
  const int first = FindPlayerFirstBidInSuit(n, p, suit);
  const int from = first >= 0 ? first : n;
  return CanPromisedAcesIncludeSuitAce(from, partner, suit) && !HasShownExtraAcesSince(0, n, partner) ? left - 1
                                                                                                      : left;
}

// The partner's promised tens not shown yet, one less when he may hold this
// suit's Ten and promised tens with a bid of another suit.
int PartnerTensLeftHere(int n, int suit)
{
  const int partner = Partner(Player());
  const int left = gPromisedTensLeft[kLevel90][partner];
  if (left >= 1 && CountCardsPlayerCanHold(kViewOwn, kLevel90, partner, suit, kTen, kTen) >= 1 &&
      HasPromisedTensInOtherSuit(n, partner, suit))
    return left - 1;
  return left;
}

// What the auction says of the suit. Outside coinchée no bid carries a
// conventional meaning or a value, so the meaning-based statistics stay 0.
void FillAuctionStats(SuitStats& st, int suit, const PlayersSuitBids& bids)
{
  int* v = st.value;
  const int p = Player();
  const int left = p ^ 1, right = p ^ 3;
  const bool byLeft = bids.Bid(left, suit), byRight = bids.Bid(right, suit);
  v[kStatPartnerStrongTrumpClass] = bids.StrongTrumps(Partner(p), suit) ? 1 : 0;
  v[kStatOpponentsBidSuit] = byLeft || byRight ? 1 : 0;
  v[kStatBothOpponentsBidSuit] = byLeft && byRight ? 1 : 0;
  v[kStatOpponentStrongTrumpClass] = bids.StrongTrumps(left, suit) || bids.StrongTrumps(right, suit) ? 1 : 0;
  const int len = v[kStatLength], above = v[kStatCardsAboveOwnTopPlain], run = v[kStatOwnMasterRunPlain];
  v[kStatSuitCoveredAgainstOpponents] =
      !v[kStatOpponentsBidSuit] || len == 0 || above == 0 || (above == 1 && (run >= 3 || len <= run)) ? 1 : 0;
  const int n = gBidPosition < gBidsRecorded ? gBidPosition : gBidsRecorded;
  v[kStatPlayerOvercallOneStep] = HasOvercalledSuitOneStep(n, p, suit);
  v[kStatPartnerOvercallOneStep] = HasOvercalledSuitOneStep(n, Partner(p), suit);
  v[kStatPartnerAcesLeftHere] = PartnerAcesLeftHere(n, suit);
  v[kStatPartnerTensLeftHere] = PartnerTensLeftHere(n, suit);
  v[kStatPartnerTensPromised] = CountTensPromised(n, Partner(p));
}

void FillTeamStats(SuitStats& st, int suit, const int* row)
{
  int* v = st.value;
  const int p = Player(), partner = Partner(p);
  const int opponentA = p ^ 1, opponentB = p ^ 3;
  auto partnerHolds = [&](int s) { return IsKnownAt(row, s, partner); };
  v[kStatPartnerJackNine] = partnerHolds(kJack) + partnerHolds(kNine);
  v[kStatPartnerAceTen] = partnerHolds(kAce) + partnerHolds(kTen);
  const auto& minCount = gVisionMinCount[kViewOwn][kLevel90];
  const auto& maxCount = gVisionMaxCount[kViewOwn][kLevel90];
  v[kStatPartnerMinCount] = minCount[partner][suit];
  v[kStatPartnerMaxCount] = maxCount[partner][suit];
  v[kStatOpponentsMaxCount] = GetTeamMaxSuitCount(kViewOwn, kLevel90, opponentA, suit);
  v[kStatTeamSureCount] = gSuitCardsInHands[suit] - v[kStatOpponentsMaxCount];
  v[kStatTeamMinCount] = minCount[p][suit] > minCount[partner][suit] ? minCount[p][suit] : minCount[partner][suit];
  v[kStatOpponentsMinCount] =
      minCount[opponentA][suit] > minCount[opponentB][suit] ? minCount[opponentA][suit] : minCount[opponentB][suit];
  v[kStatOpponentsMaxSingle] =
      maxCount[opponentA][suit] > maxCount[opponentB][suit] ? maxCount[opponentA][suit] : maxCount[opponentB][suit];
  auto team = [&](int s) { return IsTeam(row, s); };
  for (int order = 0; order < 2; ++order) {
    v[kStatCardsAboveTeamTopTrump + order] = CountAboveFirst(order == 0, team);
    v[kStatTeamTopRunTrump + order] = TopRun(order == 0, team);
  }
  v[kStatTeamJackNine] = team(kJack) + team(kNine);
  v[kStatTeamAceTen] = team(kAce) + team(kTen);
  const int* publicRow = GetVisionRow(kViewCommon, kLevel90, suit);
  v[kStatPublicCardsAboveTeamTop] = CountAboveFirst(false, [&](int s) { return IsSureWithTeam(publicRow, s, p); });
}

}  // namespace

int gBidSuitStatsGeneration = 0;

void ComputeBidSuitStats()
{
  if (!IsValidPlayer(gCurrentPlayer)) return;
  ++gBidSuitStatsGeneration;
  const PlayersSuitBids bids = ReadPlayersSuitBids();
  for (int suit = 0; suit < 4; ++suit) {
    SuitStats& st = gBidSuitStats[suit];
    const int* row = BiddingRow(suit);
    FillOwnStats(st, suit, row);
    FillAuctionStats(st, suit, bids);
    FillTeamStats(st, suit, row);
  }
}

int SetBiddingHolderOfTurnedCard(int holder)
{
  const int suit = GetTurnedCardSuit();
  const int slot = GetTurnedCardSlot();
  if (suit == kNone || slot < 0 || slot > 9) return 0;
  int& cell = gVisionTable[kViewOwn][kLevel90][suit][slot];
  const int previous = cell;
  cell = holder;
  PropagateVision(kViewOwn, kLevel90);
  return previous;
}

int GetBiddingCardHolder(int suit, int slot)
{
  if (suit < 0 || suit > 3 || slot < 0 || slot > 9) return kCellNoCard;
  if (slot == kTrumpNineSlot) slot = kNine;
  else if (slot == kTrumpJackSlot) slot = kJack;
  return gVisionTable[kViewOwn][kLevel90][suit][slot];
}

int HasBeloteInSuit(int view, int level, int suit)
{
  if (!gRuleBeloteAllowed.current || suit < 0 || suit > 3) return 0;
  const int* row = GetVisionRow(view, level, suit);
  return IsKnownAt(row, kKing, gCurrentPlayer) && IsKnownAt(row, kQueen, gCurrentPlayer) ? 1 : 0;
}

int CanOpponentsHoldBelote(int view, int level, int suit)
{
  if (!gRuleBeloteAllowed.current || suit < 0 || suit > 3) return 0;
  const int* row = GetVisionRow(view, level, suit);
  const int opponent = gCurrentPlayer ^ 1;
  return CanBeWithTeam(row, kQueen, opponent) && CanBeWithTeam(row, kKing, opponent) ? 1 : 0;
}

int CanPlayerHoldBelote(int view, int level, int player, int suit)
{
  if (!gRuleBeloteAllowed.current || suit < 0 || suit > 3 || !IsValidPlayer(player)) return 0;
  const int slots[2] = {GetCardSlot(suit, kQueen), GetCardSlot(suit, kKing)};
  VisionCellInfo info[2];
  for (int i = 0; i < 2; ++i) DecodeVisionCell(info[i], view, level, suit, slots[i]);
  auto his = [&](int i) { return info[i].holder == player && !info[i].unknown; };
  if (his(0) && his(1)) return 1;
  const bool trump = suit == gTrump || gTrump == kAllTrump;
  for (int i = 0; i < 2; ++i)
    if (trump && info[i].played && info[i].holder == player && !info[i].playedWithBelote) return 0;
  const int* row = GetVisionRow(view, level, suit);
  for (int i = 0; i < 2; ++i)
    if (!his(i) && !CanBeAt(row, slots[i], player)) return 0;
  return 1;
}

int IsTurnedHonourForTakerPartner(int trumpOrder)
{
  if (gTakerPartner != GetNextPlayer(gDealer)) return 0;
  const int rank = GetTurnedCardRank();
  if (trumpOrder) return rank == kJack || rank == kNine ? 1 : 0;
  return rank == kAce || rank == kTen ? 1 : 0;
}
