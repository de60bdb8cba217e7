/*
 * Keeps, lays out, draws and hit-tests the one or two rows of buttons across the top of the main
 * window in tablet mode. ResetTabletBar fills the shared button array, MeasureTabletBar then fixes
 * the row height and LayoutTabletBar the positions; painting and hit tests read the results, so
 * the calls must come in that order. Command states arrive through MirrorEnableOnTabletBar and
 * MirrorCheckOnTabletBar, which pick the button, store the new state and redraw it only if its row
 * is already on screen. Clicks go the other way: a point becomes a button, then either a command
 * to post or a drop-down or help mode handled on the spot. The title drawn over the navigation
 * buttons between games is tracked by a flag that holds back single-button redraws beneath it.
 */
#include "display/tablet_bar.h"

#include "display/bitmap_helpers.h"
#include "display/main_window_placement.h"
#include "display/table_layout.h"
#include "display/table_tooltips.h"
#include "display/table_widget_hits.h"
#include "display/tablet_drop_downs.h"
#include "display/toolbars.h"
#include "engine/command_ids.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/deal_file_state.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "preferences/preference_pages.h"
#include "resources/card_bitmaps_drawing.h"
#include "resources/host_kind.h"
#include "resources/menu_texts.h"
#include "resources/number_helpers.h"
#include "resources/text_drawing.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/command_dispatcher.h"
#include "shell/full_screen.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <string>

TabletBarButton gTabletBarButtons[kTabletBarButtonCount];
TabletBarMetrics gTabletBarMetrics;
TabletBarState gTabletBarState{-1, 0, 0, 0, 0, 0, -1, 0, 0, 0};

