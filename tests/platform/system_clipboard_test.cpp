// Unicode text on the clipboard, through the in-memory clipboard and through a
// device that stands for the desktop's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "system_test_support.h"

namespace {

// Exercises copying and pasting Unicode text, first with no clipboard device set and then with one
// whose storage is a plain string. The helpers wrap the Windows call order: open, empty, hand over
// or fetch a global memory block, close. Fabricated window handles stand for different programs,
// so ownership can be compared without real windows. The device installed by SetClipboardDevice
// outlasts a single call, so each test chooses its own at the start.
HWND FakeWindow(int n) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1000 + n)); }

// On success the clipboard owns the block, so it is freed here only when SetClipboardData refuses
// it. The size counts the terminating null: "abc" needs 4 * sizeof(wchar_t) bytes.
bool CopyText(HWND owner, const std::wstring& text)
{
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    const bool set = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    if (!set) GlobalFree(block);
    CloseClipboard();
    return set;
}

// The placeholders tell a refused open from a clipboard without text. The block stays the
// clipboard's property, so its text is copied out before closing and it is not freed.
std::wstring PasteText(HWND owner)
{
    if (!OpenClipboard(owner)) return L"<not opened>";
    std::wstring text = L"<none>";
    if (HGLOBAL block = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

// Empty until something is copied. Tests also write it directly to imitate another program.
std::optional<std::string> gDesktopText;
bool DesktopSet(const std::string& utf8) { gDesktopText = utf8; return true; }
std::optional<std::string> DesktopGet() { return gDesktopText; }
const ClipboardDevice kDesktop = {DesktopSet, DesktopGet};

} // namespace

TEST(SystemClipboard, RoundTripAndOwnership)
{
    SetClipboardDevice(nullptr);
    const std::wstring deal = L"[DONNE_DE_BELOTE]\r\nTitre=Donne n°1 \U0001F0A1;\r\n";
    ASSERT_TRUE(CopyText(FakeWindow(1), deal));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Unicode text is not also offered as CF_TEXT.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardOwner(), FakeWindow(1));
    EXPECT_EQ(PasteText(FakeWindow(2)), deal);

    // One opener at a time; operations need the clipboard open.
    ASSERT_TRUE(OpenClipboard(FakeWindow(1)));
    EXPECT_FALSE(OpenClipboard(FakeWindow(2)));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);

    // Emptying makes the opener the owner, so ownership moves from window 1 to window 3 even
    // though no data follows.
    ASSERT_TRUE(OpenClipboard(FakeWindow(3)));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), FakeWindow(3));
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST(SystemClipboard, DesktopDeviceSeesUtf8AndOtherProgramsTakeOwnership)
{
    SetClipboardDevice(&kDesktop);
    ASSERT_TRUE(CopyText(FakeWindow(1), L"Règle: ♠"));
    EXPECT_EQ(gDesktopText, std::string("Règle: ♠"));
    EXPECT_EQ(GetClipboardOwner(), FakeWindow(1));

    gDesktopText = "copied elsewhere ♥"; // another program copies text
    // The device's text no longer matches what window 1 copied, so no window here counts as owner.
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(PasteText(FakeWindow(1)), L"copied elsewhere ♥");
    SetClipboardDevice(nullptr);
}
