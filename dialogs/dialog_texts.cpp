/*
 * Reads dialog texts by section and number, selecting the section just for the one load, and puts
 * them on controls.
 */
#include "dialogs/dialog_texts.h"

#include <vector>

#include "resources/text_lookup.h"

std::wstring SectionText(const wchar_t* section, int id, int maxChars)
{
    // A maxChars of 0 or 1 still gives two places, one character and the terminator.
    std::vector<wchar_t> buf(static_cast<std::size_t>(maxChars > 1 ? maxChars : 2), L'\0');
    SelectTextSection(section);
    LoadSectionText(buf.data(), static_cast<int>(buf.size()), id);
    ClearTextSection();
    return buf.data();
}

std::wstring SectionCaption(const wchar_t* section, int id)
{
    std::wstring text = SectionText(section, id);
    // Only the first '&' goes; a caption would show this shortcut mark as a character.
    if (const std::size_t amp = text.find(L'&'); amp != std::wstring::npos) text.erase(amp, 1);
    return text;
}

void SetItemSectionText(HWND dialog, int item, const wchar_t* section, int id, int maxChars)
{
    SetDlgItemTextW(dialog, item, SectionText(section, id, maxChars).c_str());
}

void SetStandardButtonTexts(HWND dialog)
{
    SetItemSectionText(dialog, IDOK, L"[Dialog]", 41000, 16);
    SetItemSectionText(dialog, IDCANCEL, L"[Dialog]", 41001, 16);
    SetItemSectionText(dialog, IDHELP, L"[Dialog]", 41002, 16);
}
