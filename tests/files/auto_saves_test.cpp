// The automatic saves of played deals and of the interrupted game, their
// trimming and titles, and saves cut short by a full disk or a killed process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "deal_test_support.h"
#include "engine/game_lifecycle.h"
#include "engine/score_sheet.h"
#include "files/auto_saves.h"
#include "files/deal_file_commands.h"
#include "files/deal_keys.h"
#include "files/deal_reader.h"
#include "files/game_file_commands.h"
#include "files/program_paths.h"
#include "files/sectioned_text.h"
#include "files/special_deal_files.h"
#include "resources/file_access.h"
#include "resources/short_texts.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_driver.h"
#include "shell/dialog_toolkit.h"

#include <functional>

using namespace deal_test;

namespace {

// Gives each test its own emptied folder and a state of globals in which a played deal of a
// running game waits to be saved. The tests then change single globals, call the save or resume
// commands, and read the files back through Deals and Title. The globals outlive a test and
// TearDown clears only the running game, so a test that depends on another global has to set it
// itself.
class AutoSavesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder bears the test's name, so tests don't count each other's deals; emptying it
        // matters because the counts start from no file, and an earlier run would have left its
        // own.
        const std::string folder = std::string(QUORVIN_TEST_OUTPUT_DIR "/auto_saves/") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Each byte becomes one wide character, which gives the right path only while the folder
        // name is plain ASCII.
        gGamesFolder = std::wstring(folder.begin(), folder.end());
        gCurrentUser = 2;
        gSaveGameDeals = true;
        // The trimming test relies on this limit: it saves 21 deals and expects 20 to remain.
        gSavedGameDealsMax = 20;
        gSaveDealsAtGameEnd = true;
        gGamesAnnouncedInDealsFile = 0;
        gDealFileMode = false;
        SetUpPlayedDeal();
        gGameInProgress = 1;
        gDealInProgress = 0;
        gGameNumber = 1;
        gDealsPlayedInGame = 1;
        gFirstDealOfGame = 1;
        gTaker = kNorth;
    }
    void TearDown() override { gGameInProgress = 0; }

    static int Deals(const std::wstring& path) { return CountSections(kDealSectionName, FileSource(path)); }
    static std::wstring Title(const std::wstring& path, int deal)
    {
        return ReadDealKeyStringFromFile(path, deal, kKeyTitle, L"");
    }
};

TEST_F(AutoSavesTest, PlayedDealsGoToBothFilesWithTheirTitles)
{
    AutoSaveLastDeal();
    const std::wstring last = BuildLastGameFilePath(), deals = BuildGameDealsFilePath();
    EXPECT_NE(last.find(L"Dernière partie 3.qvn"), std::wstring::npos);
    EXPECT_EQ(Deals(last), 1);
    EXPECT_EQ(Deals(deals), 1);
    // The defaults differ from the expected values (0 where 1 is expected, -1 where 0 is), so a
    // missing key fails the check instead of passing for a stored one.
    EXPECT_EQ(GetSectionInt(L"ENTETE", 1, L"Partie_préparée", 0, FileSource(last)), 1);
    EXPECT_EQ(GetSectionInt(L"ENTETE", 1, L"Partie_préparée", -1, FileSource(deals)), 0);
    EXPECT_EQ(GetSectionInt(L"ENTETE", 1, L"Tous_visibles", 0, FileSource(deals)), 1);
    const std::wstring first = Title(deals, 1);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix;
    // what follows the parenthesis is left open.
    EXPECT_EQ(first.rfind(L"Partie_n°1_-_Donne_n°1_-_Nouveau_groupe_de_parties_(", 0), 0u) << first.c_str();
    EXPECT_TRUE(Title(last, 1).empty());
    // Saved from its start: positioned before its first bid.
    gSaveDealsAtGameEnd = false;
    gFirstDealOfGame = 0;
    gDealsPlayedInGame = 2;
    gTaker = kAllPassed;
    AutoSaveLastDeal();
    EXPECT_EQ(Deals(last), 2);
    EXPECT_EQ(Title(deals, 2), L"Partie_n°1_-_Donne_nulle");
    EXPECT_EQ(GetDealKeyIntFromFile(deals, 2, kKeyBidPosition, -1), 0);
    EXPECT_EQ(GetDealKeyIntFromFile(deals, 2, kKeyBiddingPhase, -1), 1);
    // A new game of the run; the last-game file starts again.
    gGameNumber = 2;
    // With this flag the last-game file drops from two deals to one, while the game-deals file
    // goes on to its third.
    gFirstDealOfGame = 1;
    AutoSaveLastDeal();
    EXPECT_EQ(Deals(last), 1);
    EXPECT_NE(Title(deals, 3).find(L"Nouvelle_partie"), std::wstring::npos);
}

