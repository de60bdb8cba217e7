// Drawing where nothing can be seen: a hidden or minimised window, a child
// outside its parent, an empty clip. Nothing is drawn, drawing calls still
// succeed, measuring calls answer as for a visible window, and a window shown
// again paints whole.
#include "platform/backend/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// These tests draw and measure on a child window, first while it is visible and then in states
// where nothing can show, and expect the same answers with no pixel changed. Two helpers run fixed
// sequences of calls and return the results as vectors, so a whole sequence is compared at once.
// Parent and child share one window procedure, which fills the area to be painted with a single
// colour and counts paints. Messages are pumped after each change of window state, so that pending
// paints are done before pixels or counts are read.
constexpr COLORREF kBackground = RGB(0, 128, 0);
constexpr COLORREF kInk = RGB(200, 30, 30);
// Parent and child add to the same count, so a test resets it just before the step it wants to
// measure.
int gPaints = 0;

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ++gPaints;
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region. Without it the window would stay due for
        // painting and WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(kBackground);
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Every drawing call the painters make, each answering what it returned.
std::vector<long> DrawEverything(HDC dc) {
    std::vector<long> results;
    HBRUSH ink = CreateSolidBrush(kInk);
    HPEN pen = CreatePen(PS_SOLID, 1, kInk);
    // Rectangle, LineTo and PatBlt take their pen and brush from the DC, so both must be selected
    // before the calls below.
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, ink);
    SetTextColor(dc, kInk);
    SetBkMode(dc, OPAQUE);
    // The text background has the ink colour too, so whole text cells are filled and a stray
    // drawing would be easy to detect.
    SetBkColor(dc, kInk);
    RECT r{5, 5, 60, 40};
    // The order of the results is fixed. Two runs can be compared entry by entry, and a difference
    // in one entry points to one call.
    results.push_back(FillRect(dc, &r, ink));
    results.push_back(Rectangle(dc, 10, 10, 50, 30));
    results.push_back(MoveToEx(dc, 0, 0, nullptr));
    results.push_back(LineTo(dc, 70, 50));
    results.push_back(PatBlt(dc, 0, 0, 20, 20, PATCOPY));
    results.push_back(TextOutW(dc, 5, 5, L"Belote", 6));
    RECT text{0, 0, 90, 60};
    // DrawTextW returns a height, not just success, so the comparison also covers the text layout.
    results.push_back(DrawTextW(dc, L"Rebelote et dix de der", -1, &text, DT_WORDBREAK));
    RECT single{0, 0, 90, 60};
    results.push_back(DrawTextW(dc, L"Capot", -1, &single, DT_SINGLELINE | DT_VCENTER | DT_CENTER));
    RECT lines{0, 0, 90, 60};
    results.push_back(DrawTextW(dc, L"Un\nDeux\nTrois", -1, &lines, 0));
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 16, 16);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, 16, 16};
    // The source bitmap is filled through its own memory DC, whose contents do not depend on
    // whether the target window can be seen. This call is setup and its result is not recorded.
    FillRect(memory, &all, ink);
    results.push_back(BitBlt(dc, 30, 30, 16, 16, memory, 0, 0, SRCCOPY));
    results.push_back(StretchBlt(dc, 0, 0, 32, 32, memory, 0, 0, 16, 16, SRCAND));
    // The bitmap must leave the memory DC before it is deleted. The pen and brush likewise leave
    // the caller's DC, which lives on after this function.
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(ink);
    return results;
}

// What measuring answers, whatever can be seen.
std::vector<long> MeasureEverything(HDC dc) {
    std::vector<long> results;
    SIZE size{};
    GetTextExtentPoint32W(dc, L"Tout atout", 10, &size);
    results.push_back(size.cx);
    results.push_back(size.cy);
    // The width of 80 forces wrapping, and the bottom starts at 0 so that the recorded value comes
    // from the call.
    RECT calc{0, 0, 80, 0};
    results.push_back(DrawTextW(dc, L"Sans atout, annonces et belote", -1, &calc, DT_CALCRECT | DT_WORDBREAK));
    results.push_back(calc.right);
    results.push_back(calc.bottom);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    results.push_back(tm.tmHeight);
    return results;
}

