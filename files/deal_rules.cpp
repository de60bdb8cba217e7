#include "files/deal_rules.h"

#include <algorithm>
#include <climits>

#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"

namespace {

constexpr int kRiskStyleKey = 59;
constexpr int kWeakSuitForAllTrumpKey = 69;
constexpr int kCoincheTargetKey = 37;

bool TakesPreference() { return gDealHasNoVersion || gDealSimplified; }

int PreferenceOf(const RuleOptionInfo& info)
{
    return info.intOption ? info.intOption->preference : info.boolOption->preference;
}

// The value of an int option read from a deal, within the range the settings
// reader keeps it in.
int ClampToRange(const RuleOptionInfo& info, int value)
{
    if (info.minValue <= info.maxValue) value = std::clamp(value, info.minValue, info.maxValue);
    return value;
}

void ReadTableOption(int dealNumber, const RuleOptionInfo& info, bool fromFile)
{
    const int key = info.dealKeyNumber;
    const bool isTarget = key >= 34 && key <= 37;
    // Targets, the number of deals, the rounding and the classic dispute
    // default to the preference even in deals with a version.
    const bool preferenceDefault = info.dealDefault == kRuleDefaultIsPreference;
    const int defaultValue = preferenceDefault ? PreferenceOf(info) : info.dealDefault;
    if (info.intOption) {
        ReadIntRuleOption(dealNumber, key, *info.intOption, fromFile, defaultValue);
        IntRuleOption& o = *info.intOption;
        // A target or a number of deals of 0 or less plays by the preference.
        if ((isTarget || key == 38) && o.current <= 0) o.current = o.preference;
        o.current = ClampToRange(info, o.current);
    } else {
        ReadBoolRuleOption(dealNumber, key, *info.boolOption, fromFile, defaultValue);
    }
}

}  // namespace

void ReadIntRuleOption(int dealNumber, int key, IntRuleOption& option, bool fromFile, int defaultValue)
{
    const int d = TakesPreference() ? option.preference : defaultValue;
    option.current = GetDealKeyInt(dealNumber, key, fromFile, d);
}

void ReadBoolRuleOption(int dealNumber, int key, BoolRuleOption& option, bool fromFile, int defaultValue)
{
    const int d = TakesPreference() ? option.preference : defaultValue;
    option.current = GetDealKeyInt(dealNumber, key, fromFile, d) != 0 ? 1 : 0;
}

void ReadDealBeloteAndGameType(int dealNumber, bool fromFile)
{
    ReadIntRuleOption(dealNumber, kKeyBeloteType, gRuleBeloteType, fromFile, 0);
    gRuleBeloteType.current = std::clamp(gRuleBeloteType.current, 0, 3);
    ReadIntRuleOption(dealNumber, kKeyGameType, gRuleGameType, fromFile, 0);
    gRuleGameType.current = std::clamp(gRuleGameType.current, 0, 1);
}

void ReadDealRules(int dealNumber, bool fromFile)
{
    for (const RuleOptionInfo& info : kRuleOptionTable) {
        if (info.dealKeyNumber < kKeyFirstRuleOption) continue;
        ReadTableOption(dealNumber, info, fromFile);
        if (info.dealKeyNumber == kCoincheTargetKey && gDealFormatVersion < 102) gRuleTargetCoinche.current = 2000;
        // Older deals stored the risk style the other way round; the key comes
        // before "Couleur_faible_pour_TA", after which it is converted.
        if (info.dealKeyNumber == kWeakSuitForAllTrumpKey && gDealFormatVersion < 105 &&
            GetDealKeyInt(dealNumber, kRiskStyleKey, fromFile, INT_MIN) != INT_MIN)
            gRuleRiskStyle.current = std::min(gRuleRiskStyle.current ^ 1, 1);
    }
    gDealSimplified = false;
}

void WriteDealRules(int dealNumber, bool toFile)
{
    for (const RuleOptionInfo& info : kRuleOptionTable) {
        const int value = info.intOption ? info.intOption->current : info.boolOption->current;
        SetDealKeyInt(dealNumber, info.dealKeyNumber, value, toFile);
    }
}
