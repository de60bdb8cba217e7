// Painting order over the retained surface, a child's GetDC, erasing with the
// class brush, geometry, and input routed as messages (click activation, focus,
// capture, double clicks, key state).
#include "platform/backend/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The log LoggingProc writes for its windows. It outlives a test, so a test clears it just before
// the step whose messages it wants to compare.
std::vector<std::string> gEvents;

// The title serves as the window's identity in the log. Wide characters are narrowed one by one,
// so titles have to stay plain ASCII and under 32 characters.
std::string NameOf(HWND hwnd) {
    wchar_t buf[32];
    GetWindowTextW(hwnd, buf, 32);
    std::wstring w(buf);
    return std::string(w.begin(), w.end());
}

// Logs the messages the tests care about and answers most of them itself. WM_ACTIVATE is logged
// but still goes on to DefWindowProcW, which in Win32 gives the activated window the focus.
LRESULT LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        gEvents.push_back("paint " + NameOf(hwnd));
        PAINTSTRUCT ps;
        // Nothing is drawn, yet the pair is needed: BeginPaint validates the update region, and
        // without it WM_PAINT would keep coming back.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // The position is in the client coordinates of the window that got the message, so the log
    // also shows how the point was translated on its way down.
    case WM_LBUTTONDOWN: gEvents.push_back("down " + NameOf(hwnd) + " " + std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam))); return 0;
    case WM_LBUTTONUP: gEvents.push_back("up " + NameOf(hwnd)); return 0;
    case WM_LBUTTONDBLCLK: gEvents.push_back("double " + NameOf(hwnd)); return 0;
    case WM_MOUSEMOVE: gEvents.push_back("move " + NameOf(hwnd)); return 0;
    case WM_ACTIVATE: gEvents.push_back("activate " + NameOf(hwnd) + " " + std::to_string(LOWORD(wParam))); break;
    case WM_SETFOCUS: gEvents.push_back("focus " + NameOf(hwnd)); return 0;
    case WM_KILLFOCUS: gEvents.push_back("unfocus " + NameOf(hwnd)); return 0;
    // GetKeyState is negative while the key is down. It is asked during the message, so it tells
    // the state that belongs to this key press.
    case WM_KEYDOWN: gEvents.push_back("key " + NameOf(hwnd) + (GetKeyState(VK_SHIFT) < 0 ? " shift" : "")); return 0;
    case WM_CHAR: gEvents.push_back(std::string("char ") + static_cast<char>(wParam)); return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Builds the window tree the tests count on. In top's coordinates, a covers (10, 10) to (60, 50),
// inner covers (15, 15) to (25, 25), and b starts at (150, 100) and runs past top's 200 by 150
// area. The pixel positions and click points in the tests follow from these numbers, so changing a
// rectangle here means recalculating them.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        // The class stays registered for the whole process, so it and its brush are made once and
        // shared by the tests that follow.
        static bool registered = false;
        if (!registered) {
            WNDCLASSW wc{};
            // Without this style a second quick press would arrive as another WM_LBUTTONDOWN, not
            // as WM_LBUTTONDBLCLK.
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = LoggingProc;
            wc.hbrBackground = CreateSolidBrush(RGB(0, 128, 0));
            wc.lpszClassName = L"PaintTestWindow";
            RegisterClassW(&wc);
            registered = true;
        }
        top = CreateWindowExW(0, L"PaintTestWindow", L"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 200, 150, nullptr, nullptr, nullptr, nullptr);
        a = CreateWindowExW(0, L"PaintTestWindow", L"a", WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, top, reinterpret_cast<HMENU>(1), nullptr, nullptr);
        b = CreateWindowExW(0, L"PaintTestWindow", L"b", WS_CHILD | WS_VISIBLE, 150, 100, 100, 100, top, reinterpret_cast<HMENU>(2), nullptr, nullptr);
        inner = CreateWindowExW(0, L"PaintTestWindow", L"inner", WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, a, reinterpret_cast<HMENU>(3), nullptr, nullptr);
        // Lets the messages of creation, activation and first painting run out before the log is
        // emptied, so that a test starts with its own events.
        HeadlessPumpMessages();
        gEvents.clear();
    }
    void TearDown() override {
        // Destroying top takes its children with it, so a, b and inner need no call of their own.
        DestroyWindow(top);
        HeadlessPumpMessages();
    }
    HWND top{}, a{}, b{}, inner{};
};

