// The controls' messages and notifications as the program uses them: edit
// (EN_CHANGE also on a set text, limit, read-only, integers), combo box and
// list box choices, scroll-bar codes, tree-view walks and notifications,
// tooltip delays and callback text, a tooltip waiting while its window is
// disabled, keys held down, toolbar states and clicks, pop-up menus.
#include "platform/backend/headless/headless.h"
#include "platform/core/input.h"
#include "platform/core/input_events.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One recorded message. The meaning of the fields depends on the message: id is the control's id,
// or the virtual key or character code for keys. extra is the selected tree item's data, the
// pressed key's character, or the high word of a scroll message.
struct Note {
    UINT message;
    int id;
    int code;
    int extra;
};
// Filled by the window procedures below and read by the tests. It lives across tests, so SetUp
// empties it, and a test that wants to count from a later point clears it itself.
std::vector<Note> gNotes;
// Global because the tooltip callback hands out a pointer to this buffer, which must still be
// valid after ParentProc has returned.
std::wstring gTipText = L"Astuce";

// Records what the parent is told and changes nothing in the controls. A scroll bar therefore gets
// no new position from its owner here, which the scroll-bar test relies on.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: gNotes.push_back({message, LOWORD(wParam), HIWORD(wParam), 0}); return 0;
    // Keys: the key, whether it was down already (bit 30), its character.
    case WM_KEYDOWN: case WM_CHAR:
        // For WM_KEYDOWN wParam is the key, for WM_CHAR it is the character. The character is also
        // read from lParam, so a WM_KEYDOWN note can show which character its key carries.
        gNotes.push_back({message, static_cast<int>(wParam), static_cast<int>((lParam >> 30) & 1),
                          static_cast<int>(KeyMessageCharacter(lParam))});
        return 0;
    // A scroll-bar control passes its own handle in lParam, from which the id is taken. The code
    // is the low word of wParam.
    case WM_VSCROLL: case WM_HSCROLL: gNotes.push_back({message, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam), HIWORD(wParam)}); return 0;
    case WM_NOTIFY: {
        auto* h = reinterpret_cast<NMHDR*>(lParam);
        int extra = 0;
        // The cast to the larger structure is valid only for this code, so the code is tested
        // first. Other notifications leave extra at 0.
        if (h->code == TVN_SELCHANGEDW) extra = static_cast<int>(reinterpret_cast<NMTREEVIEWW*>(lParam)->itemNew.lParam);
        // A tool added with LPSTR_TEXTCALLBACKW has no text of its own. The owner must fill in
        // lpszText before it returns from this notification.
        if (h->code == TTN_GETDISPINFOW) reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = gTipText.data();
        // Common-control codes are unsigned values near the top of the range and turn negative as
        // int. Tests must cast them the same way when they call Count.
        gNotes.push_back({message, static_cast<int>(h->idFrom), static_cast<int>(h->code), extra});
        return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Adds up the comparisons as 0 or 1 over every note since the last clear, so results are running
// totals. extra is not compared.
int Count(UINT message, int id, int code) {
    int n = 0;
    for (const Note& note : gNotes) n += note.message == message && note.id == id && note.code == code;
    return n;
}

// Gives each test a fresh visible parent whose messages land in gNotes. Controls made with Make
// are its children and are destroyed along with it.
class Controls : public ::testing::Test {
protected:
    HWND parent = nullptr;
    void SetUp() override {
        HeadlessInstall();
        InitCommonControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = ParentProc;
        // A window class may name a system colour in place of a brush, as the colour's index plus
        // one. The one keeps index 0 from looking like a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
        wc.lpszClassName = L"ControlsTestParent";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, L"ControlsTestParent", L"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, nullptr, nullptr, nullptr, nullptr);
        SetActiveWindow(parent);
        // Comes after creation and activation, so that notes from setting up the window do not
        // enter a test's counts.
        gNotes.clear();
    }
    // The pump drains what is still queued after the destruction, so that it does not reach the
    // next test.
    void TearDown() override { DestroyWindow(parent); HeadlessPumpMessages(); }
    // For a child window the menu parameter carries the control's id, hence the cast. x and y are
    // relative to the parent's client area.
    HWND Make(LPCWSTR cls, DWORD style, int id, int x, int y, int w, int h, LPCWSTR text = L"") {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    }
};

TEST_F(Controls, EditNotifiesChangesKeepsItsLimitAndHonoursReadOnly) {
    HWND edit = Make(WC_EDITW, WS_TABSTOP, 10, 10, 10, 120, 20);
    SetWindowTextW(edit, L"12");
    EXPECT_EQ(Count(WM_COMMAND, 10, EN_CHANGE), 1);   // a set text notifies too
    SendMessageW(edit, EM_LIMITTEXT, 4, 0);
    SetFocus(edit);
    // Puts the caret behind "12", so that the typed characters are appended.
    SendMessageW(edit, EM_SETSEL, 2, 2);
    // The limit is 4: "12" takes the 3 and the 4, and the 5 is refused. That gives "1234" and a
    // single EN_MAXTEXT.
    DriverType(L"345");
    HeadlessPumpMessages();
    EXPECT_EQ(DriverText(parent, 10), L"1234");
    EXPECT_EQ(Count(WM_COMMAND, 10, EN_MAXTEXT), 1);
    DriverPressKey(VK_BACK);
    HeadlessPumpMessages();
    EXPECT_EQ(DriverText(parent, 10), L"123");
    SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
    DriverType(L"9");
    HeadlessPumpMessages();
    EXPECT_EQ(DriverText(parent, 10), L"123");
    SetFocus(parent);
    EXPECT_EQ(Count(WM_COMMAND, 10, EN_KILLFOCUS), 1);
}

TEST_F(Controls, DialogItemIntegersReadAndWrite) {
    Make(WC_EDITW, 0, 11, 10, 10, 80, 20);
    struct Case { const wchar_t* text; BOOL isSigned; BOOL translated; UINT value; };
    // Blanks around a number are accepted, but a sign in an unsigned read, a trailing letter and
    // an empty text are not. The signed limits are tried on both sides: 2147483648 is one too
    // many, while -2147483648 just fits and reads as 0x80000000. A failed read gives 0.
    const Case cases[] = {
        {L"42", FALSE, TRUE, 42}, {L" -17 ", TRUE, TRUE, static_cast<UINT>(-17)}, {L"-17", FALSE, FALSE, 0},
        {L"12a", FALSE, FALSE, 0}, {L"", TRUE, FALSE, 0}, {L"99999999999", FALSE, FALSE, 0},
        {L"2147483648", TRUE, FALSE, 0}, {L"-2147483648", TRUE, TRUE, 0x80000000u},
    };
    for (const Case& c : cases) {
        SetDlgItemTextW(parent, 11, c.text);
        // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison
        // below.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(parent, 11, &ok, c.isSigned), c.value) << std::wstring(c.text).size();
        EXPECT_EQ(ok, c.translated);
    }
    // The value travels as unsigned; the last argument makes it print as "-5" and not as
    // 4294967291.
    SetDlgItemInt(parent, 11, static_cast<UINT>(-5), TRUE);
    EXPECT_EQ(DriverText(parent, 11), L"-5");
}

TEST_F(Controls, ComboBoxChoosesByKeysAndByItsDroppedList) {
    HWND combo = Make(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_TABSTOP, 20, 10, 10, 120, 100);
    for (const wchar_t* t : {L"Un", L"Deux", L"Trois"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    // Adding strings chooses none of them.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(Count(WM_COMMAND, 20, CBN_SELCHANGE), 0);   // the program's choice does not notify
    RECT r{};
    GetClientRect(combo, &r);
    EXPECT_LT(r.bottom, 40);                              // the field is one line; the rest is the list's
    SetFocus(combo);
    DriverPressKey(VK_DOWN);
    HeadlessPumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Count(WM_COMMAND, 20, CBN_SELCHANGE), 1);
    DriverClick(parent, 20);
    HeadlessPumpMessages();
    ASSERT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
    // The open list holds the focus, which is how the test reaches it. Its parent is kept because
    // that window has to be gone once a choice is made.
    HWND list = GetFocus();
    HWND drop = GetParent(list);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    DriverClickAt(list, item.left + 5, (item.top + item.bottom) / 2);
    HeadlessPumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    // A running total: one change from the Down key and one from the click in the list.
    EXPECT_EQ(Count(WM_COMMAND, 20, CBN_SELCHANGE), 2);
    EXPECT_FALSE(IsWindow(drop));
}

TEST_F(Controls, ListBoxNotifiesClicksAndScrollsWithTheWheel) {
    HWND list = Make(WC_LISTBOXW, LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL, 30, 10, 10, 150, 60);
    // The temporary string lives until the end of this statement, which is long enough because
    // SendMessageW returns only after the message has been handled.
    for (int i = 0; i < 20; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"Ligne " + std::to_wstring(i)).c_str()));
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 20);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    DriverClickAt(list, item.left + 5, item.top + 2);
    HeadlessPumpMessages();
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Count(WM_COMMAND, 30, LBN_SELCHANGE), 1);
    // The clock has not been advanced since the first click at this spot, so the second one counts
    // as a double click.
    DriverClickAt(list, item.left + 5, item.top + 2);
    HeadlessPumpMessages();
    EXPECT_EQ(Count(WM_COMMAND, 30, LBN_DBLCLK), 1);
    SetFocus(list);
    RECT lr{};
    GetWindowRect(list, &lr);
    RECT pr{};
    GetWindowRect(parent, &pr);
    // The wheel turns over the list, but its point is given from the parent window's corner, hence
    // the difference of the two rectangles. One notch towards the user moves the top line from 0
    // to 3.
    InputMouseWheel(parent, lr.left - pr.left + 5, lr.top - pr.top + 5, -WHEEL_DELTA);
    HeadlessPumpMessages();
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 3);
    SendMessageW(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);   // the chosen line moved up with the deletion
    wchar_t text[32] = {};
    // LB_GETTEXT is given no buffer size, so the caller must provide room for the longest line and
    // its terminator.
    SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::wstring(text), L"Ligne 1");
}

