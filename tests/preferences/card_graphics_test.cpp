// The card graphics page: its previews in pixels, the colour adjustment
// dialog on the page's copy, and the copy committed on OK.
#include "preferences/deck_previews.h"
#include "preferences/graphics_copy.h"
#include "resources/card_bitmaps.h"
#include "resources/card_decks.h"
#include "platform/dialogs/file_dialogs.h"
#include "tests/preferences/preferences_support.h"

#include <array>
#include <fstream>

namespace {

using namespace prefs_test;

// Kind 0 shows the value in hundredths, so 499 reads 4.99. Kinds 1 and 2 show the distance from
// 100 as a percentage, so 80 reads -20% and 200 reads 100%.
TEST(ColourAdjust, ValueLabels) {
    struct Case { int kind, value; const wchar_t* text; };
    const Case cases[] = {{0, 1, L"0.01"}, {0, 499, L"4.99"}, {0, 100, L"1.00"}, {1, 0, L"-100%"},
                          {1, 200, L"100%"}, {2, 80, L"-20%"}, {2, 100, L"0%"}, {2, 135, L"35%"}};
    for (const Case& c : cases) EXPECT_EQ(ColourAdjustValueText(c.kind, c.value), c.text) << c.kind << " " << c.value;
}

// Sends what a scroll bar sends its parent: the code in the low word, the position in the high
// word and the bar's handle in lParam. The position matters for SB_THUMBPOSITION and can stay 0
// for the other codes used here.
void Scroll(HWND box, int bar, WORD code, int position = 0) {
    SendMessageW(box, WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), reinterpret_cast<LPARAM>(GetDlgItem(box, bar)));
}