TEST_F(Windows, PaintGoesParentFirstThenChildren) {
    InvalidateRect(top, nullptr, TRUE);
    HeadlessPumpMessages();
    // b is expected before a although a was created first, and inner comes straight after its
    // parent a.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"paint top", "paint b", "paint a", "paint inner"}));
    gEvents.clear();
    // Invalidating a part paints only the windows it touches.
    RECT part{0, 0, 20, 20};
    // The part reaches to (20, 20): it meets a from (10, 10) and inner from (15, 15), but not b at
    // (150, 100).
    InvalidateRect(top, &part, FALSE);
    HeadlessPumpMessages();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"paint top", "paint a", "paint inner"}));
    gEvents.clear();
    // The windows validated themselves while painting, so a second pump has nothing left to paint.
    HeadlessPumpMessages();
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(Windows, EraseUsesTheClassBrushAndTheSurfaceKeepsThePixels) {
    InvalidateRect(top, nullptr, TRUE);
    HeadlessPumpMessages();
    // (100, 80) lies outside both a and b, so the pixel shows top's own background.
    EXPECT_EQ(HeadlessPixel(top, 100, 80), RGB(0, 128, 0));
    // The class brush is shared and can be replaced at run time.
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    // The brush belongs to the class, not to top, which is why the next line can read it back
    // through a.
    HBRUSH old = reinterpret_cast<HBRUSH>(SetClassLongPtrW(top, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(red)));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrW(a, GCLP_HBRBACKGROUND)), red);
    InvalidateRect(top, nullptr, TRUE);
    HeadlessPumpMessages();
    EXPECT_EQ(HeadlessPixel(top, 100, 80), RGB(200, 0, 0));
    // The old brush goes back before the red one is deleted. The class outlives this test, and
    // later windows would otherwise erase with a deleted brush.
    SetClassLongPtrW(top, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(old));
    DeleteObject(red);
}

TEST_F(Windows, AnEtchedLineRepaintsAllOfItsControl) {
    InitCommonControls();
    // What a page just hidden left on the parent.
    HDC dc = GetDC(top);
    // The blue area is 30 wide and the control made below covers its left 12 pixels, x from 60 to
    // 71. So x = 68 must be repainted and x = 80 must stay blue.
    RECT old{60, 60, 90, 120};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &old, blue);
    ReleaseDC(top, dc);
    DeleteObject(blue);
    HWND line = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_ETCHEDVERT, 60, 60, 12, 60, top, nullptr,
                                nullptr, nullptr);
    HeadlessPumpMessages();
    EXPECT_NE(HeadlessPixel(top, 68, 90), RGB(0, 0, 255)) << "beside the line, inside its control";
    EXPECT_EQ(HeadlessPixel(top, 80, 90), RGB(0, 0, 255)) << "outside the control nothing was repainted";
    DestroyWindow(line);
}

