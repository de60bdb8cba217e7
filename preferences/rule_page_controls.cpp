/*
 * Describes the rule pages in one table and drives their controls from it, so a rule is added by
 * adding a row rather than code. Each page function walks the rows of its page in table order and
 * passes the option rows to the column helpers. Set the texts before creating the deal controls,
 * because a check box twin copies its base's text, and create those controls before loading values
 * into them. ShowRulePage then reveals the base controls, and RefreshRulePageColumns settles which
 * column is seen, marked and editable.
 */
#include "preferences/rule_page_controls.h"

#include "preferences/rule_columns.h"
#include "resources/format_sanitise.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

using K = RuleControlKind;

// The builders fill the structure by position, so a field added or moved there means changing each
// of them. The -1 is otherNumber, which only radio buttons use.
RulePageControl Group(int page, int id, int textId, int secondTextId = 0, int help = 0) {
    return {page, id, K::Group, textId, secondTextId, nullptr, nullptr, nullptr, 0, help, 0, -1, false, false};
}
// A group box whose text ends with the label colon.
RulePageControl GroupWithColon(int page, int id, int textId, int help) {
    RulePageControl c = Group(page, id, textId, 0, help);
    c.colon = true;
    return c;
}
// Labels end with the colon unless the row passes false.
RulePageControl Label(int page, int id, int textId, int help = 0, bool colon = true) {
    return {page, id, K::Label, textId, 0, nullptr, nullptr, nullptr, 0, help, 0, -1, false, colon};
}
RulePageControl Check(int page, int id, int textId, BoolRuleOption* flag, int help = 0) {
    return {page, id, K::Check, textId, 0, flag, nullptr, nullptr, 0, help, 0, -1, false, false};
}
// A radio button of a pair: checked when the option holds valueIfChecked.
// The radio that saves the pair also names the value when unchecked.
RulePageControl Radio(int page, int id, int textId, IntRuleOption* value, int valueIfChecked, int valueIfUnchecked,
                      int help) {
    return {page, id, K::Radio, textId, 0, nullptr, value, nullptr, 0, help, valueIfChecked, valueIfUnchecked, false, true};
}
// The number field holds the digit limit here, while for a radio button it holds the value the
// button stands for. LoadRulePageControls relies on this double use.
RulePageControl Edit(int page, int id, IntRuleOption* value, int digits, int help) {
    return {page, id, K::Edit, 0, 0, nullptr, value, nullptr, 0, help, digits, -1, false, false};
}
// The item count is deduced from the array, so it cannot drift from the list. The selected
// position is what gets stored in the option, so reordering a list changes the meaning of values
// already saved.
template <int N>
RulePageControl Combo(int page, int id, IntRuleOption* value, const RuleComboItem (&items)[N], int help = 0) {
    return {page, id, K::Combo, 0, 0, nullptr, value, items, N, help, 0, -1, false, false};
}
// A rule of bidding: a change of the deal's makes its recorded auction void.
RulePageControl Replay(RulePageControl c) {
    c.replay = true;
    return c;
}

// Each item gives a text id, a number to insert into that text, and the buffer size for loading
// it. A number of 0 means that the text is used as it stands, which is why several items can share
// one id and differ by number.
const RuleComboItem kRoundings[] = {{45193, 0, 15}, {45194, 1, 15}, {45194, 2, 15}, {45194, 3, 15}};
const RuleComboItem kOpening80Types[] = {{47061, 0, 50}, {47062, 0, 50}};
const RuleComboItem kRiskStyles[] = {{47051, 0, 50}, {47052, 0, 50}, {47053, 0, 50}};
const RuleComboItem kDiscardSignals[] = {{47231, 0, 30}, {47232, 0, 30}, {47233, 0, 30}, {47234, 0, 30}, {47235, 0, 30}};
const RuleComboItem kCardPlayLevels[] = {{47241, 1, 15}, {47241, 2, 15}, {47241, 3, 15}, {47241, 4, 15}};

}  // namespace

