#include "ai/vision/trick_prediction.h"

#include <initializer_list>
#include <utility>

#include "ai/play/candidate_card.h"
#include "ai/vision/decision_memo.h"
#include "ai/vision/kept_table_pages.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

int gPredictionView;
int gPredictionLevel;
std::uint8_t gPredictionPartnerIgnored;
std::uint8_t gPredictionRuffs;
std::uint8_t gPredictionProbable;
int gPredictionResult;
int gPredictionWinner = kNoPlayer;
int gPredictionWinnerSuit = kNone;

int gPossibleWinnerCount;
int gPossibleWinners[4];
int gPossibleWinnerSuits[4];

namespace {

struct TrickState {
    int led, masterSuit, masterSlot, master;
};

int Partner(int p) { return p ^ 2; }
bool IsSuitContract() { return gTrump < 4; }
const int* Row(int suit) { return GetVisionRow(gPredictionView, gPredictionLevel, suit); }
int Min(int x, int suit) { return gVisionMinCount[gPredictionView][gPredictionLevel][x][suit]; }
int Max(int x, int suit) { return gVisionMaxCount[gPredictionView][gPredictionLevel][x][suit]; }
int ProbableMin(int x, int suit) { return GetProbableMinCount(gPredictionView, gPredictionLevel, x, suit, gPredictionProbable); }
int ProbableMax(int x, int suit) { return GetProbableMaxCount(gPredictionView, gPredictionLevel, x, suit, gPredictionProbable); }

void Play(TrickState& st, int x, int suit, int slot)
{
    if (slot < 0 || slot > 9 || suit < 0 || suit > 3) return;
    UpdateTrickMaster(x, suit, slot, st.led, st.masterSuit, st.masterSlot, st.master);
}

// Ruffing is in the simulation: a suit contract, a plain suit led.
bool RuffsApply(const TrickState& st) { return gPredictionRuffs && IsSuitContract() && st.led != gTrump; }

// The most x can do.
void PlayBestCard(TrickState& st, int x)
{
    if (st.led < 0 || st.led > 3) return;
    const int led = st.led;
    if (RuffsApply(st) && Max(x, gTrump) > 0 &&
        !HoldsMoreThan(gPredictionView, gPredictionLevel, x, led, 0, gPredictionProbable)) {
        Play(st, x, gTrump, GetHighestPossibleSlot(Row(gTrump), x));
        return;
    }
    Play(st, x, led, GetHighestPossibleSlot(Row(led), x));
}

// The least x can do.
void PlaySureCard(TrickState& st, int x)
{
    if (st.led < 0 || st.led > 3) return;
    const int led = st.led;
    const int n = ProbableMin(x, led);
    if (n >= 1) {
        Play(st, x, led, GetSureHighCardBound(Row(led), x, n));
        return;
    }
    const int m = RuffsApply(st) ? ProbableMin(x, gTrump) : 0;
    if (m <= 0) return;
    if (Max(x, led) != 0) Play(st, x, led, GetSureHighCardBound(Row(led), x, n));
    else Play(st, x, gTrump, GetSureHighCardBound(Row(gTrump), x, m));
}

// A player who does not try to win.
void PlayDuckingCard(TrickState& st, int x)
{
    if (st.led < 0 || st.led > 3) return;
    const int led = st.led;
    const int n = ProbableMin(x, led);
    const int m = ProbableMax(x, led);
    if (n > 0) {
        int c = -1;
        if (led == gTrump || gTrump == kAllTrump) c = GetSureHighCardBound(Row(led), x, n);
        if (c < st.masterSlot) c = GetLowestPossibleSlot(Row(led), x, 0);
        Play(st, x, led, c);
        return;
    }
    if (!IsSuitContract()) return;
    if (Min(x, gTrump) < gHandSize[x]) {
        if (m != 0) return;
        if (st.master == Partner(x) && !gRuleMustTrumpPartner.current) return;
    }
    const int floor = st.masterSuit == gTrump ? st.masterSlot : 0;
    Play(st, x, gTrump, GetLowestPossibleSlot(Row(gTrump), x, floor));
}

// The opponents of the leader, playing as a team.
void PlayOpponentsTeam(TrickState& st, int o)
{
    if (st.led < 0 || st.led > 3) return;
    const int led = st.led;
    const int n = GetProbableTeamLongest(gPredictionView, gPredictionLevel, o, led, gPredictionProbable);
    if (n > 0) Play(st, o, led, GetTeamSureHighCardBound(Row(led), o, n));
    if (!RuffsApply(st)) return;
    if (Max(o, led) == 0 && Max(Partner(o), led) == 0) {
        const int t = GetProbableTeamLongest(gPredictionView, gPredictionLevel, o, gTrump, gPredictionProbable);
        if (t > 0) Play(st, o, gTrump, GetTeamSureHighCardBound(Row(gTrump), o, t));
    }
    if (GetTeamMaxSuitCount(gPredictionView, gPredictionLevel, o, led) != 1) return;
    const int mo = ProbableMin(o, gTrump), mp = ProbableMin(Partner(o), gTrump);
    if (mo < 1 || mp < 1) return;
    const int so = GetSureHighCardBound(Row(gTrump), o, mo);
    const int sp = GetSureHighCardBound(Row(gTrump), Partner(o), mp);
    if (so <= sp) Play(st, o, gTrump, so);
    else Play(st, Partner(o), gTrump, sp);
}

bool IsOpponentOf(int x, int p) { return IsValidPlayer(x) && ((x ^ p) & 1) == 1; }

// A win test gives 2 when the trick then stays with p's side; a lose test 4
// when it goes to the other side.
bool Decide(const TrickState& st, int p, bool winTest)
{
    const bool lost = IsOpponentOf(st.master, p);
    if (winTest == lost) return false;
    gPredictionResult = winTest ? kOutlookSurelyWon : kOutlookSurelyLost;
    gPredictionWinner = st.master;
    gPredictionWinnerSuit = st.masterSuit;
    return true;
}

// The rest of the trick from start, the trick as p's card left it.
void Simulate(int position, int p, const TrickState& start)
{
    const int a = GetNextPlayer(p), b = Partner(a), q = Partner(p);
    const bool withPartner = !gPredictionPartnerIgnored;
    if (position >= 4) {
        Decide(start, p, !IsOpponentOf(start.master, p));
        return;
    }
    TrickState win = start;
    if (position == 3) {
        PlayBestCard(win, a);
    } else if (position == 2) {
        if (withPartner) PlaySureCard(win, q);
        PlayBestCard(win, a);
    } else {
        if (withPartner) PlaySureCard(win, q);
        PlayBestCard(win, a);
        PlayBestCard(win, b);
    }
    if (Decide(win, p, true)) return;
    TrickState lose = start;
    if (position == 3) {
        PlaySureCard(lose, a);
    } else if (position == 2) {
        PlaySureCard(lose, a);
        if (withPartner) PlayBestCard(lose, q);
    } else {
        PlaySureCard(lose, a);
        PlaySureCard(lose, b);
        PlayOpponentsTeam(lose, a);
        if (withPartner) PlayBestCard(lose, q);
    }
    Decide(lose, p, false);
}

// ---- Simulations kept for one decision ----
//
// A simulation reads the trick as p's card leaves it, the view's cells and
// counts of the led suit and of the trump suit at its level, never which
// level it is nor the card itself: only the choice of a second, probable pass
// when the first leaves the trick open depends on the level being 100%. Each
// pass is kept by these, the level made the suits' kept level (see
// GetSuitsKeptLevel), so that the cards that leave the trick as it was share
// their passes.
struct PassOutcome {
    int result, winner, winnerSuit;
};
struct KeptPass {
    std::uint64_t key;
    DecisionMemoEntry<PassOutcome> entry;
};
constexpr int kKeptPassSlots = 512;
KeptPass gKeptPasses[kKeptPassSlots];
const KeptTablePages kKeptPassPages(gKeptPasses);

// The arguments of both passes packed, the probable one's bit clear; 0 when
// one of them does not fit or nothing is kept. A setting the pass never reads
// is packed as clear, so that the passes differing only by it are one: ruffs
// count only in a suit contract with a plain suit led, the partner's play only
// before the third hand.
std::uint64_t PassKey(int view, int level, int position, int p, const TrickState& start, int partnerIgnored,
                      int ruffs)
{
    if (!IsDecisionMemoOpen() || view < 0 || view >= kViewCount || level < 0 || level > kLevel100) return 0;
    if (!IsSuitContract() || start.led == gTrump) ruffs = 0;
    if (position >= 3) partnerIgnored = 0;
    const unsigned led = start.led, masterSuit = start.masterSuit, masterSlot = start.masterSlot,
                   master = start.master;
    if ((led | masterSuit | masterSlot | master) >= 32u || static_cast<unsigned>(position) >= 8u ||
        static_cast<unsigned>(p) >= 4u)
        return 0;
    const int kept = GetSuitsKeptLevel(view, level, start.led, IsSuitContract() ? gTrump : kNone);
    std::uint64_t key = 1;   // a packed key is never 0
    for (const auto& [value, bits] : {std::pair<unsigned, int>{static_cast<unsigned>(view), 1},
                                     {static_cast<unsigned>(kept), 2},
                                     {static_cast<unsigned>(position), 3},
                                     {static_cast<unsigned>(p), 2},
                                     {led, 5},
                                     {masterSuit, 5},
                                     {masterSlot, 5},
                                     {master, 5},
                                     {partnerIgnored ? 1u : 0u, 1},
                                     {ruffs ? 1u : 0u, 1}})
        key = key << bits | value;
    return key << 1;
}

// One pass of the simulation from a fresh outcome, the probable one when
// probable is 1.
void RunPass(int position, int p, const TrickState& start, int probable)
{
    gPredictionProbable = static_cast<std::uint8_t>(probable);
    gPredictionResult = kOutlookOpen;
    gPredictionWinner = kNoPlayer;
    gPredictionWinnerSuit = kNone;
    Simulate(position, p, start);
}

void RunKeptPass(std::uint64_t baseKey, int position, int p, const TrickState& start, int probable)
{
    if (baseKey == 0) {
        RunPass(position, p, start, probable);
        return;
    }
    const std::uint64_t key = baseKey | static_cast<std::uint64_t>(probable);
    KeptPass& kept = gKeptPasses[(key * 0x9E3779B97F4A7C15ull) >> 55];
    if (!kept.entry.IsCurrent() || kept.key != key) {
        RunPass(position, p, start, probable);
        kept.key = key;
        kept.entry.Keep(PassOutcome{gPredictionResult, gPredictionWinner, gPredictionWinnerSuit});
        return;
    }
    gPredictionProbable = static_cast<std::uint8_t>(probable);
    gPredictionResult = kept.entry.value.result;
    gPredictionWinner = kept.entry.value.winner;
    gPredictionWinnerSuit = kept.entry.value.winnerSuit;
}

}  // namespace

