// The GDI objects all painting shares: the brushes and pens of the colour
// scheme (desktop or tablet set, with optional picture textures for the
// table, its border and the bars), fixed brushes and pens, the table and
// dialog fonts, and the pictures of toolbars, rounded corners and awards.
#pragma once

#include "platform/platform.h"

// ---- The colour scheme in force (rebuilt with the set, colours and pictures) ----
extern COLORREF gTableColour, gTableTextColour, gEditorColour, gEditorTextColour, gBorderColour, gBorderTextColour,
    gBarColour, gBarTextColour, gLabelColour, gLabelTextColour, gSelectionColour, gSelectionTextColour;
extern HBRUSH gTableBrush, gTableSolidBrush, gTableTextBrush, gEditorBrush, gEditorTextBrush, gBorderBrush,
    gBorderTextBrush, gBarBrush, gBarSolidBrush, gBarTextBrush, gLabelBrush, gLabelTextBrush, gSelectionBrush,
    gSelectionTextBrush, gGameWonBrush;
extern HPEN gSelectionPen, gBorderTextPen, gBarTextPen, gGameWonPen;

// The current scheme as one record, in its slot order.
struct ColourSlots {
    COLORREF tableColour, tableTextColour, editorColour, editorTextColour, borderColour, borderTextColour, barColour,
        barTextColour, labelColour, labelTextColour, selectionColour, selectionTextColour;
    HBRUSH tableBrush, tableSolidBrush, tableTextBrush, editorBrush, editorTextBrush, borderBrush, borderTextBrush,
        barBrush, barSolidBrush, barTextBrush, labelBrush, labelTextBrush, selectionBrush, selectionTextBrush,
        gameWonBrush;
    HPEN selectionPen, borderTextPen, barTextPen, gameWonPen;
};
ColourSlots CurrentColourSlots();

extern COLORREF gButtonFaceColour;
extern HBRUSH gButtonFaceBrush, gButtonShadowBrush;
extern HBRUSH gTouchTooltipBrush, gScoreBackBrush;
extern COLORREF gAlertRedColour;
extern HBRUSH gAlertRedBrush;
// Width and height of the table, border and bar textures (8 x 8 when solid).
extern SIZE gTextureSizes[3];

// ---- Fixed objects ----
extern HBRUSH gBlueBrush, gYellowBrush, gLightYellowBrush, gRedBrush, gLimeBrush, gSilverBrush, gCyanBrush;
extern HPEN gYellowPen, gSilverPen, gGreyPen, gRedPen, gBluePen, gCyanPen;

// Per table size class: normal, italic, bold ("Arial").
constexpr int kTextLineHeightBySize[5] = {14, 16, 19, 22, 30};
extern HFONT gTableFonts[5][3];
// Per toolbar button size: normal, italic, bold ("MS Sans Serif").
constexpr int kDialogFontHeights[4] = {14, 24, 34, 44};
extern HFONT gDialogFonts[4][3];
// gWorkLogFont, the font description of the fitting text painter, is kept
// with that painter (resources/text_drawing.h).

// ---- Pictures ----
// Top-left quarters of the rounded corners: "coinv_hg", "coinp_hg", "coinb_hg", "coing_hg".
extern HBITMAP gCornerBitmaps[4];
extern HBITMAP gBadgeMaskBitmaps[2], gBadgeWhiteBitmaps[2], gBadgeGreyBitmaps[2];
constexpr int kToolbarImageCount = 61;
extern HBITMAP gToolbarImages[4][kToolbarImageCount];
extern HBITMAP gToolbarImagesMirrored[4][kToolbarImageCount];
constexpr int kAwardBitmapCount = 12;
extern const wchar_t* const kAwardBitmapNames[kAwardBitmapCount];
extern HBITMAP gAwardBitmaps[kAwardBitmapCount];

void CreateGdiResources();
void DestroyGdiResources();
void CreateSchemeBrushes();
void DeleteSchemeBrushes();
void AssignColourSlots();
void RebuildSchemeBrushes();