// Option ids on a page must lie at least 3 apart, since each option also owns the next two ids:
// 7100 takes 7101 and 7102, and the next edit is 7103. Groups and labels own just their own id and
// may be consecutive. In a radio pair exactly one row names the value for the unchecked state, and
// that row saves for both: 7115 stores 0 when checked and 1 when not, while 7118 has -1 and is
// passed over.
const RulePageControl kRulePageControls[] = {
    // 1 "Marque": the game won on a total of points (one per variant) or in
    // a number of deals; the game goes on after a capot or with points in dispute.
    GroupWithColon(1, 7170, 45170, 214),
    Radio(1, 7115, 45171, &gRuleGameType, 0, 1, 214),
    Radio(1, 7118, 45172, &gRuleGameType, 1, -1, 214),
    Label(1, 7171, 45173, 214, false),
    Label(1, 7172, 45174, 214, false),
    Label(1, 7173, 45175, 214, false),
    Label(1, 7174, 45176, 214, false),
    Edit(1, 7100, &gRuleTargetClassic, 4, 214),
    Edit(1, 7103, &gRuleTargetTournament, 4, 214),
    Edit(1, 7106, &gRuleTargetModern, 4, 214),
    Edit(1, 7109, &gRuleTargetCoinche, 4, 214),
    Edit(1, 7112, &gRuleDealsPerGame, 3, 214),
    Check(1, 7121, 45156, &gRuleWinOnPointsTotal, 214),
    GroupWithColon(1, 7175, 45180, 217),
    Check(1, 7124, 45181, &gRuleContinueIfCapot, 217),
    Check(1, 7127, 45182, &gRuleContinueIfDispute, 217),
    // 2 "Règles générales" under "Marque"
    Group(2, 7270, 45190, 0, 210),
    Check(2, 7200, 45191, &gRuleDisputeClassic, 212),
    Check(2, 7203, 45195, &gRuleDisputeModern, 213),
    Label(2, 7271, 45192, 211),
    Combo(2, 7206, &gRuleRounding, kRoundings, 211),
    // 3 "Coinchée" under "Marque"
    Group(3, 7370, 45200, 0, 210),
    Check(3, 7303, 45204, &gRuleMustBeatOpponents, 218),
    Check(3, 7306, 45205, &gRuleContractPlus2, 218),
    Check(3, 7309, 45206, &gRuleFailedCapotCosts504, 218),
    Label(3, 7371, 45201, 215, false),
    Edit(3, 7300, &gRuleBidCapotBonus, 3, 215),
    Check(3, 7312, 45202, &gRuleScoreBidPointsOnly, 216),
    Check(3, 7315, 45203, &gRuleDownCosts162, 216),
    // 4 "Enchères"
    Group(4, 7470, 47010),
    Replay(Check(4, 7400, 47011, &gRuleForcedTakeLast)),
    // 5 "Classique" under "Enchères"
    Group(5, 7570, 47010, 47034),
    Replay(Check(5, 7500, 47012, &gRuleForcedTakeJack)),
    Replay(Check(5, 7503, 47024, &gRuleSingleBiddingRound)),
    Replay(Check(5, 7506, 47025, &gRuleNoTurnedCard)),
    // 6 "Moderne" under "Enchères"
    Group(6, 7670, 47010, 47035),
    Replay(Check(6, 7600, 47032, &gRuleFourSuitsFirstRound)),
    Replay(Check(6, 7603, 47037, &gRuleClassicFirstRound)),
    Replay(Check(6, 7606, 47033, &gRuleTwoBiddingRoundsMax)),
    Replay(Check(6, 7609, 47038, &gRuleModernDouble)),
    Replay(Check(6, 7612, 47031, &gRuleModernBlockingDouble)),
    // 7 "Coinchée" under "Enchères"
    Group(7, 7770, 47010, 47036),
    Replay(Check(7, 7700, 47031, &gRuleCoincheBlockingDouble)),
    Replay(Check(7, 7703, 47013, &gRuleAllow170)),
    // 8 "Annonces"
    Group(8, 7870, 47110),
    Check(8, 7800, 47111, &gRuleBeloteAllowed, 251),
    Check(8, 7803, 47112, &gRuleMeldsAllowed, 252),
    Check(8, 7806, 47113, &gRuleSettleMeldsAtOnce, 253),
    Check(8, 7809, 47114, &gRuleTrumpSequencesStronger, 254),
    Check(8, 7812, 47115, &gRuleEqualSequencesCancel, 255),
    Check(8, 7815, 47116, &gRuleSequenceCarreCombination, 256),
    Check(8, 7818, 47117, &gRuleMeldsLostByCapot, 257),
    Check(8, 7821, 47118, &gRuleMultiplyMelds, 257),
    Check(8, 7824, 47119, &gRuleNoNineCarreAtNoTrump, 257),
    // 9 "Jeu de la carte"
    Group(9, 7970, 47210),
    Check(9, 7900, 47211, &gRuleBeloteByKing, 236),
    Check(9, 7903, 47212, &gRuleMustUndertrump, 237),
    Check(9, 7906, 47213, &gRuleNoUndertrumpOnPartner, 238),
    Group(9, 7971, 47250),
    Check(9, 7909, 47251, &gRuleMustGoHigherInSuit, 239),
    Check(9, 7912, 47252, &gRuleMustTrumpPartner, 239),
    Check(9, 7915, 47253, &gRuleNoOvertrumpOnPartner, 239),
    // 10 "Stratégie Enchères"
    Group(10, 8070, 47020),
    Label(10, 8071, 47050, 224),
    Combo(10, 8003, &gRuleRiskStyle, kRiskStyles, 224),
    Check(10, 8000, 47022, &gRuleNoEndOfGameDouble, 225),
    // 11 "Moderne" under "Stratégie Enchères"
    Group(11, 8570, 47020, 47035),
    Check(11, 8500, 47066, &gRuleWeakSuitForAllTrump),
    // 12 "Coinchée" under "Stratégie Enchères": only the relay capots and the
    // meaning of the opening 80 change what a recorded auction says.
    Group(12, 8170, 47020, 47036, 220),
    Check(12, 8100, 47023, &gRuleSacrificeBids, 226),
    Check(12, 8103, 47027, &gRulePreemptiveBids, 230),
    Replay(Check(12, 8106, 47026, &gRuleRelayCapots, 228)),
    Label(12, 8171, 47060, 227),
    Replay(Combo(12, 8109, &gRuleOpening80Type, kOpening80Types, 227)),
    Label(12, 8172, 47065, 229),
    Combo(12, 8112, &gRuleCapotRiskStyle, kRiskStyles, 229),
    // 13 "Stratégie Carte": the group holds the label of the level.
    [] { RulePageControl c = Group(13, 8270, 47240); c.kind = K::Label; c.colon = true; return c; }(),
    Combo(13, 8200, &gRuleCardPlayLevel, kCardPlayLevels),
    // 14 "Signalisation"
    Group(14, 8370, 47262),
    Check(14, 8300, 47221, &gRuleSignalByBelote, 242),
    Check(14, 8306, 47223, &gRuleGiveTrumpCount, 247),
    Label(14, 8371, 47230, 243),
    Combo(14, 8309, &gRuleDiscardSignalConvention, kDiscardSignals, 243),
    Check(14, 8303, 47222, &gRuleAntiSqueezeSignal, 244),
    // 15 "Techniques"
    Group(15, 8470, 47261),
    Check(15, 8400, 47263, &gRuleLeadTrumpHigh),
    Check(15, 8403, 47265, &gRuleLeadSingletonNine),
    Check(15, 8406, 47264, &gRulePlayMasterTrump),
    Check(15, 8409, 47266, &gRulePlayTrumpForTaker),
};
// Derived from the table, so a new row needs no change here.
const int kRulePageControlCount = static_cast<int>(sizeof kRulePageControls / sizeof kRulePageControls[0]);

