// The prepared-game choice (how much of the file is played, which hand the
// user holds, whether its rules are used) and the notice on pasting a help
// page's address into the browser.
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_test_desktop.h"
#include "dialogs/dialog_entries.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/prepared_games.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "platform/system/path_resolver.h"
#include "shell/command_line.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

namespace fs = std::filesystem;
using Step = std::function<void(HWND)>;

// Runs one step each time the dialog is idle. When the steps are used up, the dialog is ended with
// IDCANCEL, so a test whose steps fail to close it still comes to an end.
void WhileOpen(std::vector<Step> steps)
{
    auto queue = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
    PlatformSetDialogIdleHook([queue](HWND dialog) {
        if (queue->empty()) {
            EndDialog(dialog, IDCANCEL);
            return;
        }
        // The step is copied and removed before it runs. If it opens another dialog, the hook is
        // called again from inside it and must find the next step at the front.
        Step step = queue->front();
        queue->pop_front();
        step(dialog);
        // The empty message wakes the message loop, so that the dialog becomes idle again and the
        // next step gets its turn. A step may have closed the dialog, hence the test.
        if (IsWindow(dialog)) PostMessageW(dialog, WM_NULL, 0, 0);
    });
}

Step Png(const char* name)
{
    return [name](HWND d) {
        fs::create_directories(QUORVIN_TEST_OUTPUT_DIR);
        PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name + ".png");
    };
}
// Sends the command straight to the dialog procedure without going through the button, so a
// command can be tried even where the button could not be clicked.
Step Command(int id)
{
    return [id](HWND d) { SendMessageW(d, WM_COMMAND, static_cast<WPARAM>(id), 0); };
}
Step Scroll(WORD code)
{
    return [code](HWND d) { SendMessageW(d, WM_HSCROLL, code, reinterpret_cast<LPARAM>(GetDlgItem(d, 672))); };
}
Step Wheel(short delta)
{
    // The distance travels in the high word as an unsigned value. The cast keeps the bits of a
    // negative one: -240 becomes 0xFF10.
    return [delta](HWND d) { SendMessageW(d, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0); };
}

// Id 0 stands for the dialog itself and gives its caption. Texts are cut at 255 characters.
std::wstring Text(HWND dialog, int id)
{
    wchar_t buf[256] = {};
    GetWindowTextW(id == 0 ? dialog : GetDlgItem(dialog, id), buf, 256);
    return buf;
}

// Writes a header and one bare section per deal, so the number of sections is the number of deals
// the dialog should find.
void WritePreparedFile(const fs::path& path, int deals)
{
    std::wstring text = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n";
    for (int i = 0; i < deals; ++i) text += L"[DONNE_DE_BELOTE]\r\nVersion=105;\r\n";
    // Binary mode keeps the line ends as written. Each character goes out low byte first, as
    // UTF-16 without a byte order mark, whatever the size of wchar_t.
    std::ofstream out(path, std::ios::binary);
    for (wchar_t c : text) {
        out.put(static_cast<char>(c & 0xFF));
        out.put(static_cast<char>((c >> 8) & 0xFF));
    }
}

class PreparedGameDialog : public ::testing::Test {
protected:
    // One folder per test: the tests run side by side and rewrite their files.
    fs::path root = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "prepared_game" /
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
    void SetUp() override
    {
        InstallDialogTestDesktop();
        fs::create_directories(root);
        WritePreparedFile(root / "Un.qvn", 1);
        WritePreparedFile(root / "Douze.qvn", 12);
        gDealFileMode = false;
        gGameInProgress = 0;
        gPreparedGame = 0;
        gFileFromCommandLine = 0;
        // An empty path means no file was prepared before, so the dialog has no earlier choices to
        // keep.
        gPreparedGamePath.clear();
        gUsePreparedGameRules = true;
    }
    void TearDown() override { PlatformSetDialogIdleHook(nullptr); }
    // Names the file that the next dialog opens, in the Windows form of its path.
    void Pending(const char* file) { gPendingOpenPath = NativeToWindowsPath((root / file).string()); }
};

