// The card-play controller: one step per card and one closing step per
// trick, the same path whoever plays; terminate quickly.
#pragma once

#include "platform/platform.h"

// The card preselected for the player to play (-1 none); beloteCall as the
// computer's BeloteCall (3: announce whatever is due).
struct ProposedCard {
    int suit;
    int slot;
    int beloteCall;
};
extern ProposedCard gProposedCard;

void StartCardPlay();
void CardPlayStep();
// Whether nothing reads the views at the step to play: a trick's end, where
// no card is chosen, or a computer seat's only legal card without belote,
// which its decision plays unread. The step then leaves the views' rebuild
// to a later reader (the vision panel or a decision); the vision panel shown
// reads them at every step.
bool AreStepViewsUnread();
// Tests turn it off to compare with the views rebuilt at every step.
extern bool gUnreadViewsLeftToReaders;
void UpdateCardPlayState();
void RunCardTurn();
void PrepareCardProposal();
void ShowCardTurnStatus();
void OnComputerCardTimerTick();
void OnCardChosen();
void RejectIllegalCard(HDC dc, int textId);
void ApplyChosenCard(HDC dc);
void OnMeldDisplayDone();
void RecordCardPlayed();
void EnterEndOfTrick();
void ShowEndOfTrickStatus();
void OnEndOfTrickTimerTick();
void OnCollectTrick();

void UpdateQuickEndOffer();
int IsQuickEndPossible();
void CmdTerminateQuickly();
void FormatTerminateQuicklyTip(wchar_t* dst, int dstChars);
