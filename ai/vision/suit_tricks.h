// How many tricks a team can take in a suit by playing it from the top, and how
// many rounds a player needs before his best card becomes master: one walk down
// the suit's cards still in play, each found a winner for the team, a stopper
// for the other side, or neither. The walk's state stays readable after a call;
// while a card decision is made a walk asked again is kept (see decision_memo.h),
// and then only its count, first partner slot, trick rounds and whether it went
// on are set again, the only parts of its state read after a call.
#pragma once

#include <cstdint>

// The state a walk leaves: where its cursor stopped (-1 past the bottom), the
// cards it counted, whether it went on, the first counted card known to be the
// partner's (-1 none), and the round of the suit the trick in progress absorbs.
extern int gSureTrickCursor;
extern int gSureTrickCount;
extern std::uint8_t gSureTrickGoingOn;
extern int gSureTrickFirstPartnerSlot;
extern int gSureTrickTrickRounds;

int CountSureTricksInSuit(int view, int level, int p, int suit, int probability);
int CountPossibleTricksInSuit(int view, int level, int p, int suit, int probability);
int CountRoundsToEstablishOwnTop(int view, int level, int p, int suit, int probability);