// Command 674 chooses the single deal. A file with one deal leaves nothing to scroll, so the bar
// must then be disabled. Leaving by Cancel gives 0 and a file kind of 0.
TEST_F(PreparedGameDialog, CaptionAndScrollBarFollowTheFileSize)
{
    struct Case {
        const char* file;
        const wchar_t* caption;
        bool scrollable;  // after choosing one deal
    } cases[] = {
        {"Un.qvn", L"Partie préparée de 1 donne : Un.qvn", false},
        {"Douze.qvn", L"Partie préparée de 12 donnes : Douze.qvn", true},
    };
    for (const Case& c : cases) {
        Pending(c.file);
        std::wstring caption, single;
        bool scrollable = true;
        WhileOpen({Command(674), [&](HWND d) {
                       caption = Text(d, 0);
                       single = Text(d, 674);
                       scrollable = IsWindowEnabled(GetDlgItem(d, 672)) != 0;
                   },
                   Png(c.scrollable ? "prepared_game" : "prepared_game_one_deal"), Command(IDCANCEL)});
        EXPECT_EQ(ShowPreparedGameDialog(), 0);
        EXPECT_EQ(gDealFileKind, 0);
        EXPECT_NE(caption.find(c.caption), std::wstring::npos) << caption;
        EXPECT_EQ(scrollable, c.scrollable) << c.file;
        // The first eleven characters are the fixed part of the label, before the deal number.
        EXPECT_EQ(single.substr(0, 11), L"La donne n°");
    }
}

// Command 675 chooses to play from a given deal on, starting at 1. A page is ten deals, so one
// page right gives 11, and two lines more stop at 12, the last deal. From the right end, a page
// and a line left go 12, 2, 1.
TEST_F(PreparedGameDialog, ScrollingChoosesTheDealWithinTheFile)
{
    Pending("Douze.qvn");
    struct Case {
        std::vector<Step> moves;
        int deal;
    } cases[] = {
        {{Scroll(SB_PAGERIGHT)}, 11},
        {{Scroll(SB_PAGERIGHT), Scroll(SB_LINERIGHT), Scroll(SB_LINERIGHT)}, 12},
        {{Scroll(SB_RIGHT), Scroll(SB_PAGELEFT), Scroll(SB_LINELEFT)}, 1},
        {{Wheel(-240)}, 3},           // towards the user: further into the file
        {{Wheel(-240), Wheel(120)}, 2},
        {{Wheel(-60)}, 1},            // less than a notch does nothing
    };
    for (const Case& c : cases) {
        // The previous case played this same file, and its choices would be kept. Clearing the
        // path makes each case start from deal 1.
        gPreparedGamePath.clear();
        std::vector<Step> steps{Command(675)};
        steps.insert(steps.end(), c.moves.begin(), c.moves.end());
        steps.push_back(Command(IDOK));
        WhileOpen(steps);
        EXPECT_EQ(ShowPreparedGameDialog(), 1);
        EXPECT_EQ(gDealFileKind, 1);
        EXPECT_TRUE(gPreparedFromDealMode);
        EXPECT_FALSE(gPreparedSingleDealMode);
        EXPECT_EQ(gPreparedFromDeal, c.deal);
    }
}

// The same changes are made twice, ended first by Cancel and then by button 670. The second run
// reaches deal 6 and not 7 because Cancel has put back 5.
TEST_F(PreparedGameDialog, ChoicesAreStoredByPlayOrOpenAndPutBackByCancel)
{
    Pending("Douze.qvn");
    gPreparedGamePath = gPendingOpenPath;  // the last prepared game: its choices are kept
    gPreparedSingleDealMode = true;
    gPreparedSingleDeal = 5;
    gPreparedUserHand = 0;
    auto chooseAndEnd = [](int button) {
        // CB_SETCURSEL sends the dialog no selection notice, so the new hand is stored properly
        // only if the dialog reads the list when it closes.
        return std::vector<Step>{Scroll(SB_LINERIGHT),
                                 [](HWND d) { SendDlgItemMessageW(d, 676, CB_SETCURSEL, 2, 0); },
                                 [](HWND d) { SetCheck(d, 671, false); },  // without the file's rules
                                 Command(button)};
    };
    WhileOpen(chooseAndEnd(IDCANCEL));
    EXPECT_EQ(ShowPreparedGameDialog(), 0);
    EXPECT_EQ(gPreparedSingleDeal, 5);
    EXPECT_EQ(gPreparedUserHand, 0);
    EXPECT_TRUE(gUsePreparedGameRules);

    WhileOpen(chooseAndEnd(670));
    EXPECT_EQ(ShowPreparedGameDialog(), 1);
    // Button 670 gives file kind 2, where IDOK gives 1, and both return 1.
    EXPECT_EQ(gDealFileKind, 2);
    EXPECT_EQ(gPreparedSingleDeal, 6);
    EXPECT_EQ(gPreparedUserHand, 2);
    EXPECT_FALSE(gUsePreparedGameRules);

    // Another file starts from scratch: all its deals, the user in South.
    Pending("Un.qvn");
    WhileOpen({Command(IDOK)});
    EXPECT_EQ(ShowPreparedGameDialog(), 1);
    EXPECT_FALSE(gPreparedSingleDealMode);
    EXPECT_EQ(gPreparedSingleDeal, 1);
    EXPECT_EQ(gPreparedUserHand, 0);
}

