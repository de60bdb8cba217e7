// Who will win the trick if the player to move plays a given card: the players
// still to play are simulated with the best card they may hold (the most they
// can do) and the card they surely hold (the least they can do); a third kind
// of play, a player who does not try to win, lists who could still win it.
#pragma once

#include <cstdint>

enum TrickOutlook : int {
    kOutlookOpen = 0,
    kOutlookProbablyWon = 1,
    kOutlookSurelyWon = 2,
    kOutlookProbablyLost = 3,
    kOutlookSurelyLost = 4,
};

// ---- Prediction state, set on each call ----
extern int gPredictionView;
extern int gPredictionLevel;
extern std::uint8_t gPredictionPartnerIgnored;   // the partner's play is not simulated
extern std::uint8_t gPredictionRuffs;            // players may ruff
extern std::uint8_t gPredictionProbable;         // the probable pass
extern int gPredictionResult;                    // TrickOutlook
extern int gPredictionWinner;                    // the player then winning, 4 none
extern int gPredictionWinnerSuit;                // the suit of the card then winning, 25 none

// ---- The players who could still win the trick in progress ----
extern int gPossibleWinnerCount;
extern int gPossibleWinners[4];
extern int gPossibleWinnerSuits[4];

// position: p's place in the trick, 1 leads to 4 plays last; (suit, slot) is
// p's card; the four trick values are those before it.
int PredictTrickWinner(int view, int level, int position, int p, int suit, int slot, int ledSuit, int masterSuit,
                       int masterSlot, int masterPlayer, int partnerIgnored, int ruffsConsidered);
// Fills the possible-winner list for a candidate card (its slot and outlook at
// the level read from its record).
void ListPossibleTrickWinners(int candidate, int view, int level, int suit);
// Appends w to the list when w holds the trick after the player to move's card,
// w playing his best card and the others ducking.
void TestPossibleWinner(int view, int level, int suit, int slot, int w);