TEST_F(Controls, ScrollBarReportsEveryCodeAndMovesOnlyWhenTold) {
    HWND bar = Make(WC_SCROLLBARW, SBS_HORZ | WS_TABSTOP, 40, 10, 10, 200, 16);
    // Range 0 to 100, page 10, position 50. The thumb therefore stands near the middle, with track
    // to click on either side of it.
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 10, 50, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    DriverClickAt(bar, 3, 8);                 // left arrow
    DriverClickAt(bar, 197, 8);               // right arrow
    DriverClickAt(bar, 20, 8);                // track left of the thumb
    DriverClickAt(bar, 170, 8);               // track right of the thumb
    HeadlessPumpMessages();
    SetFocus(bar);
    DriverPressKey(VK_HOME);
    DriverPressKey(VK_END);
    HeadlessPumpMessages();
    std::vector<int> codes;
    for (const Note& n : gNotes)
        if (n.message == WM_HSCROLL && n.code != SB_ENDSCROLL) codes.push_back(n.code);
    EXPECT_EQ(codes, (std::vector<int>{SB_LINELEFT, SB_LINERIGHT, SB_PAGELEFT, SB_PAGERIGHT, SB_LEFT, SB_RIGHT}));
    // The bar only reports the requests. Since ParentProc answers none of them with a new
    // position, it is still at 50 after six of them.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
    SetScrollPos(bar, SB_CTL, 500, TRUE);
    // The highest position is maximum - page + 1, here 100 - 10 + 1 = 91, so 500 is cut down to
    // that.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 91);   // the last page's start
    // Dragging the thumb tracks, then sets the position.
    gNotes.clear();
    RECT pr{}, br{};
    GetWindowRect(parent, &pr);
    GetWindowRect(bar, &br);
    // With 16 pixels for each arrow, the track is 168 wide and ends at 184. At position 91 the
    // thumb touches that end, so 16 + 168 - 8 = 176 falls inside it. The rest converts to the
    // parent window's coordinates.
    int thumbX = br.left - pr.left + 16 + (200 - 32) * 91 / 91 - 8;
    InputMouseButton(parent, WM_LBUTTONDOWN, thumbX, br.top - pr.top + 8);
    InputMouseMove(parent, thumbX - 60, br.top - pr.top + 8);
    InputMouseButton(parent, WM_LBUTTONUP, thumbX - 60, br.top - pr.top + 8);
    HeadlessPumpMessages();
    // How many tracking reports a drag gives is left open, but the final position may be reported
    // only once, at the release.
    EXPECT_GE(Count(WM_HSCROLL, 40, SB_THUMBTRACK), 1);
    EXPECT_EQ(Count(WM_HSCROLL, 40, SB_THUMBPOSITION), 1);
}

