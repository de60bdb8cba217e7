// The user's language from the environment, date and time formats, and the
// character classes of the right-to-left test.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "system_test_support.h"

namespace {

// Exercises the Windows-style language, date, time and character-type calls and compares their
// output with literal expected values. Date and Time wrap the buffer-filling calls and turn a
// failure into "<failed>", so a case is one string comparison, while Lcid builds the locale they
// take. ScopedEnv replaces the environment variables wherever the user's own settings decide the
// result. The default moment has day of week 0, yet the long dates expect a Thursday, so the
// weekday must be worked out from the date and not read from that field.
const SYSTEMTIME kThursday = {2025, 12, 0, 18, 21, 7, 5, 0};

std::wstring Date(LCID locale, DWORD flags, LPCWSTR picture = nullptr, const SYSTEMTIME& t = kThursday)
{
    wchar_t out[128];
    const int n = GetDateFormatW(locale, flags, &t, picture, out, 128);
    // The returned count includes the terminating null, so the text is n - 1 characters long; 0
    // means failure and must not reach the subtraction.
    return n > 0 ? std::wstring(out, n - 1) : L"<failed>";
}

std::wstring Time(LCID locale, DWORD flags, LPCWSTR picture = nullptr, const SYSTEMTIME& t = kThursday)
{
    wchar_t out[128];
    const int n = GetTimeFormatW(locale, flags, &t, picture, out, 128);
    return n > 0 ? std::wstring(out, n - 1) : L"<failed>";
}

LCID Lcid(WORD primary, WORD sub = SUBLANG_DEFAULT) { return MAKELCID(MAKELANGID(primary, sub), SORT_DEFAULT); }

} // namespace

TEST(SystemLocale, LanguageFromEnvironment)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LANGID expected;
    };
    // In the expected value the low ten bits are the primary language and the rest the
    // sublanguage: 0x080C is sublanguage 2 of 0x0C, where plain French is 0x040C. "C", an unknown
    // name and no setting at all give US English. The last two rows fix the precedence: LC_ALL
    // beats LC_MESSAGES, which beats LANG.
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", 0x040C},
        {nullptr, nullptr, "fr_BE.UTF-8@euro", 0x080C},
        {nullptr, nullptr, "de_DE", 0x0407},
        {nullptr, nullptr, "el_GR.UTF-8", 0x0408},
        {nullptr, nullptr, "he_IL.UTF-8", 0x040D},
        {nullptr, nullptr, "ar_EG.UTF-8", 0x0401},
        {nullptr, nullptr, "mk_MK.UTF-8", 0x042F},
        {nullptr, nullptr, "pt_BR.UTF-8", 0x0416},
        {nullptr, nullptr, "C.UTF-8", 0x0409},
        {nullptr, nullptr, nullptr, 0x0409},
        {nullptr, nullptr, "xx_YY", 0x0409},
        {nullptr, "it_IT.UTF-8", "fr_FR.UTF-8", 0x0410},
        {"es_ES.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8", 0x0C0A},
    };
    for (const Case& c : cases) {
        // All three variables are replaced in each pass, because one inherited from the machine
        // could outrank the one under test.
        ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        EXPECT_EQ(GetUserDefaultLangID(), c.expected) << (c.lang ? c.lang : "(none)");
    }
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "zh_TW.UTF-8");
    // Only the primary language is compared, so this case leaves the choice of Chinese sublanguage
    // open.
    EXPECT_EQ(PRIMARYLANGID(GetUserDefaultLangID()), LANG_CHINESE);
}

