// The dialog manager: Tab order and groups, arrows in a radio group, mnemonics,
// Enter, Escape and the close box, F1, colours and owner drawing in pixels,
// clicks on a disabled child, dialog units, and a modal loop that keeps the
// main window's timers and posted commands running.
#include "tests/platform/dialog_test_support.h"

#include <map>

using namespace dialog_test;

namespace {

// Tab and arrow results hang on the order of these lines and on their WS_TABSTOP and WS_GROUP
// bits. The radio buttons 21, 22 and 23 form one group because 21 opens it and the next WS_GROUP
// is on 30; only 21 of them is a tab stop. 31 is disabled, 1 is the default button, and no control
// has the id of IDCANCEL.
const char* kNavigation =
    "DIALOG\t0\t0\t200\t120\n"
    "STYLE\tWS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME\n"
    "CAPTION\tNavigation\n"
    "FONT\t8\tArial\n"
    "CONTROL\t10\tStatic\t4\t4\t40\t8\tWS_CHILD|WS_VISIBLE\t&Nom\n"
    "CONTROL\t11\tEdit\t50\t4\t80\t12\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP\t\n"
    "CONTROL\t21\tButton\t4\t20\t80\t10\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP|0x9\tUn\n"
    "CONTROL\t22\tButton\t4\t32\t80\t10\tWS_CHILD|WS_VISIBLE|0x9\tDeux\n"
    "CONTROL\t23\tButton\t4\t44\t80\t10\tWS_CHILD|WS_VISIBLE|0x9\tTrois\n"
    "CONTROL\t30\tButton\t4\t60\t80\t10\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP|0x3\t&Coché\n"
    "CONTROL\t31\tButton\t4\t74\t80\t10\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_DISABLED|0x3\tInactif\n"
    "CONTROL\t1\tButton\t90\t100\t50\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP|0x1\tOK\n"
    "CONTROL\t9\tButton\t145\t100\t50\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP\t&Aide\n";

// Filled by NavigationProc and emptied in SetUp, so a test reads just the clicks of its own
// dialogs.
std::vector<int> gCommands;
std::vector<int> gHelpIds;
int gInitFocusId = 0;

// EndDialog is reached only for IDOK and IDCANCEL. A click on another button is recorded but
// leaves the dialog open, and RunDialog then closes it with 999 once its steps are used up.
INT_PTR NavigationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // 21 starts checked so that a test can see it lose the check to 22. Returning TRUE leaves the
    // focus to the dialog manager, which puts it on the control named in wParam.
    case WM_INITDIALOG: CheckDlgButton(dialog, 21, BST_CHECKED); gInitFocusId = GetDlgCtrlID(reinterpret_cast<HWND>(wParam)); return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) gCommands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    case WM_HELP: gHelpIds.push_back(reinterpret_cast<const HELPINFO*>(lParam)->iCtrlId); return TRUE;
    default: return FALSE;
    }
}

class DialogManager : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        gCommands.clear();
        gHelpIds.clear();
    }
};

