/*
 * Opens, creates, closes and saves deal files, and shows their deals for study. Openings by path
 * check the file and set gPendingOpenPath. They and the dialog openings then meet in
 * OpenPendingFile, which adopts the path, reads the header and enters deal-file mode, where the
 * current deal is read and replayed to its recorded position. The path, deal count, current number
 * and header values of the open file are shared globals, so its header is written back before
 * another path takes its place. SaveDealAs borrows the same globals for its target and afterwards
 * puts them back, unless the target is the open file.
 */
#include "files/deal_file_commands.h"

#include "ai/bidding/user_move_warnings.h"
#include "dialogs/deal_file_dialogs.h"
#include "dialogs/message_boxes.h"
#include "display/side_panel_layout.h"
#include "display/table_painters.h"
#include "display/tablet_bar.h"
#include "engine/auction.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/melds.h"
#include "engine/play_navigation.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "engine/sound_queue.h"
#include "engine/command_states.h"
#include "engine/engine_commands.h"
#include "engine/command_ids.h"
#include "files/auto_saves.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_navigation_commands.h"
#include "files/deal_reader.h"
#include "files/deal_writer.h"
#include "files/prepared_games.h"
#include "files/recent_deal_files.h"
#include "files/rule_options.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "resources/file_access.h"
#include "resources/text_lookup.h"
#include "shell/command_line.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"

std::wstring gDialogFilePath;
int gSaveAsDealCount = 0;
int gSaveAsPosition = 1;
std::wstring gSaveAsTitle;
bool gSaveMarksPreparedGame = false;

