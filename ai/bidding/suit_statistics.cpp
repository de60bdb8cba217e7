#include "ai/bidding/suit_statistics.h"

#include <cstdint>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/play/slot_bit_count.h"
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

// The statistics scan a suit's cards from the highest down. They read the row
// once into masks of the cards a test accepts, one bit per slot, and turn them
// into scan masks, where bit i is the i-th card of the order: "cards above the
// first accepted one" is then the lowest set bit, a run the set bits after it.
struct ScanTable {
  std::uint8_t of[256];
};

constexpr ScanTable MakeScanTable(const int (&order)[8])
{
  ScanTable table{};
  for (unsigned slots = 0; slots < 256; ++slots) {
    unsigned scan = 0;
    for (int i = 0; i < 8; ++i)
      if ((slots >> order[i]) & 1u) scan |= 1u << i;
    table.of[slots] = static_cast<std::uint8_t>(scan);
  }
  return table;
}

constexpr ScanTable kTrumpScan = MakeScanTable(kTrumpOrder);
constexpr ScanTable kPlainScan = MakeScanTable(kPlainOrder);

unsigned InScanOrder(unsigned slots, bool trumpOrder) { return (trumpOrder ? kTrumpScan : kPlainScan).of[slots]; }

unsigned SlotBit(int slot) { return 1u << slot; }

int Player() { return gCurrentPlayer; }
int Partner(int p) { return p ^ 2; }

// The slots 0-7 of a row that are the player's, his partner's, and sure with
// his team (his own included).
struct RowMasks {
  unsigned own = 0, partner = 0, team = 0;
};

RowMasks ReadRowMasks(const int* row, int p)
{
  RowMasks m;
  for (int slot = kSeven; slot <= kAce; ++slot) {
    if (IsKnownAt(row, slot, p)) m.own |= SlotBit(slot);
    if (IsKnownAt(row, slot, Partner(p))) m.partner |= SlotBit(slot);
    if (IsSureWithTeam(row, slot, p)) m.team |= SlotBit(slot);
  }
  return m;
}

unsigned TeamSlots(const int* row, int p)
{
  unsigned team = 0;
  for (int slot = kSeven; slot <= kAce; ++slot)
    if (IsSureWithTeam(row, slot, p)) team |= SlotBit(slot);
  return team;
}

// Cards scanned before the first accepted one; 8 when none is.
int CountAboveFirst(unsigned scan) { return scan ? __builtin_ctz(scan) : 8; }

// From the first accepted card, the number of consecutive accepted cards.
int TopRun(unsigned scan) { return scan ? __builtin_ctz(~(scan >> __builtin_ctz(scan))) : 0; }

// From the first own card: own cards counted, the partner's team cards passed
// over, up to the first card that is not a team card (own cards are team cards).
int OwnMasterRun(unsigned ownScan, unsigned teamScan)
{
  if (!ownScan) return 0;
  const int first = __builtin_ctz(ownScan);
  const int teamRun = __builtin_ctz(~(teamScan >> first));
  return CountSlotBits((ownScan >> first) & ((1u << teamRun) - 1));
}

// The cards missing between the top run of own cards and the next own card.
int GapBelowTop(unsigned ownScan)
{
  if (!ownScan) return 0;
  const unsigned below = ownScan >> (CountAboveFirst(ownScan) + TopRun(ownScan));
  return below ? __builtin_ctz(below) : 0;
}

// Card points of the slots (Ace 11, Ten 10, King 4, Queen 3, Jack 2), read
// for the low and the high four slots of the mask.
struct NibblePoints {
  int low[16], high[16];
};

constexpr NibblePoints MakeNibblePoints()
{
  NibblePoints table{};
  for (unsigned m = 0; m < 16; ++m)
    for (int b = 0; b < 4; ++b)
      if ((m >> b) & 1u) {
        table.low[m] += kCardPoints[b];
        table.high[m] += kCardPoints[b + 4];
      }
  return table;
}

constexpr NibblePoints kNibblePoints = MakeNibblePoints();

int PointsOf(unsigned slots) { return kNibblePoints.low[slots & 15u] + kNibblePoints.high[(slots >> 4) & 15u]; }

// The opponents' team can hold both the Queen and the King of the row.
bool OpponentsMayHoldBeloteCards(const int* row, int opponent)
{
  return CanBeWithTeam(row, kQueen, opponent) && CanBeWithTeam(row, kKing, opponent);
}

int CountOf(unsigned slots, int slotA, int slotB) { return CountSlotBits(slots & (SlotBit(slotA) | SlotBit(slotB))); }

// The statistics the moderne trick and stopper counts read.
void FillTrickStats(SuitStats& st, int suit, const RowMasks& m)
{
  int* v = st.value;
  v[kStatLength] = GetOwnSuitLength(suit);
  v[kStatJackNineHeld] = CountOf(m.own, kJack, kNine);
  v[kStatAceTenHeld] = CountOf(m.own, kAce, kTen);
  for (int order = 0; order < 2; ++order) {
    const unsigned team = InScanOrder(m.team, order == 0);
    v[kStatCardsAboveTeamTopTrump + order] = CountAboveFirst(team);
    v[kStatTeamTopRunTrump + order] = TopRun(team);
  }
}

