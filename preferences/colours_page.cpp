// Page 8 of the General preferences: the screen colours and background
// pictures of the desktop and the tablet display, edited on a copy of both.
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/dialogs/common_dialogs.h"
#include "preferences/background_dialog.h"
#include "preferences/colours_page.h"
#include "preferences/general_page_controls.h"
#include "preferences/general_pages.h"
#include "preferences/preference_pages.h"
#include "resources/card_bitmaps.h"
#include "resources/number_helpers.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/full_screen.h"
#include "shell/gdi_resources.h"

#include <string>

// Holds both modes at once, so switching between them loses no edits; the settings themselves
// change only in ColoursSave.
ColourPageCopy gColourPageCopy;
int gColourPageMode = 0;

namespace {

// The colour buttons in copy order and the settings they edit (one per mode).
struct ColourButton {
    int id;
    COLORREF* byMode;
};
// The order is fixed by the ids: entry i must be button 6300 + i, because ColourIndexOf finds the
// copy's slot by subtraction and ApplyScheme addresses slots by number.
const ColourButton kColourButtons[kColourPageColours] = {
    {6300, gTableColourByMode},         {6301, gTableTextColourByMode},     {6302, gBorderColourByMode},
    {6303, gBorderTextColourByMode},    {6304, gBarColourByMode},           {6305, gBarTextColourByMode},
    {6306, gEditorColourByMode},        {6307, gEditorTextColourByMode},    {6308, gSelectionColourByMode},
    {6309, gSelectionTextColourByMode}, {6310, gTouchTooltipColourByMode},  {6311, gScorePanelColourByMode},
    {6312, gGameWonColourByMode},
};
// The picture buttons of the table, the border and the bar.
struct PictureButton {
    int id;
    bool* useByMode;
    std::wstring* fileByMode;
    const wchar_t* defaultPicture;
};
// Table, border and bar in this order: entry s belongs to button 6313 + s and to the plain colour
// in slot 2 * s.
const PictureButton kPictureButtons[3] = {
    {6313, gUseTableBackgroundByMode, gTableBackgroundFileByMode, L"Fonds\\fond_vert.bmp"},
    {6314, gUseBorderBackgroundByMode, gBorderBackgroundFileByMode, L"Fonds\\fond_ocre.bmp"},
    {6315, gUseBarBackgroundByMode, gBarBackgroundFileByMode, L"Fonds\\marbre_brun.bmp"},
};

COLORREF gCustomColours[16] = {};

int ColourIndexOf(int id) { return id >= 6300 && id <= 6312 ? id - 6300 : -1; }
// Valid only for ids 6300 to 6312; for others the index would be -1, so callers test the id or
// take it from the table first.
COLORREF& CopyColour(int mode, int id) { return gColourPageCopy.colours[mode][ColourIndexOf(id)]; }

// Refills the fixed slots before each use of the colour dialog. Slots 7 and 15 are marked -1 and
// left alone, so a colour the user defines there lasts while the program runs. The wide integer
// type keeps -1 distinct from any COLORREF.
void PrepareCustomColours() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const long long fixed[16] = {RGB(0, 151, 0),   RGB(79, 157, 157), RGB(255, 166, 255), RGB(249, 218, 151),
                                 RGB(222, 222, 222), RGB(175, 202, 209), RGB(220, 234, 237), -1,
                                 RGB(192, 220, 192), face,              RGB(140, 33, 8),    RGB(193, 97, 0),
                                 RGB(255, 227, 103), RGB(221, 240, 213), RGB(253, 233, 254), -1};
    for (int i = 0; i < 16; ++i)
        if (fixed[i] >= 0) gCustomColours[i] = static_cast<COLORREF>(fixed[i]);
}

// With pageShown false only the label is set and the tablet controls keep their visibility, which
// ColoursLoad relies on; ColoursRefresh and SwitchMode pass true.
void ShowModeControls(HWND dialog, bool pageShown) {
    bool tablet = gColourPageMode == 1;
    if (pageShown)
        for (int id : {6316, 6317, 6318, 6362, 6363, 6364, 6365}) ShowItem(dialog, id, tablet);
    std::wstring label = TextOf(tablet ? 42063 : 42064) + gLabelColon;
    SetDlgItemTextW(dialog, 6361, label.c_str());
}

