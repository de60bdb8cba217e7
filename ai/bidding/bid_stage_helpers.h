// Small helpers shared by the bid decision ladders: the fields that every row
// holds alike, the selected row, and the team totals before the deal.
#pragma once

#include "ai/bidding/bid_candidates.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"

namespace bid_stages {

// The auction context and risk fields are the same in every row.
inline int RowField(int field) { return gBidCandidateCount > 0 ? gBidCandidates[0].field[field] : 0; }

// The first row of the selection, or nullptr when nothing is selected.
inline int* SelectedRow()
{
  if (gRuleSelCount <= 0) return nullptr;
  const int row = gRuleSelRows[0];
  return row >= 0 && row < gBidCandidateCount ? gBidCandidates[row].field : nullptr;
}

inline int OwnTotal() { return gGameTotalsBefore[gCurrentPlayer & 1]; }
inline int TheirTotal() { return gGameTotalsBefore[(gCurrentPlayer & 1) ^ 1]; }

}  // namespace bid_stages
