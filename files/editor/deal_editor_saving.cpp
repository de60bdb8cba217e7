// Writing the edited deal: a new deal inserted at its position, or the deal
// shown rewritten, restarted at its auction when its cards or its dealer
// changed.
#include "files/editor/deal_editor_saving.h"

#include "dialogs/message_boxes.h"
#include "display/table_painters.h"
#include "engine/deal_model.h"
#include "engine/dealing.h"
#include "engine/game_lifecycle.h"
#include "engine/scoring.h"
#include "files/deal_clipboard_commands.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_writer.h"
#include "files/editor/deal_editor_commands.h"
#include "files/editor/deal_editor_dialog.h"
#include "files/editor/deal_editor_model.h"
#include "preferences/preference_pages.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

namespace {

// Turns the editor's hands, dealer and scores into the program's current deal and writes it.
// SaveDealEditor leads: it reads the score fields, completes and checks the hands, builds the pack
// in gEditorDeck, then inserts a new deal or updates the one shown. A change of cards or dealer
// resets the recorded bids and play, while a change of scores alone skips that reset. Both ways of
// restarting a deal keep the same order: reset, copy the pack, deal the first packets, write.
constexpr int kIdLoadFileDeal = 3007;

// Posted, not sent, so the call returns without waiting for the window to handle the command.
void PostLoadFileDeal()
{
    if (gMainWindow != nullptr) PostMessageW(gMainWindow, WM_COMMAND, kIdLoadFileDeal, 0);
}

// The index order must match the comparison in SaveEditorChanges, or a change would be missed or
// stored in the wrong total.
void CopyEditorScores()
{
    gGameTotalsBefore[0] = gEditorScores[0];
    gGameTotalsBefore[1] = gEditorScores[1];
    gPendingLitigeBefore = gEditorScores[2];
    gDealNumber = gEditorScores[3];
}

// The pack as the game will deal it, whatever the view shown.
void BuildFullEditorDeck()
{
    if (gEditorView == kEditorViewBidding) {
        ClearEditorHands();
        DealEditorDeck();
    }
    BuildEditorDeck();
}

void WriteRestartedDeal(int dealNumber)
{
    DisarmAllDelays();
    ResetDealForEditor();
    for (int i = 0; i < 32; ++i) gDealtDeck[i] = gEditorDeck[i];
    DealFirstPacketsFromEditor();
    WriteDeal(dealNumber, true, false);
}

}  // namespace

void ResetDealForEditor()
{
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    gBiddingOver = 0;
    gBidPosition = gPlayPosition = 0;
    gBidsRecorded = gPlayStepsRecorded = 0;
    gBidReplayLimit = gPlayReplayLimit = 0;
    gLiveCardPlayStarted = 0;
    gDealer = gEditorDealer;
    CopyEditorScores();
}

// The first bidder is derived from gDealer, so ResetDealForEditor must have set the dealer before
// this runs.
void DealFirstPacketsFromEditor()
{
    RebuildHandsForBidding();
    gBidRecords[0].player = GetNextPlayer(gDealer);
}

bool SaveInsertedDeal()
{
    DisarmAllDelays();
    gCurrentDealNumber = gEditorInsertPosition;
    ResetDealForEditor();
    for (int i = 0; i < 32; ++i) gDealtDeck[i] = gEditorDeck[i];
    DealFirstPacketsFromEditor();
    gDealEdited = false;
    gDealTitle.clear();
    InsertEmptyDealSection(gEditorInsertPosition);
    WriteDeal(gEditorInsertPosition, true, false);
    SetDealKeyText(gEditorInsertPosition, kKeyTitle, L"", true);
    PostLoadFileDeal();
    return true;
}

bool SaveEditorChanges()
{
    // A new dealer alone counts as changed cards, because the same pack dealt from another seat
    // gives different hands.
    bool cardsChanged = gEditorDealer != gDealer;
    for (int i = 0; i < 32 && !cardsChanged; ++i) cardsChanged = gEditorDeck[i] != gDealtDeck[i];
    const bool wasEmpty = gDealCount == 0;
    if (wasEmpty) gCurrentDealNumber = 1;
    if (cardsChanged || wasEmpty) {
        gDealEdited = true;
        WriteRestartedDeal(gCurrentDealNumber);
        if (wasEmpty) CountFirstDealOfEmptyFile();
        PostLoadFileDeal();
        return true;
    }
    const bool scoresChanged = gEditorScores[0] != gGameTotalsBefore[0] || gEditorScores[1] != gGameTotalsBefore[1] ||
                               gEditorScores[2] != gPendingLitigeBefore || gEditorScores[3] != gDealNumber;
    // False tells that neither the pack, the dealer nor the scores differed, and nothing was
    // written.
    if (!scoresChanged) return false;
    DisarmAllDelays();
    gDealEdited = true;
    gDealer = gEditorDealer;
    CopyEditorScores();
    RedrawDealCounter();
    RedrawTrickArea();
    WriteDeal(gCurrentDealNumber, true, false);
    ResumeGameAfterSettingChange();
    return true;
}

// Answers false just for an incomplete deal, after telling the user; true also comes back when a
// file check stops the save or nothing had changed.
bool SaveDealEditor(HWND dialog)
{
    ReadEditorScoreFields(dialog);
    NormaliseEditorDealing();
    if (gEditorPoolCount > 0) DealPoolAtRandom();
    if (gEditorView == kEditorViewBidding) {
        // The pack is built before the hands are cleared, since they are then dealt again from
        // gEditorDeck alone.
        BuildEditorDeck();
        ClearEditorHands();
        DealEditorDeck();
        gEditorView = kEditorViewEdition;
    }
    // Only a whole deal is written: 32 cards once each, every hand as the
    // game deals it.
    if (!IsEditorDealComplete()) {
        ShowMessageBoxId(dialog, kTextIncompleteDeal, nullptr, kBoxStyleExclamation, true);
        return false;
    }
    LeaveEditorHandLayout();
    if (!CheckCurrentFileValid(true) || CheckCurrentFileReadOnly(true)) return true;
    // The pack must be final here: SaveInsertedDeal copies it and SaveEditorChanges compares it
    // with gDealtDeck.
    BuildFullEditorDeck();
    if (gEditorInsertMode) SaveInsertedDeal();
    else SaveEditorChanges();
    return true;
}
