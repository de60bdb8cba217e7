/*
 * Builds the card faces and the card back as ready bitmaps in global tables. BuildCardFaces
 * measures the card size, loads the corner pictures and masks, makes the jack of spades to fix the
 * corner geometry, then makes the other faces and drops the corner pictures. Each face is loaded,
 * decorated at its native size where the deck or the settings ask for it, and only then fitted to
 * the card size. The back is loaded and freed on its own. The loaders overwrite the tables without
 * deleting what they held, so the matching free function has to run before a rebuild.
 */
#include "resources/card_bitmaps_faces.h"

#include "display/bitmap_helpers.h"
#include "files/settings_keys.h"
#include "resources/card_bitmaps.h"
#include "resources/card_decks.h"
#include "resources/number_helpers.h"
#include "resources/string_helpers.h"
#include "resources/window_helpers.h"
#include "shell/main_window.h"

#include <algorithm>
#include <string>

HBITMAP gCardFaces[4][4][10];
SIZE gCardPictureSize{73, 99};
HBITMAP gCornerSuitPictures[4][4];
HBITMAP gCornerRankPictures[4][4][8];
HBITMAP gCornerSuitMasks[4][4];
HBITMAP gCornerRankMasks[4][4][8];
// Also serves as the "not measured yet" mark: LoadCornerPictures sets it back to -1, and the next
// upright face to load triggers the measuring.
int gCornerIndexInset = -1;
SIZE gFaceNativeSize{73, 99};
int gCornerMarkWidth = 0;
int gCornerMarkHeight = 0;
HBITMAP gCardBackBitmaps[2];
HBITMAP gCurrentCardBack[2];

namespace {

constexpr int kSpades = 3, kJack = 3;
constexpr int kMaxBackNumber = 999;
constexpr int kNameChars = 16;

const int* NeutralCorrection() { return kCardCorrectionDefault; }

bool SizeOf(HBITMAP bitmap, int* w, int* h) {
    BITMAP bm{};
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) == 0) return false;
    *w = bm.bmWidth;
    *h = bm.bmHeight;
    return true;
}

// Takes the handle by reference and nulls it, so a second pass over the same table deletes nothing
// twice.
template <typename T>
void DeleteAndClear(T& object) {
    if (object) DeleteObject(object);
    object = nullptr;
}

// Picture in orientations 0 and 1 from the deck, and both turned by half into 2 and 3.
void LoadInFourOrientations(HMODULE module, const wchar_t* name, const wchar_t* fallback, const int* correction, int slot,
                            int suit, HBITMAP out[4], int stride) {
    // Both stay null when no picture is found, and the turned copies are then null too. All four
    // entries are separate bitmaps here, unlike orientations 0 and 2 of gCardFaces, so each one
    // has to be deleted.
    HBITMAP upright = nullptr, lying = nullptr;
    LoadDibWithFallback(module, name, fallback, correction, &upright, &lying, slot, suit, 0);
    out[0] = upright;
    out[stride] = lying;
    out[2 * stride] = upright ? CreateRotated180Bitmap(upright) : nullptr;
    out[3 * stride] = lying ? CreateRotated180Bitmap(lying) : nullptr;
}

std::wstring SuitRankName(const wchar_t* prefix, int suit, int rank) {
    return std::wstring(prefix) + kSuitCodes[suit] + kRankCodes[rank];
}

// Corner pictures are indexed orientation first; the loader writes them
// through a small array and copies them in place.
void LoadCornerSuit(HMODULE module, int suit, const int* correction) {
    HBITMAP p[4];
    std::wstring name = std::wstring(L"cn_") + kSuitCodes[suit];
    LoadInFourOrientations(module, name.c_str(), name.c_str(), correction, 0, suit, p, 1);
    for (int o = 0; o < 4; ++o) gCornerSuitPictures[o][suit] = p[o];
}

