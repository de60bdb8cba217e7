// Game and deal lifecycle.
#include "engine/game_lifecycle.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/user_move_warnings.h"
#include "ai/play/play_interpretation.h"
#include "dialogs/advantage_dealing.h"
#include "dialogs/message_boxes.h"
#include "display/action_panel.h"
#include "display/table_painters.h"
#include "display/tablet_bar.h"
#include "engine/accessibility.h"
#include "engine/auction.h"
#include "engine/bidding_rules.h"
#include "engine/card_play.h"
#include "engine/command_ids.h"
#include "engine/command_states.h"
#include "engine/dealing.h"
#include "engine/deal_model.h"
#include "engine/deck.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "engine/score_panel.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "engine/sound_queue.h"
#include "files/auto_saves.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "resources/format_sanitise.h"
#include "resources/text_lookup.h"
#include "files/deal_mirroring.h"
#include "files/deal_keys.h"
#include "files/deal_navigation_commands.h"
#include "files/recent_deal_files.h"
#include "shell/command_line.h"
#include "platform/system/shell.h"
#include "files/program_paths.h"
#include "files/special_deal_files.h"
#include "files/prepared_games.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/format_sanitise.h"
#include "resources/menu_texts.h"
#include "resources/text_lookup.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "resources/file_access.h"

// Raised by CmdRedeal around the restart, so code running inside it can tell a redeal from an
// ordinary new deal.
std::uint8_t gRedealing = 0;
// Counts from 1: StartDeal sets it to the deals already played in the game plus one.
int gDealNumber = 1;
std::uint8_t gPreparedGame = 0;
// Set by DecideDealFileOpening: 0 gives up the opening, 1 opens the file as a prepared game, 2 as
// an ordinary deal.
int gDealFileKind = 0;
std::uint8_t gOpenInNewInstance = 0;
std::uint8_t gOpenAsPreparedInNewInstance = 0;
std::uint8_t gGameResumed = 0;
std::uint8_t gResumingFinishedDeal = 0;
// Deals started since the last redeal; when it reaches 5, the redeal count is forgiven.
int gDealsSinceRedeal = 0;
int gRedealCount = 0;

namespace {

// The deal that counted for the game (A) and the computer's replay of it (B).
struct DealSnapshot {
    PlayStep playHistory[kPlayStepCount];
    BidRecord bidRecords[kBidRecordCount];
    MeldRecord meldRecords[4][3];
    int playMeanings[kPlayStepCount][kPlayMeaningFields];
    int bidMeanings[kBidRecordCount][kBidMeaningFields];
    int bidsRecorded;
    int playStepsRecorded;
    std::uint8_t biddingOver;
    int dealer;
    int taker;
    bool counterClockwise;
    int dealtDeck[32];
};

DealSnapshot gSnapshotA{};
DealSnapshot gSnapshotB{};

// Copies the records of the current deal by value, so later replays can overwrite the globals
// freely. Scores and positions are not kept: a restore has to set the positions and recompute the
// result.
void SaveSnapshot(DealSnapshot& s)
{
    for (int i = 0; i < kPlayStepCount; ++i) s.playHistory[i] = gPlayHistory[i];
    for (int i = 0; i < kBidRecordCount; ++i) s.bidRecords[i] = gBidRecords[i];
    for (int p = 0; p < 4; ++p)
        for (int r = 0; r < 3; ++r) s.meldRecords[p][r] = gMeldRecords[p][r];
    for (int i = 0; i < 32; ++i) s.dealtDeck[i] = gDealtDeck[i];
    // The sizes are those of the snapshot's arrays, so the global tables must keep the same
    // dimensions as the struct.
    std::memcpy(s.playMeanings, gPlayMeanings, sizeof s.playMeanings);
    std::memcpy(s.bidMeanings, gBidMeanings, sizeof s.bidMeanings);
    s.bidsRecorded = gBidsRecorded;
    s.playStepsRecorded = gPlayStepsRecorded;
    s.biddingOver = gBiddingOver;
    s.dealer = gDealer;
    s.taker = gTaker;
    s.counterClockwise = gCounterClockwise;
}

// Puts a kept deal back into the globals and rebuilds the hands from it. The bid and play
// positions are left alone; callers set them or post a command that moves to one.
void RestoreSnapshot(const DealSnapshot& s)
{
    for (int i = 0; i < kPlayStepCount; ++i) gPlayHistory[i] = s.playHistory[i];
    for (int i = 0; i < kBidRecordCount; ++i) gBidRecords[i] = s.bidRecords[i];
    for (int p = 0; p < 4; ++p)
        for (int r = 0; r < 3; ++r) gMeldRecords[p][r] = s.meldRecords[p][r];
    for (int i = 0; i < 32; ++i) gDealtDeck[i] = s.dealtDeck[i];
    std::memcpy(gPlayMeanings, s.playMeanings, sizeof s.playMeanings);
    // The raw copy bypasses whatever normally writes the play meanings, so the change has to be
    // announced separately.
    NotePlayMeaningsWritten();
    std::memcpy(gBidMeanings, s.bidMeanings, sizeof s.bidMeanings);
    // Keeps the count at most kBidRecordCount - 1, so it is still a valid index into gBidRecords:
    // a full table comes back one short.
    gBidsRecorded = s.bidsRecorded < kBidRecordCount ? s.bidsRecorded : kBidRecordCount - 1;
    gPlayStepsRecorded = s.playStepsRecorded;
    gBiddingOver = s.biddingOver;
    gDealer = s.dealer;
    // A deal kept before the user changed the direction of play.
    if (s.counterClockwise != gCounterClockwise) MirrorDirectionOfPlay();
    // Must follow the deck, the history and the mirroring, so that the hands match the records in
    // the present direction of play.
    RebuildHandsForCardPlay();
    // These are not part of the snapshot, so they are reset here; otherwise values from the deal
    // just replaced would apply to this one.
    gBidReplayLimit = 0;
    gPlayReplayLimit = 0;
    gUserChoiceCount = 0;
}

constexpr std::size_t kAnnouncementTextChars = 190;

bool IsCommandLinePreparedGame() { return gPreparedGame && gPreparedFromCommandLine; }

// Both ways of finishing a deal call this before they refresh the menus, because
// UpdateGameMenuStates reads gDealInProgress.
void ClearPhaseFlagsAtDealEnd()
{
    gCardPlayPhase = 0;
    gBiddingPhase = 0;
    gDealInProgress = 0;
    gLiveCardPlayStarted = 0;
    gQuickEndOffered = 0;
}

}  // namespace

