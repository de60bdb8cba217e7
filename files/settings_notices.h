// What the player is told about the settings files: a damaged or cut-short
// user file found when reading it (a copy of it kept beside it first), and
// settings that cannot be saved (once per session). A notice raised before
// the main window shows waits for it.
#pragma once

#include <string>
#include <vector>

enum class SettingsFileCondition { kSound, kDamaged, kCutShort };

// The condition of a settings file read: opened tells whether it held any
// text, readable whether any of its sections could be read.
SettingsFileCondition JudgeSettingsText(bool opened, bool readable, const std::wstring& text);
// Keeps "<path>.damaged" and tells the player what happened to the settings.
void ReportDamagedSettingsFile(const std::wstring& path, SettingsFileCondition condition);
// Tells the player, the first time in the session, where the settings could not be written.
void ReportSettingsNotSaved(const std::wstring& path);
// The notices raised before the main window showed.
void ShowPendingSettingsNotices();

struct SettingsNotice {
    int textId;
    std::wstring text;   // as shown
};
// The notices waiting for the main window, for the tests.
const std::vector<SettingsNotice>& PendingSettingsNotices();
// A new session for the tests: nothing told, nothing waiting.
void ForgetSettingsNotices();

constexpr int kTextSettingsDamaged = 30540, kTextSettingsCutShort = 30541, kTextSettingsNotSaved = 30542,
              kTextSettingsCopyKept = 30543;
