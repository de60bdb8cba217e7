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

// Clears the marks at the start of a certain-level build.
void ClearMeldMarks();
// Level 100%, card play only: the turned card goes to the taker, the melds
// whose cards are certain are placed.
void ApplyTurnedCardAndMelds(int view);
// The three deduction families, each reporting whether it changed the vision.
bool DeduceAnnouncedMelds(int view, int level);
bool DeduceCarreSuitCounts(int view, int level);
bool DeduceExcludedMelds(int view, int level);
