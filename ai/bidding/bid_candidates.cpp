#include "ai/bidding/bid_candidates.h"

#include <cstring>

#include "engine/bidding_rules.h"
#include "engine/deal_model.h"

CandidateBid gBidCandidates[kBidCandidateMax];

void FillBidCandidateRows()
{
  std::memset(gBidCandidates, 0, sizeof gBidCandidates);
  gBidCandidateCount = 0;
  for (int code = kBidPass; code <= kBidRedouble && gBidCandidateCount < kBidCandidateMax; ++code) {
    if (!IsBidValid(code)) continue;
    int* row = gBidCandidates[gBidCandidateCount].field;
    row[kBidFieldValid] = 1;
    row[kBidFieldCode] = code;
    row[kBidFieldValue] = kNone;
    ++gBidCandidateCount;
  }
  gPossibleBidCount = gBidCandidateCount;
}

int FindFirstTakeCandidateRow()
{
  for (int row = 0; row < gBidCandidateCount; ++row) {
    const int code = gBidCandidates[row].field[kBidFieldCode];
    if (code >= kBidTake && code <= kBidAllTrump) return row;
  }
  return -1;
}

int FindBidCandidateRowOfCode(int code)
{
  for (int row = 0; row < gBidCandidateCount; ++row)
    if (gBidCandidates[row].field[kBidFieldCode] == code) return row;
  return -1;
}

int GetBidCandidateFieldByCode(int code, int field)
{
  const int row = FindBidCandidateRowOfCode(code);
  if (row < 0 || field < 0 || field >= kBidFieldCount) return 0;
  return gBidCandidates[row].field[field];
}

CandidateBid* FindBidCandidateRecord(int code)
{
  const int row = FindBidCandidateRowOfCode(code);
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
  if (selectedByRule) gChosenBidCandidate = row;
}
