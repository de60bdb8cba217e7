/*
 * Stores the codes read from each played card and answers questions about past plays from them.
 * LoadPlayStepMeaning and StorePlayStepMeaning move one step between the table gPlayMeanings and
 * the working record gPlayStepMeaning, packing some pairs of values into one number. Code that
 * writes the table must then call NotePlayMeaningsWritten, which compares it with a private copy
 * and gives changed steps a new serial. The queries combine the table with gPlayHistory and stop
 * at gPlayPosition.
 */
#include "ai/play/play_meanings.h"

#include <cstring>

#include "ai/vision/play_queries.h"
#include "ai/vision/vision_rebuild.h"

int gPlayMeanings[kPlayStepCount][kPlayMeaningFieldCount];
// One shared working record: loading or interpreting another step overwrites it.
PlayStepMeaning gPlayStepMeaning;

namespace {

// The records as last noted, with the serials of their changes (all zero
// before the records are first cleared).
struct MeaningChanges {
    // The copy lets a rewrite with equal values pass as no change.
    int noted[kPlayStepCount][kPlayMeaningFieldCount];
    std::uint64_t changedAt[kPlayStepCount];
    std::uint64_t changedUpTo[kPlayStepCount];   // the latest change of the steps up to each
    std::uint64_t serial;
};
// Static storage is zeroed before the initializer below runs, so that first clearing finds every
// row different and gives each step a serial.
MeaningChanges gMeaningChanges;

}  // namespace

namespace {
// No step has a meaning before one is computed or read from a deal.
const bool gPlayMeaningsCleared = (ClearPlayMeanings(), true);
}  // namespace

namespace {

// Steps 0 to 3 of a trick are its cards. The fifth closes it and carries the winner as its player.
constexpr int kStepsPerTrick = 5;

bool IsCardStep(int step) { return step % kStepsPerTrick != 4; }
bool IsLeadStep(int step) { return step % kStepsPerTrick == 0; }
bool IsTrump(int suit) { return gTrump < 4 && suit == gTrump; }
// Keeps a scan's end within the steps played so far and the table. With gPlayPosition at 12, a
// request for 40 becomes 12 and a negative one becomes 0.
int Limit(int n)
{
    if (n > gPlayPosition) n = gPlayPosition;
    return n < 0 ? 0 : n > kPlayStepCount ? kPlayStepCount : n;
}
const PlayStep& Step(int step) { return gPlayHistory[step]; }
int Meaning(int step, int field) { return gPlayMeanings[step][field]; }
// Goes back to the first step of the trick, from 13 to 10 for example. A lead has no led suit
// before it, and none makes GetCardRelation answer 0.
int LedSuitOfStep(int step) { return IsLeadStep(step) ? kNone : Step(step - step % kStepsPerTrick).suit; }
int RelationOfStep(int step) { return GetCardRelation(Step(step).suit, LedSuitOfStep(step)); }
bool IsOnWonTrick(int step)
{
    const int outlook = Meaning(step, kMeaningPlayOutlook);
    return outlook == 1 || outlook == 2;
}
int DrawSignalOf(int step)
{
    int length, signal;
    SplitMeaningPair(Meaning(step, kMeaningTrumpState), length, signal);
    return signal == 1 ? 1 : 0;
}
bool InRange(int slot, int lo, int hi) { return slot >= lo && slot <= hi; }
// The second value must be 0 or 1 to survive the packing: 3 and 1 give 10 + 6 + 1 = 17, which
// SplitMeaningPair turns back into 3 and 1. If either value is none, the first is stored bare and
// the second comes back as none.
int PackPair(int first, int second)
{
    if (first == kNone || second == kNone) return first;
    return 10 + 2 * first + second;
}

// The player's plain discards before n that pass the test, counted.
template <typename Test>
int CountDiscards(int n, int player, Test test)
{
    int count = 0;
    // Relation 2 leaves out leads, cards that follow suit and trumps played on another suit. The
    // step n itself is not counted.
    for (int i = 0; i < Limit(n); ++i)
        if (IsCardStep(i) && Step(i).player == player && RelationOfStep(i) == 2 && test(i)) ++count;
    return count;
}

}  // namespace

