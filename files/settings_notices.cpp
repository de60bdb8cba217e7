#include "files/settings_notices.h"

#include "dialogs/message_boxes.h"
#include "resources/file_access.h"
#include "resources/text_encoding.h"
#include "resources/text_lookup.h"
#include "shell/main_window.h"

namespace {

std::vector<SettingsNotice> gPending;
bool gNotSavedTold = false;

// The path as the player finds it on the disk.
std::wstring PathForPlayer(const std::wstring& path) {
    const std::string host = ResolveProgramPath(path);
    return host.empty() ? path : DecodeUtf8(host);
}

void Show(const SettingsNotice& notice) {
    gLastMessageBoxTextId = notice.textId;
    // While the main window closes, the box has no owner.
    HWND owner = gMainWindow && IsWindowVisible(gMainWindow) ? gMainWindow : nullptr;
    ShowMessageBox(owner, notice.text.c_str(), nullptr, kBoxStyleExclamation, true);
}

bool IsFileNotice(const SettingsNotice& notice) { return notice.textId != kTextSettingsNotSaved; }

void Raise(SettingsNotice notice) {
    if (gMainWindow) {
        Show(notice);
        return;
    }
    // The file read last is the one told of: a notice of the same kind waiting is replaced.
    std::erase_if(gPending, [&](const SettingsNotice& n) { return IsFileNotice(n) == IsFileNotice(notice); });
    gPending.push_back(std::move(notice));
}

}  // namespace

SettingsFileCondition JudgeSettingsText(bool opened, bool readable, const std::wstring& text) {
    if (!opened) return SettingsFileCondition::kSound;  // a first run
    if (!readable) return SettingsFileCondition::kDamaged;
    // Every line ends with a line break, the last one too: a file cut short
    // ends within a line (a cut between two lines is not seen).
    const bool whole = !text.empty() && (text.back() == L'\n' || text.back() == L'\r');
    return whole ? SettingsFileCondition::kSound : SettingsFileCondition::kCutShort;
}

void ReportDamagedSettingsFile(const std::wstring& path, SettingsFileCondition condition) {
    if (condition == SettingsFileCondition::kSound) return;
    const std::wstring copy = path + L".damaged";
    std::string bytes;
    const bool kept = ReadWholeFile(path, bytes) && WriteFileReplacing(copy, bytes);
    std::wstring text = TextOf(condition == SettingsFileCondition::kDamaged ? kTextSettingsDamaged
                                                                             : kTextSettingsCutShort);
    if (kept) text += L"\n\n" + TextOf(kTextSettingsCopyKept) + L"\n" + PathForPlayer(copy);
    Raise({condition == SettingsFileCondition::kDamaged ? kTextSettingsDamaged : kTextSettingsCutShort, text});
}

void ReportSettingsNotSaved(const std::wstring& path) {
    if (gNotSavedTold) return;
    gNotSavedTold = true;
    Raise({kTextSettingsNotSaved, TextOf(kTextSettingsNotSaved) + L"\n" + PathForPlayer(path)});
}

void ShowPendingSettingsNotices() {
    std::vector<SettingsNotice> pending;
    pending.swap(gPending);
    for (const SettingsNotice& notice : pending) Show(notice);
}

const std::vector<SettingsNotice>& PendingSettingsNotices() { return gPending; }

void ForgetSettingsNotices() {
    gPending.clear();
    gNotSavedTold = false;
}
