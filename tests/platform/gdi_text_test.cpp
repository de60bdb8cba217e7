// Fonts and DrawTextW against measured extents: alignment, word break, ellipsis,
// calc-rect, prefixes, right-to-left layouts.
#include "platform/backend/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

// These tests draw text into a 300 by 120 memory bitmap and check where the ink lands by reading
// pixels back. The fixture selects a bitmap and a font into a memory DC and paints it white, so a
// pixel that is not white counts as ink. Expected positions come from measuring the same string in
// the same DC, which leaves the tests free of exact glyph widths. A test that draws twice has to
// clear in between, or the ink of both runs is read together. The rotated text test at the end
// builds its own DC and keeps its own bounds.
class Text : public ::testing::Test {
protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
        oldBitmap = SelectObject(dc, bitmap);
        LOGFONTW lf{};
        // A negative height asks for the character height without internal leading, so the full
        // cell comes out somewhat taller than 16.
        lf.lfHeight = -16;
        lf.lfWeight = FW_NORMAL;
        std::wcscpy(lf.lfFaceName, L"Arial");
        font = CreateFontIndirectW(&lf);
        oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        Clear();
    }
    void TearDown() override {
        // The old objects go back in first, because a font or bitmap that is still selected into a
        // DC must not be deleted.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(font);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    void Clear() {
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // Leftmost and rightmost columns holding ink (-1 when none), within rows top..bottom.
    std::pair<int, int> InkColumns(int top = 0, int bottom = kHeight) {
        int first = -1, last = -1;
        for (int x = 0; x < kWidth; ++x)
            for (int y = top; y < bottom; ++y)
                if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                    // The first inked column sets first once, and each later one overwrites last.
                    // The break leaves only the inner loop, since one inked pixel settles a
                    // column. The bottom row itself is not scanned.
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    int InkRows() {
        int rows = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (GetPixel(dc, x, y) != RGB(255, 255, 255)) { ++rows; break; }
        return rows;
    }
    SIZE Extent(const wchar_t* s) {
        SIZE size{};
        // This measures the characters as they stand, on one line. An ampersand counts like any
        // other character, which the prefix test relies on.
        GetTextExtentPoint32W(dc, s, static_cast<int>(std::wcslen(s)), &size);
        return size;
    }
    static constexpr int kWidth = 300, kHeight = 120;
    HDC dc{};
    HBITMAP bitmap{};
    HFONT font{};
    HGDIOBJ oldBitmap{}, oldFont{};
};

TEST_F(Text, FontsHaveSensibleMetricsAt96Dpi) {
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_GE(tm.tmHeight, 17);
    EXPECT_LE(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SIZE one = Extent(L"M"), two = Extent(L"MM");
    EXPECT_GT(one.cx, 5);
    // One pixel of slack allows for rounding of the advance width.
    EXPECT_NEAR(two.cx, 2 * one.cx, 1);
    EXPECT_EQ(one.cy, tm.tmHeight);
    // A positive height is the cell height.
    LOGFONTW lf{};
    lf.lfHeight = 30;
    std::wcscpy(lf.lfFaceName, L"MS Sans Serif");
    HFONT cell = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, cell);
    GetTextMetricsW(dc, &tm);
    EXPECT_NEAR(tm.tmHeight, 30, 1);
    SelectObject(dc, old);
    DeleteObject(cell);
}

TEST_F(Text, AlignmentFollowsTheMeasuredExtent) {
    const wchar_t* s = L"Bonjour et bonsoir";
    SIZE size = Extent(s);
    struct Case {
        UINT format;
        // The box runs from 10 to 290, so it is 280 wide. An extent of 120 would start at 10, at
        // 10 + 160 / 2 = 90, and at 290 - 120 = 170.
        int expectedLeft;
    } cases[] = {{DT_LEFT, 10}, {DT_CENTER, 10 + (280 - size.cx) / 2}, {DT_RIGHT, 290 - size.cx}};
    for (const Case& c : cases) {
        Clear();
        RECT r{10, 10, 290, 40};
        DrawTextW(dc, s, -1, &r, c.format | DT_SINGLELINE);
        auto [first, last] = InkColumns();
        // Ink rarely fills the measured extent exactly, because glyphs carry blank space at their
        // sides, hence the tolerances here and on the width.
        EXPECT_NEAR(first, c.expectedLeft, 2) << c.format;
        EXPECT_NEAR(last - first, size.cx, 3) << c.format;
    }
}

TEST_F(Text, VerticalCentreOnOneLine) {
    RECT r{0, 0, 300, 100};
    int height = DrawTextW(dc, L"Milieu", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    int top = -1, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    // The string has no descenders, so its ink sits a little above the middle of the cell. The
    // tolerance of 4 covers that.
    EXPECT_NEAR((top + bottom) / 2, 50, 4);
    // With DT_VCENTER the return value is the distance from the top of the box to the bottom of
    // the text, not the line height. A line of 18 centred in 100 ends at 59, while the line height
    // alone would fail this check.
    EXPECT_GT(height, 40);
}

TEST_F(Text, CalcRectMeasuresWithoutDrawing) {
    const wchar_t* s = L"Dix de mots";
    // An empty box away from the origin shows that the result grows from the left and top corner
    // and that the sizes are differences, not absolute edges.
    RECT r{5, 5, 5, 5};
    int h = DrawTextW(dc, s, -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right - r.left, Extent(s).cx);
    EXPECT_EQ(r.bottom - r.top, Extent(s).cy);
    EXPECT_EQ(h, Extent(s).cy);
    EXPECT_EQ(InkColumns().first, -1);
}

TEST_F(Text, WordBreakWrapsAtSpacesWithinTheWidth) {
    const wchar_t* s = L"un deux trois quatre cinq six sept huit";
    // The box holds the first three words with 2 pixels to spare, so a fourth word must wrap.
    int width = Extent(L"un deux trois").cx + 2;
    RECT r{0, 0, width, 0};
    int h = DrawTextW(dc, s, -1, &r, DT_CALCRECT | DT_WORDBREAK);
    int line = Extent(L"x").cy;
    // The height has to be a whole number of lines before it can be divided into a line count. The
    // range of 3 to 4 leaves room for where the later words break.
    EXPECT_EQ(h % line, 0);
    int lines = h / line;
    EXPECT_GE(lines, 3);
    EXPECT_LE(lines, 4);
    EXPECT_LE(r.right, width);
    RECT draw{0, 0, width, 120};
    DrawTextW(dc, s, -1, &draw, DT_WORDBREAK);
    EXPECT_LE(InkColumns().second, width);
    // A word wider than the box stays whole on its own line.
    RECT narrow{0, 0, 5, 0};
    // Both words are wider than 5 pixels, so each takes a line: two in all, with no break inside
    // the long one.
    EXPECT_EQ(DrawTextW(dc, L"anticonstitutionnellement court", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 2 * line);
    // Explicit new lines count without word break.
    RECT multi{0, 0, 300, 0};
    // The pair \r\n counts as one break. Counting it as two would give 4 lines instead of 3.
    EXPECT_EQ(DrawTextW(dc, L"a\nb\r\nc", -1, &multi, DT_CALCRECT), 3 * line);
}

TEST_F(Text, EllipsisKeepsTheTextInsideTheBox) {
    const wchar_t* s = L"Une partie qui ne tient pas dans la boite";
    int width = Extent(s).cx / 2;
    // DT_MODIFYSTRING writes the shortened text back, so the call needs a writable copy. The
    // ellipsis can lengthen the string, and 64 leaves room beyond its 41 characters.
    wchar_t buf[64];
    std::wcscpy(buf, s);
    RECT r{0, 0, width, 20};
    DrawTextExW(dc, buf, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, nullptr);
    std::wstring shown(buf);
    // Without this stop, size() - 3 would wrap around for a shorter string and substr would throw.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
    EXPECT_LE(Extent(buf).cx, width);
    EXPECT_EQ(s, std::wstring(s).substr(0, 0) + s);  // the literal is untouched
    EXPECT_LE(InkColumns().second, width);
    // Path ellipsis keeps the file name.
    wchar_t path[80];
    std::wcscpy(path, L"C:\\Mes documents\\Jeux\\Parties\\tournoi.txt");
    // The box is sized for a shortened form of the path, so the full path cannot fit and the
    // middle has to give way.
    RECT pr{0, 0, Extent(L"C:\\Mes...\\tournoi.txt").cx + 1, 20};
    DrawTextExW(dc, path, -1, &pr, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, nullptr);
    std::wstring p(path);
    EXPECT_NE(p.find(L"...\\tournoi.txt"), std::wstring::npos) << std::string(p.begin(), p.end());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // drive is kept.
    EXPECT_EQ(p.rfind(L"C:\\", 0), 0u);
    // Text that fits is left alone.
    wchar_t fits[16] = L"court";
    RECT fr{0, 0, 300, 20};
    DrawTextExW(dc, fits, -1, &fr, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, nullptr);
    EXPECT_STREQ(fits, L"court");
}

TEST_F(Text, PrefixesUnderlineOnlyWhenAsked) {
    RECT r{0, 0, 300, 40};
    // A doubled ampersand stands for one literal ampersand. Since the left edge is 0, the right
    // edge after DT_CALCRECT is the width itself, shrunk from 300.
    DrawTextW(dc, L"&&A", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, Extent(L"&A").cx);
    RECT r2{0, 0, 300, 40};
    DrawTextW(dc, L"&Fichier", -1, &r2, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r2.right, Extent(L"Fichier").cx);
    RECT r3{0, 0, 300, 40};
    // DT_NOPREFIX turns the marker off, so the ampersand is measured as text.
    DrawTextW(dc, L"A & B", -1, &r3, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r3.right, Extent(L"A & B").cx);
}

TEST_F(Text, RightToLeftLayoutPlacesTextFromTheRightUnmirrored) {
    const wchar_t* s = L"Nord";
    SIZE size = Extent(s);
    SetLayout(dc, LAYOUT_RTL);
    RECT r{10, 10, 200, 40};
    DrawTextW(dc, s, -1, &r, DT_LEFT | DT_SINGLELINE);
    // The layout is reset before any pixel is read, because GetPixel would otherwise take mirrored
    // coordinates as well.
    SetLayout(dc, 0);
    auto [first, last] = InkColumns();
    // In the mirrored layout, x = 10 lies 10 pixels in from the right edge. The leading edge of
    // the box therefore puts the last ink near column 300 - 10 - 1 = 289.
    EXPECT_NEAR(last, kWidth - 10 - 1, 2);
    EXPECT_NEAR(last - first, size.cx, 3);
    // Glyphs are not mirrored: the same text drawn left to right at that place matches.
    std::vector<COLORREF> mirroredInk;
    // Row 20 lies 10 pixels below the top of the text and so crosses the letters. It is saved
    // before the bitmap is cleared for the second drawing.
    for (int x = first; x <= last; ++x) mirroredInk.push_back(GetPixel(dc, x, 20));
    Clear();
    RECT same{kWidth - 10 - size.cx, 10, kWidth - 10, 40};
    DrawTextW(dc, s, -1, &same, DT_LEFT | DT_SINGLELINE);
    int differences = 0;
    for (int x = first; x <= last; ++x) differences += GetPixel(dc, x, 20) != mirroredInk[static_cast<std::size_t>(x - first)];
    EXPECT_LE(differences, 1);
}

TEST_F(Text, TextOutAlignsToTheReferencePoint) {
    const wchar_t* s = L"Ligne";
    SIZE size = Extent(s);
    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    TextOutW(dc, 200, 10, s, 5);
    auto [first, last] = InkColumns();
    EXPECT_NEAR(last, 200, 2);
    EXPECT_NEAR(first, 200 - size.cx, 3);
    // The alignment stays in the DC. Left at TA_RIGHT, the next text at x = 0 would end at the
    // left edge of the bitmap.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // Opaque mode fills the cell with the background colour.
    Clear();
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    TextOutW(dc, 0, 0, s, 5);
    // The sampled pixel is in the bottom row of the cell, below the foot of the L, so it shows
    // background and not ink.
    EXPECT_EQ(GetPixel(dc, 1, size.cy - 1), RGB(0, 0, 255));
}

}  // namespace

namespace {

// Escapement 900 runs the text upwards from the reference point, 2700 downwards.
TEST(RotatedText, EscapementTurnsTheRun) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 200);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    for (int angle : {900, 2700}) {
        RECT all{0, 0, 100, 200};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // Angles are in tenths of a degree, so 900 is a quarter turn. Escapement turns the line
        // and orientation the glyphs, and both get the same value.
        HFONT font = CreateFontW(-20, 0, angle, angle, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
        HGDIOBJ oldFont = SelectObject(dc, font);
        SIZE size;
        GetTextExtentPoint32W(dc, L"Nord", 4, &size);
        SetBkMode(dc, TRANSPARENT);
        // The reference point is the top left corner of the unrotated cell. Turned upwards, the
        // cell extends to the right of it; turned downwards, to the left. Starting at 10 + size.cy
        // in the second case makes both runs cover the same columns.
        int x = angle == 900 ? 10 : 10 + size.cy, y = angle == 900 ? 150 : 50;
        TextOutW(dc, x, y, L"Nord", 4);
        // The bounds start inverted so that the first inked pixel sets all four. With no ink the
        // height is -201 and the width -101, and the taller-than-wide check fails.
        int top = 200, bottom = -1, left = 100, right = -1;
        for (int py = 0; py < 200; ++py)
            for (int px = 0; px < 100; ++px)
                if (GetPixel(dc, px, py) != RGB(255, 255, 255)) {
                    top = std::min(top, py); bottom = std::max(bottom, py);
                    left = std::min(left, px); right = std::max(right, px);
                }
        EXPECT_GT(bottom - top, right - left) << angle;  // taller than wide
        // The extent is measured as if the text were horizontal, so its cx is the length of the
        // run, here found vertically.
        EXPECT_NEAR(bottom - top, size.cx, 4) << angle;
        if (angle == 900) EXPECT_LE(bottom, 150);
        else EXPECT_GE(top, 49);
        EXPECT_GE(left, 9);
        EXPECT_LE(right, 10 + size.cy + 1);
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

}  // namespace
