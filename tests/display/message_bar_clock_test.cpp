// The clock part of the message bar in full screen: the time last seen by
// the game tick, repainted alone when the minute changes.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "display/table_layout.h"
#include "display/table_painters.h"
#include "files/settings_keys.h"
#include "platform/system/clock.h"
#include "shell/delay_slots.h"
#include "shell/startup.h"
#include "table_scene_support.h"

namespace {

SYSTEMTIME At(int hour, int minute)
{
    SYSTEMTIME t{};
    t.wYear = 2026, t.wMonth = 12, t.wDay = 19, t.wHour = static_cast<WORD>(hour), t.wMinute = static_cast<WORD>(minute);
    return t;
}

// The bar's pixels, row by row, from its left to right edge.
std::vector<COLORREF> BarPixels(HWND hwnd, int x0, int x1)
{
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(hwnd);
    const int top = gTableArea.y + gTableArea.height;
    for (int y = top; y < gClientSize[1]; ++y)
        for (int x = x0; x < x1; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
    return pixels;
}

TEST(MessageBarClock, ShowsTheTimeOfTheTickAndRepaintsAlone)
{
    table_scene::Window window = table_scene::OpenTable(1024, 768);
    const bool keptFullScreen = gFullScreen;
    gFullScreen = true;
    SYSTEMTIME t = At(10, 59);
    SetFixedCalendarTimeForTesting(&t);
    HasClockMinuteChanged();
    EXPECT_FALSE(HasClockMinuteChanged());   // the same minute again
    table_scene::PaintDirect(window.hwnd);
    const int clockLeft = gStatusClockLeft;
    ASSERT_GT(clockLeft, gClientSize[0] / 2);
    const std::vector<COLORREF> message = BarPixels(window.hwnd, 0, clockLeft - 4);
    const std::vector<COLORREF> before = BarPixels(window.hwnd, clockLeft, gClientSize[0]);

    // A new minute: the tick repaints the clock and nothing else of the bar.
    t = At(11, 0);
    SetFixedCalendarTimeForTesting(&t);
    OnTimer(kTimerGameTick);
    EXPECT_EQ(gClockHourMinute[0], 11);
    EXPECT_EQ(gClockHourMinute[1], 0);
    EXPECT_NE(BarPixels(window.hwnd, clockLeft, gClientSize[0]), before);
    EXPECT_EQ(BarPixels(window.hwnd, 0, clockLeft - 4), message);

    // The same time painted whole gives the same clock as the tick's.
    const std::vector<COLORREF> ticked = BarPixels(window.hwnd, clockLeft, gClientSize[0]);
    table_scene::PaintDirect(window.hwnd);
    EXPECT_EQ(BarPixels(window.hwnd, clockLeft, gClientSize[0]), ticked);

    SetFixedCalendarTimeForTesting(nullptr);
    gFullScreen = keptFullScreen;
    table_scene::CloseTable(window);
}

// The message tooltip gives the whole deal text, wrapped at the host's limit
// from 20 characters up, and nothing for the other messages.
TEST(MessageBarClock, StatusTooltipGivesTheWholeDealText)
{
    const int keptLimit = gOsBugTooltipMaxLine;
    std::wcscpy(gDealTitleForStatus, L"Une donne pour apprendre la defense contre un contrat de Tout Atout");
    struct Case { int id, limit; bool empty, wrapped; };
    const Case cases[] = {{20001, 0, false, false}, {20002, 25, false, true}, {20001, 19, false, false},
                          {30100, 25, true, false}};
    for (const Case& c : cases) {
        gStatusMessageId = c.id;
        gOsBugTooltipMaxLine = c.limit;
        wchar_t text[200];
        GetStatusTooltipText(text, 200);
        EXPECT_EQ(text[0] == L'\0', c.empty) << c.id;
        EXPECT_EQ(std::wcschr(text, L'\n') != nullptr || std::wcschr(text, L'\r') != nullptr, c.wrapped) << c.limit;
    }
    wchar_t small[10];
    gStatusMessageId = 20001;
    gOsBugTooltipMaxLine = 0;
    GetStatusTooltipText(small, 10);
    EXPECT_EQ(std::wstring(small), L"Une donne");
    gOsBugTooltipMaxLine = keptLimit;
    gDealTitleForStatus[0] = L'\0';
    gStatusMessageId = 0;
}

}  // namespace
