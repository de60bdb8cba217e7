/*
 * Fills the automatic deal files and manages the game left unfinished. Each save works through
 * shared globals: the title, deal type and prepared-game mark are set, SetSaveTarget adds the path
 * and position, and SaveDealToFile then writes the deal. AutoSaveLastDeal does this twice, for the
 * last-game file and the game-deals file, and WriteFinalScoresInAutoSaveTitles later amends the
 * title of the last deal in each. The interrupted game has a file of its own, written by
 * SaveInterruptedGame or after the abandon question, and IsInterruptedGameResumable reads it back
 * to decide whether it can be taken up again.
 */
#include "files/auto_saves.h"

#include <algorithm>

#include "dialogs/advantage_dealing.h"
#include "dialogs/message_boxes.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_reader.h"
#include "files/prepared_games.h"
#include "files/program_paths.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "files/text_escapes.h"
#include "platform/platform.h"
#include "resources/file_access.h"
#include "resources/format_sanitise.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/command_state.h"
#include "resources/help_commands.h"
#include "resources/string_helpers.h"
#include "shell/dialog_toolkit.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"
#include "display/bitmap_helpers.h"
#include "resources/host_kind.h"

// Raised by BuildGameDealTitle to the number of the game it has just announced, so that the
// further deals of that game get the short title.
int gGamesAnnouncedInDealsFile = 0;

namespace {

constexpr int kSaveInterruptedGameText = 30408;
constexpr int kIdCreatePreparedGame = 120, kIdOpenGameDeals = 118, kIdResumeInterruptedGame = 2001;

// The destructor puts the earlier cursor back on every way out of the scope, early returns
// included.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};

// 0 stands both for a file whose header is refused and for one without deals, so the callers treat
// the two alike.
int ValidDealCount(const std::wstring& path)
{
    if (!CheckDealFileHeader(path)) return 0;
    return std::min(CountSections(kDealSectionName, FileSource(path)), kMaxDealsPerFile);
}

// A file that cannot take the automatic deals makes room for a new one. One
// of a newer format is kept aside, since a newer version of the program wrote it.
void ClearAutomaticFile(const std::wstring& path)
{
    if (!ProgramPathExists(path)) return;
    // The result is ignored: the call is made for gDealFileTooNew, which has to describe this file
    // before it is tested.
    CheckDealFileHeader(path);
    if (gDealFileTooNew) {
        const std::wstring aside = path + L".bak";
        if (MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING)) return;
    }
    DeleteProgramFile(path);
}

// The oldest deals go when the file would hold more than the setting keeps.
int TrimToSavedMax(const std::wstring& path, int count)
{
    // Room is made for the deal about to be saved. With a setting of 50 and 60 deals in the file,
    // 60 + 1 - 50 = 11 go, 49 stay, and the new deal becomes the 50th. A setting of 0 or less
    // counts as 1, so that every earlier deal goes.
    const int keep = std::max(1, gSavedGameDealsMax);
    if (count < keep) return count;
    DeleteLeadingSections(kDealSectionName, count + 1 - keep, FileSource(path));
    return keep - 1;
}

void SetSaveTarget(const std::wstring& path, int count)
{
    gDialogFilePath = path;
    // Positions count from 1, so count + 1 places the new deal after the last one.
    gSaveAsPosition = count + 1;
    gSaveAsDealCount = count;
}

bool CanSaveAutomatically() { return gSaveGameDeals && !gAdvantageTestRunning; }

std::wstring FormatNow(bool date)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t text[80] = L"";
    if (date) GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &now, nullptr, text, 80);
    else GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS | TIME_FORCE24HOURFORMAT, &now, nullptr, text, 80);
    return text;
}