int PredictTrickWinner(int view, int level, int position, int p, int suit, int slot, int ledSuit, int masterSuit,
                       int masterSlot, int masterPlayer, int partnerIgnored, int ruffsConsidered)
{
    gPredictionView = view;
    gPredictionLevel = level;
    gPredictionPartnerIgnored = partnerIgnored ? 1 : 0;
    gPredictionRuffs = ruffsConsidered ? 1 : 0;
    TrickState start{ledSuit, masterSuit, masterSlot, masterPlayer};
    Play(start, p, suit, slot);
    const std::uint64_t key = PassKey(view, level, position, p, start, gPredictionPartnerIgnored, gPredictionRuffs);
    RunKeptPass(key, position, p, start, 0);
    // A trick left open below 100% is simulated again with the likely
    // lengths, its outcome then one step less sure.
    if (gPredictionResult == kOutlookOpen && level != kLevel100) {
        RunKeptPass(key, position, p, start, 1);
        if (gPredictionResult != kOutlookOpen) gPredictionResult -= 1;
    }
    return gPredictionResult;
}

void TestPossibleWinner(int view, int level, int suit, int slot, int w)
{
    gPredictionView = view;
    gPredictionLevel = level;
    gPredictionPartnerIgnored = 0;
    gPredictionRuffs = 1;
    gPredictionProbable = 0;
    TrickState st{gLedSuit, gMasterSuit, gMasterSlot, gTrickMaster};
    Play(st, gCurrentPlayer, suit, slot);
    for (int x = GetNextPlayer(gCurrentPlayer); x != gCurrentPlayer && !HasPlayedToCurrentTrick(x);
         x = GetNextPlayer(x)) {
        if (x == w) PlayBestCard(st, x);
        else PlayDuckingCard(st, x);
    }
    if (st.master == w && gPossibleWinnerCount < 4) {
        gPossibleWinners[gPossibleWinnerCount] = w;
        gPossibleWinnerSuits[gPossibleWinnerCount] = st.masterSuit;
        ++gPossibleWinnerCount;
    }
}

