// The table tooltips: creation inactive, remembered activation, the texts by
// tool id with their fallbacks, the card tooltip over a hand, and the steps
// of the click workaround.
#include "display/big_buttons.h"
#include "display/card_painting.h"
#include "display/hand_layout.h"
#include "display/table_tooltips.h"
#include "display/toolbars.h"
#include "engine/belote.h"
#include "engine/contract_tooltip.h"
#include "shell/command_dispatcher.h"

#include "table_scene_support.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

struct TooltipTable {
    table_scene::Window window;
    bool clickBug = gOsBugTooltipClick, buttonTips = gButtonTooltips;

    TooltipTable() {
        window = table_scene::OpenTable(1280, 800);
        gOsBugTooltipClick = true;
        gButtonTooltips = true;
        CreateToolbars();
        CreateBigButtonsAndTooltips();
    }
    ~TooltipTable() {
        DestroyTableTooltips();
        DestroyToolbars();
        table_scene::CloseTable(window);
        for (BigButton& b : gBigButtons) b = BigButton{};
        for (HWND& w : gBigButtonWindows) w = nullptr;
        gDealScrollBar = nullptr;
        gOsBugTooltipClick = clickBug;
        gButtonTooltips = buttonTips;
    }
};

int ToolCount(HWND tip) { return static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0)); }

