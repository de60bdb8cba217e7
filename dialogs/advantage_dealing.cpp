// The biased dealing: trial packs, each with a whole auction simulated by the
// computer for the four seats, until the favoured team holds the contract.
#include "dialogs/advantage_dealing.h"

#include <cstdlib>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/bid_decision.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/vision/vision_rebuild.h"
#include "dialogs/advantage_settings.h"
#include "display/hand_layout.h"
#include "engine/auction.h"
#include "engine/bid_history.h"
#include "engine/bidding_box.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/dealing.h"
#include "engine/deck.h"
#include "engine/random.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "platform/platform.h"
#include "shell/main_window.h"

// Searches for a pack that gives the favoured team a suitable contract by dealing it, simulating
// the auction and testing the last take bid. DealWithAdvantage runs the loop and
// BeginAdvantageDealing draws what stays fixed for the search: whether the bias applies, the kind
// and the time limit. The steps share gAdvantageDealState, whose keepTrying flag ends the loop on
// acceptance, on expiry or at a ceiling. Each trial uses the game's own bidding globals, so they
// are reset after the test and before the next pack.
std::uint8_t gAdvantageDealingActive = 0;
AdvantageDealState gAdvantageDealState;

namespace {

constexpr int kStatusDealing = 30104;
// The least value code of the favoured team's contract, coinchée kinds 0 to 6
// (kind 5 stands for one of kinds 1 to 4, drawn per deal).
constexpr int kCoincheLeastValue[7] = {10, 12, 13, 15, 20, 12, 20};
constexpr int kCapotValue = 20;

// Teams are numbered by the parity of their players: 0 and 2 form team 0, 1 and 3 team 1. Level 0
// also yields team 1, but then the bias never applies and the result is not used.
int FavouredTeam() { return gAdvantageLevel > 0 ? 0 : 1; }

int HasLeadRequestOfTeam(int team)
{
    for (int player : {team, team + 2})
        if (FindLeadRequest(gBidsRecorded, player, nullptr) != kLeadRequestNone) return 1;
    return 0;
}

// Coinchée bids on all 32 cards, the other variants after 20, five for each player.
bool IsFirstDealingComplete() { return gCardsDealt >= (IsCoinchee() ? 32 : 20); }

void ClearAuctionRecords()
{
    for (BidRecord& r : gBidRecords) r = {kNoPlayer, kBidPass, kNone};
    ClearBidMeanings();
}

}  // namespace

int ChooseAdvantageKindInForce(int family, int kind)
{
    if (family == kAdvantageFamilyCoinche && kind == kAdvantageHighContract) return 1 + DrawRandom() % 4;
    return kind;
}

// Sets the preference along with the current value, and the search does not put either back
// afterwards. It reads the family and the kind in force, so both must be set first.
void EnableRelayCapotsForKind()
{
    AdvantageDealState& s = gAdvantageDealState;
    if (s.family != kAdvantageFamilyCoinche || s.kindInForce != kAdvantageCapotWithLeadRequest) return;
    if (gRuleRelayCapots.current) return;
    gRuleRelayCapots.current = 1;
    gRuleRelayCapots.preference = 1;
}

void BeginAdvantageDealing()
{
    AdvantageDealState& s = gAdvantageDealState;
    gAdvantageDealingActive = 1;
    s.keepTrying = 1;
    s.accepted = 0;
    s.trials = 0;
    s.family = IsCoinchee() ? kAdvantageFamilyCoinche : kAdvantageFamilyClassic;
    gAdvantageFamily = s.family;
    // The level is a chance out of ten: level 3 passes for draws of 1 to 3, level 0 for none,
    // level 10 for all.
    s.appliesThisDeal = std::abs(gAdvantageLevel) >= DrawRandom() % 10 + 1 ? 1 : 0;
    // The kind is held by reference, so an out-of-range setting is corrected where it is stored,
    // not just for this deal.
    int& kind = AdvantageKindOf(s.family);
    if (kind < 0 || kind >= kAdvantageKindCounts[s.family]) kind = 0;
    s.kindInForce = ChooseAdvantageKindInForce(s.family, kind);
    EnableRelayCapotsForKind();
    s.startTick = GetTickCount();
    s.searchStartTick = s.startTick;
    s.timeLimitMs = (DrawRandom() % 5 + 1) * 1000;
}

void DealSimulatedHands()
{
    gDealReceiver = GetNextPlayer(gDealer);
    gCardsDealt = 0;
    while (!IsFirstDealingComplete()) {
        const int before = gCardsDealt;
        DealPacketCards();
        gDealReceiver = GetNextPlayer(gDealReceiver);
        // Without this exit the loop would never end, as the card count could no longer reach its
        // target.
        if (gCardsDealt == before) break;  // a damaged pack deals nothing more
    }
    for (int player = 0; player < 4; ++player) LayoutHandCards(player, true);
}