// ---- The main action ----

void RunMainGameAction(int commandId)
{
    ClearSoundQueue();
    // The enabled commands choose the action, the file deal first. ShowNextAction enables one
    // command of this group, so in the usual case a single test succeeds.
    if (IsCommandEnabled(ID_STUDY_FILE_DEAL)) {
        CmdReplayFileDeal();
        return;
    }
    if (IsCommandEnabled(ID_CONTINUE_GAME)) ContinueGame();
    else if (IsCommandEnabled(ID_COMPARE_DEAL)) CompareDealWithComputer();
    else if (IsCommandEnabled(ID_NEW_GAME)) StartNewGame(commandId);
}

// True means that the user has been told and the caller must stop.
bool RefuseIfOtherInstancePlays(HWND owner)
{
    if (!IsGamePlayedInOtherInstance()) return false;
    ShowMessageBoxId(owner, 30524, nullptr, kBoxStyleInformation, false);
    return true;
}

// Returns false, with the game state untouched, when another instance is playing or the user keeps
// the prepared game. Otherwise it resets everything that lasts a whole game, then hands over to
// InitDeal for the deal itself.
bool StartNewGame(int commandId)
{
    if (RefuseIfOtherInstancePlays(gMainWindow)) return false;
    if (commandId != ID_START_PREPARED_GAME && gPreparedGame) {
        // 6 is IDYES; any other answer keeps the prepared game.
        if (ShowMessageBoxId(gMainWindow, 30412, nullptr, kBoxStyleYesNo, false) != 6) return false;
        EndPreparedGame();
        gPreparedGame = 0;
    }
    gGameInProgress = 1;
    gGameResumed = 0;
    EnableCommand(kCommandInterruptGame, true);
    EnableCommand(kCommandChooseLevel, false);
    DisableNavigationCommands();
    DisableMainActionCommands();
    gFirstDealOfGame = 1;
    gDealsPlayedInGame = 0;
    gCountingDealSaved = 0;
    gComparisonDealSaved = 0;
    // -1 stands for no warning given. IsComparisonOffered and IsComparisonWithBids test these
    // against -1, since 0 would be a real index.
    gWarnedBidIndex = -1;
    gWarnedCardStep = -1;
    gReturnedFromWarning = 0;
    gGameOutcome = kGameGoesOn;
    gMatchOutcome = kGameGoesOn;
    gGameEndRecord = -1;
    gMatchEndRecord = -1;
    CountStartedGame();
    CountStartedDeal();
    InitDeal();
    return true;
}

// Starts the next deal of the same game. Outcomes, deals played and warning indices are left as
// they are; only the first-deal mark and the state of the saved deals are cleared.
void ContinueGame()
{
    gFirstDealOfGame = 0;
    gCountingDealSaved = 0;
    gComparisonDealSaved = 0;
    gGameResumed = 0;
    DisableNavigationCommands();
    DisableMainActionCommands();
    CountStartedDeal();
    InitDeal();
}

// Returns the settings a replay or comparison may have changed to those of a deal played by the
// user, and empties the recorded counts, before StartDeal clears the records.
void InitDeal()
{
    gDealIsReplay = 0;
    gComparisonRunning = 0;
    gComparisonDone = 0;
    gLiveCardPlayStarted = 0;
    gQuickEndOffered = 0;
    gReviewMode = kStartDealsInReview;
    gReplayFromCardPlay = 0;
    gSouthByComputer = 0;
    gAllHandsVisible = 0;
    gInfoPanelMode = 0;
    gPlaySpeed = gGamePlaySpeed;
    gPlayStepsRecorded = 0;
    gPlayReplayLimit = 0;
    gUserChoiceCount = 0;
    gBidsRecorded = 0;
    gBidReplayLimit = 0;
    StartDeal();
}

