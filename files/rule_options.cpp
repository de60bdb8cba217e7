// The rule options block and its table of keys and defaults.
#include "files/rule_options.h"

#include <cwchar>

// Zero-filled at first; the object at the end of the file then writes the first-run defaults into
// the current and preference copies.
RuleOptions gRuleOptions{};

// These names are references, not copies: a write through gRuleBeloteType and one through the
// table's pointer reach the same storage. A direct write skips the clamping that
// SetRuleOptionValue does.
IntRuleOption& gRuleBeloteType = gRuleOptions.beloteType;
IntRuleOption& gRuleGameType = gRuleOptions.gameType;
IntRuleOption& gRuleTargetClassic = gRuleOptions.targetClassic;
IntRuleOption& gRuleTargetTournament = gRuleOptions.targetTournament;
IntRuleOption& gRuleTargetModern = gRuleOptions.targetModern;
IntRuleOption& gRuleTargetCoinche = gRuleOptions.targetCoinche;
IntRuleOption& gRuleDealsPerGame = gRuleOptions.dealsPerGame;
BoolRuleOption& gRuleWinOnPointsTotal = gRuleOptions.winOnPointsTotal;
BoolRuleOption& gRuleContinueIfCapot = gRuleOptions.continueIfCapot;
BoolRuleOption& gRuleContinueIfDispute = gRuleOptions.continueIfDispute;
IntRuleOption& gRuleRounding = gRuleOptions.rounding;
BoolRuleOption& gRuleDisputeClassic = gRuleOptions.disputeClassic;
BoolRuleOption& gRuleDisputeModern = gRuleOptions.disputeModern;
IntRuleOption& gRuleBidCapotBonus = gRuleOptions.bidCapotBonus;
BoolRuleOption& gRuleScoreBidPointsOnly = gRuleOptions.scoreBidPointsOnly;
BoolRuleOption& gRuleDownCosts162 = gRuleOptions.downCosts162;
BoolRuleOption& gRuleMustBeatOpponents = gRuleOptions.mustBeatOpponents;
BoolRuleOption& gRuleContractPlus2 = gRuleOptions.contractPlus2;
BoolRuleOption& gRuleFailedCapotCosts504 = gRuleOptions.failedCapotCosts504;
BoolRuleOption& gRuleForcedTakeLast = gRuleOptions.forcedTakeLast;
BoolRuleOption& gRuleSingleBiddingRound = gRuleOptions.singleBiddingRound;
BoolRuleOption& gRuleNoTurnedCard = gRuleOptions.noTurnedCard;
BoolRuleOption& gRuleForcedTakeJack = gRuleOptions.forcedTakeJack;
BoolRuleOption& gRuleModernDouble = gRuleOptions.modernDouble;
BoolRuleOption& gRuleModernBlockingDouble = gRuleOptions.modernBlockingDouble;
BoolRuleOption& gRuleCoincheBlockingDouble = gRuleOptions.coincheBlockingDouble;
BoolRuleOption& gRuleAllow170 = gRuleOptions.allow170;
IntRuleOption& gRuleRiskStyle = gRuleOptions.riskStyle;
IntRuleOption& gRuleOpening80Type = gRuleOptions.opening80Type;
IntRuleOption& gRuleCapotRiskStyle = gRuleOptions.capotRiskStyle;
BoolRuleOption& gRuleNoEndOfGameDouble = gRuleOptions.noEndOfGameDouble;
BoolRuleOption& gRuleFourSuitsFirstRound = gRuleOptions.fourSuitsFirstRound;
BoolRuleOption& gRuleClassicFirstRound = gRuleOptions.classicFirstRound;
BoolRuleOption& gRuleTwoBiddingRoundsMax = gRuleOptions.twoBiddingRoundsMax;
BoolRuleOption& gRuleSacrificeBids = gRuleOptions.sacrificeBids;
BoolRuleOption& gRulePreemptiveBids = gRuleOptions.preemptiveBids;
BoolRuleOption& gRuleRelayCapots = gRuleOptions.relayCapots;
BoolRuleOption& gRuleWeakSuitForAllTrump = gRuleOptions.weakSuitForAllTrump;
BoolRuleOption& gRuleBeloteAllowed = gRuleOptions.beloteAllowed;
BoolRuleOption& gRuleMeldsAllowed = gRuleOptions.meldsAllowed;
BoolRuleOption& gRuleSettleMeldsAtOnce = gRuleOptions.settleMeldsAtOnce;
BoolRuleOption& gRuleTrumpSequencesStronger = gRuleOptions.trumpSequencesStronger;
BoolRuleOption& gRuleEqualSequencesCancel = gRuleOptions.equalSequencesCancel;
BoolRuleOption& gRuleSequenceCarreCombination = gRuleOptions.sequenceCarreCombination;
BoolRuleOption& gRuleMeldsLostByCapot = gRuleOptions.meldsLostByCapot;
BoolRuleOption& gRuleMultiplyMelds = gRuleOptions.multiplyMelds;
BoolRuleOption& gRuleNoNineCarreAtNoTrump = gRuleOptions.noNineCarreAtNoTrump;
BoolRuleOption& gRuleBeloteByKing = gRuleOptions.beloteByKing;
BoolRuleOption& gRuleMustUndertrump = gRuleOptions.mustUndertrump;
BoolRuleOption& gRuleNoUndertrumpOnPartner = gRuleOptions.noUndertrumpOnPartner;
BoolRuleOption& gRuleMustGoHigherInSuit = gRuleOptions.mustGoHigherInSuit;
BoolRuleOption& gRuleMustTrumpPartner = gRuleOptions.mustTrumpPartner;
BoolRuleOption& gRuleNoOvertrumpOnPartner = gRuleOptions.noOvertrumpOnPartner;
BoolRuleOption& gRuleLeadTrumpHigh = gRuleOptions.leadTrumpHigh;
BoolRuleOption& gRuleLeadSingletonNine = gRuleOptions.leadSingletonNine;
BoolRuleOption& gRulePlayMasterTrump = gRuleOptions.playMasterTrump;
BoolRuleOption& gRulePlayTrumpForTaker = gRuleOptions.playTrumpForTaker;
BoolRuleOption& gRuleSignalByBelote = gRuleOptions.signalByBelote;
BoolRuleOption& gRuleGiveTrumpCount = gRuleOptions.giveTrumpCount;
BoolRuleOption& gRuleAntiSqueezeSignal = gRuleOptions.antiSqueezeSignal;
IntRuleOption& gRuleDiscardSignalConvention = gRuleOptions.discardSignalConvention;
IntRuleOption& gRuleCardPlayLevel = gRuleOptions.cardPlayLevel;