// Each step first notes the focus left by the previous key and then presses the next, so eight
// keys give eight entries: 11, Tab to 21, Down to 22 and 23, Down again wraps to 21, Tab to 30,
// Tab past the disabled 31 to 1, Shift+Tab back to 30. Enter on the check box 30 then presses the
// default button, which gives IDOK.
TEST_F(DialogManager, TabMovesThroughTabStopsAndArrowsStayInTheGroup) {
    std::vector<int> focus;
    auto note = [&](HWND d) { focus.push_back(DriverFocusId(d)); };
    INT_PTR r = RunDialog(kNavigation, NavigationProc, {
        [&](HWND d) { note(d); DriverPressKey(VK_TAB); },
        [&](HWND d) { note(d); DriverPressKey(VK_DOWN); },          // radio 21 -> 22, which gets checked
        [&](HWND d) { note(d); DriverPressKey(VK_DOWN); },          // 22 -> 23
        [&](HWND d) { note(d); DriverPressKey(VK_DOWN); },          // wraps to 21 inside the group
        [&](HWND d) { note(d); DriverPressKey(VK_TAB); },           // the check box; the disabled one is skipped
        [&](HWND d) { note(d); DriverPressKey(VK_TAB); },
        [&](HWND d) { note(d); DriverPressKey(VK_TAB, true); },     // Shift+Tab goes back
        [&](HWND d) { note(d); DriverPressKey(VK_RETURN); },
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(gInitFocusId, 11);
    EXPECT_EQ(focus, (std::vector<int>{11, 21, 22, 23, 21, 30, 1, 30}));
}

TEST_F(DialogManager, ArrowChecksTheAutoRadioItMovesTo) {
    // -1 matches neither expected value, so the test also fails when the last step never runs.
    int checked22 = -1, checked21 = -1;
    RunDialog(kNavigation, NavigationProc, {
        [&](HWND) { DriverPressKey(VK_TAB); },
        [&](HWND) { DriverPressKey(VK_DOWN); },
        [&](HWND d) { checked21 = DriverChecked(d, 21); checked22 = DriverChecked(d, 22); EndDialog(d, IDOK); },
    });
    EXPECT_EQ(checked21, 0);
    EXPECT_EQ(checked22, 1);
}

TEST_F(DialogManager, EnterEscapeAndCloseBoxGiveTheirResults) {
    // The act is the only step of its dialog. If it does not end the dialog, the next idle moment
    // finds the queue empty and the result is 999, which is what the last case expects.
    struct Case { const char* name; std::function<void(HWND)> act; INT_PTR expected; };
    std::vector<Case> cases = {
        {"enter on an edit presses the default button", [](HWND) { DriverPressKey(VK_RETURN); }, IDOK},
        {"escape without a cancel button", [](HWND) { DriverPressKey(VK_ESCAPE); }, IDCANCEL},
        {"the close box", [](HWND d) { InputClose(d); }, IDCANCEL},
        {"enter on a focused push button presses it", [](HWND d) { SetFocus(GetDlgItem(d, 9)); DriverPressKey(VK_RETURN); }, 999},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the check after the loop sees the commands of the last case
        // alone.
        gCommands.clear();
        EXPECT_EQ(RunDialog(kNavigation, NavigationProc, {c.act}), c.expected) << c.name;
    }
    // Exactly one command from button 9 shows that Enter pressed the focused button and not the
    // default one as well.
    EXPECT_EQ(gCommands, (std::vector<int>{9}));
}

TEST_F(DialogManager, MnemonicsFocusTheLabelledControlAndClickButtons) {
    // The N belongs to the static 10, which cannot take the focus, so the focus goes on to the
    // next control, the edit 11. The C belongs to the check box 30, which is clicked. Both steps
    // park the focus on button 1 first, so a later change must come from the key.
    int focusAfterLabel = 0, checkAfter = -1;
    RunDialog(kNavigation, NavigationProc, {
        [&](HWND d) { SetFocus(GetDlgItem(d, 1)); DriverPressKey('N', false, false, true); },
        [&](HWND d) { focusAfterLabel = DriverFocusId(d); SetFocus(GetDlgItem(d, 1)); DriverPressKey('C', false, false, true); },
        [&](HWND d) { checkAfter = DriverChecked(d, 30); EndDialog(d, IDOK); },
    });
    EXPECT_EQ(focusAfterLabel, 11);
    EXPECT_EQ(checkAfter, 1);
    EXPECT_NE(std::find(gCommands.begin(), gCommands.end(), 30), gCommands.end());
}

TEST_F(DialogManager, F1SendsHelpWithTheFocusedControl) {
    RunDialog(kNavigation, NavigationProc, {
        [](HWND) { DriverPressKey(VK_F1); },
        [](HWND d) { SetFocus(GetDlgItem(d, 30)); DriverPressKey(VK_F1); },
        [](HWND d) { PlatformDialogContextHelp(d); EndDialog(d, IDOK); },
    });
    // One id for each step: 11 has the initial focus, 30 was given it by SetFocus, and 0 comes
    // from context help asked with the dialog itself.
    EXPECT_EQ(gHelpIds, (std::vector<int>{11, 30, 0}));
}

// ---- Colours, owner drawing and clicks on disabled children ----------------------------

const char* kColours =
    "DIALOG\t0\t0\t160\t80\n"
    "STYLE\tWS_POPUP|WS_CAPTION|DS_MODALFRAME\n"
    "FONT\t8\tArial\n"
    "CONTROL\t100\tStatic\t10\t10\t60\t10\tWS_CHILD|WS_VISIBLE\t\n"
    "CONTROL\t200\tButton\t80\t10\t60\t20\tWS_CHILD|WS_VISIBLE\tDessin\n"
    "CONTROL\t300\tButton\t10\t40\t60\t14\tWS_CHILD|WS_VISIBLE|WS_DISABLED\tInactif\n";

HBRUSH gDialogBrush = nullptr, gStaticBrush = nullptr;
// Holds type times 1000 plus control id, so one number identifies both as long as ids stay below
// 1000. ODT_BUTTON is 4, so button 200 is recorded as 4200.
std::vector<UINT> gDrawn;
std::vector<POINT> gDialogClicks;

INT_PTR ColourProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // The button type sits in the low bits of the style, and the template leaves them at zero
        // for 200, so OR is enough to set BS_OWNERDRAW. On a button with another type the bits
        // would mix.
        SetWindowLongW(GetDlgItem(dialog, 200), GWL_STYLE, GetWindowLongW(GetDlgItem(dialog, 200), GWL_STYLE) | BS_OWNERDRAW);
        return TRUE;
    // The colour messages are an exception among dialog procedure results: the returned value is
    // the brush itself, not a handled flag.
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(gDialogBrush);
    case WM_CTLCOLORSTATIC: SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255)); return reinterpret_cast<INT_PTR>(gStaticBrush);
    case WM_DRAWITEM: {
        auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        gDrawn.push_back(d->CtlType * 1000 + d->CtlID);
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(d->hDC, &d->rcItem, magenta);
        // FillRect uses the brush without selecting it into the context, so it can be deleted at
        // once.
        DeleteObject(magenta);
        return TRUE;
    }
    case WM_LBUTTONDOWN: gDialogClicks.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return TRUE;
    default: return FALSE;
    }
}

