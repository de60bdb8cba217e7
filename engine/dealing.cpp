// The dealing of a deal and the rebuilding of the hands.
#include "engine/dealing.h"

#include "dialogs/advantage_dealing.h"
#include "display/hand_layout.h"
#include "display/table_painters.h"
#include "engine/auction.h"
#include "engine/bidding_rules.h"
#include "engine/card_play.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/deck.h"
#include "engine/game_lifecycle.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

int gDealReceiver = kSouth;
int gCardsDealt = 0;

int IsInstantDealing()
{
    // Any one of these conditions makes the packets follow each other without delay or sound.
    return gDealIsReplay || gInstantDeal || gDealFileMode || IsVeryFastPlay() || IsPausedOrStepping() ? 1 : 0;
}

void ShowDealerMarker()
{
    // gCurrentPlayer tells which seat carries the marker, so that seat is redrawn without it
    // before the variable changes.
    if (gCurrentPlayer != gDealer) RedrawSeatLabelAndMarker(gCurrentPlayer, false);
    RedrawSeatLabelAndMarker(gDealer, true);
    gCurrentPlayer = gDealer;
}

void StartDealing(HDC dc)
{
    (void)dc;
    gBiddingOver = 0;
    // With no trump set, GetCardSlot returns plain ranks, which is how the cards are stored while
    // they are dealt.
    gTrump = kNone;
    const bool instant = IsInstantDealing();
    if (!instant) SetStatusMessage(30104, -1, true);
    // A replay keeps the pack already in gDealtDeck, and with it the same hands.
    if (!gDealIsReplay) PrepareDeck();
    if (!gRedealing) ResetScoresForNewDeal();
    ComputeDealResult();
    RedrawAllSeatLabelsAndMarkers();
    if (!instant) {
        ShowDealerMarker();
        RedrawSidePanel();
    }
    // A prepared game keeps its own packs, so the advantage search is left out for it.
    if (!gPreparedGame && gAdvantageLevel != 0) {
        // The search for a biased pack can take seconds without a repaint.
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        DealWithAdvantage();
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    gDealReceiver = GetNextPlayer(gDealer);
    gCardsDealt = 0;
    DealPacket();
}

void PlayDealSound()
{
    if (AreSoundsAudible() && !IsInstantDealing()) EnqueueSound(0, gDealReceiver);
}

void DealOneCard(int player)
{
    if (gCardsDealt < 0 || gCardsDealt >= 32) return;
    const int card = gDealtDeck[gCardsDealt];
    if (card >= 0 && card < 32 && IsValidPlayer(player)) {
        DealCardToPlayer(player, card / 8, card % 8);
        CountDealtCard(player, card / 8);
    }
    // The counter moves on even when the card or the player is invalid, so that later cards keep
    // their places in the pack.
    ++gCardsDealt;
}

void DealPacketCards()
{
    const int size = gHandSize[gDealReceiver];
    // The hand size tells the round: 0 gets three cards, 3 gets two, and 5 gets three. A taker who
    // already holds the turned card has 6 and gets two.
    const int count = size == 0 ? 3 : size == 3 ? 2 : 8 - size;
    for (int i = 0; i < count; ++i) DealOneCard(gDealReceiver);
}

void DealPacket()
{
    PlayDealSound();
    DealPacketCards();
    const int receiver = gDealReceiver;
    // Outside coinchée a hand reaches eight cards after the auction, when the trump is known; in
    // coinchée the whole pack is dealt before the bidding.
    if (gHandSize[receiver] == 8 && !IsCoinchee()) ApplyTrumpSlots();
    // A complete hand is laid out as for the card play.
    const std::uint8_t cardPlayPhase = gCardPlayPhase;
    if (gHandSize[receiver] == 8) gCardPlayPhase = 1;
    LayoutHandCards(receiver);
    // The phase was changed just for the layout and must be put back, since other code reads the
    // flag as the real state of the deal.
    gCardPlayPhase = cardPlayPhase;
    // Instant dealing skips the drawing of the three-card stage and draws a hand at 5 and 8 cards.
    if (!IsInstantDealing() || gHandSize[receiver] == 5 || gHandSize[receiver] == 8) RedrawHand(receiver);
    AfterPacketDealt();
}

void AfterPacketDealt()
{
    if (gCardsDealt >= 32) {
        DisarmDelay(kSlotDealing);
        if (IsCoinchee()) StartBidding();
        else StartCardPlay();
        return;
    }
    // Twenty cards stop the first part of the deal for the auction. The second part does not stop
    // here again, because DealRemainingCards takes the count to 21 before its first packet.
    if (gCardsDealt == 20 && !IsCoinchee()) {
        DisarmDelay(kSlotDealing);
        StartBidding();
        return;
    }
    NextDealReceiver();
}

void NextDealReceiver()
{
    gDealReceiver = GetNextPlayer(gDealReceiver);
    if (IsInstantDealing()) {
        // Instant dealing runs as a recursion through DealPacket and AfterPacketDealt. It ends at
        // 20 or 32 cards, after twelve packets at most.
        DealNextPacketNow();
        return;
    }
    StartDelay(kSlotDealing);
    ArmDelay(kSlotDealing);
}

void DealNextPacketNow()
{
    DisarmDelay(kSlotDealing);
    DealPacket();
}

void OnDealTimerTick()
{
    // The next packet waits for the delay and also for the sound queue, so the sounds keep pace
    // with the cards.
    if (IsDelayArmed(kSlotDealing) && IsDelayElapsed(kSlotDealing) && IsSoundQueueReadyFor(gDealReceiver))
        DealNextPacketNow();
}

void DealRemainingCards()
{
    if (!IsInstantDealing()) SetStatusMessage(30105, -1, true);
    if (gTaker == kAllPassed) {
        FinishDealWithoutPlayNow();
        return;
    }
    DisableNavigationCommands();
    // Dealing resumes at the turned card, which goes to the taker before the packets. Without one
    // it goes to the first receiver, whose packet then brings the other two of three.
    gCardsDealt = 20;
    gDealReceiver = GetNextPlayer(gDealer);
    DealOneCard(HasTurnedCard() && IsValidPlayer(gTaker) ? gTaker : gDealReceiver);
    DealPacket();
}

// ---- Rebuilding without delay, sound or drawing ----

void DealRebuildPacket(int count)
{
    // The packet is cut to what the hand still lacks, so a taker with six cards gets two where the
    // others get three.
    int n = 8 - gHandSize[gDealReceiver];
    if (count < n) n = count;
    for (int i = 0; i < n; ++i) DealOneCard(gDealReceiver);
    gDealReceiver = GetNextPlayer(gDealReceiver);
}

void RebuildHandsForBidding()
{
    ClearTrueDeal();
    // The auction is open again: no trump may keep its Nine and Jack in the
    // trump slots while the hands are rebuilt by rank.
    gTrump = kNone;
    gDealReceiver = GetNextPlayer(gDealer);
    gCardsDealt = 0;
    // Two rounds of three and two cards use up twenty, leaving the turned card next in the pack.
    for (int i = 0; i < 4; ++i) DealRebuildPacket(3);
    for (int i = 0; i < 4; ++i) DealRebuildPacket(2);
    if (IsCoinchee())
        for (int i = 0; i < 4; ++i) DealRebuildPacket(3);
    gBidPosition = 0;
}

void DealRebuildTurnedCard()
{
    // Without a taker (a void or unfinished auction) the card goes where it
    // goes without a turned card: to the player after the dealer.
    const bool toTaker = HasTurnedCard() && IsValidPlayer(gTaker);
    DealOneCard(toTaker ? gTaker : GetNextPlayer(gDealer));
}

void RebuildHandsForCardPlay()
{
    ClearTrueDeal();
    // The contract comes before the cards, because the turned card needs the taker and
    // ApplyTrumpSlots needs the trump.
    DetermineContract();
    gDealReceiver = GetNextPlayer(gDealer);
    gCardsDealt = 0;
    for (int i = 0; i < 4; ++i) DealRebuildPacket(3);
    for (int i = 0; i < 4; ++i) DealRebuildPacket(2);
    if (!IsCoinchee()) DealRebuildTurnedCard();
    for (int i = 0; i < 4; ++i) DealRebuildPacket(3);
    // The trump cards change slots once all hands are complete, since DealOneCard writes by rank.
    ApplyTrumpSlots();
    SetPlayerToAct(GetNextPlayer(gDealer));
    gPlayPosition = 0;
    // The whole auction counts as done, while the play starts again from its first step.
    gBidPosition = gBidsRecorded;
}
