// The colours page: the colour chooser on a button, the three schemes, the
// display mode it shows, and the background picture dialog with its sample.
#include "resources/path_helpers.h"
#include "platform/dialogs/common_dialogs.h"
#include "preferences/background_dialog.h"
#include "preferences/colours_page.h"
#include "resources/card_decks.h"
#include "tests/preferences/preferences_support.h"

#include <fstream>

namespace {

using namespace prefs_test;

// Steps on the colour chooser opened by a colour button.
Step ChooseColour(int r, int g, int b) {
    // The numbers are captured by value because the step runs later, after ChooseColour has
    // returned. The fields are filled before IDOK, since the chooser closes on what they hold at
    // that moment.
    return [=](HWND chooser) {
        SetDlgItemInt(chooser, kChooseColorRed, r, FALSE);
        SetDlgItemInt(chooser, kChooseColorGreen, g, FALSE);
        SetDlgItemInt(chooser, kChooseColorBlue, b, FALSE);
        Press(chooser, IDOK);
    };
}

TEST_F(PreferencesTest, AColourChosenReplacesTheCopyAndOkCommitsIt) {
    gGeneralPrefsPage = 8;
    gTableColourByMode[0] = RGB(0, 151, 0);
    gBorderColourByMode[0] = RGB(1, 2, 3);
    // The flags start at the opposite of what is expected, so a step that never runs makes the
    // test fail instead of passing by default.
    bool applyAfterSame = true, applyAfterNew = false;
    COLORREF beforeOk = 0;
    // Each step gets the window in front at its turn. A press that opens the chooser therefore
    // ends its step, and the next one drives the chooser: page, chooser, page, chooser, page.
    RunGeneralPreferences({
        [](HWND d) { Press(d, 6302); },  // the border: the chooser opens
        [](HWND chooser) { Press(chooser, IDOK); },  // the same colour again
        [&](HWND d) {
            // Accepting the colour already set is not a change, so Apply has to stay disabled even
            // though the chooser closed with OK.
            applyAfterSame = DriverEnabled(d, kGeneralApplyId);
            Press(d, 6300);
        },
        ChooseColour(10, 20, 30),
        [&](HWND d) {
            applyAfterNew = DriverEnabled(d, kGeneralApplyId);
            beforeOk = gTableColourByMode[0];
            Press(d, IDOK);
        },
    });
    EXPECT_FALSE(applyAfterSame);
    EXPECT_TRUE(applyAfterNew);
    EXPECT_EQ(beforeOk, RGB(0, 151, 0));  // only the copy changed before OK
    EXPECT_EQ(gTableColourByMode[0], RGB(10, 20, 30));
    EXPECT_EQ(gBorderColourByMode[0], RGB(1, 2, 3));
    EXPECT_EQ(gTableColour, RGB(10, 20, 30));  // the scheme in force follows
}

TEST_F(PreferencesTest, SchemesAndTheModeShown) {
    gGeneralPrefsPage = 8;
    // All three start on, so that scheme 6322 has something to clear and scheme 6323 something to
    // set again.
    gBarBackgroundOnTableEdge = gBarBackgroundOnMessageBar = gInvertDialogButtons = true;
    bool tabletNow = false, checksShown = false, afterScheme2 = true, afterScheme3 = false;
    RunGeneralPreferences({
        [&](HWND d) {
            Press(d, 6320);  // the tablet colours: the display follows at once
            tabletNow = gTabletMode;
            checksShown = DriverVisible(d, 6316);
            Press(d, 6322);
            // With "or" here and "and" below, one wrong box is enough to fail: the first result is
            // false only when all three are clear, the second true only when all three are set.
            afterScheme2 = IsChecked(d, 6316) || IsChecked(d, 6317) || IsChecked(d, 6318);
            Press(d, 6323);
            afterScheme3 = IsChecked(d, 6316) && IsChecked(d, 6317) && IsChecked(d, 6318);
            Press(d, IDOK);
        },
    });
    EXPECT_TRUE(tabletNow);
    EXPECT_TRUE(checksShown);
    EXPECT_FALSE(afterScheme2);
    EXPECT_TRUE(afterScheme3);
    // The results are read at index 1, the tablet set, because 6320 switched the display before
    // the schemes were pressed.
    EXPECT_EQ(gTableColourByMode[1], RGB(0, 0, 128));
    EXPECT_FALSE(gUseTableBackgroundByMode[1]);
    EXPECT_TRUE(gBarBackgroundOnTableEdge);
    EXPECT_EQ(GetDefaultScreenColour(1, 6311), RGB(255, 227, 103));
    // An id that no step here uses still yields a colour, RGB(0, 128, 0), so a caller gets a
    // usable value for it.
    EXPECT_EQ(GetDefaultScreenColour(0, 9999), RGB(0, 128, 0));
}

// A 2x2 picture of two colours, to see it tiled across the sample.
void WriteCheckerBmp(const fs::path& path) {
    // A BMP has a 14-byte file header and a 40-byte info header, 54 in all. Each row is 2 pixels
    // of 3 bytes, padded from 6 to a multiple of four, 8; two rows make 16.
    std::vector<unsigned char> b(54 + 16, 0);
    // Writes the lowest byte first, as the format requires: the file size 70 becomes 70, 0, 0, 0.
    auto put32 = [&](int at, std::uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i)); };
    b[0] = 'B'; b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size())); put32(10, 54); put32(14, 40); put32(18, 2); put32(22, 2);
    b[26] = 1; b[28] = 24; put32(34, 16);
    // Pixels are stored blue, green, red, and rows from the bottom up. The bottom row is red then
    // white, the top row white then red, and the last two bytes of each are padding.
    const unsigned char rows[2][8] = {{0, 0, 255, 255, 255, 255, 0, 0}, {255, 255, 255, 0, 0, 255, 0, 0}};
    for (int y = 0; y < 2; ++y) std::copy(rows[y], rows[y] + 8, b.begin() + 54 + y * 8);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST_F(PreferencesTest, BackgroundDialogSampleAndItsSaveRule) {
    gGeneralPrefsPage = 8;
    fs::path picture = folder / "program" / "damier.bmp";
    WriteCheckerBmp(picture);
    std::wstring picturePath = gProgramFolder + L"damier.bmp";
    std::wstring caption;
    struct Sample { std::wstring path; int error; };
    // The valid picture comes last, with -1 for no error, so that it is the one left in the sample
    // when the pixels are read. The folder is given in two spellings, which produce different
    // codes.
    std::vector<Sample> samples = {{gProgramFolder + L"absent.bmp", 2}, {gProgramFolder, 1},
                                   {DecodeUtf8((folder / "program").string()), 3}, {picturePath, -1}};
    std::vector<int> errors;
    COLORREF tile[2] = {};
    RunGeneralPreferences({
        [](HWND d) { Press(d, 6315); },  // the bar's picture
        [&](HWND box) {
            wchar_t text[200] = {};
            GetWindowTextW(box, text, 200);
            caption = text;
            CheckRadioButton(box, 101, 102, 102);
            SetCheck(box, 105, true);
            for (const Sample& s : samples) {
                SetDlgItemTextW(box, 103, s.path.c_str());
                // The sample is drawn directly and gDeckError read at once, before the next path's
                // draw can replace it.
                DrawBackgroundPreview(GetDlgItem(box, 104), s.path.c_str(), false, true);
                errors.push_back(gDeckError);
            }
            // Columns 1 and 3 are one picture width apart, so tiling must give them the same
            // colour. They are read before OK closes the box.
            tile[0] = HeadlessPixel(GetDlgItem(box, 104), 1, 1);
            tile[1] = HeadlessPixel(GetDlgItem(box, 104), 3, 1);
            Press(box, IDOK);
        },
        [](HWND d) { Press(d, 6313); },  // the table's: a file that is not a picture is forgotten
        [](HWND box) {
            CheckRadioButton(box, 101, 102, 102);
            SetDlgItemTextW(box, 103, L"notes.txt");
            Press(box, IDOK);
        },
        [](HWND d) { Press(d, IDOK); },
    });
    EXPECT_NE(caption.find(L"de la bordure"), std::wstring::npos) << caption;
    // This has to stop the test on a mismatch, because the loop below indexes errors by the size
    // of samples.
    ASSERT_EQ(errors.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(errors[i], samples[i].error) << i;
    EXPECT_EQ(tile[0], tile[1]);  // the 2-pixel picture repeats across the sample
    EXPECT_TRUE(gUseBarBackgroundByMode[0]);
    EXPECT_EQ(gBarBackgroundFileByMode[0], PathAsTyped(picturePath));
    // The picture option was selected for the table too, yet OK leaves the option off and the name
    // empty because notes.txt was not accepted.
    EXPECT_FALSE(gUseTableBackgroundByMode[0]);
    EXPECT_TRUE(gTableBackgroundFileByMode[0].empty());
}

}  // namespace