namespace {

constexpr int kIdInterruptGame = 1025;
constexpr int kIdStudyFileDeal = 2006;
constexpr int kTextFileMoved = 30511, kTextReadOnly = 30510;
constexpr int kTextOpenImpossible = 30501, kTextWrongFormat = 30502, kTextMissing = 30503, kTextTooNew = 30504;
constexpr int kTextStartGame = 30100;

// The file is checked anew at each call, so one moved or damaged since it was opened is noticed.
// An empty path fails without a check.
bool IsFileStillValid() { return !gDealFilePath.empty() && CheckDealFileHeader(gDealFilePath); }

void GiveBackUserViewOptions()
{
    RestoreUserStudyViewOptions();
}

// A file replacing the open one, or opened outside deal-file mode.
void AdoptPendingDealFile(int requestedDeal)
{
    // Compared before gDealFilePath takes the pending path; afterwards the two would always match.
    const bool sameFile = gDealFileMode && IsSamePath(gDealFilePath, gPendingOpenPath);
    // Runs while gDealFilePath still names the old file. If that file is no longer valid, no
    // header is written to it.
    if (gDealFileMode && IsFileStillValid()) {
        GiveBackUserViewOptions();
        WriteDealFileHeader(true);
    }
    // Reopening the open file, or handing a file to another instance, leaves the count alone.
    if (!gOpenInNewInstance && !sameFile) ++gFileSessionCount;
    gDealFilePath = gPendingOpenPath;
    // The recent list must be asked before AddToRecentFiles below, or a file opened for the first
    // time would be found there too.
    const bool stored = requestedDeal == -2 || requestedDeal == -3 || IsInRecentFiles(gDealFilePath) ||
                        IsAutomaticDealFile(gDealFilePath);
    ReadDealFileHeader(stored, -1);
    AddToRecentFiles(gDealFilePath);
    RebuildRecentFilesMenu();
}

// Called after every OpenByPath, refused openings included, so that a later CmdOpenRecentFile with
// fromMenu 0 does not try the same command-line file again.
void ClearCommandLineRequest()
{
    gReopenDealFileAtStart = false;
    gOpeningCommandLineFile = 0;
    gCommandLineDealNumber = 0;
    gFileFromCommandLine = 0;
}

// Steps 3 to 6 of every opening, once the pending path has passed its checks.
// closeDialogs: an opening that does not come from the open dialog (a recent
// file, an example, another copy's request) may find a dialog still open.
bool OpenPendingFile(int requestedDeal, bool writeHeaderFirst, bool closeDialogs)
{
    // Callers set gOpenInNewInstance to 0 beforehand, so an earlier choice cannot carry over. It
    // is tested only after this call.
    if (!DecideDealFileOpening()) return false;
    AdoptPendingDealFile(requestedDeal);
    if (gOpenInNewInstance) {
        // The game-deals file is shown at its last saved deals.
        if (IsSamePath(gDealFilePath, BuildGameDealsFilePath())) OpenCurrentDealInNewInstance();
        else OpenDealFileInNewInstance();
        return true;
    }
    DiscardUncountedGameRecords();
    EnableCommand(kIdInterruptGame, false);
    gGameInProgress = 0;
    // A newly created file needs its header before EnterDealFileMode reads a deal from it.
    if (writeHeaderFirst) WriteDealFileHeader(true);
    if (closeDialogs) CloseOpenDialogs();
    EnterDealFileMode();
    return true;
}

// The path of an opening that does not come from the open dialog.
bool CheckPendingFile(const std::wstring& path, int requestedDeal, bool showErrors, bool fromCommandLine)
{
    if (path.empty()) return false;
    // Only the new file this program handed to a second instance skips the
    // check: a "#-1" from anywhere else must not turn any file into a deal file.
    const bool grantedNewFile = requestedDeal == -1 && fromCommandLine && TakeNewFileGrant(path);
    if (!grantedNewFile && !CheckDealFileHeader(path)) {
        // A file that is there and readable but refused is damaged or of another format.
        if (showErrors || fromCommandLine) ShowOpenFileError(gMainWindow, !ProgramFileReadable(path), true);
        return false;
    }
    // Reached only by an accepted path, so a refused file leaves the pending path as it was.
    SetPendingOpenPath(path);
    return true;
}

// A requested number of -1 works twice: with the grant it lets CheckPendingFile pass a file
// without a header, and it makes OpenPendingFile write that header. The result is also true when
// another instance was given the file.
bool OpenByPath(const std::wstring& path, bool showErrors, bool fromCommandLine)
{
    gOpenInNewInstance = 0;
    // Read before ClearCommandLineRequest sets it to 0.
    const int requested = fromCommandLine ? gCommandLineDealNumber : 0;
    bool opened = false;
    if (CheckPendingFile(path, requested, showErrors, fromCommandLine))
        opened = OpenPendingFile(requested, requested == -1, true);
    ClearCommandLineRequest();
    return opened;
}

// The choice depends on gBiddingPhase, which both branches clear, so it is made before either
// runs. A deal goes to the card play only when its bidding is over and no longer under way.
void PositionLoadedDeal()
{
    if (gBiddingPhase || !gBiddingOver) PositionReviewAtBidding();
    else PositionReviewAtCardPlay();
}

}  // namespace

// The hands are dealt again from the pack and the review moves to the
// recorded position.
void PositionReviewAtBidding()
{
    // Kept aside because the replay counts up from 0. With a recorded position of 3, gBidPosition
    // drops to 0, the contract is determined with no bid replayed, and ReplayBidsTo(3) brings the
    // bids back.
    const int target = gBidPosition;
    gBiddingPhase = 0;
    gCardPlayPhase = 0;
    gBidPosition = 0;
    DetermineContract();
    ReplayBidsTo(target);
}

void PositionReviewAtCardPlay()
{
    const int target = gPlayPosition;
    gBiddingPhase = 0;
    gCardPlayPhase = 0;
    gPlayPosition = 0;
    // gBidPosition keeps its recorded value here, so the contract is known before the first card
    // is replayed. Only the play position restarts at 0.
    DetermineContract();
    ReplayCardsTo(target);
}

void SetPendingOpenPath(const std::wstring& path) { gPendingOpenPath = path; }

bool CheckCurrentFileValid(bool showMessage)
{
    if (IsFileStillValid()) return true;
    if (showMessage) ShowMessageBoxId(gMainWindow, kTextFileMoved, nullptr, kBoxStyleExclamation, true);
    return false;
}

