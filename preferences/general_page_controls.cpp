/*
 * Drives the General preferences pages from one table, where a row ties a control id to its page,
 * its kind, its caption and the setting or delay slot behind it. SetPageControlTexts writes the
 * captions and LoadPageControls copies the settings into the controls. ShowPageFrame and
 * ShowPageValues then reveal a page in two steps. SaveBoundControl reads one control back and
 * reports whether its setting changed, and SaveBoundControls does this for a whole page. Rows
 * without a bound setting are passed over on load and save, which leaves them to other code.
 */
#include "preferences/general_page_controls.h"

#include "files/settings_keys.h"
#include "preferences/preference_pages.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/delay_slots.h"
#include "shell/dialog_toolkit.h"

#include <cwchar>

namespace {

using K = PageControlKind;
using S = TextScope;

constexpr const wchar_t* kDisplaySection = L"[Display preferences]";
constexpr const wchar_t* kPreferencesSection = L"[Preferences]";
constexpr const wchar_t* kSoundsSection = L"[Sounds preferences]";

// An entry with text id 0 shows its fixed string; the others are loaded by id, here from the
// page's own section into at most 7 characters.
const ComboItemText kFontSizes[] = {{42043, nullptr, S::Page, 7}, {0, L"8"}, {0, L"10"}, {0, L"12"}, {0, L"14"}, {0, L"18"}};
const ComboItemText kToolbarHeights[] = {{42043, nullptr, S::Page, 7}, {0, L"22"}, {0, L"36"}, {0, L"43"}, {0, L"51"}};
const ComboItemText kTooltipModes[] = {{42043, nullptr, S::Page, 30}, {42036, nullptr, S::Page, 30}, {42037, nullptr, S::Page, 30}};
// These texts are taken from a named section instead of the page's own, and the last field strips
// their ampersands, which a combo box would show as plain characters.
const ComboItemText kComparisonModes[] = {{40163, nullptr, S::Named, 100, kPreferencesSection, true},
                                          {40164, nullptr, S::Named, 100, kPreferencesSection, true},
                                          {40165, nullptr, S::Named, 100, kPreferencesSection, true}};
const ComboItemText kComparisonPoints[] = {{42207}, {42209}};
const ComboItemText kAccessibilityTypes[] = {{42177, nullptr, S::Page, 100}, {42178, nullptr, S::Page, 100}};
const ComboItemText kTrumpPositions[] = {{42304}, {42305}, {42306}};
// Read from the shared dialog section, again without ampersands.
const ComboItemText kMciModes[] = {{41018, nullptr, S::Dialog, 7, nullptr, true},
                                   {41003, nullptr, S::Dialog, 7, nullptr, true},
                                   {41004, nullptr, S::Dialog, 7, nullptr, true}};
// The first entry uses a whole-file lookup, which selects no section.
const ComboItemText kHelpFormats[] = {{42043, nullptr, S::Whole, 7}, {0, L"Hlp"}, {0, L"Html"}};

// The small builders below each make one row by designated initializers, so a field not named
// keeps its default from PageControl.
PageControl Group(int page, int id, int textId, std::uint8_t flags = 0) {
    return {.page = page, .id = id, .kind = K::Group, .textId = textId, .textFlags = flags};
}
PageControl Label(int page, int id, int textId, std::uint8_t flags = 0) {
    return {.page = page, .id = id, .kind = K::Label, .textId = textId, .textFlags = flags};
}
PageControl Drawn(int page, int id, K kind = K::Line) { return {.page = page, .id = id, .kind = kind}; }
// The flag may be null: the row then still gets its caption and visibility, but loading and saving
// leave it alone.
PageControl Check(int page, int id, int textId, bool* flag) {
    return {.page = page, .id = id, .kind = K::Check, .textId = textId, .flag = flag};
}
PageControl Owned(int page, int id) { return {.page = page, .id = id, .kind = K::Owner}; }
PageControl Action(int page, int id, int textId) { return {.page = page, .id = id, .kind = K::Action, .textId = textId}; }
PageControl List(int page, int id) { return {.page = page, .id = id, .kind = K::List}; }
PageControl Push(int page, int id, int textId) { return {.page = page, .id = id, .kind = K::PushLike, .textId = textId}; }
// Buttons read their caption from the shared dialog section unless told otherwise, since texts
// such as 41005 serve several pages.
PageControl Button(int page, int id, int textId, S scope = S::Dialog, std::uint8_t flags = 0) {
    return {.page = page, .id = id, .kind = K::Button, .textId = textId, .scope = scope, .textFlags = flags};
}
// Taking the array by reference lets the compiler supply the item count, so it cannot drift from
// the list. The row keeps a pointer to the array, which must therefore have static lifetime.
template <int N>
PageControl Combo(int page, int id, int* value, const ComboItemText (&items)[N]) {
    return {.page = page, .id = id, .kind = K::Combo, .value = value, .items = items, .itemCount = N};
}
// The stored value is the number shown times scale. With a scale of 100, a stored 1500 is shown as
// 15, and digits limits what can be typed.
PageControl Number(int page, int id, int* value, int digits, int scale = 1) {
    return {.page = page, .id = id, .kind = K::Number, .value = value, .digits = digits, .scale = scale};
}
PageControl Name(int page, int id, std::wstring* text) {
    // One character less than the buffer SaveName reads into, which leaves room for the
    // terminator.
    return {.page = page, .id = id, .kind = K::Name, .text = text, .digits = kPlayerNameChars - 1};
}
// Works on a copy of the row and replaces scope and section together. Called without a section it
// clears the old one, so a Named scope must be given its section here.
PageControl In(PageControl c, S scope, const wchar_t* section = nullptr) {
    c.scope = scope;
    c.section = section;
    return c;
}
// Replaces the text flags and does not add to them, so pass the full set wanted.
PageControl Flags(PageControl c, std::uint8_t flags) {
    c.textFlags = flags;
    return c;
}

// Edits of soft delay slots: the slot keeps the value, in tenths of a second.
PageControl Delay(int page, int id, int slot) {
    // Two digits allow at most 99, that is 9.9 seconds. No value pointer is set: the slot number
    // sends loading and saving to the delay functions instead.
    return {.page = page, .id = id, .kind = K::Number, .digits = 2, .delaySlot = slot};
}

}  // namespace

