// The About box of the program and the acknowledgments opened from it. Both
// can show the built-in French texts instead of the language file's, so that
// a translation can be checked against the original.
#include <algorithm>
#include <string>

#include "dialogs/about_dialog.h"
#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "display/bitmap_helpers.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/help_commands.h"
#include "resources/host_kind.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/full_screen.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#ifndef QUORVIN_VERSION
// Runs two modal dialogs, the About box and the acknowledgments nested over it, from their opening
// functions through their dialog procedures. Both fill their items through AboutText, which picks
// the language file's text or the built-in French one by a shared flag that the About box's check
// box sets. The About box also leaves its window handle in a shared variable while open, which the
// nested box uses to place itself. In tablet mode each procedure first offers messages to the
// skin's handlers and looks at them itself only when those decline.
#define QUORVIN_VERSION "0"
#endif

namespace {

constexpr int kPictureFrame = 500, kEtchedLine = 501;
constexpr int kAcknowledgmentsButton = 5900, kSameAuthorButton = 5902, kVersionLine = 5903, kGameLine = 5904,
              kAuthorLine = 5905, kRightsLine = 5906, kNotice = 5907, kContactLine = 5908, kOriginalFrench = 5909,
              kWebAddress = 5910, kProductName = 5926;
constexpr int kThanks = 5932, kThankedList = 5933, kNameRemark = 5930;
constexpr wchar_t kRightsYears[] = L" 2026";

// The About box's check box: every text of the box and of the
// acknowledgments opened from it is the built-in French one.
bool gShowOriginalFrench = false;
// Set when the About box is initialised and null again once it is dismissed; null tells the
// acknowledgments that there is no box to line up with.
HWND gAboutBox = nullptr;

// Widens the version byte by byte, which is right only for ASCII characters.
std::wstring VersionNumber()
{
    const std::string v = QUORVIN_VERSION;
    return std::wstring(v.begin(), v.end());
}

// The text of the section, or the built-in one when the original French is asked for.
std::wstring AboutText(const wchar_t* section, int id, int maxChars = 1024)
{
    if (!gShowOriginalFrench) return SectionText(section, id, maxChars);
    std::wstring text;
    LoadBuiltInText(id, text);
    // The limit counts a terminator: with maxChars 11 a built-in text of 12 characters is cut to
    // 10, while one of 10 is kept whole. The inner maximum keeps a limit of 0 from turning into a
    // huge size.
    if (static_cast<int>(text.size()) >= maxChars) text.resize(static_cast<std::size_t>(std::max(0, maxChars - 1)));
    return text;
}

// Removes the first ampersand only, the one that marks a menu or button shortcut: "&About" becomes
// "About", but "A && B" keeps one.
std::wstring WithoutAmpersand(std::wstring text)
{
    if (const std::size_t amp = text.find(L'&'); amp != std::wstring::npos) text.erase(amp, 1);
    return text;
}

void SetText(HWND dialog, int item, const std::wstring& text) { SetDlgItemTextW(dialog, item, text.c_str()); }

// Runs at initialisation and again at each click on the check box, so every text that depends on
// the language has to be set here, not in InitAboutBox.
void SetAboutTexts(HWND dialog)
{
    // The flag is read before the first AboutText call, since all the texts below depend on it. A
    // fresh box thereby also replaces the value left by an earlier one.
    gShowOriginalFrench = IsChecked(dialog, kOriginalFrench) != 0;
    ClearItemRtl(dialog, kWebAddress);
    SetText(dialog, IDOK, AboutText(L"[Dialog]", 41000, 11));
    SetWindowTextW(dialog, (WithoutAmpersand(AboutText(L"[Dialog]", 41009)) + L" " + gProductName).c_str());
    SetText(dialog, kProductName, gProductNameUpper);
    SetText(dialog, kWebAddress, gAuthorWebAddress);
    const wchar_t* about = L"[About]";
    SetText(dialog, kGameLine, AboutText(about, 41060));
    SetText(dialog, kVersionLine, AboutText(about, 41051) + L" " + VersionNumber() + L" ");
    SetText(dialog, kAuthorLine, AboutText(about, 41052) + gAuthorText);
    SetText(dialog, kRightsLine, AboutText(about, 41053) + kRightsYears);
    const std::wstring notice = AboutText(about, 41054);
    SetText(dialog, kNotice, notice);
    // The direction is worked out again from the text just set, because a switch between the
    // language file and French can change it.
    FixItemDirection(dialog, kNotice, notice.c_str());
    const std::wstring contact = AboutText(about, 41055) + gLabelColon;
    SetText(dialog, kContactLine, contact);
    FixItemDirection(dialog, kContactLine, contact.c_str());
    SetText(dialog, kAcknowledgmentsButton, AboutText(about, 41059));
    std::wstring sameAuthor;
    // TextOf does not look at the flag, so the choice that AboutText makes elsewhere is made by
    // hand here.
    if (gShowOriginalFrench) LoadBuiltInText(40271, sameAuthor);
    else sameAuthor = TextOf(40271);
    SetText(dialog, kSameAuthorButton, WithoutAmpersand(sameAuthor));
}

// The picture of the dialog size class, at the top of its frame.
void DrawAboutPicture(HWND dialog)
{
    HWND frame = GetDlgItem(dialog, kPictureFrame);
    // The frame repaints itself at once, before the picture is drawn; a repaint left pending would
    // come later and wipe the picture out.
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    PaletteDib picture{};
    // Pictures exist by name for classes 0 to 4 only, so a size class of 6 would load photo_4.
    const std::wstring name = L"photo_" + std::to_wstring(std::clamp(gDialogSizeClass, 0, 4));
    // copy writes no terminator; the zeroed structure supplies it after the name.
    name.copy(picture.name, std::min<std::size_t>(name.size(), 15));
    if (!LoadPaletteDib(&picture)) return;
    HDC dc = GetDC(frame);
    DrawPaletteDib(dc, &picture, 10, 0, true);
    ReleaseDC(frame, dc);
    FreePaletteDib(&picture);
}

// The colours of a skinned box; the item drawn as the address field takes
// the bar's solid colours.
bool AnswerSkinnedColour(UINT message, WPARAM wParam, LPARAM lParam, int fieldItem, INT_PTR* result)
{
    // False leaves the message to the general skin handler, which is asked next.
    if (message != WM_CTLCOLORSTATIC || GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != fieldItem) return false;
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetBkMode(dc, TRANSPARENT);
    // Text colour and brush are swapped together when the buttons are inverted, so the text always
    // stands on the opposite colour of the pair. The brush goes back as the dialog procedure's own
    // result, as colour messages require.
    SetTextColor(dc, gInvertDialogButtons ? gBarColour : gBarTextColour);
    *result = reinterpret_cast<INT_PTR>(gInvertDialogButtons ? gBarTextBrush : gBarSolidBrush);
    return true;
}

void InitAboutBox(HWND dialog)
{
    gOpenDialogOk = dialog;
    gAboutBox = dialog;
    CenterDialogOnOwner(dialog);
    gDialogSkinActive = 1;
    SetAboutTexts(dialog);
    if (IsTabletMode())
        for (int id : {static_cast<int>(IDOK), kAcknowledgmentsButton, kSameAuthorButton}) MakeItemOwnerDrawn(dialog, id);
    // Named in the language chosen, whatever the texts it switches to.
    SetText(dialog, kOriginalFrench, TextOf(41061));
    // Without a language file there is no translation to compare with the French, so the check box
    // is hidden.
    ShowItem(dialog, kOriginalFrench, IsLanguageFileLoaded() != 0);
    SetFocus(GetDlgItem(dialog, IDOK));
}

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool skinned = IsTabletMode() != 0;
    INT_PTR result = 0;
    // Asked before the general skin handler, so that the address field's own colours win.
    if (skinned && AnswerSkinnedColour(message, wParam, lParam, kWebAddress, &result)) return result;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, skinned, &result)) return result;
    switch (message) {
    // FALSE keeps the focus that InitAboutBox gave to OK; TRUE would let the dialog manager choose
    // it.
    case WM_INITDIALOG: InitAboutBox(dialog); return FALSE;
    // FALSE lets the default handling still paint the dialog and validate its update region, which
    // drawing the picture in the frame's own context does not do.
    case WM_PAINT: DrawAboutPicture(dialog); return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
            // Both shared handles are cleared before the dialog ends, so that neither outlives its
            // window. Escape and the close box arrive here as IDCANCEL.
            gOpenDialogOk = nullptr;
            gAboutBox = nullptr;
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        case kAcknowledgmentsButton: ShowAcknowledgmentsDialog(dialog); return TRUE;
        case kSameAuthorButton: OpenLocalPage(gHtmlHomePagePath.c_str()); return TRUE;
        case kOriginalFrench: SetAboutTexts(dialog); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

// At the About box's left edge, level with its etched line.
void PlaceAcknowledgments(HWND dialog, HWND about)
{
    RECT box{}, line{}, own{};
    GetWindowRect(about, &box);
    GetWindowRect(GetDlgItem(about, kEtchedLine), &line);
    GetWindowRect(dialog, &own);
    // The wanted corner is adjusted with the dialog's own size, so that the whole box, and not
    // just its corner, fits the work area.
    int x = box.left, y = line.top;
    ClampToWorkArea(&x, &y, own.right - own.left, own.bottom - own.top);
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void InitAcknowledgments(HWND dialog, HWND about)
{
    gOpenNestedDialog = dialog;
    // With no About box open, the dialog stays where it was created.
    if (about != nullptr) PlaceAcknowledgments(dialog, about);
    SetAppIcon(dialog);
    if (IsTabletMode()) MakeItemOwnerDrawn(dialog, IDOK);
    // The texts are chosen once, by the flag as the About box last set it; this dialog has no
    // switch of its own.
    SetText(dialog, IDOK, AboutText(L"[Dialog]", 41000, 11));
    SetWindowTextW(dialog, AboutText(L"[Acknowledgment]", 41160).c_str());
    SetText(dialog, kNameRemark, AboutText(L"[Acknowledgment]", 41161));
    SetText(dialog, kThanks, AboutText(L"[Acknowledgment]", 41162));
    SetText(dialog, kThankedList, AboutText(L"[Acknowledgment]", 41163));
    if (gRightToLeft) {
        ClearItemRtl(dialog, kThanks);
        CentreItemTextLtr(dialog, kThankedList);
    }
}

INT_PTR AcknowledgmentsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool skinned = IsTabletMode() != 0;
    INT_PTR result = 0;
    if (skinned && AnswerSkinnedColour(message, wParam, lParam, kThankedList, &result)) return result;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, skinned, &result)) return result;
    switch (message) {
    case WM_INITDIALOG: InitAcknowledgments(dialog, gAboutBox); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
        gOpenNestedDialog = nullptr;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

void ShowAboutDialog()
{
    // The skin argument comes from the same tablet-mode test that AboutDialogProc repeats for each
    // message, so the two have to stay in step.
    ShowDialog(nullptr, L"dlgAProposDe", gMainWindow, AboutDialogProc, IsTabletMode() != 0);
}

// From the About box the owner is that box, which keeps the nested dialog above it.
void ShowAcknowledgmentsDialog(HWND owner)
{
    ShowDialog(nullptr, L"dlgRemerciements", owner, AcknowledgmentsDialogProc, IsTabletMode() != 0);
}
