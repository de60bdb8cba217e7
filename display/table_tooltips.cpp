// Table tooltips: each is the tooltip control of a hidden toolbar window, its
// tools are rectangles of the main window registered by the painters, and
// every text is asked for when the tip is about to show.
#include "display/table_tooltips.h"
#include "display/table_painters.h"

#include "ai/bidding/bid_meaning_text.h"
#include "display/bitmap_helpers.h"
#include "display/card_painting.h"
#include "display/hand_layout.h"
#include "display/table_layout.h"
#include "display/toolbars.h"
#include "display/big_buttons.h"
#include "display/tablet_bar.h"
#include "display/main_window_placement.h"
#include "engine/belote.h"
#include "engine/bidding_box.h"
#include "engine/card_play.h"
#include "engine/contract_tooltip.h"
#include "engine/deal_model.h"
#include "files/settings_keys.h"
#include "resources/menu_texts.h"
#include "resources/short_texts.h"
#include "resources/string_helpers.h"
#include "shell/command_dispatcher.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

// Serves hover texts for regions and windows of the main window through nine tooltip controls,
// plus one click tooltip used only while a workaround is on. Tools are added to a control by
// rectangle or by window, and RelayMouseToTooltips feeds the mouse messages to the controls. When
// a control wants its text, OnTooltipNotify passes the request to GetTooltipText, which turns the
// tool id into words in one shared buffer. CreateTableTooltips needs the main window to exist, and
// switching goes through ActivateTooltip so that the recorded on/off states stay true.
HWND gMeldBoxTooltip, gBeloteZoneTooltip, gTrickAreaTooltip, gBidBoxTooltip, gCardTooltip, gScorePanelTooltip,
    gStatusTextTooltip, gClockTooltip, gTabletBarTooltip;
bool gTooltipActive[9];
// OnTooltipGetDispInfo hands the control a pointer to this buffer, so it has to outlive the
// notification. Each new request overwrites it.
wchar_t gTooltipText[kTooltipTextChars];
HWND gClickTooltip;
// Rearm is set when another tip pops and is spent by OnTooltipClickActivation, which turns Relay
// on. Relay lets mouse messages through to the click tooltip until that tooltip pops itself.
BYTE gClickTooltipRearm, gClickTooltipRelay;

namespace {

// The controls in the order of their gTooltipActive slots.
HWND* const kTooltipSlots[9] = {&gMeldBoxTooltip,    &gBeloteZoneTooltip, &gTrickAreaTooltip,
                                &gBidBoxTooltip,     &gScorePanelTooltip, &gStatusTextTooltip,
                                &gClockTooltip,      &gCardTooltip,       &gTabletBarTooltip};
// Has to stay the index of gTabletBarTooltip in kTooltipSlots.
constexpr int kTabletBarSlot = 8;

std::vector<HWND> gTooltipHosts;   // the hidden toolbars carrying them

// Flags and rectangle stay zero for the caller to fill in. The callback text makes the control ask
// by notification each time instead of keeping a copy.
TOOLINFOW ToolOf(HWND owner, UINT_PTR id) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = owner;
    ti.uId = id;
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    return ti;
}

// wcsncpy leaves no terminator when the source fills the count, hence the explicit zero in the
// last place.
void CopyCut(const wchar_t* from) {
    std::wcsncpy(gTooltipText, from, kTooltipTextChars - 1);
    gTooltipText[kTooltipTextChars - 1] = 0;
}

void CommandTooltipInto(int id) {
    // The command texts have a larger buffer than ours: cut them to it.
    wchar_t text[kTooltipChars];
    GetCommandTooltip(text, id);
    // The menu's mnemonic mark is no part of the text a tooltip shows.
    RemoveFirstAmpersand(text);
    CopyCut(text);
}

// The flag is tested first because uId is a window handle only for such tools; for a rectangle
// tool it is a plain number.
bool IsBigButtonOrDealBox(const TOOLINFOW& tool) {
    if (!(tool.uFlags & TTF_IDISHWND)) return false;
    HWND w = reinterpret_cast<HWND>(tool.uId);
    for (HWND b : gBigButtonWindows)
        if (b && b == w) return true;
    return false;
}

