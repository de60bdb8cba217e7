// A running instance for the hand-over tests: answers "can take the file"
// with its first argument, and on the hand-over writes the text it read from
// the hand-over file into its second argument's file, then ends. It ends by
// itself after ten seconds.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "files/program_paths.h"
#include "platform/backend/headless/headless.h"
#include "platform/system/instance_link.h"
#include "shell/single_instance.h"

namespace {

int gAnswer = 0;
std::string gOutput;
const auto gStart = std::chrono::steady_clock::now();

LRESULT HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kMsgCanTakeFile: return gAnswer;
    case kMsgIsGameRunning: return 0;
    case kMsgTakeHandOverFile: {
        const std::wstring text = ReadHandOverFile();
        std::ofstream out(gOutput, std::ios::binary);
        for (wchar_t ch : text) out.put(static_cast<char>(ch));   // the tests use ASCII
        PostQuitMessage(0);
        return 0;
    }
    case WM_TIMER:
        ServeInstanceRequests();
        if (std::chrono::steady_clock::now() - gStart > std::chrono::seconds(10)) PostQuitMessage(1);
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    gAnswer = std::atoi(argv[1]);
    gOutput = argv[2];
    HeadlessInstall();
    const char* data = std::getenv("QUORVIN_TEST_DATA");
    if (!data) return 2;
    gDataFolder = Utf8ToWide(data);
    WNDCLASSW wc{};
    wc.lpfnWndProc = HelperProc;
    wc.lpszClassName = kWindowClassName;
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, kWindowClassName, L"helper", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    if (!StartInstanceLink(window, kWindowClassName)) return 3;
    SetTimer(window, 1, 50, nullptr);
    std::ofstream(gOutput + ".ready") << "ready";
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    StopInstanceLink();
    return static_cast<int>(msg.wParam);
}