TEST_F(PreferencesTest, ColourAdjustmentEditsThePagesCopyAndOkCommitsIt) {
    // 100 is the neutral value of all three corrections, the state in which the dialog has nothing
    // to reset.
    for (int i = 0; i < 3; ++i) gFaceCorrection[i] = gBackCorrection[i] = 100;
    gGeneralPrefsPage = 15;
    // The starting values are the opposite of what is expected, so a step that never ran makes the
    // test fail.
    bool resetAtNeutral = true, neutralAtNeutral = true, resetAfter = false;
    std::wstring gammaText, contrastText;
    std::array<int, 3> beforeOk{};
    // The steps run in order, each with the dialog then in front: the page opens the box, the box
    // is worked and closed, and the page comes back. A step has to open or close a dialog for the
    // next one to get the right window.
    RunGeneralPreferences({
        [](HWND d) { Press(d, 6756); },
        [&](HWND box) {
            resetAtNeutral = DriverEnabled(box, 101);
            neutralAtNeutral = DriverEnabled(box, 220) || DriverEnabled(box, 221) || DriverEnabled(box, 222);
            Scroll(box, 200, SB_THUMBPOSITION, 495);
            // A page on from 495 would pass the end, so the value stops at 499, shown as 4.99.
            Scroll(box, 200, SB_PAGERIGHT);
            Scroll(box, 202, SB_LEFT);
            // SB_LEFT has already gone to 0, so a further step left must change nothing and the
            // label stays at -100%.
            Scroll(box, 202, SB_LINELEFT);
            gammaText = DriverText(box, 210);
            contrastText = DriverText(box, 212);
            resetAfter = DriverEnabled(box, 101);
            Press(box, IDOK);
        },
        [&](HWND d) {
            // Taken after the box was accepted but before the page is, the moment at which the
            // settings must still hold their old values.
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
    // The middle bar was not touched, so its value must come through the commit unchanged. The
    // same goes for the back, whose correction is separate from the face's.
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
    // Remembered to show that Cancel leaves the setting alone, although the page's copy is changed
    // twice below.
    const int source = gCardFaceSource;
    COLORREF builtInFace = 0, missingDeck = 0, back = 0;
    int missingError = 0;
    RunGeneralPreferences({
        [&](HWND d) {
            HWND face = GetDlgItem(d, 6751);
            // Writes to the page's copy directly, which saves going through the faces dialog. The
            // preview is then drawn by hand, because a plain assignment triggers no repaint.
            gGraphicsCopy.faceSource = 0;
            DrawGraphicsFacePreview(face, gGraphicsCopy.faceCorrection);
            builtInFace = Middle(face);
            DrawGraphicsBackPreview(GetDlgItem(d, 6752), gGraphicsCopy.backCorrection);
            back = Middle(GetDlgItem(d, 6752));
            gGraphicsCopy.faceSource = 2;
            // A deck file that does not exist: the preview must draw its error box instead of a
            // card and leave the reason in gDeckError.
            gGraphicsCopy.faceFile = gProgramFolder + L"absent.card";
            DrawGraphicsFacePreview(face, gGraphicsCopy.faceCorrection);
            // Read right after the drawing that set it, before the page can draw another preview.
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

namespace {

using namespace prefs_test;

TEST_F(PreferencesTest, CardBacksStepThroughTheBuiltInBacksAndOkKeepsTheChoice) {
    gUseCustomBack = false;
    // Starting at 7 of 9 leaves room to run into the last back and still step both ways.
    gStandardBackNumber = 7;
    gGeneralPrefsPage = 15;
    int count = CountDeckBacks(nullptr, true);
    std::vector<std::wstring> labels;
    // Adds the number label to the list at four moments, and the list is compared as a whole at
    // the end.
    auto label = [&](HWND box) { labels.push_back(DriverText(box, 106)); };
    auto scroll = [](HWND box, WORD code) { SendMessageW(box, WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(GetDlgItem(box, 107))); };
    RunGeneralPreferences({
        [](HWND d) { Press(d, 6753); },
        [&](HWND box) {
            label(box);
            // A page down from 7 ends on the last back, 9, and does not wrap round to the first.
            scroll(box, SB_PAGEDOWN);
            label(box);
            scroll(box, SB_TOP);
            // From the top, back 1, one line down gives 2. The wheel message then adds two, one
            // for each 120 of its 240, which makes 4.
            scroll(box, SB_LINEDOWN);
            // Two notches of the wheel towards the user: two backs on.
            SendMessageW(box, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
            label(box);
            // A page up from 4 ends on the first back, 1, and this is the choice that both OK
            // buttons must carry into the settings.
            scroll(box, SB_PAGEUP);
            label(box);
            Press(box, IDOK);
        },
        [](HWND d) { Press(d, IDOK); },
    });
    // The labels below contain the total, so a different number of built-in backs is reported here
    // first.
    ASSERT_EQ(count, 9);
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"n° 7 / 9", L"n° 9 / 9", L"n° 4 / 9", L"n° 1 / 9"}));
    EXPECT_EQ(gStandardBackNumber, 1);
    EXPECT_FALSE(gUseCustomBack);
}

TEST_F(PreferencesTest, ACustomBackThatIsNoPictureIsTurnedOff) {
    gUseCustomBack = false;
    gGeneralPrefsPage = 15;
    RunGeneralPreferences({
        [](HWND d) { Press(d, 6753); },
        [](HWND box) {
            // Chooses the custom back in the box, so the false at the end has to come from the
            // refused file and not from the starting value.
            CheckRadioButton(box, 101, 102, 102);
            SetCheck(box, 108, true);
            SetDlgItemTextW(box, 103, (gProgramFolder + L"notes.txt").c_str());
            Press(box, IDOK);
        },
        [](HWND d) { Press(d, IDOK); },
    });
    EXPECT_FALSE(gUseCustomBack);
    // The name is kept even though the custom back is switched off.
    EXPECT_EQ(gBackFile, gProgramFolder + L"notes.txt");
}

}  // namespace

namespace {

using namespace prefs_test;

TEST_F(PreferencesTest, CardFacesOfTheBuiltInDeckAndAnInvalidDeckFile) {
    gCardFaceSource = 0;
    gGeneralPrefsPage = 15;
    bool colourEnabled = true;
    std::wstring caption;
    RunGeneralPreferences({
        [](HWND d) { Press(d, 6750); },
        [&](HWND box) {
            // Read while the built-in faces are still chosen; the radio button is changed further
            // down.
            colourEnabled = DriverEnabled(box, 120) || DriverEnabled(box, 123);
            caption = DriverText(box, 153);
            CheckRadioButton(box, 101, 103, 103);
            // CheckRadioButton moves the mark without telling the dialog, so the press follows to
            // make it act on the new choice.
            Press(box, 103);
            SetCheck(box, 107, true);
            SetDlgItemTextW(box, 104, (gProgramFolder + L"absent.card").c_str());
            Press(box, IDOK);
        },
        [](HWND d) { Press(d, IDOK); },
    });
    EXPECT_FALSE(colourEnabled);
    EXPECT_NE(caption.find(L"non modifiables"), std::wstring::npos) << caption;
    // A deck file that is no deck gives the automatic deck, and an automatic
    // deck that is missing (as here) gives the built-in faces.
    EXPECT_EQ(gCardFaceSource, 0);
    // The source falls back, but the file name that was typed is still stored.
    EXPECT_EQ(gCardFaceFile, gProgramFolder + L"absent.card");
}

}  // namespace

namespace {

using namespace prefs_test;

TEST(DeckPreview, ExampleNamesGiveTheirCardOrTheJackOfSpades) {
    struct Case { const wchar_t* name; int suit, rank; };
    // After v_ comes the suit letter, c, d, h or s for 0 to 3, then the rank, where 7 is 0, q is
    // 4, 10 is 6 and a is 7. The last four names fail on an unknown suit, an incomplete rank, a
    // wrong prefix and a missing card, and all give suit 3, rank 3.
    const Case cases[] = {{L"v_ha", 2, 7}, {L"v_s10", 3, 6}, {L"v_c7", 0, 0}, {L"v_dq", 1, 4},
                          {L"v_xa", 3, 3}, {L"v_h1", 3, 3}, {L"b_ha", 3, 3}, {L"v_", 3, 3}};
    for (const Case& c : cases) {
        // Starting at -1 shows that both values are set even when the name cannot be read.
        int suit = -1, rank = -1;
        ParsePreviewExampleName(c.name, suit, rank);
        EXPECT_EQ(suit, c.suit) << c.name;
        EXPECT_EQ(rank, c.rank) << c.name;
    }
}

// A supplied deck's example is drawn as a card: a black frame, rounded
// corners that leave the box's white, the face inside; the author line is read.
TEST_F(PreferencesTest, ASuppliedDeckShowsItsExampleAsARoundedCardWithItsAuthor) {
    const fs::path deck = fs::path(QUORVIN_TEST_OUTPUT_DIR).parent_path() / "data" / "Cartes" / "CartesVelmor32_73.card";
    // The deck is a build product and may be absent, in which case the test is skipped and does
    // not fail.
    if (!fs::exists(deck)) GTEST_SKIP() << "the supplied decks are not built";
    gGeneralPrefsPage = 15;
    bool drawn = false;
    std::wstring author;
    COLORREF corner = 0, topEdge = 0, inside = 0;
    RunGeneralPreferences({
        [&](HWND d) {
            HWND face = GetDlgItem(d, 6751);
            drawn = DrawFacePreview(face, DecodeUtf8(deck.string()).c_str(), false, false, false, kCardCorrectionDefault, 0, 0);
            // Drawing the preview leaves the author line in this global, so it is copied before
            // the page draws again.
            author = gPreviewAuthorLine;
            RECT box{};
            GetClientRect(face, &box);
            // Works out where the card must lie: a margin of 5% of the box's width, a width of at
            // most 73, and a height in the ratio 99 to 73, rounded down. A width of 60 gives 99 *
            // 60 / 73 = 81. The card is then centred. These sums have to match the drawing code to
            // the pixel, or the samples below miss the frame.
            const int margin = box.right * 5 / 100;
            const int width = std::min(73, std::min(gPreviewCardLimit.width, static_cast<int>(box.right) - 2 * margin));
            const int height = std::min(99 * width / 73, static_cast<int>(box.bottom) - 2 * margin);
            const int x = (box.right - width) / 2, y = (box.bottom - height) / 2;
            // The corner of the card's rectangle is cut off by the rounding and shows the white
            // box, while the middle of the same edge is on the black frame.
            corner = HeadlessPixel(face, x, y);
            topEdge = HeadlessPixel(face, x + width / 2, y);
            inside = HeadlessPixel(face, x + width / 2, y + height / 2);
            HeadlessWritePng(face, OutputPath("deck_preview_velmor.png"));
            Press(d, IDCANCEL);
        },
    });
    EXPECT_TRUE(drawn);
    // A search from the end limited to position 0 succeeds just when the text starts with these
    // words.
    EXPECT_EQ(author.rfind(L"Cartes Velmor", 0), 0u) << author;
    EXPECT_EQ(corner, RGB(255, 255, 255));
    EXPECT_EQ(topEdge, RGB(0, 0, 0));
    EXPECT_NE(inside, RGB(255, 255, 255));
}

}  // namespace

namespace {

using namespace prefs_test;

// A back is shown on a card of the face deck's size, with its rounded corners.
TEST_F(PreferencesTest, TheBackSampleIsACardOfTheFaceDecksSize) {
    const fs::path deck = fs::path(QUORVIN_TEST_OUTPUT_DIR).parent_path() / "data" / "Cartes" / "CartesVelmor32_73.card";
    if (!fs::exists(deck)) GTEST_SKIP() << "the supplied decks are not built";
    gGeneralPrefsPage = 15;
    COLORREF corner = 0, topEdge = 0, leftEdge = 0, outside = 0, inside = 0;
    RunGeneralPreferences({
        [&](HWND d) {
            // The face comes from the deck file while the back stays a built-in one, so the size
            // measured below has to come from the face deck. Zoom is off because it could change
            // that size.
            gGraphicsCopy.faceSource = 2;
            gGraphicsCopy.faceFile = DecodeUtf8(deck.string());
            gGraphicsCopy.applyZoom = false;
            gGraphicsCopy.useCustomBack = false;
            HWND sample = GetDlgItem(d, 6752);
            DrawGraphicsBackPreview(sample, gGraphicsCopy.backCorrection);
            RECT box{};
            GetClientRect(sample, &box);
            const int margin = box.right * 5 / 100;
            const int width = std::min(73, std::min(gPreviewCardLimit.width, static_cast<int>(box.right) - 2 * margin));
            const int height = std::min(99 * width / 73, static_cast<int>(box.bottom) - 2 * margin);
            const int x = (box.right - width) / 2, y = (box.bottom - height) / 2;
            corner = HeadlessPixel(sample, x, y);
            topEdge = HeadlessPixel(sample, x + width / 2, y);
            leftEdge = HeadlessPixel(sample, x, y + height / 2);
            // One pixel left of the frame must already be white, which shows that the card is no
            // wider than calculated.
            outside = HeadlessPixel(sample, x - 1, y + height / 2);
            inside = HeadlessPixel(sample, x + width / 2, y + height / 2);
            HeadlessWritePng(sample, OutputPath("back_preview_velmor.png"));
            Press(d, IDCANCEL);
        },
    });
    EXPECT_EQ(corner, RGB(255, 255, 255));   // rounded
    EXPECT_EQ(topEdge, RGB(0, 0, 0));
    EXPECT_EQ(leftEdge, RGB(0, 0, 0));
    EXPECT_EQ(outside, RGB(255, 255, 255));
    EXPECT_NE(inside, RGB(255, 255, 255));
}

// The faces dialog opens on the page's source, its radio checked and focused.
TEST_F(PreferencesTest, CardFacesOpenOnThePagesSource) {
    gGeneralPrefsPage = 15;
    int checked[3] = {-1, -1, -1};
    int focused = 0;
    RunGeneralPreferences({
        [](HWND d) { gGraphicsCopy.faceSource = 1; Press(d, 6750); },
        [&](HWND box) {
            // The radio buttons 101 to 103 stand for sources 0 to 2, so source 1 must check and
            // focus 102.
            for (int i = 0; i < 3; ++i) checked[i] = IsChecked(box, 101 + i);
            focused = GetDlgCtrlID(GetFocus());
            Press(box, IDCANCEL);
        },
        [](HWND d) { Press(d, IDCANCEL); },
    });
    EXPECT_EQ(checked[0], 0);
    EXPECT_EQ(checked[1], 1);
    EXPECT_EQ(checked[2], 0);
    EXPECT_EQ(focused, 102);
}

}  // namespace

namespace {

using namespace prefs_test;

// The band of a chooser's own controls: the child window that holds the preview.
HWND ChooserBand(HWND chooser) {
    // Goes through the chooser's direct children and knows the band by the preview control, 1025,
    // it holds. The result is null when the chooser has no such band, which callers check before
    // using it.
    for (HWND child = GetWindow(chooser, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, 1025) != nullptr) return child;
    return nullptr;
}

// Gives a window's rectangle in the client coordinates of target. The list belongs to the chooser
// and the preview to the band, so their edges can be compared once both are in the same
// coordinates.
RECT RectIn(HWND window, HWND target) {
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, target, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// What the layout of a previewing chooser must give: the preview right of the
// file list, as tall as it, inside the chooser.
void ExpectPreviewBesideTheList(HWND chooser, HWND band) {
    const RECT list = RectIn(GetDlgItem(chooser, kFileDialogFileList), chooser);
    const RECT preview = RectIn(GetDlgItem(band, 1025), chooser);
    RECT client{};
    GetClientRect(chooser, &client);
    // The preview may touch the list but not overlap it.
    EXPECT_GE(preview.left, list.right);
    EXPECT_EQ(preview.top, list.top);
    EXPECT_EQ(preview.bottom, list.bottom);
    EXPECT_LE(preview.right, client.right);
}

// Puts a name in the chooser's field and then sends the band its timer message by hand. The send
// returns after the message is handled, so the label and the OK button can be read on the next
// line with no waiting.
void TypeName(HWND chooser, HWND band, const std::wstring& name) {
    SetDlgItemTextW(chooser, kFileDialogNameField, name.c_str());
    SendMessageW(band, WM_TIMER, 2, 0);
}

// As a click would, Browse takes the focus, which must come back to it, not
// to the first radio button, when the chooser closes.
void ClickBrowse(HWND box) {
    SetFocus(GetDlgItem(box, 100));
    Press(box, 100);
}

fs::path SuppliedData() { return fs::path(QUORVIN_TEST_OUTPUT_DIR).parent_path() / "data"; }

// The backs chooser steps through the backs of the deck pointed at; its
// number and its crop choice come back to the dialog with the file.
TEST_F(PreferencesTest, TheBacksChooserPreviewsEachBackAndHandsBackItsNumberAndCrop) {
    const fs::path deck = SuppliedData() / "Cartes" / "CartesVelmor32_73.card";
    if (!fs::exists(deck)) GTEST_SKIP() << "the supplied decks are not built";
    gUseCustomBack = false;
    gCropBack = false;
    // The chooser starts in the deck's folder, so the bare file name typed later is enough to find
    // it.
    gBackFileFolder = DecodeUtf8(deck.parent_path().string()) + L"\\";
    gGeneralPrefsPage = 15;
    std::wstring missingLabel, firstLabel, wheeledLabel, pageLabel;
    bool okForMissing = true, okForDeck = false;
    RunGeneralPreferences({
        [](HWND d) { Press(d, 6753); },
        [](HWND box) { ClickBrowse(box); },
        [&](HWND chooser) {
            HWND band = ChooserBand(chooser);
            ASSERT_NE(band, nullptr);
            ExpectPreviewBesideTheList(chooser, band);
            const RECT preview = RectIn(GetDlgItem(band, 1025), chooser);
            const RECT bar = RectIn(GetDlgItem(band, 1028), chooser);
            const RECT label = RectIn(GetDlgItem(band, 1027), chooser);
            // The scroll bar stands 2 pixels to the right of the preview, the label ends 3 above
            // it, and the crop box lines up with the list of file types.
            EXPECT_EQ(bar.left, preview.right + 2);
            EXPECT_EQ(label.bottom, preview.top - 3);
            EXPECT_EQ(RectIn(GetDlgItem(band, 1029), chooser).left,
                      RectIn(GetDlgItem(chooser, kFileDialogTypeList), chooser).left);
            // No such file exists, so the label must be empty and OK must be disabled before the
            // real deck is tried.
            TypeName(chooser, band, L"nothing here.card");
            missingLabel = DriverText(band, 1027);
            okForMissing = IsWindowEnabled(GetDlgItem(chooser, IDOK)) != 0;
            TypeName(chooser, band, DecodeUtf8(deck.filename().string()));
            firstLabel = DriverText(band, 1027);
            okForDeck = IsWindowEnabled(GetDlgItem(chooser, IDOK)) != 0;
            // One notch towards the user moves from the first back to the second.
            SendMessageW(band, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
            wheeledLabel = DriverText(band, 1027);
            // RDW_UPDATENOW paints the chooser and its children at once, so the picture written
            // next shows the current state.
            RedrawWindow(chooser, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            HeadlessWritePng(chooser, OutputPath("backs_chooser.png"));
            SetCheck(band, 1029, true);
            // Setting the check sends no message, so the click notification is sent by hand to let
            // the band take note of it.
            SendMessageW(band, WM_COMMAND, MAKEWPARAM(1029, BN_CLICKED), 0);
            Press(chooser, IDOK);
        },
        [&](HWND box) {
            // Read in the backs dialog after the chooser has closed: the same label as after the
            // wheel shows that the number was handed back.
            pageLabel = DriverText(box, 106);
            Press(box, IDOK);

        },
        [](HWND d) { Press(d, IDOK); },
    });
    const int count = CountDeckBacks(DecodeUtf8(deck.string()).c_str(), false);
    // With fewer than two backs the wheel could not have moved on, and the checks below would mean
    // nothing.
    ASSERT_GE(count, 2);
    EXPECT_TRUE(missingLabel.empty()) << missingLabel;
    EXPECT_FALSE(okForMissing);
    EXPECT_TRUE(okForDeck);
    EXPECT_EQ(firstLabel, L"n° 1 / " + std::to_wstring(count));
    EXPECT_EQ(wheeledLabel, L"n° 2 / " + std::to_wstring(count));
    EXPECT_EQ(pageLabel, wheeledLabel);
    EXPECT_TRUE(gUseCustomBack);
    EXPECT_TRUE(gCropBack);
    EXPECT_EQ(gBackNumber, 2);
    EXPECT_TRUE(gBackFile.ends_with(L"\\CartesVelmor32_73.card")) << gBackFile;
}

// The background chooser shows the picture pointed at and takes only a picture it could read.
TEST_F(PreferencesTest, TheBackgroundChooserTakesOnlyAPictureItCouldRead) {
    const fs::path picture = SuppliedData() / "Fonds" / "fond_vert.bmp";
    if (!fs::exists(picture)) GTEST_SKIP() << "the supplied pictures are not built";
    // The extension fits but the content is text, so a refusal has to come from reading the file
    // and not from its name.
    std::ofstream(folder / "program" / "notes.bmp") << "not a picture";
    gBackgroundFolder = DecodeUtf8(picture.parent_path().string()) + L"\\";
    gGeneralPrefsPage = 8;
    bool okForText = true, okForPicture = false;
    COLORREF previewPixel = 0;
    RunGeneralPreferences({
        [](HWND d) { Press(d, 6313); },
        [](HWND box) { ClickBrowse(box); },
        [&](HWND chooser) {
            HWND band = ChooserBand(chooser);
            ASSERT_NE(band, nullptr);
            ExpectPreviewBesideTheList(chooser, band);
            const RECT help = RectIn(GetDlgItem(band, IDHELP), chooser);
            EXPECT_EQ(help.left, RectIn(GetDlgItem(chooser, IDCANCEL), chooser).left);
            // The full path is needed because the chooser opens in the folder of the supplied
            // pictures, not in the program's.
            TypeName(chooser, band, gProgramFolder + L"notes.bmp");
            okForText = IsWindowEnabled(GetDlgItem(chooser, IDOK)) != 0;
            TypeName(chooser, band, DecodeUtf8(picture.filename().string()));
            okForPicture = IsWindowEnabled(GetDlgItem(chooser, IDOK)) != 0;
            // The supplied picture is not white here, so a white pixel would mean that the preview
            // stayed empty.
            previewPixel = HeadlessPixel(GetDlgItem(band, 1025), 10, 10);
            RedrawWindow(chooser, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            HeadlessWritePng(chooser, OutputPath("background_chooser.png"));
            Press(chooser, IDOK);
        },
        [](HWND box) { Press(box, IDOK); },
        [](HWND d) { Press(d, IDOK); },
    });
    EXPECT_FALSE(okForText);
    EXPECT_TRUE(okForPicture);
    EXPECT_NE(previewPixel, RGB(255, 255, 255));
    EXPECT_TRUE(gUseTableBackgroundByMode[0]);
    // Compares the end of the path, since the folder in front of it depends on where the tests
    // were built.
    EXPECT_TRUE(gTableBackgroundFileByMode[0].ends_with(L"\\fond_vert.bmp")) << gTableBackgroundFileByMode[0];
}

}  // namespace
