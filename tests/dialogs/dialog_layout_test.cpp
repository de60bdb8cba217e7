// Every dialog the program opens, at each dialog size class on the smallest
// screen that gives it (800 x 600, 1024 x 768, 1280 x 1024, 1920 x 1080), and
// each page of the dialogs whose tree chooses one: the dialog fits the screen
// with room for a window manager's title bar, no two visible controls overlap
// unless one frames the other, a word of a label is never wider than its
// label, and the rows of a tree are as high as its text.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/every_dialog.h"
#include "tests/display/table_scene_support.h"
#include "tests/files/program_folders_fixture.h"

#include "files/settings_storage.h"
#include "resources/text_encoding.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

// Opens each dialog that EveryDialog lists on a headless desktop, once per screen in kScreens, and
// measures its windows while its modal loop is idle. The idle hook does the work: its first call
// runs CheckDialog, and each call ends the dialog, so that the opener can return. CheckDialog
// weighs the outer size and then has CheckPage look at the controls, once as opened and again
// after each tree item is selected. Faults gather as text in the fixture's findings, and the test
// fails once at the end with the whole list.
struct Screen {
    int sizeClass, width, height;
};
// The main window takes the screen less its frame, caption and the desktop's bars.
constexpr int kDesktopRows = 50;
// A window manager's title bar and frame above and around a dialog.
constexpr int kTitleBarRows = 32;
// The first number must be the class the program picks for that size, since the hook compares it
// with gDialogSizeClass. For the first row the table opens at 800 x 550, that is 600 less
// kDesktopRows.
constexpr Screen kScreens[] = {{1, 800, 600}, {2, 1024, 768}, {3, 1280, 1024}, {4, 1920, 1080}};

std::string Utf8(const std::wstring& s) { return EncodeUtf8(s); }

std::wstring TextOfWindow(HWND window)
{
    wchar_t buf[2048] = {};
    GetWindowTextW(window, buf, 2048);
    return buf;
}

std::string Describe(HWND control)
{
    std::wstring text = TextOfWindow(control);
    if (text.size() > 24) text = text.substr(0, 24) + L"...";
    return std::to_string(GetDlgCtrlID(control)) + " " + Utf8(ClassNameOf(control)) + " \"" + Utf8(text) + "\"";
}

