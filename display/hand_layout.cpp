// Display order of the hands: suits by the trump and the colours dealt, slots
// by strength or natural order, and the hit tests on the displayed cards.
#include "display/hand_layout.h"

#include "display/bitmap_helpers.h"
#include "display/table_layout.h"
#include "engine/deal_model.h"
#include "files/settings_keys.h"
#include "resources/text_lookup.h"

#include <algorithm>

// Turns the deal into cards that the pointer can find: a hand is ordered by suit and slot, given
// places in its hand bitmap, and later searched by client point. LayoutHandCards fills
// gHandDisplay from gTrueDeal, while FindDisplayedCardAt counts the same deal afresh, so a hand
// must be laid out again after it changes, or the index found names an old entry. Trick cards take
// a separate path: the list is cleared, takes up to four cards, and is searched backwards.
HandCardView gHandDisplay[4][8];
CardHitRect gTrickCardHits[4];
int gTrickCardHitCount;

const int kHandSuitOrders[6][4] = {{3, 2, 0, 1}, {3, 2, 0, 1}, {3, 2, 1, 0}, {2, 3, 0, 1}, {2, 1, 3, 0}, {3, 0, 2, 1}};

namespace {

const int kSlotsByStrength[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
const int kSlotsNatural[10] = {7, 5, 4, 9, 3, 6, 8, 2, 1, 0};

bool IsRed(int suit) { return suit == 1 || suit == 2; }

int DealtSuitCount(int player) { return gDealtSuitsHeld[player]; }

void ChooseHandSuitOrder(int player, int order[4]) {
    const bool threeSuits = DealtSuitCount(player) == 3 && gSeparateRedAndBlack;
    const bool suitTrump = gCardPlayPhase && gTrump >= 0 && gTrump <= 3 && gTrumpPosition != 0;
    if (suitTrump) {
        const bool dealtTrumps = gDealtSuitCount[player][gTrump] > 0;
        // The trump goes to one end and others[0] lands beside it, so the row must begin with the
        // opposite colour once the trump is left out. Trump 1 with row 2 leaves 3, 2, 0 and gives
        // 1, 3, 2, 0 when the trump stands first.
        const int row = threeSuits && dealtTrumps ? (IsRed(gTrump) ? 5 : 4) : (IsRed(gTrump) ? 2 : 3);
        const bool last = gTrumpPosition == 1 ? player == 0 : player != 0;
        int others[3], n = 0;
        for (int s : kHandSuitOrders[row])
            if (s != gTrump) others[n++] = s;
        if (last) {
            order[3] = gTrump;
            // Filled backwards so that others[0] is the trump's neighbour here too: trump 1 with
            // row 2 gives 0, 2, 3, 1.
            for (int k = 0; k < 3; ++k) order[2 - k] = others[k];
        } else {
            order[0] = gTrump;
            for (int k = 0; k < 3; ++k) order[1 + k] = others[k];
        }
    } else {
        const bool spadesAndClubs = gDealtSuitCount[player][3] > 0 && gDealtSuitCount[player][0] > 0;
        // With three suits, the one whose colour occurs once goes in the middle: row 2 puts the
        // reds between the two blacks, row 3 the blacks between the two reds.
        const int row = threeSuits ? (spadesAndClubs ? 2 : 3) : 0;
        std::copy(kHandSuitOrders[row], kHandSuitOrders[row] + 4, order);
    }
    if (gRightToLeft) std::reverse(order, order + 4);
}

void ChooseHandSlotOrder(int order[10]) {
    const int* base = gSortCardsNaturalOrder ? kSlotsNatural : kSlotsByStrength;
    std::copy(base, base + 10, order);
    if (IsCardOrderReversed()) std::reverse(order, order + 10);
}

}  // namespace

int HandCardCount(int player) {
    int n = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 10; ++slot)
            if (gTrueDeal[suit][slot] == player) ++n;
    // gHandDisplay holds eight entries per player, so the cap keeps loops over this count inside
    // the array.
    return std::min(n, 8);
}

void LayoutHandCards(int player, bool resetFlags) {
    if (!IsValidPlayer(player)) return;
    const int n = HandCardCount(player);
    if (n <= 0) return;
    const HandCardOrigins& o = gHandCardOrigins;
    // The origin is the place of a lone card; a larger hand starts half its spread earlier to stay
    // centred. Five cards at a step of 20 run from 40 before it to 40 after it.
    int x = o.firstX[player] - (n - 1) * o.stepDx[player] / 2;
    int y = o.firstY[player] - (n - 1) * o.stepDy[player] / 2;
    int suits[4], slots[10];
    ChooseHandSuitOrder(player, suits);
    ChooseHandSlotOrder(slots);
    int k = 0;
    for (int suit : suits)
        for (int slot : slots) {
            if (k >= 8 || gTrueDeal[suit][slot] != player) continue;
            HandCardView& v = gHandDisplay[player][k++];
            v.slot = slot;
            v.suit = suit;
            // Kept flags belong to the display position k, not to the card, so they fit only while
            // the order is unchanged.
            if (resetFlags) v.selected = v.kept = v.hint = 0;
            v.x = x;
            v.y = y;
            x += o.stepDx[player];
            y += o.stepDy[player];
        }
}

RECT HandCardHitRect(int seat, const HandCardView& v) {
    RECT r{};
    r.left = gHandAreas.x[seat] + v.x - gHandAreas.sourceX[seat];
    r.top = gHandAreas.y[seat] + v.y;
    r.right = r.left + gSeatCardVisibleSize.widths[seat];
    r.bottom = r.top + gSeatCardVisibleSize.heights[seat];
    if (!v.selected) return r;
    const int dx = gHandCardOrigins.raiseDx[seat], dy = gHandCardOrigins.raiseDy[seat];
    (dx < 0 ? r.left : r.right) += dx;
    (dy < 0 ? r.top : r.bottom) += dy;
    return r;
}

int FindDisplayedCardAt(int seat, int x, int y) {
    if (seat < 0 || seat > 3) return -1;
    const POINT point{x, y};
    return FindTopMostHandCard(HandCardCount(seat), [&](int k) {
        const RECT r = HandCardHitRect(seat, gHandDisplay[seat][k]);
        return PtInRect(&r, point) != 0;
    });
}

void ClearTrickCardHits() { gTrickCardHitCount = 0; }

void AddTrickCardHitRect(int suit, int slot, int x, int y) {
    if (gTrickCardHitCount >= 4) return;
    gTrickCardHits[gTrickCardHitCount++] = {suit, slot, x, y};
}

int FindTrickCardAt(int x, int y) {
    for (int k = gTrickCardHitCount - 1; k >= 0; --k) {
        const CardHitRect& r = gTrickCardHits[k];
        if (x >= r.x && x < r.x + gCardSize.width && y >= r.y && y < r.y + gCardSize.height) return k;
    }
    return -1;
}
