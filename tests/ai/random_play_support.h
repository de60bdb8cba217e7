// Random deals played on card by card, for the tests that compare two ways of
// rebuilding the computer players' vision at every step: the deal of a kind of
// play (random cards, computer cards, melds declared), the next card, the rule
// options put back afterwards, and the vision and card readings a rebuild
// leaves, compared field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/meld_finder.h"
#include "ai/play/play_meanings.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/belote.h"
#include "engine/meld_declaration.h"
#include "engine/melds.h"
#include "files/rule_options.h"
#include "tests/ai/vision_deal_fixture.h"

namespace vision_fixture {

enum class Play { Random, Computer, Melds };

// ---- The deals ----

// Turns the melds on for a dealt card play: the turned card one of the
// taker's, the meld records cleared.
inline void StartMeldPlay(std::mt19937& rng, bool drawSequenceCarre)
{
    gRuleMeldsAllowed.current = 1;
    gRuleNoTurnedCard.current = rng() % 2;
    if (drawSequenceCarre) gRuleSequenceCarreCombination.current = rng() % 2;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            if (gTrueDeal[s][k] == gTaker) gDealtDeck[20] = s * 8 + GetRankOfSlot(k);
    ClearMeldRecords();
}

// How the tests' deals differ.
struct DealSetUp {
    int variant = kNone;                // kNone: drawn, and for melds classique or moderne
    bool computerPlayLevel = true;      // computer cards played at level 2 or 3
    bool antiSqueezeMostly = false;     // the anti-squeeze signal on three times in four, else one in two
    bool drawSequenceCarre = true;      // with melds, the sequence-and-carré option drawn
};

// A random deal of the kind of play with random rule options and signal
// conventions, the card readings cleared.
inline void SetUpDeal(std::mt19937& rng, Play play, const DealSetUp& setUp = {})
{
    CardOptions o = RandomOptions(rng);
    if (setUp.variant != kNone) o.variant = setUp.variant;
    else if (play == Play::Melds) o.variant = rng() % 2 ? kClassique : kModerne;
    if (play != Play::Random && setUp.computerPlayLevel) o.cardPlayLevel = 2 + static_cast<int>(rng() % 2);
    DealRandomCardPlay(rng, o);
    ClearPlayMeanings();
    gRuleDiscardSignalConvention.current = static_cast<int>(rng() % 5);
    gRuleAntiSqueezeSignal.current = setUp.antiSqueezeMostly ? rng() % 4 != 0 : rng() % 2;
    gRuleSignalByBelote.current = rng() % 2;
    gRuleGiveTrumpCount.current = rng() % 2;
    if (play == Play::Melds) StartMeldPlay(rng, setUp.drawSequenceCarre);
}

// ---- The next card ----

// In the first trick, the player to act announces some of the melds he holds
// (or none), as the engine records them.
inline void DeclareSomeMelds(std::mt19937& rng)
{
    if (gPlayPosition >= 4) return;
    FindMelds(0, gTrump);
    std::uint8_t pressed[kMeldButtonCount] = {};
    for (int t : gFoundMeldTypes)
        if (t != kMeldNone && rng() % 4 != 0) pressed[t] = 1;
    gPlayHistory[gPlayPosition].player = gCurrentPlayer;
    CollectMeldsOfPosition(gPlayPosition, gCurrentPlayer, pressed);
}

// The computer's card with its belote call; a random legal card should the
// computer's be refused.
inline void PlayComputerCard(std::mt19937& rng)
{
    ChooseComputerCard();
    const int status = GetBeloteStatusOfCard(gCurrentPlayer, gChosenCardSuit, gChosenCardSlot);
    const std::uint32_t flags = status == kBeloteFirst ? kFlagBelote : status == kBeloteSecond ? kFlagRebelote : 0;
    if (!PlayCard(gChosenCardSuit, gChosenCardSlot, flags)) PlayRandomLegalCard(rng);
}

// One card of the kind of play; with melds, the computer plays one card in two
// when computerInMelds, else every card is random.
inline void PlayOn(std::mt19937& rng, Play play, bool computerInMelds = false)
{
    if (play == Play::Melds) DeclareSomeMelds(rng);
    if (play == Play::Computer || (play == Play::Melds && computerInMelds && rng() % 2)) PlayComputerCard(rng);
    else PlayRandomLegalCard(rng);
    if (play == Play::Melds) ResolveMelds();
}

// The rule options the deals draw, back to their defaults.
inline void RestoreDefaults()
{
    gRuleDiscardSignalConvention.current = 0;
    gRuleAntiSqueezeSignal.current = 0;
    gRuleSignalByBelote.current = 0;
    gRuleGiveTrumpCount.current = 0;
    gRuleMeldsAllowed.current = 0;
    gRuleNoTurnedCard.current = 1;
    gRuleSequenceCarreCombination.current = 0;
    gRuleBeloteType.current = kClassique;
}

// ---- Deals played through, a check at every step ----

// The card a step's check decided on (none: a random legal card is played).
struct StepCard {
    int suit = kNone, slot = kNone, beloteCall = 0;
};

// Plays the deals through, the kinds of play taking turns, and runs the check
// at every step before the card is played: random play then plays a random
// legal card, the other kinds the check's card (or a random one should it be
// refused). Stops at the first failure the check reports. Counts the deals of
// each variant; the rule options go back to their defaults at the end.
template <class Check>
void PlayDealsThrough(std::mt19937& rng, int deals, std::initializer_list<Play> kinds, int (&variantsSeen)[4],
                      Check check)
{
    for (int deal = 0; deal < deals; ++deal) {
        const Play play = kinds.begin()[deal % static_cast<int>(kinds.size())];
        SetUpDeal(rng, play);
        ++variantsSeen[gRuleBeloteType.current & 3];
        for (int card = 0; card < 32; ++card) {
            if (play == Play::Melds) DeclareSomeMelds(rng);
            const StepCard chosen = check(deal, play);
            const std::uint32_t flags =
                chosen.beloteCall == 1 ? kFlagBelote : chosen.beloteCall == 2 ? kFlagRebelote : 0;
            if (::testing::Test::HasFailure()) break;
            if (play == Play::Random || chosen.suit == kNone || !PlayCard(chosen.suit, chosen.slot, flags))
                PlayRandomLegalCard(rng);
            if (play == Play::Melds) ResolveMelds();
        }
        if (::testing::Test::HasFailure()) break;
    }
    RestoreDefaults();
}

// Deals of every variant and kind of play (melds only in the variants that
// have them), dealsPerKind of each, the check run at every step before the
// card is played on (the computer playing one card in two with melds). The
// check returns what differed, empty when nothing did; the first difference
// fails the test and ends the deals.
template <class Check>
void CheckEveryStepOfEveryVariantAndKind(std::mt19937& rng, int dealsPerKind, Check check)
{
    for (int variant = kClassique; variant <= kCoinchee; ++variant)
        for (Play play : {Play::Random, Play::Computer, Play::Melds}) {
            if (play == Play::Melds && variant != kClassique && variant != kModerne) continue;
            for (int deal = 0; deal < dealsPerKind; ++deal) {
                DealSetUp setUp;
                setUp.variant = variant;
                SetUpDeal(rng, play, setUp);
                for (int card = 0; card < 32; ++card) {
                    const std::string difference = check(card);
                    if (!difference.empty()) {
                        ADD_FAILURE() << "variant " << variant << " play " << static_cast<int>(play) << " deal "
                                      << deal << " card " << card << ": " << difference;
                        RestoreDefaults();
                        return;
                    }
                    PlayOn(rng, play, true);
                }
            }
        }
    RestoreDefaults();
}

// ---- A card decision as two ways of making it are compared ----

struct CardDecision {
    std::vector<CandidateCard> records;
    int situation, suit, slot, beloteCall, candidate;
    std::vector<int> explanations;

