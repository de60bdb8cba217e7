// A coinchée deal half played, with every engine field that a deal section
// carries set to a value of its own, and helpers to compare two states.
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

namespace deal_test {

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
    const int warned[8] = {gWarnedBidIndex, gWarnedBidCode,  gWarnedBidLevel, gWarnedBidGravity,
                           gWarnedCardStep, gWarnedCardSuit, gWarnedCardSlot, gWarnedCardGravity};
    std::memcpy(d.warned, warned, sizeof warned);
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
    EXPECT_EQ(0, std::memcmp(a.bids, b.bids, sizeof(BidRecord) * (a.bidsRecorded + 1)));
    EXPECT_EQ(a.stepsRecorded, b.stepsRecorded);
    EXPECT_EQ(a.playPosition, b.playPosition);
    EXPECT_EQ(0, std::memcmp(a.play, b.play, sizeof(PlayStep) * std::min(a.stepsRecorded + 1, kPlayStepCount)));
    EXPECT_EQ(0, std::memcmp(a.melds, b.melds, sizeof a.melds));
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

// A coinchée deal in its card play: 6 bids, 13 play steps, melds, annotations,
// warnings, scores and rules away from their defaults.
inline void SetUpPlayedDeal()
{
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
    for (int i = 0; i < 32; ++i) gDealtDeck[i] = (i * 7 + 3) % 32;
    gDealer = kWest;
    const BidRecord bids[7] = {{0, kBidHearts, 10}, {1, kBidPass, 25}, {2, kBidHearts, 12}, {3, kBidDouble, 25},
                               {0, kBidPass, 25},   {1, kBidPass, 25}, {2, kBidEndMarker, 25}};
    for (int i = 0; i < 7; ++i) gBidRecords[i] = bids[i];
    gBidsRecorded = 6;
    gBidPosition = 6;
    gBidReplayLimit = 6;
    for (int i = 0; i < kPlayStepCount; ++i)
        gPlayHistory[i] = {i % 4, (i / 4) % 4, (i * 3) % 10, static_cast<std::uint32_t>(i == 7 ? kFlagBelote : 0)};
    gPlayStepsRecorded = 13;
    gPlayPosition = 11;
    gPlayReplayLimit = 13;
    for (auto& position : gMeldRecords)
        for (MeldRecord& r : position) r = {kNoPlayer, kMeldNone, 0, 0};
    for (int p = 0; p < 4; ++p) gMeldRecords[p][0].player = gMeldRecords[p][1].player = gMeldRecords[p][2].player = p;
    gMeldRecords[1][0] = {1, kMeldCinquante, 6, kSpades};
    for (int s = 0; s < 40; ++s)
        for (int f = 0; f < 12; ++f) gPlayMeanings[s][f] = (s + f) % 26;
    for (int b = 0; b < 128; ++b)
        for (int f = 0; f < 5; ++f) gBidMeanings[b][f] = (b * 3 + f) % 32;
    gGameTotalsBefore[0] = 420;
    gGameTotalsBefore[1] = 1310;
    gPendingLitigeBefore = 0;
    gDealNumber = 7;
    gDealType = kDealFinished;
    gDealEditState = 2;
    gWarnedBidIndex = 2;
    gWarnedBidCode = kBidHearts;
    gWarnedBidLevel = 12;
    gWarnedBidGravity = 2;
    gWarnedCardStep = 5;
    gWarnedCardSuit = kClubs;
    gWarnedCardSlot = 4;
    gWarnedCardGravity = 3;
    gDealTitle = L"Sud joue = Est\r\nligne deux, 100%";
    gBiddingPhase = 0;
    gCardPlayPhase = 1;
    gBiddingOver = 1;
}

}  // namespace deal_test