// The ids must be unique over all pages, because FindPageControl returns the first match and
// saving looks rows up by id alone. Rows of a page are saved from top to bottom. A text id of 0
// means the caption is not written from this table, and a null pointer means the value is not
// loaded or saved from it. In rows with a scale of 100, such as 6654, typing 15 stores 1500
// milliseconds.
const PageControl kGeneralPageControls[] = {
    // 1 "Affichage"
    Group(1, 6020, 42011),
    In(Check(1, 6000, 42015, &gShowTipAtStart), S::Whole),
    Check(1, 6001, 42026, &gAllowFullScreen),
    Push(1, 6002, 42029),
    Push(1, 6003, 42027),
    Push(1, 6004, 42028),
    // 2 "Barres d'outils"
    Group(2, 6070, 42018),
    Check(2, 6050, 42012, &gShowMainToolbar),
    Check(2, 6051, 42013, &gShowSecondToolbar),
    Check(2, 6052, 42016, &gFlatToolbarButtons),
    Check(2, 6053, 42019, &gReducedToolbars),
    In(Check(2, 6054, 41608, &gShowStatisticsButton), S::Whole),
    // 3 "Agrandir"
    Group(3, 6120, 42020, kTextColon),
    Check(3, 6100, 42021, &gEnlargeSouthHand),
    Check(3, 6102, 42022, &gEnlargeBidBox),
    Check(3, 6103, 42023, &gEnlargeTableBids),
    Check(3, 6101, 42024, &gEnlargeButtonWidth),
    // 4 "Tailles diverses"
    Group(4, 6170, 42040),
    Label(4, 6171, 42041),
    Combo(4, 6150, &gTableSizeSetting, kFontSizes),
    Label(4, 6172, 42042),
    Combo(4, 6151, &gDialogSizeSetting, kFontSizes),
    Label(4, 6173, 42045),
    Combo(4, 6152, &gToolbarSizeSetting, kToolbarHeights),
    // 5 "Disposition"
    Group(5, 6220, 42950),
    In(Check(5, 6200, 42014, &gScorePanelOnLeft), S::Named, kDisplaySection),
    Check(5, 6201, 42951, &gToolbarsRightToLeft),
    Check(5, 6202, 42952, &gBidBoxRightToLeft),
    Check(5, 6203, 42953, &gDialogButtonsRightToLeft),
    Check(5, 6204, 42954, &gSideHandsHorizontal),
    // 6 "Info-bulles"
    Group(6, 6270, 42030, kTextColon),
    Check(6, 6250, 42031, &gButtonTooltips),
    Check(6, 6251, 42032, &gScreenTooltips),
    Check(6, 6252, 42034, &gCoincheBidTooltips),
    Label(6, 6271, 42035, kTextColon),
    Combo(6, 6253, &gTouchTooltipMode, kTooltipModes),
    // 7 "Noms": the seat and side labels are the short texts in force.
    Group(7, 6422, 42251),
    Label(7, 6424, 0), Label(7, 6425, 0), Label(7, 6426, 0), Label(7, 6427, 0),
    Name(7, 6400, &gPlayerNames[0]),
    Name(7, 6401, &gPlayerNames[1]),
    Name(7, 6402, &gPlayerNames[2]),
    Name(7, 6403, &gPlayerNames[3]),
    Button(7, 6406, 41005),
    Group(7, 6423, 42252),
    Label(7, 6420, 0), Label(7, 6421, 0),
    Name(7, 6404, &gComparisonSideCustomNames[0]),
    Name(7, 6405, &gComparisonSideCustomNames[1]),
    Button(7, 6407, 41005),
    // 8 "Couleurs": the colour buttons edit the page's copy of both schemes.
    Group(8, 6357, 42051),
    Label(8, 6354, 42052), Label(8, 6355, 42053), Label(8, 6356, 42054),
    Label(8, 6350, 42055, kTextColon), Label(8, 6351, 42056, kTextColon), Label(8, 6361, 0),
    Label(8, 6352, 42057, kTextColon), Label(8, 6353, 42058, kTextColon), Label(8, 6358, 42062, kTextColon),
    Label(8, 6359, 42067, kTextColon), Label(8, 6360, 42068, kTextColon),
    Owned(8, 6300), Owned(8, 6301), Owned(8, 6302), Owned(8, 6303), Owned(8, 6304), Owned(8, 6305), Owned(8, 6306),
    Owned(8, 6307), Owned(8, 6308), Owned(8, 6309), Owned(8, 6310), Owned(8, 6311), Owned(8, 6312),
    Owned(8, 6313), Owned(8, 6314), Owned(8, 6315),
    Check(8, 6316, 42064, &gBarBackgroundOnTableEdge),
    Check(8, 6317, 42065, &gBarBackgroundOnMessageBar),
    Check(8, 6318, 42066, &gInvertDialogButtons),
    Drawn(8, 6362), Drawn(8, 6363), Drawn(8, 6364), Drawn(8, 6365),
    In(Push(8, 6319, 42027), S::Whole),
    In(Push(8, 6320, 42028), S::Whole),
    In(Label(8, 6366, 41005, kTextNoAmp), S::Dialog),
    Button(8, 6321, 0), Button(8, 6322, 0), Button(8, 6323, 0),
    // 9 "Jeu"
    Group(9, 6470, 42201),
    Check(9, 6450, 42202, &gCutWithoutShuffle),
    Check(9, 6451, 42203, &gShowPointsWon),
    Check(9, 6452, 42204, &gCounterClockwise),
    Check(9, 6453, 42210, &gShowTrickNumber),
    Check(9, 6454, 42234, &gHighlightPlayerToPlay),
    Check(9, 6455, 42248, &gShowCardOrderOnTable),
    Check(9, 6456, 42249, &gFlagGameWinningBids),
    // 10 "Comparaison"
    Group(10, 6520, 42206),
    Label(10, 6521, 42221, kTextColon),
    Combo(10, 6501, &gComparisonMode, kComparisonModes),
    Check(10, 6503, 42215, &gCompareEvenIfSystemBroken),
    Label(10, 6522, 42222, kTextColon),
    Combo(10, 6502, &gComparisonPointsType, kComparisonPoints),
    Number(10, 6500, &gComparisonTolerance, 2),
    Label(10, 6523, 42208),
    // 11 "Avertissements": the group's text is composed by the page.
    Group(11, 6570, 0),
    Drawn(11, 6571), Drawn(11, 6572), Drawn(11, 6573),
    Check(11, 6550, 42214, &gShowCriticalWarnings),
    Check(11, 6551, 42213, &gShowStrongWarnings),
    Check(11, 6552, 42212, &gShowWeakWarnings),
    // 12 "Automatismes"
    Group(12, 6620, 42151),
    Check(12, 6600, 42152, &gAutoPlaySingleChoice),
    Check(12, 6601, 42159, &gAutoSelectSingleChoice),
    Check(12, 6602, 42153, &gAutoSelectValidChoice),
    Check(12, 6603, 42154, &gAutoSelectCoincheSuit),
    Drawn(12, 6621),
    Check(12, 6604, 42155, &gAutoBelote),
    Check(12, 6605, 42156, &gAutoRebelote),
    Check(12, 6606, 42157, &gAutoMelds),
    Drawn(12, 6622),
    Check(12, 6607, 42158, &gQuickEndButton),
    // 13 "Accessibilité": delays in milliseconds, edited in tenths of a second.
    Group(13, 6670, 42170),
    Check(13, 6650, 42175, &gAccessibilitySelection),
    Label(13, 6671, 42176, kTextColon),
    Combo(13, 6651, &gAccessibilityType, kAccessibilityTypes),
    Check(13, 6653, 42179, &gProtectAutoMeldSelection),
    In(Group(13, 6672, 42550), S::Whole),
    [] { PageControl c = Label(13, 6673, 42180); c.textChars = 10; return c; }(),
    Label(13, 6674, 42181), Label(13, 6675, 42182), Label(13, 6676, 42183),
    Number(13, 6654, &gAccessDelayMenuFirst, 3, 100),
    Number(13, 6655, &gAccessDelayMenuNext, 3, 100),
    Number(13, 6656, &gAccessDelayBidFirst, 3, 100),
    Number(13, 6657, &gAccessDelayBidNext, 3, 100),
    Number(13, 6658, &gAccessDelayCardFirst, 3, 100),
    Number(13, 6659, &gAccessDelayCardNext, 3, 100),
    [] { PageControl c = Button(13, 6652, 41005, S::Dialog, kTextNoAmp); c.textChars = 30; return c; }(),
    // 14 "Cartes"
    Group(14, 6720, 42301),
    Check(14, 6700, 42302, &gSeparateRedAndBlack),
    Label(14, 6722, 42303, kTextColon),
    Combo(14, 6704, &gTrumpPosition, kTrumpPositions),
    Group(14, 6721, 42310, kTextColon),
    Check(14, 6701, 42311, &gSortCardsRightToLeft),
    Check(14, 6702, 42312, &gSortCardsNaturalOrder),
    Check(14, 6703, 42313, &gCardNamesVertical),
    // 15 "Graphismes": the previews and the graphics work on the page's copy.
    Group(15, 6770, 42320),
    Label(15, 6771, 42321),
    Drawn(15, 6751, K::Frame),
    Button(15, 6750, 41006, S::Dialog, kTextEllipsis),
    Button(15, 6756, 41007, S::Dialog, kTextEllipsis),
    Label(15, 6772, 42322),
    Drawn(15, 6752, K::Frame),
    Button(15, 6753, 41006, S::Dialog, kTextEllipsis),
    Button(15, 6757, 41007, S::Dialog, kTextEllipsis),
    Check(15, 6754, 42323, nullptr),
    Number(15, 6755, nullptr, 3),
    [] { PageControl c = Label(15, 6773, 0); return c; }(),
    // 16 "Rythme": 6800 stands for the step-by-step speed.
    Group(16, 6820, 42501),
    Check(16, 6800, 42507, nullptr),
    Check(16, 6801, 42502, &gClickToEndBidding),
    Check(16, 6802, 42503, &gClickToGatherTrick),
    Check(16, 6803, 42505, &gClickAfterMeld),
    // 17 "Délais", saved in the order of the rows.
    Group(17, 6870, 42550),
    Label(17, 6871, 42551), Label(17, 6872, 42554), Label(17, 6873, 42553),
    Label(17, 6874, 42555), Label(17, 6875, 42556), Label(17, 6876, 42557),
    Check(17, 6856, 42552, &gInstantDeal),
    Delay(17, 6850, 0),
    Delay(17, 6851, 2),
    Delay(17, 6852, 5),
    Delay(17, 6853, 3),
    Delay(17, 6854, 1),
    Delay(17, 6855, 4),
    // 18 "Effets sonores"
    Group(18, 6920, 42614),
    Check(18, 6900, 42601, &gSoundsOn),
    In(Check(18, 6901, 42901, &gVoicesOn), S::Named, L"[Voices preferences]"),
    Label(18, 6921, 42613, kTextColon),
    Combo(18, 6902, &gMciCommandMode, kMciModes),
    // 19 "Sons": the list holds the working copy of the files.
    Label(19, 6970, 42602), Label(19, 6971, 42603),
    List(19, 6950),
    Action(19, 6951, 42604), Action(19, 6952, 42605), Action(19, 6953, 42606), Action(19, 6954, 42607),
    Action(19, 6955, 42608),
    Check(19, 6956, 42609, &gShowSoundFilePath),
    Check(19, 6957, 42610, &gPlaySelectedSound),
    // 20 "Voix": the players list holds the working copy of the prefixes.
    Label(20, 7020, 42902), Label(20, 7021, 42903),
    List(20, 7000),
    In(Action(20, 7001, 42604), S::Named, kSoundsSection), In(Action(20, 7002, 42605), S::Named, kSoundsSection),
    In(Action(20, 7003, 42606), S::Named, kSoundsSection), In(Action(20, 7004, 42607), S::Named, kSoundsSection),
    In(Action(20, 7005, 42608), S::Named, kSoundsSection),
    Check(20, 7006, 42904, &gShowVoiceFilePath),
    Check(20, 7007, 42905, &gPlaySelectedVoice),
    Label(20, 7022, 42906), Label(20, 7010, 0),
    List(20, 7009),
    // 21 "Fichiers"
    Group(21, 7070, 42101),
    Check(21, 7050, 42102, &gSaveGameDeals),
    Label(21, 7073, 42110),
    Number(21, 7051, &gSavedGameDealsMax, 2),
    Check(21, 7052, 42103, &gSaveDealsAtGameEnd),
    Check(21, 7053, 42104, &gSaveWithComparison),
    Flags(In(Check(21, 7054, 41603, &gKeepStatistics), S::Whole), kTextNoAmp),
    Group(21, 7071, 42105),
    Check(21, 7055, 42106, &gShowFullFilePaths),
    Check(21, 7056, 42108, &gKeepFileOpen),
    Check(21, 7057, 42109, &gFlagDealsWithOtherRules),
    In(Label(21, 7072, 42017), S::Whole),
    Combo(21, 7058, &gHelpFormat, kHelpFormats),
};
// Computed from the array, so added rows are counted without further edits.
const int kGeneralPageControlCount = static_cast<int>(sizeof kGeneralPageControls / sizeof kGeneralPageControls[0]);

