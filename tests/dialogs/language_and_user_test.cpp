// The language chosen in its dialog and applied at once (texts, direction,
// the file turned off when it names no language), and the user switch that
// keeps each user's settings; through the program started headless.
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_steps.h"

#include "dialogs/dialog_entries.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "platform/system/path_resolver.h"
#include "resources/language_commands.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;
using dialog_steps::Press;
using dialog_steps::Step;
using dialog_steps::WhileOpen;


// A language file as the program reads them: UTF-16 with sections of "TX<id>=text;".
void WriteLanguageFile(const fs::path& path, const std::wstring& text)
{
    // Binary mode writes the bytes as given, so the \r\n pairs and the two-byte characters come
    // out unchanged.
    std::ofstream out(path, std::ios::binary);
    // FF FE is the byte order mark of little-endian UTF-16, so each character follows low byte
    // first: L'T' (0x0054) becomes 54 00. Two bytes are written per wchar_t, which limits the text
    // to characters up to U+FFFF.
    out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xFE));
    for (wchar_t c : text) out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>((c >> 8) & 0xFF));
}

// Each test starts the whole program on an empty home folder, so no settings carry over from the
// test before it.
class LanguageAndUser : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessInstall();
        // The process id keeps test processes running side by side apart. Tests of one process
        // share the name, hence the removal before the folder is created.
        home = fs::path(QUORVIN_TEST_OUTPUT_DIR) / ("language_home_" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        // The variables are set before StartProgram, so what it looks up through them at start
        // already points into the test's own folders.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        // mkdtemp replaces the X's in place, so this must be a writable array, and it holds the
        // real path afterwards.
        char runtime[] = "/tmp/qvn-lang-XXXXXX";
        ASSERT_NE(mkdtemp(runtime), nullptr);
        runtimeFolder = runtime;
        setenv("XDG_RUNTIME_DIR", runtime, 1);
        ASSERT_TRUE(StartProgram(nullptr, L"1", SW_SHOWNORMAL));
        HeadlessPumpMessages();
    }
    void TearDown() override
    {
        // The hook goes first, so that it cannot run while the main window closes.
        PlatformSetDialogIdleHook(nullptr);
        // TearDown also runs after a failed assertion in SetUp, when there may be no main window
        // to close.
        if (IsWindow(gMainWindow)) {
            SendMessageW(gMainWindow, WM_CLOSE, 0, 0);
            HeadlessPumpMessages();
        }
        fs::remove_all(runtimeFolder);
    }
    fs::path home, runtimeFolder;
};

