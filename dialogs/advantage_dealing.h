// The North-South advantage in the dealing: the pack is tried against a
// whole auction simulated with the computer bidding for every seat, and
// reshuffled until the favoured team holds the contract the kind asks for.
#pragma once

#include <cstdint>

extern std::uint8_t gAdvantageTestRunning;    // the test plays automatic games
extern std::uint8_t gAdvantageDealingActive;  // an auction is being simulated by the biased dealing

// Every search ends: within the time drawn for the deal at the levels -9 to
// +9, and for every level and kind at these ceilings, after which the last
// tried pack is dealt unbiased.
constexpr std::uint32_t kAdvantageSearchCeilingMs = 10000;
constexpr int kAdvantageMaxTrials = 4000;

struct AdvantageDealState {
    std::uint8_t keepTrying = 0;
    int family = 0;                  // 1 coinchée, 0 the other variants
    std::uint8_t appliesThisDeal = 0;
    int kindInForce = 0;
    std::uint32_t startTick = 0;     // of the search, or of its relaxed phase
    int timeLimitMs = 0;             // 1 to 5 seconds, drawn per deal
    std::uint32_t searchStartTick = 0;  // of the whole search, for the ceiling
    int trials = 0;
    std::uint8_t accepted = 0;       // the last trial passed the test
};
extern AdvantageDealState gAdvantageDealState;

// Deals the new deal's pack (gDealtDeck) with the advantage: on return the
// pack is the accepted one (or the last tried), the hands are empty and the
// auction is reset.
void DealWithAdvantage();

// The steps of the search.
void BeginAdvantageDealing();
int ChooseAdvantageKindInForce(int family, int kind);
void EnableRelayCapotsForKind();
void DealSimulatedHands();
void SimulateAuction();
int IsSimulatedAuctionAccepted();
// The index of the last take bid when it passes the kind's test, else -1.
int FilterTakeBidByKind(int index);
int FilterCoincheTakeBid(int index, int kind);
int FilterClassicTakeBid(int index, int kind);
void RunSimulatedAuctionAndCheckTime();
void RelaxHighContractKind();
void ResetSimulatedAuction();

void OnAdvantageTestGameOver();
