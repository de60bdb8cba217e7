/*
 * Reads the kind and date of the host from an optional settings file and composes the product,
 * author and web address texts. The texts stay empty until their setters have run, and the address
 * reflects the language at the moment of the call, so a later language change needs another call.
 */
#include "resources/host_kind.h"

#include "files/profile_file.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"

int gHostKind = kHostWindows;
int gHostInfoDate = 0;
int gWindowYOffset = 0;

std::wstring gProductName;
std::wstring gProductNameUpper;
std::wstring gAuthorText;
std::wstring gAuthorWebAddress;

// Set by the language choice; -1 until a language has been chosen.
extern int gLanguageIndex;

namespace {

constexpr wchar_t kWebAddress[] = L"https://quorvin.example.org/";
constexpr wchar_t kAuthorLine[] = L" l'équipe Quorvin";

// The settings reading rule of an integer: a value starting with '-' or a
// digit, from its first 9 characters; anything else gives the default.
int ReadProfileInt(const wchar_t* key, int defaultValue) {
    if (!FindProfileKey(std::wstring(key) + L"=")) return defaultValue;
    // Nine characters keep the number inside the range of an int: the largest is 999999999.
    std::wstring value = ProfileValue(9);
    if (value.empty() || !(value[0] == L'-' || (value[0] >= L'0' && value[0] <= L'9'))) return defaultValue;
    return ParseInt(value.c_str());
}

}  // namespace

void ReadHostKindFile() {
    gHostKind = kHostWindows;
    gHostInfoDate = 0;
    // The file name is joined on directly, so the folder must end with a separator.
    OpenProfileFile(gHelpGifFolder + L"TypeOS.ini");
    SelectProfileSection(L"[TYPE OS]");
    gHostKind = ReadProfileInt(L"Type", 0);
    gHostInfoDate = ReadProfileInt(L"Version", 0);
    CloseProfileFile();
}

void SetProductNameTexts() {
    gProductName = L"Quorvin";
    gProductNameUpper = L"QUORVIN";
}

void SetAuthorText() { gAuthorText = kAuthorLine; }

std::wstring WebLanguageFolder(int language) {
    // kBasic is indexed by the code itself, kWorld by the code less 10: 2 gives es/ and 11 gives
    // world/el/. Other codes give an empty folder, which leaves the bare web address.
    static const wchar_t* const kBasic[] = {L"", L"en/", L"es/", L"de/", L"it/"};
    static const wchar_t* const kWorld[] = {L"ar", L"el", L"he", L"ja", L"mk", L"pt", L"ru", L"zh"};
    if (language >= 1 && language <= 4) return kBasic[language];
    if (language >= 10 && language <= 17) return std::wstring(L"world/") + kWorld[language - 10] + L"/";
    return std::wstring();
}

void SetAuthorWebAddress() {
    // While the language code is still -1, the index stands in for it.
    int language = gLanguageCode != -1 ? gLanguageCode : gLanguageIndex;
    gAuthorWebAddress = std::wstring(kWebAddress) + WebLanguageFolder(language);
}

void DropMaximisedIfUnsupported() {
    if (gWindowMaximised && gWindowYOffset > 0) gWindowMaximised = false;
}
