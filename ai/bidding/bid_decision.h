// The computer's bid decision: the rows are evaluated, then each variant
// decides by its ladder of rule-table stages, with risk levels and, in
// classique and tournoi, a prudence check by the score.
#pragma once

#include <cstdint>

// The risk of the stage that is running: 0, 21005 risky, 21006 very risky, 21007 reckless.
constexpr int kBidRiskNone = 0;
constexpr int kBidRiskRisky = 21005;
constexpr int kBidRiskVeryRisky = 21006;
constexpr int kBidRiskReckless = 21007;
constexpr int kExplainForcedFirstBid = 21045;

extern int gBidRiskExplanation;
extern std::uint8_t gBidPrudenceApplies;

// The whole choice for gCurrentPlayer: the turned card copied, the rows built,
// the only possible bid taken, or the rows evaluated and decided by variant.
// The result is left in gChosenBidCode, gChosenBidValue (gChosenBidCandidate
// when a rule selected the row) and the explanation list.
void RunComputerBidChoice();
// Empties the explanation list, evaluates the rows and dispatches on the variant.
void DecideComputerBid();
void DecideClassicBid();
// Moderne and coinchée decide by their own ladders; until those are built
// they take the fallback bid.
void DecideModernBid();
void DecideCoincheeBid();

// Row 0 with 21001 (or 21045 at the first bid of the auction).
void TakeOnlyPossibleBid();
// Row 0 with the error text 21004.
void TakeFallbackBid();
