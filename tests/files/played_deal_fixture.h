// A coinchée deal half played, with every engine field that a deal section
// carries set to a value of its own (for tests and benchmarks).
#pragma once

#include <cstdint>
#include <string>

#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/user_move_warnings.h"
#include "ai/play/play_interpretation.h"
#include "engine/deal_model.h"
#include "engine/deck.h"
#include "engine/game_lifecycle.h"
#include "engine/melds.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

namespace deal_test {

// A coinchée deal in its card play: 6 bids, 13 play steps, melds, annotations,
// warnings, scores and rules away from their defaults.
inline void SetUpPlayedDeal()
{
    // Goes first, since the assignments below change only some of the options; the others must not
    // keep what an earlier test left.
    ResetRuleOptionsToDefaults();
    gCounterClockwise = true;
    gGameInProgress = 0;
    gDealFileMode = false;
    gDealEdited = false;
    gDealSimplified = false;
    gRuleBeloteType.current = kCoinchee;
    gRuleTargetCoinche.current = 1500;
    gRuleRiskStyle.current = 2;
    gRuleCardPlayLevel.current = 1;
    gRuleMustTrumpPartner.current = 1;
    gRuleDealsPerGame.current = 12;
    ResetDeck(gDealtDeck);
    // 7 and 32 share no factor, so this gives each card exactly once: 3, 10, 17, 24, 31, 6 and so
    // on.
    for (int i = 0; i < 32; ++i) gDealtDeck[i] = (i * 7 + 3) % 32;
    gDealer = kWest;
    // Seven records for six bids: the last is the end marker, which gBidsRecorded leaves out but
    // ExpectSameDeal compares.
    const BidRecord bids[7] = {{0, kBidHearts, 10}, {1, kBidPass, 25}, {2, kBidHearts, 12}, {3, kBidDouble, 25},
                               {0, kBidPass, 25},   {1, kBidPass, 25}, {2, kBidEndMarker, 25}};
    for (int i = 0; i < 7; ++i) gBidRecords[i] = bids[i];
    gBidsRecorded = 6;
    gBidPosition = 6;
    gBidReplayLimit = 6;
    // Fills the whole history although only 13 steps count, so entries past the end hold
    // real-looking values. Step 7, for example, gets player 3, suit 1, slot 1 and the belote flag.
    for (int i = 0; i < kPlayStepCount; ++i)
        gPlayHistory[i] = {i % 4, (i / 4) % 4, (i * 3) % 10, static_cast<std::uint32_t>(i == 7 ? kFlagBelote : 0)};
    gPlayStepsRecorded = 13;
    // Kept below the 13 recorded steps, so that mixing up position and count shows.
    gPlayPosition = 11;
    gPlayReplayLimit = 13;
    for (auto& position : gMeldRecords)
        for (MeldRecord& r : position) r = {kNoPlayer, kMeldNone, 0, 0};
    // Every meld slot names its player, even where the kind stays kMeldNone; the loop above had
    // set kNoPlayer. Only player 1's first slot then gets a real meld.
    for (int p = 0; p < 4; ++p) gMeldRecords[p][0].player = gMeldRecords[p][1].player = gMeldRecords[p][2].player = p;
    gMeldRecords[1][0] = {1, kMeldCinquante, 6, kSpades};
    // Values run from 0 to 25 and shift by one from row to row, so a row or field read out of
    // place shows: step 30, field 5 holds 35 % 26 = 9.
    for (int s = 0; s < 40; ++s)
        for (int f = 0; f < 12; ++f) gPlayMeanings[s][f] = (s + f) % 26;
    for (int b = 0; b < 128; ++b)
        for (int f = 0; f < 5; ++f) gBidMeanings[b][f] = (b * 3 + f) % 6;
    gGameTotalsBefore[0] = 420;
    gGameTotalsBefore[1] = 1310;
    gPendingLitigeBefore = 0;
    gDealNumber = 7;
    gDealType = kDealFinished;
    gDealEditState = 2;
    // Points at the third bid above, so code and level repeat that record: hearts at 12.
    gWarnedBidIndex = 2;
    gWarnedBidCode = kBidHearts;
    gWarnedBidLevel = 12;
    gWarnedBidGravity = 2;
    gWarnedCardStep = 5;
    gWarnedCardSuit = kClubs;
    gWarnedCardSlot = 4;
    gWarnedCardGravity = 3;
    // The equals sign and the line break also have a meaning in the sectioned text, so the title
    // comes back whole only if they are handled on the way.
    gDealTitle = L"Sud joue = Est\r\nligne deux, 100%";
    gBiddingPhase = 0;
    gCardPlayPhase = 1;
    gBiddingOver = 1;
}

}  // namespace deal_test
