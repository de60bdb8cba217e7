// The engine state a deal section carries, captured and compared.
#pragma once

#include <cstring>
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
#include "played_deal_fixture.h"

namespace deal_test {

// Holds the engine's deal globals as one plain value and compares two such values, so that a test
// can tell whether a deal survived being written and read. Capture only reads the globals and
// fills a snapshot; ExpectSameDeal then works on two snapshots and never looks at the engine. The
// history arrays are kept whole, but the comparison stops near the recorded counts, since entries
// beyond them are not part of a deal.
struct EngineDeal {
    int deck[32];
    int dealer;
    BidRecord bids[kBidRecordCount];
    int bidsRecorded, bidPosition;
    PlayStep play[kPlayStepCount];
    int stepsRecorded, playPosition;
    MeldRecord melds[4][3];
    int playMeanings[40][12];
    int bidMeanings[128][5];
    int totals[2], litige, dealNumber, dealType, editState;
    int warned[8];
    int rules[kRuleOptionCount];
    std::wstring title;
    int biddingPhase, cardPlayPhase, biddingOver;
};

inline EngineDeal Capture()
{
    EngineDeal d{};
    // The size comes from the snapshot's member, here and in the copies below. A member made
    // larger than its global would read past the global's end, so the two dimensions must change
    // together.
    std::memcpy(d.deck, gDealtDeck, sizeof d.deck);
    d.dealer = gDealer;
    std::memcpy(d.bids, gBidRecords, sizeof d.bids);
    d.bidsRecorded = gBidsRecorded;
    d.bidPosition = gBidPosition;
    std::memcpy(d.play, gPlayHistory, sizeof d.play);
    d.stepsRecorded = gPlayStepsRecorded;
    d.playPosition = gPlayPosition;
    std::memcpy(d.melds, gMeldRecords, sizeof d.melds);
    std::memcpy(d.playMeanings, gPlayMeanings, sizeof d.playMeanings);
    std::memcpy(d.bidMeanings, gBidMeanings, sizeof d.bidMeanings);
    d.totals[0] = gGameTotalsBefore[0];
    d.totals[1] = gGameTotalsBefore[1];
    d.litige = gPendingLitigeBefore;
    d.dealNumber = gDealNumber;
    d.dealType = gDealType;
    d.editState = gDealEditState;
    // Gathers the eight warning globals, four for the bid and then four for the card, so that a
    // single memcmp covers them.
    const int warned[8] = {gWarnedBidIndex, gWarnedBidCode,  gWarnedBidLevel, gWarnedBidGravity,
                           gWarnedCardStep, gWarnedCardSuit, gWarnedCardSlot, gWarnedCardGravity};
    std::memcpy(d.warned, warned, sizeof warned);
    // Takes the current copy of each rule option; a difference in another copy goes unnoticed.
    for (int i = 0; i < kRuleOptionCount; ++i) d.rules[i] = GetRuleOptionValue(i, kRuleCopyCurrent);
    d.title = gDealTitle;
    d.biddingPhase = gBiddingPhase;
    d.cardPlayPhase = gCardPlayPhase;
    d.biddingOver = gBiddingOver;
    return d;
}

// The fields a deal section carries, recorded records only.
inline void ExpectSameDeal(const EngineDeal& a, const EngineDeal& b)
{
    EXPECT_EQ(0, std::memcmp(a.deck, b.deck, sizeof a.deck));
    EXPECT_EQ(a.dealer, b.dealer);
    EXPECT_EQ(a.bidsRecorded, b.bidsRecorded);
    EXPECT_EQ(a.bidPosition, b.bidPosition);
    // Compares one record more than the count, because an end marker follows the last bid: 6 bids
    // compare 7 records. The count must therefore stay below kBidRecordCount.
    EXPECT_EQ(0, std::memcmp(a.bids, b.bids, sizeof(BidRecord) * (a.bidsRecorded + 1)));
    EXPECT_EQ(a.stepsRecorded, b.stepsRecorded);
    EXPECT_EQ(a.playPosition, b.playPosition);
    // Also goes one step past the last, but a full history has no such entry, hence the cap. With
    // 13 steps recorded, 14 are compared.
    EXPECT_EQ(0, std::memcmp(a.play, b.play, sizeof(PlayStep) * std::min(a.stepsRecorded + 1, kPlayStepCount)));
    EXPECT_EQ(0, std::memcmp(a.melds, b.melds, sizeof a.melds));
    // Twelve values for each recorded step and no extra row: 13 steps compare 156 ints. The table
    // has 40 rows, so a higher step count would read beyond it.
    EXPECT_EQ(0, std::memcmp(a.playMeanings, b.playMeanings, sizeof(int) * 12 * a.stepsRecorded));
    EXPECT_EQ(0, std::memcmp(a.bidMeanings, b.bidMeanings, sizeof(int) * 5 * a.bidsRecorded));
    EXPECT_EQ(a.totals[0], b.totals[0]);
    EXPECT_EQ(a.totals[1], b.totals[1]);
    EXPECT_EQ(a.litige, b.litige);
    EXPECT_EQ(a.dealNumber, b.dealNumber);
    EXPECT_EQ(a.dealType, b.dealType);
    EXPECT_EQ(a.editState, b.editState);
    EXPECT_EQ(0, std::memcmp(a.warned, b.warned, sizeof a.warned));
    EXPECT_EQ(0, std::memcmp(a.rules, b.rules, sizeof a.rules));
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.biddingPhase, b.biddingPhase);
    EXPECT_EQ(a.cardPlayPhase, b.cardPlayPhase);
    EXPECT_EQ(a.biddingOver, b.biddingOver);
}

}  // namespace deal_test
