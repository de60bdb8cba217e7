// Counting of a match played in mirrored pairs: the same packs twice, the
// teams' seats swapped, so that the cards dealt cancel out.
//
// Which pack a deal gets: the game's number of the deal (deals played before
// it, plus one) and the count of deals passed out by all four since the last
// one played. A passed-out deal is dealt again under the same number and is no
// deal played: it counts neither in the points per deal nor towards the game.
// The two games of a pair bid alike while their scores are alike (every seat
// bids by the same computer bidder) but may part once the card play has made
// the scores differ: then one game passes a deal out and the other plays it.
// Keying the pack by deal number and redeal count, rather than by the count of
// packs dealt, brings the two games back onto the same packs at the next deal
// played instead of shifting one game's packs for the rest of it. The engine
// still moves the dealer on after a passed-out deal, so from then on the two
// games deal from different seats: each pack is drawn from the pair's seed
// alone, never from how the game went, so every deal stays a fair random deal
// and only the cancellation between the two games weakens.
//
// A game ends when the engine says so (a team reached the target); its winner
// is the engine's too.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/deal_model.h"
#include "engine/scoring.h"

namespace mirrored_match {

struct PackKey {
    int deal = 1;    // number of the deal in the game
    int redeal = 0;  // deals passed out under that number before this one
};

// The seed of the shuffle of one pack of one pair.
inline std::uint32_t PackSeed(std::uint32_t pairSeed, const PackKey& key)
{
    std::seed_seq sequence{pairSeed, static_cast<std::uint32_t>(key.deal), static_cast<std::uint32_t>(key.redeal)};
    std::uint32_t seed = 0;
    sequence.generate(&seed, &seed + 1);
    return seed;
}

// A deal as it ended: passed out or played, its points to each team
// (North-South, East-West) and the engine's game outcome after it.
struct DealEnd {
    bool allPassed = false;
    int points[2] = {0, 0};
    int outcome = kGameGoesOn;
};

// One game seen from one team (kTeamNorthSouth or kTeamEastWest).
class GameTally {
public:
    explicit GameTally(int team) : team_(team) {}

    void Record(const DealEnd& end)
    {
        if (over_) return;
        if (end.allPassed) {
            ++passedOut_;
            ++next_.redeal;
        } else {
            ++dealsPlayed_;
            margin_ += end.points[team_] - end.points[1 - team_];
            own_ += end.points[team_];
            other_ += end.points[1 - team_];
            next_ = {dealsPlayed_ + 1, 0};
        }
        if (end.outcome != kGameGoesOn) {
            over_ = true;
            won_ = end.outcome == team_;
        }
    }

    PackKey nextPack() const { return next_; }
    bool over() const { return over_; }
    bool won() const { return won_; }
    int dealsPlayed() const { return dealsPlayed_; }
    int dealsPassedOut() const { return passedOut_; }
    double margin() const { return margin_; }
    double ownPoints() const { return own_; }
    double otherPoints() const { return other_; }

private:
    int team_;
    PackKey next_;
    int dealsPlayed_ = 0;
    int passedOut_ = 0;
    double margin_ = 0, own_ = 0, other_ = 0;
    bool over_ = false;
    bool won_ = false;
};

struct Estimate {
    double mean = 0;
    double standardError = 0;
};

// A ratio sum(totals) / sum(counts) over independent groups, with the
// standard error of a ratio estimator. The pairs are the independent units:
// the two games of a pair share their packs, and the deals of a game are
// counted in whole games.
inline Estimate RatioOverGroups(const std::vector<double>& totals, const std::vector<double>& counts)
{
    Estimate e;
    const std::size_t k = totals.size();
    double sumTotals = 0, sumCounts = 0;
    for (std::size_t i = 0; i < k; ++i) {
        sumTotals += totals[i];
        sumCounts += counts[i];
    }
    if (sumCounts <= 0) return e;
    e.mean = sumTotals / sumCounts;
    if (k < 2) return e;
    const double meanCount = sumCounts / static_cast<double>(k);
    double spread = 0;
    for (std::size_t i = 0; i < k; ++i) {
        const double residual = (totals[i] - e.mean * counts[i]) / meanCount;
        spread += residual * residual;
    }
    e.standardError = std::sqrt(spread / static_cast<double>(k - 1) / static_cast<double>(k));
    return e;
}

// The results of the computer team over the pairs of a match.
class MatchSummary {
public:
    void AddPair(const GameTally& first, const GameTally& second)
    {
        wins_.push_back((first.won() ? 1.0 : 0.0) + (second.won() ? 1.0 : 0.0));
        games_.push_back(2.0);
        deals_.push_back(first.dealsPlayed() + second.dealsPlayed());
        passedOut_ += first.dealsPassedOut() + second.dealsPassedOut();
        margins_.push_back(first.margin() + second.margin());
        own_.push_back(first.ownPoints() + second.ownPoints());
        other_.push_back(first.otherPoints() + second.otherPoints());
    }

    int games() const { return static_cast<int>(2 * wins_.size()); }
    double deals() const
    {
        double n = 0;
        for (double d : deals_) n += d;
        return n;
    }
    int dealsPassedOut() const { return passedOut_; }
    Estimate winRate() const { return RatioOverGroups(wins_, games_); }
    Estimate marginPerDeal() const { return RatioOverGroups(margins_, deals_); }
    Estimate ownPointsPerDeal() const { return RatioOverGroups(own_, deals_); }
    Estimate otherPointsPerDeal() const { return RatioOverGroups(other_, deals_); }

private:
    std::vector<double> wins_, games_, deals_, margins_, own_, other_;
    int passedOut_ = 0;
};

}  // namespace mirrored_match
