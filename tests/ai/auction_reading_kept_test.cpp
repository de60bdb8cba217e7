// Through the card play the auction's reading of each bid is kept between the
// rebuilds while the auction stands still. At every step of coinchée games
// played by the computer (real auctions with their promises, in several rule
// mixes), of random coinchée auctions over random play, and of a game of each
// other variant, the rebuild with the kept readings leaves the vision, the
// promised counts, the explained extra strength, the last meaning and the
// card readings exactly as the rebuild that reads every bid anew.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deck.h"
#include "files/rule_options.h"
#include "tests/ai/coinche_auction_fixture.h"
#include "tests/ai/random_play_support.h"
#include "tests/engine/game_driver.h"
#include "tests/engine/turn_watch.h"

namespace {

using vision_fixture::VisionOutcome;

struct Outcome {
    VisionOutcome vision;
    int acesLeft[4][4], tensLeft[4][4], aceByRaise[4][4], relayTrumps[4][4];
    int extraStrength[kBidRecordCount];
    BidMeaning meaning;
};

Outcome Take()
{
    Outcome o;
    o.vision = vision_fixture::TakeVisionOutcome();
    std::memcpy(o.acesLeft, gPromisedAcesLeft, sizeof o.acesLeft);
    std::memcpy(o.tensLeft, gPromisedTensLeft, sizeof o.tensLeft);
    std::memcpy(o.aceByRaise, gAceShownByRaise, sizeof o.aceByRaise);
    std::memcpy(o.relayTrumps, gRelayCapotTrumpCount, sizeof o.relayTrumps);
    std::memcpy(o.extraStrength, gExtraStrengthExplained, sizeof o.extraStrength);
    o.meaning = gBidMeaning;
    return o;
}

// The first difference of the auction's promises and explanations, or empty.
std::string FirstAuctionDifference(const Outcome& a, const Outcome& b)
{
    for (int l = 0; l < 4; ++l)
        for (int p = 0; p < 4; ++p) {
            const std::string where = " level " + std::to_string(l) + " player " + std::to_string(p);
            if (a.acesLeft[l][p] != b.acesLeft[l][p]) return "aces left" + where;
            if (a.tensLeft[l][p] != b.tensLeft[l][p]) return "tens left" + where;
            if (a.aceByRaise[l][p] != b.aceByRaise[l][p]) return "ace shown by a raise" + where;
            if (a.relayTrumps[l][p] != b.relayTrumps[l][p]) return "relay-capot trump count" + where;
        }
    for (int i = 0; i < kBidRecordCount; ++i)
        if (a.extraStrength[i] != b.extraStrength[i]) return "extra strength of bid " + std::to_string(i);
    const BidMeaning &m = a.meaning, &n = b.meaning;
    if (m.kind != n.kind || m.trumps != n.trumps || m.aces != n.aces || m.tens != n.tens || m.request != n.request)
        return "last meaning";
    return {};
}

std::string FirstDifference(const Outcome& a, const Outcome& b)
{
    std::string difference = vision_fixture::FirstCellDifference(a.vision, b.vision);
    if (difference.empty()) difference = FirstAuctionDifference(a, b);
    if (difference.empty()) difference = vision_fixture::FirstReadingDifference(a.vision, b.vision);
    return difference;
}

// The rebuild reading every bid anew, then the one with the kept readings
// (kept from the earlier steps); the first difference, or empty.
std::string CompareRebuilds()
{
    KeepAuctionReadingsInCardPlay(false);
    RecomputeVision();
    const Outcome plain = Take();
    KeepAuctionReadingsInCardPlay(true);
    RecomputeVision();
    return FirstDifference(plain, Take());
}

// ---- Games played by the computer ----

struct RuleMix {
    int variant;
    bool relayCapots, allow170, sacrifice;
    int opening80Type, riskStyle;
};

TEST(KeptAuctionReadings, EqualTheReadingAnewAtEveryStepOfComputerGames)
{
    const RuleMix mixes[] = {
        {kCoinchee, false, false, false, 0, 1}, {kCoinchee, true, true, false, 1, 2},
        {kCoinchee, true, false, true, 0, 0},   {kClassique, false, false, false, 0, 1},
        {kTournoi, false, false, false, 0, 1},  {kModerne, false, false, false, 0, 1},
    };
    std::uint32_t seed = 20261228;
    for (const RuleMix& mix : mixes) {
        ResetRuleOptionsToDefaults();
        gRuleBeloteType.current = mix.variant;
        gRuleForcedTakeLast.current = 1;
        gRuleRelayCapots.current = mix.relayCapots;
        gRuleAllow170.current = mix.allow170;
        gRuleSacrificeBids.current = mix.sacrifice;
        gRuleOpening80Type.current = mix.opening80Type;
        gRuleRiskStyle.current = mix.riskStyle;
        turn_watch::Watch watch(CompareRebuilds);
        std::string failure;
        ASSERT_TRUE(game_driver::PlayComputerGames(seed++, 1, turn_watch::AtCardStep, &watch, failure)) << failure;
        EXPECT_GT(watch.turns, 100);
        ASSERT_TRUE(watch.failure.empty()) << "variant " << mix.variant << ", " << watch.failure;
    }
    KeepAuctionReadingsInCardPlay(true);
    ResetRuleOptionsToDefaults();
}

// ---- Random auctions over random play ----

// A random coinchée auction of up to about twenty bids: rising suit bids,
// passes, now and then a double, ended by three passes.
std::vector<coinche_fixture::Bid> RandomAuction(std::mt19937& rng)
{
    std::vector<coinche_fixture::Bid> bids;
    int value = 9, passes = 0;
    bool doubled = false;
    while (bids.size() < 24) {
        const int roll = static_cast<int>(rng() % 10);
        if (value >= 10 && !doubled && roll == 0) {
            bids.push_back({kBidDouble});
            doubled = true;
            passes = 0;
        } else if (!doubled && value < 21 && roll >= 5) {
            value += 1 + static_cast<int>(rng() % 3);
            if (value > 21) value = 21;
            bids.push_back({kBidClubs + static_cast<int>(rng() % 4), value});
            passes = 0;
        } else {
            bids.push_back({kBidPass});
            if (++passes == (value >= 10 ? 3 : 4)) break;
        }
    }
    return bids;
}

// Every other deal repeats the auction of the one before with another trump
// and dealt cards: only the trump tells the two readings apart.
TEST(KeptAuctionReadings, EqualTheReadingAnewAtEveryStepOfRandomAuctions)
{
    std::mt19937 rng(20261229);
    std::vector<coinche_fixture::Bid> bids;
    coinche_fixture::Options auction;
    vision_fixture::CardOptions card;
    for (int deal = 0; deal < 40; ++deal) {
        const bool repeat = deal % 2 == 1;
        if (repeat) {
            card.trump = (card.trump + 1 + static_cast<int>(rng() % 3)) % 4;
        } else {
            card = vision_fixture::RandomOptions(rng);
            card.variant = kCoinchee;
            if (card.trump > kSpades) card.trump = static_cast<int>(rng() % 4);
            auction.dealer = card.dealer;
            auction.relayCapots = rng() % 2;
            auction.allow170 = rng() % 2;
            auction.opening80Type = static_cast<int>(rng() % 2);
            auction.sacrifice = rng() % 2;
            auction.belote = card.beloteAllowed;
            gRuleRiskStyle.current = static_cast<int>(rng() % 3);
            bids = RandomAuction(rng);
        }
        vision_fixture::DealRandomCardPlay(rng, card);
        coinche_fixture::Record(auction, bids);
        gBidRecords[gBidPosition].player = kNoPlayer;
        for (int step = 0; step < 32; ++step) {
            const std::string difference = CompareRebuilds();
            ASSERT_TRUE(difference.empty()) << "deal " << deal << " card " << step << ": " << difference;
            vision_fixture::PlayRandomLegalCard(rng);
        }
    }
    KeepAuctionReadingsInCardPlay(true);
    ResetRuleOptionsToDefaults();
}

}  // namespace
