/*
 * Creates, swaps and deletes the brushes, pens, fonts and bitmaps that painting reads from
 * globals. The scheme part depends on tablet mode: CreateSchemeBrushes makes the objects for the
 * current mode, and AssignColourSlots then copies the plain colours and chooses the label brushes.
 * RebuildSchemeBrushes runs delete, create and assign in that order, and has to follow a change of
 * mode, colour or picture. CreateGdiResources does not assign the slots itself, so the colours and
 * label brushes stay unset until AssignColourSlots or a rebuild has run.
 */
#include "shell/gdi_resources.h"

#include "display/bitmap_helpers.h"
#include "files/settings_keys.h"
#include "resources/card_bitmaps.h"
#include "resources/card_bitmaps_drawing.h"
#include "resources/card_deck_graphics.h"
#include "resources/number_helpers.h"
#include "shell/main_window.h"

#include <cwchar>
#include <string>

COLORREF gTableColour, gTableTextColour, gEditorColour, gEditorTextColour, gBorderColour, gBorderTextColour, gBarColour,
    gBarTextColour, gLabelColour, gLabelTextColour, gSelectionColour, gSelectionTextColour;
// gTableBrush, gBorderBrush, gBarBrush, gLabelBrush and gLabelTextBrush only borrow a handle that
// another variable owns, so they must not be deleted.
HBRUSH gTableBrush, gTableSolidBrush, gTableTextBrush, gEditorBrush, gEditorTextBrush, gBorderBrush, gBorderTextBrush,
    gBarBrush, gBarSolidBrush, gBarTextBrush, gLabelBrush, gLabelTextBrush, gSelectionBrush, gSelectionTextBrush,
    gGameWonBrush;
HPEN gSelectionPen, gBorderTextPen, gBarTextPen, gGameWonPen;

COLORREF gButtonFaceColour;
HBRUSH gButtonFaceBrush, gButtonShadowBrush;
HBRUSH gTouchTooltipBrush, gScoreBackBrush;
// A COLORREF is laid out as 0x00BBGGRR, so 0x0000FF is pure red. CreateSchemeBrushes sets the
// value anew each time.
COLORREF gAlertRedColour = 0x0000FF;
HBRUSH gAlertRedBrush;
SIZE gTextureSizes[3] = {{8, 8}, {8, 8}, {8, 8}};

HBRUSH gBlueBrush, gYellowBrush, gLightYellowBrush, gRedBrush, gLimeBrush, gSilverBrush, gCyanBrush;
HPEN gYellowPen, gSilverPen, gGreyPen, gRedPen, gBluePen, gCyanPen;

HFONT gTableFonts[5][3];
HFONT gDialogFonts[4][3];

HBITMAP gCornerBitmaps[4];
HBITMAP gBadgeMaskBitmaps[2], gBadgeWhiteBitmaps[2], gBadgeGreyBitmaps[2];
HBITMAP gToolbarImages[4][kToolbarImageCount];
HBITMAP gToolbarImagesMirrored[4][kToolbarImageCount];
const wchar_t* const kAwardBitmapNames[kAwardBitmapCount] = {
    L"medaille", L"medaille_g", L"medaille_m", L"coupe", L"coupe_g", L"coupe_m",
    L"noupar",   L"noupar_m",   L"compar",     L"compar_m", L"finrap", L"finrap_m"};
HBITMAP gAwardBitmaps[kAwardBitmapCount];