TEST_F(Controls, TreeViewWalksSelectsAndExpands) {
    HWND tree = Make(WC_TREEVIEWW, TVS_HASBUTTONS | TVS_LINESATROOT, 50, 10, 10, 200, 150);
    // Adds an item as the last child of parentItem and returns its handle. data comes back later
    // as the item's lParam, which lets a notification be matched to its item.
    auto insert = [&](HTREEITEM parentItem, const wchar_t* text, LPARAM data) {
        TVINSERTSTRUCTW ins{};
        ins.hParent = parentItem;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_PARAM;
        // The field is not const because the same structure also serves for reading text.
        ins.item.pszText = const_cast<LPWSTR>(text);
        ins.item.lParam = data;
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
    };
    HTREEITEM a = insert(TVI_ROOT, L"A", 1);
    HTREEITEM a1 = insert(a, L"A1", 11);
    insert(TVI_ROOT, L"B", 2);
    auto next = [&](WPARAM how, HTREEITEM from) { return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from))); };
    EXPECT_EQ(next(TVGN_ROOT, nullptr), a);
    EXPECT_EQ(next(TVGN_CHILD, a), a1);
    EXPECT_EQ(next(TVGN_PARENT, a1), a);
    EXPECT_EQ(next(TVGN_NEXT, a1), nullptr);
    TVITEMW read{};
    // The mask selects which fields the control fills in.
    read.mask = TVIF_PARAM | TVIF_CHILDREN;
    read.hItem = a;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.cChildren, 1);
    EXPECT_EQ(read.lParam, 1);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a1));   // selecting shows the item's parents
    EXPECT_EQ(Count(WM_NOTIFY, 50, static_cast<int>(TVN_SELCHANGEDW)), 1);
    // The selection change has to be the latest note of all, and it carries A1's data, 11.
    EXPECT_EQ(gNotes.back().extra, 11);
    SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(Count(WM_NOTIFY, 50, static_cast<int>(TVN_ITEMEXPANDEDW)), 1);
    SetFocus(tree);
    DriverPressKey(VK_DOWN);
    HeadlessPumpMessages();
    // With A collapsed, A1 is no longer a visible line, so Down must land on B, the next sibling
    // of A.
    EXPECT_EQ(next(TVGN_CARET, nullptr), next(TVGN_NEXT, a));
    // TVI_ROOT stands for the whole tree, so this single call removes every item.
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
}

