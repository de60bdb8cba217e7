// What a card deck file says of itself: its author, web site and notes (line
// feeds made CR LF for the edit), the caption for faces or backs, nothing
// from a file that cannot be loaded, the layout left to right whatever the
// language, and the author line the card pages offer it by.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_steps.h"
#include "tests/display/table_scene_support.h"

#include "dialogs/deck_about_dialog.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "preferences/graphics_copy.h"
#include "resources/card_decks.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"
#include "tools/cardmodule/resource_module_writer.h"

#include "deck_art_paths.h"

namespace {

namespace rm = resource_module;
using dialog_steps::Press;
using dialog_steps::WhileOpen;

// An id of 0 reads the dialog's own caption, other ids the control. Text beyond 1023 characters is
// cut.
std::wstring Text(HWND dialog, int id)
{
    wchar_t buf[1024] = {};
    GetWindowTextW(id == 0 ? dialog : GetDlgItem(dialog, id), buf, 1024);
    return buf;
}

std::vector<std::uint8_t> TinyDib()
{
    // A 40-byte bitmap header and the pixels of a 2 by 2 image. At 24 bits a row takes 6 bytes,
    // padded to 8, and two rows make 16.
    std::vector<std::uint8_t> dib(40 + 16, 0);
    // The header fields are little-endian and start as zero, so writing the low byte is enough:
    // header size, width, height, planes, bits per pixel.
    dib[0] = 40;
    dib[4] = 2;
    dib[8] = 2;
    dib[12] = 1;
    dib[14] = 24;
    return dib;
}

// A deck file with every card and the given resources.
std::wstring WriteDeck(const std::string& name, std::vector<rm::Resource> extra)
{
    // Four suits by eight ranks give 32 bitmaps, named from v_c7 to v_sa. The tests care about the
    // texts, so all cards share the same tiny picture.
    std::vector<rm::Resource> res;
    for (const wchar_t* s : {L"c", L"d", L"h", L"s"})
        for (const wchar_t* r : {L"7", L"8", L"9", L"j", L"q", L"k", L"10", L"a"})
            res.push_back(rm::BitmapResource(std::wstring(L"v_") + s + r, TinyDib()));
    res.push_back(rm::TextResource(L"FileVersion", L"105"));
    res.insert(res.end(), extra.begin(), extra.end());
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    const std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(rm::WriteWholeFile(path, rm::WriteModule(res)));
    // Widened one character at a time, which holds as long as the output path is plain ASCII.
    return std::wstring(path.begin(), path.end());
}

class DeckAboutDialog : public ::testing::Test {
protected:
    table_scene::Window window;
    void SetUp() override
    {
        window = table_scene::OpenTable(800, 600);
        // Done before a test opens a dialog, since a dialog template that names an unregistered
        // window class cannot be created.
        RegisterCustomControls(nullptr);
    }
    void TearDown() override
    {
        PlatformSetDialogIdleHook(nullptr);
        // One test turns the direction round. Putting it back here protects the later tests even
        // if that one stops early.
        gRightToLeft = 0;
        table_scene::CloseTable(window);
    }
};

TEST_F(DeckAboutDialog, ShowsWhatTheDeckSaysOfItself)
{
    // The notes mix both line ends on purpose: the bare line feed must gain a carriage return,
    // while the existing CR LF must not get a second one.
    const std::wstring deck = WriteDeck("about_deck.card", {rm::TextResource(L"AuthorName", L"Atelier Carreau"),
                                                            rm::TextResource(L"WebSite", L"https://cartes.example.org/"),
                                                            rm::TextResource(L"AuthorInfo", L"Première ligne\nSeconde\r\nFin")});
    // A back number of 0 asks about the faces, and 1 about the back. The texts are the same for
    // both; the caption differs.
    struct Case {
        int backNumber;
        const wchar_t* caption;
    } cases[] = {{0, L"A propos des cartes"}, {1, L"A propos du dos de carte"}};
    for (const Case& c : cases) {
        // The dialog takes nothing but its parent window as argument, so the request must be
        // filled in before the call.
        gDeckAboutRequest = {deck, c.backNumber, false, false, nullptr};
        // Set to a right-to-left language, so that both the switch during the dialog and the
        // return afterwards can be seen.
        gRightToLeft = 1;
        std::wstring caption, author, site, notes, group;
        // Starts at 1, the value that fails the check, in case the reading step does not run.
        BYTE rtlWhileOpen = 1;
        WhileOpen({[&](HWND d) {
            caption = Text(d, 0);
            author = Text(d, 5921);
            site = Text(d, 5922);
            notes = Text(d, 5923);
            group = Text(d, 5925);
            rtlWhileOpen = gRightToLeft;
        }, [](HWND d) { Press(d, IDOK); }});
        ShowDeckAboutDialog(gMainWindow);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(author, L"Atelier Carreau");
        EXPECT_EQ(site, L"https://cartes.example.org/");
        EXPECT_EQ(notes, L"Première ligne\r\nSeconde\r\nFin");
        EXPECT_EQ(group, L"Site Internet");
        EXPECT_EQ(rtlWhileOpen, 0) << "laid out left to right";
        EXPECT_EQ(gRightToLeft, 1) << "the language's direction comes back";
    }
}

TEST_F(DeckAboutDialog, AFileThatCannotBeLoadedLeavesEverythingEmpty)
{
    gDeckAboutRequest = {std::wstring(L"/nonexistent/none.card"), 0, false, false, nullptr};
    // The question marks prove that the fields were read: a step that did not run would leave them
    // in place.
    std::wstring author = L"?", site = L"?", notes = L"?";
    // No step closes this dialog; it is cancelled once the steps have run out.
    WhileOpen({[&](HWND d) {
        author = Text(d, 5921);
        site = Text(d, 5922);
        notes = Text(d, 5923);
    }});
    ShowDeckAboutDialog(gMainWindow);
    EXPECT_EQ(author, L"");
    EXPECT_EQ(site, L"");
    EXPECT_EQ(notes, L"");
}

TEST_F(DeckAboutDialog, TheSuppliedDeckIsShownWithItsSample)
{
    const std::string supplied = std::string(QUORVIN_CARD_DECKS_DIR) + "/CartesVelmor32_73.card";
    gDeckAboutRequest = {std::wstring(supplied.begin(), supplied.end()), 0, false, false, nullptr};
    std::wstring author;
    WhileOpen({[&](HWND d) {
        author = Text(d, 5921);
        std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
        PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/deck_about.png");
    }});
    ShowDeckAboutDialog(gMainWindow);
    // Looks for one word rather than the full line, so the rest of the deck's author text is free
    // to change.
    EXPECT_NE(author.find(L"Velmor"), std::wstring::npos);
}

TEST_F(DeckAboutDialog, TheCardPagesOfferItByTheDecksAuthor)
{
    const std::wstring named = WriteDeck("named_deck.card", {rm::TextResource(L"AuthorName", L"Atelier Carreau")});
    // BackNoAuthor withholds the author for the back alone: the same file still gives its name
    // when asked about the faces.
    const std::wstring backless = WriteDeck("backless_deck.card", {rm::TextResource(L"AuthorName", L"Atelier Carreau"),
                                                                   rm::IntResource(L"BackNoAuthor", 1)});
    struct Case {
        std::wstring path;
        bool forBack;
        const wchar_t* expected;
    } cases[] = {
        {named, false, L"Atelier Carreau"}, {named, true, L"Atelier Carreau"},
        {backless, false, L"Atelier Carreau"}, {backless, true, L""},
        {L"", false, L""}, {L"/nonexistent/none.card", false, L""},
    };
    // Paths that lead to no deck give an empty author, with no error to handle for the caller.
    for (const Case& c : cases) EXPECT_EQ(DeckAuthorName(c.path, c.forBack), c.expected) << c.forBack;
}

TEST_F(DeckAboutDialog, OpensFromTheCardFacesAndBacksPages)
{
    const std::string supplied = std::string(QUORVIN_CARD_DECKS_DIR) + "/CartesVelmor32_73.card";
    const std::wstring deck(supplied.begin(), supplied.end());
    // The pages work on this shared copy of the graphics settings, so the deck is put there before
    // they open.
    gGraphicsCopy.faceSource = 2;
    gGraphicsCopy.faceFile = deck;
    // The supplied decks have no backs of their own: a deck with one.
    gGraphicsCopy.useCustomBack = true;
    // The v_b1 bitmap is what gives this deck a back.
    gGraphicsCopy.backFile = WriteDeck("deck_with_back.card", {rm::TextResource(L"AuthorName", L"Atelier Velmor"),
                                                               rm::BitmapResource(L"v_b1", TinyDib())});
    // The two pages number their controls differently, so the author line and the button are given
    // per page.
    struct Case {
        bool backs;
        int authorLine, aboutButton;
        const wchar_t* caption;
    } cases[] = {{false, 106, 108, L"A propos des cartes"}, {true, 105, 110, L"A propos du dos de carte"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backs);
        std::wstring author, button, caption;
        bool shown = false;
        // The deck file is chosen on the page (the back page's custom radio).
        WhileOpen({[&](HWND d) { if (c.backs) DriverClick(d, 102); },
                   [&](HWND d) {
                       // The following steps see changing windows: the button press opens the
                       // about dialog over the page, so the caption read next is that dialog's. OK
                       // then closes it, and Cancel closes the page below.
                       author = Text(d, c.authorLine);
                       button = Text(d, c.aboutButton);
                       shown = IsWindowVisible(GetDlgItem(d, c.aboutButton)) != 0;
                   },
                   [&](HWND d) { Press(d, c.aboutButton); }, [&](HWND d) { caption = Text(d, 0); },
                   [](HWND d) { Press(d, IDOK); }, [](HWND d) { Press(d, IDCANCEL); }});
        if (c.backs) ShowCardBacksDialog(gMainWindow);
        else ShowCardFacesDialog(gMainWindow);
        EXPECT_NE(author.find(L"Velmor"), std::wstring::npos);
        EXPECT_EQ(button, L"A propos de...");
        EXPECT_TRUE(shown);
        EXPECT_EQ(caption, c.caption);
    }
    // Back to default values, since the fixture does not reset this global and the deck paths
    // would stay in it.
    gGraphicsCopy = GraphicsCopy{};
}

}  // namespace
