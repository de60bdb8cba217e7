// The About box and its acknowledgments: their texts, the check box that
// switches every text to the built-in French at once (and the
// acknowledgments opened afterwards with it), and the buttons.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_steps.h"
#include "tests/display/table_scene_support.h"

#include "dialogs/dialog_entries.h"
#include "files/program_paths.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "resources/host_kind.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

using dialog_steps::Press;
using dialog_steps::Step;
using dialog_steps::WhileOpen;

// Reads a control's text by its id, or the dialog's own caption when the id is 0. The buffer
// starts zeroed, so a read that copies nothing gives an empty string, and a text over 1023
// characters comes back cut.
std::wstring Text(HWND dialog, int id)
{
    wchar_t buf[1024] = {};
    GetWindowTextW(id == 0 ? dialog : GetDlgItem(dialog, id), buf, 1024);
    return buf;
}

// Makes a step that saves a picture of whichever dialog is open when the step runs. The lambda
// keeps only the pointer to the name, so the name must outlive the steps; the callers pass string
// literals.
Step Png(const char* name)
{
    return [name](HWND d) {
        std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
        PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name + ".png");
    };
}

// A language file with its own texts for a few of the About box's.
void LoadEnglishFixture()
{
    const std::string text =
        "[Dialog]\r\nTX41000=OK;\r\nTX41009=&About;\r\n"
        "[About]\r\nTX41060=Belote game;\r\nTX41051=Version;\r\nTX41059=Acknowledgments;\r\n"
        "[Acknowledgment]\r\nTX41160=Acknowledgments of the authors;\r\n"
        "[Texts]\r\nTX40271=By the &same author;\r\n";
    // Widening character by character gives correct UTF-16 only because the text is plain ASCII;
    // an accented letter here would need a real conversion.
    std::u16string wide(text.begin(), text.end());
    // The loader takes a size in bytes, two for each UTF-16 unit. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_TRUE(LoadLanguageFileFromBytes(wide.data(), wide.size() * 2));
}

class AboutDialog : public ::testing::Test {
protected:
    table_scene::Window window;
    void SetUp() override
    {
        window = table_scene::OpenTable(800, 600);
        RegisterCustomControls(nullptr);
        SetProductNameTexts();
        SetAuthorText();
        SetAuthorWebAddress();
        // Each test starts with the built-in French; one that needs another language loads its
        // file itself after this.
        FreeLanguageFile();
    }
    void TearDown() override
    {
        // The hook goes before the window closes, so no hook left by a test that stopped early can
        // run during the closing or in the next test.
        PlatformSetDialogIdleHook(nullptr);
        FreeLanguageFile();
        table_scene::CloseTable(window);
    }
};

TEST_F(AboutDialog, ShowsWhoMadeTheProgramAndWhatItIs)
{
    struct Expect {
        int item;
        std::wstring text;
    } const expected[] = {
        {0, L"A propos de Quorvin"},
        {5926, L"QUORVIN"},
        {5904, L"Jeu de Belote"},
        {5903, L"Version " + std::wstring(QUORVIN_TEST_VERSION) + L" "},
        {5905, L"développé par l'équipe Quorvin"},
        {5906, L"Copyright © 2026"},
        {5908, L"Le site du programme :"},
        {5910, gAuthorWebAddress},
        {5900, L"Remerciements"},
        {5902, L"Du même auteur"},
        {IDOK, L"OK"},
    };
    // Texts are copied while the box is open and compared after ShowAboutDialog returns, when its
    // controls can no longer be read.
    std::vector<std::wstring> texts;
    std::wstring notice;
    // Starts at the value the test rejects, so a step that never ran fails the check below.
    bool checkBoxShown = true;
    // The steps must be handed over before ShowAboutDialog, which does not return until the box
    // closes; the last one therefore presses OK.
    WhileOpen({[&](HWND d) {
        for (const Expect& e : expected) texts.push_back(Text(d, e.item));
        notice = Text(d, 5907);
        checkBoxShown = IsWindowVisible(GetDlgItem(d, 5909)) != 0;
    }, Png("about"), [](HWND d) { Press(d, IDOK); }});
    ShowAboutDialog();
    // Stops the test if the reading step did not run exactly once, as the loop below indexes both
    // lists together.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], expected[i].text) << expected[i].item;
    EXPECT_NE(notice.find(L"sans aucune garantie"), std::wstring::npos) << "the notice says what is given";
    EXPECT_FALSE(checkBoxShown) << "without a language file there is nothing to switch";
    EXPECT_EQ(gOpenDialogOk, nullptr);
}