void SetModeChecks(HWND dialog) {
    SetCheck(dialog, 6319, gColourPageMode == 0);
    SetCheck(dialog, 6320, gColourPageMode == 1);
}

void RedrawPage(HWND dialog) {
    for (const ColourButton& b : kColourButtons) RedrawItem(dialog, b.id);
    for (const PictureButton& p : kPictureButtons) RedrawItem(dialog, p.id);
}

// ---- Drawing a colour or picture button ----
void FillButtonFace(HDC dc, const RECT& r, int id) {
    int mode = gColourPageMode;
    if (ColourIndexOf(id) >= 0) {
        HBRUSH brush = CreateSolidBrush(CopyColour(mode, id));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        return;
    }
    int surface = id - 6313;
    HBRUSH brush = nullptr;
    if (gColourPageCopy.use[mode][surface])
        brush = CreatePatternBrushFromFile(gColourPageCopy.path[mode][surface].c_str(), nullptr, nullptr);
    // Reached when no picture is wanted and also when its file gives no brush, so the button
    // always has a fill. Surfaces 0, 1 and 2 use colour slots 0, 2 and 4: button 6315 is surface 2
    // and takes the bar colour in slot 4.
    if (brush == nullptr) brush = CreateSolidBrush(gColourPageCopy.colours[mode][surface * 2]);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

bool ColoursDrawItem(HWND, const DRAWITEMSTRUCT* item) {
    int id = static_cast<int>(item->CtlID);
    if (id < 6300 || id > 6315) return false;
    RECT r = item->rcItem;
    int width = r.right - r.left, height = r.bottom - r.top;
    // The button is composed in memory and copied over in one step, which avoids flicker.
    HDC dc = CreateCompatibleDC(item->hDC);
    HBITMAP bitmap = CreateCompatibleBitmap(item->hDC, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT box{0, 0, width, height};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    bool pressed = (item->itemState & ODS_SELECTED) != 0;
    DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
    // Moving the box by one pixel after the edge is drawn shifts the focus frame and the colour
    // field, but not the edge itself.
    if (pressed) OffsetRect(&box, 1, 1);
    InflateRect(&box, -3, -3);
    if (item->itemState & ODS_FOCUS) DrawFocusRect(dc, &box);
    // Two further steps of one pixel after the first three leave the fill five pixels inside the
    // button, clear of the focus and black frames.
    InflateRect(&box, -1, -1);
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&box, -1, -1);
    FillButtonFace(dc, box, id);
    BitBlt(item->hDC, r.left, r.top, width, height, dc, 0, 0, SRCCOPY);
    // The bitmap has to leave the context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return true;
}

// ---- Commands ----
void ChooseButtonColour(HWND dialog, int id) {
    PrepareCustomColours();
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = dialog;
    choose.rgbResult = CopyColour(gColourPageMode, id);
    choose.lpCustColors = gCustomColours;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancelling or picking the same colour returns before Apply is enabled or a repaint is
    // requested.
    if (!ChooseColorW(&choose) || choose.rgbResult == CopyColour(gColourPageMode, id)) return;
    CopyColour(gColourPageMode, id) = choose.rgbResult;
    RedrawItem(dialog, id);
    // A picture button without a picture shows its surface's colour, so it changes too: 6300
    // refreshes 6313, 6302 refreshes 6314 and 6304 refreshes 6315.
    if (id == 6300 || id == 6302 || id == 6304) RedrawItem(dialog, 6313 + (id - 6300) / 2);
    EnableGeneralApply(dialog, true);
    gPrefsRepaintNeeded = 1;
}

// Turning pictures off keeps their paths. Turning them on replaces the paths with the built-in
// ones; nothing is inserted after gProgramFolder, so it must end in a separator.
void SetSchemePictures(int mode, bool use) {
    for (int s = 0; s < 3; ++s) {
        gColourPageCopy.use[mode][s] = use;
        if (use) gColourPageCopy.path[mode][s] = gProgramFolder + kPictureButtons[s].defaultPicture;
    }
}

void SetTabletChecks(HWND dialog, bool checked) {
    for (int id : {6316, 6317, 6318}) SetCheck(dialog, id, checked);
}

// Overwrites the copy of the shown mode only. Each scheme sets all 13 colours, so no colour of the
// previous scheme remains.
void ApplyScheme(HWND dialog, int scheme) {
    int mode = gColourPageMode;
    COLORREF* c = gColourPageCopy.colours[mode];
    bool tablet = mode == 1;
    // Colours that schemes 2 and 3 take from the desktop built-ins.
    auto desktop = [](int id) { return GetDefaultScreenColour(0, id); };
    switch (scheme) {
    // The mode's own built-in look, with pictures for the tablet and plain colours for the
    // desktop.
    case 1:
        for (const ColourButton& b : kColourButtons) CopyColour(mode, b.id) = GetDefaultScreenColour(mode, b.id);
        SetSchemePictures(mode, tablet);
        if (tablet) SetTabletChecks(dialog, true);
        break;
    // Largely exchanges the two looks: the desktop gets pictures and the tablet's bar and score
    // panel colours, while the tablet gets desktop colours without pictures, its bar coloured like
    // the desktop border.
    case 2:
        for (int id : {6300, 6301, 6302, 6303, 6306, 6307, 6308, 6309, 6310, 6312}) CopyColour(mode, id) = desktop(id);
        if (!tablet) {
            c[4] = GetDefaultScreenColour(1, 6304);
            c[5] = GetDefaultScreenColour(1, 6305);
            c[11] = RGB(255, 227, 103);
            SetSchemePictures(mode, true);
        } else {
            c[4] = desktop(6302);
            c[5] = desktop(6303);
            c[11] = RGB(192, 220, 192);
            SetSchemePictures(mode, false);
            SetTabletChecks(dialog, false);
        }
        break;
    default:
        c[0] = RGB(0, 0, 128);
        c[1] = RGB(255, 255, 128);
        c[2] = RGB(175, 202, 209);
        c[3] = RGB(0, 0, 0);
        c[4] = RGB(0, 0, 85);
        c[5] = RGB(122, 225, 208);
        c[6] = RGB(128, 0, 128);
        c[7] = RGB(255, 193, 224);
        for (int id : {6308, 6309, 6310, 6312}) CopyColour(mode, id) = desktop(id);
        c[11] = RGB(175, 202, 209);
        SetSchemePictures(mode, false);
        if (tablet) SetTabletChecks(dialog, true);
        break;
    }
    // Invalidating the dialog and its buttons before UpdateWindow lets the new scheme appear at
    // once.
    InvalidateRect(dialog, nullptr, TRUE);
    RedrawPage(dialog);
    UpdateWindow(dialog);
    gPrefsRepaintNeeded = 1;
    EnableGeneralApply(dialog, true);
}

void SwitchMode(HWND dialog, int mode) {
    gColourPageMode = mode;
    ShowModeControls(dialog, true);
    SetModeChecks(dialog);
    // A toggle can only flip the state, so it is called only when the program is not yet in the
    // requested mode; otherwise it would leave it.
    if ((mode == 1) != gTabletMode) ToggleTabletMode();
    InvalidateRect(dialog, nullptr, TRUE);
    RedrawPage(dialog);
    UpdateWindow(dialog);
}

void ColoursCommand(HWND dialog, int id, WPARAM) {
    if (ColourIndexOf(id) >= 0) {
        ChooseButtonColour(dialog, id);
    } else if (id >= 6313 && id <= 6315) {
        if (ShowBackgroundDialog(dialog, id)) {
            RedrawItem(dialog, id);
            gPrefsRepaintNeeded = 1;
            EnableGeneralApply(dialog, true);
        }
    } else if (id >= 6316 && id <= 6318) {
        // These check boxes have no place in the page copy; their state stays in the controls
        // until ColoursSave stores it.
        gPrefsRepaintNeeded = 1;
    } else if (id == 6319 || id == 6320) {
        SwitchMode(dialog, id == 6320 ? 1 : 0);
    } else if (id >= 6321 && id <= 6323) {
        // Buttons 6321, 6322 and 6323 become schemes 1, 2 and 3.
        ApplyScheme(dialog, id - 6320);
    }
}

// ---- Protocol ----
void ColoursLoad(HWND dialog) {
    for (int mode = 0; mode < 2; ++mode) {
        for (int i = 0; i < kColourPageColours; ++i) gColourPageCopy.colours[mode][i] = kColourButtons[i].byMode[mode];
        for (int s = 0; s < 3; ++s) {
            gColourPageCopy.use[mode][s] = kPictureButtons[s].useByMode[mode];
            gColourPageCopy.path[mode][s] = kPictureButtons[s].fileByMode[mode];
        }
    }
    gColourPageMode = gTabletMode ? 1 : 0;
    ShowModeControls(dialog, false);
    SetModeChecks(dialog);
}

void ColoursRefresh(HWND dialog) {
    // The tablet mode may have changed while this page was not in front; the page then follows the
    // program and leaves the edited copy as it is.
    if ((IsChecked(dialog, 6320) != 0) != gTabletMode) {
        gColourPageMode = gTabletMode ? 1 : 0;
        SetModeChecks(dialog);
    }
    ShowModeControls(dialog, true);
}

void ColoursSave(HWND dialog) {
    for (int mode = 0; mode < 2; ++mode) {
        for (int i = 0; i < kColourPageColours; ++i) kColourButtons[i].byMode[mode] = gColourPageCopy.colours[mode][i];
        for (int s = 0; s < 3; ++s) {
            kPictureButtons[s].useByMode[mode] = gColourPageCopy.use[mode][s];
            kPictureButtons[s].fileByMode[mode] = gColourPageCopy.path[mode][s];
        }
    }
    for (int id : {6316, 6317, 6318}) SaveBoundControl(dialog, id);
    // Comes last, once the settings hold the new colours and pictures of both modes.
    RebuildSchemeBrushes();
}

const GeneralPageOps kColoursPage{.refresh = ColoursRefresh,
                                  .load = ColoursLoad,
                                  .save = ColoursSave,
                                  .command = ColoursCommand,
                                  .drawItem = ColoursDrawItem};

}  // namespace

