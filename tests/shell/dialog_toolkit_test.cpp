// The dialog toolkit: placement in the work area, ShowDialog's patched
// templates (point size by size class with the measured correction, right to
// left, caption removed, missing template), the program's check box and radio
// button, the skinned buttons in pixels and the tree helpers.
#include "display/table_layout.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/input_events.h"
#include "platform/dialogs/dialog_driver.h"
#include "resources/text_lookup.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Exercises the dialog toolkit through real headless windows. Dialogs block inside ShowDialog, so
// the tests act from within: RecordingProc copies what it sees into gOpened and closes at once,
// while RunSample feeds one step per idle moment to a dialog that stays open. Buttons are painted
// into a memory bitmap and compared by pixel, and the tree is queried by messages. Size, direction
// and button settings are globals, so the fixture resets them around each test.
class Toolkit : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        HeadlessSetWorkArea(RECT{0, 0, 1600, 900});
        RegisterCustomControls(nullptr);
        gDialogSizeSetting = 0;
        gRightToLeft = 0;
    }
    void TearDown() override {
        PlatformSetDialogIdleHook(nullptr);
        gRightToLeft = 0;
        gDialogSizeSetting = 0;
        gTabletMode = false;
        gInvertDialogButtons = false;
    }
};

TEST_F(Toolkit, ClampToWorkAreaKeepsTheCaptionReachable) {
    struct Case { int x, y, w, h, ex, ey; };
    // The far edge is applied first and the near edge wins. For x = 1500 and width 300 the limit
    // is 1600 - 300 = 1300; for width 2000 it would be -400, which is raised to 0.
    const Case cases[] = {
        {100, 100, 300, 200, 100, 100},     // inside: unchanged
        {1500, 850, 300, 200, 1300, 700},   // past the far edges: pulled back
        {-50, -20, 300, 200, 0, 0},         // before the near edges
        {100, 100, 2000, 300, 0, 100},      // wider than the area: the left edge stays on screen
        {100, 100, 300, 1200, 100, 0},      // taller: the caption stays on screen
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        ClampToWorkArea(&x, &y, c.w, c.h);
        EXPECT_EQ(x, c.ex) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(y, c.ey) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

struct Opened {
    DWORD style = 0, exStyle = 0;
    int measuredHeight = 0;
    int sizeClass = -1;
};
// A dialog procedure is a plain function and cannot capture locals, so its findings travel through
// this global.
Opened gOpened;

// Reads the window during WM_INITDIALOG, when the patched template has already become a window
// with its controls, then ends the dialog so that no input is needed.
INT_PTR RecordingProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        gOpened.style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
        gOpened.exStyle = static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE));
        RECT r{};
        GetClientRect(GetDlgItem(dialog, 1000), &r);
        // A client rectangle starts at 0, so its bottom is the height of control 1000, the
        // measuring static.
        gOpened.measuredHeight = r.bottom;
        gOpened.sizeClass = gDialogSizeClass;
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

TEST_F(Toolkit, ShowDialogPatchesTheTemplateAndFailsExplicitly) {
    // A missing template gives its own result, distinct from the IDOK that the procedure returns.
    EXPECT_EQ(ShowDialog(nullptr, L"dlgNoSuchTemplate", nullptr, RecordingProc, false), kDialogFailed);
    EXPECT_EQ(ShowDialog(nullptr, L"dlgCorrectionTaille", nullptr, RecordingProc, true), IDOK);
    // WS_CAPTION is made of two style bits, and this wants both gone. The later check compares the
    // whole mask, so both must be present.
    EXPECT_EQ(gOpened.style & WS_CAPTION, 0u);
    EXPECT_EQ(gOpened.exStyle & WS_EX_LAYOUTRTL, 0u);
    gRightToLeft = 1;
    EXPECT_EQ(ShowDialogDefault(nullptr, L"dlgCorrectionTaille", nullptr, RecordingProc), IDOK);
    EXPECT_EQ(gOpened.style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    // The control-parent bit is masked out because it has no bearing on the direction; the
    // remaining extended style must be exactly right to left.
    EXPECT_EQ(gOpened.exStyle & ~static_cast<DWORD>(WS_EX_CONTROLPARENT), static_cast<DWORD>(WS_EX_LAYOUTRTL));
}

TEST_F(Toolkit, DialogFontFollowsTheSizeClassWithTheMeasuredCorrection) {
    // One line height per size class, indexed by the class and not by the setting.
    const int lineHeights[5] = {14, 16, 19, 22, 30};
    HWND previousMain = gMainWindow;
    gMainWindow = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 900, nullptr, nullptr, nullptr, nullptr);
    for (int setting = 1; setting <= 5; ++setting) {
        gDialogSizeSetting = setting;
        ASSERT_EQ(ShowDialogDefault(nullptr, L"dlgCorrectionTaille", nullptr, RecordingProc), IDOK);
        // The class is held to 0 to 4 because it indexes the five line heights and the point
        // sizes.
        int c = std::clamp(GetLayoutSizeClass(setting, true), 0, 4);
        EXPECT_EQ(gOpened.sizeClass, c);
        // The measuring static of 8 units fits the class's line height at the corrected size.
        EXPECT_LE(gOpened.measuredHeight, lineHeights[c]) << "class " << c;
        // The correction is taken off the class's point size, so it has to stay smaller or no size
        // would be left.
        EXPECT_LT(gDialogPointCorrection, kDialogPointSizes[c]);
        if (gDialogPointCorrection > 0) {
            // One point more would not have fitted.
            EXPECT_GT(gMeasuredControlHeight, 0);
        }
    }
    DestroyWindow(gMainWindow);
    gMainWindow = previousMain;
}

