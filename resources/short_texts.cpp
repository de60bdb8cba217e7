/*
 * Fills fixed global buffers with short words, mostly by walking one table of section, text id,
 * buffer and capacity, then uses them to put card and suit names into texts and to build player
 * labels. LoadShortTexts comes first: the substitutions read the markers it loads, and
 * BuildPlayerNameLabels reads its seat names. On a language change ForgetDefaultPlayerNames has to
 * run while the old seat names are still in place, followed by LoadShortTexts and
 * BuildPlayerNameLabels. Composed texts that are too long are cut to their buffer.
 */
#include "resources/short_texts.h"

#include "files/settings_keys.h"
#include "resources/card_decks.h"
#include "resources/format_sanitise.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"

#include <cwctype>

// Filled through LoadBuiltInText with the same ids, 31004 to 31007, that the table uses for
// gSeatNames, so the two arrays can differ when a language file is loaded.
wchar_t gBuiltinSeatNames[4][10];
wchar_t gTextReadOnlySuffix[30];
wchar_t gTextGameInProgressSuffix[30];
wchar_t gTextContract[15];
wchar_t gTextTaker[15];
wchar_t gTextDeclarer[15];
wchar_t gSeatNames[4][10];
wchar_t gComparisonSideNames[2][20];
wchar_t gTextNumberSign[7];
wchar_t gTextDoubled[12];
wchar_t gTextRedoubled[12];
wchar_t gTextVoidDeal[12];
wchar_t gTextTrickNumber[15];
wchar_t gTextJackOfSpades[40];
// Labels [4] and [6] both come from text 31154, so changing that text changes both.
wchar_t gScoreBoxLabels[9][15];
wchar_t gTextAll[7];
wchar_t gTextVisionCount[16];
wchar_t gTextVisionCountRange[20];
wchar_t gBidNames[10][15];
wchar_t gTextNoTrumpShort[3];
wchar_t gTextAllTrumpShort[3];
// LoadShortTexts writes only [4] and [5], from the same ids as gBidNames[6] and [7].
wchar_t gLongTrumpNames[6][15];
wchar_t gTextTrump[10];
// Types 1, 3 and 6 share text 31604.
wchar_t gMeldTypeNames[7][18];
wchar_t gTextBelote[18];
wchar_t gTextRebelote[18];
wchar_t gTextOfTrump[25];
wchar_t gTextTrumpFormat[18];
wchar_t gTextWinsGame[24];
wchar_t gResultWords[4][24];
wchar_t gTextMadeCapotShort[10];
wchar_t gTextMadeCapot[24];
wchar_t gTextCapotMark[2];
wchar_t gTextChooseFaceDeckTitle[100];
wchar_t gTextChooseBackTitle[100];
wchar_t gTextChooseBackgroundTitle[100];
wchar_t gTextChooseLanguageTitle[100];
wchar_t gTextEmpty[18];
wchar_t gDealFileFilter[kDealFileFilterChars];
wchar_t gLabelColon[3] = L" :";
wchar_t gLabelColonSpace[4] = L" : ";
wchar_t gCardMarkerJack[16];
wchar_t gSuitMarkerSingular[24];
wchar_t gSuitMarkerPlural[24];
wchar_t gSuitMarkerPluralBare[24];
wchar_t gTeamSeatLabels[2][21];
wchar_t gTeamNames[2][21];
wchar_t gTeamSeatInitials[2][3];
wchar_t gTeamInitials[2][3];
wchar_t gTeamInitialLabels[2][21];
wchar_t gSeatShortLabels[4][10];
wchar_t gBothTeamsInitialsSuffix[11];
wchar_t gTeamInitialsSuffix[2][6];

