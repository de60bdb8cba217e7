// The card faces of the graphics page's copy: built-in, automatic or a deck
// file, the corner letters of decks that draw their own and the suit colours
// of single-colour decks, with a sample card.
#include "dialogs/deck_about_dialog.h"
#include "dialogs/dialog_texts.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/core/unicode.h"
#include "platform/dialogs/common_dialogs.h"
#include "platform/dialogs/file_dialogs.h"
#include "preferences/deck_previews.h"
#include "preferences/file_chooser_band.h"
#include "preferences/general_preferences.h"
#include "preferences/graphics_copy.h"
#include "preferences/preference_pages.h"
#include "display/bitmap_helpers.h"
#include "resources/card_bitmaps.h"
#include "resources/card_deck_graphics.h"
#include "resources/card_decks.h"
#include "resources/language_defaults.h"
#include "resources/path_helpers.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <algorithm>
#include <string>

namespace {

// The three source buttons 101 to 103 are kFirstSource plus the source number, and the four colour
// buttons 120 to 123 are kFirstColour plus the suit. The dialog procedure gets the source or suit
// back by subtraction, so each group must stay consecutive and in this order.
constexpr int kBrowse = 100, kFirstSource = 101, kPathField = 104, kSample = 105, kAuthor = 106, kFullPath = 107,
              kAbout = 108, kLetters = 109, kReset = 110, kOwnLetters = 111, kFirstColour = 120;
// The file chooser's own controls beside the system ones.
constexpr int kChooserPreview = 1025, kChooserAuthor = 1026, kChooserAbout = 1027, kChooserMeasure = 1028,
              kChooserTimer = 2;
// SectionTextOf looks in the section selected last, so this one has to be selected again after any
// lookup in "[Dialog]".
constexpr const wchar_t* kSection = L"[Change card face]";
// The deck's own letters need this many corner characters, by style.
constexpr int kStyleCharacters[5] = {3, 4, 7, 8, 9};

// 0 stands for the built-in faces, 1 for the automatic deck, 2 for the file in the path field.
// InitFaces fills this and the style from gGraphicsCopy, and they go back there only through
// SaveCardFacesPage, so Cancel drops them.
int gDialogSource = 0;
int gDialogStyle = 0;
// Drive and folder of the deck while the field shows the bare file name. ShowPath stores them and
// ReadPath puts them back in front.
std::wstring gFacePathFolder;
// Both describe the deck of the sample and stay false for the built-in faces or a deck that does
// not open.
bool gSingleColour = false, gCornerLetters = false;

void ShowPath(HWND dialog, const std::wstring& path) {
    if (IsChecked(dialog, kFullPath)) {
        SetDlgItemTextW(dialog, kPathField, path.c_str());
        return;
    }
    PathParts parts = SplitPath(path);
    gFacePathFolder = parts.drive + parts.folder;
    SetDlgItemTextW(dialog, kPathField, (parts.name + parts.extension).c_str());
}

// The inverse of ShowPath, whatever form the field has. A name without a backslash, slash or colon
// gets the remembered folder in front, and a typed path with one of them is taken as it is. An
// empty field stays empty instead of turning into a bare folder.
std::wstring ReadPath(HWND dialog) {
    wchar_t text[kPathChars] = {};
    GetDlgItemTextW(dialog, kPathField, text, kPathChars);
    std::wstring path = text;
    if (!path.empty() && path.find_first_of(L"\\/:") == std::wstring::npos) path = gFacePathFolder + path;
    return path;
}

// Number 0 picks the small deck, any other number the large one; PreviewFaceDeckPath makes the
// same choice for the page.
std::wstring AutomaticDeck() { return gAutoDeckNumber == 0 ? gAutoDeckPathSmall : gAutoDeckPathLarge; }

// With the built-in faces this still returns the automatic deck's path, so code that draws or
// loads must test gDialogSource for 0 itself.
std::wstring SampleDeckPath(HWND dialog) { return gDialogSource == 2 ? ReadPath(dialog) : AutomaticDeck(); }

// The deck's own court letters, side by side on white, half a picture apart.
void DrawOwnLetters(HWND dialog) {
    HWND control = GetDlgItem(dialog, kOwnLetters);
    // UpdateLettersAndColours shows the control just before it calls here; a hidden control gets
    // no drawing.
    if (control == nullptr || !IsWindowVisible(control)) return;
    RECT box{};
    GetClientRect(control, &box);
    HDC dc = GetDC(control);
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT edge = box;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    HMODULE module = gDialogSource == 0 ? gInstance : OpenDeckModule(SampleDeckPath(dialog).c_str());
    // A deck that does not open is replaced by the program's own resources, so the loop below has
    // a module to load from in both cases.
    if (module == nullptr) module = gInstance;
    HBITMAP letters[4] = {};
    const wchar_t* const names[4] = {L"cn_sa", L"cn_sk", L"cn_sq", L"cn_sj"};
    int width = 0, height = 0;
    for (int i = 0; i < 4; ++i) {
        letters[i] = LoadBitmapResourceTinted(module, names[i], kCardCorrectionDefault, -1, 0, 0);
        // A letter that is missing leaves its place blank, as x still moves on for it in the
        // drawing loop.
        if (letters[i] == nullptr) continue;
        BITMAP info{};
        GetObjectW(letters[i], sizeof info, &info);
        width = std::max<int>(width, info.bmWidth);
        height = std::max<int>(height, info.bmHeight);
    }
    // Four letters and three gaps of half a letter. With a width of 20 that is 80 + 30 = 110, so
    // in a box 150 wide the letters start at 20, 50, 80 and 110.
    const int total = 4 * width + 3 * (width / 2);
    int x = (box.right - total) / 2;
    HDC source = CreateCompatibleDC(dc);
    for (HBITMAP letter : letters) {
        if (letter != nullptr) {
            HGDIOBJ old = SelectObject(source, letter);
            BitBlt(dc, x, (box.bottom - height) / 2, width, height, source, 0, 0, SRCCOPY);
            // The old bitmap goes back first because GDI does not delete a bitmap that is still
            // selected into a device context.
            SelectObject(source, old);
            DeleteObject(letter);
        }
        x += width + width / 2;
    }
    DeleteDC(source);
    CloseDeckModule(module);
    ReleaseDC(control, dc);
}

// Which letters and colours the deck lets the user change.
void UpdateLettersAndColours(HWND dialog) {
    gSingleColour = gCornerLetters = false;
    int characters = 0;
    // Tells whether there are faces whose own letters can be shown: true for the built-in faces at
    // once, for a deck only after its module opened.
    bool deck = gDialogSource == 0;
    if (gDialogSource != 0) {
        std::wstring path = SampleDeckPath(dialog);
        if (HMODULE module = OpenDeckModule(path.c_str())) {
            deck = true;
            // Only a ColorNumber of exactly 1 lets the user choose the suit colours; for any other
            // value the four buttons are disabled.
            gSingleColour = LoadIntResource(module, L"ColorNumber") == 1;
            characters = LoadIntResource(module, L"CharNumber");
            gCornerLetters = characters > 0;
            CloseDeckModule(module);
        }
    }
    for (int suit = 0; suit < 4; ++suit) {
        EnableItem(dialog, kFirstColour + suit, gSingleColour);
        // The buttons carry the symbols of the chosen deck, so they need a redraw when the deck
        // changes even if their enabled state does not.
        RedrawItem(dialog, kFirstColour + suit);
    }
    // The list is rebuilt from nothing on each refresh; without the reset the styles would pile
    // up.
    SendDlgItemMessageW(dialog, kLetters, CB_RESETCONTENT, 0, 0);
    int offered = 0, selected = -1;
    for (int style = 0; style < 5 && gCornerLetters; ++style) {
        // A deck with 7 corner characters offers styles 0, 1 and 2, which need 3, 4 and 7; one
        // with 9 offers all five, one with 2 none.
        if (characters < kStyleCharacters[style]) continue;
        std::wstring item;
        for (int i = 0; i < 4; ++i) item += std::wstring(kFigureLetters[style][i]) + L" ";
        SendDlgItemMessageW(dialog, kLetters, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        // The style number travels with the item, and the CBN_SELCHANGE branch reads it from there
        // instead of deriving it from the list position.
        SendDlgItemMessageW(dialog, kLetters, CB_SETITEMDATA, static_cast<WPARAM>(offered), style);
        if (style == gDialogStyle) selected = offered;
        ++offered;
    }
    // When the current style is not offered, selected is still -1 and the first item is shown,
    // while gDialogStyle keeps its value. On an empty list the message selects nothing.
    SendDlgItemMessageW(dialog, kLetters, CB_SETCURSEL, static_cast<WPARAM>(std::max(0, selected)), 0);
    // The letters to choose from, else the deck's own, else an empty choice.
    const bool choice = offered > 0 || !deck;
    EnableItem(dialog, kLetters, offered > 0);
    ShowItem(dialog, kLetters, choice);
    // The list and the own letters exclude each other. The letters are drawn only after their
    // control is shown, since DrawOwnLetters leaves at once for a hidden one.
    ShowItem(dialog, kOwnLetters, !choice);
    if (!choice) DrawOwnLetters(dialog);
    bool modifiable = gSingleColour || offered > 0;
    bool defaults = std::equal(gSuitColoursDialogCopy, gSuitColoursDialogCopy + 4, kDefaultSuitColours) &&
                    gDialogStyle == GetLanguageFigureStyle();
    // Resetting is offered only if the deck lets something be changed and a colour or the style
    // differs from its default.
    EnableItem(dialog, kReset, modifiable && !defaults);
    SelectTextSection(kSection);
    std::wstring caption = SectionTextOf(42360);
    // The added words in brackets appear when neither the colours nor the letters of this deck can
    // be changed.
    if (!modifiable) caption += L" (" + TextOf(41011) + L")";
    SetDlgItemTextW(dialog, 153, caption.c_str());
}

// Draws the sample card and then brings the dependent controls in line. The WM_PAINT branch calls
// it, so it runs often and must not rely on what an earlier call left behind.
void RefreshSample(HWND dialog) {
    // Emptied before the drawing, so that the author of the deck shown before cannot stay beside a
    // deck that names none.
    gPreviewAuthorLine.clear();
    // Without a valid automatic deck the sample falls back to the built-in faces. gDialogSource
    // itself changes, so the calls below see 0 and OK would store 0.
    if (gDialogSource == 1 && !IsValidDeckFile(AutomaticDeck().c_str())) gDialogSource = 0;
    HWND sample = GetDlgItem(dialog, kSample);
    DrawFacePreview(sample, SampleDeckPath(dialog).c_str(), gDialogSource == 0, true, gPreviewReversed,
                    gGraphicsCopy.faceCorrection, gDialogStyle, 2);
    ShowAuthorLineWithButton(dialog, kAuthor, kAbout);
    // Comes after the fallback above, because the letters and colours must be read for the source
    // that was really drawn.
    UpdateLettersAndColours(dialog);
}

void ChooseSuitColour(HWND dialog, int suit) {
    static COLORREF custom[16];
    // The array is filled again on each call, so custom colours the user added during an earlier
    // choice do not come back.
    std::fill(custom, custom + 16, RGB(0, 0, 0));
    // A COLORREF holds blue, green and red from the high byte down: 0x8400FF is red 255, green 0,
    // blue 132. The system dialog shows the sixteen entries in two rows of eight, so entries 8 and
    // 9 lie under 0 and 1.
    custom[0] = 0x8400FF;
    custom[1] = 0x006FDD;
    custom[8] = 0x800000;
    custom[9] = 0x006800;
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = dialog;
    choose.rgbResult = gSuitColoursDialogCopy[suit];
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancelling or confirming the same colour leaves without a redraw.
    if (!ChooseColorW(&choose) || choose.rgbResult == gSuitColoursDialogCopy[suit]) return;
    gSuitColoursDialogCopy[suit] = choose.rgbResult;
    // The new colour is already stored here, since both the button and the sample draw from the
    // dialog's colours.
    RedrawItem(dialog, kFirstColour + suit);
    RefreshSample(dialog);
}

// The suit's symbol of the chosen deck (the program's for the built-in
// faces) in the dialog's colour for it, centred on the button.
void DrawSuitSymbol(HWND dialog, HDC dc, const RECT& area, int suit) {
    HMODULE module = gDialogSource == 0 ? gInstance : OpenDeckModule(SampleDeckPath(dialog).c_str());
    if (module == nullptr) module = gInstance;
    // The last digit of the resource name is the size class, held between 0 and 4 because names
    // exist per size; a class of 6 would use 4.
    const std::wstring code = std::wstring(kSuitCodes[suit]) + std::to_wstring(std::clamp(gDialogSizeClass, 0, 4));
    HBITMAP image = LoadDeckBitmapOrOwn(module, (L"imag_" + code).c_str(), kCardCorrectionDefault, 0, suit, 2);
    HBITMAP mask = LoadDeckBitmapOrOwn(module, (L"mask_" + code).c_str(), kCardCorrectionDefault, -1, suit, 0);
    // Has to be read while the module is still open. The program's own module never counts as
    // single-coloured, whatever number it holds.
    const bool singleColour = !IsProgramModule(module) && LoadIntResource(module, L"ColorNumber") == 1;
    CloseDeckModule(module);
    BITMAP info{};
    // If the image or its mask is missing, the button shows only its face and edge.
    if (image != nullptr && mask != nullptr && GetObjectW(image, sizeof info, &info)) {
        // Centred in the area: from 0 to 30 an image 16 wide starts at 7. While the button is
        // pressed the area arrives already moved by a pixel.
        const int x = (area.left + area.right - info.bmWidth) / 2, y = (area.top + area.bottom - info.bmHeight) / 2;
        BlitMasked(dc, image, mask, x, y, info.bmWidth, info.bmHeight, singleColour);
    }
    // Freed one by one, as either may have loaded without the other.
    if (image) DeleteObject(image);
    if (mask) DeleteObject(mask);
}

// Drawn off-screen: the button's face and edge, the suit symbol (moved by a
// pixel while pressed) and the focus rectangle.
void DrawSuitColourButton(const DRAWITEMSTRUCT* item) {
    const int suit = static_cast<int>(item->CtlID) - kFirstColour;
    const int width = item->rcItem.right - item->rcItem.left, height = item->rcItem.bottom - item->rcItem.top;
    // Rules out ids outside the four suits, which would index past the suit tables, and buttons
    // without any surface to draw on.
    if (suit < 0 || suit > 3 || width <= 0 || height <= 0) return;
    HDC dc = CreateCompatibleDC(item->hDC);
    HBITMAP canvas = CreateCompatibleBitmap(item->hDC, width, height);
    HGDIOBJ oldCanvas = SelectObject(dc, canvas);
    RECT r{0, 0, width, height};
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    const bool disabled = (item->itemState & ODS_DISABLED) != 0, pressed = (item->itemState & ODS_SELECTED) != 0;
    RECT edge = r;
    if (disabled) DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_FLAT);
    else DrawEdge(dc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
    RECT symbol = r;
    if (pressed) OffsetRect(&symbol, 1, 1);
    // The symbol depends on the source and path field of the dialog, so the button's parent is
    // passed on, not the button.
    DrawSuitSymbol(GetParent(item->hwndItem), dc, symbol, suit);
    if (item->itemState & ODS_FOCUS) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        // DrawFocusRect inverts pixels, and a second call on the same place would wipe the
        // rectangle out. On the freshly filled canvas it is drawn exactly once.
        DrawFocusRect(dc, &focus);
    }
    BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, width, height, dc, 0, 0, SRCCOPY);
    // The canvas must be out of the device context before it can be deleted.
    SelectObject(dc, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(dc);
}

// Leaves the given section selected, so a later SectionTextOf without a selection of its own would
// read from it.
void SetText(HWND dialog, int id, int textId, const wchar_t* section, const wchar_t* suffix = L"") {
    SelectTextSection(section);
    SetDlgItemTextW(dialog, id, (SectionTextOf(textId) + suffix).c_str());
}

// Sets the texts first and then copies the page's values into the dialog's working values. The
// sample is not drawn here but with the first WM_PAINT.
void InitFaces(HWND dialog) {
    PlaceDialogAtOwnerBottom(dialog);
    SelectTextSection(kSection);
    SetWindowTextW(dialog, SectionTextOf(42350).c_str());
    SetText(dialog, 150, 42351, kSection);
    SetText(dialog, 101, 42352, kSection);
    SetText(dialog, 102, 42361, kSection);
    SetText(dialog, 103, 42353, kSection);
    SetText(dialog, 151, 42354, kSection);
    SetText(dialog, kReset, 41005, L"[Dialog]");
    SetText(dialog, kFullPath, 41010, L"[Dialog]");
    SetText(dialog, kBrowse, 41008, L"[Dialog]", L"...");
    SetDlgItemTextW(dialog, kAbout, (SectionCaption(L"[Dialog]", 41009) + L"...").c_str());
    SetText(dialog, IDOK, 41000, L"[Dialog]");
    SetText(dialog, IDCANCEL, 41001, L"[Dialog]");
    SetText(dialog, IDHELP, 41002, L"[Dialog]");
    // The range matters for the button ids below: a source of 3 would give 104, which is the path
    // field.
    gDialogSource = std::clamp(gGraphicsCopy.faceSource, 0, 2);
    gDialogStyle = gGraphicsCopy.figureStyle;
    // The dialog works on a set of its own; the page's set changes with OK, and gSuitColours only
    // when the page is saved.
    std::copy(gSuitColoursPageCopy, gSuitColoursPageCopy + 4, gSuitColoursDialogCopy);
    CheckRadioButton(dialog, 101, 103, kFirstSource + gDialogSource);
    // Must come before ShowPath, which looks at this box to choose between the full path and the
    // bare name.
    SetCheck(dialog, kFullPath, gShowCardFilePath);
    // One less than the buffer of ReadPath, which also has to hold the closing zero.
    SetEditMarginsAndLimit(dialog, kPathField, kPathChars - 1);
    ShowPath(dialog, gGraphicsCopy.faceFile);
    SetFocus(GetDlgItem(dialog, kFirstSource + gDialogSource));
}

// Called for OK only. It fills the page's copy, not the settings in force; GraphicsSave carries
// them over later.
void SaveCardFacesPage(HWND dialog) {
    GraphicsCopy& c = gGraphicsCopy;
    c.faceSource = gDialogSource;
    gShowCardFilePath = IsChecked(dialog, kFullPath) != 0;
    c.figureStyle = gDialogStyle;
    std::copy(gSuitColoursDialogCopy, gSuitColoursDialogCopy + 4, gSuitColoursPageCopy);
    c.faceFile = ReadPath(dialog);
    // The file is checked only when it is the chosen source. A text without a file name is
    // cleared, and a file that is no valid deck switches the source to automatic. For the other
    // sources the text is kept as it stands.
    if (c.faceSource == 2) {
        if (!HasFileNamePart(c.faceFile.c_str())) c.faceFile.clear();
        if (!IsValidDeckFile(c.faceFile.c_str())) c.faceSource = 1;
    }
}

// The system's file dialog, which is the parent of the hook's child window. It is set in the
// hook's WM_INITDIALOG and cleared once the chooser has closed.
HWND gFacesChooser = nullptr;
// The name the timer compares with, so that the preview is redrawn for a changed name and not on
// each tick.
std::wstring gLastFileNameSeen;

// Draws the chooser's current file and enables the system OK button only if that worked. The
// CDN_FILEOK branch relies on this state to accept or refuse the file.
void RefreshFacesFileDialogPreview(HWND child) {
    gPreviewAuthorLine.clear();
    std::wstring path = ChooserPath(gFacesChooser);
    bool drawn = DrawFacePreview(GetDlgItem(child, kChooserPreview), path.c_str(), false, false, gPreviewReversed,
                                 gGraphicsCopy.faceCorrection, gDialogStyle, 2, true);
    ShowAuthorLineWithButton(child, kChooserAuthor, kChooserAbout);
    EnableWindow(GetDlgItem(gFacesChooser, IDOK), drawn ? TRUE : FALSE);
}

// The preview beside the system file list, the author line and About under
// it; Help under the system Cancel button.
void LayOutFacesChooser(HWND child) {
    // The system's controls are measured after this call and in the child's coordinates, the ones
    // MoveWindow needs for the child's own controls.
    const int left = SpreadChooserBand(gFacesChooser, child);
    HWND preview = GetDlgItem(child, kChooserPreview);
    const RECT own = RectInWindow(preview, child);
    const int width = own.right - own.left;
    const RECT list = RectInWindow(GetDlgItem(gFacesChooser, kFileDialogFileList), child);
    const RECT cancel = RectInWindow(GetDlgItem(gFacesChooser, IDCANCEL), child);
    MoveWindow(preview, left, list.top, width, list.bottom - list.top, TRUE);
    HWND author = GetDlgItem(child, kChooserAuthor);
    const RECT line = RectInWindow(author, child);
    const int authorTop = list.bottom + 3;
    MoveWindow(author, left, authorTop, width, line.bottom - line.top, TRUE);
    HWND about = GetDlgItem(child, kChooserAbout);
    const RECT button = RectInWindow(about, child);
    MoveWindow(about, left, authorTop + (line.bottom - line.top) + 3, width, button.bottom - button.top, TRUE);
    HWND help = GetDlgItem(child, IDHELP);
    const RECT helpRect = RectInWindow(help, child);
    // Help keeps its own height position if that is lower, but stays at least 6 under Cancel: with
    // Cancel ending at 320 and Help at 310 it moves to 326.
    const int helpTop = std::max<int>(helpRect.top, cancel.bottom + 6);
    MoveWindow(help, cancel.left, helpTop, cancel.right - cancel.left, helpRect.bottom - helpRect.top, TRUE);
}

int PreviewWidth(HWND child) {
    RECT preview{};
    GetWindowRect(GetDlgItem(child, kChooserPreview), &preview);
    return preview.right - preview.left;
}

// Hook of the system file dialog; child is the window made from the program's template, its parent
// the chooser itself.
UINT_PTR CardFacesFileDialogHook(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        gFacesChooser = GetParent(child);
        WidenChooserBand(gFacesChooser, child, PreviewWidth(child));
        gPreviewFileDialogFontClass = GetItemSizeClassStrict(child, kChooserMeasure);
        SelectTextSection(L"[Dialog]");
        SendMessageW(gFacesChooser, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(SectionTextOf(41000).c_str()));
        SetDlgItemTextW(child, IDHELP, SectionTextOf(41002).c_str());
        SetDlgItemTextW(child, kChooserAbout, (SectionCaption(L"[Dialog]", 41009) + L"...").c_str());
        SetTimer(child, kChooserTimer, 50, nullptr);
        // Emptied so that the name left from an earlier chooser is not compared with the first one
        // here.
        gLastFileNameSeen.clear();
        return TRUE;
    case WM_TIMER:
        // A name typed in the box is previewed without Enter.
        if (ChooserNameChanged(gFacesChooser, gLastFileNameSeen)) RefreshFacesFileDialogPreview(child);
        return TRUE;
    case WM_PAINT:
        // The preview control paints itself first, then the sample goes over it.
        UpdateWindow(GetDlgItem(child, kChooserPreview));
        RefreshFacesFileDialogPreview(child);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDHELP) ShowPreferencesHelp(gFacesChooser, 195);
        if (LOWORD(wParam) == kChooserAbout) {
            const std::wstring path = ChooserPath(gFacesChooser);
            if (!path.empty()) {
                gDeckAboutRequest = {path, 0, false, gPreviewReversed, gGraphicsCopy.faceCorrection};
                ShowDeckAboutDialog(gFacesChooser);
            }
        }
        return TRUE;
    case WM_HELP: ShowPreferencesHelp(gFacesChooser, 195); return TRUE;
    case WM_NOTIFY: {
        const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
        // The layout waits for this notice, because the system has finished placing its own
        // controls only then.
        if (notice->hdr.code == CDN_INITDONE) LayOutFacesChooser(child);
        if (notice->hdr.code == CDN_SELCHANGE) RefreshFacesFileDialogPreview(child);
        if (notice->hdr.code != CDN_FILEOK) return 0;
        // Only a deck whose face could be drawn is taken.
        if (!IsWindowEnabled(GetDlgItem(gFacesChooser, IDOK))) {
            // The file dialog stays open when the hook sets a result other than zero and also
            // returns a value other than zero.
            SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
            return 1;
        }
        wchar_t folder[kPathChars] = {};
        SendMessageW(gFacesChooser, CDM_GETFOLDERPATH, kPathChars, reinterpret_cast<LPARAM>(folder));
        // Remembered only for an accepted file; ShowCardFacesFileDialog opens in this folder next
        // time.
        gCardFileFolder = folder;
        return 0;
    }
    case WM_DESTROY: KillTimer(child, kChooserTimer); return FALSE;
    default: return FALSE;
    }
}