void FillOwnStats(SuitStats& st, const int* row, const RowMasks& m)
{
  int* v = st.value;
  for (int order = 0; order < 2; ++order) {
    const bool trump = order == 0;
    const unsigned own = InScanOrder(m.own, trump);
    v[kStatOwnMasterRunTrump + order] = OwnMasterRun(own, InScanOrder(m.team, trump));
    v[kStatOwnTopRunTrump + order] = TopRun(own);
    v[kStatGapBelowTopTrump + order] = GapBelowTop(own);
    v[kStatCardsAboveOwnTopTrump + order] = CountAboveFirst(own);
  }
  // Points of own cards in plain value, without the Jack.
  v[kStatHonourPointsTrump] = PointsOf(m.own & ~SlotBit(kJack));
  const unsigned beloteCards = SlotBit(kKing) | SlotBit(kQueen);
  v[kStatHasBelote] = gRuleBeloteAllowed.current && (m.own & beloteCards) == beloteCards ? 1 : 0;
  v[kStatOpponentsMayHoldBelote] = gRuleBeloteAllowed.current && OpponentsMayHoldBeloteCards(row, Player() ^ 1) ? 1 : 0;
  v[kStatPointsPlain] = PointsOf(m.own);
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
// The tens the partner promised are the same for every suit (partnerTens).
void FillAuctionStats(SuitStats& st, int suit, const PlayersSuitBids& bids, int partnerTens)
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
  // Only a bid of the suit can overcall in it: a player who never bid it did not.
  auto overcalled = [&](int player) { return bids.Bid(player, suit) ? HasOvercalledSuitOneStep(n, player, suit) : 0; };
  v[kStatPlayerOvercallOneStep] = overcalled(p);
  v[kStatPartnerOvercallOneStep] = overcalled(Partner(p));
  v[kStatPartnerAcesLeftHere] = PartnerAcesLeftHere(n, suit);
  v[kStatPartnerTensLeftHere] = PartnerTensLeftHere(n, suit);
  v[kStatPartnerTensPromised] = partnerTens;
}

void FillTeamStats(SuitStats& st, int suit, const RowMasks& m)
{
  int* v = st.value;
  const int p = Player(), partner = Partner(p);
  const int opponentA = p ^ 1, opponentB = p ^ 3;
  v[kStatPartnerJackNine] = CountOf(m.partner, kJack, kNine);
  v[kStatPartnerAceTen] = CountOf(m.partner, kAce, kTen);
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
  v[kStatTeamJackNine] = CountOf(m.team, kJack, kNine);
  v[kStatTeamAceTen] = CountOf(m.team, kAce, kTen);
  const unsigned publicTeam = TeamSlots(GetVisionRow(kViewCommon, kLevel90, suit), p);
  v[kStatPublicCardsAboveTeamTop] = CountAboveFirst(InScanOrder(publicTeam, false));
}

}  // namespace

PlayersSuitBids ReadPlayersSuitBids()
{
  PlayersSuitBids bids;
  int end = gBidPosition < gBidsRecorded ? gBidPosition : gBidsRecorded;
  if (end > kBidRecordCount) end = kBidRecordCount;
  for (int i = 0; i < end; ++i) {
    const BidRecord& r = gBidRecords[i];
    if (!IsSuitBid(r.code)) continue;
    const unsigned suit = 1u << (r.code - kBidClubs);
    bids.any |= suit;
    if (!IsValidPlayer(r.player)) continue;
    bids.bid[r.player] |= suit;
    const int trumps = GetBidMeaningTrumps(i);
    if (trumps == 8 || trumps == 11 || trumps == 14) bids.strongTrumps[r.player] |= suit;
  }
  return bids;
}

int gBidSuitStatsGeneration = 0;

void ComputeBidSuitStats()
{
  if (!IsValidPlayer(gCurrentPlayer)) return;
  ++gBidSuitStatsGeneration;
  const PlayersSuitBids bids = ReadPlayersSuitBids();
  const int n = gBidPosition < gBidsRecorded ? gBidPosition : gBidsRecorded;
  const int partnerTens = CountTensPromised(n, Partner(Player()));
  for (int suit = 0; suit < 4; ++suit) {
    SuitStats& st = gBidSuitStats[suit];
    const int* row = GetVisionRow(kViewOwn, kLevel90, suit);
    const RowMasks masks = ReadRowMasks(row, Player());
    FillOwnStats(st, row, masks);
    FillTrickStats(st, suit, masks);
    FillAuctionStats(st, suit, bids, partnerTens);
    FillTeamStats(st, suit, masks);
  }
}

void ComputeBidTrickStats()
{
  if (!IsValidPlayer(gCurrentPlayer)) return;
  ++gBidSuitStatsGeneration;
  for (int suit = 0; suit < 4; ++suit)
    FillTrickStats(gBidSuitStats[suit], suit, ReadRowMasks(GetVisionRow(kViewOwn, kLevel90, suit), Player()));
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
  return OpponentsMayHoldBeloteCards(GetVisionRow(view, level, suit), gCurrentPlayer ^ 1) ? 1 : 0;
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