namespace {

void ListWinners(int view, int level, int suit, int slot, bool outlookOpen)
{
    gPossibleWinnerCount = 0;
    if (gLedSuit != kNone && !outlookOpen && IsValidPlayer(gTrickMaster))
        TestPossibleWinner(view, level, suit, slot, gTrickMaster);
    int x = gCurrentPlayer;
    for (int place = gPlayPosition % 5 + 1; place <= 4; ++place, x = GetNextPlayer(x))
        TestPossibleWinner(view, level, suit, slot, x);
}

// ---- Winner lists kept for one decision ----
//
// A list reads the trick as the player's card leaves it and the hands, which
// stay as they are while a decision is made, whether the card's outlook is
// open, and the view's cells and counts of the led suit and the trump suit at
// the level, never which level it is nor the card itself: it is kept by these,
// under the suits' kept level (see GetSuitsKeptLevel), so that the cards that
// leave the trick as it was share their list. The rules ask again for lists
// the outlooks made.
struct WinnerList {
    bool tested;   // a test ran, leaving its simulation settings behind
    int count;
    int winners[4];
    int suits[4];
};
struct KeptWinnerList {
    std::uint32_t key;
    DecisionMemoEntry<WinnerList> entry;
};
constexpr int kKeptWinnerListSlots = 256;
KeptWinnerList gKeptWinnerLists[kKeptWinnerListSlots];
const KeptTablePages kKeptWinnerListPages(gKeptWinnerLists);

// The list's arguments packed, 0 when one of them does not fit.
std::uint32_t WinnerListKey(int view, int level, const TrickState& after, bool outlookOpen)
{
    const int keptLevel = GetSuitsKeptLevel(view, level, after.led, IsSuitContract() ? gTrump : kNone);
    const int fields[][2] = {{view, 1},         {keptLevel, 2},         {after.led, 5}, {after.masterSuit, 5},
                             {after.masterSlot, 5}, {after.master, 5}, {outlookOpen ? 1 : 0, 1}};
    std::uint32_t key = 1;   // a packed key is never 0
    for (const auto& field : fields) {
        if (static_cast<unsigned>(field[0]) >= (1u << field[1])) return 0;
        key = key << field[1] | static_cast<std::uint32_t>(field[0]);
    }
    return key;
}

void ApplyWinnerList(const WinnerList& list, int view, int level)
{
    gPossibleWinnerCount = list.count;
    // Past the count the arrays hold what they held, as after a fresh listing.
    for (int i = 0; i < list.count; ++i) {
        gPossibleWinners[i] = list.winners[i];
        gPossibleWinnerSuits[i] = list.suits[i];
    }
    if (!list.tested) return;
    gPredictionView = view;
    gPredictionLevel = level;
    gPredictionPartnerIgnored = 0;
    gPredictionRuffs = 1;
    gPredictionProbable = 0;
}

}  // namespace

