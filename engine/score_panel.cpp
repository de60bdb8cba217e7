/*
 * Reads the outcome of a deal and picks the sound that ends it and the word that names it.
 * PlayEndOfDealSound and PlayComparisonSound first test whether a sound may be heard, then queue
 * the number chosen by the matching Get function, where -1 means silence. The taker's team decides
 * most choices: it selects the bonus to inspect and shifts the sound to the East-West set. The
 * replay flag is a snapshot, so UpdateScorePanelReplayFlag must run before a painter reads it.
 */
#include "engine/score_panel.h"

#include "dialogs/advantage_dealing.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "engine/sound_queue.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"

namespace {

constexpr int kSoundVoidDeal = 13;
constexpr int kSoundMadeNorthSouth = 3;   // + 1 capot, + 2 down, + 3 litige; East-West + 5
constexpr int kSoundGameWonNorthSouth = 7, kSoundGameWonEastWest = 12;
constexpr int kEastWestOffset = 5;
constexpr int kCapotLastTrickBonus = 100;

int TakerTeam() { return gTakerTeam == kTeamEastWest ? kTeamEastWest : kTeamNorthSouth; }

}  // namespace

int gScorePanelShowsReplay = 0;

void UpdateScorePanelReplayFlag()
{
    gScorePanelShowsReplay = gGameInProgress && gDealIsReplay && gCountingDealSaved ? 1 : 0;
}

int IsMadeCapot()
{
    return gDealResult == kDealMade && gTricksWon[1 - TakerTeam()] == 0 ? 1 : 0;
}

int GetDealResultWordId()
{
    switch (gDealResult) {
    case kDealMade: return IsMadeCapot() ? 32007 : 32001;
    case kDealLitige: return 32005;
    case kDealDown: return 32004;
    default: return 0;
    }
}

int GetEndOfDealSound(bool voidDeal)
{
    if (voidDeal) return kSoundVoidDeal;
    if (!IsDealComplete(false)) return -1;
    // A decided game replaces the deal's own sound, except in a replay, which falls through to the
    // deal result below.
    if (!gDealIsReplay && (gGameOutcome == 0 || gGameOutcome == 1))
        return gGameOutcome == 0 ? kSoundGameWonNorthSouth : kSoundGameWonEastWest;
    int sound;
    switch (gDealResult) {
    case kDealMade: sound = gLastTrickBonus[TakerTeam()] == kCapotLastTrickBonus ? 1 : 0; break;
    case kDealDown: sound = 2; break;
    case kDealLitige: sound = 3; break;
    default: return -1;
    }
    // East-West down gives 3 + 2 + 5 = 10. The two sets fill 3 to 6 and 8 to 11, leaving 7 and 12
    // for the game sounds.
    return kSoundMadeNorthSouth + sound + (TakerTeam() == kTeamEastWest ? kEastWestOffset : 0);
}

void PlayEndOfDealSound(bool voidDeal)
{
    if (!AreSoundsAudible()) return;
    const int sound = GetEndOfDealSound(voidDeal);
    if (sound >= 0) EnqueueSound(sound, gCurrentPlayer);
}

int IsComparisonShown() { return gComparisonMode != 0 && !gDealFileMode ? 1 : 0; }

int GetComparisonSound()
{
    if (gGameOutcome == kGameGoesOn) {
        if (gMatchTotals[0] > gMatchTotalsBefore[0]) return 14;
        if (gMatchTotals[1] > gMatchTotalsBefore[1]) return 15;
        return 16;
    }
    if (gMatchTotals[0] > gMatchTotals[1]) return 17;
    if (gMatchTotals[1] > gMatchTotals[0]) return 18;
    return 19;
}

// Only the computer's replay of a deal for comparison ends with this sound;
// the replay runs at full speed, whose review would silence other sounds.
void PlayComparisonSound()
{
    if (!gComparisonRunning || !gSoundsOn || gAdvantageTestRunning || gGameResumed) return;
    EnqueueSound(GetComparisonSound(), kNoPlayer);
}