namespace {

constexpr int kTextChars = 1024;

// Loads one text by its scope. The section is selected again right before each sectioned load, so
// rows of different scopes can follow one another in any order.
void LoadScoped(wchar_t* buf, int chars, int textId, TextScope scope, const wchar_t* section, const wchar_t* pageSection) {
    switch (scope) {
    // Needs no section, hence the early return past the sectioned load below.
    case S::Whole: LoadText(buf, chars, textId); return;
    case S::Dialog: SelectTextSection(L"[Dialog]"); break;
    // Relies on the row or item carrying a section name, as the Named entries in the tables do.
    case S::Named: SelectTextSection(section); break;
    case S::Page: SelectTextSection(pageSection); break;
    }
    LoadSectionText(buf, chars, textId);
}

// A negative result means the row has no delay slot; callers test for slot >= 0, since 0 is a real
// slot.
int DelaySlotOf(const PageControl& c) { return c.delaySlot; }

}  // namespace

// Searches row by row and gives null for an id outside the table, which both callers in this file
// check before using the result.
const PageControl* FindPageControl(int id) {
    for (const PageControl& c : kGeneralPageControls)
        if (c.id == id) return &c;
    return nullptr;
}

// Decides in which of the two showing steps a control appears. Besides bound values it counts
// buttons, lists, picture frames and owner-drawn controls; captions, groups and separator lines
// make up the frame.
bool IsValueControl(PageControlKind kind) {
    return kind != K::Group && kind != K::Label && kind != K::Line;
}

