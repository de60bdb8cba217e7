// The counting of the games of a mirrored-pair match: passed-out deals, the
// end of a game, the packs the two games of a pair get, the standard errors.
#include <gtest/gtest.h>

#include <vector>

#include "bench/mirrored_match.h"

namespace {

using mirrored_match::DealEnd;
using mirrored_match::GameTally;

DealEnd Played(int northSouth, int eastWest, int outcome = kGameGoesOn)
{
    DealEnd end;
    end.points[0] = northSouth;
    end.points[1] = eastWest;
    end.outcome = outcome;
    return end;
}

DealEnd PassedOut()
{
    DealEnd end;
    end.allPassed = true;
    return end;
}

// Records the deals and returns the key of every pack dealt, the first included.
std::vector<std::pair<int, int>> PacksDealt(GameTally& game, const std::vector<DealEnd>& deals)
{
    std::vector<std::pair<int, int>> packs{{game.nextPack().deal, game.nextPack().redeal}};
    for (const DealEnd& d : deals) {
        game.Record(d);
        if (!game.over()) packs.push_back({game.nextPack().deal, game.nextPack().redeal});
    }
    return packs;
}

TEST(MirroredMatch, ADealPassedOutIsNoDealPlayedAndTheRedealThatEndsTheGameCounts)
{
    GameTally game(kTeamEastWest);
    const auto packs = PacksDealt(game, {Played(100, 62), PassedOut(), PassedOut(), Played(20, 142, kTeamEastWest)});
    EXPECT_EQ(packs, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_TRUE(game.over());
    EXPECT_TRUE(game.won());
    EXPECT_EQ(game.dealsPlayed(), 2);
    EXPECT_EQ(game.dealsPassedOut(), 2);
    EXPECT_DOUBLE_EQ(game.ownPoints(), 204);
    EXPECT_DOUBLE_EQ(game.otherPoints(), 120);
    EXPECT_DOUBLE_EQ(game.margin(), 84);

    // Nothing after the engine's end of the game counts.
    game.Record(Played(162, 0));
    EXPECT_EQ(game.dealsPlayed(), 2);
}

TEST(MirroredMatch, BothGamesOfAPairMeetAgainOnTheSamePackAfterOnePassedADealOut)
{
    GameTally first(kTeamNorthSouth), second(kTeamEastWest);
    const auto a = PacksDealt(first, {Played(80, 82), PassedOut(), Played(0, 162), Played(90, 72)});
    const auto b = PacksDealt(second, {Played(80, 82), Played(162, 0), Played(90, 72)});
    EXPECT_EQ(a, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {3, 0}, {4, 0}}));
    EXPECT_EQ(b, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_NE(mirrored_match::PackSeed(7, {2, 0}), mirrored_match::PackSeed(7, {2, 1}));
    EXPECT_NE(mirrored_match::PackSeed(7, {2, 0}), mirrored_match::PackSeed(8, {2, 0}));
    EXPECT_NE(mirrored_match::PackSeed(7, {2, 1}), mirrored_match::PackSeed(7, {3, 0}));
}

TEST(MirroredMatch, RatesAndPointsAreRatiosOverPairsWithTheirStandardErrors)
{
    // Equal groups: no spread.
    const auto flat = mirrored_match::RatioOverGroups({2, 2, 2}, {2, 2, 2});
    EXPECT_DOUBLE_EQ(flat.mean, 1.0);
    EXPECT_DOUBLE_EQ(flat.standardError, 0.0);

    // Wins 2, 1, 0 of two games each: rate 1/2, residuals 1, 0, -1 over a mean
    // count of 2, so the standard error is sqrt((0.25 + 0 + 0.25) / 2 / 3).
    const auto wins = mirrored_match::RatioOverGroups({2, 1, 0}, {2, 2, 2});
    EXPECT_DOUBLE_EQ(wins.mean, 0.5);
    EXPECT_NEAR(wins.standardError, 0.288675, 1e-6);

    // Points over unequal numbers of deals weigh each deal alike.
    const auto points = mirrored_match::RatioOverGroups({300, 100}, {2, 2 + 2});
    EXPECT_NEAR(points.mean, 400.0 / 6.0, 1e-9);

    mirrored_match::MatchSummary summary;
    GameTally won(kTeamNorthSouth), lost(kTeamEastWest);
    won.Record(Played(162, 0, kTeamNorthSouth));
    lost.Record(PassedOut());
    lost.Record(Played(162, 0, kTeamNorthSouth));
    summary.AddPair(won, lost);
    EXPECT_EQ(summary.games(), 2);
    EXPECT_DOUBLE_EQ(summary.deals(), 2);
    EXPECT_EQ(summary.dealsPassedOut(), 1);
    EXPECT_DOUBLE_EQ(summary.winRate().mean, 0.5);
    EXPECT_DOUBLE_EQ(summary.marginPerDeal().mean, 0.0);
    EXPECT_DOUBLE_EQ(summary.ownPointsPerDeal().mean, 81.0);
}

}  // namespace
