/*
 * Turns bitmap resources and BMP files into GDI bitmaps, with colour correction, suit tinting and
 * turned copies on the way. Both sources pass through ReadDib, which checks sizes and brings the
 * rows into one order, and end in MakeBitmap. Resources may be tinted before they are corrected;
 * files are only corrected. A colour context chooses which suit colours and which deck number the
 * tint uses. The bitmaps and brushes handed out are GDI objects that the caller has to delete.
 */
#include "resources/card_bitmaps.h"

#include "files/settings_keys.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/card_decks.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Colour context 1 tints with the first set and context 2 with the second; other contexts use
// gSuitColours.
COLORREF gSuitColoursPageCopy[4];
COLORREF gSuitColoursDialogCopy[4];
// Takes the place of gDeckColorNumber for colour contexts other than 0.
int gPreviewDeckColorNumber = 0;

namespace {

// Keeps the size arithmetic in range: the largest picture, 16384 by 16384 at 32 bits, takes 1 GiB,
// which still fits a 32-bit size.
constexpr LONG kMaxPictureSide = 16384;
constexpr std::size_t kMaxBmpFileBytes = 64u << 20;

// A picture checked against its data: header, colour table and pixel rows
// stored bottom row first (top-down pictures are turned into that order).
struct Dib {
    // After a successful ReadDib the height is positive, biClrUsed equals the table's size and
    // biSizeImage the number of bytes in bits. The functions below rely on this.
    BITMAPINFOHEADER header{};
    std::vector<RGBQUAD> table;
    std::vector<BYTE> bits;
};

// The three values are percentages for gamma, brightness and contrast, in that order; 100 leaves
// the colours as they are.
bool IsNeutral(const int* correction) {
    return !correction || (correction[0] == 100 && correction[1] == 100 && correction[2] == 100);
}

// Header, table and pixels from their places; false when anything does not fit.
bool ReadDib(const BYTE* headerAt, std::size_t available, const BYTE* bitsAt, std::size_t bitsAvailable, Dib* out) {
    // On a false return the output may be half filled, so callers drop it. This first test also
    // keeps the subtractions of the header size below from wrapping.
    if (available < sizeof(BITMAPINFOHEADER)) return false;
    std::memcpy(&out->header, headerAt, sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER& h = out->header;
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB) return false;
    std::uint32_t count = GetDibColourCount(h);
    std::size_t image = GetDibImageSize(h);
    // An image size of 0 stands for an unsupported depth or side. The colour count comes from the
    // data and is limited here, to 16 at 4 bits for example, before it sizes the table.
    if (image == 0 || (h.biBitCount <= 8 && count > (1u << h.biBitCount)) || (h.biBitCount > 8 && count > 256)) return false;
    std::size_t tableBytes = 4u * count;
    if (tableBytes > available - sizeof(BITMAPINFOHEADER)) return false;
    out->table.resize(count);
    if (tableBytes) std::memcpy(out->table.data(), headerAt + sizeof(BITMAPINFOHEADER), tableBytes);
    if (!bitsAt) {   // a packed picture: the rows follow the colour table
        bitsAt = headerAt + sizeof(BITMAPINFOHEADER) + tableBytes;
        bitsAvailable = available - sizeof(BITMAPINFOHEADER) - tableBytes;
    }
    if (image > bitsAvailable) return false;
    out->bits.assign(bitsAt, bitsAt + image);
    if (h.biHeight < 0) {   // top row first: store bottom row first like the others
        // The division is exact, because the image size is row bytes times rows. Rows are swapped
        // in pairs from both ends: 0 1 2 becomes 2 1 0, the middle one staying in place.
        std::size_t row = image / static_cast<std::size_t>(-h.biHeight);
        int rows = -h.biHeight;
        for (int y = 0; y < rows / 2; ++y)
            std::swap_ranges(out->bits.begin() + static_cast<long>(row * y), out->bits.begin() + static_cast<long>(row * (y + 1)),
                             out->bits.begin() + static_cast<long>(row * (rows - 1 - y)));
        h.biHeight = rows;
    }
    // Written out even if the source had 0 for "all colours": an 8-bit picture then says 256, in
    // agreement with the table.
    h.biClrUsed = count;
    h.biSizeImage = static_cast<DWORD>(image);
    return true;
}

HBITMAP MakeBitmap(const Dib& dib) {
    // GDI expects the colour table directly behind the header, so the two are joined in one block.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 4 * dib.table.size());
    std::memcpy(info.data(), &dib.header, sizeof(BITMAPINFOHEADER));
    if (!dib.table.empty()) std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), dib.table.data(), 4 * dib.table.size());
    return CreateDIBitmapChecked(reinterpret_cast<const BITMAPINFO*>(info.data()), info.size(), dib.bits.data(), dib.bits.size());
}

