// The deal-file dialogs as a user meets them: the open dialog's check of the
// chosen file, the save dialog's place among the target's deals with its
// neighbours' titles, the recent folders, the title, insert-position and
// file-presentation dialogs; a PNG of each.
#include "tests/dialogs/dialog_test_desktop.h"
#include "dialogs/deal_file_dialogs.h"
#include "dialogs/deal_title_dialogs.h"
#include "dialogs/dialog_entries.h"
#include "dialogs/recent_folders.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_keys.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "platform/system/path_resolver.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_steps.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dialog_steps::Press;
using dialog_steps::Step;
using dialog_steps::WhileOpen;

// The program's path globals hold Windows-style paths, so expected paths go through the same
// conversion before they are compared.
std::wstring ProgramForm(const fs::path& p) { return NativeToWindowsPath(p.string()); }

// A deal file of `titles.size()` deals, in the format the program writes.
void WriteDealFile(const fs::path& path, const std::vector<std::wstring>& titles)
{
    std::wstring text = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n";
    // Titles are given with underscores for spaces: Donne_nulle in the file is expected on screen
    // as "Donne nulle".
    for (const std::wstring& t : titles) text += L"[DONNE_DE_BELOTE]\r\nTitre=" + t + L";\r\nVersion=105;\r\n";
    // Binary mode, since a translated line end would put an extra byte between the two halves of a
    // character.
    std::ofstream out(path, std::ios::binary);
    // Two bytes per character, low byte first, and no byte order mark: '[' is written as 5B 00.
    // Higher bits are cut off, so titles must stay within 16 bits per character.
    for (wchar_t c : text) {
        out.put(static_cast<char>(c & 0xFF));
        out.put(static_cast<char>((c >> 8) & 0xFF));
    }
}

// Steps run one at a time, each time a modal loop has nothing to do; what
// is still open afterwards is cancelled.

void TypeName(HWND dialog, const std::wstring& name)
{
    // Setting the text and then the focus leaves the field as it is after a user has typed in it.
    SetDlgItemTextW(dialog, kFileDialogNameField, name.c_str());
    SetFocus(GetDlgItem(dialog, kFileDialogNameField));
}
// The file dialog's child (it holds the recent-folders button).
HWND ChildOf(HWND dialog)
{
    // GetDlgItem looks at direct children, so controls such as the position field 531 cannot be
    // reached from the file dialog itself; they are looked up through this window. The result is
    // null when no child holds the button, and the callers do not test for that.
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if (GetDlgItem(c, kRecentFoldersButton) != nullptr) return c;
    return nullptr;
}
// The message box on top answers; its text is kept.
Step Answer(int button, std::wstring* text = nullptr)
{
    // The string behind text is written when the box appears, long after this function has
    // returned, so it has to outlive the modal loop.
    return [button, text](HWND box) {
        // Read before the click, because the answer closes the box and its text goes with it.
        if (text != nullptr) *text = DriverText(box, 563);
        // The box has its own button ids: 560 for Yes or OK, 561 for the rest. IDNO therefore
        // becomes 561.
        SendMessageW(box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button == IDYES || button == IDOK ? 560 : 561), BN_CLICKED), 0);
    };
}
Step Shot(const std::string& name)
{
    return [name](HWND d) {
        fs::create_directories(QUORVIN_TEST_OUTPUT_DIR);
        PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name + ".png");
    };
}

class DealFileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDialogTestDesktop(900, 700);
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder.
        root = fs::temp_directory_path() / ("quorvin_deal_dialogs_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Archives");
        // Three deals, so a place in this file runs from 1 to 4, where 4 is after the last one.
        WriteDealFile(root / "Trois.qvn", {L"Premiere_donne", L"Capot_a_pique", L"Donne_nulle"});
        std::ofstream(root / "notes.txt") << "pas une donne";
        for (std::wstring& f : gRecentFolders) f.clear();
        // The folder in front is where the dialogs start, which is why the tests can type bare
        // file names and expect them under root.
        gRecentFolders[0] = ProgramForm(root);
        gLastSaveAsPath.clear();
        gDealFileMode = false;
    }
    void TearDown() override
    {
        PlatformSetDialogIdleHook(nullptr);
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(DealFileDialogs, OpenChecksTheChosenFile)
{
    // A file that is not a deal file is refused and the dialog stays.
    std::wstring refusal;
    // Both names are typed in one opening: the refusal of notes.txt must leave the dialog usable
    // for the second. The type list is changed first.
    WhileOpen({Shot("deal_file_open_dialog"), [](HWND d) { DriverChoose(d, kFileDialogTypeList, 1); },
               [](HWND d) { TypeName(d, L"notes.txt"); }, [](HWND d) { Press(d, IDOK); }, Answer(IDOK, &refusal),
               [](HWND d) { TypeName(d, L"trois"); }, [](HWND d) { Press(d, IDOK); }});
    ASSERT_EQ(ShowOpenDealFileDialog(), 1);
    EXPECT_NE(refusal.find(L"Ce fichier n'est pas du format requis."), std::wstring::npos) << std::string(refusal.begin(), refusal.end());
    // Typed as "trois", without capital or extension, yet the path must carry the name as it
    // stands on disk.
    EXPECT_EQ(gPendingOpenPath, ProgramForm(root / "Trois.qvn"));
    EXPECT_EQ(gOpenDialogCreatedFile, 0);
    EXPECT_EQ(gRecentFolders[0], ProgramForm(root));
}

TEST_F(DealFileDialogs, AMissingFileIsCreatedOnYesAndNamedWithItsExtensionOnNo)
{
    std::wstring question, nameAfterNo;
    // No brings the user back to the dialog with the name filled out to a full path. The second OK
    // sends that path, meets the same question, and Yes then creates the file.
    WhileOpen({[](HWND d) { TypeName(d, L"nouveau"); }, [](HWND d) { Press(d, IDOK); }, Answer(IDNO, &question),
               [&](HWND d) { nameAfterNo = DriverText(d, kFileDialogNameField); }, [](HWND d) { Press(d, IDOK); },
               Answer(IDYES)});
    ASSERT_EQ(ShowOpenDealFileDialog(), 1);
    EXPECT_EQ(question, L"Ce fichier n'existe pas. Désirez-vous le créer ?");
    EXPECT_EQ(nameAfterNo, ProgramForm(root / "nouveau.qvn"));
    // Tells a file just created from one that was already there; the test above expects 0 for an
    // existing file.
    EXPECT_EQ(gOpenDialogCreatedFile, 1);
    EXPECT_EQ(gPendingOpenPath, ProgramForm(root / "nouveau.qvn"));
}

TEST_F(DealFileDialogs, SaveShowsTheNeighboursOfThePlaceChosen)
{
    std::wstring before, after, position, positionAfterZero, positionAfterFifty;
    // Both start as the opposite of what is expected, so the checks fail if the step that reads
    // them does not run.
    bool endEnabled = true, startEnabled = false;
    auto child = [](HWND d) { return ChildOf(d); };
    // The dialog notices the typed target on a timer, so the clock is moved on by 60 before the
    // place is read. The later steps put 0 and then 50 in the field and send EN_KILLFOCUS, which
    // is when the number is corrected. The final 2 gets no such message, just another tick before
    // OK.
    WhileOpen({
        [](HWND d) { TypeName(d, L"Trois.qvn"); },
        [](HWND) {},  // a timer tick sees the target
        [](HWND) { HeadlessAdvanceClock(60); },
        [&](HWND d) {
            position = DriverText(child(d), 531);
            endEnabled = DriverEnabled(child(d), 534);
            startEnabled = DriverEnabled(child(d), 533);
            // With the place at 4, the deal before it is number 3; for the one after, 4 is past
            // the count of 3 and gives the end-of-file line.
            before = NeighbourDealText(gDialogFilePath, gSaveAsPosition - 1, gSaveAsDealCount);
            after = NeighbourDealText(gDialogFilePath, gSaveAsPosition, gSaveAsDealCount);
        },
        Shot("deal_file_save_dialog"),
        [&](HWND d) { SetDlgItemTextW(child(d), 531, L"0"); SendMessageW(child(d), WM_COMMAND, MAKEWPARAM(531, EN_KILLFOCUS), 0); },
        [&](HWND d) { positionAfterZero = DriverText(child(d), 531); },
        [&](HWND d) { SetDlgItemTextW(child(d), 531, L"50"); SendMessageW(child(d), WM_COMMAND, MAKEWPARAM(531, EN_KILLFOCUS), 0); },
        [&](HWND d) { positionAfterFifty = DriverText(child(d), 531); },
        [&](HWND d) { SetDlgItemTextW(child(d), 531, L"2"); },
        [](HWND) { HeadlessAdvanceClock(60); },
        [](HWND d) { Press(d, IDOK); },
    });
    ASSERT_EQ(ShowSaveDealAsDialog(), 1);
    EXPECT_EQ(position, L"4");
    EXPECT_FALSE(endEnabled) << "the place is already after the last deal";
    EXPECT_TRUE(startEnabled);
    EXPECT_EQ(before, L"3 --- Donne nulle");
    EXPECT_EQ(after, L"------- Fin de fichier -------");
    // The place is held between 1 and the deal count plus one: 0 becomes 1, and 50 becomes 4 for
    // three deals.
    EXPECT_EQ(positionAfterZero, L"1");
    EXPECT_EQ(positionAfterFifty, L"4");
    EXPECT_EQ(gDialogFilePath, ProgramForm(root / "Trois.qvn"));
    EXPECT_EQ(gSaveAsDealCount, 3);
    // The 2 typed last must have been taken over although the field did not report losing the
    // focus.
    EXPECT_EQ(gSaveAsPosition, 2);
    EXPECT_EQ(gLastSaveAsPath, gDialogFilePath);
}

TEST_F(DealFileDialogs, AFullTargetIsRefused)
{
    // 999 deals make the target full, so there is no place left for one more.
    std::vector<std::wstring> titles(999, L"x");
    WriteDealFile(root / "Plein.qvn", titles);
    std::wstring refusal;
    WhileOpen({[](HWND d) { TypeName(d, L"Plein"); }, [](HWND d) { Press(d, IDOK); }, Answer(IDOK, &refusal)});
    // After the refusal the dialog is still open with no step left. It is then cancelled, hence
    // the 0.
    EXPECT_EQ(ShowSaveDealAsDialog(), 0);
    EXPECT_NE(refusal.find(L"le nombre maximal de donnes par fichier est atteint"), std::wstring::npos);
}

TEST_F(DealFileDialogs, RecentFolders)
{
    // The list's own operations.
    std::wstring list[4] = {L"\\a", L"\\b", L"\\c", L""};
    // The match ignores case: \C finds \c, goes to the front with its new spelling, and the
    // entries before it move down one. The empty slot stays at the end.
    MoveToFrontOfRecentList(list, 4, L"\\C");
    EXPECT_EQ((std::vector<std::wstring>(list, list + 4)), (std::vector<std::wstring>{L"\\C", L"\\a", L"\\b", L""}));
    MoveToFrontOfRecentList(list, 4, L"\\d");
    // \d was new and used the empty slot, giving \d, \C, \a, \b. \e finds the list full, so \b
    // drops off the end.
    MoveToFrontOfRecentList(list, 4, L"\\e");
    EXPECT_EQ((std::vector<std::wstring>(list, list + 4)), (std::vector<std::wstring>{L"\\e", L"\\d", L"\\C", L"\\a"}));
    EXPECT_EQ(FindInRecentList(list, 4, L"\\D"), 1);

    // A deleted folder is refused with its message; the list stays.
    gRecentFolders[1] = ProgramForm(root / "Disparu");
    gRecentFolders[2] = ProgramForm(root / "Archives");
    std::wstring gone;
    bool buttonEnabled = false;
    // A menu command is the first id plus the entry's index: 0 is root, 1 the folder that does not
    // exist, 2 Archives. Since the refusal leaves the list alone, 2 still means Archives at the
    // last step.
    WhileOpen({[&](HWND d) { buttonEnabled = DriverEnabled(ChildOf(d), kRecentFoldersButton); },
               [](HWND d) { SendMessageW(ChildOf(d), WM_COMMAND, kRecentFolderMenuFirst + 1, 0); }, Answer(IDOK, &gone),
               // The folder shown: nothing closes.
               [](HWND d) { SendMessageW(ChildOf(d), WM_COMMAND, kRecentFolderMenuFirst + 0, 0); },
               // Another folder: the dialog closes and asks to be opened there.
               [](HWND d) { SendMessageW(ChildOf(d), WM_COMMAND, kRecentFolderMenuFirst + 2, 0); }});
    // 0 although a folder was chosen: no file was accepted, and the new opening is asked for by a
    // posted command.
    EXPECT_EQ(ShowOpenDealFileDialog(), 0);
    EXPECT_TRUE(buttonEnabled);
    EXPECT_EQ(gone, L"Ce dossier n'existe plus ou a été renommé.");
    EXPECT_EQ(gRecentFolders[0], ProgramForm(root / "Archives")) << "the folder chosen moves to the front";
    EXPECT_EQ(gRecentFolders[1], ProgramForm(root));
    MSG msg{};
    bool reopen = false;
    // The messages are taken out but not dispatched, so command 1001 is seen without opening
    // another dialog.
    while (PeekMessageW(&msg, gMainWindow, 0, 0, PM_REMOVE))
        if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == 1001) reopen = true;
    EXPECT_TRUE(reopen);

    for (std::wstring& f : gRecentFolders) f.clear();
    WhileOpen({[&](HWND d) { buttonEnabled = DriverEnabled(ChildOf(d), kRecentFoldersButton); }});
    ShowOpenDealFileDialog();
    EXPECT_FALSE(buttonEnabled) << "an empty list disables the button";
}

