// The tablet button bar: its layout at every size class, the commands it
// mirrors and the ones it changes with the phase of the deal, its click
// translation, its title, and pictures of the table in tablet mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "display/table_tooltips.h"
#include "engine/deal_model.h"
#include "shell/full_screen.h"
#include "tests/display/tablet_scene_support.h"
#include "tests/display/tooltip_tools.h"

namespace {

using tablet_scene::CentreOf;
using tablet_scene::TabletTable;

// The buttons of a range that have a place, from left to right.
std::vector<int> ReadingOrder(int first, int last) {
    // The range is inclusive at both ends: ReadingOrder(0, 14) covers fifteen buttons.
    std::vector<int> order;
    for (int b = first; b <= last; ++b) order.push_back(b);
    // Only the left edge decides the order. std::sort is not stable, so two buttons with the same
    // x could come out either way round; the expected lists rely on distinct positions.
    std::sort(order.begin(), order.end(), [](int a, int b) { return gTabletBarButtons[a].x < gTabletBarButtons[b].x; });
    return order;
}

// Takes button numbers already sorted by x, because each button is compared with its left
// neighbour only. With widths of at least 1 that is enough to rule out an overlap between any two
// buttons of the row. The checks are EXPECT, so one run reports every misplaced button.
void ExpectRowFitsWithoutOverlap(const std::vector<int>& order, int barWidth, const char* what) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TabletBarButton& b = gTabletBarButtons[order[i]];
        EXPECT_GE(b.x, 0) << what << " button " << order[i];
        EXPECT_LE(b.x + b.width, barWidth) << what << " button " << order[i];
        EXPECT_GE(b.width, 1) << what << " button " << order[i];
        // The first button has no neighbour, and i - 1 on an unsigned zero would wrap round to a
        // huge index.
        if (i > 0) {
            const TabletBarButton& left = gTabletBarButtons[order[i - 1]];
            // Touching is allowed: a button at x 10 with width 40 lets the next one start at 50,
            // but not at 49.
            EXPECT_LE(left.x + left.width, b.x) << what << ": " << order[i - 1] << " overlaps " << order[i];
        }
    }
}

// A client size and the value gTableSizeClass must have once a table of that size is laid out.
struct SizeCase {
    int width, height;
    int sizeClass;
};

TEST(TabletBarLayout, EveryButtonFitsInItsRowAtEverySizeClass) {
    // Both 589x343 and 640x480 belong to class 0, so the six sizes cover the five classes 0 to 4.
    const SizeCase cases[] = {{589, 343, 0}, {640, 480, 0}, {800, 600, 1}, {1024, 768, 2},
                              {1280, 1024, 3}, {1920, 1200, 4}};
    // Button numbers are identities, not positions: button 13 stands at the far left and 14 at the
    // far right. ReadingOrder must give exactly this sequence.
    const std::vector<int> mainOrder = {13, 11, 10, 0, 7, 8, 9, 1, 2, 3, 4, 5, 6, 12, 14};
    const std::vector<int> secondOrder = {15, 16, 17, 18, 22, 23, 19, 20, 21, 24, 25, 26, 27};
    for (const SizeCase& c : cases) {
        // Each size is laid out with and without the second row, on a new table each time, since
        // the second row moves the main row down.
        for (bool secondRow : {false, true}) {
            TabletTable t(c.width, c.height, secondRow);
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (secondRow ? " two rows" : ""));
            const TabletBarMetrics& m = gTabletBarMetrics;
            EXPECT_EQ(gTableSizeClass, c.sizeClass);
            EXPECT_GE(m.rowHeight, 1);
            EXPECT_EQ(m.barHeight, secondRow ? 2 * m.rowHeight : m.rowHeight);
            // The table starts below the bar, the toolbars give it no room.
            EXPECT_EQ(gTableArea.y, m.barHeight);
            EXPECT_EQ(ReadingOrder(0, 14), mainOrder);
            ExpectRowFitsWithoutOverlap(mainOrder, m.barWidth, "main row");
            // The second row, when shown, lies above the main row, so the main buttons start one
            // row height further down.
            const int mainTop = m.margin + (secondRow ? m.rowHeight : 0);
            for (int b = 0; b <= 14; ++b) {
                EXPECT_EQ(gTabletBarButtons[b].y, mainTop);
                EXPECT_EQ(gTabletBarButtons[b].height, m.buttonHeight);
            }
            // The order and fit of the second row are asserted from a width of 800; at 589 and 640
            // only the bar height and the main row are checked.
            if (secondRow && c.width >= 800) {
                EXPECT_EQ(ReadingOrder(15, 27), secondOrder);
                ExpectRowFitsWithoutOverlap(secondOrder, m.barWidth, "second row");
            }
            // The image fits the button it is centred in.
            EXPECT_TRUE(m.imageSizeIndex == 0 || m.imageHeight <= m.buttonHeight);
        }
    }
}

