// F4 replays a finished deal by the computer from the first trick once the
// card play began, from the first bid otherwise or with Ctrl.
#include <gtest/gtest.h>

#include "engine/command_ids.h"
#include "engine/deal_model.h"
#include "engine/engine_commands.h"
#include "platform/backend/headless/headless.h"
#include "shell/main_window.h"

namespace {

TEST(ReplayByComputer, StartsFromTheFirstTrickOnceTheCardPlayBegan)
{
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"replay_by_computer_test";
    RegisterClassW(&wc);
    const HWND kept = gMainWindow;
    gMainWindow = CreateWindowExW(0, L"replay_by_computer_test", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    const struct { std::uint8_t biddingOver; int first; } cases[] = {{1, kCommandFirstTrick}, {0, kCommandFirstBid}};
    for (const auto& c : cases) {
        gBiddingOver = c.biddingOver;
        ASSERT_TRUE(RunEngineCommand(kCommandReplayByComputer));
        MSG m{};
        ASSERT_TRUE(PeekMessageW(&m, gMainWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(static_cast<int>(LOWORD(m.wParam)), c.first);
        while (PeekMessageW(&m, gMainWindow, 0, 0, PM_REMOVE)) {}
    }
    gBiddingOver = 0;
    DestroyWindow(gMainWindow);
    gMainWindow = kept;
}

}  // namespace
