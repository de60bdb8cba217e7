// Which rule is in force (from the in-force copy of the rule options) and
// whose turn it is in which way (read by the controllers, the display and the
// input code). Predicates answer 0 or 1.
#pragma once

#include "engine/deal_model.h"
#include "files/rule_options.h"

// ---- Rule predicates ----
// The variant tests inline: the computer players ask them at every step.
inline int IsCoinchee() { return gRuleBeloteType.current == kCoinchee ? 1 : 0; }
inline int IsNotCoinchee() { return gRuleBeloteType.current != kCoinchee ? 1 : 0; }
inline int IsNotCoincheeGame() { return IsNotCoinchee(); }
inline int IsModernBelote() { return gRuleBeloteType.current == kModerne ? 1 : 0; }
inline int IsModernGame() { return IsModernBelote(); }
int HasTurnedCard();
int AreMeldsAllowed();
int IsLitigeOptionOfType(int type);
int IsLitigeAllowed();
int IsModernDoubleOn();
int IsBlockingDoubleOn();
int IsGameInPoints();
int IsForcedTakeLastOn();
int IsSingleBiddingRound();
int IsForcedTakeJack();
int IsContractPointsScoring();
int IsMeldSettlingOff();
int IsLeadTrumpForTakerOn();
int IsTrumpOverMasterPartnerOn();
int GetBiddingRiskType();
int IsOpeningEightyWithSmallSuit();
int AreBidsShownOnTable();

// ---- Turn and timing predicates ----
int IsPausedOrStepping();
int IsVeryFastPlay();
int IsVeryFastUnavailable();
int IsBiddingEndReached();
int IsBiddingEndRecorded();
int IsTrickEndStep();
int IsFirstTrickWithMelds();
int HasBidsAfterPosition();
int HasPlayStepsAfterPosition();
int IsCardAlreadyRecorded();
int IsBidAlreadyRecorded();
int IsAutoBidTurn();
int IsAutoPlayTurn();
int IsUserBidTurn();
int IsUserCardTurn();
int CanUserBidForPlayer(int player);
int CanUserPlayForPlayer(int player);
int WaitsClickAtEndOfBidding();
int WaitsClickAtEndOfTrick();
int AreSoundsAudible();
int AreVoicesAudible();