TEST_F(DialogManager, ColourMessagesAndOwnerDrawReachThePixels) {
    // ColourProc hands these brushes out whenever the dialog paints, so they are made before it
    // opens and deleted only after RunDialog has returned.
    gDialogBrush = CreateSolidBrush(RGB(200, 0, 0));
    gStaticBrush = CreateSolidBrush(RGB(0, 150, 0));
    gDrawn.clear();
    COLORREF dialogPixel = 0, staticPixel = 0, buttonPixel = 0;
    RunDialog(kColours, ColourProc, {[&](HWND d) {
        // Forces the painting now, because the pixels are read within this same step. The point 2,
        // 2 of the dialog lies clear of its controls, the nearest of which starts at 10 dialog
        // units.
        UpdateWindow(d);
        dialogPixel = HeadlessPixel(d, 2, 2);
        staticPixel = HeadlessPixel(GetDlgItem(d, 100), 3, 3);
        buttonPixel = HeadlessPixel(GetDlgItem(d, 200), 5, 5);
        EndDialog(d, IDOK);
    }});
    EXPECT_EQ(dialogPixel, RGB(200, 0, 0));
    EXPECT_EQ(staticPixel, RGB(0, 150, 0));
    EXPECT_EQ(buttonPixel, RGB(255, 0, 255));
    // Guards front(), which is undefined on an empty vector.
    ASSERT_FALSE(gDrawn.empty());
    EXPECT_EQ(gDrawn.front(), static_cast<UINT>(ODT_BUTTON * 1000 + 200));
    DeleteObject(gDialogBrush);
    DeleteObject(gStaticBrush);
}

// A disabled window takes no mouse input, so the click goes to its parent. The dialog is ended in
// a second step to let the loop deliver the click first. The position is only checked to be
// positive, since its pixels depend on the font.
TEST_F(DialogManager, ClickOnADisabledChildReachesTheDialog) {
    gDialogClicks.clear();
    RunDialog(kColours, ColourProc, {
        [](HWND d) { DriverClick(d, 300); },
        [](HWND d) { EndDialog(d, IDOK); },
    });
    ASSERT_EQ(gDialogClicks.size(), 1u);
    EXPECT_GT(gDialogClicks[0].x, 0);
    EXPECT_GT(gDialogClicks[0].y, 0);
}