// Old delays are disarmed first, so that none can fire into the new deal. The flags and records
// are then cleared before the command states and the display are refreshed, and dealing starts
// last.
void StartDeal()
{
    DisarmAllDelays();
    gDealInProgress = 1;
    gBiddingPhase = 0;
    gCardPlayPhase = 0;
    gPaused = 0;
    gBidPosition = 0;
    gPlayPosition = 0;
    gDealNumber = gDealsPlayedInGame + 1;
    ResetDealWarnings();
    gDealStarting = 1;
    // A new deal starts without the records of the last one.
    for (BidRecord& r : gBidRecords) r = {kNoPlayer, kBidPass, kNone};
    for (PlayStep& s : gPlayHistory) s = {kNoPlayer, kNone, kNone, 0};
    ClearBidMeanings();
    ClearMeldRecords();
    UpdateCommandStates();
    ClearTrickArea();
    EraseMedalSpotsNow();
    HideTabletBarTitleNow();
    RedrawDealCounter();
    ClearTrueDeal();
    StartDealing(nullptr);
}

// Ends the game without asking; ConfirmInterruptGame does the asking. The game flag falls before
// the menus are updated and the next action is chosen, so that GetNextMainAction offers a new
// game.
void InterruptGame()
{
    DisarmAllDelays();
    EnableCommand(kCommandInterruptGame, false);
    EnableCommand(kCommandChooseLevel, true);
    gGameInProgress = 0;
    DrawPlayArea();
    RedrawAllSeatLabelsPlain();
    gCardPlayPhase = 0;
    gBiddingPhase = 0;
    gDealInProgress = 0;
    gReviewMode = 0;
    gLiveCardPlayStarted = 0;
    gQuickEndOffered = 0;
    // A prepared game ends with the interruption, so the next StartNewGame does not ask about it
    // again.
    if (gPreparedGame) {
        EndPreparedGame();
        gPreparedGame = 0;
    }
    UpdateGameMenuStates(false);
    DisableViewCommands();
    DisableNavigationCommands();
    DiscardUncountedGameRecords();
    ResetGameScores();
    RedrawAllSeatLabelsPlain();
    RedrawSidePanel();
    RedrawDealCounter();
    ShowTabletBarTitleNow();
    ShowNextAction();
    ShowNextActionStatus();
}

// A game whose outcome is already decided still counts as unfinished while a comparison of its
// last deal is on offer.
int IsGameUnfinished() { return gGameInProgress && (gGameOutcome == kGameGoesOn || IsComparisonOffered()) ? 1 : 0; }

// True means go ahead, which includes the case where there was nothing to lose and no question was
// asked.
bool ConfirmInterruptGame()
{
    if (!IsGameUnfinished()) return true;
    return ConfirmAbandonGame(30400, !gPreparedGame);
}

void CmdInterruptGame()
{
    if (ConfirmInterruptGame()) InterruptGame();
}

void CmdInterruptOrClearScores()
{
    // With no unfinished game, the same command clears the score sheet instead, provided it holds
    // something.
    if (IsGameUnfinished()) CmdInterruptGame();
    else if (gScoreSheetCount > 0) CmdClearScores();
}

int CanRedeal() { return gGameInProgress && !gPreparedGame && gDealInProgress && !gDealIsReplay ? 1 : 0; }

void CmdRedeal()
{
    if (!(gDealInProgress && !gDealIsReplay && gGameInProgress)) {
        ShowMessageBoxId(gMainWindow, 30523, nullptr, kBoxStyleInformation, false);
        return;
    }
    if (ShowMessageBoxId(gMainWindow, 30410, nullptr, kBoxStyleYesNo, false) != 6) return;
    ClearTrueDeal();
    RedrawAllHands();
    // Counted before the restart, so that CountStartedDeal sees the new total and can warn at once
    // on the fifth redeal.
    CountRedeal();
    gRedealing = 1;
    // A redeal of the first deal restarts the whole game; a later one goes through ContinueGame,
    // which keeps the scores of the deals before it.
    if (gFirstDealOfGame) StartNewGame(ID_NEW_GAME);
    else ContinueGame();
    gRedealing = 0;
}

// ---- Counters of abandons and redeals ----

void CountStartedGame()
{
    if (gPreparedGame || gAdvantageWindowOpen) return;
    // Five starts with no interruption between them wipe the abandons. CountInterruptedGame sets
    // the start count to 0, so the next starts make 1, 2, 3, 4, and the fifth clears both
    // counters.
    if (++gGamesStartedCount >= 5) gGamesStartedCount = gGamesAbandonedCount = 0;
    // Tested after the wipe, so a fifth clean start avoids the warning. Once shown, the warning
    // also clears the redeal count, since both counters lead to the same message.
    if (gGamesAbandonedCount >= 5) {
        gGamesAbandonedCount = 0;
        gRedealCount = 0;
        ShowWarningBox(30360, 710);
    }
}

void CountStartedDeal()
{
    if (gPreparedGame) return;
    // The redealt deal itself counts as the first: CountRedeal sets 0, this makes it 1, and the
    // fourth deal after it reaches 5 and clears the redeals.
    if (++gDealsSinceRedeal >= 5) gDealsSinceRedeal = gRedealCount = 0;
    if (gRedealCount >= 5) {
        gRedealCount = 0;
        gGamesAbandonedCount = 0;
        ShowWarningBox(30360, 710);
    }
}

