// Short words in their buffers with their fallbacks (language file, then the
// built-in texts), card and suit wording, and the player and team labels.
#include "resources/short_texts.h"
#include "files/settings_keys.h"
#include "resources/card_decks.h"
#include "resources/text_encoding.h"
#include "shell/main_window.h"
#include "resources/text_lookup.h"

#include <gtest/gtest.h>

namespace {

// The short texts, names and language settings are globals shared by the whole test program. Each
// test starts without a language file and must leave the built-in words behind it.
class ShortTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) savedNames[i] = gPlayerNames[i];
        for (int i = 0; i < 2; ++i) savedSides[i] = gComparisonSideCustomNames[i];
        FreeLanguageFile();
        // The code -1 stands for no language; freeing the file is followed by this reset so that a
        // code read by an earlier test does not choose the label punctuation.
        gLanguageCode = -1;
    }
    void TearDown() override {
        // The file has to go before LoadShortTexts runs, otherwise the buffers would be refilled
        // with its words. The saved names come back last.
        FreeLanguageFile();
        gLanguageCode = -1;
        ClearTextSection();
        LoadShortTexts();
        for (int i = 0; i < 4; ++i) gPlayerNames[i] = savedNames[i];
        for (int i = 0; i < 2; ++i) gComparisonSideCustomNames[i] = savedSides[i];
    }
    // A failed ASSERT here leaves this helper alone, not the calling test, which goes on and fails
    // at its own checks.
    static void LoadLanguage(const wchar_t* text) {
        std::string bytes = EncodeUtf16Le(text);
        ASSERT_TRUE(LoadLanguageFileFromBytes(bytes.data(), bytes.size()));
        // Loading the bytes does not set the direction or the language code; this second step
        // reads them, and LoadShortTexts relies on the code for the colon labels.
        ReadLanguageDirection();
    }
    std::wstring savedNames[4], savedSides[2];
};

TEST_F(ShortTextsTest, BuiltInWordsFillEveryBuffer) {
    LoadShortTexts();
    // Seats are numbered Sud 0, Est 1, Nord 2, Ouest 3, so partners are two apart.
    EXPECT_STREQ(gSeatNames[0], L"Sud");
    EXPECT_STREQ(gSeatNames[3], L"Ouest");
    EXPECT_STREQ(gBuiltinSeatNames[2], L"Nord");
    EXPECT_STREQ(gTextReadOnlySuffix, L" - Lecture seule");
    EXPECT_STREQ(gTextGameInProgressSuffix, L" - Partie en cours");
    EXPECT_STREQ(gTextDeclarer, L"Déclarant");
    EXPECT_STREQ(gBidNames[0], L"Passe");
    EXPECT_STREQ(gBidNames[1], L"Prend");
    EXPECT_STREQ(gBidNames[6], L"Sans Atout");
    EXPECT_STREQ(gBidNames[9], L"Surcontre");
    EXPECT_STREQ(gLongTrumpNames[5], L"Tout Atout");
    EXPECT_STREQ(gTextAllTrumpShort, L"TA");
    EXPECT_STREQ(gScoreBoxLabels[3], L"Total");
    EXPECT_STREQ(gScoreBoxLabels[6], L"Marqués");
    EXPECT_STREQ(gMeldTypeNames[5], L"Carré");
    EXPECT_STREQ(gMeldTypeNames[6], L"x 2");
    EXPECT_STREQ(gResultWords[2], L"LITIGE");
    EXPECT_STREQ(gResultWords[3], L"DEDANS");
    EXPECT_STREQ(gTextMadeCapot, L"FAIT © Capot");
    EXPECT_STREQ(gTextCapotMark, L"©");
    EXPECT_STREQ(gTextTrickNumber, L"Pli %d");
    EXPECT_STREQ(gTextVisionCount, L"Nombre :  ");
    EXPECT_STREQ(gTextEmpty, L" Vide ");
    EXPECT_STREQ(gTextChooseLanguageTitle, L"Choisir un fichier de langage");
    EXPECT_STREQ(gLabelColon, L" :");
    EXPECT_STREQ(gLabelColonSpace, L" : ");
    // The filter: pairs of zero-terminated texts, ending with two zeros.
    std::wstring filter(gDealFileFilter, 80);
    // The filter contains zeros, so a fixed 80 characters are copied; building the string from the
    // pointer alone would stop after the first text.
    EXPECT_EQ(filter.substr(0, filter.find(L'\0')), L"Fichiers de donnes de Belote (*.qvn)");
    const wchar_t* p = gDealFileFilter;
    std::vector<std::wstring> parts;
    // Each step jumps over one text and its zero. The second of the two closing zeros reads as an
    // empty text and ends the loop.
    while (*p) {
        parts.emplace_back(p);
        p += parts.back().size() + 1;
    }
    // The lines below index the vector, so a wrong count has to stop the test here. Four parts
    // make two pairs of label and pattern.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[1], L"*.qvn");
    EXPECT_EQ(parts[2], L"Tous les fichiers (*.*)");
    EXPECT_EQ(parts[3], L"*.*");
}

