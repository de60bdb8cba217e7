// What a card decision keeps for its length (split weighings, probable counts,
// trick predictions, suit-trick walks, levels repeating a higher one) gives the
// same decision as computing every query afresh: at every step of random deals
// of every variant and rule mix, the decision is made both ways and the
// candidate records, the suit statistics and score values, the possible trick
// winners, the card, the Belote call and the explanations compared field by
// field.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "ai/play/candidate_card.h"
#include "ai/play/card_features.h"
#include "ai/play/card_choice.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/decision_memo.h"
#include "ai/vision/suit_tricks.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "tests/ai/random_play_support.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

// The suit statistics, score values and possible trick winners that the
// candidate features are made of: the ones the rules read only through the
// records, and the ones the features after them read directly.
struct FeatureTable {
    const char* name;
    const void* data;
    std::size_t bytes;
};
#define KEPT_TABLE(table) FeatureTable{#table, &table, sizeof table}
const FeatureTable kFeatureTables[] = {
    KEPT_TABLE(gTeamTopRun), KEPT_TABLE(gOppTeamMaxInSuit), KEPT_TABLE(gSureTricks), KEPT_TABLE(gSureTricksBound),
    KEPT_TABLE(gSureTricksPlain), KEPT_TABLE(gPartnerMaxInSuit), KEPT_TABLE(gLongTricks),
    KEPT_TABLE(gLongTricksPlain), KEPT_TABLE(gLongTricksBound), KEPT_TABLE(gLongTricksCapped),
    KEPT_TABLE(gSureTricksRuffSafe), KEPT_TABLE(gOppSureTricks), KEPT_TABLE(gOppLongTricks),
    KEPT_TABLE(gOppLongTricksPlain), KEPT_TABLE(gOppMaxInSuit), KEPT_TABLE(gOppSureFromBottom),
    KEPT_TABLE(gOtherSuitsLongTricks), KEPT_TABLE(gSureOverPartner), KEPT_TABLE(gSureOverPartnerOthers),
    KEPT_TABLE(gTopTwoWithTeam), KEPT_TABLE(gTopOneWithTeam), KEPT_TABLE(gHasSureTrick), KEPT_TABLE(gTopWithSelf),
    KEPT_TABLE(gTopWithPartner), KEPT_TABLE(gTopWithNext), KEPT_TABLE(gTopWithSelfOverPartner),
    KEPT_TABLE(gTopMaybeNext), KEPT_TABLE(gTopMaybeNextPartner), KEPT_TABLE(gPlainSureTricks),
    KEPT_TABLE(gPlainSureTricksPlain), KEPT_TABLE(gPlainLongTricks), KEPT_TABLE(gPlainLongTricksCapped),
    KEPT_TABLE(gSuitsWithSureHeld), KEPT_TABLE(gSureTricksInVoids), KEPT_TABLE(gSureTricksInVoids2),
    KEPT_TABLE(gSuitsNoSureOpenLead), KEPT_TABLE(gSuitsShortOfSure), KEPT_TABLE(gSuitsPartnerVoid),
    KEPT_TABLE(gOppSureTricksPlain), KEPT_TABLE(gOppLongTricksSum), KEPT_TABLE(gOppLongTricksPlainSum),
    KEPT_TABLE(gOppSureTricksAll), KEPT_TABLE(gSureOverPartnerSum), KEPT_TABLE(gSuitsWithSure),
    KEPT_TABLE(gSuitsSureOrTopOne), KEPT_TABLE(gSuitsSureOrTopTwo), KEPT_TABLE(gAllPlainSure),
    KEPT_TABLE(gAllPlainSureOrTopTwo), KEPT_TABLE(gSuitsTopWithSelf), KEPT_TABLE(gSuitsTopWithPartner),
    KEPT_TABLE(gSuitsTopWithNext), KEPT_TABLE(gSuitsTopWithSelfShort), KEPT_TABLE(gSuitsTopOverPartner),
    KEPT_TABLE(gSuitsTopMaybeNext), KEPT_TABLE(gSuitsTopMaybeNextPartner), KEPT_TABLE(gSuitsTopLong),
    KEPT_TABLE(gSuitsSureWithoutTop), KEPT_TABLE(gNextLiveSuits), KEPT_TABLE(gPointsLeft),
    KEPT_TABLE(gAverageTrickPoints), KEPT_TABLE(gSuitPointsOut), KEPT_TABLE(gSuitTopFourPoints),
    KEPT_TABLE(gSuitTopPoints), KEPT_TABLE(gOwnMasterPoints), KEPT_TABLE(gPartnerLowestPoints),
    KEPT_TABLE(gExtraPoints), KEPT_TABLE(gExtraPointsSeen), KEPT_TABLE(gPossibleBelote),
    KEPT_TABLE(gPartnerSequenceTopShown), KEPT_TABLE(gTrickPointsFor), KEPT_TABLE(gTrickPointsAgainst),
    KEPT_TABLE(gLastTwoCardsSafe), KEPT_TABLE(gTeamTarget), KEPT_TABLE(gOpponentTarget), KEPT_TABLE(gTeamNeed),
    KEPT_TABLE(gOpponentNeed), KEPT_TABLE(gGameNeed), KEPT_TABLE(gTeamNeedAfterTrick),
    KEPT_TABLE(gOpponentNeedAfterTrick), KEPT_TABLE(gGameNeedAfterTrick), KEPT_TABLE(gOpponentNeedSlot),
    KEPT_TABLE(gOpponentsCanReachTarget), KEPT_TABLE(gOppTopTrumpDecides), KEPT_TABLE(gOwnSequenceCardShown),
    KEPT_TABLE(gWinnerCount), KEPT_TABLE(gWinnerPlayers), KEPT_TABLE(gWinnerSuits), KEPT_TABLE(gWinnerIsPlayer),
    KEPT_TABLE(gWinnerIsTeam), KEPT_TABLE(gOnlyTeamCanWin), KEPT_TABLE(gOnlyTeamWinner),
};
#undef KEPT_TABLE

