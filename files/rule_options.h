// The rule options: every rule the user can choose (variant, end of a game,
// scoring, bidding, melds, card play, computer strategy). Each option keeps four
// copies: the value in force for the deal being played, the user's preference,
// and a pending flag and value that the rule preferences carry to the following
// deals of a file. The keys, kinds and defaults are declared once, in
// kRuleOptionTable; readers, writers and copy operations walk that table.
#pragma once

#include <cstdint>

// The four copies, in this order.
enum RuleOptionCopy { kRuleCopyCurrent = 0, kRuleCopyPreference = 1, kRuleCopyPendingFlag = 2, kRuleCopyPendingValue = 3 };

struct IntRuleOption {
    std::int32_t current;
    std::int32_t preference;
    std::int32_t pendingFlag;
    std::int32_t pendingValue;
};

struct BoolRuleOption {
    std::uint8_t current;
    std::uint8_t preference;
    std::uint8_t pendingFlag;
    std::uint8_t pendingValue;
};

// Declared in deal-key order, except that keys 45-50 stand before 42-44 and
// key 84 before key 83 (the order stored deals were laid out in).
struct RuleOptions {
    IntRuleOption beloteType;               // 7
    IntRuleOption gameType;                 // 8
    IntRuleOption targetClassic;            // 34
    IntRuleOption targetTournament;         // 35
    IntRuleOption targetModern;             // 36
    IntRuleOption targetCoinche;            // 37
    IntRuleOption dealsPerGame;             // 38
    BoolRuleOption winOnPointsTotal;        // 39
    BoolRuleOption continueIfCapot;         // 40
    BoolRuleOption continueIfDispute;       // 41
    IntRuleOption bidCapotBonus;            // 45
    BoolRuleOption scoreBidPointsOnly;      // 46
    BoolRuleOption downCosts162;            // 47
    BoolRuleOption mustBeatOpponents;       // 48
    BoolRuleOption contractPlus2;           // 49
    BoolRuleOption failedCapotCosts504;     // 50
    IntRuleOption rounding;                 // 42
    BoolRuleOption disputeClassic;          // 43
    BoolRuleOption disputeModern;           // 44
    BoolRuleOption forcedTakeLast;          // 51
    BoolRuleOption singleBiddingRound;      // 52
    BoolRuleOption noTurnedCard;            // 53
    BoolRuleOption forcedTakeJack;          // 54
    BoolRuleOption modernDouble;            // 55
    BoolRuleOption modernBlockingDouble;    // 56
    BoolRuleOption coincheBlockingDouble;   // 57
    BoolRuleOption allow170;                // 58
    IntRuleOption riskStyle;                // 59
    IntRuleOption opening80Type;            // 60
    IntRuleOption capotRiskStyle;           // 61
    BoolRuleOption noEndOfGameDouble;       // 62
    BoolRuleOption fourSuitsFirstRound;     // 63
    BoolRuleOption classicFirstRound;       // 64
    BoolRuleOption twoBiddingRoundsMax;     // 65
    BoolRuleOption sacrificeBids;           // 66
    BoolRuleOption preemptiveBids;          // 67
    BoolRuleOption relayCapots;             // 68
    BoolRuleOption weakSuitForAllTrump;     // 69
    BoolRuleOption beloteAllowed;           // 70
    BoolRuleOption meldsAllowed;            // 71
    BoolRuleOption settleMeldsAtOnce;       // 72
    BoolRuleOption trumpSequencesStronger;  // 73
    BoolRuleOption equalSequencesCancel;    // 74
    BoolRuleOption sequenceCarreCombination;// 75
    BoolRuleOption meldsLostByCapot;        // 76
    BoolRuleOption multiplyMelds;           // 77
    BoolRuleOption noNineCarreAtNoTrump;    // 78
    BoolRuleOption beloteByKing;            // 79
    BoolRuleOption mustUndertrump;          // 80
    BoolRuleOption noUndertrumpOnPartner;   // 81
    BoolRuleOption mustGoHigherInSuit;      // 82
    BoolRuleOption noOvertrumpOnPartner;    // 84
    BoolRuleOption mustTrumpPartner;        // 83
    BoolRuleOption leadTrumpHigh;           // 85
    BoolRuleOption leadSingletonNine;       // 86
    BoolRuleOption playMasterTrump;         // 87
    BoolRuleOption playTrumpForTaker;       // 88
    BoolRuleOption signalByBelote;          // 89
    BoolRuleOption giveTrumpCount;          // 90
    BoolRuleOption antiSqueezeSignal;       // 91
    IntRuleOption discardSignalConvention;  // 92
    IntRuleOption cardPlayLevel;            // 93
};

extern RuleOptions gRuleOptions;

