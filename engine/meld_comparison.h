// Comparison of the first-trick melds in the order of play: what is announced
// or silent, what was compared and where, what is shown at the second trick,
// which team's melds count, and what a silent player may still hold. Always
// derived from the records, gPlayPosition and the meld display.
#pragma once

// ResolveMelds (declared in engine/melds.h) recomputes gMeldLeaderTeam,
// gMeldPositionsKnown and gMeldStatus; these are its helpers.

// Best meld (record 0) among positions 0..count-1, of one team (0, 1) or of
// any (4): higher type, then higher top, then a trump sequence; ties keep the
// earlier position. -1 when none.
int FindBestMeld(int count, int team);
int IsTrumpSequenceMeld(int position);
// End-of-trick comparison of two positions' melds; marks what was compared.
int IsFirstMeldBetter(int x, int y);

// Back-step refusals: a comparison has just been told, or melds were shown.
int WasPreviousMeldCompared();
int WereMeldsRevealedToPlayer(int player);
