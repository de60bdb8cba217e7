// Opening and checking deck files, their metrics and texts with their
// fallbacks, on modules written by our own module writer.
#include "resources/card_decks.h"
#include "files/settings_keys.h"
#include "resources/text_lookup.h"
#include "tools/cardmodule/resource_module_writer.h"

#include "deck_art_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace rm = resource_module;

// A picture of 2 by 2 at 24 bits: a row has 6 bytes, padded to 8, so two rows need the 16 bytes
// after the header. The header values are small enough to fit in their low bytes.
std::vector<std::uint8_t> TinyDib() {
    std::vector<std::uint8_t> dib(40 + 16, 0);
    dib[0] = 40;
    dib[4] = 2;
    dib[8] = 2;
    dib[12] = 1;
    dib[14] = 24;
    return dib;
}

// The defaults describe a deck that passes the check, so a test changes just the part it is about.
struct DeckFixture {
    bool jackOfSpades = true;
    const wchar_t* version = L"105";   // null: no "FileVersion"
    std::vector<rm::Resource> extra;
};

std::vector<std::uint8_t> DeckBytes(const DeckFixture& f) {
    std::vector<rm::Resource> res;
    const wchar_t* suits[] = {L"c", L"d", L"h", L"s"};
    const wchar_t* ranks[] = {L"7", L"8", L"9", L"j", L"q", L"k", L"10", L"a"};
    for (auto s : suits)
        for (auto r : ranks) {
            std::wstring name = std::wstring(L"v_") + s + r;
            // Leaving out this one picture out of 32 is enough to make a deck unreadable in the
            // check below.
            if (name != L"v_sj" || f.jackOfSpades) res.push_back(rm::BitmapResource(name, TinyDib()));
        }
    if (f.version) res.push_back(rm::TextResource(L"FileVersion", f.version));
    res.insert(res.end(), f.extra.begin(), f.extra.end());
    return rm::WriteModule(res);
}

// The full path is returned so that a caller can add to it and get the name of a file that does
// not exist. A name used twice overwrites the earlier file.
std::wstring WriteFixture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(rm::WriteWholeFile(path, bytes));
    return std::wstring(path.begin(), path.end());
}

std::wstring SuppliedDeck(int number) {
    std::string path = std::string(QUORVIN_CARD_DECKS_DIR) + "/CartesVelmor32_" + std::to_string(number) + ".card";
    return std::wstring(path.begin(), path.end());
}

}  // namespace

TEST(DeckChecks, ErrorCodesOfTheDeckFileCheck) {
    std::vector<std::uint8_t> good = DeckBytes({});
    std::vector<std::uint8_t> damaged = good;
    // The resource tree starts at 0x200. After its 16-byte directory header comes the first entry,
    // 4 bytes of type and then 4 of offset, so this changes the low byte of the offset.
    damaged[0x200 + 16 + 4] = 0xF0;   // the first type entry points outside the tree
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    struct Case { std::wstring path; std::int32_t error; };
    // The version must be a number from 1 to 105: 106 asks for a newer program, while 0, letters
    // or no version make the deck unreadable. An empty path or one ending in a backslash counts as
    // no file chosen, but an existing folder without the final backslash counts as no such file.
    const Case cases[] = {
        {WriteFixture("deck_good.card", good), kDeckValid},
        {WriteFixture("deck_version_1.card", DeckBytes({true, L"1", {}})), kDeckValid},
        {WriteFixture("deck_version_106.card", DeckBytes({true, L"106", {}})), kDeckNeedsNewerProgram},
        {WriteFixture("deck_version_0.card", DeckBytes({true, L"0", {}})), kDeckUnreadable},
        {WriteFixture("deck_version_abc.card", DeckBytes({true, L"abc", {}})), kDeckUnreadable},
        {WriteFixture("deck_no_version.card", DeckBytes({true, nullptr, {}})), kDeckUnreadable},
        {WriteFixture("deck_no_jack_of_spades.card", DeckBytes({false, L"105", {}})), kDeckUnreadable},
        {WriteFixture("deck_damaged.card", damaged), kDeckUnreadable},
        {WriteFixture("deck_truncated.card", truncated), kDeckUnreadable},
        {WriteFixture("deck_not_a_module.card", {'M', 'Z', 0, 0}), kDeckUnreadable},
        {std::wstring(L"C:\\Cartes\\"), kDeckNoFileChosen},
        {std::wstring(L""), kDeckNoFileChosen},
        {std::wstring(QUORVIN_TEST_OUTPUT_DIR, QUORVIN_TEST_OUTPUT_DIR + std::strlen(QUORVIN_TEST_OUTPUT_DIR)), kDeckNoSuchFile},
        {WriteFixture("deck_good.card", good) + L".missing", kDeckNoSuchFile},
        {SuppliedDeck(73), kDeckValid},
        {SuppliedDeck(93), kDeckValid},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that a code left by the one before cannot pass for this one's.
        gDeckError = kDeckNotChecked;
        EXPECT_EQ(IsValidDeckFile(c.path.c_str()), c.error == kDeckValid) << std::string(c.path.begin(), c.path.end());
        EXPECT_EQ(gDeckError, c.error) << std::string(c.path.begin(), c.path.end());
    }
}

