// Deals written into a section and read back, the layouts of older versions,
// the checks of damaged values, the header and the special files.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

#include "deal_test_support.h"
#include "engine/auction.h"
#include "files/card_letters.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_mirroring.h"
#include "files/deal_reader.h"
#include "files/deal_writer.h"
#include "files/sectioned_text.h"
#include "files/text_escapes.h"
#include "resources/short_texts.h"
#include "resources/text_encoding.h"

using namespace deal_test;

namespace {

std::wstring gText;

// Writes the engine's deal as deal 1 of a fresh text and returns the text.
std::wstring WriteToText()
{
    gText.clear();
    gCurrentTextSource = &gText;
    WriteDeal(1, false, false);
    return gText;
}

void ReadFromText(const std::wstring& text, int deal = 1)
{
    gText = text;
    gCurrentTextSource = &gText;
    ReadDeal(deal, false);
}

std::wstring Section(const std::wstring& keys) { return L"[DONNE_DE_BELOTE]\r\n" + keys; }

TEST(DealCodec, LettersAndEscapes)
{
    const int values[4] = {0, 25, 26, 31};
    EncodeCardsToLetters(values, 4);
    EXPECT_EQ(gLetterBuffer, L"AZaf");
    gLetterBuffer = L"ABCDEF";
    int padded[12];
    DecodeLetterGroupsPadded(padded, 3, 2, 2, 25);
    const int expectPadded[12] = {0, 1, 25, 25, 2, 3, 25, 25, 4, 5, 25, 25};
    EXPECT_TRUE(std::equal(padded, padded + 12, expectPadded));
    int cut[3];
    DecodeLetterGroupsCut(cut, 3, 2, 1);
    EXPECT_EQ(cut[0], 0);
    EXPECT_EQ(cut[1], 2);
    EXPECT_EQ(cut[2], 4);

    const std::wstring stored = EscapeTextForDealFile(L"Mot a=b; [x]\r\nfin", 999);
    EXPECT_EQ(stored, L"Mot_a&b._{x}\\nfin");
    EXPECT_EQ(UnescapeTextFromDealFile(stored), L"Mot a=b. {x}\r\nfin");
    EXPECT_EQ(EscapeTextForDealFile(std::wstring(1200, L'x'), 999).size(), 999u);
}

TEST(DealReaderWriter, EveryKeyRoundTripsAndRewritesTheSameBytes)
{
    SetUpPlayedDeal();
    const EngineDeal written = Capture();
    const std::wstring first = WriteToText();
    // Every key of the table is in the section, "Enchères" before its meanings.
    for (int key = 0; key < kDealKeyCount; ++key)
        EXPECT_NE(first.find(std::wstring(DealKeyName(key)) + L"="), std::wstring::npos) << key;
    EXPECT_LT(first.find(L"\r\nEnchères="), first.find(L"Signif_Enchères="));

    // Another state in the engine, then the deal read back.
    ResetRuleOptionsToDefaults();
    gDealer = 0;
    gBidsRecorded = gPlayStepsRecorded = 0;
    ReadFromText(first);
    ExpectSameDeal(written, Capture());
    EXPECT_EQ(WriteToText(), first);
}

TEST(DealReaderWriter, ALongCoincheeSectionIsNeverCut)
{
    SetUpPlayedDeal();
    gBidsRecorded = 120;
    for (int i = 0; i < 121; ++i) gBidRecords[i] = {i % 4, i % 2 ? kBidPass : kBidDouble, 25};
    gBidRecords[0] = {0, kBidHearts, 10};
    gPlayStepsRecorded = 40;
    gPlayPosition = 40;
    gDealTitle = std::wstring(999, L'T');
    gWarnedBidIndex = 2;
    const EngineDeal written = Capture();
    const std::wstring text = WriteToText();
    EXPECT_GT(text.size(), 4600u);  // far beyond a 4,096-character buffer
    // After a full play "Jeu" holds a 41st group.
    EXPECT_NE(text.find(L"Jeu=" + std::wstring(1, L'A')), std::wstring::npos);
    ReadFromText(text);
    ExpectSameDeal(written, Capture());
    EXPECT_EQ(gWarnedCardGravity, 3);  // the last key of the section
}

TEST(DealReaderWriter, AnEmptySectionIsTheDefaultDeal)
{
    SetUpPlayedDeal();
    gRuleCardPlayLevel.preference = 2;
    ReadFromText(Section(L""));
    EXPECT_EQ(gDealer, kSouth);
    EXPECT_EQ(gBidsRecorded, 0);
    EXPECT_EQ(gBidRecords[0].player, kEast);
    EXPECT_EQ(gBiddingPhase, 1);
    EXPECT_EQ(gCardPlayPhase, 0);
    EXPECT_TRUE(gDealHasNoVersion);
    // Without a version the missing rules are the preferences.
    EXPECT_EQ(gRuleCardPlayLevel.current, 2);
    int pack[32];
    ResetDeck(pack);
    EXPECT_TRUE(std::equal(pack, pack + 32, gDealtDeck));
}

TEST(DealReaderWriter, OlderLayoutsAreReadAsThePresentOne)
{
    SetUpPlayedDeal();
    gRuleTargetCoinche.preference = 1700;
    gRuleCardPlayLevel.preference = 2;
    struct Case {
        const char* name;
        const wchar_t* keys;
    };
    // Version 101: coinchée to 2000 whatever the file says; 2-letter bids.
    ReadFromText(Section(L"Version=101;\r\nType_de_belote=0;\r\nTotal_coinchée=3000;\r\nEnchères=AEBACe;\r\n"));
    EXPECT_EQ(gRuleTargetCoinche.current, 2000);
    EXPECT_EQ(gBidsRecorded, 2);
    EXPECT_EQ(gBidRecords[0].code, kBidHearts);
    EXPECT_EQ(gBidRecords[0].value, 25);
    EXPECT_EQ(gBidRecords[2].code, kBidEndMarker);
    // With a version, a missing rule takes its fixed default.
    EXPECT_EQ(gRuleCardPlayLevel.current, 3);
    // ... and an old deal written again has 3 letters per bid and Version 105.
    const std::wstring rewritten = WriteToText();
    EXPECT_NE(rewritten.find(L"Enchères=AEZBAZCeZ;"), std::wstring::npos);
    EXPECT_NE(rewritten.find(L"Version=105;"), std::wstring::npos);

    // Version 104: the risk style was stored the other way round.
    const struct {
        const wchar_t* keys;
        int risk;
    } kRisk[] = {{L"Version=104;\r\nLimiter_prises=0;\r\n", 1},
                 {L"Version=104;\r\nLimiter_prises=1;\r\n", 0},
                 {L"Version=104;\r\nLimiter_prises=2;\r\n", 1},
                 {L"Version=104;\r\n", 0},
                 {L"Version=105;\r\nLimiter_prises=2;\r\n", 2}};
    for (const auto& c : kRisk) {
        ReadFromText(Section(c.keys));
        EXPECT_EQ(gRuleRiskStyle.current, c.risk) << std::string(c.keys, c.keys + 20).c_str();
    }

    // Target 0 and a missing target take the preference.
    ReadFromText(Section(L"Version=105;\r\nTotal_classique=0;\r\n"));
    EXPECT_EQ(gRuleTargetClassic.current, gRuleTargetClassic.preference);
    EXPECT_EQ(gRuleTargetCoinche.current, 1700);

    // Melds of 8 letters per position widened with fillers; meanings padded or cut.
    ReadFromText(Section(L"Version=105;\r\nJeu_en_cours=1;\r\nEnchères=AEKBAZCeZ;\r\n"
                         L"Annonces=BCGDBZAABZAABZAADZAA;\r\nJeu=BDAADDAAAAAA;\r\n"
                         L"Signification=ABCDEF;\r\n"));
    EXPECT_EQ(gMeldRecords[0][0].player, 1);
    EXPECT_EQ(gMeldRecords[0][0].type, kMeldCinquante);
    EXPECT_EQ(gMeldRecords[0][2].player, 25);
    EXPECT_EQ(gPlayStepsRecorded, 2);
    EXPECT_EQ(gPlayMeanings[0][2], 2);
    EXPECT_EQ(gPlayMeanings[0][3], 25);
    EXPECT_EQ(gPlayMeanings[1][0], 3);
    ReadFromText(Section(L"Version=105;\r\nJeu=BDAADDAAAAAA;\r\nSignification=" + std::wstring(13, L'B') +
                         std::wstring(13, L'C') + L";\r\n"));
    EXPECT_EQ(gPlayMeanings[0][11], 1);
    EXPECT_EQ(gPlayMeanings[1][0], 2);
}

TEST(DealReaderWriter, DamagedValuesStayInTheirDomains)
{
    // Letters and numbers outside every domain, key by key.
    const wchar_t* const kDamaged[] = {
        L"Donneur=9;",       L"Donneur=-3;",      L"Paquet=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA;",
        L"Paquet=z?;",       L"Enchères=zzz~~~;", L"Enchères=AEKzAZCeZ;",
        L"Ordre_enchère=-5;", L"Jeu=zzzzAAAA;",   L"Jeu=AAAAAzAAAAAA;",
        L"Ordre_jeu=-1;",    L"Annonces=zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz;",
        L"Signification=~~~~;", L"Enchère_avertie=500;", L"Carte_avertie=-7;",
        L"Couleur_carte=9;", L"Hauteur_carte=40;", L"Gravité_carte=8;", L"Type_donne=9;",
        L"Donne_editée=-1;", L"Ordre_donne=-4;", L"Type_de_belote=7;", L"Niveau_carte=9;",
        L"Nombre_pour_gain=-2;", L"Type_appel=12;", L"Signif_Enchères=zzzzzUUUUU;",
    };
    for (const wchar_t* keys : kDamaged) {
        SCOPED_TRACE(std::string(keys, keys + std::wcslen(keys)).c_str());
        SetUpPlayedDeal();
        ReadFromText(Section(L"Version=105;\r\nType_de_belote=3;\r\nJeu_en_cours=1;\r\n"
                             L"Enchères=AEKBAZCeZ;\r\nJeu=BDAADDAAAAAA;\r\n") +
                     keys + L"\r\n");
        EXPECT_TRUE(IsValidPlayer(gDealer));
        EXPECT_GE(gBidsRecorded, 0);
        EXPECT_LE(gBidsRecorded, 127);
        EXPECT_TRUE(ValidateBidRecordRange(0, gBidsRecorded));
        EXPECT_GE(gBidPosition, 0);
        EXPECT_LE(gBidPosition, gBidsRecorded);
        EXPECT_GE(gPlayPosition, 0);
        EXPECT_LE(gPlayPosition, gPlayStepsRecorded);
        for (int i = 0; i < gPlayStepsRecorded; ++i) {
            EXPECT_TRUE(IsValidPlayer(gPlayHistory[i].player));
            if (i % 5 != 4) {
                EXPECT_TRUE(IsValidSuitAndSlot(gPlayHistory[i].suit, gPlayHistory[i].slot));
            }
        }
        for (const auto& position : gMeldRecords)
            for (const MeldRecord& r : position)
                if (r.type != kMeldNone) {
                    EXPECT_TRUE(IsValidPlayer(r.player) && r.suit >= 0 && r.suit < 4);
                }
        for (const auto& step : gPlayMeanings)
            for (int v : step) EXPECT_TRUE(v >= 0 && v <= 31) << v;
        for (int c : gDealtDeck) EXPECT_TRUE(c >= 0 && c < 32);
        static constexpr int kMeaningMax[5] = {19, 19, 9, 5, 14};
        for (int b = 0; b < gBidsRecorded; ++b)
            for (int f = 0; f < 5; ++f) EXPECT_TRUE(gBidMeanings[b][f] == 25 || gBidMeanings[b][f] <= kMeaningMax[f]);
        EXPECT_GE(gWarnedBidIndex, -1);
        EXPECT_LT(gWarnedBidIndex, std::max(gBidsRecorded, 0) + 1);
        EXPECT_GE(gWarnedCardStep, -1);
        EXPECT_TRUE(gWarnedCardSuit == 25 || (gWarnedCardSuit >= 0 && gWarnedCardSuit < 4));
        EXPECT_TRUE(gWarnedCardSlot == 25 || (gWarnedCardSlot >= 0 && gWarnedCardSlot < 10));
        EXPECT_TRUE(gWarnedCardGravity >= 0 && gWarnedCardGravity <= 3);
        EXPECT_TRUE(gDealType >= 0 && gDealType <= 4);
        EXPECT_TRUE(gDealEditState >= 0 && gDealEditState <= 4);
        EXPECT_GE(gDealNumber, 1);
        EXPECT_TRUE(gRuleBeloteType.current >= 0 && gRuleBeloteType.current <= 3);
        EXPECT_TRUE(gRuleCardPlayLevel.current >= 0 && gRuleCardPlayLevel.current <= 3);
        EXPECT_GE(gRuleDealsPerGame.current, 1);
        EXPECT_TRUE(gRuleDiscardSignalConvention.current >= 0 && gRuleDiscardSignalConvention.current <= 4);
    }
    // A damaged play step cuts the play there; a damaged pack gives the default deal.
    SetUpPlayedDeal();
    ReadFromText(Section(L"Version=105;\r\nJeu_en_cours=1;\r\nEnchères=AEKBAZCeZ;\r\nJeu=BDAAAzAADDAAAAAA;\r\n"));
    EXPECT_EQ(gPlayStepsRecorded, 1);
    ReadFromText(Section(L"Version=105;\r\nPaquet=AB;\r\nEnchères=AEKBAZCeZ;\r\nTitre=Bonne_donne;\r\n"));
    EXPECT_EQ(gBidsRecorded, 0);
    EXPECT_NE(gDealTitle.find(L"Donne par défaut"), std::wstring::npos);
    EXPECT_EQ(gDealTitle.find(L'\n'), std::wstring::npos);
}

TEST(DealReaderWriter, ADealOfTheOtherDirectionIsMirrored)
{
    SetUpPlayedDeal();
    LoadShortTexts();
    gCounterClockwise = false;
    gDealTitle = L"Est joue, Ouest suit, Sud regarde; Estelle aussi";
    const std::wstring clockwise = WriteToText();
    gCounterClockwise = true;
    ReadFromText(clockwise);
    EXPECT_EQ(gDealer, kEast);  // West written, East shown
    EXPECT_EQ(gBidRecords[1].player, kWest);
    EXPECT_EQ(gBidRecords[3].player, kEast);
    EXPECT_EQ(gPlayHistory[1].player, kWest);
    EXPECT_EQ(gMeldRecords[1][0].player, kWest);
    EXPECT_EQ(gDealTitle, L"Ouest joue, Est suit, Sud regarde. Estelle aussi");
}

TEST(DealReaderWriter, TurningFourTimesGivesTheDealBack)
{
    SetUpPlayedDeal();
    LoadShortTexts();
    gDealTitle = L"Nord et Sud contre Est et Ouest";
    const EngineDeal before = Capture();
    TurnDealOneSeat(true);
    EXPECT_EQ(gDealTitle, L"Ouest et Est contre Nord et Sud");
    EXPECT_EQ(gGameTotalsBefore[0], before.totals[1]);
    for (int i = 0; i < 3; ++i) TurnDealOneSeat(true);
    ExpectSameDeal(before, Capture());
}

TEST(DealFileHeader, FormatVersionAndCounts)
{
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR "/deals");
    const std::wstring path = L"" QUORVIN_TEST_OUTPUT_DIR "/deals/header.qvn";
    const struct {
        const wchar_t* header;
        bool valid;
        bool tooNew;
    } kCases[] = {
        {L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n", true, false},
        {L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=106;\r\n", false, true},
        {L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_belote;\r\nVersion=105;\r\n", false, false},
        {L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\n", true, false},
        {L"", false, false},
    };
    for (const auto& c : kCases) {
        SaveTextFile(path, c.header);
        EXPECT_EQ(CheckDealFileHeader(path), c.valid);
        EXPECT_EQ(gDealFileTooNew, c.tooNew);
    }
    // 1,000 sections count as 999; the stored current deal stays within them.
    std::wstring text = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\nDonne_courante=5000;\r\n";
    for (int i = 0; i < 1000; ++i) text += L"\r\n[DONNE_DE_BELOTE]\r\nVersion=105;\r\n";
    SaveTextFile(path, text);
    gDealFilePath = path;
    ReadDealFileHeader(true, -1);
    EXPECT_EQ(gDealCount, 999);
    EXPECT_EQ(gCurrentDealNumber, 999);
    EXPECT_FALSE(gFileHasNoDeal);
    ReadDealFileHeader(false, -1);
    EXPECT_EQ(gCurrentDealNumber, 1);

    // Writing deal 5 into a file of 3 appends it as deal 4.
    text = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n";
    for (int i = 0; i < 3; ++i) text += L"\r\n[DONNE_DE_BELOTE]\r\nVersion=105;\r\nDonneur=" + std::to_wstring(i) + L";\r\n";
    SaveTextFile(path, text);
    ReadDealFileHeader(false, -1);
    SetUpPlayedDeal();
    WriteDeal(5, true, false);
    EXPECT_EQ(CountSections(kDealSectionName, FileSource(path)), 4);
    EXPECT_EQ(GetDealKeyIntFromFile(path, 4, kKeyDealer, -1), kWest);
    // An unchanged header leaves the file untouched.
    const auto stamp = std::filesystem::last_write_time(QUORVIN_TEST_OUTPUT_DIR "/deals/header.qvn");
    gCurrentDealNumber = 1;
    WriteDealFileHeader(false);
    std::wstring once;
    LoadTextFile(path, once);
    WriteDealFileHeader(false);
    std::wstring twice;
    LoadTextFile(path, twice);
    EXPECT_EQ(once, twice);
    (void)stamp;
}

}  // namespace

// Reads deal 1 + first byte % 3 of the text the other bytes hold, as a deal
// from outside comes in, then writes it and reads it back: the second writing
// is the first one.
void ExpectRoundTripOfOutsideBytes(const std::string& bytes)
{
    if (bytes.empty()) return;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    ReadFromText(DecodeTextFileBytes(data + 1, bytes.size() - 1), 1 + data[0] % 3);
    const std::wstring once = WriteToText();
    ReadFromText(once);
    const std::wstring twice = WriteToText();
    EXPECT_EQ(once, twice);
    gCurrentTextSource = nullptr;
}

// A deal whose pack is not the 32 cards is replaced by the default deal
// before its first bid: nothing of the replaced deal's auction or play, its
// warnings and melds included, is left to change when it is read back.
TEST(DealReaderWriter, AReplacedDealReadsAndWritesBackTheSame)
{
    const wchar_t* const kReplaced[] = {
        L"Paquet=AB;\r\nEnchères=AEKBAZCeZ;\r\nEnchère_avertie=1;\r\nValeur_enchère=3;\r\nHauteur_enchère=4;\r\n"
        L"Gravité_enchère=2;\r\n",
        L"Paquet=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA;\r\nJeu_en_cours=1;\r\nEnchères=AEKBAZCeZ;\r\n"
        L"Jeu=BDAADDAAAAAA;\r\nCarte_avertie=0;\r\nCouleur_carte=2;\r\nHauteur_carte=5;\r\nGravité_carte=3;\r\n",
        L"Paquet=z?;\r\nJeu_en_cours=1;\r\nEnchères=AEKBAZCeZ;\r\nJeu=BDAADDAAAAAA;\r\n"
        L"Annonces=ABCDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA;\r\n",
    };
    for (const wchar_t* keys : kReplaced) {
        SCOPED_TRACE(std::string(keys, keys + std::wcslen(keys)).c_str());
        SetUpPlayedDeal();
        std::wstring section = Section(std::wstring(L"Version=105;\r\nType_de_belote=3;\r\n") + keys);
        std::string bytes(1, '\0');
        bytes += EncodeUtf16Le(section);
        ExpectRoundTripOfOutsideBytes(bytes);
    }
}

// The deal reader's fuzzing corpus, with the inputs it found faults with:
// each reads and writes back the same.
TEST(DealReaderWriter, EveryInputOfTheFuzzingCorpusReadsAndWritesBackTheSame)
{
    const std::filesystem::path folder = std::filesystem::path(QUORVIN_FIXTURES_DIR) / ".." / "files" / "fuzz" /
                                         "corpus" / "deal_reader";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SetUpPlayedDeal();
        ExpectRoundTripOfOutsideBytes(bytes);
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}
