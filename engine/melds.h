// Melds of the first trick: their types, records and comparison state.
// The declaration from the meld buttons and the comparison fill these in;
// until a player declares, every record is empty (type 25) and nothing counts.
#pragma once

#include <cstdint>

// MeldType: 0 tierce, 1 second tierce, 2 cinquante, 3 second cinquante,
// 4 cent, 5 carré, 6 second carré, 25 none.
struct MeldRecord {
    std::int32_t player;
    std::int32_t type;
    std::int32_t topIndex;
    std::int32_t suit;
};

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

extern MeldRecord gMeldRecords[4][3];
extern MeldStatus gMeldStatus[4][3];
extern int gMeldLeaderTeam;
extern int gMeldPositionsKnown;
extern std::uint8_t gMeldDisplayActive;
extern int gMeldSelection[3];
extern const int kCarreValues[8];

int IsSequenceMeld(int type);
int GetMeldValue(int type, int topIndex, int trump);

// Empties the records (type 25, each position's player) and the comparison state.
void ClearMeldRecords();
// Brings the comparison state (which melds count) up to date with the records,
// gPlayPosition and the meld display.
void ResolveMelds();
// The meld buttons of the player to play at the first trick.
void PrepareMeldButtons();
// 1 when the declaration display takes the chosen card over (it then waits for 3014).
int DeclareMeldsWithCard();
void EndMeldDisplay();
int IsMeldRevealPending();
int ShouldPauseAfterMeld();
int ShouldPauseForMeldReveal();
void PlayFirstTrickMeldVoices();
void OnMeldDisplayTimerTick();
