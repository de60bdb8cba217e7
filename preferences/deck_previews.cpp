/*
 * Draws sample cards, faces or backs, into a control's window from a card deck or a bitmap file. A
 * face is loaded with its deck's measurements into gPreviewDeckInfo, given corner characters where
 * the deck needs them, built into a card with rounded corners and painted centred. A back takes
 * the same last steps, but on a card sized after the face deck of the graphics page. Loading must
 * come before drawing, since the drawing steps read the shared deck facts, and a failed load leads
 * to a message chosen by gDeckError.
 */
#include "preferences/deck_previews.h"

#include "display/bitmap_helpers.h"
#include "display/card_painting.h"
#include "display/table_layout.h"
#include "preferences/graphics_copy.h"
#include "resources/card_bitmaps.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/card_decks.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cwchar>
#include <string>

// Largest card a preview may show; FitPreviewCardSize and ScalePreviewMargin both measure against
// it, so it must be set before drawing.
PreviewCardLimit gPreviewCardLimit;
bool gPreviewReversed = false;
// Rewritten by each LoadPreviewFace and describes that face until the next one is loaded.
PreviewDeckInfo gPreviewDeckInfo;
// Changed only by loads that ask for the author, so measuring a face for a back preview leaves the
// shown line intact.
std::wstring gPreviewAuthorLine;
int gPreviewFileDialogFontClass = 0;

