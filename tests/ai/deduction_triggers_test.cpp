// The walk of the deduction rules leaves out the steps where a rule's trigger
// fails (with either record at a step the anti-squeeze reading may change),
// is built once for the passes of a level, and is moved to the other level of
// the view by asking again only the triggers that read the level, a rule
// leaves a step where nothing it could write is open, and a cheaper-card
// rule leaves a step another one read without a change since. At every
// step of random deals of every variant and rule mix (the computer's own
// cards, the signal conventions, the signal options, melds), the rebuilt
// vision, the card readings, the signal records and the context and record
// the rules leave shared equal, field by field, those of the walk in which
// every rule reads every step in full.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ai/play/card_choice.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/meld_finder.h"
#include "ai/play/play_deductions.h"
#include "ai/play/play_meanings.h"
#include "ai/play/play_step_context.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/belote.h"
#include "engine/meld_declaration.h"
#include "engine/melds.h"
#include "files/rule_options.h"
#include "tests/ai/random_play_support.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDeals = 40;
#else
constexpr int kDeals = 200;
#endif

struct Outcome {
    VisionOutcome vision;
    PlayStepContext context;
    PlayStepMeaning meaning;
};

Outcome Rebuild(bool plainWalk)
{
    UsePlainDeductionWalk(plainWalk);
    RecomputeVision();
    UsePlainDeductionWalk(false);
    Outcome o;
    std::memset(&o, 0, sizeof o);
    o.vision = TakeVisionOutcome();
    o.context = gPlayStepContext;
    o.meaning = gPlayStepMeaning;
    return o;
}

// The first part where the two differ, or empty.
std::string FirstDifference(const Outcome& a, const Outcome& b)
{
    const std::string difference = vision_fixture::FirstDifference(a.vision, b.vision);
    if (!difference.empty()) return difference;
    if (std::memcmp(&a.context, &b.context, sizeof a.context) != 0) return "shared step context";
    if (std::memcmp(&a.meaning, &b.meaning, sizeof a.meaning) != 0) return "shared step record";
    return {};
}

// The signal options on more often than in the other tests' deals, and the
// computer's own play level kept as drawn.
const DealSetUp kSetUp = [] {
    DealSetUp setUp;
    setUp.computerPlayLevel = false;
    setUp.antiSqueezeMostly = true;
    setUp.drawSequenceCarre = false;
    return setUp;
}();

TEST(DeductionTriggers, TheWalkLeavingOutUntriggeredStepsEqualsTheWalkOfEveryStep)
{
    std::mt19937 rng(20261228);
    for (Play play : {Play::Random, Play::Computer, Play::Melds}) {
        for (int deal = 0; deal < kDeals; ++deal) {
            SetUpDeal(rng, play, kSetUp);
            for (int card = 0; card < 32; ++card) {
                const Outcome plain = Rebuild(true);
                const std::string difference = FirstDifference(plain, Rebuild(false));
                ASSERT_TRUE(difference.empty()) << "play " << static_cast<int>(play) << " deal " << deal << " card "
                                                << card << ": " << difference;
                PlayOn(rng, play);
            }
        }
    }
    RestoreDefaults();
}

// The answers of the triggers kept from one walk to the next (the other
// view, the other level, the reading of the card just played, the rebuild
// for the next decision) equal the triggers asked afresh at every step of
// every walk, in the rebuilds before a decision and in those left to a
// later reader; so do the anti-squeeze discard test's answers the walks'
// steps keep.
TEST(DeductionTriggers, KeptAnswersEqualTheTriggersAskedAfresh)
{
    std::mt19937 rng(20261229);
    CheckKeptTriggerAnswers(true);
    for (Play play : {Play::Random, Play::Computer, Play::Melds}) {
        for (int deal = 0; deal < kDeals / 2; ++deal) {
            SetUpDeal(rng, play, kSetUp);
            for (int card = 0; card < 32; ++card) {
                if (rng() % 4 == 0) {
                    RecomputeVisionForLaterReaders();
                    CompletePendingVision();
                } else {
                    RecomputeVision();
                }
                const TriggerAnswerCheck check = GetKeptTriggerAnswerCheck();
                ASSERT_EQ(check.mismatches, 0) << "play " << static_cast<int>(play) << " deal " << deal << " card "
                                               << card;
                PlayOn(rng, play);
            }
        }
    }
    const long read = GetKeptTriggerAnswerCheck().keptAnswersRead;
    CheckKeptTriggerAnswers(false);
    RestoreDefaults();
    EXPECT_GT(read, 10000);
}

