// The message, warning and confirmation boxes: buttons and results, the layout
// around the text, icons, the right-to-left button order, skinning in tablet
// mode, and a PNG of each box.
#include "dialogs/message_boxes.h"
#include "display/table_layout.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/input_events.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "resources/host_kind.h"
#include "resources/text_lookup.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace {

using Step = std::function<void(HWND)>;

// Runs the steps while the box is open (each posts input or ends the box).
void WhileOpen(std::vector<Step> steps) {
    // The queue and the index sit behind shared pointers, so copies of the hook's function object
    // carry on from the same place. Once the steps run out the hook does nothing, so the last step
    // has to close the box.
    auto queue = std::make_shared<std::vector<Step>>(std::move(steps));
    auto next = std::make_shared<std::size_t>(0);
    PlatformSetDialogIdleHook([queue, next](HWND box) {
        // The index advances before the step is called, so if the hook runs again during a step it
        // reaches the next one and does not repeat the same one.
        if (*next < queue->size()) (*queue)[(*next)++](box);
    });
}

// Creating the folder on each call is harmless when it exists and lets the caller write to the
// returned path at once.
std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    return std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
}

// GetWindowRect gives screen coordinates. Mapping from a null window to the box, as two points,
// turns both corners into the box's client coordinates, so positions of different children can be
// compared.
RECT ChildRectOf(HWND box, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(box, id), &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The boxes take their look and size from globals, so SetUp gives each test the same starting
// values. The main window and its client size are saved first and put back in TearDown, because
// SetUp replaces them.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        HeadlessSetWorkArea(RECT{0, 0, 1600, 900});
        RegisterCustomControls(nullptr);
        gTabletMode = false;
        gDialogButtonsRightToLeft = false;
        gRightToLeft = 0;
        gDialogSizeSetting = 0;
        gProductName = L"Quorvin";
        // No main window: the boxes take the size class of an empty client area.
        savedMain = gMainWindow;
        savedClientSize[0] = gClientSize[0];
        savedClientSize[1] = gClientSize[1];
        gMainWindow = nullptr;
        gClientSize[0] = gClientSize[1] = 0;
        // The table's bar look, as the colour scheme gives it.
        gBarColour = RGB(16, 96, 56);
        gBarTextColour = RGB(255, 255, 255);
    }
    void TearDown() override {
        // The steps capture locals of the test by reference, so a hook left installed would write
        // to variables that no longer exist.
        PlatformSetDialogIdleHook(nullptr);
        gTabletMode = false;
        gDialogButtonsRightToLeft = false;
        gMainWindow = savedMain;
        gClientSize[0] = savedClientSize[0];
        gClientSize[1] = savedClientSize[1];
    }
    HWND savedMain = nullptr;
    std::int32_t savedClientSize[2] = {};
};

// Each case reads the open box and then acts on it, all within ShowMessageBox, which returns once
// the box has closed. The last digit of the style sets how many buttons show: 0 gives one, 4 gives
// two, 3 gives three. Escape, the window's close and button 562 give 0, so a caller can tell them
// from the No result, 7.
TEST_F(MessageBoxes, ButtonsGiveTheirResultsAndEscapeGivesZero) {
    struct Case { int style; Step act; int expected; int visibleButtons; const wchar_t* first; };
    const std::vector<Case> cases = {
        {0x40, [](HWND b) { DriverPressKey(VK_RETURN); (void)b; }, 1, 1, L"OK"},
        {0x40, [](HWND) { DriverPressKey(VK_ESCAPE); }, 0, 1, L"OK"},
        {0x24, [](HWND b) { DriverClick(b, 560); }, 6, 2, L"&Oui"},
        {0x24, [](HWND b) { DriverClick(b, 561); }, 7, 2, L"&Oui"},
        {0x24, [](HWND) { DriverPressKey(VK_ESCAPE); }, 0, 2, L"&Oui"},
        {0x24, [](HWND b) { InputClose(b); }, 0, 2, L"&Oui"},
        {0x33, [](HWND b) { DriverClick(b, 562); }, 0, 3, L"&Oui"},
        {0x33, [](HWND) { DriverPressKey('N', false, false, true); }, 7, 3, L"&Oui"},
    };
    for (const Case& c : cases) {
        int visible = 0;
        std::wstring first, caption;
        WhileOpen({[&](HWND box) {
            // The three buttons are counted by visibility, so one that exists but is hidden does
            // not count.
            for (int id : {560, 561, 562}) visible += DriverVisible(box, id) ? 1 : 0;
            first = DriverText(box, 560);
            wchar_t buf[64];
            GetWindowTextW(box, buf, 64);
            caption = buf;
            // The act comes last because it may close the box, and its texts could not be read
            // afterwards.
            c.act(box);
        }});
        EXPECT_EQ(ShowMessageBox(nullptr, L"Une question ?", L"Quorvin", c.style, true), c.expected) << c.style;
        EXPECT_EQ(visible, c.visibleButtons) << c.style;
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(caption, L"Quorvin");
        // The beep follows the icon bits of the style: 0x24 & 0x70 is 0x20 and 0x33 & 0x70 is
        // 0x30, so the button digit has no influence on it.
        EXPECT_EQ(PlatformLastBeep(), static_cast<UINT>(c.style & 0x70));
    }
}