std::vector<std::vector<unsigned char>> CopyFeatureTables()
{
    std::vector<std::vector<unsigned char>> copies;
    for (const FeatureTable& t : kFeatureTables) {
        const auto* bytes = static_cast<const unsigned char*>(t.data);
        copies.emplace_back(bytes, bytes + t.bytes);
    }
    return copies;
}

struct Decision {
    std::vector<CandidateCard> records;
    int suit, slot, beloteCall, candidate;
    std::vector<int> explanations;
    std::vector<std::vector<unsigned char>> tables;
};

Decision Decide(bool keep)
{
    gDecisionMemoAllowed = keep;
    RecomputeVision();
    ChooseComputerCard();
    gDecisionMemoAllowed = true;
    return Decision{std::vector<CandidateCard>(gCandidateCards, gCandidateCards + gCandidateCount),
                    gChosenCardSuit,
                    gChosenCardSlot,
                    gChosenCardBeloteCall,
                    gChosenCardCandidate,
                    std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount),
                    CopyFeatureTables()};
}

// The first difference, or "" when the two decisions agree.
std::string Compare(const Decision& plain, const Decision& kept)
{
    if (plain.records.size() != kept.records.size()) return "candidate count";
    for (std::size_t i = 0; i < plain.records.size(); ++i)
        for (int field = 0; field < kCardFieldCount; ++field)
            if (plain.records[i].field[field] != kept.records[i].field[field])
                return "candidate " + std::to_string(i) + " field " + std::to_string(field) + ": " +
                       std::to_string(plain.records[i].field[field]) + " plain, " +
                       std::to_string(kept.records[i].field[field]) + " kept";
    if (plain.suit != kept.suit || plain.slot != kept.slot || plain.candidate != kept.candidate) return "card";
    if (plain.beloteCall != kept.beloteCall) return "belote call";
    if (plain.explanations != kept.explanations) return "explanations";
    for (std::size_t i = 0; i < plain.tables.size(); ++i)
        if (plain.tables[i] != kept.tables[i]) return kFeatureTables[i].name;
    return "";
}

void CompareOverDeals(std::uint32_t seed, int deals, bool computerPlays)
{
    std::mt19937 rng(seed);
    for (int deal = 0; deal < deals; ++deal) {
        const CardOptions o = RandomOptions(rng);
        DealRandomCardPlay(rng, o);
        for (int card = 0; card < 32; ++card) {
            const Decision plain = Decide(false);
            const Decision kept = Decide(true);
            const std::string difference = Compare(plain, kept);
            ASSERT_EQ(difference, "") << "deal " << deal << " variant " << o.variant << " trump " << o.trump
                                      << " step " << gPlayPosition;
            const std::uint32_t flags = kept.beloteCall == 1 ? kFlagBelote : kept.beloteCall == 2 ? kFlagRebelote : 0;
            if (!computerPlays || !PlayCard(kept.suit, kept.slot, flags)) PlayRandomLegalCard(rng);
        }
    }
}