void SetPageControlTexts(HWND dialog, int page, const wchar_t* pageSection) {
    for (const PageControl& c : kGeneralPageControls) {
        // Skipping text id 0 also protects captions composed elsewhere, such as the seat labels of
        // page 7, from being overwritten.
        if (c.page != page || c.textId == 0) continue;
        // The eight spare characters take the colon or the dots added after a text that fills the
        // buffer.
        wchar_t text[kTextChars + 8] = {};
        int chars = c.textChars > 0 ? c.textChars : kTextChars;
        // Leaves space for the three dots: 1021 + 3 = 1024. This overrides a length given by the
        // row.
        if (c.textFlags & kTextEllipsis) chars = 1021;
        LoadScoped(text, chars, c.textId, c.scope, c.section, pageSection);
        // Ampersands go first, then the endings are added, so the endings are not touched by the
        // removal.
        if (c.textFlags & kTextNoAmp) RemoveChar(text, L'&');
        // The count limits how many characters are appended, at most two of gLabelColon; the
        // terminator is written in addition.
        if (c.textFlags & kTextColon) std::wcsncat(text, gLabelColon, 2);
        if (c.textFlags & kTextEllipsis) std::wcsncat(text, L"...", 3);
        SetDlgItemTextW(dialog, c.id, text);
    }
}

