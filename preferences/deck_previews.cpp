#include "preferences/deck_previews.h"

#include "resources/card_bitmaps.h"
#include "resources/card_decks.h"
#include "resources/text_lookup.h"
#include "shell/main_window.h"

#include <algorithm>
#include <string>

PreviewCardLimit gPreviewCardLimit;
bool gPreviewReversed = false;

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
    int ratio = face.width * 100 / face.height;
    int width = std::min(face.width, gPreviewCardLimit.width);
    int height = std::min(face.height, gPreviewCardLimit.height);
    int clipped = height > 0 ? width * 100 / height : 0;
    if (clipped > ratio) width = height * ratio / 100;
    else if (clipped < ratio && ratio > 0) height = width * 100 / ratio;
    return {std::max(1, width), std::max(1, height)};
}

// White box, sunken edge, the card centred in it, then copied to the control.
void DrawCardInBox(HWND window, HBITMAP picture, bool reversed, bool stretch, Size tileTo = {0, 0}) {
    RECT box{};
    GetClientRect(window, &box);
    HDC windowDc = GetDC(window);
    HDC dc = CreateCompatibleDC(windowDc);
    HBITMAP canvas = CreateCompatibleBitmap(windowDc, box.right, box.bottom);
    HGDIOBJ oldCanvas = SelectObject(dc, canvas);
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT edge = box;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    Size face = BitmapSize(picture);
    Size card = FitPreviewCardSize(tileTo.width > 0 ? tileTo : face);
    int margin = box.right * 5 / 100;
    card.width = std::min(card.width, box.right - 2 * margin);
    card.height = std::min(card.height, box.bottom - 2 * margin);
    int x = (box.right - card.width) / 2, y = (box.bottom - card.height) / 2;
    HDC source = CreateCompatibleDC(windowDc);
    HGDIOBJ oldSource = SelectObject(source, picture);
    SetStretchBltMode(dc, COLORONCOLOR);
    if (tileTo.width > 0) {
        // A back pattern smaller than a card covers the card.
        HBRUSH pattern = CreatePatternBrush(picture);
        RECT cardRect{x, y, x + card.width, y + card.height};
        SetBrushOrgEx(dc, x, y, nullptr);
        FillRect(dc, &cardRect, pattern);
        DeleteObject(pattern);
    } else if (stretch) {
        StretchBlt(dc, x, y, card.width, card.height, source, 0, 0, face.width, face.height, SRCCOPY);
    } else {
        // The corner the hand shows: the left one, or the right one in right-to-left order.
        int fromX = reversed ? std::max(0, face.width - card.width) : 0;
        BitBlt(dc, x, y, card.width, card.height, source, fromX, 0, SRCCOPY);
    }
    RECT frame{x, y, x + card.width, y + card.height};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(source, oldSource);
    DeleteDC(source);
    BitBlt(windowDc, 0, 0, box.right, box.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(window, windowDc);
}

void DrawErrorInto(HWND window, bool hint) {
    RECT box{};
    GetClientRect(window, &box);
    HDC dc = GetDC(window);
    DrawCardFileError(dc, box.right, box.bottom, hint);
    ReleaseDC(window, dc);
}

HMODULE OpenPreviewModule(const wchar_t* path, bool builtIn) {
    if (builtIn) return gInstance;
    return OpenDeckModule(path != nullptr ? path : L"");
}

}  // namespace

HBITMAP LoadPreviewFace(const wchar_t* path, bool builtIn, const int* correction, int colourContext) {
    HMODULE module = OpenPreviewModule(path, builtIn);
    if (module == nullptr && !builtIn) return nullptr;
    wchar_t example[10] = {};
    if (!IsProgramModule(module)) LoadTextResource(module, L"ExampleCard", example, 10);
    std::wstring name = example[0] != 0 ? example : L"v_sj";
    HBITMAP face = LoadBitmapResourceTinted(module, name.c_str(), correction, -1, 3, colourContext);
    if (face == nullptr) face = LoadBitmapResourceTinted(module, L"v_sj", correction, -1, 3, colourContext);
    CloseDeckModule(module);
    return face;
}

HBITMAP LoadPreviewBack(const wchar_t* path, bool builtIn, int number, const int* correction) {
    if (!builtIn && path != nullptr && IsBmpFile(path)) {
        HDC dc = GetDC(nullptr);
        HBITMAP back = LoadBmpFile(dc, path, correction);
        ReleaseDC(nullptr, dc);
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

bool DrawFacePreview(HWND window, const wchar_t* path, bool builtIn, bool scaled, bool reversed, const int* correction,
                     int, int colourContext) {
    HBITMAP face = LoadPreviewFace(path, builtIn, correction, colourContext);
    if (face == nullptr) {
        DrawErrorInto(window, scaled);
        return false;
    }
    DrawCardInBox(window, face, reversed, false);
    DeleteObject(face);
    return true;
}

bool DrawBackPreview(HWND window, const wchar_t* path, bool builtIn, int number, bool hint, bool reversed, bool noCrop,
                     const int* correction) {
    HBITMAP back = LoadPreviewBack(path, builtIn, number, correction);
    if (back == nullptr) {
        DrawErrorInto(window, hint);
        return false;
    }
    // A back smaller than a card is a pattern: it covers a card of the built-in faces' size.
    Size size = BitmapSize(back), tile{0, 0};
    if (size.width < 40 || size.height < 40) {
        if (HBITMAP face = LoadPreviewFace(nullptr, true, kCardCorrectionDefault, 0)) {
            tile = BitmapSize(face);
            DeleteObject(face);
        }
    }
    DrawCardInBox(window, back, reversed, noCrop, tile);
    DeleteObject(back);
    return true;
}

void DrawCardFileError(HDC dc, int width, int height, bool hint) {
    RECT box{0, 0, width, height};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The texts of the deck checks, by code; the first only where a hint is asked.
    const int texts[6] = {0, hint ? 42423 : 0, 42420, 42421, 42422, 42424};
    int textId = gDeckError >= 0 && gDeckError <= 5 ? texts[gDeckError] : 0;
    if (textId == 0) return;
    SelectTextSection(L"[Card file errors]");
    std::wstring text = SectionTextOf(textId);
    RECT inner{5, 5, width - 5, height - 5};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text.c_str(), -1, &inner, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}