TEST(TableTooltips, CreatedInactiveAndRefreshKeepsEachActivation) {
    TooltipTable table;
    HWND* all[] = {&gMeldBoxTooltip,    &gBeloteZoneTooltip, &gTrickAreaTooltip, &gBidBoxTooltip,   &gCardTooltip,
                   &gScorePanelTooltip, &gStatusTextTooltip, &gClockTooltip,     &gTabletBarTooltip};
    for (HWND* tip : all) {
        ASSERT_NE(*tip, nullptr);
        EXPECT_GE(TooltipIndex(*tip), 0);
        EXPECT_FALSE(gTooltipActive[TooltipIndex(*tip)]);
    }
    EXPECT_EQ(TooltipIndex(gToolbarTooltip), -1);
    EXPECT_EQ(SendMessageW(gCardTooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 400);
    EXPECT_EQ(SendMessageW(gCardTooltip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 0);
    // The big buttons and the deal scroll bar are window tools of the toolbar tooltip.
    EXPECT_GE(ToolCount(gToolbarTooltip), 8);
    // A relayout resizes the toolbars, which empties their tooltip; the big
    // buttons get their tools back, once each.
    const bool mainBar = gShowMainToolbar;
    const int sizeSetting = gToolbarSizeSetting;
    gShowMainToolbar = true;
    gToolbarSizeSetting = 1;   // the smallest buttons: the toolbar that carries the tooltip
    RelayoutMainWindow();
    RelayoutMainWindow();
    gShowMainToolbar = mainBar;
    gToolbarSizeSetting = sizeSetting;
    int bigButtonTools = 0;
    for (LRESULT i = 0; i < ToolCount(gToolbarTooltip); ++i) {
        TOOLINFOW t{};
        t.cbSize = sizeof t;
        SendMessageW(gToolbarTooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&t));
        for (const BigButton& b : gBigButtons)
            if ((t.uFlags & TTF_IDISHWND) && reinterpret_cast<HWND>(t.uId) == b.window) ++bigButtonTools;
        if ((t.uFlags & TTF_IDISHWND) && reinterpret_cast<HWND>(t.uId) == gDealScrollBar) ++bigButtonTools;
    }
    EXPECT_EQ(bigButtonTools, 8);

    ActivateTooltip(gScorePanelTooltip, true);
    ActivateTooltip(gTrickAreaTooltip, true);
    ActivateTooltip(gTrickAreaTooltip, false);
    RefreshAllTooltips();
    EXPECT_TRUE(gTooltipActive[TooltipIndex(gScorePanelTooltip)]);
    EXPECT_FALSE(gTooltipActive[TooltipIndex(gTrickAreaTooltip)]);

    // Tools by rectangle come and go; centring leaves the big buttons alone.
    AddTooltipRect(gMainWindow, gScorePanelTooltip, 6061, RECT{10, 10, 60, 40});
    AddTooltipRect(gMainWindow, gScorePanelTooltip, 6062, RECT{60, 10, 90, 40});
    EXPECT_EQ(ToolCount(gScorePanelTooltip), 2);
    SetToolsCentred(gScorePanelTooltip, true);
    TOOLINFOW ti{sizeof ti, 0, gMainWindow, 6062, {}, nullptr, nullptr, 0};
    ASSERT_TRUE(SendMessageW(gScorePanelTooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_TRUE(ti.uFlags & TTF_CENTERTIP);
    SetToolsCentred(gToolbarTooltip, false);
    TOOLINFOW big{sizeof big, 0, gMainWindow, reinterpret_cast<UINT_PTR>(gBigButtons[0].window), {}, nullptr, nullptr, 0};
    ASSERT_TRUE(SendMessageW(gToolbarTooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&big)));
    EXPECT_TRUE(big.uFlags & TTF_CENTERTIP);
    RemoveAllTooltipTools(gScorePanelTooltip);
    EXPECT_EQ(ToolCount(gScorePanelTooltip), 0);
}

TEST(TableTooltips, TextsByToolIdAndTheirFallbacks) {
    TooltipTable table;
    // Bid meanings are final even when empty; an id without any text is
    // handed to the tooltip as a string resource of its own number.
    EXPECT_EQ(GetTooltipText(6210), 1);
    EXPECT_EQ(GetTooltipText(6999), 0);
    EXPECT_EQ(gTooltipText[0], 0);
    NMTTDISPINFOW info{};
    info.hdr = NMHDR{gScorePanelTooltip, 6999, TTN_GETDISPINFOW};
    EXPECT_TRUE(OnTooltipGetDispInfo(&info.hdr));
    EXPECT_EQ(info.lpszText, MAKEINTRESOURCEW(6999));
    EXPECT_EQ(info.hinst, gInstance);

    gHoverCardSuit = 1;
    gHoverCardValue = 3;
    wchar_t expected[kTooltipTextChars];
    GetCardTooltipText(expected, kTooltipTextChars);
    ASSERT_NE(expected[0], 0);
    info = NMTTDISPINFOW{};
    info.hdr = NMHDR{gCardTooltip, kCardTooltipTool, TTN_GETDISPINFOW};
    info.uFlags = TTF_RTLREADING;
    EXPECT_TRUE(OnTooltipGetDispInfo(&info.hdr));
    EXPECT_STREQ(info.lpszText, expected);
    EXPECT_FALSE(info.uFlags & TTF_RTLREADING);   // a French text reads left to right

    // While a finger is down nothing shows.
    gTouchPress = 1;
    EXPECT_EQ(GetTooltipText(kCardTooltipTool), 1);
    EXPECT_EQ(gTooltipText[0], 0);
    gTouchPress = 0;
    HideCardHoverTooltip(gCardTooltip);
    EXPECT_FALSE(OnTooltipGetDispInfo(nullptr));
}

// The belote zones and the contract badge answer with their own texts.
TEST(TableTooltips, BeloteZoneAndContractTexts) {
    TooltipTable table;
    table_scene::SetMoment(table_scene::kTrick, kClassique);
    wchar_t expected[kTooltipTextChars];
    for (int tool : {kBeloteTooltipSuit, kBeloteTooltipAllTrump}) {
        GetBeloteZoneTooltipText(expected, kTooltipTextChars, tool);
        ASSERT_EQ(GetTooltipText(tool), 1);
        EXPECT_STREQ(gTooltipText, expected) << tool;
    }
    EXPECT_NE(std::wcsstr(gTooltipText, L"de la même couleur"), nullptr);
    ASSERT_EQ(GetTooltipText(kBeloteTooltipSuit), 1);
    EXPECT_NE(std::wcsstr(gTooltipText, L"d'atout"), nullptr);
    BuildContractTooltip(expected, kTooltipTextChars);
    ASSERT_NE(expected[0], 0);
    ASSERT_EQ(GetTooltipText(6061), 1);
    EXPECT_STREQ(gTooltipText, expected);
    gCardPlayPhase = 0;
}

TEST(TableTooltips, CardTooltipFollowsTheCardUnderTheCursorWithShift) {
    TooltipTable table;
    table_scene::SetMoment(table_scene::kTrick, 0);
    for (int p = 0; p < 4; ++p) LayoutHandCards(p);
    RelayoutMainWindow();
    const HandCardView& v = gHandDisplay[kSouth][0];
    const POINT on{gHandAreas.x[kSouth] + v.x - gHandAreas.sourceX[kSouth] + 2, gHandAreas.y[kSouth] + v.y + 2};
    ASSERT_GE(FindDisplayedCardAt(kSouth, on.x, on.y), 0);
    const HandCardView& hit = gHandDisplay[kSouth][FindDisplayedCardAt(kSouth, on.x, on.y)];

    UpdateCardHoverTooltip(0, on);   // no Shift: nothing
    EXPECT_EQ(gHoverCardSuit, kNone);
    UpdateCardHoverTooltip(MK_SHIFT, on);
    EXPECT_EQ(gHoverCardSuit, hit.suit);
    EXPECT_EQ(gHoverCardValue, hit.slot);
    EXPECT_EQ(ToolCount(gCardTooltip), 1);
    EXPECT_TRUE(gTooltipActive[TooltipIndex(gCardTooltip)]);
    UpdateCardHoverTooltip(MK_SHIFT, POINT{-50, -50});
    EXPECT_EQ(gHoverCardSuit, kNone);
    EXPECT_FALSE(gTooltipActive[TooltipIndex(gCardTooltip)]);
    OnShiftKeyUp(gCardTooltip, VK_SHIFT);
    EXPECT_EQ(gHoverCardValue, kNone);
    table_scene::ResetDeal();
}

TEST(TableTooltips, ClickWorkaroundRearmsAfterAPopAndStopsOnItsOwn) {
    TooltipTable table;
    ASSERT_NE(gClickTooltip, nullptr);
    EXPECT_EQ(ToolCount(gClickTooltip), 1);
    gClickTooltipRearm = gClickTooltipRelay = 0;
    OnTooltipClickActivation();
    EXPECT_EQ(gClickTooltipRelay, 0);
    OnTooltipPop(6061);
    EXPECT_EQ(gClickTooltipRearm, 1);
    OnTooltipClickActivation();
    EXPECT_EQ(gClickTooltipRearm, 0);
    EXPECT_EQ(gClickTooltipRelay, 1);
    // The pop of the click tooltip's own tool, as the main window receives it.
    NMHDR pop{gClickTooltip, kClickTooltipTool, TTN_POP};
    LRESULT result = 1;
    EXPECT_TRUE(OnTooltipNotify(&pop, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(gClickTooltipRelay, 0);
    NMHDR other{gMainWindow, 1, static_cast<UINT>(-2)};
    EXPECT_FALSE(OnTooltipNotify(&other, &result));
    ArmClickTooltipRelay();
    EXPECT_EQ(gClickTooltipRelay, 1);
    // Mouse messages of the loop reach the tooltips; others are ignored.
    MSG move{gMainWindow, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
    RelayMouseToTooltips(&move);
    RelayMouseToTooltips(nullptr);
    gOsBugTooltipClick = false;
    EXPECT_EQ(IsTooltipClickWorkaroundOn(), 0);
}

}  // namespace
