/*
 * Shows the author, web site and notes stored in a card deck module, next to a drawn sample of its
 * faces or of one back. The caller fills gDeckAboutRequest and then calls ShowDeckAboutDialog; the
 * texts are read once at opening, the sample is drawn again at each paint. Each function that
 * opens the module also closes it, on every path where the opening succeeded.
 */
#include "dialogs/deck_about_dialog.h"

#include <cwchar>

#include "dialogs/dialog_texts.h"
#include "preferences/deck_previews.h"
#include "resources/card_decks.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

DeckAboutRequest gDeckAboutRequest;

namespace {

constexpr int kSample = 5920, kAuthor = 5921, kWebSite = 5922, kNotes = 5923, kWebSiteGroup = 5925;
constexpr int kNameChars = 100, kNotesChars = 1000;

BYTE gSavedRightToLeft = 0;

// The buffer is filled as a C string, then cut at its first null. Without the cut an 8-character
// name would come back as 100 characters, most of them nulls, and an empty one would not test as
// empty.
std::wstring DeckText(HMODULE module, const wchar_t* name, int chars)
{
    std::wstring buf(static_cast<std::size_t>(chars), L'\0');
    LoadDeckText(module, name, buf.data(), chars);
    buf.resize(std::wcslen(buf.c_str()));
    return buf;
}

void FillDeckTexts(HWND dialog)
{
    HMODULE module = OpenDeckModule(gDeckAboutRequest.path.c_str());
    // Without a module the dialog still opens, with these fields left as the template has them.
    if (module == nullptr) return;
    SetDlgItemTextW(dialog, kAuthor, DeckText(module, L"AuthorName", kNameChars).c_str());
    SetDlgItemTextW(dialog, kWebSite, DeckText(module, L"WebSite", kNameChars).c_str());
    SetDlgItemTextW(dialog, kNotes, WithCrLf(DeckText(module, L"AuthorInfo", kNotesChars)).c_str());
    CloseDeckModule(module);
}

void InitDeckAbout(HWND dialog, HWND owner)
{
    FillDeckTexts(dialog);
    SetEditMarginsAndLimit(dialog, kWebSite, kNameChars);
    SetItemSectionText(dialog, IDOK, L"[Dialog]", 41000, 11);
    SetItemSectionText(dialog, kWebSiteGroup, L"[Change card face]", 42356);
    if (gDeckAboutRequest.backNumber > 0) SetWindowTextW(dialog, SectionText(L"[Change card back]", 42407).c_str());
    else SetWindowTextW(dialog, SectionText(L"[Change card face]", 42357).c_str());
    if (owner == gMainWindow) CenterDialogOnOwner(dialog);
    else PlaceDialogAtOwnerBottom(dialog);
    SetFocus(GetDlgItem(dialog, IDOK));
}

void DrawSample(HWND dialog)
{
    HWND sample = GetDlgItem(dialog, kSample);
    // The control erases and paints itself at once, before the sample is drawn; a paint still
    // pending would later cover the sample.
    InvalidateRect(sample, nullptr, TRUE);
    UpdateWindow(sample);
    const DeckAboutRequest& r = gDeckAboutRequest;
    if (r.backNumber > 0) DrawBackPreview(sample, r.path.c_str(), false, r.backNumber, false, r.reversed, r.noCrop, r.correction);
    else DrawFacePreview(sample, r.path.c_str(), false, true, r.reversed, r.correction, 0, 2);
}

// Hands the owner to WM_INITDIALOG, where it decides between centring and the bottom placement.
HWND gDeckAboutOwner = nullptr;

INT_PTR DeckAboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: InitDeckAbout(dialog, gDeckAboutOwner); return FALSE;
    // FALSE leaves the normal paint handling to follow, which validates the window; DrawSample
    // does not do so itself.
    case WM_PAINT: DrawSample(dialog); return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

std::wstring WithCrLf(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "a\nb" becomes "a\r\nb", while "a\r\nb" passes unchanged. Testing i == 0 first keeps the
        // look-back inside the text when it begins with a line feed.
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
        out += text[i];
    }
    return out;
}

std::wstring DeckAuthorName(const std::wstring& path, bool forBack)
{
    if (path.empty()) return {};
    // Both the flag and the name are resources of the module, so they are read before it is
    // closed.
    HMODULE module = OpenDeckModule(path.c_str());
    if (module == nullptr) return {};
    // A deck may keep its author off its backs.
    const bool hidden = forBack && LoadIntResource(module, L"BackNoAuthor") == 1;
    std::wstring name = hidden ? std::wstring() : DeckText(module, L"AuthorName", kNameChars);
    CloseDeckModule(module);
    return name;
}

void ShowDeckAboutDialog(HWND owner)
{
    // The deck's own texts are laid out left to right whatever the language.
    gSavedRightToLeft = gRightToLeft;
    gRightToLeft = 0;
    gDeckAboutOwner = owner;
    ShowDialog(nullptr, L"dlgAProposDesCartes", owner, DeckAboutDialogProc, false);
    // The dialog is modal, so the language's direction returns only once it has closed.
    gRightToLeft = gSavedRightToLeft;
}
