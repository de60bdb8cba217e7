// Entry point of the program: the command line comes from the process
// arguments; everything else is the start-up sequence of shell/startup.cpp.
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/startup.h"

// The desktop backend registers itself from its own object file; naming its
// anchor keeps that file in the program (without a display the headless one runs).
extern "C" int QuorvinSdlBackendAnchor;

int main(int argc, char** argv)
{
    static_cast<void>(*static_cast<volatile int*>(&QuorvinSdlBackendAnchor));
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::wstring tail = BuildCommandLineTail(arguments);
    return WinMain(nullptr, nullptr, tail.c_str(), SW_SHOWNORMAL);
}
