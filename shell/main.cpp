// Entry point of the program: the command line comes from the process
// arguments; everything else is the start-up sequence of shell/startup.cpp.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/platform.h"
#include "shell/command_line.h"
#include "shell/startup.h"

namespace {

// Without a display the game would run unseen and never end; the headless
// backend is only for tests, which ask for it by name.
bool HasDesktop()
{
    const char* wanted = std::getenv("QUORVIN_BACKEND");
    if (wanted != nullptr && *wanted != '\0') return true;
    return std::strcmp(PlatformCurrentBackend()->name, "headless") != 0 &&
           std::strcmp(PlatformCurrentBackend()->name, "null") != 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!HasDesktop()) {
        std::fputs("quorvin: no display found (set DISPLAY or WAYLAND_DISPLAY to a desktop session)\n", stderr);
        return 1;
    }
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::wstring tail = BuildCommandLineTail(arguments);
    return WinMain(nullptr, nullptr, tail.c_str(), SW_SHOWNORMAL);
}
