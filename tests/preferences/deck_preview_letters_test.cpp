// The faces sample of a deck that draws its own corner characters shows them
// in the letters of the chosen style, and the suit colour buttons show the
// suit symbols, tinted in the dialog's colours, enabled or not.
#include "preferences/deck_previews.h"
#include "preferences/graphics_copy.h"
#include "resources/card_bitmaps.h"
#include "tests/display/card_bitmaps_test_support.h"
#include "tests/preferences/preferences_support.h"
#include "tools/cardmodule/resource_module_writer.h"

#include <string>
#include <vector>

namespace {

using namespace prefs_test;
namespace rm = resource_module;
using card_bitmaps_test::MakeDib;
using card_bitmaps_test::SolidDib;

// These are in 0xRRGGBB order, the reverse of a COLORREF. kYellow, 0xFFFF00, is therefore looked
// for on screen as RGB(255, 255, 0), never by comparing the raw numbers.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kYellow = 0xFFFF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Every face red; the jack's corner character green in the letters of style
// 0 ("V"), yellow in those of style 3 ("F"); the suit blue; opaque masks; the
// suit symbols black squares on white for the tint, with their masks.
std::wstring WriteLetteredDeck(const std::string& name, int colorNumber) {
    std::vector<rm::Resource> res;
    // Gives palette index 0 inside a 10 by 10 square, columns and rows 3 to 12, and 1 around it.
    // The symbol and its mask share this shape with swapped palettes, so the mask is white exactly
    // where the symbol is black.
    const auto inner = [](int x, int y) { return x >= 3 && x < 13 && y >= 3 && y < 13 ? 0u : 1u; };
    const auto symbol = MakeDib(16, 16, 4, {0x000000, 0xFFFFFF}, inner);
    const auto symbolMask = MakeDib(16, 16, 4, {0xFFFFFF, 0x000000}, inner);
    for (const wchar_t* s : {L"c", L"d", L"h", L"s"}) {
        // The five numbered variants of a suit hold the same picture, so the tests do not depend
        // on which one gets drawn.
        for (int z = 0; z < 5; ++z) {
            res.push_back(rm::BitmapResource(std::wstring(L"imag_") + s + std::to_wstring(z), symbol));
            res.push_back(rm::BitmapResource(std::wstring(L"mask_") + s + std::to_wstring(z), symbolMask));
        }
        // The names join prefix, suit and rank, as in v_h10 for the ten of hearts, giving 32 faces
        // over the four suits.
        for (const wchar_t* r : {L"7", L"8", L"9", L"j", L"q", L"k", L"10", L"a"})
            res.push_back(rm::BitmapResource(std::wstring(L"v_") + s + r, SolidDib(73, 99, kRed)));
        res.push_back(rm::BitmapResource(std::wstring(L"cn_") + s, SolidDib(11, 14, kBlue)));
        res.push_back(rm::BitmapResource(std::wstring(L"mcn_") + s, SolidDib(11, 14, kWhite)));
        res.push_back(rm::BitmapResource(std::wstring(L"char_") + s + L"V", SolidDib(11, 14, kGreen)));
        res.push_back(rm::BitmapResource(std::wstring(L"char_") + s + L"F", SolidDib(11, 14, kYellow)));
    }
    // Character masks are named by style letter alone and serve the four suits, whereas the
    // characters themselves are stored per suit.
    res.push_back(rm::BitmapResource(L"mchar_V", SolidDib(11, 14, kWhite)));
    res.push_back(rm::BitmapResource(L"mchar_F", SolidDib(11, 14, kWhite)));
    res.push_back(rm::TextResource(L"FileVersion", L"105"));
    res.push_back(rm::IntResource(L"CharNumber", 9));
    // This is the one entry the callers vary: 0 for the corner letters, 1 for the test that
    // expects the suit colour buttons to be enabled.
    res.push_back(rm::IntResource(L"ColorNumber", colorNumber));
    fs::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    const std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
    // EXPECT is used because the ASSERT macros return without a value and cannot appear in a
    // function that returns a string.
    EXPECT_TRUE(rm::WriteWholeFile(path, rm::WriteModule(res)));
    // The path is widened one byte at a time, so the output folder and the deck name must be plain
    // ASCII.
    return std::wstring(path.begin(), path.end());
}

// Counts exact matches over the whole client area. It asks for no repaint, so the caller must have
// drawn the control first.
int CountColour(HWND control, COLORREF colour) {
    RECT box{};
    GetClientRect(control, &box);
    int count = 0;
    for (int y = 0; y < box.bottom; ++y)
        for (int x = 0; x < box.right; ++x) count += HeadlessPixel(control, x, y) == colour;
    return count;
}

// Pixels of a button's inside that are not its face colour, or (colour given) of that colour.
int SymbolPixels(HWND button, COLORREF colour = CLR_INVALID) {
    // RDW_UPDATENOW has the button painted before the call returns, so the pixels read below show
    // its present state.
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT box{};
    GetClientRect(button, &box);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int count = 0;
    // A margin of 3 pixels on each side keeps the button's edges out of the count; a 20 by 20
    // client area leaves 14 by 14 to scan.
    for (int y = 3; y < box.bottom - 3; ++y)
        for (int x = 3; x < box.right - 3; ++x) {
            const COLORREF c = HeadlessPixel(button, x, y);
            // CLR_INVALID can stand for "no colour given" because RGB never produces it: its high
            // byte is always zero.
            count += colour == CLR_INVALID ? c != face : c == colour;
        }
    return count;
}

TEST_F(PreferencesTest, TheFacesSampleShowsTheDecksCornerLettersInTheChosenStyle) {
    const std::wstring deck = WriteLetteredDeck("lettered_deck.card", 0);
    gGeneralPrefsPage = 15;
    int green[2] = {}, yellow[2] = {};
    RunGeneralPreferences({
        [&](HWND d) {
            HWND face = GetDlgItem(d, 6751);
            for (int i = 0; i < 2; ++i) {
                const int style = i == 0 ? 0 : 3;
                // Both styles are drawn on the same control, so the second drawing must also cover
                // the first. A green count of 0 on the second pass proves that it does.
                DrawFacePreview(face, deck.c_str(), false, false, false, kCardCorrectionDefault, style, 0);
                green[i] = CountColour(face, RGB(0, 255, 0));
                yellow[i] = CountColour(face, RGB(255, 255, 0));
            }
            // Taken after the loop, so the picture shows style 3, the yellow letters.
            HeadlessWritePng(face, OutputPath("deck_preview_letters.png"));
            Press(d, IDCANCEL);
        },
    });
    EXPECT_GT(green[0], 0);
    EXPECT_EQ(yellow[0], 0);
    EXPECT_EQ(green[1], 0);
    EXPECT_GT(yellow[1], 0);
}

TEST_F(PreferencesTest, TheSuitColourButtonsShowTheSuitSymbolsEnabledOrNot) {
    const std::wstring deck = WriteLetteredDeck("single_colour_deck.card", 1);
    gGeneralPrefsPage = 15;
    int builtIn = 0, singleColour = 0;
    bool enabled = false;
    RunGeneralPreferences({
        [](HWND d) {
            gGraphicsCopy.faceSource = 0;
            // Entry 3 is given the tint that is later counted on button 123, and it is set before
            // 6750 opens the box.
            gSuitColoursPageCopy[3] = RGB(0, 128, 255);
            Press(d, 6750);
        },
        [&](HWND box) {
            // No colour is passed, so whatever differs from the button face counts: this checks
            // that a symbol is visible while disabled, not its tint.
            builtIn = SymbolPixels(GetDlgItem(box, 123));   // disabled: the built-in faces have their colours
            CheckRadioButton(box, 101, 103, 103);
            // CheckRadioButton only changes the marks and sends no command, so the press is needed
            // for the box to act on the choice.
            Press(box, 103);
            SetCheck(box, 107, true);
            SetDlgItemTextW(box, 104, deck.c_str());
            // The change notice is sent explicitly, and SendMessageW returns only once the box has
            // handled it, so the state read below belongs to the new deck.
            SendMessageW(box, WM_COMMAND, MAKEWPARAM(104, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(box, 104)));
            // The children are repainted as well, since the picture saved below takes in the whole
            // box, while SymbolPixels refreshes only its own button.
            RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            enabled = IsWindowEnabled(GetDlgItem(box, 123)) != 0;
            singleColour = SymbolPixels(GetDlgItem(box, 123), RGB(0, 128, 255));
            HeadlessWritePng(box, OutputPath("suit_colour_buttons.png"));
            Press(box, IDCANCEL);
        },
        [](HWND d) { Press(d, IDCANCEL); },
    });
    EXPECT_GT(builtIn, 10);
    EXPECT_TRUE(enabled);
    // The deck's square covers 100 pixels of its 16 by 16 symbol. The bound of 10 asks for a
    // clearly visible tint without fixing the exact count.
    EXPECT_GT(singleColour, 10);
}

}  // namespace
