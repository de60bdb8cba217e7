#include "ai/bidding/bid_candidates.h"

#include "ai/bidding/table_pages.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"

CandidateBid gBidCandidates[kBidCandidateMax];

void MapBidCandidatePages() { MapTablePages(gBidCandidates); }

namespace {

// A coinchée suit bid is complete only with a value: the lowest one allowed.
int LowestAllowedValueCode()
{
  for (int code = kBidValueFirst; code <= kBidValueLast; ++code)
    if (IsBidValid(code)) return code;
  return kNone;
}

}  // namespace

int FindFirstTakeCandidateRow()
{
  for (int row = 0; row < gBidCandidateCount; ++row) {
    const int code = gBidCandidates[row].field[kBidFieldCode];
    if (code >= kBidTake && code <= kBidAllTrump) return row;
  }
  return -1;
}

int GetBidCandidateFieldByCode(int code, int field)
{
  const int row = FindBidCandidateRow(code);
  if (row < 0 || field < 0 || field >= kBidFieldCount) return 0;
  return gBidCandidates[row].field[field];
}

CandidateBid* FindBidCandidateRecord(int code)
{
  const int row = FindBidCandidateRow(code);
  return row < 0 ? nullptr : &gBidCandidates[row];
}

void SetFieldInAllBidCandidates(int field, int value)
{
  if (field < 0 || field >= kBidFieldCount) return;
  for (int row = 0; row < gBidCandidateCount; ++row) gBidCandidates[row].field[field] = value;
}

void TakeBidCandidateRow(int row, bool selectedByRule)
{
  if (row < 0 || row >= gBidCandidateCount) return;
  gChosenBidCode = gBidCandidates[row].field[kBidFieldCode];
  gChosenBidValue = gBidCandidates[row].field[kBidFieldValue];
  // A row taken without a tried value (the fallback when passing is not
  // allowed) would otherwise leave an incomplete bid that the auction refuses.
  if (IsCoinchee() && IsSuitBid(gChosenBidCode) && gChosenBidValue == kNone) gChosenBidValue = LowestAllowedValueCode();
  if (selectedByRule) gChosenBidCandidate = row;
}
