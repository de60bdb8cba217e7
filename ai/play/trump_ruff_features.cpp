/*
 * Derives per-level facts about ruffing and short suits and copies them into the candidate
 * records, where rule scripts can test them. The top-trump run is taken from a record and the ruff
 * threats from the vision counts, while the doubleton and clearing results come from running a
 * script per suit over those same records. The records must therefore be filled first, and
 * BuildTrumpControl must have run before the doubleton codes. The script runs overwrite the shared
 * selection and leave the last suit studied in the parameter field.
 */
#include "ai/play/trump_ruff_features.h"

#include <cstring>

#include "ai/play/candidate_card.h"
#include "ai/play/play_facts.h"
#include "ai/play/situation_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "rules/rule_scripts.h"

int gTopTrumpRun[3];
int gSuitsNextMayRuff[3];
int gSuitsNextPartnerMayRuff[3];
int gSuitsNextVoidWithTrumps[3];
int gSuitsNextPartnerVoidWithTrumps[3];
int gSuitDoubletonCode[3][4];
std::uint8_t gSuitToClear[3][4];
int gSuitsToClear[3];

namespace {

int MinCount(int level, int p, int suit) { return gVisionMinCount[kViewOwn][level][p][suit]; }
int MaxCount(int level, int p, int suit) { return gVisionMaxCount[kViewOwn][level][p][suit]; }
int Held(int suit) { return gHandSuitCount[gCurrentPlayer][suit]; }

void CopyTriple(int field, const int (&values)[3])
{
    for (int i = 0; i < gCandidateCount; ++i)
        for (int l = 0; l < 3; ++l) gCandidateCards[i].field[field + l] = values[l];
}

// The first id the script records for the suit under study, 0 when it
// selects nothing; the selection is left empty.
int RunSuitScript(RuleScript script, int suit, int level, bool* selected)
{
    // The run call takes just a script and a level, so the suit reaches the script through the
    // records.
    SetFieldInAllCandidates(kCardFieldParam200, suit);
    *selected = TestCardRuleScript(script, level) != 0;
    return *selected && gRuleSelIdCount > 0 ? gRuleSelIds[0] : 0;
}

}  // namespace

void BuildTopTrumpRun()
{
    // The contract is tested before gTrump is used as an index, and the record is asked for only
    // when a trump is held.
    for (int l = 0; l < 3; ++l)
        gTopTrumpRun[l] = IsSuitContract() && Held(gTrump) > 0
                              ? GetTopCardRecord(gTrump).field[kCardFieldTeamRun + l]
                              : 0;
    CopyTriple(kCardFieldTopTrumpRun, gTopTrumpRun);
}

void BuildRuffThreats()
{
    const int nx = gNextPlayer, np = gNextPartner;
    for (int l = 0; l < 3; ++l) {
        gSuitsNextMayRuff[l] = gSuitsNextPartnerMayRuff[l] = 0;
        gSuitsNextVoidWithTrumps[l] = gSuitsNextPartnerVoidWithTrumps[l] = 0;
        // The counters are zeroed before this skip, so zeros and not old values are copied out.
        if (!IsSuitContract() || gOppTeamMaxTrumps[l] <= 0) continue;
        const bool nextTrumps = MaxCount(l, nx, gTrump) >= 1, partnerTrumps = MaxCount(l, np, gTrump) >= 1;
        for (int s = 0; s < 4; ++s) {
            if (s == gTrump) continue;
            if (Held(s) > 0) {
                // A minimum of 0 means a void is possible, a maximum of 0 that it is certain: a
                // range of 0 to 2 in a held suit raises this count but not the void count below,
                // which also covers suits the player lacks.
                gSuitsNextMayRuff[l] += nextTrumps && MinCount(l, nx, s) == 0;
                gSuitsNextPartnerMayRuff[l] += partnerTrumps && MinCount(l, np, s) == 0;
            }
            gSuitsNextVoidWithTrumps[l] += nextTrumps && MaxCount(l, nx, s) == 0;
            gSuitsNextPartnerVoidWithTrumps[l] += partnerTrumps && MaxCount(l, np, s) == 0;
        }
    }
    CopyTriple(kCardFieldSuitsNextMayRuff, gSuitsNextMayRuff);
    CopyTriple(kCardFieldSuitsNextPartnerMayRuff, gSuitsNextPartnerMayRuff);
    CopyTriple(kCardFieldSuitsNextVoidWithTrumps, gSuitsNextVoidWithTrumps);
    CopyTriple(kCardFieldSuitsNextPartnerVoidWithTrumps, gSuitsNextPartnerVoidWithTrumps);
}

int DoubletonCodesApply(int level)
{
    if (gHandCount <= 3 || gOppTeamMaxTrumpsRaw[level] <= 0) return 0;
    if (gTeamMaxTrumps[level] == 0 || gTrumpControlSelf == 0) return 1;
    return gTakerTeam != gCurrentTeam ? 1 : 0;
}

void BuildDoubletonCodes()
{
    std::memset(gSuitDoubletonCode, 0, sizeof gSuitDoubletonCode);
    for (int l = 0; l < 3; ++l) {
        if (!DoubletonCodesApply(l)) continue;
        for (int s = 0; s < 4; ++s) {
            if (!IsPlainSuit(s) || Held(s) != 2) continue;
            bool selected;
            gSuitDoubletonCode[l][s] = RunSuitScript(kDoubletonScript, s, l, &selected);
        }
    }
    for (int i = 0; i < gCandidateCount; ++i) {
        int* f = gCandidateCards[i].field;
        // The code is looked up by the record's own suit, so cards of the same suit share it.
        for (int l = 0; l < 3; ++l) f[kCardFieldSuitDoubletonCode + l] = gSuitDoubletonCode[l][f[kCardFieldCardSuit]];
    }
}

void BuildSuitsToClear()
{
    for (int l = 0; l < 3; ++l) {
        gSuitsToClear[l] = 0;
        for (int s = 0; s < 4; ++s) {
            // Cleared before the filter, or a suit no longer a singleton would keep its old flag.
            gSuitToClear[l][s] = 0;
            // The script looks only at singletons.
            if (!IsPlainSuit(s) || Held(s) != 1) continue;
            bool selected;
            RunSuitScript(kSuitToClearScript, s, l, &selected);
            gSuitToClear[l][s] = selected ? 1 : 0;
            gSuitsToClear[l] += selected;
        }
    }
    CopyTriple(kCardFieldSuitsToClear, gSuitsToClear);
}