TEST_F(DialogManager, DialogUnitsFollowTheTemplateFont) {
    // MapDialogRect scales x by the base width over 4 and y by the base height over 8, so a
    // rectangle of 4 by 8 units returns the base units themselves. With a base of 6 by 13 pixels
    // it would become 6 by 13.
    RECT eight{0, 0, 4, 8}, big{};
    RunDialog(kColours, ColourProc, {[&](HWND d) { MapDialogRect(d, &eight); EndDialog(d, IDOK); }});
    std::string larger = std::string(kColours);
    // The six characters replaced are the word FONT, the tab and the 8. If the template text
    // changes so that find fails, replace throws.
    larger.replace(larger.find("FONT\t8"), 6, "FONT\t14");
    big = RECT{0, 0, 4, 8};
    RunDialog(larger, ColourProc, {[&](HWND d) { MapDialogRect(d, &big); EndDialog(d, IDOK); }});
    EXPECT_GT(eight.right, 3);
    EXPECT_GE(eight.bottom, 12);
    EXPECT_GT(big.bottom, eight.bottom);
    EXPECT_GT(big.right, eight.right);
}

// No steps are set here, so a dialog that did open would have nothing to close it.
TEST_F(DialogManager, MissingTemplateIsAnExplicitFailure) {
    EXPECT_EQ(DialogBoxParamW(nullptr, L"noSuchTemplate", nullptr, NavigationProc, 0), kDialogFailed);
    std::uint8_t junk[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(DialogBoxIndirectParamSized(nullptr, junk, sizeof junk, nullptr, NavigationProc, 0), kDialogFailed);
}

// ---- The main window keeps running under a modal dialog ------------------------------

int gTicks = 0;
std::vector<WPARAM> gMainCommands;
LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) { ++gTicks; return 0; }
    if (message == WM_COMMAND) { gMainCommands.push_back(wParam); return 0; }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(DialogManager, TimersAndPostedCommandsOfTheOwnerRunDuringModalDialogs) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = L"DialogTestMain";
    RegisterClassW(&wc);
    HWND main = CreateWindowExW(0, L"DialogTestMain", L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    gTicks = 0;
    gMainCommands.clear();
    // Five ticks at 100 ms make the 500 ms expected of the headless clock below.
    SetTimer(main, 7, 100, nullptr);
    bool ownerDisabled = false;
    int nestedDepth = 0;
    DWORD start = HeadlessNow();
    INT_PTR r = RunDialog(kNavigation, NavigationProc, {
        [&](HWND d) {
            ownerDisabled = !IsWindowEnabled(main);
            // Posted rather than sent, so it reaches MainProc only if the modal loop also
            // dispatches messages of the owner.
            PostMessageW(main, WM_COMMAND, 4242, 0);
            (void)d;
        },
        [&](HWND d) {
            // A nested dialog: the loop inside it keeps the timer going too.
            PlatformSetDialogIdleHook([&](HWND inner) {
                // This hook replaces the one of RunDialog, whose queue is empty by now. It lets
                // the nested dialog stay open until the timer has ticked five times; the depth of
                // 2 counts the outer dialog and the nested one.
                nestedDepth = PlatformModalDepth();
                if (gTicks >= 5) EndDialog(inner, IDOK);
            });
            // Built by hand because RunDialog would install its own hook in place of the one just
            // set, and clear it on return.
            qres::DialogTemplate spec;
            std::string error;
            qres::ParseDialog(kColours, spec, error);
            auto bytes = qres::SerializeDialog(spec);
            // Blocks inside this step until the hook ends the nested dialog. The outer one is
            // ended only after that, and its IDOK becomes r.
            DialogBoxIndirectParamSized(nullptr, bytes.data(), bytes.size(), d, ColourProc, 0);
            EndDialog(d, IDOK);
        },
    }, main);
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(nestedDepth, 2);
    EXPECT_GE(gTicks, 5);
    EXPECT_GE(HeadlessNow() - start, 500u);
    EXPECT_EQ(gMainCommands, (std::vector<WPARAM>{4242}));
    KillTimer(main, 7);
    DestroyWindow(main);
}

}  // namespace