TEST_F(Controls, TooltipShowsCallbackTextAfterTheInitialDelayAndPops) {
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    TOOLINFOW ti{sizeof ti, 0, parent, 77, RECT{0, 0, 100, 100}, nullptr, LPSTR_TEXTCALLBACKW, 0};
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 400);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 1000);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // The tooltip learns of pointer moves only from messages relayed to it. The point is in the
    // parent's client area and inside the tool's rectangle.
    MSG move{parent, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20), 0, POINT{}};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    // 300 ms is short of the 400 ms delay; the further 150 brings the total to 450 and passes it.
    // The 1100 after that exceeds the 1000 ms display time.
    HeadlessAdvanceClock(300);
    EXPECT_FALSE(IsWindowVisible(tip));
    HeadlessAdvanceClock(150);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(Count(WM_NOTIFY, 77, static_cast<int>(TTN_GETDISPINFOW)), 1);
    HeadlessAdvanceClock(1100);
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ(Count(WM_NOTIFY, 77, static_cast<int>(TTN_POP)), 1);
    // A deactivated tooltip must stay hidden even though the same move is relayed and far more
    // than 400 ms go by.
    SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    HeadlessAdvanceClock(1000);
    EXPECT_FALSE(IsWindowVisible(tip));
    DestroyWindow(tip);
}