namespace {

// Scans the whole table and calls f for matching rows in table order; a page number without rows
// does nothing.
template <typename F>
void ForPage(int page, F f) {
    for (const RulePageControl& c : kRulePageControls)
        if (c.page == page) f(c);
}

// Builds the texts in item order, so a text's position equals the value it stands for. The caller
// must select the text section first.
std::vector<std::wstring> ComboTexts(const RulePageControl& c) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < c.itemCount; ++i) {
        const RuleComboItem& item = c.items[i];
        // The buffer has exactly the size the item gives, so a longer translation needs a larger
        // number in the item list.
        std::vector<wchar_t> text(static_cast<std::size_t>(item.chars), L'\0');
        LoadSectionText(text.data(), item.chars, item.textId);
        if (item.number > 0) {
            wchar_t formatted[64] = {};
            // The loaded text serves as a printf format, so it is first fitted to a single integer
            // argument. The second rounding item, for example, is text 45194 with 1 inserted.
            SanitiseFormatFor1Arg(text.data(), L'd');
            std::swprintf(formatted, 64, text.data(), item.number);
            texts.emplace_back(formatted);
        } else {
            texts.emplace_back(text.data());
        }
    }
    return texts;
}

}  // namespace

// Tells the rows that hold a value from plain captions. Only the former have a twin and a marker,
// so the functions below use this test before touching id + 1 or id + 2.
bool IsRuleOptionControl(const RulePageControl& control) {
    return control.kind != K::Group && control.kind != K::Label;
}