TEST_F(AutoSavesTest, TheGameDealsFileKeepsTheSettingsNumberOfDeals)
{
    // One save more than the limit: deals 1 to 21 are written, the oldest is dropped, and the
    // first title left is that of deal 2.
    for (int i = 0; i < 21; ++i) {
        gDealsPlayedInGame = i + 1;
        AutoSaveLastDeal();
        gFirstDealOfGame = 0;
    }
    const std::wstring deals = BuildGameDealsFilePath();
    EXPECT_EQ(Deals(deals), 20);
    EXPECT_NE(Title(deals, 1).find(L"Donne_n°2"), std::wstring::npos);
    // A lowered limit takes effect at the next save, which trims all the surplus at once, not a
    // single deal. The loop left the deal count at 21, so the deal saved here is titled 21 as
    // well.
    gSavedGameDealsMax = 5;
    AutoSaveLastDeal();
    EXPECT_EQ(Deals(deals), 5);
    EXPECT_NE(Title(deals, 5).find(L"Donne_n°21"), std::wstring::npos);
}

TEST_F(AutoSavesTest, AFileOfANewerFormatIsKeptAside)
{
    const std::wstring deals = BuildGameDealsFilePath();
    // The header holds no deal section, so the one deal counted after the save is the new one; the
    // comparison with the .bak file shows that the newer text was kept whole.
    const std::wstring newer = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=120;\r\n";
    SaveTextFile(deals, newer);
    AutoSaveLastDeal();
    EXPECT_EQ(Deals(deals), 1);
    std::wstring kept;
    ASSERT_TRUE(LoadTextFile(deals + L".bak", kept));
    EXPECT_EQ(kept, newer);
}

TEST_F(AutoSavesTest, ComparisonScoresInTitlesAreEscapedAndCut)
{
    LoadShortTexts();
    // A deal has to be in the file first, since the final scores are written into the titles of
    // deals already saved.
    AutoSaveLastDeal();
    gSaveWithComparison = true;
    gComparisonRunning = 1;
    // The name holds the characters that have a meaning in the sectioned file, and a blank. In the
    // title the blank becomes _, the brackets become braces, = becomes & and ; becomes a full
    // stop, so "Moi [x]=;" is read back as "Moi_{x}&.".
    std::wcsncpy(gComparisonSideNames[0], L"Moi [x]=;", 19);
    // The title shows the total and the gain since the start: 25 - 10 gives 25_(+15).
    gMatchTotalsBefore[0] = 10, gMatchTotals[0] = 25;
    gMatchTotalsBefore[1] = 7, gMatchTotals[1] = 7;
    WriteFinalScoresInAutoSaveTitles();
    EXPECT_EQ(gComparisonRunning, 0);
    const std::wstring deals = BuildGameDealsFilePath();
    const std::wstring title = Title(deals, 1);
    EXPECT_EQ(title.find_first_of(L"[]=; "), std::wstring::npos) << title.c_str();
    EXPECT_NE(title.find(L"Moi_{x}&."), std::wstring::npos) << title.c_str();
    EXPECT_NE(title.find(L"25_(+15)_-_"), std::wstring::npos) << title.c_str();
    // The keys after the title are still read.
    EXPECT_EQ(GetDealKeyIntFromFile(deals, 1, kKeyWarnedCardGravity, -1), 3);
    EXPECT_EQ(CountSections(kDealSectionName, FileSource(deals)), 1);
}

