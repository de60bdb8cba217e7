/*
 * Turns WM_COMMAND ids into engine calls. The switch maps an id to its operation and reports true
 * once that has run; an id it doesn't list goes on to RunTableCommand, whose answer is returned as
 * it stands. Two helpers feed ids back to the main window, one through the message queue and the
 * other directly, so engine code can trigger commands as the menus do.
 */
#include "engine/engine_commands.h"

#include "engine/auction.h"
#include "engine/belote.h"
#include "engine/card_play.h"
#include "engine/command_ids.h"
#include "engine/deal_model.h"
#include "engine/command_states.h"
#include "engine/game_lifecycle.h"
#include "engine/meld_buttons.h"
#include "engine/play_modes.h"
#include "engine/score_sheet.h"
#include "engine/sound_queue.h"
#include "shell/main_window.h"

#include "platform/platform.h"

// Returns before the command has run. Commands posted in a row are handled in that order, which
// the replays use to chain a jump, an erase and a speed change.
void PostMainCommand(int id)
{
    PostMessageW(gMainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// Unlike posting, this returns only after the window has handled the command.
void SendMainCommand(int id)
{
    if (gMainWindow) SendMessageW(gMainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

bool RunEngineCommand(int id)
{
    switch (id) {
    case ID_NEW_GAME:
    case ID_CONTINUE_GAME:
    case ID_COMPARE_DEAL:
    case ID_STUDY_FILE_DEAL:
    case ID_MAIN_ACTION:
    // Which action runs depends on the enabled commands; the id is passed on because StartNewGame
    // treats ID_START_PREPARED_GAME apart.
    case ID_START_PREPARED_GAME: RunMainGameAction(id); return true;
    case kCommandInterruptGame: CmdInterruptGame(); return true;
    case kCommandStopStudyingDeal: CmdStopStudyingDeal(); return true;
    case ID_INTERRUPT_GAME_NOW: InterruptGame(); return true;
    case ID_INTERRUPT_OR_CLEAR_SCORES: CmdInterruptOrClearScores(); return true;
    case ID_CLEAR_SCORES: CmdClearScores(); return true;
    case kCommandRedeal: CmdRedeal(); return true;
    case 1017: CmdRestoreCountingDeal(); return true;
    case 1018: CmdRestoreComparisonDeal(); return true;
    case ID_RESTORE_SAVED_DEAL: CmdRestoreSavedDeal(); return true;
    case ID_RESUME_CURRENT_STEP: ResumeCurrentStep(); return true;
    case kCommandReplayDeal:
        // GetKeyState is negative while the key is down.
        if (GetKeyState(VK_CONTROL) < 0) CmdReplayCardPlay();
        else CmdReplayDealNormally();
        return true;
    case ID_REPLAY_CARD_PLAY: CmdReplayCardPlay(); return true;
    case ID_REPLAY_BY_COMPUTER_WITH_BIDS: ReplayDealByComputer(kCommandFirstBid); return true;
    case kCommandReplayByComputer:
        // From the first trick once the card play began; Ctrl, or a deal that
        // never reached the card play, replays the auction too.
        ReplayDealByComputer(!gBiddingOver || GetKeyState(VK_CONTROL) < 0 ? kCommandFirstBid : kCommandFirstTrick);
        return true;
    case kCommandEraseAfterPosition: CmdEraseAfterPosition(); return true;
    case ID_CARD_CHOSEN: OnCardChosen(); return true;
    case ID_BID_CHOSEN: OnBidChosen(); return true;
    case ID_COLLECT_TRICK: OnCollectTrick(); return true;
    case ID_END_OF_BIDDING: OnEndOfBidding(); return true;
    case ID_MELD_DISPLAY_DONE: OnMeldDisplayDone(); return true;
    case ID_TERMINATE_QUICKLY: CmdTerminateQuickly(); return true;
    case ID_TOGGLE_BELOTE: ToggleBeloteAnnouncement(0, 0, 1); return true;
    case ID_MELD_KEY_0:
    case ID_MELD_KEY_0 + 1:
    case ID_MELD_KEY_0 + 2:
    case ID_MELD_KEY_0 + 3:
    case ID_MELD_KEY_4: OnMeldKey(id - ID_MELD_KEY_0); return true;
    case kCommandFirstBid: CmdFirstBid(); return true;
    case kCommandPreviousBid: CmdPreviousBid(); return true;
    case kCommandNextBid: CmdNextBid(); return true;
    case kCommandLastBid: CmdLastBid(); return true;
    case kCommandStepByStep: CmdStepByStepSpeed(); return true;
    case kCommandNormalSpeed: CmdNormalSpeed(); return true;
    case kCommandVeryFast: CmdVeryFastSpeed(); return true;
    // The ids map to types 0 to 3, the range SetBeloteType accepts: 1015 gives 2.
    case 1013:
    case 1014:
    case 1015:
    case 1016: CmdSetBeloteType(id - 1013); return true;
    // Here 451 gives length 1; likewise 454 below gives comparison mode 2.
    case 450:
    case 451: CmdSetGameLength(id - 450); return true;
    case 452:
    case 453:
    case 454: CmdSetCompareMode(id - 452); return true;
    default: return RunTableCommand(id);
    }
}
