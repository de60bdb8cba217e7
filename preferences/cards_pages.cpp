// Pages 14-17 and 21 of the General preferences: card order, card graphics,
// pauses, delays and files.
#include "display/full_path_display.h"
#include "display/table_layout.h"
#include "engine/deal_model.h"
#include "engine/play_modes.h"
#include "engine/rule_predicates.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "preferences/general_page_controls.h"
#include "preferences/general_preferences.h"
#include "preferences/general_pages.h"
#include "preferences/preference_pages.h"
#include "platform/core/unicode.h"
#include "preferences/deck_previews.h"
#include "preferences/graphics_copy.h"
#include "resources/card_bitmaps.h"
#include "resources/card_deck_graphics.h"
#include "resources/help_topics.h"
#include "resources/card_decks.h"
#include "resources/path_helpers.h"
#include "shell/command_state.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <algorithm>

namespace {

// Saves the control's value as well as telling whether it changed. A call that is skipped
// therefore loses the user's input, so it must not stand behind a short-circuiting operator.
bool Changed(HWND dialog, int id) { return SaveBoundControl(dialog, id) != 0; }

// ---- 14 "Cartes" ----
void CardsSave(HWND dialog) {
    // Taken before the controls are saved, because saving overwrites it and the comparison below
    // needs the old direction.
    bool rightToLeftBefore = gSortCardsRightToLeft;
    bool vertical = Changed(dialog, 6703);
    if (vertical) {
        // The card faces are drawn with their names' direction.
        FreeDeckGraphics();
        LoadDeckGraphics();
        RelayoutMainWindow();
    }
    bool order = false;
    // Changed stands on the left of the || so that it runs for all four controls; the other way
    // round, the first change would leave the rest unsaved.
    for (int id : {6700, 6701, 6702, 6704}) order = Changed(dialog, id) || order;
    if (order) {
        // The window's layout depends on the direction only, so other changes of order just lay
        // out the hands again.
        if (gSortCardsRightToLeft != rightToLeftBefore) RelayoutMainWindow();
        RelayoutHandsAndResumeGame();
    }
    if (vertical || order) gPrefsRepaintNeeded = 1;
}

// ---- 15 "Graphismes": previews of the page's copy ----
void DrawPreviews(HWND dialog) {
    // Follows the box on the card order page if that page was visited, even before it is saved.
    gPreviewReversed = gGeneralPrefsVisited[14] ? IsChecked(dialog, 6701) != 0 : gSortCardsRightToLeft;
    DrawGraphicsFacePreview(GetDlgItem(dialog, 6751), gGraphicsCopy.faceCorrection);
    DrawGraphicsBackPreview(GetDlgItem(dialog, 6752), gGraphicsCopy.backCorrection);
}

// Lets both controls paint themselves at once and draws the cards over them afterwards. In the
// other order their background would wipe out the previews. It also serves as the page's paint
// operation.
void RedrawPreviews(HWND dialog) {
    for (int id : {6751, 6752}) {
        HWND preview = GetDlgItem(dialog, id);
        InvalidateRect(preview, nullptr, TRUE);
        UpdateWindow(preview);
    }
    DrawPreviews(dialog);
}

// Keeps the preview cards within the natural size of the trick area. For 240 the width is min(124,
// 76) = 76 and the height min(140, 116) = 116. For 100 the first terms are -16 and 0, and both
// limits become 1.
void SetPreviewLimit() {
    int t = gTrickAreaNaturalSize;
    gPreviewCardLimit.width = std::max(1, std::min(t - 116, (t - 12) / 3));
    gPreviewCardLimit.height = std::max(1, std::min(t - 100, (t - 8) / 2));
}

// Copies the settings in force into the page's copy, which the page and its dialogs then edit.
// GraphicsSave takes the same fields back, so a new field belongs in both and in
// GraphicsCopyDiffers.
void GraphicsLoad(HWND dialog) {
    GraphicsCopy& c = gGraphicsCopy;
    c.faceSource = gCardFaceSource;
    c.figureStyle = gFigureStyle;
    c.faceFile = gCardFaceFile;
    std::copy(gSuitColours, gSuitColours + 4, gSuitColoursPageCopy);
    c.useCustomBack = gUseCustomBack;
    c.standardBackNumber = gStandardBackNumber;
    c.backNumber = gBackNumber;
    c.cropBack = gCropBack;
    c.backFile = gBackFile;
    std::copy(gFaceCorrection, gFaceCorrection + 3, c.faceCorrection);
    std::copy(gBackCorrection, gBackCorrection + 3, c.backCorrection);
    c.applyZoom = gApplyZoom;
    c.zoomFactor = gZoomFactor;
    SetPreviewLimit();
    SetCheck(dialog, 6754, gApplyZoom);
    SetEditMarginsAndLimit(dialog, 6755, 3);
    // Setting the text raises EN_CHANGE; GraphicsCommand ignores it while gPrefsPageLoading is
    // set, so loading does not count as an edit.
    SetDlgItemInt(dialog, 6755, static_cast<UINT>(gZoomFactor), FALSE);
    EnableItem(dialog, 6755, gApplyZoom);
    SetDlgItemTextW(dialog, 6773, L"%");
}

// The common end of each change to the copy: new previews, a repaint noted for later and the Apply
// button enabled.
void GraphicsChanged(HWND dialog) {
    RedrawPreviews(dialog);
    gPrefsRepaintNeeded = 1;
    EnableGeneralApply(dialog, true);
}

void GraphicsCommand(HWND dialog, int id, WPARAM wParam) {
    switch (id) {
    case 6750:
        if (ShowCardFacesDialog(dialog)) GraphicsChanged(dialog);
        break;
    case 6753:
        if (ShowCardBacksDialog(dialog)) GraphicsChanged(dialog);
        break;
    case 6756:
        if (ShowColourAdjustDialog(dialog, true)) GraphicsChanged(dialog);
        break;
    case 6757:
        if (ShowColourAdjustDialog(dialog, false)) GraphicsChanged(dialog);
        break;
    case 6754:
        EnableItem(dialog, 6755, IsChecked(dialog, 6754) != 0);
        gGraphicsCopy.applyZoom = !gGraphicsCopy.applyZoom;
        GraphicsChanged(dialog);
        break;
    case 6755:
        if (HIWORD(wParam) != EN_CHANGE || gPrefsPageLoading) break;
        {
            // The edit keeps what was typed; the copy holds the value in range.
            int zoom = std::clamp(static_cast<int>(GetDlgItemInt(dialog, 6755, nullptr, FALSE)), 10, 400);
            // Keystrokes that leave the value in range unchanged, such as 400 becoming 999, cause
            // no redraw.
            if (zoom != gGraphicsCopy.zoomFactor) {
                gGraphicsCopy.zoomFactor = zoom;
                GraphicsChanged(dialog);
            }
        }
        break;
    default: break;
    }
}

// Compares the copy with the settings in force, field by field; file names that differ only in
// case count as the same.
bool GraphicsCopyDiffers() {
    const GraphicsCopy& c = gGraphicsCopy;
    return c.faceSource != gCardFaceSource || c.figureStyle != gFigureStyle || !EqualsNoCase(c.faceFile, gCardFaceFile) ||
           !std::equal(gSuitColours, gSuitColours + 4, gSuitColoursPageCopy) || c.useCustomBack != gUseCustomBack ||
           c.standardBackNumber != gStandardBackNumber || c.backNumber != gBackNumber || c.cropBack != gCropBack ||
           !EqualsNoCase(c.backFile, gBackFile) || !std::equal(gFaceCorrection, gFaceCorrection + 3, c.faceCorrection) ||
           !std::equal(gBackCorrection, gBackCorrection + 3, c.backCorrection) || c.applyZoom != gApplyZoom ||
           c.zoomFactor != gZoomFactor;
}

void GraphicsSave(HWND) {
    // Without a difference the decks are not loaded again and the window is not laid out anew.
    if (!GraphicsCopyDiffers()) return;
    const GraphicsCopy& c = gGraphicsCopy;
    // The old graphics go before the first setting changes, and the new ones are loaded only when
    // all settings are in place, so that loading sees no mixture of old and new.
    FreeDeckGraphics();
    gCardFaceSource = c.faceSource;
    gFigureStyle = c.figureStyle;
    gCardFaceFile = c.faceFile;
    std::copy(gSuitColoursPageCopy, gSuitColoursPageCopy + 4, gSuitColours);
    gUseCustomBack = c.useCustomBack;
    gStandardBackNumber = c.standardBackNumber;
    gBackNumber = c.backNumber;
    gCropBack = c.cropBack;
    gBackFile = c.backFile;
    std::copy(c.faceCorrection, c.faceCorrection + 3, gFaceCorrection);
    std::copy(c.backCorrection, c.backCorrection + 3, gBackCorrection);
    gApplyZoom = c.applyZoom;
    gZoomFactor = c.zoomFactor;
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
    // Both results are taken before the test below, so that each box is saved whatever the other
    // one gives.
    bool endBidding = Changed(dialog, 6801);
    bool gather = Changed(dialog, 6802);
    SaveBoundControl(dialog, 6803);
    if ((endBidding || gather) && IsCommandEnabled(1031)) {
        bool paused = IsCommandChecked(1031) != 0;
        // At the end of a trick or of the bidding, the pause should match the box for that moment.
        // If the game waits at the end of a trick and the user has just cleared that box, true
        // differs from false and the pause is toggled.
        if ((IsTrickEndStep() && paused != gClickToGatherTrick) ||
            (IsBiddingEndReached() && paused != gClickToEndBidding)) {
            CmdTogglePause();
            if (!paused) ResumeGameAfterSettingChange();
        }
    }
    bool stepByStep = IsChecked(dialog, 6800) != 0;
    // Only a changed box touches the speed. A speed other than 0 is thus kept when the box stays
    // clear, instead of being set to 1.
    if (stepByStep != gStepByStepShown) {
        gStepByStepShown = stepByStep;
        gGamePlaySpeed = stepByStep ? 0 : 1;
        // Posted rather than sent, so the main window handles the command after this save has
        // returned.
        if (gGameInProgress && gDealInProgress && !gDealIsReplay && gMainWindow != nullptr)
            PostMessageW(gMainWindow, WM_COMMAND, stepByStep ? 1032 : 1033, 0);
    }
}

// ---- 17 "Délais" ----
void DelaysLoad(HWND dialog) { EnableItem(dialog, 6850, !gInstantDeal); }

// Follows the box on the page straight away, while DelaysLoad goes by the saved setting.
void DelaysCommand(HWND dialog, int id, WPARAM) {
    if (id == 6856) EnableItem(dialog, 6850, !IsChecked(dialog, 6856));
}

// ---- 21 "Fichiers" ----
void FilesCommand(HWND, int id, WPARAM) {
    if (id == 7057) gPrefsRepaintNeeded = 1;
}

void FilesSave(HWND dialog) {
    // An empty field or 0 becomes 1, so at least one deal is kept.
    gSavedGameDealsMax = std::max(1, static_cast<int>(GetDlgItemInt(dialog, 7051, nullptr, FALSE)));
    // The command needs both the setting and an existing file; switching the setting on is not
    // enough by itself.
    if (Changed(dialog, 7050)) EnableCommand(120, gSaveGameDeals && LastGameFileExists());
    if (Changed(dialog, 7054)) CheckCommand(415, gKeepStatistics);
    for (int id : {7052, 7053, 7056, 7057}) SaveBoundControl(dialog, id);
    if (Changed(dialog, 7055)) RefreshFullPathDisplay();
    if (Changed(dialog, 7058)) ChooseHelpEngine();
}

// Each table names only the operations its page has; the others keep the defaults of the
// structure.
const GeneralPageOps kCardsPage{.save = CardsSave};
const GeneralPageOps kGraphicsPage{.load = GraphicsLoad, .save = GraphicsSave, .command = GraphicsCommand, .paint = RedrawPreviews};
const GeneralPageOps kPacePage{.load = PaceLoad, .save = PaceSave};
const GeneralPageOps kDelaysPage{.load = DelaysLoad, .command = DelaysCommand};
const GeneralPageOps kFilesPage{.save = FilesSave, .command = FilesCommand};

}  // namespace