// Within one replay, a walk after a record was changed (another step's
// record copied over it) and the last step read moved takes none of the kept
// answers those changes touch, nor does the rebuild of the same history with
// another card play level: the answers read equal the triggers asked afresh.
TEST(DeductionTriggers, KeptAnswersFollowAChangedRecordLastStepAndPlayLevel)
{
    std::mt19937 rng(20261230);
    CheckKeptTriggerAnswers(true);
    for (int deal = 0; deal < kDeals / 2; ++deal) {
        SetUpDeal(rng, Play::Computer, kSetUp);
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            const int level = gRuleCardPlayLevel.current;
            gRuleCardPlayLevel.current = static_cast<int>(rng() % 4);
            RecomputeVision();
            gRuleCardPlayLevel.current = level;
            const int last = gPlayPosition - 1;
            if (last >= 1 && gCardPlayPhase) {
                BuildCertainLevel(kViewCommon);
                CopyVisionLevel(kViewCommon, kLevel100, kLevel90);
                CopyVisionLevel(kViewOwn, kLevel100, kLevel90);
                gDeductionLastStep = last;
                ApplyDeductionRules(kViewCommon, kLevel90, last, 1);
                const int changed = static_cast<int>(rng() % static_cast<unsigned>(last));
                const int source = static_cast<int>(rng() % static_cast<unsigned>(last + 1));
                int kept[kPlayMeaningFieldCount];
                std::memcpy(kept, gPlayMeanings[changed], sizeof kept);
                std::memcpy(gPlayMeanings[changed], gPlayMeanings[source], sizeof kept);
                NotePlayMeaningsWritten(changed, changed);
                gDeductionLastStep = static_cast<int>(rng() % static_cast<unsigned>(last + 1));
                ApplyDeductionRules(kViewOwn, kLevel90, last, 1);
                std::memcpy(gPlayMeanings[changed], kept, sizeof kept);
                NotePlayMeaningsWritten(changed, changed);
                const TriggerAnswerCheck check = GetKeptTriggerAnswerCheck();
                ASSERT_EQ(check.mismatches, 0) << "deal " << deal << " card " << card;
            }
            PlayOn(rng, Play::Computer);
        }
    }
    const long read = GetKeptTriggerAnswerCheck().keptAnswersRead;
    CheckKeptTriggerAnswers(false);
    RestoreDefaults();
    EXPECT_GT(read, kDeals * 50L);
}

// One fact of the contract or the rules that the triggers or the step facts
// read, changed.
void ChangeOneFactRead(std::mt19937& rng)
{
    switch (rng() % 5) {
    case 0: gRuleCardPlayLevel.current = static_cast<int>(rng() % 4); break;
    case 1: gRuleSignalByBelote.current = !gRuleSignalByBelote.current; break;
    case 2: gRuleDiscardSignalConvention.current = (gRuleDiscardSignalConvention.current + 1) % 5; break;
    case 3: gRuleAntiSqueezeSignal.current = !gRuleAntiSqueezeSignal.current; break;
    default: gContractValue = gContractValue == kNone ? 20 : kNone; break;
    }
}

// The common view's walks kept from one rebuild to the next follow the
// history taken back and played otherwise, a changed fact of the contract or
// the rules, a record another walk read changed, and the cards and leads
// played since: at every point the rebuilt vision, the card readings, the
// signal records and the context and record left shared equal those of the
// walk of every step built afresh (which leaves the kept walks as they
// were).
TEST(DeductionTriggers, WalksKeptForTheNextRebuildFollowTheHistoryAndTheRules)
{
    std::mt19937 rng(20261231);
    long rewinds = 0, changes = 0, records = 0;
    const long carriedBefore = CountWalksTakenFromEarlierRebuilds();
    for (int deal = 0; deal < kDeals / 2; ++deal) {
        const Play play = deal % 2 ? Play::Computer : Play::Random;
        const std::mt19937 dealRng = rng;
        SetUpDeal(rng, play, kSetUp);
        std::vector<PlayStep> played;
        while (gPlayPosition < 31) {
            const Outcome keptWalks = Rebuild(false);
            std::string difference = FirstDifference(Rebuild(true), keptWalks);
            ASSERT_TRUE(difference.empty()) << "deal " << deal << " position " << gPlayPosition << ": " << difference;
            const unsigned roll = rng() % 8;
            if (roll == 0 && !played.empty()) {
                // The same deal again, played up to an earlier card.
                const std::size_t keep = rng() % played.size();
                std::mt19937 again = dealRng;
                SetUpDeal(again, play, kSetUp);
                played.resize(keep);
                for (const PlayStep& card : played) ASSERT_TRUE(PlayCard(card.suit, card.slot, card.flags));
                ++rewinds;
                continue;
            }
            if (roll == 2 && gPlayPosition >= 2) {
                // The rules run once over the own view with another step's
                // record copied over an earlier one, which is then put back.
                const int changed = static_cast<int>(rng() % static_cast<unsigned>(gPlayPosition - 1));
                const int source = static_cast<int>(rng() % static_cast<unsigned>(gPlayPosition - 1));
                int kept[kPlayMeaningFieldCount];
                std::memcpy(kept, gPlayMeanings[changed], sizeof kept);
                std::memcpy(gPlayMeanings[changed], gPlayMeanings[source], sizeof kept);
                NotePlayMeaningsWritten(changed, changed);
                ApplyDeductionRules(kViewOwn, kLevel90, gPlayPosition - 1, 1);
                std::memcpy(gPlayMeanings[changed], kept, sizeof kept);
                NotePlayMeaningsWritten(changed, changed);
                ++records;
                continue;
            }
            if (roll == 1) {
                const RuleOptions rules = gRuleOptions;
                const int contract = gContractValue;
                ChangeOneFactRead(rng);
                const Outcome changedPlain = Rebuild(true);
                difference = FirstDifference(changedPlain, Rebuild(false));
                gRuleOptions = rules;
                gContractValue = contract;
                ASSERT_TRUE(difference.empty())
                    << "deal " << deal << " position " << gPlayPosition << " changed: " << difference;
                ++changes;
                continue;
            }
            const int before = gPlayPosition;
            PlayOn(rng, play);
            if (gPlayPosition == before) break;
            played.push_back(gPlayHistory[before]);
        }
    }
    RestoreDefaults();
    EXPECT_GT(rewinds, kDeals / 4);
    EXPECT_GT(changes, kDeals / 4);
    EXPECT_GT(records, kDeals / 4);
    EXPECT_GT(CountWalksTakenFromEarlierRebuilds() - carriedBefore, kDeals * 20L);
}

