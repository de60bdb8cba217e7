// What the turned card and the melds of the first trick tell about the hands.
#pragma once

#include <cstdint>

// Cards already accounted for by a meld placed in the vision [suit][slot].
extern std::uint8_t gMeldCardMarked[4][10];
// Melds placed into the vision [first-trick position][meld index]; the second
// array only for view 0 at 100%.
extern std::uint8_t gMeldApplied[4][3];
extern std::uint8_t gMeldAppliedOwnView[4][3];
// Ranks used by a sequence whose height is public, by slot.
extern std::uint8_t gSequenceRankMarks[10];
extern std::uint8_t gMeldDeductionChanged;

// Candidates of the current meld search: top order index and suit (25 for a
// carré), in order of discovery; a sequence search finds at most 24.
constexpr int kMeldCandidateCapacity = 32;
extern int gMeldCandidateCount;
extern int gMeldCandidateSuitCount;
extern int gMeldCandidateSuits[4];
extern int gMeldCandidatesPerSuit[4];
extern int gMeldCandidates[kMeldCandidateCapacity][2];
// The bound of the position that the search for melds not announced examines.
extern int gMeldBoundType;
extern int gMeldBoundTop;
extern std::uint8_t gMeldBoundCancelled;
extern std::uint8_t gRespectMeldMarks;

// Clears the marks at the start of a certain-level build.
void ClearMeldMarks();
// Level 100%, card play only: the turned card goes to the taker, the melds
// whose cards are certain are placed.
void ApplyTurnedCardAndMelds(int view);
// The three deduction families, each reporting whether it changed the vision.
bool DeduceAnnouncedMelds(int view, int level);
bool DeduceCarreSuitCounts(int view, int level);
bool DeduceExcludedMelds(int view, int level);

// The first meld of a first-trick position was compared (or won at equal
// height as a trump sequence) by the last step the vision takes in.
int IsMeldComparedByLastStep(int position);
int IsMeldWonAtEqualHeightByLastStep(int position);
// Whether the certain level's reading of the melds differs with the vision
// taking in the given play step or stopping just before it.
bool DoesStepChangeMeldReading(int step);
// In some suit the player holds or held at least n cards.
int MayHoldCountInSomeSuit(int view, int level, int player, int n);
// Marks the meld placed and writes its cards as its holder's at 100%.
void PlaceMeld(int view, int position, int meld);
