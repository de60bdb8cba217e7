#include "ai/play/play_step_context.h"

#include "ai/bidding/auction_queries.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

PlayStepContext gPlayStepContext;

namespace {

constexpr int kStepsPerTrick = 5;

bool IsSuitContract() { return gTrump >= 0 && gTrump <= 3; }

int CountPlainAcesPlayedBefore(int step, int player)
{
    int count = 0;
    for (int i = 0; i < step; ++i) {
        const PlayStep& s = gPlayHistory[i];
        if (i % kStepsPerTrick == 4 || s.player != player || s.slot != kAce) continue;
        if (!IsSuitContract() || s.suit != gTrump) ++count;
    }
    return count;
}

int CountPromisedAcesLeft(int step, int player)
{
    if (!IsCoinchee()) return 0;
    const int bids = gBidsRecorded;
    int aces = CountAcesPromised(bids, player);
    if (aces > 0 && IsSuitContract() && CanPromisedAcesIncludeSuitAce(bids, player, gTrump)) --aces;
    aces -= CountPlainAcesPlayedBefore(step, player);
    return aces < 0 ? 0 : aces;
}

int HasKnownTrumpNine(const PlayStepContext& c, int who)
{
    if (!IsSuitContract()) return 0;
    const int cell = GetVisionRow(kViewCommon, c.level, gTrump)[kTrumpNineSlot];
    return cell == who || WasPlayedAfterBy(c.step, gTrump, kTrumpNineSlot, who) ? 1 : 0;
}

// Whether the rules made the player go above the master of its own suit.
bool HadToGoHigher(const PlayStepContext& c)
{
    const bool overOpponent = AreOpponents(c.masterPlayer, c.player) != 0;
    if (IsSuitContract() && c.masterSuit == gTrump) {
        if (overOpponent) return true;
        if (c.ledSuit != gTrump) return gRuleNoUndertrumpOnPartner.current != 0;
        return !gRuleNoOvertrumpOnPartner.current;
    }
    if (gTrump == kAllTrump) return !gRuleNoOvertrumpOnPartner.current || overOpponent;
    return gRuleMustGoHigherInSuit.current != 0;
}

int ForcedFloor(const PlayStepContext& c)
{
    if (c.relation == 0 || c.suit != c.masterSuit || c.slot <= c.masterSlot) return 0;
    return HadToGoHigher(c) ? c.masterSlot + 1 : 0;
}

}  // namespace

bool SetPlayStepContext(int step, int view, int level)
{
    if (step < 0 || step >= kPlayStepCount || step >= gPlayPosition || step % kStepsPerTrick == 4) return false;
    const PlayStep& card = gPlayHistory[step];
    if (!IsValidPlayer(card.player) || !IsValidSuitAndSlot(card.suit, card.slot)) return false;
    PlayStepContext& c = gPlayStepContext;
    c.view = view;
    c.level = level;
    c.step = step;
    c.suit = card.suit;
    c.slot = card.slot;
    c.player = card.player;
    c.partner = GetPartner(card.player);
    c.team = card.player & 1;
    c.otherTeam = c.team ^ 1;
    c.nextPlayer = GetNextPlayer(card.player);
    c.nextPartner = GetPartner(c.nextPlayer);
    c.firstSuit = step == 0 ? kNone : gPlayHistory[0].suit;
    c.trickPosition = step % kStepsPerTrick + 1;
    c.cardsInHand = GetHandSizeAtStep(step);
    c.coinchee = IsCoinchee();
    c.discardConvention = gRuleDiscardSignalConvention.current;
    c.highContract = gContractValue != kNone && gContractValue >= 19 ? 1 : 0;
    c.outAbove = CountOutAboveAtTime(step, c.suit, c.slot);
    for (int seat = 0; seat < 4; ++seat)
        c.possibleLowCount[seat] = CountPossibleCardsAtTimeCapped(view, level, step, seat, c.suit, 0, 7, 1);
    c.takerLedOnlyPlain = IsValidPlayer(gTaker) ? HasLedOnlyPlainSuits(step, gTaker) : 0;
    c.promisedAcesLeft = CountPromisedAcesLeft(step, c.player);
    c.partnerHasTrumpNine = HasKnownTrumpNine(c, c.partner);
    c.knownTrumps = IsSuitContract() ? CountKnownCardsAtTimeFloored(view, level, step, c.player, gTrump, 0, 9, 1) : 0;
    GetTrickStateAt(step, c.ledSuit, c.masterSuit, c.masterSlot, c.masterPlayer);
    c.relation = GetCardRelation(c.suit, c.ledSuit);
    c.forcedFloor = ForcedFloor(c);
    c.trickComplete = step - step % kStepsPerTrick + 3 < gPlayPosition ? 1 : 0;
    return true;
}

int DoesCardTakeTrickLead()
{
    const PlayStepContext& c = gPlayStepContext;
    if (c.relation == 0 || c.relation == 3) return 1;
    return c.suit == c.masterSuit && c.slot > c.masterSlot ? 1 : 0;
}
