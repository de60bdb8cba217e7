// The deal editor's hands, dealing order and pack.
#include "files/editor/deal_editor_model.h"

#include "engine/deal_model.h"
#include "engine/rule_predicates.h"

#include <initializer_list>

// Holds the four hands being edited and converts them both ways: hands into a 32-card pack, and a
// pack back into hands. AddCardToSeat and RemoveCardFromSeat keep the holder table, the counts,
// the pool and the dealing order in step. BuildEditorDeck works from the dealing order, so outside
// coinchée NormaliseEditorDealing must first bring a full hand to five cards of the first dealing
// and three of the second. IsEditorDealComplete closes the circle: it deals the built pack as the
// game would and compares the result with the holder table.
int gEditorCardHolder[4][10];
int gEditorHandCount[4];
int gEditorSuitCount[4][4];
int gEditorSuitsHeld[4];
// A card takes the first free entry, so a removal leaves a gap that the next card fills; readers
// must skip free entries, not stop at one.
EditorDealtCard gEditorDealOrder[4][8];
// A card is numbered suit * 8 + slot, so suit 2, slot 3 is 19; -1 marks a position without a card.
int gEditorDeck[32];
int gEditorDealer = kSouth;
int gEditorTaker = kEast;
int gEditorPoolCount = 32;
int gEditorCurrentSeat = kEast;

namespace {

// Steps from the seat after the dealer to the seat, in the direction of play.
int StepsFromFirstSeat(int seat)
{
    // Gives 0 for the seat after the dealer and 3 for the dealer; the bound ends the walk at 4 for
    // a value that is no seat.
    int d = 0;
    for (int s = GetNextPlayer(gEditorDealer); s != seat && d < 4; s = GetNextPlayer(s)) ++d;
    return d;
}

bool IsUsed(const EditorDealtCard& e) { return e.suit != kEditorFree; }

int CountFirstDealing(int seat)
{
    int n = 0;
    for (const auto& e : gEditorDealOrder[seat])
        if (IsUsed(e) && !e.secondDealing) ++n;
    return n;
}

int FindMarkedEntry(int seat)
{
    for (int i = 0; i < 8; ++i)
        if (IsUsed(gEditorDealOrder[seat][i]) && gEditorDealOrder[seat][i].turnedCardPlace) return i;
    return -1;
}

int FirstSecondDealingEntry(int seat, bool skipMarked)
{
    for (int i = 0; i < 8; ++i) {
        const auto& e = gEditorDealOrder[seat][i];
        if (IsUsed(e) && e.secondDealing && !(skipMarked && e.turnedCardPlace)) return i;
    }
    return -1;
}

// The flag is set before counting, so the card that makes three takes the turned card's place if
// no other card has it.
void MakeSecondDealing(int seat, int entry)
{
    gEditorDealOrder[seat][entry].secondDealing = 1;
    if (CountSecondDealing(seat) == 3 && FindMarkedEntry(seat) < 0) gEditorDealOrder[seat][entry].turnedCardPlace = 1;
}

// Moving the marked card away can leave three or more cards without a mark, so the earliest one
// left in the second dealing inherits it.
void MakeFirstDealing(int seat, int entry)
{
    gEditorDealOrder[seat][entry].secondDealing = 0;
    gEditorDealOrder[seat][entry].turnedCardPlace = 0;
    if (CountSecondDealing(seat) >= 3 && FindMarkedEntry(seat) < 0) {
        const int first = FirstSecondDealingEntry(seat, false);
        if (first >= 0) gEditorDealOrder[seat][first].turnedCardPlace = 1;
    }
}

void FreeEntry(EditorDealtCard& e) { e = {kEditorFree, kEditorFree, 0, 0}; }

// The caller's next runs on from call to call, so the rounds of one deal must be asked for in
// order. A packet shrinks to the room left: a taker holding six cards gets 2 instead of 3. A
// position with -1 or a card already placed is used up without giving a card, so later positions
// still reach their own seats.
void DealPackets(int& next, int packets, int size)
{
    int seat = GetNextPlayer(gEditorDealer);
    for (int p = 0; p < packets; ++p) {
        int n = 8 - gEditorHandCount[seat];
        if (size < n) n = size;
        for (int i = 0; i < n && next < 32; ++i, ++next) {
            const int card = gEditorDeck[next];
            if (card >= 0 && card < 32 && gEditorCardHolder[card / 8][card % 8] == kEditorPool)
                AddCardToSeat(seat, card / 8, card % 8);
        }
        seat = GetNextPlayer(seat);
    }
}

}  // namespace

