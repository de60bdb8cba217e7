// The open and save dialogs, driven as a user would: the folder's list by
// type, choosing, typing, folders up and down, the hook's child and its
// refusals, the messages to the dialog, names that cannot be files.
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "platform/dialogs/file_dialogs.h"
#include "platform/platform.h"
#include "platform/system/path_resolver.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Step = std::function<void(HWND dialog)>;

// The file name handed back by the dialogs is compared in this form, while the text of the folder
// field is compared with DecodeNative.
std::wstring ProgramForm(const fs::path& p) { return NativeToWindowsPath(p.string()); }
std::wstring DecodeNative(const fs::path& p) { return p.wstring(); }

// Runs the steps in turn, one each time a modal loop (the file dialog, or a
// message box over it) has nothing to do; the dialog is cancelled after them.
void WhileOpen(std::vector<Step> steps) {
    // Shared ownership is needed because WhileOpen returns before the dialog is opened. The hook
    // outlives this call, and its queue has to live as long as the hook does.
    auto queue = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
    PlatformSetDialogIdleHook([queue](HWND dialog) {
        if (queue->empty()) {
            // Steps that never accept a file therefore end in a cancel, and the tests expect FALSE
            // from the dialog function. A message box that no step answers is cancelled in the
            // same way.
            EndDialog(dialog, IDCANCEL);
            return;
        }
        // The step is copied and removed before it runs, because running it may open a message box
        // whose own loop calls this hook again. If it were still queued, the nested call would run
        // the same step a second time instead of the answer that follows it.
        Step step = queue->front();
        queue->pop_front();
        step(dialog);
        // A step that only looks posts nothing; the loop must come back to the next.
        if (IsWindow(dialog)) PostMessageW(dialog, WM_NULL, 0, 0);
    });
}

std::vector<std::wstring> ListEntries(HWND dialog) {
    HWND list = GetDlgItem(dialog, kFileDialogFileList);
    std::vector<std::wstring> out;
    const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        wchar_t text[512] = {};
        // LB_GETTEXT takes no buffer size, so an entry has to fit the 512 characters including its
        // terminator. The names made by the fixture are far shorter.
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.emplace_back(text);
    }
    return out;
}

// Compares the entry as shown, so a folder needs its brackets, as in [Parties]. Without a match
// the result is -1, which as an LB_SETCURSEL index clears the selection.
int IndexOf(HWND dialog, const std::wstring& entry) {
    std::vector<std::wstring> all = ListEntries(dialog);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == entry) return static_cast<int>(i);
    return -1;
}

void Type(HWND dialog, int id, const std::wstring& text) { SetDlgItemTextW(dialog, id, text.c_str()); }
// Sent, not posted, so this returns only when the dialog has dealt with the button. If that opens
// a message box, the call stays blocked while later steps answer the box.
void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }
// A message box over the dialog is answered with the button given.
Step Answer(int button) { return [button](HWND box) { EndDialog(box, button); }; }

// Pairs of label and pattern, each closed by a zero; the terminator of the literal adds the second
// zero that ends the list. The type list counts from 0, so choosing 1 shows every file.
const wchar_t kFilter[] = L"Fichiers de donnes (*.qvn)\0*.qvn\0Tous les fichiers (*.*)\0*.*\0";

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        InitCommonControls();
        // The process id keeps test programs that run at the same time out of each other's folder.
        // A folder left by an earlier run with the same id is removed before the new one is
        // filled.
        root = fs::temp_directory_path() / ("quorvin_file_dialog_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Parties");
        // The temporary stream closes at the end of the statement, so the file is on the disk
        // before the dialog lists the folder.
        std::ofstream(root / "Tournoi.qvn") << "x";
        std::ofstream(root / "notes.txt") << "x";
        std::ofstream(root / "Parties" / "Donnes.qvn") << "x";
        ofn.lStructSize = sizeof(ofn);
        ofn.lpstrFilter = kFilter;
        // The structure keeps bare pointers to file and initial, which are members so that they
        // last as long as ofn. The 520 below is the length of file in characters and has to change
        // with it.
        ofn.lpstrFile = file;
        ofn.nMaxFile = 520;
        initial = ProgramForm(root);
        ofn.lpstrInitialDir = initial.c_str();
        ofn.lpstrDefExt = L"qvn";
        ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    }
    void TearDown() override {
        // The hook set by WhileOpen stays installed after the dialog closes and holds references
        // to locals of the test, so it is dropped here.
        PlatformSetDialogIdleHook(nullptr);
        fs::remove_all(root);
    }
    fs::path root;
    std::wstring initial;
    wchar_t file[520] = {};
    OPENFILENAMEW ofn{};
};