TEST(TabletBarLayout, NarrowAndLowWindowsShrinkTheBar) {
    {
        // The smallest window leaves a row of a pixel, not a negative bar.
        TabletTable t(589, 343);
        // The height rule used for the low window below would give (343 - 367) / 2 = -12 here, so
        // the result has to be held at 1.
        EXPECT_EQ(gTabletBarMetrics.rowHeight, 1);
        EXPECT_EQ(gTabletBarMetrics.buttonHeight, 1);
        EXPECT_GE(gTabletBarMetrics.spacerUnit, 0);
    }
    {
        // Low: the row is limited to (height - 367) / 2.
        TabletTable t(1280, 400);
        // Integer division: 33 / 2 gives a row of 16 pixels. The width would allow 1280 / 15 = 85,
        // so the height is what limits the row.
        EXPECT_EQ(gTabletBarMetrics.rowHeight, (400 - 367) / 2);
    }
    {
        // Narrow: fifteen buttons of width / 15 leave no room for spacers.
        TabletTable t(600, 900);
        // 600 / 15 = 40, and fifteen buttons of 40 pixels use up all 600, which is why the spacer
        // below must be 0.
        EXPECT_EQ(gTabletBarMetrics.buttonWidth, 600 / 15);
        EXPECT_EQ(gTabletBarMetrics.spacerUnit, 0);
        // The row is as high as a button is wide. The height limit would be (900 - 367) / 2 = 266,
        // so the smaller value, 40, wins.
        EXPECT_EQ(gTabletBarMetrics.rowHeight, 600 / 15);
    }
}

TEST(TabletBarLayout, SidePanelOnTheLeftSwapsTheGroups) {
    // The flag is a global that outlives this test, so its value is kept and put back at the end.
    const bool saved = gScorePanelOnLeft;
    TabletTable t(1280, 900, true);
    gScorePanelOnLeft = true;
    // The table was laid out by its constructor with the earlier flag; the new side shows in the
    // button positions only after another layout.
    t.Relayout();
    // Not a plain reversal: the outer buttons 13, 11, 10 and 12, 14 swap sides and turn round,
    // while the runs 1 to 6 and 7 to 9 still read upwards from left to right.
    EXPECT_EQ(ReadingOrder(0, 14), (std::vector<int>{14, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 13}));
    EXPECT_TRUE(gTabletBarButtons[13].rightAligned);
    EXPECT_FALSE(gTabletBarButtons[14].rightAligned);
    // The last button ends exactly at the edge of the bar, with no margin left over.
    EXPECT_EQ(gTabletBarButtons[13].x + gTabletBarButtons[13].width, gTabletBarMetrics.barWidth);
    // The middle run 22, 23, 19, 20, 21 keeps its order; the text buttons 15 to 18 go to the right
    // and reverse, and 24 to 27 go to the left as they are.
    EXPECT_EQ(ReadingOrder(15, 27), (std::vector<int>{24, 25, 26, 27, 22, 23, 19, 20, 21, 18, 17, 16, 15}));
    gScorePanelOnLeft = saved;
}

// ---- Mirroring of the command state ----

struct MirrorCase {
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* name;
    std::function<void()> phase;   // the deal's state before the update
    // The command and state handed to EnableCommand.
    int command;
    bool enabled;
    int button;
    // What the button must carry afterwards. It can differ from the command sent, when the update
    // is refused or when the button falls back to another command.
    int expectedCommand;
    int expectedEnabled;
};