TEST_F(AutoSavesTest, TheInterruptedGameKeepsTheDealsOfTheRunningGame)
{
    const std::wstring path = BuildInterruptedGameFilePath();
    // With outcome 2 the game can be resumed without a warning or the comparison; the cases below
    // use 0 and 1, the decided outcomes.
    gGameOutcome = 2;
    SaveInterruptedGame();
    gFirstDealOfGame = 0;
    SaveInterruptedGame();
    EXPECT_EQ(Deals(path), 2);
    EXPECT_EQ(GetDealKeyIntFromFile(path, 2, kKeyDealType, -1), kDealFinished);
    EXPECT_TRUE(IsInterruptedGameResumable());
    // A decided game resumes only with a warning or the comparison on.
    const struct {
        int outcome;
        int warnedBid, warnedCard, comparisonMode;
        bool resumable;
    } kCases[] = {{0, -1, -1, 0, false}, {0, 2, -1, 0, true}, {0, -1, 4, 0, true}, {1, -1, -1, 1, true}};
    for (const auto& c : kCases) {
        // Marking each case as a first deal restarts the file, so the count stays at 1 and the
        // answer depends on this case's save alone.
        gFirstDealOfGame = 1;
        gGameOutcome = c.outcome;
        gWarnedBidIndex = c.warnedBid;
        gWarnedCardStep = c.warnedCard;
        gComparisonMode = c.comparisonMode;
        SaveInterruptedGame();
        EXPECT_EQ(Deals(path), 1);
        EXPECT_EQ(IsInterruptedGameResumable(), c.resumable);
    }
    gComparisonMode = 0;
    // A resumed or prepared game is not saved again.
    gGameResumed = 1;
    // As a later deal it would be added and make the count 2, so a count still at 1 proves that
    // nothing was written.
    gFirstDealOfGame = 0;
    SaveInterruptedGame();
    EXPECT_EQ(Deals(path), 1);
    gGameResumed = 0;
    EXPECT_TRUE(DeleteInterruptedGameFile());
    EXPECT_FALSE(IsInterruptedGameResumable());
}

TEST_F(AutoSavesTest, AnInterruptedGameResumesWithItsDealsScoredAndTheLastAtItsStep)
{
    const std::wstring path = BuildInterruptedGameFilePath();
    gGameOutcome = 2;
    gRuleBeloteType.current = kClassique;
    // Three deals that South took.
    const BidRecord taken[5] = {{0, kBidTake, 25}, {1, kBidPass, 25}, {2, kBidPass, 25}, {3, kBidPass, 25},
                                {0, kBidEndMarker, 25}};
    for (int i = 0; i < 5; ++i) gBidRecords[i] = taken[i];
    // The count covers the four bids; the end marker sits at index 4, just past them.
    gBidsRecorded = gBidPosition = 4;
    for (int deal = 1; deal <= 3; ++deal) {
        gFirstDealOfGame = deal == 1;
        SaveInterruptedGame();
    }
    // Deal 4 abandoned during its auction, after three bids.
    gFirstDealOfGame = 0;
    gDealInProgress = 1;
    gBiddingPhase = 1, gCardPlayPhase = 0, gBiddingOver = 0;
    gPlayStepsRecorded = gPlayPosition = 0;
    gBidRecords[0] = {0, kBidPass, 25};
    gBidRecords[1] = {1, kBidPass, 25};
    gBidRecords[2] = {2, kBidHearts, 25};
    gBidRecords[3] = {3, kBidPass, 25};
    // Only entries 0 to 2 count as made; entry 3 lies at the bid position, still to be bid.
    gBidsRecorded = gBidPosition = 3;
    SaveInterruptedGame();
    ASSERT_EQ(Deals(path), 4);
    EXPECT_EQ(GetDealKeyIntFromFile(path, 4, kKeyDealType, -1), kDealUnfinished);

    // Clears what the resume must restore, so the checks below can only be met from the file.
    gGameInProgress = 0;
    gDealInProgress = 0;
    gScoreSheetCount = 0;
    gBidsRecorded = gBidPosition = 0;
    // Differs from the rule saved with the game, so the later check shows that resuming changed
    // the preference.
    gRuleBeloteType.preference = kCoinchee;
    CmdResumeInterruptedGame();
    EXPECT_TRUE(gGameInProgress);
    EXPECT_TRUE(gGameResumed);
    EXPECT_EQ(gScoreSheetCount, 3);
    EXPECT_EQ(Deals(path), 3);  // the deal in progress is saved again at its end
    EXPECT_EQ(gBidsRecorded, 3);
    EXPECT_EQ(gBidPosition, 3);
    EXPECT_TRUE(gBiddingPhase);
    // The game's rules become the user's.
    EXPECT_EQ(gRuleBeloteType.preference, kClassique);
    // A resumed game is not saved again.
    SaveInterruptedGame();
    EXPECT_EQ(Deals(path), 3);
    gGameResumed = 0;
}