namespace {

constexpr int kSpacer = 29;   // in a layout list: the next entry is a spacer weight

// Layout lists, walked from their edge: button numbers, or kSpacer and a weight.
constexpr int kMainFromLeft[] = {13, kSpacer, 1, 11, kSpacer, 1, 10};
constexpr int kMainFromRight[] = {kSpacer, 1, 14, kSpacer, 1, 12, kSpacer, 1, 6, 5, 4, 3, 2, 1,
                                  kSpacer, 3, 9, 8, 7, kSpacer, 3, 0};
// With the side panel on the left the same groups read in increasing order
// from the left edge.
constexpr int kMainFromLeftMirrored[] = {kSpacer, 1, 14, kSpacer, 1, 12, kSpacer, 1, 1, 2, 3, 4, 5, 6,
                                         kSpacer, 3, 7, 8, 9, kSpacer, 3, 0};
// LayoutSecondRow takes the outer edges of 18, 24 and 27 as the ends of their groups, so these
// must stay the innermost buttons of their lists.
constexpr int kSecondMenus[] = {15, kSpacer, 1, 16, kSpacer, 1, 17, kSpacer, 1, 18};
constexpr int kSecondDealsFromRight[] = {kSpacer, 1, 27, 26, kSpacer, 4, 25, 24};
constexpr int kSecondDealsFromLeft[] = {kSpacer, 1, 24, 25, kSpacer, 4, 26, 27};
// Five buttons and spacer weights adding up to 6; LayoutSecondRow has both numbers written into
// its centring formula and must change with this list.
constexpr int kSecondCentre[] = {22, kSpacer, 1, 23, kSpacer, 3, 19, kSpacer, 1, 20, kSpacer, 1, 21};
// The sum of the weights in both main-row lists: 2 in kMainFromLeft and 9 in kMainFromRight or its
// mirrored form. LayoutTabletBar divides the width left over by it, so a new spacer must be
// counted here.
constexpr int kMainRowSpacerWeights = 11;

// The image each button shows after a reset, as the command whose picture it is.
constexpr int kResetImages[kTabletBarButtonCount] = {1034, 1044, 1045, 1046, 1047, 1048, 1049, 1017, 1018, 1023,
                                                     1003, 1013, 1020, 1054, 1055, 0,    0,    0,    0,    1008,
                                                     1009, 1012, 1060, 1036, 1028, 1029, 1041, 1042};
// Texts of buttons 15 to 18, in that order.
constexpr int kMenuButtonTexts[4] = {40000, 40020, 40400, 40250};
constexpr int kVariantTexts = 40180;

// The second row's buttons by the command they always carry.
struct SecondRowEntry {
    int command, button;
};
constexpr SecondRowEntry kSecondRowCommands[] = {{1008, 19}, {1009, 20}, {1012, 21}, {1035, 22}, {1036, 23},
                                                 {1028, 24}, {1029, 25}, {3200, 26}, {3201, 27}};

// The same entries by command, looked up at each command state mirrored (a
// few thousand times a deal) instead of searched.
constexpr int kSecondRowLookupFirst = 1000, kSecondRowLookupLast = 3201;
// A direct table of 2202 small entries built at compile time, holding -1 for commands without a
// second-row button. A command added to kSecondRowCommands must lie within the first and last
// bounds, which also size the array.
struct SecondRowLookup {
    std::int8_t button[kSecondRowLookupLast - kSecondRowLookupFirst + 1];
    constexpr SecondRowLookup() : button()
    {
        for (std::int8_t& b : button) b = -1;
        for (const SecondRowEntry& e : kSecondRowCommands)
            button[e.command - kSecondRowLookupFirst] = static_cast<std::int8_t>(e.button);
    }
};
constexpr SecondRowLookup kSecondRowLookup;

constexpr int kTitleMarginPercent = 18;   // of the row height, around the title

TabletBarButton& B(int i) { return gTabletBarButtons[i]; }
TabletBarMetrics& M() { return gTabletBarMetrics; }
TabletBarState& S() { return gTabletBarState; }

// A negative image index is what marks a text button; ResetTabletBar gives it to 15 to 18.
bool IsTextButton(int b) { return B(b).iconIndex < 0; }
bool IsDealNavigationButton(int b) { return b >= 24 && b <= 27; }
// A disabled deal-navigation button stays visible, greyed, while the open
// file holds two deals or more.
bool IsGreyed(int b) { return IsDealNavigationButton(b) && !B(b).enabled && B(b).manyDeals; }
bool IsSecondRowShown() { return gShowNavigationRow; }
// Clamped because the result is added to text and command numbers: a stored 5 becomes 3 and picks
// text 40183, never one outside the four variants.
int VariantInForce() { return std::clamp(gRuleBeloteType.current, 0, 3); }

// Normally only enabled buttons react. In help mode greyed deal buttons react too, so that they
// can be explained, while text buttons drop out.
bool IsHitTestable(int b) {
    if (!gHelpMode) return B(b).enabled != 0;
    return !IsTextButton(b) && (B(b).enabled || IsGreyed(b));
}

// The right and bottom edges are excluded, so buttons that touch never both claim a point.
bool Contains(int b, int x, int y) {
    const TabletBarButton& t = B(b);
    return x >= t.x && x < t.x + t.width && y >= t.y && y < t.y + t.height;
}

// ---- Deal phases the buttons follow ----

bool IsFirstTrickOfLivePlay() { return !gReviewMode && gCardPlayPhase && gPlayPosition < 4; }
bool IsEndOfLiveBidding() { return !gReviewMode && gBiddingPhase && gBiddingOver; }
bool BidPositionAtRecordedEnd() { return gBidPosition == gBidsRecorded && IsBiddingEndRecorded(); }

// The command button 1 should carry now. While a deal is in progress the phase and play position
// decide; otherwise the bidding flags do. For example, card play at position 0 gives 1043, and
// from position 1 on it gives 1044.
int FirstStop() {
    if (gDealInProgress) {
        if (gCardPlayPhase) return gPlayPosition > 0 ? 1044 : 1043;
        return 1040;
    }
    if (!gBiddingOver) return BidPositionAtRecordedEnd() ? 1043 : 1040;
    return 1044;
}

// The command button 3 should carry now, chosen like FirstStop but with single steps once there is
// something to step back over. Outside a deal in progress, with the bidding not over and short of
// its recorded end, bid position 2 gives 1041 and bid position 0 gives 1040.
int PreviousStep() {
    if (gDealInProgress) {
        if (gCardPlayPhase) return gPlayPosition > 0 ? 1046 : 1043;
        return 1041;
    }
    if (gBiddingOver) return gPlayPosition > 0 ? 1046 : 1044;
    if (!BidPositionAtRecordedEnd()) return gBidPosition > 0 ? 1041 : 1040;
    return 1043;
}

// When recorded play follows a finished bidding, buttons 4 and 6 both carry 1044, whatever the
// phase tests below would choose.
bool PlayRecordedAfterBidding() { return IsBiddingEndReached() && gPlayStepsRecorded > 0; }

int NextStep() {
    if (PlayRecordedAfterBidding()) return 1044;
    return gCardPlayPhase || !gDealInProgress ? 1047 : 1042;
}

int LastStop() {
    if (PlayRecordedAfterBidding()) return 1044;
    return gCardPlayPhase || !gDealInProgress ? 1049 : 1043;
}

// ---- Drawing ----

HBRUSH BarBrush() { return OrStock(gBarBrush, LTGRAY_BRUSH); }
HBRUSH BarTextBrush() { return OrStock(gBarTextBrush, BLACK_BRUSH); }

void RemoveAmpersand(std::wstring& text) {
    const std::size_t at = text.find(L'&');
    if (at != std::wstring::npos) text.erase(at, 1);
}

// The buffer starts empty, so a lookup that writes nothing gives an empty string.
std::wstring LoadTextString(int id) {
    wchar_t buf[1024] = L"";
    LoadText(buf, 1024, id);
    return buf;
}

void DrawButtonImage(HDC dc, int b, int x, int y) {
    const TabletBarButton& t = B(b);
    const TabletBarMetrics& m = M();
    // The four image sizes lie 100 numbers apart: image 35 at size index 2 is bitmap 235.
    const int bitmap = t.iconIndex + 100 * m.imageSizeIndex;
    const int ix = x + m.imageOffsetX, iy = y + m.imageOffsetY;
    // The greyed look is two passes: a white copy one pixel down and right, then a lightened copy
    // over it. The order matters, since the second must cover the first.
    if (IsGreyed(b)) {
        DrawMappedImage(dc, bitmap, ix + 1, iy + 1, m.imageWidth, m.imageHeight, RGB(255, 255, 255));
        DrawMappedImage(dc, bitmap, ix, iy, m.imageWidth, m.imageHeight, LightenColour(gBarTextColour, 30, 192));
        return;
    }
    // A hot button's face is filled with the text brush, so a tinted image switches to the bar
    // colour to stay visible on it. Untinted images are drawn with black in both states.
    const COLORREF ink = !IsTintedCommand(t.command) ? RGB(0, 0, 0) : t.hot ? gBarColour : gBarTextColour;
    DrawMappedImage(dc, bitmap, ix, iy, m.imageWidth, m.imageHeight, ink);
}

void DrawButtonText(HDC dc, int b, const RECT& r) {
    std::wstring text = LoadTextString(B(b).textId);
    RemoveAmpersand(text);
    HGDIOBJ old = SelectObject(dc, GetTableFont(2));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, B(b).hot ? gBarColour : gBarTextColour);
    RECT box = r;
    // DT_NOPREFIX makes any ampersand left after the first was removed appear as a plain character
    // instead of an underline.
    DrawTextW(dc, text.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

// Draws button b into dc, whose origin lies at (originX, originY) of the client area.
void DrawButton(HDC dc, int b, int originX, int originY) {
    const TabletBarButton& t = B(b);
    // Buttons have no size until LayoutTabletBar has run.
    if (t.width <= 0 || t.height <= 0) return;
    // Client coordinates become coordinates of the target bitmap. The whole bar passes origin 0,
    // 0; a single redraw passes the button's own corner, so the rectangle then starts at 0, 0.
    RECT r{t.x - originX, t.y - originY, t.x - originX + t.width, t.y - originY + t.height};
    HBRUSH face = t.hot ? BarTextBrush() : BarBrush();
    SetPatternBrushOriginAt(dc, face, originX, originY);
    // The face is filled even for a disabled button, which erases whatever image or text it showed
    // before.
    FillRect(dc, &r, face);
    if (IsTextButton(b)) {
        if (t.enabled) DrawButtonText(dc, b, r);
    } else if (t.enabled || IsGreyed(b)) {
        DrawButtonImage(dc, b, r.left, r.top);
    }
    // The frame has two meanings: in help mode it marks every image button that can be asked
    // about, otherwise an enabled button that is checked.
    if (gHelpMode) {
        if (!IsTextButton(b) && (t.enabled || IsGreyed(b)))
            FrameRect(dc, &r, OrStock(gTouchTooltipBrush, WHITE_BRUSH));
    } else if (t.enabled && t.checked) {
        FrameRect(dc, &r, BarTextBrush());
    }
}

bool IsTitleWanted() { return !gGameInProgress && !gDealFileMode; }

// The strip between buttons 10 and 12 over the full height of the main row. Taking the margin off
// the button's y gives the row's top; with the side panel on the left the two buttons have swapped
// sides, so left and right are swapped too.
RECT TitleRect() {
    const TabletBarButton& close = B(10);
    const TabletBarButton& scores = B(12);
    const int top = close.y - M().margin;
    if (IsSidePanelOnLeft()) return RECT{scores.x + scores.width, top, close.x, top + M().rowHeight};
    return RECT{close.x + close.width, top, scores.x, top + M().rowHeight};
}

void DrawTitle(HDC dc) {
    RECT r = TitleRect();
    // A narrow window can leave no gap between the two buttons.
    if (r.right <= r.left) return;
    // The title covers the navigation buttons between the two that frame it.
    FillRect(dc, &r, BarBrush());
    std::wstring variant = LoadTextString(kVariantTexts + VariantInForce());
    RemoveAmpersand(variant);
    const std::wstring title = gProductName + L" - " + variant;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, gBarTextColour);
    DrawTextToFitBox(dc, &r, title.c_str(), PercentOf(kTitleMarginPercent, M().rowHeight), 0);
}

// Gives the image buttons tooltip tools matching their current rectangles. The tool id is
// kTabletBarToolFirst plus the button number, which GetTabletBarTooltip subtracts again.
void AddButtonTools() {
    if (!gScreenTooltips || !gTabletBarTooltip || !gMainWindow) return;
    // Old tools go first, since a new layout may have moved the buttons or hidden the second row.
    RemoveAllTooltipTools(gTabletBarTooltip);
    const int last = IsSecondRowShown() ? kTabletBarButtonCount : kTabletMainRowCount;
    for (int b = 0; b < last; ++b) {
        if (IsTextButton(b)) continue;
        const TabletBarButton& t = B(b);
        AddTooltipRect(gMainWindow, gTabletBarTooltip, kTabletBarToolFirst + b,
                       RECT{t.x, t.y, t.x + t.width, t.y + t.height});
    }
    // Set by TabletBarClick when it turns help mode on. The pointer is set to the place where it
    // already stands, once, after the new tools are in place.
    if (S().moveCursor) {
        S().moveCursor = 0;
        POINT p{};
        if (GetCursorPos(&p)) SetCursorPos(p.x, p.y);
    }
    // Undoes the deactivation at the start of PaintTabletBar. On the early return above, the
    // tooltip stays off.
    ActivateTooltip(gTabletBarTooltip, true);
}

// Composes everything in a bitmap and copies it in one go, so no half-drawn bar appears. The flags
// set on the way tell later updates which parts are on screen.
void DrawWholeBar(HDC dc) {
    const TabletBarMetrics& m = M();
    if (m.barWidth <= 0 || m.barHeight <= 0) return;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, m.barWidth, m.barHeight);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all{0, 0, m.barWidth, m.barHeight};
    SetPatternBrushOriginAt(mem, BarBrush(), 0, 0);
    FillRect(mem, &all, BarBrush());
    for (int b = 0; b < kTabletMainRowCount; ++b) DrawButton(mem, b, 0, 0);
    S().mainRowDrawn = 1;
    if (IsSecondRowShown()) {
        for (int b = kTabletMainRowCount; b < kTabletBarButtonCount; ++b) DrawButton(mem, b, 0, 0);
        S().secondRowDrawn = 1;
    }
    // Drawn after the buttons because it covers some of them. The flag is only set here, never
    // cleared, so a caller that wants the title gone must clear it before painting.
    if (IsTitleWanted()) {
        DrawTitle(mem);
        S().titleShown = 1;
    }
    BitBlt(dc, 0, 0, m.barWidth, m.barHeight, mem, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

void RepaintBar() {
    if (!gMainWindow) return;
    PaintOnMainWindow([](HDC dc) { PaintTabletBar(dc); });
}

// ---- Layout ----

// Walks a layout list from x in the given direction (+1 rightwards, -1
// leftwards) and gives each button its place; returns where it ended.
int LayList(const int* list, int count, int x, int direction, int y) {
    const TabletBarMetrics& m = M();
    for (int i = 0; i < count; ++i) {
        // The entry after kSpacer is consumed here, so a weight of 1 is never mistaken for button
        // 1.
        if (list[i] == kSpacer) {
            x += direction * list[++i] * m.spacerUnit;
            continue;
        }
        TabletBarButton& t = B(list[i]);
        // Text buttons keep the width MeasureTextButtons gave them, which is why measuring must
        // come before any list is laid.
        const int width = IsTextButton(list[i]) ? t.width : m.buttonWidth;
        // A button's x is its left edge in both directions, so going leftwards the width comes off
        // before placing. From x 1200 with a spacer unit of 3 and 40-pixel buttons, kMainFromRight
        // puts 14 at 1157 and 12 at 1114.
        if (direction < 0) x -= width;
        t.x = x;
        t.y = y;
        t.width = width;
        t.height = m.buttonHeight;
        t.rightAligned = direction < 0 ? 1 : 0;
        if (direction > 0) x += width;
    }
    return x;
}

template <std::size_t N> int LayFromLeft(const int (&list)[N], int y) { return LayList(list, N, 0, 1, y); }
template <std::size_t N> int LayFromRight(const int (&list)[N], int y) { return LayList(list, N, M().barWidth, -1, y); }
template <std::size_t N> void LayFromLeftAt(const int (&list)[N], int x, int y) { LayList(list, N, x, 1, y); }

void MeasureTextButtons() {
    for (int b = 15; b <= 18; ++b) {
        int w = 0, h = 0;
        MeasureTableText(gTableSizeClass, 2, LoadTextString(B(b).textId).c_str(), &w, &h);
        B(b).width = w;
    }
}

// Places the row at the top of the bar, the outer groups first and then the centre group halfway
// between their inner edges. It runs even while the row is hidden; its rectangles then overlap the
// main row, so other code must test IsSecondRowShown before using them.
void LayoutSecondRow() {
    const TabletBarMetrics& m = M();
    const int y = m.margin;
    int leftEnd = 0, rightStart = 0;
    if (IsSidePanelOnLeft()) {
        LayFromLeft(kSecondDealsFromLeft, y);
        LayFromRight(kSecondMenus, y);
        leftEnd = B(27).x + B(27).width;
        rightStart = B(18).x;
    } else {
        LayFromLeft(kSecondMenus, y);
        LayFromRight(kSecondDealsFromRight, y);
        leftEnd = B(18).x + B(18).width;
        rightStart = B(24).x;
    }
    // With the outer groups ending at 300 and starting at 900, a unit of 3 and 40-pixel buttons,
    // the centre group is 218 wide and starts at 600 - 109 = 491.
    const int start = (leftEnd + rightStart) / 2 - (6 * m.spacerUnit + 5 * m.buttonWidth) / 2;
    LayFromLeftAt(kSecondCentre, start, y);
}

// ---- Mirroring ----

void RedrawIfLive(int b) {
    if (!IsTabletMode()) return;
    if (b < kTabletMainRowCount) {
        // While the title is up only button 10 is redrawn, since drawing a covered button would
        // punch through the title. The others keep their stored state until the next full paint.
        if (S().mainRowDrawn && (!S().titleShown || b == 10)) RedrawTabletBarButton(b);
    } else if (S().secondRowDrawn) {
        RedrawTabletBarButton(b);
    }
}

// Maps a main-row command update to its button, adjusting the pending
// command, the image or the alternate on the way; -1 refuses the update.
int MainRowButtonFor(int command, bool enabled) {
    // A reference into the shared state: assigning it changes the command StoreAndRedraw will
    // store, so the button can end up with a different command from the one reported.
    int& pending = S().pendingCommand;
    switch (command) {
    case 1003: return 10;
    case 1017: case 1018: case 1023: {
        // In a reviewed deal these buttons carry 1037 to 1039 instead, and disabling the usual
        // commands must not overwrite them.
        if (!enabled && gDealInProgress && gReviewMode) return -1;
        const int b = command == 1017 ? 7 : command == 1018 ? 8 : 9;
        B(b).iconIndex = GetCommandIconIndex(command);
        B(b).checked = 0;
        return b;
    }
    case 1037: case 1038: case 1039: {
        if (!enabled) return -1;
        // 1037, 1038 and 1039 map to buttons 7, 8 and 9.
        const int b = command - 1030;
        B(b).iconIndex = GetCommandIconIndex(command);
        return b;
    }
    case 1019:
        // Commands 1019 and 1034 share button 0. A disable of 1019 is refused during a deal and
        // one of 1034 outside it, so the command out of use cannot blank the one in use.
        if (!enabled && gDealInProgress) return -1;
        B(0).iconIndex = GetCommandIconIndex(command);
        return 0;
    case 1034:
        if (IsVeryFastPlay() || (!enabled && !gDealInProgress)) return -1;
        B(0).iconIndex = GetCommandIconIndex(command);
        return 0;
    case 1027:
        if (enabled) {
            B(12).alternateCommand = -1;
        } else {
            // Disabling 1027 does not disable the button: it goes back to 1020, enabled, with 1021
            // on the right click.
            pending = 1020;
            S().pendingEnabled = 1;
            B(12).alternateCommand = 1021;
        }
        B(12).iconIndex = GetCommandIconIndex(pending);
        return 12;
    case 1040: case 1044: {
        // The reported command only triggers the update; FirstStop decides what the button
        // carries. If it says 1043, a report for 1040 is accepted and stored as 1043, while one
        // for 1044 is refused so that its enabled state does not land on the wrong command.
        const int stop = FirstStop();
        if (command == 1040 && stop == 1044) return -1;
        if (command == 1044 && stop != 1044) return -1;
        pending = stop;
        B(1).iconIndex = GetCommandIconIndex(stop);
        return 1;
    }
    case 1041: case 1046: {
        // Both commands can drive button 3 when the step is 1043. Otherwise 1041 is accepted for
        // 1040 and 1041, and 1046 for 1044 and 1046.
        const int step = PreviousStep();
        if (command == 1041 && step != 1040 && step != 1041 && step != 1043) return -1;
        if (command == 1046 && step < 1043) return -1;
        pending = step;
        B(3).iconIndex = GetCommandIconIndex(step);
        return 3;
    }
    case 1042: case 1047: {
        const int step = NextStep();
        if (command == 1042 && step == 1047) return -1;
        if (command == 1047 && step != 1047) return -1;
        pending = step;
        B(4).iconIndex = GetCommandIconIndex(step);
        return 4;
    }
    case 1043: case 1049: {
        // During the first trick of live play 1043 belongs on button 2, and at the end of live
        // bidding 1049 belongs on button 5. The cases for 1045 and 1048 refuse updates at those
        // moments, so the two commands do not fight over one button.
        if (command == 1043 && IsFirstTrickOfLivePlay()) {
            B(2).iconIndex = GetCommandIconIndex(1043);
            return 2;
        }
        if (command == 1049 && IsEndOfLiveBidding()) {
            B(5).iconIndex = GetCommandIconIndex(1049);
            return 5;
        }
        const int stop = LastStop();
        if (command == 1043 && stop != 1043) return -1;
        if (command == 1049 && stop == 1043) return -1;
        pending = stop;
        B(6).iconIndex = GetCommandIconIndex(stop);
        return 6;
    }
    case 1045:
        if (IsFirstTrickOfLivePlay()) return -1;
        B(2).iconIndex = GetCommandIconIndex(1045);
        return 2;
    case 1048:
        if (IsEndOfLiveBidding()) return -1;
        B(5).iconIndex = GetCommandIconIndex(1048);
        return 5;
    case 1053: return 14;
    default: return -1;
    }
}

int SecondRowButtonFor(int command) {
    if (command < kSecondRowLookupFirst || command > kSecondRowLookupLast) return -1;
    return kSecondRowLookup.button[command - kSecondRowLookupFirst];
}

// Skips the redraw when nothing changed, as the same states may be reported repeatedly. The
// many-deals flag is compared and stored only for the deal-navigation buttons, the only ones whose
// look depends on it.
void StoreAndRedraw(int b, bool compareManyDeals) {
    TabletBarButton& t = B(b);
    const TabletBarState& s = S();
    if (t.command == s.pendingCommand && t.enabled == s.pendingEnabled &&
        (!compareManyDeals || t.manyDeals == s.pendingManyDeals))
        return;
    t.command = s.pendingCommand;
    t.enabled = s.pendingEnabled;
    if (compareManyDeals) t.manyDeals = s.pendingManyDeals;
    RedrawIfLive(b);
}

void RedrawAfterCheck(int b) {
    if (!IsTabletMode() || !S().mainRowDrawn) return;
    if (!S().titleShown) {
        RedrawTabletBarButton(b);
    } else if (b == 11) {
        // The title names the variant: the whole bar shows the new one.
        S().titleShown = 0;
        RepaintBar();
    }
}

// ---- Tooltips ----

void Append(std::wstring& to, int textId, bool stripAmpersand) {
    std::wstring text = LoadTextString(textId);
    if (stripAmpersand) RemoveAmpersand(text);
    to += text;
}

std::wstring VariantButtonTooltip() {
    std::wstring text;
    Append(text, kVariantTexts + VariantInForce(), true);
    text += L"\n";
    // The format comes from the language file: its one %s takes the game's name.
    wchar_t format[1024] = L"";
    LoadText(format, 1024, 30602);
    std::wstring pattern = format;
    // The placeholder is replaced by hand rather than through a formatting call, so a text without
    // %s, or with other percent signs, passes through unchanged.
    const std::size_t at = pattern.find(L"%s");
    if (at != std::wstring::npos) pattern.replace(at, 2, LoadTextString(30403));
    text += pattern;
    text += L"\n";
    Append(text, 40160, true);
    text += L" - ";
    Append(text, 40084, true);
    return text;
}

std::wstring GameButtonTooltip() {
    std::wstring text;
    if (gGameInProgress) Append(text, 40081, true);
    else Append(text, 30600, false);
    text += L"\n";
    Append(text, 42105, false);
    text += L"\n";
    Append(text, 40011, true);
    return text;
}

// Cuts to the buffer and always terminates, as wstring::copy adds no zero itself. bufChars must be
// at least 1, which GetTabletBarTooltip checks, or the subtraction would wrap to a huge size.
void CopyCut(wchar_t* buf, int bufChars, const std::wstring& text) {
    const std::size_t kept = std::min<std::size_t>(text.size(), static_cast<std::size_t>(bufChars) - 1);
    text.copy(buf, kept);
    buf[kept] = 0;
}

}  // namespace

// Commands 1000 to 1060 give images 1 to 61; the rest give -1. Commands 3200 and 3201 therefore
// have no image of their own, and buttons 26 and 27 keep those of 1041 and 1042 from the reset
// table.
int GetCommandIconIndex(int command) { return command >= 1000 && command <= 1060 ? command - 999 : -1; }

bool IsTintedCommand(int command) {
    if (command == 110 || command == 1001 || command == 1004 || command == 1016 || command == 1028 || command == 1029)
        return true;
    if (command >= 1008 && command <= 1013) return true;
    if (command >= 1032 && command <= 1034) return true;
    if (command >= 1040 && command <= 1049) return true;
    return command == 1053 || command == 1054 || command == 2005 || command == 3200 || command == 3201;
}

// Puts every button back to its starting state and forgets what is on screen, so later updates are
// only stored until the bar is painted again. It must run before the layout, which needs the text
// ids and the text-button marks.
void ResetTabletBar() {
    TabletBarState& s = S();
    s.mainRowDrawn = s.secondRowDrawn = s.titleShown = 0;
    s.hot = -1;
    for (int b = 0; b < kTabletBarButtonCount; ++b) {
        TabletBarButton& t = B(b);
        t.enabled = t.checked = t.manyDeals = t.hot = 0;
        t.alternateCommand = -1;
        // For several buttons this is only a picture number; the lines below replace it with the
        // command really carried.
        t.command = kResetImages[b];
        t.iconIndex = GetCommandIconIndex(kResetImages[b]);
        t.textId = -1;
    }
    // Main row.
    B(11).iconIndex = GetCommandIconIndex(1013 + VariantInForce());
    B(11).command = 1013 + VariantInForce();
    B(11).enabled = 1;
    B(11).alternateCommand = 1052;
    B(12).command = 1020;
    B(12).enabled = 1;
    B(12).alternateCommand = 1021;
    B(13).command = ID_TABLET_GAME_MENU;
    B(13).enabled = 1;
    B(14).command = 1053;
    B(14).enabled = 1;
    B(14).alternateCommand = ID_TABLET_HELP_MODE;
    B(9).alternateCommand = 3340;
    // Second row: the four menu buttons, then the commands they carry for good.
    for (int i = 0; i < 4; ++i) {
        TabletBarButton& t = B(15 + i);
        t.iconIndex = -1;
        t.textId = kMenuButtonTexts[i];
        // The four menu commands must be consecutive, since TabletBarClick turns them back into
        // buttons 15 to 18 by subtraction.
        t.command = ID_TABLET_FILE_MENU + i;
        t.enabled = 1;
    }
    for (const SecondRowEntry& e : kSecondRowCommands) B(e.button).command = e.command;
    B(21).alternateCommand = 1026;
}

void MeasureTabletBar() {
    TabletBarMetrics& m = M();
    const int w = gClientSize[0], h = gClientSize[1];
    m.barWidth = w;
    const int byHeight = std::max(PercentOf(6, h), ScaleToScreen(12));
    // A low window would give no room or less to the bar; a row keeps a pixel.
    m.rowHeight = std::max(1, std::min({byHeight, (h - 24 - 343) / 2, w / 15}));
    m.barHeight = IsSecondRowShown() ? 2 * m.rowHeight : m.rowHeight;
    gTabletBarHeightForLayout = m.barHeight;
}

void LayoutTabletBar() {
    TabletBarMetrics& m = M();
    const int w = gClientSize[0];
    m.margin = std::min(2, PercentOf(5, m.rowHeight));
    m.buttonHeight = std::max(1, m.rowHeight - 2 * m.margin);
    // Limited to a fifteenth of the width because the main row holds 15 buttons.
    m.buttonWidth = std::max(1, std::min(std::max(m.buttonHeight, ScaleToScreen(12)), w / 15));
    m.imageSizeIndex = 0;
    // Takes the largest image size that fits the button height; size 0 remains when none of the
    // others does.
    for (int size = 3; size >= 1; --size)
        if (kToolbarBitmapHeights[size] <= m.buttonHeight) {
            m.imageSizeIndex = size;
            break;
        }
    m.imageWidth = kToolbarBitmapWidths[m.imageSizeIndex];
    m.imageHeight = kToolbarBitmapHeights[m.imageSizeIndex];
    m.imageOffsetX = (m.buttonWidth - m.imageWidth) / 2;
    m.imageOffsetY = (m.buttonHeight - m.imageHeight) / 2;
    // A narrow window leaves no room between the groups, never less.
    m.spacerUnit = std::max(0, std::min(ScaleToScreen(3), (m.barWidth - 15 * m.buttonWidth) / kMainRowSpacerWeights));
    MeasureTextButtons();
    // The second row, when shown, sits above the main row and pushes it down by one row.
    const int mainY = m.margin + (IsSecondRowShown() ? m.rowHeight : 0);
    if (IsSidePanelOnLeft()) {
        LayFromLeft(kMainFromLeftMirrored, mainY);
        LayFromRight(kMainFromLeft, mainY);
    } else {
        LayFromLeft(kMainFromLeft, mainY);
        LayFromRight(kMainFromRight, mainY);
    }
    LayoutSecondRow();
    m.largestButtonWidth = 0;
    for (const TabletBarButton& t : gTabletBarButtons) m.largestButtonWidth = std::max<int>(m.largestButtonWidth, t.width);
}

void PaintTabletBar(HDC dc) {
    // Done before the mode test, so a paint outside tablet mode still switches the bar's tooltip
    // off.
    if (gTabletBarTooltip) ActivateTooltip(gTabletBarTooltip, false);
    if (!IsTabletMode() || !dc) return;
    DrawWholeBar(dc);
    AddButtonTools();
}

void RedrawTabletBarButton(int button) {
    if (button < 0 || button >= kTabletBarButtonCount || !gMainWindow) return;
    const TabletBarButton& t = B(button);
    if (t.width <= 0 || t.height <= 0) return;
    PaintOnMainWindow([&](HDC dc) {
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, t.width, t.height);
        HGDIOBJ old = SelectObject(mem, bitmap);
        DrawButton(mem, button, t.x, t.y);
        BitBlt(dc, t.x, t.y, t.width, t.height, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bitmap);
        DeleteDC(mem);
    });
}