// Writes the globals of the deal and nothing else: no button changes until a later command update
// reads them. The step and bid counters are zeroed too, so a case does not depend on positions
// left by an earlier one.
void Phase(int deal, int review, int bidding, int cardPlay, int playPosition, int biddingOver) {
    gDealInProgress = static_cast<std::uint8_t>(deal);
    gReviewMode = static_cast<std::uint8_t>(review);
    gBiddingPhase = static_cast<std::uint8_t>(bidding);
    gCardPlayPhase = static_cast<std::uint8_t>(cardPlay);
    gPlayPosition = playPosition;
    gBiddingOver = static_cast<std::uint8_t>(biddingOver);
    gPlayStepsRecorded = 0;
    gBidPosition = gBidsRecorded = 0;
}

TEST(TabletBarMirroring, ButtonsTakeTheCommandsOfThePhase) {
    // Each row reads: name, phase, command sent and its state, button looked at, command and state
    // expected. In "scores again", disabling 1027 must leave button 12 with 1020, enabled; in
    // "counting deal kept in review", disabling 1017 must leave button 7 with the 1037 set
    // beforehand.
    const MirrorCase cases[] = {
        {"close file", [] { Phase(0, 0, 0, 0, 0, 0); }, 1003, true, 10, 1003, 1},
        {"score panel shown", [] { Phase(0, 0, 0, 0, 0, 0); }, 1037, true, 7, 1037, 1},
        {"counting deal", [] { Phase(0, 0, 0, 0, 0, 0); }, 1017, true, 7, 1017, 1},
        {"counting deal kept in review", [] { Phase(1, 1, 0, 1, 5, 1); }, 1017, false, 7, 1037, 1},
        {"scoring detail after a deal", [] { Phase(0, 0, 0, 0, 0, 1); }, 1019, true, 0, 1019, 1},
        {"study stops", [] { Phase(0, 0, 0, 0, 0, 0); }, 1027, true, 12, 1027, 1},
        {"scores again", [] { Phase(0, 0, 0, 0, 0, 0); }, 1027, false, 12, 1020, 1},
        {"first bid while bidding", [] { Phase(1, 0, 1, 0, 0, 0); }, 1040, true, 1, 1040, 1},
        {"first trick once cards are played", [] { Phase(1, 0, 0, 1, 6, 1); }, 1044, true, 1, 1044, 1},
        {"last bid at the first trick", [] { Phase(1, 0, 0, 1, 2, 1); }, 1043, true, 2, 1043, 1},
        {"last trick at the end of the auction", [] { Phase(1, 0, 1, 0, 0, 1); }, 1049, true, 5, 1049, 1},
        {"previous card in card play", [] { Phase(1, 0, 0, 1, 6, 1); }, 1046, true, 3, 1046, 1},
        {"next card in card play", [] { Phase(1, 0, 0, 1, 6, 1); }, 1047, true, 4, 1047, 1},
        {"help", [] { Phase(0, 0, 0, 0, 0, 0); }, 1053, false, 14, 1053, 0},
        {"first deal", [] { Phase(0, 0, 0, 0, 0, 0); }, 1028, true, 24, 1028, 1},
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TabletTable t(1024, 768, true);
        EnableCommand(1037, true);   // for the refusal case: button 7 shows the panel command
        // The phase has to be in place before the command is sent, because the same button takes
        // different commands in different phases.
        c.phase();
        EnableCommand(c.command, c.enabled);
        EXPECT_EQ(gTabletBarButtons[c.button].command, c.expectedCommand);
        EXPECT_EQ(gTabletBarButtons[c.button].enabled, c.expectedEnabled);
        // Back to the idle state, so that the next table is built and its 1037 is sent outside any
        // deal.
        Phase(0, 0, 0, 0, 0, 0);
    }
}

