// Small helpers shared by the card rule lists: running rows in order until one
// selects, running scripts in turn, and the few facts of the hand, the trick
// and the vision that the guards read by name.
#pragma once

#include <initializer_list>

#include "ai/play/candidate_card.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/rule_interpreter.h"

// One row of a rule list: tests its guard and, when it holds, runs its scripts.
using RuleRow = void (*)();

inline bool HasSelection() { return gRuleSelCount > 0; }

// Calls the rows in order while nothing is selected.
template <int N>
void RunRuleRows(const RuleRow (&rows)[N])
{
    for (RuleRow row : rows) {
        if (HasSelection()) return;
        row();
    }
}

// Runs the scripts one after another at the level until one selects.
void RunScriptsInTurn(std::initializer_list<RuleScript> scripts, int level);

// ---- The player and his side ----
bool IsTakerSelf();
bool IsTakerPartnerSelf();
bool IsDefender();                // an opponent of the taker
bool OtherTeamTrickless();        // the other team has won no trick yet
bool IsSuitContract();            // a trump suit exists
bool IsTrickWonByTrump();         // the card winning the trick so far is a trump

// ---- Vision counts of the player's own view (his hand known) ----
int MinCountAt(int level, int player, int suit);
int MaxCountAt(int level, int player, int suit);
int PreviousPlayer();             // the next player's partner, who plays just before the player

// ---- Fields of chosen records ----
// 0 when the player holds no trump.
int FirstTrumpField(int field, int level);   // the player's lowest trump
int TopTrumpField(int field, int level);     // the player's highest trump
int FirstRowField(int field, int level);     // record 0
// The first record of a suit other than the trump suit; -1 when none.
int FirstPlainCandidate();
int TrickPointsSoFar();