namespace {

const wchar_t* const kCornerBitmapNames[4] = {L"coinv_hg", L"coinp_hg", L"coinb_hg", L"coing_hg"};

// The texture brushes of the table, the border and the bar when a picture
// made them; each is deleted apart from its solid brush.
HBRUSH gTableTextureBrush, gBorderTextureBrush, gBarTextureBrush;
// Null while the border has a texture. The table and the bar differ: their solid brushes exist
// even beside a texture.
HBRUSH gBorderSolidBrush;

// Each entry points at the global it fills, so creation and deletion walk the same list and cannot
// drift apart.
struct FixedBrush { HBRUSH* brush; COLORREF colour; };
const FixedBrush kFixedBrushes[] = {
    {&gBlueBrush, 0xFF0000}, {&gYellowBrush, 0x00FFFF}, {&gLightYellowBrush, 0xC0FFFF}, {&gRedBrush, 0x0000FF},
    {&gLimeBrush, 0x00FF00}, {&gSilverBrush, 0xC0C0C0}, {&gCyanBrush, 0xFFFF00}};
struct FixedPen { HPEN* pen; COLORREF colour; };
const FixedPen kFixedPens[] = {{&gYellowPen, 0x00FFFF}, {&gSilverPen, 0xC0C0C0}, {&gGreyPen, 0x808080},
                               {&gRedPen, 0x0000FF},    {&gBluePen, 0xFF0000},   {&gCyanPen, 0xFFFF00}};

// The index into the ByMode settings: 0 for desktop, 1 for tablet.
int CurrentMode() { return gTabletMode ? 1 : 0; }

// Clearing the handle makes a second call harmless, and a slot that was never filled is skipped.
template <typename T>
void DeleteAndClear(T& object) {
    if (object) DeleteObject(object);
    object = nullptr;
}

// A texture from the picture file when it is asked for and readable.
HBRUSH TextureBrush(bool use, const std::wstring& file, SIZE* size) {
    *size = {8, 8};
    // Null tells the caller to fall back on its solid brush; the size then stays at 8 by 8.
    if (!use || file.empty()) return nullptr;
    int w = 0, h = 0;
    HBRUSH brush = CreatePatternBrushFromFile(file.c_str(), &w, &h);
    if (brush && w > 0 && h > 0) *size = {w, h};
    return brush;
}

// Width 0 gives a pen one pixel wide.
HPEN SolidPen(COLORREF colour) { return CreatePen(PS_SOLID, 0, colour); }

// Variant 0 is normal, 1 italic and 2 bold. A positive height asks for the height of the whole
// character cell, not of the letters alone.
HFONT MakeFont(const wchar_t* face, int height, int variant) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = variant == 2 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = variant == 1 ? 1 : 0;
    // Copies at most 31 characters; the zeroed structure supplies the terminator after a longer
    // name.
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

void CreateFonts() {
    // For example, gTableFonts[2][2] becomes bold Arial with a height of 19.
    for (int c = 0; c < 5; ++c)
        for (int v = 0; v < 3; ++v) gTableFonts[c][v] = MakeFont(L"Arial", kTextLineHeightBySize[c], v);
    for (int s = 0; s < 4; ++s)
        for (int v = 0; v < 3; ++v) gDialogFonts[s][v] = MakeFont(L"MS Sans Serif", kDialogFontHeights[s], v);
}

void DeleteFonts() {
    for (auto& row : gTableFonts)
        for (auto& f : row) DeleteAndClear(f);
    for (auto& row : gDialogFonts)
        for (auto& f : row) DeleteAndClear(f);
}

void CreateToolbarImages() {
    // Light grey in the pictures becomes the system's button colour. It is read here once;
    // RebuildSchemeBrushes does not remake the pictures.
    const COLORREF from[1] = {0xC0C0C0};
    const COLORREF to[1] = {GetSysColor(COLOR_BTNFACE)};
    for (int size = 0; size < 4; ++size)
        for (int i = 0; i < kToolbarImageCount; ++i) {
            // Each size has its own hundred: size 0 uses ids 1 to 61, and the fifth picture of
            // size 2 is 205.
            int id = size * 100 + i + 1;
            gToolbarImages[size][i] = CreateMappedBitmapResource(MAKEINTRESOURCEW(id), from, to, 1);
            gToolbarImagesMirrored[size][i] = gToolbarImages[size][i] ? CreateMirroredBitmap(gToolbarImages[size][i]) : nullptr;
        }
}

void DeleteToolbarImages() {
    for (int size = 0; size < 4; ++size)
        for (int i = 0; i < kToolbarImageCount; ++i) {
            DeleteAndClear(gToolbarImages[size][i]);
            DeleteAndClear(gToolbarImagesMirrored[size][i]);
        }
}

}  // namespace

// Filled by position, so the list must follow the field order of ColourSlots; two swapped colours
// would still compile. The handles are copies and go stale once DeleteSchemeBrushes has run.
ColourSlots CurrentColourSlots() {
    return {gTableColour,   gTableTextColour,   gEditorColour,     gEditorTextColour,  gBorderColour,
            gBorderTextColour, gBarColour,      gBarTextColour,    gLabelColour,       gLabelTextColour,
            gSelectionColour, gSelectionTextColour, gTableBrush,   gTableSolidBrush,   gTableTextBrush,
            gEditorBrush,   gEditorTextBrush,   gBorderBrush,      gBorderTextBrush,   gBarBrush,
            gBarSolidBrush, gBarTextBrush,      gLabelBrush,       gLabelTextBrush,    gSelectionBrush,
            gSelectionTextBrush, gGameWonBrush, gSelectionPen,     gBorderTextPen,     gBarTextPen,
            gGameWonPen};
}

