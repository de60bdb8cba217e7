/*
 * Makes prepared games out of the last game's file, reopens them, and resumes an interrupted game.
 * Resuming rebuilds the state by replay: each stored deal is read into the engine's globals, moved
 * to its recorded end, then scored and entered in the score sheet as its type requires. The type
 * of the last deal read then helps decide where play goes on. The steps hand their results on
 * through globals, so the order of the calls matters.
 */
#include "files/game_file_commands.h"

#include <algorithm>

#include "ai/bidding/user_move_warnings.h"
#include "dialogs/deal_file_dialogs.h"
#include "display/table_painters.h"
#include "display/tablet_bar.h"
#include "files/recent_deal_files.h"
#include "resources/file_access.h"
#include "engine/bidding_rules.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/deck.h"
#include "engine/game_lifecycle.h"
#include "engine/melds.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "files/auto_saves.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_reader.h"
#include "files/prepared_games.h"
#include "files/rule_options.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "shell/command_line.h"
#include "shell/command_state.h"
#include "shell/main_window.h"

namespace {

constexpr int kIdInterruptGame = 1025, kIdRedeal = 1050, kIdChooseBeloteLevel = 123, kIdCreatePreparedGame = 120;

// The recorded moves of a stored deal taken to their end.
void PositionAtRecordedEnd()
{
    // Recorded cards take precedence over bids. With 20 steps recorded, gPlayPosition becomes 20
    // and, if that is below kPlayStepCount, the phase flags switch to card play. With none
    // recorded, the bid position can only be raised, and a deal already in card play is left as it
    // is.
    if (gPlayStepsRecorded > 0) {
        gPlayPosition = gPlayStepsRecorded;
        if (gPlayStepsRecorded < kPlayStepCount) {
            gCardPlayPhase = 1;
            gBiddingPhase = 0;
        }
    } else if (!gCardPlayPhase) {
        gBidPosition = std::max(gBidPosition, gBidsRecorded);
    }
}

void ScoreStoredDeal()
{
    DetermineContract();
    ResolveMelds();
    // gTaker is tested after DetermineContract; a deal that was passed out is cancelled instead of
    // computed.
    if (gTaker == kAllPassed) CancelDealScore();
    else ComputeDealResult();
}

void StartStoredDeal(bool first)
{
    gFirstDealOfGame = first ? 1 : 0;
    ResetScoresForNewDeal();
    if (first) {
        UpdateGameTypeMenus();
        UpdateWindowTitle();
    }
}

// Every stored deal replayed through the scoring, in order; the deal that was
// in progress leaves the file (it is saved again at its end). Returns the
// type of the last deal read.
int ReplayInterruptedGameFile(const std::wstring& path)
{
    gDealFilePath = path;
    gDealCount = std::min(CountSections(kDealSectionName, FileSource(path)), kMaxDealsPerFile);
    gDealsPlayedInGame = 0;
    gForceScoreSheetRecord = 1;
    gDealInProgress = 1;
    gReviewMode = 0;
    gCountingDealSaved = gComparisonDealSaved = 0;
    gGameOutcome = gMatchOutcome = 2;
    gGameEndRecord = gMatchEndRecord = -1;
    // Also the answer for a file without deals, where the loop does not run.
    int type = kDealUnfinished;
    for (int i = 1; i <= gDealCount; ++i) {
        ReadDeal(i, true);
        PositionAtRecordedEnd();
        // Taken once deal 1 has been read, so the backup holds the options as they stand after
        // that read.
        if (i == 1) SaveRuleOptionsToBackup();
        type = gDealType;
        switch (type) {
        case kDealFinished:
        case kDealDecidedGame:
            StartStoredDeal(i == 1);
            gDealIsReplay = gComparisonRunning = gComparisonDone = 0;
            ScoreStoredDeal();
            gForceScoreSheetRecord = 1;
            RecordDealInScoreSheet();
            SaveCountingDealSnapshot();
            gCountingDealSaved = 1;
            if (gPlayStepsRecorded >= kPlayStepCount) GatherTricksIntoDeck();
            break;
        case kDealFinishedComparison:
        case kDealDecidedGameComparison:
            // A comparison skips StartStoredDeal, so the scores are not reset for it.
            // gComparisonRunning is up just while the deal is scored and recorded, while
            // gComparisonDone stays set.
            gFirstDealOfGame = 0;
            gDealIsReplay = 1;
            gComparisonRunning = 1;
            gComparisonDone = 1;
            ScoreStoredDeal();
            gForceScoreSheetRecord = 1;
            RecordDealInScoreSheet();
            gComparisonRunning = 0;
            break;
        default:
            StartStoredDeal(i == 1);
            gDealIsReplay = gComparisonRunning = gComparisonDone = 0;
            gLiveCardPlayStarted = gQuickEndOffered = 0;
            gReviewMode = 0;
            gSouthByComputer = 0;
            gAllHandsVisible = 0;
            gInfoPanelMode = 0;
            gPlaySpeed = gGamePlaySpeed;
            DetermineContract();
            ResolveMelds();
            if (gTaker != kAllPassed && gBiddingOver) ComputeDealResult();
            // Count and index step back together after the deletion, so a following deal is read
            // at the same index. With 5 deals and the third deleted here, gDealCount becomes 4 and
            // the next pass has i = 3 again. For kDealUnfinished the loop ends instead.
            DeleteSection(kDealSectionName, i, FileSource(path));
            --gDealCount;
            --i;
            break;
        }
        if (type == kDealUnfinished) break;
    }
    return type;
}

}  // namespace

