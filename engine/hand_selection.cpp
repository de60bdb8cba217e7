/*
 * Keeps at most one card selected in the hand to play and turns pointer moves, arrow keys, the
 * wheel and a timed scan into changes of that selection. The routes write marks into gHandDisplay
 * and keep gSelectedCardCount and gChosenCard in step with them; a click or validation key then
 * only posts a command. The selected mark follows the pointer, while the kept mark is what the
 * selection falls back to when the pointer leaves the cards. Indexes are display positions, whose
 * reading direction may be reversed.
 */
#include "engine/hand_selection.h"

#include <algorithm>

#include "display/action_panel.h"
#include "display/bitmap_helpers.h"
#include "display/hand_layout.h"
#include "display/hand_layout_variants.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/accessibility.h"
#include "engine/belote.h"
#include "engine/card_rules.h"
#include "engine/command_ids.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/number_helpers.h"
#include "shell/command_dispatcher.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

int gSelectedCardCount = 0;
int gHoveredHandCard = -1;

namespace {

// East's and West's cards lie in a narrow column at the table's edge: a
// finger gets this much room (in millimetres) on each side of them.
constexpr int kTouchWideningMm = 20;

// An invalid player counts as an empty hand, so loops and index checks built on this number need
// no player test of their own.
int DisplayedCount(int player)
{
    if (!IsValidPlayer(player)) return 0;
    return std::clamp(gHandSize[player], 0, 8);
}

// The remainder of a negative number is negative in C++, hence the second step: index -1 with
// count 8 gives -1, then 7. The count must not be zero.
int WrapIndex(int index, int count) { return ((index % count) + count) % count; }

void Redraw(int player) { RedrawHand(player); }

// For a touch press on a side hand in columns, the card's rectangle grows
// sideways, within the table.
void WidenHandCardForTouch(int player, RECT& r)
{
    if (!gTouchPress || gAlternateHandLayout || (player != kEast && player != kWest)) return;
    const int widening = ScaleToScreen(kTouchWideningMm);
    // The inner max stops the growth at the table's edge; the outer min keeps a card that already
    // reaches past that edge from being cut back. With the table at 0, a left side at 30 and a
    // widening of 75, the result is 0.
    r.left = std::min(r.left, std::max(r.left - widening, gTableArea.x));
    r.right = std::max(r.right, std::min(r.right + widening, gTableArea.x + gTableArea.width));
}

}  // namespace

int IsPointOnHandCard(int player, int index, POINT point)
{
    // Must come before the rectangle is asked for, because the index is used to read gHandDisplay.
    if (index < 0 || index >= DisplayedCount(player)) return 0;
    RECT r = HandCardHitRect(player, gHandDisplay[player][index]);
    WidenHandCardForTouch(player, r);
    return PtInRect(&r, point) ? 1 : 0;
}

int HitTestHandCard(int player, POINT point)
{
    return FindTopMostHandCard(DisplayedCount(player), [&](int k) { return IsPointOnHandCard(player, k, point) != 0; });
}

bool OnHandClick(POINT point, bool fromKey)
{
    const int player = gCurrentPlayer;
    // A click does not select: a card must be selected beforehand, by hovering for instance. The
    // posted command carries no card, so what counts is the selection and not the exact card under
    // the point.
    if (!CanUserPlayForPlayer(player) || gSelectedCardCount == 0) return false;
    if (!fromKey && HitTestHandCard(player, point) < 0) return false;
    PostMainCommand(ID_CARD_CHOSEN);
    return true;
}

int IsPointerSelectionBlocked()
{
    if (!IsAccessibilitySelectionOn()) return 0;
    // While the accessibility selection is on the pointer is shut out, except in review with
    // selection type 1.
    return gReviewMode && IsAccessibilitySelectionType(1) ? 0 : 1;
}

void OnHandHover(POINT point)
{
    if (!CanUserPlayForPlayer(gCurrentPlayer) || IsPointerSelectionBlocked()) return;
    HoverHandCard(gCurrentPlayer, point);
}

void HoverHandCard(int player, POINT point)
{
    const int hit = HitTestHandCard(player, point);
    if (hit >= 0) {
        // Mouse moves within one card end here, which spares a redraw for each of them.
        if (hit == gHoveredHandCard) return;
        // Only the selected mark moves; the kept mark stays where it was, ready for
        // RestoreKeptSelection.
        SelectOnlyCard(player, hit);
        gHoveredHandCard = hit;
        Redraw(player);
        return;
    }
    // The pointer was not on a card before either, so there is nothing to undo.
    if (gHoveredHandCard < 0) return;
    // A touch outside the cards drops the kept mark too, leaving no card selected, so the command
    // states are refreshed. Both branches reset gHoveredHandCard, and further moves off the hand
    // then stop at the test above.
    if (gTouchPress && !gReviewMode) {
        ClearHandSelection(player);
        UpdateCommandStates();
    } else {
        RestoreKeptSelection(player);
    }
    Redraw(player);
}