// Copies the settings of one page into its controls. pageSection is needed for combo items whose
// scope is the page itself. Kinds not handled here, such as lists, buttons and owner-drawn
// controls, are left untouched.
void LoadPageControls(HWND dialog, int page, const wchar_t* pageSection) {
    for (const PageControl& c : kGeneralPageControls) {
        if (c.page != page) continue;
        switch (c.kind) {
        case K::Check:
            if (c.flag != nullptr) SetCheck(dialog, c.id, *c.flag);
            break;
        case K::Combo: {
            if (c.value == nullptr) break;
            // Room for eight items; the longest list in the tables has six. A longer one needs
            // both arrays enlarged, because itemCount is passed on below as it is.
            wchar_t texts[8][300] = {};
            const wchar_t* items[8] = {};
            for (int i = 0; i < c.itemCount && i < 8; ++i) {
                const ComboItemText& item = c.items[i];
                // Copies at most 299 characters into the zeroed 300, so the last one remains the
                // terminator.
                if (item.textId == 0) std::wcsncpy(texts[i], item.fixed, 299);
                else LoadScoped(texts[i], item.chars, item.textId, item.scope, item.section, pageSection);
                if (item.noAmp) RemoveChar(texts[i], L'&');
                // Points into the local texts, which live until the combo box has been filled
                // below.
                items[i] = texts[i];
            }
            FillSettingCombo(dialog, c.id, c.value, items, c.itemCount);
            break;
        }
        case K::Number: {
            int slot = DelaySlotOf(c);
            // Nothing to show when the row has neither a slot nor a value, as with 6755 on page
            // 15, whose number is not bound here.
            if (slot < 0 && c.value == nullptr) break;
            SetEditMarginsAndLimit(dialog, c.id, c.digits);
            // A slot takes precedence over value and is already in tenths. Otherwise the division
            // is whole: 1500 / 100 gives 15, and a remainder would be dropped.
            int shown = slot >= 0 ? GetDelayTenths(slot) : *c.value / c.scale;
            SetDlgItemInt(dialog, c.id, static_cast<UINT>(shown), FALSE);
            break;
        }
        case K::Name:
            SetEditMarginsAndLimit(dialog, c.id, c.digits);
            // Used without a null test, so a Name row must carry a string; the Name builder takes
            // its pointer for that.
            SetDlgItemTextW(dialog, c.id, c.text->c_str());
            break;
        default: break;
        }
    }
}

