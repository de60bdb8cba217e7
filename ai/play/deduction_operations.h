// What the deductions from the play share: the counters each rule keeps over
// its walk of the play steps, the signal records that the partners' discards
// and follows leave for the later steps, and the operations through which the
// rules write into the vision of the step's view and level.
#pragma once

#include <cstdint>

#include "ai/play/play_meanings.h"
#include "ai/play/play_step_context.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

// ---- Counters of the rule being applied, cleared before each rule ----
// Follows of the step's suit by the step's player in the rule's walk so far
// (the step's own card counted), and the signals read from a player in that
// walk.
extern int gRuleStepFollowCount;
extern int gRuleSignalCount[4];      // [player]
inline void ClearRuleCounters()
{
    gRuleStepFollowCount = 0;
    for (int& count : gRuleSignalCount) count = 0;
}

// Whether a rule may leave a step as soon as nothing it could write there is
// still open; off in the plain walk of the tests, where every rule reads
// every step in full.
extern bool gRuleShortcuts;

// The record of the step the rule reads (gPlayStepMeaning unless a walk
// points it at its kept record).
extern const PlayStepMeaning* gRuleStepMeaning;
inline const PlayStepMeaning& RuleStepMeaning() { return *gRuleStepMeaning; }

// ---- Signals read at each play step ----
// Kept through both passes and both uncertain levels of one view: cleared
// when the first pass at 90% begins.
// Four bytes: the rebuild clears, saves and compares the records whole.
struct SignalRecord {
    std::uint8_t discardSignal;
    std::uint8_t followSignal;
    std::int8_t player;   // 4 none
    std::int8_t suit;     // 25 none
};
extern SignalRecord gSignalRecords[kPlayStepCount];
void ClearSignalRecords();

// ---- Writing into the vision (the context's view and level) ----
// Every change propagates at once. A change after which the level no longer
// holds together (a player left more cards of a suit than his counts allow,
// or fewer, or a card nobody can hold) is undone: a guess that contradicts
// what is known is dropped. Each answers whether the vision changed.
// The exclusion of a cell still unknown and open to the player.
bool ExcludeOpenCard(const PlayStepContext& c, int player, int suit, int slot);
// Inline: most of the rules' exclusions find the cell settled or the player
// already excluded, and leave at once.
inline bool ExcludeCard(const PlayStepContext& c, int player, int suit, int slot)
{
    if (!IsValidPlayer(player) || !IsValidSuitAndSlot(suit, slot)) return false;
    const int cell = GetVisionRow(c.view, c.level, suit)[slot];
    if (!IsUnknownCell(cell) || ExcludesPlayer(cell, player)) return false;
    return ExcludeOpenCard(c, player, suit, slot);
}
bool AssignCard(const PlayStepContext& c, int player, int suit, int slot);
// Each slot of lo..hi, from the top down.
bool ExcludeCardRange(const PlayStepContext& c, int player, int suit, int lo, int hi);
// Bounds on the cards of the suit still in the player's hand.
bool RaiseMinCount(const PlayStepContext& c, int player, int suit, int n);
bool LowerMaxCount(const PlayStepContext& c, int player, int suit, int n);
// Bounds on the cards of the suit the player held at the deal.
bool RaiseMinTotalCount(const PlayStepContext& c, int player, int suit, int n);
bool LowerMaxTotalCount(const PlayStepContext& c, int player, int suit, int n);

// ---- Walks from a card of the step ----
// The highest card of the suit still out at the step, from fromSlot up: when
// it is still in play (and is not a kept Ace or Ten), the player is excluded
// from it.
bool ExcludeTopOutstandingCard(const PlayStepContext& c, int player, int suit, int fromSlot, bool keepAce,
                               bool keepTen);
// The first card in play below slot (cards played before the step passed
// over, one played after it ending the walk) is given to the player when he
// may hold it.
bool AssignNextLowerCard(const PlayStepContext& c, int player, int suit, int slot);
bool AssignNextLowerCard(const PlayStepContext& c);
// The first card in play above slot, in the same way, is taken from the
// player; with the floor only when slot is a Jack (slot 3) or higher.
bool ExcludeNextHigherCard(const PlayStepContext& c, int player, int suit, int slot, bool slot3Floor);
bool ExcludeNextHigherCard(const PlayStepContext& c, bool slot3Floor);
// The player surely held a card of the suit below slot at the step.
bool HasKnownLowerCard(const PlayStepContext& c, int player, int suit, int slot);
bool HasKnownLowerCard(const PlayStepContext& c);

// A cell of lo..hi of the row is still unknown and open to the player: the
// rules' exclusions from such a range can change nothing when none is.
inline bool IsRangeOpenTo(const int* row, int player, int lo, int hi)
{
    for (int k = hi > 9 ? 9 : hi; k >= (lo < 0 ? 0 : lo); --k)
        if (IsUnknownCell(row[k]) && !ExcludesPlayer(row[k], player)) return true;
    return false;
}

// The highest slot worth at most the card's points less margin; -1 none.
int GetPointThreshold(int slot, int margin);
// The step's player is excluded from the cards of the step's suit from the
// context's forced floor up to the point threshold of his card, when he
// surely holds none of them and played none of them later.
bool ExcludeByPoints(const PlayStepContext& c, int margin);

// ---- Small facts of the step ----
inline bool HasTrumpSuit() { return gTrump >= 0 && gTrump <= 3; }   // a suit contract
inline bool IsSuitTrump(int suit) { return HasTrumpSuit() && suit == gTrump; }
// Counts at the step's view and level.
// Inline: every rule reads them at every step it walks.
inline int MinCountOf(const PlayStepContext& c, int player, int suit) { return gVisionMinCount[c.view][c.level][player][suit]; }
inline int MaxCountOf(const PlayStepContext& c, int player, int suit) { return gVisionMaxCount[c.view][c.level][player][suit]; }
inline const int* RowOf(const PlayStepContext& c, int suit) { return GetVisionRow(c.view, c.level, suit); }
// The winner of the step's trick once its four cards are down, else 4.
int GetTrickWinnerOfStep(int step);
// Cards of the suit in lo..hi the player played after the step.
int CountPlayedAfterBy(const PlayStepContext& c, int player, int suit, int lo, int hi);
// The next player trumped the step's card of a plain-led trick.
bool DidNextPlayerRuff(const PlayStepContext& c);
// The player may have held a card of the suit in lo..hi at the step.
bool CouldHaveHeld(const PlayStepContext& c, int player, int suit, int lo, int hi);
// Either player of p's team may have held a trump at the step.
bool CouldTeamHaveHeldTrump(const PlayStepContext& c, int p);