// With corner characters the deck's module is asked for the "char_" picture and the program's own
// "cn_" picture is the fallback; otherwise both names are the same "cn_" name.
void LoadCornerRank(HMODULE module, int suit, int rank, const int* correction) {
    std::wstring own = SuitRankName(L"cn_", suit, rank);
    wchar_t name[kNameChars];
    CopyTextBounded(name, kNameChars, own.c_str());
    if (HasCornerCharacters(gDeckCharNumber))
        BuildCornerCharacterName(suit, rank, name, kNameChars, gDeckCharNumber, gDeckColorNumber, gFigureStyle);
    HBITMAP p[4];
    LoadInFourOrientations(module, name, own.c_str(), correction, 0, suit, p, 1);
    for (int o = 0; o < 4; ++o) gCornerRankPictures[o][suit][rank] = p[o];
}

void LoadCornerPictures(HMODULE module) {
    gCornerIndexInset = -1;
    // Corner characters get the same correction as the faces they are drawn on; plain corner
    // pictures stay neutral.
    const int* correction = HasCornerCharacters(gDeckCharNumber) ? gFaceCorrection : NeutralCorrection();
    for (int suit = 0; suit < 4; ++suit) {
        LoadCornerSuit(module, suit, correction);
        for (int rank = 0; rank < 8; ++rank) LoadCornerRank(module, suit, rank, correction);
    }
}

// Clears every mask first, so a deck without corner characters ends with null masks and
// DrawMaskedPicture then copies its corner pictures opaquely.
void LoadCornerMasks(HMODULE module) {
    for (int o = 0; o < 4; ++o)
        for (int s = 0; s < 4; ++s) {
            gCornerSuitMasks[o][s] = nullptr;
            for (int r = 0; r < 8; ++r) gCornerRankMasks[o][s][r] = nullptr;
        }
    if (!HasCornerCharacters(gDeckCharNumber)) return;
    for (int suit = 0; suit < 4; ++suit) {
        HBITMAP p[4];
        std::wstring name = std::wstring(L"mcn_") + kSuitCodes[suit];
        LoadInFourOrientations(module, name.c_str(), nullptr, NeutralCorrection(), -1, suit, p, 1);
        for (int o = 0; o < 4; ++o) gCornerSuitMasks[o][suit] = p[o];
        for (int rank = 0; rank < 8; ++rank) {
            wchar_t mask[kNameChars];
            GetCornerCharacterMaskName(rank, mask, kNameChars, gFigureStyle);
            // The mask name depends on rank and figure style, not on suit, yet it is loaded once
            // per suit: each table entry then owns its bitmap and FreeCornerPictures can delete
            // them all without sharing.
            LoadInFourOrientations(module, mask, nullptr, NeutralCorrection(), -1, suit, p, 1);
            for (int o = 0; o < 4; ++o) gCornerRankMasks[o][suit][rank] = p[o];
        }
    }
}

void FreeCornerPictures() {
    for (int o = 0; o < 4; ++o)
        for (int s = 0; s < 4; ++s) {
            DeleteAndClear(gCornerSuitPictures[o][s]);
            DeleteAndClear(gCornerSuitMasks[o][s]);
            for (int r = 0; r < 8; ++r) {
                DeleteAndClear(gCornerRankPictures[o][s][r]);
                DeleteAndClear(gCornerRankMasks[o][s][r]);
            }
        }
}

// Needs a face that is not yet resized and corner pictures already loaded. One rank picture gives
// the mark size for every suit and rank; when it is missing the mark size stays 0.
void MeasureCornerGeometry(HBITMAP face) {
    gCornerIndexInset = gDeckCardMargin + gDeckPictureFrame;
    int w = 0, h = 0;
    if (SizeOf(face, &w, &h)) gFaceNativeSize = {w, h};
    gCornerMarkWidth = gCornerMarkHeight = 0;
    int cw = 0, ch = 0;
    if (SizeOf(gCornerRankPictures[0][kSpades][kJack], &cw, &ch)) {
        gCornerMarkWidth = cw;
        gCornerMarkHeight = ch;
    }
}

