// The auction controller: one turn per bid, the same path whoever bids, the
// end of the auction, and navigation through the recorded bids.
#pragma once

void StartBidding();
void BiddingStep();
void PrepareBidTurn();
void RunBidTurn();
void PrepareBidProposal();
void ShowBidTurnStatus();
void OnComputerBidTimerTick();
void OnBidChosen();
void ApplyChosenBid();
void RecordChosenBid();
void TruncateRecordedMoves();
void PlayBidVoice();
int IsBidChosen();
int IsBidRecordValid(int code, int value);
bool ValidateBidRecordRange(int from, int to);
void EnterEndOfBidding();
void ShowEndOfBiddingStatus();
void OnEndOfBiddingTimerTick();
void OnEndOfBidding();
void LeaveBidding();

// Navigation.
void CmdFirstBid();
void CmdPreviousBid();
void CmdNextBid();
void CmdLastBid();
void ReplayBidsTo(int index);
void MoveBidPosition(int delta);
void UpdateBidNavigationStates();
int GetBidBackRefusalText();
