// First-trick meld records and their comparison state.
#include "engine/melds.h"

#include "engine/deal_model.h"

MeldRecord gMeldRecords[4][3];
MeldStatus gMeldStatus[4][3];
int gMeldLeaderTeam = -1;
int gMeldPositionsKnown = 0;
std::uint8_t gMeldDisplayActive = 0;
int gMeldSelection[3] = {kNone, kNone, kNone};
const int kCarreValues[8] = {0, 0, 100, 100, 100, 100, 150, 200};

int IsSequenceMeld(int type) { return type >= 0 && type < 5 ? 1 : 0; }

int GetMeldValue(int type, int topIndex, int trump)
{
    switch (type) {
    case 0:
    case 1: return 20;
    case 2:
    case 3: return 50;
    case 4: return 100;
    case 5:
    case 6:
        if (trump == kNoTrump) return 100;
        return topIndex >= 0 && topIndex < 8 ? kCarreValues[topIndex] : 0;
    default: return 0;
    }
}

void ClearMeldRecords()
{
    for (int pos = 0; pos < 4; ++pos)
        for (int r = 0; r < 3; ++r) {
            gMeldRecords[pos][r] = {kNoPlayer, kNone, 0, 0};
            gMeldStatus[pos][r] = MeldStatus{};
            gMeldStatus[pos][r].comparedAt = -1;
            gMeldStatus[pos][r].boundType = -1;
            gMeldStatus[pos][r].boundTop = 7;
        }
    gMeldLeaderTeam = -1;
    gMeldPositionsKnown = 0;
    gMeldDisplayActive = 0;
    for (int& t : gMeldSelection) t = kNone;
}

void ResolveMelds()
{
    // No declaration exists before the meld buttons and their comparison are
    // in place: with empty records no meld counts.
    for (int pos = 0; pos < 4; ++pos)
        for (int r = 0; r < 3; ++r)
            if (gMeldRecords[pos][r].type == kNone) gMeldStatus[pos][r].counts = 0;
}

void PrepareMeldButtons() {}
int DeclareMeldsWithCard() { return 0; }
void EndMeldDisplay() { gMeldDisplayActive = 0; }
int IsMeldRevealPending() { return 0; }
int ShouldPauseAfterMeld() { return 0; }
int ShouldPauseForMeldReveal() { return 0; }
void PlayFirstTrickMeldVoices() {}
void OnMeldDisplayTimerTick() {}
