// The card graphics page: its previews in pixels, the colour adjustment
// dialog on the page's copy, and the copy committed on OK.
#include "preferences/deck_previews.h"
#include "preferences/graphics_copy.h"
#include "resources/card_decks.h"
#include "tests/preferences/preferences_support.h"

#include <array>

namespace {

using namespace prefs_test;

TEST(ColourAdjust, ValueLabels) {
    struct Case { int kind, value; const wchar_t* text; };
    const Case cases[] = {{0, 1, L"0.01"}, {0, 499, L"4.99"}, {0, 100, L"1.00"}, {1, 0, L"-100%"},
                          {1, 200, L"100%"}, {2, 80, L"-20%"}, {2, 100, L"0%"}, {2, 135, L"35%"}};
    for (const Case& c : cases) EXPECT_EQ(ColourAdjustValueText(c.kind, c.value), c.text) << c.kind << " " << c.value;
}

void Scroll(HWND box, int bar, WORD code, int position = 0) {
    SendMessageW(box, WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), reinterpret_cast<LPARAM>(GetDlgItem(box, bar)));
}

TEST_F(PreferencesTest, ColourAdjustmentEditsThePagesCopyAndOkCommitsIt) {
    for (int i = 0; i < 3; ++i) gFaceCorrection[i] = gBackCorrection[i] = 100;
    gGeneralPrefsPage = 15;
    bool resetAtNeutral = true, neutralAtNeutral = true, resetAfter = false;
    std::wstring gammaText, contrastText;
    std::array<int, 3> beforeOk{};
    RunGeneralPreferences({
        [](HWND d) { Press(d, 6756); },
        [&](HWND box) {
            resetAtNeutral = DriverEnabled(box, 101);
            neutralAtNeutral = DriverEnabled(box, 220) || DriverEnabled(box, 221) || DriverEnabled(box, 222);
            Scroll(box, 200, SB_THUMBPOSITION, 495);
            Scroll(box, 200, SB_PAGERIGHT);
            Scroll(box, 202, SB_LEFT);
            Scroll(box, 202, SB_LINELEFT);
            gammaText = DriverText(box, 210);
            contrastText = DriverText(box, 212);
            resetAfter = DriverEnabled(box, 101);
            Press(box, IDOK);
        },
        [&](HWND d) {
            std::copy(gFaceCorrection, gFaceCorrection + 3, beforeOk.begin());
            Press(d, IDOK);
        },
    });
    EXPECT_FALSE(resetAtNeutral);
    EXPECT_FALSE(neutralAtNeutral);
    EXPECT_TRUE(resetAfter);
    EXPECT_EQ(gammaText, L"4.99");
    EXPECT_EQ(contrastText, L"-100%");
    EXPECT_EQ(beforeOk, (std::array<int, 3>{100, 100, 100}));  // only the page's copy changed before OK
    EXPECT_EQ(gFaceCorrection[0], 499);
    EXPECT_EQ(gFaceCorrection[1], 100);
    EXPECT_EQ(gFaceCorrection[2], 0);
    EXPECT_EQ(gBackCorrection[0], 100);
}

// The colour at the middle of a preview control.
COLORREF Middle(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    return HeadlessPixel(control, r.right / 2, r.bottom / 2);
}

TEST_F(PreferencesTest, PreviewsShowACardOrWhyNot) {
    gGeneralPrefsPage = 15;
    const int source = gCardFaceSource;
    COLORREF builtInFace = 0, missingDeck = 0, back = 0;
    int missingError = 0;
    RunGeneralPreferences({
        [&](HWND d) {
            HWND face = GetDlgItem(d, 6751);
            gGraphicsCopy.faceSource = 0;
            DrawGraphicsFacePreview(face, gGraphicsCopy.faceCorrection);
            builtInFace = Middle(face);
            DrawGraphicsBackPreview(GetDlgItem(d, 6752), gGraphicsCopy.backCorrection);
            back = Middle(GetDlgItem(d, 6752));
            gGraphicsCopy.faceSource = 2;
            gGraphicsCopy.faceFile = gProgramFolder + L"absent.card";
            DrawGraphicsFacePreview(face, gGraphicsCopy.faceCorrection);
            missingError = gDeckError;
            missingDeck = Middle(face);
            Press(d, IDCANCEL);
        },
    });
    EXPECT_NE(builtInFace, RGB(255, 255, 255));  // a card, not the empty box
    EXPECT_NE(back, RGB(255, 255, 255));
    EXPECT_EQ(missingError, 2);
    EXPECT_EQ(missingDeck, GetSysColor(COLOR_BTNFACE));  // the error box
    EXPECT_EQ(gCardFaceSource, source);  // Cancel: the settings keep their deck
}

}  // namespace