// The card tooltip holds one tool at a time under a fixed id, so the previous card's rectangle is
// removed before the new one is added.
void SetCardTool(const RECT& rect) {
    if (!gCardTooltip) return;
    ActivateTooltip(gCardTooltip, false);
    RemoveAllTooltipTools(gCardTooltip);
    AddTooltipRect(gMainWindow, gCardTooltip, kCardTooltipTool, rect);
    ActivateTooltip(gCardTooltip, true);
    NudgeCursor();
}

// Returning early for an unchanged card keeps mouse moves within it from tearing the tip down and
// restarting its delay.
void HoverCard(int suit, int slot, const RECT& rect) {
    if (gHoverCardSuit == suit && gHoverCardValue == slot) return;
    gHoverCardSuit = suit;
    gHoverCardValue = slot;
    SetCardTool(rect);
}

}  // namespace

HWND CreateToolbarTooltip(HWND parent, int id) {
    HWND host = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                static_cast<DWORD>(WS_CHILD) | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NOMOVEY, 0, 0, 0, 0,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gInstance, nullptr);
    if (!host) return nullptr;
    // Recorded before the tooltip is queried, so DestroyTableTooltips also finds a host whose
    // query failed.
    gTooltipHosts.push_back(host);
    HWND tip = reinterpret_cast<HWND>(SendMessageW(host, TB_GETTOOLTIPS, 0, 0));
    if (!tip) return nullptr;
    // The automatic setting derives all three delays from one value, so it goes first; the next
    // two lines then override the initial delay with 400 ms and the reshow delay with 0.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(32767, 0));
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(400, 0));
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(0, 0));
    SendMessageW(tip, TTM_ACTIVATE, 0, 0);
    return tip;
}

// The ids belong to the host toolbars, not to tools. The order here differs from kTooltipSlots, so
// an index into this list is no gTooltipActive slot.
void CreateTableTooltips() {
    struct Entry {
        HWND* control;
        int id;
    } const kCreationOrder[] = {{&gMeldBoxTooltip, 6000},    {&gBeloteZoneTooltip, 6001}, {&gTrickAreaTooltip, 6002},
                                {&gBidBoxTooltip, 6003},     {&gScorePanelTooltip, 6006}, {&gStatusTextTooltip, 6007},
                                {&gClockTooltip, 6008},      {&gTabletBarTooltip, 6009},  {&gCardTooltip, 6004}};
    for (const Entry& e : kCreationOrder) *e.control = CreateToolbarTooltip(gMainWindow, e.id);
    std::fill(std::begin(gTooltipActive), std::end(gTooltipActive), false);
    // Also sets the hovered card to none, so the first card pointed at counts as a change.
    HideCardHoverTooltip(gCardTooltip);
    CreateClickTooltip();
}

// The hosts are children of the main window and may already be gone with it, hence the IsWindow
// test. Nulling the slots turns later calls on these controls into no-ops.
void DestroyTableTooltips() {
    // Each host toolbar destroys its tooltip with it.
    for (HWND host : gTooltipHosts)
        if (IsWindow(host)) DestroyWindow(host);
    gTooltipHosts.clear();
    for (HWND* slot : kTooltipSlots) *slot = nullptr;
    if (gClickTooltip) DestroyWindow(gClickTooltip);
    gClickTooltip = nullptr;
    gClickTooltipRearm = gClickTooltipRelay = 0;
}

// Null is refused first, since a control that was not created leaves null in its slot and would
// match. The click tooltip has no slot and gives -1.
int TooltipIndex(HWND tooltip) {
    if (!tooltip) return -1;
    for (int i = 0; i < 9; ++i)
        if (*kTooltipSlots[i] == tooltip) return i;
    return -1;
}