void Correct(Dib& dib, const int* correction) {
    if (IsNeutral(correction)) return;
    // In a picture with a table the pixels are indices, so only the table may change; without one
    // the pixel bytes themselves are the colours.
    if (!dib.table.empty()) AdjustColourTable(dib.table.data(), static_cast<std::uint32_t>(dib.table.size()), correction);
    else AdjustPixelBytes(dib.bits.data(), dib.bits.size(), correction);
}

std::size_t RowBytes(LONG width, int bits) {
    // Rows are padded to whole 32-bit units: 10 pixels at 24 bits are 240 bits, or 30 bytes, and
    // take 32.
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

unsigned GetPixelBits(const std::vector<BYTE>& bits, std::size_t rowStart, LONG x, int depth) {
    std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(depth);
    // The leftmost pixel sits in the highest bits. At depth 4, x = 3 starts at bit 12, which is
    // byte 1 with shift 0, the low half. This works for depths below 8 that divide 8.
    return (bits[rowStart + bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
}

void SetPixelBits(std::vector<BYTE>& bits, std::size_t rowStart, LONG x, int depth, unsigned v) {
    std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(depth);
    int shift = static_cast<int>(8 - depth - bit % 8);
    BYTE& b = bits[rowStart + bit / 8];
    // Clears the pixel's bits before setting them, so its neighbours in the byte survive; v must
    // fit in depth bits.
    b = static_cast<BYTE>((b & ~(((1u << depth) - 1) << shift)) | (v << shift));
}

// Turns clockwise: the left edge becomes the top. Width and height change places, so the row
// padding is worked out anew, while the colour table is copied unchanged. Callers check CanTurn
// first.
Dib QuarterTurned(const Dib& source) {
    Dib turned = source;
    const LONG w = source.header.biWidth, h = source.header.biHeight;
    const int depth = source.header.biBitCount;
    turned.header.biWidth = h;
    turned.header.biHeight = w;
    std::size_t oldRow = RowBytes(w, depth), newRow = RowBytes(h, depth);
    turned.header.biSizeImage = static_cast<DWORD>(newRow * static_cast<std::size_t>(w));
    // Filled with zeros so that the padding bytes, which the loop does not write, have a defined
    // value.
    turned.bits.assign(newRow * static_cast<std::size_t>(w), 0);
    // Column x of stored row y goes to stored row (w - 1 - x), column y.
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            std::size_t from = oldRow * static_cast<std::size_t>(y);
            std::size_t to = newRow * static_cast<std::size_t>(w - 1 - x);
            if (depth < 8) {
                SetPixelBits(turned.bits, to, y, depth, GetPixelBits(source.bits, from, x, depth));
            } else {
                std::size_t bytes = static_cast<std::size_t>(depth / 8);
                std::memcpy(&turned.bits[to + bytes * static_cast<std::size_t>(y)], &source.bits[from + bytes * static_cast<std::size_t>(x)], bytes);
            }
        }
    return turned;
}

// 16-bit pictures load upright but have no turned copy; the lying bitmap then stays null.
bool CanTurn(const BITMAPINFOHEADER& h) {
    return h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 24 || h.biBitCount == 32;
}

// The whole file, when it is a ".bmp" of a sensible size.
bool ReadBmpBytes(const wchar_t* path, std::vector<BYTE>* out) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD high = 0;
    DWORD size = GetFileSize(file, &high);
    // 54 bytes are the file header (14) and the info header (40), so ReadBmpDib can read the
    // offset without a further check. 0xFFFFFFFF is how GetFileSize reports failure.
    bool ok = high == 0 && size != 0xFFFFFFFFu && size >= 54 && size <= kMaxBmpFileBytes;
    if (ok) {
        out->resize(size);
        DWORD read = 0;
        ok = ReadFile(file, out->data(), size, &read, nullptr) && read == size;
    }
    CloseHandle(file);
    return ok && (*out)[0] == 'B' && (*out)[1] == 'M';
}

bool ReadBmpDib(const wchar_t* path, Dib* dib) {
    std::vector<BYTE> bytes;
    if (!ReadBmpBytes(path, &bytes)) return false;
    // The place of the pixel rows is stored low byte first: 36 00 00 00 in hexadecimal is 54.
    std::uint32_t offset = static_cast<std::uint32_t>(bytes[10] | (bytes[11] << 8) | (bytes[12] << 16)) |
                           (static_cast<std::uint32_t>(bytes[13]) << 24);
    // An offset equal to the file size passes here but leaves no bytes for the rows, which ReadDib
    // then refuses.
    if (offset < 54 || offset > bytes.size()) return false;
    return ReadDib(bytes.data() + 14, bytes.size() - 14, bytes.data() + offset, bytes.size() - offset, dib);
}

const COLORREF* SuitColoursOf(int colourContext) {
    return colourContext == 1 ? gSuitColoursPageCopy : colourContext == 2 ? gSuitColoursDialogCopy : gSuitColours;
}

int ColorNumberOf(int colourContext) { return colourContext == 0 ? gDeckColorNumber : gPreviewDeckColorNumber; }

// Makes a new bitmap of the same size and leaves the source to its owner. The source must not be
// selected into another device context meanwhile, as GDI allows a bitmap in only one at a time.
HBITMAP CopyTransformed(HBITMAP source, bool halfTurn) {
    BITMAP bm{};
    if (!source || GetObjectW(source, sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    HDC screen = GetDC(nullptr);
    // Made from the screen's context because a fresh memory context holds a monochrome bitmap, and
    // a bitmap compatible with that would lose the colours.
    HBITMAP copy = CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
    ReleaseDC(nullptr, screen);
    if (!copy) return nullptr;
    HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, source), oldTo = SelectObject(to, copy);
    SetStretchBltMode(to, COLORONCOLOR);
    const int w = bm.bmWidth, h = bm.bmHeight;
    // A negative extent draws backwards from its start, so it begins at the last pixel: with w =
    // 100, columns 99 down to 0 are filled.
    if (halfTurn) StretchBlt(to, w - 1, h - 1, -w, -h, from, 0, 0, w, h, SRCCOPY);
    else StretchBlt(to, w - 1, 0, -w, h, from, 0, 0, w, h, SRCCOPY);
    // The old objects go back first; a bitmap still selected into a context could not be deleted
    // by its owner.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    return copy;
}

}  // namespace

std::uint32_t GetDibColourCount(const BITMAPINFOHEADER& header) {
    // The number is returned as the header gives it, so callers have to limit it before they
    // allocate or copy. Zero means the full table of the depth, and none above 8 bits.
    if (header.biClrUsed != 0) return header.biClrUsed;
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

std::size_t GetDibImageSize(const BITMAPINFOHEADER& header) {
    const int bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
    const LONG w = header.biWidth, h = header.biHeight;
    // A negative height marks a top-down picture and is allowed. The limits come before the sign
    // change below, which therefore cannot overflow.
    if (w <= 0 || w > kMaxPictureSide || h == 0 || h < -kMaxPictureSide || h > kMaxPictureSide) return 0;
    return RowBytes(w, bits) * static_cast<std::size_t>(h < 0 ? -h : h);
}

BYTE ApplyGamma(int value, int gamma) {
    if (gamma < 1) gamma = 1;
    // Gamma is a percentage: 200 gives the exponent 0.5, so 64 becomes 127. Raising values below 1
    // to 1 avoids a division by zero.
    double v = 255.0 * std::pow(value / 255.0, 1.0 / (gamma * 0.01));
    return static_cast<BYTE>(std::clamp(static_cast<int>(v), 0, 255));
}

BYTE ApplyBrightness(int value, int brightness) {
    // A percentage of the full range is added: 120 adds 51, so 100 becomes 151 and 230 stops at
    // 255.
    return static_cast<BYTE>(std::clamp(value + (brightness - 100) * 255 / 100, 0, 255));
}

BYTE ApplyContrast(int value, int contrast) {
    // Stretches the distance from 128, which itself stays put: at 150, 200 becomes 236 and 50
    // becomes 11.
    return static_cast<BYTE>(std::clamp(value + (value - 128) * (contrast - 100) / 100, 0, 255));
}

BYTE AdjustComponent(int value, int which, int amount) {
    if (amount == 100) return static_cast<BYTE>(value);
    return which == 0 ? ApplyGamma(value, amount) : which == 1 ? ApplyBrightness(value, amount) : ApplyContrast(value, amount);
}

void AdjustColourTable(RGBQUAD* table, std::uint32_t count, const int* correction) {
    if (!table || IsNeutral(correction)) return;
    // Gamma, brightness and contrast run in this order, each on the rounded and clamped result of
    // the one before, so another order would give other colours.
    for (int which = 0; which < 3; ++which) {
        if (correction[which] == 100) continue;
        for (std::uint32_t i = 0; i < count; ++i) {
            table[i].rgbBlue = AdjustComponent(table[i].rgbBlue, which, correction[which]);
            table[i].rgbGreen = AdjustComponent(table[i].rgbGreen, which, correction[which]);
            table[i].rgbRed = AdjustComponent(table[i].rgbRed, which, correction[which]);
        }
    }
}

void AdjustPixelBytes(BYTE* bits, std::size_t size, const int* correction) {
    if (!bits || IsNeutral(correction)) return;
    for (int which = 0; which < 3; ++which) {
        if (correction[which] == 100) continue;
        // One lookup table per step replaces a power calculation for each byte of the picture. The
        // order of the steps is that of AdjustColourTable, so both kinds of picture are corrected
        // alike.
        BYTE map[256];
        for (int v = 0; v < 256; ++v) map[v] = AdjustComponent(v, which, correction[which]);
        for (std::size_t i = 0; i < size; ++i) bits[i] = map[bits[i]];
    }
}

int IsSingleColourDeck(int colorNumber) { return colorNumber == 1 ? 1 : 0; }
int HasCornerCharacters(int charNumber) { return charNumber > 0 ? 1 : 0; }

int WantsSuitTint(int slot, int colourContext) {
    // Only decks with colour number 1 are tinted, and never their face cards; slot -1 switches the
    // tint off.
    return slot != -1 && !IsFaceCardSlot(slot) && IsSingleColourDeck(ColorNumberOf(colourContext)) ? 1 : 0;
}

// Replaces the table by a ramp from the suit's colour to white. The old entries are not read, so
// the result depends only on an entry's position, from darkest to lightest.
bool TintColourTable(RGBQUAD* table, std::uint32_t count, int slot, int suit, int colourContext) {
    if (!table || count == 0 || suit < 0 || suit > 3 || !WantsSuitTint(slot, colourContext)) return false;
    COLORREF colour = SuitColoursOf(colourContext)[suit];
    // Black means "no tint": the table stays as it was.
    if (colour == 0) return false;
    float r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    const float n = static_cast<float>(count);
    // With 4 entries and red 200 the step is 14: the first three get 200, 214 and 228, and the
    // last is set to pure white below.
    const float stepR = (256.0f - r) / n, stepG = (256.0f - g) / n, stepB = (256.0f - b) / n;
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        table[i].rgbRed = static_cast<BYTE>(std::min(r, 255.0f));
        table[i].rgbGreen = static_cast<BYTE>(std::min(g, 255.0f));
        table[i].rgbBlue = static_cast<BYTE>(std::min(b, 255.0f));
        r += stepR;
        g += stepG;
        b += stepB;
    }
    table[count - 1].rgbRed = table[count - 1].rgbGreen = table[count - 1].rgbBlue = 255;
    return true;
}

HBITMAP CreateQuarterTurnDib(HDC, const BITMAPINFOHEADER* header, const BYTE* bits, std::size_t bitsBytes) {
    if (!header || !bits) return nullptr;
    std::uint32_t count = GetDibColourCount(*header);
    // Tested before the copy, since the count decides how many bytes are read behind the caller's
    // header. The caller must keep that many table entries there.
    if (count > 256) return nullptr;
    // The header and its table are read from where the caller keeps them.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 4 * count);
    std::memcpy(info.data(), header, info.size());
    Dib dib;
    if (!ReadDib(info.data(), info.size(), bits, bitsBytes, &dib) || !CanTurn(dib.header)) return nullptr;
    return MakeBitmap(QuarterTurned(dib));
}

HBITMAP LoadBitmapResourceTinted(HMODULE module, const wchar_t* name, const int* correction, int slot, int suit,
                                 int colourContext) {
    HBITMAP upright = nullptr;
    LoadDibWithFallback(module, name, nullptr, correction, &upright, nullptr, slot, suit, colourContext);
    return upright;
}

void LoadDibWithFallback(HMODULE module, const wchar_t* name, const wchar_t* fallbackName, const int* correction,
                         HBITMAP* upright, HBITMAP* lying, int slot, int suit, int colourContext) {
    // Cleared first, so that a failure at a later step leaves null and not an old handle. Either
    // output may be null if it is not wanted.
    if (upright) *upright = nullptr;
    if (lying) *lying = nullptr;
    PeResource r;
    bool found = FindModuleResource(module, RT_BITMAP, name, &r);
    // The second name is tried only when the first lookup failed and the module is not the
    // program's own.
    if (!found && fallbackName && !IsProgramModule(module)) found = FindModuleResource(nullptr, RT_BITMAP, fallbackName, &r);
    Dib dib;
    if (!found || !ReadDib(r.data, r.size, nullptr, 0, &dib)) return;
    // The tint comes before the correction because it overwrites the table and would wipe out the
    // corrected colours. Pictures without a table are not tinted.
    if (!dib.table.empty()) TintColourTable(dib.table.data(), static_cast<std::uint32_t>(dib.table.size()), slot, suit, colourContext);
    Correct(dib, correction);
    if (upright) *upright = MakeBitmap(dib);
    if (lying && CanTurn(dib.header)) *lying = MakeBitmap(QuarterTurned(dib));
}

HBITMAP LoadBmpFile(HDC, const wchar_t* path, const int* correction) {
    Dib dib;
    if (!path || !ReadBmpDib(path, &dib)) return nullptr;
    Correct(dib, correction);   // no tint ever applies to files
    return MakeBitmap(dib);
}

void LoadBmpFileWithLying(HDC, const wchar_t* path, const int* correction, HBITMAP* upright, HBITMAP* lying) {
    if (upright) *upright = nullptr;
    if (lying) *lying = nullptr;
    Dib dib;
    if (!path || !ReadBmpDib(path, &dib)) return;
    Correct(dib, correction);
    if (upright) *upright = MakeBitmap(dib);
    if (lying && CanTurn(dib.header)) *lying = MakeBitmap(QuarterTurned(dib));
}

bool IsBmpFile(const wchar_t* path) {
    if (!path) return false;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char head[40] = {};
    DWORD read = 0;
    BOOL ok = ReadFile(file, head, sizeof head, &read, nullptr);
    CloseHandle(file);
    // Looks only at the signature, so a file accepted here can still be refused by LoadBmpFile.
    return ok && read >= 3 && head[0] == 'B' && head[1] == 'M';
}

HBRUSH CreatePatternBrushFromFile(const wchar_t* path, int* width, int* height) {
    HBITMAP picture = LoadBmpFile(nullptr, path, nullptr);
    if (!picture) return nullptr;
    BITMAP bm{};
    GetObjectW(picture, sizeof bm, &bm);
    if (width) *width = bm.bmWidth;
    if (height) *height = bm.bmHeight;
    HBRUSH brush = CreatePatternBrush(picture);
    // The brush keeps its own copy of the pattern, so the picture can go. The sizes are written
    // only when the picture could be loaded.
    DeleteObject(picture);
    return brush;
}

HBITMAP CreateRotated180Bitmap(HBITMAP source) { return CopyTransformed(source, true); }
HBITMAP CreateMirroredBitmap(HBITMAP source) { return CopyTransformed(source, false); }
