// The computer's choice of a bid for the player to bid. Until the bidding
// rules run, the first possible bid is taken.
#pragma once

constexpr int kBidCandidateMax = 10;

extern int gBidCandidateCount;
extern int gPossibleBidCount;
extern int gChosenBidCandidate;
extern int gChosenBidCode;
extern int gChosenBidValue;
extern int gBidTurnedSuit;
extern int gBidTurnedRank;

void ChooseComputerBid();
void BuildBidCandidates();
void ChooseOnlyPossibleBid();
void ChooseFallbackBid();
int GetFirstCandidateBidCode();
int GetFirstCandidateBidValue();
int FindBidCandidateRow(int code);
int HasBidCandidate(int code);
