// First-trick meld records, the meld buttons' preselection, the declaration
// with the first card and its display.
#include "engine/melds.h"

#include "ai/play/meld_finder.h"
#include "display/table_painters.h"
#include "engine/accessibility.h"
#include "engine/belote_zones.h"
#include "engine/card_play.h"
#include "engine/card_rules.h"
#include "engine/command_ids.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/meld_buttons.h"
#include "engine/meld_declaration.h"
#include "engine/rule_predicates.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"
#include "shell/delay_slots.h"

// Carries the first-trick melds from the preselected buttons to their announcement.
// PrepareMeldButtons sets the buttons before the card is chosen, DeclareMeldsWithCard turns them
// into records, and StartMeldDisplay resolves these, enters the card in the play history and
// starts a timed display. OnMeldDisplayTimerTick ends the wait by posting a command. gMeldRecords
// and gMeldStatus run in parallel, indexed by position in the trick and not by seat, and the
// status is read only after ResolveMelds has brought it up to date.
MeldRecord gMeldRecords[4][3];
MeldStatus gMeldStatus[4][3];
int gMeldLeaderTeam = -1;
int gMeldPositionsKnown = 0;
std::uint8_t gMeldDisplayActive = 0;
int gMeldSelection[3] = {kMeldNone, kMeldNone, kMeldNone};
// Indexed like kCarreOrderTrump: 7 is the jack at 200, 6 the nine at 150, and 2 to 5 are worth
// 100.
const int kCarreValues[8] = {0, 0, 100, 100, 100, 100, 150, 200};

namespace {

constexpr int kVoiceMeldBase = 25, kVoiceHigher = 29, kVoiceEqual = 31, kVoiceLower = 30;

void SelectRecordedTypes(int position)
{
    for (int k = 0; k < 3; ++k) gMeldSelection[k] = gMeldRecords[position][k].type;
}

void SelectFoundTypes()
{
    for (int k = 0; k < 3; ++k) gMeldSelection[k] = gFoundMeldTypes[k];
}

void ChooseMeldSelection(int position)
{
    for (int& t : gMeldSelection) t = kMeldNone;
    if (IsCardAlreadyRecorded()) {
        SelectRecordedTypes(position);
    } else if (IsComputerPlayer(gCurrentPlayer)) {
        SelectFoundTypes();
    } else if (FindUserChoice(position) != nullptr) {
        // This branch presses the buttons itself and leaves gMeldSelection empty, so
        // PrepareMeldButtons adds nothing to the saved choice.
        for (int b = 0; b < kMeldButtonCount; ++b) gMeldButtons[b].pressed = gSavedMeldButtons[b] ? 1 : 0;
    } else if (position < gPlayReplayLimit) {
        SelectRecordedTypes(position);
    } else if (gAutoMelds || IsAccessibilitySelectionOn()) {
        SelectFoundTypes();
    }
}

void DropRecordedContinuation()
{
    // This has to be asked before the recorded steps are cleared below, as the two saved flags
    // depend on there being a continuation.
    if (HasPlayStepsAfterPosition()) {
        gCountingDealSaved = 1;
        gComparisonDealSaved = gComparisonDone && !gComparisonRunning ? 1 : 0;
    }
    gPlayStepsRecorded = 0;
    gPlayReplayLimit = 0;
    gUserChoiceCount = 0;
}

void EnqueueMeldTypeVoice(int type, int player)
{
    const int single = GetSingleMeldType(type);
    // The range test keeps kMeldNone, 25, from indexing the table of eight words.
    if (single >= 0 && single < 8) EnqueueVoice(kVoiceMeldBase + kMeldVoiceWords[single], player);
}

// The pause conditions shared by both pauses for the user.
bool IsUserPauseWanted()
{
    return AreMeldsAllowed() && gClickAfterMeld && !IsPausedOrStepping() && !IsComputerPlayer(kSouth) &&
           !IsVeryFastPlay();
}

}  // namespace

int IsSequenceMeld(int type) { return type >= 0 && type < kMeldCarre ? 1 : 0; }