// True means the file cannot be written, the opposite sense to CheckCurrentFileValid, where true
// lets the caller go on. The title is refreshed when the state differs from the one last shown,
// even if no message is wanted.
bool CheckCurrentFileReadOnly(bool showMessage)
{
    const bool readOnly = IsDealFileReadOnly();
    if (readOnly != (gDealFileReadOnlyShown != 0)) UpdateWindowTitle();
    if (readOnly && showMessage) ShowMessageBoxId(gMainWindow, kTextReadOnly, nullptr, kBoxStyleExclamation, true);
    return readOnly;
}

// The too-new text wins over the other two. It rests on gDealFileTooNew, which belongs to the file
// checked last, so this must follow the failed check before another file is checked.
void ShowOpenFileError(HWND owner, bool missingOrUnreadable, bool adapted)
{
    std::wstring text = TextOf(kTextOpenImpossible) + L"\n\n";
    if (gDealFileTooNew) text += TextOf(kTextTooNew);
    else if (missingOrUnreadable) text += TextOf(kTextMissing);
    else text += TextOf(kTextWrongFormat);
    ShowMessageBox(owner, text.c_str(), nullptr, kBoxStyleInformation, adapted);
}

void RestoreFileViewOptions()
{
    gSouthByComputer = gStudySouthComputer ? 1 : 0;
    gAllHandsVisible = gStudyAllHandsVisible ? 1 : 0;
    gInfoPanelMode = gStudyInfoPanelMode;
}

void EnterDealFileMode()
{
    DisarmAllDelays();
    // A prepared game is played, not studied, so this path returns before deal-file mode is
    // switched on.
    if (gDealFileKind == 1 && gPreparedGame) {
        StartPreparedGame();
        return;
    }
    gDealFileMode = true;
    // Set before the bidding box is measured, so that its size suits the new mode.
    gDealFileModeForLayout = 1;
    ComputeBiddingBoxSize();
    RestoreFileViewOptions();
    LoadCurrentFileDeal();
}

// Sounds and delays left from the previous deal are dropped first, so that none goes off in the
// new one. The deal is read from the file again, which is how CmdRestoreStudyPosition discards
// moves made during study.
void LoadCurrentFileDeal()
{
    ClearSoundQueue();
    DisarmAllDelays();
    ReadDeal(gCurrentDealNumber, true);
    PositionFileDealReview();
}

void PositionFileDealReview()
{
    UpdateDealNavigationCommands();
    gDealInProgress = 1;
    gReviewMode = 1;
    // Choices and warnings of the previous deal must not show up in this one.
    gUserChoiceCount = 0;
    gWarnedBidCode = gWarnedBidLevel = kNone;
    gWarnedCardSuit = gWarnedCardSlot = kNone;
    gWarnedCardGravity = 0;
    UpdateGameTypeMenus();
    UpdateWindowTitle();
    RedrawRulesIndicator();
    RedrawDealCounter();
    HideTabletBarTitleNow();
    // A bid record that fails the check is dropped as a whole. With gBiddingOver also 0,
    // PositionLoadedDeal takes the bidding branch with target 0, so the deal appears before its
    // first bid. This must come before that call.
    if (!ValidateBidRecordRange(0, gBidPosition)) {
        gBidPosition = gBidsRecorded = gBidReplayLimit = 0;
        gBiddingOver = 0;
    }
    PositionLoadedDeal();
    SetStatusMessage(20001, -1, true);
}

void CloseDealFile()
{
    DisarmAllDelays();
    if (gDealFileMode && IsFileStillValid()) WriteDealFileHeader(true);
    // Remembered because the mode flag is cleared before the view options are given back. Without
    // an open file there are none to return.
    const bool wasOpen = gDealFileMode;
    gDealFileMode = false;
    gDealFileModeForLayout = 0;
    ComputeBiddingBoxSize();
    if (wasOpen) GiveBackUserViewOptions();
    gCardPlayPhase = gBiddingPhase = gDealInProgress = 0;
    gPlayPosition = 0;
    gDealer = kNoPlayer;
    gDealEdited = false;
    ClearTrueDeal();
    UpdateGameMenuStates(false);
    DisableViewCommands();
    DisableNavigationCommands();
    // The user's rules return before the game type menus and the rules indicator are redrawn, or
    // these would still show the rules of the file's deal.
    RestoreRuleOptionsFromBackup();
    UpdateGameTypeMenus();
    UpdateDealNavigationCommands();
    gDealTitleForStatus[0] = 0;
    UpdateWindowTitle();
    RedrawRulesIndicator();
    RedrawDealCounter();
    ResetGameScores();
    RedrawPlayArea();
    RedrawAllSeatLabels();
    RedrawSidePanel();
    ShowTabletBarTitleNow();
    ShowNextAction();
    SetStatusMessage(kTextStartGame, -1, true);
}