void CmdCreatePreparedGame()
{
    if (!LastGameFileExists()) {
        EnableCommand(kIdCreatePreparedGame, false);
        return;
    }
    if (!ShowCreatePreparedGameDialog()) return;
    // The last game copied whole onto the target, which it replaces safely.
    std::string bytes;
    if (!ReadWholeFile(BuildLastGameFilePath(), bytes) || !WriteFileReplacing(gPendingOpenPath, bytes)) return;
    // Reached when both the read and the write succeeded, so a failed copy never enters the recent
    // files.
    AddToRecentFiles(gPendingOpenPath);
    RebuildRecentFilesMenu();
}

void CmdReturnToPreparedGame()
{
    if (gPreparedGamePath.empty()) return;
    gFileFromCommandLine = gPreparedFromCommandLine ? 1 : 0;
    OpenDealFileByPath(gPreparedGamePath, true);
}

// Both refusals come before any state is changed. The replay points gDealFilePath at the
// interrupted game's file; the path is cleared afterwards, so play goes on without a deal file
// path.
void CmdResumeInterruptedGame()
{
    if (RefuseIfOtherInstancePlays(gMainWindow) || !IsInterruptedGameResumable()) return;
    if (gDealFileMode) CloseDealFile();
    gGameInProgress = 1;
    gGameResumed = 1;
    // The bid or card made despite a warning is offered again.
    gReturnedFromWarning = 1;
    EnableCommand(kIdInterruptGame, false);
    UncountInterruptedGame();
    DisableNavigationCommands();
    DisableMainActionCommands();
    const int lastType = ReplayInterruptedGameFile(BuildInterruptedGameFilePath());
    gDealFilePath.clear();
    EnableCommand(kIdInterruptGame, true);
    EnableCommand(kIdRedeal, true);
    EnableCommand(kIdChooseBeloteLevel, false);
    RedrawDealCounter();
    HideTabletBarTitleNow();
    if (gGamePlaySpeed == 1) {
        gPlaySpeed = 1;
        gPaused = 1;
    }
    // The flag is up just for the positioning calls below. A finished last deal that was passed
    // out is ended at once; any other goes to card play if its bidding is over, else to the
    // bidding.
    gResumingFinishedDeal = lastType != kDealUnfinished ? 1 : 0;
    if (gResumingFinishedDeal && gTaker == kAllPassed) FinishDealWithoutPlayNow();
    else if (gBiddingOver && !gBiddingPhase) PositionReviewAtCardPlay();
    else PositionReviewAtBidding();
    gResumingFinishedDeal = 0;
}

// A null or empty path is refused before any file access, and the header key is looked up once
// CheckDealFileHeader has accepted the file. A missing key counts as 0, not prepared.
bool IsPreparedGameFile(const wchar_t* path)
{
    if (!path || !*path || !CheckDealFileHeader(path)) return false;
    return GetSectionInt(kHeaderSectionName, 1, kDealFileHeaderKeys[kHeaderPreparedGame], 0, FileSource(path)) != 0 &&
           !IsAutomaticDealFile(path);
}
