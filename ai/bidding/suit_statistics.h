// The bidder's view of each suit: 41 statistics per suit read from the
// vision of the player to move at 90% (view 0, level 1), the layer that holds
// what he knows plus what the auction lets him assume. Most candidate-bid
// features are these statistics taken for the row's trump or counted over the
// other suits.
#pragma once

#include "ai/bidding/bid_choice.h"
#include "engine/deal_model.h"

constexpr int kSuitStatCount = 41;

// Indexes into SuitStats::value.
enum SuitStat : int {
  kStatLength = 0,                 // own cards, plus 1 for the turned card's suit
  kStatOwnMasterRunTrump = 1,      // from the first own card: own cards, team cards passed over
  kStatOwnMasterRunPlain = 2,
  kStatOwnTopRunTrump = 3,         // consecutive own cards from the first own card
  kStatOwnTopRunPlain = 4,
  kStatGapBelowTopTrump = 5,       // missing cards between the top run and the next own card
  kStatGapBelowTopPlain = 6,
  kStatJackNineHeld = 7,
  kStatAceTenHeld = 8,
  kStatHonourPointsTrump = 9,      // Ace 11, Ten 10, King 4, Queen 3 of own cards
  kStatHasBelote = 10,
  kStatOpponentsMayHoldBelote = 11,
  kStatPointsPlain = 12,           // Ace 11, Ten 10, King 4, Queen 3, Jack 2
  kStatCardsAboveOwnTopTrump = 13, // 8 when void
  kStatCardsAboveOwnTopPlain = 14,
  kStatPartnerStrongTrumpClass = 15,
  kStatOpponentsBidSuit = 16,
  kStatBothOpponentsBidSuit = 17,
  kStatOpponentStrongTrumpClass = 18,
  kStatSuitCoveredAgainstOpponents = 19,
  kStatPlayerOvercallOneStep = 20,
  kStatPartnerOvercallOneStep = 21,
  kStatPartnerJackNine = 22,
  kStatPartnerAceTen = 23,
  kStatPartnerMinCount = 24,
  kStatPartnerMaxCount = 25,
  kStatPartnerAcesLeftHere = 26,
  kStatPartnerTensLeftHere = 27,
  kStatPartnerTensPromised = 28,
  kStatOpponentsMaxCount = 29,
  kStatTeamSureCount = 30,
  kStatTeamMinCount = 31,
  kStatOpponentsMinCount = 32,
  kStatOpponentsMaxSingle = 33,
  kStatCardsAboveTeamTopTrump = 34,
  kStatCardsAboveTeamTopPlain = 35,
  kStatTeamJackNine = 36,
  kStatTeamAceTen = 37,
  kStatTeamTopRunTrump = 38,
  kStatTeamTopRunPlain = 39,
  kStatPublicCardsAboveTeamTop = 40,
};

struct SuitStats {
  int value[kSuitStatCount];
};

extern SuitStats gBidSuitStats[4];

// Of each player, the suits among the bids made that he bid (codes 2-5), and
// those where such a bid promised a long trump holding (two-suited, seven
// trumps); and the suits anybody bid: one bit per suit. Only a bid of a suit
// says something of it, so these masks spare the auction searches of the
// suits nobody named.
struct PlayersSuitBids {
  unsigned bid[4] = {0, 0, 0, 0};
  unsigned strongTrumps[4] = {0, 0, 0, 0};
  unsigned any = 0;
  bool Bid(int player, int suit) const { return (bid[player] >> suit) & 1; }
  bool StrongTrumps(int player, int suit) const { return (strongTrumps[player] >> suit) & 1; }
};
PlayersSuitBids ReadPlayersSuitBids();

// Fills gBidSuitStats for the four suits, for gCurrentPlayer.
void ComputeBidSuitStats();
// Fills only what the moderne trick and stopper counts read: the length, the
// Jack-Nine and Ace-Ten held and the team's top cards in both orders. The
// other statistics keep their old values until ComputeBidSuitStats.
void ComputeBidTrickStats();
// Counts the ComputeBidSuitStats and ComputeBidTrickStats calls: what is derived from the statistics
// can be kept until they are computed again.
extern int gBidSuitStatsGeneration;
// The player's hand count of the suit, plus 1 for the turned card's suit
// (inline: the row features ask it for every suit of every row).
inline int GetOwnSuitLength(int suit)
{
  if (suit < 0 || suit > 3 || !IsValidPlayer(gCurrentPlayer)) return 0;
  return gHandSuitCount[gCurrentPlayer][suit] + (suit == gBidTurnedSuit ? 1 : 0);
}
// Gives the turned card to the holder in view 0 at 90% and propagates the
// counts; returns the cell's previous content (0 without a turned card).
int SetBiddingHolderOfTurnedCard(int holder);
// The cell of the card in view 0 at 90%; slots 8 and 9 read the plain Nine and Jack.
int GetBiddingCardHolder(int suit, int slot);
// The belote option is on and the King and Queen cells of that row are the player's.
int HasBeloteInSuit(int view, int level, int suit);
// The belote option is on and the opponents' team can hold both the Queen and the King.
int CanOpponentsHoldBelote(int view, int level, int suit);
// Whether the player can still hold both the Queen and the King of the suit.
int CanPlayerHoldBelote(int view, int level, int player, int suit);
// The taker's partner speaks first and the turned card is the Jack or the Nine
// (trumpOrder set) or the Ace or the Ten (trumpOrder clear).
int IsTurnedHonourForTakerPartner(int trumpOrder);