std::wstring ComparisonSideLine(int side)
{
    std::wstring line = gComparisonSideNames[side];
    line += gLabelColon;
    line += L" ";
    // With 500 points before and 620 now the line ends in "620 (+120)"; without a gain the bracket
    // is left out.
    const int gain = gMatchTotals[side] - gMatchTotalsBefore[side];
    line += gain != 0 ? std::to_wstring(gMatchTotals[side]) + L" (+" + std::to_wstring(gain) + L")"
                      : std::to_wstring(gMatchTotals[side]);
    return line;
}

void AppendScoresToLastTitle(const std::wstring& path)
{
    const int count = ValidDealCount(path);
    if (count < 1) return;
    std::wstring title = ReadDealKeyStringFromFile(path, count, kKeyTitle, L"");
    // The old title is cut before the scores are added, and the joined text once more at
    // kDealTitleMaxChars. Only the added part is escaped here; the old title goes back as it was
    // read.
    if (title.size() > 1000) title.resize(1000);
    std::wstring added = title.empty() ? L"" : L" - ";
    added += ComparisonSideLine(0) + L" - " + ComparisonSideLine(1);
    std::wstring stored = title + EscapeTextForDealFile(added, kDealTitleMaxChars);
    if (stored.size() > kDealTitleMaxChars) stored.resize(kDealTitleMaxChars);
    SetDealKeyTextInFile(path, count, kKeyTitle, stored);
}

int InterruptedDealType()
{
    // A deal still being played outranks the other cases. After it, an outcome of 2 means that the
    // game is not decided yet, and a running comparison selects its own pair of types.
    if (gDealInProgress) return kDealUnfinished;
    const bool decided = gGameOutcome != 2;
    if (gComparisonRunning) return decided ? kDealDecidedGameComparison : kDealFinishedComparison;
    return decided ? kDealDecidedGame : kDealFinished;
}

void SaveIntoInterruptedGameFile()
{
    if (!CreateProgramFolder(gGamesFolder)) return;
    WaitCursor wait;
    const std::wstring path = BuildInterruptedGameFilePath();
    gSaveAsTitle.clear();
    gSaveMarksPreparedGame = false;
    gDealType = InterruptedDealType();
    int count = 0;
    // The first deal of a game starts the file afresh and becomes deal 1. In a comparison, or
    // later in the game, the deal is added after those already stored, and old ones are trimmed
    // only when the file has reached kMaxDealsPerFile.
    if (gFirstDealOfGame && !gComparisonRunning) {
        DeleteProgramFile(path);
    } else {
        count = std::min(CountSections(kDealSectionName, FileSource(path)), kMaxDealsPerFile);
        if (count >= kMaxDealsPerFile) count = TrimToSavedMax(path, count);
    }
    SetSaveTarget(path, count);
    SaveDealToFile(0);
}

}  // namespace

std::wstring BuildGameDealTitle()
{
    // SectionTextOf reads from the section selected here, so the selection has to stay in place
    // until the last text is fetched.
    SelectTextSection(L"[Deal title (auto save)]");
    std::wstring title = FormatWithInt(SectionTextOf(41110), gGameNumber);
    title += L" - ";
    title += gTaker == kAllPassed ? SectionTextOf(41112) : FormatWithInt(SectionTextOf(41111), gDealsPlayedInGame);
    // The first title built for a game gets an extra part, and the counter changes with it, so
    // call this once per saved deal.
    if (gGameNumber > gGamesAnnouncedInDealsFile) {
        ++gGamesAnnouncedInDealsFile;
        title += L" - ";
        if (gGamesAnnouncedInDealsFile == 1)
            title += SectionTextOf(41114) + L" (" + FormatNow(true) + L" - " + FormatNow(false) + L")";
        else
            title += SectionTextOf(41113);
        // The counter catches up when games were skipped. From 0 in game 3 it goes to 1, which
        // picks the text with date and time, and then to 3; later deals of game 3 add nothing, and
        // game 4 gets the plain text.
        gGamesAnnouncedInDealsFile = std::max(gGamesAnnouncedInDealsFile, gGameNumber);
    }
    ClearTextSection();
    return EscapeTextForDealFile(title, kDealTitleMaxChars);
}