// Stores the deals of a game of classique into the interrupted-game file: the
// first two taken by South, then the deal given, finished or in progress.
void SaveGameEndingWith(const BidRecord* last, int lastBids, bool lastInProgress)
{
    gGameOutcome = 2;
    gRuleBeloteType.current = kClassique;
    const BidRecord taken[5] = {{0, kBidTake, 25}, {1, kBidPass, 25}, {2, kBidPass, 25}, {3, kBidPass, 25},
                                {0, kBidEndMarker, 25}};
    for (int deal = 1; deal <= 2; ++deal) {
        for (int i = 0; i < 5; ++i) gBidRecords[i] = taken[i];
        gBidsRecorded = gBidPosition = 4;
        gFirstDealOfGame = deal == 1;
        SaveInterruptedGame();
    }
    gFirstDealOfGame = 0;
    gDealInProgress = lastInProgress ? 1 : 0;
    gBiddingPhase = lastInProgress ? 1 : 0, gCardPlayPhase = 0, gBiddingOver = 0;
    gPlayStepsRecorded = gPlayPosition = 0;
    // Copies one entry more than the count, the end marker or the bid at the current position, so
    // the array given must hold lastBids + 1 records.
    for (int i = 0; i <= lastBids; ++i) gBidRecords[i] = last[i];
    gBidsRecorded = gBidPosition = lastBids;
    SaveInterruptedGame();
    gGameInProgress = 0;
    gDealInProgress = 0;
    gScoreSheetCount = 0;
    gBidsRecorded = gBidPosition = 0;
}

TEST_F(AutoSavesTest, AResumedGameSavesNothingTwiceAndOffersTheWarnedBidAgain)
{
    // The last deal, passed out, was finished: resuming shows it without
    // recording or saving it once more.
    BidRecord passedOut[9];
    for (int i = 0; i < 8; ++i) passedOut[i] = {i % 4, kBidPass, 25};
    passedOut[8] = {0, kBidEndMarker, 25};
    SaveGameEndingWith(passedOut, 8, false);
    // Taken before resuming, as the checks compare against these counts whatever the two files
    // held.
    const int lastGameDeals = Deals(BuildLastGameFilePath()), gameDeals = Deals(BuildGameDealsFilePath());
    CmdResumeInterruptedGame();
    EXPECT_TRUE(gGameResumed);
    EXPECT_EQ(gTaker, kAllPassed);
    // The two taken deals and the passed-out one give three entries; a fourth would mean that the
    // last deal was recorded again.
    EXPECT_EQ(gScoreSheetCount, 3);
    EXPECT_EQ(Deals(BuildLastGameFilePath()), lastGameDeals);
    EXPECT_EQ(Deals(BuildGameDealsFilePath()), gameDeals);
    EXPECT_FALSE(gResumingFinishedDeal);
    InterruptGame();
    // Must be cleared before the next part, because a resumed game is not saved and the file would
    // keep the earlier deals.
    gGameResumed = 0;

    // The game was left while South, warned about hearts, was choosing his
    // bid again: resumed, the warned bid is still marked for him.
    gGameInProgress = 1;
    BidRecord fourPasses[5];
    for (int i = 0; i < 4; ++i) fourPasses[i] = {i, kBidPass, 25};
    // After one pass from each seat the turn is back at seat 0, so the game is left at South's
    // second bid.
    fourPasses[4] = {0, kBidPass, 25};
    gWarnedBidCode = kBidHearts, gWarnedBidLevel = 25, gWarnedBidGravity = 2, gWarnedBidIndex = -1;
    SaveGameEndingWith(fourPasses, 4, true);
    // Wiped after the save, so the warned bid found after resuming comes from the file.
    gWarnedBidCode = gWarnedBidLevel = kNone, gWarnedBidGravity = 0;
    CmdResumeInterruptedGame();
    EXPECT_TRUE(gBiddingPhase);
    EXPECT_EQ(gCurrentPlayer, kSouth);
    EXPECT_EQ(gWarnedBidCode, kBidHearts);
    EXPECT_EQ(gWarnedBidGravity, 2);
    InterruptGame();
    gGameResumed = 0;
}