// Showing reveals only captions, groups and lines, and leaves the values to ShowPageValues. Hiding
// covers both sorts, so one call with visible false clears the whole page.
void ShowPageFrame(HWND dialog, int page, bool visible) {
    for (const PageControl& c : kGeneralPageControls)
        if (c.page == page && (!IsValueControl(c.kind) || !visible)) ShowItem(dialog, c.id, visible);
}

// The second step of showing a page, to be called once its values are in place, so that the user
// does not watch them being filled in.
void ShowPageValues(HWND dialog, int page, bool visible) {
    for (const PageControl& c : kGeneralPageControls)
        if (c.page == page && IsValueControl(c.kind)) ShowItem(dialog, c.id, visible);
}

// Tells whether a WM_COMMAND comes from a control of this page and stands for an edit. A control
// of another page, or one not in the table, gives false.
bool IsUserChangeCommand(int page, int id, WPARAM wParam) {
    const PageControl* c = FindPageControl(id);
    if (c == nullptr || c->page != page) return false;
    // For a control the high word carries the notification code, which separates a real edit from
    // focus or drop-down messages.
    WORD code = HIWORD(wParam);
    switch (c->kind) {
    // These kinds count with any code, since the id alone is taken as a click.
    case K::Check: case K::PushLike: case K::Button: return true;
    case K::Combo: return code == CBN_SELCHANGE;
    case K::Number: case K::Name: return code == EN_CHANGE;
    // Actions, lists, owner-drawn controls and frames are not treated as plain edits, so a page
    // has to react to them itself.
    default: return false;
    }
}

