// One record per card of the hand of the player to move, described by several
// hundred integer features that the card rules compare by field index. Fields
// below 205 hold one value; from 205 on they come in triples by certainty level
// (70%, 90%, 100%). The field names are the generated kCardField constants.
#pragma once

#include "rules/rule_fields.h"

constexpr int kMaxCandidates = 8;
constexpr int kFirstTripleField = 205;
constexpr int kFeatureUnknown = 10000;

struct CandidateCard {
    int field[kCardFieldCount];
};

// In suit order and, within a suit, in ascending slot order.
extern CandidateCard gCandidateCards[kMaxCandidates];
extern int gCandidateCount;
// Index of the lowest card of each held suit.
extern int gSuitFirstCandidate[4];

// Runs every feature group for the current records, in their fixed order.
void BuildCandidateFeatures();

// ---- Accessors ----
// For fields of 205 and up the value at field + level; below, the field itself.
int GetCandidateFeature(int index, int field, int level);
int GetCandidateFeatureAt90(int index, int field);
int GetLowestCardFeature(int suit, int field, int level);
int GetFirstCardFeatureOfSuit(int suit, int field);
int GetTopCardFeature(int suit, int field, int level);
int GetTopCardFeatureAt90(int suit, int field);
CandidateCard& GetTopCardRecord(int suit);
CandidateCard& GetLowestCardRecord(int suit);
// The first record (in record order) whose field at the level equals the
// value; nullptr when none.
CandidateCard* FindCandidateByFeature(int field, int level, int value);
CandidateCard* FindTopCandidateByFeature(int field, int level, int value);
// The record of a card in the hand (record 0 when it is not there).
CandidateCard& FindCandidateOfCard(int suit, int slot);

// ---- Parameter setters for the rule functions ----
// Inline: the feature groups copy a hundred decision-wide values this way.
inline void SetFieldInAllCandidates(int field, int value)
{
    for (int i = 0; i < gCandidateCount; ++i) gCandidateCards[i].field[field] = value;
}
// Sets each legal record's count of own cards of its suit up to the slot;
// returns whether any record's count changed.
bool SetOwnCardsUpToSlot(int slot);
// A rule list that runs one script again after a setter changed no record
// would repeat the last run exactly (same script, level and table, nothing
// selected), so it passes over the run. Tests turn this off to compare with
// every run made.
extern bool gUnchangedRerunsSkipped;
// Some fields are read by the rule lists of some situations alone, or by
// none: the outlooks in the view the other players share by the lead lists,
// and the one with ruffs by the follow list; the one with the partner's play
// left out never when following; the fields over the other possible winners
// never at the lead nor when trumping is forced; whether the third hand's card
// holds and the opponents' most due beyond the trick only when following; the
// next player's ruff threat only at the lead; the next seats' counts with the
// trick's cards (but the next player's partner's most) and their own most due
// never. A decision
// leaves the fields its situation does not read at zero. Tests turn this off
// to compare with every field made.
extern bool gUnreadFieldsSkipped;
void SetParamPointsAD(int slotA, int slotD);
void SetParamPointsBC(int slotB, int slotC);