// Each command the second row carries for good sets its own button, in both
// states; the commands around them leave the second row alone.
TEST(TabletBarMirroring, SecondRowButtonsFollowTheirCommands) {
    // A command and the one button it drives.
    const struct {
        int command, button;
    } row[] = {{1008, 19}, {1009, 20}, {1012, 21}, {1035, 22}, {1036, 23}, {1028, 24}, {1029, 25}, {3200, 26}, {3201, 27}};
    TabletTable t(1024, 768, true);
    // The sequence checks the change in both directions and ends on enabled, so the snapshot taken
    // next holds enabled buttons that a stray update would visibly clear.
    for (const auto& r : row)
        for (bool enabled : {true, false, true}) {
            EnableCommand(r.command, enabled);
            EXPECT_EQ(gTabletBarButtons[r.button].command, r.command);
            EXPECT_EQ(gTabletBarButtons[r.button].enabled, enabled ? 1 : 0) << "command " << r.command;
        }
    // Copies of the nine buttons 19 to 27; the end pointer, 28, is exclusive.
    std::vector<TabletBarButton> before(gTabletBarButtons + 19, gTabletBarButtons + 28);
    // Many of these ids sit right beside a carried one, such as 1007 and 1010 around 1008 and
    // 1009, or 3199 and 3202 around 3200 and 3201, to catch a range that reaches one too far.
    for (int command : {999, 1000, 1007, 1010, 1011, 1013, 1027, 1030, 1034, 1037, 1060, 3199, 3202, 3341}) {
        // None of the ids listed is in the table above; the test keeps the loop valid if either
        // list grows.
        if (std::any_of(std::begin(row), std::end(row), [&](const auto& r) { return r.command == command; })) continue;
        EnableCommand(command, false);
        for (int b = 19; b < 28; ++b)
            EXPECT_EQ(gTabletBarButtons[b].enabled, before[static_cast<std::size_t>(b - 19)].enabled)
                << "command " << command << " button " << b;
        EnableCommand(command, true);
    }
}

TEST(TabletBarMirroring, RefusedUpdatesLeaveTheButtonAlone) {
    TabletTable t(1024, 768);
    // Disabling a panel command never hides its button.
    EnableCommand(1038, true);
    EnableCommand(1038, false);
    EXPECT_EQ(gTabletBarButtons[8].command, 1038);
    EXPECT_EQ(gTabletBarButtons[8].enabled, 1);
    // During the first trick of live play button 2 keeps the last bid.
    Phase(1, 0, 0, 1, 1, 1);
    EnableCommand(1043, true);
    // The update for 1045 arrives after 1043 and must not replace it while the play position is 1.
    EnableCommand(1045, true);
    EXPECT_EQ(gTabletBarButtons[2].command, 1043);
    // Once cards are played the first stop is the first trick: 1040 no longer reaches it.
    Phase(1, 0, 0, 1, 6, 1);
    EnableCommand(1044, true);
    // Had this reached button 1, it would show either as command 1040 or as a disabled button,
    // hence the two checks that follow.
    EnableCommand(1040, false);
    EXPECT_EQ(gTabletBarButtons[1].command, 1044);
    EXPECT_EQ(gTabletBarButtons[1].enabled, 1);
    Phase(0, 0, 0, 0, 0, 0);
}

TEST(TabletBarMirroring, DealNavigationButtonsStayGreyedInAFileOfManyDeals) {
    // One deal is the case where the disabled button vanishes, three the case where it stays
    // visible but grey.
    for (int deals : {1, 3}) {
        TabletTable t(1024, 768, true);
        gDealFileMode = true;
        gDealCount = deals;
        EnableCommand(1028, true);
        EnableCommand(1028, false);
        EXPECT_EQ(gTabletBarButtons[24].manyDeals, deals > 1 ? 1 : 0);
        t.Paint();
        // A greyed button draws its image; a vanished one shows the bar only.
        const TabletBarButton& b = gTabletBarButtons[24];
        // One line of pixels across the middle of the button. The bare bar has a single colour
        // along it, so any pixel that differs from the first one means an image was drawn.
        std::vector<COLORREF> seen;
        for (int x = b.x; x < b.x + b.width; ++x) seen.push_back(t.Pixel(x, b.y + b.height / 2));
        const bool drawn = std::any_of(seen.begin(), seen.end(), [&](COLORREF c) { return c != seen.front(); });
        EXPECT_EQ(drawn, deals > 1) << deals << " deal(s)";
    }
}

