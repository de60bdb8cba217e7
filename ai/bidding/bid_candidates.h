// The candidate bid rows: one row of 198 integer fields per bid code that the
// auction rules allow now (built by BuildBidCandidates), filled by the bid
// features and tested by the bid rule tables. The field order is part of the
// rule-table format.
#pragma once

#include "ai/bidding/bid_choice.h"
#include "engine/deal_model.h"
#include "rules/rule_fields.h"

struct CandidateBid {
  int field[kBidFieldCount];
};

// Rows 0 to gBidCandidateCount - 1 are in use; the others hold nothing meaningful.
extern CandidateBid gBidCandidates[kBidCandidateMax];

// IsBidValid(kBidPass) while the rows stand for the auction: the rows follow
// the codes' order from the pass, so a pass the auction allows is row 0.
// The decision asks it at several stages; reading the auction again costs
// far more than the row.
inline bool PassIsCandidate() { return gBidCandidateCount > 0 && gBidCandidates[0].field[kBidFieldCode] == kBidPass; }

// The first row with code 1-7, -1 if none.
int FindFirstTakeCandidateRow();
// That field of the row with that code, 0 if there is no such row.
int GetBidCandidateFieldByCode(int code, int field);
// The row with that code, or nullptr.
CandidateBid* FindBidCandidateRecord(int code);
// Maps the rows' pages ahead of the first decision (see table_pages.h).
void MapBidCandidatePages();
// Writes the value into that field of every row in use.
void SetFieldInAllBidCandidates(int field, int value);
// Takes the row as the chosen bid: its code and value (a coinchée suit row
// without a value gets the lowest allowed one); the row index only when asked.
void TakeBidCandidateRow(int row, bool selectedByRule);
