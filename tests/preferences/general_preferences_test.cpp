// The General preferences: the page protocol (first visit loads, OK and
// Apply save the visited pages, Cancel keeps, the settings file is written
// whatever the button), the tree, the help topics, every page's controls
// against their settings, and a picture of each page.
#include "preferences/general_page_controls.h"
#include "preferences/general_pages.h"
#include "preferences/preference_pages.h"
#include "shell/delay_slots.h"
#include "tests/preferences/preferences_support.h"

#include <map>
#include <set>

namespace {

using namespace prefs_test;

TEST_F(PreferencesTest, OkSavesOnlyTheVisitedPagesAndTheFileIsWrittenWhateverTheButton) {
    gGeneralPrefsPage = 9;
    gCutWithoutShuffle = false;
    gSavedGameDealsMax = 7;
    // Indexed by page number. Pages run from 1 to 21, so entry 0 stays unused and must remain 0.
    std::uint8_t visited[22] = {};
    RunGeneralPreferences({
        [](HWND d) { ToggleCheck(d, 6450); },
        [&](HWND d) {
            // Copied while the dialog is still open, before OK is pressed, so the test sees the
            // marks that OK is about to work from.
            std::copy(std::begin(gGeneralPrefsVisited), std::end(gGeneralPrefsVisited), visited);
            // Page 21 never shown: its edit is empty, yet its setting stays.
            Press(d, IDOK);
        },
    });
    EXPECT_TRUE(gCutWithoutShuffle);
    EXPECT_EQ(gSavedGameDealsMax, 7);
    for (int page = 0; page < 22; ++page) EXPECT_EQ(visited[page], page == 9 ? 1 : 0) << page;
    ASSERT_TRUE(fs::exists(UserFile()));

    // The file is removed before each run, so finding it afterwards can only be the work of that
    // run and that button.
    for (int button : {IDOK, IDCANCEL}) {
        fs::remove(UserFile());
        RunGeneralPreferences({[button](HWND d) { Press(d, button); }});
        EXPECT_TRUE(fs::exists(UserFile())) << button;
    }
}

TEST_F(PreferencesTest, CancelKeepsTheSettingsButNotWhatApplySaved) {
    gGeneralPrefsPage = 3;
    gEnlargeSouthHand = false;
    gEnlargeBidBox = false;
    // Both start at the wrong answer, so the step has to run for the checks to pass.
    bool applyAfterChange = false, applyAfterApply = true;
    RunGeneralPreferences({
        [&](HWND d) {
            ToggleCheck(d, 6100);
            applyAfterChange = DriverEnabled(d, kGeneralApplyId);
            // Apply saves the first box and disables itself again. The second box is changed only
            // after that, so Cancel has just that one change to drop: 6100 stays on, 6102 goes
            // back to off.
            Press(d, kGeneralApplyId);
            applyAfterApply = DriverEnabled(d, kGeneralApplyId);
            ToggleCheck(d, 6102);
            Press(d, IDCANCEL);
        },
    });
    EXPECT_TRUE(applyAfterChange);
    EXPECT_FALSE(applyAfterApply);
    EXPECT_TRUE(gEnlargeSouthHand);
    EXPECT_FALSE(gEnlargeBidBox);
}

TEST_F(PreferencesTest, FillingAPageDoesNotEnableApplyTypingDoes) {
    gGeneralPrefsPage = 7;
    gPlayerNames[1] = L"Igor";
    bool afterLoad = true, afterTyping = false;
    std::wstring loaded;
    RunGeneralPreferences({
        [&](HWND d) {
            // Read before the step touches anything. Loading puts text into the edits just as
            // typing does, and this checks that such filling is not taken for a change by the
            // user.
            afterLoad = DriverEnabled(d, kGeneralApplyId);
            loaded = DriverText(d, 6401);
            SetDlgItemTextW(d, 6401, L"Boris");
            afterTyping = DriverEnabled(d, kGeneralApplyId);
            Press(d, IDCANCEL);
        },
    });
    EXPECT_EQ(loaded, L"Igor");
    EXPECT_FALSE(afterLoad);
    EXPECT_TRUE(afterTyping);
    EXPECT_EQ(gPlayerNames[1], L"Igor");
}

TEST_F(PreferencesTest, ReopeningShowsTheLastPageAndCollapsingItsParentMovesUp) {
    gGeneralPrefsPage = 9;
    // The first run moves to page 13 and closes with OK. The second run below sets no page of its
    // own, so it relies on the number this one left in gGeneralPrefsPage.
    RunGeneralPreferences({[](HWND d) { SelectPage(d, 13); }, [](HWND d) { Press(d, IDOK); }});
    EXPECT_EQ(gGeneralPrefsPage, 13);
    bool parentExpanded = false, shownVisible = false;
    int afterOtherCollapse = 0, afterParentCollapse = 0;
    RunGeneralPreferences({
        [&](HWND d) {
            HWND tree = GetDlgItem(d, kGeneralTreeId);
            // Tree nodes carry their page number as parameter, so page 12 is found by its number;
            // it is the parent of page 13.
            HTREEITEM parent = TreeFindByParam(tree, 12);
            TVITEMW item{};
            // The mask asks the tree for the state alone; without TVIF_STATE the state field would
            // not be filled in.
            item.mask = TVIF_STATE;
            item.hItem = parent;
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            parentExpanded = (item.state & TVIS_EXPANDED) != 0;
            shownVisible = DriverVisible(d, 6650);
            // Another node first: nothing changes; then the shown page's parent.
            SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(TreeFindByParam(tree, 16)));
            // The page number is read between the two collapses, so that each effect is seen
            // separately: 13 after closing node 16, then 12 once the parent of the shown page is
            // closed.
            afterOtherCollapse = gGeneralPrefsPage;
            SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(parent));
            afterParentCollapse = gGeneralPrefsPage;
            Press(d, IDCANCEL);
        },
    });
    EXPECT_TRUE(parentExpanded);
    EXPECT_TRUE(shownVisible);
    EXPECT_EQ(afterOtherCollapse, 13);
    EXPECT_EQ(afterParentCollapse, 12);
}