TEST(TabletBarMirroring, VeryFastPlayTurnsTheSpeedButtonIntoNormalOrStep) {
    TabletTable t(1024, 768);
    Phase(1, 0, 0, 1, 2, 1);
    gComparisonRunning = 0;
    // Selects 1034 in the group 1032 to 1034. During live play button 0 must then offer 1033,
    // unchecked because it is not the choice in force.
    CheckCommandRadio(1034, 1032, 1034);
    EXPECT_EQ(gTabletBarButtons[0].command, 1033);
    EXPECT_EQ(gTabletBarButtons[0].checked, 0);
    Phase(0, 0, 0, 0, 0, 0);
    // The bar is reset so that the second half does not start from the 1033 left by the first. The
    // same selection in review must give 1032.
    ResetTabletBar();
    Phase(1, 1, 0, 1, 2, 1);
    CheckCommandRadio(1034, 1032, 1034);
    EXPECT_EQ(gTabletBarButtons[0].command, 1032);
    Phase(0, 0, 0, 0, 0, 0);
}

// ---- Clicks ----

TEST(TabletBarClick, TranslatesTheButtonsCommands) {
    TabletTable t(1280, 900, true);
    EnableCommand(1039, true);
    const POINT explanation = CentreOf(9);
    // The last argument chooses between the button's own command, with false, and its alternate,
    // with true.
    EXPECT_EQ(TabletBarClick(explanation.x, explanation.y, false), 1039);
    // The alternate stays the replay with bids whatever the button carries.
    EXPECT_EQ(TabletBarClick(explanation.x, explanation.y, true), 3340);
    const POINT help = CentreOf(14);
    EXPECT_EQ(TabletBarClick(help.x, help.y, false), 1053);
    EXPECT_EQ(TabletBarClick(help.x, help.y, true), 1053);   // help mode by its alternate
    const POINT scores = CentreOf(12);
    EXPECT_EQ(TabletBarClick(scores.x, scores.y, false), 1020);
    EXPECT_EQ(TabletBarClick(scores.x, scores.y, true), 1021);
    const POINT variant = CentreOf(11);
    // Button 11 opens a menu on an ordinary click, but its alternate gives a command directly; the
    // check on gDropDownOpen below confirms that no menu came up.
    EXPECT_EQ(TabletBarClick(variant.x, variant.y, true), 1052);
    // A disabled button, an empty place: nothing.
    const POINT close = CentreOf(10);
    // Nothing in this test has enabled button 10. The value -1 means that there is no command to
    // carry out.
    EXPECT_EQ(TabletBarClick(close.x, close.y, false), -1);
    EXPECT_EQ(TabletBarClick(gTabletBarMetrics.barWidth / 2, gTabletBarMetrics.barHeight + 40, false), -1);
    EXPECT_FALSE(gDropDownOpen);
    EXPECT_EQ(gTabletBarState.hot, -1);
}

TEST(TabletBarClick, MenuButtonsOpenAndCloseTheirDropDown) {
    TabletTable t(1280, 900, true);
    for (int button : {11, 13, 15, 16, 17, 18}) {
        SCOPED_TRACE(button);
        const POINT p = CentreOf(button);
        // Opening and closing both return -1, as neither is a command, so the outcome has to be
        // read from gDropDownOpen and the button's checked state.
        EXPECT_EQ(TabletBarClick(p.x, p.y, false), -1);
        EXPECT_TRUE(gDropDownOpen);
        EXPECT_EQ(gDropDown.owner, button);
        EXPECT_EQ(gTabletBarButtons[button].checked, 1);
        EXPECT_EQ(TabletBarClick(p.x, p.y, false), -1);
        EXPECT_FALSE(gDropDownOpen);
        EXPECT_EQ(gTabletBarButtons[button].checked, 0);
    }
}

// ---- The title and the pixels it protects ----

bool SameRegion(const TabletTable& t, const RECT& r, const std::vector<COLORREF>& before) {
    // Walks the samples in the same order as Region, so it needs the same rectangle and the same
    // step of 2; with any other, the index would pair the wrong pixels or run past the end of the
    // vector.
    std::size_t i = 0;
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2)
            if (t.Pixel(x, y) != before[i++]) return false;
    return true;
}

std::vector<COLORREF> Region(const TabletTable& t, const RECT& r) {
    // Takes every second pixel of every second line, about a quarter of the area: a rectangle of
    // 10 by 4 gives 5 times 2, or 10 samples.
    std::vector<COLORREF> out;
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2) out.push_back(t.Pixel(x, y));
    return out;
}