class DrawingUnseen : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        // A class name can be registered only once per process, while each test gets a new fixture
        // object, so the flag has to be static.
        static bool registered = false;
        if (!registered) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = CountingProc;
            wc.lpszClassName = L"VisibilityTestWindow";
            RegisterClassW(&wc);
            registered = true;
        }
        top = CreateWindowExW(0, L"VisibilityTestWindow", L"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 240, 180,
                              nullptr, nullptr, nullptr, nullptr);
        child = CreateWindowExW(0, L"VisibilityTestWindow", L"child", WS_CHILD | WS_VISIBLE, 100, 60, 100, 80, top,
                                reinterpret_cast<HMENU>(1), nullptr, nullptr);
        HeadlessPumpMessages();
        // Creating and showing the windows may already have painted them. Those paints are pumped
        // first and then dropped from the count.
        gPaints = 0;
    }
    void TearDown() override {
        // Destroying the parent takes the child with it, so the child needs no call of its own.
        DestroyWindow(top);
        HeadlessPumpMessages();
    }
    // Every pixel of the top-level window's client area.
    std::vector<COLORREF> Pixels() {
        RECT client{};
        GetClientRect(top, &client);
        std::vector<COLORREF> all;
        // Every second column and row is sampled: a client area of 100 by 80 gives 50 * 40 = 2000
        // values. An empty client area gives an empty vector.
        for (int y = 0; y < client.bottom; y += 2)
            for (int x = 0; x < client.right; x += 2) all.push_back(HeadlessPixel(top, x, y));
        return all;
    }
    HWND top{}, child{};
};

TEST_F(DrawingUnseen, DrawsNothingAndAnswersAsIfSeen) {
    // The visible child supplies the expected values, so no font size or return code has to be
    // written into the test.
    HDC seen = GetDC(child);
    const std::vector<long> seenMeasures = MeasureEverything(seen);
    const std::vector<long> seenResults = DrawEverything(seen);
    ReleaseDC(child, seen);
    // The baseline run left ink in the child, so a repaint is requested before the cases begin.
    InvalidateRect(top, nullptr, TRUE);
    HeadlessPumpMessages();

    // Each hide has a restore that undoes it, so the next case starts from a visible window. The
    // empty clip needs a flag instead, because a clip belongs to a DC and the DC is obtained only
    // after hide has run.
    struct Case {
        const char* name;
        std::function<void(HWND top, HWND child)> hide, restore;
        bool clipEmpty;
    } cases[] = {
        {"hidden window", [](HWND t, HWND) { ShowWindow(t, SW_HIDE); }, [](HWND t, HWND) { ShowWindow(t, SW_SHOW); }, false},
        {"minimised window", [](HWND t, HWND) { ShowWindow(t, SW_MINIMIZE); }, [](HWND t, HWND) { ShowWindow(t, SW_RESTORE); }, false},
        {"hidden child", [](HWND, HWND c) { ShowWindow(c, SW_HIDE); }, [](HWND, HWND c) { ShowWindow(c, SW_SHOW); }, false},
        {"child outside its parent", [](HWND, HWND c) { MoveWindow(c, 400, 300, 100, 80, FALSE); },
         [](HWND, HWND c) { MoveWindow(c, 100, 60, 100, 80, TRUE); }, false},
        {"empty clip", [](HWND, HWND) {}, [](HWND, HWND) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide(top, child);
        HeadlessPumpMessages();
        // The snapshot is taken after hiding has settled, so changes caused by hiding itself do
        // not count against the drawing calls.
        const std::vector<COLORREF> before = Pixels();
        HDC dc = GetDC(child);
        if (c.clipEmpty) IntersectClipRect(dc, 0, 0, 0, 0);
        EXPECT_EQ(DrawEverything(dc), seenResults);
        EXPECT_EQ(MeasureEverything(dc), seenMeasures);
        RECT box{1, 1, 1, 1};
        // The box starts out as something other than zeros, and the test relies on the returned
        // region type: NULLREGION means that no part of the DC can be drawn on.
        EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
        ReleaseDC(child, dc);
        EXPECT_EQ(Pixels(), before) << "a pixel changed";
        c.restore(top, child);
        HeadlessPumpMessages();
    }
}

TEST_F(DrawingUnseen, AWindowShownAgainPaintsWhole) {
    ShowWindow(top, SW_HIDE);
    HeadlessPumpMessages();
    // Drawn while hidden: lost, as on a real screen.
    HDC dc = GetDC(top);
    HBRUSH ink = CreateSolidBrush(kInk);
    RECT all{0, 0, 240, 180};
    FillRect(dc, &all, ink);
    DeleteObject(ink);
    ReleaseDC(top, dc);
    // Only paints caused by showing the window again should count, not those from hiding it.
    gPaints = 0;
    ShowWindow(top, SW_SHOW);
    HeadlessPumpMessages();
    EXPECT_EQ(gPaints, 2) << "the window and its child paint again";
    RECT client{};
    GetClientRect(top, &client);
    // A grid with steps of 7 crosses the parent and the child. Both paint the same background, so
    // one colour is expected throughout, and leftover ink from the hidden drawing would stop the
    // test at the first bad point.
    for (int y = 0; y < client.bottom; y += 7)
        for (int x = 0; x < client.right; x += 7) ASSERT_EQ(HeadlessPixel(top, x, y), kBackground) << x << "," << y;
}

}  // namespace
