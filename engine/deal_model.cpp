// The deal model: globals and the small helpers over them.
#include "engine/deal_model.h"

#include "engine/rule_predicates.h"
#include "files/settings_keys.h"
#include "dialogs/advantage_dealing.h"

BidRecord gBidRecords[kBidRecordCount];
// The position is where the auction now stands, while gBidsRecorded is how many bids exist; going
// back lowers the first and keeps the second.
int gBidPosition = 0;
int gBidsRecorded = 0;
int gBidReplayLimit = 0;

// Forty steps are eight tricks of five: four cards, then a closing step that names the winner.
PlayStep gPlayHistory[kPlayStepCount];
int gPlayPosition = 0;
int gPlayStepsRecorded = 0;
int gPlayReplayLimit = 0;

// Cards in dealing order, each coded as suit * 8 + rank.
int gDealtDeck[32];
int gDealer = kNoPlayer;
// No card is dealt before the first deal: every slot is empty.
int gTrueDeal[4][10] = {{25, 25, 25, 25, 25, 25, 25, 25, 25, 25},
                        {25, 25, 25, 25, 25, 25, 25, 25, 25, 25},
                        {25, 25, 25, 25, 25, 25, 25, 25, 25, 25},
                        {25, 25, 25, 25, 25, 25, 25, 25, 25, 25}};
int gHandSize[4];
int gHandSuitCount[4][4];
int gHandSuitsHeld[4];
int gSuitCardsInHands[4];
// Unlike the hand counts, these keep their values as cards are played, so they still describe the
// hand as dealt.
int gDealtSuitCount[4][4];
int gDealtSuitsHeld[4];

int gTaker = kNoPlayer;
int gTakerPartner = kNoPlayer;
int gTakerTeam = kNoTeam;
int gTrump = kNone;
int gContractValue = kNone;
int gDoubleState = kNone;

// These six values agree with each other as SetPlayerToAct(kSouth) would set them in clockwise
// play.
int gCurrentPlayer = kSouth;
int gCurrentPartner = kNorth;
int gCurrentTeam = 0;
int gOtherTeam = 1;
int gNextPlayer = kWest;
int gNextPartner = kEast;

std::uint8_t gGameInProgress = 0;
std::uint8_t gFirstDealOfGame = 0;
std::uint8_t gDealInProgress = 0;
std::uint8_t gDealStarting = 0;
std::uint8_t gBiddingPhase = 0;
std::uint8_t gCardPlayPhase = 0;
std::uint8_t gBiddingOver = 0;
std::uint8_t gReviewMode = 0;
std::uint8_t gDealIsReplay = 0;
std::uint8_t gComparisonRunning = 0;
std::uint8_t gComparisonDone = 0;
std::uint8_t gCountingDealSaved = 0;
std::uint8_t gComparisonDealSaved = 0;
std::uint8_t gLiveCardPlayStarted = 0;
std::uint8_t gQuickEndOffered = 0;
std::uint8_t gPaused = 0;
int gPlaySpeed = 1;
int gInfoPanelMode = 0;
std::uint8_t gSouthByComputer = 0;
std::uint8_t gAllHandsVisible = 0;
std::uint8_t gReplayFromCardPlay = 0;

void SetPlayerToAct(int player)
{
    // Seats are numbered so that flipping bit 1 gives the partner and bit 0 gives the team. The
    // mask keeps the seat within 0 to 3, which the arrays indexed by it rely on.
    gCurrentPlayer = player & 3;
    gCurrentPartner = gCurrentPlayer ^ 2;
    gCurrentTeam = gCurrentPlayer & 1;
    gOtherTeam = gCurrentTeam ^ 1;
    gNextPlayer = GetNextPlayer(gCurrentPlayer);
    gNextPartner = gNextPlayer ^ 2;
}

int IsHandShown(int player)
{
    if (gAdvantageTestRunning) return 1;
    return gAllHandsVisible || player == kSouth ? 1 : 0;
}

int IsComputerPlayer(int player)
{
    // During an advantage test or advantage dealing South is played by the computer too, whatever
    // the setting says.
    if (gAdvantageTestRunning || gAdvantageDealingActive) return 1;
    return gSouthByComputer || player != kSouth ? 1 : 0;
}

int GetCardSlot(int suit, int rank)
{
    // The Nine and Jack of trump move from 2 and 3 to 8 and 9, above the Ace at 7, so that
    // comparing slots compares strength.
    if ((rank == kNine || rank == kJack) && (suit == gTrump || gTrump == kAllTrump)) return rank + 6;
    return rank;
}

int GetCardHolder(int suit, int rank)
{
    if (suit < 0 || suit > 3 || rank < 0 || rank > 7) return kNone;
    // The result may be a seat, 10 + seat for a played card, or 25. The slot follows gTrump, so
    // the cards must already lie in the slots of the current trump.
    return gTrueDeal[suit][GetCardSlot(suit, rank)];
}

