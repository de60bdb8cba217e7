// How many tricks a team can take in a suit by playing it from the top, and how
// many rounds a player needs before his best card becomes master: one walk down
// the suit's cards still in play, each found a winner for the team, a stopper
// for the other side, or neither. The walk's state stays readable after a call;
// while a card decision is made a walk asked again is kept (see decision_memo.h),
// and then only its count, first partner slot, trick rounds and whether it went
// on are set again, the only parts of its state read after a call.
#pragma once

#include <cstdint>

extern int gSureTrickView;
extern int gSureTrickLevel;
extern std::uint8_t gSureTrickProbable;      // lengths may be probable
extern const int* gSureTrickRow;
extern int gSureTrickPlayer;
extern int gSureTrickPartner;
extern int gSureTrickOpponentA;              // p ^ 1
extern int gSureTrickOpponentB;              // p ^ 3
extern int gSureTrickSuit;
extern int gSureTrickCursor;
extern int gSureTrickCount;
extern std::uint8_t gSureTrickGoingOn;       // the walk has not been stopped
extern int gSureTrickCap;
// The player cannot keep a card of the suit long enough: not asked again.
extern std::uint8_t gSureTrickExhausted[4];
extern int gSureTrickFirstPartnerSlot;       // first counted card known to be the partner's, -1
extern std::uint8_t gSureTrickTrickSeen;
extern int gSureTrickTrickRounds;
extern int gSureTrickTrickLed;

int CountSureTricksInSuit(int view, int level, int p, int suit, int probability);
int CountPossibleTricksInSuit(int view, int level, int p, int suit, int probability);
int CountRoundsToEstablishOwnTop(int view, int level, int p, int suit, int probability);