TEST_F(DealFileDialogs, TitleOfTheDealBeingSaved)
{
    gSaveAsTitle = L"Ancien titre";
    // The place appears in the caption, as "n°4".
    gSaveAsPosition = 4;
    std::wstring caption;
    WhileOpen({[&](HWND d) {
                   wchar_t text[200] = {};
                   GetWindowTextW(d, text, 200);
                   caption = text;
               },
               Shot("deal_title_dialog"), [](HWND d) { SetDlgItemTextW(d, 520, L"Nouveau titre"); }, [](HWND d) { Press(d, IDCANCEL); }});
    ShowSaveTitleDialog(gMainWindow);
    EXPECT_EQ(caption, L"Modifier le titre de la donne n°4");
    // The field already held the new title when Cancel was pressed, so the edit must not reach
    // gSaveAsTitle before OK.
    EXPECT_EQ(gSaveAsTitle, L"Ancien titre") << "cancel keeps the title";
    WhileOpen({[](HWND d) { SetDlgItemTextW(d, 520, L"Nouveau titre"); }, [](HWND d) { Press(d, IDOK); }});
    ShowSaveTitleDialog(gMainWindow);
    EXPECT_EQ(gSaveAsTitle, L"Nouveau titre");
}

TEST_F(DealFileDialogs, InsertPositionRemembersTheChoice)
{
    gDealFileMode = true;
    gDealFilePath = ProgramForm(root / "Trois.qvn");
    // Starts at the other choice, so the 1 found after OK must come from the dialog.
    gInsertAfterLastDeal = 0;
    // CheckRadioButton marks 551 and clears 550 without a click, so the choice has to be read from
    // the buttons at OK.
    WhileOpen({Shot("insert_position_dialog"), [](HWND d) { CheckRadioButton(d, 550, 551, 551); }, [](HWND d) { Press(d, IDOK); }});
    EXPECT_EQ(ShowInsertPositionDialog(), 1);
    EXPECT_EQ(gInsertAfterLastDeal, 1);
    WhileOpen({[](HWND d) { Press(d, IDCANCEL); }});
    EXPECT_EQ(ShowInsertPositionDialog(), 0);
    // TearDown leaves this flag alone, so it is put back here for tests outside the fixture.
    gDealFileMode = false;
}

}  // namespace