// A tip never comes up over a modal dialog: while its window is disabled it
// waits, and shows once the window takes input again.
TEST_F(Controls, TooltipWaitsWhileItsWindowIsDisabled) {
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    TOOLINFOW ti{sizeof ti, 0, parent, 77, RECT{0, 0, 100, 100}, nullptr, LPSTR_TEXTCALLBACKW, 0};
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 400);
    MSG move{parent, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20), 0, POINT{}};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    // Disabled after the move but before the delay has run out, so the wait is already under way
    // when the window stops taking input.
    EnableWindow(parent, FALSE);
    HeadlessAdvanceClock(450);
    EXPECT_FALSE(IsWindowVisible(tip));
    EnableWindow(parent, TRUE);
    // y = 120 lies below the tool's rectangle, so this move leaves the tool. The next one enters
    // it afresh and begins a new delay.
    MSG other{parent, WM_MOUSEMOVE, 0, MAKELPARAM(20, 120), 0, POINT{}};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&other));
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    HeadlessAdvanceClock(450);
    EXPECT_TRUE(IsWindowVisible(tip));
    DestroyWindow(tip);
}

// A key held down repeats: the repeated presses say the key was down
// already, and a character key keeps its character.
TEST_F(Controls, HeldKeysRepeatWithTheirCharacter) {
    SetFocus(parent);
    // Shift is given no character, so its notes end in 0. The second press without a release
    // between is the repeat.
    HeadlessKey(VK_SHIFT, true);
    HeadlessKey(VK_SHIFT, true);
    HeadlessKey(VK_SHIFT, false);
    HeadlessKey('A', true, L'a');
    HeadlessKey('A', true, L'a');
    HeadlessKey('A', false);
    HeadlessPumpMessages();
    std::vector<std::vector<int>> seen;
    for (const Note& n : gNotes)
        if (n.message == WM_KEYDOWN || n.message == WM_CHAR) seen.push_back({static_cast<int>(n.message), n.id, n.code, n.extra});
    // All keys are queued before the pump runs, so the characters made from the presses of A come
    // behind both of them. Each WM_CHAR keeps the repeat bit of its own press. Releases do not
    // appear, as ParentProc does not record them.
    const std::vector<std::vector<int>> expected = {
        {WM_KEYDOWN, VK_SHIFT, 0, 0}, {WM_KEYDOWN, VK_SHIFT, 1, 0},
        {WM_KEYDOWN, 'A', 0, L'a'},   {WM_KEYDOWN, 'A', 1, L'a'},
        {WM_CHAR, L'a', 0, L'a'},     {WM_CHAR, L'a', 1, L'a'}};
    EXPECT_EQ(seen, expected);
}

