// Entry point of the program: the command line comes from the process
// arguments; everything else is the start-up sequence of shell/startup.cpp.
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::wstring tail = BuildCommandLineTail(arguments);
    return WinMain(nullptr, nullptr, tail.c_str(), SW_SHOWNORMAL);
}