namespace {

// How a loaded text is made safe before it serves as a format.
enum class Safe { None, OneInt, TwoInts, OneText };

// One row of the loading table. The buffer is a global array that the row points to but does not
// own.
struct ShortText {
    const wchar_t* section;   // null: the whole language file
    int id;
    wchar_t* buffer;
    int capacity;
    Safe safe;
};

// Deduces the capacity from the array itself, so resizing a buffer needs no change in the table. A
// plain pointer does not compile here.
template <int N>
constexpr ShortText Entry(const wchar_t* section, int id, wchar_t (&buffer)[N], Safe safe = Safe::None) {
    return {section, id, buffer, N, safe};
}

// LoadShortTexts compares sections by address, not by content, so rows of one section should use
// the same constant.
constexpr const wchar_t* kShort = L"[Short texts]";
constexpr const wchar_t* kBidding = L"[Bidding box]";
constexpr const wchar_t* kMelds = L"[Belote melds]";
constexpr const wchar_t* kResults = L"[Results]";

// The texts of the table in their loading order; the composed ones
// (suffixes, counts, the empty mark, the filter) are built apart.
const ShortText kShortTexts[] = {
    Entry(kShort, 31010, gTextContract), Entry(kShort, 31002, gTextTaker), Entry(kShort, 31003, gTextDeclarer),
    Entry(kShort, 31004, gSeatNames[0]), Entry(kShort, 31005, gSeatNames[1]), Entry(kShort, 31006, gSeatNames[2]),
    Entry(kShort, 31007, gSeatNames[3]), Entry(kShort, 31008, gComparisonSideNames[0]),
    Entry(kShort, 31009, gComparisonSideNames[1]), Entry(kShort, 31021, gTextNumberSign),
    Entry(kShort, 31011, gTextDoubled), Entry(kShort, 31012, gTextRedoubled), Entry(kShort, 31013, gTextVoidDeal),
    Entry(kShort, 31014, gTextTrickNumber, Safe::OneInt), Entry(kShort, 31015, gTextJackOfSpades),
    Entry(kShort, 31150, gScoreBoxLabels[0]), Entry(kShort, 31151, gScoreBoxLabels[1]),
    Entry(kShort, 31152, gScoreBoxLabels[2]), Entry(kShort, 31105, gScoreBoxLabels[3]),
    Entry(kShort, 31154, gScoreBoxLabels[4]), Entry(kShort, 31101, gScoreBoxLabels[5]),
    Entry(kShort, 31154, gScoreBoxLabels[6]), Entry(kShort, 31153, gScoreBoxLabels[7]),
    Entry(kShort, 31102, gScoreBoxLabels[8]), Entry(kShort, 31170, gTextAll),
    Entry(kShort, 31172, gTextVisionCountRange, Safe::TwoInts),
    Entry(kBidding, 31200, gBidNames[0]), Entry(kBidding, 31208, gBidNames[1]), Entry(kBidding, 31205, gBidNames[6]),
    Entry(kBidding, 31207, gBidNames[7]), Entry(kBidding, 31202, gBidNames[8]), Entry(kBidding, 31203, gBidNames[9]),
    Entry(kBidding, 31204, gTextNoTrumpShort), Entry(kBidding, 31206, gTextAllTrumpShort),
    Entry(kBidding, 31205, gLongTrumpNames[4]), Entry(kBidding, 31207, gLongTrumpNames[5]),
    Entry(kBidding, 31209, gTextTrump),
    Entry(kMelds, 31600, gMeldTypeNames[0]), Entry(kMelds, 31604, gMeldTypeNames[1]),
    Entry(kMelds, 31601, gMeldTypeNames[2]), Entry(kMelds, 31604, gMeldTypeNames[3]),
    Entry(kMelds, 31602, gMeldTypeNames[4]), Entry(kMelds, 31603, gMeldTypeNames[5]),
    Entry(kMelds, 31604, gMeldTypeNames[6]), Entry(kMelds, 31620, gTextBelote), Entry(kMelds, 31621, gTextRebelote),
    Entry(kMelds, 31623, gTextOfTrump), Entry(kMelds, 31625, gTextTrumpFormat, Safe::OneText),
    Entry(kResults, 32000, gTextWinsGame), Entry(kResults, 32001, gResultWords[1]),
    Entry(kResults, 32005, gResultWords[2]), Entry(kResults, 32004, gResultWords[3]),
    Entry(kResults, 32006, gTextMadeCapotShort), Entry(kResults, 32007, gTextMadeCapot),
    Entry(kResults, 32008, gTextCapotMark),
    Entry(nullptr, 42355, gTextChooseFaceDeckTitle), Entry(nullptr, 42406, gTextChooseBackTitle),
    Entry(nullptr, 42077, gTextChooseBackgroundTitle), Entry(nullptr, 41204, gTextChooseLanguageTitle),
};

// Works in place on the loaded buffer, after any cut to its capacity, so what is checked is the
// very text that later serves as a format.
void MakeSafe(wchar_t* text, Safe safe) {
    switch (safe) {
    case Safe::None: break;
    case Safe::OneInt: SanitiseFormatFor1Arg(text, L'd'); break;
    case Safe::TwoInts: SanitiseFormatFor2Args(text, L'd', L'd'); break;
    case Safe::OneText: SanitiseFormatFor1Arg(text, L's'); break;
    }
}

// Copies up to the first zero, since it passes c_str(). A text with zeros inside, such as the file
// filter, needs its own loop.
void CopyWhole(wchar_t* dst, int dstChars, const std::wstring& text) { CopyTextBounded(dst, dstChars, text.c_str()); }

// The colon style follows the language: French (no language file, or code 0)
// puts a blank before the colon.
void LoadColonStyle() {
    const bool french = !IsLanguageFileLoaded() || gLanguageCode == 0;
    // The blank styles use the full capacity: two characters and a terminator here, three and a
    // terminator below.
    CopyTextBounded(gLabelColon, 3, french ? L" :" : L":");
    CopyTextBounded(gLabelColonSpace, 4, french ? L" : " : L": ");
}

// "<41104> (*.qvn)\*.qvn\<41017> (*.*)\*.*\" with every '\' a zero, so that
// the filter ends with two zeros even when it is cut.
void LoadDealFileFilter() {
    std::wstring filter = TextOf(41104) + L" (*.qvn)\\*.qvn\\" + TextOf(41017) + L" (*.*)\\*.*\\";
    // Leaves two cells for the closing zeros: at most 1022 characters of the 1024 are kept, and
    // the zeros then go to indexes 1022 and 1023.
    if (filter.size() > kDealFileFilterChars - 2) filter.resize(kDealFileFilterChars - 2);
    // A backslash inside one of the two loaded texts would also become a zero and split the filter
    // at that point.
    for (wchar_t& c : filter)
        if (c == L'\\') c = 0;
    // Copied by count, because the filter now holds zeros that would end an ordinary text copy
    // after its first part.
    std::size_t i = 0;
    for (; i < filter.size(); ++i) gDealFileFilter[i] = filter[i];
    gDealFileFilter[i] = 0;
    gDealFileFilter[i + 1] = 0;
}

// Compares whole texts, folding case with towlower, so accented letters depend on the C locale.
// The zero test inside the loop stops before reading past a shorter b, and the last line rejects a
// longer one.
bool EqualNoCase(const std::wstring& a, const wchar_t* b) {
    std::size_t n = a.size();
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] == 0 || std::towlower(a[i]) != std::towlower(b[i])) return false;
    return b[n] == 0;
}