TEST(TabletBarTitle, NavigationButtonsStayUnderTheTitleButTheCloseButtonShows) {
    TabletTable t(1280, 900);
    // The checks that follow mean nothing without a title, so the test stops here if there is
    // none.
    ASSERT_TRUE(gTabletBarState.titleShown);
    const TabletBarButton& close = gTabletBarButtons[10];
    // From the right edge of button 10 to the left edge of button 12, the full height of the row:
    // the strip where the title covers the buttons between them.
    const RECT title{close.x + close.width, 0, gTabletBarButtons[12].x, gTabletBarMetrics.rowHeight};
    const std::vector<COLORREF> before = Region(t, title);
    // No Paint call follows, so this catches drawing done directly by the command updates.
    for (int id : {1045, 1046, 1047, 1048}) EnableCommand(id, true);
    EXPECT_TRUE(SameRegion(t, title, before));
    const RECT closeRect{close.x, close.y, close.x + close.width, close.y + close.height};
    const std::vector<COLORREF> closeBefore = Region(t, closeRect);
    EnableCommand(1003, true);
    EXPECT_FALSE(SameRegion(t, closeRect, closeBefore));
    // A new variant renames the title: the whole bar is painted again.
    gRuleBeloteType.current = 2;
    CheckCommandRadio(1015, 1013, 1016);
    EXPECT_EQ(gTabletBarButtons[11].command, 1015);
    EXPECT_FALSE(SameRegion(t, title, before));
    EXPECT_TRUE(gTabletBarState.titleShown);
    // A deal starts: the title goes.
    gGameInProgress = 1;
    HideTabletBarTitleNow();
    EXPECT_FALSE(gTabletBarState.titleShown);
    // Cleared before the title is asked for again, which also leaves the global at rest for later
    // tests.
    gGameInProgress = 0;
    ShowTabletBarTitleNow();
    EXPECT_TRUE(gTabletBarState.titleShown);
}

TEST(TabletBarTooltip, TextsOfTheMenuButtonsAndOfCommands) {
    TabletTable t(1280, 900);
    wchar_t text[1024];
    // The tooltip id is 6100 plus the button number.
    GetTabletBarTooltip(text, 1024, 6100 + 11);
    EXPECT_NE(std::wstring(text).find(L"Belote classique\n"), std::wstring::npos) << text;
    EXPECT_NE(std::wstring(text).find(L"Préférences - Statistiques"), std::wstring::npos) << text;
    GetTabletBarTooltip(text, 1024, 6100 + 13);
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(std::wstring(text).rfind(L"Interrompre une partie\n", 0), 0u) << text;
    EXPECT_NE(std::wstring(text).find(L"\nQuitter"), std::wstring::npos) << text;
    // A disabled button has no tooltip; a short buffer cuts the text.
    GetTabletBarTooltip(text, 1024, 6100 + 10);
    // The buffer still holds the text of button 13, so the function must write an empty string and
    // not merely return.
    EXPECT_STREQ(text, L"");
    GetTabletBarTooltip(text, 8, 6100 + 11);
    // The size counts the terminating null: a buffer of 8 holds 7 characters.
    EXPECT_EQ(std::wcslen(text), 7u);
}

TEST(TabletBarPictures, IdleTableWithTitleAndSecondRow) {
    {
        TabletTable t(1024, 768);
        // The test itself compares no pixels; the files are there to be looked at.
        t.WritePng("tablet_idle_1024x768.png");
    }
    {
        TabletTable t(640, 480);
        t.WritePng("tablet_idle_640x480.png");
    }
    {
        TabletTable t(1280, 900, true);
        t.WritePng("tablet_second_row_1280x900.png");
        const POINT file = CentreOf(15);
        EXPECT_EQ(TabletBarClick(file.x, file.y, false), -1);
        EXPECT_TRUE(gDropDownOpen);
        t.WritePng("tablet_file_menu_1280x900.png");
    }
}

}  // namespace

