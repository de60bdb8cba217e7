// How well the computer plays its cards: matches of whole games between a team
// of computer card players and a team that plays either a random legal card
// or greedily (the highest card that wins the trick so far when it has one,
// else its lowest). Every seat bids by the computer's bidder. Games come in
// mirrored pairs: the same deals twice, the teams' seats swapped, so that the
// cards dealt cancel out; each deal of a game is shuffled from the pair's seed
// and its number alone. Reports the computer team's game win rate, the mean
// points per deal of both teams and the computer team's margin per deal, each
// with its standard error.
// The computer plays at its strongest card-play level (3, the level of a deal
// file's rules), not at the first-run preference (0, the weakest);
// QUORVIN_MATCH_LEVEL sets another. QUORVIN_MATCH_GAMES sets the games per
// match (default 2000).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/deck.h"
#include "engine/random.h"
#include "tests/engine/game_driver.h"

namespace {

enum class Opponent { kRandom, kGreedy };

struct Match {
    Opponent opponent;
    int computerTeam = kTeamNorthSouth;
    std::uint32_t pairSeed = 1;
    int lastDealSeen = -1;
    std::mt19937 random{7};
    // Results of the computer team.
    std::vector<double> dealMargins, ownPoints, otherPoints;
    int gamesWon = 0;
    int gamesPlayed = 0;
};

std::vector<std::pair<int, int>> LegalCards(int player)
{
    std::vector<std::pair<int, int>> legal;
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot <= 9; ++slot)
            if (gTrueDeal[suit][slot] == player && IsCardAllowed(suit, slot)) legal.push_back({suit, slot});
    return legal;
}

// Whether the card would take the trick from the card winning it so far.
bool BeatsTrickSoFar(int suit, int slot)
{
    if (gLedSuit == kNone || gMasterSuit == kNone) return true;
    if (suit == gMasterSuit) return slot > gMasterSlot;
    return gTrump < 4 && suit == gTrump;
}

// Cards ranked by points, then by rank (higher slot) within equal points.
bool Higher(const std::pair<int, int>& a, const std::pair<int, int>& b)
{
    if (kCardPoints[a.second] != kCardPoints[b.second]) return kCardPoints[a.second] > kCardPoints[b.second];
    return a.second > b.second;
}

bool GreedyCard(const std::vector<std::pair<int, int>>& legal, std::pair<int, int>& card)
{
    bool found = false;
    for (const auto& c : legal)
        if (BeatsTrickSoFar(c.first, c.second) && (!found || Higher(c, card))) {
            card = c;
            found = true;
        }
    if (found) return true;
    card = legal.front();
    for (const auto& c : legal)
        if (Higher(card, c)) card = c;
    return true;
}

bool OpponentCard(int player, int& suit, int& slot, void* context)
{
    Match& match = *static_cast<Match*>(context);
    if ((player & 1) == match.computerTeam) return false;
    const auto legal = LegalCards(player);
    if (legal.empty()) return false;
    std::pair<int, int> card = legal.front();
    if (match.opponent == Opponent::kGreedy) GreedyCard(legal, card);
    else card = legal[match.random() % legal.size()];
    suit = card.first;
    slot = card.second;
    return true;
}

// The pack of the next deal depends only on the pair's seed and the deal's
// number, never on how the cards fell before.
void PrepareDealPack(const Match& match, int dealNumber)
{
    for (int c = 0; c < 32; ++c) gLastDeck[c] = c;
    gGatheredDeckValid = false;
    SeedRandom(match.pairSeed * 7919u + static_cast<std::uint32_t>(dealNumber));
}

