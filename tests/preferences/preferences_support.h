// A General preferences session driven from a test: the settings in a
// folder of their own, a table window as owner, and the dialog run with a
// list of steps taken one at a time while it waits for input.
#pragma once

#include "tests/files/program_folders_fixture.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "preferences/general_preferences.h"
#include "resources/text_encoding.h"
#include "shell/dialog_toolkit.h"
#include "tests/display/table_scene_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace prefs_test {

namespace fs = std::filesystem;
using Step = std::function<void(HWND)>;

inline void RunGeneralPreferences(std::vector<Step> steps) {
    auto queue = std::make_shared<std::vector<Step>>(std::move(steps));
    auto next = std::make_shared<std::size_t>(0);
    PlatformSetDialogIdleHook([queue, next](HWND dialog) {
        if (*next < queue->size()) (*queue)[(*next)++](dialog);
        else SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);  // nothing left: close it
        // The loop comes back for the next step even when this one posted nothing.
        if (IsWindow(dialog)) PostMessageW(dialog, WM_NULL, 0, 0);
    });
    ShowGeneralPreferencesDialog();
    PlatformSetDialogIdleHook(nullptr);
}

// Picks a page in the tree as a click on its item would.
inline void SelectPage(HWND dialog, int page) { TreeSelectByParam(GetDlgItem(dialog, kGeneralTreeId), page); }

// What a control sends when the user changes it.
inline void Notify(HWND dialog, int id, WORD code) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
inline void ToggleCheck(HWND dialog, int id) {
    SetCheck(dialog, id, !IsChecked(dialog, id));
    Notify(dialog, id, BN_CLICKED);
}
inline void ChooseItem(HWND dialog, int id, int index) {
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Notify(dialog, id, CBN_SELCHANGE);
}
inline void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

inline std::string OutputPath(const std::string& name) {
    fs::path folder = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "preferences";
    fs::create_directories(folder);
    return (folder / name).string();
}

class PreferencesTest : public ::testing::Test {
protected:
    fs::path folder;
    table_scene::Window table;

    void SetUp() override {
        folder = UseFreshProgramFolders("preferences-settings");
        table = table_scene::OpenTable(900, 640);
        HeadlessSetWorkArea(RECT{0, 0, 1600, 900});
        RegisterCustomControls(nullptr);
        ReadUserSettings();
        gGeneralPrefsPage = 1;
        gFullScreen = false;
        gTabletMode = false;
    }
    void TearDown() override {
        PlatformSetDialogIdleHook(nullptr);
        table_scene::CloseTable(table);
    }
    fs::path UserFile() const { return folder / "data" / "quorvin1.ini"; }
};

}  // namespace prefs_test
