// Random and hand-made deals for the tests of the computer players' vision and
// card choice: a shuffled deal, a contract, and a play history made of legal
// cards, set up through the engine's own writers so that the deal arrays, the
// hand counts, the history and the trick state agree.
#pragma once

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/belote.h"
#include "engine/bidding_rules.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

namespace vision_fixture {

struct CardOptions {
    int variant = kClassique;
    int trump = kHearts;
    int taker = kSouth;
    int dealer = kWest;
    bool mustUndertrump = false;
    bool noUndertrumpOnPartner = false;
    bool mustGoHigherInSuit = false;
    bool mustTrumpPartner = false;
    bool noOvertrumpOnPartner = false;
    bool beloteAllowed = true;
    bool beloteByKing = false;
    int cardPlayLevel = 3;
};

inline void ApplyOptions(const CardOptions& o)
{
    gCounterClockwise = true;
    gRuleBeloteType.current = o.variant;
    gRuleMustUndertrump.current = o.mustUndertrump;
    gRuleNoUndertrumpOnPartner.current = o.noUndertrumpOnPartner;
    gRuleMustGoHigherInSuit.current = o.mustGoHigherInSuit;
    gRuleMustTrumpPartner.current = o.mustTrumpPartner;
    gRuleNoOvertrumpOnPartner.current = o.noOvertrumpOnPartner;
    gRuleBeloteAllowed.current = o.beloteAllowed;
    gRuleBeloteByKing.current = o.beloteByKing;
    gRuleCardPlayLevel.current = o.cardPlayLevel;
    gRuleMeldsAllowed.current = 0;
    gRuleNoTurnedCard.current = 1;
    gRuleScoreBidPointsOnly.current = 0;
    gRuleDiscardSignalConvention.current = 0;
}

inline void ClearRecords()
{
    std::memset(gPlayHistory, 0, sizeof gPlayHistory);
    std::memset(gBidRecords, 0, sizeof gBidRecords);
    gPlayPosition = 0;
    gPlayStepsRecorded = 0;
    gBidPosition = 0;
    gBidsRecorded = 0;
    for (int& card : gDealtDeck) card = -1;
}

inline void SetContract(const CardOptions& o)
{
    gDealer = o.dealer;
    gTaker = o.taker;
    gTakerPartner = o.taker ^ 2;
    gTakerTeam = o.taker & 1;
    gTrump = o.trump;
    gContractValue = o.variant == kCoinchee ? 10 : kNone;
    gDoubleState = kNone;
}

// Starts the card play: the trump slots applied, the first player to act set.
inline void StartCardPlay()
{
    ApplyTrumpSlots();
    gBiddingPhase = 0;
    gCardPlayPhase = 1;
    gPlayPosition = 0;
    UpdateTrickState();
}

// Deals the 32 cards at random, eight to each player, and starts the play.
inline void DealRandomCardPlay(std::mt19937& rng, const CardOptions& o)
{
    ApplyOptions(o);
    ClearRecords();
    ClearTrueDeal();
    SetContract(o);
    int deck[32];
    for (int i = 0; i < 32; ++i) deck[i] = i;
    std::shuffle(deck, deck + 32, rng);
    for (int i = 0; i < 32; ++i) {
        const int player = i / 8;
        DealCardToPlayer(player, deck[i] / 8, deck[i] % 8);
        CountDealtCard(player, deck[i] / 8);
    }
    StartCardPlay();
}

// Deals the given cards (player, suit, rank) and the rest in suit and rank
// order to the players who still lack cards, then starts the play.
struct DealtCard {
    int player, suit, rank;
};
inline void DealFixedCardPlay(const std::vector<DealtCard>& cards, const CardOptions& o)
{
    ApplyOptions(o);
    ClearRecords();
    ClearTrueDeal();
    SetContract(o);
    bool taken[32] = {};
    for (const DealtCard& c : cards) {
        DealCardToPlayer(c.player, c.suit, c.rank);
        CountDealtCard(c.player, c.suit);
        taken[c.suit * 8 + c.rank] = true;
    }
    int player = 0;
    for (int card = 0; card < 32; ++card) {
        if (taken[card]) continue;
        while (gHandSize[player] >= 8) ++player;
        DealCardToPlayer(player, card / 8, card % 8);
        CountDealtCard(player, card / 8);
    }
    StartCardPlay();
}

// Records a card of the player to act and, after the fourth card of a trick,
// the closing step; then the trick state of the next turn. A card that is not
// his, or not allowed, is refused.
inline bool PlayCard(int suit, int slot, std::uint32_t flags = 0)
{
    const int player = gCurrentPlayer;
    if (!IsValidSuitAndSlot(suit, slot) || gTrueDeal[suit][slot] != player || !IsCardAllowed(suit, slot)) return false;
    gPlayHistory[gPlayPosition] = PlayStep{player, suit, slot, flags};
    MarkCardPlayed(player, suit, slot);
    ++gPlayPosition;
    if (gPlayPosition % 5 == 4) {
        int led, masterSuit, masterSlot, master;
        GetTrickStateAt(gPlayPosition, led, masterSuit, masterSlot, master);
        gPlayHistory[gPlayPosition] = PlayStep{master, kNone, kNone, 0};
        ++gPlayPosition;
    }
    gPlayStepsRecorded = gPlayPosition;
    UpdateTrickState();
    return true;
}

inline bool PlayCardByRank(int suit, int rank, std::uint32_t flags = 0)
{
    return PlayCard(suit, GetCardSlot(suit, rank), flags);
}

// Plays one random legal card of the player to act; the belote call goes with
// the honours at random (a player may keep it to himself).
inline void PlayRandomLegalCard(std::mt19937& rng)
{
    int legal[8][2];
    int count = 0;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            if (gTrueDeal[s][k] == gCurrentPlayer && IsCardAllowed(s, k) && count < 8) {
                legal[count][0] = s;
                legal[count][1] = k;
                ++count;
            }
    if (count == 0) return;
    const int pick = static_cast<int>(rng() % count);
    const int suit = legal[pick][0], slot = legal[pick][1];
    std::uint32_t flags = 0;
    if (gRuleBeloteAllowed.current && rng() % 4 != 0) {
        const int status = GetBeloteStatusOfCard(gCurrentPlayer, suit, slot);
        if (status == kBeloteFirst) flags = kFlagBelote;
        else if (status == kBeloteSecond) flags = kFlagRebelote;
    }
    PlayCard(suit, slot, flags);
}

inline CardOptions RandomOptions(std::mt19937& rng)
{
    CardOptions o;
    o.variant = static_cast<int>(rng() % 4);
    o.trump = static_cast<int>(rng() % 6);
    o.taker = static_cast<int>(rng() % 4);
    o.dealer = static_cast<int>(rng() % 4);
    o.mustUndertrump = rng() % 2;
    o.noUndertrumpOnPartner = rng() % 2;
    o.mustGoHigherInSuit = rng() % 2;
    o.mustTrumpPartner = rng() % 2;
    o.noOvertrumpOnPartner = rng() % 2;
    o.beloteAllowed = rng() % 4 != 0;
    o.beloteByKing = rng() % 2;
    o.cardPlayLevel = static_cast<int>(rng() % 4);
    return o;
}

// A random deal played on for the given number of cards (at most 31).
inline void RandomPosition(std::mt19937& rng, int cards)
{
    DealRandomCardPlay(rng, RandomOptions(rng));
    for (int i = 0; i < cards; ++i) PlayRandomLegalCard(rng);
}

// The auction of a 20-card deal: five cards each, the turned card shown.
inline void DealRandomAuction(std::mt19937& rng, const CardOptions& o, bool turnedCard)
{
    ApplyOptions(o);
    gRuleNoTurnedCard.current = turnedCard ? 0 : 1;
    ClearRecords();
    ClearTrueDeal();
    SetContract(o);
    gTrump = kNone;
    gTaker = kNoPlayer;
    int deck[32];
    for (int i = 0; i < 32; ++i) deck[i] = i;
    std::shuffle(deck, deck + 32, rng);
    for (int i = 0; i < 32; ++i) gDealtDeck[i] = deck[i];
    for (int i = 0; i < 20; ++i) {
        DealCardToPlayer(i / 5, deck[i] / 8, deck[i] % 8);
        CountDealtCard(i / 5, deck[i] / 8);
    }
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    SetPlayerToAct(GetNextPlayer(gDealer));
}

}  // namespace vision_fixture