namespace {

struct Size {
    int width, height;
};

Size BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// The picture's size within the limits, keeping its ratio in whole percent.
Size FitPreviewCardSize(Size face) {
    if (face.width <= 0 || face.height <= 0) return {0, 0};
    // Integer percent keeps the arithmetic simple at the cost of a pixel or so. A 200 x 300 face
    // has ratio 66; limits of 100 x 120 clip it to ratio 83, so the width drops to 120 * 66 / 100
    // = 79. With limits of 100 x 200 the ratio is 50 and the height drops to 151.
    int ratio = face.width * 100 / face.height;
    int width = std::min(face.width, gPreviewCardLimit.width);
    int height = std::min(face.height, gPreviewCardLimit.height);
    int clipped = height > 0 ? width * 100 / height : 0;
    if (clipped > ratio) width = height * ratio / 100;
    else if (clipped < ratio && ratio > 0) height = width * 100 / ratio;
    // Very narrow or flat pictures could round down to zero, and a bitmap needs at least one pixel
    // each way.
    return {std::max(1, width), std::max(1, height)};
}

void DrawErrorInto(HWND window, bool hint) {
    RECT box{};
    GetClientRect(window, &box);
    HDC dc = GetDC(window);
    DrawCardFileError(dc, box.right, box.bottom, hint);
    ReleaseDC(window, dc);
}

// A null path is passed on as an empty one, so OpenDeckModule always receives a string.
HMODULE OpenPreviewModule(const wchar_t* path, bool builtIn) {
    if (builtIn) return gInstance;
    return OpenDeckModule(path != nullptr ? path : L"");
}

// The caller must select old back and delete the context before it deletes the bitmap or selects
// it into another context.
HDC SelectInto(HDC reference, HBITMAP bitmap, HGDIOBJ& old) {
    HDC dc = CreateCompatibleDC(reference);
    old = SelectObject(dc, bitmap);
    return dc;
}

// Runs before any tinted picture is loaded, because those loads depend on the colour number set
// here. Margins below 3 are raised to 3 and negative frames become 0.
void ReadPreviewDeckMetrics(HMODULE module) {
    PreviewDeckInfo& d = gPreviewDeckInfo;
    d.cardMargin = std::max(3, static_cast<int>(LoadIntResource(module, L"CardMargin")));
    d.pictureFrame = std::max(0, static_cast<int>(LoadIntResource(module, L"PictureFrame")));
    d.charNumber = LoadIntResource(module, L"CharNumber");
    d.colorNumber = LoadIntResource(module, L"ColorNumber");
    d.nameMargin = LoadIntResource(module, L"NameMargin");
    // The tint of the previews' colour contexts follows the previewed deck.
    gPreviewDeckColorNumber = d.colorNumber;
}

// The corner pictures of one card, upright (index 0) and turned by half (1).
struct CornerPictures {
    HBITMAP suit[2] = {}, rank[2] = {}, suitMask[2] = {}, rankMask[2] = {};
    // Frees whatever was loaded, so DecoratePreviewFace can return early without losing bitmaps.
    ~CornerPictures() {
        for (int i = 0; i < 2; ++i)
            for (HBITMAP b : {suit[i], rank[i], suitMask[i], rankMask[i]})
                if (b) DeleteObject(b);
    }
};

void LoadTurnedPair(HMODULE module, const wchar_t* name, const wchar_t* fallback, const int* correction, int slot,
                    int suit, int colourContext, HBITMAP pair[2]) {
    LoadDibWithFallback(module, name, fallback, correction, &pair[0], nullptr, slot, suit, colourContext);
    // The turned picture is made from the upright one, so both are missing when the load fails.
    pair[1] = pair[0] ? CreateRotated180Bitmap(pair[0]) : nullptr;
}

// A deck that draws its own corner characters gets them on the sample, in
// the letters of the chosen style and the colours of the context, placed as
// the table places them.
void DecoratePreviewFace(HMODULE module, HBITMAP face, const int* correction, int figureStyle, int colourContext) {
    const PreviewDeckInfo& d = gPreviewDeckInfo;
    // Only decks outside the program that state a suitable CharNumber are decorated; other faces
    // stay as they were loaded.
    if (face == nullptr || IsProgramModule(module) || !HasCornerCharacters(d.charNumber)) return;
    const int suit = d.exampleSuit, rank = d.exampleRank;
    const std::wstring suitName = std::wstring(L"cn_") + kSuitCodes[suit];
    // Fallback name made of suit and rank, such as cn_sj, for decks without a picture under the
    // styled name.
    const std::wstring ownRank = suitName + kRankCodes[rank];
    const std::wstring suitMask = std::wstring(L"mcn_") + kSuitCodes[suit];
    wchar_t rankName[16], rankMask[16];
    BuildCornerCharacterName(suit, rank, rankName, 16, d.charNumber, d.colorNumber, figureStyle);
    GetCornerCharacterMaskName(rank, rankMask, 16, figureStyle);
    CornerPictures p;
    LoadTurnedPair(module, suitName.c_str(), suitName.c_str(), correction, 0, suit, colourContext, p.suit);
    LoadTurnedPair(module, rankName, ownRank.c_str(), correction, 0, suit, colourContext, p.rank);
    // Masks take the default correction and context 0, so the user's colour changes never reach
    // them; an altered mask would no longer cut out its picture properly.
    LoadTurnedPair(module, suitMask.c_str(), nullptr, kCardCorrectionDefault, -1, suit, 0, p.suitMask);
    LoadTurnedPair(module, rankMask, nullptr, kCardCorrectionDefault, -1, suit, 0, p.rankMask);
    const Size mark = BitmapSize(p.rank[0]);
    // The rank picture sets the size for all corners, so without it nothing is drawn onto the
    // face.
    if (mark.width <= 0 || mark.height <= 0) return;
    const Size faceSize = BitmapSize(face);
    const int inset = d.cardMargin + d.pictureFrame + d.nameMargin;
    RECT r{inset, inset, faceSize.width - inset, faceSize.height - inset};
    // Cards without a picture frame get their marks further out at both sides. With margin 4,
    // frame 2 and name margin 1 the inset is 7, and the left edge moves back to 5.
    if (d.pictureFrame > 0 && !IsFaceCardSlot(rank)) {
        r.left -= d.pictureFrame;
        r.right += d.pictureFrame;
    }
    HDC screen = GetDC(nullptr);
    HGDIOBJ old;
    HDC dc = SelectInto(screen, face, old);
    // The screen context was needed only to create a matching memory context, which lives on
    // without it.
    ReleaseDC(nullptr, screen);
    SetDcLayout(dc, 0);   // pictures are never mirrored
    // A corner block is one mark wide and two marks high, for rank and suit together.
    const int w = mark.width, h = 2 * mark.height;
    for (int corner = 0; corner < 2; ++corner)
        PlaceCornerPicture(dc, r, p.rank[0], p.suit[0], p.rankMask[0], p.suitMask[0], w, h, corner);
    // In the lower corners the turned suit comes before the turned rank, because half a turn also
    // reverses their order.
    for (int corner = 2; corner < 4; ++corner)
        PlaceCornerPicture(dc, r, p.suit[1], p.rank[1], p.suitMask[1], p.rankMask[1], w, h, corner);
    SelectObject(dc, old);
    DeleteDC(dc);
}

// The card margin at the size the preview shows the face.
int ScalePreviewMargin(Size face) {
    const int margin = gPreviewDeckInfo.cardMargin;
    // A face wider than the limit has its margin reduced in proportion: margin 8 on a face of 200
    // with limit 100 becomes 4. Margin 4 would become 2 and is raised to 3.
    if (face.width > gPreviewCardLimit.width && face.width > 0) return std::max(3, margin * gPreviewCardLimit.width / face.width);
    return std::max(3, margin);
}

// A card's rounded outline: black, with the rounded corner picture in its
// four corners; a card image ORed onto it takes its rounded corners.
HBITMAP CreateCardOutlineBitmap(HDC reference, Size card) {
    // The bitmap follows the reference context, not the new memory context, whose initial
    // monochrome bitmap would make this one monochrome. The caller owns the result.
    HBITMAP outline = CreateCompatibleBitmap(reference, card.width, card.height);
    HGDIOBJ old;
    HDC dc = SelectInto(reference, outline, old);
    RECT all{0, 0, card.width, card.height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Without the corner picture the outline stays black, and since OR with black changes nothing,
    // the card keeps square corners.
    if (gCornerBitmaps[0]) DrawMirroredQuadrants(dc, gCornerBitmaps[0], card.width, card.height, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    return outline;
}

// The face drawn as a card of the given size: the rounded black outline, the
// white frame with its rings of the face's margin colour ORed onto it, and
// the face's picture without its own corner indices inside.
HBITMAP BuildPreviewCard(HDC reference, HBITMAP face, Size card, bool reversed) {
    const PreviewDeckInfo& d = gPreviewDeckInfo;
    const Size faceSize = BitmapSize(face);
    HBITMAP result = CreateCardOutlineBitmap(reference, card);
    HBITMAP frame = CreateCompatibleBitmap(reference, card.width, card.height);
    HGDIOBJ oldResult, oldFrame, oldFace;
    HDC cardDc = SelectInto(reference, result, oldResult);
    HDC frameDc = SelectInto(reference, frame, oldFrame);
    HDC faceDc = SelectInto(reference, face, oldFace);
    RECT all{0, 0, card.width, card.height};
    FillRect(frameDc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(frameDc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (gCornerBitmaps[1]) DrawMirroredQuadrants(frameDc, gCornerBitmaps[1], card.width, card.height, SRCCOPY);
    // The colour is sampled where the deck's margin ends, measured in the unscaled face, hence
    // cardMargin and not scaledMargin.
    HBRUSH ring = CreateSolidBrush(GetPixel(faceDc, d.cardMargin, d.cardMargin));
    // Draws as many one-pixel rings as the margin is wide: with margin 4 they lie 4, 5, 6 and 7
    // pixels inside the edge. The test skips rings that would turn inside out on a tiny card.
    for (int i = 0; i < d.scaledMargin; ++i) {
        RECT r{d.scaledMargin + i, d.scaledMargin + i, card.width - d.scaledMargin - i, card.height - d.scaledMargin - i};
        if (r.right > r.left && r.bottom > r.top) FrameRect(frameDc, &r, ring);
    }
    DeleteObject(ring);
    // The frame goes on before the picture, since ORing it later would turn the inside white.
    BitBlt(cardDc, 0, 0, card.width, card.height, frameDc, 0, 0, SRCPAINT);
    // The indices of the card slot of a jack, at the preview's margin.
    const int w = GetCornerIndexWidth(3, d.scaledMargin, d.pictureFrame);
    const int h = GetCornerIndexHeight(3, d.cardMargin, d.pictureFrame);
    // w is the inset on the card and h the inset in the face. Normally the copy starts at h;
    // reversed, it ends h before the face's right edge. With face width 150, card width 100, h 20
    // and w 15 it starts at 60, takes 70 columns and ends at 130.
    const int fromX = h + (reversed ? faceSize.width - card.width - 2 * (h - w) : 0);
    // A card too small to have an inside keeps just its frame.
    if (card.width > 2 * w && card.height > 2 * w)
        BitBlt(cardDc, w, w, card.width - 2 * w, card.height - 2 * w, faceDc, std::max(0, fromX), h, SRCCOPY);
    SelectObject(faceDc, oldFace);
    DeleteDC(faceDc);
    SelectObject(frameDc, oldFrame);
    DeleteDC(frameDc);
    DeleteObject(frame);
    SelectObject(cardDc, oldResult);
    DeleteDC(cardDc);
    return result;
}

// "Avec légende" in a tooltip-coloured box at the bottom right of the preview.
void DrawCaptionBadge(HDC dc, const RECT& box, int sizeClass) {
    SelectTextSection(L"[Change card face]");
    std::wstring text = L"  " + SectionTextOf(42358) + L"  ";
    // Size classes outside the five table fonts are clamped to the nearest one.
    HFONT font = gTableFonts[std::clamp(sizeClass, 0, 4)][0];
    // The font must be selected before the text is measured, or the box would not fit it.
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    RECT badge{box.right - 4 - extent.cx, box.bottom - 4 - extent.cy, box.right - 4, box.bottom - 4};
    HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    FillRect(dc, &badge, background);
    DeleteObject(background);
    FrameRect(dc, &badge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(dc, text.c_str(), -1, &badge, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (oldFont) SelectObject(dc, oldFont);
}

// White box, sunken edge, the card centred in it (cut to the box less twice
// 5% of its width), the caption badge when asked, then to the control.
void PaintCardIntoControl(HWND window, HDC windowDc, HBITMAP card, Size cardSize, bool badge, int badgeClass) {
    RECT box{};
    GetClientRect(window, &box);
    HDC dc = CreateCompatibleDC(windowDc);
    HBITMAP canvas = CreateCompatibleBitmap(windowDc, box.right, box.bottom);
    HGDIOBJ oldCanvas = SelectObject(dc, canvas);
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT edge = box;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    // The width sets the margin for both directions: a box 200 wide leaves 10 pixels on each side,
    // so the card shows at most 180 wide and is cut at its right and bottom.
    const int margin = box.right * 5 / 100;
    const int shownWidth = std::min(cardSize.width, box.right - 2 * margin);
    const int shownHeight = std::min(cardSize.height, box.bottom - 2 * margin);
    HGDIOBJ oldCard;
    HDC cardDc = SelectInto(windowDc, card, oldCard);
    BitBlt(dc, (box.right - shownWidth) / 2, (box.bottom - shownHeight) / 2, shownWidth, shownHeight, cardDc, 0, 0,
           SRCCOPY);
    SelectObject(cardDc, oldCard);
    DeleteDC(cardDc);
    // Drawn after the card so that it lies on top of it, yet still on the canvas, so the control
    // receives the finished picture in one copy.
    if (badge) DrawCaptionBadge(dc, box, badgeClass);
    BitBlt(windowDc, 0, 0, box.right, box.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(dc);
}

// Deletes only the card it builds; the face remains the caller's.
void DrawFaceCardInBox(HWND window, HBITMAP face, bool reversed, int badgeClass) {
    HDC windowDc = GetDC(window);
    const Size card = FitPreviewCardSize(BitmapSize(face));
    HBITMAP picture = BuildPreviewCard(windowDc, face, card, reversed);
    PaintCardIntoControl(window, windowDc, picture, card, gPreviewDeckInfo.hasCaptions, badgeClass);
    DeleteObject(picture);
    ReleaseDC(window, windowDc);
}

// The card a back is shown on: the size of the graphics page's face deck as
// the table would draw it, zoomed when the copy asks. Measuring it leaves the
// last preview's deck facts and error as they were.
Size PreviewBackCardSize() {
    // LoadPreviewFace overwrites both of these, so they are set aside until the measuring loads
    // are over.
    const PreviewDeckInfo deckInfo = gPreviewDeckInfo;
    const int deckError = gDeckError;
    const GraphicsCopy& c = gGraphicsCopy;
    HBITMAP face =
        LoadPreviewFace(PreviewFaceDeckPath().c_str(), IsPreviewFaceBuiltIn(), false, c.faceCorrection, c.figureStyle, 2);
    // When the chosen face deck cannot be loaded, the program's own deck supplies the size, so a
    // back can still be shown.
    if (face == nullptr) face = LoadPreviewFace(nullptr, true, false, c.faceCorrection, c.figureStyle, 2);
    gPreviewDeckInfo = deckInfo;
    gDeckError = deckError;
    if (face == nullptr) return {0, 0};
    // The zoom is applied before the limits, so an enlarged card still fits the preview.
    Size size = BitmapSize(face);
    if (c.applyZoom)
        size = {GetBitmapWidthScaled(face, true, c.zoomFactor), GetBitmapHeightScaled(face, true, c.zoomFactor)};
    DeleteObject(face);
    return FitPreviewCardSize(size);
}

// The back built at the card's size as the table builds it, ORed onto the
// rounded outline.
HBITMAP BuildPreviewBackCard(HDC reference, HBITMAP back, Size card, bool reversed, bool noCrop) {
    HBITMAP result = CreateCardOutlineBitmap(reference, card);
    HBITMAP image = CreateCompatibleBitmap(reference, card.width, card.height);
    HDC work = CreateCompatibleDC(reference);
    BuildCardBackImage(work, image, back, 0, card.width, card.height, noCrop, reversed);
    // A bitmap can be selected into only one context at a time, so the image is selected here
    // after BuildCardBackImage has finished with it.
    HGDIOBJ oldImage = SelectObject(work, image);
    HGDIOBJ oldResult;
    HDC cardDc = SelectInto(reference, result, oldResult);
    BitBlt(cardDc, 0, 0, card.width, card.height, work, 0, 0, SRCPAINT);
    SelectObject(cardDc, oldResult);
    DeleteDC(cardDc);
    SelectObject(work, oldImage);
    DeleteDC(work);
    DeleteObject(image);
    return result;
}

int CodeIndex(const wchar_t* const* codes, int count, const std::wstring& code) {
    for (int i = 0; i < count; ++i)
        if (code == codes[i]) return i;
    return -1;
}

}  // namespace

// Takes v_, one character for the suit and the rest for the rank: v_sj splits into s and j. If
// either part is unknown both defaults stay, so suit and rank never come from different cards.
void ParsePreviewExampleName(const wchar_t* name, int& suit, int& rank) {
    suit = 3;
    rank = 3;   // the jack of spades
    std::wstring text = name != nullptr ? name : L"";
    if (text.size() < 4 || text.compare(0, 2, L"v_") != 0) return;
    const int s = CodeIndex(kSuitCodes, 4, text.substr(2, 1));
    const int r = CodeIndex(kRankCodes, 8, text.substr(3));
    if (s < 0 || r < 0) return;
    suit = s;
    rank = r;
}

HBITMAP LoadPreviewFace(const wchar_t* path, bool builtIn, bool readAuthor, const int* correction, int figureStyle,
                        int colourContext) {
    // Cleared before the deck is opened, so a deck that fails to load does not leave the previous
    // author on display.
    if (readAuthor) gPreviewAuthorLine.clear();
    HMODULE module = OpenPreviewModule(path, builtIn);
    if (module == nullptr && !builtIn) return nullptr;
    PreviewDeckInfo& d = gPreviewDeckInfo;
    std::fill(d.exampleName, d.exampleName + 10, L'\0');
    if (!IsProgramModule(module)) LoadTextResource(module, L"ExampleCard", d.exampleName, 10);
    // The program's own pictures and decks that name no example card use the jack of spades.
    if (d.exampleName[0] == 0) std::wcscpy(d.exampleName, L"v_sj");
    ParsePreviewExampleName(d.exampleName, d.exampleSuit, d.exampleRank);
    ReadPreviewDeckMetrics(module);
    HBITMAP face = LoadBitmapResourceTinted(module, d.exampleName, correction, d.exampleRank, d.exampleSuit, colourContext);
    if (face == nullptr) {
        // The deck lacks the card it names, so suit and rank are reset too; otherwise the tint and
        // corner marks would belong to another card than the picture.
        ParsePreviewExampleName(L"v_sj", d.exampleSuit, d.exampleRank);
        face = LoadBitmapResourceTinted(module, L"v_sj", correction, d.exampleRank, d.exampleSuit, colourContext);
    }
    // Relies on the example card and metrics read above, and needs the module still open to load
    // the corner pictures.
    DecoratePreviewFace(module, face, correction, figureStyle, colourContext);
    d.scaledMargin = face != nullptr ? ScalePreviewMargin(BitmapSize(face)) : 3;
    wchar_t caption[4] = {};
    // The caption of this one card stands for the whole deck; an empty text counts as none.
    d.hasCaptions = LoadTextResource(module, L"cap_sj", caption, 4) > 0 && caption[0] != 0;
    if (readAuthor && !IsProgramModule(module)) {
        wchar_t author[100] = {};
        LoadTextResource(module, L"AuthorName", author, 100);
        gPreviewAuthorLine = author;
    }
    CloseDeckModule(module);
    return face;
}

// Sources are a bitmap file, which is a single back and ignores the number, or a deck, where
// numbers below 1 are taken as 1 and load v_b1. The caller deletes the bitmap.
HBITMAP LoadPreviewBack(const wchar_t* path, bool builtIn, int number, const int* correction) {
    if (!builtIn && path != nullptr && IsBmpFile(path)) {
        HDC dc = GetDC(nullptr);
        HBITMAP back = LoadBmpFile(dc, path, correction);
        ReleaseDC(nullptr, dc);
        // The code selects the message that DrawCardFileError shows for this failure.
        if (back == nullptr) gDeckError = 3;
        return back;
    }
    HMODULE module = OpenPreviewModule(path, builtIn);
    if (module == nullptr && !builtIn) return nullptr;
    std::wstring name = L"v_b" + std::to_wstring(std::max(1, number));
    HBITMAP back = LoadBitmapResourceTinted(module, name.c_str(), correction, -1, 0, 0);
    if (back == nullptr) gDeckError = 5;  // the deck lacks the chosen back
    CloseDeckModule(module);
    return back;
}

// Returns false once the error box is drawn in place of the card. The scaled flag also asks for
// the fuller error texts, as the graphics page uses them.
bool DrawFacePreview(HWND window, const wchar_t* path, bool builtIn, bool scaled, bool reversed, const int* correction,
                     int figureStyle, int colourContext, bool inFileDialog) {
    HBITMAP face = LoadPreviewFace(path, builtIn, true, correction, figureStyle, colourContext);
    if (face == nullptr) {
        DrawErrorInto(window, scaled);
        return false;
    }
    // The graphics page's sample shows the zoom that the table will apply.
    if (scaled && gGraphicsCopy.applyZoom) {
        // Both sizes are measured before face is replaced by the resized bitmap; measured
        // afterwards, the height would be zoomed twice.
        const int width = GetBitmapWidthScaled(face, true, gGraphicsCopy.zoomFactor);
        const int height = GetBitmapHeightScaled(face, true, gGraphicsCopy.zoomFactor);
        face = ResizeBitmap(face, width, height);
        // The margin found at load time belongs to the unzoomed face, so it is worked out again
        // for the new width before the card is drawn.
        gPreviewDeckInfo.scaledMargin = ScalePreviewMargin({width, height});
    }
    DrawFaceCardInBox(window, face, reversed, inFileDialog ? gPreviewFileDialogFontClass : gDialogSizeClass);
    DeleteObject(face);
    return true;
}

bool DrawBackPreview(HWND window, const wchar_t* path, bool builtIn, int number, bool hint, bool reversed, bool noCrop,
                     const int* correction) {
    // The back is loaded first, so a failure is reported without loading a face deck just to
    // measure it.
    HBITMAP back = LoadPreviewBack(path, builtIn, number, correction);
    if (back == nullptr) {
        DrawErrorInto(window, hint);
        return false;
    }
    const Size card = PreviewBackCardSize();
    // If no face could be measured there is no card size, and nothing is painted although the
    // result is true.
    if (card.width > 0 && card.height > 0) {
        HDC windowDc = GetDC(window);
        HBITMAP picture = BuildPreviewBackCard(windowDc, back, card, reversed, noCrop);
        PaintCardIntoControl(window, windowDc, picture, card, false, 0);
        DeleteObject(picture);
        ReleaseDC(window, windowDc);
    }
    DeleteObject(back);
    return true;
}

void DrawCardFileError(HDC dc, int width, int height, bool hint) {
    RECT box{0, 0, width, height};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The texts of the deck checks, by code; the first only where a hint is asked.
    const int texts[6] = {0, hint ? 42423 : 0, 42420, 42421, 42422, 42424};
    // A code outside 0 to 5 counts as no text, and the box then stays empty; the range test also
    // protects the array index.
    int textId = gDeckError >= 0 && gDeckError <= 5 ? texts[gDeckError] : 0;
    if (textId == 0) return;
    SelectTextSection(L"[Card file errors]");
    std::wstring text = SectionTextOf(textId);
    RECT inner{5, 5, width - 5, height - 5};
    // The table's text on the graphics page, the file chooser's in its preview.
    HFONT font = gTableFonts[std::clamp(hint ? static_cast<int>(gTableSizeClass) : gPreviewFileDialogFontClass, 0, 4)][0];
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text.c_str(), -1, &inner, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    if (oldFont) SelectObject(dc, oldFont);
}

void ShowAuthorLine(HWND dialog, int textId, int aboutButtonId, bool allowButton) {
    SetDlgItemTextW(dialog, textId, gPreviewAuthorLine.c_str());
    // The button appears only when the caller allows it and the last load found an author.
    ShowItem(dialog, aboutButtonId, allowButton && !gPreviewAuthorLine.empty());
}