// A text shorter than n comes back whole, and an empty one stays empty.
std::wstring FirstChars(const std::wstring& text, std::size_t n) { return text.substr(0, n); }

// The test for an empty marker matters because FindNoCase reports an empty word at position 0,
// which would insert the replacement at the front of the text.
bool ReplaceMarker(std::wstring& text, const wchar_t* marker, const wchar_t* replacement) {
    // An empty marker never matches.
    if (!marker || !*marker || FindNoCase(text.c_str(), marker) == kNotFound) return false;
    return ReplaceFirstNoCase(text, marker, replacement);
}

}  // namespace

// The order of steps counts here: the selected section decides where a text is looked up, and some
// texts are composed from others already loaded.
void LoadShortTexts() {
    ClearTextSection();
    for (int seat = 0; seat < 4; ++seat) {
        std::wstring french;
        LoadBuiltInText(31004 + seat, french);
        CopyWhole(gBuiltinSeatNames[seat], 10, french);
    }
    CopyWhole(gTextReadOnlySuffix, 30, L" - " + TextOf(31000));
    CopyWhole(gTextGameInProgressSuffix, 30, L" - " + TextOf(31001));
    // The colon is part of a label below, so its style comes first.
    LoadColonStyle();
    // Null matches the cleared section above. Rows of one section stand together in the table, so
    // a section is selected once per group; a row placed elsewhere would still load, at the cost
    // of more switches.
    const wchar_t* selected = nullptr;
    for (const ShortText& t : kShortTexts) {
        if (t.section != selected) {
            if (t.section) SelectTextSection(t.section);
            else ClearTextSection();
            selected = t.section;
        }
        if (t.section) LoadSectionText(t.buffer, t.capacity, t.id);
        else LoadText(t.buffer, t.capacity, t.id);
        MakeSafe(t.buffer, t.safe);
        // Has to happen inside the loop, while the section of text 31170 is still selected for
        // 31171. The result is cut to 15 characters.
        if (t.id == 31170) {   // the count label follows "Tous" in the section
            CopyWhole(gTextVisionCount, 16, SectionTextOf(31171) + gLabelColon + L"  ");
        }
    }
    SelectTextSection(L"[Error messages]");
    CopyWhole(gTextEmpty, 18, L" " + SectionTextOf(30518) + L" ");
    // The filter's two texts are looked up without a section.
    ClearTextSection();
    LoadDealFileFilter();
    LoadCardAndSuitTexts();
}