namespace {

TEST(TabletBarHelpMode, TheHelpButtonLeavesHelpModeAndFramesTheButtons) {
    TabletTable t(1280, 900);
    // Button 12 has to be enabled, since only enabled icon buttons get the frame checked below.
    EnableCommand(1020, true);
    SetHelpMode(true);
    t.Paint();
    // In help mode the enabled icon buttons are framed in the touch-tooltip colour.
    const TabletBarButton& scores = gTabletBarButtons[12];
    // The left edge at mid-height lies on the frame and clear of the image in the middle of the
    // button.
    EXPECT_EQ(t.Pixel(scores.x, scores.y + scores.height / 2), gTouchTooltipColourByMode[1]);
    t.WritePng("tablet_help_mode.png");
    // A click on another button returns 0 and help mode goes on; a click on the help button
    // returns 1 and ends it.
    EXPECT_EQ(OnHelpModeBarClick(CentreOf(12), false), 0);
    EXPECT_TRUE(gHelpMode);
    EXPECT_EQ(OnHelpModeBarClick(CentreOf(14), false), 1);
    EXPECT_FALSE(gHelpMode);
    t.Paint();
    EXPECT_NE(t.Pixel(scores.x, scores.y + scores.height / 2), gTouchTooltipColourByMode[1]);
}

TEST(TabletBarHover, ThePointerLightsTheButtonUnderIt) {
    TabletTable t(1280, 900);
    const TabletBarButton& scores = gTabletBarButtons[12];
    // One pixel inside the corner shows the button's background rather than its image. Its idle
    // colour is kept to prove later that the light is fully removed.
    const COLORREF idle = t.Pixel(scores.x + 1, scores.y + 1);
    const POINT p = CentreOf(12);
    // There is no Paint between a move and the pixel checks, so the hover code must redraw the
    // button itself.
    OnTabletBarMouseMove(p.x, p.y);
    EXPECT_EQ(gTabletBarState.hot, 12);
    EXPECT_EQ(t.Pixel(scores.x + 1, scores.y + 1), gBarTextColour);
    OnTabletBarMouseMove(p.x, gTabletBarMetrics.barHeight + 50);
    EXPECT_EQ(gTabletBarState.hot, -1);
    EXPECT_EQ(t.Pixel(scores.x + 1, scores.y + 1), idle);
    // Lights the button again, so that the explicit clear has something to undo.
    OnTabletBarMouseMove(p.x, p.y);
    ClearTabletBarHover(true);
    EXPECT_EQ(gTabletBarButtons[12].hot, 0);
    EXPECT_EQ(t.Pixel(scores.x + 1, scores.y + 1), idle);
}

}  // namespace

namespace {

TEST(TabletBarTooltip, EachIconButtonIsAToolOfTheBarTooltip) {
    TabletTable t(1280, 900, true);
    const bool saved = gScreenTooltips;
    // Must be set before the tooltips are created and the bar is painted.
    gScreenTooltips = true;
    CreateTableTooltips();
    t.Paint();
    std::vector<int> ids;
    for (const TOOLINFOW& tool : table_scene::ToolsOf(gTabletBarTooltip)) {
        const int b = static_cast<int>(tool.uId) - 6100;
        // Stops the test before a stray id could index outside the button array.
        ASSERT_TRUE(b >= 0 && b < kTabletBarButtonCount) << tool.uId;
        const TabletBarButton& button = gTabletBarButtons[b];
        // The right and bottom edges are exclusive, as usual for a RECT, so each is position plus
        // size.
        EXPECT_TRUE(table_scene::SameRect(tool.rect, RECT{button.x, button.y, button.x + button.width, button.y + button.height}));
        ids.push_back(b);
    }
    // Every icon button of both rows; the four text buttons have none.
    std::vector<int> expected;
    for (int b = 0; b < kTabletBarButtonCount; ++b)
        if (b < 15 || b > 18) expected.push_back(b);
    // The order in which the tools were added does not matter, but a missing, extra or doubled one
    // makes the lists differ.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(gTooltipActive[8]);
    // Out of tablet mode the bar's tooltip stays off.
    gTabletMode = false;
    t.Paint();
    EXPECT_FALSE(gTooltipActive[8]);
    gTabletMode = true;
    DestroyTableTooltips();
    gScreenTooltips = saved;
}

}  // namespace