int CountSecondDealing(int seat)
{
    int n = 0;
    for (const auto& e : gEditorDealOrder[seat])
        if (IsUsed(e) && e.secondDealing) ++n;
    return n;
}

int FindDealOrderEntry(int seat, int suit, int slot)
{
    if (seat < 0 || seat > 3) return -1;
    for (int i = 0; i < 8; ++i)
        if (gEditorDealOrder[seat][i].suit == suit && gEditorDealOrder[seat][i].slot == slot) return i;
    return -1;
}

// Marked cards sit at pack positions 20, 23, 26 and 29. With the taker two steps from the first
// seat, the first seat receives 21 to 23, so its marked card comes last, at entry 7. The taker
// receives 20, 27 and 28, so its own comes first, at entry 5, as it does for later seats.
int GetTurnedCardMarkPlace(int seat)
{
    const int taker = StepsFromFirstSeat(gEditorTaker);
    return StepsFromFirstSeat(seat) < taker ? 7 : 5;
}

void RecordCardInDealOrder(int seat, int suit, int slot)
{
    int entry = 0;
    while (entry < 8 && IsUsed(gEditorDealOrder[seat][entry])) ++entry;
    if (entry == 8) return;
    const int firstDealing = CountFirstDealing(seat);
    EditorDealtCard& e = gEditorDealOrder[seat][entry];
    e = {suit, slot, 0, 0};
    if (IsCoinchee() || firstDealing < 5) return;
    e.secondDealing = 1;
    if (FindMarkedEntry(seat) < 0 && (entry == GetTurnedCardMarkPlace(seat) || CountSecondDealing(seat) == 3))
        e.turnedCardPlace = 1;
}

// Only a card coming from the pool lowers the pool count. A card held by another seat must be
// removed there first, or that seat's counts and dealing order would still include it. A full hand
// or an invalid seat leaves everything unchanged.
void AddCardToSeat(int seat, int suit, int slot)
{
    if (seat < 0 || seat > 3 || gEditorHandCount[seat] >= 8) return;
    if (gEditorCardHolder[suit][slot] == kEditorPool) --gEditorPoolCount;
    gEditorCardHolder[suit][slot] = seat;
    ++gEditorHandCount[seat];
    if (gEditorSuitCount[seat][suit]++ == 0) ++gEditorSuitsHeld[seat];
    RecordCardInDealOrder(seat, suit, slot);
}

void RemoveCardFromSeat(int seat, int suit, int slot)
{
    if (seat < 0 || seat > 3 || gEditorCardHolder[suit][slot] != seat) return;
    gEditorCardHolder[suit][slot] = kEditorPool;
    ++gEditorPoolCount;
    --gEditorHandCount[seat];
    if (--gEditorSuitCount[seat][suit] == 0) --gEditorSuitsHeld[seat];
    const int entry = FindDealOrderEntry(seat, suit, slot);
    if (entry >= 0) FreeEntry(gEditorDealOrder[seat][entry]);
}