// Overwrites the handles without freeing them, so DeleteSchemeBrushes must come first when a
// scheme already exists.
void CreateSchemeBrushes() {
    const int m = CurrentMode();
    gButtonFaceColour = GetSysColor(COLOR_BTNFACE);
    gButtonFaceBrush = CreateSolidBrush(gButtonFaceColour);
    gButtonShadowBrush = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    // Table, border and bar: a texture when asked for and readable, else the solid colour.
    gTableSolidBrush = CreateSolidBrush(gTableColourByMode[m]);
    gTableTextureBrush = TextureBrush(gUseTableBackgroundByMode[m], gTableBackgroundFileByMode[m], &gTextureSizes[0]);
    gBorderTextureBrush = TextureBrush(gUseBorderBackgroundByMode[m], gBorderBackgroundFileByMode[m], &gTextureSizes[1]);
    gBorderSolidBrush = gBorderTextureBrush ? nullptr : CreateSolidBrush(gBorderColourByMode[m]);
    gBarSolidBrush = CreateSolidBrush(gBarColourByMode[m]);
    gBarTextureBrush = TextureBrush(gUseBarBackgroundByMode[m], gBarBackgroundFileByMode[m], &gTextureSizes[2]);
    gTableBrush = gTableTextureBrush ? gTableTextureBrush : gTableSolidBrush;
    gBorderBrush = gBorderTextureBrush ? gBorderTextureBrush : gBorderSolidBrush;
    gBarBrush = gBarTextureBrush ? gBarTextureBrush : gBarSolidBrush;
    gTableTextBrush = CreateSolidBrush(gTableTextColourByMode[m]);
    gBorderTextBrush = CreateSolidBrush(gBorderTextColourByMode[m]);
    gBarTextBrush = CreateSolidBrush(gBarTextColourByMode[m]);
    gEditorBrush = CreateSolidBrush(gEditorColourByMode[m]);
    gEditorTextBrush = CreateSolidBrush(gEditorTextColourByMode[m]);
    gSelectionBrush = CreateSolidBrush(gSelectionColourByMode[m]);
    gSelectionTextBrush = CreateSolidBrush(gSelectionTextColourByMode[m]);
    gTouchTooltipBrush = CreateSolidBrush(gTouchTooltipColourByMode[m]);
    gScoreBackBrush = CreateSolidBrush(gScorePanelColourByMode[m]);
    gGameWonBrush = CreateSolidBrush(gGameWonColourByMode[m]);
    gSelectionPen = SolidPen(gSelectionColourByMode[m]);
    gBorderTextPen = SolidPen(gBorderTextColourByMode[m]);
    gBarTextPen = SolidPen(gBarTextColourByMode[m]);
    gGameWonPen = SolidPen(gGameWonColourByMode[m]);
    gAlertRedColour = ExactColourOr(0x5353FF, 0x0000FF);
    gAlertRedBrush = CreateSolidBrush(gAlertRedColour);
}

void DeleteSchemeBrushes() {
    // Each object once: the slots that borrow a brush are only cleared.
    gTableBrush = gBorderBrush = gBarBrush = gLabelBrush = gLabelTextBrush = nullptr;
    // Both texture and solid brushes are listed, since both can exist at once. A new scheme brush
    // has to be added here, or each rebuild leaks one.
    HBRUSH* owned[] = {&gButtonFaceBrush,   &gButtonShadowBrush, &gTableSolidBrush,   &gTableTextureBrush,
                       &gBorderTextureBrush, &gBorderSolidBrush, &gBarSolidBrush,     &gBarTextureBrush,
                       &gTableTextBrush,    &gBorderTextBrush,   &gBarTextBrush,      &gEditorBrush,
                       &gEditorTextBrush,   &gSelectionBrush,    &gSelectionTextBrush, &gTouchTooltipBrush,
                       &gScoreBackBrush,    &gGameWonBrush,      &gAlertRedBrush};
    for (HBRUSH* b : owned) DeleteAndClear(*b);
    HPEN* pens[] = {&gSelectionPen, &gBorderTextPen, &gBarTextPen, &gGameWonPen};
    for (HPEN* p : pens) DeleteAndClear(*p);
    gTextureSizes[0] = gTextureSizes[1] = gTextureSizes[2] = {8, 8};
}

