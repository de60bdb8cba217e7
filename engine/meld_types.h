// Meld types, the order of the cards that form a meld and the comparison of
// two melds by type and height. Pure helpers, shared by the declaration, the
// comparison, the scoring and the computer players.
#pragma once

// MeldType values.
constexpr int kMeldTierce = 0, kMeldTierceDouble = 1, kMeldCinquante = 2, kMeldCinquanteDouble = 3,
              kMeldCent = 4, kMeldCarre = 5, kMeldCarreDouble = 6;
constexpr int kMeldNone = 25;
constexpr int kMeldButtonCount = 7;

// Order index (0-7, higher is stronger) -> rank; -1 where no meld is formed.
extern const int kSequenceOrder[8];
extern const int kCarreOrderTrump[8];
extern const int kCarreOrderNoTrump[8];
extern const int kCarreOrderNoTrumpNoNines[8];
// Voice word offset (added to 25) by single meld type.
extern const int kMeldVoiceWords[8];

int IsDoubleMeld(int type);
int GetSingleMeldType(int type);
int HasDoubleMeldButton(int type);
int GetSequenceLength(int type);
int GetMeldTypeOfLength(int length);

// Rank of the card at an order index of a meld type under a trump; -1 none.
int GetMeldCardRank(int type, int orderIndex, int trump);
int GetMeldCardRankForContract(int type, int orderIndex);

// 1 when the second meld is lower than the first: a lower type, the same type
// with a lower top, or the same type and top with the first in the trump suit.
int IsMeldLower(int type, int top, int suit, int type2, int top2);

// The player's place in the order of play that starts after the dealer.
int GetPositionAfterDealer(int player);