// Records the report as pending, then looks for its button. Second-row commands are settled first
// because their buttons are fixed; main-row ones go through MainRowButtonFor, which may rewrite
// the pending values. For example, 1028 disabled with three deals goes to button 24, which then
// shows greyed.
void MirrorEnableOnTabletBar(int command, bool enabled) {
    TabletBarState& s = S();
    s.pendingCommand = command;
    s.pendingEnabled = enabled ? 1 : 0;
    const int second = SecondRowButtonFor(command);
    if (second >= 0) {
        s.pendingManyDeals = IsDealNavigationButton(second) && gDealCount > 1 ? 1 : 0;
        StoreAndRedraw(second, IsDealNavigationButton(second));
        return;
    }
    const int b = MainRowButtonFor(command, enabled);
    if (b >= 0) StoreAndRedraw(b, false);
}

void MirrorCheckOnTabletBar(int command, bool checked) {
    if (command < 1000 || command > 1060) return;
    if (command == 1035 || command == 1036) {
        TabletBarButton& t = B(command == 1035 ? 22 : 23);
        t.checked = checked ? 1 : 0;
        if (IsTabletMode() && S().secondRowDrawn) RedrawTabletBarButton(command == 1035 ? 22 : 23);
        return;
    }
    int b = -1;
    if (command >= 1037 && command <= 1039) {
        b = command - 1030;
        // Outside a reviewed deal the check mark is dropped, leaving the button's command and
        // image alone.
        if (!(gDealInProgress && gReviewMode)) {
            B(b).checked = 0;
            return;
        }
        B(b).checked = checked ? 1 : 0;
        B(b).command = command;
        B(b).iconIndex = GetCommandIconIndex(command);
    } else if (command >= 1013 && command <= 1016) {
        // Only the variant that becomes checked matters; the unchecking of the former one would
        // put the wrong variant on the button.
        if (!checked) return;
        b = 11;
        B(b).command = command;
        B(b).iconIndex = GetCommandIconIndex(command);
        // On this button the checked flag decides whether TabletBarClick closes or opens the
        // drop-down, so it must not mirror the menu's check mark.
        B(b).checked = 0;
    } else if (command == 1034) {
        // Once a deal is running, button 0 turns into a speed button: 1032 in review without a
        // comparison, 1033 otherwise. A button already on 1033 is left alone.
        if (!checked || !gDealInProgress || B(0).command == 1033) return;
        b = 0;
        const int speed = gReviewMode && !gComparisonRunning ? 1032 : 1033;
        B(b).command = speed;
        B(b).iconIndex = GetCommandIconIndex(speed);
        B(b).checked = 0;
    } else {
        return;
    }
    RedrawAfterCheck(b);
}