// The area whose corners take the marks. With margin 2, frame 2 (inset 4) and name margin 1, a 73
// x 99 upright face gives left 5, top 5, right 68, bottom 94. Cards other than figures get the
// frame width back on their long edges, so left becomes 3 and right 70; on a lying card those
// edges are top and bottom.
RECT InnerRect(int width, int height, int rank, bool lying) {
    const int inset = gCornerIndexInset < 0 ? 0 : gCornerIndexInset;
    RECT r{inset, inset, width - inset, height - inset};
    r.left += gDeckNameMargin;
    r.top += gDeckNameMargin;
    r.right -= gDeckNameMargin;
    r.bottom -= gDeckNameMargin;
    if (gDeckPictureFrame > 0 && !IsFaceCardSlot(rank)) {
        if (lying) {
            r.top -= gDeckPictureFrame;
            r.bottom += gDeckPictureFrame;
        } else {
            r.left -= gDeckPictureFrame;
            r.right += gDeckPictureFrame;
        }
    }
    return r;
}

// A memory device context drawing on a face.
struct FaceDc {
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    explicit FaceDc(HBITMAP face) {
        HDC screen = GetDC(gMainWindow);
        dc = CreateCompatibleDC(screen);
        ReleaseDC(gMainWindow, screen);
        if (dc) {
            SetDcLayout(dc, 0);   // pictures are never mirrored
            old = SelectObject(dc, face);
        }
    }
    ~FaceDc() {
        if (!dc) return;
        SelectObject(dc, old);
        DeleteDC(dc);
    }
};

void DrawUprightCorners(HBITMAP face, int suit, int rank) {
    FaceDc face_dc(face);
    if (!face_dc.dc) return;
    RECT r = InnerRect(gFaceNativeSize.cx, gFaceNativeSize.cy, rank, false);
    // Twice the mark height, because PlaceCornerPicture splits the box between rank and suit.
    const int w = gCornerMarkWidth, h = 2 * gCornerMarkHeight;
    for (int corner = 0; corner < 2; ++corner)
        PlaceCornerPicture(face_dc.dc, r, gCornerRankPictures[0][suit][rank], gCornerSuitPictures[0][suit],
                           gCornerRankMasks[0][suit][rank], gCornerSuitMasks[0][suit], w, h, corner);
    // The bottom corners use the pictures turned by half and put the suit above the rank, so they
    // read rank first once the card is turned round.
    for (int corner = 2; corner < 4; ++corner)
        PlaceCornerPicture(face_dc.dc, r, gCornerSuitPictures[2][suit], gCornerRankPictures[2][suit][rank],
                           gCornerSuitMasks[2][suit], gCornerRankMasks[2][suit][rank], w, h, corner);
}

