// Touch on the headless backend: the records a registered window reads, their
// repeats while a finger rests, and the mouse input a finger brings (tap, drag,
// press-and-hold as the right button), all on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/platform.h"

namespace {

struct Seen {
    UINT count;                    // records in the WM_TOUCH
    std::vector<TOUCHINPUT> records;
};
std::vector<Seen> gTouches;
std::string gMouse;  // "L+ 50,40" for a left press, "R- ..." for a right release, "M ..." for a move

LRESULT TouchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const char* name = nullptr;
    switch (message) {
    case WM_TOUCH: {
        Seen seen{LOWORD(wParam), std::vector<TOUCHINPUT>(LOWORD(wParam))};
        if (GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(lParam), seen.count, seen.records.data(), sizeof(TOUCHINPUT)))
            gTouches.push_back(seen);
        break;
    }
    case WM_LBUTTONDOWN: name = "L+"; break;
    case WM_LBUTTONUP: name = "L-"; break;
    case WM_RBUTTONDOWN: name = "R+"; break;
    case WM_RBUTTONUP: name = "R-"; break;
    case WM_MOUSEMOVE: name = "M"; break;
    default: break;
    }
    if (name != nullptr) {
        if (!gMouse.empty()) gMouse += ' ';
        gMouse += std::string(name) + ' ' + std::to_string(static_cast<short>(LOWORD(lParam))) + ',' +
                  std::to_string(static_cast<short>(HIWORD(lParam)));
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        WNDCLASSW wc{};
        wc.lpfnWndProc = TouchProc;
        wc.lpszClassName = L"SystemTouchTestWindow";
        RegisterClassW(&wc);
        top_ = CreateWindowExW(0, L"SystemTouchTestWindow", L"", WS_POPUP | WS_VISIBLE, 100, 200, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
        HeadlessPumpMessages();
        gTouches.clear();
        gMouse.clear();
    }
    void TearDown() override {
        DestroyWindow(top_);
        HeadlessPumpMessages();
    }
    // Only the button messages and the moves after the first press.
    static std::string Buttons() {
        std::string out;
        std::size_t pos = 0;
        while (pos < gMouse.size()) {
            std::size_t end = gMouse.find(' ', gMouse.find(' ', pos) + 1);
            if (end == std::string::npos) end = gMouse.size();
            std::string item = gMouse.substr(pos, end - pos);
            if (item[0] != 'M' || out.find('+') != std::string::npos) out += (out.empty() ? "" : " ") + item;
            pos = end + 1;
        }
        return out;
    }
    HWND top_ = nullptr;
};

// A finger's path: wait this long, then put the finger there with these flags.
struct Step {
    DWORD waitMs;
    int x, y;
    DWORD flags;
};
struct GestureCase {
    const char* name;
    bool registered;
    std::vector<Step> steps;
    const char* buttons;
};

TEST_F(TouchTest, GesturesBecomeTheMouseButtonsAtTheFinger) {
    const DWORD D = TOUCHEVENTF_DOWN, M = TOUCHEVENTF_MOVE, U = TOUCHEVENTF_UP;
    const std::vector<GestureCase> cases = {
        {"quick tap", true, {{0, 50, 40, D}, {120, 50, 40, U}}, "L+ 50,40 L- 50,40"},
        {"tap that wobbles a little", true, {{0, 50, 40, D}, {60, 55, 36, M}, {60, 55, 36, U}}, "L+ 50,40 L- 50,40"},
        {"held finger", true, {{0, 50, 40, D}, {kTouchHoldMs + 50, 50, 40, U}}, "R+ 50,40 R- 50,40"},
        {"held finger within the tolerance", true,
         {{0, 50, 40, D}, {300, 50 + kTouchHoldSlop, 40 - kTouchHoldSlop, M}, {kTouchHoldMs, 57, 33, U}},
         "R+ 50,40 R- 50,40"},
        {"moved before the hold time: a drag", true,
         {{0, 50, 40, D}, {100, 80, 40, M}, {kTouchHoldMs + 200, 90, 45, M}, {50, 90, 45, U}},
         "L+ 50,40 M 80,40 M 90,45 L- 90,45"},
        {"moved after the hold time stays a hold", true,
         {{0, 50, 40, D}, {kTouchHoldMs + 10, 120, 40, M}, {50, 120, 40, U}}, "R+ 50,40 R- 50,40"},
        {"window without touch: plain left button", false,
         {{0, 50, 40, D}, {kTouchHoldMs + 50, 60, 40, M}, {10, 60, 40, U}}, "L+ 50,40 M 60,40 L- 60,40"},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.registered) ASSERT_TRUE(RegisterTouchWindow(top_, 0));
        else UnregisterTouchWindow(top_);
        gMouse.clear();
        for (const Step& s : c.steps) {
            HeadlessAdvanceClock(s.waitMs);
            HeadlessTouch(top_, s.x, s.y, s.flags);
            HeadlessPumpMessages();
        }
        EXPECT_EQ(Buttons(), c.buttons);
        // Past the double-click time, so the next case starts afresh.
        HeadlessAdvanceClock(1000);
    }
}

