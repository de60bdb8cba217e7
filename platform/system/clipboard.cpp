/*
 * Implements the Win32 clipboard calls for Unicode text on top of a replaceable device that stores
 * and returns UTF-8. One state record, guarded by one mutex, tracks the open session, the owner
 * and the two global blocks that pass between caller and clipboard. Emptying, setting and getting
 * data need a successful OpenClipboard first, while the format and owner queries work without it.
 * Text becomes UTF-8 on the way in and a fresh block of wide characters on the way out.
 */
#include "platform/system/clipboard.h"

#include <cstring>
#include <mutex>

#include "platform/core/unicode.h"
#include "platform/system/global_memory.h"
#include "platform/system/last_error.h"

namespace {

std::optional<std::string> gMemoryText;

bool MemorySetText(const std::string& utf8)
{
    gMemoryText = utf8;
    return true;
}

std::optional<std::string> MemoryGetText() { return gMemoryText; }

const ClipboardDevice kMemoryClipboard = {MemorySetText, MemoryGetText};

struct ClipboardState {
    const ClipboardDevice* device = &kMemoryClipboard;
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    std::optional<std::string> ownText; // what this program last put on the clipboard
    HGLOBAL given = nullptr;            // the block taken over by SetClipboardData
    HGLOBAL lent = nullptr;             // the block handed out by GetClipboardData
};

// Recursive, so a device function that calls back into the clipboard on the same thread does not
// deadlock.
std::recursive_mutex gClipboardMutex;
ClipboardState gClipboard;

// Nulls the caller's handle too, so a second call on the same field does nothing.
void FreeBlock(HGLOBAL& block)
{
    if (block) GlobalFree(block);
    block = nullptr;
}

bool RequireOpen()
{
    if (gClipboard.open) return true;
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
}

// The text of a block: up to its first terminator or its end.
std::wstring BlockText(HGLOBAL block)
{
    const std::size_t size = GlobalSize(block);
    const auto* chars = static_cast<const wchar_t*>(GlobalLock(block));
    if (chars == nullptr) return {};
    // A block without a terminator is read up to its last whole character, so the scan stays
    // inside the block.
    std::size_t length = 0;
    while (length < size / sizeof(wchar_t) && chars[length] != L'\0') ++length;
    std::wstring text(chars, length);
    GlobalUnlock(block);
    return text;
}

HGLOBAL BlockOf(const std::wstring& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (text.size() + 1) * sizeof(wchar_t));
    if (block == nullptr) return nullptr;
    auto* chars = static_cast<wchar_t*>(GlobalLock(block));
    std::memcpy(chars, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    return block;
}

} // namespace

void SetClipboardDevice(const ClipboardDevice* device)
{
    std::lock_guard lock(gClipboardMutex);
    gClipboard.device = device ? device : &kMemoryClipboard;
    // Owner and text described the previous device, so both are forgotten with it.
    gClipboard.owner = nullptr;
    gClipboard.ownText.reset();
}

BOOL OpenClipboard(HWND owner)
{
    std::lock_guard lock(gClipboardMutex);
    // The window that has the clipboard open may open it again. No nesting is counted, so a single
    // close ends the session.
    if (gClipboard.open && gClipboard.opener != owner) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    gClipboard.open = true;
    gClipboard.opener = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    std::lock_guard lock(gClipboardMutex);
    if (!RequireOpen()) return FALSE;
    gClipboard.open = false;
    gClipboard.opener = nullptr;
    // The block given by SetClipboardData outlives the session; it goes when the clipboard is
    // emptied or a different block is set.
    FreeBlock(gClipboard.lent);
    return TRUE;
}

BOOL EmptyClipboard()
{
    std::lock_guard lock(gClipboardMutex);
    if (!RequireOpen()) return FALSE;
    FreeBlock(gClipboard.given);
    FreeBlock(gClipboard.lent);
    if (!gClipboard.device->SetText(std::string())) return FALSE;
    gClipboard.owner = gClipboard.opener;
    gClipboard.ownText = std::string();
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data)
{
    std::lock_guard lock(gClipboardMutex);
    if (!RequireOpen()) return nullptr;
    HGLOBAL block = data;
    // On each failure path the block is not taken over, so the caller still has to free it.
    if (format != CF_UNICODETEXT || block == nullptr || GlobalSize(block) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string utf8 = WideToUtf8(BlockText(block));
    if (!gClipboard.device->SetText(utf8)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Setting the block that is already held must not free it, since it is stored again below.
    if (gClipboard.given != block) FreeBlock(gClipboard.given);
    gClipboard.given = block;
    gClipboard.ownText = utf8;
    return data;
}

HGLOBAL GetClipboardData(UINT format)
{
    std::lock_guard lock(gClipboardMutex);
    if (!RequireOpen()) return nullptr;
    if (format != CF_UNICODETEXT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto text = gClipboard.device->GetText();
    if (!text || text->empty()) return nullptr;
    // At most one block is lent at a time, so a new read ends the previous one.
    FreeBlock(gClipboard.lent);
    gClipboard.lent = BlockOf(Utf8ToWide(*text));
    return gClipboard.lent;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    std::lock_guard lock(gClipboardMutex);
    if (format != CF_UNICODETEXT) return FALSE;
    const auto text = gClipboard.device->GetText();
    return text && !text->empty() ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
    std::lock_guard lock(gClipboardMutex);
    if (gClipboard.owner == nullptr) return nullptr;
    const auto text = gClipboard.device->GetText();
    // Nothing reports a change made by another program, so ownership is inferred by comparing
    // texts. Right after EmptyClipboard both are empty and the opener already counts as owner.
    const std::string current = text ? *text : std::string();
    return gClipboard.ownText && current == *gClipboard.ownText ? gClipboard.owner : nullptr;
}