namespace {

// Stands in the deal-default column of the table for rows whose fallback is the user's own
// preference, such as the points targets. It is a marker, not a usable value, and
// GetRuleOptionDealDefault replaces it.
constexpr int P = kRuleDefaultIsPreference;
constexpr int kNoMin = 1, kNoMax = 0;  // min > max: no clamp

// An int option with its range, deal default, first-run and upgrade defaults.
constexpr RuleOptionInfo Int(int key, const wchar_t* dealKey, const wchar_t* settingsKey, const wchar_t* section,
                             int lo, int hi, int dealDefault, int firstRun, int upgrade, IntRuleOption* option)
{
    // The initializers follow the member order of RuleOptionInfo, so a member added or moved there
    // must be matched here and in Bool. The null last member marks the row as an int option, since
    // the accessors test intOption and not the kind.
    return {key, dealKey, settingsKey, section, kRuleOptionInt, lo, hi, dealDefault, firstRun, upgrade, option, nullptr};
}

// Takes no range, because a boolean is always declared as 0 to 1. The three numbers after the
// section are the deal, first-run and upgrade defaults, in that order: "Continue_si_capot" with 1,
// 0, 1 counts as on for a deal without the key, off on a first run and on after an upgrade.
constexpr RuleOptionInfo Bool(int key, const wchar_t* dealKey, const wchar_t* settingsKey, const wchar_t* section,
                              int dealDefault, int firstRun, int upgrade, BoolRuleOption* option)
{
    return {key, dealKey, settingsKey, section, kRuleOptionBool, 0, 1, dealDefault, firstRun, upgrade, nullptr, option};
}

constexpr const wchar_t* kMarque = L"MARQUE";
constexpr const wchar_t* kEncheres = L"ENCHERES";
constexpr const wchar_t* kAnnonces = L"ANNONCES";
constexpr const wchar_t* kJeu = L"JEU DE LA CARTE";
constexpr const wchar_t* kStrategie = L"STRATEGIE";

}  // namespace

