/*
 * Turns the environment's locale names into Windows-style language identifiers and gives
 * characters their class words. The language calls read the environment again each time, pick one
 * locale name and look up its language and territory in two tables, so nothing is cached between
 * calls. GetStringTypeExW checks its arguments, then asks Pango or GLib about one character at a
 * time; the locale it is given has no effect.
 */
#include "platform/system/locale.h"

#include <glib.h>
#include <pango/pango.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/system/last_error.h"

namespace {

struct LanguageCode {
    const char* code; // ISO 639 code as POSIX locale names spell it
    WORD primary;
};

// Codes are compared whole and in lower case, and several may share a number: "he" and "iw" both
// give 0x0D, and "nb", "nn" and "no" all give 0x14.
constexpr LanguageCode kLanguages[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07},
    {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"iw", 0x0D},
    {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14},
    {"nn", 0x14}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A},
    {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F}, {"uk", 0x22}, {"sl", 0x24},
    {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27}, {"vi", 0x2A}, {"eu", 0x2D}, {"mk", 0x2F},
};

// Territories whose sub-language is not the default one.
struct Territory {
    WORD primary;
    const char* territory;
    WORD sub;
};

constexpr Territory kTerritories[] = {
    {0x04, "TW", 1}, {0x04, "CN", 2}, {0x04, "HK", 3}, {0x04, "SG", 4}, {0x07, "CH", 2}, {0x07, "AT", 3},
    {0x07, "LU", 4}, {0x09, "GB", 2}, {0x09, "AU", 3}, {0x09, "CA", 4}, {0x09, "NZ", 5}, {0x09, "IE", 6},
    {0x0A, "MX", 2}, {0x0A, "ES", 3}, {0x0C, "BE", 2}, {0x0C, "CA", 3}, {0x0C, "CH", 4}, {0x0C, "LU", 5},
    {0x10, "CH", 2}, {0x13, "BE", 2}, {0x16, "BR", 1}, {0x16, "PT", 2},
};

constexpr LANGID kEnglishUnitedStates = MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);

std::string EnvironmentLocale(const char* category)
{
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, so the next name is tried.
        if (value && *value) return value;
    }
    return "C";
}

WORD TypeFromBidi(PangoBidiType type)
{
    switch (type) {
    case PANGO_BIDI_TYPE_L:
    case PANGO_BIDI_TYPE_LRE:
    case PANGO_BIDI_TYPE_LRO: return C2_LEFTTORIGHT;
    case PANGO_BIDI_TYPE_R:
    case PANGO_BIDI_TYPE_AL:
    case PANGO_BIDI_TYPE_RLE:
    case PANGO_BIDI_TYPE_RLO: return C2_RIGHTTOLEFT;
    case PANGO_BIDI_TYPE_EN: return C2_EUROPENUMBER;
    case PANGO_BIDI_TYPE_ES: return C2_EUROPESEPARATOR;
    case PANGO_BIDI_TYPE_ET: return C2_EUROPETERMINATOR;
    case PANGO_BIDI_TYPE_AN: return C2_ARABICNUMBER;
    case PANGO_BIDI_TYPE_CS: return C2_COMMONSEPARATOR;
    case PANGO_BIDI_TYPE_B: return C2_BLOCKSEPARATOR;
    case PANGO_BIDI_TYPE_S: return C2_SEGMENTSEPARATOR;
    case PANGO_BIDI_TYPE_WS: return C2_WHITESPACE;
    case PANGO_BIDI_TYPE_ON: return C2_OTHERNEUTRAL;
    // Classes without a counterpart, such as non-spacing marks, end here.
    default: return C2_NOTAPPLICABLE;
    }
}

WORD BidiClass(wchar_t c)
{
    // The bidirectional class table of the shaping library: the same data the
    // text drawing uses, so a text tested right-to-left is drawn so.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return TypeFromBidi(pango_bidi_type_for_unichar(static_cast<gunichar>(c)));
#pragma GCC diagnostic pop
}

WORD CharacterClass(wchar_t c)
{
    const auto u = static_cast<gunichar>(c);
    // Surrogates and values above 0x10FFFF aren't characters and get no class at all.
    if (!g_unichar_validate(u)) return 0;
    WORD type = C1_DEFINED;
    if (g_unichar_isupper(u)) type |= C1_UPPER;
    if (g_unichar_islower(u)) type |= C1_LOWER;
    if (g_unichar_isdigit(u)) type |= C1_DIGIT;
    if (g_unichar_isspace(u)) type |= C1_SPACE;
    if (g_unichar_ispunct(u)) type |= C1_PUNCT;
    if (g_unichar_iscntrl(u)) type |= C1_CNTRL;
    if (u == ' ' || u == '\t' || u == 0xA0) type |= C1_BLANK;
    // GLib also accepts digits of other scripts here; the limit keeps C1_XDIGIT to ASCII.
    if (g_unichar_isxdigit(u) && u < 0x80) type |= C1_XDIGIT;
    if (g_unichar_isalpha(u)) type |= C1_ALPHA;
    // An unassigned code point loses even C1_DEFINED and returns 0.
    return g_unichar_type(u) == G_UNICODE_UNASSIGNED ? 0 : type;
}

} // namespace

LANGID LangIdFromLocaleName(std::string_view name)
{
    // For "fr_BE.UTF-8@euro" the language ends at '_' and the territory at '.', leaving "fr" and
    // "BE"; the tables give 0x0C and 2, so the result is (2 << 10) | 0x0C = 0x080C.
    const std::size_t end = name.find_first_of("_.@");
    const std::string_view language = name.substr(0, end);
    std::string_view territory;
    if (end != std::string_view::npos && name[end] == '_') {
        territory = name.substr(end + 1);
        territory = territory.substr(0, territory.find_first_of(".@"));
    }
    for (const LanguageCode& entry : kLanguages) {
        if (language != entry.code) continue;
        // Stays in place when the territory is absent or unlisted: "de" and "de_DE" both give
        // 0x0407.
        WORD sub = SUBLANG_DEFAULT;
        for (const Territory& t : kTerritories)
            if (t.primary == entry.primary && territory == t.territory) sub = t.sub;
        return MAKELANGID(entry.primary, sub);
    }
    return kEnglishUnitedStates;
}

LANGID GetUserDefaultLangID() { return LangIdFromLocaleName(EnvironmentLocale("LC_MESSAGES")); }

LANGID GetSystemDefaultLangID() { return GetUserDefaultLangID(); }

// Dates may follow another language than messages, hence LC_TIME here; LC_ALL still overrides
// both.
LCID GetUserDefaultLCID() { return MAKELCID(LangIdFromLocaleName(EnvironmentLocale("LC_TIME")), SORT_DEFAULT); }

BOOL GetStringTypeExW(LCID /*locale*/, DWORD infoType, LPCWSTR text, int count, WORD* types)
{
    if (text == nullptr || types == nullptr || count == 0 || count < -1 ||
        (infoType != CT_CTYPE1 && infoType != CT_CTYPE2)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // With count -1 the terminator gets a class word too, so types needs room for wcslen(text) + 1
    // entries: three for "ab".
    const std::size_t length = count < 0 ? std::wcslen(text) + 1 : static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < length; ++i)
        types[i] = infoType == CT_CTYPE2 ? BidiClass(text[i]) : CharacterClass(text[i]);
    return TRUE;
}
