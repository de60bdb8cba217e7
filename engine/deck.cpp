// Shuffle, cut and gathering of the pack.
#include "engine/deck.h"

#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "files/prepared_games.h"
#include "engine/random.h"
#include "engine/rule_predicates.h"
#include "engine/score_sheet.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

// The order left by the last shuffle or cut: the start of the next shuffle, and the fallback when
// a gathered pack is incomplete.
int gLastDeck[32];
// The pack as collected from the tricks; -1 marks a place not yet filled.
int gGatheredDeck[32];
bool gGatheredDeckValid = false;
int gTrickGatherStart = 0;
// A new pack in card letters; dealt 3-2-3 it gives each player one whole suit.
const wchar_t kNewPackLetters[33] = L"ABCIJKQRSYZaDELMTUbcFGHNOPVWXdef";

namespace {

int CardOfLetter(wchar_t letter)
{
    // Capitals give 0 to 25 and a to f give 26 to 31, so K is 10, the Nine of Diamonds.
    if (letter >= L'A' && letter <= L'Z') return letter - L'A';
    if (letter >= L'a' && letter <= L'f') return 26 + (letter - L'a');
    return -1;
}

void CopyDeck(const int (&from)[32], int (&to)[32])
{
    for (int i = 0; i < 32; ++i) to[i] = from[i];
}

// Whether ResetDeck is resetting a gathered pack: decided by where the pack
// being validated came from, not by which buffer holds it.
bool gResettingGathered = false;

// Fills the packs at start-up, so that the first shuffle already finds 32 different cards.
struct InitialPacks {
    InitialPacks()
    {
        SetNewPack(gLastDeck);
        SetNewPack(gDealtDeck);
        for (int& c : gGatheredDeck) c = -1;
    }
} gInitialPacks;

}  // namespace

void SetNewPack(int (&deck)[32])
{
    for (int i = 0; i < 32; ++i) deck[i] = CardOfLetter(kNewPackLetters[i]);
}

void PrepareDeck()
{
    if (gPreparedGame && gDealNumber <= gRuleDealsPerGame.current) LoadPreparedGameDeal();
    else ShuffleAndChooseDealer();
    // A gathered pack serves one deal at most; the next one needs GatherTricksIntoDeck again.
    gGatheredDeckValid = false;
}

void ShuffleAndChooseDealer()
{
    const bool lastVoid = WasLastDealAllPass();
    // After an all-pass deal no tricks were played, so any gathered pack is left aside and the
    // last pack is shuffled.
    const bool useGathered = !lastVoid && gGatheredDeckValid;
    if (gCutWithoutShuffle && useGathered && gDealsPlayedInGame > 0) CutGatheredDeck(gDealtDeck);
    else ShuffleDeck(gDealtDeck, useGathered);
    // A redeal keeps its dealer, so this return must come before the dealer moves on.
    if (gRedealing) return;
    if (gDealer == kNoPlayer || !IsValidPlayer(gDealer)) {
        gDealer = RandomBelow(4);
        return;
    }
    if (lastVoid && !IsGameInPoints() && gDealsPlayedInGame > 0) return;
    gDealer = GetNextPlayer(gDealer);
}

void ShuffleDeck(int (&deck)[32], bool fromGathered)
{
    CopyDeck(fromGathered ? gGatheredDeck : gLastDeck, deck);
    gResettingGathered = fromGathered;
    // The check must precede the rounds, because ShuffleRound relies on 32 different cards.
    ValidateDeck(deck);
    gResettingGathered = false;
    for (int round = 0; round < 23; ++round) {
        ShuffleRound(deck);
        CutDeck(deck);
    }
    CopyDeck(deck, gLastDeck);
}

void ShuffleRound(int (&deck)[32])
{
    int pool[32];
    CopyDeck(deck, pool);
    int remaining = 32;
    int place = 20;
    for (int n = 0; n < 32; ++n) {
        // The card already at this place is drawn again, so that none keeps its place unless it is
        // the last one left. The loop ends because the cards differ: with two or more left,
        // another can be drawn.
        int pick = RandomBelow(remaining);
        while (remaining > 1 && pool[pick] == deck[place]) pick = RandomBelow(remaining);
        deck[place] = pool[pick];
        // Closing the gap keeps the cards still to be drawn in the first places of the pool.
        for (int i = pick; i < remaining - 1; ++i) pool[i] = pool[i + 1];
        --remaining;
        place = place == 31 ? 0 : place + 1;
    }
}

