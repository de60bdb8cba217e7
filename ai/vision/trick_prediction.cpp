#include "ai/vision/trick_prediction.h"

#include <initializer_list>
#include <utility>

#include "ai/play/candidate_card.h"
#include "ai/vision/decision_memo.h"
#include "ai/vision/kept_table_pages.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/suit_row_masks.h"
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
// The slot finders on the suit's row at the prediction's view and level:
// within a decision over the row's kept masks, outside one (the vision being
// rebuilt, its rows changing between predictions) by a scan of the row.
bool UseKeptMasks(int suit)
{
    return IsDecisionMemoOpen() && gPredictionView >= 0 && gPredictionView < kViewCount && gPredictionLevel >= 0 &&
           gPredictionLevel <= kLevel100 && suit >= 0 && suit <= 3;
}
const SuitRowMasks& Masks(int suit) { return GetKeptSuitRowMasks(gPredictionView, gPredictionLevel, suit); }
const int* Row(int suit) { return GetVisionRow(gPredictionView, gPredictionLevel, suit); }
int HighestPossible(int suit, int x)
{
    return UseKeptMasks(suit) ? HighestPossibleSlot(Masks(suit), x) : GetHighestPossibleSlot(Row(suit), x);
}
int LowestPossible(int suit, int x, int fromSlot)
{
    return UseKeptMasks(suit) ? LowestPossibleSlot(Masks(suit), x, fromSlot)
                              : GetLowestPossibleSlot(Row(suit), x, fromSlot);
}
int SureHighBound(int suit, int x, int n)
{
    return UseKeptMasks(suit) ? SureHighCardBound(Masks(suit), x, n) : GetSureHighCardBound(Row(suit), x, n);
}
int TeamSureHighBound(int suit, int x, int n)
{
    return UseKeptMasks(suit) ? TeamSureHighCardBound(Masks(suit), x, n) : GetTeamSureHighCardBound(Row(suit), x, n);
}
int Min(int x, int suit) { return gVisionMinCount[gPredictionView][gPredictionLevel][x][suit]; }
int Max(int x, int suit) { return gVisionMaxCount[gPredictionView][gPredictionLevel][x][suit]; }
int ProbableMin(int x, int suit) { return GetProbableMinCount(gPredictionView, gPredictionLevel, x, suit, gPredictionProbable); }
int ProbableMax(int x, int suit) { return GetProbableMaxCount(gPredictionView, gPredictionLevel, x, suit, gPredictionProbable); }

void Play(TrickState& st, int x, int suit, int slot)
{
    if (slot < 0 || slot > 9 || suit < 0 || suit > 3) return;
    UpdateTrickMaster(x, suit, slot, st.led, st.masterSuit, st.masterSlot, st.master);
}

// A card a simulated player puts on the trick; none when the suit is kNone.
struct Move {
    int player, suit, slot;
};
constexpr Move NoMove(int x) { return {x, kNone, kNone}; }

// Ruffing is in the simulation: a suit contract, a plain suit led.
bool RuffsApply(int led) { return gPredictionRuffs && IsSuitContract() && led != gTrump; }

// The moves below read the led suit, never the rest of the trick: what a
// player does at most or at least is the same whoever holds the trick.

// The most x can do.
Move BestMove(int led, int x)
{
    if (RuffsApply(led) && Max(x, gTrump) > 0 &&
        !HoldsMoreThan(gPredictionView, gPredictionLevel, x, led, 0, gPredictionProbable))
        return {x, gTrump, HighestPossible(gTrump, x)};
    return {x, led, HighestPossible(led, x)};
}

void PlayBestCard(TrickState& st, int x)
{
    if (st.led < 0 || st.led > 3) return;
    const Move m = BestMove(st.led, x);
    Play(st, m.player, m.suit, m.slot);
}

// The least x can do.
Move SureMove(int led, int x)
{
    const int n = ProbableMin(x, led);
    if (n >= 1) return {x, led, SureHighBound(led, x, n)};
    const int m = RuffsApply(led) ? ProbableMin(x, gTrump) : 0;
    if (m <= 0) return NoMove(x);
    if (Max(x, led) != 0) return {x, led, SureHighBound(led, x, n)};
    return {x, gTrump, SureHighBound(gTrump, x, m)};
}

// The cards one side of a pass puts on the trick, in order; only real cards
// are listed, since a move without a card leaves the trick as it is.
struct PlayList {
    std::uint8_t count;
    std::int8_t player[7], suit[7], slot[7];

