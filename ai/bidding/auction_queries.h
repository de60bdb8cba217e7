// Read-only questions over the recorded auction and the stored meanings of its
// bids, shared by the coinchée conventions, the computer's bidding and card
// play and the displays. Each query looks at the first n bid records only
// (records 0 to n-1); a search answers a bid index, -1 for none; a seat search
// answers a seat, 4 for none; predicates answer 0 or 1.
#pragma once

#include "engine/deal_model.h"

// What the partner's auction asks him to lead.
constexpr int kLeadRequestNone = 0;
constexpr int kLeadRequestTrump = 1;     // relay capot at the first level: a trump, or the Jack then a small trump
constexpr int kLeadRequestAces = 2;      // relay capot at the second level: the aces before trumps
constexpr int kLeadRequestAce = 3;       // a suit bid asking for an ace to lead

// Points of an extra-strength raise already accounted for by the auction
// deductions, per bid index (0, 15 or 20).
extern int gExtraStrengthExplained[kBidRecordCount];

// ---- Searches (bid index or -1) ----
int FindLastSuitBid(int n);
int FindFirstSuitBidOfAuction(int n);
int FindLastSuitBidOfPlayer(int n, int player);
int FindLastSuitBidOfTeam(int n, int player);
int FindPlayerFirstSuitBid(int n, int player);
int FindTeamFirstSuitBid(int n, int player);
int FindFirstBidInSuit(int n, int suit);
int FindPlayerFirstBidInSuit(int n, int player, int suit);
int FindTeamFirstBidInSuit(int n, int player, int suit);
int FindTeamLastBidInSuit(int n, int player, int suit);
// The first bid of the suit by the player's team among records from to to-1.
int FindTeamBidInSuitBetween(int from, int to, int player, int suit);
// The partner's suit bid that the player answers: walking back from n-1, none
// at the player's own first record met (a pass included), else the partner's
// first suit bid met.
int FindAnsweredPartnerBid(int n, int player);

// ---- Searches for a seat (4 for none) ----
int FindFirstBidderOfSuit(int n, int suit);
// The bidder of the first suit bid that promised a two-suited hand.
int FindTwoSuitedPromiser(int n);
// The bidder of the first bid of the suit at 250 or 270.
int FindCapotBidderInSuit(int n, int suit);
// The team's first bidder of the suit, else the player himself.
int FindTeamSuitOwner(int n, int player, int suit);

// ---- Predicates over the auction ----
int HasNoSuitBid(int n, int player);
int HasTeamMadeNoSuitBid(int n, int player);
int HasTeamBidSuit(int n, int player, int suit);
int HaveBothPartnersBidSuit(int n, int player, int suit);
int IsLastSuitBidOfTeam(int n, int player);
// The suit is new for the player's team, or the player made its first bid in it.
int LeadsSuitForTeam(int n, int player, int suit);
int HasPlayerDoubled(int n, int player);
int HasPlayerPassed(int n, int player);
int IsContractDoubled(int n);
int IsContractRedoubled(int n);
// The last valued bid before n was an opponent's, at valueCode - 1.
int IsOneStepOverOpponents(int n, int player, int valueCode);
int HasOvercalledSuitOneStep(int n, int player, int suit);
int WasSuitOpenedOneStepOver(int n, int player, int suit);
int OpenedInValueRange(int n, int player, int minValue, int maxValue);
int HasOpenedAt140(int n, int player);
int HasAskedForThreeTens(int n, int player);
int HasBidSuitAt80(int n, int player, int suit);
int DoesTeamLastSuitBidWinGame(int n, int player);
int IsCapotKind(int kind);

// ---- Predicates over the meanings of the player's bids ----
int IsHonourResponse(int bidIndex);
int IsAceResponse(int bidIndex);
int HasPromisedTopFourTrumps(int n, int player, int suit);
int HasPromisedJackOrNineWithLength(int n, int player, int suit);
int HasPromisedJackOrNine(int n, int player, int suit);
int HasPromisedLongTrumps(int n, int player, int suit);
int HasTeamPromisedLongTrumps(int n, int player, int suit);
int HasNoStrongBidInSuit(int n, int player, int suit);
int CanPromisedAcesIncludeSuitAce(int n, int player, int suit);
int HasPromisedTensInOtherSuit(int n, int player, int suit);
int HasPromisedNoTens(int n, int player);
int HasOpponentShownAces(int n, int player);
// Over the records i+1 to n-1.
int HasDeniedExtraAcesSince(int i, int n, int player);
int HasShownExtraAcesSince(int i, int n, int player);
int HasRebidSuitSince(int i, int n, int player, int suit);

// ---- What a class of meaning promises ----
int TrumpLengthOfClass(int trumps);
int TopTrumpsOfClass(int trumps);   // among the Jack, Nine, Ace and Ten of trumps
int AcesOfClass(int aces);
int TensOfClass(int tens);

// ---- Counts ----
int GetTrumpLengthOfBid(int bidIndex);
int GetTopTrumpsOfBid(int bidIndex);
int GetAcesOfBid(int bidIndex);
int GetTensOfBid(int bidIndex);
int GetPromisedTrumpLength(int n, int player);
int CountTopTrumpsPromised(int n, int player);
int CountAcesPromised(int n, int player);
int CountAcesPromisedAdjusted(int n, int player, int suit);
int CountAcesStillToShow(int n, int player, int suit);
int CountTensPromised(int n, int player);
int GetExtraStrengthPromised(int n, int player, int suit);

// ---- Lead requests ----
// The request of the player's latest deciding suit bid before n; bidIndex (when
// given) receives that bid, -1 when the result is none.
int FindLeadRequest(int n, int player, int* bidIndex);
int GetLeadRequest(int n, int player);
