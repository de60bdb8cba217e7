// The colour correction of the card faces or backs of the graphics page's
// copy: three bars, their values, a neutral button each, and a sample card.
#include "files/settings_keys.h"
#include "preferences/deck_previews.h"
#include "preferences/general_preferences.h"
#include "preferences/graphics_copy.h"
#include "preferences/preference_pages.h"
#include "resources/card_bitmaps.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cwchar>

namespace {

// Each kind n owns bar 200 + n, value 210 + n and neutral button 220 + n, so one index reaches all
// three and the blocks must stay contiguous.
constexpr int kSample = 100, kReset = 101, kFirstBar = 200, kFirstValue = 210, kFirstNeutral = 220;
constexpr int kLineStep = 1, kPageStep = 10;
bool gColourAdjustForFaces = true;
// Working values in percent, 100 being neutral. They reach the graphics copy only on OK, so Cancel
// has nothing to undo.
int gAdjusted[3] = {100, 100, 100};

// Chooses by gColourAdjustForFaces at each call, so that flag must be set before the triple is
// read or written.
int* CopyTriple() { return gColourAdjustForFaces ? gGraphicsCopy.faceCorrection : gGraphicsCopy.backCorrection; }

void ShowValue(HWND dialog, int kind) {
    SetDlgItemTextW(dialog, kFirstValue + kind, ColourAdjustValueText(kind, gAdjusted[kind]).c_str());
    EnableItem(dialog, kFirstNeutral + kind, gAdjusted[kind] != 100);
    // Reset depends on all three kinds, so it is worked out again whenever one changes. While
    // InitAdjust fills them in turn, the later kinds still hold old values, and the third pass
    // settles the button.
    bool any = gAdjusted[0] != 100 || gAdjusted[1] != 100 || gAdjusted[2] != 100;
    EnableItem(dialog, kReset, any);
}

void RefreshSample(HWND dialog) {
    HWND sample = GetDlgItem(dialog, kSample);
    if (gColourAdjustForFaces) DrawGraphicsFacePreview(sample, gAdjusted);
    else DrawGraphicsBackPreview(sample, gAdjusted);
}

// The one place that writes gAdjusted, which keeps value, bar, text and buttons in step. Redrawing
// the sample is left to the caller, so resetting three kinds draws it once.
void SetKind(HWND dialog, int kind, int value) {
    gAdjusted[kind] = std::clamp(value, kCardCorrectionMin[kind], kCardCorrectionMax[kind]);
    SetScrollPos(GetDlgItem(dialog, kFirstBar + kind), SB_CTL, gAdjusted[kind], TRUE);
    ShowValue(dialog, kind);
}

void OnScroll(HWND dialog, WPARAM wParam, HWND bar) {
    int kind = GetDlgCtrlID(bar) - kFirstBar;
    if (kind < 0 || kind > 2) return;
    int value = gAdjusted[kind];
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: value -= kLineStep; break;
    case SB_LINERIGHT: value += kLineStep; break;
    case SB_PAGELEFT: value -= kPageStep; break;
    case SB_PAGERIGHT: value += kPageStep; break;
    // The position arrives as an unsigned word; the cast to short restores the sign of a negative
    // one.
    case SB_THUMBPOSITION: case SB_THUMBTRACK: value = static_cast<short>(HIWORD(wParam)); break;
    case SB_LEFT: value = kCardCorrectionMin[kind]; break;
    case SB_RIGHT: value = kCardCorrectionMax[kind]; break;
    // Other codes, such as the end of a scroll, change no value and cause no redraw.
    default: return;
    }
    SetKind(dialog, kind, value);
    RefreshSample(dialog);
}

void SetText(HWND dialog, int id, int textId, const wchar_t* section, const wchar_t* suffix = L"") {
    // The lookup works within the selected section, so the section is chosen anew for each text.
    SelectTextSection(section);
    SetDlgItemTextW(dialog, id, (SectionTextOf(textId) + suffix).c_str());
}

void InitAdjust(HWND dialog) {
    PlaceDialogAtOwnerBottom(dialog);
    SelectTextSection(L"[Adjust colors]");
    SetWindowTextW(dialog, SectionTextOf(gColourAdjustForFaces ? 42450 : 42451).c_str());
    SetText(dialog, 240, 42452, L"[Adjust colors]");
    for (int kind = 0; kind < 3; ++kind) {
        SetText(dialog, 241 + kind, 42453 + kind, L"[Adjust colors]", gLabelColon);
        SetText(dialog, kFirstNeutral + kind, 42456, L"[Adjust colors]");
        HWND bar = GetDlgItem(dialog, kFirstBar + kind);
        // The range is set before SetKind places the thumb, since a position has to lie within it.
        SetScrollRange(bar, SB_CTL, kCardCorrectionMin[kind], kCardCorrectionMax[kind], FALSE);
        SetKind(dialog, kind, CopyTriple()[kind]);
    }
    SetText(dialog, kReset, 41005, L"[Dialog]");
    SetText(dialog, IDOK, 41000, L"[Dialog]");
    SetText(dialog, IDCANCEL, 41001, L"[Dialog]");
    SetText(dialog, IDHELP, 41002, L"[Dialog]");
}

INT_PTR ColourAdjustDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: InitAdjust(dialog); return TRUE;
    case WM_ACTIVATE: RefreshSample(dialog); return FALSE;
    case WM_PAINT: {
        HWND sample = GetDlgItem(dialog, kSample);
        // The control is made to paint itself first; done afterwards, its own painting would cover
        // the card.
        InvalidateRect(sample, nullptr, TRUE);
        UpdateWindow(sample);
        RefreshSample(dialog);
        return FALSE;
    }
    case WM_HSCROLL: OnScroll(dialog, wParam, reinterpret_cast<HWND>(lParam)); return TRUE;
    case WM_HELP: ShowPreferencesHelp(dialog, 199); return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id >= kFirstNeutral && id <= kFirstNeutral + 2) {
            SetKind(dialog, id - kFirstNeutral, 100);
            RefreshSample(dialog);
        } else if (id == kReset) {
            for (int kind = 0; kind < 3; ++kind) SetKind(dialog, kind, 100);
            RefreshSample(dialog);
        } else if (id == IDOK) {
            std::copy(gAdjusted, gAdjusted + 3, CopyTriple());
            EndDialog(dialog, IDOK);
        } else if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        } else if (id == IDHELP) {
            ShowPreferencesHelp(dialog, 199);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

// Kind 0 is shown as a factor, the others as a distance from neutral: 85 gives 0.85 for kind 0 and
// -15% for the others, while 100 gives 1.00 and 0%.
std::wstring ColourAdjustValueText(int kind, int value) {
    wchar_t text[32] = {};
    if (kind == 0) std::swprintf(text, 32, L"%d.%.2d", value / 100, value % 100);
    else std::swprintf(text, 32, L"%d%%", value - 100);
    return text;
}

bool ShowColourAdjustDialog(HWND owner, bool forFaces) {
    gColourAdjustForFaces = forFaces;
    // The check box counts only once page 14 has been visited; until then the stored setting
    // decides the direction.
    gPreviewReversed = gGeneralPrefsVisited[14] ? IsChecked(owner, 6701) != 0 : gSortCardsRightToLeft;
    int before[3];
    std::copy(CopyTriple(), CopyTriple() + 3, before);
    ShowDialogDefault(gInstance, L"PreAjuDlgPage", owner, ColourAdjustDialogProc);
    // Compares values instead of the button pressed, so OK without a net change returns false,
    // just as Cancel does.
    return !std::equal(before, before + 3, CopyTriple());
}