// Each option under its own name (references into gRuleOptions).
extern IntRuleOption& gRuleBeloteType;
extern IntRuleOption& gRuleGameType;
extern IntRuleOption& gRuleTargetClassic;
extern IntRuleOption& gRuleTargetTournament;
extern IntRuleOption& gRuleTargetModern;
extern IntRuleOption& gRuleTargetCoinche;
extern IntRuleOption& gRuleDealsPerGame;
extern BoolRuleOption& gRuleWinOnPointsTotal;
extern BoolRuleOption& gRuleContinueIfCapot;
extern BoolRuleOption& gRuleContinueIfDispute;
extern IntRuleOption& gRuleRounding;
extern BoolRuleOption& gRuleDisputeClassic;
extern BoolRuleOption& gRuleDisputeModern;
extern IntRuleOption& gRuleBidCapotBonus;
extern BoolRuleOption& gRuleScoreBidPointsOnly;
extern BoolRuleOption& gRuleDownCosts162;
extern BoolRuleOption& gRuleMustBeatOpponents;
extern BoolRuleOption& gRuleContractPlus2;
extern BoolRuleOption& gRuleFailedCapotCosts504;
extern BoolRuleOption& gRuleForcedTakeLast;
extern BoolRuleOption& gRuleSingleBiddingRound;
extern BoolRuleOption& gRuleNoTurnedCard;
extern BoolRuleOption& gRuleForcedTakeJack;
extern BoolRuleOption& gRuleModernDouble;
extern BoolRuleOption& gRuleModernBlockingDouble;
extern BoolRuleOption& gRuleCoincheBlockingDouble;
extern BoolRuleOption& gRuleAllow170;
extern IntRuleOption& gRuleRiskStyle;
extern IntRuleOption& gRuleOpening80Type;
extern IntRuleOption& gRuleCapotRiskStyle;
extern BoolRuleOption& gRuleNoEndOfGameDouble;
extern BoolRuleOption& gRuleFourSuitsFirstRound;
extern BoolRuleOption& gRuleClassicFirstRound;
extern BoolRuleOption& gRuleTwoBiddingRoundsMax;
extern BoolRuleOption& gRuleSacrificeBids;
extern BoolRuleOption& gRulePreemptiveBids;
extern BoolRuleOption& gRuleRelayCapots;
extern BoolRuleOption& gRuleWeakSuitForAllTrump;
extern BoolRuleOption& gRuleBeloteAllowed;
extern BoolRuleOption& gRuleMeldsAllowed;
extern BoolRuleOption& gRuleSettleMeldsAtOnce;
extern BoolRuleOption& gRuleTrumpSequencesStronger;
extern BoolRuleOption& gRuleEqualSequencesCancel;
extern BoolRuleOption& gRuleSequenceCarreCombination;
extern BoolRuleOption& gRuleMeldsLostByCapot;
extern BoolRuleOption& gRuleMultiplyMelds;
extern BoolRuleOption& gRuleNoNineCarreAtNoTrump;
extern BoolRuleOption& gRuleBeloteByKing;
extern BoolRuleOption& gRuleMustUndertrump;
extern BoolRuleOption& gRuleNoUndertrumpOnPartner;
extern BoolRuleOption& gRuleMustGoHigherInSuit;
extern BoolRuleOption& gRuleMustTrumpPartner;
extern BoolRuleOption& gRuleNoOvertrumpOnPartner;
extern BoolRuleOption& gRuleLeadTrumpHigh;
extern BoolRuleOption& gRuleLeadSingletonNine;
extern BoolRuleOption& gRulePlayMasterTrump;
extern BoolRuleOption& gRulePlayTrumpForTaker;
extern BoolRuleOption& gRuleSignalByBelote;
extern BoolRuleOption& gRuleGiveTrumpCount;
extern BoolRuleOption& gRuleAntiSqueezeSignal;
extern IntRuleOption& gRuleDiscardSignalConvention;
extern IntRuleOption& gRuleCardPlayLevel;

// ---- The table of the options ----
constexpr int kRuleOptionCount = 62;
// Deal default meaning "the option's preference copy".
constexpr int kRuleDefaultIsPreference = -0x7fffffff;

enum RuleOptionKind { kRuleOptionInt = 0, kRuleOptionBool = 1 };

struct RuleOptionInfo {
    int dealKeyNumber;            // number of the key in a deal section
    const wchar_t* dealKey;       // "Type_de_belote"
    const wchar_t* settingsKey;   // "Type de Belote"
    const wchar_t* section;       // settings section, "MARQUE"
    RuleOptionKind kind;
    int minValue, maxValue;       // clamp of an int option (min > max: none)
    int dealDefault;              // kRuleDefaultIsPreference: the preference copy
    int settingsDefault;          // first-run value of the preference
    int settingsUpgradeDefault;   // value when a settings file of an older version lacks the key
    IntRuleOption* intOption;     // one of the two is set
    BoolRuleOption* boolOption;
};

// In deal-key order (keys 7, 8, 34-93).
extern const RuleOptionInfo kRuleOptionTable[kRuleOptionCount];

// Index in kRuleOptionTable of a deal key or settings key; -1 when unknown.
int FindRuleOptionByDealKey(const wchar_t* dealKey);
int FindRuleOptionBySettingsKey(const wchar_t* settingsKey);

// One copy of an option as an integer (booleans read 0/1) and its write
// (booleans store value != 0; int options are clamped to their range).
int GetRuleOptionValue(int index, RuleOptionCopy copy);
void SetRuleOptionValue(int index, RuleOptionCopy copy, int value);
// The value a deal that lacks the key takes.
int GetRuleOptionDealDefault(int index);

// Preference and current copies := the first-run settings defaults; pending cleared.
void ResetRuleOptionsToDefaults();
// current := preference for every option.
void RestoreRuleOptionsFromBackup();
// preference := current for every option.
void SaveRuleOptionsToBackup();
// 1 when some current value differs from its preference.
int HaveRuleOptionsChanged();
