// The computer's reading of each card played, twelve small numbers per play
// step, and the questions the deduction rules, the features and the card rules
// ask of them. Every stored value lies in 0-31 so that a deal file can write it
// as one card letter; 25 means none. The record of a trick's closing step is
// left unfilled.
#pragma once

#include <cstdint>

#include "engine/deal_model.h"

enum PlayMeaningField : int {
    kMeaningPlayOutlook = 0,        // TrickOutlook of the card when it was played
    kMeaningMasterClass = 1,        // 0, 2, 10, 11, 20, 21
    kMeaningNineLeadJackOpen = 2,
    kMeaningTrumpControlThen = 3,   // 0, 1, 2
    kMeaningCheaperWinnerSlot = 4,  // slot, 25
    kMeaningRuffRisk = 5,           // 12-15
    kMeaningTrumpState = 6,         // 10 + 2 * OppTrumpLength + DrawSignal
    kMeaningWinState = 7,           // 10 + 2 * OffSuitWin + NonForcingPlay
    kMeaningPartnerState = 8,       // HasEntryFromPartner + 10 * TopCardSettled
    kMeaningLeadSuitMask = 9,
    kMeaningAntiSqueezeSignal = 10,
    kMeaningTopCardMask = 11,
    kPlayMeaningFieldCount = 12,
};

extern int gPlayMeanings[kPlayStepCount][kPlayMeaningFieldCount];

// One record read back, with the packed values split into their parts.
struct PlayStepMeaning {
    int PlayOutlook;
    int MasterClass;
    int NineLeadJackOpen;
    int TrumpControlThen;
    int CheaperWinnerSlot;
    int RuffRisk;
    int OppTrumpLength;
    int DrawSignal;
    int OffSuitWin;
    int NonForcingPlay;
    int HasEntryFromPartner;
    int TopCardSettled;
    int LeadSuitMask;
    int AntiSqueezeSignal;
    int TopCardMask;
};
// The record being read or written.
extern PlayStepMeaning gPlayStepMeaning;

void ClearPlayMeanings();
void LoadPlayStepMeaning(int step);
void StorePlayStepMeaning(int step);

// ---- Changes of the records ----
// Every writer of gPlayMeanings notes the steps it may have written once it
// is done (from firstStep to lastStep): the deductions keep what they read of
// the records while none of the steps they read changed since. A step
// counts as changed when its fields differ from those noted last.
void NotePlayMeaningsWritten(int firstStep = 0, int lastStep = kPlayStepCount - 1);
// The serial of the last change noted (0 none); serials only grow.
std::uint64_t PlayMeaningsChangeSerial();
// The serial of the last change of the step's record, and of any record of
// the steps up to lastStep (0: none).
std::uint64_t PlayMeaningChangedAt(int step);
std::uint64_t PlayMeaningsChangedUpTo(int lastStep);
// Whether the records noted last are those that stand: every writer noted
// what it wrote (for the tests).
bool AreNotedPlayMeaningsCurrent();
// A packed value split into its two parts: a stored 25, or a value below 10,
// stands for itself in the first part and gives 25 for the second.
void SplitMeaningPair(int stored, int& first, int& second);

// ---- Queries over the play and the records ----
// Only steps before the current play position count; closing steps are skipped.
int WasCardPlayedFromStep(int from, int suit, int lo, int hi);
int WasCardPlayedByFromStep(int from, int suit, int lo, int hi, int player);
int FindCardPlayedByFromStep(int from, int suit, int lo, int hi, int player);
int FindPlainLeadWithDrawSignal(int n, int player);
int HasLedPlainWithDrawSignal(int n, int player);
int FindFailedPlainLead(int n, int player);
int HasFailedPlainLead(int n, int player);
int FindFirstSuitLeadNotMaster(int n, int player);
int HasLedUnruffedTrump(int n, int player);
int CountSignalDiscards(int n, int player);
int CountHighSignalDiscards(int n, int player);
int CountDiscardsOnWonTricks(int n, int player);
int GetNextDiscardSlotOnWonTrick(int step, int n, int player, int minCards);
int GetLastDiscardSlotOnWonTrick(int n, int player, int suit);
int FindLastDiscard(int n, int player);
// 0 lead (led suit 25), 1 follows, 2 discard of a plain suit, 3 ruff.
int GetCardRelation(int cardSuit, int ledSuit);
int GetStepOutlook(int step);
// Inline: the rules read the class of every step they walk.
inline int IsMasterClass(int c) { return c != kNone && c >= 20 ? 1 : 0; }
inline int IsSecondClassOrBetter(int c) { return c != kNone && c >= 10 ? 1 : 0; }
inline int IsOvertakenClass(int c) { return c != kNone && c % 10 == 1 ? 1 : 0; }
inline int IsShortSuitClass(int c) { return c == 2 ? 1 : 0; }
