/*
 * Draws a list of commands in the side panel for the accessibility selection, and moves its
 * highlight by arrow keys, mouse wheel or a timed scan. The enabled commands decide the mode, and
 * the mode decides the items; DrawActionPanel rebuilds them only when mode and builtMode differ.
 * LayoutActionPanel must have set the sizes before, as a panel without width or height is not
 * painted. Each change of selection goes through Select, which repaints, and activating an item
 * posts its command to the main window. All functions share gActionPanel and gActionPanelItems.
 */
#include "display/action_panel.h"

#include "display/big_buttons.h"
#include "display/bitmap_helpers.h"
#include "display/table_layout.h"
#include "display/tablet_bar.h"
#include "engine/accessibility.h"
#include "engine/command_ids.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/card_bitmaps_drawing.h"
#include "resources/number_helpers.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "display/toolbars.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

ActionPanelItem gActionPanelItems[kActionPanelItemCapacity];
ActionPanelState gActionPanel{0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {

constexpr int kVariantTexts = 40180;
constexpr wchar_t kEllipsis[] = L"...";

// One item: its command, its text, "..." after it, the command whose picture it shows (0 none).
struct PanelEntry {
    int command, textId;
    bool ellipsis;
    int imageCommand;
};

constexpr PanelEntry kScores{1020, 40077, true, 1020};
constexpr PanelEntry kStatistics{1021, 40084, true, 1021};
constexpr PanelEntry kInterrupt{ID_INTERRUPT_GAME_NOW, 30072, false, 1057};
constexpr PanelEntry kContinue{ID_CONTINUE_GAME, 30051, false, 0};
constexpr PanelEntry kCompare{ID_COMPARE_DEAL, 30052, false, 1060};
constexpr PanelEntry kResume{ID_RESUME_INTERRUPTED_GAME, 30057, false, 0};
constexpr PanelEntry kNewGame{ID_NEW_GAME, 30050, false, 0};
constexpr PanelEntry kTerminate{ID_TERMINATE_QUICKLY, 30054, false, 1034};

ActionPanelState& P() { return gActionPanel; }

void AddItem(const PanelEntry& e) {
    // A full list drops further items silently.
    if (P().itemCount >= kActionPanelItemCapacity) return;
    ActionPanelItem& item = gActionPanelItems[P().itemCount++];
    item = ActionPanelItem{};
    item.command = e.command;
    // -1 marks an item without a picture; DrawItem then starts the text at the left.
    item.iconIndex = e.imageCommand ? GetCommandIconIndex(e.imageCommand) : -1;
    LoadText(item.text, kActionPanelTextChars, e.textId);
    // The first ampersand, a menu's shortcut mark, is removed by moving the rest one place left
    // together with its terminator. DrawItem would otherwise print it.
    if (wchar_t* at = std::wcschr(item.text, L'&'))
        std::memmove(at, at + 1, (std::wcslen(at + 1) + 1) * sizeof(wchar_t));
    // Three dots and the terminator must fit: with a capacity of 64, a text of 60 characters gets
    // them and one of 61 does not.
    const std::size_t used = std::wcslen(item.text);
    if (e.ellipsis && used + 3 < static_cast<std::size_t>(kActionPanelTextChars)) std::wcscat(item.text, kEllipsis);
}

void AddOtherVariants() {
    // The clamp makes sure that exactly one variant is left out. With 2 in force, the commands
    // 1013, 1014 and 1016 are added.
    const int inForce = std::clamp(gRuleBeloteType.current, 0, 3);
    for (int variant = 0; variant < 4; ++variant)
        if (variant != inForce) AddItem({1013 + variant, kVariantTexts + variant, false, 1013 + variant});
}

void BuildItems(int mode) {
    P().itemCount = 0;
    switch (mode) {
    case 2:
        for (const PanelEntry& e : {kScores, kStatistics, kInterrupt, kContinue}) AddItem(e);
        break;
    case 3:
        for (const PanelEntry& e : {kScores, kStatistics, kInterrupt, kCompare}) AddItem(e);
        break;
    // Three variants and four commands make this the longest list; LayoutActionPanel divides the
    // panel's height by these seven items.
    case 4:
        AddOtherVariants();
        for (const PanelEntry& e : {kScores, kStatistics, kResume, kNewGame}) AddItem(e);
        break;
    case 1:
        AddOtherVariants();
        for (const PanelEntry& e : {kScores, kStatistics, kNewGame}) AddItem(e);
        break;
    case 5:
        for (const PanelEntry& e : {kScores, kStatistics, kTerminate}) AddItem(e);
        break;
    default: break;
    }
    P().builtMode = mode;
    // Every mode offers its main action last, and selects it.
    P().selected = P().itemCount - 1;
    // The selection is kept twice, as an index in the panel and as a flag in each item. Select
    // must change both together.
    for (int i = 0; i < P().itemCount; ++i) gActionPanelItems[i].selected = i == P().selected ? 1 : 0;
}

void PlaceItems() {
    const ActionPanelState& p = P();
    for (int i = 0; i < p.itemCount; ++i) {
        ActionPanelItem& item = gActionPanelItems[i];
        item.x = 1;
        item.width = p.itemWidth;
        item.height = p.itemHeight;
        // The items are stacked against the bottom, each with one pixel for the line above it.
        // With a height of 200 and three items of 20, they start at 138, 159 and 180, and the last
        // ends at 200.
        item.y = (p.itemHeight + 1) * i + p.height + 1 - (p.itemHeight + 1) * p.itemCount;
    }
}

HBRUSH BorderBrush() { return OrStock(gBorderBrush, LTGRAY_BRUSH); }
HBRUSH BorderTextBrush() { return OrStock(gBorderTextBrush, BLACK_BRUSH); }

void DrawItem(HDC dc, const ActionPanelItem& item) {
    const ActionPanelState& p = P();
    RECT r{item.x, item.y, item.x + item.width, item.y + item.height};
    const bool resume = item.command == ID_RESUME_INTERRUPTED_GAME;
    // Selection wins over the red that marks the resume command, so the highlight can be seen on
    // that item too.
    if (item.selected) FillRect(dc, &r, BorderTextBrush());
    else if (resume) FillRect(dc, &r, OrStock(gAlertRedBrush, GRAY_BRUSH));
    RECT text = r;
    if (item.iconIndex >= 0) {
        // A tinted picture must contrast with its background: a selected item is filled in the
        // border text colour, so its ink is the border colour.
        const COLORREF ink = !IsTintedCommand(item.command) ? RGB(0, 0, 0)
                             : item.selected                ? gBorderColour
                                                            : gBorderTextColour;
        // Each picture size has its own block of 100 indices: icon 7 in size 2 is 207.
        DrawMappedImage(dc, item.iconIndex + 100 * p.imageSizeIndex, r.left + p.imageOffset, r.top + p.imageOffset,
                        p.imageWidth, p.imageHeight, ink);
        text.left += p.imageWidth + p.imageOffset / 2;
    }
    text.left += p.spacing;
    const bool bold = item.selected || resume;
    HGDIOBJ old = SelectObject(dc, GetTableFont(bold ? 2 : 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, item.selected ? gBorderColour : resume ? RGB(255, 255, 255) : gBorderTextColour);
    DrawTextW(dc, item.text, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void EraseToBorder(HDC dc) {
    const ActionPanelState& p = P();
    if (p.width <= 0 || p.height <= 0) return;
    SetPatternBrushOriginAt(dc, BorderBrush(), 0, 0);
    RECT r{p.x, p.y, p.x + p.width, p.y + p.height};
    FillRect(dc, &r, BorderBrush());
}

void DrawPanel(HDC dc) {
    const ActionPanelState& p = P();
    if (p.width <= 0 || p.height <= 0 || p.itemCount == 0) return;
    // Everything is composed in a bitmap and copied in one step, so the panel does not flicker
    // while the selection moves.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, p.width, p.height);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all{0, 0, p.width, p.height};
    // The bitmap begins at the panel's corner, not the window's. The panel's position is passed so
    // that the border's pattern can run on across its edge.
    SetPatternBrushOrigin(mem, BorderBrush(), p.x, p.y, p.width);
    FillRect(mem, &all, BorderBrush());
    RECT frame{0, gActionPanelItems[0].y - 1, p.width, p.height};
    FrameRect(mem, &frame, BorderTextBrush());
    HGDIOBJ oldPen = SelectObject(mem, gBorderTextPen ? static_cast<HGDIOBJ>(gBorderTextPen) : GetStockObject(BLACK_PEN));
    // Starts at 1 because the frame already draws the line above the first item.
    for (int i = 1; i < p.itemCount; ++i) {
        const int y = gActionPanelItems[i].y - 1;
        MoveToEx(mem, 1, y, nullptr);
        LineTo(mem, p.width - 1, y);
    }
    SelectObject(mem, oldPen);
    for (int i = 0; i < p.itemCount; ++i) DrawItem(mem, gActionPanelItems[i]);
    BitBlt(dc, p.x, p.y, p.width, p.height, mem, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC first, as GDI does not delete one that is still
    // selected.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

void Select(int index) {
    ActionPanelState& p = P();
    // Also guards the remainder below against a division by zero.
    if (p.itemCount == 0) return;
    // Wraps at both ends. With four items, 4 becomes 0; -1 has the remainder -1 in C++, and adding
    // 4 turns it into 3.
    index = ((index % p.itemCount) + p.itemCount) % p.itemCount;
    if (index == p.selected) return;
    if (p.selected >= 0 && p.selected < p.itemCount) gActionPanelItems[p.selected].selected = 0;
    p.selected = index;
    gActionPanelItems[index].selected = 1;
    RedrawActionPanel();
}

void StartScanDelay(int ms) {
    StartDelay(kSlotAutoScan);
    ArmDelayMs(kSlotAutoScan, static_cast<std::uint32_t>(std::max(0, ms)));
}

}  // namespace

// The order of the tests is the priority: when continuing and a new game are both enabled, mode 2
// wins over mode 1. 0 hides the panel.
int ComputeActionPanelMode() {
    if (!IsAccessibilitySelectionOn()) return 0;
    if (IsCommandEnabled(ID_CONTINUE_GAME)) return 2;
    if (IsCommandEnabled(ID_COMPARE_DEAL)) return 3;
    if (IsCommandEnabled(ID_RESUME_INTERRUPTED_GAME)) return 4;
    if (IsCommandEnabled(ID_NEW_GAME)) return 1;
    if (IsCommandEnabled(ID_TERMINATE_QUICKLY)) return 5;
    return 0;
}

void LayoutActionPanel() {
    ActionPanelState& p = P();
    const AreaRect& side = gSidePanelArea;
    p.width = PercentOf(90, side.width);
    // Half of the width left over goes to each side, which centres the panel.
    const int m = (side.width - p.width) / 2;
    p.x = side.x + m;
    // The area below the score panel, which the deal scroll bar takes in a file.
    p.height = gDealScrollBarRect[1] - (gTabletMode ? m / 2 : 0);
    p.y = side.y + side.height - p.height - (gTabletMode ? m / 2 : 0);
    // A very low side panel would leave items of no height: they keep a pixel.
    p.itemHeight = std::max(1, std::min((p.height - 8) / 7, 2 * kTextLineHeightBySize[std::clamp<int>(gTableSizeClass, 0, 4)]));
    p.itemWidth = p.width - 2;
    int h = 0;
    MeasureTableText(gTableSizeClass, 2, L"  ", &p.spacing, &h);
    // The picture keeps a margin of at most two pixels above and below.
    const int inner = p.itemHeight - 2 * std::min(2, PercentOf(5, p.itemHeight));
    p.imageSizeIndex = 0;
    // Takes the largest picture of sizes 3 to 1 that fits, and size 0 when none does.
    for (int size = 3; size >= 1; --size)
        if (kToolbarBitmapHeights[size] <= inner) {
            p.imageSizeIndex = size;
            break;
        }
    p.imageWidth = kToolbarBitmapWidths[p.imageSizeIndex];
    p.imageHeight = kToolbarBitmapHeights[p.imageSizeIndex];
    p.imageOffset = (p.itemHeight - p.imageHeight) / 2;
    // Items that already exist must follow the new sizes.
    if (p.itemCount > 0) PlaceItems();
}

void DrawActionPanel(HDC dc) {
    if (!dc) return;
    ActionPanelState& p = P();
    const int mode = ComputeActionPanelMode();
    if (mode == 0) {
        // Only the change from shown to hidden stops the scan and erases the area; later calls
        // leave that part of the window alone.
        if (p.mode != 0) {
            p.mode = 0;
            DisarmDelay(kSlotAutoScan);
            EraseToBorder(dc);
        }
        return;
    }
    p.mode = mode;
    if (mode != p.builtMode) {
        BuildItems(mode);
        // The first delay starts only with a new list. A repaint after a scan step therefore does
        // not restart it.
        if (IsAccessibilitySelectionType(1)) StartScanDelay(gAccessDelayMenuFirst);
    }
    PlaceItems();
    DrawPanel(dc);
    if (gMainWindow) SetFocus(gMainWindow);
}

void RedrawActionPanel() {
    if (!gMainWindow) return;
    PaintOnMainWindow([](HDC dc) { DrawActionPanel(dc); });
}

// No mode is -1, so the next drawing builds the items again, with fresh texts and the last item
// selected.
void InvalidateActionPanel() {
    if (P().mode != 0) P().builtMode = -1;
}

void RefreshActionPanel() {
    InvalidateActionPanel();
    RedrawActionPanel();
}

int IsActionPanelShown() { return P().mode != 0 ? 1 : 0; }

// The command is posted, so it runs after this call has returned. 0 tells the caller that nothing
// was selected to activate.
int ActivateActionPanelItem() {
    const ActionPanelState& p = P();
    if (p.mode == 0 || p.selected < 0 || p.selected >= p.itemCount) return 0;
    PostMainCommand(gActionPanelItems[p.selected].command);
    return 1;
}

// While the panel is shown, 1 is returned for every id, even one that is not an arrow and moves
// nothing.
int OnActionPanelArrowKey(int id) {
    if (P().mode == 0) return 0;
    if (id == ID_KEY_RIGHT || id == ID_KEY_DOWN) Select(P().selected + 1);
    else if (id == ID_KEY_LEFT || id == ID_KEY_UP) Select(P().selected - 1);
    return 1;
}

int OnActionPanelWheel(WPARAM wParam) {
    if (!IsAccessibilitySelectionType(0) || P().itemCount < 2) return 0;
    // The wheel's distance is a signed value in the high word: 0xFF88 is -120, a turn towards the
    // user, and selects the next item.
    const int delta = static_cast<short>(HIWORD(wParam));
    if (delta < 0) Select(P().selected + 1);
    else if (delta > 0) Select(P().selected - 1);
    return 0;
}

// Does nothing until the delay has been armed and has run out. Each step then arms the delay for
// the next one, so the scan keeps going round the list.
void OnActionPanelScanTick() {
    if (P().mode == 0 || !IsDelayArmed(kSlotAutoScan) || !IsDelayElapsed(kSlotAutoScan)) return;
    DisarmDelay(kSlotAutoScan);
    Select(P().selected + 1);
    StartScanDelay(gAccessDelayMenuNext);
}

// Passes the state of the five commands that decide the panel's mode on to EnableCommand.
void RefreshMainActionButtons() {
    for (int id : {ID_NEW_GAME, ID_RESUME_INTERRUPTED_GAME, ID_CONTINUE_GAME, ID_COMPARE_DEAL, ID_TERMINATE_QUICKLY})
        EnableCommand(id, IsCommandEnabled(id) != 0);
}