int IsYInTabletBar(int y) { return y <= M().barHeight && !gCaptionBarShown ? 1 : 0; }

int TabletBarButtonAt(int x, int y) {
    for (int b = 0; b < kTabletMainRowCount; ++b)
        if (IsHitTestable(b) && Contains(b, x, y)) return b;
    if (!IsSecondRowShown()) return -1;
    for (int b = kTabletMainRowCount; b < kTabletBarButtonCount; ++b)
        if (IsHitTestable(b) && Contains(b, x, y)) return b;
    return -1;
}

// Returns the command for the caller to post, or -1 when nothing was hit or the click was dealt
// with here. The button and command are kept in locals because ClearTabletBarHover resets the hot
// index before they are used.
int TabletBarClick(int x, int y, bool rightButton) {
    TabletBarState& s = S();
    if (s.hot >= 0) B(s.hot).hot = 0;
    s.hot = TabletBarButtonAt(x, y);
    s.hitInSecondRow = s.hot >= kTabletMainRowCount ? 1 : 0;
    const int b = s.hot;
    if (b < 0) return -1;
    B(b).hot = 1;
    const int command = rightButton ? B(b).alternateCommand : B(b).command;
    // The hover goes before the command runs, except on a left click on 14 in touch tooltip mode,
    // which is about to start help mode.
    if (rightButton || b != 14 || !IsTouchTooltipMode()) ClearTabletBarHover(true);
    if (command < 0) return -1;
    if (!s.hitInSecondRow) {
        if (command >= 1013 && command <= 1016) {
            if (B(11).checked) CloseDropDown();
            else OpenVariantDropDown();
            return -1;
        }
        if (command == ID_TABLET_GAME_MENU) {
            if (B(13).checked) CloseDropDown();
            else OpenGameDropDown();
            return -1;
        }
        if (command == 1053 && IsTouchTooltipMode()) {
            s.moveCursor = 1;
            SetHelpMode(true);
            return -1;
        }
        // The right click on 14 gives the ordinary help command, where the left click may have
        // started help mode instead.
        if (command == ID_TABLET_HELP_MODE) return 1053;
        return command;
    }
    if (command >= ID_TABLET_FILE_MENU && command <= ID_TABLET_HELP_MENU) {
        OpenBarDropDown(15 + command - ID_TABLET_FILE_MENU);
        return -1;
    }
    return command;
}

