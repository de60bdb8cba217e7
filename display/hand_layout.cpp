#include "display/hand_layout.h"

#include "engine/deal_model.h"

HandCardView gHandDisplay[4][8];

void LayoutHandCards(int player)
{
    if (!IsValidPlayer(player)) return;
    int n = 0;
    for (int suit = 0; suit < 4 && n < 8; ++suit)
        for (int slot = 9; slot >= 0 && n < 8; --slot) {
            if (gTrueDeal[suit][slot] != player) continue;
            HandCardView& v = gHandDisplay[player][n++];
            v.slot = slot;
            v.suit = suit;
            v.selected = v.kept = v.hint = 0;
            v.x = v.y = 0;
        }
    for (int i = n; i < 8; ++i) gHandDisplay[player][i] = HandCardView{kNone, kNone, 0, 0, 0, 0, 0};
}