bool IsFrame(HWND control)
{
    const std::wstring kind = ClassNameOf(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (kind == L"Button") return (style & 0xF) == BS_GROUPBOX;
    if (kind == L"Static") {
        const LONG type = style & 0x1F;
        return type >= 4 && type <= 9;  // black, grey and white rectangles and frames
    }
    return false;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    // Shared edges count as inside, so a control that exactly fills its frame passes.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// The visible controls a page shows, in screen coordinates; the child
// dialogs of the file dialogs are walked too.
void VisibleControls(HWND window, std::vector<HWND>& out)
{
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        // A window with children is replaced by them, so a nested dialog is not reported as
        // overlapping its own contents. A combo box stays one control, whatever windows it is made
        // of.
        if (GetWindow(child, GW_CHILD) && ClassNameOf(child) != L"ComboBox") {
            VisibleControls(child, out);
            continue;
        }
        out.push_back(child);
    }
}

int WidestWord(HWND control, const std::wstring& text)
{
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    int widest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(L" \r\n", start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring word;
        // Access-key marks take no room on the label, so "&Nom" is measured as "Nom".
        for (std::size_t i = start; i < end; ++i)
            if (text[i] != L'&') word += text[i];
        SIZE size{};
        if (!word.empty()) GetTextExtentPoint32W(dc, word.c_str(), static_cast<int>(word.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
        // Steps over one separator. In "a\r\nb" the second pass finds an empty word between \r and
        // \n, which measures 0 and changes nothing.
        start = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return widest;
}

class DialogLayout : public ::testing::Test {
protected:
    std::vector<std::string> findings;

    void SetUp() override
    {
        // The fresh folders come first, so that the settings read next are not those an earlier
        // run left.
        UseFreshProgramFolders("dialog-layout");
        ReadUserSettings();
    }
    void TearDown() override { PlatformSetDialogIdleHook(nullptr); }

    void Find(const std::string& where, const std::string& what) { findings.push_back(where + ": " + what); }

    void CheckPage(HWND dialog, const std::string& where)
    {
        std::vector<HWND> controls;
        VisibleControls(dialog, controls);
        std::vector<RECT> rects;
        for (HWND c : controls) {
            RECT r{};
            GetWindowRect(c, &r);
            rects.push_back(r);
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const RECT& a = rects[i];
            // An empty control covers nothing, and is left out of the label and tree checks as
            // well.
            if (a.right <= a.left || a.bottom <= a.top) continue;
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const RECT& b = rects[j];
                RECT common{};
                // Right and bottom edges are exclusive: a control ending at x = 100 and one
                // starting at 100 share no area.
                if (!IntersectRect(&common, &a, &b)) continue;
                // The frame has to hold the other control completely; one that sticks out of its
                // group box by a pixel is still reported.
                if ((IsFrame(controls[i]) && Inside(b, a)) || (IsFrame(controls[j]) && Inside(a, b))) continue;
                Find(where, Describe(controls[i]) + " overlaps " + Describe(controls[j]));
            }
            const std::wstring kind = ClassNameOf(controls[i]);
            const LONG style = GetWindowLongW(controls[i], GWL_STYLE);
            // Types 0 to 2 are left-aligned, centred and right-aligned text, which wraps between
            // words. A long text can therefore take more lines, but a single word has to fit the
            // width.
            const bool label = kind == L"Static" && (style & 0x1F) <= 2;
            if (label) {
                const std::wstring text = TextOfWindow(controls[i]);
                const int widest = WidestWord(controls[i], text);
                if (widest > a.right - a.left)
                    Find(where, Describe(controls[i]) + " is " + std::to_string(a.right - a.left) + " px wide for a word of " +
                                    std::to_string(widest) + " px");
            }
            if (kind == L"SysTreeView32") {
                HDC dc = GetDC(controls[i]);
                HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(controls[i], WM_GETFONT, 0, 0)));
                TEXTMETRICW tm{};
                GetTextMetricsW(dc, &tm);
                SelectObject(dc, old);
                ReleaseDC(controls[i], dc);
                const LRESULT row = SendMessageW(controls[i], TVM_GETITEMHEIGHT, 0, 0);
                if (row < tm.tmHeight)
                    Find(where, "tree rows " + std::to_string(row) + " px apart for text " + std::to_string(tm.tmHeight) + " px high");
            }
        }
    }

    void CheckDialog(HWND dialog, const std::string& where, const Screen& screen)
    {
        RECT outer{};
        GetWindowRect(dialog, &outer);
        const int width = outer.right - outer.left, height = outer.bottom - outer.top;
        // The title bar counts against the height only: on 800 x 600 a dialog 568 px high passes
        // and one of 569 px does not.
        if (width > screen.width || height + kTitleBarRows > screen.height)
            Find(where, "is " + std::to_string(width) + " x " + std::to_string(height) + " px on a screen of " +
                            std::to_string(screen.width) + " x " + std::to_string(screen.height));
        CheckPage(dialog, where);
        if (HWND tree = FindTree(dialog)) {
            int page = 0;
            for (HTREEITEM item : PageItems(tree)) {
                SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
                CheckPage(dialog, where + " page " + std::to_string(++page));
            }
        }
    }
};

TEST_F(DialogLayout, EveryDialogFitsItsScreenAndNoControlsOverlap)
{
    for (const Screen& screen : kScreens) {
        table_scene::Window table = table_scene::OpenTable(screen.width, screen.height - kDesktopRows);
        HeadlessSetWorkArea(RECT{0, 0, screen.width, screen.height});
        RegisterCustomControls(nullptr);
        // The list is made anew for each screen because its openers hold the handle of this
        // round's table, which is closed below.
        for (const OpenedDialog& opened : EveryDialog(table.hwnd)) {
            const std::string where = opened.name + " at " + std::to_string(screen.width) + " x " + std::to_string(screen.height);
            bool checked = false;
            PlatformSetDialogIdleHook([&](HWND dialog) {
                if (!checked) {
                    checked = true;
                    EXPECT_EQ(gDialogSizeClass, screen.sizeClass) << where;
                    CheckDialog(dialog, where, screen);
                }
                // Ends whatever is open on every idle call, not only the first; a further box
                // raised on the way out would otherwise keep open() from returning.
                EndDialog(dialog, IDCANCEL);
            });
            opened.open();
            // The hook refers to checked and where, which end with this pass of the loop, so it
            // must be gone before they are.
            PlatformSetDialogIdleHook(nullptr);
            EXPECT_TRUE(checked) << where << " did not open";
        }
        table_scene::CloseTable(table);
    }
    std::string all;
    for (const std::string& f : findings) all += "\n  " + f;
    EXPECT_TRUE(findings.empty()) << findings.size() << " faults of layout:" << all;
}

}  // namespace