void OnTabletBarMouseMove(int x, int y) {
    if (!IsTabletMode() || gCaptionBarShown || GetActiveWindow() != gMainWindow) return;
    const int now = TabletBarButtonAt(x, y);
    TabletBarState& s = S();
    if (now == s.hot) return;
    const int before = s.hot;
    // Stored before the redraws, and only the button left and the button entered are drawn again.
    s.hot = now;
    if (before >= 0) {
        B(before).hot = 0;
        RedrawTabletBarButton(before);
    }
    if (now >= 0) {
        B(now).hot = 1;
        RedrawTabletBarButton(now);
    }
}

void ClearTabletBarHover(bool redraw) {
    TabletBarState& s = S();
    const int hot = s.hot;
    s.hot = -1;
    if (hot >= 0 && hot < kTabletBarButtonCount) {
        B(hot).hot = 0;
        if (redraw && IsTabletMode()) RedrawTabletBarButton(hot);
    }
    // Applies even when no button was hot.
    if (gTouchPress) MoveCursorToSouthLabel();
}

// Returns 1 only if a hover was ended. The point comes in screen coordinates, and one still inside
// the bar leaves the hover alone.
int EndTabletBarTouchHover(int screenX, int screenY) {
    if (!IsTabletMode() || S().hot < 0) return 0;
    POINT p{screenX, screenY};
    if (gMainWindow) ScreenToClient(gMainWindow, &p);
    if (IsYInTabletBar(p.y)) return 0;
    ClearTabletBarHover(true);
    return 1;
}