void ClearPlayMeanings()
{
    for (auto& record : gPlayMeanings)
        for (int& value : record) value = kNone;
    NotePlayMeaningsWritten();
}

// The range is clamped to the table, and only rows that really differ from the copy get a new
// serial. If none differs, nothing changes and results cached under the old serials stay valid.
void NotePlayMeaningsWritten(int firstStep, int lastStep)
{
    MeaningChanges& m = gMeaningChanges;
    const int first = firstStep < 0 ? 0 : firstStep;
    const int last = lastStep < kPlayStepCount ? lastStep : kPlayStepCount - 1;
    if (first > last) return;
    bool changed = false;
    for (int step = first; step <= last; ++step) {
        if (std::memcmp(m.noted[step], gPlayMeanings[step], sizeof m.noted[step]) == 0) continue;
        std::memcpy(m.noted[step], gPlayMeanings[step], sizeof m.noted[step]);
        m.changedAt[step] = ++m.serial;
        changed = true;
    }
    if (!changed) return;
    // A change in one step affects the running maximum of every later one, so the rebuild goes on
    // to the end of the table and not just to last. Serials 5, 9 and 2 give running values 5, 9
    // and 9.
    std::uint64_t upTo = first > 0 ? m.changedUpTo[first - 1] : 0;
    for (int step = first; step < kPlayStepCount; ++step) {
        if (m.changedAt[step] > upTo) upTo = m.changedAt[step];
        m.changedUpTo[step] = upTo;
    }
}

std::uint64_t PlayMeaningsChangeSerial() { return gMeaningChanges.serial; }

// Compares the whole table, so it also notices a write that was not followed by
// NotePlayMeaningsWritten.
bool AreNotedPlayMeaningsCurrent()
{
    return std::memcmp(gMeaningChanges.noted, gPlayMeanings, sizeof gPlayMeanings) == 0;
}

std::uint64_t PlayMeaningChangedAt(int step)
{
    return step >= 0 && step < kPlayStepCount ? gMeaningChanges.changedAt[step] : 0;
}

// A step beyond the table is answered for its last step, and a negative one gives 0, as nothing
// lies before it.
std::uint64_t PlayMeaningsChangedUpTo(int lastStep)
{
    if (lastStep < 0) return 0;
    return gMeaningChanges.changedUpTo[lastStep < kPlayStepCount ? lastStep : kPlayStepCount - 1];
}

void SplitMeaningPair(int stored, int& first, int& second)
{
    if (stored == kNone || stored < 10) {
        first = stored;
        second = kNone;
        return;
    }
    first = (stored - 10) / 2;
    second = (stored - 10) % 2;
}

void LoadPlayStepMeaning(int step)
{
    if (step < 0 || step >= kPlayStepCount) return;
    const int* r = gPlayMeanings[step];
    PlayStepMeaning& m = gPlayStepMeaning;
    m.PlayOutlook = r[kMeaningPlayOutlook];
    m.MasterClass = r[kMeaningMasterClass];
    m.NineLeadJackOpen = r[kMeaningNineLeadJackOpen];
    m.TrumpControlThen = r[kMeaningTrumpControlThen];
    m.CheaperWinnerSlot = r[kMeaningCheaperWinnerSlot];
    // Stored values under 10 are raised by 13, so 2 is read as 15, while larger ones are taken as
    // they are.
    m.RuffRisk = r[kMeaningRuffRisk] < 10 ? r[kMeaningRuffRisk] + 13 : r[kMeaningRuffRisk];
    SplitMeaningPair(r[kMeaningTrumpState], m.OppTrumpLength, m.DrawSignal);
    SplitMeaningPair(r[kMeaningWinState], m.OffSuitWin, m.NonForcingPlay);
    // Units hold the entry and tens the settled top card, so 10 means no entry and a settled top.
    m.HasEntryFromPartner = r[kMeaningPartnerState] % 10;
    m.TopCardSettled = r[kMeaningPartnerState] / 10;
    m.LeadSuitMask = r[kMeaningLeadSuitMask];
    m.AntiSqueezeSignal = r[kMeaningAntiSqueezeSignal];
    m.TopCardMask = r[kMeaningTopCardMask];
}