// An owner that removes and adds its tools again at each move (a redraw on
// hover) still gets its tip once the pointer rests on a tool.
TEST_F(Controls, TooltipShowsWhenTheOwnerRebuildsItsToolsUnderThePointer) {
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 400);
    // Removes and adds both tools: 77 covers the upper half of the square, 78 the lower. On the
    // first call there is nothing to remove yet.
    auto rebuild = [&] {
        for (int id : {77, 78}) {
            TOOLINFOW ti{sizeof ti, 0, parent, static_cast<UINT_PTR>(id), RECT{0, 0, 100, 100}, nullptr, LPSTR_TEXTCALLBACKW, 0};
            ti.rect = id == 77 ? RECT{0, 0, 100, 50} : RECT{0, 50, 100, 100};
            SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        }
    };
    rebuild();
    POINT screen{20, 70};
    ClientToScreen(parent, &screen);
    // After a rebuild no move is relayed, so the tooltip has to find the tool from the real cursor
    // position. It must agree with the relayed point.
    SetCursorPos(screen.x, screen.y);
    MSG move{parent, WM_MOUSEMOVE, 0, MAKELPARAM(20, 70), 0, POINT{}};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    // Takes away the very tool on which the wait began; the delay must still lead to a tip.
    rebuild();
    HeadlessAdvanceClock(450);
    EXPECT_TRUE(IsWindowVisible(tip));
    // y = 70 belongs to tool 78, so only that one is asked for its text.
    EXPECT_EQ(Count(WM_NOTIFY, 78, static_cast<int>(TTN_GETDISPINFOW)), 1);
    EXPECT_EQ(Count(WM_NOTIFY, 77, static_cast<int>(TTN_GETDISPINFOW)), 0);
    // Rebuilt while shown, it comes back after the short reshow delay.
    rebuild();
    EXPECT_FALSE(IsWindowVisible(tip));
    // Well under the initial 400 ms, so a tip that began the full wait again would fail here.
    HeadlessAdvanceClock(150);
    EXPECT_TRUE(IsWindowVisible(tip));
    // The pointer gone from the window: nothing shows after a rebuild.
    SetCursorPos(screen.x + 1000, screen.y);
    rebuild();
    HeadlessAdvanceClock(600);
    EXPECT_FALSE(IsWindowVisible(tip));
    // A tip shown at the screen's bottom right corner stays on the screen.
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // The relayed point below is still (20, 20), inside tool 77, while the cursor is in the
    // corner. The tip's place is thus tested against the cursor and not the message.
    SetCursorPos(screenW - 3, screenH - 3);
    MSG other{parent, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20), 0, POINT{}};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&other));
    HeadlessAdvanceClock(450);
    ASSERT_TRUE(IsWindowVisible(tip));
    RECT r{};
    GetWindowRect(tip, &r);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, screenW);
    EXPECT_LE(r.bottom, screenH);
    EXPECT_LT(r.bottom, screenH - 3);   // above the pointer
    DestroyWindow(tip);
}