TEST_F(FileDialogs, ListsFoldersThenTheFilesOfTheChosenType) {
    std::vector<std::wstring> shown, allTypes;
    WhileOpen({
        [&](HWND d) { shown = ListEntries(d); },
        [&](HWND d) { DriverChoose(d, kFileDialogTypeList, 1); },
        [&](HWND d) { allTypes = ListEntries(d); },
        [&](HWND d) {
            std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
            // The picture is only written for viewing; no check depends on it.
            PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/file_dialog_open.png");
        },
    });
    // After the four steps the empty queue cancels the dialog, hence FALSE together with an error
    // code of 0.
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no error";
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"[..]", L"[Parties]", L"Tournoi.qvn"}));
    // Putting notes.txt before Tournoi.qvn takes a sort that ignores letter case, since a capital
    // T has a lower code than a small n.
    EXPECT_EQ(allTypes, (std::vector<std::wstring>{L"[..]", L"[Parties]", L"notes.txt", L"Tournoi.qvn"}));
}

TEST_F(FileDialogs, ChoosingOrTypingGivesTheWholePath) {
    ofn.Flags |= OFN_FILEMUSTEXIST;
    WhileOpen({[](HWND d) { DriverChoose(d, kFileDialogFileList, IndexOf(d, L"Tournoi.qvn")); },
               [](HWND d) { Press(d, IDOK); }});
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(std::wstring(file), ProgramForm(root / "Tournoi.qvn"));
    // Both offsets count characters from the start of file. For Tournoi.qvn the extension begins 8
    // characters after the name, just past the dot.
    EXPECT_EQ(std::wstring(file + ofn.nFileOffset), L"Tournoi.qvn");
    EXPECT_EQ(std::wstring(file + ofn.nFileExtension), L"qvn");

    // Typed without its extension, through a sub-folder and back up.
    WhileOpen({[](HWND d) { Type(d, kFileDialogNameField, L"Parties\\..\\tournoi"); }, [](HWND d) { Press(d, IDOK); }});
    // The typed path leads into Parties and back to the root, where the default extension
    // completes tournoi to tournoi.qvn. That finds Tournoi.qvn, whose spelling is the one
    // returned.
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(std::wstring(file), ProgramForm(root / "Tournoi.qvn")) << "letter case taken from the disk";
}

TEST_F(FileDialogs, FoldersDownAndUp) {
    // Setting the selection by message sends no notification, so the second step sends the
    // LBN_DBLCLK that the list itself would send for a double click. The folder field is read
    // after each move.
    std::wstring inside, back;
    WhileOpen({
        [](HWND d) { SendMessageW(GetDlgItem(d, kFileDialogFileList), LB_SETCURSEL, static_cast<WPARAM>(IndexOf(d, L"[Parties]")), 0); },
        [](HWND d) { SendMessageW(d, WM_COMMAND, MAKEWPARAM(kFileDialogFileList, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, kFileDialogFileList))); },
        [&](HWND d) { inside = DriverText(d, kFileDialogFolderField); },
        [](HWND d) { Press(d, kFileDialogUpButton); },
        [&](HWND d) { back = DriverText(d, kFileDialogFolderField); },
        // A folder typed as the name is entered too.
        [](HWND d) { Type(d, kFileDialogNameField, L"parties"); },
        [](HWND d) { Press(d, IDOK); },
        [](HWND d) { Type(d, kFileDialogNameField, L"Donnes"); },
        [](HWND d) { Press(d, IDOK); },
    });
    // The first OK, with parties typed, enters the folder and leaves the dialog open. The second
    // accepts Donnes, which gets its extension from lpstrDefExt.
    EXPECT_TRUE(GetOpenFileNameW(&ofn));
    // The folder field shows this system's paths.
    EXPECT_EQ(inside, DecodeNative(root / "Parties"));
    EXPECT_EQ(back, DecodeNative(root));
    EXPECT_EQ(std::wstring(file), ProgramForm(root / "Parties" / "Donnes.qvn"));
}