// ---- CaseCocher and BoutonRadio ---------------------------------------------------------

const char* kCustomTemplate = "dlgExempleControles";
std::vector<int> gCommandIds;

INT_PTR CustomProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND) {
        gCommandIds.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// Runs the sample dialog and performs one step each time it goes idle, so the input sent by one
// step is handled before the next step looks at the result. When the steps run out without closing
// the dialog, it is ended with 999 instead of waiting for ever. The hook refers to locals of this
// function, so it is removed before returning.
INT_PTR RunSample(std::vector<std::function<void(HWND)>> steps) {
    std::size_t next = 0;
    PlatformSetDialogIdleHook([&](HWND dialog) {
        if (next >= steps.size()) { EndDialog(dialog, 999); return; }
        steps[next++](dialog);
    });
    INT_PTR r = ShowDialogDefault(nullptr, L"dlgExempleControles", nullptr, CustomProc);
    PlatformSetDialogIdleHook(nullptr);
    return r;
}

// Each step records the state left by the step before it. Space gives 1, the arrow key leaves 1,
// the click gives 0 and the lone release leaves 0.
TEST_F(Toolkit, CheckBoxTogglesOnSpaceAndClickButNotOnArrowsOrForeignPresses) {
    gCommandIds.clear();
    std::vector<int> states;
    RunSample({
        [&](HWND d) { SetFocus(GetDlgItem(d, 121)); DriverPressKey(VK_SPACE); },
        [&](HWND d) { states.push_back(DriverChecked(d, 121)); DriverPressKey(VK_RIGHT); },
        [&](HWND d) { states.push_back(DriverChecked(d, 121)); DriverClick(d, 121); },
        [&](HWND d) {
            states.push_back(DriverChecked(d, 121));
            // A press that began elsewhere: the release alone does not toggle.
            RECT r{};
            GetClientRect(GetDlgItem(d, 121), &r);
            // The centre is computed in the control's own coordinates and then mapped, because the
            // mouse input is given relative to the dialog.
            POINT p{r.right / 2, r.bottom / 2};
            MapWindowPoints(GetDlgItem(d, 121), d, &p, 1);
            InputMouseButton(d, WM_LBUTTONUP, p.x, p.y);
        },
        [&](HWND d) { states.push_back(DriverChecked(d, 121)); EndDialog(d, IDOK); },
    });
    EXPECT_EQ(states, (std::vector<int>{1, 1, 0, 0}));
    // Two notifications match the two real toggles, Space and the click; the arrow and the lone
    // release send none.
    EXPECT_EQ(std::count(gCommandIds.begin(), gCommandIds.end(), 121), 2);
}

TEST_F(Toolkit, RadioSelectsItselfClearsItsGroupAndAlwaysNotifies) {
    gCommandIds.clear();
    int first = -1, second = -1, again = -1;
    // The button is cleared first, so the first click has to select it whatever state the template
    // gave it.
    RunSample({
        [&](HWND d) { SendDlgItemMessageW(d, 113, BM_SETCHECK, 0, 0); DriverClick(d, 113); },
        [&](HWND d) { first = DriverChecked(d, 113); DriverClick(d, 113); },
        [&](HWND d) { again = DriverChecked(d, 113); second = static_cast<int>(std::count(gCommandIds.begin(), gCommandIds.end(), 113)); EndDialog(d, IDOK); },
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(again, 1);
    // The second click changes nothing, since the button is already selected, yet it still sends
    // its command: two clicks, two notifications.
    EXPECT_EQ(second, 2);
}

// ---- Skinned buttons --------------------------------------------------------------

COLORREF PaintSkinned(UINT state, BYTE toggle, BYTE on, int x, int y) {
    // Paints a button into an 80 by 30 memory bitmap and returns the colour at one point. The
    // owner-draw structure is filled by hand, so no parent window or paint message is involved.
    // The pixel is read before the bitmap is deselected, and deselecting comes before deletion
    // because GDI does not delete a bitmap still selected in a device context.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, 80, 30);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bm);
    HWND button = CreateWindowExW(0, WC_BUTTONW, L"", WS_POPUP, 0, 0, 80, 30, nullptr, nullptr, nullptr, nullptr);
    DRAWITEMSTRUCT d{ODT_BUTTON, 1, 0, ODA_DRAWENTIRE, state, button, dc, RECT{0, 0, 80, 30}, 0};
    DrawSkinnedButton(&d, toggle, on);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    DestroyWindow(button);
    return c;
}

TEST_F(Toolkit, SkinnedButtonsTakeTheBarColoursInvertedOrLightened) {
    // Plain brushes of the bar colours (no textures): the faces show the colours themselves.
    HBRUSH keptBar = gBarBrush, keptBarText = gBarTextBrush;
    gBarBrush = nullptr;
    gBarTextBrush = nullptr;
    gInvertDialogButtons = false;
    gBarColour = RGB(16, 96, 56);
    gBarTextColour = RGB(255, 255, 255);
    COLORREF bar = gBarColour;
    // The point (40, 4) lies near the top of the face, away from its border, and the button has no
    // text that could cover it.
    EXPECT_EQ(PaintSkinned(0, 0, 0, 40, 4), bar);
    gInvertDialogButtons = true;
    EXPECT_EQ(PaintSkinned(0, 0, 0, 40, 4), gBarTextColour);
    gInvertDialogButtons = false;
    // The exact lighter shade is left open; the check is that a button that is on differs from the
    // plain bar colour.
    COLORREF lightened = PaintSkinned(0, 1, 1, 40, 4);
    EXPECT_NE(lightened, bar);
    // Sunken when on: the top-left edge is the dark one.
    EXPECT_NE(PaintSkinned(0, 1, 1, 0, 0), PaintSkinned(0, 1, 0, 0, 0));
    gBarBrush = keptBar;
    gBarTextBrush = keptBarText;
}

// ---- Tree helpers ------------------------------------------------------------------

TEST_F(Toolkit, TreeHelpersInsertByLevelAndFindDepthFirst) {
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    // The helper remembers the last item of each level in this global array. Handles left from
    // another tree would be wrong parents here, so each level starts again at the root.
    for (HTREEITEM& h : gTreeLastItemByLevel) h = TVI_ROOT;
    TreeInsertItem(tree, L"Affichage", 1, 10);
    TreeInsertItem(tree, L"Cartes", 2, 11);
    TreeInsertItem(tree, L"Dos", 3, 12);
    // Going back from level 3 to level 2 places this item beside "Cartes" and not under "Dos".
    TreeInsertItem(tree, L"Couleurs", 2, 13);
    TreeInsertItem(tree, L"Jeu", 1, 20);
    HTREEITEM dos = TreeFindByParam(tree, 12);
    ASSERT_NE(dos, nullptr);
    // The item with value 20 must be the sibling right after the first root item, which shows that
    // level 1 returned to the top of the tree.
    EXPECT_EQ(TreeFindByParam(tree, 20), reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                             SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0))));
    // A value that no item carries gives null.
    EXPECT_EQ(TreeFindByParam(tree, 99), nullptr);
    TreeSelectByParam(tree, 13);
    TVITEMW read{};
    read.mask = TVIF_PARAM;
    // The selected item is fetched from the control itself, so the check does not depend on the
    // find helper.
    read.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.lParam, 13);
    DestroyWindow(tree);
}

}  // namespace
