// How well the computer plays its cards: matches of whole games between a team
// of computer card players and a team that plays either a random legal card
// or greedily (the highest card that wins the trick so far when it has one,
// else its lowest). Every seat bids by the computer's bidder. Games come in
// mirrored pairs (see mirrored_match.h for how packs are chosen and games
// counted). Reports the computer team's game win rate, the mean points per
// deal played of both teams and the computer team's margin per deal, each with
// its standard error over the pairs.
// The rules are the program's defaults but for the variant;
// QUORVIN_MATCH_FORCED_TAKE=1 makes the last seat take when the three before
// it passed, so that no deal is passed out.
// The computer plays at its strongest card-play level (3, the level of a deal
// file's rules), not at the first-run preference (0, the weakest);
// QUORVIN_MATCH_LEVEL sets another. QUORVIN_MATCH_GAMES sets the games per
// match (default 2000). Every seat bids at the program's default bidding risk
// (Prudent, which never makes the very risky takes); QUORVIN_MATCH_RISK sets
// another (1 Normal, 2 Reckless). QUORVIN_MATCH_FIRST_PAIR (default 1000) is
// the seed of the first pair, the next pairs counting up from it, so that
// matches run side by side in separate processes play different deals.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/mirrored_match.h"
#include "engine/deck.h"
#include "engine/random.h"
#include "tests/engine/game_driver.h"

namespace {

enum class Opponent { kRandom, kGreedy };

struct Match {
    Opponent opponent;
    int computerTeam = kTeamNorthSouth;
    std::uint32_t pairSeed = 1;
    std::mt19937 random{7};
    mirrored_match::GameTally game{kTeamNorthSouth};
    // The end of the last deal is recorded; the next comes once a deal starts.
    bool dealEndRecorded = true;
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

// The pack of a deal depends only on the pair's seed and the deal's key,
// never on how the cards fell before.
void PrepareDealPack(const Match& match, const mirrored_match::PackKey& key)
{
    for (int c = 0; c < 32; ++c) gLastDeck[c] = c;
    gGatheredDeckValid = false;
    SeedRandom(mirrored_match::PackSeed(match.pairSeed, key));
}

// After every message: at the end of a deal, its record, and the pack of the next.
void WatchDeals(void* context)
{
    Match& match = *static_cast<Match*>(context);
    if (gDealInProgress) match.dealEndRecorded = false;
    if (match.dealEndRecorded || !(gReviewMode && !gDealInProgress && gGameInProgress)) return;
    match.dealEndRecorded = true;
    mirrored_match::DealEnd end;
    end.allPassed = gTaker == kAllPassed;
    end.points[0] = gDealGameScores[0];
    end.points[1] = gDealGameScores[1];
    end.outcome = gGameOutcome;
    match.game.Record(end);
    PrepareDealPack(match, match.game.nextPack());
}

const char* VariantName(int variant)
{
    switch (variant) {
    case kClassique: return "classique";
    case kModerne: return "moderne";
    case kCoinchee: return "coinchee";
    default: return "tournoi";
    }
}

// One game of a pair; false when the play failed.
bool PlayOneGame(benchmark::State& state, game_driver::Driver& driver, Match& match, int side)
{
    match.computerTeam = side == 0 ? kTeamNorthSouth : kTeamEastWest;
    match.game = mirrored_match::GameTally(match.computerTeam);
    match.dealEndRecorded = true;
    gDealer = kWest;
    PrepareDealPack(match, match.game.nextPack());
    if (!driver.PlayGames(1, WatchDeals, &match)) {
        state.SkipWithError(driver.failure().c_str());
        return false;
    }
    if (!match.game.over()) {
        state.SkipWithError("the driver ended a game that the match did not see end");
        return false;
    }
    return true;
}

void PlayMatch(benchmark::State& state, Opponent opponent, int variant)
{
    const int pairs = (game_driver::NumberFromEnvironment("QUORVIN_MATCH_GAMES", 2000) + 1) / 2;
    const bool forcedTake = game_driver::NumberFromEnvironment("QUORVIN_MATCH_FORCED_TAKE", 0) != 0;
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = variant;
    gRuleForcedTakeLast.current = forcedTake ? 1 : 0;
    gRuleCardPlayLevel.current = game_driver::NumberFromEnvironment("QUORVIN_MATCH_LEVEL", 3);
    gRuleRiskStyle.current = game_driver::NumberFromEnvironment("QUORVIN_MATCH_RISK", gRuleRiskStyle.current);
    const int firstPair = game_driver::NumberFromEnvironment("QUORVIN_MATCH_FIRST_PAIR", 1000);
    Match match;
    match.opponent = opponent;
    game_driver::Options o;
    o.moves = game_driver::MoveSource::kFallbackChoosers;
    o.cardPolicy = OpponentCard;
    o.cardPolicyContext = &match;
    o.windowShown = false;
    game_driver::Driver driver(o);
    mirrored_match::MatchSummary summary;
    for (auto _ : state) {
        for (int pair = 0; pair < pairs; ++pair) {
            match.pairSeed = static_cast<std::uint32_t>(firstPair + pair);
            if (!PlayOneGame(state, driver, match, 0)) return;
            const mirrored_match::GameTally first = match.game;
            if (!PlayOneGame(state, driver, match, 1)) return;
            summary.AddPair(first, match.game);
        }
    }
    const auto win = summary.winRate(), margin = summary.marginPerDeal();
    const auto own = summary.ownPointsPerDeal(), other = summary.otherPointsPerDeal();
    state.counters["games"] = summary.games();
    state.counters["deals"] = summary.deals();
    state.counters["deals_passed_out"] = summary.dealsPassedOut();
    state.counters["win_rate"] = win.mean;
    state.counters["win_rate_se"] = win.standardError;
    state.counters["points_per_deal"] = own.mean;
    state.counters["points_per_deal_se"] = own.standardError;
    state.counters["opponent_points_per_deal"] = other.mean;
    state.counters["opponent_points_per_deal_se"] = other.standardError;
    state.counters["margin_per_deal"] = margin.mean;
    state.counters["margin_per_deal_se"] = margin.standardError;
    state.SetLabel(std::string(VariantName(variant)) + (forcedTake ? ", last seat must take" : ", default rules") +
                   ", card level " + std::to_string(gRuleCardPlayLevel.current) + ", bidding risk " +
                   std::to_string(gRuleRiskStyle.current));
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
