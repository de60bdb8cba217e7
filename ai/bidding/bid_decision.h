// The computer's bid decision once there is more than one candidate row: the
// rows are evaluated, then each variant decides by its ladder of rule-table
// stages, with risk levels and, in classique and tournoi, a prudence check by
// the score.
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

// Empties the explanation list, evaluates the rows and dispatches on the variant.
void DecideComputerBid();
void DecideClassicBid();
// Moderne decides by its own ladder (ai/bidding/modern_bid_decision.h),
// coinchée by values tried at risk levels (ai/bidding/coinche_stages.h).
void DecideModernBid();
void DecideCoincheeBid();
