#include "ai/vision/suit_tricks.h"

#include <cstring>

#include "ai/play/situation_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/decision_memo.h"
#include "ai/vision/kept_table_pages.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"

int gSureTrickView;
int gSureTrickLevel;
std::uint8_t gSureTrickProbable;
const int* gSureTrickRow;
int gSureTrickPlayer;
int gSureTrickPartner;
int gSureTrickOpponentA;
int gSureTrickOpponentB;
int gSureTrickSuit;
int gSureTrickCursor;
int gSureTrickCount;
std::uint8_t gSureTrickGoingOn;
int gSureTrickCap;
std::uint8_t gSureTrickExhausted[4];
int gSureTrickFirstPartnerSlot = -1;
std::uint8_t gSureTrickTrickSeen;
int gSureTrickTrickRounds;
int gSureTrickTrickLed;

namespace {

void StepDown();

void ResetWalk(int view, int level, int p, int suit, int probability)
{
    gSureTrickView = view;
    gSureTrickLevel = level;
    gSureTrickProbable = probability ? 1 : 0;
    gSureTrickRow = GetVisionRow(view, level, suit);
    gSureTrickPlayer = p;
    gSureTrickPartner = p ^ 2;
    gSureTrickOpponentA = p ^ 1;
    gSureTrickOpponentB = p ^ 3;
    gSureTrickSuit = suit;
    gSureTrickCursor = 10;
    StepDown();
    gSureTrickCount = 0;
    gSureTrickGoingOn = 1;
    gSureTrickCap = 0;
    std::memset(gSureTrickExhausted, 0, sizeof gSureTrickExhausted);
    gSureTrickFirstPartnerSlot = -1;
    gSureTrickTrickSeen = 0;
    gSureTrickTrickRounds = 0;
    gSureTrickTrickLed = 0;
}

int IsStillToPlay(int x) { return IsValidPlayer(gTrickMaster) && gHandSize[x] > gHandSize[gTrickMaster] ? 1 : 0; }

// The rounds x must be able to follow before the card at the cursor comes.
int RoundAllowance(int x)
{
    return IsStillToPlay(x) ? gSureTrickCount + gSureTrickTrickRounds : gSureTrickCount - gSureTrickTrickLed;
}

// The tests below take the cell at the cursor, read once per step of a walk:
// a cell value v is asked as the one-cell row &v.
int Cell() { return gSureTrickRow[gSureTrickCursor]; }

// Moves the cursor down to the next slot that holds a card of the deal. A slot
// with no card (two of the ten in every suit) answers no test and is not the
// trick's: a walk's step over it changes nothing but the cursor, and a walk
// never stops on it, so the walks pass over it at once.
void StepDown()
{
    int cursor = gSureTrickCursor - 1;
    while (cursor >= 0 && gSureTrickRow[cursor] == kCellNoCard) --cursor;
    gSureTrickCursor = cursor;
}

// x still holds a card of the suit past the rounds before the cursor; when
// not, x is not asked again.
bool KeepsPast(int x)
{
    if (HoldsMoreThan(gSureTrickView, gSureTrickLevel, x, gSureTrickSuit, RoundAllowance(x), gSureTrickProbable))
        return true;
    gSureTrickExhausted[x] = 1;
    return false;
}

// x may still hold a card of the suit past the rounds before the cursor; when
// not, x is not asked again. Inline: the possible-trick walk asks it of most
// cells, and most answers come from the bounds without a weighing.
inline __attribute__((always_inline)) bool MayHoldPast(int x)
{
    if (!HoldsAtMost(gSureTrickView, gSureTrickLevel, x, gSureTrickSuit, RoundAllowance(x), gSureTrickProbable))
        return true;
    gSureTrickExhausted[x] = 1;
    return false;
}

// The tests on the cell v at the cursor: the cheap checks of the cell inline,
// the counts and weighings out of line.
inline bool Keeps(int x, int v) { return v == x && !gSureTrickExhausted[x] && KeepsPast(x); }

bool TeamKeepsPast(int y)
{
    const int count = gSureTrickCount;
    if (count == 0) return true;
    if (BothHoldMoreThan(gSureTrickView, gSureTrickLevel, y, gSureTrickSuit, count, gSureTrickProbable)) return true;
    const int n = GetProbableTeamLongest(gSureTrickView, gSureTrickLevel, y, gSureTrickSuit, gSureTrickProbable);
    if (n <= count) return false;
    const int a = GetSureHighCardBound(gSureTrickRow, y, n);
    const int b = GetSureHighCardBound(gSureTrickRow, y ^ 2, n);
    return (a < b ? a : b) >= gSureTrickCursor;
}
inline bool TeamKeeps(int y, int v) { return IsOpenWithinTeam(&v, 0, y) && TeamKeepsPast(y); }

inline bool MayStop(int x, int v) { return !gSureTrickExhausted[x] && CanBeAt(&v, 0, x) && MayHoldPast(x); }

bool TeamMayStopPast(int y)
{
    return !NeitherHoldsMoreThan(gSureTrickView, gSureTrickLevel, y, gSureTrickSuit, gSureTrickCount,
                                 gSureTrickProbable, gSureTrickTrickRounds > 0 ? 1 : 0);
}
inline bool TeamMayStop(int y, int v) { return CanBeAt(&v, 0, y) && CanBeAt(&v, 0, y ^ 2) && TeamMayStopPast(y); }

// A known cell answers only the tests of its holder: every other seat's
// test, and every team test, needs the cell to be his or unknown. The walks
// below ask a known cell its holder's tests alone, an unknown one all of
// them, in the same order.
inline bool IsKnownHolder(int v) { return v >= 0 && v < 4; }
inline bool IsOpponent(int x, int p) { return ((x ^ p) & 1) != 0; }

void CountCard(int v)
{
    ++gSureTrickCount;
    if (gSureTrickFirstPartnerSlot == -1 && v == gSureTrickPartner) gSureTrickFirstPartnerSlot = gSureTrickCursor;
}

// The trick in progress absorbs a round of the suit when the suit is led and
// its winning card is already out, or is the trick master's to the cursor.
void TrickStep(int v)
{
    if (gSureTrickTrickSeen || v == kCellNoCard) return;
    const int suit = gSureTrickSuit, cursor = gSureTrickCursor;
    if (suit == gLedSuit && (WasPlayedInCurrentTrick(suit, cursor) ||
                             (IsValidPlayer(gTrickMaster) &&
                              AreAllInPlayCardsOf(gSureTrickRow, gTrickMaster, gMasterSlot, cursor)))) {
        gSureTrickTrickSeen = 1;
        gSureTrickTrickRounds = 1;
    } else if (IsCardInPlay(&v, 0)) {
        gSureTrickTrickSeen = 1;
        if (suit == gLedSuit) gSureTrickTrickLed = 1;
    }
}

// A walk reads the view's cells and counts of its suit at its level, the split
// weighing made of those counts, the trick in progress and the hands, never
// which level it is: none changes while a card decision is made, so a walk is
// kept for the decision by its arguments, under the suit's kept level (see
// GetSuitsKeptLevel). Of the state it leaves, callers read
// only the count, the first partner slot, the trick rounds and whether the walk
// went on: these are kept with it and set again when it is asked once more.
enum WalkKind { kWalkSure, kWalkPossible, kWalkRounds, kWalkKindCount };
struct WalkOutcome {
    int result, count, firstPartnerSlot, trickRounds;
    std::uint8_t goingOn;
};
DecisionMemoEntry<WalkOutcome> gKeptWalks[kWalkKindCount][kViewCount][kLevel100 + 1][4][4][2];
const KeptTablePages kKeptWalkPages(gKeptWalks);

int CountSureTricksWalk(int view, int level, int p, int suit, int probability);
int CountPossibleTricksWalk(int view, int level, int p, int suit, int probability);
int CountRoundsWalk(int view, int level, int p, int suit, int probability);

// When every seat's count of the suit is known, each test of the walk is
// settled by the counts alone and the likely splits are never weighed: the
// walk answers the same with and without probable lengths, kept as without.
bool AreSuitCountsExact(int view, int level, int suit)
{
    for (int x = 0; x < 4; ++x)
        if (gVisionMinCount[view][level][x][suit] != gVisionMaxCount[view][level][x][suit]) return false;
    return true;
}

template <typename Walk>
int KeptWalk(WalkKind kind, int view, int level, int p, int suit, int probability, Walk walk)
{
    if (!IsDecisionMemoOpen() || view < 0 || view >= kViewCount || level < 0 || level > kLevel100 || p < 0 || p > 3 ||
        suit < 0 || suit > 3)
        return walk(view, level, p, suit, probability);
    const int probable = probability && !AreSuitCountsExact(view, level, suit) ? 1 : 0;
    DecisionMemoEntry<WalkOutcome>(&byProbable)[2] = gKeptWalks[kind][view][GetSuitsKeptLevel(view, level, suit)][p][suit];
    DecisionMemoEntry<WalkOutcome>& kept = byProbable[probable];
    if (!kept.IsCurrent()) {
        const std::uint32_t weighedBefore = gWeighedAnswers;
        const int result = walk(view, level, p, suit, probability);
        const WalkOutcome outcome{result, gSureTrickCount, gSureTrickFirstPartnerSlot, gSureTrickTrickRounds,
                                  gSureTrickGoingOn};
        kept.Keep(outcome);
        // A walk with probable lengths that never weighed a split took every
        // turn on the bounds alone: the walk without them takes the same.
        if (probable && gWeighedAnswers == weighedBefore) byProbable[0].Keep(outcome);
        return result;
    }
    const WalkOutcome& o = kept.value;
    gSureTrickCount = o.count;
    gSureTrickFirstPartnerSlot = o.firstPartnerSlot;
    gSureTrickTrickRounds = o.trickRounds;
    gSureTrickGoingOn = o.goingOn;
    return o.result;
}

int CountSureTricksWalk(int view, int level, int p, int suit, int probability)
{
    ResetWalk(view, level, p, suit, probability);
    for (; gSureTrickCursor >= 0; StepDown()) {
        const int v = Cell();
        if (IsKnownHolder(v)) {
            if (!IsOpponent(v, p) && Keeps(v, v)) CountCard(v);
            else if (gSureTrickCount + gSureTrickTrickRounds == 0 || (IsOpponent(v, p) && MayStop(v, v)))
                gSureTrickGoingOn = 0;
        } else if (IsUnknownCell(v)) {
            if (TeamKeeps(p, v)) CountCard(v);
            else if (gSureTrickCount + gSureTrickTrickRounds == 0 || MayStop(p ^ 1, v) || MayStop(p ^ 3, v) ||
                     TeamMayStop(p ^ 1, v))
                gSureTrickGoingOn = 0;
        } else if (IsCardInPlay(&v, 0) && gSureTrickCount + gSureTrickTrickRounds == 0) {
            gSureTrickGoingOn = 0;   // a card in play with no seat's code stops a walk that counted nothing
        }
        TrickStep(v);
        // A stopped walk leaves the cursor on the card that stopped it.
        if (!gSureTrickGoingOn) break;
    }
    return gSureTrickCount;
}

int CountPossibleTricksWalk(int view, int level, int p, int suit, int probability)
{
    ResetWalk(view, level, p, suit, probability);
    const int own = gVisionMaxCount[view][level][p][suit], partner = gVisionMaxCount[view][level][p ^ 2][suit];
    gSureTrickCap = own > partner ? own : partner;
    for (; gSureTrickCursor >= 0 && gSureTrickCount < gSureTrickCap; StepDown()) {
        const int v = Cell();
        if (IsKnownHolder(v)) {
            if (IsOpponent(v, p) && Keeps(v, v)) gSureTrickGoingOn = 0;
            else if (!IsOpponent(v, p) && MayStop(v, v)) CountCard(v);
        } else if (IsUnknownCell(v)) {
            if (TeamKeeps(p ^ 1, v)) gSureTrickGoingOn = 0;
            else if (MayStop(p, v) || MayStop(p ^ 2, v) || TeamMayStop(p, v)) CountCard(v);
        }
        TrickStep(v);
        if (!gSureTrickGoingOn) break;
    }
    return gSureTrickCount;
}

int CountRoundsWalk(int view, int level, int p, int suit, int probability)
{
    ResetWalk(view, level, p, suit, probability);
    for (; gSureTrickCursor >= 0; StepDown()) {
        const int v = Cell();
        if (v == p) {
            gSureTrickGoingOn = 0;
        } else if (IsKnownHolder(v)) {
            if (MayStop(v, v)) ++gSureTrickCount;
        } else if (IsUnknownCell(v)) {
            if (MayStop(p ^ 2, v) || MayStop(p ^ 1, v) || MayStop(p ^ 3, v)) ++gSureTrickCount;
        }
        TrickStep(v);
        if (!gSureTrickGoingOn) break;
    }
    if (gSureTrickCount == 0) return 0;
    const int rounds = gSureTrickCount + 1;
    const int cards = gHandCount - (gTrickPosition != 1 ? 1 : 0);
    return rounds < cards ? rounds : cards;
}

}  // namespace

int CountSureTricksInSuit(int view, int level, int p, int suit, int probability)
{
    return KeptWalk(kWalkSure, view, level, p, suit, probability, CountSureTricksWalk);
}

int CountPossibleTricksInSuit(int view, int level, int p, int suit, int probability)
{
    return KeptWalk(kWalkPossible, view, level, p, suit, probability, CountPossibleTricksWalk);
}

int CountRoundsToEstablishOwnTop(int view, int level, int p, int suit, int probability)
{
    return KeptWalk(kWalkRounds, view, level, p, suit, probability, CountRoundsWalk);
}
