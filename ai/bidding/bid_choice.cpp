// Bid choice: the candidate rows and the first-row fallback.
#include "ai/bidding/bid_choice.h"

#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"

int gBidCandidateCount = 0;
int gPossibleBidCount = 0;
int gChosenBidCandidate = -1;
int gChosenBidCode = kNone;
int gChosenBidValue = kNone;
int gBidTurnedSuit = kNone;
int gBidTurnedRank = kNone;

namespace {
int gRowCodes[kBidCandidateMax];
int gRowValues[kBidCandidateMax];

// A coinchée suit bid is complete only with a value: the lowest one allowed.
int LowestValidValueCode()
{
    for (int code = kBidValueFirst; code <= kBidValueLast; ++code)
        if (IsBidValid(code)) return code;
    return kNone;
}

void ChooseRow(int row)
{
    gChosenBidCode = gRowCodes[row];
    gChosenBidValue = gRowValues[row];
    if (IsCoinchee() && IsSuitBid(gChosenBidCode) && gChosenBidValue == kNone)
        gChosenBidValue = LowestValidValueCode();
}
}  // namespace

void BuildBidCandidates()
{
    gBidCandidateCount = 0;
    for (int code = 0; code <= kBidRedouble && gBidCandidateCount < kBidCandidateMax; ++code) {
        if (!IsBidValid(code)) continue;
        gRowCodes[gBidCandidateCount] = code;
        gRowValues[gBidCandidateCount] = kNone;
        ++gBidCandidateCount;
    }
    gPossibleBidCount = gBidCandidateCount;
}

void ChooseOnlyPossibleBid() { ChooseRow(0); }

void ChooseFallbackBid() { ChooseRow(0); }

void ChooseComputerBid()
{
    gBidTurnedSuit = GetTurnedCardSuit();
    gBidTurnedRank = GetTurnedCardRank();
    gChosenBidCandidate = -1;
    gChosenBidCode = kNone;
    gChosenBidValue = kNone;
    BuildBidCandidates();
    if (gBidCandidateCount == 0) return;
    if (gBidCandidateCount == 1) ChooseOnlyPossibleBid();
    else ChooseFallbackBid();
}

int GetFirstCandidateBidCode() { return gBidCandidateCount > 0 ? gRowCodes[0] : kNone; }
int GetFirstCandidateBidValue() { return gBidCandidateCount > 0 ? gRowValues[0] : kNone; }

int FindBidCandidateRow(int code)
{
    for (int row = 0; row < gBidCandidateCount; ++row)
        if (gRowCodes[row] == code) return row;
    return -1;
}

int HasBidCandidate(int code) { return FindBidCandidateRow(code) >= 0 ? 1 : 0; }
