// Pictures turned into screen bitmaps: bitmap resources of a deck or of the
// program, and ".bmp" files. On the way: the user's colour correction, the
// suit tint of single-colour decks, lying copies turned a quarter turn, and
// turned or mirrored copies of bitmaps. Every size and offset of a picture is
// checked against its data; a picture that does not fit gives no bitmap.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>

// Gamma, brightness, contrast; 100 is neutral for each.
constexpr int kCardCorrectionDefault[3] = {100, 100, 100};
constexpr int kCardCorrectionMin[3] = {1, 0, 0};
constexpr int kCardCorrectionMax[3] = {499, 200, 200};

// Colour contexts of a tint: 0 the settings in force, 1 the working copies of
// the "Graphismes" page, 2 those of the card-faces dialog.
extern COLORREF gSuitColoursPageCopy[4];
extern COLORREF gSuitColoursDialogCopy[4];
extern int gPreviewDeckColorNumber;

std::uint32_t GetDibColourCount(const BITMAPINFOHEADER& header);
// Bytes of the pixel array (rows padded to 4 bytes); 0 when the header's
// sizes are not those of a picture we read.
std::size_t GetDibImageSize(const BITMAPINFOHEADER& header);

BYTE ApplyGamma(int value, int gamma);
BYTE ApplyBrightness(int value, int brightness);
BYTE ApplyContrast(int value, int contrast);
// which: 0 gamma, 1 brightness, 2 contrast.
BYTE AdjustComponent(int value, int which, int amount);
// The colour table follows the header; each step only when it is not 100.
void AdjustColourTable(RGBQUAD* table, std::uint32_t count, const int* correction);
void AdjustPixelBytes(BYTE* bits, std::size_t size, const int* correction);

int IsSingleColourDeck(int colorNumber);
int HasCornerCharacters(int charNumber);
int WantsSuitTint(int slot, int colourContext);
// A palette from the suit colour (entry 0) towards white (the last entry).
bool TintColourTable(RGBQUAD* table, std::uint32_t count, int slot, int suit, int colourContext);

// The picture turned a quarter turn clockwise (4, 8, 24 and 32 bits).
HBITMAP CreateQuarterTurnDib(HDC dc, const BITMAPINFOHEADER* header, const BYTE* bits, std::size_t bitsBytes);

// One bitmap resource as a screen bitmap; slot -1 asks for no tint.
HBITMAP LoadBitmapResourceTinted(HMODULE module, const wchar_t* name, const int* correction, int slot, int suit,
                                 int colourContext);
// The module's resource, else fallbackName among the program's own (not
// when the module is the program); the lying copy when lying is not null.
void LoadDibWithFallback(HMODULE module, const wchar_t* name, const wchar_t* fallbackName, const int* correction,
                         HBITMAP* upright, HBITMAP* lying, int slot, int suit, int colourContext);

// ".bmp" files.
HBITMAP LoadBmpFile(HDC dc, const wchar_t* path, const int* correction);
void LoadBmpFileWithLying(HDC dc, const wchar_t* path, const int* correction, HBITMAP* upright, HBITMAP* lying);
bool IsBmpFile(const wchar_t* path);
HBRUSH CreatePatternBrushFromFile(const wchar_t* path, int* width, int* height);

// Copies of the same size turned by half a turn, or mirrored left to right.
HBITMAP CreateRotated180Bitmap(HBITMAP source);
HBITMAP CreateMirroredBitmap(HBITMAP source);
