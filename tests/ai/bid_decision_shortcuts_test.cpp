// The bid decision's shortcuts leave the decision exactly as the plain
// computation does: at every computer bid of whole games of each variant in
// several rule mixes, and at random turns of random auctions of each variant
// (coinchée ones with rising suit bids, doubles and passes), the decision made
// with the shortcuts off and then on gives the same bid, value and row, the
// same explanations and chosen meaning, the same selection and the same
// candidate rows, field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/bid_decision.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/coinche_stages.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/made_bid_scores.h"
#include "ai/rules/bid_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/deck.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"
#include "tests/ai/bid_deal_fixture.h"
#include "tests/engine/game_driver.h"
#include "tests/engine/turn_watch.h"

namespace {

// Every shortcut of the bid decision on or off together.
void UseShortcuts(bool on)
{
    GiveBackTriedMeaningsWithOutcome(!on);
    KeepTriedFamiliesAcrossDecisions(on);
    ScreenCapotTrumps(on);
    ScreenCapotScan(on);
    DeferPassedOverRows(on);
    PassOverValuesWithoutChoice(on);
    KeepMadeBidScores(on);
    DeferScoreFlagsOfPassedOverValues(on);
    PassOverTriesByKnownMeanings(on);
}

struct Decision {
    int code = 0, value = 0, candidate = 0, riskExplanation = 0;
    int coincheRisk = 0, triedValue = 0, firstPrudentValue = 0, preemptive = 0;
    BidMeaning meaning;
    std::vector<int> explanations, selection, rows;
    // What the last rule run left: its position, current row and ids.
    const int* runPosition = nullptr;
    int runRow = 0, runLevel = 0;
    std::vector<int> ids;
};

Decision Decide(bool shortcuts)
{
    UseShortcuts(shortcuts);
    RecomputeVision();
    ChooseComputerBid();
    Decision d;
    d.code = gChosenBidCode;
    d.value = gChosenBidValue;
    d.candidate = gChosenBidCandidate;
    d.riskExplanation = gBidRiskExplanation;
    d.coincheRisk = gCoincheRiskLevel;
    d.triedValue = gCoincheTriedValue;
    d.firstPrudentValue = gCoincheFirstPrudentValue;
    d.preemptive = gCoinchePreemptiveChosen;
    d.meaning = gChosenBidMeaning;
    d.explanations.assign(gExplanationIds, gExplanationIds + gExplanationCount);
    d.selection.assign(gRuleSelRows, gRuleSelRows + gRuleSelCount);
    d.runPosition = gRuleRun.position;
    d.runRow = gRuleRun.currentRow;
    d.runLevel = gRuleRun.defaultLevel;
    d.ids.assign(gRuleSelIds, gRuleSelIds + gRuleSelIdCount);
    for (int r = 0; r < gBidCandidateCount; ++r)
        d.rows.insert(d.rows.end(), gBidCandidates[r].field, gBidCandidates[r].field + kBidFieldCount);
    return d;
}

std::string FirstDifference(const Decision& a, const Decision& b)
{
    if (a.code != b.code || a.value != b.value || a.candidate != b.candidate) return "the bid";
    if (a.explanations != b.explanations) return "the explanations";
    if (a.riskExplanation != b.riskExplanation || a.coincheRisk != b.coincheRisk) return "the risk";
    if (a.triedValue != b.triedValue || a.firstPrudentValue != b.firstPrudentValue) return "the tried values";
    if (a.preemptive != b.preemptive) return "the preemptive choice";
    const BidMeaning &m = a.meaning, &n = b.meaning;
    if (m.kind != n.kind || m.trumps != n.trumps || m.aces != n.aces || m.tens != n.tens || m.request != n.request)
        return "the chosen meaning";
    if (a.selection != b.selection) return "the selection";
    if (a.runPosition != b.runPosition || a.runRow != b.runRow || a.runLevel != b.runLevel || a.ids != b.ids)
        return "the last rule run";
    if (a.rows.size() != b.rows.size()) return "the number of rows";
    for (size_t i = 0; i < a.rows.size(); ++i)
        if (a.rows[i] != b.rows[i])
            return "row " + std::to_string(i / kBidFieldCount) + " field " + std::to_string(i % kBidFieldCount);
    return {};
}

// The plain decision, then the one with the shortcuts, which the game goes on with.
std::string CompareDecisions()
{
    const Decision plain = Decide(false);
    return FirstDifference(plain, Decide(true));
}

struct RuleMix {
    int variant;
    bool relayCapots, allow170, sacrifice, preemptive;
    int opening80Type, riskStyle, capotRiskStyle;
};

const RuleMix kMixes[] = {
    {kClassique, false, false, false, false, 0, 1, 0}, {kTournoi, false, false, false, false, 0, 2, 0},
    {kModerne, false, false, false, false, 0, 0, 0},   {kModerne, false, false, false, false, 0, 2, 0},
    {kCoinchee, false, false, false, false, 0, 1, 0},  {kCoinchee, true, true, false, true, 1, 2, 2},
    {kCoinchee, true, false, true, false, 0, 0, 1},    {kCoinchee, false, true, true, true, 1, 1, 0},
};

void ApplyMix(const RuleMix& mix)
{
    gRuleBeloteType.current = mix.variant;
    gRuleRelayCapots.current = mix.relayCapots;
    gRuleAllow170.current = mix.allow170;
    gRuleSacrificeBids.current = mix.sacrifice;
    gRulePreemptiveBids.current = mix.preemptive;
    gRuleOpening80Type.current = mix.opening80Type;
    gRuleRiskStyle.current = mix.riskStyle;
    gRuleCapotRiskStyle.current = mix.capotRiskStyle;
}

// ---- Games played by the computer ----

TEST(BidDecisionShortcuts, EqualThePlainDecisionAtEveryBidOfComputerGames)
{
    std::uint32_t seed = 20261230;
    for (const RuleMix& mix : kMixes) {
        ResetRuleOptionsToDefaults();
        ApplyMix(mix);
        turn_watch::Watch watch(CompareDecisions);
        watch.computerBidsOnly = true;
        std::string failure;
        ASSERT_TRUE(game_driver::PlayComputerGames(seed++, 2, turn_watch::AtBidTurn, &watch, failure)) << failure;
        EXPECT_GT(watch.turns, 20);
        ASSERT_TRUE(watch.failure.empty()) << "variant " << mix.variant << ", " << watch.failure;
    }
    UseShortcuts(true);
    ResetRuleOptionsToDefaults();
}

// ---- Random turns of random auctions ----

// Rising coinchée suit bids, a double now and then, passes: the bids before
// a random turn, which stops before the auction would end.
void RandomCoincheBids(std::mt19937& rng, bid_fixture::Auction& a)
{
    int value = 9, passes = 0;
    bool doubled = false;
    const int length = static_cast<int>(rng() % 12);
    for (int i = 0; i < length; ++i) {
        const int roll = static_cast<int>(rng() % 10);
        if (value >= 10 && !doubled && roll == 0) {
            a.bids.push_back(kBidDouble);
            a.values.push_back(kNone);
            doubled = true;
            passes = 0;
        } else if (!doubled && value < 20 && roll >= 5) {
            value += 1 + static_cast<int>(rng() % 3);
            if (value > 21) value = 21;
            a.bids.push_back(kBidClubs + static_cast<int>(rng() % 4));
            a.values.push_back(value);
            passes = 0;
        } else {
            if (passes + 1 == (value >= 10 ? 3 : 4)) break;
            a.bids.push_back(kBidPass);
            a.values.push_back(kNone);
            ++passes;
        }
    }
    a.position = static_cast<int>(a.bids.size());
}

TEST(BidDecisionShortcuts, EqualThePlainDecisionAtRandomTurnsOfEveryVariant)
{
    std::mt19937 rng(20261231);
    for (const RuleMix& mix : kMixes) {
        for (int turn = 0; turn < 600; ++turn) {
            ResetRuleOptionsToDefaults();
            ApplyMix(mix);
            bid_fixture::Auction a = bid_fixture::RandomAuction(rng, mix.variant);
            a.risk = mix.riskStyle;
            if (mix.variant == kCoinchee) {
                a.turned = {kNone, kNone};
                RandomCoincheBids(rng, a);
            }
            bid_fixture::Setup(a);
            ApplyMix(mix);
            const std::string difference = CompareDecisions();
            ASSERT_TRUE(difference.empty()) << "variant " << mix.variant << " turn " << turn << ": " << difference;
        }
    }
    UseShortcuts(true);
    ResetRuleOptionsToDefaults();
}

// Hands long in one suit's top trumps, where the capot stage may choose
// (the five-card hands above seldom reach it): four to six of the jack,
// nine, ace, ten, king and queen of a suit among eight cards, the rest at
// random, over random auctions.
bid_fixture::Auction CapotHandAuction(std::mt19937& rng, const RuleMix& mix, int& suit, int& fromSuit)
{
    bid_fixture::Auction a = bid_fixture::RandomAuction(rng, mix.variant);
    a.risk = mix.riskStyle;
    a.turned = {kNone, kNone};
    RandomCoincheBids(rng, a);
    suit = static_cast<int>(rng() % 4);
    fromSuit = 4 + static_cast<int>(rng() % 3);
    // Half the time the partner's suit bids are in the long suit, as when
    // he opened it or showed its top trumps.
    if (rng() % 2 == 0)
        for (int i = a.position - 2; i >= 0; i -= 4)
            if (IsSuitBid(a.bids[static_cast<size_t>(i)])) a.bids[static_cast<size_t>(i)] = kBidClubs + suit;
    const int tops[] = {kJack, kNine, kAce, kTen, kKing};
    a.hand.clear();
    for (int i = 0; i < 5; ++i) a.hand.push_back({suit, tops[i]});
    return a;
}

// The last three cards of each hand, as the coinchée deal gives them: the
// player's from his long suit first (queen, then the lowest), then at random.
void DealLastCards(std::mt19937& rng, int player, int suit, int fromSuit)
{
    std::vector<int> left;
    for (int card = 0; card < 32; ++card)
        if (gTrueDeal[card / 8][card % 8] == kNone) left.push_back(card);
    std::shuffle(left.begin(), left.end(), rng);
    std::vector<int> own;
    for (int rank : {kQueen, kSeven, kEight})
        if (static_cast<int>(own.size()) + 5 < fromSuit + 1 && gTrueDeal[suit][rank] == kNone) own.push_back(suit * 8 + rank);
    for (int card : left)
        if (own.size() < 3 && std::find(own.begin(), own.end(), card) == own.end() && card / 8 != suit) own.push_back(card);
    int place = 20;
    auto give = [&place](int p, int card) {
        gDealtDeck[place++] = card;
        DealCardToPlayer(p, card / 8, card % 8);
        CountDealtCard(p, card / 8);
    };
    for (int card : own) give(player, card);
    int seat = GetNextPlayer(player);
    int given = 0;
    for (int card : left) {
        if (std::find(own.begin(), own.end(), card) != own.end()) continue;
        give(seat, card);
        if (++given % 3 == 0) seat = GetNextPlayer(seat);
    }
}

TEST(BidDecisionShortcuts, EqualThePlainDecisionWithEightCardHandsLongInTopTrumps)
{
    std::mt19937 rng(20261227);
    for (const RuleMix& mix : kMixes) {
        if (mix.variant != kCoinchee) continue;
        for (int turn = 0; turn < 1500; ++turn) {
            ResetRuleOptionsToDefaults();
            ApplyMix(mix);
            int suit = 0, fromSuit = 0;
            const bid_fixture::Auction a = CapotHandAuction(rng, mix, suit, fromSuit);
            const int player = bid_fixture::Setup(a);
            DealLastCards(rng, player, suit, fromSuit);
            ApplyMix(mix);
            const std::string difference = CompareDecisions();
            ASSERT_TRUE(difference.empty()) << "variant " << mix.variant << " turn " << turn << ": " << difference;
        }
    }
    UseShortcuts(true);
    ResetRuleOptionsToDefaults();
}

// Openings from eight-card hands long in top trumps, with the team's total a
// little below the game target, so that a bid wins the game at some values and
// not at the next lower one: the one-loser openings at 130 read whether it does.
TEST(BidDecisionShortcuts, EqualThePlainDecisionForOpeningsNearTheGameTarget)
{
    std::mt19937 rng(20261229);
    long turns = 0;
    for (const RuleMix& mix : kMixes) {
        if (mix.variant != kCoinchee) continue;
        for (int turn = 0; turn < 800; ++turn) {
            ResetRuleOptionsToDefaults();
            ApplyMix(mix);
            int suit = 0, fromSuit = 0;
            bid_fixture::Auction a = CapotHandAuction(rng, mix, suit, fromSuit);
            a.position = static_cast<int>(rng() % 4);
            a.bids.assign(static_cast<size_t>(a.position), kBidPass);
            a.values.assign(static_cast<size_t>(a.position), kNone);
            // One or two of the top trumps change for side cards, so that not
            // every hand is a capot.
            for (int swap = static_cast<int>(rng() % 3); swap > 0; --swap) {
                const bid_fixture::Card side{(suit + 1 + static_cast<int>(rng() % 3)) % 4, static_cast<int>(rng() % 8)};
                const bool held = std::any_of(a.hand.begin(), a.hand.end(), [&side](const bid_fixture::Card& c) {
                    return c.suit == side.suit && c.rank == side.rank;
                });
                if (!held) a.hand[rng() % a.hand.size()] = side;
            }
            const int player = bid_fixture::Setup(a);
            DealLastCards(rng, player, suit, fromSuit);
            ApplyMix(mix);
            gGameTotalsBefore[player & 1] = GetGameTargetPoints() - 100 - 10 * static_cast<int>(rng() % 10);
            gGameTotalsBefore[(player & 1) ^ 1] = static_cast<int>(rng() % 3) * 300;
            const std::string difference = CompareDecisions();
            ASSERT_TRUE(difference.empty()) << "variant " << mix.variant << " turn " << turn << ": " << difference;
            ++turns;
        }
    }
    EXPECT_GT(turns, 0);
    UseShortcuts(true);
    ResetRuleOptionsToDefaults();
}

// Auctions met again after many others, by which time what was kept of them
// (meaning families, contexts) may have been taken over by other auctions.
TEST(BidDecisionShortcuts, EqualThePlainDecisionWhenAuctionsComeBackAfterManyOthers)
{
    std::mt19937 rng(20261228);
    for (const RuleMix& mix : kMixes) {
        if (mix.variant != kCoinchee) continue;
        auto randomAuction = [&] {
            bid_fixture::Auction a = bid_fixture::RandomAuction(rng, mix.variant);
            a.risk = mix.riskStyle;
            a.turned = {kNone, kNone};
            RandomCoincheBids(rng, a);
            return a;
        };
        std::vector<bid_fixture::Auction> returning;
        for (int i = 0; i < 6; ++i) returning.push_back(randomAuction());
        for (int round = 0; round < 5; ++round) {
            for (size_t i = 0; i < returning.size() + 80; ++i) {
                const bool back = i < returning.size();
                const bid_fixture::Auction a = back ? returning[i] : randomAuction();
                ResetRuleOptionsToDefaults();
                ApplyMix(mix);
                bid_fixture::Setup(a);
                ApplyMix(mix);
                const std::string difference = CompareDecisions();
                ASSERT_TRUE(difference.empty())
                    << "round " << round << (back ? " returning " : " other ") << i << ": " << difference;
            }
        }
    }
    UseShortcuts(true);
    ResetRuleOptionsToDefaults();
}

// ---- The value scan on its own ----

// The sure opening tables by value from 80 to 150, the stage that runs them
// at the sure level alone, and the tables it runs at each level.
RuleScript OpeningTableAt(int value)
{
    const RuleScript tables[] = {kCoincheTableOpen80TwoAces, kCoincheTableOpen90,  kCoincheTableOpen100,
                                 kCoincheTableOpen110,       kCoincheTableOpen120, kCoincheTableOpen130,
                                 kCoincheTableOpen140,       kCoincheTableOpen150};
    return value >= 10 && value <= 17 ? tables[value - 10] : nullptr;
}

void SureOpeningStage()
{
    if (gCoincheRiskLevel == 0 && OpeningTableAt(gCoincheTriedValue)) RunBidRuleScript(OpeningTableAt(gCoincheTriedValue));
}

void SureOpeningTables(int value, RuleScript* tables)
{
    tables[0] = OpeningTableAt(value);
    tables[1] = tables[2] = tables[3] = nullptr;
}

// The rows and what the scan leaves, scanned from the rows as given.
Decision ScanFrom(const std::vector<CandidateBid>& rows, int high, int low)
{
    std::copy(rows.begin(), rows.end(), gBidCandidates);
    gRuleSelCount = 0;
    ScanBidValues(high, low, SureOpeningStage, nullptr, 0, SureOpeningTables);
    Decision d;
    d.coincheRisk = gCoincheRiskLevel;
    d.triedValue = gCoincheTriedValue;
    d.selection.assign(gRuleSelRows, gRuleSelRows + gRuleSelCount);
    for (int r = 0; r < gBidCandidateCount; ++r)
        d.rows.insert(d.rows.end(), gBidCandidates[r].field, gBidCandidates[r].field + kBidFieldCount);
    return d;
}

// A scan that passes tries over by the meanings the decision knows leaves
// the rows, its last try and its selection as a scan that prepares every try,
// right at its end, whatever follows it: over the rows of coinchée decisions,
// from each value down to each lower one, so that the scan often ends on a try
// it passed over.
TEST(BidDecisionShortcuts, ValueScansPassingTriesOverLeaveTheRowsAsThePlainScan)
{
    std::mt19937 rng(20261228);
    int scans = 0;
    for (const RuleMix& mix : kMixes) {
        if (mix.variant != kCoinchee) continue;
        for (int turn = 0; turn < 150; ++turn) {
            ResetRuleOptionsToDefaults();
            ApplyMix(mix);
            bid_fixture::Auction a = bid_fixture::RandomAuction(rng, mix.variant);
            a.turned = {kNone, kNone};
            if (turn % 2) RandomCoincheBids(rng, a);
            bid_fixture::Setup(a);
            bid_fixture::DealLastThreeCardsEach(rng, a.dealer);
            ApplyMix(mix);
            UseShortcuts(true);
            RecomputeVision();
            ChooseComputerBid();
            const std::vector<CandidateBid> rows(gBidCandidates, gBidCandidates + gBidCandidateCount);
            for (int high = 17; high >= 10; --high)
                for (int low = high; low >= 10; --low) {
                    PassOverTriesByKnownMeanings(false);
                    const Decision plain = ScanFrom(rows, high, low);
                    PassOverTriesByKnownMeanings(true);
                    const std::string difference = FirstDifference(plain, ScanFrom(rows, high, low));
                    ASSERT_TRUE(difference.empty()) << "turn " << turn << " scan " << high << "-" << low << ": " << difference;
                    ++scans;
                }
        }
    }
    EXPECT_GT(scans, 10000);
    UseShortcuts(true);
    ResetRuleOptionsToDefaults();
}

}  // namespace