TEST_F(FileDialogs, NamesThatCannotBeFilesAreRefusedNeverCut) {
    // The first three names hold a vertical bar, a colon and a control character. The last is a
    // good name, but with a capacity of 12 the whole path cannot fit, as the name of the test
    // folder alone is longer.
    struct Case {
        const wchar_t* typed;
        DWORD capacity;
    } cases[] = {{L"a|b", 520}, {L"deux:points", 520}, {L"\x01nul", 520}, {L"longtemps", 12}};
    for (const Case& c : cases) {
        // Narrows character by character, which is enough for these names because they are plain
        // ASCII.
        SCOPED_TRACE(std::string(c.typed, c.typed + std::wcslen(c.typed)));
        ofn.nMaxFile = c.capacity;
        std::wstring after;
        bool boxShown = false;
        // Pressing OK opens the box inside the second step, so the third runs in the loop of the
        // box, at depth 2, and closes it. The fourth is back in the file dialog and reads what is
        // left in the name field; after it the dialog is cancelled, which gives the FALSE below.
        WhileOpen({[&](HWND d) { Type(d, kFileDialogNameField, c.typed); }, [](HWND d) { Press(d, IDOK); },
                   [&](HWND box) { boxShown = PlatformModalDepth() == 2; EndDialog(box, IDOK); },
                   [&](HWND d) { after = DriverText(d, kFileDialogNameField); }});
        EXPECT_FALSE(GetSaveFileNameW(&ofn));
        EXPECT_TRUE(boxShown) << "a message over the dialog";
        EXPECT_EQ(after, c.typed) << "the entry is kept as typed";
    }
}

TEST_F(FileDialogs, SaveAsksBeforeReplacing) {
    ofn.Flags |= OFN_OVERWRITEPROMPT;
    // Tournoi.qvn exists already, so the first OK asks. IDNO returns to the dialog with the name
    // still in place, and the second OK asks again and is answered with IDYES.
    WhileOpen({[](HWND d) { Type(d, kFileDialogNameField, L"Tournoi"); }, [](HWND d) { Press(d, IDOK); }, Answer(IDNO),
               [](HWND d) { Press(d, IDOK); }, Answer(IDYES)});
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(std::wstring(file), ProgramForm(root / "Tournoi.qvn"));
    // No answer is queued here. If a question did appear, the empty queue would cancel it and then
    // the dialog, and the next check would fail.
    WhileOpen({[](HWND d) { Type(d, kFileDialogNameField, L"Nouveau"); }, [](HWND d) { Press(d, IDOK); }});
    ASSERT_TRUE(GetSaveFileNameW(&ofn)) << "a new file needs no question";
    EXPECT_EQ(std::wstring(file), ProgramForm(root / "Nouveau.qvn"));
}

// The hook of the test: refuses the first file it is offered, and records
// what the dialog tells it.
std::vector<std::wstring> gHookLog;
int gRefusals = 0;
UINT_PTR TestHook(HWND child, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // For a hook the lParam of WM_INITDIALOG points to the OPENFILENAMEW of the caller, so the
        // 7 set by the test comes back here.
        gHookLog.push_back(L"init " + std::to_wstring(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData));
        return TRUE;
    }
    if (message != WM_NOTIFY) return 0;
    const OFNOTIFYW* n = reinterpret_cast<const OFNOTIFYW*>(lParam);
    // The hook is given the child made from the template. The file dialog, which answers the CDM
    // messages, is its parent.
    HWND dialog = GetParent(child);
    wchar_t text[520] = {};
    switch (n->hdr.code) {
    case CDN_INITDONE:
        gHookLog.push_back(L"done");
        SendMessageW(dialog, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(L"&Créer"));
        break;
    case CDN_FOLDERCHANGE:
        SendMessageW(dialog, CDM_GETFOLDERPATH, 520, reinterpret_cast<LPARAM>(text));
        gHookLog.push_back(L"folder " + std::wstring(text));
        break;
    case CDN_FILEOK:
        SendMessageW(dialog, CDM_GETSPEC, 520, reinterpret_cast<LPARAM>(text));
        // CDM_GETSPEC gives the name as entered and lpstrFile the whole path, so the log entry
        // shows both at the moment of the decision.
        gHookLog.push_back(L"ok " + std::wstring(text) + L" " + n->lpOFN->lpstrFile);
        // The first call sees 0 and refuses, the second sees 1 and lets the file through, which
        // leaves the counter at 2.
        if (gRefusals++ == 0) {
            // A refusal takes both parts: a nonzero DWLP_MSGRESULT on the child and a nonzero
            // return value. Returning 0 below accepts the file.
            SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
            return 1;
        }
        break;
    default: break;
    }
    return 0;
}

