// Candidate records of the player to move, built as the card choice builds
// them, and the hidden hands shuffled to show that no feature reads them.
#pragma once

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/deal_model.h"

namespace feature_fixture {

// The vision rebuilt, the records built and every feature group run.
inline void BuildFeatures()
{
    RecomputeVision();
    BuildCandidateCards();
    DeterminePlaySituation();
    BuildCandidateFeatures();
}

inline std::vector<CandidateCard> Records()
{
    return std::vector<CandidateCard>(gCandidateCards, gCandidateCards + gCandidateCount);
}

// The cards still held by the three other players, dealt again among them at
// random, each keeping his number of cards. Whether the shuffle gave someone a
// card of a suit he is known to lack does not matter: the vision is built from
// the history and the player's own hand only.
inline void ShuffleHiddenHands(std::mt19937& rng)
{
    std::vector<int> cards, seats;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k) {
            const int holder = gTrueDeal[s][k];
            if (holder >= 4 || holder == gCurrentPlayer) continue;
            cards.push_back(s * 10 + k);
            seats.push_back(holder);
            CountCardOutOfHand(holder, s);
        }
    std::shuffle(cards.begin(), cards.end(), rng);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int s = cards[i] / 10, k = cards[i] % 10;
        gTrueDeal[s][k] = seats[i];
        CountCardIntoHand(seats[i], s);
    }
}

}  // namespace feature_fixture
