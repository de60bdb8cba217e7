#include "engine/hand_selection.h"

#include "display/hand_layout.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"

int gSelectedCardCount = 0;

void ClearHandSelection(int player)
{
    if (IsValidPlayer(player))
        for (HandCardView& v : gHandDisplay[player]) v.selected = v.kept = 0;
    gSelectedCardCount = 0;
}

void SelectCard(int player, int suit, int slot)
{
    if (!IsValidPlayer(player)) return;
    for (HandCardView& v : gHandDisplay[player])
        if (v.suit == suit && v.slot == slot) v.selected = v.kept = 1;
    gSelectedCardCount = 1;
    gChosenCard.suit = suit;
    gChosenCard.slot = slot;
}

void OnCardAutoScanTick() {}
