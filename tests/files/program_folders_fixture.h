// A fresh program folder and data folder for the running test, under the test
// output folder, with the program's paths pointing at them and the first user
// chosen: settings, statistics and deals are written there and nowhere else.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/text_encoding.h"

inline std::filesystem::path UseFreshProgramFolders(const char* area)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(QUORVIN_TEST_OUTPUT_DIR) / area /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "program");
    gProgramFolder = DecodeUtf8((folder / "program").string()) + L"\\";
    gDataFolder = DecodeUtf8((folder / "data").string()) + L"\\";
    gMyDealsFolder = gDataFolder + L"Mes donnes";
    gPersonalFolderInUse = false;
    gCurrentUser = 0;
    return folder;
}
