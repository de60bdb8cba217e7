// Sent versus posted messages, re-entrancy, the quit message, the message hook,
// and timers on the headless backend's virtual clock.
#include "platform/backend/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The window procedure here writes a line to a shared log for each message it handles, and the
// tests compare that log with the expected order. The fixture creates two windows of the same
// class and clears the log last, so a test sees only what it caused itself. Sent messages appear
// in the log at once, while posted ones and timers need the message loop or an advance of the
// virtual clock.
std::vector<std::string> gLog;
// The nested case needs a second window to send to, and a window procedure cannot reach the
// fixture's members, hence a global.
HWND gOther = nullptr;

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kNested = WM_USER + 2;
constexpr UINT kPosted = WM_USER + 3;

LRESULT CALLBACK_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The result depends on the argument, so a sender can tell that the answer came from this
    // handler: 3 gives 30.
    case kPing: gLog.push_back("ping" + std::to_string(wParam)); return static_cast<LRESULT>(wParam) * 10;
    case kNested:
        gLog.push_back("nested-in");
        // A sent message inside a sent message runs at once, before this returns.
        gLog.push_back("got" + std::to_string(SendMessageW(gOther, kPing, 7, 0)));
        // The post only queues the message, so its log line comes after nested-out, once a loop
        // runs.
        PostMessageW(hwnd, kPosted, 1, 0);
        gLog.push_back("nested-out");
        return 0;
    case kPosted: gLog.push_back("posted" + std::to_string(wParam)); return 0;
    // The time is logged relative to the start of the virtual clock, which keeps the entries short
    // and exactly predictable.
    case WM_TIMER: gLog.push_back("timer" + std::to_string(wParam) + "@" + std::to_string(GetTickCount() - kHeadlessClockStart)); return 0;
    case WM_DESTROY: gLog.push_back("destroy"); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        // Messages left in the queue by an earlier test are drained before the new windows exist.
        HeadlessPumpMessages();
        static bool registered = false;
        if (!registered) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = CALLBACK_Proc;
            wc.lpszClassName = L"MessagesTestWindow";
            ASSERT_NE(RegisterClassW(&wc), 0);
            registered = true;
        }
        main = CreateWindowExW(0, L"MessagesTestWindow", L"main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        gOther = CreateWindowExW(0, L"MessagesTestWindow", L"other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(main, nullptr);
        // Entries logged while the windows were being created are dropped.
        gLog.clear();
    }
    void TearDown() override {
        DestroyWindow(main);
        DestroyWindow(gOther);
        HeadlessPumpMessages();
    }
    HWND main = nullptr;
};

TEST_F(Messages, SentRunsAtOncePostedWaitsForTheLoopInOrder) {
    PostMessageW(main, kPosted, 1, 0);
    PostMessageW(main, kPosted, 2, 0);
    EXPECT_EQ(SendMessageW(main, kPing, 3, 0), 30);
    // The posted messages came first but are still waiting, so only the sent one is in the log.
    EXPECT_EQ(gLog, (std::vector<std::string>{"ping3"}));
    HeadlessPumpMessages();
    EXPECT_EQ(gLog, (std::vector<std::string>{"ping3", "posted1", "posted2"}));
}

TEST_F(Messages, SendIsReentrantAndPostsFromInsideWaitTheirTurn) {
    SendMessageW(main, kNested, 0, 0);
    // The inner send returns 7 * 10 = 70 before the outer handler goes on, and the posted message
    // has not run yet.
    EXPECT_EQ(gLog, (std::vector<std::string>{"nested-in", "ping7", "got70", "nested-out"}));
    HeadlessPumpMessages();
    EXPECT_EQ(gLog.back(), "posted1");
}

TEST_F(Messages, SendToAGoneWindowReturnsZeroAndPostFails) {
    HWND gone = CreateWindowExW(0, L"MessagesTestWindow", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_FALSE(IsWindow(gone));
    // A living window would answer 10 here, so zero shows that the handler did not run.
    EXPECT_EQ(SendMessageW(gone, kPing, 1, 0), 0);
    EXPECT_FALSE(PostMessageW(gone, kPing, 1, 0));
}

TEST_F(Messages, QuitEndsGetMessageAfterThePostedMessages) {
    PostMessageW(main, kPosted, 1, 0);
    PostQuitMessage(5);
    MSG msg;
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, kPosted);
    // GetMessageW returns zero for WM_QUIT, which is what ends an ordinary loop. The exit code
    // arrives in wParam.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(Messages, TimersFireOnTheVirtualClockInDeadlineOrder) {
    DWORD start = GetTickCount();
    SetTimer(main, 1, 50, nullptr);
    SetTimer(main, 4, 120, nullptr);
    // One millisecond before the first deadline, nothing may have fired.
    HeadlessAdvanceClock(49);
    EXPECT_TRUE(gLog.empty());
    HeadlessAdvanceClock(151);  // to 200 ms
    std::vector<std::string> expected;
    auto at = [&](int id, int ms) { return "timer" + std::to_string(id) + "@" + std::to_string(start - kHeadlessClockStart + ms); };
    // By 200 ms the first timer is due at 50, 100, 150 and 200, and the second once at 120,
    // between two of them. Its next deadline of 240 lies beyond this advance.
    expected = {at(1, 50), at(1, 100), at(4, 120), at(1, 150), at(1, 200)};
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(GetTickCount(), start + 200);
    EXPECT_TRUE(KillTimer(main, 1));
    EXPECT_FALSE(KillTimer(main, 1));
    gLog.clear();
    HeadlessAdvanceClock(200);
    // The clock goes from 200 to 400. Timer 4 keeps its own rhythm, with 240 and 360 in range and
    // 480 not, and the killed timer stays silent.
    EXPECT_EQ(gLog, (std::vector<std::string>{at(4, 240), at(4, 360)}));
}

