// Safe saving: what a save killed half-way leaves beside the file is taken
// away by the next save of that file, however its path is written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "resources/file_access.h"
#include "resources/text_encoding.h"

namespace {

namespace fs = std::filesystem;

// The pid of a process that has ended: it names no running process.
pid_t DeadProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::wstring WithBackslashes(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

TEST(FileAccessTest, TheNextSaveTakesAwayATemporaryLeftByAKilledSave) {
    const fs::path folder = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "file_access" / "leftovers";
    fs::remove_all(folder);
    fs::create_directories(folder / "Sub");
    const std::wstring native = DecodeUtf8((folder / "Sub" / "donnes.txt").string());
    const struct { const char* form; std::wstring path; } cases[] = {
        {"slashes", native},
        {"backslashes", WithBackslashes(native)},
        {"drive letter and backslashes", L"C:" + WithBackslashes(native)},
        {"mixed separators", DecodeUtf8((folder / "Sub").string()) + L"\\donnes.txt"},
        {"other letter case", DecodeUtf8((folder / "SUB" / "Donnes.TXT").string())},
    };
    const pid_t dead = DeadProcessId();
    ASSERT_GT(dead, 0);
    for (const auto& c : cases) {
        const fs::path left = (folder / "Sub" / "donnes.txt").string() + ".tmp-" + std::to_string(dead);
        std::ofstream(left).put('x');
        ASSERT_TRUE(WriteFileReplacing(c.path, "deal")) << c.form;
        EXPECT_FALSE(fs::exists(left)) << c.form;
        for (const auto& entry : fs::directory_iterator(folder / "Sub"))
            EXPECT_EQ(entry.path().filename().string(), "donnes.txt") << c.form;
    }
}

}  // namespace