TEST_F(Windows, ChildGetDcDrawsOnlyOnTheChildsVisiblePixels) {
    HDC topDc = GetDC(top);
    RECT all{0, 0, 200, 150};
    FillRect(topDc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(top, topDc);
    // b sticks out of top's client area at the right and bottom.
    HDC childDc = GetDC(b);
    // Larger than b on all four sides, so the fill would spill over each edge if the DC did not
    // clip.
    RECT big{-50, -50, 500, 500};
    FillRect(childDc, &big, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(b, childDc);
    EXPECT_EQ(HeadlessPixel(top, 150, 100), RGB(255, 255, 255));   // b's (0, 0)
    // b would reach to (250, 200), but top ends at 200 by 150, so this is the last pixel of b that
    // can be seen.
    EXPECT_EQ(HeadlessPixel(top, 199, 149), RGB(255, 255, 255));
    EXPECT_EQ(HeadlessPixel(top, 149, 100), RGB(0, 0, 0));         // left of b
    EXPECT_EQ(HeadlessPixel(top, 150, 99), RGB(0, 0, 0));          // above b
    EXPECT_EQ(HeadlessPixel(b, 10, 10), RGB(255, 255, 255));
    // A grandchild's (0, 0) is its parent's (5, 5).
    HDC innerDc = GetDC(inner);
    SetPixel(innerDc, 0, 0, RGB(1, 2, 3));
    ReleaseDC(inner, innerDc);
    // a starts at 10 and inner 5 further in, on both axes, hence (15, 15).
    EXPECT_EQ(HeadlessPixel(top, 15, 15), RGB(1, 2, 3));
}

TEST_F(Windows, GeometryAndMapping) {
    RECT r;
    GetWindowRect(inner, &r);
    // The offsets add up with no allowance for a frame: top's client area starts at its window
    // corner here.
    EXPECT_EQ(r.left, 100 + 10 + 5);
    EXPECT_EQ(r.top, 50 + 10 + 5);
    POINT p{0, 0};
    ClientToScreen(a, &p);
    EXPECT_EQ(p.x, 110);
    ScreenToClient(inner, &p);
    // The screen x of a's left edge is 110 and inner starts at 115, so the point lies 5 to the
    // left of inner.
    EXPECT_EQ(p.x, -5);
    MoveWindow(a, 20, 30, 60, 50, TRUE);
    GetClientRect(a, &r);
    EXPECT_EQ(r.right, 60);
    EXPECT_EQ(r.bottom, 50);
    // After the move inner starts at exactly (25, 35) in top, yet the answer is a, because
    // ChildWindowFromPoint looks at direct children and goes no deeper.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{25, 35}), a);
    // One pixel inside inner, which moved along with a: its corner is now at 100 + 20 + 5 and 50 +
    // 30 + 5.
    POINT screen{100 + 20 + 6, 50 + 30 + 6};
    EXPECT_EQ(WindowFromPoint(screen), inner);
    ShowWindow(inner, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(inner));
    // A hidden window is passed over, so the same point now finds the parent beneath it.
    EXPECT_EQ(WindowFromPoint(screen), a);
}

TEST_F(Windows, ClickActivatesRoutesToTheDeepestChildAndDoubleClicks) {
    // Created last and visible, it takes the activation from top, so that the click below has
    // something to change.
    HWND other = CreateWindowExW(0, L"PaintTestWindow", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    HeadlessPumpMessages();
    EXPECT_EQ(GetActiveWindow(), other);
    gEvents.clear();
    // Taking off a's (10, 10) gives (7, 8), and taking off inner's (5, 5) gives (2, 3), the
    // position expected in the log.
    HeadlessClick(top, 17, 18);
    HeadlessPumpMessages();
    ASSERT_GE(gEvents.size(), 4u);
    // The window losing the activation hears of it first. The 0 is WA_INACTIVE.
    EXPECT_EQ(gEvents[0], "activate other 0");
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "activate top 2"), gEvents.end());  // WA_CLICKACTIVE
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "down inner 2,3"), gEvents.end());
    gEvents.clear();
    // The virtual clock has not been moved since the first click and the place is the same, so
    // this press completes a double click.
    HeadlessClick(top, 17, 18);
    HeadlessPumpMessages();
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "double inner"), gEvents.end());
    // A disabled child leaves the click to its parent.
    EnableWindow(inner, FALSE);
    // Moves past the double-click time, so that the next press counts as a fresh one and is logged
    // as down.
    HeadlessAdvanceClock(1000);
    gEvents.clear();
    HeadlessClick(top, 17, 18);
    HeadlessPumpMessages();
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "down a 7,8"), gEvents.end());
    DestroyWindow(other);
}