void CountRedeal()
{
    if (gPreparedGame) return;
    ++gRedealCount;
    gDealsSinceRedeal = 0;
}

void CountInterruptedGame()
{
    if (gPreparedGame || gAdvantageWindowOpen) return;
    // Stops at 5, the level at which the next CountStartedGame warns and starts again from 0.
    if (gGamesAbandonedCount < 5) ++gGamesAbandonedCount;
    gGamesStartedCount = 0;
}

// Takes back one abandon, never going below 0. The start count that the interruption reset is not
// brought back.
void UncountInterruptedGame()
{
    if (gPreparedGame || gAdvantageWindowOpen) return;
    if (gGamesAbandonedCount > 0) --gGamesAbandonedCount;
}

// ---- The end of a deal ----

void FinishDeal(HDC dc, bool playedToEnd)
{
    (void)dc;
    DisarmAllPlayDelays();
    DrawPlayArea();
    // The contract and the melds are settled before the result is computed from them.
    DetermineContract();
    ResolveMelds();
    ComputeDealResult();
    if (playedToEnd) PlayEndOfDealSound(false);
    ClearPhaseFlagsAtDealEnd();
    // Set before the navigation and the panels are refreshed, so they are drawn for a finished
    // deal.
    gReviewMode = 1;
    RedrawAllSeatLabelsPlain();
    EnableReviewNavigation();
    ShowNextActionStatus();
    RecordDealInScoreSheet();
    PlayComparisonSound();
    SaveInterruptedGame();
    if (gComparisonRunning) WriteFinalScoresInAutoSaveTitles();
    RedrawSidePanel();
    // Only the deal that counts becomes snapshot A and feeds the next pack. A replay must not
    // replace the deal it is compared with.
    if (gGameInProgress && !gDealIsReplay) {
        SaveCountingDealSnapshot();
        AutoSaveLastDeal();
        GatherTricksIntoDeck();
    }
    ShowNextAction();
}

void FinishDealNow(bool playedToEnd) { FinishDeal(nullptr, playedToEnd); }

// A deal of the running game is recorded even unplayed. A replay is recorded only with a
// comparison mode set, outside a deal file, and if everyone passed or all the card play is there.
int ShouldRecordUnplayedDeal()
{
    if (!gGameInProgress) return 0;
    if (!gDealIsReplay) return 1;
    return gComparisonMode != 0 && !gDealFileMode && (gTaker == kAllPassed || gPlayStepsRecorded >= kPlayStepCount)
               ? 1
               : 0;
}

// Ends a deal that has no card play to score: all passed, or stopped early. It follows FinishDeal
// but cancels the score instead of computing it, and does not gather the tricks into the next
// pack.
void FinishDealWithoutPlay(HDC dc)
{
    (void)dc;
    DisarmAllPlayDelays();
    DrawPlayArea();
    ClearPhaseFlagsAtDealEnd();
    // Lowered first and raised again only if the deal must be recorded, so an earlier request
    // cannot leak into this one.
    gForceScoreSheetRecord = 0;
    gReviewMode = 1;
    RedrawAllSeatLabelsPlain();
    EnableReviewNavigation();
    if (gGameInProgress) {
        CancelDealScore();
    } else {
        for (int t = 0; t < 2; ++t) gDealScores[t] = 0;
        gDealResult = kDealNotScored;
        gGameOutcome = kGameGoesOn;
        // Outside a game the taker is forgotten, but kAllPassed stays, because later tests such as
        // the one in CmdReplayCardPlay distinguish it.
        if (gTaker != kAllPassed) gTaker = kNoPlayer;
    }
    if (ShouldRecordUnplayedDeal()) {
        gForceScoreSheetRecord = 1;
        RecordDealInScoreSheet();
        PlayComparisonSound();
    }
    SaveInterruptedGame();
    if (gComparisonRunning) WriteFinalScoresInAutoSaveTitles();
    RedrawSidePanel();
    ShowNextActionStatus();
    if (gGameInProgress && !gDealIsReplay) {
        SaveCountingDealSnapshot();
        AutoSaveLastDeal();
    }
    ShowNextAction();
}

void FinishDealWithoutPlayNow() { FinishDealWithoutPlay(nullptr); }

// The argument says whether a finished deal is on view. Most entries need that, while redealing
// and command 1027 apply to a deal under way.
void UpdateGameMenuStates(bool afterDeal)
{
    EnableCommand(1022, afterDeal && gGameInProgress);
    EnableCommand(3341, afterDeal && gGameInProgress);
    EnableCommand(1023, afterDeal);
    EnableCommand(3340, afterDeal);
    EnableCommand(kCommandRedeal, CanRedeal());
    EnableCommand(1017, afterDeal && gGameInProgress && gCountingDealSaved);
    EnableCommand(1018, afterDeal && gGameInProgress && gComparisonDealSaved);
    EnableCommand(ID_SCORING_DETAIL, afterDeal && gPlayStepsRecorded >= kPlayStepCount);
    // Available only during a deal that does not count, being outside a game or a replay, and not
    // while the computer's comparison runs.
    EnableCommand(1027, !afterDeal && gDealInProgress && (!gGameInProgress || gDealIsReplay) && !gComparisonRunning);
    UpdateDealFileCommands();
}

