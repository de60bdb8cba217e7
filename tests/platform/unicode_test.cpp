// Conversions at the borders: wchar_t against UTF-16LE, UTF-8 and Windows-1252.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Unicode, RoundTripsThroughUtf8AndUtf16) {
    // The last sample has a zero character inside it, so a conversion that stopped at the first
    // zero would lose the x.
    const std::wstring samples[] = {L"", L"Texte", L"cœur à l'été «»", L"\u05e9\u05dc\u05d5\u05dd", L"\U0001F0A1 carte",
                                    std::wstring(1, L'\0') + L"x"};
    for (const std::wstring& s : samples) {
        EXPECT_EQ(Utf8ToWide(WideToUtf8(s)), s);
        EXPECT_EQ(Utf16ToWide(WideToUtf16(s)), s);
        std::string le = WideToUtf16Le(s);
        EXPECT_EQ(Utf16LeToWide(le.data(), le.size()), s);
    }
    // U+1F0A1 less 0x10000 is 0xF0A1: its top ten bits, 0x3C, give 0xD83C and its low ten, 0xA1,
    // give 0xDCA1.
    EXPECT_EQ(WideToUtf16(L"\U0001F0A1"), (std::u16string{0xD83C, 0xDCA1}));
    std::string le = WideToUtf16Le(L"é");
    // The explicit length keeps the zero high byte, where a plain C string would end.
    EXPECT_EQ(le, std::string("\xE9\x00", 2));
}

TEST(Unicode, DamagedInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"a\xC3", L"a\uFFFD"},              // cut sequence
        {"\xC0\xAF", L"\uFFFD\uFFFD"},      // overlong
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xFF" "b", L"\uFFFDb"},
        {"\xE2\x82\xAC", L"\u20AC"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
    const char odd[] = {'a', 0, 'b'};
    EXPECT_EQ(Utf16LeToWide(odd, 3), L"a");  // the odd byte is dropped
    // Low byte first, 00 D8 is the high surrogate 0xD800. No low surrogate follows, so it is
    // replaced alone and the c survives.
    const char lone[] = {0x00, static_cast<char>(0xD8), 'c', 0};
    EXPECT_EQ(Utf16LeToWide(lone, 4), L"\uFFFDc");
    EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

TEST(Unicode, CodePageCallsMeasureAndRefuseShortBuffers) {
    wchar_t wide[8];
    // A length of -1 counts the terminator too: three characters and a zero make 4.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "\x80t\xE9", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80t\xE9", -1, wide, 8), 4);
    EXPECT_EQ(std::wstring(wide), L"\u20ACt\u00E9");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9t\xC3\xA9", -1, wide, 2), 0);
    char bytes[8];
    BOOL usedDefault = FALSE;
    // With an explicit length of 2 no terminator is counted. U+4E00 has no place in the code page,
    // so it becomes a question mark and sets the flag.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"\u20AC\u4E00", 2, bytes, 8, nullptr, &usedDefault), 2);
    EXPECT_EQ(bytes[0], '\x80');
    EXPECT_EQ(bytes[1], '?');
    EXPECT_TRUE(usedDefault);
    // Two bytes for each é, one for t and one for the terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"été", -1, nullptr, 0, nullptr, nullptr), 6);
    wchar_t small[4];
    EXPECT_EQ(CopyToBuffer(L"abcdef", small, 4), 3);
    EXPECT_STREQ(small, L"abc");
    EXPECT_TRUE(EqualsNoCase(L"V_SJ", L"v_sj"));
}

}  // namespace