TEST_F(Windows, CaptureKeepsTheMouseAndKeysGoToTheFocus) {
    SetCapture(a);
    // The point lies over b, but a holds the capture and must get the release.
    HeadlessMouseButton(top, WM_LBUTTONUP, 190, 140);
    HeadlessPumpMessages();
    EXPECT_EQ(gEvents.back(), "up a");
    ReleaseCapture();
    SetFocus(b);
    gEvents.clear();
    HeadlessKey(VK_SHIFT, true);
    HeadlessPressKey('Q', L'Q');
    // Shift is released before the pump, yet LoggingProc must still see it down while it handles
    // Q. Once the messages have run, both key state calls must report it up.
    HeadlessKey(VK_SHIFT, false);
    HeadlessPumpMessages();
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "key b shift"), gEvents.end());
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "char Q"), gEvents.end());
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // Destroying the focus window leaves no focus behind.
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Windows, WindowWordsAndSubclassing) {
    EXPECT_EQ(GetWindowLongPtrW(a, GWL_ID), 1);
    SetWindowLongPtrW(a, GWL_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtrW(a, GWL_USERDATA), 1234);
    EXPECT_TRUE(GetWindowLongW(a, GWL_STYLE) & WS_CHILD);
    // A lambda can become a WNDPROC just when it captures nothing, so what it needs lives in
    // statics. The counter is set back by hand because a static keeps its value when the test is
    // repeated.
    static WNDPROC previous = nullptr;
    static int seen;
    seen = 0;
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(
        +[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_USER + 7) ++seen;
            // Passing everything on keeps the window's own behaviour; the text calls below still
            // depend on it.
            return CallWindowProcW(previous, h, m, w, l);
        })));
    SendMessageW(a, WM_USER + 7, 0, 0);
    EXPECT_EQ(seen, 1);
    SetWindowTextW(a, L"renamed");
    wchar_t buf[4];
    // The buffer size includes the terminator, so 4 leaves room for three letters.
    // GetWindowTextLengthW still reports the full 7.
    EXPECT_EQ(GetWindowTextW(a, buf, 4), 3);
    EXPECT_STREQ(buf, L"ren");
    EXPECT_EQ(GetWindowTextLengthW(a), 7);
}

}  // namespace

namespace {

// A right-to-left window mirrors its children's places and the mouse's x.
TEST(MirroredWindows, ChildrenAndMouseCountFromTheRight) {
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = LoggingProc;
    wc.lpszClassName = L"MirroredTestWindow";
    RegisterClassW(&wc);
    HWND top = CreateWindowExW(WS_EX_LAYOUTRTL, L"MirroredTestWindow", L"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                               nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, L"MirroredTestWindow", L"child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, top,
                                 reinterpret_cast<HMENU>(1), nullptr, nullptr);
    HeadlessPumpMessages();
    // The child was created without the style and takes it over from its parent.
    EXPECT_TRUE(GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    RECT r;
    GetWindowRect(child, &r);
    // The child's x of 10 counts from the right: its right edge is 200 - 10 = 190 and its left
    // edge 190 - 50 = 140.
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.right, 190);
    HDC dc = GetDC(child);
    SetPixel(dc, 0, 0, RGB(9, 9, 9));  // the child's logical (0, 0) is its top-right pixel
    ReleaseDC(child, dc);
    // The right edge 190 is exclusive, so the child's column 0 is at 189.
    EXPECT_EQ(HeadlessPixel(top, 189, 10), RGB(9, 9, 9));
    gEvents.clear();
    // The click is given in unmirrored pixels. From the child's column 0 at 189 to 185 is 4, and
    // 15 - 10 is 5.
    HeadlessClick(top, 185, 15);
    HeadlessPumpMessages();
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "down child 4,5"), gEvents.end());
    POINT p{4, 5};
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, 185);
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 4);
    RECT inParent = r;
    // With two points the call treats them as a rectangle. Mirroring swaps the sides, 200 - 190 =
    // 10 and 200 - 140 = 60, and left must still end up smaller than right.
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&inParent), 2);
    EXPECT_EQ(inParent.left, 10);
    EXPECT_EQ(inParent.right, 60);
    DestroyWindow(top);
}

}  // namespace