void EnableReviewNavigation()
{
    UpdateGameMenuStates(true);
    DisableViewCommands();
    DisableNavigationCommands();
    EnableCommand(kCommandFirstBid, true);
    // Once the bidding is over, the review can move back through cards and tricks; if it never
    // ended, the only ways back are the first and the previous bid.
    if (gPlayStepsRecorded >= kPlayStepCount || gBiddingOver) {
        EnableCommand(kCommandLastBid, true);
        EnableCommand(kCommandPreviousCard, true);
        EnableCommand(kCommandPreviousTrick, true);
        EnableCommand(kCommandFirstTrick, true);
    } else {
        EnableCommand(kCommandPreviousBid, true);
    }
}

// The comparison comes before the next deal and before a new game, so it is still offered when the
// last deal has just decided the game.
int GetNextMainAction()
{
    if (!gGameInProgress) return ID_NEW_GAME;
    if (IsComparisonOffered()) return ID_COMPARE_DEAL;
    if (gGameOutcome == kGameGoesOn) return ID_CONTINUE_GAME;
    return ID_NEW_GAME;
}

void ShowNextAction()
{
    // The whole group is disabled first, so exactly one main action is left enabled. The ids from
    // ID_NEW_GAME to ID_STUDY_FILE_DEAL must therefore stay contiguous.
    for (int id = ID_NEW_GAME; id <= ID_STUDY_FILE_DEAL; ++id) EnableCommand(id, false);
    const int next = gDealFileMode ? ID_STUDY_FILE_DEAL : GetNextMainAction();
    EnableCommand(kCommandInterruptGame, next != ID_NEW_GAME);
    EnableCommand(next, true);
    FocusBigButton(next);
    if (next == ID_NEW_GAME) UpdateInterruptedGameCommands();
    RedrawActionPanel();
    // The advantage test records the games that end and plays on after every deal.
    if (gGameInProgress) OnAdvantageTestGameOver();
}

void ShowNextActionStatus()
{
    switch (GetNextMainAction()) {
    case ID_NEW_GAME: SetStatusMessage(30101, -1, false); break;
    case ID_CONTINUE_GAME: SetStatusMessage(30102, -1, false); break;
    case ID_COMPARE_DEAL: SetStatusMessage(30103, -1, false); break;
    default: break;
    }
}

// ---- Comparison ----

int IsComparisonOffered()
{
    // The order of the tests matters: a comparison already made is never offered again, while a
    // warned move or a command-line prepared game earns one even in mode 0. An all-passed deal
    // otherwise needs mode 2; in mode 1 it gives 0.
    if (gComparisonDone) return 0;
    if (gCompareEvenIfSystemBroken && (gWarnedBidIndex != -1 || gWarnedCardStep != -1)) return 1;
    if (IsCommandLinePreparedGame()) return 1;
    if (gComparisonMode == 0) return 0;
    if (gSnapshotA.taker != kAllPassed) return 1;
    return gComparisonMode == 2 ? 1 : 0;
}

void CompareDealWithComputer()
{
    gSouthByComputer = 1;
    gComparisonRunning = 1;
    // Set at the start rather than the end, so the comparison cannot be offered a second time when
    // the replay finishes.
    gComparisonDone = 1;
    gGameResumed = 0;
    CompareAnnouncement();
    RestoreCountingDealSnapshot();
    PostMainCommand(IsComparisonWithBids() ? kCommandFirstBid : kCommandFirstTrick);
    PostMainCommand(kCommandEraseAfterPosition);
    PostMainCommand(kCommandVeryFast);
    // Cleared last, because the announcement and the choice between first bid and first trick both
    // read the warnings.
    gWarnedBidIndex = -1;
    gWarnedCardStep = -1;
}

// In mode 1 the computer replays only the cards, unless a bid was warned about or the game came
// prepared from the command line.
int IsComparisonWithBids()
{
    if (gComparisonMode == 2 || gComparisonMode == 0) return 1;
    if (gWarnedBidIndex != -1) return 1;
    return IsCommandLinePreparedGame() ? 1 : 0;
}

std::wstring FormatCompareAnnouncement()
{
    // Each text is kept within the room the box gives one line.
    const auto part = [](int id) { return TextOf(id).substr(0, kAnnouncementTextChars); };
    std::wstring text = part(gWarnedBidIndex != -1 ? 30570 : 30571) + L"\n" + part(30572) + L"\n\n";
    text += part(30573) + L"\n\n" + part(30574) + L"\n";
    return text;
}

void CompareAnnouncement()
{
    // With a mode set, the user expects the comparison. In mode 0 it comes from a warned move,
    // which the text explains.
    if (gComparisonMode != 0 || (IsCommandLinePreparedGame())) return;
    ShowMessageBox(gMainWindow, FormatCompareAnnouncement().c_str(), nullptr, kBoxStyleExclamation, false);
}