TEST_F(LanguageAndUser, ALanguageFileAppliesAtOnceWithItsDirection)
{
    const fs::path file = home / "Essai.txt";
    WriteLanguageFile(file, L"[Language]\r\nTX30000=Langue d'essai;\r\nTX30001=v1;\r\nTX30004=1;\r\n"
                            L"[Dialog]\r\nTX41000=Valider;\r\n");
    const std::wstring path = NativeToWindowsPath(file.string());
    // The steps are queued before the dialog is shown, because ShowLanguageDialog returns only
    // after it closes. Radio button 6602 selects the language file and 6601 the built-in texts;
    // 6603 holds the path, typed here in its Windows form.
    WhileOpen({[&](HWND d) { CheckRadioButton(d, 6601, 6602, 6602); SetCheck(d, 6605, true); SetDlgItemTextW(d, 6603, path.c_str()); },
               [](HWND d) {
                   fs::create_directories(QUORVIN_TEST_OUTPUT_DIR);
                   PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/language_dialog.png");
               },
               [](HWND d) { Press(d, IDOK); }});
    ShowLanguageDialog();
    EXPECT_TRUE(gLanguageFileInUse);
    EXPECT_EQ(gLanguageFilePath, path);
    // The lookup works on the selected section, so [Dialog] is selected first and cleared after
    // reading. Text 41000 must then come from the file written above.
    SelectTextSection(L"[Dialog]");
    wchar_t ok[20] = {};
    LoadSectionText(ok, 20, 41000);
    ClearTextSection();
    EXPECT_STREQ(ok, L"Valider");
    EXPECT_TRUE(gRightToLeft);
    EXPECT_TRUE(GetWindowLongW(gMainWindow, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) << "the window is laid out right to left";
    // Shown again whole, the path reads as this system writes it.
    std::wstring shown;
    WhileOpen({[&](HWND d) { shown = DriverText(d, 6603); }});
    ShowLanguageDialog();
    // The stored path keeps its Windows form, as checked above, while the dialog shows the native
    // one.
    EXPECT_EQ(shown, file.wstring());

    // Back to the built-in texts: left to right again.
    WhileOpen({[](HWND d) { CheckRadioButton(d, 6601, 6602, 6601); }, [](HWND d) { Press(d, IDOK); }});
    ShowLanguageDialog();
    EXPECT_FALSE(gLanguageFileInUse);
    EXPECT_FALSE(gRightToLeft);
    EXPECT_FALSE(GetWindowLongW(gMainWindow, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
}

TEST_F(LanguageAndUser, AFileThatNamesNoLanguageIsTurnedOff)
{
    const fs::path file = home / "Vide.txt";
    // Unlike the file of the previous test, this one has no [Language] section, so pressing OK
    // must leave the file off even though 6602 was checked.
    WriteLanguageFile(file, L"[Dialog]\r\nTX41000=Valider;\r\n");
    const std::wstring path = NativeToWindowsPath(file.string());
    WhileOpen({[&](HWND d) { CheckRadioButton(d, 6601, 6602, 6602); SetCheck(d, 6605, true); SetDlgItemTextW(d, 6603, path.c_str()); },
               [](HWND d) { Press(d, IDOK); }});
    ShowLanguageDialog();
    EXPECT_FALSE(gLanguageFileInUse);
    // Cancel changes nothing.
    WhileOpen({[](HWND d) { CheckRadioButton(d, 6601, 6602, 6602); }, [](HWND d) { Press(d, IDCANCEL); }});
    ShowLanguageDialog();
    EXPECT_FALSE(gLanguageFileInUse);
}

TEST_F(LanguageAndUser, EachUserKeepsHisSettings)
{
    ASSERT_EQ(gCurrentUser, 0);
    gShowTipAtStart = false;
    // 123 serves as a marker: it has to differ from the zoom the second user starts with, or the
    // check after the switch proves nothing.
    gZoomFactor = 123;
    // The radio buttons run in user order from 5810, so 5811 is user 1, whose name is typed in
    // 5821.
    WhileOpen({[](HWND d) { SetDlgItemTextW(d, 5821, L"Anaïs"); CheckRadioButton(d, 5810, 5815, 5811); },
               [](HWND d) {
                   PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/choose_user_dialog.png");
               },
               [](HWND d) { Press(d, IDOK); }});
    ShowChooseUserDialog();
    HeadlessPumpMessages();
    EXPECT_EQ(gCurrentUser, 1);
    EXPECT_EQ(gUserNames[1], L"Anaïs");
    EXPECT_NE(gZoomFactor, 123) << "the second user's own settings are read";
    // This changes the value in memory alone; finding 140 again at the end shows that switching
    // away stored it for user 1.
    gZoomFactor = 140;
    // Back to the first user: his zoom comes back, the second keeps hers.
    WhileOpen({[](HWND d) { CheckRadioButton(d, 5810, 5815, 5810); }, [](HWND d) { Press(d, IDOK); }});
    ShowChooseUserDialog();
    HeadlessPumpMessages();
    EXPECT_EQ(gCurrentUser, 0);
    EXPECT_EQ(gZoomFactor, 123);
    SwitchUser(1);
    HeadlessPumpMessages();
    EXPECT_EQ(gZoomFactor, 140);
}

}  // namespace

namespace {

// The first window under root that holds a control of that id.
HWND HolderOf(HWND root, int id)
{
    // GetDlgItem looks at direct children only, so the search goes down depth first. With root > A
    // > B > control, A does not hold the id, the call on A finds B, and B is returned: the
    // control's parent, not the control. The root itself is not tested.
    for (HWND child = GetWindow(root, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgItem(child, id)) return child;
        if (HWND inner = HolderOf(child, id)) return inner;
    }
    return nullptr;
}

TEST_F(LanguageAndUser, TheFileChoosersPreviewShowsOnceItIsPainted)
{
    // Stays at -1 if the step never gets as far as counting, which tells that case from a preview
    // with no black pixel (0).
    int inked = -1;
    WhileOpen({[](HWND d) { Press(d, 6600); },  // "Browse..." opens the chooser
               [&](HWND chooser) {
                   HWND child = HolderOf(chooser, 6604);
                   HWND preview = child ? GetDlgItem(child, 6604) : nullptr;
                   ASSERT_NE(preview, nullptr);
                   // RDW_UPDATENOW repaints the chooser and its children before returning, and the
                   // pump handles what is still queued. Counting after both catches a late
                   // painting that would wipe the preview.
                   RedrawWindow(chooser, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                   HeadlessPumpMessages();
                   RECT r{};
                   GetClientRect(preview, &r);
                   inked = 0;
                   // A client rectangle starts at 0,0, so right and bottom are the width and
                   // height. Only pure black pixels count as ink.
                   for (int y = 0; y < r.bottom; ++y)
                       for (int x = 0; x < r.right; ++x)
                           if (HeadlessPixel(preview, x, y) == RGB(0, 0, 0)) ++inked;
                   EndDialog(chooser, IDCANCEL);
               }});
    ShowLanguageDialog();
    EXPECT_GT(inked, 20) << "the framed preview and its message are drawn, not wiped by the control's own painting";
}

}  // namespace
