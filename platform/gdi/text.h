// Fonts and text through pango, at 96 logical DPI. "Arial" and "MS Sans Serif"
// resolve, through fontconfig, to metric-compatible faces (Liberation Sans).
#pragma once

#include "platform/core/types.h"

// Size of lfFaceName in WCHARs, the terminating null included.
constexpr int LF_FACESIZE = 32;
enum : LONG { FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_MEDIUM = 500,
              FW_SEMIBOLD = 600, FW_BOLD = 700, FW_HEAVY = 900 };
// The default is 1, not 0, so a zero-filled LOGFONTW asks for ANSI_CHARSET.
enum : BYTE { DEFAULT_CHARSET = 1, ANSI_CHARSET = 0, SYMBOL_CHARSET = 2 };
// Pitch sits in the low two bits and family in the high four, so one of each can be combined in
// lfPitchAndFamily: FIXED_PITCH | FF_MODERN is 0x31.
enum : BYTE { OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0, DEFAULT_QUALITY = 0, ANTIALIASED_QUALITY = 4,
              NONANTIALIASED_QUALITY = 3, CLEARTYPE_QUALITY = 5, DEFAULT_PITCH = 0, FIXED_PITCH = 1,
              VARIABLE_PITCH = 2, FF_DONTCARE = 0, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30 };

struct LOGFONTW {
    LONG lfHeight;       // negative: character height in pixels; positive: cell height
    LONG lfWidth;
    LONG lfEscapement;   // tenths of a degree: 0, 900 (upwards) and 2700 (downwards) are drawn
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

HFONT CreateFontIndirectW(const LOGFONTW* logFont);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
// Measures a single line: cy is the font's line height whatever the text holds, and a count of 0
// gives cx 0. Returns FALSE for a negative count or a null size.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
int GetTextFaceW(HDC hdc, int count, LPWSTR face);

// These values overlap and are not independent bits: TA_CENTER includes TA_RIGHT, and TA_BASELINE
// includes TA_BOTTOM. Mask with the larger value and compare the result. TA_LEFT and TA_TOP are
// zero, meaning that no other choice is set.
enum : UINT { TA_LEFT = 0, TA_TOP = 0, TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8,
              TA_BASELINE = 24, TA_RTLREADING = 256 };
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);
enum : UINT { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_RTLREADING = 0x0080 };
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx);

// DrawTextW flags. '&' marks a mnemonic (underlined next character, "&&" a
// literal '&') unless DT_NOPREFIX is given.
enum : UINT {
    // DT_TOP and DT_LEFT are zero and cannot be tested with '&'; they hold when no other alignment
    // is given. DT_VCENTER and DT_BOTTOM take effect together with DT_SINGLELINE.
    DT_TOP = 0x00000000, DT_LEFT = 0x00000000, DT_CENTER = 0x00000001, DT_RIGHT = 0x00000002,
    DT_VCENTER = 0x00000004, DT_BOTTOM = 0x00000008, DT_WORDBREAK = 0x00000010, DT_SINGLELINE = 0x00000020,
    DT_EXPANDTABS = 0x00000040, DT_NOCLIP = 0x00000100, DT_EXTERNALLEADING = 0x00000200,
    DT_CALCRECT = 0x00000400, DT_NOPREFIX = 0x00000800, DT_PATH_ELLIPSIS = 0x00004000,
    DT_END_ELLIPSIS = 0x00008000, DT_MODIFYSTRING = 0x00010000, DT_RTLREADING = 0x00020000,
    DT_WORD_ELLIPSIS = 0x00040000, DT_HIDEPREFIX = 0x00100000, DT_PREFIXONLY = 0x00200000,
    DT_EDITCONTROL = 0x00002000,
};
struct DRAWTEXTPARAMS {
    UINT cbSize;
    int iTabLength;
    // Both margins narrow the box used for wrapping, shortening and aligning, and are added to the
    // width that DT_CALCRECT reports.
    int iLeftMargin;
    int iRightMargin;
    // Set by DrawTextExW on success to the length of the source text, '&' marks and line breaks
    // included.
    UINT uiLengthDrawn;
};
// Returns the height of the text drawn (or measured with DT_CALCRECT); 0 on failure.
int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format);
// A negative count means null-terminated text. The buffer is written to when DT_MODIFYSTRING comes
// with an ellipsis flag and the text forms a single line; params may be null.
int DrawTextExW(HDC hdc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params);
