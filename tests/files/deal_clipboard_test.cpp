// The deal clipboard: copy, append, cut (only once the copy is safe),
// delete, paste up to the file's limit, and turning a stored deal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "deal_test_support.h"
#include "dialogs/message_boxes.h"
#include "files/deal_clipboard_commands.h"
#include "files/deal_file_commands.h"
#include "files/deal_keys.h"
#include "files/deal_navigation_commands.h"
#include "files/deal_reader.h"
#include "files/deal_writer.h"
#include "files/sectioned_text.h"
#include "platform/platform.h"
#include "resources/short_texts.h"
#include "shell/main_window.h"

using namespace deal_test;

namespace {

// The path is built from adjacent literals, so QUORVIN_TEST_OUTPUT_DIR must be a narrow string
// literal that the leading L"" widens. `name` is widened one char at a time, which keeps ASCII
// names intact.
std::wstring FilePath(const char* name)
{
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR "/deal_clipboard");
    return L"" QUORVIN_TEST_OUTPUT_DIR "/deal_clipboard/" + std::wstring(name, name + std::strlen(name));
}

// A file of `deals` deals titled "Donne n" opened in deal-file mode.
std::wstring OpenFileOf(const char* name, int deals)
{
    const std::wstring path = FilePath(name);
    std::wstring text = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n";
    SetUpPlayedDeal();
    gRuleBeloteType.current = 0;
    // The text source points at a local string while the deals are written, so the earlier pointer
    // is put back before returning; otherwise the global would dangle.
    std::wstring* previous = gCurrentTextSource;
    gCurrentTextSource = &text;
    gDealCount = 0;
    for (int i = 1; i <= deals; ++i) {
        gDealTitle = L"Donne " + std::to_wstring(i);
        gDealer = i % 4;
        WriteDeal(i, false, false);
        // The count goes up after each write, so WriteDeal(i) runs with gDealCount at i - 1, the
        // number of deals already in the text.
        ++gDealCount;
    }
    gCurrentTextSource = previous;
    SaveTextFile(path, text);
    gDealFileMode = false;
    EXPECT_TRUE(OpenDealFileByPath(path, true));
    return path;
}