TEST_F(PreferencesTest, HelpTopicsByPageAndControl) {
    // Control 0 stands for the page itself. Page 19 alone gives topic 130, while its control 6952
    // gives 133.
    struct Case { int page, control, topic; };
    const Case cases[] = {
        {19, 0, 130}, {19, 6952, 133}, {19, 6970, 132}, {20, 7009, 142}, {20, 0, 140}, {7, 6401, 181},
        {7, 6405, 182}, {7, 0, 180}, {12, 6605, 165}, {15, 6755, 198}, {21, 7058, 117}, {1, 6002, 102},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralPageHelpTopic(c.page, c.control), c.topic) << c.page << " " << c.control;
    // The button's topic is looked up separately and can differ from the page's own: page 19 gives
    // 133 here but 130 above, and page 20 gives 143 but 140.
    EXPECT_EQ(GeneralPageButtonTopic(19), 133);
    EXPECT_EQ(GeneralPageButtonTopic(20), 143);
}

// Every bound control: set to another value, applied, read in its global, then
// read again from the settings file written after the dialog.
struct Expected {
    int id;
    // Only one of flag, value and text counts for a given control; the others hold fillers. Which
    // one to compare is decided by what the control is bound to.
    bool flag;
    int value;
    std::wstring text;
};

int NewComboIndex(const PageControl& c) {
    // The classic help file gives way to the help pages on this host when the
    // settings are read again: the pages are the choice that stays.
    if (c.value == &gHelpFormat) return 2;
    // Takes the next item and wraps at the end: with 3 items, 0 becomes 1 and 2 becomes 0. The
    // control must have a value and at least two items for the result to be a real change.
    return (*c.value + 1) % c.itemCount;
}

