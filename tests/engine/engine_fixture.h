// Small helpers that put the engine in a given state for the rule tests.
#pragma once

#include <initializer_list>

#include "engine/bidding_rules.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/melds.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

namespace engine_fixture {

struct Card {
    int suit;
    int slot;
};

// Rules at their defaults, no game, an empty deal.
inline void ResetEngine(int variant = kClassique)
{
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = variant;
    gCounterClockwise = false;
    gGameInProgress = 0;
    gDealIsReplay = 0;
    gPreparedGame = 0;
    gBiddingPhase = 0;
    gCardPlayPhase = 0;
    gReviewMode = 0;
    ClearTrueDeal();
    ClearMeldRecords();
    for (BidRecord& r : gBidRecords) r = {kNoPlayer, kBidPass, kNone};
    for (PlayStep& s : gPlayHistory) s = {kNoPlayer, kNone, kNone, 0};
    gBidPosition = gBidsRecorded = gBidReplayLimit = 0;
    gPlayPosition = gPlayStepsRecorded = gPlayReplayLimit = 0;
    gTrump = kNone;
    gTaker = kNoPlayer;
    gTakerTeam = kNoTeam;
    gContractValue = kNone;
    gDoubleState = kNone;
    gDealer = kWest;
    gFirstDealOfGame = 1;
    ResetGameScores();
}

// Gives the cards to the player (slots as they stand under the trump).
inline void GiveCards(int player, std::initializer_list<Card> cards)
{
    for (const Card& c : cards) {
        gTrueDeal[c.suit][c.slot] = player;
        CountCardIntoHand(player, c.suit);
    }
}

// The first cards of trick 0 led by leader; the player to act comes next.
inline void PlayTrickSoFar(int leader, std::initializer_list<Card> cards)
{
    gDealer = GetPreviousPlayer(leader);
    gCardPlayPhase = 1;
    int player = leader;
    int step = 0;
    for (const Card& c : cards) {
        gPlayHistory[step] = {player, c.suit, c.slot, 0};
        gTrueDeal[c.suit][c.slot] = player + 10;
        player = GetNextPlayer(player);
        ++step;
    }
    gPlayPosition = step;
    UpdateTrickState();
}

}  // namespace engine_fixture
