/*
 * Turns a deck path into an open module handle and reads numbers, texts and names from it.
 * OpenDeckModule checks the path, loads the file as data and lets ValidateDeckModule judge it,
 * leaving the outcome in gDeckError. The face and back openers choose the path from the settings
 * and fall back to the program's own instance, so their callers get a handle they can pass on
 * without a null check. The resource readers share FindModuleResource, which treats the program
 * and a deck alike, and the loaders put their results in the globals below. A handle from an
 * opener goes back through CloseDeckModule.
 */
#include "resources/card_decks.h"

#include "resources/card_bitmaps.h"

#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/text_lookup.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

// These values hold until a deck is read; ReadDeckMetrics then replaces the metrics, and each
// OpenDeckModule call replaces the error.
std::int32_t gDeckError = kDeckNotChecked;
std::int32_t gDeckCardMargin = 3;
std::int32_t gDeckPictureFrame = 1;
std::int32_t gDeckNameMargin = 0;
std::int32_t gDeckCardNameWidth = 26;
std::int32_t gDeckCardNameHeight = 18;
std::int32_t gDeckCharNumber = 0;
std::int32_t gDeckColorNumber = 0;

const wchar_t* const kSuitCodes[4] = {L"c", L"d", L"h", L"s"};
const wchar_t* const kRankCodes[8] = {L"7", L"8", L"9", L"j", L"q", L"k", L"10", L"a"};
const wchar_t* const kFigureLetters[5][4] = {
    {L"1", L"R", L"D", L"V"}, {L"A", L"R", L"D", L"V"}, {L"A", L"K", L"Q", L"J"},
    {L"A", L"R", L"D", L"F"}, {L"A", L"K", L"D", L"B"}};
const wchar_t* const kDeckResourcePrefixes[14] = {L"v_", L"v_b", L"imag_", L"mask_", L"cn_", L"char_", L"mcn_",
                                                  L"mchar_", L"ssn_", L"psn_", L"psnwa_", L"shcn_", L"lscn_", L"cap_"};
const wchar_t* const kDeckTextKeys[4] = {L"FileVersion", L"AuthorName", L"AuthorInfo", L"WebSite"};
const wchar_t* const kDeckIntKeys[8] = {L"CardMargin", L"PictureFrame", L"NameMargin", L"xCardName",
                                        L"yCardName", L"CharNumber", L"ColorNumber", L"BackNoAuthor"};

// LoadDeckNames fills these buffers in place, so a pointer kept into them shows the new deck's
// names after a reload.
wchar_t gShortCardNames[10][kShortCardNameChars];
wchar_t gLongCardNames[8][kLongCardNameChars];
wchar_t gSuitNamesSingular[4][kSuitNameChars];
wchar_t gSuitNamesPlural[4][kSuitNameChars];
wchar_t gSuitNamesPluralBare[4][kSuitNameChars];
wchar_t gOwnSuitNamesSingular[4][kSuitNameChars];
wchar_t gOwnSuitNamesPlural[4][kSuitNameChars];

namespace {

constexpr int kVersionChars = 11;
LPCWSTR const kTextType = L"TEXT";
LPCWSTR const kIntType = L"ANYTYPE";

// The decimal value of a version text; 0 when it does not start with a digit.
int ParseVersion(const wchar_t* text) {
    // Reading stops at the first character that is not a digit, so "12.5" gives 12. Nine digits at
    // most means a top value of 999999999, which fits an int.
    long value = 0;
    int digits = 0;
    for (const wchar_t* p = text; *p >= L'0' && *p <= L'9' && digits < 9; ++p, ++digits) value = value * 10 + (*p - L'0');
    return static_cast<int>(value);
}

}  // namespace

DeckMetrics CurrentDeckMetrics() {
    // The values are matched to the DeckMetrics members by position, so both orders must change
    // together.
    return {gDeckCardMargin, gDeckPictureFrame, gDeckNameMargin, gDeckCardNameWidth,
            gDeckCardNameHeight, gDeckCharNumber, gDeckColorNumber};
}

int IsProgramModule(HMODULE module) { return module == nullptr || module == gInstance; }

bool FindModuleResource(HMODULE module, LPCWSTR type, const wchar_t* name, PeResource* out) {
    // The registry answers for the program itself and for deck modules alike.
    // A handle that is neither the program nor an open deck finds nothing.
    if (!IsProgramModule(module) && !PeModuleFromHandle(module)) return false;
    const void* data = nullptr;
    DWORD size = 0;
    // The instance handle and null both mean the program, and the lookup gets null for either.
    if (!FindProgramResource(IsProgramModule(module) ? nullptr : module, type, name, &data, &size)) return false;
    // Only a pointer and a size are handed on, no copy. A null out suits callers that ask just
    // whether the resource exists, such as HasBitmapResource.
    if (out) *out = {static_cast<const std::uint8_t*>(data), size};
    return true;
}