// An empty result means either that the clipboard could not be opened or that it holds no Unicode
// text. The block stays the clipboard's property, so its text is copied out and the block is not
// freed.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    HGLOBAL block = GetClipboardData(CF_UNICODETEXT);
    if (block) {
        text = static_cast<const wchar_t*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

// The size counts the terminating null that CF_UNICODETEXT requires. SetClipboardData takes a
// movable block and owns it once it succeeds, so there is no GlobalFree. A failed ASSERT leaves
// this helper only, not the calling test.
void SetClipboardText(const std::wstring& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

int Sections(const std::wstring& text) { return CountSections(kDealSectionName, ReadOnlySource(text.c_str())); }

TEST(DealClipboard, CopyAppendCutAndPaste)
{
    SetClipboardText(L"");
    const std::wstring path = OpenFileOf("copy.qvn", 4);
    gClipboardHoldsCutDeal = false;
    ASSERT_TRUE(CopyDealToClipboard(false));
    EXPECT_EQ(Sections(ClipboardText()), 1);
    // Appending needs the clipboard to hold the program's own deals.
    GoToNextDeal();
    CopyDealToClipboard(true);
    // With a main window the second deal joins the first; without one the clipboard ends up with a
    // single deal, so the expected count follows gMainWindow.
    EXPECT_EQ(Sections(ClipboardText()), gMainWindow ? 2 : 1);

    // Cutting deal 2 leaves 3 deals and the cut deal on the clipboard.
    GoToFirstDeal();
    GoToNextDeal();
    CmdDeleteDeal(true, false);
    EXPECT_EQ(gDealCount, 3);
    EXPECT_TRUE(gClipboardHoldsCutDeal);
    EXPECT_EQ(CountSections(kDealSectionName, FileSource(path)), 3);
    const std::wstring clip = ClipboardText();
    // The stored title has an underscore where the title in memory has a space; reading the deal
    // back below gives "Donne 2" again.
    EXPECT_NE(clip.find(L"Titre=Donne_2;"), std::wstring::npos);

    // Pasting it back at deal 1 restores four deals and shows the pasted one.
    GoToFirstDeal();
    CmdPasteDeals();
    EXPECT_EQ(gDealCount, 4);
    EXPECT_EQ(gCurrentDealNumber, 1);
    EXPECT_EQ(gDealTitle, L"Donne 2");
    EXPECT_FALSE(gClipboardHoldsCutDeal);

    // A whole file pasted brings its deals, not its header.
    CopyDealFileToClipboard();
    EXPECT_NE(ClipboardText().find(L"[ENTETE]"), std::wstring::npos);
    CmdPasteDeals();
    // The four deals of the copied file are added to the four already open.
    EXPECT_EQ(gDealCount, 8);
    EXPECT_EQ(CountSections(L"ENTETE", FileSource(path)), 1);
    CloseDealFile();
}

TEST(DealClipboard, ACutWhoseCopyFailsKeepsTheDeal)
{
    const std::wstring path = OpenFileOf("cut.qvn", 2);
    // A clipboard that refuses the text: the copy cannot be made.
    static const ClipboardDevice kRefusing = {[](const std::string&) { return false; },
                                              []() -> std::optional<std::string> { return std::nullopt; }};
    // The device is handed over by address, which is why kRefusing is static. The cut then has to
    // give up before it deletes anything.
    SetClipboardDevice(&kRefusing);
    CmdDeleteDeal(true, false);
    // The normal device comes back before the checks, so a failure below cannot leave later tests
    // with a clipboard that refuses text.
    SetClipboardDevice(nullptr);
    EXPECT_EQ(gDealCount, 2);
    EXPECT_EQ(CountSections(kDealSectionName, FileSource(path)), 2);
    EXPECT_FALSE(gClipboardHoldsCutDeal);
    CloseDealFile();
}

TEST(DealClipboard, PastingStopsAtTheFileLimit)
{
    OpenFileOf("full.qvn", 3);
    std::wstring clip;
    for (int i = 0; i < 5; ++i) clip += L"[DONNE_DE_BELOTE]\r\nVersion=105;\r\n\r\n";
    clip += L"[DONNE_DE_BELOTE]\r\nVersion=106;\r\n";  // too new: skipped
    std::wstring fileText = L"[ENTETE]\r\n";
    int count = 997, found = 0;
    for (int i = 0; i < count; ++i) fileText += L"\r\n[DONNE_DE_BELOTE]\r\nVersion=105;\r\n";
    // Starting from 997, two of the five readable deals fit before 999. `found` still reports all
    // six sections of the clipboard, including the one that is too new and those beyond the limit.
    EXPECT_EQ(PasteDealsIntoText(clip, fileText, 1, count, found), 2);
    EXPECT_EQ(found, 6);
    EXPECT_EQ(count, 999);
    EXPECT_EQ(Sections(fileText), 999);
    count = 3;
    std::wstring small = L"[ENTETE]\r\n";
    // With room to spare the version alone decides: five of the six sections go in.
    EXPECT_EQ(PasteDealsIntoText(clip, small, 1, count, found), 5);
    // Nothing to paste says so.
    SetClipboardText(L"du texte");
    // Cleared first, so an id left by an earlier message box cannot satisfy the check.
    gLastMessageBoxTextId = 0;
    CmdPasteDeals();
    EXPECT_EQ(gLastMessageBoxTextId, 30517);
    CloseDealFile();
}

TEST(DealClipboard, RotatingTurnsTheStoredDealAndKeepsThePosition)
{
    LoadShortTexts();
    const std::wstring path = OpenFileOf("turn.qvn", 1);
    // The seats are saved in locals because each rotation changes the globals they come from.
    const int dealer = gDealer;
    const int bidder = gBidRecords[0].player;
    CmdRotateDeal(true);
    // Both copies of the deal have to turn: this reads the dealer from the file, the next checks
    // look at the deal in memory.
    EXPECT_EQ(GetDealKeyIntFromFile(path, 1, kKeyDealer, -1), GetAdjacentPlayer(dealer, true));
    EXPECT_EQ(gDealer, GetAdjacentPlayer(dealer, true));
    EXPECT_EQ(gBidRecords[0].player, GetAdjacentPlayer(bidder, true));
    // Together with the first turn this makes four, one for each seat, so the dealer is back where
    // it started.
    for (int i = 0; i < 3; ++i) CmdRotateDeal(true);
    EXPECT_EQ(GetDealKeyIntFromFile(path, 1, kKeyDealer, -1), dealer);
    CmdRotateDeal(false);
    EXPECT_EQ(GetDealKeyIntFromFile(path, 1, kKeyDealer, -1), GetAdjacentPlayer(dealer, false));
    CloseDealFile();
}

}  // namespace