// The position of a row is the index that the accessors below take. Keys 7 and 8 have indexes 0
// and 1; from 34 on the index is the key number less 32, so 93 is at 61. A new row needs a higher
// kRuleOptionCount, and a higher count needs its row: a missing one would still compile, but leave
// a zeroed entry at the end whose null key the searches would hand to wcscmp.
const RuleOptionInfo kRuleOptionTable[kRuleOptionCount] = {
    Int(7, L"Type_de_belote", L"Type de Belote", kMarque, 0, 3, 0, 0, 0, &gRuleOptions.beloteType),
    Int(8, L"Type_de_partie", L"Type de partie", kMarque, 0, 1, 0, 0, 0, &gRuleOptions.gameType),
    Int(34, L"Total_classique", L"Total classique", kMarque, kNoMin, kNoMax, P, 1000, 1000, &gRuleOptions.targetClassic),
    Int(35, L"Total_tournoi", L"Total tournoi", kMarque, kNoMin, kNoMax, P, 1000, 1000, &gRuleOptions.targetTournament),
    Int(36, L"Total_moderne", L"Total moderne", kMarque, kNoMin, kNoMax, P, 3000, 3000, &gRuleOptions.targetModern),
    Int(37, L"Total_coinchée", L"Total coinchée", kMarque, kNoMin, kNoMax, P, 2000, 2000, &gRuleOptions.targetCoinche),
    Int(38, L"Nombre_pour_gain", L"Nombre donnes pour gain", kMarque, kNoMin, kNoMax, P, 10, 10, &gRuleOptions.dealsPerGame),
    Bool(39, L"Gain_sur_total_points", L"Gain sur total points", kMarque, 1, 1, 1, &gRuleOptions.winOnPointsTotal),
    Bool(40, L"Continue_si_capot", L"Continue si capot", kMarque, 1, 0, 1, &gRuleOptions.continueIfCapot),
    Bool(41, L"Continue_si_litige", L"Continue si litige", kMarque, 1, 0, 1, &gRuleOptions.continueIfDispute),
    Int(42, L"Arrondir_points", L"Arrondir points", kMarque, 0, 3, P, 0, 0, &gRuleOptions.rounding),
    Bool(43, L"Classique_litige", L"Belote classique avec litige", kMarque, P, 1, 1, &gRuleOptions.disputeClassic),
    Bool(44, L"Moderne_litige", L"Belote moderne avec litige", kMarque, 0, 0, 0, &gRuleOptions.disputeModern),
    Int(45, L"Prime_capot", L"Prime capot demandé", kMarque, kNoMin, kNoMax, 0, 0, 0, &gRuleOptions.bidCapotBonus),
    Bool(46, L"Points_demandés", L"Marquer points demandés", kMarque, 0, 0, 0, &gRuleOptions.scoreBidPointsOnly),
    Bool(47, L"Forfait_points_demandés", L"Forfait points demandés", kMarque, 0, 0, 0, &gRuleOptions.downCosts162),
    Bool(48, L"Toujours_faire_plus", L"Toujours faire plus", kMarque, 1, 1, 1, &gRuleOptions.mustBeatOpponents),
    Bool(49, L"Gain_contrat_plus_2", L"Gain contrat plus 2", kMarque, 1, 1, 1, &gRuleOptions.contractPlus2),
    Bool(50, L"Forfait_capot_dedans", L"Forfait capot dedans", kMarque, 0, 0, 0, &gRuleOptions.failedCapotCosts504),
    Bool(51, L"Prise_en_dernier", L"Prise obligatoire en dernier", kEncheres, 0, 0, 0, &gRuleOptions.forcedTakeLast),
    Bool(52, L"Un_seul_tour_d'enchères", L"Un seul tour d'enchères", kEncheres, 0, 0, 0, &gRuleOptions.singleBiddingRound),
    Bool(53, L"Sans_carte_retournée", L"Sans carte retournée", kEncheres, 0, 0, 0, &gRuleOptions.noTurnedCard),
    Bool(54, L"Prise_Valet", L"Prise obligatoire d'un Valet", kEncheres, 0, 0, 0, &gRuleOptions.forcedTakeJack),
    Bool(55, L"Contre_Moderne", L"Contre Moderne", kEncheres, 1, 1, 1, &gRuleOptions.modernDouble),
    Bool(56, L"Bloqueur_Moderne", L"Contre bloqueur Moderne", kEncheres, 0, 0, 0, &gRuleOptions.modernBlockingDouble),
    Bool(57, L"Bloqueur_Coinchée", L"Contre bloqueur Coinchée", kEncheres, 1, 1, 1, &gRuleOptions.coincheBlockingDouble),
    Bool(58, L"Autoriser_170", L"Autoriser 170", kEncheres, 1, 1, 1, &gRuleOptions.allow170),
    Int(59, L"Limiter_prises", L"Limiter prises très risquées", kEncheres, 0, 2, 0, 0, 0, &gRuleOptions.riskStyle),
    Int(60, L"Type_ouverture_80", L"Type ouverture 80", kEncheres, 0, 1, 0, 1, 0, &gRuleOptions.opening80Type),
    Int(61, L"Type_risque_capot", L"Type risque capot", kEncheres, 0, 2, 0, 0, 0, &gRuleOptions.capotRiskStyle),
    Bool(62, L"Limiter_contres", L"Limiter contres en fin", kEncheres, 0, 1, 1, &gRuleOptions.noEndOfGameDouble),
    Bool(63, L"Choix_4_couleurs", L"Choix 4 couleurs", kEncheres, 1, 1, 1, &gRuleOptions.fourSuitsFirstRound),
    Bool(64, L"Premier_tour_classique", L"Premier tour classique", kEncheres, 0, 0, 0, &gRuleOptions.classicFirstRound),
    Bool(65, L"Deux_tours_d'enchères", L"Deux tours d'enchères", kEncheres, 1, 1, 1, &gRuleOptions.twoBiddingRoundsMax),
    Bool(66, L"Enchères_sacrifice", L"Enchères sacrifice", kEncheres, 1, 0, 1, &gRuleOptions.sacrificeBids),
    Bool(67, L"Enchères_barrage", L"Enchères barrage", kEncheres, 0, 0, 0, &gRuleOptions.preemptiveBids),
    Bool(68, L"Capots_de_relais", L"Capots de relais", kEncheres, 1, 0, 0, &gRuleOptions.relayCapots),
    // The settings reader sets this one to 1 when the risk style just read is 2.
    Bool(69, L"Couleur_faible_pour_TA", L"Couleur faible pour TA", kEncheres, 1, 0, 0, &gRuleOptions.weakSuitForAllTrump),
    Bool(70, L"Autoriser_belote", L"Autoriser la belote", kAnnonces, 1, 1, 1, &gRuleOptions.beloteAllowed),
    Bool(71, L"Autoriser_annonces", L"Autoriser les annonces", kAnnonces, 1, 1, 1, &gRuleOptions.meldsAllowed),
    Bool(72, L"Départager_annonces", L"Départager les annonces", kAnnonces, 1, 1, 1, &gRuleOptions.settleMeldsAtOnce),
    Bool(73, L"Suites_atout_plus_fortes", L"Suites atout plus fortes", kAnnonces, 1, 1, 1, &gRuleOptions.trumpSequencesStronger),
    Bool(74, L"Suites_égales_annulées", L"Suites égales annulées", kAnnonces, 1, 1, 1, &gRuleOptions.equalSequencesCancel),
    Bool(75, L"Combinaison_suite_carré", L"Combinaison suite carré", kAnnonces, 0, 1, 1, &gRuleOptions.sequenceCarreCombination),
    Bool(76, L"Perte_annonces_par_capot", L"Perte annonces par capot", kAnnonces, 0, 0, 0, &gRuleOptions.meldsLostByCapot),
    Bool(77, L"Multiplier_annonces", L"Multiplier annonces", kAnnonces, 0, 1, 0, &gRuleOptions.multiplyMelds),
    Bool(78, L"Pas_de_carré_de_9_à_SA", L"Pas de carré de 9 à SA", kAnnonces, 0, 0, 0, &gRuleOptions.noNineCarreAtNoTrump),
    Bool(79, L"Belote_par_le_Roi", L"Annonce Belote par le Roi", kJeu, 0, 0, 0, &gRuleOptions.beloteByKing),
    Bool(80, L"Souscoupe_obligatoire", L"Sous-coupe obligatoire", kJeu, 0, 1, 1, &gRuleOptions.mustUndertrump),
    Bool(81, L"Souscoupe_interdite", L"Sous-coupe interdite", kJeu, 0, 1, 1, &gRuleOptions.noUndertrumpOnPartner),
    Bool(82, L"Monter_couleur", L"Monter couleur", kJeu, 0, 0, 0, &gRuleOptions.mustGoHigherInSuit),
    Bool(83, L"Couper_partenaire", L"Couper partenaire", kJeu, 0, 0, 0, &gRuleOptions.mustTrumpPartner),
    Bool(84, L"Ne_pas_monter_atout", L"Ne pas monter atout", kJeu, 0, 0, 0, &gRuleOptions.noOvertrumpOnPartner),
    Bool(85, L"Entame_atout_par_forte", L"Entame atout par forte", kStrategie, 0, 1, 1, &gRuleOptions.leadTrumpHigh),
    Bool(86, L"Entame_atout_par_9_sec", L"Entame atout par 9 sec", kStrategie, 0, 0, 0, &gRuleOptions.leadSingletonNine),
    Bool(87, L"Jouer_atout_maître", L"Jouer atout maître", kStrategie, 0, 1, 1, &gRuleOptions.playMasterTrump),
    Bool(88, L"Jouer_atout_refus_preneur", L"Jouer atout refus preneur", kStrategie, 0, 0, 0, &gRuleOptions.playTrumpForTaker),
    Bool(89, L"Appel_par_Belote", L"Appel par Belote", kStrategie, 0, 0, 0, &gRuleOptions.signalByBelote),
    Bool(90, L"Donner_compte_atout", L"Donner compte atout", kStrategie, 0, 0, 0, &gRuleOptions.giveTrumpCount),
    Bool(91, L"Appel_anti_squeeze", L"Appel anti-squeeze", kStrategie, 0, 0, 0, &gRuleOptions.antiSqueezeSignal),
    Int(92, L"Type_appel", L"Type d'appel", kStrategie, 0, 4, 0, 0, 0, &gRuleOptions.discardSignalConvention),
    Int(93, L"Niveau_carte", L"Niveau carte", kStrategie, 0, 3, 3, 0, 0, &gRuleOptions.cardPlayLevel),
};

