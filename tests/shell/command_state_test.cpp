// The command-state store: the main menu holds enabled and checked states,
// mirrored on the toolbars of the four button sizes (ids below 1028 on the
// first, the others on the second) and on the big buttons.
#include "platform/backend/headless/headless.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "shell/command_state.h"

#include <gtest/gtest.h>

namespace {

// Builds a small menu, two toolbars per button size and one big button in the program's global
// handles, then drives the command functions and reads the result back from the real controls.
// Each test starts from a fresh set made in SetUp, with the toolbar buttons enabled and the menu
// items unchecked. The menu is the side that the state queries are checked against, while the
// toolbars and the big button are checked as mirrors of it.
class CommandStore : public ::testing::Test {
protected:
    HWND parent = nullptr;
    void SetUp() override {
        HeadlessInstall();
        InitCommonControls();
        parent = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        gMainMenu = CreateMenu();
        HMENU game = CreatePopupMenu();
        // Items 3101 to 3103 get no toolbar button below, so they cover a radio group that lives
        // in the menu alone.
        for (int id : {1005, 1030, 1040, 1041, 1042, 2000, 3101, 3102, 3103}) AppendMenuW(game, MF_STRING, static_cast<UINT_PTR>(id), L"Commande");
        AppendMenuW(gMainMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(game), L"&Partie");
        for (int size = 0; size < kToolbarSizeCount; ++size)
            for (int which = 0; which < 2; ++which) {
                HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD, 0, 0, 400, 30, parent, nullptr, nullptr, nullptr);
                TBBUTTON b[4] = {{0, which == 0 ? 1005 : 1030, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
                                 {1, 1040, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0},
                                 {2, 1041, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0},
                                 {3, 1042, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}};
                // The first toolbar takes just the first entry, 1005. The second takes all four,
                // so the check group 1040 to 1042 exists there and nowhere else.
                SendMessageW(bar, TB_ADDBUTTONSW, which == 0 ? 1 : 4, reinterpret_cast<LPARAM>(b));
                gToolbarWindows[size][which] = bar;
            }
        // Slot 0 is the big button that follows command 2000.
        gBigButtonWindows[0] = CreateWindowExW(0, WC_BUTTONW, L"Nouvelle", WS_CHILD, 0, 0, 80, 30, parent, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The menu was not attached to a window, so destroying the parent would not free it. The
        // toolbars and the big button are children and go with the parent, which is why their
        // global handles are cleared afterwards.
        DestroyMenu(gMainMenu);
        gMainMenu = nullptr;
        DestroyWindow(parent);
        for (auto& row : gToolbarWindows) for (HWND& w : row) w = nullptr;
        gBigButtonWindows[0] = nullptr;
    }
    int EnabledOnToolbar(int size, int which, int id) {
        return static_cast<int>(SendMessageW(gToolbarWindows[size][which], TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0));
    }
    int CheckedOnToolbar(int size, int which, int id) {
        return static_cast<int>(SendMessageW(gToolbarWindows[size][which], TB_ISBUTTONCHECKED, static_cast<WPARAM>(id), 0));
    }
};

TEST_F(CommandStore, DisablingGraysTheItemAndTheButtonInEverySize) {
    EnableCommand(1005, false);
    EXPECT_EQ(IsCommandEnabled(1005), 0);
    EXPECT_TRUE(GetMenuState(gMainMenu, 1005, MF_BYCOMMAND) & MF_GRAYED);
    for (int size = 0; size < kToolbarSizeCount; ++size) EXPECT_EQ(EnabledOnToolbar(size, 0, 1005), 0) << size;
    // 1030 is above the 1028 boundary, so its button is looked up on the second toolbar, where
    // 1005 was on the first.
    EnableCommand(1030, false);
    for (int size = 0; size < kToolbarSizeCount; ++size) EXPECT_EQ(EnabledOnToolbar(size, 1, 1030), 0) << size;
    EnableCommand(1005, true);
    EXPECT_EQ(IsCommandEnabled(1005), 1);
    for (int size = 0; size < kToolbarSizeCount; ++size) EXPECT_EQ(EnabledOnToolbar(size, 0, 1005), 1) << size;
}

TEST_F(CommandStore, CommandsWithoutAnItemAreEnabledAndUnchecked) {
    // With no menu item to hold a state, the queries fall back to enabled and unchecked.
    EXPECT_EQ(HasCommandMenuItem(4999), 0);
    EXPECT_EQ(IsCommandEnabled(4999), 1);
    EXPECT_EQ(IsCommandChecked(4999), 0);
    EnableCommand(4999, false);   // nothing to gray: still counts as enabled
    EXPECT_EQ(IsCommandEnabled(4999), 1);
    EXPECT_EQ(HasCommandMenuItem(1005), 1);
}

TEST_F(CommandStore, RadioChecksMirrorOnTheToolbarsForToolbarCommands) {
    CheckCommandRadio(1041, 1040, 1042);
    EXPECT_EQ(IsCommandChecked(1041), 1);
    EXPECT_EQ(IsCommandChecked(1040), 0);
    for (int size = 0; size < kToolbarSizeCount; ++size) {
        EXPECT_EQ(CheckedOnToolbar(size, 1, 1041), 1);
        EXPECT_EQ(CheckedOnToolbar(size, 1, 1040), 0);
    }
    // Moving the choice from 1041 to 1042 must also release the old button. Toolbar size 2 stands
    // in for the others here, since the loop above covered each size.
    CheckCommandRadio(1042, 1040, 1042);
    EXPECT_EQ(CheckedOnToolbar(2, 1, 1041), 0);
    EXPECT_EQ(CheckedOnToolbar(2, 1, 1042), 1);
    CheckCommandRadio(3102, 3101, 3103);
    EXPECT_EQ(IsCommandChecked(3102), 1);
    EXPECT_EQ(GetMenuState(gMainMenu, 3102, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // Clearing a single command leaves the group with nothing checked; no neighbour takes over.
    CheckCommand(3102, false);
    EXPECT_EQ(IsCommandChecked(3102), 0);
}

TEST_F(CommandStore, BigButtonsFollowTheStore) {
    EnableCommand(2000, false);
    EXPECT_FALSE(IsWindowEnabled(gBigButtonWindows[0]));
    EnableCommand(2000, true);
    EXPECT_TRUE(IsWindowEnabled(gBigButtonWindows[0]));
    EXPECT_EQ(IsCommandEnabled(2000), 1);
    // Under the accessibility selection the big button stays disabled, the menu item does not.
    bool keptSelection = gAccessibilitySelection, keptMode = gDealFileMode;
    gAccessibilitySelection = true;
    gDealFileMode = false;
    EnableCommand(2000, false);
    // Disabling first and enabling again shows that the second call is the one held back: the menu
    // item recovers, the big button does not.
    EnableCommand(2000, true);
    EXPECT_FALSE(IsWindowEnabled(gBigButtonWindows[0]));
    EXPECT_EQ(IsCommandEnabled(2000), 1);
    // Both settings are globals that outlive the test, so they go back to the values kept above.
    gAccessibilitySelection = keptSelection;
    gDealFileMode = keptMode;
}

TEST_F(CommandStore, MenuTextHelpers) {
    // The item sits in the popup, yet it is addressed through the main menu, because a lookup by
    // command id also searches submenus.
    SetMenuItemText(gMainMenu, 1005, L"&Copier la donne\tCtrl+C");
    wchar_t text[64];
    GetMenuItemText(gMainMenu, 1005, text, 64);
    EXPECT_EQ(std::wstring(text), L"&Copier la donne\tCtrl+C");
    // A popup entry is addressed by its position in the bar, here 0.
    SetMenuItemTextByPosition(gMainMenu, 0, L"&Jeu");
    GetMenuStringW(gMainMenu, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"&Jeu");
    HMENU game = GetSubMenu(gMainMenu, 0);
    int before = GetMenuItemCount(game);
    InsertMenuSeparator(game, 1);
    // The separator has just taken position 1, so position 2 puts the string directly after it.
    InsertMenuString(game, 2, L"Fichier récent", 3300);
    EXPECT_EQ(GetMenuItemCount(game), before + 2);
    EXPECT_EQ(GetMenuItemID(game, 2), 3300u);
    // The size of 5 counts the terminating null, which leaves room for four characters.
    GetMenuItemText(gMainMenu, 3300, text, 5);   // cut to the buffer
    EXPECT_EQ(std::wstring(text), L"Fich");
}

}  // namespace
