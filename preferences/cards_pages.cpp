// Pages 14-17 and 21 of the General preferences: card order, card graphics,
// pauses, delays and files.
#include "display/full_path_display.h"
#include "display/table_layout.h"
#include "engine/deal_model.h"
#include "engine/play_modes.h"
#include "engine/rule_predicates.h"
#include "files/settings_keys.h"
#include "preferences/general_page_controls.h"
#include "preferences/general_pages.h"
#include "preferences/preference_pages.h"
#include "resources/card_deck_graphics.h"
#include "shell/command_state.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <algorithm>

namespace {

bool Changed(HWND dialog, int id) { return SaveBoundControl(dialog, id) != 0; }

// ---- 14 "Cartes" ----
void CardsSave(HWND dialog) {
    bool rightToLeftBefore = gSortCardsRightToLeft;
    bool vertical = Changed(dialog, 6703);
    if (vertical) {
        // The card faces are drawn with their names' direction.
        FreeDeckGraphics();
        LoadDeckGraphics();
        RelayoutMainWindow();
    }
    bool order = false;
    for (int id : {6700, 6701, 6702, 6704}) order = Changed(dialog, id) || order;
    if (order) {
        if (gSortCardsRightToLeft != rightToLeftBefore) RelayoutMainWindow();
        RelayoutHandsAndResumeGame();
    }
    if (vertical || order) gPrefsRepaintNeeded = 1;
}

// ---- 15 "Graphismes": the zoom on the page's copy ----
struct GraphicsCopy {
    bool applyZoom = false;
    int zoomFactor = 100;
};
GraphicsCopy gGraphicsCopy;

void GraphicsLoad(HWND dialog) {
    gGraphicsCopy = {gApplyZoom, gZoomFactor};
    SetCheck(dialog, 6754, gApplyZoom);
    SetEditMarginsAndLimit(dialog, 6755, 3);
    SetDlgItemInt(dialog, 6755, static_cast<UINT>(gZoomFactor), FALSE);
    EnableItem(dialog, 6755, gApplyZoom);
    SetDlgItemTextW(dialog, 6773, L"%");
    // The card graphics dialogs are not part of the program yet.
    for (int id : {6750, 6753, 6756, 6757}) EnableItem(dialog, id, false);
}

void GraphicsCommand(HWND dialog, int id, WPARAM wParam) {
    if (id == 6754) {
        EnableItem(dialog, 6755, IsChecked(dialog, 6754) != 0);
        gGraphicsCopy.applyZoom = !gGraphicsCopy.applyZoom;
        gPrefsRepaintNeeded = 1;
    } else if (id == 6755 && HIWORD(wParam) == EN_CHANGE && !gPrefsPageLoading) {
        // The edit keeps what was typed; the copy holds the value in range.
        int zoom = std::clamp(static_cast<int>(GetDlgItemInt(dialog, 6755, nullptr, FALSE)), 10, 400);
        if (zoom != gGraphicsCopy.zoomFactor) {
            gGraphicsCopy.zoomFactor = zoom;
            gPrefsRepaintNeeded = 1;
        }
    }
}

void GraphicsSave(HWND) {
    if (gGraphicsCopy.applyZoom == gApplyZoom && gGraphicsCopy.zoomFactor == gZoomFactor) return;
    FreeDeckGraphics();
    gApplyZoom = gGraphicsCopy.applyZoom;
    gZoomFactor = gGraphicsCopy.zoomFactor;
    LoadDeckGraphics();
    RelayoutMainWindow();
    gPrefsRepaintNeeded = 1;
}

// ---- 16 "Rythme" ----
bool gStepByStepShown = false;

void PaceLoad(HWND dialog) {
    gStepByStepShown = gGamePlaySpeed == 0;
    SetCheck(dialog, 6800, gStepByStepShown);
}

void PaceSave(HWND dialog) {
    bool endBidding = Changed(dialog, 6801);
    bool gather = Changed(dialog, 6802);
    SaveBoundControl(dialog, 6803);
    if ((endBidding || gather) && IsCommandEnabled(1031)) {
        bool paused = IsCommandChecked(1031) != 0;
        if ((IsTrickEndStep() && paused != gClickToGatherTrick) ||
            (IsBiddingEndReached() && paused != gClickToEndBidding)) {
            CmdTogglePause();
            if (!paused) ResumeGameAfterSettingChange();
        }
    }
    bool stepByStep = IsChecked(dialog, 6800) != 0;
    if (stepByStep != gStepByStepShown) {
        gStepByStepShown = stepByStep;
        gGamePlaySpeed = stepByStep ? 0 : 1;
        if (gGameInProgress && gDealInProgress && !gDealIsReplay && gMainWindow != nullptr)
            PostMessageW(gMainWindow, WM_COMMAND, stepByStep ? 1032 : 1033, 0);
    }
}

// ---- 17 "Délais" ----
void DelaysLoad(HWND dialog) { EnableItem(dialog, 6850, !gInstantDeal); }

void DelaysCommand(HWND dialog, int id, WPARAM) {
    if (id == 6856) EnableItem(dialog, 6850, !IsChecked(dialog, 6856));
}

// ---- 21 "Fichiers" ----
void FilesCommand(HWND, int id, WPARAM) {
    if (id == 7057) gPrefsRepaintNeeded = 1;
}

void FilesSave(HWND dialog) {
    gSavedGameDealsMax = std::max(1, static_cast<int>(GetDlgItemInt(dialog, 7051, nullptr, FALSE)));
    SaveBoundControl(dialog, 7050);
    if (Changed(dialog, 7054)) CheckCommand(415, gKeepStatistics);
    for (int id : {7052, 7053, 7056, 7057}) SaveBoundControl(dialog, id);
    if (Changed(dialog, 7055)) RefreshFullPathDisplay();
    SaveBoundControl(dialog, 7058);
}

const GeneralPageOps kCardsPage{.save = CardsSave};
const GeneralPageOps kGraphicsPage{.load = GraphicsLoad, .save = GraphicsSave, .command = GraphicsCommand};
const GeneralPageOps kPacePage{.load = PaceLoad, .save = PaceSave};
const GeneralPageOps kDelaysPage{.load = DelaysLoad, .command = DelaysCommand};
const GeneralPageOps kFilesPage{.save = FilesSave, .command = FilesCommand};

}  // namespace

const GeneralPageOps* CardsPageOps(int page) {
    switch (page) {
    case 14: return &kCardsPage;
    case 15: return &kGraphicsPage;
    case 16: return &kPacePage;
    case 17: return &kDelaysPage;
    case 21: return &kFilesPage;
    default: return nullptr;
    }
}