    StepCard Card() const { return {suit, slot, beloteCall}; }
};

// Rebuilds the vision and decides the card of the player to act.
inline CardDecision DecideCard()
{
    RecomputeVision();
    ChooseComputerCard();
    return CardDecision{std::vector<CandidateCard>(gCandidateCards, gCandidateCards + gCandidateCount),
                        gPlaySituation,
                        gChosenCardSuit,
                        gChosenCardSlot,
                        gChosenCardBeloteCall,
                        gChosenCardCandidate,
                        std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount)};
}

// The value a field of the second decision should hold where the first's
// holds the given one: by default the same.
using ExpectedField = std::function<int(const CardDecision& first, int field, int value)>;

// The first difference of the candidate records, the card, its Belote call
// and the explanations, or "" when the decisions agree.
inline std::string FirstDecisionDifference(const CardDecision& first, const CardDecision& second,
                                           const ExpectedField& expected = {})
{
    if (first.records.size() != second.records.size()) return "candidate count";
    for (std::size_t i = 0; i < first.records.size(); ++i)
        for (int field = 0; field < kCardFieldCount; ++field) {
            const int value = first.records[i].field[field];
            const int want = expected ? expected(first, field, value) : value;
            if (second.records[i].field[field] != want)
                return "candidate " + std::to_string(i) + " field " + std::to_string(field) + ": " +
                       std::to_string(want) + " expected, " + std::to_string(second.records[i].field[field]);
        }
    if (first.suit != second.suit || first.slot != second.slot || first.candidate != second.candidate) return "card";
    if (first.beloteCall != second.beloteCall) return "belote call";
    if (first.explanations != second.explanations) return "explanations";
    return "";
}

