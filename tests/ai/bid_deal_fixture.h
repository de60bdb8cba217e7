// Hand-made auctions for the tests of the computer's bidding: the player to
// bid holds the given cards, the turned card is the given one (or none), the
// other cards go round in order, the bids before him are passes, and the
// vision is rebuilt as at a real turn.
#pragma once

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "ai/bidding/bid_meanings.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

namespace bid_fixture {

struct Card {
  int suit, rank;
};

struct Auction {
  int variant = kClassique;
  int dealer = kWest;
  int position = 0;                 // bids made before the player's turn
  std::vector<int> bids;            // their codes (passes where not given)
  std::vector<int> values;          // coinchée value codes of those bids (none where not given)
  std::vector<Card> hand;           // the player's five cards
  Card turned = {kNone, kNone};     // kNone: no turned card
  int risk = 1;                     // Prudent 0, Normal 1, Reckless 2
  bool forcedTakeJack = false;
  bool forcedTakeLast = false;
  bool belote = true;
  int target = 1000;
  int ownTotal = 0, theirTotal = 0; // game totals before the deal
};

inline int PlayerAt(const Auction& a, int position)
{
  int p = GetNextPlayer(a.dealer);
  for (int i = 0; i < position; ++i) p = GetNextPlayer(p);
  return p;
}

inline void ApplyOptions(const Auction& a)
{
  gCounterClockwise = true;
  gRuleBeloteType.current = a.variant;
  gRuleNoTurnedCard.current = a.turned.suit == kNone ? 1 : 0;
  gRuleMeldsAllowed.current = 0;
  gRuleBeloteAllowed.current = a.belote;
  gRuleGameType.current = 0;
  gRuleTargetClassic.current = a.target;
  gRuleTargetTournament.current = a.target;
  gRuleTargetModern.current = a.target;
  gRuleModernDouble.current = 1;
  gRuleModernBlockingDouble.current = 0;
  gRuleClassicFirstRound.current = 0;
  gRuleRiskStyle.current = a.risk;
  gRuleForcedTakeJack.current = a.forcedTakeJack;
  gRuleForcedTakeLast.current = a.forcedTakeLast;
  gRuleSingleBiddingRound.current = 0;
  gRuleClassicFirstRound.current = 0;
  gRuleCardPlayLevel.current = 3;
}

// The deal: the player's cards at his five deck places, the turned card at
// place 20, every other card in suit and rank order at the remaining places.
inline void Deal(const Auction& a, int player)
{
  bool used[32] = {};
  int deck[32];
  for (int& c : deck) c = -1;
  const int first = player * 5;  // the first 20 places go five by five to seats 0-3
  for (size_t i = 0; i < a.hand.size() && i < 5; ++i) {
    deck[first + static_cast<int>(i)] = a.hand[i].suit * 8 + a.hand[i].rank;
    used[deck[first + static_cast<int>(i)]] = true;
  }
  if (a.turned.suit != kNone) {
    deck[20] = a.turned.suit * 8 + a.turned.rank;
    used[deck[20]] = true;
  }
  int next = 0;
  for (int& c : deck) {
    if (c >= 0) continue;
    while (used[next]) ++next;
    c = next;
    used[next] = true;
  }
  ClearTrueDeal();
  ResetHandCounts();
  for (int i = 0; i < 32; ++i) gDealtDeck[i] = deck[i];
  for (int i = 0; i < 20; ++i) {
    DealCardToPlayer(i / 5, deck[i] / 8, deck[i] % 8);
    CountDealtCard(i / 5, deck[i] / 8);
  }
}

// The rest of a coinchée deal, where every hand holds its eight cards while
// the auction runs: the twelve cards left at places 20-31, shuffled, go three
// to each seat from the dealer's left. The vision is left for the caller to
// rebuild.
inline void DealLastThreeCardsEach(std::mt19937& rng, int dealer)
{
  std::shuffle(gDealtDeck + 20, gDealtDeck + 32, rng);
  int seat = GetNextPlayer(dealer);
  for (int place = 20; place < 32; ++place) {
    const int card = gDealtDeck[place];
    DealCardToPlayer(seat, card / 8, card % 8);
    CountDealtCard(seat, card / 8);
    if ((place - 20) % 3 == 2) seat = GetNextPlayer(seat);
  }
}

// Sets the auction up to the player's turn and rebuilds his vision.
inline int Setup(const Auction& a)
{
  ApplyOptions(a);
  std::memset(gBidRecords, 0, sizeof gBidRecords);
  std::memset(gPlayHistory, 0, sizeof gPlayHistory);
  gPlayPosition = gPlayStepsRecorded = 0;
  gDealer = a.dealer;
  gTrump = kNone;
  gTaker = kNoPlayer;
  gTakerPartner = kNoPlayer;
  gContractValue = kNone;
  const int player = PlayerAt(a, a.position);
  Deal(a, player);
  for (int i = 0; i < a.position; ++i) {
    const int code = i < static_cast<int>(a.bids.size()) ? a.bids[static_cast<size_t>(i)] : kBidPass;
    const int value = i < static_cast<int>(a.values.size()) ? a.values[static_cast<size_t>(i)] : kNone;
    gBidRecords[i] = BidRecord{PlayerAt(a, i), code, value};
  }
  gBidRecords[a.position].player = player;  // the turn to bid, as the auction sets it
  if (a.variant == kCoinchee) {
    // Each bid's conventional meaning, as the rebuild after each bid records it.
    ClearBidMeanings();
    for (int i = 0; i < a.position; ++i) {
      gBidPosition = gBidsRecorded = i + 1;
      RecordLastBidMeaning();
    }
  }
  gBidPosition = gBidsRecorded = a.position;
  gBiddingPhase = 1;
  gCardPlayPhase = 0;
  SetPlayerToAct(player);
  gGameTotalsBefore[player & 1] = a.ownTotal;
  gGameTotalsBefore[(player & 1) ^ 1] = a.theirTotal;
  RecomputeVision();
  return player;
}

// A random turn of a first- or second-round auction of the given variant: a
// five-card hand, the turned card, the seat's position, risk and totals.
inline Auction RandomAuction(std::mt19937& rng, int variant)
{
    Auction a;
    a.variant = variant;
    a.dealer = static_cast<int>(rng() % 4);
    a.position = static_cast<int>(rng() % 8);
    a.risk = static_cast<int>(rng() % 3);
    a.ownTotal = static_cast<int>(rng() % 1000);
    a.theirTotal = static_cast<int>(rng() % 1000);
    int cards[32];
    for (int i = 0; i < 32; ++i) cards[i] = i;
    std::shuffle(cards, cards + 32, rng);
    for (int i = 0; i < 5; ++i) a.hand.push_back({cards[i] / 8, cards[i] % 8});
    a.turned = {cards[5] / 8, cards[5] % 8};
    return a;
}

}  // namespace bid_fixture