// The stored choices are set to other values beforehand, with the same path so that they would
// normally be kept. The dialog must replace them with the file's rules and hand 0, and offer
// neither choice.
TEST_F(PreparedGameDialog, FromTheCommandLineTheFileIsPlayedAsItStands)
{
    Pending("Douze.qvn");
    gFileFromCommandLine = 1;
    gUsePreparedGameRules = false;
    gPreparedUserHand = 3;
    gPreparedGamePath = gPendingOpenPath;
    bool openButton = true, handChoice = true, rules = true;
    WhileOpen({[&](HWND d) {
                   // This button must be absent from the dialog, while the hand list and the rules
                   // box may exist as long as they are hidden.
                   openButton = GetDlgItem(d, 670) != nullptr;
                   handChoice = IsWindowVisible(GetDlgItem(d, 676)) != 0;
                   rules = IsWindowVisible(GetDlgItem(d, 671)) != 0;
               },
               Png("prepared_game_command_line"), Command(IDOK)});
    EXPECT_EQ(ShowPreparedGameDialog(), 1);
    EXPECT_FALSE(openButton);
    EXPECT_FALSE(handChoice);
    EXPECT_FALSE(rules);
    EXPECT_TRUE(gUsePreparedGameRules);
    EXPECT_EQ(gPreparedUserHand, 0);
    gFileFromCommandLine = 0;
}

TEST_F(PreparedGameDialog, PlayIsRefusedWhileAnotherGameGoesOn)
{
    Pending("Douze.qvn");
    gGameInProgress = 1;
    gGameOutcome = 2;
    // Each step goes to whichever dialog is idle, so the two Cancels can close a notice raised by
    // the refusal as well as the choice itself.
    WhileOpen({Command(IDOK), [](HWND) {}, Command(IDCANCEL), Command(IDCANCEL)});
    EXPECT_EQ(ShowPreparedGameDialog(), 0);
    EXPECT_EQ(gDealFileKind, 0);
    gGameInProgress = 0;
}

// Losing activation stands for the user going to the browser. With the flag clear the notice must
// stay open, and command 680 then ticks its box, which sets the flag.
TEST_F(PreparedGameDialog, HelpNoticeClosesWhenTheUserLeavesForTheBrowser)
{
    for (bool closeOnLeave : {false, true}) {
        gHideHtmlHelpNotice = closeOnLeave;
        bool stillOpen = false;
        std::wstring ok, caption;
        WhileOpen({Png("external_help_notice"),
                   [&](HWND d) {
                       ok = Text(d, IDOK);
                       caption = Text(d, 0);
                       SendMessageW(d, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
                   },
                   [&](HWND d) { stillOpen = IsWindow(d) != 0; }, Command(680), Command(IDOK)});
        ShowExternalHelpNotice(gMainWindow);
        EXPECT_EQ(ok, L"OK");
        EXPECT_EQ(caption, L"Aide de Quorvin");
        if (!closeOnLeave) {
            EXPECT_TRUE(stillOpen);
            EXPECT_TRUE(gHideHtmlHelpNotice);  // the box was ticked
        }
    }
}

}  // namespace