TEST(SystemLocale, LongDateAndShortTimeOfAutomaticTitles)
{
    const DWORD shortTime = TIME_NOSECONDS | TIME_FORCE24HOURFORMAT;
    EXPECT_EQ(Date(Lcid(LANG_FRENCH), DATE_LONGDATE), L"jeudi 18 décembre 2025");
    EXPECT_EQ(Time(Lcid(LANG_FRENCH), shortTime), L"21:07");
    EXPECT_EQ(Date(Lcid(LANG_ENGLISH), DATE_LONGDATE), L"Thursday, December 18, 2025");
    EXPECT_EQ(Time(Lcid(LANG_ENGLISH), 0), L"9:07:05 PM");
    // Forcing the 24-hour clock also drops the PM marker; without that flag the next case gives
    // "9:07 PM".
    EXPECT_EQ(Time(Lcid(LANG_ENGLISH), shortTime), L"21:07");
    EXPECT_EQ(Time(Lcid(LANG_ENGLISH), TIME_NOSECONDS), L"9:07 PM");
    // Sublanguage 2 of English is British: the day comes first and the weekday is left out.
    EXPECT_EQ(Date(Lcid(LANG_ENGLISH, 2), DATE_LONGDATE), L"18 December 2025");
    EXPECT_EQ(Date(Lcid(LANG_GERMAN), DATE_LONGDATE), L"Donnerstag, 18. Dezember 2025");
    EXPECT_EQ(Date(Lcid(LANG_SPANISH), DATE_LONGDATE), L"jueves, 18 de diciembre de 2025");
    EXPECT_EQ(Date(Lcid(LANG_ITALIAN), DATE_LONGDATE), L"giovedì 18 dicembre 2025");
    EXPECT_EQ(Date(Lcid(LANG_FRENCH), DATE_SHORTDATE), L"18/12/2025");
    EXPECT_EQ(Time(Lcid(LANG_FRENCH), TIME_NOMINUTESORSECONDS), L"21");

    // LC_ALL is neutralised first because it would outrank LC_TIME, the variable that decides the
    // format of the user's default locale.
    ScopedEnv all("LC_ALL", nullptr), timeEnv("LC_TIME", "fr_FR.UTF-8");
    EXPECT_EQ(Date(LOCALE_USER_DEFAULT, DATE_LONGDATE), L"jeudi 18 décembre 2025");
}

TEST(SystemLocale, PicturesAndLimits)
{
    const LCID fr = Lcid(LANG_FRENCH);
    const SYSTEMTIME morning = {2024, 2, 0, 29, 9, 5, 0, 0};
    // Text between single quotes is copied as it stands, so the letters of 'le' are not read as
    // picture fields, and a doubled quote yields one quote.
    EXPECT_EQ(Date(fr, 0, L"ddd dd/MM/yy 'le' d MMM yyyy ''", morning), L"jeu. 29/02/24 le 29 févr. 2024 '");
    // French has no AM or PM marker, so tt expands to nothing and the space before it stays at the
    // end.
    EXPECT_EQ(Time(fr, 0, L"hh'h'mm tt", morning), L"09h05 ");
    // 29 February exists in 2024, used above, but not in 2025, so the whole date is refused.
    const SYSTEMTIME invalid = {2025, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_EQ(Date(fr, DATE_LONGDATE, nullptr, invalid), L"<failed>");
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // A buffer size of 0 asks for the length needed: 22 characters of "jeudi 18 décembre 2025" and
    // the terminating null make 23.
    const int needed = GetDateFormatW(fr, DATE_LONGDATE, &kThursday, nullptr, nullptr, 0);
    EXPECT_EQ(needed, 23);
    wchar_t small[5];
    EXPECT_EQ(GetDateFormatW(fr, DATE_LONGDATE, &kThursday, nullptr, small, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    // A null time pointer asks for the current date, so the clock is pinned to get a predictable
    // answer. The pin outlives this test unless it is reset with null below.
    SetFixedCalendarTimeForTesting(&kThursday);
    wchar_t now[64];
    EXPECT_GT(GetDateFormatW(fr, DATE_LONGDATE, nullptr, nullptr, now, 64), 0);
    EXPECT_STREQ(now, L"jeudi 18 décembre 2025");
    SetFixedCalendarTimeForTesting(nullptr);
}

TEST(SystemLocale, CharacterDirection)
{
    const std::wstring text = L"aש١ 5,.!\u05D0\u064E";
    WORD types[16] = {};
    // The length is passed without the terminating null, so exactly ten entries are written, one
    // for each expected class.
    ASSERT_TRUE(GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE2, text.c_str(), static_cast<int>(text.size()), types));
    const WORD expected[] = {C2_LEFTTORIGHT,   C2_RIGHTTOLEFT,      C2_ARABICNUMBER, C2_WHITESPACE,
                             C2_EUROPENUMBER,  C2_COMMONSEPARATOR,  C2_COMMONSEPARATOR, C2_OTHERNEUTRAL,
                             C2_RIGHTTOLEFT,   C2_NOTAPPLICABLE};
    for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(types[i], expected[i]) << i;

    // CT_CTYPE1 results are bit sets and are tested with a mask, whereas each CT_CTYPE2 result
    // above is a single value compared for equality.
    ASSERT_TRUE(GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE1, L"Aé1 ", 4, types));
    EXPECT_TRUE(types[0] & C1_UPPER && types[0] & C1_ALPHA);
    EXPECT_TRUE(types[1] & C1_LOWER && types[1] & C1_ALPHA);
    EXPECT_TRUE(types[2] & C1_DIGIT);
    EXPECT_TRUE(types[3] & C1_SPACE && types[3] & C1_BLANK);
    EXPECT_FALSE(GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE2, L"a", 0, types));
}