namespace {

int gTouchCount = 0;
LONG gTouchX = 0;
DWORD gTouchFlags = 0;
bool gTouchDown = false;
// Keeps the first record of the latest WM_TOUCH and notes a left press. A message with no records
// or more than four is not counted, since the array holds four. Everything goes on to
// DefWindowProcW, which on Windows also closes the touch handle.
LRESULT TouchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TOUCH) {
        TOUCHINPUT records[4];
        UINT n = LOWORD(wParam);
        if (n >= 1 && n <= 4 && GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(lParam), n, records, sizeof(TOUCHINPUT))) {
            ++gTouchCount;
            gTouchX = records[0].x;
            gTouchFlags = records[0].dwFlags;
        }
    }
    if (message == WM_LBUTTONDOWN) gTouchDown = true;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(Touch, RegisteredWindowsGetTouchThenTheMouse) {
    HeadlessInstall();
    gTouchCount = 0;
    gTouchDown = false;
    WNDCLASSW wc{};
    wc.lpfnWndProc = TouchProc;
    wc.lpszClassName = L"TouchTestWindow";
    RegisterClassW(&wc);
    HWND top = CreateWindowExW(0, L"TouchTestWindow", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HeadlessPumpMessages();
    HeadlessTouch(top, 50, 40, TOUCHEVENTF_DOWN);
    HeadlessPumpMessages();
    EXPECT_EQ(gTouchCount, 0);  // not registered: only the mouse
    EXPECT_TRUE(gTouchDown);
    // Lifts the first finger, so that the press after registration begins a new contact.
    HeadlessTouch(top, 50, 40, TOUCHEVENTF_UP);
    ASSERT_TRUE(RegisterTouchWindow(top, 0));
    HeadlessTouch(top, 50, 40, TOUCHEVENTF_DOWN);
    HeadlessPumpMessages();
    EXPECT_EQ(gTouchCount, 1);
    // The window's left edge at 10 plus 50 inside it, times 100, gives 6000.
    EXPECT_EQ(gTouchX, (10 + 50) * 100);  // hundredths of a screen pixel
    EXPECT_TRUE(gTouchFlags & TOUCHEVENTF_DOWN);
    DestroyWindow(top);
}

}  // namespace

namespace {

// Fills far more than the window's size on purpose: whatever stays unpainted was held back by the
// clip of BeginPaint, not by this rectangle.
LRESULT FillingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT all{0, 0, 1000, 1000};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// WM_PAINT draws only inside what was invalidated; the rest of the retained surface stays.
TEST(Painting, BeginPaintClipsToTheUpdateRegion) {
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = FillingProc;
    wc.lpszClassName = L"ClipPaintTestWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, L"ClipPaintTestWindow", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HeadlessPumpMessages();
    HDC dc = GetDC(hwnd);
    RECT all{0, 0, 100, 100};
    // White is the background against which the black of FillingProc will show.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(hwnd, dc);
    RECT part{10, 10, 30, 20};
    InvalidateRect(hwnd, &part, FALSE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(update.right, 30);
    // Sends WM_PAINT at once, without a pump. BeginPaint validates the area, so the next
    // GetUpdateRect finds nothing.
    UpdateWindow(hwnd);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(HeadlessPixel(hwnd, 10, 10), RGB(0, 0, 0));
    // Right and bottom are exclusive: for the part ending at (30, 20) this is the last black
    // pixel, and x = 30 stays white.
    EXPECT_EQ(HeadlessPixel(hwnd, 29, 19), RGB(0, 0, 0));
    EXPECT_EQ(HeadlessPixel(hwnd, 30, 19), RGB(255, 255, 255));
    EXPECT_EQ(HeadlessPixel(hwnd, 9, 10), RGB(255, 255, 255));
    // A PNG written and read back gives the same pixels.
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/platform_clip.png";
    ASSERT_TRUE(HeadlessWritePng(hwnd, path));
    dc = GetDC(hwnd);
    // Grey covers the old picture, so the black and white found afterwards can have come just from
    // the file.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ReleaseDC(hwnd, dc);
    ASSERT_TRUE(HeadlessReadPng(hwnd, path));
    EXPECT_EQ(HeadlessPixel(hwnd, 10, 10), RGB(0, 0, 0));
    EXPECT_EQ(HeadlessPixel(hwnd, 50, 50), RGB(255, 255, 255));
    DestroyWindow(hwnd);
}

}  // namespace