// Returns false and leaves chosen untouched when the user cancels. As long as no folder is
// remembered, the chooser starts in Cartes under the program's folder.
bool ShowCardFacesFileDialog(HWND owner, std::wstring& chosen) {
    static wchar_t file[1040];
    std::wstring folder = gCardFileFolder.empty() ? gProgramFolder + L"Cartes" : gCardFileFolder;
    const std::wstring filter = ChooserFilter(TextOf(42359), L"*.card; *.dll");
    OPENFILENAMEW open = PreviewChooser(owner, file, filter, folder, gTextChooseFaceDeckTitle, CardFacesFileDialogHook,
                                        L"dlgBoiteSaisieNomDllFigure");
    const BOOL confirmed = GetOpenFileNameW(&open);
    gFacesChooser = nullptr;
    if (!confirmed) return false;
    chosen = file;
    return true;
}

// Only marks the sample's control for repainting, background included; the card itself is drawn by
// RefreshSample.
void RedrawSampleArea(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kSample), nullptr, TRUE); }

INT_PTR CardFacesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // InitFaces sets the focus itself, and FALSE keeps the dialog manager from moving it to the
    // first control.
    case WM_INITDIALOG: InitFaces(dialog); return FALSE;
    case WM_PAINT: {
        HWND sample = GetDlgItem(dialog, kSample);
        // Both controls finish their own painting first. Done later, it would cover the card and
        // the letters that RefreshSample draws straight onto them.
        UpdateWindow(sample);
        UpdateWindow(GetDlgItem(dialog, kOwnLetters));
        RefreshSample(dialog);
        return FALSE;
    }
    case WM_ACTIVATE: RedrawSampleArea(dialog); return FALSE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item != nullptr && item->CtlID >= static_cast<UINT>(kFirstColour) && item->CtlID < static_cast<UINT>(kFirstColour + 4))
            DrawSuitColourButton(item);
        return TRUE;
    }
    case WM_HELP: ShowPreferencesHelp(dialog, 194); return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id >= kFirstSource && id <= kFirstSource + 2) {
            gDialogSource = id - kFirstSource;
            RedrawSampleArea(dialog);
        } else if (id >= kFirstColour && id < kFirstColour + 4) {
            ChooseSuitColour(dialog, id - kFirstColour);
        } else if (id == kPathField && HIWORD(wParam) == EN_CHANGE) {
            RedrawSampleArea(dialog);
        } else if (id == kLetters && HIWORD(wParam) == CBN_SELCHANGE) {
            int index = static_cast<int>(SendDlgItemMessageW(dialog, kLetters, CB_GETCURSEL, 0, 0));
            gDialogStyle = static_cast<int>(SendDlgItemMessageW(dialog, kLetters, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
            RedrawSampleArea(dialog);
        } else if (id == kReset) {
            // Resets the dialog's values only, so Cancel still brings back the colours and style
            // from before.
            std::copy(kDefaultSuitColours, kDefaultSuitColours + 4, gSuitColoursDialogCopy);
            gDialogStyle = GetLanguageFigureStyle();
            RedrawSampleArea(dialog);
        } else if (id == kFullPath) {
            bool full = IsChecked(dialog, kFullPath) != 0;
            SetCheck(dialog, kFullPath, !full);
            std::wstring path = ReadPath(dialog);
            SetCheck(dialog, kFullPath, full);
            // The path was read complete from the old form and is now written in the new one:
            // a.dll becomes C:\Decks\a.dll when the box gets checked, and the reverse when it is
            // cleared.
            ShowPath(dialog, path);
        } else if (id == kBrowse) {
            std::wstring chosen;
            if (ShowCardFacesFileDialog(dialog, chosen) && !chosen.empty()) {
                ShowPath(dialog, chosen);
                CheckRadioButton(dialog, 101, 103, 103);
                // Set by hand because CheckRadioButton sends no WM_COMMAND, so the branch for the
                // source buttons does not run.
                gDialogSource = 2;
                RedrawSampleArea(dialog);
            }
        } else if (id == kAbout) {
            gDeckAboutRequest = {SampleDeckPath(dialog), 0, false, gPreviewReversed, gGraphicsCopy.faceCorrection};
            ShowDeckAboutDialog(dialog);
        } else if (id == IDHELP) {
            ShowPreferencesHelp(dialog, 194);
        } else if (id == IDOK) {
            SaveCardFacesPage(dialog);
            EndDialog(dialog, IDOK);
        } else if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

// Runs the dialog on the page's copy and returns whether the faces, style, file or colours differ
// afterwards, which makes the page redraw its previews.
bool ShowCardFacesDialog(HWND owner) {
    // A full copy, since the dialog writes into gGraphicsCopy itself and the old values are needed
    // for the comparison. The colours lie outside that structure and are kept apart.
    const GraphicsCopy before = gGraphicsCopy;
    COLORREF colours[4];
    std::copy(gSuitColoursPageCopy, gSuitColoursPageCopy + 4, colours);
    // Once the card order page has been visited, its box may hold a choice not saved yet, and the
    // sample follows that; otherwise the setting in force counts.
    gPreviewReversed = gGeneralPrefsVisited[14] ? IsChecked(owner, 6701) != 0 : gSortCardsRightToLeft;
    ShowDialogDefault(gInstance, L"PreFigDlgPage", owner, CardFacesDialogProc);
    GraphicsCopy& after = gGraphicsCopy;
    // A first deck file chosen while no back is: its backs are offered too.
    if (before.faceSource == 2 && before.faceFile.empty() && !after.faceFile.empty() && !after.useCustomBack &&
        after.backFile.empty()) {
        // Only the file and number are prepared. useCustomBack stays false, so the back in use
        // remains the standard one until the user changes it.
        after.backFile = after.faceFile;
        after.backNumber = 1;
    }
    // The back file needs no test of its own: it is set above only when the face file went from
    // empty to a name, which already counts as a change. Paths differing only in case are equal.
    return !std::equal(colours, colours + 4, gSuitColoursPageCopy) || before.faceSource != after.faceSource ||
           before.figureStyle != after.figureStyle || !EqualsNoCase(before.faceFile, after.faceFile);
}