// Any click on button 14 leaves help mode; a right click in touch tooltip mode also posts 1053.
// Clicks elsewhere return 0 for the caller to handle.
int OnHelpModeBarClick(POINT point, bool rightButton) {
    if (!IsTabletMode() || !Contains(14, point.x, point.y)) return 0;
    ClearTabletBarHover(false);
    SetHelpMode(false);
    if (rightButton && IsTouchTooltipMode()) PostMainCommand(1053);
    return 1;
}

void GetTabletBarTooltip(wchar_t* buf, int bufChars, int toolId) {
    if (!buf || bufChars < 1) return;
    // Emptied first, so an unknown tool or a disabled button that is not greyed leaves an empty
    // text.
    buf[0] = 0;
    const int b = toolId - kTabletBarToolFirst;
    if (b < 0 || b >= kTabletBarButtonCount || !(B(b).enabled || IsGreyed(b))) return;
    if (b == 11) {
        CopyCut(buf, bufChars, VariantButtonTooltip());
    } else if (b == 13) {
        CopyCut(buf, bufChars, GameButtonTooltip());
    } else {
        wchar_t text[kTooltipChars] = L"";
        GetCommandTooltip(text, B(b).command);
        CopyCut(buf, bufChars, text);
    }
}

void HideTabletBarTitle(HDC dc) {
    if (!IsTabletMode() || !S().titleShown) return;
    // Must precede the paint, as DrawWholeBar never clears the flag. If the title is still wanted,
    // the same paint brings it back.
    S().titleShown = 0;
    PaintTabletBar(dc);
}