// Loads the words to search for, by name instead of by number. The section stays selected on
// return, so a caller that needs another one must select it.
void LoadCardAndSuitTexts() {
    SelectTextSection(L"[Cards and suits]");
    LoadNamedText(L"lscn_j", gCardMarkerJack, 16);
    LoadNamedText(L"ssn_s", gSuitMarkerSingular, 24);
    LoadNamedText(L"psn_s", gSuitMarkerPlural, 24);
    LoadNamedText(L"psnwa_s", gSuitMarkerPluralBare, 24);
}

// The tests stop at the first marker found. Markers match anywhere in the text, so if one marker
// is contained in another, the earlier test decides which part is replaced. A suit outside 0 to 3
// leaves the text alone; suit 3 can still return true, as its own names serve as the last two
// markers.
bool SubstituteSuitName(std::wstring& text, int suit) {
    if (suit < 0 || suit > 3) return false;
    return ReplaceMarker(text, gSuitMarkerPluralBare, gSuitNamesPluralBare[suit]) ||
           ReplaceMarker(text, gSuitMarkerPlural, gSuitNamesPlural[suit]) ||
           ReplaceMarker(text, gSuitMarkerSingular, gSuitNamesSingular[suit]) ||
           ReplaceMarker(text, gOwnSuitNamesPlural[3], gOwnSuitNamesPlural[suit]) ||
           ReplaceMarker(text, gOwnSuitNamesSingular[3], gOwnSuitNamesSingular[suit]);
}

// The buffer is written back only after a replacement, so a text without a marker stays exactly as
// it was. A longer suit name can push the end of the text out of the buffer.
bool SubstituteSuitName(wchar_t* text, int textChars, int suit) {
    if (!text || textChars < 1) return false;
    std::wstring work(text);
    bool replaced = SubstituteSuitName(work, suit);
    if (replaced) CopyTextBounded(text, textChars, work.c_str());
    return replaced;
}

// Works on a copy, so dst may be the template's own buffer. A rank outside 0 to 7 keeps the jack's
// name and a suit outside 0 to 3 keeps the suit marker; a null template gives an empty text.
void FormatCardText(wchar_t* dst, int dstChars, int rank, int suit, const wchar_t* templateText) {
    if (!dst || dstChars < 1) return;
    std::wstring work = templateText ? templateText : L"";
    if (rank >= 0 && rank < 8) ReplaceMarker(work, gCardMarkerJack, gLongCardNames[rank]);
    SubstituteSuitName(work, suit);
    CopyTextBounded(dst, dstChars, work.c_str());
}

