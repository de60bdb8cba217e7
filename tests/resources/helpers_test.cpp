// The shared helpers: arithmetic, strings, paths, format sanitisers and the
// right-to-left test.
#include <gtest/gtest.h>

#include <string>

#include "resources/text_drawing.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"

namespace {

// These helpers define a result for a zero divisor or multiple, so callers need no check of their
// own: RatioPercent(5, 0) and DivideRounded(7, 0) give 1, RoundUpToMultiple(7, 0) gives 7 back.
TEST(NumberHelpersTest, RoundingRules) {
    // A zero share still gives 1, so a size computed this way does not vanish.
    EXPECT_EQ(PercentOf(0, 57), 1);
    EXPECT_EQ(PercentOf(10, 5), 1);
    EXPECT_EQ(PercentOf(50, 300), 150);
    EXPECT_EQ(RatioPercent(5, 0), 1);
    EXPECT_EQ(RatioPercent(1, 3), 33);
    EXPECT_EQ(DivideRounded(5, 2), 3);
    // This is neither rounding to nearest nor rounding up: 4/3 is 1.33 and gives 2, while 1/5 is
    // 0.2 and gives 0. A standard rounding function would change results.
    EXPECT_EQ(DivideRounded(4, 3), 2);
    EXPECT_EQ(DivideRounded(1, 5), 0);
    EXPECT_EQ(DivideRounded(7, 0), 1);
    EXPECT_EQ(RoundUpToMultiple(10, 4), 12);
    EXPECT_EQ(RoundUpToMultiple(12, 4), 12);
    EXPECT_EQ(RoundUpToMultiple(7, 0), 7);
    // The low 16 bits are read as a signed number, so 0xFFFF is -1 and not 65535.
    EXPECT_EQ(SignExtend16(0xFFFF), -1);
    // Year, month and day take fixed decimal places, so comparing two such numbers compares the
    // dates.
    EXPECT_EQ(MakeDateNumber(2026, 12, 18), 20261218);
}

TEST(NumberHelpersTest, ColoursLightenTowardWhite) {
    // One component at 220 is enough here, while three at 219 are not: the test is no average,
    // since (219, 219, 219) is far brighter overall.
    EXPECT_TRUE(IsLightColour(RGB(220, 0, 0)));
    EXPECT_FALSE(IsLightColour(RGB(219, 219, 219)));
    // Even with both amounts at zero the colour changes: red goes from 0 to 1 and blue from 254 to
    // 255, where it stops.
    COLORREF c = LightenColour(RGB(0, 100, 254), 0, 0);
    EXPECT_EQ(GetRValue(c), 1);  // every component below 255 grows by at least 1
    EXPECT_EQ(GetBValue(c), 255);
    COLORREF lifted = LightenColour(RGB(0, 0, 0), 0, 128);
    // A lower bound leaves room for rounding in the lift of 128.
    EXPECT_GE(GetRValue(lifted), 127);
}

TEST(StringHelpersTest, SearchesAndEdits) {
    EXPECT_EQ(FindSubstring(L"abcabc", L"ca"), 2);
    // An empty needle is found at position 0, so it must not be taken for kNotFound.
    EXPECT_EQ(FindSubstring(L"abc", L""), 0);
    EXPECT_EQ(FindSubstring(L"abc", L"x"), kNotFound);
    EXPECT_EQ(FindNoCase(L"Le ROI de Pique", L"roi"), 3);
    EXPECT_EQ(FindNoCase(L"ÉCOLE", L"école"), kNotFound);  // only A-Z fold
    std::wstring text = L"Le Roi de pique";
    EXPECT_TRUE(ReplaceFirstNoCase(text, L"PIQUE", L"coeur"));
    EXPECT_EQ(text, L"Le Roi de coeur");
    wchar_t menu[] = L"&Fichier";
    // The 0 returned here is no failure: the ampersand has been removed and the rest moved down in
    // the same buffer.
    EXPECT_EQ(RemoveChar(menu, L'&'), 0);
    EXPECT_STREQ(menu, L"Fichier");
    wchar_t spaces[] = L"abc  ";
    TrimTrailingSpaces(spaces);
    EXPECT_STREQ(spaces, L"abc");
    EXPECT_TRUE(IsBlank(L"   "));
    EXPECT_FALSE(IsBlank(L" a "));
}

TEST(StringHelpersTest, AppendCharsNeverWritesPastItsCapacity) {
    wchar_t buf[6] = L"ab";
    // The capacity counts the closing zero: with 6 cells and "ab" in place, three of the ten
    // characters asked for fit.
    AppendChars(buf, 6, L"cdefgh", 10);
    EXPECT_STREQ(buf, L"abcde");
    AppendChars(buf, 6, L"x", 1);
    EXPECT_STREQ(buf, L"abcde");
    wchar_t two[4] = L"ab";
    AppendChars(two, 4, L"cdef", 1);
    EXPECT_STREQ(two, L"abc");
    // No cell holds a zero, so the search for the end has to stop at the capacity; the last cell
    // is then given up for the terminator.
    wchar_t unterminated[3] = {L'x', L'y', L'z'};
    AppendChars(unterminated, 3, L"q", 1);
    EXPECT_EQ(unterminated[2], 0);
}

TEST(StringHelpersTest, ParseIntAndAnsiTest) {
    EXPECT_EQ(ParseInt(L"  -42abc"), -42);
    EXPECT_EQ(ParseInt(L"+7"), 7);
    EXPECT_EQ(ParseInt(L"x1"), 0);
    // A number beyond the int range stops at the nearest limit and does not wrap round.
    EXPECT_EQ(ParseInt(L"99999999999"), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(ParseInt(L"-99999999999"), -2147483647 - 1);
    EXPECT_TRUE(IsAnsiText("a", 1));
    EXPECT_TRUE(IsAnsiText("ab", 2));
    // A zero byte rules out ANSI: these two bytes are the letter "a" in UTF-16 little-endian. An
    // empty text counts as ANSI.
    EXPECT_FALSE(IsAnsiText("a\0", 2));
    EXPECT_TRUE(IsAnsiText("", 0));
}

TEST(StringHelpersTest, WrapTextByWidthBreaksOnlyAtBlanks) {
    // A word wider than the limit stays whole, so a returned line can exceed the width asked for.
    EXPECT_EQ(WrapTextByWidth(L"aaaaaaaaaaaaaaaaaaaa", 2), L"aaaaaaaaaaaaaaaaaaaa");
    // The blank at a break is replaced by the line end, not kept beside it.
    EXPECT_EQ(WrapTextByWidth(L"aaa bbb ccc", 3), L"aaa\r\nbbb\r\nccc");
    EXPECT_EQ(WrapTextByWidth(L"ii ii", 3), L"ii ii");  // narrow letters weigh 1
}

TEST(PathHelpersTest, SplitsJoinsAndAddsTheExtension) {
    // Each part keeps its own punctuation: the colon, both outer backslashes of the folder, the
    // dot. MakePath can therefore rejoin them without adding any.
    PathParts parts = SplitPath(L"C:\\Jeux\\Mes donnes\\partie.qvn");
    EXPECT_EQ(parts.drive, L"C:");
    EXPECT_EQ(parts.folder, L"\\Jeux\\Mes donnes\\");
    EXPECT_EQ(parts.name, L"partie");
    EXPECT_EQ(parts.extension, L".qvn");
    EXPECT_EQ(MakePath(parts), L"C:\\Jeux\\Mes donnes\\partie.qvn");
    EXPECT_FALSE(HasFileNamePart(L"C:\\Jeux\\"));
    EXPECT_TRUE(HasFileNamePart(L"C:\\Jeux\\a"));
    std::wstring path = L"C:\\v1.2\\donne";
    AddDefaultExtension(path);
    EXPECT_EQ(path, L"C:\\v1.2\\donne");  // a '.' anywhere counts
    path = L"donne";
    AddDefaultExtension(path);
    EXPECT_EQ(path, L"donne.qvn");
    // The name and its zero fill all 8 cells, and the extension would need 12. The call reports
    // failure and leaves the name whole instead of adding part of ".qvn".
    wchar_t tight[8] = L"donnees";  // 7 characters: ".qvn" does not fit
    EXPECT_FALSE(AddDefaultExtension(tight, 8));
    EXPECT_STREQ(tight, L"donnees");
}

// A refused percent sign becomes a question mark, one character for one, so the text never grows
// and the buffer form needs no capacity argument.
TEST(FormatSanitiseTest, OneArgument) {
    struct Case {
        const wchar_t* text;
        wchar_t conversion;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"%s puis %d", L'd', L"?s puis %d"},
        {L"%5d", L'd', L"?5d"},
        {L"%d et %d", L'd', L"%d et ?d"},
        {L"100%% %d", L'd', L"100%% %d"},
        {L"fin %", L'd', L"fin ?"},
        {L"%n%s", L's', L"?n%s"},
        {L"", L'd', L""},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        SanitiseFormatFor1Arg(text, c.conversion);
        EXPECT_EQ(text, c.expected) << c.text;
        // The same rows go through the buffer form, which has to agree with the string form.
        wchar_t buf[32];
        std::wcscpy(buf, c.text);
        SanitiseFormatFor1Arg(buf, c.conversion);
        EXPECT_STREQ(buf, c.expected);
    }
}

TEST(FormatSanitiseTest, TwoArguments) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    // A doubled percent sign takes no argument: in "%d%%%d" both places stay valid, whereas the
    // third place of "%d %d %d" has no value and is neutralised.
    const Case cases[] = {
        {L"de %d à %d", L"de %d à %d"},
        {L"de %s à %d", L"de ?s à ?d"},  // a wrong first place neutralises the rest
        {L"%d %d %d", L"%d %d ?d"},
        {L"%d%%%d", L"%d%%%d"},
        {L"%d %", L"%d ?"},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        SanitiseFormatFor2Args(text, L'd', L'd');
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(FormatSanitiseTest, SafeFormattingReadsOnlyWhatIsPassed) {
    EXPECT_EQ(FormatWithIntInt(L"de %d à %d", 3, 7), L"de 3 à 7");
    EXPECT_EQ(FormatWithText(L" (%s)", L"NS"), L" (NS)");
    // Left as they are, %s would read the integer as a pointer and %n would write through one.
    // Both lose their percent sign, and the 5 goes to the first valid place.
    EXPECT_EQ(FormatWithInt(L"%s%n%d %%", 5), L"?s?n5 %");
    EXPECT_EQ(FormatWithTextText(L"%s + %s", L"NS", L"EO"), L"NS + EO");
    EXPECT_EQ(FormatWithInt(L"100%", 1), L"100?");
}

TEST(RtlTextTest, DirectionByCharacterClasses) {
    // With the direction off, even Hebrew letters answer false; the global is tested along with
    // the text.
    gRightToLeft = 0;
    EXPECT_FALSE(IsRtlText(L"\u05E9\u05DC\u05D5\u05DD"));
    gRightToLeft = 1;
    EXPECT_TRUE(IsRtlText(L"\u05E9\u05DC\u05D5\u05DD"));
    EXPECT_FALSE(IsRtlText(L"Bonjour"));
    EXPECT_TRUE(IsRtlText(L"123 - 45"));   // neither class
    EXPECT_TRUE(IsRtlText(L""));
    EXPECT_TRUE(IsRtlText(L"ab\u05E9\u05DC"));  // as many of each
    // Only the first 29 characters count.
    std::wstring text = std::wstring(29, L'\u05E9') + std::wstring(40, L'a');
    // Over the whole text the Latin letters would win 40 to 29, so this answer shows that counting
    // stops before them.
    EXPECT_TRUE(IsRtlText(text.c_str()));
    gRightToLeft = 0;
}

TEST(ScreenHelpersTest, SizeClassNeedsBothDimensions) {
    EXPECT_EQ(ScreenSizeClassOf(1600, 1200), 4);
    // The width would do for class 4, but 1080 is below the 1200 that class has in the row above.
    // In the same way 1024 by 599 misses class 1 by one pixel of height.
    EXPECT_EQ(ScreenSizeClassOf(1920, 1080), 3);
    EXPECT_EQ(ScreenSizeClassOf(1280, 800), 2);
    EXPECT_EQ(ScreenSizeClassOf(800, 600), 1);
    EXPECT_EQ(ScreenSizeClassOf(1024, 599), 0);
}

TEST(ScreenHelpersTest, RightToLeftSwapsOnlyUncentredAlignments) {
    gRightToLeft = 1;
    // DT_LEFT is zero, so it cannot be detected as a bit: left alignment means that neither the
    // centre nor the right flag is set.
    EXPECT_EQ(MirrorAlignmentFlags(DT_LEFT), static_cast<UINT>(DT_RIGHT));
    EXPECT_EQ(MirrorAlignmentFlags(DT_RIGHT), static_cast<UINT>(DT_LEFT));
    EXPECT_EQ(MirrorAlignmentFlags(DT_CENTER), static_cast<UINT>(DT_CENTER));
    gRightToLeft = 0;
    EXPECT_EQ(MirrorAlignmentFlags(DT_LEFT), static_cast<UINT>(DT_LEFT));
}

}  // namespace