// Needs the brushes of CreateSchemeBrushes for the same mode, otherwise colours and brushes come
// from different sets.
void AssignColourSlots() {
    const int m = CurrentMode();
    gTableColour = gTableColourByMode[m];
    gTableTextColour = gTableTextColourByMode[m];
    gEditorColour = gEditorColourByMode[m];
    gEditorTextColour = gEditorTextColourByMode[m];
    gBorderColour = gBorderColourByMode[m];
    gBorderTextColour = gBorderTextColourByMode[m];
    gBarColour = gBarColourByMode[m];
    gBarTextColour = gBarTextColourByMode[m];
    gSelectionColour = gSelectionColourByMode[m];
    gSelectionTextColour = gSelectionTextColourByMode[m];
    gTableBrush = gTableTextureBrush ? gTableTextureBrush : gTableSolidBrush;
    gBorderBrush = gBorderTextureBrush ? gBorderTextureBrush : gBorderSolidBrush;
    gBarBrush = gBarTextureBrush ? gBarTextureBrush : gBarSolidBrush;
    // Labels take either the bar's look or the table's, with all four slots switched together so
    // that text and background match.
    const bool bar = UseLabelStripBackground() != 0;
    gLabelColour = bar ? gBarColour : gTableColour;
    gLabelTextColour = bar ? gBarTextColour : gTableTextColour;
    gLabelBrush = bar ? gBarBrush : gTableBrush;
    gLabelTextBrush = bar ? gBarTextBrush : gTableTextBrush;
    if (gMainWindow) SetClassLongPtrW(gMainWindow, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(gBorderBrush));
}

// The toolbar windows take their class background through the current
// second toolbar; the toolbars define it, and until they exist it is null.
extern HWND gCurrentBottomToolbar;
// Being weak, this definition gives way at link time to an ordinary one.
__attribute__((weak)) HWND gCurrentBottomToolbar = nullptr;

// The old brushes go first, while the window class still refers to the old border brush. Nothing
// may paint until AssignColourSlots has put the new one in its place.
void RebuildSchemeBrushes() {
    DeleteSchemeBrushes();
    CreateSchemeBrushes();
    AssignColourSlots();
    if (gMainWindow) SetClassLongPtrW(gMainWindow, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(gBorderBrush));
    if (HWND toolbar = gCurrentBottomToolbar) {
        // In help mode the class held the tooltip brush that was just deleted, so it needs the new
        // handle.
        LONG_PTR background = gHelpMode ? reinterpret_cast<LONG_PTR>(gTouchTooltipBrush) : static_cast<LONG_PTR>(COLOR_MENU + 1);
        SetClassLongPtrW(toolbar, GCLP_HBRBACKGROUND, background);
    }
}

void CreateGdiResources() {
    CreateSchemeBrushes();
    for (const FixedBrush& b : kFixedBrushes) *b.brush = CreateSolidBrush(b.colour);
    for (const FixedPen& p : kFixedPens) *p.pen = SolidPen(p.colour);
    CreateFonts();
    // LoadBitmapW gives null for a picture it cannot load, and the slot then stays null.
    for (int i = 0; i < 4; ++i) gCornerBitmaps[i] = LoadBitmapW(gInstance, kCornerBitmapNames[i]);
    CreateToolbarImages();
    for (int i = 0; i < kAwardBitmapCount; ++i) gAwardBitmaps[i] = LoadBitmapW(gInstance, kAwardBitmapNames[i]);
    LoadDeckGraphics();
}

void DestroyGdiResources() {
    DeleteSchemeBrushes();
    for (const FixedBrush& b : kFixedBrushes) DeleteAndClear(*b.brush);
    for (const FixedPen& p : kFixedPens) DeleteAndClear(*p.pen);
    DeleteFonts();
    for (auto& b : gCornerBitmaps) DeleteAndClear(b);
    // CreateGdiResources does not fill these slots, but they are released here with the rest.
    for (int i = 0; i < 2; ++i) {
        DeleteAndClear(gBadgeMaskBitmaps[i]);
        DeleteAndClear(gBadgeWhiteBitmaps[i]);
        DeleteAndClear(gBadgeGreyBitmaps[i]);
    }
    DeleteToolbarImages();
    for (auto& b : gAwardBitmaps) DeleteAndClear(b);
    FreeDeckGraphics();
}