void DrawLyingCorners(HBITMAP face, int suit, int rank) {
    FaceDc face_dc(face);
    if (!face_dc.dc) return;
    // Width and height are swapped: a 73 x 99 face lies as 99 x 73.
    RECT r = InnerRect(gFaceNativeSize.cy, gFaceNativeSize.cx, rank, true);
    // The marks stay upright on the lying card, rank left of suit, in all four corners.
    if (gCardNamesVertical) {
        const int w = 2 * gCornerMarkWidth, h = gCornerMarkHeight;
        for (int corner = 0; corner < 4; ++corner) {
            if (!HasCornerCharacters(gDeckCharNumber)) {
                // Covers the index printed in the deck's own picture.
                RECT box = CornerBox(r, corner, gDeckCardNameWidth, gDeckCardNameHeight);
                FillRect(face_dc.dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            }
            PlaceCornerPicture(face_dc.dc, r, gCornerRankPictures[0][suit][rank], gCornerSuitPictures[0][suit],
                               gCornerRankMasks[0][suit][rank], gCornerSuitMasks[0][suit], w, h, corner);
        }
        return;
    }
    // Here the marks turn with the card, so a mark's height becomes its width. Left corners take
    // orientation 3 with the rank outermost on the left, right corners orientation 1 with the rank
    // outermost on the right. This suits both lying faces, as each has the same look after half a
    // turn.
    const int w = 2 * gCornerMarkHeight, h = gCornerMarkWidth;
    for (int corner = 0; corner < 4; ++corner) {
        const bool left = corner == 0 || corner == 2;
        if (left)
            PlaceCornerPicture(face_dc.dc, r, gCornerRankPictures[3][suit][rank], gCornerSuitPictures[3][suit],
                               gCornerRankMasks[3][suit][rank], gCornerSuitMasks[3][suit], w, h, corner);
        else
            PlaceCornerPicture(face_dc.dc, r, gCornerSuitPictures[1][suit], gCornerRankPictures[1][suit][rank],
                               gCornerSuitMasks[1][suit], gCornerRankMasks[1][suit][rank], w, h, corner);
    }
}

void LoadCardFace(HMODULE module, int suit, int rank) {
    std::wstring name = SuitRankName(L"v_", suit, rank);
    HBITMAP upright = nullptr, lying = nullptr;
    LoadDibWithFallback(module, name.c_str(), name.c_str(), gFaceCorrection, &upright, &lying, rank, suit, 0);
    // Copied before any corner is drawn. Turning a finished face instead would put upright marks
    // upside down when gCardNamesVertical is set.
    HBITMAP lyingOther = lying ? CreateRotated180Bitmap(lying) : nullptr;
    if (upright) {
        if (gCornerIndexInset == -1) MeasureCornerGeometry(upright);
        if (HasCornerCharacters(gDeckCharNumber)) DrawUprightCorners(upright, suit, rank);
    }
    if (gCardNamesVertical || HasCornerCharacters(gDeckCharNumber)) {
        if (lying) DrawLyingCorners(lying, suit, rank);
        if (lyingOther) DrawLyingCorners(lyingOther, suit, rank);
    }
    const SIZE s = gCardPictureSize;
    // Resizing comes last because the corner boxes are computed in native pixels. The returned
    // handle replaces the old one, and the upright one is then stored for two orientations.
    if (upright) upright = ResizeBitmap(upright, s.cx, s.cy);
    if (lying) lying = ResizeBitmap(lying, s.cy, s.cx);
    if (lyingOther) lyingOther = ResizeBitmap(lyingOther, s.cy, s.cx);
    gCardFaces[0][suit][rank] = upright;
    gCardFaces[1][suit][rank] = lying;
    gCardFaces[2][suit][rank] = upright;
    gCardFaces[3][suit][rank] = lyingOther;
}

}  // namespace

int IsFaceCardSlot(int slot) { return slot == 3 || slot == 4 || slot == 5 || slot == 9 ? 1 : 0; }

int GetBitmapWidthScaled(HBITMAP bitmap, bool scaled, int percent) {
    int w = 0, h = 0;
    if (!SizeOf(bitmap, &w, &h)) return 0;
    // The floor of 20 applies only to scaled sizes; an unscaled picture keeps its width even when
    // it is narrower. The height works the same way with 43.
    return scaled ? std::max(20, PercentOf(percent, w)) : w;
}

int GetBitmapHeightScaled(HBITMAP bitmap, bool scaled, int percent) {
    int w = 0, h = 0;
    if (!SizeOf(bitmap, &w, &h)) return 0;
    return scaled ? std::max(43, PercentOf(percent, h)) : h;
}

// One card sets the size for the whole deck; LoadCardFace fits every other face to it. No lying
// copy and no tint are asked for, since only the dimensions count.
void MeasureCardPictureSize(HMODULE module) {
    HBITMAP jack = nullptr;
    LoadDibWithFallback(module, L"v_sj", L"v_sj", NeutralCorrection(), &jack, nullptr, -1, kSpades, 0);
    if (!jack) return;   // keep the last size rather than a size of nothing
    gCardPictureSize = {GetBitmapWidthScaled(jack, gApplyZoom, gZoomFactor), GetBitmapHeightScaled(jack, gApplyZoom, gZoomFactor)};
    DeleteObject(jack);
}