// Compares the whole key exactly, case and accents included, and returns the row's index, not its
// key number: "Total_classique" gives 2, not 34. The -1 for an unknown or null key can be passed
// on to the accessors below, which read 0 and write nothing for it.
int FindRuleOptionByDealKey(const wchar_t* dealKey)
{
    if (!dealKey) return -1;
    for (int i = 0; i < kRuleOptionCount; ++i)
        if (std::wcscmp(kRuleOptionTable[i].dealKey, dealKey) == 0) return i;
    return -1;
}

// Searches the second spelling of each option. It cannot be worked out from the deal key by
// swapping underscores for spaces: "Prise_en_dernier" is "Prise obligatoire en dernier" here. A
// deal key passed to this search therefore gives -1.
int FindRuleOptionBySettingsKey(const wchar_t* settingsKey)
{
    if (!settingsKey) return -1;
    for (int i = 0; i < kRuleOptionCount; ++i)
        if (std::wcscmp(kRuleOptionTable[i].settingsKey, settingsKey) == 0) return i;
    return -1;
}

// Widens either kind of option to int, so that callers can walk the table without knowing the
// kind. A bad index reads as 0, which is also a valid value for many options, so a caller that
// must tell them apart has to check the index first.
int GetRuleOptionValue(int index, RuleOptionCopy copy)
{
    if (index < 0 || index >= kRuleOptionCount) return 0;
    const RuleOptionInfo& info = kRuleOptionTable[index];
    // The pointer that is set decides the kind; a row without intOption is taken to have
    // boolOption, which is dereferenced without a further test.
    if (info.intOption) {
        const IntRuleOption& o = *info.intOption;
        switch (copy) {
        case kRuleCopyCurrent: return o.current;
        case kRuleCopyPreference: return o.preference;
        case kRuleCopyPendingFlag: return o.pendingFlag;
        case kRuleCopyPendingValue: return o.pendingValue;
        }
        return 0;
    }
    const BoolRuleOption& o = *info.boolOption;
    switch (copy) {
    case kRuleCopyCurrent: return o.current;
    case kRuleCopyPreference: return o.preference;
    case kRuleCopyPendingFlag: return o.pendingFlag;
    case kRuleCopyPendingValue: return o.pendingValue;
    }
    return 0;
}