void StorePlayStepMeaning(int step)
{
    if (step < 0 || step >= kPlayStepCount) return;
    int* r = gPlayMeanings[step];
    const PlayStepMeaning& m = gPlayStepMeaning;
    r[kMeaningPlayOutlook] = m.PlayOutlook;
    r[kMeaningMasterClass] = m.MasterClass;
    r[kMeaningNineLeadJackOpen] = m.NineLeadJackOpen;
    r[kMeaningTrumpControlThen] = m.TrumpControlThen;
    r[kMeaningCheaperWinnerSlot] = m.CheaperWinnerSlot;
    r[kMeaningRuffRisk] = m.RuffRisk;
    r[kMeaningTrumpState] = PackPair(m.OppTrumpLength, m.DrawSignal);
    r[kMeaningWinState] = PackPair(m.OffSuitWin, m.NonForcingPlay);
    r[kMeaningPartnerState] = m.HasEntryFromPartner + 10 * m.TopCardSettled;
    r[kMeaningLeadSuitMask] = m.LeadSuitMask;
    r[kMeaningAntiSqueezeSignal] = m.AntiSqueezeSignal;
    r[kMeaningTopCardMask] = m.TopCardMask;
    // The serials must follow the write at once, or readers that compare them would keep using the
    // old record.
    NotePlayMeaningsWritten(step, step);
}

// ---- Queries ----

int WasCardPlayedFromStep(int from, int suit, int lo, int hi)
{
    for (int i = from < 0 ? 0 : from; i < Limit(kPlayStepCount); ++i)
        if (IsCardStep(i) && Step(i).suit == suit && InRange(Step(i).slot, lo, hi)) return 1;
    return 0;
}

int WasCardPlayedByFromStep(int from, int suit, int lo, int hi, int player)
{
    return FindCardPlayedByFromStep(from, suit, lo, hi, player) >= 0 ? 1 : 0;
}

// Returns the earliest matching step, with lo and hi both included. A negative start counts from
// step 0.
int FindCardPlayedByFromStep(int from, int suit, int lo, int hi, int player)
{
    for (int i = from < 0 ? 0 : from; i < Limit(kPlayStepCount); ++i)
        if (IsCardStep(i) && Step(i).player == player && Step(i).suit == suit && InRange(Step(i).slot, lo, hi))
            return i;
    return -1;
}

int FindPlainLeadWithDrawSignal(int n, int player)
{
    // Stepping by whole tricks visits leads alone.
    for (int i = 0; i < Limit(n); i += kStepsPerTrick)
        if (Step(i).player == player && !IsTrump(Step(i).suit) && DrawSignalOf(i)) return i;
    return -1;
}

int HasLedPlainWithDrawSignal(int n, int player) { return FindPlainLeadWithDrawSignal(n, player) >= 0 ? 1 : 0; }

// A plain lead counts as failed when its class is none or below 20, or when its finished trick
// went to anyone else, the partner included.
int FindFailedPlainLead(int n, int player)
{
    for (int i = 0; i < Limit(n); i += kStepsPerTrick) {
        if (Step(i).player != player || IsTrump(Step(i).suit)) continue;
        const int masterClass = Meaning(i, kMeaningMasterClass);
        if (masterClass == kNone || masterClass < 20) return i;
        const int closing = i + 4;
        // The winner is consulted only if the closing step lies before the limit, so an unfinished
        // trick is judged by its class alone.
        if (closing < Limit(n) && Step(closing).player != player) return i;
    }
    return -1;
}

int HasFailedPlainLead(int n, int player) { return FindFailedPlainLead(n, player) >= 0 ? 1 : 0; }

int FindFirstSuitLeadNotMaster(int n, int player)
{
    bool led[4] = {};
    // Looks at the first three tricks at most, that is at leads on steps 0, 5 and 10.
    const int end = Limit(n) < 3 * kStepsPerTrick ? Limit(n) : 3 * kStepsPerTrick;
    for (int i = 0; i < end; i += kStepsPerTrick) {
        const int suit = Step(i).suit;
        if (suit < 0 || suit > 3 || IsTrump(suit) || led[suit]) continue;
        // The suit is marked whoever led it, so a later lead of a suit another player opened does
        // not count.
        led[suit] = true;
        const int masterClass = Meaning(i, kMeaningMasterClass);
        if (Step(i).player == player && (masterClass == kNone || masterClass < 20)) return i;
    }
    return -1;
}