TEST_F(ShortTextsTest, LanguageFileWinsSectionByCutAndFormatsAreMadeSafe) {
    LoadLanguage(
        L"TX30000=English;\r\nTX30004=0;\r\nTX30005=1;\r\nTX31000=Read only;\r\n"
        L"[Short texts]\r\nTX31004=South;\r\nTX31014=Trick %s %d;\r\nTX31172=%d to %s;\r\n"
        L"TX31010=A contract label far too long;\r\nTX31171=Count;\r\n"
        L"[Bidding box]\r\nTX31200=Pass;\r\n[Belote melds]\r\nTX31625=%d of trumps;\r\n"
        L"[Results]\r\nTX32001=MADE;\r\n");
    LoadShortTexts();
    EXPECT_STREQ(gSeatNames[0], L"South");
    EXPECT_STREQ(gSeatNames[1], L"Est");                 // absent: the built-in text
    EXPECT_STREQ(gBuiltinSeatNames[0], L"Sud");          // always the French words
    // The separator is added by the loader: the file holds just "Read only".
    EXPECT_STREQ(gTextReadOnlySuffix, L" - Read only");
    EXPECT_STREQ(gBidNames[0], L"Pass");
    EXPECT_STREQ(gResultWords[1], L"MADE");
    // The limit of 15 counts the closing zero, so 14 characters remain.
    EXPECT_STREQ(gTextContract, L"A contract lab");     // cut to 15
    // These buffers are later used as formats. The number texts must lose a %s, which would read
    // an integer as a pointer; the trump text takes a word, so there %d is the wrong one.
    EXPECT_EQ(std::wstring(gTextTrickNumber).find(L"%s"), std::wstring::npos);
    EXPECT_EQ(std::wstring(gTextVisionCountRange).find(L"%s"), std::wstring::npos);
    EXPECT_EQ(std::wstring(gTextTrumpFormat).find(L"%d"), std::wstring::npos);
    EXPECT_STREQ(gLabelColon, L":");                     // language code 1
    // The file gives the bare word, and the colon and two blanks come from the language's
    // punctuation: "Count:  " here, "Nombre :  " in French.
    EXPECT_STREQ(gTextVisionCount, L"Count:  ");
}

TEST_F(ShortTextsTest, CardTextsTakeTheDeckNamesInPlaceOfTheJackOfSpades) {
    LoadShortTexts();
    LoadDeckNames(gInstance);
    // The replacements below search for these marker words, so the test stops if they differ. The
    // bare plural marker is empty without a language file.
    ASSERT_STREQ(gCardMarkerJack, L"Valet");
    ASSERT_STREQ(gSuitMarkerSingular, L"Pique");
    ASSERT_STREQ(gSuitMarkerPluralBare, L"");
    wchar_t out[64];
    // Value 7 is the ace and suit 2 is hearts: "Valet" becomes "As" and "Pique" becomes "Cœur",
    // while the words between stay.
    FormatCardText(out, 64, 7, 2, L"Valet de Pique");
    EXPECT_STREQ(out, L"As de Cœur");
    // Trying the singular first would match inside PIQUES and leave its last letter behind, as
    // "TrèfleS".
    FormatCardText(out, 64, 5, 0, L"le valet de PIQUES gagne");   // without regard to case, plural first
    EXPECT_STREQ(out, L"le Roi de Trèfles gagne");
    FormatCardText(out, 8, 7, 1, L"Valet de Pique");
    EXPECT_STREQ(out, L"As de C");                      // cut to the buffer
    // One replacement only, and an empty marker never matches.
    std::wstring text = L"Piques et Pique";
    // The plural at the start is replaced and the later singular left alone.
    EXPECT_TRUE(SubstituteSuitName(text, 1));
    EXPECT_EQ(text, L"Carreaux et Pique");
    text = L"rien ici";
    EXPECT_FALSE(SubstituteSuitName(text, 1));
    wchar_t small[6] = L"Pique";
    // True means that a marker was found, not that the result fitted: "Carreau" is cut to five
    // letters in these six cells.
    EXPECT_TRUE(SubstituteSuitName(small, 6, 1));
    EXPECT_STREQ(small, L"Carre");
}

