// The pack of a deal: shuffling (23 rounds of a shuffle and a cut), cutting,
// the dealer's turn, and the gathering of the tricks into the next pack.
#pragma once

extern int gLastDeck[32];
extern int gGatheredDeck[32];
extern bool gGatheredDeckValid;
extern int gTrickGatherStart;
extern const wchar_t kNewPackLetters[33];

void PrepareDeck();
void ShuffleAndChooseDealer();
void ShuffleDeck(int (&deck)[32], bool fromGathered);
void CutGatheredDeck(int (&deck)[32]);
void CutDeck(int (&deck)[32]);
void ShuffleRound(int (&deck)[32]);
// True when the pack lacked a card and had to be reset.
bool ValidateDeck(int (&deck)[32]);
void ResetDeck(int (&deck)[32]);
void SetNewPack(int (&deck)[32]);

void GatherTricksIntoDeck();
void ClearGatheredDeck();
void PlaceTrickInGatheredDeck(int trick, int i);
int FindFreeGroup(int i);
void PlaceCardInGroup(int group, int c, int card);
