// Melds of the first trick: their records and comparison state, the meld
// buttons prepared at each first-trick turn, the declaration made with the
// first card and the short display that follows it.
#pragma once

#include <cstdint>

#include "engine/meld_types.h"

// One declared meld. For a carré the suit carries no meaning but stays 0-3.
struct MeldRecord {
    std::int32_t player;
    std::int32_t type;      // MeldType
    std::int32_t topIndex;  // order index of the highest card, 2 to 7
    std::int32_t suit;
};

// The comparison state of one record, derived by ResolveMelds.
struct MeldStatus {
    std::uint8_t beaten;
    std::uint8_t withheld;
    std::uint8_t compared;
    std::int32_t comparedAt;
    std::uint8_t trumpAtEqualHeight;
    std::int32_t boundType;
    std::int32_t boundTop;
    std::uint8_t announcedLeading;
    std::uint8_t cancelled;
    std::uint8_t toReveal;
    std::uint8_t counts;
};

// Three records per first-trick position (0 the first player of the deal's play).
extern MeldRecord gMeldRecords[4][3];
extern MeldStatus gMeldStatus[4][3];
extern int gMeldLeaderTeam;      // -1 none yet, 0 or 1, 2 the best melds cancelled
extern int gMeldPositionsKnown;
extern std::uint8_t gMeldDisplayActive;
extern int gMeldSelection[3];
extern const int kCarreValues[8];

int IsSequenceMeld(int type);
int GetMeldValue(int type, int topIndex, int trump);

// Empties the records (type 25) and the comparison state.
void ClearMeldRecords();
// Recomputes gMeldLeaderTeam, gMeldPositionsKnown and gMeldStatus from the
// records, gPlayPosition and the meld display (defined with the comparison).
void ResolveMelds();
// Presses the meld buttons for the player to play at a first-trick turn.
void PrepareMeldButtons();
// Records the melds of the position from the pressed buttons; 1 when the
// declaration display takes the chosen card over (it then waits for 3014).
int DeclareMeldsWithCard();
int StartMeldDisplay(int position);
void EndMeldDisplay();
void OnMeldDisplayTimerTick();
// Queues the voices of the last known declaration.
void PlayFirstTrickMeldVoices();

int ShouldPauseAfterMeld(int position, int withStatus);
int ShouldPauseForMeldReveal();
int IsMeldRevealPending();
// Check of recorded melds before a recorded card step is replayed.
int AreMeldRecordsValid(int position, int player);