TEST_F(ShortTextsTest, BareMarkerFromTheLanguageFileIsTriedFirst) {
    LoadLanguage(L"[Cards and suits]\r\nTXpsnwa_s=spades;\r\nTXpsnwa_h=hearts;\r\n");
    LoadShortTexts();
    LoadDeckNames(gInstance);
    EXPECT_STREQ(gSuitNamesPluralBare[2], L"hearts");
    std::wstring text = L"des Pique et des spades";
    // "Pique" stands earlier in the text, yet "spades" is replaced: the order of the markers
    // decides, not their position.
    EXPECT_TRUE(SubstituteSuitName(text, 2));
    EXPECT_EQ(text, L"des Pique et des hearts");
}

TEST_F(ShortTextsTest, TeamLabelsFromSeatNamesAndPlayerNames) {
    LoadShortTexts();
    // An empty name asks BuildPlayerNameLabels for the default, so clearing both arrays makes the
    // labels independent of the saved settings.
    for (auto& n : gPlayerNames) n.clear();
    for (auto& n : gComparisonSideCustomNames) n.clear();
    BuildPlayerNameLabels();
    EXPECT_EQ(gPlayerNames[2], L"Nord");
    EXPECT_EQ(gComparisonSideCustomNames[1], L"Ordinateur");
    // Team 0 joins seats 2 and 0, and team 1 joins seats 1 and 3, in that order.
    EXPECT_STREQ(gTeamSeatLabels[0], L"Nord-Sud");
    EXPECT_STREQ(gTeamNames[0], L"Nord-Sud");
    EXPECT_STREQ(gTeamNames[1], L"Est-Ouest");
    EXPECT_STREQ(gTeamSeatInitials[1], L"EO");
    EXPECT_STREQ(gTeamInitialLabels[0], L"N-S");
    EXPECT_STREQ(gSeatShortLabels[3], L"Ouest");
    EXPECT_STREQ(gBothTeamsInitialsSuffix, L" (NS + EO)");
    EXPECT_STREQ(gTeamInitialsSuffix[1], L" (EO)");

    // A name of the player's own is cut to three letters in the labels, while a seat name stays
    // whole: "Alexandre" beside "Sud" gives "Ale-Sud" and the initials "AS".
    gPlayerNames[2] = L"Alexandre";
    gPlayerNames[1] = L"est";   // the seat name in another case still counts as the seat name
    BuildPlayerNameLabels();
    EXPECT_STREQ(gTeamNames[0], L"Ale-Sud");
    EXPECT_STREQ(gTeamNames[1], L"Est-Ouest");
    EXPECT_STREQ(gTeamInitials[0], L"AS");
    EXPECT_STREQ(gSeatShortLabels[2], L"Ale");
    // The label takes the spelling of the seat name, not the "est" typed by the player.
    EXPECT_STREQ(gSeatShortLabels[1], L"Est");
}

TEST_F(ShortTextsTest, DefaultNamesFollowALanguageChange) {
    LoadShortTexts();
    for (auto& n : gPlayerNames) n.clear();
    for (auto& n : gComparisonSideCustomNames) n.clear();
    BuildPlayerNameLabels();
    gPlayerNames[0] = L"Marie";
    // The default names were written into the same array as chosen ones. They have to be forgotten
    // before the new language loads, or "Nord" would then pass for a name the player chose.
    ForgetDefaultPlayerNames();
    LoadLanguage(L"TX30004=0;\r\nTX30005=1;\r\n[Short texts]\r\nTX31004=South;\r\nTX31005=East;\r\nTX31006=North;\r\n"
                 L"TX31007=West;\r\nTX31009=Computer;\r\n");
    LoadShortTexts();
    BuildPlayerNameLabels();
    // A chosen name survives the change, while the defaults are filled in again from the new
    // words.
    EXPECT_EQ(gPlayerNames[0], L"Marie");
    EXPECT_EQ(gPlayerNames[2], L"North");
    EXPECT_EQ(gComparisonSideCustomNames[1], L"Computer");
    // "East" has four letters and is not shortened, because it is the seat name.
    EXPECT_STREQ(gTeamNames[1], L"East-West");
}

}  // namespace
