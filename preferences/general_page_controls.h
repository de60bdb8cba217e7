// The controls of the General preferences pages, declared once: for each, its
// page, its kind, its text (id, where it is looked up, suffixes) and the
// setting it edits. The texts, the first load, the show and hide of a page,
// the recognition of user changes and the plain saves all walk this table;
// a page's own code adds only what its controls do besides.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

enum class PageControlKind : std::uint8_t {
    Group,     // group box
    Label,     // static text
    Line,      // etched line or drawn square, without text
    Frame,     // drawn area (previews)
    Check,     // check box
    PushLike,  // push-like check button
    Button,    // push button
    Owner,     // owner-drawn button: the page says when it is a change
    Action,    // push button whose page says when it is a change
    List,      // list box
    Combo,     // drop-down list
    Number,    // edit holding a number
    Name,      // edit holding a text
};

enum class TextScope : std::uint8_t {
    Page,    // the page's section of the language file
    Whole,   // the whole language file
    Dialog,  // the section "[Dialog]"
    Named,   // the section given with the control
};

enum : std::uint8_t {
    kTextColon = 1,     // the label suffix is appended
    kTextNoAmp = 2,     // the '&' is removed
    kTextEllipsis = 4,  // "..." is appended
};

struct ComboItemText {
    int textId = 0;                  // 0: the fixed text
    const wchar_t* fixed = nullptr;
    TextScope scope = TextScope::Page;
    int chars = 50;                  // capacity, terminator included
    const wchar_t* section = nullptr;
    bool noAmp = false;
};

struct PageControl {
    int page = 0;
    int id = 0;
    PageControlKind kind = PageControlKind::Label;
    int textId = 0;
    TextScope scope = TextScope::Page;
    std::uint8_t textFlags = 0;
    int textChars = 0;               // 0: the default capacity
    const wchar_t* section = nullptr;  // TextScope::Named
    // The setting (at most one of them).
    bool* flag = nullptr;
    int* value = nullptr;            // combo index or number
    std::wstring* text = nullptr;
    int digits = 0;                  // edit limit in characters
    int scale = 1;                   // number settings hold edit value x scale
    int delaySlot = -1;              // >= 0: the edit holds this soft delay slot's tenths
    const ComboItemText* items = nullptr;
    int itemCount = 0;
};

extern const PageControl kGeneralPageControls[];
extern const int kGeneralPageControlCount;

// The row of a control id, or null.
const PageControl* FindPageControl(int id);
bool IsValueControl(PageControlKind kind);

// The table's operations for one page.
void SetPageControlTexts(HWND dialog, int page, const wchar_t* pageSection);
void LoadPageControls(HWND dialog, int page, const wchar_t* pageSection);
void ShowPageFrame(HWND dialog, int page, bool visible);   // groups, labels, lines
void ShowPageValues(HWND dialog, int page, bool visible);  // value controls
// Whether the command is a user change by the kind of its control.
bool IsUserChangeCommand(int page, int id, WPARAM wParam);
// The plain save of a bound control; 1 when its setting changed.
std::uint8_t SaveBoundControl(HWND dialog, int id);
// Every bound control of the page, in table order; 1 when any changed.
std::uint8_t SaveBoundControls(HWND dialog, int page);