// Writes one copy and leaves the other three as they are. A bad index is ignored, and so is a copy
// number outside the enum. Out-of-range values are adjusted silently, so a caller that needs to
// know what was stored must read it back.
void SetRuleOptionValue(int index, RuleOptionCopy copy, int value)
{
    if (index < 0 || index >= kRuleOptionCount) return;
    const RuleOptionInfo& info = kRuleOptionTable[index];
    if (info.intOption) {
        // The pending flag is a flag; the value copies follow the option's range.
        if (copy != kRuleCopyPendingFlag && info.minValue <= info.maxValue) {
            // For "Arrondir_points", with range 0 to 3, a 7 is stored as 3 and a -1 as 0. The
            // points targets have a minimum of 1 and a maximum of 0, fail the test above and keep
            // whatever number is given.
            if (value < info.minValue) value = info.minValue;
            if (value > info.maxValue) value = info.maxValue;
        }
        IntRuleOption& o = *info.intOption;
        switch (copy) {
        case kRuleCopyCurrent: o.current = value; break;
        case kRuleCopyPreference: o.preference = value; break;
        case kRuleCopyPendingFlag: o.pendingFlag = value; break;
        case kRuleCopyPendingValue: o.pendingValue = value; break;
        }
        return;
    }
    BoolRuleOption& o = *info.boolOption;
    // Reduced by comparison, not by a cast: 256 cast to eight bits would become 0, while here it
    // counts as true and is stored as 1. This also lets HaveRuleOptionsChanged compare booleans as
    // plain numbers.
    const std::uint8_t b = value != 0 ? 1 : 0;
    switch (copy) {
    case kRuleCopyCurrent: o.current = b; break;
    case kRuleCopyPreference: o.preference = b; break;
    case kRuleCopyPendingFlag: o.pendingFlag = b; break;
    case kRuleCopyPendingValue: o.pendingValue = b; break;
    }
}