void ActivateTooltip(HWND tooltip, bool active) {
    if (!tooltip) return;
    SendMessageW(tooltip, TTM_ACTIVATE, active ? 1 : 0, 0);
    const int slot = TooltipIndex(tooltip);
    if (slot >= 0) gTooltipActive[slot] = active;
}

void AddWindowTool(HWND tooltip, HWND window, bool centred) {
    if (!tooltip || !window) return;
    TOOLINFOW ti = ToolOf(gMainWindow, reinterpret_cast<UINT_PTR>(window));
    // Subclassing lets the control watch the window's mouse messages itself. Help mode centres the
    // tip whatever the caller asked for.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS | (centred || gHelpMode ? TTF_CENTERTIP : 0u);
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

// Without TTF_SUBCLASS the control sees the mouse over this rectangle only through
// RelayMouseToTooltips. The rectangle is in the owner's client coordinates.
void AddTooltipRect(HWND owner, HWND tooltip, int toolId, const RECT& rect) {
    if (!tooltip || !owner) return;
    TOOLINFOW ti = ToolOf(owner, static_cast<UINT_PTR>(toolId));
    ti.uFlags = gHelpMode ? TTF_CENTERTIP : 0u;
    ti.rect = rect;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void RemoveAllTooltipTools(HWND tooltip) {
    if (!tooltip) return;
    const LRESULT count = SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        // Index 0 is read every time because a deletion moves the remaining tools down; with three
        // tools, a rising index would skip the second.
        if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti))) break;
        SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

