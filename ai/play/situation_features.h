// The first feature group of the candidate cards: the values that describe the
// deal, the trick, the contract, the auction's promises and the trump and
// led-suit counts of every seat, for the player to move, and their copies into
// every candidate record. [level] arrays are indexed 0 = 70%, 1 = 90%,
// 2 = 100%; counts are read in the player's own view unless said otherwise.
#pragma once

#include <cstdint>

// ---- Scalar values ----
extern int gDealPick4;
extern std::uint8_t gHoldsAllTrumps;
extern int gEldestHand;
extern int gEldestTeam;
extern int gFirstCardSuit;
extern int gFirstCardSlot;
extern std::uint8_t gFullHand;
extern int gPlainSuitTotal;
extern int gLiveSuitTotal;
extern int gHandCount;              // cards in the player's hand
extern int gPartnerHandCount;
extern int gSuitsHeldCount;
extern int gTrickPosition;          // his place in the trick, 1-4
extern int gPlainAcesOfPlayer;
extern int gTurnedSuit;
extern int gTurnedSlot;
extern std::uint8_t gIsModerneDeal;
extern std::uint8_t gIsCoincheDeal;
extern int gDiscardSignalConvention;
extern std::uint8_t gLeadForcesClimbAllTrump;
extern std::uint8_t gLeadForcesClimbSuit;
extern std::uint8_t gMustClimbLedSuit;
extern std::uint8_t gHighContract;
extern std::uint8_t gHighContractOwnTeam;
extern std::uint8_t gDoubledGameNotDecided;
extern std::uint8_t gCapotChance;
extern std::uint8_t gSelfNeverLed;
extern std::uint8_t gPartnerNeverLed;
extern std::uint8_t gOthersNeverLed;
extern int gPartnerPlainAces;
extern int gLeadRequestPlayer;
extern std::uint8_t gAlwaysZero;

// ---- Coinchée promises (defaults outside coinchée) ----
extern std::uint8_t gPartnerPromisedTrumpHonour;
extern std::uint8_t gPartnerPromisedTrumpHonourLength;
extern std::uint8_t gPartnerPromisedTopFourTrumps;
extern std::uint8_t gSelfAskedThreeTens;
extern std::uint8_t gSelfBidTrumpAt80;
extern int gPartnerAskedSupport;
extern std::uint8_t gPartnerNoSuitBid;
extern int gNextPartnerAskedSupport;
extern int gNextAskedSupport;
extern int gPartnerTensPromised;
extern int gSelfTensPromised;
extern int gNextTensPromised;
extern int gOwnAcesPromised;
extern int gSelfTopTrumpsPromised;
extern std::uint8_t gPartnerPromisedNoTens;
extern std::uint8_t gNextPromisedNoTens;
extern int gTwoSuiterPlayer;
extern int gTwoSuiterTeam;
extern int gTwoSuiterOtherSuit;
extern int gTwoSuiterOtherSuitMax;
extern int gSelfMinInTwoSuiterSuit;
extern int gTwoSuiterExtraStrength;

// ---- Trump and led-suit values (0 without a trump suit unless said) ----
extern int gOwnTrumpCount;
extern int gOwnTrumpsDealt;
extern int gTrumpsInHands;
extern int gTrumpTricksLed;
extern int gPartnerMaxTrumps[3];
extern int gPartnerMinTrumps[3];
extern int gPartnerMinTrumpsDealt[3];
extern int gPartnerMaxTrumpsPlus[3];
extern int gTeamMaxTrumps[3];
extern int gTeamMinTrumps[3];
extern int gTeamMaxTrumpsAfterTrick[3];
extern int gTeamMinTrumpsAfterTrick[3];
extern int gOppTeamMaxTrumps[3];
extern int gOppTeamMaxTrumpsRaw[3];
extern int gOppTeamMaxTrumpsRefined[3];
extern int gOppTeamMaxTrumpsCommon[3];
extern int gOppTeamMinTrumps[3];
extern int gOppTeamMinTrumpsRefined[3];
extern int gOppTrumpFloorSlot[3];    // 25 without a trump suit
extern int gOppTrumpFloorPoints[3];
extern int gNextMaxTrumps[3];
extern int gNextMinTrumps[3];
extern int gNextPartnerMaxTrumps[3];
extern int gNextPartnerMinTrumps[3];
extern int gNextPartnerMaxTrumpsPlus[3];
extern int gOppMaxOfMinTrumps[3];
extern int gOppMaxOfMaxTrumps[3];
extern int gTrumpTempo[3];
extern int gTrumpTempoLoose[3];
extern int gTrumpTempoBySuit[3][4];
extern int gTrumpTempoOtherSuits[3][4];
extern int gPartnerMinLed[3];
extern int gPartnerMaxLed[3];
extern int gNextMinLed[3];
extern int gNextMaxLed[3];
extern int gNextPartnerMinLed[3];
extern int gNextPartnerMaxLed[3];
extern int gOwnBelowMaster;
extern int gOwnAboveMaster;
extern int gCardsAboveMaster;
extern int gPartnerLiveSuits[3];
extern int gBeatOpponentMaster[3];
extern std::uint8_t gSelfHoldsTopTrump;
extern std::uint8_t gPartnerHoldsTopTrump;
extern std::uint8_t gTeamHoldsTopTrump;
extern std::uint8_t gTrumpsNotLedYet;
extern std::uint8_t gOpponentsMayHoldTrumps;
extern std::uint8_t gTakerAskedTrumps;
extern std::uint8_t gPartnerTrumpLeadUnanswered;
extern int gPartnerFreshLeadSuit;
extern int gPartnerFreshLeadSlot;
extern int gOpponentFirstLeadSuit;
extern std::uint8_t gOpenSequenceMeld;
extern std::uint8_t gPartnerOpenSequenceMeld;
extern int gBestOpenSequenceMeld;

void BuildSituationFeatures();
// The signalling convention in force: the option, unless a relay-capot count
// says the player's plain cards are spoken for.
int GetEffectiveDiscardSignalConvention(int option, int relayCapotTrumps, int plainCards);
// Coinchée: the seat asked his partner to support the suit.
int AskedForSupport(int seat, int suit);
// The taker's only plain suit that he may still hold (view 0, 90%), 25 none.
int GetTakerOnlyPlainSuit(int seat);
// The seat's hand count less its minimums outside the led and trump suits,
// capped at maxTrumps + maxLed.
int CapTrumpOrLedCards(int level, int seat, int maxTrumps, int maxLed);
// The seat's bounds at the level equal the player's own count in every suit.
int HasSameShapeAsPlayer(int level, int seat);
void CopySituationIntoCandidates();