void CutDeck(int (&deck)[32])
{
    // Draws of 10 to 21 become odd cuts from 11 to 21, so each part has at least 11 cards.
    const int c = (RandomBelow(12) + 10) | 1;
    int old[32];
    CopyDeck(deck, old);
    for (int i = c; i < 32; ++i) deck[i - c] = old[i];
    for (int i = 0; i < c; ++i) deck[32 - c + i] = old[i];
    // A reset may put back a new pack in its fixed order, so it is mixed again before use.
    if (ValidateDeck(deck))
        for (int round = 0; round < 23; ++round) ShuffleRound(deck);
}

void CutGatheredDeck(int (&deck)[32])
{
    CopyDeck(gGatheredDeck, deck);
    gResettingGathered = true;
    CutDeck(deck);
    gResettingGathered = false;
    CopyDeck(deck, gLastDeck);
}

bool ValidateDeck(int (&deck)[32])
{
    // Thirty-two places can show all 32 cards only if none is repeated or out of range, so one
    // missing card is enough to reveal either. The result is true when the pack had to be
    // replaced.
    bool seen[32] = {};
    for (int c : deck)
        if (c >= 0 && c < 32) seen[c] = true;
    for (bool s : seen)
        if (!s) {
            ResetDeck(deck);
            return true;
        }
    return false;
}

void ResetDeck(int (&deck)[32])
{
    bool lastValid = true;
    bool seen[32] = {};
    for (int c : gLastDeck)
        if (c >= 0 && c < 32) seen[c] = true;
    for (bool s : seen) lastValid = lastValid && s;
    // The last pack is itself checked, so that a reset always yields 32 cards.
    if (gResettingGathered && lastValid) CopyDeck(gLastDeck, deck);
    else SetNewPack(deck);
}

void ClearGatheredDeck()
{
    for (int& c : gGatheredDeck) c = -1;
}

int FindFreeGroup(int i)
{
    // With i tricks placed, 8 - i groups are free, and n picks one of them by count.
    const int n = RandomBelow(8 - i) + 1;
    int found = 0;
    int last = 0;
    for (int g = 0; g < 8; ++g) {
        // Looking at the first place is enough, because a trick fills all four places of its group
        // before the next search.
        if (gGatheredDeck[4 * g] != -1) continue;
        last = 4 * g;
        if (++found == n) return 4 * g;
    }
    return last;
}

void PlaceCardInGroup(int group, int c, int card)
{
    if (group < 0) group = 0;
    // A group starts at 28 at the latest, which keeps its four places within the pack.
    if (group > 28) group = 28;
    // c cards are already in the group, so the card goes to one of the 4 - c free places, counted
    // from the left.
    const int n = RandomBelow(4 - c) + 1;
    int found = 0;
    for (int p = group; p < group + 4; ++p) {
        if (gGatheredDeck[p] != -1) continue;
        if (++found == n) {
            gGatheredDeck[p] = card;
            return;
        }
    }
}

void PlaceTrickInGatheredDeck(int trick, int i)
{
    const int group = FindFreeGroup(i);
    for (int c = 0; c < 4; ++c) {
        // The factor 5 steps over the closing entry of each trick, and c stops before it.
        const PlayStep& step = gPlayHistory[5 * trick + c];
        // Slots 8 and 9 go back to the ranks 2 and 3, as a card code has room for eight ranks per
        // suit.
        const int rank = step.slot >= kTrumpNineSlot ? step.slot - 6 : step.slot;
        PlaceCardInGroup(group, c, step.suit * 8 + rank);
    }
}

void GatherTricksIntoDeck()
{
    ClearGatheredDeck();
    const int start = gTrickGatherStart;
    // The first trick gathered moves on by one each time. From a start of 6 the order is 6, 7, 0
    // and so on to 5, so each trick is placed once.
    gTrickGatherStart = (start + 1) % 8;
    for (int i = 0; i < 8; ++i) PlaceTrickInGatheredDeck((start + i) % 8, i);
    gGatheredDeckValid = true;
}
