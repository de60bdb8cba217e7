// libFuzzer target for the command line: any text as the process arguments
// (split at NUL bytes), read for the user digit and the deal file with its
// options. Every result must stay within its buffer and its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "resources/text_encoding.h"
#include "shell/command_line.h"

namespace {
void Check(bool ok)
{
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) arguments.emplace_back();
        else arguments.back().push_back(static_cast<char>(data[i]));
    }
    const std::wstring tail = BuildCommandLineTail(arguments);
    Check(tail.size() < static_cast<std::size_t>(kCommandLineChars));
    const int digit = FindCommandLineUserDigit(tail.c_str());
    Check(digit >= 0 && digit <= 6);
    // The same text as it reaches the program whole (a hand-over file, say).
    const std::wstring raw = DecodeTextFileBytes(data, size).substr(0, kCommandLineChars - 1);
    for (const std::wstring& text : {tail, raw}) {
        gStartedWithOptionF = 0;
        TakeCommandLineFile(text.c_str());
        CompleteCommandLineFile();
        Check(std::wcslen(gCommandLineFile) < static_cast<std::size_t>(kCommandLineChars));
        // A deal of a file, a request of another instance, or none.
        Check(gCommandLineDealNumber >= -3 && gCommandLineDealNumber <= 999);
        ConsumeCommandLineFile();
    }
    return 0;
}
