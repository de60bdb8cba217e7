// Prepared games: a deal file played as a game.
#pragma once

// Reads the next deal's dealer, direction of play and pack.
void LoadPreparedGameDeal();
void EndPreparedGame();
