// The keys of the settings files, declared once: each row names its key, its
// type, its defaults (first run and upgrade), its clamp and its global. The
// reader and the writer of settings_storage.cpp walk these rows in order, so
// the write order of a file is the order of its table.
#pragma once

#include <string>

#include "platform/platform.h"

enum SettingKind : unsigned char {
    kSettingSection,      // starts a section: key is the section name
    kSettingRuleSection,  // the rule options of the section named by key
    kSettingInt,
    kSettingBool,
    kSettingText,         // a text without macros
    kSettingPath,         // a text with path macros
    kSettingDelay,        // tenths of a second of a soft delay slot (slot in minValue)
    kSettingCustom,       // read and written by its own functions
};

struct SettingRow {
    const wchar_t* key = nullptr;
    SettingKind kind = kSettingInt;
    void* target = nullptr;          // int*, bool*, std::wstring* (first of a series)
    int defaultValue = 0;            // first run (no user file)
    int upgradeDefault = 0;          // user file without the key
    int minValue = 1, maxValue = 0;  // clamp when minValue <= maxValue
    int seriesCount = 0;             // indexed series "key n": entries target[0..count-1]
    int firstIndex = 0;              // index written for target[0]
    int slot = -1;                   // soft delay slot of a delay row
    int textChars = 0;               // capacity of a text, terminator included
    const wchar_t* defaultText = nullptr;
    long long fallbackColour = -1;   // >= 0: the default is ExactColourOr(default, fallback)
    int (*dynamicDefault)() = nullptr;               // a default computed when read
    std::wstring (*dynamicTextDefault)() = nullptr;
    const void* writeSource = nullptr;               // written from another global
    int writeConstant = -1;                          // >= 0: int written as this constant
    bool readOnly = false;                           // read, never written
    bool writeOnly = false;                          // written, never read back
    void (*customRead)(const SettingRow&) = nullptr;
    void (*customWrite)(const SettingRow&) = nullptr;
};

// Section names in their fixed order; the index decides the migration of
// files older than version 108 (index 4 and up).
constexpr int kSettingsSectionCount = 25;
extern const wchar_t* const kSettingsSectionNames[kSettingsSectionCount];
int SettingsSectionIndex(const wchar_t* name);

extern const SettingRow kGlobalSettingRows[];
extern const int kGlobalSettingRowCount;
extern const SettingRow kUserSettingRows[];
extern const int kUserSettingRowCount;

// The row of a key of the user file (first match, sections ignored), or null.
const SettingRow* FindUserSettingRow(const wchar_t* key, const wchar_t* section = nullptr);