void PrepareGameDealsTarget()
{
    const std::wstring path = BuildGameDealsFilePath();
    int count = ValidDealCount(path);
    if (count == 0) ClearAutomaticFile(path);
    // This archive is trimmed to the setting on each save, unlike the last-game file, which is
    // trimmed only at the format's limit.
    count = TrimToSavedMax(path, count);
    SetSaveTarget(path, count);
}

void PrepareLastGameTarget()
{
    const std::wstring path = BuildLastGameFilePath();
    int count = 0;
    if (gFirstDealOfGame) {
        DeleteProgramFile(path);
    } else {
        count = ValidDealCount(path);
        if (count == 0) ClearAutomaticFile(path);
        if (count >= kMaxDealsPerFile) count = TrimToSavedMax(path, count);
    }
    SetSaveTarget(path, count);
}

void AutoSaveLastDeal()
{
    // The folder is created last, so a save that is not wanted leaves no folder behind.
    if (gResumingFinishedDeal || !CanSaveAutomatically() || !CreateProgramFolder(gGamesFolder)) return;
    WaitCursor wait;
    gSaveAsTitle.clear();
    gDealType = kDealFinished;
    gSaveMarksPreparedGame = true;
    PrepareLastGameTarget();
    EnableCommand(kIdCreatePreparedGame, true);
    SaveDealToFile(0);

    // The second save needs its whole request set again, because both saves share the same
    // globals. This one carries a title and no prepared-game mark.
    gSaveAsTitle = BuildGameDealTitle();
    gDealType = kDealFinished;
    gSaveMarksPreparedGame = false;
    PrepareGameDealsTarget();
    EnableCommand(kIdOpenGameDeals, true);
    SaveDealToFile(0);
}

void WriteFinalScoresInAutoSaveTitles()
{
    // The scores are added to the last deal of each file, so the deal has to be saved before this
    // runs. The snapshot is taken even when automatic saving is off, and clearing
    // gComparisonRunning makes a second call do nothing.
    if (!gComparisonRunning) return;
    if (CanSaveAutomatically() && gSaveWithComparison) {
        WaitCursor wait;
        AppendScoresToLastTitle(BuildLastGameFilePath());
        AppendScoresToLastTitle(BuildGameDealsFilePath());
    }
    SaveComparisonDealSnapshot();
    gComparisonRunning = 0;
}

void SaveInterruptedGame()
{
    if (!gGameInProgress || gGameResumed || gPreparedGame || gAdvantageTestRunning) return;
    // A replayed deal is kept only as part of a running comparison.
    if (gDealIsReplay && !gComparisonRunning) return;
    SaveIntoInterruptedGameFile();
}

bool DeleteInterruptedGameFile()
{
    const std::wstring path = BuildInterruptedGameFilePath();
    return ProgramPathExists(path) && DeleteProgramFile(path);
}

bool IsInterruptedGameResumable()
{
    const std::wstring path = BuildInterruptedGameFilePath();
    if (!ProgramPathExists(path)) return false;
    const int count = std::min(CountSections(kDealSectionName, FileSource(path)), kMaxDealsPerFile);
    if (count < 1) return false;
    // Only the last deal decides. It is copied into memory and read there as section 1; the copy
    // must outlive the source, which points into its characters.
    const std::wstring last = ReadSectionText(kDealSectionName, count, FileSource(path));
    const SectionedSource source = ReadOnlySource(last.c_str());
    auto key = [&](int k, int d) { return GetSectionInt(kDealSectionName, 1, DealKeyName(k), d, source); };
    const int type = key(kKeyDealType, 0);
    // A missing type reads as 0 and so counts as resumable. A decided game qualifies only if a
    // warned bid or card was stored with it or a comparison mode is set.
    if (type >= 0 && type <= 2) return true;
    if (type != kDealDecidedGame) return false;
    return key(kKeyWarnedBidIndex, -1) != -1 || key(kKeyWarnedCardStep, -1) != -1 || gComparisonMode != 0;
}

