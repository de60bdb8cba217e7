// The sample dialog with every kind of control, opened through ShowDialog,
// driven by keys and clicks, and written as a PNG.
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Opens one dialog holding many kinds of control and saves its picture. SampleProc fills the
// controls during WM_INITDIALOG, then the idle hook set by the test paints the dialog, writes the
// PNG and ends it, which lets the blocking ShowDialog call return. The fixture clears the state
// shared with the dialog procedure before a test and removes the hook after it.
std::function<void(HWND)> gOnInit;
std::vector<int> gCommands;

INT_PTR SampleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        HWND combo = GetDlgItem(dialog, 103);
        for (const wchar_t* t : {L"Donne 1", L"Donne 2", L"Donne 3"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        // Selections count from zero, so 1 shows "Donne 2"; the 2 sent to the list below picks
        // "Moderne".
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        HWND list = GetDlgItem(dialog, 140);
        for (const wchar_t* t : {L"Classique", L"Tournoi", L"Moderne", L"Coinchée", L"Sans atout", L"Tout atout"})
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        SendMessageW(list, LB_SETCURSEL, 2, 0);
        HWND tree = GetDlgItem(dialog, 150);
        // The two numbers are the level and the item's own value. "Cartes" and "Couleurs" at level
        // 2 follow "Affichage" at level 1, so inserting in this order is what places them beneath
        // it.
        TreeInsertItem(tree, L"Affichage", 1, 1);
        TreeInsertItem(tree, L"Cartes", 2, 2);
        TreeInsertItem(tree, L"Couleurs", 2, 3);
        TreeInsertItem(tree, L"Jeu", 1, 4);
        TreeInsertItem(tree, L"Sons", 1, 5);
        // The parent is expanded so that its children appear in the picture, and the item with
        // value 3, "Couleurs", is then selected.
        TreeExpandByParam(tree, 1);
        TreeSelectByParam(tree, 3);
        // Range 0 to 100, page 10, position 50. A scroll bar can reach at most 100 - 10 + 1 = 91,
        // so 50 is kept as given.
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 10, 50, 0};
        SetScrollInfo(GetDlgItem(dialog, 160), SB_CTL, &si, TRUE);
        CheckDlgButton(dialog, 111, BST_CHECKED);
        CheckDlgButton(dialog, 120, BST_CHECKED);
        SetCheck(dialog, 121, true);
        if (gOnInit) gOnInit(dialog);
        return TRUE;
    }
    case WM_COMMAND:
        gCommands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default: return FALSE;
    }
}

class SampleDialog : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        InitCommonControls();
        RegisterCustomControls(nullptr);
        gCommands.clear();
        gOnInit = nullptr;
    }
    // The hook captures a local of the test by reference, so it must not outlive the test body.
    void TearDown() override { PlatformSetDialogIdleHook(nullptr); }
};

std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    return std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
}

TEST_F(SampleDialog, RendersEveryControlKindAndWritesPng) {
    bool written = false;
    PlatformSetDialogIdleHook([&](HWND dialog) {
        written = true;
        // Pending painting is carried out at once, before the picture is taken.
        UpdateWindow(dialog);
        EXPECT_TRUE(PlatformWriteFramedPng(dialog, OutputPath("dialog_sample.png")));
        EndDialog(dialog, IDOK);
    });
    INT_PTR r = ShowDialog(nullptr, L"dlgExempleControles", nullptr, SampleProc, false);
    EXPECT_EQ(r, IDOK);
    // Proves that the hook really ran, so that the picture check inside it was not skipped.
    EXPECT_TRUE(written);
}

}  // namespace