TEST_F(AboutDialog, TheOriginalFrenchReplacesEveryTextAtOnceAndTheAcknowledgmentsFollow)
{
    LoadEnglishFixture();
    std::wstring captionBefore, gameBefore, buttonBefore, sameAuthorBefore, captionAfter, gameAfter, versionAfter,
        sameAuthorAfter, thanksCaption, remark, list;
    bool checkBoxShown = false;
    HWND nested = nullptr;
    // The steps run in order, each on the dialog then in front. After the press on 5900 the handle
    // passed is that of the acknowledgments, so the first IDOK closes them and the second closes
    // the About box.
    WhileOpen({[&](HWND d) {
                   checkBoxShown = IsWindowVisible(GetDlgItem(d, 5909)) != 0;
                   captionBefore = Text(d, 0);
                   gameBefore = Text(d, 5904);
                   buttonBefore = Text(d, 5900);
                   sameAuthorBefore = Text(d, 5902);
               },
               Png("about_language_file"), [](HWND d) { DriverClick(d, 5909); },
               [&](HWND d) {
                   captionAfter = Text(d, 0);
                   gameAfter = Text(d, 5904);
                   versionAfter = Text(d, 5903);
                   sameAuthorAfter = Text(d, 5902);
               },
               [](HWND d) { Press(d, 5900); },
               [&](HWND d) {
                   nested = gOpenNestedDialog;
                   thanksCaption = Text(d, 0);
                   remark = Text(d, 5930);
                   list = Text(d, 5933);
               },
               Png("acknowledgments"), [](HWND d) { Press(d, IDOK); }, [](HWND d) { Press(d, IDOK); }});
    ShowAboutDialog();
    EXPECT_TRUE(checkBoxShown);
    EXPECT_EQ(captionBefore, L"About Quorvin");
    EXPECT_EQ(gameBefore, L"Belote game");
    EXPECT_EQ(buttonBefore, L"Acknowledgments");
    // The fixture writes this text with an ampersand, the mark of a button's shortcut letter,
    // which must not show in what is read back.
    EXPECT_EQ(sameAuthorBefore, L"By the same author");
    EXPECT_EQ(captionAfter, L"A propos de Quorvin");
    EXPECT_EQ(gameAfter, L"Jeu de Belote");
    EXPECT_EQ(versionAfter.substr(0, 8), L"Version ");
    EXPECT_EQ(sameAuthorAfter, L"Du même auteur");
    EXPECT_NE(nested, nullptr) << "the acknowledgments register as the nested dialog";
    EXPECT_EQ(thanksCaption, L"Remerciements de l'auteur") << "the acknowledgments follow the check box";
    EXPECT_NE(remark.find(L"Quorvin"), std::wstring::npos);
    // The libraries the program is built on are named.
    for (const wchar_t* library : {L"SDL2", L"cairo", L"Pango", L"eSpeak NG", L"GoogleTest"})
        EXPECT_NE(list.find(library), std::wstring::npos) << library;
    EXPECT_EQ(gOpenNestedDialog, nullptr);
    // Opened again, the box starts in the language in force, and so do the
    // acknowledgments opened after it.
    std::wstring captionAgain;
    // The language file is still loaded, so an English caption shows that the check box's French
    // ended with the box it was ticked in.
    WhileOpen({[&](HWND d) { captionAgain = Text(d, 0); }, [](HWND d) { Press(d, IDOK); }});
    ShowAboutDialog();
    EXPECT_EQ(captionAgain, L"About Quorvin");
}

TEST_F(AboutDialog, TheAcknowledgmentsStandAtTheLeftOfTheBoxLevelWithItsLine)
{
    RECT box{}, line{}, thanks{};
    // Both rectangles of the About box are taken before the acknowledgments open. GetWindowRect
    // gives screen coordinates, so they compare directly with those of the other dialog.
    WhileOpen({[&](HWND d) {
                   GetWindowRect(d, &box);
                   GetWindowRect(GetDlgItem(d, 501), &line);
               },
               [](HWND d) { Press(d, 5900); }, [&](HWND d) { GetWindowRect(d, &thanks); },
               [](HWND d) { Press(d, IDOK); }, [](HWND d) { Press(d, IDOK); }});
    ShowAboutDialog();
    EXPECT_EQ(thanks.left, box.left);
    EXPECT_EQ(thanks.top, line.top);
}

}  // namespace