// Must run before the first card is placed: the static holder table starts at 0, which is a seat
// number, while the pool count starts at 32.
void ClearEditorHands()
{
    for (auto& suit : gEditorCardHolder)
        for (int slot = 0; slot < 10; ++slot) suit[slot] = slot < 8 ? kEditorPool : kEditorNowhere;
    for (int s = 0; s < 4; ++s) {
        gEditorHandCount[s] = 0;
        gEditorSuitsHeld[s] = 0;
        for (int& n : gEditorSuitCount[s]) n = 0;
        for (auto& e : gEditorDealOrder[s]) FreeEntry(e);
    }
    gEditorPoolCount = 32;
}

void DealEditorFirstPackets()
{
    int next = 0;
    DealPackets(next, 4, 3);
    DealPackets(next, 4, 2);
}

// Expects empty hands: only then do the first two rounds use 20 positions and leave next on the
// taker's card.
void DealEditorDeck()
{
    int next = 0;
    DealPackets(next, 4, 3);
    DealPackets(next, 4, 2);
    if (!IsCoinchee()) {
        const int card = gEditorDeck[next++];
        if (card >= 0 && card < 32 && gEditorCardHolder[card / 8][card % 8] == kEditorPool)
            AddCardToSeat(gEditorTaker, card / 8, card % 8);
    }
    DealPackets(next, 4, 3);
}

// Swaps backwards from the taker, which brings its mark to the first seat and moves the marks
// before it one seat on. Marks A, B, C, D in dealing order, with the third seat as taker, become
// C, A, B, D.
void RotateTurnedCardMarks(int marks[4])
{
    const int first = GetNextPlayer(gEditorDealer);
    for (int seat = gEditorTaker; seat != first;) {
        const int before = GetPreviousPlayer(seat);
        const int kept = marks[seat];
        marks[seat] = marks[before];
        marks[before] = kept;
        seat = before;
    }
}

void BuildEditorDeck()
{
    for (int& card : gEditorDeck) card = -1;
    const bool coinchee = IsCoinchee() != 0;
    int marks[4] = {-1, -1, -1, -1};
    for (int seat = 0; seat < 4; ++seat) {
        const int d = StepsFromFirstSeat(seat);
        int k = 0;
        for (const auto& e : gEditorDealOrder[seat]) {
            if (!IsUsed(e) || e.secondDealing) continue;
            // For d = 2, cards 0 to 2 go to positions 6 to 8, cards 3 and 4 to 16 and 17, and in
            // coinchée cards 5 to 7 to 26 to 28.
            const int index = k < 3 ? 3 * d + k : k < 5 ? 12 + 2 * d + (k - 3) : 20 + 3 * d + (k - 5);
            if (index < 32 && (k < 5 || coinchee)) gEditorDeck[index] = e.suit * 8 + e.slot;
            ++k;
        }
        const int marked = FindMarkedEntry(seat);
        if (marked >= 0) marks[seat] = gEditorDealOrder[seat][marked].suit * 8 + gEditorDealOrder[seat][marked].slot;
    }
    if (coinchee) return;
    RotateTurnedCardMarks(marks);
    // After the rotation position 20 holds the taker's marked card. The two unmarked cards go to
    // 21 + 3d and 22 + 3d, which for a taker at d = 2 are 27 and 28.
    for (int seat = 0; seat < 4; ++seat) {
        const int d = StepsFromFirstSeat(seat);
        gEditorDeck[20 + 3 * d] = marks[seat];
        int index = 21 + 3 * d;
        for (const auto& e : gEditorDealOrder[seat])
            if (IsUsed(e) && e.secondDealing && !e.turnedCardPlace && index <= 22 + 3 * d)
                gEditorDeck[index++] = e.suit * 8 + e.slot;
    }
}