    void Add(const Move& m)
    {
        if (m.slot < 0 || m.slot > 9 || m.suit < 0 || m.suit > 3) return;
        player[count] = static_cast<std::int8_t>(m.player);
        suit[count] = static_cast<std::int8_t>(m.suit);
        slot[count] = static_cast<std::int8_t>(m.slot);
        ++count;
    }
    void AddBest(int led, int x) { Add(BestMove(led, x)); }
    void AddSure(int led, int x) { Add(SureMove(led, x)); }

    // The opponents of the leader, playing as a team.
    void AddOpponentsTeam(int led, int o)
    {
        const int n = GetProbableTeamLongest(gPredictionView, gPredictionLevel, o, led, gPredictionProbable);
        if (n > 0) Add({o, led, TeamSureHighBound(led, o, n)});
        if (!RuffsApply(led)) return;
        if (Max(o, led) == 0 && Max(Partner(o), led) == 0) {
            const int t = GetProbableTeamLongest(gPredictionView, gPredictionLevel, o, gTrump, gPredictionProbable);
            if (t > 0) Add({o, gTrump, TeamSureHighBound(gTrump, o, t)});
        }
        if (GetTeamMaxSuitCount(gPredictionView, gPredictionLevel, o, led) != 1) return;
        const int mo = ProbableMin(o, gTrump), mp = ProbableMin(Partner(o), gTrump);
        if (mo < 1 || mp < 1) return;
        const int so = SureHighBound(gTrump, o, mo);
        const int sp = SureHighBound(gTrump, Partner(o), mp);
        Add(so <= sp ? Move{o, gTrump, so} : Move{Partner(o), gTrump, sp});
    }

    void PlayOn(TrickState& st) const
    {
        for (int i = 0; i < count; ++i)
            UpdateTrickMaster(player[i], suit[i], slot[i], st.led, st.masterSuit, st.masterSlot, st.master);
    }
};

// The side that tries to win: the partner's least, the opponents' most. A
// simulation plays nothing when no suit is led.
PlayList WinPlays(int position, int p, int led, bool withPartner)
{
    PlayList list{};
    if (led < 0 || led > 3) return list;
    const int a = GetNextPlayer(p), b = Partner(a), q = Partner(p);
    if (position == 3) {
        list.AddBest(led, a);
    } else if (position == 2) {
        if (withPartner) list.AddSure(led, q);
        list.AddBest(led, a);
    } else {
        if (withPartner) list.AddSure(led, q);
        list.AddBest(led, a);
        list.AddBest(led, b);
    }
    return list;
}

// The side that tries to lose: the opponents' least, the partner's most.
PlayList LosePlays(int position, int p, int led, bool withPartner)
{
    PlayList list{};
    if (led < 0 || led > 3) return list;
    const int a = GetNextPlayer(p), b = Partner(a), q = Partner(p);
    if (position == 3) {
        list.AddSure(led, a);
    } else if (position == 2) {
        list.AddSure(led, a);
        if (withPartner) list.AddBest(led, q);
    } else {
        list.AddSure(led, a);
        list.AddSure(led, b);
        list.AddOpponentsTeam(led, a);
        if (withPartner) list.AddBest(led, q);
    }
    return list;
}

// ---- Plays kept for one decision ----
//
// The cards of a pass read the view's cells and counts of the led suit and
// of the trump suit at the level, the settings of the pass, the player, his
// place in the trick and the led suit, never the rest of the trick nor which
// level it is: within a decision they are kept by these, the level made the
// suits' kept level (see GetSuitsKeptLevel), each side worked out the first
// time a pass needs it. The passes of the cards of a hand, which leave the
// trick as they each do, then share their plays.
//
// The partner's card is the only one that a pass without him leaves out (the
// opponents' cards never read whether he plays): such a pass takes the plays
// of the pass with him, less his card.
struct PassPlays {
    std::uint16_t key;
    bool winKnown, loseKnown;
    PlayList win, lose;
};
constexpr int kKeptPlaySlots = 256;
DecisionMemoEntry<PassPlays> gKeptPlays[kKeptPlaySlots];
const KeptTablePages kKeptPlayPages(gKeptPlays);