// Plays the auction on the real bidding state from an empty record. In each turn the vision is
// recomputed before the computer chooses, and the end is checked once the bid is recorded.
void SimulateAuction()
{
    gBiddingPhase = 1;
    gBidPosition = 0;
    gBidsRecorded = 0;
    gBidReplayLimit = 0;
    // The record ends the auction when it is full; the count only guards it.
    for (int turn = 0; turn < kBidRecordCount && !IsBiddingEndReached(); ++turn) {
        PrepareBidTurn();
        RecomputeVision();
        ChooseComputerBid();
        gChosenBid = {gChosenBidCode, gChosenBidValue};
        RecordChosenBid();
        CheckEndOfBidding();
    }
}

int FilterClassicTakeBid(int index, int kind)
{
    if (index < 0) return -1;
    if (kind == kAdvantageSafeContract && gBidRiskExplanation > kBidRiskRisky) return -1;
    return index;
}

// The bid must reach the least value of its kind: for kind 3, a code of 15 passes and 13 does not.
// The capot with lead request also needs a request from either partner of the favoured team.
int FilterCoincheTakeBid(int index, int kind)
{
    if (index < 0 || index >= kBidRecordCount) return -1;
    if (kind < 0 || kind > kAdvantageCapotWithLeadRequest) kind = 0;
    const int value = gBidRecords[index].value;
    if (value == kNone || value < kCoincheLeastValue[kind]) return -1;
    if (kind == kAdvantageCapotWithLeadRequest && (value < kCapotValue || !HasLeadRequestOfTeam(FavouredTeam())))
        return -1;
    return index;
}

int FilterTakeBidByKind(int index)
{
    const AdvantageDealState& s = gAdvantageDealState;
    return s.family == kAdvantageFamilyCoinche ? FilterCoincheTakeBid(index, s.kindInForce)
                                               : FilterClassicTakeBid(index, s.kindInForce);
}

int IsSimulatedAuctionAccepted()
{
    // When the bias does not apply, the first trial is accepted whatever its auction, so the pack
    // is dealt as it came.
    if (!gAdvantageDealState.appliesThisDeal) return 1;
    const int index = FilterTakeBidByKind(FindLastTakeBidIndex());
    if (index < 0) return 0;
    return (gBidRecords[index].player & 1) == FavouredTeam() ? 1 : 0;
}

// Lowers the demand and restarts the clock. The stored kind is unchanged, so a later expiry comes
// back here, and the ceilings are what end such a search.
void RelaxHighContractKind()
{
    gAdvantageDealState.kindInForce = kAdvantageAtLeast100;
    gAdvantageDealState.startTick = GetTickCount();
}

void RunSimulatedAuctionAndCheckTime()
{
    AdvantageDealState& s = gAdvantageDealState;
    ++s.trials;
    if (!s.keepTrying) return;
    // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps around.
    const std::uint32_t now = GetTickCount();
    // The strongest level ignores the drawn time limit and stops only on success or at the
    // ceilings.
    if (std::abs(gAdvantageLevel) != kAdvantageLevelMax && now - s.startTick >= static_cast<std::uint32_t>(s.timeLimitMs)) {
        if (s.family == kAdvantageFamilyCoinche && AdvantageKindOf(s.family) == kAdvantageHighContract)
            RelaxHighContractKind();
        else
            s.keepTrying = 0;
    }
    // Whatever the level and kind, the search gives up at its ceilings.
    if (s.keepTrying && (s.trials >= kAdvantageMaxTrials || now - s.searchStartTick >= kAdvantageSearchCeilingMs))
        s.keepTrying = 0;
}

// Must follow the acceptance test, which reads the bid records erased here.
void ResetSimulatedAuction()
{
    gBiddingPhase = 0;
    gBidPosition = 0;
    gBidsRecorded = 0;
    gBidHistoryCount = 0;
    gBidReplayLimit = 0;
    ClearAuctionRecords();
    ClearTrueDeal();
}

void DealWithAdvantage()
{
    SetStatusMessage(kStatusDealing, -1, false);
    BeginAdvantageDealing();
    AdvantageDealState& s = gAdvantageDealState;
    while (s.keepTrying) {
        DealSimulatedHands();
        SimulateAuction();
        s.accepted = IsSimulatedAuctionAccepted() ? 1 : 0;
        // Cleared before the time check, which then only counts the trial and cannot relax the
        // kind after a success.
        if (s.accepted) s.keepTrying = 0;
        RunSimulatedAuctionAndCheckTime();
        ResetSimulatedAuction();
        // Shuffles only when another trial follows; otherwise the accepted or last tried pack
        // would be lost.
        if (s.keepTrying) ShuffleDeck(gDealtDeck, false);
    }
    gAdvantageDealingActive = 0;
}