// A hand of eight filled under coinchée has every card in the first dealing: entries 0, 1 and 2
// move to the second, and entry 2 gets the mark. When the second dealing has too many, the marked
// card stays and the earliest unmarked ones go back.
void NormaliseEditorDealing()
{
    if (IsCoinchee()) return;
    for (int seat = 0; seat < 4; ++seat) {
        while (CountFirstDealing(seat) > 5) {
            int entry = 0;
            while (!IsUsed(gEditorDealOrder[seat][entry]) || gEditorDealOrder[seat][entry].secondDealing) ++entry;
            MakeSecondDealing(seat, entry);
        }
        while (CountSecondDealing(seat) > 3) {
            const int entry = FirstSecondDealingEntry(seat, true);
            if (entry < 0) break;
            MakeFirstDealing(seat, entry);
        }
        // A complete hand always has its card at the turned card's place.
        if (CountSecondDealing(seat) == 3 && FindMarkedEntry(seat) < 0)
            gEditorDealOrder[seat][FirstSecondDealingEntry(seat, false)].turnedCardPlace = 1;
    }
}

// Shift gives the card the turned card's place, and Ctrl with it also makes the seat the taker.
// Without a turned card, Shift alone does nothing and Shift with Ctrl switches the dealing, as
// Ctrl alone does. The split of five and three is not enforced here.
bool ToggleCardDealingOf(int seat, int suit, int slot, bool shift, bool ctrl)
{
    if (IsCoinchee() || !(shift || ctrl)) return false;
    const int entry = FindDealOrderEntry(seat, suit, slot);
    if (entry < 0) return false;
    EditorDealtCard& e = gEditorDealOrder[seat][entry];
    if (shift && HasTurnedCard()) {
        for (auto& other : gEditorDealOrder[seat]) other.turnedCardPlace = 0;
        e.secondDealing = 1;
        e.turnedCardPlace = 1;
        if (ctrl) gEditorTaker = seat;
        return true;
    }
    if (shift && !ctrl) return false;
    if (e.secondDealing) MakeFirstDealing(seat, entry);
    else MakeSecondDealing(seat, entry);
    return true;
}

// Answers the starting seat when the other three are full, whether or not it has room itself.
int NextSeatWithRoom(int seat)
{
    for (int s = GetNextPlayer(seat); s != seat; s = GetNextPlayer(s))
        if (gEditorHandCount[s] < 8) return s;
    return seat;
}

bool DealPackAsGame(const int deck[32], int dealer, int taker, bool coinchee, int holders[32])
{
    bool seen[32] = {};
    for (int i = 0; i < 32; ++i) {
        if (deck[i] < 0 || deck[i] >= 32 || seen[deck[i]]) return false;
        seen[deck[i]] = true;
        holders[i] = kEditorNowhere;
    }
    int size[4] = {};
    int next = 0;
    auto give = [&](int seat, int n) {
        for (int i = 0; i < n; ++i, ++size[seat]) holders[deck[next++]] = seat;
    };
    const int first = GetNextPlayer(dealer);
    for (int packet : {3, 2}) {
        int seat = first;
        for (int p = 0; p < 4; ++p, seat = GetNextPlayer(seat)) give(seat, packet);
    }
    if (!coinchee) give(taker, 1);
    // The last packet is whatever completes eight cards, so the taker's extra card needs no
    // special case: 8 - 6 gives 2.
    int seat = first;
    for (int p = 0; p < 4; ++p, seat = GetNextPlayer(seat)) give(seat, 8 - size[seat]);
    return true;
}

// Rebuilds gEditorDeck as a side effect once the checks on each seat pass.
bool IsEditorDealComplete()
{
    const bool coinchee = IsCoinchee() != 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (gEditorHandCount[seat] != 8) return false;
        if (!coinchee && (CountSecondDealing(seat) != 3 || FindMarkedEntry(seat) < 0)) return false;
        if (coinchee && CountSecondDealing(seat) != 0) return false;
    }
    BuildEditorDeck();
    int holders[32];
    if (!DealPackAsGame(gEditorDeck, gEditorDealer, coinchee ? kNoPlayer : gEditorTaker, coinchee, holders)) return false;
    for (int card = 0; card < 32; ++card)
        if (holders[card] != gEditorCardHolder[card / 8][card % 8]) return false;
    return true;
}