// The kept plays of the current settings, the partner left out when
// partnerIgnored (he plays only before the third hand); nullptr outside a
// decision.
inline __attribute__((always_inline)) PassPlays* KeptPlaysFor(int position, int p, int led, bool partnerIgnored)
{
    if (!IsDecisionMemoOpen() || led < 0 || led > 3 || gPredictionView < 0 || gPredictionView >= kViewCount ||
        gPredictionLevel < 0 || gPredictionLevel > kLevel100 || position < 1 || position > 3 || p < 0 || p > 3)
        return nullptr;
    const int kept = GetSuitsKeptLevel(gPredictionView, gPredictionLevel, led, IsSuitContract() ? gTrump : kNone);
    const unsigned ignored = position < 3 && partnerIgnored ? 1u : 0u;
    const unsigned key = 1u << 15 | static_cast<unsigned>(gPredictionView) << 14 | static_cast<unsigned>(kept) << 12 |
                         (gPredictionProbable ? 1u : 0u) << 11 | (RuffsApply(led) ? 1u : 0u) << 10 |
                         static_cast<unsigned>(led) << 8 | ignored << 7 | static_cast<unsigned>(p) << 5 |
                         static_cast<unsigned>(position);
    DecisionMemoEntry<PassPlays>& entry = gKeptPlays[(key * 0x9E3779B1u) >> 24];
    if (!entry.IsCurrent() || entry.value.key != key) {
        entry.generation = gDecisionMemoGeneration;
        entry.value.key = static_cast<std::uint16_t>(key);
        entry.value.winKnown = entry.value.loseKnown = false;
    }
    return &entry.value;
}

PlayList WithoutPlayer(const PlayList& from, int x)
{
    PlayList list{};
    for (int i = 0; i < from.count; ++i) {
        if (from.player[i] == x) continue;
        list.player[list.count] = from.player[i];
        list.suit[list.count] = from.suit[i];
        list.slot[list.count] = from.slot[i];
        ++list.count;
    }
    return list;
}

// One side's plays (the winning side's when win) of a pass without the
// partner, from the kept plays of the pass with him; returns the entry of the
// current settings, which the lookup here may have moved, with them kept.
PassPlays* KeepPlaysWithoutPartner(bool win, int position, int p, int led)
{
    PassPlays& full = *KeptPlaysFor(position, p, led, false);
    bool& fullKnown = win ? full.winKnown : full.loseKnown;
    PlayList& fullList = win ? full.win : full.lose;
    if (!fullKnown) {
        fullList = win ? WinPlays(position, p, led, true) : LosePlays(position, p, led, true);
        fullKnown = true;
    }
    const PlayList list = WithoutPlayer(fullList, Partner(p));
    PassPlays* kept = KeptPlaysFor(position, p, led, true);
    (win ? kept->win : kept->lose) = list;
    (win ? kept->winKnown : kept->loseKnown) = true;
    return kept;
}

// The kept plays of one side, worked out the first time they are asked; the
// entry may move then.
inline __attribute__((always_inline)) const PlayList& KeptSidePlays(PassPlays*& kept, bool win, int position, int p,
                                                                    int led, bool partnerIgnored)
{
    bool& known = win ? kept->winKnown : kept->loseKnown;
    if (known) return win ? kept->win : kept->lose;
    if (partnerIgnored && position < 3) {
        kept = KeepPlaysWithoutPartner(win, position, p, led);
    } else if (win) {
        kept->win = WinPlays(position, p, led, true);
        known = true;
    } else {
        kept->lose = LosePlays(position, p, led, true);
        known = true;
    }
    return win ? kept->win : kept->lose;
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
        if (led == gTrump || gTrump == kAllTrump) c = SureHighBound(led, x, n);
        if (c < st.masterSlot) c = LowestPossible(led, x, 0);
        Play(st, x, led, c);
        return;
    }
    if (!IsSuitContract()) return;
    if (Min(x, gTrump) < gHandSize[x]) {
        if (m != 0) return;
        if (st.master == Partner(x) && !gRuleMustTrumpPartner.current) return;
    }
    const int floor = st.masterSuit == gTrump ? st.masterSlot : 0;
    Play(st, x, gTrump, LowestPossible(gTrump, x, floor));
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
    if (position >= 4) {
        Decide(start, p, !IsOpponentOf(start.master, p));
        return;
    }
    const bool partnerIgnored = gPredictionPartnerIgnored != 0;
    PassPlays* kept = KeptPlaysFor(position, p, start.led, partnerIgnored);
    TrickState win = start;
    if (!kept) WinPlays(position, p, start.led, !partnerIgnored).PlayOn(win);
    else KeptSidePlays(kept, true, position, p, start.led, partnerIgnored).PlayOn(win);
    if (Decide(win, p, true)) return;
    TrickState lose = start;
    if (!kept) LosePlays(position, p, start.led, !partnerIgnored).PlayOn(lose);
    else KeptSidePlays(kept, false, position, p, start.led, partnerIgnored).PlayOn(lose);
    Decide(lose, p, false);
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
    RunPass(position, p, start, 0);
    // A trick left open below 100% is simulated again with the likely
    // lengths, its outcome then one step less sure.
    if (gPredictionResult == kOutlookOpen && level != kLevel100) {
        RunPass(position, p, start, 1);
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