// Finds the row from any of its three ids, so 7201 on page 2 leads to the check box 7200. Captions
// are left out because their ids are consecutive: group 7270 would otherwise claim label 7271.
// Returns null when the id belongs to no option of the page.
const RulePageControl* FindRuleControlOf(int page, int id) {
    for (const RulePageControl& c : kRulePageControls)
        if (c.page == page && IsRuleOptionControl(c) && IsRuleControlOf(id, c.id)) return &c;
    return nullptr;
}

void SetRulePageTexts(HWND dialog, int page, const wchar_t* section) {
    ForPage(page, [&](const RulePageControl& c) {
        // Edits and combo boxes have text id 0; writing a caption to them would overwrite their
        // content.
        if (c.textId == 0) return;
        SelectTextSection(section);
        wchar_t text[1024] = {};
        LoadSectionText(text, 923, c.textId);
        if (c.secondTextId > 0) {
            wchar_t second[100] = {};
            LoadSectionText(second, 100, c.secondTextId);
            // The count passed to wcsncat is the room left without the terminator, so the result
            // fits the 1024 characters. After a text of 20 characters, up to 1003 more can follow.
            std::wcsncat(text, L" ", 1023 - std::wcslen(text));
            std::wcsncat(text, second, 1023 - std::wcslen(text));
        }
        // Added last, so that it follows the second text when there is one.
        if (c.colon) std::wcsncat(text, gLabelColon, 1023 - std::wcslen(text));
        SetDlgItemTextW(dialog, c.id, text);
        // A radio button's twin stands in the template, without a text.
        if (c.kind == K::Radio && GetDlgItem(dialog, c.id + 1) != nullptr) SetDlgItemTextW(dialog, c.id + 1, text);
    });
}

// Without a deal column the twins and markers are not created, so the other functions test for a
// window before using those ids.
void CreateRulePageDealControls(HWND dialog, int page) {
    if (!HasRuleDealColumn()) return;
    ForPage(page, [&](const RulePageControl& c) {
        if (IsRuleOptionControl(c)) CreateRuleDealControl(dialog, c.id);
    });
}