// Three boxes are measured while open and compared afterwards: one line of text, ten lines, and a
// text too short to set the width, where the buttons must set it.
TEST_F(MessageBoxes, LayoutFollowsTheText) {
    RECT oneText{}, oneIcon{}, oneBox{}, tenText{}, tenBox{}, shortBox{}, button{};
    auto measure = [&](RECT& text, RECT& box, RECT* icon) {
        // The pointer parameter is captured by value because it ends with the call to measure,
        // while the step runs later, when the box is open. The rectangles are captured by
        // reference and belong to the test, so they are still there.
        return [&, icon](HWND b) {
            text = ChildRectOf(b, 563);
            GetClientRect(b, &box);
            if (icon) *icon = ChildRectOf(b, 564);
            // Each measured box overwrites this rectangle, so the width used at the end is that of
            // a button in the last, three-button box.
            button = ChildRectOf(b, 560);
            EndDialog(b, 1);
        };
    };
    WhileOpen({measure(oneText, oneBox, &oneIcon)});
    ShowMessageBox(nullptr, L"Une seule ligne de texte assez longue pour élargir la boîte.", L"Quorvin", 0x30, true);
    int textMiddle = (oneText.top + oneText.bottom) / 2, iconMiddle = (oneIcon.top + oneIcon.bottom) / 2;
    // Both middles are rounded by integer division, so centred controls may still differ by one
    // pixel.
    EXPECT_LE(std::abs(textMiddle - iconMiddle), 1);
    WhileOpen({measure(tenText, tenBox, nullptr)});
    ShowMessageBox(nullptr, L"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", L"Quorvin", 0x30, true);
    EXPECT_GT(tenBox.bottom, oneBox.bottom);
    EXPECT_LT(tenText.top, oneText.top);
    // The text then starts half its template margin below the top.
    RECT margin{0, 4, 0, 0};
    EXPECT_LE(tenText.top, 4);
    WhileOpen({measure(oneText, shortBox, nullptr)});
    ShowMessageBox(nullptr, L"Oui ?", L"Quorvin", 0x33, true);
    int w = button.right - button.left;
    // The client area must hold three buttons, two gaps of a sixth of a button and two margins of
    // a quarter. With a button 60 wide that is 180 + 20 + 30 = 230.
    EXPECT_GE(shortBox.right, 3 * w + 2 * (w / 6) + 2 * (w / 4));
    (void)margin;
}

// The icon control is read pixel by pixel over 32 by 32, and each pixel that differs from the
// dialog face colour counts, whether dark or light. A style without icon bits must leave all 1024
// unchanged.
TEST_F(MessageBoxes, IconsAreDrawnForTheirKindsOnly) {
    auto iconInk = [](int style) {
        int dark = 0;
        WhileOpen({[&](HWND box) {
            // Painting is forced first, since the pixels are read in this same step.
            UpdateWindow(box);
            HWND frame = GetDlgItem(box, 564);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) dark += HeadlessPixel(frame, x, y) != GetSysColor(COLOR_BTNFACE) ? 1 : 0;
            EndDialog(box, 1);
        }});
        ShowMessageBox(nullptr, L"Texte", L"Quorvin", style, true);
        return dark;
    };
    EXPECT_EQ(iconInk(0x00), 0);
    EXPECT_GT(iconInk(0x30), 50);
    EXPECT_GT(iconInk(0x40), 50);
    EXPECT_GT(iconInk(0x20), 50);
    EXPECT_GT(iconInk(0x10), 50);
}

