#include "ai/vision/meld_deductions.h"

#include <cstring>

std::uint8_t gMeldCardMarked[4][10];
std::uint8_t gMeldApplied[4][3];
std::uint8_t gMeldAppliedOwnView[4][3];
std::uint8_t gSequenceRankMarks[10];
std::uint8_t gMeldDeductionChanged;

void ClearMeldMarks()
{
    std::memset(gMeldCardMarked, 0, sizeof gMeldCardMarked);
    std::memset(gMeldApplied, 0, sizeof gMeldApplied);
    std::memset(gMeldAppliedOwnView, 0, sizeof gMeldAppliedOwnView);
}

// The placements and the three families come with the meld deductions; until
// then the melds add nothing to the vision.
void ApplyTurnedCardAndMelds(int) {}
bool DeduceAnnouncedMelds(int, int) { return false; }
bool DeduceCarreSuitCounts(int, int) { return false; }
bool DeduceExcludedMelds(int, int) { return false; }