// Packs the settings into decimal digits. Weak warnings, mode 2, comparison after a broken system,
// points and computer results give 3000 + 400 + 100 + 20 + 1 = 3521. Only the most inclusive
// warning level counts.
int GetComparisonCode()
{
    int code = 0;
    if (gShowWeakWarnings) code = 3000;
    else if (gShowStrongWarnings) code = 2000;
    else if (gShowCriticalWarnings) code = 1000;
    code += 200 * gComparisonMode;
    if (gCompareEvenIfSystemBroken) code += 100;
    code += gStatisticsByPoints ? 20 : 10;
    if (gShowComputerResults) code += 1;
    return code;
}

// ---- Snapshots ----

void SaveCountingDealSnapshot()
{
    SaveSnapshot(gSnapshotA);
}

void SaveComparisonDealSnapshot() { SaveSnapshot(gSnapshotB); }
void RestoreCountingDealSnapshot() { RestoreSnapshot(gSnapshotA); }
void RestoreComparisonDealSnapshot() { RestoreSnapshot(gSnapshotB); }

void CmdRestoreCountingDeal()
{
    RestoreCountingDealSnapshot();
    // Puts both positions at the end of the records, so the deal comes back as finished.
    gBidPosition = gBidsRecorded;
    gPlayPosition = gPlayStepsRecorded;
    // These two flags enable commands 1017 and 1018. With deal A on view, only B may be offered,
    // and only once its comparison has ended.
    gCountingDealSaved = 0;
    gComparisonDealSaved = gComparisonDone && !gComparisonRunning ? 1 : 0;
    gForceScoreSheetRecord = 0;
    // False leaves out the end-of-deal sound; the result is computed again, since the snapshot
    // does not hold it.
    FinishDealNow(false);
}

void CmdRestoreComparisonDeal()
{
    RestoreComparisonDealSnapshot();
    gBidPosition = gBidsRecorded;
    gPlayPosition = gPlayStepsRecorded;
    // The reverse of CmdRestoreCountingDeal: B is now on view, so A becomes the one to go back to.
    gCountingDealSaved = 1;
    gComparisonDealSaved = 0;
    gForceScoreSheetRecord = 0;
    FinishDealNow(false);
}

void CmdRestoreSavedDeal()
{
    if (!IsCommandEnabled(1017) && !IsCommandEnabled(1018)) return;
    ClearSoundQueue();
    // Only one of the two is normally enabled, so repeating this command switches between the two
    // deals.
    if (IsCommandEnabled(1017)) CmdRestoreCountingDeal();
    else CmdRestoreComparisonDeal();
}

// ---- Replays ----

void MarkDealReplayed()
{
    DisarmAllPlayDelays();
    gForceScoreSheetRecord = 0;
    ClearSoundQueue();
    // Only a finished deal turns into a replay here; one still being played keeps its status.
    // Hands and South's play follow the review mode, so a user replaying with review off still
    // plays South with hidden cards.
    if (!gDealInProgress) {
        gDealInProgress = 1;
        gDealIsReplay = 1;
        gAllHandsVisible = gReviewMode;
        gSouthByComputer = gReviewMode;
        if (gReviewMode && gGameInProgress) gInfoPanelMode = gGameInfoPanelMode;
    }
    if (!gReviewMode) gPaused = 1;
}

namespace {
// Must run before the commands are posted, so that they find South back in the user's hands and
// the review mode off.
void ResetForReplayByUser()
{
    gSouthByComputer = 0;
    gAllHandsVisible = 0;
    gInfoPanelMode = 0;
    gReviewMode = 0;
    gPlaySpeed = gGamePlaySpeed;
    gReplayFromCardPlay = 0;
}
}  // namespace

void CmdReplayDealNormally()
{
    ResetForReplayByUser();
    PostMainCommand(kCommandFirstBid);
    // Erasing works from the current position, so it must be queued behind the jump to the first
    // bid.
    PostMainCommand(kCommandEraseAfterPosition);
    if (gGamePlaySpeed == 1) PostMainCommand(kCommandNormalSpeed);
}

void CmdReplayCardPlay()
{
    ResetForReplayByUser();
    gReplayFromCardPlay = gTaker != kAllPassed ? 1 : 0;
    // EnableReviewNavigation enables the last bid only if the bidding ended. Without it there is
    // no card play to go back to, so the replay steps back one bid and erases nothing.
    if (!IsCommandEnabled(kCommandLastBid)) {
        PostMainCommand(kCommandPreviousBid);
        return;
    }
    PostMainCommand(kCommandLastBid);
    PostMainCommand(kCommandEraseAfterPosition);
}

// The start command sets how much is redone: from the first bid the auction is replayed too, from
// the first trick only the cards.
void ReplayDealByComputer(int startCommand)
{
    gSouthByComputer = 1;
    PostMainCommand(startCommand);
    PostMainCommand(kCommandEraseAfterPosition);
    PostMainCommand(kCommandVeryFast);
}

// Takes up the deal where its phase flags say it stands. With neither phase active, a deal from a
// file is finished with or without a score, depending on whether all its cards were recorded.
void ResumeCurrentStep()
{
    if (gCardPlayPhase) CardPlayStep();
    else if (gBiddingPhase) BiddingStep();
    else if (gDealFileMode) {
        if (gPlayStepsRecorded >= kPlayStepCount) FinishDealNow(false);
        else FinishDealWithoutPlayNow();
    }
}

