// The moderne bid decision: a ladder of 22 stages (all-trump and no-trump
// takes among the classique ones, then the double and redouble sub-stages),
// then a score check on a very risky take.
#pragma once

// The moderne tables' view of the score: what a made take-kind contract counts
// for the taking team, and what the defence scores when it fails, by trump 0-5.
constexpr int kMadeContractPointsByTrump[6] = {110, 110, 110, 110, 200, 540};
constexpr int kFailedContractPointsByTrump[6] = {162, 162, 162, 162, 260, 774};

// A no-trump take is worth considering now (forLater: at the later no-trump stages).
int CanBidNoTrumpNow(int forLater);
// A weak suit may be taken in the hope of reaching all-trump.
int CanTakeSuitForAllTrump();
// Clears a take selected when the team's standing contract already wins the game.
void CancelTakeIfStandingContractWins();
int IsModernBidTooRiskyForScore();
void RunModernDoubleStages();
// A selected double (or redouble) that the game is won without becomes a pass;
// whether the check applied.
bool ReplaceUselessDouble();
