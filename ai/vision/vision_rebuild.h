// Rebuild of the computer players' picture of where the cards lie, for the
// player to act and for the common view, at every certainty level. Nothing of a
// former rebuild survives: the history, the melds and the bids reproduce it.
#pragma once

// The last play step the meld deductions take into account, and the last one
// whose played-card meaning the deduction rules may read.
extern int gVisionLastStep;
extern int gDeductionLastStep;

// Rebuilds both views at every level. The engine calls it once gCurrentPlayer
// is the player about to bid or play.
void RecomputeVision();
// The same at a step where no decision follows: the card just played is read
// at once, as the later steps' deductions read its meaning, and the views are
// rebuilt only when CompletePendingVision is called, by the vision panel or a
// decision. Every rebuild starts afresh from the history, so the next step's
// vision is the same whether or not this one was rebuilt.
void RecomputeVisionForLaterReaders();
void CompletePendingVision();

void RebuildView(int view);
// Whether a rebuild during a card play without melds gives the own view the
// common view's certain level with the player's hand added, propagated; off
// in the test that compares it with the own view's build from the history.
extern bool gDeriveOwnCertainLevel;
// Level 100%: what the rules of the game make certain.
void BuildCertainLevel(int view);
// Levels 90% and 70%: the inferences from the play, the melds and the auction.
void DeriveUncertainLevels(int view, int lastStep);
void RunDeductionPasses(int view, int level, int lastStep);
void RunMeldDeductions(int view, int level);
