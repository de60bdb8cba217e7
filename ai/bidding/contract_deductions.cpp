#include "ai/bidding/auction_deductions.h"

#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

// What the contract and the suit bids tell outside coinchée: the taker's trump
// honours and length, the honours and length behind a moderne suit bid, and
// the master cards behind a moderne no-trump or all-trump contract.

namespace {

constexpr int kPlainJack = kJack, kPlainNine = kNine;

bool IsSuitContract() { return gTrump >= kClubs && gTrump <= kSpades; }
int Variant() { return gRuleBeloteType.current; }

int* Row(int view, int level, int suit) { return GetVisionRow(view, level, suit); }
bool PlayedBy(const int* row, int slot, int p) { return row[slot] == kCellPlayedBase + p; }
bool HeldOrPlayed(const int* row, int slot, int p) { return IsKnownAt(row, slot, p) || PlayedBy(row, slot, p); }
bool CanHoldOrPlayed(const int* row, int slot, int p) { return CanBeAt(row, slot, p) || PlayedBy(row, slot, p); }

// The taker's leads are a reason to think he has the Jack (or not).
bool IsPlainLeadExplained(int steps)
{
    return !gRulePlayMasterTrump.current && IsLeadTrumpForTakerOn() && CountLeadsInSuit(steps, gTrump) == 0;
}

}  // namespace

void DeduceTakerTrumpHonours(int view, int level)
{
    if (Variant() == kCoinchee || !IsSuitContract() || !IsValidPlayer(gTaker)) return;
    if (!IsHandUnknownInView(view, gTaker)) return;
    const int taker = gTaker, trump = gTrump;
    int* row = Row(view, level, trump);
    const int steps = gPlayPosition < 15 ? gPlayPosition : 15;
    // A low trump led by the taker, or a first trump trick lost by his side: no Jack.
    if (HasLedTrumpUpTo(steps, taker, kTen) || IsFirstTrumpTrickWonByDefence(gPlayPosition)) {
        if (ExcludeVisionCardHolder(view, level, trump, kTrumpJackSlot, taker)) PropagateVision(view, level);
    }
    if (HeldOrPlayed(row, kTrumpJackSlot, taker) || PlayedBy(row, kTrumpNineSlot, taker)) return;
    int first = CanBeAt(row, kTrumpJackSlot, taker) ? kTrumpJackSlot : kTrumpNineSlot;
    if (first == kTrumpJackSlot && HasLedPlainSuit(gPlayPosition, taker) && !IsPlainLeadExplained(gPlayPosition) &&
        CanBeAt(row, kTrumpNineSlot, taker))
        first = kTrumpNineSlot;
    // From the first card down to the Nine; the first that fits ends it.
    for (int slot = first; slot >= kTrumpNineSlot; --slot)
        if (AssumeCardWithPlayer(view, level, trump, slot, taker)) return;
}

void DeduceTakerTrumpLength(int view, int level)
{
    if ((Variant() != kClassique && Variant() != kTournoi) || !IsSuitContract() || !IsValidPlayer(gTaker)) return;
    if (!IsHandUnknownInView(view, gTaker)) return;
    const int taker = gTaker, trump = gTrump;
    const int* row = Row(view, level, trump);
    const bool ledBeforeTrumps = HasLedBeforeTrumps(gPlayPosition, taker) != 0;
    const bool jack = CanHoldOrPlayed(row, kTrumpJackSlot, taker);
    const int c = (jack ? 1 : 0) + (CanHoldOrPlayed(row, kTrumpNineSlot, taker) ? 1 : 0);
    int n;
    if (c == 2 || (ledBeforeTrumps && jack)) n = 0;
    else if (c == 1 || (c == 0 && level == kLevel90 && !HasLedTrump(gPlayPosition, taker))) n = 3;
    else n = 4;
    if (n >= 1) RaiseMinSuitCount(view, level, trump, taker, n);
    if (ledBeforeTrumps) return;
    // One trump left outside the known hand: the taker, who may still hold
    // trumps and holds or played fewer than three, keeps at least one.
    const int outside = view == kViewOwn ? CountOthersInPlayAbove(view, level, gCurrentPlayer, trump, -1)
                                         : CountInPlayAbove(view, level, trump, -1);
    int& min = gVisionMinCount[view][level][taker][trump];
    const int max = gVisionMaxCount[view][level][taker][trump];
    if (outside == 1 && max >= 1 && min == 0 && CountHeldOrPlayedInRow(row, taker) < 3) {
        min = 1;
        PropagateVision(view, level);
    }
}

namespace {

bool IsTurnedCardOf(int suit, int rank) { return GetTurnedCardSuit() == suit && GetTurnedCardRank() == rank; }

// The Jack and Nine slots of a suit: trump slots once the play has begun in
// the trump suit or at all-trump, else plain slots.
void HonourSlots(int suit, int& jack, int& nine)
{
    const bool trumpSlots = gCardPlayPhase && (suit == gTrump || gTrump == kAllTrump);
    jack = trumpSlots ? kTrumpJackSlot : kPlainJack;
    nine = trumpSlots ? kTrumpNineSlot : kPlainNine;
}

}  // namespace

