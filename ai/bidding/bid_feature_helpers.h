// Small helpers shared by the files that fill the candidate bid rows.
#pragma once

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/suit_statistics.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"

namespace bid_rows {

inline int Player() { return gCurrentPlayer; }
inline int PartnerOf(int p) { return p ^ 2; }
inline int B(bool value) { return value ? 1 : 0; }
inline int IsSuit(int trump) { return trump >= 0 && trump <= 3 ? 1 : 0; }
inline int Stat(int suit, int index) { return gBidSuitStats[suit].value[index]; }
inline int PlayerTeamTotal() { return gGameTotalsBefore[Player() & 1]; }
inline int OpponentTeamTotal() { return gGameTotalsBefore[(Player() & 1) ^ 1]; }

// The bids the decision considers: those before gBidPosition, or before
// gBidsRecorded when fewer are recorded.
inline int BidsConsidered()
{
  int n = gBidPosition < gBidsRecorded ? gBidPosition : gBidsRecorded;
  if (n > kBidRecordCount) n = kBidRecordCount;
  return n < 0 ? 0 : n;
}

// Fields 48-50 of a double or redouble row, and field 51 of a take-kind row.
void ComputeDoubleScoreFlags(int* f, int t);
void ComputeStandingContractFlag(int* f);

}  // namespace bid_rows