void CmdCreateDealFile()
{
    gOpenInNewInstance = 0;
    // A cancelled dialog leaves the open file and any running game untouched.
    if (!ShowCreateDealFileDialog()) return;
    OpenPendingFile(0, true, false);
}

void CmdOpenDealFile()
{
    gOpenInNewInstance = 0;
    if (!ShowOpenDealFileDialog()) return;
    // A file the dialog created holds nothing yet: its header is written first.
    OpenPendingFile(0, gOpenDialogCreatedFile != 0, false);
}

// A command-line opening passes showErrors false, yet CheckPendingFile still reports a refused
// file because fromCommandLine is true. A recent file is refused silently when fromMenu is 0.
void CmdOpenRecentFile(int index, int fromMenu)
{
    if (fromMenu == 0 && gOpeningCommandLineFile) {
        OpenByPath(gCommandLineFile, false, true);
        return;
    }
    if (index < 0 || index >= kRecentFileCount) return;
    // A copy, since the opening adds the path to the recent list and may move the entries.
    const std::wstring path = gRecentFiles[index];
    OpenByPath(path, fromMenu != 0, false);
}

void CmdOpenExampleFile(int index) { OpenByPath(BuildExampleFilePath(index), true, false); }

void CmdOpenGameDealsFile() { OpenByPath(BuildGameDealsFilePath(), true, false); }

bool OpenDealFileByPath(const std::wstring& path, bool showErrors) { return OpenByPath(path, showErrors, false); }

void CmdSaveStudyPosition()
{
    // Validity is tested first, so a missing file gives one message and not a second about being
    // read-only.
    if (!gDealFileMode || !CheckCurrentFileValid(true) || CheckCurrentFileReadOnly(true)) return;
    WriteDeal(gCurrentDealNumber, true, false);
    CountFirstDealOfEmptyFile();
}

void CmdRestoreStudyPosition()
{
    if (!gDealFileMode || !CheckCurrentFileValid(true)) return;
    DisarmAllDelays();
    LoadCurrentFileDeal();
}

void CmdReplayFileDeal()
{
    EnableCommand(kIdStudyFileDeal, false);
    ApplyPresentationOnDealChange();
    LoadCurrentFileDeal();
    if (!gDealInProgress) PostMainCommand(kCommandFirstBid);
}

void SaveDealToFile(int askName) { SaveDealAs(askName != 0, false); }