int GetMeldValue(int type, int topIndex, int trump)
{
    switch (type) {
    case kMeldTierce:
    case kMeldTierceDouble: return 20;
    case kMeldCinquante:
    case kMeldCinquanteDouble: return 50;
    case kMeldCent: return 100;
    case kMeldCarre:
    case kMeldCarreDouble:
        // Without a trump suit a carré is worth 100 whatever its rank, so the table applies to
        // trump contracts only.
        if (trump == kNoTrump) return 100;
        return topIndex >= 0 && topIndex < 8 ? kCarreValues[topIndex] : 0;
    default: return 0;
    }
}

void ClearMeldRecords()
{
    for (int pos = 0; pos < 4; ++pos)
        for (int r = 0; r < 3; ++r) {
            gMeldRecords[pos][r] = {kNoPlayer, kMeldNone, 0, 0};
            gMeldStatus[pos][r] = MeldStatus{};
            gMeldStatus[pos][r].comparedAt = -1;
            // Zero would be a tierce, so -1 marks the absence of a type, while 7 is the highest
            // top index there is.
            gMeldStatus[pos][r].boundType = -1;
            gMeldStatus[pos][r].boundTop = 7;
        }
    gMeldLeaderTeam = -1;
    gMeldPositionsKnown = 0;
    gMeldDisplayActive = 0;
    for (int& t : gMeldSelection) t = kMeldNone;
}

void PrepareMeldButtons()
{
    const int position = gPlayPosition;
    if (position < 0 || position > 3) return;
    FindMelds(0, gTrump);
    // The buttons are reset before the choice, because a saved user choice presses them directly.
    ResetMeldButtons();
    ChooseMeldSelection(position);
    if (gMeldSelection[0] != kMeldNone)
        for (int t : gMeldSelection)
            if (t != kMeldNone) SetMeldButton(t, 1);
    if (gReviewMode && IsComputerPlayer(gCurrentPlayer))
        for (MeldButton& b : gMeldButtons)
            for (int t : gFoundMeldTypes)
                if (t != kMeldNone && b.type == t) b.proposed = 1;
}

int DeclareMeldsWithCard()
{
    const int position = gPlayPosition;
    if (position < 0 || position > 3) return 0;
    if (!AreMeldsAllowed()) {
        // The records still name the player although they hold no meld, so the position keeps its
        // owner.
        for (MeldRecord& r : gMeldRecords[position]) r = {gCurrentPlayer, kMeldNone, 0, 0};
        return 0;
    }
    std::uint8_t pressed[kMeldButtonCount];
    for (int b = 0; b < kMeldButtonCount; ++b) pressed[b] = gMeldButtons[b].pressed;
    // Changed melds make the recorded continuation stale. It is dropped before the display starts,
    // since the pause test there reads gPlayStepsRecorded.
    if (CollectMeldsOfPosition(position, gCurrentPlayer, pressed)) DropRecordedContinuation();
    return StartMeldDisplay(position);
}

// Returns 1 when the timed display has started and the card must wait for it, 0 when play can go
// on at once.
int StartMeldDisplay(int position)
{
    if (position < 0 || position > 3) return 0;
    if (ShouldPauseAfterMeld(position, 0)) return 0;
    if (gMeldRecords[position][0].type == kMeldNone || IsPausedOrStepping()) return 0;
    // The flag is raised before ResolveMelds because the resolution depends on the meld display.
    gMeldDisplayActive = 1;
    ResolveMelds();
    RedrawTrickArea();
    if (gMeldStatus[position][0].withheld) {
        // A silent declaration is not shown: the card goes on the table at once.
        gMeldDisplayActive = 0;
        return 0;
    }
    // The card is shown with the declaration before it is applied. Whether
    // the recorded continuation still holds is decided before the step is
    // overwritten, as applying a different card would have decided it.
    PlayStep& step = gPlayHistory[position];
    if (step.suit != gChosenCard.suit || step.slot != gChosenCard.slot || step.flags != gChosenCard.flags)
        DropRecordedContinuation();
    step.player = gCurrentPlayer;
    step.suit = gChosenCard.suit;
    step.slot = gChosenCard.slot;
    step.flags = gChosenCard.flags;
    // The replay now reaches just past this card: at position 2 the limit becomes 3.
    gPlayReplayLimit = position + 1;
    StartDelay(kSlotMeldDisplay);
    UpdateGameMenuStates(false);
    RedrawBiddingBoxFrame();
    RedrawBeloteZones();
    PlayFirstTrickMeldVoices();
    ArmDelay(kSlotMeldDisplay);
    return 1;
}

