// When a help page cannot be opened directly its address is put on the
// clipboard: this notice tells how to paste it into the browser, and can close
// itself as soon as the user goes to the browser.
#include <string>

#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "display/bitmap_helpers.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"

namespace {

constexpr int kCloseOnLeave = 680, kFirstPicture = 685, kPictureCount = 2;

std::wstring HostPictureName(int index)
{
    // Index 0 on a Mac host gives "aidehtm_m1", index 1 elsewhere "aidehtm_l2".
    return std::wstring(IsMacHost() ? L"aidehtm_m" : L"aidehtm_l") + std::to_wstring(index + 1);
}

void InitNotice(HWND dialog)
{
    gOpenDialogCancel = dialog;
    SetCheck(dialog, kCloseOnLeave, gHideHtmlHelpNotice);
    if (IsTabletMode()) {
        MakeItemOwnerDrawn(dialog, IDOK);
        MakeItemOwnerDrawn(dialog, 9);
    }
    SetItemSectionText(dialog, IDOK, L"[Dialog]", 41000, 16);
    // The bitmaps loaded here belong to the dialog until CloseNotice takes them back. One that
    // fails to load leaves its control unchanged.
    for (int i = 0; i < kPictureCount; ++i) {
        HBITMAP picture = LoadBitmapW(gInstance, HostPictureName(i).c_str());
        if (picture != nullptr)
            SendDlgItemMessageW(dialog, kFirstPicture + i, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    }
    CenterDialogOnOwner(dialog);
}

void CloseNotice(HWND dialog)
{
    for (int i = 0; i < kPictureCount; ++i) {
        // Setting a null image returns the one shown before, which a static control does not
        // delete itself; it is detached first, then deleted.
        const LRESULT old = SendDlgItemMessageW(dialog, kFirstPicture + i, STM_SETIMAGE, IMAGE_BITMAP, 0);
        if (old != 0) DeleteObject(reinterpret_cast<HGDIOBJ>(old));
    }
    // Cleared only while it still names this dialog, so another dialog's registration survives.
    if (gOpenDialogCancel == dialog) gOpenDialogCancel = nullptr;
    EndDialog(dialog, IDOK);
}

// The host's classic help file, opened by whatever the desktop associates
// with it.
void OpenClassicHelp(HWND dialog)
{
    const std::wstring path = gProgramFolder + L"Aide\\" + (IsMacHost() ? L"aide_mac.hlp" : L"aide_linux.hlp");
    ShellExecuteW(dialog, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

INT_PTR ExternalHelpNoticeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = 0;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    case WM_INITDIALOG: InitNotice(dialog); return TRUE;
    case WM_ACTIVATE:
        // With the box ticked, going to another window closes the notice. Closing may deactivate
        // the window again and bring a second call; the pictures are detached by then, so none is
        // deleted twice.
        if (gHideHtmlHelpNotice && LOWORD(wParam) == WA_INACTIVE) CloseNotice(dialog);
        return FALSE;
    case WM_HELP: OpenClassicHelp(dialog); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: CloseNotice(dialog); return TRUE;
        case kCloseOnLeave:
            // The setting changes at the click, not at OK, so the next deactivation already obeys
            // it and Cancel does not undo it.
            gHideHtmlHelpNotice = !gHideHtmlHelpNotice;
            SetCheck(dialog, kCloseOnLeave, gHideHtmlHelpNotice);
            return TRUE;
        case 9: OpenClassicHelp(dialog); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

void ShowExternalHelpNotice(HWND owner)
{
    // The template depends on the host, but both must carry the control numbers used by the one
    // procedure.
    const wchar_t* name = IsMacHost() ? L"dlgHtmlExt_mac" : L"dlgHtmlExt_lin";
    ShowDialog(nullptr, name, owner, ExternalHelpNoticeDialogProc, IsTabletMode() != 0);
}