// ---- Second instance ----

std::wstring FormatNewInstanceArguments(const std::wstring& path, int dealNumber)
{
    // A quote cannot be carried inside the quoted path.
    if (path.empty() || path.find(L'"') != std::wstring::npos) return std::wstring();
    // For deal 3 of a file this gives the quoted path, then F #3. Zero or negative numbers are
    // written the same way and carry special meanings.
    return L"\"" + path + L"\" F #" + std::to_wstring(dealNumber);
}

namespace {

bool StartInstanceOn(const std::wstring& path, int dealNumber)
{
    // The other process reads its command line as a path of this system.
    const std::string hostPath = ResolveProgramPath(path);
    if (hostPath.empty()) return false;
    const std::wstring arguments = FormatNewInstanceArguments(Utf8ToWide(hostPath), dealNumber);
    if (arguments.empty() || gProgramPath.empty()) return false;
    // -1 marks a file that is not yet among the recent ones, which the new instance needs a grant
    // to open.
    if (dealNumber == -1 && !GrantNewFileToNewInstance(path)) return false;
    const HINSTANCE result =
        ShellExecuteW(gMainWindow, L"open", gProgramPath.c_str(), arguments.c_str(), nullptr, SW_SHOWNORMAL);
    // ShellExecuteW reports success by a value above 32; smaller ones are error codes.
    const bool started = reinterpret_cast<INT_PTR>(result) > 32;
    // No copy will take the grant: it goes with the attempt.
    if (!started && dealNumber == -1) TakeNewFileGrant(path);
    return started;
}

int GetNewInstanceDealNumber()
{
    // The prepared case comes first, so a deal number from the command line is ignored for it.
    if (gOpenAsPreparedInNewInstance) return -3;
    return gCommandLineDealNumber > 0 ? gCommandLineDealNumber : -2;
}

}  // namespace

// Returns false only when the offer ends in kind 0. Otherwise it decides where the file opens:
// here if no game is running, or if a prepared game can take the place of the current one, and
// else in a new instance.
bool DecideDealFileOpening()
{
    const int version = GetDealKeyIntFromFile(gPendingOpenPath, 1, kKeyVersion, 0);
    gDealFileKind = version != 0 ? OfferPreparedGame() : 2;
    if (gDealFileKind == 0) return false;
    const bool prepared = gDealFileKind == 1;
    if (!gGameInProgress) {
        gPreparedGame = prepared ? 1 : 0;
        return true;
    }
    // A prepared game takes over here only if nothing would be lost, or if the game it replaces is
    // itself a prepared one.
    if (prepared && ((!IsGameUnfinished() && !IsComparisonOffered()) || gPreparedGame)) {
        if (gPreparedGame) InterruptGame();
        gPreparedGame = 1;
        return true;
    }
    gOpenInNewInstance = 1;
    gOpenAsPreparedInNewInstance = prepared ? 1 : 0;
    return true;
}

// True means that the file was meant for another instance and must not be opened here; it does not
// tell whether that instance started.
bool OpenDealFileInNewInstance()
{
    if (!gOpenInNewInstance) return false;
    gDealFileMode = false;
    const int dealNumber = gDealCount > 0 && IsInRecentFiles(gDealFilePath) ? GetNewInstanceDealNumber() : -1;
    StartInstanceOn(gDealFilePath, dealNumber);
    return true;
}

bool OpenCurrentDealInNewInstance()
{
    if (!gOpenInNewInstance) return false;
    gDealFileMode = false;
    StartInstanceOn(BuildGameDealsFilePath(), gSavedGameDealsMax);
    return true;
}

void CmdStopStudyingDeal()
{
    DisarmAllDelays();
    // Three cases: with the last card just played, its trick is still to be collected; with cards
    // missing, the deal ends unscored; otherwise the review jumps to the last trick.
    if (gPlayPosition == kPlayStepCount - 1) PostMainCommand(ID_COLLECT_TRICK);
    else if (gPlayStepsRecorded < kPlayStepCount) FinishDealWithoutPlayNow();
    else PostMainCommand(kCommandLastTrick);
}

// ---- Variant, game length and comparison mode ----

void SetBeloteType(int type, bool redrawPanel)
{
    if (type < 0 || type > 3) return;
    gRuleBeloteType.current = type;
    UpdateGameTypeMenus();
    UpdateWindowTitle();
    if (redrawPanel) RedrawSidePanel();
    // A type set while a deal file is open applies to that deal alone; the user's preference stays
    // as it was.
    if (!gDealFileMode) {
        gRuleBeloteType.preference = type;
        if (IsAccessibilitySelectionOn()) RefreshActionPanel();
    }
}

