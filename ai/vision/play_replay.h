// Replays the cards played so far into the certain level of a view, with the
// play statistics that the features read, and the one inference drawn from a
// trump King or Queen played without the belote call.
#pragma once

#include <cstdint>

// ---- Play statistics, rebuilt by each replay (valid during the card play) ----
extern int gPlayedCountBySuit[4][4];     // [player][suit]
extern int gPlainAcesPlayed[4];
extern int gLeadCountBySuit[4][4];
extern int gSuitLeadCount[4];
extern int gPlayerLeadCount[4];
extern int gAcesLed[4];
extern int gFailedToFollowCount[4];
extern int gOffSuitPlayCount[4][4];
extern int gFollowedCountBySuit[4][4];
extern int gFirstLeadStep[4];            // -1 none
extern int gLastTrumpLeadStep;           // -1 none
extern int gLastLeadByOtherStep;         // -1 none
extern int gCardPlayedAtStep[4][10];     // [suit][slot], -1 not played
// Counts the replays: what was read from the history of one replay stands
// until the next. The replays of one rebuild count once (see below).
extern std::uint32_t gReplayCount;

// While one rebuild of the vision runs, nothing changes the history, the
// auction or the rules: every replay after the first reproduces it for every
// view, so what was read from the history at the first one stays valid and
// gReplayCount stands. Outside such a span every replay counts.
class ReplaysOfOneHistory {
public:
    ReplaysOfOneHistory();
    ~ReplaysOfOneHistory();
    ReplaysOfOneHistory(const ReplaysOfOneHistory&) = delete;
    ReplaysOfOneHistory& operator=(const ReplaysOfOneHistory&) = delete;
};

// The step being replayed and the trick state before it.
struct ReplayedStep {
    int step;
    int player;
    int suit;
    int slot;
    std::uint32_t flags;
    int ledSuit;
    int masterSuit;
    int masterSlot;
    int masterPlayer;
};
extern ReplayedStep gReplayedStep;

// Resets the statistics and replays every step made so far into level 100%.
void ReplayPlayHistory(int view);
// At 90% or 70%: a trump honour played without the call says the player lacks
// the other honour, when his silence is telling.
void DeduceFromUnannouncedBelote(int view, int level);