// Substitutes in the full text and cuts afterwards, so a marker near the end is found even where
// the buffer would have cut it.
void LoadTextWithSuit(wchar_t* buf, int bufChars, int suit, int textId) {
    if (!buf || bufChars < 1) return;
    std::wstring work = TextOf(textId);
    SubstituteSuitName(work, suit);
    CopyTextBounded(buf, bufChars, work.c_str());
}

// Empty names are first filled with the defaults, because all the labels below read them. The
// filled names stay in gPlayerNames until ForgetDefaultPlayerNames clears them.
void BuildPlayerNameLabels() {
    for (int seat = 0; seat < 4; ++seat)
        if (gPlayerNames[seat].empty()) gPlayerNames[seat] = FirstChars(gSeatNames[seat], kPlayerNameChars - 1);
    for (int i = 0; i < 2; ++i)
        if (gComparisonSideCustomNames[i].empty()) gComparisonSideCustomNames[i] = gComparisonSideNames[i];
    std::wstring initials[2];
    for (int team = 0; team < 2; ++team) {
        // Partners differ by 2, and the XOR flips that bit: team 0 pairs seats 2 and 0, team 1
        // pairs seats 1 and 3, in that order in the labels.
        const int p = team == 0 ? 2 : 1, q = p ^ 2;
        const std::wstring seatP = gSeatNames[p], seatQ = gSeatNames[q];
        const std::wstring& nameP = gPlayerNames[p];
        const std::wstring& nameQ = gPlayerNames[q];
        const std::wstring seatLabel = seatP + L"-" + seatQ;
        CopyWhole(gTeamSeatLabels[team], 21, seatLabel);
        // Both partners must bear their seat's name. If just one was renamed, both are shortened:
        // "Martin" and "Paul" give "Mar-Pau".
        const bool seatNamed = EqualNoCase(nameP, gSeatNames[p]) && EqualNoCase(nameQ, gSeatNames[q]);
        CopyWhole(gTeamNames[team], 21, seatNamed ? seatLabel : FirstChars(nameP, 3) + L"-" + FirstChars(nameQ, 3));
        const std::wstring seatInitials = FirstChars(seatP, 1) + FirstChars(seatQ, 1);
        CopyWhole(gTeamSeatInitials[team], 3, seatInitials);
        initials[team] = FirstChars(nameP, 1) + FirstChars(nameQ, 1);
        CopyWhole(gTeamInitials[team], 3, initials[team]);
        CopyWhole(gTeamInitialLabels[team], 21, FirstChars(seatP, 1) + L"-" + FirstChars(seatQ, 1));
        // Two characters before the initials, two initials and the bracket make 5, which with the
        // terminator fills the buffer of 6.
        CopyWhole(gTeamInitialsSuffix[team], 6, L" (" + initials[team] + L")");
    }
    for (int seat = 0; seat < 4; ++seat) {
        const std::wstring& name = gPlayerNames[seat];
        // A default name is shown as the whole seat name, a user's name as its first three
        // characters.
        CopyWhole(gSeatShortLabels[seat], 10, EqualNoCase(name, gSeatNames[seat]) ? std::wstring(gSeatNames[seat]) : FirstChars(name, 3));
    }
    // Needs the initials of both teams, hence after the loop. " (AB + CD)" is 10 characters, which
    // with the terminator fills the buffer of 11.
    CopyWhole(gBothTeamsInitialsSuffix, 11, L" (" + initials[0] + L" + " + initials[1] + L")");
}

// Undoes the filling made by BuildPlayerNameLabels, so that the next call can put in the names of
// a new language. A name the user typed that equals the default, in any case, is cleared too.
void ForgetDefaultPlayerNames() {
    for (int seat = 0; seat < 4; ++seat)
        if (EqualNoCase(gPlayerNames[seat], gSeatNames[seat])) gPlayerNames[seat].clear();
    for (int i = 0; i < 2; ++i)
        if (EqualNoCase(gComparisonSideCustomNames[i], gComparisonSideNames[i])) gComparisonSideCustomNames[i].clear();
}
