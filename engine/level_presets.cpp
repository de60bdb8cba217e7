// Computer-level presets.
#include "engine/level_presets.h"

namespace {

// One strategy option with its value per level. The value array is indexed by ComputerLevel, so
// its columns must stay in the order of that enum.
struct PresetRow {
    const wchar_t* dealKey;
    int value[3];  // beginner, intermediate, strong
};

const PresetRow kLevelPresets[] = {
    {L"Limiter_prises", {0, 0, 1}},
    {L"Limiter_contres", {1, 1, 1}},
    {L"Couleur_faible_pour_TA", {0, 0, 0}},
    {L"Type_ouverture_80", {1, 1, 1}},
    {L"Type_risque_capot", {0, 0, 1}},
    {L"Enchères_sacrifice", {0, 0, 0}},
    {L"Enchères_barrage", {0, 0, 1}},
    {L"Capots_de_relais", {1, 1, 1}},
    {L"Niveau_carte", {0, 1, 2}},
    {L"Appel_par_Belote", {0, 0, 0}},
    {L"Donner_compte_atout", {0, 0, 0}},
    {L"Appel_anti_squeeze", {0, 0, 0}},
    {L"Type_appel", {0, 0, 1}},
    {L"Entame_atout_par_forte", {1, 1, 1}},
    {L"Entame_atout_par_9_sec", {0, 0, 0}},
    {L"Jouer_atout_maître", {1, 1, 1}},
    {L"Jouer_atout_refus_preneur", {0, 0, 0}},
};

}  // namespace

void ApplyLevelPreset(ComputerLevel level, RuleOptionCopy copy)
{
    // The level is used as an array index below, so anything outside the three columns is turned
    // away before a single option is written.
    if (level < kLevelBeginner || level > kLevelStrong) return;
    if (copy != kRuleCopyCurrent && copy != kRuleCopyPreference) return;
    for (const PresetRow& row : kLevelPresets) {
        // A key that is not found is skipped and the remaining rows still apply. For Niveau_carte
        // the strong level writes value[2], which is 2.
        const int index = FindRuleOptionByDealKey(row.dealKey);
        if (index >= 0) SetRuleOptionValue(index, copy, row.value[level]);
    }
}

void ApplyBeginnerPreset(RuleOptionCopy copy) { ApplyLevelPreset(kLevelBeginner, copy); }
void ApplyIntermediatePreset(RuleOptionCopy copy) { ApplyLevelPreset(kLevelIntermediate, copy); }
void ApplyStrongPreset(RuleOptionCopy copy) { ApplyLevelPreset(kLevelStrong, copy); }
