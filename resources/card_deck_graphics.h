// Everything the table needs from the deck in force, built at start-up and
// rebuilt whole after a language change, a change of the card graphics, a
// change of the automatic deck, or the reload command.
#pragma once

#include "platform/platform.h"

// Suit symbols by size 0-4 and suit, with their masks.
extern HBITMAP gSuitImages[5][4];
extern HBITMAP gSuitMasks[5][4];
// Work bitmaps of the card painters: element 0 upright (width x height),
// element 1 lying; the back images use elements 0, 1 and 3.
extern HBITMAP gCardFrameMasks[2];
extern HBITMAP gCardFrameImages[2];
extern HBITMAP gCardBackImages[4];

// The named bitmap of the deck, else the same name among the program's own.
HBITMAP LoadDeckBitmapOrOwn(HMODULE module, const wchar_t* name, const int* correction, int slot, int suit,
                            int colourContext);
void LoadSuitSymbols(HMODULE module);
void FreeSuitSymbols();
void CreateCardWorkBitmaps();
void DeleteCardWorkBitmaps();

void LoadDeckGraphics();
void FreeDeckGraphics();
// The reload command: takes up a deck file changed on disk.
void ReloadDeckGraphics();