TEST_F(Messages, SettingATimerAgainRestartsItsPeriod) {
    // The clock is not assumed to stand at its start value, so expected times are built from the
    // current reading.
    DWORD start = GetTickCount() - kHeadlessClockStart;
    SetTimer(main, 2, 100, nullptr);
    HeadlessAdvanceClock(80);
    // Setting the timer again at 80 moves the deadline from 100 to 180. Had the old period
    // survived, an entry at 100 would appear too.
    SetTimer(main, 2, 100, nullptr);
    HeadlessAdvanceClock(100);
    EXPECT_EQ(gLog, (std::vector<std::string>{"timer2@" + std::to_string(start + 180)}));
}

TEST_F(Messages, TimersDieWithTheirWindow) {
    SetTimer(gOther, 9, 10, nullptr);
    DestroyWindow(gOther);
    // The handle is dropped because the window is gone. The log is cleared next, since destroying
    // the window wrote its own entry.
    gOther = nullptr;
    gLog.clear();
    HeadlessAdvanceClock(100);
    EXPECT_TRUE(gLog.empty());
}

// A modal loop of its own (as a dialog runs) keeps dispatching the main window's
// timers and posted messages.
TEST_F(Messages, NestedModalLoopDispatchesOtherWindowsTimers) {
    SetTimer(main, 1, 50, nullptr);
    PostMessageW(main, kPosted, 8, 0);
    int timerCount = 0;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // The check comes after dispatching, so the third timer is logged before the loop ends.
        // One posted message and three timers make the 4 entries checked below. No clock call is
        // made here: the timers come due inside GetMessageW.
        if (msg.message == WM_TIMER && ++timerCount == 3) break;
    }
    ASSERT_EQ(gLog.size(), 4u);
    EXPECT_EQ(gLog[0], "posted8");
    KillTimer(main, 1);
}

TEST_F(Messages, GetMessageWithNothingScheduledEndsInsteadOfHanging) {
    MSG msg;
    // With no message queued and no timer set, waiting could not end by itself, so the call is
    // expected to return false.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
}

LRESULT gHookSeen = 0;
HHOOK gHook = nullptr;
LRESULT HookProc(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // For this hook type lParam points to the message being retrieved. Only kPosted is counted, so
    // other traffic in the queue does not disturb the test.
    if (msg->message == kPosted) ++gHookSeen;
    return CallNextHookEx(gHook, code, wParam, lParam);
}

TEST_F(Messages, GetMessageHookSeesPostedMessagesUntilRemoved) {
    gHookSeen = 0;
    gHook = SetWindowsHookExW(WH_GETMESSAGE, HookProc, nullptr, GetCurrentThreadId());
    ASSERT_NE(gHook, nullptr);
    PostMessageW(main, kPosted, 1, 0);
    HeadlessPumpMessages();
    EXPECT_EQ(gHookSeen, 1);
    EXPECT_TRUE(UnhookWindowsHookEx(gHook));
    PostMessageW(main, kPosted, 1, 0);
    HeadlessPumpMessages();
    // The second post is still delivered, but the count stays at 1 because the hook is gone.
    EXPECT_EQ(gHookSeen, 1);
}

TEST_F(Messages, AClippedCursorStaysInsideItsRectangleUntilReleased) {
    ShowWindow(main, SW_SHOW);
    RECT window{};
    GetWindowRect(main, &window);
    const RECT clip{window.left + 10, window.top + 10, window.left + 50, window.top + 40};
    ClipCursor(&clip);
    POINT at{};
    HeadlessMouseMove(main, 150, 90);
    GetCursorPos(&at);
    // The right and bottom edges of the clip are exclusive, so the furthest point is 50 - 1 = 49
    // across and 40 - 1 = 39 down.
    EXPECT_EQ(window.left + 49, at.x);
    EXPECT_EQ(window.top + 39, at.y);
    // Setting the position directly is held to the same rectangle: the window corner is pulled in
    // to the clip's left edge at 10.
    SetCursorPos(window.left, window.top);
    GetCursorPos(&at);
    EXPECT_EQ(window.left + 10, at.x);
    RECT got{};
    GetClipCursor(&got);
    EXPECT_EQ(clip.right, got.right);
    // The clip is not tied to this test's window, so it is released here. The same move then
    // reaches 150.
    ClipCursor(nullptr);
    HeadlessMouseMove(main, 150, 90);
    GetCursorPos(&at);
    EXPECT_EQ(window.left + 150, at.x);
    HeadlessPumpMessages();
}

TEST_F(Messages, DestroyWindowDestroysChildrenAndOwnedPopups) {
    HWND child = CreateWindowExW(0, L"MessagesTestWindow", L"", WS_CHILD, 0, 0, 10, 10, main, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    // For a popup the window passed as parent becomes its owner, so it is found through GW_OWNER
    // and not as a child.
    HWND owned = CreateWindowExW(0, L"MessagesTestWindow", L"", WS_POPUP, 0, 0, 10, 10, main, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDlgItem(main, 5), child);
    EXPECT_EQ(GetParent(child), main);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), main);
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(owned));
    // The three entries are the main window, its child and the owned popup. The other window is
    // still alive at this point.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "destroy"), 3);
}

}  // namespace
