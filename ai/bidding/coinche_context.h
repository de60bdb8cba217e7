// The coinchée state of the auction as the bidder sees it, gathered once per
// decision, copied into the rows (fields 68-70, 88-91, 107-122, 151-175), and
// each suit row's estimate of the value the hand can bid (fields 185-197).
// Indexes are bid-record indexes (-1 none), suits 0-3 (-1 none), value codes
// 10-21 (-1 none), players 0-3 (4 none).
#pragma once

#include <cstdint>

struct CoincheSuitBid {
  int index = -1;
  int suit = -1;
  int value = -1;
  int kind = 25;      // of the bid's meaning, for the partner's last bid
  int request = 25;
};

extern int gCoincheLastSuitBid;
extern int gCoincheLastValue;
extern int gCoincheLastBidder;
extern int gCoincheLastSuit;
extern int gCoincheLastSideOpener;
extern int gCoincheLastTeam;              // 2 none
extern int gCoinchePlayerFirstBid;
extern int gCoincheTeamFirstBid;
extern int gCoincheTeamLastBid;
extern CoincheSuitBid gCoincheOpponentsFirstBid;
extern CoincheSuitBid gCoincheOpponentsLastBid;
extern CoincheSuitBid gCoinchePlayerLastBid;
extern CoincheSuitBid gCoinchePartnerFirstBid;
extern CoincheSuitBid gCoinchePartnerLastBid;
extern std::uint8_t gCoincheTeamBidWinsGame;
extern std::uint8_t gCoincheOpponentsBidWinsGame;
extern std::uint8_t gCoincheOpponentsWinningBidIsLast;
extern std::uint8_t gCoinchePlayerHoldsOpponentsJack;
extern std::uint8_t gCoinchePlayerHoldsOpponentsNine;
extern std::uint8_t gCoincheOpponentsMayHoldBelote;
extern std::uint8_t gCoincheLastDoubled;
extern std::uint8_t gCoincheLastRedoubled;
extern std::uint8_t gCoincheNotOneStepOver;
// 1 no suit bid yet; 2 the player's team has none; 3 the partner has none;
// 4 the partner's last kind 1, 5, 7, 8, 9, 17 or 18; 5 kind 2, 3 or 4; 0 otherwise.
extern int gCoincheSituation;
extern std::uint8_t gCoincheOpponentsRaisedTo130;

// The whole coinchée evaluation of the rows, before the coinchée stages run.
void EvaluateCoincheeRows();
// Fields 185-197 of a suit row t.
void EstimateBidValue(int* row, int t);
// The bid (index, -1 none) would bring its team to the target of a game in points.
int IsGameWinningBid(int bidIndex);
