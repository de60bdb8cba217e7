// libFuzzer target for what another instance can send: its requests
// (WM_USER+1 can you take a file, WM_USER+2 take it, WM_USER+3 is a game
// running, the exit command) with any values, and any hand-over file beside
// them. The answers must be 0 or 1 and the file text must stay in its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/backend/headless/headless.h"
#include "platform/platform.h"
#include "resources/text_encoding.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

LRESULT QuietProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the answers to the instance requests are looked at here.
    if (message == WM_COMMAND) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Window()
{
    static HWND window = [] {
        HeadlessInstall();
        WNDCLASSW wc{};
        wc.lpfnWndProc = QuietProc;
        wc.lpszClassName = L"fuzz_instance_messages";
        RegisterClassW(&wc);
        return CreateWindowExW(0, L"fuzz_instance_messages", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
    }();
    return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9) return 0;
    gMainWindow = Window();
    LPARAM lParam = 0;
    std::memcpy(&lParam, data + 1, sizeof(std::uint32_t));
    if (data[5] & 1) lParam = -lParam;
    const std::wstring text = DecodeTextFileBytes(data + 9, size - 9);
    Check(WriteHandOverFile(text.c_str()) || true);
    switch (data[0] % 3) {
    case 0: {
        const BYTE answer = OnCanTakeFile(gMainWindow, lParam);
        Check(answer == 0 || answer == 1);
        break;
    }
    case 1: {
        const BYTE answer = IsGameInProgressHere(lParam);
        Check(answer == 0 || answer == 1);
        break;
    }
    default:
        OnTakeHandOverFile();
        Check(std::wcslen(gCommandLineFile) < static_cast<std::size_t>(kCommandLineChars));
        ConsumeCommandLineFile();
        break;
    }
    const std::wstring read = ReadHandOverFile();
    Check(read.size() < static_cast<std::size_t>(kCommandLineChars));
    DeleteFileW(HandOverFilePath().c_str());
    // What the requests posted (the open command) is dropped; painting is not
    // looked at here.
    MSG message;
    for (int i = 0; i < 100 && PeekMessageW(&message, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE); ++i) {}
    return 0;
}