int GetRankOfSlot(int slot)
{
    if (slot == kTrumpNineSlot) return kNine;
    if (slot == kTrumpJackSlot) return kJack;
    return slot;
}

int FindHighestCardOfPlayer(int player, int suit)
{
    if (suit < 0 || suit > 3) return -1;
    // Slots rise with strength, so the first match from the top is the highest card. Played cards
    // hold player + 10 and do not match.
    for (int slot = 9; slot >= 0; --slot)
        if (gTrueDeal[suit][slot] == player) return slot;
    return -1;
}

void CountCardIntoHand(int player, int suit)
{
    ++gHandSize[player];
    // The suit is counted as held on its first card, so this test must come before the increment
    // below.
    if (gHandSuitCount[player][suit] == 0) ++gHandSuitsHeld[player];
    ++gHandSuitCount[player][suit];
    ++gSuitCardsInHands[suit];
}

void CountDealtCard(int player, int suit)
{
    if (gDealtSuitCount[player][suit] == 0) ++gDealtSuitsHeld[player];
    ++gDealtSuitCount[player][suit];
}

void DealCardToPlayer(int player, int suit, int rank)
{
    // The card is stored under its plain rank, even a Nine or Jack of trump; ApplyTrumpSlots is
    // called separately by the dealing code.
    gTrueDeal[suit][rank] = player;
    CountCardIntoHand(player, suit);
}

void CountCardOutOfHand(int player, int suit)
{
    --gHandSize[player];
    --gHandSuitCount[player][suit];
    // Here the test follows the decrement, as the suit is lost with its last card.
    if (gHandSuitCount[player][suit] == 0) --gHandSuitsHeld[player];
    --gSuitCardsInHands[suit];
}

void MarkCardPlayed(int player, int suit, int slot)
{
    // Adding 10 takes the card out of the hand but keeps who played it: North's card becomes 12.
    gTrueDeal[suit][slot] = player + 10;
    CountCardOutOfHand(player, suit);
}

void ResetHandCounts()
{
    for (int p = 0; p < 4; ++p) {
        gHandSize[p] = 0;
        gHandSuitsHeld[p] = 0;
        gDealtSuitsHeld[p] = 0;
        for (int s = 0; s < 4; ++s) {
            gHandSuitCount[p][s] = 0;
            gDealtSuitCount[p][s] = 0;
        }
    }
    for (int s = 0; s < 4; ++s) gSuitCardsInHands[s] = 0;
}

void ClearTrueDeal()
{
    for (auto& row : gTrueDeal)
        for (int& cell : row) cell = kNone;
    // The counts must be cleared with the cells, since dealing adds to them and picks packet sizes
    // from gHandSize.
    ResetHandCounts();
}

int GetTurnedCardSuit()
{
    if (!HasTurnedCard()) return kNone;
    // The first twenty cards make up the five-card hands, so index 20 is the turned card. Card 29
    // gives suit 3 and rank 5, the King of Spades.
    const int card = gDealtDeck[20];
    return card >= 0 && card < 32 ? card / 8 : kNone;
}

int GetTurnedCardRank()
{
    if (!HasTurnedCard()) return kNone;
    const int card = gDealtDeck[20];
    return card >= 0 && card < 32 ? card % 8 : kNone;
}

int GetTurnedCardSlot()
{
    const int suit = GetTurnedCardSuit();
    if (suit == kNone) return kNone;
    // The slot depends on the current trump, so a turned Jack moves from 3 to 9 once its suit is
    // trump.
    return GetCardSlot(suit, GetTurnedCardRank());
}

int IsTurnedCard(int suit, int slot)
{
    const int turnedSuit = GetTurnedCardSuit();
    return turnedSuit != kNone && suit == turnedSuit && slot == GetTurnedCardSlot() ? 1 : 0;
}


int FindPreviousTakeBid(int index)
{
    if (index > kBidRecordCount) index = kBidRecordCount;
    for (int i = index - 1; i >= 0; --i)
        if (gBidRecords[i].code >= kBidTake && gBidRecords[i].code <= kBidAllTrump) return i;
    return -1;
}

int FindFirstSuitBid(int count)
{
    if (count > kBidRecordCount) count = kBidRecordCount;
    for (int i = 0; i < count; ++i)
        if (IsSuitBid(gBidRecords[i].code)) return i;
    return -1;
}

int GetBidCountToShow()
{
    if (gCardPlayPhase) return gBidsRecorded;
    // While the auction is open, bids beyond the position stay hidden, as they have not been
    // reached again yet.
    return gBidPosition < gBidsRecorded ? gBidPosition : gBidsRecorded;
}