TEST(DecisionMemo, KeptQueriesGiveTheDecisionOfFreshOnesAtEveryStep)
{
    CompareOverDeals(20270201u, 60, false);
    CompareOverDeals(20270202u, 60, true);
}

// The same with melds declared in the first trick and the signal conventions
// and anti-squeeze signal drawn, the computer playing its cards.
TEST(DecisionMemo, KeptQueriesGiveTheDecisionOfFreshOnesWithMeldsAndSignals)
{
    std::mt19937 rng(20270206u);
    for (int deal = 0; deal < 40; ++deal) {
        const Play play = deal % 2 == 0 ? Play::Melds : Play::Computer;
        SetUpDeal(rng, play);
        for (int card = 0; card < 32; ++card) {
            if (play == Play::Melds) DeclareSomeMelds(rng);
            const Decision plain = Decide(false);
            const Decision kept = Decide(true);
            ASSERT_EQ(Compare(plain, kept), "") << "deal " << deal << " step " << gPlayPosition;
            const std::uint32_t flags = kept.beloteCall == 1 ? kFlagBelote : kept.beloteCall == 2 ? kFlagRebelote : 0;
            if (!PlayCard(kept.suit, kept.slot, flags)) PlayRandomLegalCard(rng);
            if (play == Play::Melds) ResolveMelds();
        }
    }
    RestoreDefaults();
}

// Within a decision every suit at 70% is kept at 90% or above exactly when the
// view holds the same cells and counts at both levels; 100% is its own, and
// no level is kept below itself.
TEST(DecisionMemo, SeventyIsKeptAsNinetyOnlyWhenTheLevelsAreAlike)
{
    std::mt19937 rng(20270203u);
    int alike = 0, apart = 0;
    for (int deal = 0; deal < 20; ++deal) {
        DealRandomCardPlay(rng, RandomOptions(rng));
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            CompletePendingVision();
            const DecisionMemoScope memo;
            for (int view = 0; view < kViewCount; ++view) {
                const auto alikeIn = [&](auto& table) {
                    return std::memcmp(table[view][kLevel70], table[view][kLevel90], sizeof table[view][0]) == 0;
                };
                const bool same = alikeIn(gVisionTable) && alikeIn(gVisionMinCount) && alikeIn(gVisionMaxCount);
                bool allRaised = true;
                for (int suit = 0; suit < 4; ++suit) {
                    allRaised = allRaised && GetSuitsKeptLevel(view, kLevel70, suit) >= kLevel90;
                    EXPECT_GE(GetSuitsKeptLevel(view, kLevel90, suit), kLevel90);
                    EXPECT_EQ(GetSuitsKeptLevel(view, kLevel100, suit), kLevel100);
                }
                EXPECT_EQ(allRaised, same);
                (same ? alike : apart) += 1;
            }
            PlayRandomLegalCard(rng);
        }
    }
    // Both cases were seen.
    EXPECT_GT(alike, 0);
    EXPECT_GT(apart, 0);
}

// A query of one or two suits is kept at the highest level from its own up
// whose cells and counts of those suits are all the same; outside a decision
// every level is its own.
TEST(DecisionMemo, SuitQueriesAreKeptAtTheHighestLevelWithTheSameSuitCells)
{
    const auto alike = [](int view, int a, int b, int suit) {
        bool same = std::memcmp(gVisionTable[view][a][suit], gVisionTable[view][b][suit],
                                sizeof gVisionTable[view][a][suit]) == 0;
        for (int p = 0; p < 4; ++p)
            same = same && gVisionMinCount[view][a][p][suit] == gVisionMinCount[view][b][p][suit] &&
                   gVisionMaxCount[view][a][p][suit] == gVisionMaxCount[view][b][p][suit];
        return same;
    };
    // The highest level reached from level through alike levels, for every suit listed.
    const auto expected = [&](int view, int level, std::vector<int> suits) {
        int top = level;
        const auto allAlike = [&](int a) {
            for (int suit : suits)
                if (suit >= 0 && suit <= 3 && !alike(view, a, a + 1, suit)) return false;
            return true;
        };
        while (top < kLevel100 && allAlike(top)) ++top;
        return top;
    };
    std::mt19937 rng(20270205u);
    int raised = 0, own = 0;
    for (int deal = 0; deal < 20; ++deal) {
        DealRandomCardPlay(rng, RandomOptions(rng));
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            CompletePendingVision();
            EXPECT_EQ(GetSuitsKeptLevel(kViewOwn, kLevel70, 0), kLevel70);
            const DecisionMemoScope memo;
            for (int view = 0; view < kViewCount; ++view)
                for (int level = kLevel70; level <= kLevel100; ++level)
                    for (int a = -1; a < 4; ++a)
                        for (int b = a; b < 4; ++b) {
                            const int kept = GetSuitsKeptLevel(view, level, a, b);
                            ASSERT_EQ(kept, expected(view, level, {a, b}))
                                << "deal " << deal << " step " << gPlayPosition << " view " << view << " level "
                                << level << " suits " << a << " " << b;
                            (kept > level ? raised : own) += 1;
                        }
            PlayRandomLegalCard(rng);
        }
    }
    EXPECT_GT(raised, 0);
    EXPECT_GT(own, 0);
}