// After every message: at the end of a deal, its margin, and the pack of the next.
void WatchDeals(void* context)
{
    Match& match = *static_cast<Match*>(context);
    if (!(gReviewMode && !gDealInProgress && gGameInProgress) || gDealNumber == match.lastDealSeen) return;
    match.lastDealSeen = gDealNumber;
    if (gTaker != kAllPassed) {
        const int own = match.computerTeam, other = 1 - match.computerTeam;
        match.dealMargins.push_back(static_cast<double>(gDealGameScores[own] - gDealGameScores[other]));
        match.ownPoints.push_back(static_cast<double>(gDealGameScores[own]));
        match.otherPoints.push_back(static_cast<double>(gDealGameScores[other]));
    }
    if (gGameOutcome != kGameGoesOn) {
        ++match.gamesPlayed;
        if (gGameOutcome == match.computerTeam) ++match.gamesWon;
    }
    PrepareDealPack(match, gDealNumber + 1);
}

double StandardError(const std::vector<double>& values, double& mean)
{
    mean = 0;
    for (double v : values) mean += v;
    mean /= static_cast<double>(values.size());
    double spread = 0;
    for (double v : values) spread += (v - mean) * (v - mean);
    const double n = static_cast<double>(values.size());
    return n > 1 ? std::sqrt(spread / (n - 1) / n) : 0.0;
}

void PlayMatch(benchmark::State& state, Opponent opponent, int variant)
{
    const int pairs = (game_driver::NumberFromEnvironment("QUORVIN_MATCH_GAMES", 2000) + 1) / 2;
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = variant;
    gRuleForcedTakeLast.current = 1;  // no deal is passed out by all four
    gRuleCardPlayLevel.current = game_driver::NumberFromEnvironment("QUORVIN_MATCH_LEVEL", 3);
    Match match;
    match.opponent = opponent;
    game_driver::Options o;
    o.moves = game_driver::MoveSource::kFallbackChoosers;
    o.cardPolicy = OpponentCard;
    o.cardPolicyContext = &match;
    o.windowShown = false;
    game_driver::Driver driver(o);
    std::vector<double> wins;
    for (auto _ : state) {
        for (int pair = 0; pair < pairs; ++pair) {
            for (int side = 0; side < 2; ++side) {
                match.pairSeed = static_cast<std::uint32_t>(1000 + pair);
                match.computerTeam = side == 0 ? kTeamNorthSouth : kTeamEastWest;
                match.lastDealSeen = -1;
                gDealer = kWest;
                PrepareDealPack(match, 1);
                const int before = match.gamesWon;
                if (!driver.PlayGames(1, WatchDeals, &match)) {
                    state.SkipWithError(driver.failure().c_str());
                    return;
                }
                wins.push_back(match.gamesWon > before ? 1.0 : 0.0);
            }
        }
    }
    double winRate = 0, margin = 0, own = 0, other = 0;
    const double winError = StandardError(wins, winRate);
    const bool anyDeal = !match.dealMargins.empty();
    const double marginError = anyDeal ? StandardError(match.dealMargins, margin) : 0.0;
    const double ownError = anyDeal ? StandardError(match.ownPoints, own) : 0.0;
    const double otherError = anyDeal ? StandardError(match.otherPoints, other) : 0.0;
    state.counters["points_per_deal"] = own;
    state.counters["points_per_deal_se"] = ownError;
    state.counters["opponent_points_per_deal"] = other;
    state.counters["opponent_points_per_deal_se"] = otherError;
    state.counters["games"] = static_cast<double>(wins.size());
    state.counters["win_rate"] = winRate;
    state.counters["win_rate_se"] = winError;
    state.counters["margin_per_deal"] = margin;
    state.counters["margin_per_deal_se"] = marginError;
    state.counters["deals"] = static_cast<double>(match.dealMargins.size());
}

void BM_MatchAgainstRandom(benchmark::State& state)
{
    PlayMatch(state, Opponent::kRandom, static_cast<int>(state.range(0)));
}
void BM_MatchAgainstGreedy(benchmark::State& state)
{
    PlayMatch(state, Opponent::kGreedy, static_cast<int>(state.range(0)));
}

}  // namespace

// Classique (0), moderne (2) and coinchée (3).
BENCHMARK(BM_MatchAgainstRandom)->Arg(kClassique)->Arg(kModerne)->Arg(kCoinchee)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MatchAgainstGreedy)->Arg(kClassique)->Arg(kModerne)->Arg(kCoinchee)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