int HasLedUnruffedTrump(int n, int player)
{
    if (gTrump >= 4) return 0;
    const int end = Limit(n);
    for (int i = 0; i < end; i += kStepsPerTrick) {
        if (Step(i).player != player || Step(i).suit != gTrump) continue;
        const int mask = Meaning(i, kMeaningLeadSuitMask);
        // None has to be excluded before the bit test: 25 is 16 + 8 + 1, so bits 0 and 3 would
        // look set for those trump suits.
        if (mask == kNone || !(mask & (1 << gTrump))) continue;
        bool ruffed = false;
        // Checks the other three cards of the trick, since an opponent's trump there disproves
        // what the mask claimed.
        for (int j = i + 1; j < i + 4 && j < end; ++j)
            if (AreOpponents(Step(j).player, player) && Step(j).suit == gTrump) ruffed = true;
        if (!ruffed) return 1;
    }
    return 0;
}

int CountSignalDiscards(int n, int player)
{
    return CountDiscards(n, player, [](int i) {
        const int control = Meaning(i, kMeaningTrumpControlThen);
        // A partner state of 0 means that both packed values are 0: no entry from the partner and
        // a top card not settled.
        return IsOnWonTrick(i) && control != 0 && control != kNone && Meaning(i, kMeaningPartnerState) == 0;
    });
}

int CountHighSignalDiscards(int n, int player)
{
    return CountDiscards(n, player, [](int i) {
        const int control = Meaning(i, kMeaningTrumpControlThen);
        return Step(i).slot >= 3 && IsOnWonTrick(i) && control != 0 && control != kNone &&
               Meaning(i, kMeaningPartnerState) == 0;
    });
}

int CountDiscardsOnWonTricks(int n, int player)
{
    return CountDiscards(n, player, [](int i) { return IsOnWonTrick(i); });
}

int GetNextDiscardSlotOnWonTrick(int step, int n, int player, int minCards)
{
    if (step < 0 || step >= kPlayStepCount) return -1;
    // Only the trick after the given step is searched: step 12 leads to cards 15 to 18.
    const int first = step - step % kStepsPerTrick + kStepsPerTrick;
    for (int i = first; i < first + 4 && i < Limit(n); ++i) {
        if (Step(i).player != player) continue;
        // The player's single card in that trick decides. It must be a plain discard in a
        // different suit on a trick read as won, otherwise the answer is -1.
        if (RelationOfStep(i) != 2 || Step(i).suit == Step(step).suit || !IsOnWonTrick(i)) return -1;
        return GetHandSizeAtStep(i) >= minCards ? Step(i).slot : -1;
    }
    return -1;
}

// Only the most recent discard on a won trick is considered. If it was in another suit the answer
// is -1, with no search further back.
int GetLastDiscardSlotOnWonTrick(int n, int player, int suit)
{
    for (int i = Limit(n) - 1; i >= 0; --i)
        if (IsCardStep(i) && Step(i).player == player && RelationOfStep(i) == 2 && IsOnWonTrick(i))
            return Step(i).suit == suit ? Step(i).slot : -1;
    return -1;
}

// The search ends before n, so passing a discard's own step finds the one before it.
int FindLastDiscard(int n, int player)
{
    for (int i = Limit(n) - 1; i >= 0; --i)
        if (IsCardStep(i) && Step(i).player == player && RelationOfStep(i) == 2) return i;
    return -1;
}

// The led suit is compared before trump, so a trump played on a trump lead is 1 and only one
// played on another suit is 3.
int GetCardRelation(int cardSuit, int ledSuit)
{
    if (ledSuit == kNone) return 0;
    if (cardSuit == ledSuit) return 1;
    return IsTrump(cardSuit) ? 3 : 2;
}

int GetStepOutlook(int step)
{
    // Steps after gDeductionLastStep answer 0 even when a reading is stored, which keeps them out
    // of the deductions.
    if (step < 0 || step >= kPlayStepCount || step > gDeductionLastStep) return 0;
    return Meaning(step, kMeaningPlayOutlook);
}