void BuildCornerCharacterName(int suit, int rank, wchar_t* name, int nameChars, int charNumber, int colorNumber,
                              int figureStyle) {
    if (!name || nameChars < 1) return;
    name[0] = 0;
    if (!HasCornerCharacters(charNumber) || suit < 0 || suit > 3 || rank < 0 || rank > 7) return;
    int codeSuit = suit;
    // Colour number 1 uses the spades code for all suits. Number 2 sends suit 0 to 3 and 1 to 2,
    // so only the codes of suits 2 and 3 occur. Other numbers keep the suit's own code.
    if (colorNumber == 1) codeSuit = kSpades;
    else if (colorNumber == 2) codeSuit = suit == 0 ? 3 : suit == 1 ? 2 : suit;
    std::wstring text = std::wstring(L"char_") + kSuitCodes[codeSuit];
    wchar_t code[kNameChars];
    GetCornerCharacterMaskName(rank, code, kNameChars, figureStyle);
    text += code + 6;   // after "mchar_"
    CopyTextBounded(name, nameChars, text.c_str());
}

// Ranks 7, 5, 4 and 3 take a letter of the chosen figure style; ranks 0, 1, 2 and 6 keep their
// rank code. The style is clamped, so -1 acts as 0 and 9 as 4. A rank outside 0 to 7 gives an
// empty name.
void GetCornerCharacterMaskName(int rank, wchar_t* name, int nameChars, int figureStyle) {
    if (!name || nameChars < 1) return;
    name[0] = 0;
    if (rank < 0 || rank > 7) return;
    figureStyle = std::clamp(figureStyle, 0, 4);
    // Letters in the order ace, king, queen, jack.
    const wchar_t* code = kRankCodes[rank];
    if (rank == 7) code = kFigureLetters[figureStyle][0];
    else if (rank == 5) code = kFigureLetters[figureStyle][1];
    else if (rank == 4) code = kFigureLetters[figureStyle][2];
    else if (rank == 3) code = kFigureLetters[figureStyle][3];
    CopyTextBounded(name, nameChars, (std::wstring(L"mchar_") + code).c_str());
}

// In a rectangle 5, 5, 68, 94 a 10 x 26 box at corner 3 starts at x = 68 - 10 = 58 and y = 94 - 26
// = 68.
RECT CornerBox(const RECT& rect, int corner, int width, int height) {
    const int x = corner == 1 || corner == 3 ? rect.right - width : rect.left;
    const int y = corner >= 2 ? rect.bottom - height : rect.top;
    return RECT{x, y, x + width, y + height};
}

void DrawMaskedPicture(HDC dc, int x, int y, HBITMAP picture, HBITMAP mask, int width, int height) {
    if (!dc || !picture) return;
    if (!mask) {
        BlitBitmap(dc, picture, x, y, width, height, SRCCOPY);
        return;
    }
    // The mask's white area takes the picture; its black area keeps the face.
    BlitBitmap(dc, mask, x, y, width, height, SRCPAINT);
    // Made compatible with dc, not with the new memory context, whose initial bitmap is monochrome
    // and would lose the colours.
    HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
    if (!copy) return;
    HDC work = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(work, copy);
    BlitBitmap(work, picture, 0, 0, width, height, SRCCOPY);
    // MERGEPAINT ORs in the inverted mask, leaving the picture where the mask is white and white
    // elsewhere. The final AND then meets a target already whitened under the picture: white &
    // picture = picture, and face & white = face.
    BlitBitmap(work, mask, 0, 0, width, height, MERGEPAINT);
    BitBlt(dc, x, y, width, height, work, 0, 0, SRCAND);
    SelectObject(work, old);
    DeleteDC(work);
    DeleteObject(copy);
}

