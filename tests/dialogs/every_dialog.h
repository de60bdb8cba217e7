// Every dialog the program opens, each with what opens it as the program
// would, for the tests that walk them all; and the pages of the dialogs whose
// tree chooses one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/about_dialog.h"
#include "dialogs/deal_file_dialogs.h"
#include "dialogs/deal_title_dialogs.h"
#include "dialogs/dialog_entries.h"
#include "dialogs/message_boxes.h"
#include "dialogs/warning_dialog.h"
#include "files/editor/deal_editor_commands.h"
#include "platform/platform.h"
#include "preferences/background_dialog.h"
#include "preferences/general_preferences.h"
#include "preferences/graphics_copy.h"
#include "preferences/preference_dialogs.h"
#include "preferences/sound_file_dialog.h"
#include "resources/language_commands.h"

// Lists dialogs as pairs of a name and a callable that opens one, and finds the tree and the tree
// items that lead through a dialog's pages. The openers are built by EveryDialog but run later by
// the caller, who first needs an idle hook in place that ends the dialog, since open() otherwise
// waits for a user. Inside the hook FindTree gives the tree, or null for a dialog without one, and
// PageItems gives the items to select in turn.
struct OpenedDialog {
    std::string name;
    std::function<void()> open;
};

// owner: the window the nested dialogs (decks, pictures, acknowledgments) open over.
inline std::vector<OpenedDialog> EveryDialog(HWND owner)
{
    InitDealFileDialogStruct();
    // Static because the opener that uses it runs after this function has returned. One string
    // serves all calls, so a choice stored in it stays for the next.
    static std::wstring chosen;
    return {
        {"general preferences", [] { ShowGeneralPreferencesDialog(); }},
        {"rule preferences", [] { ShowRulePreferencesDialog(); }},
        {"language", [] { ShowLanguageDialog(); }},
        {"advantage", [] { ShowAdvantageDialog(0); }},
        {"advantage test", [] { ShowAdvantageTestDialog(); }},
        {"acknowledgments", [owner] { ShowAcknowledgmentsDialog(owner); }},
        {"about", [] { ShowAboutDialog(); }},
        {"tip of the day", [] { ShowTipOfTheDayDialog(); }},
        {"Belote level", [] { ShowBeloteLevelDialog(); }},
        {"file presentation", [] { ShowFilePresentationDialog(); }},
        {"statistics", [] { ShowStatisticsDialog(); }},
        {"deal title", [] { ShowDealTitleDialog(1); }},
        {"insert position", [] { ShowInsertPositionDialog(); }},
        {"card faces", [owner] { ShowCardFacesDialog(owner); }},
        {"card backs", [owner] { ShowCardBacksDialog(owner); }},
        {"background", [owner] { ShowBackgroundDialog(owner, 6313); }},
        {"colour adjustment", [owner] { ShowColourAdjustDialog(owner, true); }},
        {"warning box", [] { ShowWarningBox(30360, 710); }},
        {"bid warning", [] { ShowWarningDialog(); }},
        {"user choice", [] { ShowChooseUserDialog(); }},
        {"scores", [] { CmdShowScores(); }},
        {"deal editor", [] { OpenDealEditor(0); }},
        {"open deal file", [] { ShowOpenDealFileDialog(); }},
        {"save deal as", [] { ShowSaveDealAsDialog(); }},
        {"background file", [owner] { ShowBackgroundFileDialog(owner, chosen); }},
        {"sound file", [owner] { ShowSoundFileDialog(owner, 1); }},
    };
}

// The items of the trees that choose a dialog's page, in display order.
inline std::wstring ClassNameOf(HWND window)
{
    wchar_t buf[64] = {};
    GetClassNameW(window, buf, 64);
    return buf;
}

inline std::vector<HTREEITEM> PageItems(HWND tree)
{
    std::vector<HTREEITEM> items;
    // A std::function, so that the lambda can call itself by name. Siblings are followed by the
    // loop, children by the call.
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
        for (; item; item = reinterpret_cast<HTREEITEM>(
                         SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
            // An item is added before its children: A with a1 and a2, then B, gives A, a1, a2, B.
            // Page numbers in the layout test follow this order.
            items.push_back(item);
            walk(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))));
        }
    };
    walk(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    return items;
}

inline HWND FindTree(HWND window)
{
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassNameOf(child) == L"SysTreeView32") return child;
        // The search goes down a branch before moving to the next sibling and stops at the first
        // tree, visible or not, so a tree inside a nested child dialog is found too.
        if (HWND inner = FindTree(child)) return inner;
    }
    return nullptr;
}


