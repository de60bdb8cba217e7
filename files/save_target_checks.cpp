/*
 * Clears a path for saving by testing its attributes first, then its deal header, and last by
 * asking the user. After a confirmed replacement the old file is already deleted when true comes
 * back, so a save that fails later cannot bring it back.
 */
#include "files/save_target_checks.h"

#include "dialogs/message_boxes.h"
#include "files/deal_reader.h"
#include "resources/text_lookup.h"

namespace {
constexpr int kTextReadOnly = 30510, kTextOtherFormat = 30505, kTextExists = 30506, kTextConfirmReplace = 30507,
              kTextNotReplaced = 30508;
}  // namespace

bool CheckSaveTargetFile(HWND owner, const std::wstring& path, bool creating)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Failing to get attributes counts as no file being there.
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        ShowMessageBoxId(owner, kTextReadOnly, nullptr, kBoxStyleExclamation, false);
        return false;
    }
    if (!creating && CheckDealFileHeader(path)) return true;
    return ConfirmReplaceFile(owner, path, creating);
}

bool ConfirmReplaceFile(HWND owner, const std::wstring& path, bool creating)
{
    const std::wstring text = TextOf(creating ? kTextExists : kTextOtherFormat) + L"\n\n" + TextOf(kTextConfirmReplace);
    // 6 is IDYES; any other answer keeps the file.
    if (ShowMessageBox(owner, text.c_str(), nullptr, kBoxStyleYesNoExclamation, false) != 6) return false;
    if (DeleteFileW(path.c_str())) return true;
    ShowMessageBoxId(owner, kTextNotReplaced, nullptr, kBoxStyleExclamation, false);
    return false;
}