void PlaceCornerPicture(HDC dc, const RECT& rect, HBITMAP first, HBITMAP second, HBITMAP firstMask, HBITMAP secondMask,
                        int width, int height, int corner) {
    RECT box = CornerBox(rect, corner, width, height);
    // A square box is stacked too. Callers pass doubled mark sizes, so the halves come out exact.
    if (height >= width) {
        const int half = height / 2;
        DrawMaskedPicture(dc, box.left, box.top, first, firstMask, width, half);
        DrawMaskedPicture(dc, box.left, box.top + half, second, secondMask, width, half);
    } else {
        const int half = width / 2;
        DrawMaskedPicture(dc, box.left, box.top, first, firstMask, half, height);
        DrawMaskedPicture(dc, box.left + half, box.top, second, secondMask, half, height);
    }
}

void BuildCardFaces(HMODULE module) {
    MeasureCardPictureSize(module);
    LoadCornerPictures(module);
    LoadCornerMasks(module);
    // Must come before the loop: the first upright face loaded sets the inset, native size and
    // mark size that all later faces use. The loop then skips this card, as loading it again would
    // lose its first bitmaps.
    LoadCardFace(module, kSpades, kJack);   // fixes the corner geometry
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 8; ++rank)
            if (suit != kSpades || rank != kJack) LoadCardFace(module, suit, rank);
    for (int o = 0; o < 4; ++o)
        for (int suit = 0; suit < 4; ++suit) {
            gCardFaces[o][suit][8] = gCardFaces[o][suit][2];
            gCardFaces[o][suit][9] = gCardFaces[o][suit][3];
        }
    FreeCornerPictures();
}

// Deletes only the entries that own a bitmap, then nulls the whole table so that the shared
// entries do not keep deleted handles.
void FreeCardFaces() {
    for (int o : {0, 1, 3})
        for (int suit = 0; suit < 4; ++suit)
            for (int slot = 0; slot < 8; ++slot) DeleteAndClear(gCardFaces[o][suit][slot]);
    for (auto& orientation : gCardFaces)
        for (auto& suit : orientation)
            for (auto& face : suit) face = nullptr;
}

// Steps down from the chosen number to the nearest one present: with 12 chosen and backs 1 to 8 in
// the module it returns 8. Numbers above 999 start at 999, and one below 1 returns 0 without a
// search.
int FindBackNumber(HMODULE module) {
    int n = gUseCustomBack ? gBackNumber : gStandardBackNumber;
    if (n < 1) return 0;
    for (n = std::min(n, kMaxBackNumber); n >= 1; --n)
        if (HasBitmapResource(module, (L"v_b" + std::to_wstring(n)).c_str())) return n;
    return 0;
}

void LoadCardBack(HMODULE module) {
    gCardBackBitmaps[0] = gCardBackBitmaps[1] = nullptr;
    // The user's picture file is used only with the program's own module; with any other module a
    // custom back still goes by number.
    if (gUseCustomBack && IsProgramModule(module)) {
        HDC screen = GetDC(gMainWindow);
        LoadBmpFileWithLying(screen, gBackFile.c_str(), gBackCorrection, &gCardBackBitmaps[0], &gCardBackBitmaps[1]);
        ReleaseDC(gMainWindow, screen);
    } else {
        int n = FindBackNumber(module);
        // A module without a usable back falls back to back 1 of the program.
        if (n == 0) module = gInstance, n = 1;
        std::wstring name = L"v_b" + std::to_wstring(n);
        LoadDibWithFallback(module, name.c_str(), name.c_str(), gBackCorrection, &gCardBackBitmaps[0], &gCardBackBitmaps[1],
                            -1, 0, 0);
    }
    gCurrentCardBack[0] = gCardBackBitmaps[0];
    gCurrentCardBack[1] = gCardBackBitmaps[1];
}

void FreeCardBack() {
    DeleteAndClear(gCardBackBitmaps[0]);
    DeleteAndClear(gCardBackBitmaps[1]);
    // These are copies of the handles just deleted, so they are cleared and not deleted again.
    gCurrentCardBack[0] = gCurrentCardBack[1] = nullptr;
}