TEST_F(FileDialogs, TheHookSeesTheChildAndMayRefuse) {
    gHookLog.clear();
    gRefusals = 0;
    ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
    ofn.lpfnHook = TestHook;
    ofn.lpTemplateName = L"dlgBoiteLectureFichier";
    ofn.lCustData = 7;
    std::wstring okLabel;
    bool childUnderList = false;
    WhileOpen({
        [&](HWND d) {
            okLabel = DriverText(d, IDOK);
            RECT list{}, help{};
            GetWindowRect(GetDlgItem(d, kFileDialogFileList), &list);
            HWND child = nullptr;
            // Looks for the direct child that contains control 650, since the template's window is
            // itself one of the children of the dialog.
            for (HWND c = GetWindow(d, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
                if (GetDlgItem(c, 650) != nullptr) child = c;
            if (child != nullptr) GetWindowRect(GetDlgItem(child, 650), &help);
            // Both rectangles are in screen coordinates, so they can be compared although the
            // controls have different parents.
            childUnderList = child != nullptr && help.top >= list.bottom;
            PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/file_dialog_with_child.png");
        },
        [](HWND d) { Press(d, kFileDialogUpButton); },
        [&](HWND d) { Type(d, kFileDialogFolderField, ProgramForm(root)); SetFocus(GetDlgItem(d, kFileDialogFolderField)); },
        [](HWND d) { Press(d, IDOK); },
        [](HWND d) { Type(d, kFileDialogNameField, L"Tournoi.qvn"); SetFocus(GetDlgItem(d, kFileDialogNameField)); },
        [](HWND d) { Press(d, IDOK); },
        [](HWND d) { Press(d, IDOK); },
    });
    // The steps go up to the parent folder, return by typing the root into the folder field, and
    // offer the file twice. OK on a typed folder only changes folder; the first OK on the file is
    // refused and leaves the dialog open for the last step.
    ASSERT_TRUE(GetOpenFileNameW(&ofn)) << CommDlgExtendedError() << " " << gHookLog.size();
    EXPECT_EQ(okLabel, L"&Créer");
    EXPECT_TRUE(childUnderList) << "the child template is laid out under the standard controls";
    const std::wstring path = ProgramForm(root / "Tournoi.qvn");
    // Stops the test before the entries 0 to 4 are indexed.
    ASSERT_GE(gHookLog.size(), 5u);
    EXPECT_EQ(gHookLog[0], L"init 7");
    EXPECT_EQ(gHookLog[1], L"done");
    // The third entry is already the parent folder, so the folder shown on opening leaves no entry
    // of its own between done and the first move.
    EXPECT_EQ(gHookLog[2], L"folder " + ProgramForm(root.parent_path()));
    EXPECT_EQ(gHookLog[3], L"folder " + ProgramForm(root));
    EXPECT_EQ(gHookLog[4], L"ok Tournoi.qvn " + path) << "refused once";
    // Has the same text as the refused offer, so it is the count of 2 below that proves the second
    // offer.
    EXPECT_EQ(gHookLog.back(), L"ok Tournoi.qvn " + path);
    EXPECT_EQ(gRefusals, 2);
}

}  // namespace