bool HasBitmapResource(HMODULE module, const wchar_t* name) {
    return FindModuleResource(module, MAKEINTRESOURCEW(kPeResourceBitmap), name, nullptr);
}

int LoadTextResource(HMODULE module, const wchar_t* name, wchar_t* buf, int bufChars) {
    if (!buf || bufChars < 1) return 0;
    buf[0] = 0;
    PeResource r;
    if (!FindModuleResource(module, kTextType, name, &r)) return 0;
    // The terminator may be missing: the text ends at the resource's end.
    int n = 0;
    // Two bytes make one character and an odd last byte is ignored: 5 bytes give at most 2
    // characters. The second limit keeps one place free for the terminator.
    for (std::uint32_t i = 0; i + 1 < r.size && n < bufChars - 1; i += 2) {
        // The low byte comes first, so the bytes 0x37 0x00 give "7".
        wchar_t c = static_cast<wchar_t>(r.data[i] | (r.data[i + 1] << 8));
        if (c == 0) break;
        buf[n++] = c;
    }
    buf[n] = 0;
    return n;
}

std::int32_t LoadIntResource(HMODULE module, const wchar_t* name) {
    PeResource r;
    if (!FindModuleResource(module, kIntType, name, &r)) return 0;
    // Shorter resources are read as far as they go.
    std::uint32_t v = 0;
    // The low byte comes first and absent bytes count as zero: 0x1A alone gives 26. A two-byte
    // 0xFF 0xFF therefore gives 65535, not -1.
    for (std::uint32_t i = 0; i < 4 && i < r.size; ++i) v |= static_cast<std::uint32_t>(r.data[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

DeckError ValidateDeckModule(HMODULE module) {
    // A trial load shows that the picture can really be decoded, not merely that its name exists;
    // the bitmap is dropped at once.
    HBITMAP trial = LoadBitmapResourceTinted(module, L"v_sj", kCardCorrectionDefault, -1, 0, 0);
    if (!trial) return kDeckUnreadable;
    DeleteObject(trial);
    wchar_t own[kVersionChars], deck[kVersionChars];
    // The returned lengths can be ignored, because a missing text leaves an empty buffer and that
    // parses as version 0.
    LoadTextResource(nullptr, L"FileVersion", own, kVersionChars);
    LoadTextResource(module, L"FileVersion", deck, kVersionChars);
    int deckVersion = ParseVersion(deck);
    // Zero has to be refused before the comparison, where it would pass as an old deck.
    if (deckVersion == 0) return kDeckUnreadable;
    // An equal or older deck is accepted: with program version 11, deck 11 passes and deck 12 is
    // refused. If the program's own text gave 0, every deck would be refused here.
    if (deckVersion > ParseVersion(own)) return kDeckNeedsNewerProgram;
    return kDeckValid;
}

// The data-file flag maps the module for resource lookups without running its entry point.
HMODULE LoadModuleAsData(const wchar_t* path) { return LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE); }

// On success the caller owns the handle and has to release it. Every refusal returns null with the
// reason in gDeckError, and a module already loaded is freed first.
HMODULE OpenDeckModule(const wchar_t* path) {
    gDeckError = kDeckValid;
    if (!path || !*path || !HasFileNamePart(path)) {
        gDeckError = kDeckNoFileChosen;
        return nullptr;
    }
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        gDeckError = kDeckNoSuchFile;
        return nullptr;
    }
    HMODULE module = LoadModuleAsData(path);
    if (!module) {
        // The loader's status describes its latest attempt, so it is read straight after the
        // failed load.
        gDeckError = GetLastPeModuleStatus() == kPeModuleNoFile ? kDeckNoSuchFile : kDeckUnreadable;
        return nullptr;
    }
    gDeckError = ValidateDeckModule(module);
    if (gDeckError != kDeckValid) {
        FreeLibrary(module);
        return nullptr;
    }
    return module;
}

bool IsValidDeckFile(const wchar_t* path) {
    HMODULE module = OpenDeckModule(path);
    if (!module) return false;
    FreeLibrary(module);
    return true;
}

void CloseDeckModule(HMODULE module) {
    // The program's own handle was not opened here and must not be released, so callers may pass
    // whatever the openers returned.
    if (!IsProgramModule(module)) FreeLibrary(module);
}

HMODULE OpenFaceDeckModule() {
    if (gCardFaceSource == 0) return gInstance;
    // Source 1 is the automatic deck, large for number 1 and small for other numbers; any other
    // non-zero source uses the chosen file.
    const std::wstring& path = gCardFaceSource == 1 ? (gAutoDeckNumber == 1 ? gAutoDeckPathLarge : gAutoDeckPathSmall)
                                                    : gCardFaceFile;
    HMODULE module = OpenDeckModule(path.c_str());
    if (module) return module;
    // The setting itself is changed, so later loads go straight to the program's faces instead of
    // trying the refused file again. gDeckError keeps the reason until the next deck is opened.
    gCardFaceSource = 0;   // saved with the other settings
    return gInstance;
}

HMODULE OpenBackDeckModule() {
    if (!gUseCustomBack) return gInstance;
    // A ".bmp" back is read by the back loader itself.
    if (IsBmpFile(gBackFile.c_str())) return gInstance;
    HMODULE module = OpenDeckModule(gBackFile.c_str());
    if (module) return module;
    gUseCustomBack = false;
    return gInstance;
}

void LoadDeckText(HMODULE module, const wchar_t* name, wchar_t* buf, int bufChars) {
    if (!buf || bufChars < 1) return;
    // An empty deck text counts as missing. For the program's module the deck step is skipped.
    if (!IsProgramModule(module) && LoadTextResource(module, name, buf, bufChars) > 0) return;
    LoadNamedText(name, buf, bufChars);
}

void ReadDeckMetrics(HMODULE module) {
    // A missing number reads as 0, so the lower bounds also serve as defaults: no "CardMargin"
    // gives 3, and a "PictureFrame" of -2 becomes 0.
    gDeckCardMargin = std::max<std::int32_t>(3, LoadIntResource(module, L"CardMargin"));
    gDeckPictureFrame = std::max<std::int32_t>(0, LoadIntResource(module, L"PictureFrame"));
    gDeckCardNameWidth = LoadIntResource(module, L"xCardName");
    // A stored 0 cannot be told from a missing value, and both take the program's own size.
    // Negative values are kept.
    if (gDeckCardNameWidth == 0) gDeckCardNameWidth = LoadIntResource(nullptr, L"xCardName");
    gDeckCardNameHeight = LoadIntResource(module, L"yCardName");
    if (gDeckCardNameHeight == 0) gDeckCardNameHeight = LoadIntResource(nullptr, L"yCardName");
    gDeckCharNumber = LoadIntResource(module, L"CharNumber");
    gDeckColorNumber = LoadIntResource(module, L"ColorNumber");
    gDeckNameMargin = LoadIntResource(module, L"NameMargin");
}

void LoadShortCardNames(HMODULE module) {
    for (int slot = 0; slot < 10; ++slot) {
        // Slots 8 and 9 are the trump nine and jack: the names of the nine and the jack.
        const wchar_t* code = slot < 8 ? kRankCodes[slot] : slot == 8 ? L"9" : L"j";
        // The code is part of the name, so slot 6 loads "shcn_10" and slot 8 loads "shcn_9" like
        // slot 2.
        LoadDeckText(module, (std::wstring(L"shcn_") + code).c_str(), gShortCardNames[slot], kShortCardNameChars);
    }
}

void LoadLongCardNames(HMODULE module) {
    for (int rank = 0; rank < 8; ++rank)
        LoadDeckText(module, (std::wstring(L"lscn_") + kRankCodes[rank]).c_str(), gLongCardNames[rank], kLongCardNameChars);
}

void LoadSuitNames(HMODULE module) {
    for (int suit = 0; suit < 4; ++suit) {
        std::wstring code = kSuitCodes[suit];
        LoadDeckText(module, (L"ssn_" + code).c_str(), gSuitNamesSingular[suit], kSuitNameChars);
        LoadDeckText(module, (L"psn_" + code).c_str(), gSuitNamesPlural[suit], kSuitNameChars);
        LoadDeckText(module, (L"psnwa_" + code).c_str(), gSuitNamesPluralBare[suit], kSuitNameChars);
        // The own names bypass both the deck and the language file, so they stay the same
        // whichever deck is in force.
        LoadTextResource(nullptr, (L"ssn_" + code).c_str(), gOwnSuitNamesSingular[suit], kSuitNameChars);
        LoadTextResource(nullptr, (L"psn_" + code).c_str(), gOwnSuitNamesPlural[suit], kSuitNameChars);
    }
}

void LoadDeckNames(HMODULE module) {
    // The section must be selected before the loads, since LoadDeckText hands LoadNamedText a name
    // but no section.
    SelectTextSection(L"[Cards and suits]");
    LoadShortCardNames(module);
    LoadSuitNames(module);
    LoadLongCardNames(module);
}