void RestoreMarkedCardSelection()
{
    if (!gReselectMarkedCard) return;
    // When one of these conditions fails the request stays set, and a later call can still carry
    // it out.
    if (!gCardPlayPhase || gDropDownOpen || !CanUserPlayForPlayer(gCurrentPlayer) || gSelectedCardCount == 0) return;
    // Done until the next mouse move over the table asks again.
    gReselectMarkedCard = 0;
    RestoreKeptSelection(gCurrentPlayer);
    Redraw(gCurrentPlayer);
}

// The card is found by suit and slot, so the caller needs no display index. Marks on the other
// cards are left alone: clear the hand first when another card may be selected.
void SelectCard(int player, int suit, int slot)
{
    if (!IsValidPlayer(player)) return;
    for (HandCardView& v : gHandDisplay[player])
        if (v.suit == suit && v.slot == slot) v.selected = v.kept = 1;
    gSelectedCardCount = 1;
    gChosenCard.suit = suit;
    gChosenCard.slot = slot;
}

void MarkComputerCardInReview(int suit, int slot)
{
    if (!IsValidPlayer(gCurrentPlayer)) return;
    // Writing 0 as well as 1 removes the hint of an earlier position in the same pass.
    for (HandCardView& v : gHandDisplay[gCurrentPlayer])
        v.hint = v.suit == suit && v.slot == slot ? 1 : 0;
}

void SelectOnlyCard(int player, int index)
{
    const int n = DisplayedCount(player);
    // An index out of range leaves the previous selection whole, because nothing has been cleared
    // yet.
    if (index < 0 || index >= n) return;
    gSelectedCardCount = 0;
    for (int k = 0; k < n; ++k) gHandDisplay[player][k].selected = 0;
    HandCardView& v = gHandDisplay[player][index];
    v.selected = 1;
    gSelectedCardCount = 1;
    gChosenCard.suit = v.suit;
    gChosenCard.slot = v.slot;
}

// Copies the kept marks back over the selected ones. When no card is kept the count ends at 0
// while gChosenCard holds its old value, so test the count before using that card.
void RestoreKeptSelection(int player)
{
    gSelectedCardCount = 0;
    gHoveredHandCard = -1;
    const int n = DisplayedCount(player);
    for (int k = 0; k < n; ++k) {
        HandCardView& v = gHandDisplay[player][k];
        v.selected = v.kept;
        if (v.kept) {
            gSelectedCardCount = 1;
            gChosenCard.suit = v.suit;
            gChosenCard.slot = v.slot;
        }
    }
}

void ClearHandSelection(int player)
{
    // Runs over the whole array and not just the displayed cards, so no mark survives beyond the
    // end of a hand that has shrunk.
    if (IsValidPlayer(player))
        for (HandCardView& v : gHandDisplay[player]) v.selected = v.kept = 0;
    gSelectedCardCount = 0;
    gHoveredHandCard = -1;
}

int GetSelectedCardIndex(int player)
{
    const int n = DisplayedCount(player);
    for (int k = 0; k < n; ++k)
        if (gHandDisplay[player][k].selected) return k;
    return -1;
}

namespace {

// "First" and "last" follow the reading order of the hand.
int FirstDisplayedIndex(int player) { return IsCardOrderReversed() ? DisplayedCount(player) - 1 : 0; }
// An empty hand gives -1 here in normal order, and in FirstDisplayedIndex in reversed order, which
// is why the getters below test the count first.
int LastDisplayedIndex(int player) { return IsCardOrderReversed() ? 0 : DisplayedCount(player) - 1; }

void MarkKeptOnly(int player, int index)
{
    const int n = DisplayedCount(player);
    for (int k = 0; k < n; ++k) gHandDisplay[player][k].kept = k == index ? 1 : 0;
}

// A choice made by key or scan is also kept, so a pointer passing over the hand later falls back
// to it.
void MakeOnlySelectedAndKept(int player, int index)
{
    SelectOnlyCard(player, index);
    MarkKeptOnly(player, index);
    Redraw(player);
}

}  // namespace

int GetFirstDisplayedCardSuit(int player)
{
    return DisplayedCount(player) ? gHandDisplay[player][FirstDisplayedIndex(player)].suit : kNone;
}
int GetFirstDisplayedCardSlot(int player)
{
    return DisplayedCount(player) ? gHandDisplay[player][FirstDisplayedIndex(player)].slot : kNone;
}
int GetLastDisplayedCardSuit(int player)
{
    return DisplayedCount(player) ? gHandDisplay[player][LastDisplayedIndex(player)].suit : kNone;
}
int GetLastDisplayedCardSlot(int player)
{
    return DisplayedCount(player) ? gHandDisplay[player][LastDisplayedIndex(player)].slot : kNone;
}

int FirstAllowedCardIndex(int player, bool forward)
{
    const int n = DisplayedCount(player);
    if (n == 0) return -1;
    // A value outside 0 to 3 means that no suit is required. The end card of the direction is then
    // returned, as it also is when no card meets the requirement.
    if (gRequiredSuit >= 0 && gRequiredSuit < 4) {
        for (int i = 0; i < n; ++i) {
            const int k = forward ? i : n - 1 - i;
            const HandCardView& v = gHandDisplay[player][k];
            if (v.suit == gRequiredSuit && v.slot >= gRequiredMinSlot) return k;
        }
    }
    return forward ? 0 : n - 1;
}