void EndMeldDisplay() { gMeldDisplayActive = 0; }

void OnMeldDisplayTimerTick()
{
    if (!IsDelayArmed(kSlotMeldDisplay)) return;
    if (!(IsDelayElapsed(kSlotMeldDisplay) || IsVeryFastPlay())) return;
    // The delay stays armed while voices are queued, so a later tick tries again once they have
    // finished.
    if (gSoundQueueCount > 0) return;
    // Disarming before the post keeps the next tick from posting the command a second time.
    DisarmDelay(kSlotMeldDisplay);
    PostMainCommand(ID_MELD_DISPLAY_DONE);
}

void PlayFirstTrickMeldVoices()
{
    if (!AreVoicesAudible() || !AreMeldsAllowed()) return;
    ResolveMelds();
    // The voices belong to the latest known position of the first trick; with 3 known, position 2
    // speaks.
    if (gMeldPositionsKnown < 1 || gMeldPositionsKnown > 4) return;
    const int q = gMeldPositionsKnown - 1;
    const MeldRecord* records = gMeldRecords[q];
    const MeldStatus* status = gMeldStatus[q];
    const int player = records[0].player;
    if (records[0].type != kMeldNone) {
        if (!status[0].withheld) EnqueueMeldTypeVoice(records[0].type, player);
        int word = -1;
        // The word on height is chosen even when the type was withheld. A beaten meld is called
        // equal only if it was both compared and cancelled, and otherwise lower.
        if (status[0].beaten) word = status[0].compared && status[0].cancelled ? kVoiceEqual : kVoiceLower;
        else if (status[0].compared) word = kVoiceHigher;
        if (word >= 0) EnqueueVoice(word, player);
    }
    for (int k = 1; k < 3; ++k)
        if (records[k].type != kMeldNone && !status[k].withheld) EnqueueMeldTypeVoice(records[k].type, player);
}

int ShouldPauseAfterMeld(int position, int withStatus)
{
    if (position < 0 || position > 3 || !IsUserPauseWanted()) return 0;
    // A position replayed from the recorded steps does not stop the replay.
    if (gPlayStepsRecorded > position + 1) return 0;
    if (gMeldRecords[position][0].type == kMeldNone) return 0;
    // Without status the answer rests on the record alone, which lets StartMeldDisplay ask before
    // anything is resolved.
    if (!withStatus) return 1;
    ResolveMelds();
    const MeldStatus& s = gMeldStatus[position][0];
    if (s.withheld) return 0;
    // South's own meld stops the game only if it was beaten or compared; another player's does so
    // whenever it is not withheld.
    return gMeldRecords[position][0].player != kSouth || s.beaten || s.compared ? 1 : 0;
}

int ShouldPauseForMeldReveal()
{
    if (!IsUserPauseWanted() || HasPlayStepsAfterPosition()) return 0;
    ResolveMelds();
    return IsMeldRevealPending();
}

int IsMeldRevealPending()
{
    // Position 6 means six cards are down, two of them in the second trick, which is also where
    // the labels change to revealed cards.
    if (!AreMeldsAllowed() || gPlayPosition != 6) return 0;
    for (int q = 0; q < 4; ++q) {
        const MeldRecord& r = gMeldRecords[q][0];
        if (r.type != kMeldNone && r.player != kSouth && gMeldStatus[q][0].toReveal) return 1;
    }
    return 0;
}

int AreMeldRecordsValid(int position, int player)
{
    if (!AreMeldsAllowed()) return 1;
    if (position < 0 || position > 3) return 0;
    const MeldRecord* records = gMeldRecords[position];
    // The first two records must name the player even when empty; the third is checked only if it
    // holds a meld.
    if (records[0].player != player || records[1].player != player) return 0;
    for (int k = 0; k < 3; ++k) {
        const MeldRecord& r = records[k];
        if (r.type == kMeldNone) continue;
        // A top below 2 is impossible: the lowest tierce, seven to nine, has its top at index 2,
        // and the carré orders have no rank before that.
        if (r.player != player || r.type < 0 || r.type > kMeldCarreDouble || r.suit < 0 || r.suit > 3 ||
            r.topIndex < 2 || r.topIndex > 7)
            return 0;
    }
    return 1;
}