void HideTabletBarTitleNow() {
    if (!IsTabletMode() || !S().titleShown || !gMainWindow) return;
    PaintOnMainWindow([](HDC dc) { HideTabletBarTitle(dc); });
}

// Whether the title really appears is decided by IsTitleWanted during the paint; if not, the bar
// is just redrawn and the flag stays 0.
void ShowTabletBarTitle(HDC dc) {
    if (!IsTabletMode() || S().titleShown) return;
    PaintTabletBar(dc);
}

void ShowTabletBarTitleNow() {
    if (!IsTabletMode() || S().titleShown || !gMainWindow) return;
    PaintOnMainWindow([](HDC dc) { ShowTabletBarTitle(dc); });
}

// True means the click fell in the drop-down and is used up, even when it chose no command.
bool OnTabletDropDownClick(int x, int y) {
    if (!IsPointInDropDown(x, y)) return false;
    const int command = OnDropDownClick(x, y);
    if (command >= 0) PostMainCommand(command);
    return true;
}

bool OnTabletBarClickAt(int x, int y, bool right) {
    // A click in the bar that misses every button is still consumed, so it does not reach what
    // lies behind.
    if (!IsYInTabletBar(y)) return false;
    const int command = TabletBarClick(x, y, right);
    if (command >= 0) PostMainCommand(command);
    return true;
}
