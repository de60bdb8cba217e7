// The computer-level presets write one copy of the strategy options only.
#include <gtest/gtest.h>

#include "engine/level_presets.h"
#include "files/rule_options.h"

namespace {

// Checks that a level preset writes its strategy values into the chosen copy of the rule options
// and leaves the other copy alone, and that the change indicator reacts to some options and not to
// others. Value finds an option by its deal key and reads one copy, current or preference. The
// option table is global, so each test first resets it to the defaults.
int Value(const wchar_t* key, RuleOptionCopy copy) { return GetRuleOptionValue(FindRuleOptionByDealKey(key), copy); }

TEST(PresetsTest, EachLevelWritesItsValues)
{
    struct Row {
        ComputerLevel level;
        int riskStyle, capotRisk, preemptive, cardLevel, signalType;
    };
    const Row rows[] = {
        {kLevelBeginner, 0, 0, 0, 0, 0},
        {kLevelIntermediate, 0, 0, 0, 1, 0},
        {kLevelStrong, 1, 1, 1, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        ResetRuleOptionsToDefaults();
        // Both options start at 1. The 0 expected below for the first shows that the preset wrote
        // it, and the 1 kept by the second shows that it was left alone.
        SetRuleOptionValue(FindRuleOptionByDealKey(L"Enchères_sacrifice"), kRuleCopyPreference, 1);
        SetRuleOptionValue(FindRuleOptionByDealKey(L"Couper_partenaire"), kRuleCopyPreference, 1);
        ApplyLevelPreset(row.level, kRuleCopyPreference);
        EXPECT_EQ(Value(L"Limiter_prises", kRuleCopyPreference), row.riskStyle);
        EXPECT_EQ(Value(L"Type_risque_capot", kRuleCopyPreference), row.capotRisk);
        EXPECT_EQ(Value(L"Enchères_barrage", kRuleCopyPreference), row.preemptive);
        EXPECT_EQ(Value(L"Niveau_carte", kRuleCopyPreference), row.cardLevel);
        EXPECT_EQ(Value(L"Type_appel", kRuleCopyPreference), row.signalType);
        // From here on the expected values are the same at all three levels.
        EXPECT_EQ(Value(L"Limiter_contres", kRuleCopyPreference), 1);
        EXPECT_EQ(Value(L"Type_ouverture_80", kRuleCopyPreference), 1);
        EXPECT_EQ(Value(L"Capots_de_relais", kRuleCopyPreference), 1);
        EXPECT_EQ(Value(L"Entame_atout_par_forte", kRuleCopyPreference), 1);
        EXPECT_EQ(Value(L"Jouer_atout_maître", kRuleCopyPreference), 1);
        EXPECT_EQ(Value(L"Enchères_sacrifice", kRuleCopyPreference), 0);
        EXPECT_EQ(Value(L"Appel_anti_squeeze", kRuleCopyPreference), 0);
        EXPECT_EQ(Value(L"Couper_partenaire", kRuleCopyPreference), 1);  // not a strategy option
    }
}

TEST(PresetsTest, PreferencePresetLeavesTheRulesInForce)
{
    ResetRuleOptionsToDefaults();
    const int levelInForce = Value(L"Niveau_carte", kRuleCopyCurrent);
    ApplyStrongPreset(kRuleCopyPreference);
    EXPECT_EQ(Value(L"Niveau_carte", kRuleCopyCurrent), levelInForce);
    EXPECT_EQ(Value(L"Niveau_carte", kRuleCopyPreference), 2);
    // Now the other way round: the current copy gets 0 while the preference copy keeps its 2.
    ApplyBeginnerPreset(kRuleCopyCurrent);
    EXPECT_EQ(Value(L"Niveau_carte", kRuleCopyCurrent), 0);
    EXPECT_EQ(Value(L"Niveau_carte", kRuleCopyPreference), 2);
}

}  // namespace

namespace {

TEST(PresetsTest, RulesIndicatorComparesThePlayingRulesOnly)
{
    ResetRuleOptionsToDefaults();
    // The backup is the baseline for HaveRuleOptionsChanged, so it is saved before anything is
    // altered.
    SaveRuleOptionsToBackup();
    EXPECT_EQ(HaveRuleOptionsChanged(), 0);
    struct Row {
        const wchar_t* key;
        int changes;
    };
    const Row rows[] = {{L"Couper_partenaire", 1}, {L"Niveau_carte", 1},    {L"Arrondir_points", 1},
                        {L"Total_classique", 1},   {L"Total_moderne", 0},   {L"Nombre_pour_gain", 0},
                        {L"Type_de_partie", 0},    {L"Gain_sur_total_points", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.key[0]));
        // Going back to the baseline leaves one differing option per row.
        RestoreRuleOptionsFromBackup();
        const int index = FindRuleOptionByDealKey(row.key);
        ASSERT_GE(index, 0);
        // A 1 becomes 0 and any other value becomes 1, so the option changes whatever its default.
        SetRuleOptionValue(index, kRuleCopyCurrent, GetRuleOptionValue(index, kRuleCopyCurrent) == 1 ? 0 : 1);
        EXPECT_EQ(HaveRuleOptionsChanged(), row.changes);
    }
    RestoreRuleOptionsFromBackup();
    EXPECT_EQ(HaveRuleOptionsChanged(), 0);
}

}  // namespace
