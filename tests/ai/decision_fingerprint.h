// The decision fingerprint: a fixed set of games in every variant played by
// the computer at all four seats, summed up as the number of bid and card
// decisions and a hash of them all. Any change of a single bid or card
// changes the hash; the test that pins it and the card decision benchmark
// that prints it share this code.
#pragma once

#include <cstdint>
#include <string>

#include "engine/deal_model.h"
#include "engine/deck.h"
#include "files/rule_options.h"
#include "tests/engine/game_driver.h"

namespace decision_fingerprint {

struct Fingerprint {
    std::uint64_t hash = 1469598103934665603ull;   // FNV-1a, 64 bits
    long decisions = 0;
    int lastDeal = -1;
    void Add(int value)
    {
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= static_cast<std::uint64_t>((value >> (8 * byte)) & 0xff);
            hash *= 1099511628211ull;
        }
    }
};

// At the end of each deal: every bid of its auction and every card of its play.
inline void RecordDealDecisions(void* context)
{
    Fingerprint& f = *static_cast<Fingerprint*>(context);
    if (!(gReviewMode && !gDealInProgress && gGameInProgress) || gDealNumber == f.lastDeal) return;
    f.lastDeal = gDealNumber;
    for (int i = 0; i < gBidsRecorded && i < kBidRecordCount; ++i) {
        const BidRecord& bid = gBidRecords[i];
        if (bid.code == kBidEndMarker) break;
        f.Add(bid.player);
        f.Add(bid.code);
        f.Add(bid.value);
        ++f.decisions;
    }
    for (int step = 0; step < gPlayStepsRecorded && step < kPlayStepCount; ++step) {
        if (step % 5 == 4) continue;
        const PlayStep& card = gPlayHistory[step];
        f.Add(card.player);
        f.Add(card.suit);
        f.Add(card.slot);
        f.Add(static_cast<int>(card.flags));
        ++f.decisions;
    }
}

// Five games of each variant from fixed seeds, with default rules and the
// last seat forced to take, each variant from the state of a fresh start.
// Returns false, with the reason, when a game stalls.
inline bool Compute(Fingerprint& f, std::string& failure, int first = kClassique, int last = kCoinchee)
{
    for (int variant = first; variant <= last; ++variant) {
        ResetRuleOptionsToDefaults();
        gRuleBeloteType.current = variant;
        gRuleForcedTakeLast.current = 1;
        // A new pack, a dealer drawn from the seed and the first trick gathered
        // first, whatever an earlier run left.
        gDealer = kNoPlayer;
        SetNewPack(gLastDeck);
        gGatheredDeckValid = false;
        ClearGatheredDeck();
        gTrickGatherStart = 0;
        game_driver::Options o;
        o.moves = game_driver::MoveSource::kFallbackChoosers;
        o.seed = 20261219u + static_cast<std::uint32_t>(variant);
        o.windowShown = false;
        game_driver::Driver driver(o);
        f.lastDeal = -1;
        if (!driver.PlayGames(5, RecordDealDecisions, &f)) {
            failure = driver.failure();
            return false;
        }
    }
    return true;
}

}  // namespace decision_fingerprint
