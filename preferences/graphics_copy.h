// The "Graphismes" page's working copy of the card graphics settings, which
// its sub-dialogs edit and the page commits when the preferences are confirmed.
#pragma once

#include "platform/platform.h"

#include <string>

struct GraphicsCopy {
    int faceSource = 0;  // 0 built-in, 1 automatic, 2 a deck file
    int figureStyle = 0;
    std::wstring faceFile;
    bool useCustomBack = false;
    int standardBackNumber = 1;
    int backNumber = 1;
    bool cropBack = false;
    std::wstring backFile;
    int faceCorrection[3] = {100, 100, 100};
    int backCorrection[3] = {100, 100, 100};
    bool applyZoom = false;
    int zoomFactor = 100;
};
extern GraphicsCopy gGraphicsCopy;

// The face deck the previews show, for the copy's source.
std::wstring PreviewFaceDeckPath();
bool IsPreviewFaceBuiltIn();
// The sample of the face or back, from the copy and the given correction.
void DrawGraphicsFacePreview(HWND window, const int* correction);
void DrawGraphicsBackPreview(HWND window, const int* correction);

// Runs the adjustment on the faces' (forFaces) or the backs' correction of
// the copy; true when it changed.
bool ShowColourAdjustDialog(HWND owner, bool forFaces);
// The value label of a correction: gamma "1.00", the others "-20%".
std::wstring ColourAdjustValueText(int kind, int value);

// The back of the copy: built-in by number or from a file; true when it changed.
bool ShowCardBacksDialog(HWND owner);
// Backs "v_b" 1, 2 ... of a deck (the program's own when builtIn), up to 999;
// 0 for a file that is no valid deck.
int CountDeckBacks(const wchar_t* path, bool builtIn);
// The faces of the copy: source, letters, suit colours and deck file; true when they changed.
bool ShowCardFacesDialog(HWND owner);
