// The right-to-left drawing check: a system that draws the check picture as
// it should keeps the direction; a left-to-right language is not checked.
#include <gtest/gtest.h>

#include "platform/backend/headless/headless.h"
#include "resources/text_lookup.h"
#include "shell/main_window.h"

namespace {

TEST(RtlDrawing, TheCheckKeepsADirectionTheSystemDraws)
{
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"RtlCheckMain";
    RegisterClassW(&wc);
    HWND saved = gMainWindow;
    gMainWindow = CreateWindowExW(WS_EX_LAYOUTRTL, L"RtlCheckMain", L"Quorvin", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  400, 300, nullptr, nullptr, nullptr, nullptr);
    for (BYTE direction : {BYTE{1}, BYTE{0}}) {
        gRightToLeft = direction;
        VerifyRtlDrawing();
        EXPECT_EQ(gRightToLeft, direction);
    }
    DestroyWindow(gMainWindow);
    gMainWindow = saved;
    gRightToLeft = 0;
}

}  // namespace
