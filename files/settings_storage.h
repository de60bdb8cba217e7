// Reading and writing of the global settings file "quorvin.ini" and of the
// current user's file "quorvin<n>.ini", with their migrations and first-run
// defaults. The keys themselves are the rows of settings_table.cpp.
#pragma once

#include <string>

#include "files/settings_table.h"

constexpr int kSettingsFileVersion = 127;  // "Version" written
constexpr int kProgramVersionNumber = 661; // "Quorvin" written

// Start-up: the global file, the user number of the command line, the user's file.
void LoadAllSettings(const wchar_t* commandLine);
void ReadGlobalSettings();
void ReadUserSettings();
// A copy started by another instance to show a deal file (option F on its
// command line) shares the profile of the instance that started it and
// leaves the writing to that one, so that the two never overwrite each
// other's settings: the writes below then do nothing.
extern bool gSettingsKeptByOtherInstance;
// Both files; false when one of them could not be written (the old file is kept).
bool SaveAllSettings();
bool WriteGlobalSettings();
bool WriteUserSettings();
void ReadColourSettings(int mode);
void WriteColourSettings(int mode);
void StepAccessibilityHistory();
void DeleteObsoleteExampleFile();

std::wstring GlobalSettingsPath();
std::wstring UserSettingsPath();

// Low-level reading on the open settings file.
void SelectSettingsSection(int sectionIndex);
void ReadSettingsInt(int* target, const wchar_t* key, int defaultValue);
void ReadSettingsBool(bool* target, const wchar_t* key, int defaultValue);
// index < 0: a plain key; capacity counts the terminator; expand: path macros.
void ReadSettingsText(std::wstring* target, int capacity, const wchar_t* key, int index,
                      const wchar_t* defaultText, bool expand);
int ReadSettingsIntValue(const wchar_t* key, int defaultValue);

// Low-level writing, line by line, of the file being created.
void WriteFirstSectionHeader(int sectionIndex);
void WriteSectionHeader(int sectionIndex);
void WriteSettingsInt(int value, const wchar_t* key);
void WriteSettingsBool(bool value, const wchar_t* key);
void WriteSettingsText(const std::wstring& text, const wchar_t* key, int index, bool collapse);

// "<quorvin>" (program folder) and "<personnel>" (data folder) at the start
// of a path. A path that would not fit in a path buffer once expanded is
// refused: it becomes empty.
void ExpandPathMacros(std::wstring& path);
void CollapsePathMacros(std::wstring& path);
int IsMovedMyDealsPath(const std::wstring& path);

// The work area's height taken at load (with gScreenSizeClassAtLoad), for
// the defaults that depend on the screen.
extern int gWorkAreaHeightAtLoad;

// Rows read and written by their own rules.
void ReadCurrentUserSetting(const SettingRow& row);
void WriteCurrentUserSetting(const SettingRow& row);
void ReadUserPackSetting(const SettingRow& row);
void WriteUserPackSetting(const SettingRow& row);
void ReadAccessibilityModeSetting(const SettingRow& row);
void WriteAccessibilityModeSetting(const SettingRow& row);

// The soft delays of the pace settings, in tenths of a second by slot (the
// soft delay slots hold them).
int GetSettingsDelayTenths(int slot);
void SetSettingsDelayTenths(int slot, int tenths);
