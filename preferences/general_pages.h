// The pages of the General preferences: what each adds to the table-driven
// protocol (dependencies between controls, side effects of its save, buttons
// and drawing). A missing operation does the plain thing: no dependencies,
// nothing more to load, the bound controls saved.
#pragma once

#include "platform/platform.h"

constexpr int kGeneralPageCount = 21;

struct GeneralPageOps {
    void (*refresh)(HWND dialog) = nullptr;
    void (*texts)(HWND dialog) = nullptr;
    void (*load)(HWND dialog) = nullptr;
    void (*save)(HWND dialog) = nullptr;
    void (*command)(HWND dialog, int id, WPARAM wParam) = nullptr;
    void (*paint)(HWND dialog) = nullptr;
    bool (*drawItem)(HWND dialog, const DRAWITEMSTRUCT* item) = nullptr;
    void (*timer)(HWND dialog, UINT_PTR id) = nullptr;
    void (*activated)(HWND dialog) = nullptr;
};

// Pages 1-7, 8, 9-13, 14-17 and 21, 18-20.
const GeneralPageOps* DisplayPageOps(int page);
const GeneralPageOps* ColourPageOps(int page);
const GeneralPageOps* PlayPageOps(int page);
const GeneralPageOps* CardsPageOps(int page);
const GeneralPageOps* SoundPageOps(int page);

// Stops what the sound and voice pages play, and the voices' listen-to-all.
void StopSoundPages(HWND dialog);

// Enabling is ignored while a page is being filled; disabling moves the focus to OK.
void EnableGeneralApply(HWND dialog, bool enable);