// Finds the operations by page number and returns null for pages that are not handled here, which
// the caller has to expect.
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

// Defined outside the unnamed namespace because the card faces dialog works on the same copy.
GraphicsCopy gGraphicsCopy;

// For the built-in faces this still gives the automatic deck's path, so it has to be used together
// with IsPreviewFaceBuiltIn.
std::wstring PreviewFaceDeckPath() {
    if (gGraphicsCopy.faceSource == 2) return gGraphicsCopy.faceFile;
    return gAutoDeckNumber == 0 ? gAutoDeckPathSmall : gAutoDeckPathLarge;
}

bool IsPreviewFaceBuiltIn() {
    // An automatic deck that is no valid deck shows the built-in faces.
    if (gGraphicsCopy.faceSource == 1) {
        std::wstring path = PreviewFaceDeckPath();
        // This changes the copy itself: source 1 becomes 0, and later calls then answer true
        // without testing the file again.
        if (!HasFileNamePart(path.c_str()) || !IsValidDeckFile(path.c_str())) gGraphicsCopy.faceSource = 0;
    }
    return gGraphicsCopy.faceSource == 0;
}

void DrawGraphicsFacePreview(HWND window, const int* correction) {
    // Asked first, since it may change the source on which the path in the next call depends.
    bool builtIn = IsPreviewFaceBuiltIn();
    DrawFacePreview(window, PreviewFaceDeckPath().c_str(), builtIn, true, gPreviewReversed, correction,
                    gGraphicsCopy.figureStyle, 1);
}

// The standard and the deck's own backs are numbered apart, so the number is taken from the field
// that matches useCustomBack.
void DrawGraphicsBackPreview(HWND window, const int* correction) {
    const GraphicsCopy& c = gGraphicsCopy;
    DrawBackPreview(window, c.backFile.c_str(), !c.useCustomBack, c.useCustomBack ? c.backNumber : c.standardBackNumber,
                    true, gPreviewReversed, !c.cropBack, correction);
}