TEST_F(PreferencesTest, EveryControlEditsItsSettingAndTheFileKeepsIt) {
    // Controls are grouped by page so that one dialog run covers all those of a page. The pointers
    // lead into the kGeneralPageControls table.
    std::map<int, std::vector<const PageControl*>> byPage;
    for (int i = 0; i < kGeneralPageControlCount; ++i) {
        const PageControl& c = kGeneralPageControls[i];
        // A delay slot is an index, so 0 is a valid binding and a negative number means none.
        bool bound = c.flag != nullptr || c.value != nullptr || c.text != nullptr || c.delaySlot >= 0;
        if (bound && IsValueControl(c.kind)) byPage[c.page].push_back(&c);
    }
    // Guards against a table that yields few or no controls, in which case the loops below would
    // check next to nothing and still pass.
    ASSERT_GE(byPage.size(), 12u);
    std::vector<Expected> expected;
    for (auto& [page, controls] : byPage) {
        gGeneralPrefsPage = page;
        RunGeneralPreferences({
            [&, page = page, controls = controls](HWND d) {
                for (const PageControl* c : controls) {
                    switch (c->kind) {
                    case PageControlKind::Check:
                        ToggleCheck(d, c->id);
                        // The box is read back after the toggle, so the expected value is what the
                        // page showed at that moment.
                        expected.push_back({c->id, IsChecked(d, c->id) != 0, 0, L""});
                        break;
                    case PageControlKind::Combo: {
                        int index = NewComboIndex(*c);
                        ChooseItem(d, c->id, index);
                        expected.push_back({c->id, false, index, L""});
                        break;
                    }
                    case PageControlKind::Number: {
                        // The number has to fit its field: 42 where at least three digits are
                        // allowed, otherwise 7, which fits even a single digit.
                        int shown = c->digits >= 3 ? 42 : 7;
                        SetDlgItemInt(d, c->id, shown, FALSE);
                        // A delay is compared in the unit typed, while other numbers are stored
                        // multiplied by their scale: with a scale of 10, typing 7 would be
                        // expected as 70.
                        expected.push_back({c->id, false, c->delaySlot >= 0 ? shown : shown * c->scale, L""});
                        break;
                    }
                    case PageControlKind::Name:
                        // The last digit of the id tells neighbouring fields apart, 6401 getting
                        // "Zoé1", and the accented letter checks that the settings file keeps text
                        // beyond ASCII.
                        SetDlgItemTextW(d, c->id, (L"Zoé" + std::to_wstring(c->id % 10)).c_str());
                        expected.push_back({c->id, false, 0, L"Zoé" + std::to_wstring(c->id % 10)});
                        break;
                    default: break;
                    }
                }
                EXPECT_TRUE(DriverEnabled(d, kGeneralApplyId)) << page;
                // Apply does the saving; Cancel then closes the dialog without undoing it, and the
                // settings file is written on that way out too.
                Press(d, kGeneralApplyId);
                Press(d, IDCANCEL);
            },
        });
    }
    // The accessibility selection is kept as a history counter: it comes back
    // on only after two sessions with it on.
    auto check = [&](const char* when) {
        for (const Expected& e : expected) {
            // The ids were recorded from the same table, so the lookup must succeed; its result is
            // dereferenced without a test.
            const PageControl& c = *FindPageControl(e.id);
            if (e.id == 6650 && std::string(when) != "applied") continue;
            if (c.flag != nullptr) {
                EXPECT_EQ(*c.flag, e.flag) << when << " " << e.id;
            } else if (c.delaySlot >= 0) {
                EXPECT_EQ(GetDelayTenths(c.delaySlot), e.value) << when << " " << e.id;
            } else if (c.value != nullptr) {
                EXPECT_EQ(*c.value, e.value) << when << " " << e.id;
            } else if (c.text != nullptr) {
                EXPECT_EQ(*c.text, e.text) << when << " " << e.id;
            }
        }
    };
    check("applied");
    // A restart: other values in memory, then the file read again.
    for (const Expected& e : expected) {
        // Each setting is moved off its expected value: flags are inverted, numbers raised by one,
        // delays set to 1, which is neither 7 nor 42, and names to "?". A match after the reading
        // can then only come from the file.
        const PageControl& c = *FindPageControl(e.id);
        if (c.flag != nullptr) *c.flag = !e.flag;
        else if (c.delaySlot >= 0) SetDelayTenths(c.delaySlot, 1);
        else if (c.value != nullptr) *c.value = e.value + 1;
        else if (c.text != nullptr) *c.text = L"?";
    }
    ReadUserSettings();
    check("read again");
}

TEST_F(PreferencesTest, APictureOfEveryPage) {
    std::vector<Step> steps;
    for (int page = 1; page <= 21; ++page)
        steps.push_back([page](HWND d) {
            SelectPage(d, page);
            // Pending painting is completed first, so the picture shows the page just selected.
            UpdateWindow(d);
            EXPECT_TRUE(PlatformWriteFramedPng(d, OutputPath("general_page_" + std::to_string(page) + ".png")));
        });
    // All pages are shown in one dialog, so it is closed once, by a last step of its own.
    steps.push_back([](HWND d) { Press(d, IDCANCEL); });
    RunGeneralPreferences(steps);
    // Looking for the last picture shows that the steps ran to the end; each write has already
    // been checked in its own step.
    EXPECT_TRUE(fs::exists(OutputPath("general_page_21.png")));
}

}  // namespace
