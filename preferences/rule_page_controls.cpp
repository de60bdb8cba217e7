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

RulePageControl Group(int page, int id, int textId, int secondTextId = 0) {
    return {page, id, K::Group, textId, secondTextId, nullptr, nullptr, nullptr, 0, 0};
}
RulePageControl Label(int page, int id, int textId, int help = 0) {
    return {page, id, K::Label, textId, 0, nullptr, nullptr, nullptr, 0, help};
}
RulePageControl Check(int page, int id, int textId, BoolRuleOption* flag, int help = 0) {
    return {page, id, K::Check, textId, 0, flag, nullptr, nullptr, 0, help};
}
template <int N>
RulePageControl Combo(int page, int id, IntRuleOption* value, const RuleComboItem (&items)[N], int help = 0) {
    return {page, id, K::Combo, 0, 0, nullptr, value, items, N, help};
}

const RuleComboItem kRiskStyles[] = {{47051, 0, 50}, {47052, 0, 50}, {47053, 0, 50}};
const RuleComboItem kDiscardSignals[] = {{47231, 0, 30}, {47232, 0, 30}, {47233, 0, 30}, {47234, 0, 30}, {47235, 0, 30}};
const RuleComboItem kCardPlayLevels[] = {{47241, 1, 15}, {47241, 2, 15}, {47241, 3, 15}, {47241, 4, 15}};

}  // namespace

const RulePageControl kRulePageControls[] = {
    // 4 "Enchères"
    Group(4, 7470, 47010),
    Check(4, 7400, 47011, &gRuleForcedTakeLast),
    // 5 "Classique" under "Enchères"
    Group(5, 7570, 47010, 47034),
    Check(5, 7500, 47012, &gRuleForcedTakeJack),
    Check(5, 7503, 47024, &gRuleSingleBiddingRound),
    Check(5, 7506, 47025, &gRuleNoTurnedCard),
    // 6 "Moderne" under "Enchères"
    Group(6, 7670, 47010, 47035),
    Check(6, 7600, 47032, &gRuleFourSuitsFirstRound),
    Check(6, 7603, 47037, &gRuleClassicFirstRound),
    Check(6, 7606, 47033, &gRuleTwoBiddingRoundsMax),
    Check(6, 7609, 47038, &gRuleModernDouble),
    Check(6, 7612, 47031, &gRuleModernBlockingDouble),
    // 7 "Coinchée" under "Enchères"
    Group(7, 7770, 47010, 47036),
    Check(7, 7700, 47031, &gRuleCoincheBlockingDouble),
    Check(7, 7703, 47013, &gRuleAllow170),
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
    // 13 "Stratégie Carte": the group holds the label of the level.
    [] { RulePageControl c = Group(13, 8270, 47240); c.kind = K::Label; return c; }(),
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
const int kRulePageControlCount = static_cast<int>(sizeof kRulePageControls / sizeof kRulePageControls[0]);

namespace {

template <typename F>
void ForPage(int page, F f) {
    for (const RulePageControl& c : kRulePageControls)
        if (c.page == page) f(c);
}

std::vector<std::wstring> ComboTexts(const RulePageControl& c) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < c.itemCount; ++i) {
        const RuleComboItem& item = c.items[i];
        std::vector<wchar_t> text(static_cast<std::size_t>(item.chars), L'\0');
        LoadSectionText(text.data(), item.chars, item.textId);
        if (item.number > 0) {
            wchar_t formatted[64] = {};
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

bool IsRuleOptionControl(const RulePageControl& control) {
    return control.kind == K::Check || control.kind == K::Combo;
}

const RulePageControl* FindRuleControlOf(int page, int id) {
    for (const RulePageControl& c : kRulePageControls)
        if (c.page == page && IsRuleOptionControl(c) && IsRuleControlOf(id, c.id)) return &c;
    return nullptr;
}

void SetRulePageTexts(HWND dialog, int page, const wchar_t* section) {
    ForPage(page, [&](const RulePageControl& c) {
        if (c.textId == 0) return;
        SelectTextSection(section);
        wchar_t text[1024] = {};
        LoadSectionText(text, 923, c.textId);
        if (c.secondTextId > 0) {
            wchar_t second[100] = {};
            LoadSectionText(second, 100, c.secondTextId);
            std::wcsncat(text, L" ", 1023 - std::wcslen(text));
            std::wcsncat(text, second, 1023 - std::wcslen(text));
        }
        if (c.kind == K::Label) std::wcsncat(text, gLabelColon, 1023 - std::wcslen(text));
        SetDlgItemTextW(dialog, c.id, text);
    });
}

void CreateRulePageDealControls(HWND dialog, int page) {
    if (!HasRuleDealColumn()) return;
    ForPage(page, [&](const RulePageControl& c) {
        if (IsRuleOptionControl(c)) CreateRuleDealControl(dialog, c.id);
    });
}

void LoadRulePageControls(HWND dialog, int page, const wchar_t* section) {
    ForPage(page, [&](const RulePageControl& c) {
        if (c.kind == K::Check) {
            LoadRuleCheck(dialog, c.id, c.flag);
        } else if (c.kind == K::Combo) {
            SelectTextSection(section);
            std::vector<std::wstring> texts = ComboTexts(c);
            std::vector<const wchar_t*> items;
            for (const std::wstring& t : texts) items.push_back(t.c_str());
            LoadRuleCombo(dialog, c.id, c.value, items.data(), static_cast<int>(items.size()));
        }
    });
}

void ShowRulePage(HWND dialog, int page, bool visible) {
    ForPage(page, [&](const RulePageControl& c) {
        ShowItem(dialog, c.id, visible);
        if (!IsRuleOptionControl(c)) return;
        if (GetDlgItem(dialog, c.id + 1) != nullptr) ShowItem(dialog, c.id + 1, false);
        if (GetDlgItem(dialog, c.id + 2) != nullptr) ShowItem(dialog, c.id + 2, false);
    });
}

void ShowRulePageMarkers(HWND dialog, int page) {
    if (!HasRuleDealColumn()) return;
    ForPage(page, [&](const RulePageControl& c) {
        if (c.kind == K::Check) ShowRuleMarkerForCheck(dialog, c.id);
        else if (c.kind == K::Combo) ShowRuleMarkerForCombo(dialog, c.id);
    });
}

void RefreshRulePageColumns(HWND dialog, int page) {
    ForPage(page, [&](const RulePageControl& c) {
        if (!IsRuleOptionControl(c)) return;
        ShowRuleColumn(dialog, c.id, c.id);
    });
    ShowRulePageMarkers(dialog, page);
    ForPage(page, [&](const RulePageControl& c) {
        if (IsRuleOptionControl(c)) EnableRuleColumn(dialog, c.id, c.id);
    });
}

void SaveRulePageControls(HWND dialog, int page, int c) {
    ForPage(page, [&](const RulePageControl& control) {
        if (control.kind == K::Check) SaveRuleCheck(dialog, control.id, control.flag, c);
        else if (control.kind == K::Combo) SaveRuleCombo(dialog, control.id, control.value, c);
    });
}
