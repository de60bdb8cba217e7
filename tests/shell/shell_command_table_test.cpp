// The command table: every id reaches its handler once, the sound queue is
// emptied exactly where the table says, the menu and the table agree, and
// the shell's own toggles work.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/deal_model.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "shell/command_dispatcher.h"
#include "shell/command_table.h"
#include "shell/main_window.h"

namespace {

// Sends command ids through DispatchMainCommand with a trace function installed, which sees each
// id just before its handler and decides whether the handler runs. With handlers skipped, the
// tests check the table itself: unique ids, the emptying of the sound queue and the match with the
// menu. With handlers let through, they check real effects on settings and on the main window. The
// fixture installs the trace and removes it again, since it is shared by the whole process.
std::vector<int> gReached;
std::vector<int> gQueueAtHandler;
bool gSkipHandlers = true;

// The queue count is taken at this moment because afterwards nobody could tell whether the
// dispatcher or the handler emptied it. Returning true keeps the handler from running.
bool Record(int id, bool)
{
    gReached.push_back(id);
    gQueueAtHandler.push_back(gSoundQueueCount);
    return gSkipHandlers;
}

class CommandRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessInstall();
        gReached.clear();
        gQueueAtHandler.clear();
        gSkipHandlers = true;
        SetCommandTraceForTest(Record);
    }
    void TearDown() override
    {
        SetCommandTraceForTest(nullptr);
        gSoundQueueCount = 0;
    }
};

void CollectMenuIds(HMENU menu, std::vector<int>& ids)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            CollectMenuIds(sub, ids);
        } else {
            const UINT id = GetMenuItemID(menu, i);
            // Separators report id 0, and an item that has no id reports -1; neither stands for a
            // command.
            if (id != 0 && id != static_cast<UINT>(-1)) ids.push_back(static_cast<int>(id));
        }
    }
}

TEST_F(CommandRows, EveryIdReachesItsHandlerAndEmptiesTheQueueAsTabled)
{
    std::set<int> seen;
    for (int i = 0; i < CommandTableSize(); ++i) {
        const CommandEntry& entry = CommandTable()[i];
        // The insertion fails for an id already in the set, which exposes two rows with the same
        // id.
        ASSERT_TRUE(seen.insert(entry.id).second) << "twice: " << entry.id;
        ASSERT_NE(entry.handler, nullptr) << entry.name;
        gReached.clear();
        gQueueAtHandler.clear();
        // The handlers are skipped, so a count of 0 seen by Record can only come from the
        // dispatcher's own emptying.
        gSoundQueueCount = 1;   // one sound waiting
        DispatchMainCommand(static_cast<WPARAM>(entry.id), 0);
        ASSERT_EQ(gReached, std::vector<int>{entry.id}) << entry.name;
        // Index 0 is there because the assertion above demands exactly one traced id, and Record
        // fills both lists together.
        EXPECT_EQ(gQueueAtHandler[0], entry.emptiesSoundQueue ? 0 : 1) << entry.name;
    }
    // A fixed total: adding or removing a row means changing this number as well.
    EXPECT_EQ(seen.size(), 181u);
}

TEST_F(CommandRows, IdsOfTheTabletBarAndUnknownIdsAreIgnored)
{
    for (int id : {1054, 1055, 1061, 1062, 1063, 1064, 3021, 3023, 9999, 0}) DispatchMainCommand(static_cast<WPARAM>(id), 0);
    EXPECT_TRUE(gReached.empty());
}

TEST_F(CommandRows, EveryMenuItemHasItsRowWithATextAndTheRowsTheirItem)
{
    HMENU menu = LoadMenuW(nullptr, L"MenuApplication");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 9);
    std::vector<int> ids;
    CollectMenuIds(menu, ids);
    std::set<int> onMenu(ids.begin(), ids.end());
    for (int id : ids) {
        const CommandEntry* entry = FindCommandEntry(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_NE(entry->menuTextId, 0) << id;
    }
    // The opposite direction: a row with a menu text must be found on the menu, while a row whose
    // menuTextId is 0 may be absent.
    for (int i = 0; i < CommandTableSize(); ++i) {
        const CommandEntry& entry = CommandTable()[i];
        if (entry.menuTextId != 0) EXPECT_TRUE(onMenu.count(entry.id)) << entry.name;
    }
    DestroyMenu(menu);
}

TEST_F(CommandRows, ShellTogglesFlipTheirSettingAndCheckMark)
{
    gSkipHandlers = false;
    struct Case { int id; bool* setting; };
    const Case cases[] = {{116, &gSoundsOn}, {117, &gVoicesOn}, {415, &gKeepStatistics}, {114, &gShowFullFilePaths}};
    for (const Case& c : cases) {
        const bool before = *c.setting;
        DispatchMainCommand(static_cast<WPARAM>(c.id), 0);
        EXPECT_EQ(*c.setting, !before) << c.id;
        if (c.id != 114) EXPECT_EQ(IsCommandChecked(c.id), *c.setting ? 1 : 0) << c.id;
        // The second dispatch proves that the command toggles, and leaves the setting as the test
        // found it.
        DispatchMainCommand(static_cast<WPARAM>(c.id), 0);
        EXPECT_EQ(*c.setting, before) << c.id;
    }
}

std::vector<int> gSentToWindow;

LRESULT RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COMMAND) gSentToWindow.push_back(LOWORD(wp));
    return DefWindowProcW(w, m, wp, lp);
}

TEST_F(CommandRows, MeldKeyZeroPassesOutsideTheCardPlayAndTheOthersDoNothing)
{
    gSkipHandlers = false;
    // Outside the card play, 3320 passes on as command 3018 to the main window and 3322 sends
    // nothing, so exactly one entry is expected. No message loop runs here, so the command has to
    // be sent directly and not posted.
    gCardPlayPhase = 0;
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = L"shell_test_recorder";
    RegisterClassW(&wc);
    HWND saved = gMainWindow;
    gMainWindow = CreateWindowExW(0, L"shell_test_recorder", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    gSentToWindow.clear();
    DispatchMainCommand(3320, 0);
    DispatchMainCommand(3322, 0);
    EXPECT_EQ(gSentToWindow, std::vector<int>{3018});
    DestroyWindow(gMainWindow);
    gMainWindow = saved;
}

}  // namespace