// What a suit-trick walk answers and the part of its state read after it.
struct WalkAnswer {
    int result, count, firstPartnerSlot, trickRounds, goingOn;
    bool operator==(const WalkAnswer&) const = default;
};

using WalkFunction = int (*)(int, int, int, int, int);

WalkAnswer Walk(WalkFunction walk, int view, int level, int p, int suit, int probability)
{
    const int result = walk(view, level, p, suit, probability);
    return {result, gSureTrickCount, gSureTrickFirstPartnerSlot, gSureTrickTrickRounds, gSureTrickGoingOn};
}

// Every walk of every view, level, seat, suit and probability, asked first
// and again inside a decision, answers as the walk made outside one, at every
// step of random deals of every variant and rule mix. Each decision asks the
// walks without probable lengths first, then another asks those with them
// first, since a walk with them that weighed nothing is kept for the walk
// without them as well.
TEST(DecisionMemo, KeptSuitTrickWalksAnswerAsFreshOnesAtEveryStep)
{
    const WalkFunction walks[] = {CountSureTricksInSuit, CountPossibleTricksInSuit, CountRoundsToEstablishOwnTop};
    std::mt19937 rng(20270204u);
    for (int deal = 0; deal < 24; ++deal) {
        DealRandomCardPlay(rng, RandomOptions(rng));
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            CompletePendingVision();
            std::vector<WalkAnswer> fresh;
            const auto each = [&](bool probableFirst, auto ask) {
                for (WalkFunction walk : walks)
                    for (int view = 0; view < kViewCount; ++view)
                        for (int level = kLevel70; level <= kLevel100; ++level)
                            for (int p = 0; p < 4; ++p)
                                for (int suit = 0; suit < 4; ++suit)
                                    for (int i = 0; i < 2; ++i) {
                                        const int probability = probableFirst ? 1 - i : i;
                                        ask(Walk(walk, view, level, p, suit, probability), probability);
                                    }
            };
            each(false, [&](const WalkAnswer& a, int) { fresh.push_back(a); });
            for (bool probableFirst : {false, true}) {
                const DecisionMemoScope memo;
                for (int round = 0; round < 2; ++round) {
                    std::size_t i = 0;
                    each(probableFirst, [&](const WalkAnswer& a, int probability) {
                        // The fresh answers stand in the order without probable lengths first.
                        const std::size_t at = probableFirst ? (i ^ 1) : i;
                        ASSERT_TRUE(a == fresh[at]) << "deal " << deal << " step " << gPlayPosition << " walk " << at
                                                    << " probability " << probability << " round " << round
                                                    << (probableFirst ? " probable first" : "");
                        ++i;
                    });
                }
            }
            PlayRandomLegalCard(rng);
        }
    }
}

TEST(DecisionMemo, OnlyTheDecisionKeepsQueries)
{
    EXPECT_FALSE(IsDecisionMemoOpen());
    {
        const DecisionMemoScope outer;
        EXPECT_TRUE(IsDecisionMemoOpen());
        const std::uint32_t generation = gDecisionMemoGeneration;
        {
            const DecisionMemoScope inner;
            EXPECT_EQ(gDecisionMemoGeneration, generation);
        }
        EXPECT_TRUE(IsDecisionMemoOpen());
    }
    EXPECT_FALSE(IsDecisionMemoOpen());
    // Outside a decision every level is its own.
    for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(GetSuitsKeptLevel(kViewOwn, kLevel70, suit), kLevel70);
    gDecisionMemoAllowed = false;
    {
        const DecisionMemoScope refused;
        EXPECT_FALSE(IsDecisionMemoOpen());
    }
    gDecisionMemoAllowed = true;
}

}  // namespace
