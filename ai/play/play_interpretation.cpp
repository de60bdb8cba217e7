/*
 * Turns the card just played into a record of small codes that say what the play tells about the
 * hand. InterpretLastPlayedCard picks the step and certainty level, sets gPlayStepContext, lets
 * InterpretPlayStep fill gPlayStepMeaning, and then stores that record in the table. The helpers
 * read the context through Ctx(), so it must be set before any of them runs. Later codes are built
 * from earlier ones in the same record, which makes the order of the calls part of the logic. The
 * signal reading of a discard also looks back at the stored record of the player's previous
 * discard.
 */
#include "ai/play/play_interpretation.h"

#include <algorithm>

#include "ai/play/play_meanings.h"
#include "ai/play/play_step_context.h"
#include "ai/play/trump_control_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/suit_tricks.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

namespace {

// Four card steps are followed by one closing step, whose player entry is the winner of the trick.
constexpr int kStepsPerTrick = 5;
// Compared with a trick index that starts at 0, so tricks 0 to 5 qualify.
constexpr int kTricksReadAt90 = 6;

const PlayStepContext& Ctx() { return gPlayStepContext; }
bool IsSuitContract() { return gTrump >= 0 && gTrump <= 3; }
bool IsTrumpSuit(int suit) { return IsSuitContract() && suit == gTrump; }
bool IsWonOutlook(int outlook) { return outlook == kOutlookProbablyWon || outlook == kOutlookSurelyWon; }
int MinCount(int level, int p, int suit) { return gVisionMinCount[Ctx().view][level][p][suit]; }
int MaxCount(int level, int p, int suit) { return gVisionMaxCount[Ctx().view][level][p][suit]; }
const int* Row(int level, int suit) { return GetVisionRow(Ctx().view, level, suit); }
bool HasPoints(int slot) { return slot >= 0 && slot <= 9 && kCardPoints[slot] > 0; }

// What the trick-winner prediction said of one card of the player.
struct Prediction {
    int outlook;
    int winner;
    int winnerSuit;
};

// The prediction leaves its answer in globals that the next call overwrites, so it is copied out
// here. WouldAlsoWin relies on this when it predicts twice. With partnerIgnored set to 1 the same
// card is asked about without counting on the partner.
Prediction Predict(int level, int slot, int partnerIgnored)
{
    const PlayStepContext& c = Ctx();
    PredictTrickWinner(c.view, level, c.trickPosition, c.player, c.suit, slot, c.ledSuit, c.masterSuit, c.masterSlot,
                       c.masterPlayer, partnerIgnored, 1);
    return {gPredictionResult, gPredictionWinner, gPredictionWinnerSuit};
}

// The suit the trick is played in: the card's own at a lead.
int LedSuitWithCard() { return Ctx().relation == 0 ? Ctx().suit : Ctx().ledSuit; }

// Applies to a lead of the nine slot alone, while the holder of the jack is still unknown at the
// context's level. InterpretPlayStep uses the answer to settle a trick that the prediction left
// open.
int IsNineLeadWithJackOpen()
{
    const PlayStepContext& c = Ctx();
    if (c.relation != 0 || c.slot != kTrumpNineSlot) return 0;
    return IsUnknownCell(Row(c.level, c.suit)[kTrumpJackSlot]);
}

// Sets the opponents' trump length first, because a draw signal is considered only when that
// length is not 0 and the card is a plain lead. Both values stay 0 without a trump suit.
void ComputeTrumpState(PlayStepMeaning& m)
{
    const PlayStepContext& c = Ctx();
    m.OppTrumpLength = 0;
    m.DrawSignal = 0;
    if (!IsSuitContract()) return;
    const int opponents = GetTeamMaxSuitCount(c.view, c.level, c.nextPlayer, gTrump);
    // If the partner may hold trumps too, the length is just 1, whatever the opponents' maximum.
    // With an opponents' maximum of 3 and a partner who can hold none it is 3. The cap of 6
    // matters for storage: 6 with a signal packs to 10 + 12 + 1 = 23, while 7 with a signal would
    // give 25, the code for none.
    if (opponents == 0) m.OppTrumpLength = 0;
    else if (MaxCount(c.level, c.partner, gTrump) > 0) m.OppTrumpLength = 1;
    else m.OppTrumpLength = std::min(6, opponents);
    if (m.OppTrumpLength == 0 || IsTrumpSuit(c.suit) || c.relation != 0) return;
    if (!IsTrumpLeadWorthwhile(c.view, c.level, c.player, 1)) return;
    // The taker's partner signals only while he is not known to hold the top
    // trump and the taker has not signalled already.
    if (c.player == gTakerPartner &&
        (HasTopCardOfSuit(c.view, c.level, c.player, gTrump) || HasLedPlainWithDrawSignal(c.step, gTaker)))
        return;
    m.DrawSignal = 1;
}

// Gives 13 without looking further unless trump control is 2 and the card leads or follows in a
// plain suit. ComputeCheaperWinnerSlot gives up on a plain card from 15 upwards.
int ComputeRuffRisk(int trumpControl)
{
    const PlayStepContext& c = Ctx();
    if (trumpControl != 2 || (c.relation != 0 && c.relation != 1) || IsTrumpSuit(LedSuitWithCard())) return 13;
    // Seen from the opponents: can either of them ruff the suit? One still to
    // play to this trick needs a card more to be safe.
    return GetSuitRuffRiskCode(c.view, c.level, c.nextPlayer, c.suit, c.trickPosition < 4 ? 1 : 0);
}

// The tests run from the strongest claim to the weakest and the first that holds decides. A class
// of 20 or more means a sure winner for the team, and that is the threshold ComputeWinState and
// the lead queries compare with.
int ComputeMasterClass(const Prediction& pr)
{
    const PlayStepContext& c = Ctx();
    if (IsSureTeamWinner(c.view, c.level, c.player, c.suit, c.slot)) return c.masterPlayer == pr.winner ? 21 : 20;
    if (IsAtMostOneOutsideAbove(c.view, c.level, c.player, c.suit, c.slot))
        return c.masterPlayer != pr.winner ? 11 : 10;
    return IsSuitAlmostAllWithPartner(c.level, c.player, c.suit) ? 2 : 0;
}

// One suit covered short is enough for an entry, but long cover must exist in two suits and is
// asked at the 70% level whatever the context's level. Both results stay 0 or 1, since storage
// puts them in one number as units and tens.
void ComputePartnerState(PlayStepMeaning& m)
{
    const PlayStepContext& c = Ctx();
    m.HasEntryFromPartner = CountSuitsPartnerCoversShort(c.view, c.level, c.partner) >= 1 ||
                                    CountSuitsPartnerCoversLong(c.view, kLevel70, c.partner) >= 2
                                ? 1
                                : 0;
    m.TopCardSettled = IsTopCardPossibleNotKnown(c.view, c.level, c.player, c.suit) ? 0 : 1;
}

// Bit s stands for suit s, so top cards in suits 0 and 2 give 1 + 4 = 5.
int ComputeTopCardMask()
{
    const PlayStepContext& c = Ctx();
    int mask = 0;
    for (int s = 0; s < 4; ++s)
        if (HasTopCardOfSuit(c.view, c.level, c.player, s)) mask |= 1 << s;
    return mask;
}

// A cheaper card at slot would have won the trick as well.
bool WouldAlsoWin(int level, int slot)
{
    const PlayStepContext& c = Ctx();
    const Prediction pr = Predict(level, slot, 0);
    if (!IsWonOutlook(pr.outlook)) return false;
    // For a trump card or at all trumps a won outlook is enough. The partner check below concerns
    // the other cards, whose win may hang on what the partner chose to play.
    if (pr.winner == c.player || IsTrumpSuit(c.suit) || gTrump == kAllTrump) return true;
    // Won by the partner: only when he could not have done otherwise.
    return gVisionExactCount[c.view][level][c.partner][c.suit] == 1 || IsWonOutlook(Predict(level, slot, 1).outlook);
}

// Needs PlayOutlook and RuffRisk already in the record. It is worked out only for a card that
// followed suit or trumped in and whose trick is read as won, otherwise the answer is none.
int ComputeCheaperWinnerSlot(const PlayStepMeaning& m)
{
    const PlayStepContext& c = Ctx();
    if ((c.relation != 1 && c.relation != 3) || !IsWonOutlook(m.PlayOutlook)) return kNone;
    if (!IsTrumpSuit(c.suit) && m.RuffRisk >= 15) return kNone;
    // Trick positions run from 1 to 4, so the two middle seats are read at 90% whatever the
    // context's level.
    const int level = c.trickPosition == 2 || c.trickPosition == 3 ? kLevel90 : c.level;
    const int* row = Row(level, c.suit);
    int cheapest = kNone;
    // The slot directly below the card is not tried. For a card at slot 7 with a floor of 2 the
    // candidates are 5, 4, 3 and 2.
    for (int k = c.slot - 2; k >= c.forcedFloor && k >= 0; --k) {
        if (!CanBeAt(row, k, c.player)) continue;
        // A slot the player cannot hold is skipped, but the first one that would not win ends the
        // search, as still lower cards are taken to fail as well. If 5 and 3 win, 4 cannot be held
        // and 2 loses, the result is 3.
        if (!WouldAlsoWin(level, k)) break;
        cheapest = k;
    }
    return cheapest;
}

// The predicted winner cannot hold a card of the winning suit as low as the card.
bool IsWinnerLowestAboveCard(const Prediction& pr, int winSuit)
{
    const PlayStepContext& c = Ctx();
    // The prediction may name no player or no suit, and neither could then be used to look up a
    // row.
    if (!IsValidPlayer(pr.winner) || winSuit < 0 || winSuit > 3) return false;
    // When the master card is already in the winning suit, and that suit is trump or the contract
    // is all trumps, the winner's cards are searched from just above the master. With the master
    // at slot 4 the search starts at 5.
    const bool fromMaster = c.masterSuit == winSuit && (IsTrumpSuit(winSuit) || gTrump == kAllTrump);
    const int lowest = GetLowestPossibleSlot(Row(c.level, winSuit), pr.winner, fromMaster ? c.masterSlot + 1 : 0);
    return lowest > c.slot;
}

// Looks strictly between the two cards, whichever is higher: card 7 and master 4 leave slots 5 and
// 6. Neighbouring slots leave nothing to test, so the answer is false.
bool CanNextHoldBetweenPartnerAndCard()
{
    const PlayStepContext& c = Ctx();
    const int lo = std::min(c.slot, c.masterSlot), hi = std::max(c.slot, c.masterSlot);
    const int* row = Row(c.level, c.suit);
    for (int k = lo + 1; k < hi && k <= 9; ++k)
        if (CanBeAt(row, k, c.nextPlayer)) return true;
    return false;
}

bool MayTeamHoldAbove()
{
    const PlayStepContext& c = Ctx();
    int base = c.slot;
    // In third seat a lower master of the same suit becomes the base. With the master at 3 and the
    // card at 6, slots 4 to 9 are searched instead of 7 to 9.
    if (c.trickPosition == 3 && c.masterSuit == c.suit && c.masterSlot < base) base = c.masterSlot;
    const int* row = Row(c.level, c.suit);
    for (int k = base + 1; k <= 9; ++k)
        if (IsCardInPlay(row, k) && CanBeWithTeam(row, k, c.player)) return true;
    return false;
}

// Needs PlayOutlook and OffSuitWin already set. A trick not read as won gives 0. After that the
// first matching test decides, and only a card that passes them all is judged by whether the team
// may hold something higher.
int ComputeNonForcingPlay(const PlayStepMeaning& m, const Prediction& pr, int winSuit)
{
    const PlayStepContext& c = Ctx();
    if (!IsWonOutlook(m.PlayOutlook)) return 0;
    const bool offSuit = m.OffSuitWin == 1;
    const bool plain = !IsTrumpSuit(c.suit);
    if (!DoesCardTakeTrickLead()) return 1;
    if (offSuit && c.relation == 0 && pr.winner == c.nextPlayer) return 1;
    if ((!offSuit || !plain) && IsWinnerLowestAboveCard(pr, winSuit)) return 1;
    if (c.masterPlayer == c.partner && c.masterSuit == c.suit &&
        ((plain && offSuit) || !CanNextHoldBetweenPartnerAndCard()))
        return 1;
    if (plain && offSuit) return 0;
    return MayTeamHoldAbove() ? 0 : 1;
}

void ComputeWinState(PlayStepMeaning& m, const Prediction& pr)
{
    // A prediction that named no winning card (an undecided trick read as won)
    // keeps the trick in its own suit.
    const int winSuit = pr.winnerSuit == kNone ? LedSuitWithCard() : pr.winnerSuit;
    // An open outlook has no reliable winning suit, so the master class stands in for it.
    // OffSuitWin has to be written before the call below, which reads it.
    if (m.PlayOutlook == kOutlookOpen) m.OffSuitWin = m.MasterClass >= 20 ? 1 : 0;
    else m.OffSuitWin = winSuit != LedSuitWithCard() ? 1 : 0;
    m.NonForcingPlay = ComputeNonForcingPlay(m, pr, winSuit);
}

bool TeamHasWonATrick()
{
    const PlayStepContext& c = Ctx();
    // Visits closing steps 4, 9, 14 and so on before the current step. Partners share the parity
    // of their player number, so players 1 and 3 both match team 1.
    for (int closing = 4; closing < c.step; closing += kStepsPerTrick) {
        const int winner = gPlayHistory[closing].player;
        if (IsValidPlayer(winner) && (winner & 1) == c.team) return true;
    }
    return false;
}

bool HasEstablishedSuit(int suit)
{
    const PlayStepContext& c = Ctx();
    const int left = gSuitCardsInHands[suit];
    // A last remaining card counts as established whoever holds it, and an exhausted suit does
    // not.
    if (left <= 1) return left == 1;
    const int known = CountCellsEqual(Row(c.level, suit), c.player);
    // A player who is known to hold the whole suit, or as much of it as he can have, does not
    // count. Otherwise a single card missing is enough: with 5 left, 4 known and a maximum of 5
    // the next line answers true. Anything looser needs more than one possible trick and a partner
    // who may hold at least two cards.
    if (known == left || known == MaxCount(c.level, c.player, suit)) return false;
    if (known == left - 1) return true;
    return CountPossibleTricksInSuit(c.view, c.level, c.player, suit, 0) > 1 &&
           MaxCount(c.level, c.partner, suit) > 1;
}

bool DoesLeadSpeakForOtherSuit(int suit, int trumpControl)
{
    const PlayStepContext& c = Ctx();
    // With trump control 0 the other suits speak until the team has won a trick. After that a suit
    // drops out only when the player's side has fewer than 2 possible tricks and the opponents
    // more than 1: 1 against 2 is false, 1 against 1 is true.
    if (trumpControl == 0) {
        if (!TeamHasWonATrick()) return true;
        const int own = CountPossibleTricksInSuit(c.view, c.level, c.player, suit, 0);
        const int theirs = CountPossibleTricksInSuit(c.view, c.level, c.nextPlayer, suit, 0);
        return !(own < 2 && theirs > 1);
    }
    if (IsSuitContract()) {
        // Two late or ruffing cases come before the general test: a player with at most two cards
        // and a certain trump, and a partner void in the suit who may still hold a trump.
        if (MaxCount(c.level, c.player, suit) > 0 && c.cardsInHand <= 2 && MinCount(c.level, c.player, gTrump) >= 1)
            return true;
        if (MaxCount(c.level, c.partner, suit) == 0 && MaxCount(c.level, c.partner, gTrump) > 0) return true;
    }
    return HasEstablishedSuit(suit);
}

// Bit s stands for suit s, and a card that is not a lead gives 0. It reads TrumpControlThen from
// the record, so that must be set first.
int ComputeLeadSuitMask(const PlayStepMeaning& m, const Prediction& pr)
{
    const PlayStepContext& c = Ctx();
    if (c.relation != 0) return 0;
    int mask = 0;
    if (IsTrumpSuit(c.suit)) {
        // The trump bit says that neither opponent could still hold a trump at this lead.
        // HasLedUnruffedTrump depends on that meaning.
        if (MaxCount(c.level, c.nextPlayer, gTrump) == 0 && MaxCount(c.level, c.nextPartner, gTrump) == 0)
            mask |= 1 << gTrump;
        for (int s = 0; s < 4; ++s)
            if (s != gTrump && HasEstablishedSuit(s)) mask |= 1 << s;
        return mask;
    }
    // The suit led is marked when somebody other than the leader is predicted to win, provided the
    // win does not come from a trump.
    if (pr.winner != c.player && !IsTrumpSuit(pr.winnerSuit)) mask |= 1 << c.suit;
    for (int s = 0; s < 4; ++s)
        if (s != c.suit && !IsTrumpSuit(s) && DoesLeadSpeakForOtherSuit(s, m.TrumpControlThen)) mask |= 1 << s;
    return mask;
}

// ---- The anti-squeeze signal of a defender's discard ----

// The n-th highest card of the suit still out when the step was played, -1.
int NthHighestOutAtStep(int suit, int n)
{
    // n goes down only for cards that were still out, because the count is tested first. With 9
    // and 7 out and 8 gone, n = 2 gives slot 7.
    for (int k = 9; k >= 0; --k)
        if (CountOutInRangeAtTime(Ctx().step, suit, k, k) == 1 && --n == 0) return k;
    return -1;
}

bool MayHaveHeldNthHighest(int suit, int n)
{
    const PlayStepContext& c = Ctx();
    const int k = NthHighestOutAtStep(suit, n);
    return k >= 0 && MayHaveHeldRangeCardAtTime(c.view, c.level, c.step, c.player, suit, k, k);
}

bool IsBeloteKingCall(const PlayStep& card)
{
    return gRuleBeloteByKing.current && (card.flags & kFlagBelote) != 0;
}

// The high-card reading: a higher card thrown while a lower one is kept.
int ReadHighCardDiscard()
{
    const PlayStepContext& c = Ctx();
    // After a king that calls belote, the slot directly below is left out, so the queen that
    // belongs to the call is not taken for a lower card kept back.
    const int below = IsBeloteKingCall(gPlayHistory[c.step]) ? c.slot - 2 : c.slot - 1;
    if (below >= 0 && CountKnownCardsAtTime(kViewCommon, kLevel100, c.step, c.player, c.suit, 0, below) > 0)
        return HasPoints(c.slot) ? 3 : 4;
    // Without a known lower card, the previous discard may complete the pattern. It must be of the
    // same suit, higher, and not already read as a signal, so slot 6 followed by slot 2 counts.
    // The code then comes from the points of the earlier, higher card.
    const int last = FindLastDiscard(c.step, c.player);
    if (last < 0) return 0;
    const PlayStep& earlier = gPlayHistory[last];
    const int earlierSignal = gPlayMeanings[last][kMeaningAntiSqueezeSignal];
    if (earlier.suit != c.suit || (IsBeloteKingCall(earlier) && c.slot == kQueen)) return 0;
    if (earlierSignal != 0 && earlierSignal != kNone) return 0;
    if (earlier.slot <= c.slot) return 0;
    return HasPoints(earlier.slot) ? 3 : 4;
}

// Facts about one discard, gathered once so that the reading functions below are pure decisions on
// numbers. above and below count cards still out around the discard, while knownAbove counts those
// known to be the player's own.
struct SqueezeCounts {
    int above, below, knownAbove, cards, minCount;
    bool topHeld;
    // Number of other non-trump suits in which the player may have held the highest, or a guarded
    // second highest, card still out.
    int otherTops, otherSeconds;
};

SqueezeCounts CountSqueezeFacts()
{
    const PlayStepContext& c = Ctx();
    SqueezeCounts f{};
    f.above = CountOutAboveAtTime(c.step, c.suit, c.slot);
    f.below = CountOutBelowAtTime(c.step, c.suit, c.slot);
    f.knownAbove = CountKnownCardsAtTime(kViewCommon, kLevel100, c.step, c.player, c.suit, c.slot + 1, 9);
    f.cards = c.cardsInHand;
    f.minCount = gVisionMinCount[kViewCommon][kLevel100][c.player][c.suit];
    f.topHeld = MayHaveHeldNthHighest(c.suit, 1);
    for (int s = 0; s < 4; ++s) {
        if (s == c.suit || IsTrumpSuit(s)) continue;
        if (MayHaveHeldNthHighest(s, 1)) ++f.otherTops;
        // A second highest card counts only with room for another card beside it, since alone it
        // would fall under the highest.
        const bool longEnough =
            CountPossibleCardsAtTimeCapped(c.view, c.level, c.step, c.player, s, 0, 9, 1) >= 2;
        if (longEnough && MayHaveHeldNthHighest(s, 2)) ++f.otherSeconds;
    }
    return f;
}

// Decides between codes 2 and 1 when exactly one higher card of the suit is out. Knowing that the
// player has that card, or a hand of two cards or fewer, gives 0.
int ReadSignalWithOneAbove(const SqueezeCounts& f)
{
    if (f.knownAbove != 0 || f.cards <= 2) return 0;
    if (f.cards >= 6 || f.minCount >= 1) return 2;
    const bool a1 = f.topHeld;
    const int a2 = f.otherTops, b2 = f.otherSeconds;
    // With three cards, a possible top here and nothing elsewhere gives 2, but the same top with
    // one other top gives 1.
    if (f.cards == 3) {
        if (a1 && a2 == 0 && b2 == 0) return 2;
        if (a1 || a2 >= 2) return 1;
        return b2 == 0 ? 2 : 1;
    }
    // Four cards leave more room: a possible top here with one other top and no second still gives
    // 2.
    if (f.cards == 4) {
        if (a1 && a2 < 2 && b2 == 0) return 2;
        if (a1) return 1;
        return a2 == 0 || b2 == 0 ? 2 : 1;
    }
    // Only a hand of five cards gets this far. A top here with two other tops and no seconds gives
    // 2, while one other top and one second give 1.
    if (a1 && b2 < 2 && (a2 == 0 || b2 == 0)) return 2;
    if (a1 || b2 >= 2) return 1;
    return 2;
}

int ReadSignalByCounts(const SqueezeCounts& f)
{
    // The lowest card still out says nothing, since no lower one could have been thrown instead.
    if (f.below == 0) return 0;
    // When the discard was itself the highest card out, the hand size and the other suits'
    // possible tops decide. With three cards, one other top gives 2 and two give 1.
    if (f.above == 0) {
        if (f.cards >= 4) return 2;
        if (f.cards == 2) return f.otherTops == 0 ? 2 : 1;
        return f.otherTops < 2 ? 2 : 1;
    }
    if (f.above == 1) return ReadSignalWithOneAbove(f);
    if (f.above == 2) {
        if (f.knownAbove > 0) return 0;
        return f.minCount >= 3 ? 2 : 1;
    }
    return 0;
}


int ComputeAntiSqueezeSignal(const PlayStepMeaning& m)
{
    if (!IsAntiSqueezeSignalDiscard(m)) return 0;
    const SqueezeCounts f = CountSqueezeFacts();
    // The high-card reading is tried only when one of the two highest cards may have been held.
    // Its codes 3 and 4 take precedence, and 0 falls through to the counts.
    if (f.topHeld || MayHaveHeldNthHighest(Ctx().suit, 2)) {
        const int high = ReadHighCardDiscard();
        if (high != 0) return high;
    }
    return ReadSignalByCounts(f);
}

// The record of the card of the context's step, in the order each value
// needs the ones before it.
void InterpretPlayStep()
{
    PlayStepMeaning& m = gPlayStepMeaning;
    const PlayStepContext& c = Ctx();
    m.NineLeadJackOpen = IsNineLeadWithJackOpen();
    m.TrumpControlThen = AssessTrumpControl(c.view, c.level, c.player, c.cardsInHand, 1);
    ComputeTrumpState(m);
    m.RuffRisk = ComputeRuffRisk(m.TrumpControlThen);
    const Prediction pr = Predict(c.level, c.slot, 0);
    m.PlayOutlook = pr.outlook;
    m.MasterClass = ComputeMasterClass(pr);
    // A nine led while the jack is open is read as a sure win if the prediction decided nothing.
    // This has to happen before the steps below, which read the outlook and class. The prediction
    // itself stays unchanged, so its winner fields may still name nobody.
    if (m.PlayOutlook == kOutlookOpen && m.NineLeadJackOpen) {
        m.PlayOutlook = kOutlookSurelyWon;
        m.MasterClass = 21;
    }
    ComputePartnerState(m);
    m.TopCardMask = ComputeTopCardMask();
    m.CheaperWinnerSlot = ComputeCheaperWinnerSlot(m);
    ComputeWinState(m, pr);
    m.LeadSuitMask = ComputeLeadSuitMask(m, pr);
    m.AntiSqueezeSignal = ComputeAntiSqueezeSignal(m);
}

}  // namespace

