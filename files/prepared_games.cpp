#include "files/prepared_games.h"

#include "engine/deck.h"

// Without the deal-file reader there is no prepared deal: the pack is shuffled.
void LoadPreparedGameDeal() { ShuffleAndChooseDealer(); }
void EndPreparedGame() {}