void MoveHandSelection(int player, int keyId)
{
    const int n = DisplayedCount(player);
    if (n == 0) return;
    // Right is forward for every hand. Of the vertical keys, Up is forward for West and Down for
    // the other players.
    const bool forward = keyId == kKeyHandRight || (player == kWest ? keyId == kKeyHandUp : keyId == kKeyHandDown);
    const int selected = GetSelectedCardIndex(player);
    // Steps by one card and wraps round, without testing whether the card may be played; only the
    // starting card, when nothing is selected, looks at the required suit.
    const int target = selected >= 0 ? WrapIndex(selected + (forward ? 1 : -1), n) : FirstAllowedCardIndex(player, forward);
    MakeOnlySelectedAndKept(player, target);
}

int IsSelectableUnderBeloteByKing(int index, int player, int suit, int slot)
{
    if (!gRuleBeloteAllowed.current || !gRuleBeloteByKing.current || !gAnnounceBelote) return 1;
    if (slot != kQueen || (gTrump != suit && gTrump != kAllTrump)) return 1;
    // The neighbour is the card read just before this one. A trump queen directly after its king
    // is refused, so the scan offers the king first; under all-trump this holds in every suit.
    const int neighbour = IsCardOrderReversed() ? index + 1 : index - 1;
    if (neighbour < 0 || neighbour >= DisplayedCount(player)) return 1;
    const HandCardView& v = gHandDisplay[player][neighbour];
    return v.suit == suit && v.slot == kKing ? 0 : 1;
}

void ScanToNextAllowedCard(int player, int step)
{
    const int n = DisplayedCount(player);
    if (n == 0 || step == 0) return;
    const int selected = GetSelectedCardIndex(player);
    // Without a selection the walk starts just before the first card of the
    // direction, so that the first allowed card in that direction answers.
    const int start = selected >= 0 ? selected : (step > 0 ? n - 1 : 0);
    int k = start;
    // At most n steps: with a step of 1 or -1 the last try is the starting card itself, so a lone
    // allowed card is selected again. If none is allowed the selection does not change.
    for (int tries = 0; tries < n; ++tries) {
        k = WrapIndex(k + step, n);
        const HandCardView& v = gHandDisplay[player][k];
        if (IsCardAllowed(v.suit, v.slot) && IsSelectableUnderBeloteByKing(k, player, v.suit, v.slot)) {
            MakeOnlySelectedAndKept(player, k);
            return;
        }
    }
}

namespace {

int CountAllowedCards(int player)
{
    int count = 0;
    const int n = DisplayedCount(player);
    for (int k = 0; k < n; ++k)
        if (IsCardAllowed(gHandDisplay[player][k].suit, gHandDisplay[player][k].slot)) ++count;
    return count;
}

}  // namespace

void OnHandWheel(WPARAM wheelParam)
{
    const int player = gCurrentPlayer;
    // With fewer than two allowed cards there is nothing to choose between.
    if (CountAllowedCards(player) < 2) return;
    // The high word is unsigned, so the cast recovers the sign: 65416 becomes -120, a turn towards
    // the user, which moves forward in reading order.
    const int delta = static_cast<short>(HIWORD(wheelParam));
    int step = delta > 0 ? -1 : 1;
    if (IsCardOrderReversed()) step = -step;
    ScanToNextAllowedCard(player, step);
}

int GetScanDirection()
{
    // Positions 0, 5, 10 and so on lead a trick and scan forward; the others scan backward. A
    // reversed display flips the sign so that the direction seen on screen is the same.
    const bool leads = gPlayPosition % 5 == 0;
    const int step = leads ? 1 : -1;
    return IsCardOrderReversed() ? -step : step;
}

void StartCardAutoScan()
{
    if (!IsAccessibilitySelectionType(1) || IsActionPanelShown() || gReviewMode) return;
    if (gCurrentPlayer != kSouth || CountAllowedCards(kSouth) < 2 || IsVeryFastPlay()) return;
    StartDelay(kSlotAutoScan);
    // A negative setting would become a huge delay once cast to unsigned, so it is raised to 0.
    ArmDelayMs(kSlotAutoScan, static_cast<std::uint32_t>(std::max(0, gAccessDelayCardFirst)));
}

void OnCardAutoScanTick()
{
    if (!gCardPlayPhase || !IsDelayArmed(kSlotAutoScan) || IsActionPanelShown() || !IsDelayElapsed(kSlotAutoScan))
        return;
    // Each tick disarms the delay, moves one allowed card on and arms the delay again with the
    // time for following cards, so the scan keeps itself going.
    DisarmDelay(kSlotAutoScan);
    ScanToNextAllowedCard(gCurrentPlayer, GetScanDirection());
    StartDelay(kSlotAutoScan);
    ArmDelayMs(kSlotAutoScan, static_cast<std::uint32_t>(std::max(0, gAccessDelayCardNext)));
}
