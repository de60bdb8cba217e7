// Table scenes for the painting tests and the repaint benchmark: a main
// window of the given client size with the built-in deck, and deals at
// chosen moments (dealing, bidding, a trick in progress, end of deal).
#pragma once

#include "display/hand_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/bidding_box.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/hand_selection.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/controls/controls.h"
#include "platform/platform.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/card_deck_graphics.h"
#include "resources/short_texts.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <string>

namespace table_scene {

enum Moment { kDealing, kBidding, kTrick, kEndOfDeal };

inline void ResetDeal() {
    for (auto& suit : gTrueDeal)
        for (int& holder : suit) holder = kNone;
    gBidPosition = gBidsRecorded = 0;
    gPlayPosition = 0;
    gDealInProgress = gBiddingPhase = gCardPlayPhase = 0;
    // No contract yet: the scene before left none behind.
    gTaker = kNoPlayer;
    gTrump = kNone;
    // Nor a card selected or under the pointer.
    gSelectedCardCount = 0;
    gHoveredHandCard = -1;
    for (auto& hand : gHandDisplay)
        for (auto& card : hand) card.selected = 0;
}

// Card n of the fixed deal goes to player n % 4 (a shuffled but fixed order).
inline int DealtCard(int n) { return (n * 13 + 5) % 32; }

inline void DealCards(int perPlayer, int firstDealt = 0) {
    for (int n = firstDealt; n < firstDealt + 4 * perPlayer && n < 32; ++n) {
        const int card = DealtCard(n);
        gTrueDeal[card / 8][GetCardSlot(card / 8, card % 8)] = n % 4;
    }
}

inline void PlayFirstCardOf(int player) {
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 8; ++slot)
            if (gTrueDeal[suit][slot] == player) {
                gTrueDeal[suit][slot] = 10 + player;
                gPlayHistory[gPlayPosition++] = {player, suit, slot, 0};
                return;
            }
}

inline void SetMoment(Moment moment, int variant) {
    ResetDeal();
    gRuleBeloteType.current = variant;
    gShowBidsOnTable = false;
    gDealer = kWest;
    gCurrentPlayer = kSouth;
    gDealInProgress = moment != kEndOfDeal;
    for (int n = 0; n < 32; ++n) gDealtDeck[n] = DealtCard(n);
    switch (moment) {
    case kDealing:
        DealCards(variant == kCoinchee ? 8 : 5);
        break;
    case kBidding:
        DealCards(variant == kCoinchee ? 8 : 5);
        // South deals; East, North and West have passed and South is to bid.
        gBiddingPhase = 1;
        gDealer = kSouth;
        gCurrentPlayer = kSouth;
        gBidRecords[0] = {kEast, kBidPass, kNone};
        gBidRecords[1] = {kNorth, kBidPass, kNone};
        gBidRecords[2] = {kWest, kBidPass, kNone};
        gBidsRecorded = gBidPosition = 3;
        BuildBidButtons();
        break;
    case kTrick: {
        DealCards(8);
        gCardPlayPhase = 1;
        gTrump = 2;
        gTaker = kEast;
        // West leads and South follows: two cards of the first trick on the table.
        for (int player : {kWest, kSouth}) PlayFirstCardOf(player);
        gCurrentPlayer = kEast;
        break;
    }
    case kEndOfDeal:
        break;
    }
}

struct Window {
    HWND hwnd = nullptr;
    HWND savedMain = nullptr;
};

// True while the fonts, brushes and deck that the scenes paint with exist: the
// scheme tests destroy them, and a scene after them must make them again.
inline bool GdiResourcesPresent() {
    return gTableFonts[0][0] != nullptr && gTableBrush != nullptr && gBlueBrush != nullptr &&
           gCornerBitmaps[0] != nullptr && gCardFaces[0][3][3] != nullptr;
}

// The colour slots as a new process has them until the settings assign them
// (zero, the label brushes unset), with the brushes of the mode in force: the
// scenes and their reference pictures are drawn so. Tests that assign the
// slots (tablet mode, schemes, layouts) leave theirs behind.
inline void ClearAssignedColourSlots() {
    DeleteSchemeBrushes();
    CreateSchemeBrushes();
    for (COLORREF* slot : {&gTableColour, &gTableTextColour, &gEditorColour, &gEditorTextColour, &gBorderColour,
                           &gBorderTextColour, &gBarColour, &gBarTextColour, &gLabelColour, &gLabelTextColour,
                           &gSelectionColour, &gSelectionTextColour})
        *slot = 0;
}

inline void PrepareResources() {
    HeadlessInstall();
    static bool made = false;
    if (made && GdiResourcesPresent()) return;
    if (!made) {
        InitCommonControls();
        LoadShortTexts();
        gShowMainToolbar = gShowSecondToolbar = false;
        gPlayerNames[0] = L"Sud";
        gPlayerNames[1] = L"Est";
        gPlayerNames[2] = L"Nord";
        gPlayerNames[3] = L"Ouest";
    }
    made = true;
    DestroyGdiResources();
    CreateGdiResources();
    LoadDeckGraphics();
}

inline Window OpenTable(int width, int height) {
    PrepareResources();
    ClearAssignedColourSlots();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"TableSceneWindow";
    RegisterClassW(&wc);
    Window w;
    w.savedMain = gMainWindow;
    w.hwnd = CreateWindowExW(0, L"TableSceneWindow", L"table", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                             nullptr, nullptr, nullptr);
    // The class outlives the window: a background that a scheme gave the main
    // window before is taken off.
    SetClassLongPtrW(w.hwnd, GCLP_HBRBACKGROUND, 0);
    HeadlessPumpMessages();
    gMainWindow = w.hwnd;
    RelayoutMainWindow();
    // The message bar starts empty, whatever the messages pumped above said.
    gStatusTextId = 0;
    gStatusMessageId = 0;
    return w;
}

// Closing a table that is not open (never opened, or closed already) leaves
// the main window alone: it is no longer the table's to give back.
inline void CloseTable(Window& w) {
    if (!w.hwnd) return;
    gMainWindow = w.savedMain;
    DestroyWindow(w.hwnd);
    w = {};
}

inline void PaintDirect(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    PaintMainWindow(dc);
    ReleaseDC(hwnd, dc);
}

}  // namespace table_scene
