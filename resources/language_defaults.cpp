/*
 * Turns the locale named in the environment into a language index and derives the first-run
 * settings from it. ApplyLanguageDefaults has to run before the figure-style functions, because it
 * stores gLanguageIndex and they read it. A user ini that was found blocks the language file, the
 * sort direction and the figure style chosen here, so saved settings are kept. The deck functions
 * then adjust the figure style, the suit colours and the card source to the deck in use.
 */
#include "resources/language_defaults.h"

#include <cstdlib>
#include <string>

#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/string_helpers.h"
#include "resources/path_helpers.h"

int gLanguageIndex = 0;

namespace {

struct SuppliedLanguage {
    int index;
    const wchar_t* file;
};

constexpr SuppliedLanguage kLanguageFiles[] = {
    {1, L"Pavonel_Anglais.txt"},
    {2, L"Pavonel_Espagnol.txt"},
    {3, L"Pavonel_Allemand.txt"},
    {4, L"Pavonel_Italien.txt"},
    {10, L"Non traduits\\Quorvin-Arabe.txt"},
    {11, L"PourQuorvin_Grec.txt"},
    {12, L"Non traduits\\Quorvin-Hebreu.txt"},
    {13, L"Non traduits\\Quorvin-Japonais.txt"},
    {14, L"Non traduits\\Quorvin-Macedonien.txt"},
    {15, L"Non traduits\\Quorvin-Portuguais.txt"},
    {16, L"Non traduits\\Quorvin-Russe.txt"},
    {17, L"Non traduits\\Quorvin-Chinois.txt"},
};

// Locale prefixes and their primary language identifiers.
struct LocaleLanguage {
    const char* prefix;
    int primaryLanguage;
};
constexpr LocaleLanguage kLocaleLanguages[] = {
    {"ar", 0x01}, {"zh", 0x04}, {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fr", 0x0C},
    {"he", 0x0D}, {"it", 0x10}, {"ja", 0x11}, {"pt", 0x16}, {"ru", 0x19}, {"mk", 0x2F},
};

const wchar_t* SuppliedFileOf(int index) {
    for (const auto& language : kLanguageFiles)
        if (language.index == index) return language.file;
    return nullptr;
}

}  // namespace

int LanguageIndexForPrimaryLanguage(int primary) {
    switch (primary) {
    case 0x01: return 10;
    case 0x04: return 17;
    case 0x07: return 3;
    case 0x08: return 11;
    case 0x0A: return 2;
    case 0x0D: return 12;
    case 0x10: return 4;
    case 0x11: return 13;
    case 0x16: return 15;
    case 0x19: return 16;
    case 0x2F: return 14;
    default: return 0;
    }
}

int GetDefaultLanguageIndex() {
    const char* locale = nullptr;
    // The first variable that is set and not empty decides, even when it names no known language:
    // LC_ALL=C gives 0 without a look at LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = std::getenv(name);
        if (locale && *locale) break;
    }
    if (!locale) return 0;
    std::string text = locale;
    // Matching the start is enough, so the country and the encoding don't matter: "de_DE.UTF-8"
    // begins with "de", which gives 0x07 and then index 3.
    for (const auto& entry : kLocaleLanguages)
        if (text.rfind(entry.prefix, 0) == 0) return LanguageIndexForPrimaryLanguage(entry.primaryLanguage);
    return 0;
}

// The indexes whose files are outside the "Non traduits" folder. LoadLanguageFileByIndex accepts
// the others too, so this test is what keeps them from being loaded at first run.
int IsSuppliedLanguage(int index) { return (index >= 1 && index <= 4) || index == 11 ? 1 : 0; }

bool LoadLanguageFileByIndex(int index) {
    const wchar_t* file = SuppliedFileOf(index);
    if (!file) return false;
    std::wstring path = gProgramFolder + L"Langages\\" + file;
    // The globals change after this test, so a failed load leaves the language file in force as it
    // was.
    if (!FileExists(path.c_str())) return false;
    gLanguageFilePath = path;
    gLanguageFileInUse = true;
    gShowTipAtStart = false;
    return true;
}

void ApplyLanguageDefaults() {
    gLanguageIndex = GetDefaultLanguageIndex();
    if (gLanguageIndex != 0 && IsSuppliedLanguage(gLanguageIndex) && !gUserIniFound)
        LoadLanguageFileByIndex(gLanguageIndex);
    if (!gUserIniFound) {
        if (gLanguageIndex == 10 || gLanguageIndex == 12) gSortCardsRightToLeft = true;
        if (gLanguageIndex == 11) gFigureStyle = 2;
    }
}

int GetLanguageFigureStyle() {
    switch (gLanguageIndex) {
    case 1: case 11: case 14: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}

void SetFigureStyleFromLanguage() {
    gFigureStyle = GetLanguageFigureStyle();
    static const wchar_t* const kStandardDecks[] = {L"Standard_32x4Couleurs.card", L"Standard4Colores_ARDV.card",
                                                    L"Standard4Colors_AKQJ.card", L"Standard4Farben_AKDB.card",
                                                    L"Standard4Colori_ARDF.card"};
    // Runs parallel to kStandardDecks: entry 3, the "4Farben" deck, has style 4, as language 3 has
    // in GetLanguageFigureStyle.
    static const int kDeckStyles[] = {0, 1, 2, 4, 3};
    if (gCardFaceSource != 0) {
        for (int i = 0; i < 5; ++i) {
            std::wstring deck = gProgramFolder + L"Cartes\\" + kStandardDecks[i];
            // A match at position 0 together with equal lengths means the paths are equal apart
            // from case. A standard deck overrides the style of the language.
            if (FindNoCase(gCardFaceFile.c_str(), deck.c_str()) == 0 && gCardFaceFile.size() == deck.size())
                gFigureStyle = kDeckStyles[i];
        }
    }
    // Leaves two colours for four suits: entry 0 takes that of 3, and entry 1 that of 2.
    if (gUserIniFound && gCardFaceSource == 0) {
        gSuitColours[0] = gSuitColours[3];
        gSuitColours[1] = gSuitColours[2];
    }
}

void ChooseDeckByScreen(int workAreaHeight) {
    gAutoDeckNumber = workAreaHeight >= 850 ? 1 : 0;
    auto same = [](const std::wstring& a, const std::wstring& b) {
        // The test for empty keeps an unset card file from matching an unset deck path.
        return !a.empty() && a.size() == b.size() && FindNoCase(a.c_str(), b.c_str()) == 0;
    };
    if (gCardFaceSource == 2 && (same(gCardFaceFile, gAutoDeckPathSmall) || same(gCardFaceFile, gAutoDeckPathLarge)))
        gCardFaceSource = 1;
}