TEST_F(Controls, ToolbarKeepsStatesByCommandAndSendsClicks) {
    HWND bar = Make(TOOLBARCLASSNAMEW, TBSTYLE_FLAT | CCS_NODIVIDER, 60, 0, 0, 300, 30);
    HDC screen = GetDC(nullptr);
    // Wide enough for three images of 16 pixels, the number announced to TB_ADDBITMAP. The message
    // returns the index of the first image added, hence 0.
    HBITMAP strip = CreateCompatibleBitmap(screen, 48, 15);
    ReleaseDC(nullptr, screen);
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(strip)};
    EXPECT_EQ(SendMessageW(bar, TB_ADDBITMAP, 3, reinterpret_cast<LPARAM>(&add)), 0);
    // Each entry starts with image index, command and state. The separator takes up an index too,
    // so command 1006 is button 2 and command 1007 is button 3.
    TBBUTTON buttons[4] = {{0, 1005, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
                           {1, 1006, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, 0}, {2, 1007, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}};
    SendMessageW(bar, TB_ADDBUTTONSW, 4, reinterpret_cast<LPARAM>(buttons));
    // States are addressed by command, whereas TB_GETITEMRECT below goes by index. A low word of 0
    // disables the button.
    SendMessageW(bar, TB_ENABLEBUTTON, 1007, MAKELPARAM(0, 0));
    EXPECT_EQ(SendMessageW(bar, TB_ISBUTTONENABLED, 1007, 0), 0);
    RECT r0{}, r2{};
    SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    SendMessageW(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r2));
    EXPECT_LT(r0.left, r2.left);
    DriverClickAt(bar, (r2.left + r2.right) / 2, (r2.top + r2.bottom) / 2);
    RECT r3{};
    SendMessageW(bar, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r3));
    DriverClickAt(bar, (r3.left + r3.right) / 2, (r3.top + r3.bottom) / 2);   // disabled: nothing
    HeadlessPumpMessages();
    EXPECT_EQ(Count(WM_COMMAND, 1006, 0), 1);
    EXPECT_EQ(Count(WM_COMMAND, 1007, 0), 0);
    // A click on a TBSTYLE_CHECK button flips its state as well as sending the command.
    EXPECT_EQ(SendMessageW(bar, TB_ISBUTTONCHECKED, 1006, 0), 1);
    // Right to left: the first button stands at the right.
    HWND mirrored = CreateWindowExW(WS_EX_LAYOUTRTL, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 40, 300, 30, parent, nullptr, nullptr, nullptr);
    SendMessageW(mirrored, TB_ADDBUTTONSW, 4, reinterpret_cast<LPARAM>(buttons));
    SendMessageW(mirrored, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    SendMessageW(mirrored, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r2));
    EXPECT_GT(r0.left, r2.left);
    // Rectangles are reported from the left even in the mirrored bar, so the first button ends at
    // the full width of 300.
    EXPECT_EQ(r0.right, 300);
    DeleteObject(strip);
}

// Notes the menu messages that ParentProc does not record, then passes everything on to it.
LRESULT MenuOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_EXITMENULOOP || message == WM_INITMENUPOPUP) gNotes.push_back({message, 0, 0, 0});
    return ParentProc(hwnd, message, wParam, lParam);
}

TEST_F(Controls, PopupMenuReturnsTheChosenItemAndSkipsGrayedOnes) {
    // Replaces the procedure of the fixture's window for this test, so that the menu's start and
    // end are noted.
    SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuOwnerProc));
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 3001, L"&Premier");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 3002, L"&Grisé");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 3003, L"&Dernier\tCtrl+D");
    struct Case { std::vector<int> keys; UINT expected; };
    // Up with nothing highlighted goes to the last item. The mnemonic of the grayed item chooses
    // nothing, so the expected result is 0.
    const Case cases[] = {{{VK_DOWN, VK_RETURN}, 3001}, {{'G'}, 0}, {{'D'}, 3003}, {{VK_ESCAPE}, 0}, {{VK_UP, VK_RETURN}, 3003}};
    for (const Case& c : cases) {
        // TrackPopupMenuEx does not return until the menu closes, so its keys must already be
        // waiting in the queue.
        for (int key : c.keys) DriverPressKey(key);
        // The grayed item's mnemonic leaves the menu open; without Escape the call below would
        // keep waiting for input.
        if (c.keys.front() == 'G') DriverPressKey(VK_ESCAPE);
        gNotes.clear();
        TPMPARAMS params{sizeof params, RECT{0, 0, 50, 50}};
        // TPM_RETURNCMD makes the chosen command the return value; 0 means that nothing was
        // chosen.
        UINT got = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD, 60, 60, parent, &params));
        EXPECT_EQ(got, c.expected);
        // The end of the loop must be the last thing noted, for a cancelled menu as much as for a
        // choice.
        EXPECT_EQ(gNotes.back().message, static_cast<UINT>(WM_EXITMENULOOP));
    }
    // The menu is not attached to a window, so nothing else destroys it.
    DestroyMenu(menu);
}

}  // namespace
