// Trick state, follow obligation and legality of a card.
#include "engine/card_rules.h"

#include "engine/deal_model.h"
#include "files/rule_options.h"

// Replays the recorded cards of the trick in progress to find its led suit and master, then
// derives what the player to act must play and judges cards against it. UpdateTrickState fixes the
// order: the trick state comes first because choosing the player can depend on the master, and the
// obligation needs both. The legality functions read the resulting globals without recomputing
// them, so they describe the step of the last update. The closing functions test the true deal for
// a hand made only of master cards.
int gLedSuit = kNone;
int gMasterSuit = kNone;
int gMasterSlot = kNone;
int gTrickMaster = kNoPlayer;
int gRequiredSuit = -1;
int gRequiredMinSlot = -1;
int gMinTrumpSlot = -1;
ChosenCard gChosenCard = {kNone, kNone, 0};
int gQuickEndPlayer = kNoPlayer;

void GetTrickStateAt(int step, int& ledSuit, int& masterSuit, int& masterSlot, int& masterPlayer)
{
    if (step < 0) step = 0;
    if (step >= kPlayStepCount) step = kPlayStepCount - 1;
    ledSuit = masterSuit = masterSlot = kNone;
    // A trick spans five steps, four cards and a closing step. Step 13 gives first = 10 and
    // replays cards 10 to 12; step 14 replays all four, its own closing entry staying out.
    const int first = step - step % 5;
    // At the first step of a later trick no card is replayed, so the leader comes from the closing
    // entry just before it. Elsewhere the trick's first card overwrites this value.
    if (step == first && first > 0) masterPlayer = gPlayHistory[first - 1].player;
    else masterPlayer = GetNextPlayer(gDealer);
    for (int p = first; p < step && p < first + 4; ++p) {
        const PlayStep& card = gPlayHistory[p];
        UpdateTrickMaster(card.player, card.suit, card.slot, ledSuit, masterSuit, masterSlot, masterPlayer);
    }
}

void SetCurrentPlayerForCardPlay()
{
    int player;
    const int inTrick = gPlayPosition % 5;
    if (gPlayPosition == 0) player = GetNextPlayer(gDealer);
    else if (inTrick >= 1 && inTrick <= 3) player = GetNextPlayer(gPlayHistory[gPlayPosition - 1].player);
    else player = gTrickMaster;
    SetPlayerToAct(IsValidPlayer(player) ? player : GetNextPlayer(gDealer));
}

int MustOvertrumpInTrumpLead()
{
    return gLedSuit == gTrump && (!gRuleNoOvertrumpOnPartner.current || AreOpponents(gTrickMaster, gCurrentPlayer))
               ? 1
               : 0;
}

// The rule option applies even when the partner is master; at all trump without it, the partner
// exemption still counts.
int MustGoHigherInLedSuit()
{
    if (gRuleMustGoHigherInSuit.current) return 1;
    return gTrump == kAllTrump && (!gRuleNoOvertrumpOnPartner.current || AreOpponents(gTrickMaster, gCurrentPlayer))
               ? 1
               : 0;
}

namespace {

// A minimum is set only if the master is of the led suit and can be beaten: master slot 4 and
// highest 6 require slot 5 or more, while highest 3 leaves any card of the suit allowed.
void ApplyFollowSuitRule(int highest)
{
    gRequiredSuit = gLedSuit;
    if (highest > gMasterSlot && gMasterSuit == gLedSuit && (MustOvertrumpInTrumpLead() || MustGoHigherInLedSuit()))
        gRequiredMinSlot = gMasterSlot + 1;
}

// With no trump on the trick any trump will do; otherwise the player must beat the master if able.
// A player who can't is held to trump only by the undertrump option, else gRequiredSuit stays -1
// and any card goes.
void ApplyTrumpingRule(int highestTrump)
{
    if (gMasterSuit != gTrump) {
        gRequiredSuit = gTrump;
    } else if (highestTrump > gMasterSlot) {
        gRequiredSuit = gTrump;
        gRequiredMinSlot = gMasterSlot + 1;
    } else if (gRuleMustUndertrump.current) {
        gRequiredSuit = gTrump;
    }
}

// Forces no suit: it only bars trumps below the partner's, and only for a player who also holds a
// higher one.
void ApplyPartnerTrumpRule(int highestTrump)
{
    if (gRuleNoUndertrumpOnPartner.current && gMasterSuit == gTrump && highestTrump > gMasterSlot)
        gMinTrumpSlot = gMasterSlot + 1;
}

}  // namespace

