/*
 * Builds and frees the bitmaps the table draws with. LoadDeckGraphics opens a module for the faces
 * and one for the back, draws metrics, pictures and names from them, and closes both once
 * everything is loaded. The work bitmaps take their size from a finished card face, so
 * BuildCardFaces has to run before CreateCardWorkBitmaps. Loading overwrites the global handles
 * without releasing them, which is why a reload calls FreeDeckGraphics first.
 */
#include "resources/card_deck_graphics.h"

#include "display/table_layout.h"
#include "files/settings_keys.h"
#include "resources/card_bitmaps.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/card_decks.h"
#include "shell/main_window.h"

#include <string>

HBITMAP gSuitImages[5][4];
HBITMAP gSuitMasks[5][4];
HBITMAP gCardFrameMasks[2];
HBITMAP gCardFrameImages[2];
HBITMAP gCardBackImages[4];

namespace {

template <typename T>
void DeleteAndClear(T& object) {
    if (object) DeleteObject(object);
    // Works on the caller's own variable, so a handle already freed reads as null and a second
    // call does nothing.
    object = nullptr;
}

bool SizeOf(HBITMAP bitmap, int* w, int* h) {
    BITMAP bm{};
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) == 0) return false;
    *w = bm.bmWidth;
    *h = bm.bmHeight;
    return true;
}

}  // namespace

HBITMAP LoadDeckBitmapOrOwn(HMODULE module, const wchar_t* name, const int* correction, int slot, int suit,
                            int colourContext) {
    HBITMAP bitmap = nullptr;
    LoadDibWithFallback(module, name, name, correction, &bitmap, nullptr, slot, suit, colourContext);
    return bitmap;
}

void LoadSuitSymbols(HMODULE module) {
    for (int z = 0; z < 5; ++z)
        for (int suit = 0; suit < 4; ++suit) {
            // Suit code and size make the name's end: suit 0 at size 2 gives "c2", hence "imag_c2"
            // and "mask_c2".
            std::wstring code = std::wstring(kSuitCodes[suit]) + std::to_wstring(z);
            gSuitImages[z][suit] = LoadDeckBitmapOrOwn(module, (L"imag_" + code).c_str(), kCardCorrectionDefault, 0, suit, 0);
            gSuitMasks[z][suit] = LoadDeckBitmapOrOwn(module, (L"mask_" + code).c_str(), kCardCorrectionDefault, -1, suit, 0);
        }
}

void FreeSuitSymbols() {
    for (int z = 0; z < 5; ++z)
        for (int suit = 0; suit < 4; ++suit) {
            DeleteAndClear(gSuitImages[z][suit]);
            DeleteAndClear(gSuitMasks[z][suit]);
        }
}

void CreateCardWorkBitmaps() {
    int w = 0, h = 0;
    // One face stands for the size of the whole deck. If it is missing or empty, the work bitmaps
    // stay null.
    if (!SizeOf(gCardFaces[0][3][3], &w, &h) || w <= 0 || h <= 0) return;
    HDC screen = GetDC(gMainWindow);
    gCardFrameMasks[0] = CreateCompatibleBitmap(screen, w, h);
    gCardFrameMasks[1] = CreateCompatibleBitmap(screen, h, w);
    gCardFrameImages[0] = CreateCompatibleBitmap(screen, w, h);
    gCardFrameImages[1] = CreateCompatibleBitmap(screen, h, w);
    gCardBackImages[0] = CreateCompatibleBitmap(screen, w, h);
    gCardBackImages[1] = CreateCompatibleBitmap(screen, h, w);
    // Element 3 is lying like element 1; element 2 is not created and stays null.
    gCardBackImages[3] = CreateCompatibleBitmap(screen, h, w);
    ReleaseDC(gMainWindow, screen);
}

void DeleteCardWorkBitmaps() {
    for (auto& b : gCardFrameMasks) DeleteAndClear(b);
    for (auto& b : gCardFrameImages) DeleteAndClear(b);
    for (auto& b : gCardBackImages) DeleteAndClear(b);
}

void LoadDeckGraphics() {
    HMODULE faces = OpenFaceDeckModule();
    HMODULE backs = OpenBackDeckModule();
    ReadDeckMetrics(faces);
    BuildCardFaces(faces);
    LoadCardBack(backs);
    CreateCardWorkBitmaps();
    LoadSuitSymbols(faces);
    LoadDeckNames(faces);   // selects "[Cards and suits]" and loads the names
    CloseDeckModule(faces);
    CloseDeckModule(backs);
}

void FreeDeckGraphics() {
    FreeCardFaces();
    FreeCardBack();
    DeleteCardWorkBitmaps();
    FreeSuitSymbols();
}

void ReloadDeckGraphics() {
    // With faces and back both from the program itself, there is no deck file to take up again.
    if (gCardFaceSource == 0 && !gUseCustomBack) return;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    FreeDeckGraphics();
    LoadDeckGraphics();
    // The new deck may have cards of another size, so the layout is renewed before the window is
    // repainted.
    RelayoutMainWindow();
    SetCursor(old);
    if (gMainWindow) {
        InvalidateRect(gMainWindow, nullptr, TRUE);
        UpdateWindow(gMainWindow);
    }
}
