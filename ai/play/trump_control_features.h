// Who controls the trumps, as the player to move sees it: 0 none, 1 partly
// (the team can probably draw them or covers them), 2 fully.
#pragma once

extern int gTrumpControlSelf;   // the player's team, view 0 at 90%
extern int gTrumpControlOpponent;
extern int gTrumpControlCommon;      // the player's team, common view at 90%
extern int gTrumpControlCommon100;   // the same at 100%

// Writes the four values and copies the first two into every record.
void BuildTrumpControl();
// How far the seat's team controls the trumps (2 without a trump suit). With
// ignoreShownCards, the player's sequence cards still to be shown do not count.
int AssessTrumpControl(int view, int level, int seat, int handCount, int ignoreShownCards);
// The team's sure trump tricks are enough to draw the other team's trumps.
int CanDrawTrumps(int view, int level, int seat, int probability);
// The taker holds enough trump tricks against the other team (70%).
int TakerTeamCoversTrumps(int view, int seat);
// The seat's team is longer in trumps than the other team can be.
int HandCoversTrumps(int view, int level, int seat, int handCount);