// With the setting on, the warning box puts Help left of Close and the confirmation box puts No
// left of Yes. The message box must keep 560 left of 561 all the same.
TEST_F(MessageBoxes, MirroredButtonOrderSwapsTheFixedBoxesOnly) {
    gDialogButtonsRightToLeft = true;
    RECT close{}, help{}, yes{}, no{}, first{}, second{};
    WhileOpen({[&](HWND b) { close = ChildRectOf(b, 1); help = ChildRectOf(b, 9); DriverClick(b, 1); }});
    ShowWarningBox(30412, 710);
    EXPECT_LT(help.left, close.left);
    std::uint8_t flag = 0;
    WhileOpen({[&](HWND b) { yes = ChildRectOf(b, 6); no = ChildRectOf(b, 7); DriverPressKey(VK_ESCAPE); }});
    EXPECT_EQ(ShowConfirmationBox(30412, 30421, &flag), 7);
    EXPECT_LT(no.left, yes.left);
    WhileOpen({[&](HWND b) { first = ChildRectOf(b, 560); second = ChildRectOf(b, 561); EndDialog(b, 6); }});
    ShowMessageBox(nullptr, L"Remplacer le fichier ?", L"Quorvin", 0x34, true);
    EXPECT_LT(first.left, second.left);
}

// The caller's flag must hold the state of check box 586 after Yes, No, Escape and the window's
// close. Escape and close give 7, the same result as No.
TEST_F(MessageBoxes, ConfirmationStoresItsCheckBoxOnEveryExit) {
    struct Case { std::uint8_t before; Step act; int result; std::uint8_t after; };
    const std::vector<Case> cases = {
        {1, [](HWND b) { DriverClick(b, 6); }, 6, 1},
        {0, [](HWND b) { SetFocus(GetDlgItem(b, 586)); DriverPressKey(VK_SPACE); }, -1, 1},
        {1, [](HWND) { DriverPressKey(VK_ESCAPE); }, 7, 1},
        {1, [](HWND b) { InputClose(b); }, 7, 1},
    };
    for (const Case& c : cases) {
        std::uint8_t flag = c.before;
        std::vector<Step> steps{c.act};
        // A result of -1 marks a case whose act ticks the box but leaves it open. No is then
        // clicked as a second step, so flag 0 becomes 1 by the space key and the call returns 7.
        if (c.result == -1) steps.push_back([](HWND b) { DriverClick(b, 7); });
        WhileOpen(steps);
        int r = ShowConfirmationBox(30412, 30421, &flag);
        EXPECT_EQ(r, c.result == -1 ? 7 : c.result);
        EXPECT_EQ(flag, c.after);
    }
}

// The last argument of ShowMessageBox decides whether tablet mode skins the box. The same style is
// opened both ways, and the button type and a background pixel near the corner are compared.
TEST_F(MessageBoxes, TabletModeSkinsOnlyAdaptedBoxes) {
    gTabletMode = true;
    LONG adaptedStyle = 0, plainStyle = 0;
    COLORREF adaptedBack = 0, plainBack = 0;
    WhileOpen({[&](HWND b) {
        UpdateWindow(b);
        adaptedStyle = GetWindowLongW(GetDlgItem(b, 560), GWL_STYLE);
        adaptedBack = HeadlessPixel(b, 2, 2);
        EXPECT_TRUE(PlatformWriteFramedPng(b, OutputPath("message_box_tablet.png")));
        EndDialog(b, 1);
    }});
    ShowMessageBox(nullptr, L"Boîte adaptée à la table.", L"Quorvin", 0x40, true);
    WhileOpen({[&](HWND b) {
        UpdateWindow(b);
        plainStyle = GetWindowLongW(GetDlgItem(b, 560), GWL_STYLE);
        plainBack = HeadlessPixel(b, 2, 2);
        EndDialog(b, 1);
    }});
    ShowMessageBox(nullptr, L"Boîte d'un dialogue de fichiers.", L"Quorvin", 0x40, false);
    // The button type is a number in the low bits of the style, not a flag of its own, so it has
    // to be masked out and compared whole.
    EXPECT_EQ(adaptedStyle & BS_TYPEMASK, static_cast<LONG>(BS_OWNERDRAW));
    EXPECT_NE(plainStyle & BS_TYPEMASK, static_cast<LONG>(BS_OWNERDRAW));
    EXPECT_EQ(plainBack, GetSysColor(COLOR_BTNFACE));
    EXPECT_NE(adaptedBack, GetSysColor(COLOR_BTNFACE));
}