TEST(DeckChecks, MetricsAreRaisedAndFallBackToTheProgram) {
    ReadDeckMetrics(nullptr);   // the built-in deck
    DeckMetrics m = CurrentDeckMetrics();
    EXPECT_EQ(m.cardMargin, 3);
    EXPECT_EQ(m.pictureFrame, 1);
    EXPECT_EQ(m.nameMargin, 0);
    EXPECT_EQ(m.cardNameWidth, 26);
    EXPECT_EQ(m.cardNameHeight, 18);
    EXPECT_EQ(m.charNumber, 0);
    EXPECT_EQ(m.colorNumber, 0);

    DeckFixture f;
    // These values mix ones to be corrected with ones to be kept: margin 1 ends as 3, frame -2 as
    // 0 and name width 0 as the program's 26, while height 30, colour number 1 and name margin 2
    // are taken as they are.
    f.extra = {rm::IntResource(L"CardMargin", 1), rm::IntResource(L"PictureFrame", -2), rm::IntResource(L"xCardName", 0),
               rm::IntResource(L"yCardName", 30), rm::IntResource(L"ColorNumber", 1), rm::IntResource(L"NameMargin", 2)};
    HMODULE deck = OpenDeckModule(WriteFixture("deck_metrics.card", DeckBytes(f)).c_str());
    ASSERT_NE(deck, nullptr);
    ReadDeckMetrics(deck);
    m = CurrentDeckMetrics();
    EXPECT_EQ(m.cardMargin, 3);
    EXPECT_EQ(m.pictureFrame, 0);
    EXPECT_EQ(m.cardNameWidth, 26);
    EXPECT_EQ(m.cardNameHeight, 30);
    EXPECT_EQ(m.colorNumber, 1);
    EXPECT_EQ(m.nameMargin, 2);
    CloseDeckModule(deck);
    // The metrics are global, so the built-in values are read back before the next test.
    ReadDeckMetrics(nullptr);
}

TEST(DeckChecks, TextsAreCutToTheirBufferAndBoundedByTheResource) {
    DeckFixture f;
    rm::Resource unterminated = rm::TextResource(L"cap_sj", L"Valet de Pique");
    // Two bytes are one wide character, so the text keeps its 14 letters and just loses the
    // closing zero. Its end can then be found from the resource's size alone.
    unterminated.data.resize(unterminated.data.size() - 2);   // no terminator
    f.extra = {unterminated, rm::IntResource(L"BackNoAuthor", 7)};
    f.extra.push_back({L"ANYTYPE", 0, L"Short", {5}});   // shorter than four bytes
    HMODULE deck = OpenDeckModule(WriteFixture("deck_texts.card", DeckBytes(f)).c_str());
    ASSERT_NE(deck, nullptr);
    wchar_t buf[6];
    // Six places hold five letters and the closing zero, and the result is the number of letters
    // copied. The name is found although it is written in capitals here.
    EXPECT_EQ(LoadTextResource(deck, L"CAP_SJ", buf, 6), 5);
    EXPECT_STREQ(buf, L"Valet");
    wchar_t whole[40];
    EXPECT_EQ(LoadTextResource(deck, L"cap_sj", whole, 40), 14);
    EXPECT_STREQ(whole, L"Valet de Pique");
    // The buffer still holds the full text from the call before, so this also shows that a missing
    // text empties it.
    EXPECT_EQ(LoadTextResource(deck, L"cap_hk", whole, 40), 0);
    EXPECT_STREQ(whole, L"");
    EXPECT_EQ(LoadIntResource(deck, L"BackNoAuthor"), 7);
    // The single byte counts as the lowest one and the missing three as zero.
    EXPECT_EQ(LoadIntResource(deck, L"Short"), 5);
    // A missing number reads as 0, the same as a stored 0, so callers cannot tell the two apart.
    EXPECT_EQ(LoadIntResource(deck, L"Missing"), 0);
    CloseDeckModule(deck);
}

