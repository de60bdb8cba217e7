// Where a card stands in its suit for a view and level: tops, runs, winners.
#pragma once

// The suit still has cards in the hands and its top card is surely with the
// player's team.
int IsTopCardSureWithTeam(int view, int level, int p, int suit);