// Reads PlayOutlook from m and the rest from the context, so both must describe the same step. The
// trick must be read as surely lost, and the suit must still be possible for the player, his
// partner and at least one opponent.
int IsAntiSqueezeSignalDiscard(const PlayStepMeaning& m)
{
    const PlayStepContext& c = Ctx();
    if (!gRuleAntiSqueezeSignal.current || c.relation != 2 || IsTrumpSuit(c.suit)) return 0;
    if (c.team == gTakerTeam || c.trickPosition == 3 || m.PlayOutlook != kOutlookSurelyLost) return 0;
    auto mayHold = [&](int p) { return gVisionMaxCount[kViewCommon][kLevel100][p][c.suit] > 0; };
    return mayHold(c.player) && mayHold(c.partner) && (mayHold(c.nextPlayer) || mayHold(c.nextPartner)) ? 1 : 0;
}

// Step 26 is the second card of trick 5 and gives 90%, step 25 leads that trick and gives 70%, and
// step 31 lies in trick 6 and gives 70% too.
int GetInterpretationLevel(int step)
{
    // Leads and the last two tricks are read boldly.
    const bool lead = step % kStepsPerTrick == 0;
    return !lead && step / kStepsPerTrick < kTricksReadAt90 ? kLevel90 : kLevel70;
}

void InterpretLastPlayedCard()
{
    const int step = gPlayPosition - 1;
    // A closing step holds no card, so there is nothing to read right after a trick is completed.
    if (step < 0 || step >= kPlayStepCount || step % kStepsPerTrick == 4) return;
    // If the context cannot be set, the stored record of the step stays as it was.
    if (!SetPlayStepContext(step, kViewCommon, GetInterpretationLevel(step))) return;
    InterpretPlayStep();
    StorePlayStepMeaning(step);
}