void UpdateInterruptedGameCommands()
{
    // The file is examined last, so it is not opened when one of the flags already rules the
    // command out.
    EnableCommand(kIdResumeInterruptedGame,
                  !gPreparedGame && !gPreparedGameEnded && gGameOutcome == 2 && IsInterruptedGameResumable());
    UpdatePreparedGameCommand();
}

namespace {

constexpr int kAbandonText = 570, kAbandonKeepCheck = 571, kAbandonHelpButton = 9, kAbandonHelpTopic = 410;
// Hands the question to the dialog procedure, and must be set before the dialog is shown.
std::wstring gAbandonQuestion;

void ShowAbandonHelp(HWND box) { ShowHelp(box, gHelpFilePath.c_str(), 1, kAbandonHelpTopic); }

INT_PTR AbandonGameDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowTextW(box, gProductName.c_str());
        SetDlgItemTextW(box, kAbandonText, gAbandonQuestion.c_str());
        if (!IsRtlText(gAbandonQuestion.c_str())) ClearItemRtl(box, kAbandonText);
        SelectTextSection(L"[Dialog]");
        SetDlgItemTextW(box, IDYES, SectionTextOf(41003).c_str());
        SetDlgItemTextW(box, IDNO, SectionTextOf(41004).c_str());
        SetDlgItemTextW(box, kAbandonHelpButton, SectionTextOf(41002).c_str());
        SelectTextSection(L"[Confirmation messages]");
        SetDlgItemTextW(box, kAbandonKeepCheck, SectionTextOf(kSaveInterruptedGameText).c_str());
        ClearTextSection();
        SetCheck(box, kAbandonKeepCheck, gSaveInterruptedGame);
        if (IsDialogButtonOrderMirrored()) SwapItems(box, IDYES, kAbandonHelpButton);
        CenterDialogOnOwner(box);
        return TRUE;
    }
    case WM_HELP: ShowAbandonHelp(box); return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == kAbandonHelpButton) {
            ShowAbandonHelp(box);
            return TRUE;
        }
        if (id != IDYES && id != IDNO && id != IDCANCEL) return FALSE;
        // The check box is stored whatever the answer, so a No or a cancel also changes the
        // setting. Cancel then ends the dialog as No.
        gSaveInterruptedGame = IsChecked(box, kAbandonKeepCheck) != 0;
        EndDialog(box, id == IDYES ? IDYES : IDNO);
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

bool ConfirmAbandonGame(int textId, bool offerSave) { return ConfirmAbandonGameWithText(TextOf(textId), offerSave); }

bool ConfirmAbandonGameWithText(const std::wstring& text, bool offerSave)
{
    if (!offerSave) return ShowMessageBox(gMainWindow, text.c_str(), nullptr, kBoxStyleYesNo, true) == IDYES;
    MessageBeep(MB_ICONQUESTION);
    gAbandonQuestion = text;
    gLastMessageBoxTextId = 0;
    const bool yes =
        ShowDialog(gInstance, L"dlgBoiteIntPartie", gMainWindow, AbandonGameDialogProc, IsTabletMode() != 0) == IDYES;
    if (!yes) return false;
    CountInterruptedGame();
    // The dialog has just updated this setting. Unticked, an earlier interrupted game is deleted
    // as well; ticked, the game is written only in the middle of a deal that is no replay,
    // comparison or resumed game.
    if (!gSaveInterruptedGame) {
        DeleteInterruptedGameFile();
    } else if (gGameInProgress && gDealInProgress && !gDealIsReplay && !gComparisonRunning && !gGameResumed) {
        SaveIntoInterruptedGameFile();
    }
    return true;
}