TEST(DeckChecks, DeckTextsWinOverTheLanguageFileWhichWinsOverTheProgram) {
    // These stand in for the program's own texts, the last place searched. "lscn_a" is also in the
    // deck and the language file, so it shows which of the three wins, while "lscn_k" is missing
    // from the deck.
    const std::map<std::wstring, std::wstring> named = {{L"lscn_k", L"Roi"}, {L"lscn_a", L"As"}};
    SetBuiltInTextsForTest(nullptr, &named);
    DeckFixture f;
    f.extra = {rm::TextResource(L"lscn_a", L"Ace"), rm::TextResource(L"lscn_q", L"")};
    HMODULE deck = OpenDeckModule(WriteFixture("deck_names.card", DeckBytes(f)).c_str());
    ASSERT_NE(deck, nullptr);
    wchar_t buf[16];

    FreeLanguageFile();
    SelectTextSection(L"[Cards and suits]");
    LoadDeckText(deck, L"lscn_k", buf, 16);
    EXPECT_STREQ(buf, L"Roi");   // neither deck nor language: the program's own
    LoadDeckText(deck, L"lscn_a", buf, 16);
    EXPECT_STREQ(buf, L"Ace");   // the deck's own

    std::string language = "[Cards and suits]\r\nTXlscn_k=King;\r\nTXlscn_a=Ace of the language file;\r\n";
    std::u16string wide(language.begin(), language.end());
    // The size is given in bytes, two for each UTF-16 character.
    ASSERT_TRUE(LoadLanguageFileFromBytes(wide.data(), wide.size() * 2));
    // The section is chosen again because the earlier choice was made before this language file
    // was loaded.
    SelectTextSection(L"[Cards and suits]");
    LoadDeckText(deck, L"lscn_k", buf, 16);
    EXPECT_STREQ(buf, L"King");
    LoadDeckText(deck, L"lscn_a", buf, 16);
    EXPECT_STREQ(buf, L"Ace");
    LoadDeckText(nullptr, L"lscn_a", buf, 16);   // the built-in deck takes the language file's
    // Sixteen places leave room for 15 letters and the closing zero.
    EXPECT_STREQ(buf, L"Ace of the lang");   // cut to the buffer
    FreeLanguageFile();
    CloseDeckModule(deck);
    // The test's texts are taken out again, since the map ends with this test.
    SetBuiltInTextsForTest(nullptr, nullptr);
}

TEST(DeckChecks, AMissingFaceFileFallsBackToTheBuiltInDeck) {
    int savedSource = gCardFaceSource;
    std::wstring savedFile = gCardFaceFile;
    gCardFaceSource = 2;
    gCardFaceFile = WriteFixture("deck_good.card", DeckBytes({})) + L".deleted";
    HMODULE module = OpenFaceDeckModule();
    EXPECT_TRUE(IsProgramModule(module));
    EXPECT_EQ(gCardFaceSource, 0);
    // The failed opening has set the source to 0, so it must be put back to 2 before the second
    // file is tried.
    gCardFaceSource = 2;
    gCardFaceFile = WriteFixture("deck_face.card", DeckBytes({}));
    module = OpenFaceDeckModule();
    EXPECT_FALSE(IsProgramModule(module));
    EXPECT_EQ(gCardFaceSource, 2);
    CloseDeckModule(module);
    gCardFaceSource = savedSource;
    gCardFaceFile = savedFile;
}

TEST(DeckChecks, BackModulesFollowTheChosenBackFile) {
    const bool savedUse = gUseCustomBack;
    const std::wstring savedFile = gBackFile;
    std::string background = std::string(QUORVIN_CARD_DECKS_DIR) + "/../Fonds/fond_vert.bmp";
    struct Case { bool use; std::wstring file; bool programExpected; bool useAfter; };
    // The returned module and the switch are checked apart, because the program's module can mean
    // two things: with a picture file the custom back stays on, while with a missing file it is
    // switched off.
    const Case cases[] = {
        {false, L"", true, false},
        {true, std::wstring(background.begin(), background.end()), true, true},   // a picture: read by the back loader
        {true, WriteFixture("deck_backs.card", DeckBytes({})), false, true},
        {true, WriteFixture("deck_backs.card", DeckBytes({})) + L".gone", true, false},
    };
    for (const Case& c : cases) {
        // Set anew for each case, since opening the module can switch it off.
        gUseCustomBack = c.use;
        gBackFile = c.file;
        HMODULE module = OpenBackDeckModule();
        EXPECT_EQ(IsProgramModule(module) != 0, c.programExpected) << std::string(c.file.begin(), c.file.end());
        EXPECT_EQ(gUseCustomBack, c.useAfter);
        // Called for the program's module as well as for an opened deck, so callers need not tell
        // them apart.
        CloseDeckModule(module);
    }
    gUseCustomBack = savedUse;
    gBackFile = savedFile;
}
