// Card-deck files: opening and checking a deck (the program's own resources
// or a resource-only module ".card"/".dll" read as data), its metrics, its
// texts with their fallbacks (deck, language file, program), and the card
// and suit names the game's texts use. Building the pictures from a deck
// belongs to the card-bitmap code.
#pragma once

#include "platform/platform.h"
#include "platform/system/pe_module.h"

#include <cstdint>

// Result of the last check of a deck, picture or language file.
enum DeckError : std::int32_t {
    kDeckNotChecked = -1,
    kDeckValid = 0,
    kDeckNoFileChosen = 1,   // empty path, or a path without a file name
    kDeckNoSuchFile = 2,     // no such file, or the path names a folder
    kDeckUnreadable = 3,     // cannot be loaded, no "v_sj", "FileVersion" missing or 0
    kDeckNeedsNewerProgram = 4,
    kDeckNoBack = 5,         // no back of the chosen number
};
extern std::int32_t gDeckError;

// The metrics of the deck in force, in their stored order.
struct DeckMetrics {
    std::int32_t cardMargin, pictureFrame, nameMargin, cardNameWidth, cardNameHeight, charNumber, colorNumber;
};
extern std::int32_t gDeckCardMargin;
extern std::int32_t gDeckPictureFrame;
extern std::int32_t gDeckNameMargin;
extern std::int32_t gDeckCardNameWidth;
extern std::int32_t gDeckCardNameHeight;
extern std::int32_t gDeckCharNumber;
extern std::int32_t gDeckColorNumber;
DeckMetrics CurrentDeckMetrics();

// Suit codes by suit (clubs, diamonds, hearts, spades) and rank codes by rank
// (seven, eight, nine, jack, queen, king, ten, ace) inside resource names.
extern const wchar_t* const kSuitCodes[4];
extern const wchar_t* const kRankCodes[8];
// Corner letters of ace, king, queen and jack for each letter style.
extern const wchar_t* const kFigureLetters[5][4];
// Prefixes of a deck's resource names, in the order of the table of names.
extern const wchar_t* const kDeckResourcePrefixes[14];
extern const wchar_t* const kDeckTextKeys[4];
extern const wchar_t* const kDeckIntKeys[8];

// Names loaded for the texts of the game (capacities include the terminator).
constexpr int kShortCardNameChars = 5, kLongCardNameChars = 16, kSuitNameChars = 24;
extern wchar_t gShortCardNames[10][kShortCardNameChars];   // by slot
extern wchar_t gLongCardNames[8][kLongCardNameChars];      // by rank
extern wchar_t gSuitNamesSingular[4][kSuitNameChars];
extern wchar_t gSuitNamesPlural[4][kSuitNameChars];
extern wchar_t gSuitNamesPluralBare[4][kSuitNameChars];
extern wchar_t gOwnSuitNamesSingular[4][kSuitNameChars];
extern wchar_t gOwnSuitNamesPlural[4][kSuitNameChars];

// ---- Modules ----
// The program itself (its instance, or null) stands for the built-in deck.
int IsProgramModule(HMODULE module);
HMODULE OpenDeckModule(const wchar_t* path);           // checks, sets gDeckError; null when refused
DeckError ValidateDeckModule(HMODULE module);          // kDeckValid, kDeckUnreadable or kDeckNeedsNewerProgram
bool IsValidDeckFile(const wchar_t* path);             // opens, checks and releases; sets gDeckError
HMODULE OpenFaceDeckModule();
HMODULE OpenBackDeckModule();
void CloseDeckModule(HMODULE module);
HMODULE LoadModuleAsData(const wchar_t* path);         // the bare open, without checks

// ---- Resources of a module ----
// The raw bytes of a resource of the module or, for the program, of its own
// resources; false when absent.
bool FindModuleResource(HMODULE module, LPCWSTR type, const wchar_t* name, PeResource* out);
bool HasBitmapResource(HMODULE module, const wchar_t* name);
// The NUL-terminated text, cut to capacity; 0 and an empty buffer when missing.
int LoadTextResource(HMODULE module, const wchar_t* name, wchar_t* buf, int bufChars);
std::int32_t LoadIntResource(HMODULE module, const wchar_t* name);   // 0 when missing
// A deck file's non-empty text, else the language file's "TX<name>=", else the program's own.
void LoadDeckText(HMODULE module, const wchar_t* name, wchar_t* buf, int bufChars);
void ReadDeckMetrics(HMODULE module);

// ---- Names ----
void LoadShortCardNames(HMODULE module);
void LoadLongCardNames(HMODULE module);
void LoadSuitNames(HMODULE module);
// Selects "[Cards and suits]" and loads the three sets of names from the module.
void LoadDeckNames(HMODULE module);
