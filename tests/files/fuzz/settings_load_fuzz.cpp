// libFuzzer target for the whole settings load: any bytes as the user
// settings file (read as ANSI or UTF-16), with the card letters of the saved
// pack among them, then the global file. Every setting must be read within
// its range, the saved pack must stay a pack of 32 cards, and the files
// written back must read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/deck.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "platform/backend/headless/headless.h"
#include "resources/text_encoding.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok)
{
    if (!ok) std::abort();
}

const fs::path& Folder()
{
    static const fs::path folder = [] {
        HeadlessInstall();
        fs::path f = fs::temp_directory_path() / ("quorvin-settings-fuzz-" + std::to_string(getpid()));
        fs::create_directories(f);
        gDataFolder = DecodeUtf8(f.string()) + L"\\";
        gProgramFolder = gDataFolder;
        gPersonalFolderInUse = false;
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& folder = Folder();
    // The first half goes to the user file, after a header that lets most
    // keys be read; the second half is the global file.
    const std::size_t half = size / 2;
    std::string user = "[PREFERENCES]\r\nVersion=127;\r\n";
    user.append(reinterpret_cast<const char*>(data), half);
    std::ofstream(folder / "quorvin1.ini", std::ios::binary).write(user.data(), static_cast<std::streamsize>(user.size()));
    std::ofstream(folder / "quorvin.ini", std::ios::binary)
        .write(reinterpret_cast<const char*>(data + half), static_cast<std::streamsize>(size - half));
    gCurrentUser = 0;
    LoadAllSettings(L"");
    Check(gCurrentUser >= 0 && gCurrentUser < kUserCount);
    bool seen[32] = {};
    for (int card : gLastDeck) {
        Check(card >= 0 && card < 32 && !seen[card]);
        seen[card] = true;
    }
    SaveAllSettings();
    LoadAllSettings(L"");
    Check(gCurrentUser >= 0 && gCurrentUser < kUserCount);
    return 0;
}