namespace {

// The deal of the open file played in another variant: its recorded moves go,
// and the first hands are dealt again when the dealing changes (coinchée).
void ChangeTypeOfFileDeal(int type)
{
    DisarmAllDelays();
    if (gRuleBeloteType.current == kCoinchee || type == kCoinchee) {
        gCardPlayPhase = 1;
        gBiddingPhase = 0;
    }
    // Read before the type changes, because the answer depends on it. A litige pending from before
    // is dropped only if the new type no longer allows one.
    const bool litigeBefore = IsLitigeAllowed() != 0;
    SetBeloteType(type, false);
    if (litigeBefore && !IsLitigeAllowed()) gPendingLitigeBefore = 0;
    TruncateRecordedMoves();
    ReplayBidsTo(0);
}

void ChangeLengthOfFileDeal(int kind)
{
    DisarmAllDelays();
    SetGameLength(kind);
    // Goes back to the phase the deal had reached, so the change of length does not undo the
    // auction.
    if (gBiddingOver && !gBiddingPhase) PositionReviewAtCardPlay();
    else PositionReviewAtBidding();
}

}  // namespace

bool ConfirmTypeOrLengthChange(bool isType)
{
    const std::wstring question = FormatWithText(TextOf(30401), TextOf(isType ? 30403 : 30402));
    return ConfirmAbandonGameWithText(question, !gPreparedGame);
}

void CmdSetBeloteType(int type)
{
    if (type == gRuleBeloteType.current) return;
    if (gGameInProgress) {
        if (IsGameUnfinished() && !ConfirmTypeOrLengthChange(true)) {
            // The type has not changed, so this puts the check mark back on the current one.
            UpdateGameTypeMenus();
            return;
        }
        InterruptGame();
    } else if (gDealFileMode) {
        ChangeTypeOfFileDeal(type);
        return;
    }
    SetBeloteType(type, true);
}

// Ignores kinds other than 0 and 1. As with the type, a deal file changes only the current value
// and not the preference.
void SetGameLength(int kind)
{
    if (kind < 0 || kind > 1) return;
    gRuleGameType.current = kind;
    SetGameLengthMenuTexts();
    RedrawDealCounter();
    if (!gDealFileMode) gRuleGameType.preference = kind;
}

void CmdSetGameLength(int kind)
{
    if (kind == gRuleGameType.current) return;
    if (gGameInProgress) {
        if (IsGameUnfinished() && !ConfirmTypeOrLengthChange(false)) {
            SetGameLengthMenuTexts();
            return;
        }
        InterruptGame();
    } else if (gDealFileMode) {
        ChangeLengthOfFileDeal(kind);
        return;
    }
    SetGameLength(kind);
}

namespace {

// "Partie en %d points" with the target, its key written after it; the
// language's text is a format that may only take this one number.
void SetGameLengthItemText(int commandId, int textId, int value, const wchar_t* keyName)
{
    wchar_t format[kMenuTextChars];
    LoadSectionText(format, kMenuTextChars, textId);
    const std::wstring filled = FormatWithInt(format, value);
    wchar_t text[kMenuTextChars];
    // Leaves room for the terminator, which copy does not write, so a long translation is cut
    // rather than overrunning the buffer.
    const std::size_t kept = std::min<std::size_t>(filled.size(), kMenuTextChars - 1);
    filled.copy(text, kept);
    text[kept] = L'\0';
    AppendAcceleratorText(text, kMenuTextChars, kHintShift, kHintF1, 0, keyName);
    SetMenuItemText(gMainMenu, commandId, text);
}

}  // namespace

void SetGameLengthMenuTexts()
{
    if (gMainMenu) {
        // The item texts are looked up in this section, so it must be selected before both calls
        // and cleared after them.
        SelectTextSection(L"[Preferences]");
        SetGameLengthItemText(450, 40200, GetGameTargetPoints(), L"2");
        SetGameLengthItemText(451, 40201, gRuleDealsPerGame.current, L"3");
        ClearTextSection();
    }
    CheckCommandRadio(450 + gRuleGameType.current, 450, 451);
}

void UpdateGameTypeMenus()
{
    for (int id = 1013; id <= 1016; ++id) EnableCommand(id, true);
    for (int id : {1020, 1021, 1026, 1051, 1052, 1053}) EnableCommand(id, true);
    CheckCommandRadio(1013 + gRuleBeloteType.current, 1013, 1016);
    SetGameLengthMenuTexts();
    // In a deal file no comparison mode applies, and -1 matches no item of the group.
    CheckCommandRadio(gDealFileMode ? -1 : 452 + gComparisonMode, 452, 454);
}

void CmdSetCompareMode(int mode)
{
    if (mode < 0 || mode > 2) return;
    gComparisonMode = mode;
    CheckCommandRadio(gDealFileMode ? -1 : 452 + mode, 452, 454);
    // Runs the current step again, so that a deal under way takes the new mode into account.
    if (gBiddingPhase) BiddingStep();
    else if (gCardPlayPhase) CardPlayStep();
    else {
        RedrawSidePanel();
        // The mode can change whether a comparison is offered, so the main action is chosen again,
        // but only if one was already waiting and the comparison has not been made.
        if (!gComparisonDone &&
            (IsCommandEnabled(ID_NEW_GAME) || IsCommandEnabled(ID_CONTINUE_GAME) || IsCommandEnabled(ID_COMPARE_DEAL))) {
            ShowNextAction();
            ShowNextActionStatus();
        }
    }
}