// Fills the controls from the stored copies, the deal's too when that column exists. Captions
// match no branch and are left alone.
void LoadRulePageControls(HWND dialog, int page, const wchar_t* section) {
    ForPage(page, [&](const RulePageControl& c) {
        if (c.kind == K::Check) {
            LoadRuleCheck(dialog, c.id, c.flag);
        } else if (c.kind == K::Radio) {
            LoadRuleRadio(dialog, c.id, c.value, c.number);
        } else if (c.kind == K::Edit) {
            // Here the number is the digit limit, not a value.
            LoadRuleEdit(dialog, c.id, c.value, c.number);
        } else if (c.kind == K::Combo) {
            SelectTextSection(section);
            std::vector<std::wstring> texts = ComboTexts(c);
            // The pointers refer to strings owned by texts, which must stay unchanged and alive
            // until LoadRuleCombo returns.
            std::vector<const wchar_t*> items;
            for (const std::wstring& t : texts) items.push_back(t.c_str());
            LoadRuleCombo(dialog, c.id, c.value, items.data(), static_cast<int>(items.size()));
        }
    });
}

// Twins and markers are hidden even when the page becomes visible. Showing a page therefore puts
// the preference controls forward, and RefreshRulePageColumns must follow if the deal column is
// the chosen one.
void ShowRulePage(HWND dialog, int page, bool visible) {
    ForPage(page, [&](const RulePageControl& c) {
        ShowItem(dialog, c.id, visible);
        if (!IsRuleOptionControl(c)) return;
        if (GetDlgItem(dialog, c.id + 1) != nullptr) ShowItem(dialog, c.id + 1, false);
        if (GetDlgItem(dialog, c.id + 2) != nullptr) ShowItem(dialog, c.id + 2, false);
    });
}

// Compares what the controls show now, not the stored options, so a marker follows an edit that
// has not been saved yet. Both columns must be loaded first.
void ShowRulePageMarkers(HWND dialog, int page) {
    if (!HasRuleDealColumn()) return;
    ForPage(page, [&](const RulePageControl& c) {
        // Radio buttons compare by checked state, like check boxes, so when the pair differs
        // between the columns both of its buttons are marked.
        if (c.kind == K::Check || c.kind == K::Radio) ShowRuleMarkerForCheck(dialog, c.id);
        else if (c.kind == K::Edit) ShowRuleMarkerForEdit(dialog, c.id);
        else if (c.kind == K::Combo) ShowRuleMarkerForCombo(dialog, c.id);
    });
}

void RefreshRulePageColumns(HWND dialog, int page) {
    ForPage(page, [&](const RulePageControl& c) {
        if (!IsRuleOptionControl(c)) return;
        // The same id is passed as first and last, which limits the helper's loop to this one
        // rule.
        ShowRuleColumn(dialog, c.id, c.id);
    });
    ShowRulePageMarkers(dialog, page);
    // EnableRuleColumn acts on the column chosen by gRulePrefColumnShown, so this has to run again
    // whenever that flag changes.
    ForPage(page, [&](const RulePageControl& c) {
        if (IsRuleOptionControl(c)) EnableRuleColumn(dialog, c.id, c.id);
    });
}

// Saves one column, and only the rows whose replay mark equals the argument. Page 12 has rows of
// both kinds, so saving it whole takes two calls, one with true and one with false. Splitting them
// lets the caller see from the change flags whether a rule that affects the recorded auction was
// changed.
void SaveRulePageControls(HWND dialog, int page, int c, bool replay) {
    ForPage(page, [&](const RulePageControl& control) {
        if (!IsRuleOptionControl(control) || control.replay != replay) return;
        switch (control.kind) {
        case K::Check: SaveRuleCheck(dialog, control.id, control.flag, c); break;
        case K::Radio:
            // Only the row that names both values writes the option. If the other button saved as
            // well, being unchecked would store its -1 over the right value.
            if (control.otherNumber >= 0)
                SaveRuleRadio(dialog, control.id, control.number, control.otherNumber, control.value, c);
            break;
        case K::Edit: SaveRuleEdit(dialog, control.id, control.value, c); break;
        case K::Combo: SaveRuleCombo(dialog, control.id, control.value, c); break;
        default: break;
        }
    });
}