// Stores one control in its setting and returns nonzero when the setting changed, which pages use
// to decide on costly steps such as rebuilding the toolbars. Unknown ids and unbound rows give 0.
std::uint8_t SaveBoundControl(HWND dialog, int id) {
    const PageControl* c = FindPageControl(id);
    if (c == nullptr) return 0;
    switch (c->kind) {
    case K::Check: return c->flag != nullptr ? CopyCheckSetting(dialog, id, c->flag) : 0;
    case K::Combo: return c->value != nullptr ? CopyComboSetting(dialog, id, c->value) : 0;
    case K::Number: {
        // Passing null for the success flag means an empty box or one without a number reads as 0,
        // and that 0 is stored like any other.
        int read = static_cast<int>(GetDlgItemInt(dialog, id, nullptr, FALSE));
        int slot = DelaySlotOf(*c);
        if (slot >= 0) {
            // Compared in tenths, the unit of both the box and the slot; an equal value is not
            // written again.
            if (GetDelayTenths(slot) == read) return 0;
            SetDelayTenths(slot, read);
            return 1;
        }
        // The comparison is made in stored units: 15 typed with scale 100 is checked against 1500.
        // A null value ends here, before it could be written through.
        if (c->value == nullptr || *c->value == read * c->scale) return 0;
        *c->value = read * c->scale;
        return 1;
    }
    // Names land here too, although they are loaded from the table: the names page saves them
    // itself because an empty name must become the default.
    default: return 0;
    }
}

std::uint8_t SaveBoundControls(HWND dialog, int page) {
    std::uint8_t changed = 0;
    for (const PageControl& c : kGeneralPageControls)
        if (c.page == page) changed |= SaveBoundControl(dialog, c.id);
    return changed;
}