// ---- What a rebuild leaves ----

struct VisionOutcome {
    int table[kViewCount][kLevelSlots][4][10];
    int exact[kViewCount][kLevelSlots][4][4];
    int min[kViewCount][kLevelSlots][4][4];
    int max[kViewCount][kLevelSlots][4][4];
    int meanings[kPlayStepCount][kPlayMeaningFieldCount];
    SignalRecord signals[kPlayStepCount];
};

inline VisionOutcome TakeVisionOutcome()
{
    VisionOutcome o;
    std::memcpy(o.table, gVisionTable, sizeof o.table);
    std::memcpy(o.exact, gVisionExactCount, sizeof o.exact);
    std::memcpy(o.min, gVisionMinCount, sizeof o.min);
    std::memcpy(o.max, gVisionMaxCount, sizeof o.max);
    std::memcpy(o.meanings, gPlayMeanings, sizeof o.meanings);
    std::memcpy(o.signals, gSignalRecords, sizeof o.signals);
    return o;
}

// The first cell or card count where the two visions differ, or empty.
inline std::string FirstCellDifference(const VisionOutcome& a, const VisionOutcome& b)
{
    for (int v = 0; v < kViewCount; ++v)
        for (int l = kLevel70; l <= kLevel100; ++l) {
            const std::string at = " view " + std::to_string(v) + " level " + std::to_string(l);
            for (int s = 0; s < 4; ++s)
                for (int k = 0; k < 10; ++k)
                    if (a.table[v][l][s][k] != b.table[v][l][s][k])
                        return "cell" + at + " suit " + std::to_string(s) + " slot " + std::to_string(k);
            for (int p = 0; p < 4; ++p)
                for (int s = 0; s < 4; ++s) {
                    const std::string where = at + " player " + std::to_string(p) + " suit " + std::to_string(s);
                    if (a.exact[v][l][p][s] != b.exact[v][l][p][s]) return "count" + where;
                    if (a.min[v][l][p][s] != b.min[v][l][p][s]) return "minimum" + where;
                    if (a.max[v][l][p][s] != b.max[v][l][p][s]) return "maximum" + where;
                }
        }
    return {};
}

// The first step whose signal record differs, or empty.
inline std::string FirstSignalDifference(const SignalRecord* a, const SignalRecord* b)
{
    for (int i = 0; i < kPlayStepCount; ++i) {
        const SignalRecord &x = a[i], &y = b[i];
        if (x.discardSignal != y.discardSignal || x.followSignal != y.followSignal || x.player != y.player ||
            x.suit != y.suit)
            return "signal record of step " + std::to_string(i);
    }
    return {};
}

// The first step whose card reading or signal record differs, or empty.
inline std::string FirstReadingDifference(const VisionOutcome& a, const VisionOutcome& b)
{
    for (int i = 0; i < kPlayStepCount; ++i)
        for (int f = 0; f < kPlayMeaningFieldCount; ++f)
            if (a.meanings[i][f] != b.meanings[i][f]) return "reading of step " + std::to_string(i);
    return FirstSignalDifference(a.signals, b.signals);
}

// The first difference of cells, counts, readings or signals, or empty.
inline std::string FirstDifference(const VisionOutcome& a, const VisionOutcome& b)
{
    std::string difference = FirstCellDifference(a, b);
    return difference.empty() ? FirstReadingDifference(a, b) : difference;
}

}  // namespace vision_fixture
