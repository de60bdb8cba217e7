// The walk of the deduction rules leaves out the steps where a rule's trigger
// fails, is built once for the passes of a level, and is moved to the other
// level of the view by asking again only the triggers that read the level. At
// every step of random deals of every variant and rule mix (the computer's
// own cards, the signal conventions, the signal options, melds), the rebuilt
// vision, the card readings, the signal records and the context and record
// the rules leave shared equal, field by field, those of the walk in which
// every rule reads every step.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "ai/play/card_choice.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/meld_finder.h"
#include "ai/play/play_deductions.h"
#include "ai/play/play_meanings.h"
#include "ai/play/play_step_context.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/belote.h"
#include "engine/meld_declaration.h"
#include "engine/melds.h"
#include "files/rule_options.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDeals = 40;
#else
constexpr int kDeals = 200;
#endif

struct Outcome {
    int table[kViewCount][kLevelSlots][4][10];
    int exact[kViewCount][kLevelSlots][4][4];
    int min[kViewCount][kLevelSlots][4][4];
    int max[kViewCount][kLevelSlots][4][4];
    int meanings[kPlayStepCount][kPlayMeaningFieldCount];
    SignalRecord signals[kPlayStepCount];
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
    std::memcpy(o.table, gVisionTable, sizeof o.table);
    std::memcpy(o.exact, gVisionExactCount, sizeof o.exact);
    std::memcpy(o.min, gVisionMinCount, sizeof o.min);
    std::memcpy(o.max, gVisionMaxCount, sizeof o.max);
    std::memcpy(o.meanings, gPlayMeanings, sizeof o.meanings);
    for (int i = 0; i < kPlayStepCount; ++i) o.signals[i] = gSignalRecords[i];
    o.context = gPlayStepContext;
    o.meaning = gPlayStepMeaning;
    return o;
}

// The first part where the two differ, or empty.
std::string FirstDifference(const Outcome& a, const Outcome& b)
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
    for (int i = 0; i < kPlayStepCount; ++i) {
        for (int f = 0; f < kPlayMeaningFieldCount; ++f)
            if (a.meanings[i][f] != b.meanings[i][f]) return "reading of step " + std::to_string(i);
        const SignalRecord &x = a.signals[i], &y = b.signals[i];
        if (x.discardSignal != y.discardSignal || x.followSignal != y.followSignal || x.player != y.player ||
            x.suit != y.suit)
            return "signal record of step " + std::to_string(i);
    }
    if (std::memcmp(&a.context, &b.context, sizeof a.context) != 0) return "shared step context";
    if (std::memcmp(&a.meaning, &b.meaning, sizeof a.meaning) != 0) return "shared step record";
    return {};
}

enum class Play { Random, Computer, Melds };

void SetUpDeal(std::mt19937& rng, Play play)
{
    CardOptions o = RandomOptions(rng);
    if (play == Play::Melds) o.variant = rng() % 2 ? kClassique : kModerne;
    DealRandomCardPlay(rng, o);
    ClearPlayMeanings();
    gRuleDiscardSignalConvention.current = static_cast<int>(rng() % 5);
    gRuleAntiSqueezeSignal.current = rng() % 4 != 0;
    gRuleSignalByBelote.current = rng() % 2;
    gRuleGiveTrumpCount.current = rng() % 2;
    if (play != Play::Melds) return;
    gRuleMeldsAllowed.current = 1;
    gRuleNoTurnedCard.current = rng() % 2;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            if (gTrueDeal[s][k] == gTaker) gDealtDeck[20] = s * 8 + GetRankOfSlot(k);
    ClearMeldRecords();
}

void PlayOn(std::mt19937& rng, Play play)
{
    if (play == Play::Melds && gPlayPosition < 4) {
        FindMelds(0, gTrump);
        std::uint8_t pressed[kMeldButtonCount] = {};
        for (int t : gFoundMeldTypes)
            if (t != kMeldNone && rng() % 4 != 0) pressed[t] = 1;
        gPlayHistory[gPlayPosition].player = gCurrentPlayer;
        CollectMeldsOfPosition(gPlayPosition, gCurrentPlayer, pressed);
    }
    if (play == Play::Computer) {
        ChooseComputerCard();
        const int status = GetBeloteStatusOfCard(gCurrentPlayer, gChosenCardSuit, gChosenCardSlot);
        const std::uint32_t flags = status == kBeloteFirst ? kFlagBelote : status == kBeloteSecond ? kFlagRebelote : 0;
        if (!PlayCard(gChosenCardSuit, gChosenCardSlot, flags)) PlayRandomLegalCard(rng);
    } else {
        PlayRandomLegalCard(rng);
    }
    if (play == Play::Melds) ResolveMelds();
}

void RestoreDefaults()
{
    gRuleDiscardSignalConvention.current = 0;
    gRuleAntiSqueezeSignal.current = 0;
    gRuleSignalByBelote.current = 0;
    gRuleGiveTrumpCount.current = 0;
    gRuleMeldsAllowed.current = 0;
    gRuleNoTurnedCard.current = 1;
}

TEST(DeductionTriggers, TheWalkLeavingOutUntriggeredStepsEqualsTheWalkOfEveryStep)
{
    std::mt19937 rng(20261228);
    for (Play play : {Play::Random, Play::Computer, Play::Melds}) {
        for (int deal = 0; deal < kDeals; ++deal) {
            SetUpDeal(rng, play);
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

}  // namespace