void DeduceFromSuitBid(int view, int level, std::uint8_t done)
{
    if (done || Variant() != kModerne) return;
    gSuitBidDeductionDone = 1;
    const int suit = gFirstSuitBidSuit, bidder = gFirstSuitBidder;
    if (suit < kClubs || suit > kSpades || !IsValidPlayer(bidder) || !IsHandUnknownInView(view, bidder)) return;
    int jack, nine;
    HonourSlots(suit, jack, nine);
    if (gCardPlayPhase) {
        if (gTrump != kNoTrump && gTrump != kAllTrump) return;
        const int lo = nine < jack ? nine : jack, hi = nine < jack ? jack : nine;
        if (level != kLevel70 && CountPossibleCardsAtTime(view, level, gPlayPosition, bidder, suit, lo, hi) >= 2) return;
    } else if (!gBiddingPhase) {
        return;
    }
    // A bid in the suit of a turned Jack says nothing of the bidder's honours.
    if (IsTurnedCardOf(suit, kJack)) return;
    if (gCardPlayPhase && level == kLevel90 && IsTurnedCardOf(suit, kNine)) return;
    int* row = Row(view, level, suit);
    if (!HeldOrPlayed(row, jack, bidder) && !HeldOrPlayed(row, nine, bidder)) {
        if (CanBeAt(row, jack, bidder)) {
            if (!AssumeCardWithPlayer(view, level, suit, jack, bidder)) AssumeCardWithPlayer(view, level, suit, nine, bidder);
        } else {
            AssumeCardWithPlayer(view, level, suit, nine, bidder);
        }
    }
    int n = CanHoldOrPlayed(row, jack, bidder) ? 2 : 3;
    if (GetTurnedCardSuit() == suit && bidder != gTaker) --n;
    if (n >= 2) RaiseMinSuitCount(view, level, suit, bidder, n);
}

namespace {

struct MasterCardState {
    int firstSpeaker = kNoPlayer;
    bool takerBidFirst = false, partnerBidFirst = false, takerHasLongSuit = false, partnerHelps = false;
};
MasterCardState gMasterCardState;

// Suits in which the taker played the card or may hold it (the second card: either).
int CountSuitsWithMaster(int view, int level, int top, int second)
{
    int count = 0;
    for (int s = 0; s < 4; ++s) {
        const int* row = Row(view, level, s);
        bool any = CanHoldOrPlayed(row, top, gTaker);
        if (second >= 0) any = any || CanHoldOrPlayed(row, second, gTaker);
        count += any ? 1 : 0;
    }
    return count;
}

void AssumeTopMasters(int view, int level, int top)
{
    for (int s = 0; s < 4; ++s)
        if (!HeldOrPlayed(Row(view, level, s), top, gTaker)) AssumeCardWithPlayer(view, level, s, top, gTaker);
}

void AssumeSecondMasters(int view, int level, int top, int second)
{
    for (int s = 0; s < 4; ++s) {
        const int* row = Row(view, level, s);
        if (HeldOrPlayed(row, top, gTaker) || HeldOrPlayed(row, second, gTaker)) continue;
        if (CanBeAt(row, top, gTaker) && CanBeAt(row, second, gTaker)) continue;
        if (!AssumeCardWithPlayer(view, level, s, top, gTaker)) AssumeCardWithPlayer(view, level, s, second, gTaker);
    }
}

}  // namespace

void DeduceTakerMasterCards(int view, int level, std::uint8_t done)
{
    if (done || Variant() != kModerne || (gTrump != kNoTrump && gTrump != kAllTrump)) return;
    if (level != kLevel90 && level != kLevel70) return;
    gMasterCardDeductionDone = 1;
    if (!IsValidPlayer(gTaker) || !IsHandUnknownInView(view, gTaker)) return;
    const bool allTrump = gTrump == kAllTrump;
    const int top = allTrump ? kTrumpJackSlot : kAce, second = allTrump ? kTrumpNineSlot : kTen;
    const int topRank = allTrump ? kJack : kAce, secondRank = allTrump ? kNine : kTen;
    MasterCardState& st = gMasterCardState;
    st = MasterCardState{};
    st.firstSpeaker = GetNextPlayer(gDealer);
    if (allTrump && IsValidPlayer(gFirstSuitBidder) && !IsTurnedCardOf(gFirstSuitBidSuit, kJack)) {
        st.takerBidFirst = gFirstSuitBidder == gTaker;
        st.partnerBidFirst = gFirstSuitBidder == gTakerPartner;
    }
    const int turnedRank = GetTurnedCardRank();
    st.partnerHelps = (gTakerPartner == st.firstSpeaker && GetTurnedCardSuit() != kNone &&
                       (turnedRank == topRank || turnedRank == secondRank)) ||
                      (st.takerBidFirst && allTrump);
    for (int s = 0; s < 4; ++s)
        if (CountPossibleOrPlayed(view, level, gTaker, s) >= (st.partnerBidFirst ? 3 : 4)) st.takerHasLongSuit = true;
    int topThreshold;
    if (gTaker == st.firstSpeaker) topThreshold = 1;
    else if (AreOpponents(gTaker, st.firstSpeaker)) topThreshold = 2;
    else topThreshold = st.partnerBidFirst || (st.partnerHelps && st.takerHasLongSuit) ? 1 : 2;
    const int secondThreshold = gTaker == st.firstSpeaker ? (st.takerHasLongSuit ? 1 : 2) : topThreshold;
    // Few suits left where he may hold them: he holds them there.
    if (topThreshold >= CountSuitsWithMaster(view, level, top, -1) && (level == kLevel70 || topThreshold == 1))
        AssumeTopMasters(view, level, top);
    if (secondThreshold >= CountSuitsWithMaster(view, level, top, second) && (level == kLevel70 || secondThreshold == 1))
        AssumeSecondMasters(view, level, top, second);
}
