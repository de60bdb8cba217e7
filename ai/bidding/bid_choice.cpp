/*
 * Runs one bid choice in a fixed order: the pending vision is completed, the turned card copied,
 * the earlier choice cleared and the rows built. A single row is then taken at once, while several
 * go to DecideComputerBid. The count and the row array belong together: the lookups by code search
 * the rows below gBidCandidateCount, and the getters of row 0 give kNone when it is 0.
 */
#include "ai/bidding/bid_choice.h"

#include <cstring>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_decision.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"

int gBidCandidateCount = 0;
int gPossibleBidCount = 0;
int gChosenBidCandidate = -1;
int gChosenBidCode = kNone;
int gChosenBidValue = kNone;
int gBidTurnedSuit = kNone;
int gBidTurnedRank = kNone;

void BuildBidCandidates()
{
    gBidCandidateCount = 0;
    bool valid[kBidRedouble + 1];
    ReadValidBids(valid);
    for (int code = kBidPass; code <= kBidRedouble && gBidCandidateCount < kBidCandidateMax; ++code) {
        if (!valid[code]) continue;
        // Rows from gBidCandidateCount on are never read: only the rows in use are cleared.
        int* row = gBidCandidates[gBidCandidateCount].field;
        // Evaluation skips fields that do not concern a row, such as the suit counts of a row
        // without a suit trump, and these must read 0.
        std::memset(row, 0, sizeof gBidCandidates[0]);
        row[kBidFieldValid] = 1;
        row[kBidFieldCode] = code;
        row[kBidFieldValue] = kNone;
        ++gBidCandidateCount;
    }
    gPossibleBidCount = gBidCandidateCount;
}

void ChooseOnlyPossibleBid()
{
    TakeBidCandidateRow(0, false);
    SetExplanation(gBidPosition > 0 ? kExplainSingleBid : kExplainForcedFirstBid);
}

void ChooseFallbackBid()
{
    // Row 0 is the pass when it is allowed, otherwise the lowest allowed code.
    TakeBidCandidateRow(0, false);
    SetExplanation(kExplainBidError);
}

void ChooseComputerBid()
{
    CompletePendingVision();
    gBidTurnedSuit = GetTurnedCardSuit();
    gBidTurnedRank = GetTurnedCardRank();
    // Cleared before the early return below, so that a call without rows leaves no earlier choice
    // standing.
    gChosenBidCandidate = -1;
    gChosenBidCode = kNone;
    gChosenBidValue = kNone;
    BuildBidCandidates();
    // The auction rules always allow one bid; with none there is nothing to choose.
    if (gBidCandidateCount == 0) return;
    if (gBidCandidateCount == 1) {
        ChooseOnlyPossibleBid();
        return;
    }
    DecideComputerBid();
}

int GetFirstCandidateBidCode() { return gBidCandidateCount > 0 ? gBidCandidates[0].field[kBidFieldCode] : kNone; }
int GetFirstCandidateBidValue() { return gBidCandidateCount > 0 ? gBidCandidates[0].field[kBidFieldValue] : kNone; }

int FindBidCandidateRow(int code)
{
    for (int row = 0; row < gBidCandidateCount; ++row)
        if (gBidCandidates[row].field[kBidFieldCode] == code) return row;
    return -1;
}

int HasBidCandidate(int code) { return FindBidCandidateRow(code) >= 0 ? 1 : 0; }