// No hook is installed here, so nothing answers the boxes and each call must return by itself,
// with 6 for a Yes/No box and 1 for a box with OK.
TEST_F(MessageBoxes, UnattendedBoxesTakeTheirDefaultButton) {
    EXPECT_EQ(ShowMessageBox(nullptr, L"Personne ne répond.", L"Quorvin", 0x24, true), 6);
    EXPECT_EQ(ShowMessageBox(nullptr, L"Personne ne répond.", L"Quorvin", 0x30, false), 1);
}

TEST_F(MessageBoxes, EachBoxIsWrittenAsPng) {
    struct Shot { std::string name; std::function<void()> open; };
    // Installs the step for the next box, so it must be called before that box is opened. The name
    // is captured by value because the step runs after shoot has returned.
    auto shoot = [](const std::string& name) {
        WhileOpen({[name](HWND b) {
            UpdateWindow(b);
            EXPECT_TRUE(PlatformWriteFramedPng(b, OutputPath(name)));
            EndDialog(b, IDNO);
        }});
    };
    shoot("message_box_error.png");
    ShowMessageBox(nullptr, L"Le fichier de donnes est endommagé :\nla donne 12 ne peut pas être lue.", L"Quorvin", 0x30, true);
    shoot("message_box_information.png");
    ShowMessageBox(nullptr, L"La partie est terminée.", L"Quorvin", 0x40, true);
    shoot("message_box_question.png");
    ShowMessageBox(nullptr, L"Voulez-vous commencer une nouvelle partie ?", L"Quorvin", 0x24, true);
    shoot("message_box_three_buttons.png");
    ShowMessageBox(nullptr, L"Enregistrer les changements avant de fermer ?", L"Quorvin", 0x23, true);
    shoot("message_box_replace.png");
    ShowMessageBox(nullptr, L"Le fichier existe déjà.\nVoulez-vous le remplacer ?", L"Quorvin", 0x34, true);
    shoot("warning_box.png");
    ShowWarningBox(30412, 710);
    shoot("confirmation_box.png");
    // The confirmation box takes its flag by address, and starting at 1 shows the check box ticked
    // in the picture.
    std::uint8_t flag = 1;
    ShowConfirmationBox(30412, 30421, &flag);
    for (const char* n : {"message_box_error.png", "message_box_information.png", "message_box_question.png",
                          "message_box_three_buttons.png", "message_box_replace.png", "warning_box.png", "confirmation_box.png"})
        EXPECT_TRUE(std::filesystem::exists(OutputPath(n))) << n;
}

}  // namespace

namespace {

// The program's one warning, the advice after five abandons or redeals in a row.
TEST_F(MessageBoxes, TheAdvantageWarningSaysSomething) {
    std::wstring shown;
    // The text is copied out before the click, which closes the box. Searching for one phrase
    // leaves the rest of the advice free to change.
    WhileOpen({[&](HWND b) {
        wchar_t text[1024] = {};
        GetDlgItemTextW(b, 580, text, 1024);
        shown = text;
        DriverClick(b, 1);
    }});
    ShowWarningBox(30360, 710);
    EXPECT_NE(shown.find(L"Régler l'avantage Nord-Sud"), std::wstring::npos) << "the box tells where the advantage is set";
}

}  // namespace