// Rows marked with the preference constant are resolved at each call, so the answer follows later
// changes of the preference: "Total_moderne" gives 3000 after a reset and 2500 once the preference
// is 2500. Other rows give their fixed number, as "Niveau_carte" gives 3 whatever the preference.
// The raw dealDefault must not be stored directly, because the targets have no clamp to stop the
// marker.
int GetRuleOptionDealDefault(int index)
{
    if (index < 0 || index >= kRuleOptionCount) return 0;
    const int d = kRuleOptionTable[index].dealDefault;
    return d == kRuleDefaultIsPreference ? GetRuleOptionValue(index, kRuleCopyPreference) : d;
}

// Uses the first-run column, not the deal or upgrade one: "Niveau_carte" becomes 0, although its
// deal default is 3. With current and preference equal, HaveRuleOptionsChanged returns 0 right
// afterwards.
void ResetRuleOptionsToDefaults()
{
    for (int i = 0; i < kRuleOptionCount; ++i) {
        const int v = kRuleOptionTable[i].settingsDefault;
        SetRuleOptionValue(i, kRuleCopyPreference, v);
        SetRuleOptionValue(i, kRuleCopyCurrent, v);
        SetRuleOptionValue(i, kRuleCopyPendingFlag, 0);
        SetRuleOptionValue(i, kRuleCopyPendingValue, 0);
    }
}