void SetToolsCentred(HWND tooltip, bool centred) {
    if (!tooltip) return;
    const LRESULT count = SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&ti))) break;
        // Big buttons keep the centring they were registered with.
        if (IsBigButtonOrDealBox(ti)) continue;
        ti.uFlags = centred ? (ti.uFlags | TTF_CENTERTIP) : (ti.uFlags & ~static_cast<UINT>(TTF_CENTERTIP));
        SendMessageW(tooltip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

void RefreshAllTooltips() {
    // A copy is needed because switching the controls off below overwrites gTooltipActive. If only
    // slots 0 and 4 were on, all nine go off and just those two come back.
    bool remembered[9];
    std::copy(std::begin(gTooltipActive), std::end(gTooltipActive), remembered);
    for (HWND* slot : kTooltipSlots) ActivateTooltip(*slot, false);
    POINT at{};
    if (GetCursorPos(&at)) SetCursorPos(at.x, at.y);
    for (int i = 0; i < 9; ++i) ActivateTooltip(*kTooltipSlots[i], remembered[i]);
}

void RelayMouseToTooltips(const MSG* message) {
    // The mouse moves and button messages, not the wheel.
    if (!message || message->message < WM_MOUSEMOVE || message->message > WM_MBUTTONUP) return;
    const LPARAM m = reinterpret_cast<LPARAM>(message);
    for (int i = 0; i < 9; ++i) {
        HWND tip = *kTooltipSlots[i];
        if (!tip || (i == kTabletBarSlot && !gTabletMode)) continue;
        SendMessageW(tip, TTM_RELAYEVENT, 0, m);
    }
    if (gClickTooltip && gClickTooltipRelay) SendMessageW(gClickTooltip, TTM_RELAYEVENT, 0, m);
}

int AreTooltipsAllowedNow() {
    // A finger on the glass: the tip would pop under it.
    return gTouchPress ? 0 : 1;
}

// A result of 1 means gTooltipText is the answer, even when empty; 0 sends the caller to the
// string resource numbered toolId. For example, 6034 loads text 31211 with suit 2, while 6110
// returns straight from the tablet-bar branch. An id that leaves the buffer empty in the chain
// below gets the command text.
int GetTooltipText(int toolId) {
    gTooltipText[0] = 0;
    if (!AreTooltipsAllowedNow()) return 1;
    // The meaning of the bid being chosen is final even when empty.
    if (toolId == kBidButtonTooltipTool) {
        DescribeProposedBid(gTooltipText, kTooltipTextChars);
        return 1;
    }
    // A coinchée bid bubble tells the bid's meaning; it and the tablet-bar
    // texts are final even when empty.
    if (toolId >= 6200 && toolId <= 6328) {
        DescribeHistoryBid(gTooltipText, kTooltipTextChars, toolId);
        return 1;
    }
    if (toolId >= 6100 && toolId <= 6139) {
        GetTabletBarTooltip(gTooltipText, kTooltipTextChars, toolId);
        return 1;
    }
    if (toolId == kCardTooltipTool) GetCardTooltipText(gTooltipText, kTooltipTextChars);
    else if (toolId == 6061) BuildContractTooltip(gTooltipText, kTooltipTextChars);
    else if (toolId == 6062) GetStatusTooltipText(gTooltipText, kTooltipTextChars);
    else if (toolId == 2005) FormatTerminateQuicklyTip(gTooltipText, kTooltipTextChars);
    else if (toolId == kBeloteTooltipSuit || toolId == kBeloteTooltipAllTrump)
        GetBeloteZoneTooltipText(gTooltipText, kTooltipTextChars, toolId);
    else if (toolId >= 6032 && toolId <= 6035) LoadTextWithSuit(gTooltipText, kTooltipTextChars, toolId - 6032, 31211);
    gTooltipText[kTooltipTextChars - 1] = 0;
    if (!gTooltipText[0]) CommandTooltipInto(toolId);
    return gTooltipText[0] ? 1 : 0;
}

bool OnTooltipGetDispInfo(NMHDR* header) {
    if (!header || header->code != TTN_GETDISPINFOW) return false;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    // A tool named by its window carries its command as control id.
    const int id = (info->uFlags & TTF_IDISHWND) ? GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                                                 : static_cast<int>(header->idFrom);
    info->hinst = gInstance;
    if (GetTooltipText(id)) {
        info->lpszText = gTooltipText;
        if ((info->uFlags & TTF_RTLREADING) && !IsRtlText(gTooltipText)) info->uFlags &= ~static_cast<UINT>(TTF_RTLREADING);
    } else {
        // A resource number in place of a pointer makes the control load the string itself from
        // the module set in hinst.
        info->lpszText = const_cast<LPWSTR>(MAKEINTRESOURCEW(id));
    }
    return true;
}

// When the click tooltip pops, its relay ends. The pop of another tip restarts the click tooltip
// by switching it off and on, and leaves it waiting for OnTooltipClickActivation.
void OnTooltipPop(int toolId) {
    if (toolId == kClickTooltipTool) {
        gClickTooltipRelay = 0;
        return;
    }
    if (!gClickTooltip) return;
    SendMessageW(gClickTooltip, TTM_ACTIVATE, 0, 0);
    SendMessageW(gClickTooltip, TTM_ACTIVATE, 1, 0);
    gClickTooltipRearm = 1;
    NudgeCursor();
}

LRESULT OnToolbarCustomDraw(NMHDR* header) {
    if (!header || header->code != static_cast<UINT>(NM_CUSTOMDRAW)) return CDRF_DODEFAULT;
    wchar_t className[32] = L"";
    GetClassNameW(header->hwndFrom, className, 32);
    // Other common controls send NM_CUSTOMDRAW with different structures, so the class is checked
    // before the cast.
    if (std::wcscmp(className, TOOLTIPS_CLASSW) != 0) return CDRF_DODEFAULT;
    auto* draw = reinterpret_cast<NMTTCUSTOMDRAW*>(header);
    if (draw->dwDrawStage == CDDS_PREPAINT && !IsRtlText(gTooltipText)) draw->uDrawFlags &= ~static_cast<UINT>(DT_RIGHT);
    return CDRF_DODEFAULT;
}

bool OnTooltipNotify(NMHDR* header, LRESULT* result) {
    if (!header || !result) return false;
    *result = 0;
    if (OnTooltipGetDispInfo(header)) return true;
    if (header->code == TTN_POP) {
        // A window tool reports its window as id: none of the numbered tools.
        OnTooltipPop(header->idFrom <= 0xFFFF ? static_cast<int>(header->idFrom) : 0);
        return true;
    }
    if (header->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        wchar_t className[32] = L"";
        GetClassNameW(header->hwndFrom, className, 32);
        // Returning false leaves the custom draw of other controls to the caller;
        // OnToolbarCustomDraw alone could not signal that.
        if (std::wcscmp(className, TOOLTIPS_CLASSW) != 0) return false;
        *result = OnToolbarCustomDraw(header);
        return true;
    }
    return false;
}

int IsTooltipClickWorkaroundOn() {
    return gOsBugTooltipClick && (gButtonTooltips || gScreenTooltips || gCoincheBidTooltips) ? 1 : 0;
}

// Calling it again is harmless: an existing control, or the workaround being off, ends it at once.
void CreateClickTooltip() {
    if (!IsTooltipClickWorkaroundOn() || gClickTooltip) return;
    gClickTooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", static_cast<DWORD>(WS_POPUP), CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, gMainWindow, nullptr, gInstance, nullptr);
    if (!gClickTooltip) return;
    SendMessageW(gClickTooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(0, 0));
    SendMessageW(gClickTooltip, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(0, 0));
    // With no initial delay and 1 ms on screen, the tip pops almost as soon as it shows, and that
    // pop clears gClickTooltipRelay.
    SendMessageW(gClickTooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(1, 0));
    TOOLINFOW ti = ToolOf(gMainWindow, kClickTooltipTool);
    ti.rect = RECT{0, 0, static_cast<LONG>(gWorkAreaSize[0]), static_cast<LONG>(gWorkAreaSize[1])};
    // A fixed space replaces the callback, so no text is requested; an empty text would keep the
    // tip from showing.
    ti.lpszText = const_cast<LPWSTR>(L" ");
    SendMessageW(gClickTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(gClickTooltip, TTM_ACTIVATE, 1, 0);
}

// Works once per pop: the flag is cleared here, so further calls do nothing until OnTooltipPop
// sets it again.
void OnTooltipClickActivation() {
    if (!gClickTooltipRearm) return;
    gClickTooltipRearm = 0;
    gClickTooltipRelay = 1;
}

void ArmClickTooltipRelay() { gClickTooltipRelay = 1; }

// Hands are searched before the trick, and the first seat with a card under the point wins.
// Outside help mode, Shift must be held.
void UpdateCardHoverTooltip(WPARAM keyFlags, POINT point) {
    if (!(keyFlags & MK_SHIFT) && !gHelpMode) {
        HideCardHoverTooltip(gCardTooltip);
        return;
    }
    for (int seat = 0; seat < 4; ++seat) {
        const int k = FindDisplayedCardAt(seat, point.x, point.y);
        if (k < 0) continue;
        const HandCardView& v = gHandDisplay[seat][k];
        HoverCard(v.suit, v.slot, HandCardHitRect(seat, v));
        return;
    }
    const int t = FindTrickCardAt(point.x, point.y);
    if (t >= 0) {
        const CardHitRect& c = gTrickCardHits[t];
        // A trick hit stores only its corner, so the rectangle is built from the current card
        // size.
        HoverCard(c.suit, c.slot, RECT{c.x, c.y, c.x + gCardSize.width, c.y + gCardSize.height});
        return;
    }
    HideCardHoverTooltip(gCardTooltip);
}

void HideCardHoverTooltip(HWND tooltip) {
    // 25 stands for no card. Without this reset, returning to the same card would look unchanged
    // to HoverCard and its tip would stay off.
    gHoverCardSuit = gHoverCardValue = 25;
    ActivateTooltip(tooltip, false);
}

void OnShiftKeyDown(int key, LPARAM keyData) {
    // Bit 30: the key was already down (auto-repeat).
    if (key == VK_SHIFT && !(keyData & (static_cast<LPARAM>(1) << 30))) NudgeCursor();
}

void OnShiftKeyUp(HWND tooltip, int key) {
    if (key == VK_SHIFT) HideCardHoverTooltip(tooltip);
}