TEST_F(AutoSavesTest, TheAbandonQuestionKeepsOrDeletesTheInterruptedGame)
{
    HeadlessInstall();
    RegisterCustomControls(nullptr);
    const std::wstring path = BuildInterruptedGameFilePath();
    gGameOutcome = 2;
    SaveInterruptedGame();
    // The counter carries over from earlier tests, so the check at the end is relative to this
    // value.
    const int abandonedBefore = gGamesAbandonedCount;
    struct Case {
        bool keepBefore;
        std::function<void(HWND)> act;
        bool yes, keepAfter, fileAfter;
    };
    // The order matters: the first two cases need the file in place and the last one deletes it.
    // Buttons 6 and 7 are the platform's Yes and No.
    const Case kCases[] = {
        // No: nothing changes but the check box.
        {true, [](HWND b) { SetCheck(b, 571, false); DriverClick(b, 7); }, false, false, true},
        // Yes with the box checked: the deal in progress is saved.
        {true, [](HWND b) { DriverClick(b, 6); }, true, true, true},
        // Yes with the box cleared: the file goes.
        {true, [](HWND b) { SetCheck(b, 571, false); DriverClick(b, 6); }, true, false, false},
    };
    gDealInProgress = 1;
    gFirstDealOfGame = 0;
    for (const Case& c : kCases) {
        gSaveInterruptedGame = c.keepBefore;
        std::wstring question;
        // The hook acts from inside the open box, since ConfirmAbandonGame returns only once a
        // button is clicked. It removes itself after acting, so each case clicks once.
        PlatformSetDialogIdleHook([&c, &question](HWND box) {
            wchar_t text[200] = L"";
            GetDlgItemTextW(box, 570, text, 200);
            question = text;
            c.act(box);
            PlatformSetDialogIdleHook(nullptr);
        });
        EXPECT_EQ(ConfirmAbandonGame(30400, true), c.yes);
        // The text also proves that the hook ran, as it starts out empty for each case.
        EXPECT_EQ(question, L"Voulez-vous interrompre la partie en cours ?");
        EXPECT_EQ(gSaveInterruptedGame, c.keepAfter);
        EXPECT_EQ(ProgramPathExists(path) != 0, c.fileAfter);
    }
    EXPECT_EQ(Deals(path), 0);
    // Two of the three cases answer Yes and the counter stops at 5: from 1 it goes to 3, from 4 to
    // 5.
    EXPECT_EQ(gGamesAbandonedCount, std::min(5, abandonedBefore + 2));
    gDealInProgress = 0;
}

TEST_F(AutoSavesTest, ASaveCutShortLeavesTheOldFileOrTheNewOneWhole)
{
    const std::wstring path = gGamesFolder + L"\\torn.qvn";
    // The two texts differ in letter and length, so a cut or mixed file equals neither.
    const std::wstring oldText = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\n" + std::wstring(200000, L'a');
    const std::wstring newText = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\n" + std::wstring(300000, L'b');
    ASSERT_TRUE(SaveTextFile(path, oldText));
    // A full disk.
    gTestFailWriteAfterBytes = 1000;
    EXPECT_FALSE(SaveTextFile(path, newText));
    std::wstring read;
    LoadTextFile(path, read);
    EXPECT_EQ(read, oldText);
    // A process killed at any moment of its saves.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it can't run on into the rest of the test; only
            // the kill ends it.
            for (int i = 0;; ++i) SaveTextFile(path, i % 2 ? oldText : newText);
        }
        // The wait grows from 3 to 30.5 milliseconds over the rounds, so that the kill falls at
        // different points of a save.
        usleep(3000 + round * 2500);
        kill(child, SIGKILL);
        // Waiting for the child's end makes sure that nothing still writes while the file is read,
        // and leaves no dead process behind.
        waitpid(child, nullptr, 0);
        LoadTextFile(path, read);
        EXPECT_TRUE(read == oldText || read == newText) << "round " << round << ", " << read.size() << " characters";
    }
}

}  // namespace