TEST_F(TouchTest, ARestingFingerRepeatsItsRecordOnTheClock) {
    ASSERT_TRUE(RegisterTouchWindow(top_, 0));
    DWORD pressed = HeadlessNow();
    HeadlessTouch(top_, 50, 40, TOUCHEVENTF_DOWN);
    HeadlessAdvanceClock(kTouchHoldMs + 150);
    ASSERT_EQ(gTouches.size(), 1u + (kTouchHoldMs + 150) / kTouchRepeatMs);
    const TOUCHINPUT& first = gTouches.front().records[0];
    EXPECT_EQ(first.dwFlags, static_cast<DWORD>(TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY));
    EXPECT_EQ(first.x, (100 + 50) * 100);  // hundredths of a screen pixel
    EXPECT_EQ(first.y, (200 + 40) * 100);
    EXPECT_EQ(first.dwTime, pressed);
    for (std::size_t i = 1; i < gTouches.size(); ++i) {
        const TOUCHINPUT& r = gTouches[i].records[0];
        EXPECT_EQ(r.dwFlags, static_cast<DWORD>(TOUCHEVENTF_MOVE | TOUCHEVENTF_PRIMARY));
        EXPECT_EQ(r.x, first.x);
        EXPECT_EQ(r.dwTime, pressed + i * kTouchRepeatMs);
    }
    // The program's long press sees a record more than the hold time after the press.
    EXPECT_GT(gTouches.back().records[0].dwTime - pressed, kTouchHoldMs);

    // A move puts the next repeat one period after it.
    std::size_t before = gTouches.size();
    HeadlessTouch(top_, 52, 40, TOUCHEVENTF_MOVE);
    DWORD moved = HeadlessNow();
    HeadlessAdvanceClock(kTouchRepeatMs - 1);
    EXPECT_EQ(gTouches.size(), before + 1);
    HeadlessAdvanceClock(1);
    ASSERT_EQ(gTouches.size(), before + 2);
    EXPECT_EQ(gTouches.back().records[0].dwTime, moved + kTouchRepeatMs);

    // The lift ends the repeats.
    HeadlessTouch(top_, 52, 40, TOUCHEVENTF_UP);
    HeadlessAdvanceClock(10 * kTouchRepeatMs);
    ASSERT_EQ(gTouches.size(), before + 3);
    EXPECT_TRUE(gTouches.back().records[0].dwFlags & TOUCHEVENTF_UP);
}

// Every record holds all the fingers down, the primary one first; a finger
// lifted while another rests shows as one record fewer at the next repeat.
TEST_F(TouchTest, SeveralFingersShareEachRecord) {
    ASSERT_TRUE(RegisterTouchWindow(top_, 0));
    auto touch = [&](DWORD id, int x, DWORD flags) {
        TouchContact c{id, x, 40, flags};
        InputTouch(top_, &c, 1);
        HeadlessPumpMessages();
    };
    touch(7, 50, TOUCHEVENTF_DOWN);
    touch(9, 150, TOUCHEVENTF_DOWN);
    ASSERT_EQ(gTouches.size(), 2u);
    ASSERT_EQ(gTouches[1].count, 2u);
    EXPECT_EQ(gTouches[1].records[0].dwID, 7u);
    EXPECT_EQ(gTouches[1].records[0].dwFlags, static_cast<DWORD>(TOUCHEVENTF_MOVE | TOUCHEVENTF_PRIMARY));
    EXPECT_EQ(gTouches[1].records[1].dwFlags, static_cast<DWORD>(TOUCHEVENTF_DOWN));

    touch(9, 150, TOUCHEVENTF_UP);
    ASSERT_EQ(gTouches.back().count, 2u);
    EXPECT_EQ(gTouches.back().records[1].dwFlags, static_cast<DWORD>(TOUCHEVENTF_UP));
    HeadlessAdvanceClock(kTouchRepeatMs);
    EXPECT_EQ(gTouches.back().count, 1u);
    EXPECT_EQ(gTouches.back().records[0].dwID, 7u);

    // The primary finger lifts first: the one left is no primary and no mouse.
    touch(9, 150, TOUCHEVENTF_DOWN);
    touch(7, 50, TOUCHEVENTF_UP);
    HeadlessAdvanceClock(kTouchRepeatMs);
    ASSERT_EQ(gTouches.back().count, 1u);
    EXPECT_EQ(gTouches.back().records[0].dwID, 9u);
    EXPECT_FALSE(gTouches.back().records[0].dwFlags & TOUCHEVENTF_PRIMARY);
    touch(9, 150, TOUCHEVENTF_UP);
    EXPECT_EQ(Buttons(), "L+ 50,40 L- 50,40");
}

}  // namespace
