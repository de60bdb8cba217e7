/*
 * Gives the rule lists their shared tests on the player, the trick, the vision counts and the
 * candidate records. The count readers and the trump readers answer 0 when the suit or the trump
 * asked about is absent, so guards can call them without checking first.
 */
#include "ai/play/rule_list_support.h"

#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"

void RunScriptsInTurn(std::initializer_list<RuleScript> scripts, int level)
{
    for (RuleScript script : scripts) {
        // Tested before each script, so a selection that exists on entry keeps them all from
        // running.
        if (HasSelection()) return;
        RunCardRuleScript(script, level);
    }
}

bool IsTakerSelf() { return gCurrentPlayer == gTaker; }
bool IsTakerPartnerSelf() { return gTaker < 4 && gCurrentPlayer == GetPartner(gTaker); }
bool IsDefender() { return gTaker < 4 && AreOpponents(gCurrentPlayer, gTaker); }
bool OtherTeamTrickless() { return gTricksWon[gOtherTeam & 1] == 0; }
bool IsSuitContract() { return gTrump < 4; }
bool IsTrickWonByTrump() { return IsSuitContract() && gMasterSuit == gTrump; }

// A suit outside 0 to 3, such as none led, gives 0, so a test for 0 passes then too.
int MinCountAt(int level, int player, int suit)
{
    if (suit < 0 || suit > 3) return 0;
    return gVisionMinCount[kViewOwn][level][player & 3][suit];
}

int MaxCountAt(int level, int player, int suit)
{
    if (suit < 0 || suit > 3) return 0;
    return gVisionMaxCount[kViewOwn][level][player & 3][suit];
}

int PreviousPlayer() { return GetPreviousPlayer(gCurrentPlayer); }

namespace {

// The first and last records of the trump suit; -1 without trumps in hand.
int TrumpRecord(bool top)
{
    // The answer is the lowest or highest trump just as long as the records stand in rising order.
    int found = -1;
    for (int i = 0; i < gCandidateCount; ++i) {
        if (!IsSuitContract() || gCandidateCards[i].field[kCardFieldCardSuit] != gTrump) continue;
        found = i;
        if (!top) break;
    }
    return found;
}

int TrumpRecordField(bool top, int field, int level)
{
    const int index = TrumpRecord(top);
    return index < 0 ? 0 : GetCandidateFeature(index, field, level);
}

}  // namespace

int FirstTrumpField(int field, int level) { return TrumpRecordField(false, field, level); }
int TopTrumpField(int field, int level) { return TrumpRecordField(true, field, level); }
int FirstRowField(int field, int level) { return GetCandidateFeature(0, field, level); }

// Without a trump suit gTrump matches no card, so record 0 is returned.
int FirstPlainCandidate()
{
    for (int i = 0; i < gCandidateCount; ++i)
        if (gCandidateCards[i].field[kCardFieldCardSuit] != gTrump) return i;
    return -1;
}

int TrickPointsSoFar() { return gCandidateCount > 0 ? gCandidateCards[0].field[kCardFieldTrickPointsSoFar] : 0; }
