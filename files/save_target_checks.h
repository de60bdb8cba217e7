// The checks made on a file the save and create dialogs are about to write.
#pragma once

#include <string>

#include "platform/platform.h"

// A missing file may be written; a write-protected one is refused (30510);
// an existing deal file may receive a deal unless a new file is being
// created; anything else must be confirmed for replacement.
bool CheckSaveTargetFile(HWND owner, const std::wstring& path, bool creating);
// Asks whether the existing file may be replaced, and deletes it on Yes;
// false when the user refuses or the file cannot be deleted (30508).
bool ConfirmReplaceFile(HWND owner, const std::wstring& path, bool creating);