// The backup is the preference copy itself; there is no separate store. The values in force are
// overwritten, while the pending flag and value stay as they were.
void RestoreRuleOptionsFromBackup()
{
    for (int i = 0; i < kRuleOptionCount; ++i)
        SetRuleOptionValue(i, kRuleCopyCurrent, GetRuleOptionValue(i, kRuleCopyPreference));
}

// The reverse copy: the former preferences are lost, and from then on GetRuleOptionDealDefault
// gives the new ones for the rows that fall back on the preference. Pending flags and values are
// not touched.
void SaveRuleOptionsToBackup()
{
    for (int i = 0; i < kRuleOptionCount; ++i)
        SetRuleOptionValue(i, kRuleCopyPreference, GetRuleOptionValue(i, kRuleCopyCurrent));
}

namespace {

// The options whose change the rules indicator shows: the scoring options,
// the points target of the variant in force, and every option from
// "Prise_en_dernier" on. The variant, the game length, the other variants'
// targets and the win conditions are not compared.
bool IsComparedForRulesIndicator(int index)
{
    // These are keys 40 to 50, so "Gain_sur_total_points" (39) is the one win condition left out.
    // The strings must match the table's deal keys exactly: a misspelled one is found at -1,
    // equals no index and drops its option from the comparison without any error.
    static const wchar_t* const kScoringKeys[] = {
        L"Arrondir_points",    L"Classique_litige",     L"Moderne_litige",          L"Prime_capot",
        L"Points_demandés",    L"Forfait_points_demandés", L"Toujours_faire_plus", L"Gain_contrat_plus_2",
        L"Forfait_capot_dedans", L"Continue_si_capot",  L"Continue_si_litige"};
    // The order is that of the beloteType values, 0 to 3, because the variant is used directly as
    // the subscript below.
    static const wchar_t* const kTargetKeys[] = {L"Total_classique", L"Total_tournoi", L"Total_moderne",
                                                 L"Total_coinchée"};
    const RuleOptionInfo& info = kRuleOptionTable[index];
    // Settles the later rows by number, before any string search, so an option added with a higher
    // key number is compared without being listed here.
    if (info.dealKeyNumber >= 51) return true;
    for (const wchar_t* key : kScoringKeys)
        if (FindRuleOptionByDealKey(key) == index) return true;
    // The variant in force counts, not the preferred one. With current variant 2, a changed
    // "Total_moderne" is reported and a changed "Total_classique" is not.
    const int variant = gRuleBeloteType.current;
    // The range test protects the subscript, since a direct write to gRuleBeloteType is not
    // clamped. Outside 0 to 3 no target is compared.
    return variant >= 0 && variant < 4 && FindRuleOptionByDealKey(kTargetKeys[variant]) == index;
}

}  // namespace

// Stops at the first difference found. Pending copies play no part, and a change of variant alone
// does not count, though it changes which target is looked at.
int HaveRuleOptionsChanged()
{
    for (int i = 0; i < kRuleOptionCount; ++i)
        if (IsComparedForRulesIndicator(i) &&
            GetRuleOptionValue(i, kRuleCopyCurrent) != GetRuleOptionValue(i, kRuleCopyPreference))
            return 1;
    return 0;
}

namespace {
// The block starts at its first-run defaults, so that code running before the
// settings are read (and tests) plays by sensible rules.
struct RuleOptionsDefaultsAtLoad {
    // Runs during static initialization. The table and the option references are built from
    // constant expressions and are ready by then, so the reset can already walk them.
    RuleOptionsDefaultsAtLoad() { ResetRuleOptionsToDefaults(); }
} gRuleOptionsDefaultsAtLoad;
}  // namespace
