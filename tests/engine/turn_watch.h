// An observer of driven games that runs one comparison at each new bid turn
// or card step, once, and keeps the first difference it reports with the
// deal and turn where it was seen.
#pragma once

#include <string>

#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "shell/delay_slots.h"

namespace turn_watch {

// Returns an empty text where both ways agree, else what differed.
using Compare = std::string (*)();

struct Watch {
    explicit Watch(Compare c) : compare(c) {}
    Compare compare;
    // Bid turns count only where the computer's bid delay is armed, i.e. a
    // computer seat is about to bid (the driver supplies the others).
    bool computerBidsOnly = false;
    int lastDeal = -1, lastTurn = -1;
    long turns = 0;
    std::string failure;
};

inline void CompareAtTurn(Watch& w, int turn, const char* kind)
{
    if (gDealNumber == w.lastDeal && turn == w.lastTurn) return;
    w.lastDeal = gDealNumber;
    w.lastTurn = turn;
    ++w.turns;
    const std::string difference = w.compare();
    if (!difference.empty())
        w.failure = "deal " + std::to_string(gDealNumber) + " " + kind + " " + std::to_string(turn) + ": " + difference;
}

// game_driver observers; the context is a Watch.
inline void AtBidTurn(void* context)
{
    Watch& w = *static_cast<Watch*>(context);
    if (!w.failure.empty() || !gBiddingPhase || IsBiddingEndReached()) return;
    if (w.computerBidsOnly && !IsDelayArmed(kSlotComputerBid)) return;
    CompareAtTurn(w, gBidPosition, "bid");
}

inline void AtCardStep(void* context)
{
    Watch& w = *static_cast<Watch*>(context);
    if (!w.failure.empty() || !gCardPlayPhase || !gDealInProgress) return;
    CompareAtTurn(w, gPlayPosition, "step");
}

}  // namespace turn_watch