// The target takes over the globals of the open file, receives a new deal section in memory and is
// saved in one go. Then either the old values return, or, when the target is the open file, its
// new deal is loaded.
void SaveDealAs(bool ask, bool quiet)
{
    // The save dialog fills the request; the automatic saves fill it themselves.
    if (ask && !ShowSaveDealAsDialog()) return;
    const bool inFileMode = gDealFileMode;
    const std::wstring openPath = gDealFilePath;
    const int openCount = gDealCount;
    const int openCurrent = gCurrentDealNumber;
    // Written before the target is loaded, so that a save into the open file starts from its
    // current header.
    if (inFileMode) WriteDealFileHeader(true);

    gDealFilePath = gDialogFilePath;
    // Reading the target's header overwrites these values.
    const int savedSouth = gHeaderSouthComputer, savedAll = gHeaderAllHandsVisible, savedDisplay = gHeaderDisplayType;
    const bool savedApply = gHeaderApplyPresentation, savedPrepared = gHeaderPreparedGame;
    const std::uint8_t savedWarnings = gHeaderAllowWarnings;
    const StudyViewOptions savedBackup = gStudyViewBackup;
    const bool savedStudySouth = gStudySouthComputer, savedStudyAll = gStudyAllHandsVisible;
    const int savedStudyPanel = gStudyInfoPanelMode;
    // The target is changed in memory and rewritten once, whole or not at all.
    std::wstring target;
    LoadTextFile(gDealFilePath, target);
    ReadDealFileHeaderFromText(target, false, gSaveAsDealCount);
    // The target's header must not change the user's view options.
    gStudyViewBackup = savedBackup;
    gStudySouthComputer = savedStudySouth, gStudyAllHandsVisible = savedStudyAll, gStudyInfoPanelMode = savedStudyPanel;
    // Only an automatic save gives a new file its presentation: one the user
    // names keeps the view he chooses.
    if (gDealCount == 0) {
        if (!ask && !quiet) {
            gHeaderSouthComputer = 1;
            gHeaderAllHandsVisible = 1;
            gHeaderDisplayType = 0;
            gHeaderApplyPresentation = true;
            gHeaderPreparedGame = gSaveMarksPreparedGame;
        }
    }
    // For an example file both header writes and the save are skipped, so the inserted deal stays
    // in the local text and is lost on return.
    const bool writable = !IsExampleFile(gDealFilePath);
    if (writable) WriteDealFileHeaderInto(target, false);
    // Keeps the insertion inside the file or just behind its last deal. With 5 deals, a request
    // for 9 becomes 6 and a request for 0 becomes 1.
    const int position = std::clamp(gSaveAsPosition, 1, gDealCount + 1);
    InsertSectionHeader(kDealSectionName, position, gDealCount, kDealSectionName, MemorySource(target));
    // Raised after the insertion, which needs the count without the new section.
    ++gDealCount;
    const bool fromStart = gGameInProgress && !gDealInProgress && !gSaveDealsAtGameEnd;
    std::wstring* previousText = gCurrentTextSource;
    // Directs the deal writing to the text in memory. The former pointer must come back before
    // return, because target is a local variable.
    gCurrentTextSource = &target;
    WriteDeal(position, false, fromStart);
    SetDealKeyText(position, kKeyTitle, gSaveAsTitle, false);
    gCurrentTextSource = previousText;
    gCurrentDealNumber = position;
    if (writable) {
        // Written a second time because gCurrentDealNumber now names the inserted deal.
        WriteDealFileHeaderInto(target, true);
        SaveTextFile(gDealFilePath, target);
    }
    AddToRecentFiles(gDealFilePath);

    const bool sameFile = inFileMode && IsSamePath(openPath, gDialogFilePath);
    // With another file open, that file is entered in the recent list again after the target.
    // Outside deal-file mode the values return without this.
    if (inFileMode && !sameFile) {
        gHeaderSouthComputer = savedSouth, gHeaderAllHandsVisible = savedAll, gHeaderDisplayType = savedDisplay;
        gHeaderApplyPresentation = savedApply, gHeaderPreparedGame = savedPrepared;
        gHeaderAllowWarnings = savedWarnings;
        gDealFilePath = openPath;
        gDealCount = openCount;
        gCurrentDealNumber = openCurrent;
        AddToRecentFiles(gDealFilePath);
    } else if (!inFileMode) {
        gHeaderSouthComputer = savedSouth, gHeaderAllHandsVisible = savedAll, gHeaderDisplayType = savedDisplay;
        gHeaderApplyPresentation = savedApply, gHeaderPreparedGame = savedPrepared;
        gHeaderAllowWarnings = savedWarnings;
        gDealFilePath = openPath;
        gDealCount = openCount;
        gCurrentDealNumber = openCurrent;
    }
    RebuildRecentFilesMenu();
    // Here the globals already hold the new count and position, so the inserted deal becomes the
    // one shown.
    if (sameFile) LoadCurrentFileDeal();
}

// Unlike CloseDealFile, this leaves the mode, the engine and the display as they are.
void SaveDealFileStateOnClose()
{
    if (!gDealFileMode || !IsFileStillValid()) return;
    GiveBackUserViewOptions();
    WriteDealFileHeader(true);
}