// The highest card of lo..hi still out at step t, one slot at a time.
int HighestOutPlainly(int t, int suit, int lo, int hi)
{
    for (int k = hi > 9 ? 9 : hi; k >= (lo < 0 ? 0 : lo); --k)
        if (CountOutInRangeAtTimePlainly(t, suit, k, k) == 1) return k;
    return -1;
}

// The cards out at each step, kept while the rules run at an uncertain
// level, count as the plain count does and give the same highest card out
// for every step, suit and range at every point of random deals of every
// kind of play, after the common view's certain level or the history
// changed (a cell moved by hand, the deal played on or taken back), and are
// not kept for rules that write the level the count reads.
TEST(DeductionTriggers, CardsOutKeptForTheRulesCountAsThePlainCount)
{
    std::mt19937 rng(20261232);
    long compared = 0;
    const auto expectSameCounts = [&](const char* when, int deal) {
        KeepOutCardsForRules(kViewCommon, rng() % 2 ? kLevel70 : kLevel90);
        ASSERT_TRUE(gOutCardsAtSteps.wanted);
        for (int t = 0; t < kPlayStepCount; ++t)
            for (int suit = 0; suit < 4; ++suit)
                for (int lo = -1; lo <= 10; ++lo)
                    for (int hi = lo - 1; hi <= 10; ++hi) {
                        const int plain = CountOutInRangeAtTimePlainly(t, suit, lo, hi);
                        ASSERT_EQ(CountOutInRangeAtTime(t, suit, lo, hi), plain)
                            << when << " deal " << deal << " position " << gPlayPosition << " step " << t << " suit "
                            << suit << " slots " << lo << ".." << hi;
                        ASSERT_EQ(HighestOutSlotInRangeAtTime(t, suit, lo, hi), HighestOutPlainly(t, suit, lo, hi))
                            << when << " deal " << deal << " step " << t << " suit " << suit << " slots " << lo
                            << ".." << hi;
                        ++compared;
                    }
        StopKeepingOutCards();
    };
    for (Play play : {Play::Random, Play::Computer, Play::Melds}) {
        for (int deal = 0; deal < kDeals / 10; ++deal) {
            SetUpDeal(rng, play, kSetUp);
            for (int card = 0; card < 32; ++card) {
                RecomputeVision();
                expectSameCounts("rebuilt", deal);
                // A cell of the certain level moved by hand, then put back.
                int& cell = gVisionTable[kViewCommon][kLevel100][rng() % 4][rng() % 10];
                const int kept = cell;
                cell = kept == kCellNoCard ? 0 : kept < kCellPlayedBase ? kCellPlayedBase : kCellNoCard;
                expectSameCounts("cell moved", deal);
                cell = kept;
                expectSameCounts("cell put back", deal);
                PlayOn(rng, play);
            }
            // Another deal: a history shorter than the last one read.
            SetUpDeal(rng, play, kSetUp);
            RecomputeVision();
            expectSameCounts("new deal", deal);
        }
    }
    KeepOutCardsForRules(kViewCommon, kLevel100);
    EXPECT_EQ(CountOutInRangeAtTime(0, 0, 0, 9), CountOutInRangeAtTimePlainly(0, 0, 0, 9));
    EXPECT_FALSE(gOutCardsAtSteps.kept);
    RestoreDefaults();
    EXPECT_GT(compared, 1000000);
}

}  // namespace