// Any mode other than 1 counts as desktop. Buttons whose case does not test tablet have the same
// colour in both modes, and an unknown id yields dark green.
COLORREF GetDefaultScreenColour(int mode, int buttonId) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    bool tablet = mode == 1;
    switch (buttonId) {
    case 6300: return ExactColourOr(RGB(0, 151, 0), RGB(0, 128, 0));
    case 6301: return RGB(255, 255, 0);
    case 6302: return tablet ? ExactColourOr(RGB(249, 218, 151), face) : ExactColourOr(RGB(192, 220, 192), face);
    case 6303: return RGB(0, 0, 0);
    case 6304: return tablet ? ExactColourOr(RGB(140, 33, 8), RGB(128, 0, 0)) : ExactColourOr(RGB(0, 151, 0), RGB(0, 128, 0));
    case 6305: return tablet ? ExactColourOr(RGB(249, 218, 151), RGB(255, 255, 0)) : RGB(255, 255, 0);
    case 6306: return tablet ? ExactColourOr(RGB(193, 97, 0), RGB(0, 128, 128)) : ExactColourOr(RGB(79, 157, 157), RGB(0, 128, 128));
    case 6307: return tablet ? ExactColourOr(RGB(249, 218, 151), RGB(255, 255, 0)) : RGB(255, 255, 0);
    case 6308: return RGB(0, 255, 0);
    case 6309: return RGB(0, 0, 0);
    case 6310: return ExactColourOr(RGB(255, 166, 255), RGB(255, 0, 255));
    case 6311: return tablet ? RGB(255, 227, 103) : RGB(192, 220, 192);
    case 6312: return RGB(0, 255, 255);
    default: return RGB(0, 128, 0);
    }
}

// Returns null for other pages, which tells the caller that this page has no operations for them.
const GeneralPageOps* ColourPageOps(int page) { return page == 8 ? &kColoursPage : nullptr; }