void ComputeFollowObligation()
{
    // Cleared first because the helpers set only the limits that apply; -1 left in place means no
    // limit.
    gRequiredSuit = gRequiredMinSlot = gMinTrumpSlot = -1;
    if (gLedSuit == kNone) return;
    const int player = gCurrentPlayer;
    const int highest = FindHighestCardOfPlayer(player, gLedSuit);
    if (highest != -1) {
        ApplyFollowSuitRule(highest);
        return;
    }
    if (gTrump >= kNoTrump) return;
    const int highestTrump = FindHighestCardOfPlayer(player, gTrump);
    if (highestTrump == -1) return;
    if (AreOpponents(gTrickMaster, player) || gRuleMustTrumpPartner.current) ApplyTrumpingRule(highestTrump);
    else ApplyPartnerTrumpRule(highestTrump);
}

void UpdateTrickState()
{
    GetTrickStateAt(gPlayPosition, gLedSuit, gMasterSuit, gMasterSlot, gTrickMaster);
    SetCurrentPlayerForCardPlay();
    ComputeFollowObligation();
}

int IsCardAllowed(int suit, int slot)
{
    if (gRequiredSuit != -1) return suit == gRequiredSuit && slot >= gRequiredMinSlot ? 1 : 0;
    return suit == gTrump && gMinTrumpSlot != -1 && slot < gMinTrumpSlot ? 0 : 1;
}

// Expects textId to come in as kTextNone: an allowed card leaves it untouched, and the belote test
// at the end runs only if no earlier rule refused the card.
void CheckCardLegality(int& textId)
{
    const int suit = gChosenCard.suit;
    const int slot = gChosenCard.slot;
    const bool masterIsOpponent = AreOpponents(gTrickMaster, gCurrentPlayer);
    if (gRequiredSuit != -1 && gRequiredSuit == gLedSuit) {
        if (suit != gLedSuit) textId = 30120;
        else if (gRequiredMinSlot != -1 && slot < gRequiredMinSlot)
            textId = gLedSuit == gTrump || gTrump == kAllTrump ? 30121 : 30122;
    } else if (gRequiredSuit != -1) {
        // The required suit is the trump.
        if (gMasterSuit != gTrump) {
            if (suit != gTrump) textId = masterIsOpponent ? 30123 : 30124;
        } else if (gRequiredMinSlot != -1) {
            // Overtrumping is due only when a minimum was set; a compulsory
            // undertrump (no minimum) has its own text below.
            if (suit != gTrump || slot < gRequiredMinSlot) textId = masterIsOpponent ? 30125 : 30126;
        } else if (suit != gTrump) {
            textId = 30128;
        }
    } else if (gLedSuit != kNone && gMinTrumpSlot != -1 && suit == gTrump && slot < gMinTrumpSlot) {
        textId = 30127;
    }
    if (textId == kTextNone && gRuleBeloteByKing.current && slot == kQueen && gChosenCard.flags == kFlagBelote)
        textId = 30129;
}

// Scans upward from the player's lowest card. Holding slots 5 and 8, a card of another player at 6
// gives 0, but one at 3 doesn't matter. The partner counts as another player, and a suit the
// player doesn't hold counts as master.
int IsSuitMaster(int player, int suit)
{
    int lowest = -1;
    for (int slot = 0; slot <= 9; ++slot)
        if (gTrueDeal[suit][slot] == player) { lowest = slot; break; }
    if (lowest == -1) return 1;
    for (int slot = lowest + 1; slot <= 9; ++slot) {
        const int holder = gTrueDeal[suit][slot];
        if (holder >= 0 && holder <= 3 && holder != player) return 0;
    }
    return 1;
}

int AreAllSuitsMaster(int player)
{
    for (int suit = 0; suit < 4; ++suit)
        if (!IsSuitMaster(player, suit)) return 0;
    return 1;
}

int HoldsOnlyMasterTrumps(int player)
{
    if (gTrump < 0 || gTrump > 3) return 0;
    if (gHandSuitCount[player][gTrump] != gHandSize[player]) return 0;
    return IsSuitMaster(player, gTrump);
}

int HoldsOnlyMasterCards()
{
    const int player = gCurrentPlayer;
    bool othersHoldTrump = false;
    if (gTrump >= 0 && gTrump <= 3)
        for (int p = 0; p < 4; ++p)
            if (p != player && gHandSuitCount[p][gTrump] > 0) othersHoldTrump = true;
    // A hand of master trumps passes even if others hold lower ones. A mixed hand also needs every
    // other player, partner included, to be out of trumps, since a trump could take its side-suit
    // winners. gQuickEndPlayer is written only on success and otherwise keeps its earlier value.
    if (HoldsOnlyMasterTrumps(player) || (!othersHoldTrump && AreAllSuitsMaster(player))) {
        gQuickEndPlayer = player;
        return 1;
    }
    return 0;
}