void ListPossibleTrickWinners(int candidate, int view, int level, int suit)
{
    const CandidateCard& card = gCandidateCards[candidate];
    const int slot = card.field[kCardFieldCardSlot];
    const bool outlookOpen = card.field[kCardFieldOutlook + level] == kOutlookOpen;
    if (!IsDecisionMemoOpen() || view < 0 || view >= kViewCount || level < 0 || level > kLevel100 || suit < 0 ||
        suit > 3 || slot < 0 || slot > 9) {
        ListWinners(view, level, suit, slot, outlookOpen);
        return;
    }
    TrickState after{gLedSuit, gMasterSuit, gMasterSlot, gTrickMaster};
    Play(after, gCurrentPlayer, suit, slot);
    const std::uint32_t key = WinnerListKey(view, level, after, outlookOpen);
    if (key == 0) {
        ListWinners(view, level, suit, slot, outlookOpen);
        return;
    }
    KeptWinnerList& slotKept = gKeptWinnerLists[(key * 0x9E3779B9u) >> 24];
    DecisionMemoEntry<WinnerList>& kept = slotKept.entry;
    if (!kept.IsCurrent() || slotKept.key != key) {
        slotKept.key = key;
        ListWinners(view, level, suit, slot, outlookOpen);
        WinnerList list{(gLedSuit != kNone && !outlookOpen && IsValidPlayer(gTrickMaster)) || gPlayPosition % 5 < 4,
                        gPossibleWinnerCount,
                        {},
                        {}};
        for (int i = 0; i < 4; ++i) {
            list.winners[i] = gPossibleWinners[i];
            list.suits[i] = gPossibleWinnerSuits[i];
        }
        kept.Keep(list);
        return;
    }
    ApplyWinnerList(kept.value, view, level);
}
