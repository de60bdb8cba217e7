// The clipboard, for Unicode text (CF_UNICODETEXT). The text itself lives in a
// clipboard device: the desktop's clipboard when the desktop backend installs
// one, else an in-memory clipboard private to the process (tests, headless).
//
// As the program expects: the clipboard is opened by one window at a time;
// EmptyClipboard makes the opener its owner; SetClipboardData takes over the
// global block it is given (the caller must not free it afterwards); the block
// returned by GetClipboardData belongs to the clipboard and stays valid until
// the clipboard is emptied or closed.
#pragma once

#include <optional>
#include <string>

#include "platform/core/types.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Typed as global blocks (a block converts to HANDLE where a caller wants one).
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// The window that last emptied the clipboard, while the text on it is still
// the one this program put there.
HWND GetClipboardOwner();

// Where the text goes: UTF-8, as desktop clipboards hold it.
struct ClipboardDevice {
    bool (*SetText)(const std::string& utf8);
    std::optional<std::string> (*GetText)(); // none when the clipboard holds no text
};
// Null restores the in-memory clipboard.
void SetClipboardDevice(const ClipboardDevice* device);
